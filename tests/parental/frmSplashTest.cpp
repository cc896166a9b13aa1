/*
 * Tests the splash window's two faces: style 0 is an About box with Help, Visit Website, Close and
 * licence links, and every other style shows a progress line instead of the three buttons. The
 * fixture points the program folder at a temporary folder whose name holds #, % and ?, sets PATH
 * to an empty folder and swaps the shell's URL opener for a recorder, so anything handed to a
 * browser lands in `opened`. A 10 ms timer records and closes any page window, while
 * ClickInAboutBox runs a click in the modal About box and records and closes any message window it
 * raises. TearDown unloads the windows and restores the opener, PATH and program folder.
 */
#include "frmSplash.h"

#include "HyperLink.h"
#include "MainWindowLink.h"
#include "ModalDriver.h"
#include "PageWindow.h"
#include "PictureBox.h"
#include "ProgramFolder.h"
#include "Resources.h"
#include "Shell.h"
#include "SystemTimer.h"
#include "frmParentMessage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The expected lines fit a percentage of (k+1)*100/count rounded down: 0 of 7 gives 14% and 28 of
// 100 gives 29%, while count 0 expects 100%. The folder name is recased so a letter is capitalised
// after anything but an ASCII letter; the apostrophe, the digit and even è start a new word, as in
// "CrèMe".
TEST(frmSplashText, ProgressLine) {
    struct Case {
        int k;
        int count;
        const char* folder;
        const char* line;
    };
    for (const Case& c : {
             Case{0, 3, "own pictures", "Loading(33%)... Own Pictures."},
             Case{1, 3, "ANIMALS", "Loading(66%)... Animals."},
             Case{2, 3, "animals", "Loading(100%)... Animals."},
             Case{28, 100, "ABC's book", "Loading(29%)... Abc'S Book."},
             Case{56, 100, "x", "Loading(57%)... X."},
             Case{0, 7, "sea-life 2go", "Loading(14%)... Sea-Life 2Go."},
             Case{0, 1, "CAFÉ crème", "Loading(100%)... Café CrèMe."},
             Case{0, 0, "", "Loading(100%)... ."},
         }) {
        EXPECT_EQ(frmSplash::ProgressLine(c.k, c.count, QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.line))
            << c.k << " of " << c.count << " " << c.folder;
    }
}

// The minor number is joined after a dot without padding, so 8 and 12 give 8.12.
TEST(frmSplashText, VersionLine) {
    EXPECT_EQ(frmSplash::VersionLine(8, 0), "Version 8.0");
    EXPECT_EQ(frmSplash::VersionLine(8, 12), "Version 8.12");
}

class frmSplashTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(noBrowser.isValid());
        // A program folder whose name holds the characters that mean something in an
        // address.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Kids #1 100% sure?/help")));
        programFolder = folder.filePath(QStringLiteral("Kids #1 100% sure?"));
        platform::SetProgramFolder(programFolder);
        // No browser program can be found, so every address that would reach one goes to
        // the recorder.
        savedPath = qgetenv("PATH");
        qputenv("PATH", noBrowser.path().toLocal8Bit());
        // The recorder returns true, so the caller sees the address as opened.
        platform::shell::SetUrlOpener([this](const QUrl& url) {
            opened.append(url.toString());
            return true;
        });
        // A page window that shows is read and closed with its button.
        QObject::connect(&pageReader, &QTimer::timeout, [this] {
            platform::PageWindow& page = platform::PageWindow::Instance();
            if (page.IsLoaded() && page.Visible()) {
                shownPages.append(page.Browser->source());
                QTest::mouseClick(page.CloseButton, Qt::LeftButton);
            }
        });
        pageReader.start(10);
    }
    // The page poll stops first so it does not act on the windows unloaded below.
    void TearDown() override {
        pageReader.stop();
        platform::PageWindow::Instance().Unload();
        form.Unload();
        frmParentMessage::Instance().Unload();
        platform::shell::SetUrlOpener({});
        qputenv("PATH", savedPath);
        platform::SetProgramFolder(QString());
    }

    // The three pages in the program folder.
    void WritePages() {
        // Each page carries its own file name in its title and body.
        for (const char* name : {"help.htm", "home.htm", "license_agreement.htm"}) {
            QFile page(Local(name));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write(QByteArray("<html><head><title>") + name + "</title></head><body><p>" +
                       name + "</p></body></html>");
        }
    }

    // Runs `click` inside the modal About box; a message window that the click opens is
    // read and closed. Returns whether the About box was still loaded afterwards.
    bool ClickInAboutBox(const std::function<void()>& click) {
        // Style 0 gives the About face with its links.
        form.SetForm_style(0);
        bool loadedAfter = true;
        // Polls for the message window while the About box is up; gone with this call.
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [this] {
            frmParentMessage& message = frmParentMessage::Instance();
            if (message.IsLoaded() && message.Visible()) {
                shownMessage = message.lMessage->text();
                cancelShown = !message.lCancel->isHidden();
                // The message is read and then unloaded, so the click's call can return and the
                // lambda can go on.
                message.Unload();
            }
        });
        reader.start(10);
        ShowModalWith(form, [&] {
            click();
            // Read before the lambda's own Unload, so the result tells whether the click itself
            // closed the box.
            loadedAfter = form.IsLoaded();
            form.Unload();
        });
        return loadedAfter;
    }

    // Builds the path by plain joining, with #, % and ? left as they are, e.g. ".../Kids #1 100%
    // sure?/help/help.htm".
    QString Local(const char* page) const {
        return programFolder + QStringLiteral("/help/") + QLatin1String(page);
    }

    QTemporaryDir folder;
    QTemporaryDir noBrowser;
    QString programFolder;
    QByteArray savedPath;
    // Every address the recorder received; it stays empty unless something tried to reach a
    // browser or the desktop's handler.
    QStringList opened;
    // The source of each page window the poll found showing, in order.
    QList<QUrl> shownPages;
    QTimer pageReader;
    QString shownMessage;
    // Whether the last message showed its cancel label.
    bool cancelShown = false;
    // The form is a shared instance, so its state carries between tests unless TearDown unloads
    // it.
    frmSplash& form = frmSplash::Instance();
};

