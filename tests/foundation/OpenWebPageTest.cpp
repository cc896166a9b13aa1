/*
 * Tests how mMain::OpenWebPage opens an address: a web address goes to an x-www-browser found on
 * PATH, or to the desktop's address handler when no runnable one is found, and the result is false
 * when both ways fail. Pages inside the program folder show in the program's own PageWindow. The
 * fixture points PATH at a temporary folder that holds at most a fake shell-script browser, and it
 * replaces the desktop handler with a recorder whose answer each test can set.
 */
#include "PageWindow.h"
#include "ProgramFolder.h"
#include "Shell.h"
#include "WaitLimit.h"
#include "mMain_Web.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// PATH holds only a temporary folder, so no real browser can ever start; the desktop's
// address handler is replaced by a recorder.
class OpenWebPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The old PATH is kept for TearDown, and PATH is set to the temporary folder alone, so a
        // browser can only be found there.
        savedPath = qgetenv("PATH");
        qputenv("PATH", dir.path().toLocal8Bit());
        // handlerWorks is read each time the recorder is called, so a test that sets it false
        // before its call makes the desktop way fail.
        platform::shell::SetUrlOpener([this](const QUrl& url) {
            opened.append(url);
            return handlerWorks;
        });
    }
    void TearDown() override {
        // The lambda captures this fixture, so it has to be dropped before the fixture is
        // destroyed, and later tests must not inherit this folder.
        platform::SetProgramFolder(QString());
        platform::shell::SetUrlOpener({});
        qputenv("PATH", savedPath);
    }

    // A fake browser that writes its arguments, one a line, into a file.
    void InstallBrowser() {
        QFile script(dir.filePath(QStringLiteral("x-www-browser")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes to a .tmp file and renames it so that the .args file appears only when
        // complete, since BrowserArguments reads it as soon as it exists; the script sets its own
        // PATH because the outer PATH holds only the temporary folder, and mv lives elsewhere.
        script.write("#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do echo \"$a\"; done > "
                     "\"$0.args.tmp\"\n"
                     "mv \"$0.args.tmp\" \"$0.args\"\n");
        script.close();
        // Only the owner may execute the script; one test removes that right to make the browser
        // count as missing.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray BrowserArguments() const {
        QFile args(dir.filePath(QStringLiteral("x-www-browser.args")));
        // The browser runs as a separate process, so the file is polled until the wait limit runs
        // out; if it never appears, the result is empty and the comparison fails.
        const QDeadlineTimer deadline(WaitLimitMs);
        while (!args.exists() && !deadline.hasExpired())
            QThread::msleep(10);
        return args.open(QIODevice::ReadOnly) ? args.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QByteArray savedPath;
    QList<QUrl> opened;
    bool handlerWorks = true;
};

TEST_F(OpenWebPage, StartsTheBrowserWithTheAddressAndStopsThere) {
    InstallBrowser();
    const QString address = QStringLiteral("https://example.org/pictures");
    EXPECT_TRUE(mMain::OpenWebPage(address, nullptr));
    EXPECT_EQ(BrowserArguments(), address.toUtf8() + '\n');
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(OpenWebPage, WithoutABrowserHandsTheAddressToTheDesktop) {
    const QString address = QStringLiteral("https://example.org/more pictures");
    EXPECT_TRUE(mMain::OpenWebPage(address, nullptr));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(address));
}

TEST_F(OpenWebPage, FalseOnlyWhenBothWaysFail) {
    handlerWorks = false;
    EXPECT_FALSE(mMain::OpenWebPage(QStringLiteral("https://example.org/"), nullptr));
    // Exactly one call shows that the handler was tried once after no browser was found.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(OpenWebPage, ABrowserThatIsNotExecutableCountsAsMissing) {
    InstallBrowser();
    QFile::setPermissions(dir.filePath(QStringLiteral("x-www-browser")), QFile::ReadOwner);
    EXPECT_TRUE(mMain::OpenWebPage(QStringLiteral("https://example.org/"), nullptr));
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(OpenWebPage, PagesOnThisComputerShowInTheProgramsOwnWindow) {
    InstallBrowser();
    // The folder's name holds '#', '%', '?' and a blank, which all carry meaning in a URL, so a
    // path and its file URL must convert into each other correctly.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Kids #1 100% sure?/help")));
    platform::SetProgramFolder(dir.filePath(QStringLiteral("Kids #1 100% sure?")));
    const QString page = dir.filePath(QStringLiteral("Kids #1 100% sure?/help/help.htm"));
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Help</title></head><body>Help</body></html>");
    }
    const QString pipe = dir.filePath(QStringLiteral("Kids #1 100% sure?/help/pipe.htm"));
    // A named pipe stands beside the page as something that is not a regular file and must be
    // refused.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QUrl pageUrl = QUrl::fromLocalFile(page);

    // The window that shows is read and closed.
    QList<QUrl> shown;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        platform::PageWindow& window = platform::PageWindow::Instance();
        if (window.IsLoaded() && window.Visible()) {
            shown.append(window.Browser->source());
            window.Unload();
        }
    });
    reader.start(10);

    struct Case {
        QString address;
        bool result;
    };
    // The page's encoded URL and its plain path show it, while a missing file, a bare name, the
    // folder itself, the pipe and a file outside the program folder show nothing.
    for (const Case& c : {
             Case{pageUrl.toString(QUrl::FullyEncoded), true},
             Case{page, true},
             Case{QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.htm"))).toString(), false},
             Case{QStringLiteral("no-such-page"), false},
             Case{QUrl::fromLocalFile(dir.path()).toString(), false},
             Case{QUrl::fromLocalFile(pipe).toString(), false},
             Case{QStringLiteral("/etc/passwd"), false},
         }) {
        shown.clear();
        EXPECT_EQ(mMain::OpenWebPage(c.address, nullptr), c.result) << c.address.toStdString();
        EXPECT_EQ(shown, c.result ? QList<QUrl>{pageUrl} : QList<QUrl>{})
            << c.address.toStdString();
    }
    EXPECT_TRUE(opened.isEmpty());
    // A web address after them reaches the browser, which had been started by none of them.
    const QString web = QStringLiteral("https://example.org/");
    EXPECT_TRUE(mMain::OpenWebPage(web, nullptr));
    // Had any earlier case started the browser, its .args file would already exist and hold that
    // address instead.
    EXPECT_EQ(BrowserArguments(), web.toUtf8() + '\n');
}

} // namespace
