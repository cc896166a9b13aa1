// Pictures of the message windows for a person to look at, taken by the build target
// `shots` (or: set CRAYVEX_SHOTS to a folder and run under a real X server,
// QT_QPA_PLATFORM=xcb). ctest does not list them.
#include "HyperLink.h"
#include "ModalDriver.h"
#include "ProgramFolder.h"
#include "SettingsFile.h"
#include "SettingsRecord.h"
#include "frmMessage.h"
#include "frmParentMessage.h"
#include "frmParentalOptions.h"
#include "pButton.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Waits 150 ms for painting, then saves the window's grab as name.png in CRAYVEX_SHOTS. With
// DISPLAY set, it also saves the whole screen through ImageMagick's import as name-screen.png.
void Save(QWidget* window, const QString& name) {
    QTest::qWait(150);
    const QString folder = qEnvironmentVariable("CRAYVEX_SHOTS");
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath(name + ".png")));
    // The whole screen as well, where there is one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"),
                           QDir(folder).filePath(name + "-screen.png")});
}

TEST(MessageWindowShots, Save) {
    if (qEnvironmentVariableIsEmpty("CRAYVEX_SHOTS"))
        GTEST_SKIP() << "set CRAYVEX_SHOTS to a folder to take the pictures";
    // The password and hint go into the shared settings record so the message window has a word to
    // compare the typed text with and a hint to show. Both are cleared at the end so later tests
    // in the same process start without a password.
    SettingsRecord& settings = SettingsRecord::Current();
    settings.Password = QStringLiteral("tulip");
    settings.PasswordHint = QStringLiteral("the flower by the door");
    frmMessage& message = frmMessage::Instance();

    message.SetPasswordVisible(true);
    message.SetExtendedInformation(
        QStringLiteral("The Crayvex will close. Your child's colouring is stored and can be "
                       "continued next time."));
    message.SetMessage(QStringLiteral("Do you want to stop colouring now?"));
    message.SetShowCancel(true);
    ShowModalWith(message, [&] {
        QWidget* window = message.Text1->window();
        Save(window, "frmMessage-folded");
        // For the unfolded shot the password field is hidden and Check1_Click is called between
        // the two saves. The second Check1_Click and SetPasswordVisible(true) put the window back
        // before the password shots.
        message.SetPasswordVisible(false);
        message.Check1_Click();
        Save(window, "frmMessage-unfolded");
        message.Check1_Click();
        message.SetPasswordVisible(true);
        message.cOut1_Click();
        // "tullip" differs from the stored "tulip", so the -password shot shows a wrong word
        // typed; the next cOut1_Click leads to the -hint shot.
        QTest::keyClicks(message.Text1, "tullip");
        Save(window, "frmMessage-password");
        message.cOut1_Click();
        Save(window, "frmMessage-hint");
        message.cOut2_Click();
    });

    frmParentMessage& parent = frmParentMessage::Instance();
    parent.SetCancelVisible(true);
    // A long text with a \r\n\r\n break, so the shot shows how the label wraps and spaces
    // paragraphs.
    parent.SetMessage(
        QStringLiteral("Although this program is able to run at your current screen resolution, "
                       "it is highly recommended that you switch to a minimum size of 1024 by "
                       "768; otherwise, not all of the pictures will fit on the screen.\r\n\r\n"
                       "Would you like to continue anyway?"));
    ShowModalWith(parent, [&] {
        Save(parent.lMessage->window(), "frmParentMessage");
        parent.Unload();
    });
    settings.Password.clear();
    settings.PasswordHint.clear();
}

TEST(OptionsWindowShots, Save) {
    if (qEnvironmentVariableIsEmpty("CRAYVEX_SHOTS"))
        GTEST_SKIP() << "set CRAYVEX_SHOTS to a folder to take the pictures";
    // The program folder points at a temporary folder for this test and is set back to empty at
    // the end.
    QTemporaryDir folder;
    platform::SetProgramFolder(folder.path());
    frmParentalOptions& form = frmParentalOptions::Instance();

    // A first run: the notice comes up while the window loads.
    QTimer::singleShot(300, [] {
        frmParentMessage& message = frmParentMessage::Instance();
        Save(message.lMessage->window(), "frmParentalOptions-notice");
        message.Unload();
    });
    form.Load();
    form.Unload();

    QFile file(SettingsFile::Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Seven \r\n-ended lines form the settings file read when the window opens: five space-padded
    // numbers, then the password and the hint used in the message test.
    file.write(" 1 \r\n 2 \r\n 1 \r\n 1 \r\n 10 \r\ntulip\r\nthe flower by the door\r\n");
    file.close();
    ShowModalWith(form, [&] {
        QWidget* window = form.Check1->window();
        Save(window, "frmParentalOptions");
        // The mouse rests on cFunc[1] for a hover look, and Check3 is clicked before the shot
        // named no-password.
        QTest::mouseMove(form.cFunc[1]);
        form.Check3->click();
        Save(window, "frmParentalOptions-no-password");
        form.Unload();
    });
    platform::SetProgramFolder(QString());
}

} // namespace