TEST_F(frmSplashTest, Design) {
    form.SetForm_style(0);
    QWidget* window = form.Window();
    EXPECT_EQ(window->size(), QSize(621, 389));
    EXPECT_EQ(form.lTitle->geometry(), QRect(546, 56, 69, 14));
    EXPECT_EQ(form.lTitle->text(), frmSplash::VersionLine(1, 0));
    EXPECT_EQ(form.lTitle->palette().color(QPalette::WindowText), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(QFontInfo(form.lTitle->font()).family(), "DejaVu Sans");
    EXPECT_EQ(form.lLicense->geometry(), QRect(177, 74, 240, 13));
    EXPECT_EQ(form.HyperLink1->pos(), QPoint(417, 72));
    EXPECT_EQ(form.HyperLink1->Caption(), "The Crayvex license agreement");
    EXPECT_EQ(form.lProgress->geometry(), QRect(8, 372, 605, 13));
    EXPECT_EQ(form.lProgress->text(), "Please wait while The Crayvex loads...");
    EXPECT_EQ(form.lProgress->palette().color(QPalette::WindowText), QColor(0xFF, 0xC0, 0x80));
    EXPECT_EQ(form.Command2->Caption(), "Help");
    EXPECT_EQ(form.Command3->Caption(), "Visit Website");
    EXPECT_EQ(form.Command1->Caption(), "Close");
    EXPECT_EQ(form.Command2->pos(), QPoint(456, 368));
    EXPECT_EQ(form.Command3->pos(), QPoint(491, 368));
    EXPECT_EQ(form.Command1->pos(), QPoint(577, 368));

    // The background is the design picture at its own size.
    const QImage splash = platform::resources::DesignPicture(QStringLiteral("splash"));
    ASSERT_EQ(splash.size(), QSize(621, 389));
    const QImage shown = window->grab().toImage();
    // Three sample points of the grab must match the design picture's pixels.
    for (const QPoint at : {QPoint(5, 5), QPoint(310, 180), QPoint(100, 300)})
        EXPECT_EQ(shown.pixel(at), splash.pixel(at)) << at.x() << "," << at.y();
}

TEST_F(frmSplashTest, FacesShowTheirOwnControls) {
    // Style 7 and style -1 take the loading face like style 1, yet keep the licence tooltip, which
    // only style 1 leaves empty.
    for (int style : {1, 0, 7, -1}) {
        form.SetForm_style(style);
        EXPECT_EQ(form.Form_style(), style);
        const bool about = style == 0;
        EXPECT_EQ(!form.Command1->isHidden(), about) << style;
        EXPECT_EQ(!form.Command2->isHidden(), about) << style;
        EXPECT_EQ(!form.Command3->isHidden(), about) << style;
        EXPECT_EQ(!form.lProgress->isHidden(), !about) << style;
        EXPECT_FALSE(form.lTitle->isHidden());
        EXPECT_FALSE(form.lLicense->isHidden());
        EXPECT_FALSE(form.HyperLink1->isHidden());
        EXPECT_EQ(form.HyperLink1->toolTip().isEmpty(), style == 1) << style;
    }
}

TEST_F(frmSplashTest, LoadingWindowShowsProgress) {
    form.SetForm_style(1);
    form.Show();
    EXPECT_TRUE(form.Visible());
    // First of two folders: (0+1)*100/2 gives 50%.
    form.SetProgressText(frmSplash::ProgressLine(0, 2, QStringLiteral("own pictures")));
    EXPECT_EQ(form.lProgress->text(), "Loading(50%)... Own Pictures.");
    // The licence link does nothing in the loading window.
    QTest::mouseClick(form.HyperLink1, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(form.IsLoaded());
    form.Unload();
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(frmSplashTest, CloseLinkClosesTheAboutBox) {
    // False means Close unloaded the About box, and no address was opened.
    EXPECT_FALSE(ClickInAboutBox([&] { QTest::mouseClick(form.Command1, Qt::LeftButton); }));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(frmSplashTest, LinksShowTheirPagesInTheProgramsOwnWindow) {
    WritePages();
    struct Case {
        const char* name;
        std::function<void()> click;
        const char* page;
    };
    // Each link ends by closing the About box and shows exactly one page window.
    const std::vector<Case> cases = {
        {"Help", [&] { QTest::mouseClick(form.Command2, Qt::LeftButton); }, "help.htm"},
        {"Visit Website", [&] { QTest::mouseClick(form.Command3, Qt::LeftButton); }, "home.htm"},
        {"Licence", [&] { QTest::mouseClick(form.HyperLink1, Qt::LeftButton); },
         "license_agreement.htm"},
    };
    for (const Case& c : cases) {
        shownPages.clear();
        shownMessage.clear();
        EXPECT_FALSE(ClickInAboutBox(c.click)) << c.name;
        ASSERT_EQ(shownPages.size(), 1) << c.name;
        // The address is the file's own, whatever its folder is called.
        EXPECT_EQ(shownPages[0], QUrl::fromLocalFile(Local(c.page))) << c.name;
        // The path comes back unchanged from the address, which holds only if '#', '%' and '?' in
        // the folder name were escaped and not read as a fragment, an escape or a query.
        EXPECT_EQ(shownPages[0].toLocalFile(), Local(c.page)) << c.name;
        EXPECT_TRUE(shownMessage.isEmpty()) << c.name;
    }
    // Neither a browser nor the desktop's handler was asked.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(frmSplashTest, HomePageAddressIsMadeFromThePath) {
    const QUrl home(frmSplash::HomePage());
    EXPECT_TRUE(home.isLocalFile());
    EXPECT_EQ(home.toLocalFile(), programFolder + QStringLiteral("/help/home.htm"));
    // An empty fragment and query show that '#' and '?' in "Kids #1 100% sure?" stayed inside the
    // path.
    EXPECT_TRUE(home.fragment().isEmpty());
    EXPECT_TRUE(home.query().isEmpty());
}

TEST_F(frmSplashTest, NoKeyOpensALink) {
    WritePages();
    form.SetForm_style(0);
    for (HyperLink* link : {form.HyperLink1, form.Command1, form.Command2, form.Command3})
        EXPECT_EQ(link->focusPolicy(), Qt::NoFocus) << link->Caption().toStdString();
    EXPECT_TRUE(ClickInAboutBox([&] {
        // Nothing has focus, so the keys go to the window itself; the fallback below covers a null
        // focus widget.
        EXPECT_EQ(form.Window()->focusWidget(), nullptr);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target ? target : form.Window(), key);
        }
        // Lets any event queued by the keys run before the results are checked.
        QCoreApplication::processEvents();
    }));
    EXPECT_TRUE(shownPages.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(frmSplashTest, FailedPagesTellTheAdult) {
    // The pages are not written here, so all three files are missing.
    const QString help = Local("help.htm");
    const QString licence = Local("license_agreement.htm");

    // A missing help page leaves the About box open under the message.
    EXPECT_TRUE(ClickInAboutBox([&] { form.Command2_Click(); }));
    EXPECT_EQ(shownMessage,
              "Unable to start the help file '" + help + "' Please make sure that it exists.");
    // The help message shows without a cancel label.
    EXPECT_FALSE(cancelShown);

    // A missing licence page closes it after the message.
    shownMessage.clear();
    EXPECT_FALSE(ClickInAboutBox([&] { form.HyperLink1_Click(); }));
    EXPECT_EQ(shownMessage, "Unable to show license agreement '" + licence +
                                "' Please make sure that it exists.");

    shownMessage.clear();
    // A missing home.htm gives the browser message even though no browser is asked.
    EXPECT_FALSE(ClickInAboutBox([&] { form.Command3_Click(); }));
    EXPECT_EQ(shownMessage, "Could not load The Crayvex webpage. Please make sure that your "
                            "internet browser is working!");
    // A missing page is never handed on to a browser.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(shownPages.isEmpty());
}

TEST_F(frmSplashTest, MainTimerPausedWhileLoaded) {
    QWidget mainWindow;
    // A bare main window and a 1 ms timer are registered in MainWindowLink so the form can find
    // them; the link is reset at the end so no later test reaches these locals.
    platform::SystemTimer timer(&mainWindow);
    timer.SetInterval(1);
    MainWindowLink::Current().Window = &mainWindow;
    MainWindowLink::Current().Timer1 = &timer;
    // The timer is off while the About box is up and afterwards returns to its earlier state, so a
    // stopped timer stays stopped.
    for (bool running : {true, false}) {
        timer.SetEnabled(running);
        EXPECT_FALSE(ClickInAboutBox([&] {
            EXPECT_FALSE(timer.Enabled());
            form.Command1_Click();
        }));
        EXPECT_EQ(timer.Enabled(), running);
    }
    timer.SetEnabled(false);
    MainWindowLink::Current() = {};
}

// Pictures of both faces for a person to look at, taken by the build target `shots` (or:
// set CRAYVEX_SHOTS to a folder and run under a real X server, QT_QPA_PLATFORM=xcb).
TEST_F(frmSplashTest, Shots) {
    const QString shots = qEnvironmentVariable("CRAYVEX_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "set CRAYVEX_SHOTS to a folder to take the pictures";
    // No link is clicked here; the screen grabber must be found on the PATH.
    qputenv("PATH", savedPath);
    // Only the form's own window is grabbed; the -screen picture needs DISPLAY and import on the
    // restored PATH.
    const auto save = [&](const QString& name) {
        QTest::qWait(200);
        EXPECT_TRUE(form.Window()->grab().save(QDir(shots).filePath(name + ".png")));
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QStringLiteral("root"),
                               QDir(shots).filePath(name + "-screen.png")});
    };
    form.SetForm_style(1);
    form.Show();
    // A long folder name shows how the progress line fits. Folder 1 of 3 gives 66%.
    form.SetProgressText(frmSplash::ProgressLine(
        1, 3, QStringLiteral("animals of the jungle and the deep blue sea")));
    save(QStringLiteral("frmSplash-loading"));
    form.Unload();
    form.SetForm_style(0);
    ShowModalWith(form, [&] {
        save(QStringLiteral("frmSplash-about"));
        // The pointer rests on Visit Website for the hover shot.
        QTest::mouseMove(form.Command3);
        save(QStringLiteral("frmSplash-about-hover"));
        form.Unload();
    });
}

} // namespace
