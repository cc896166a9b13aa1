#include "OwnPages.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::ownpages::FileFacts;
using platform::ownpages::LargestFile;

const QString Help = QStringLiteral("/opt/crayvex/help");

FileFacts Page(const char* realPath, qint64 size = 10000) {
    return {QString::fromUtf8(realPath), true, true, size};
}

// The rule on what the file system says, case by case.
TEST(OwnPages, MayOpenOnlyTheProgramsOwnPagesAndPictures) {
    struct Case {
        const char* link;
        FileFacts facts;
        bool mayOpen;
    };
    const FileFacts page = Page("/opt/crayvex/help/help.htm");
    const Case cases[] = {
        // The program's own pages and their pictures, as the About box and links name them.
        {"file:///opt/crayvex/help/help.htm", page, true},
        {"help.htm", page, true},
        {"#options", page, true},
        {"license_agreement.htm#end", Page("/opt/crayvex/help/license_agreement.htm"), true},
        {"HOME.HTML", Page("/opt/crayvex/help/HOME.HTML"), true},
        {"pictures/bubble.png", Page("/opt/crayvex/help/pictures/bubble.png"), true},
        {"crayon.JPEG", Page("/opt/crayvex/help/crayon.JPEG"), true},
        {"wave.gif", Page("/opt/crayvex/help/wave.gif"), true},
        // Exactly as large as allowed, and one byte larger.
        {"help.htm", Page("/opt/crayvex/help/help.htm", LargestFile), true},
        {"help.htm", Page("/opt/crayvex/help/help.htm", LargestFile + 1), false},
        {"film.htm", Page("/opt/crayvex/help/film.htm", qint64(300) << 20), false},
        // Other files on this computer, beside help/ or far off.
        {"file:///etc/passwd", Page("/etc/passwd"), false},
        {"/etc/passwd", Page("/etc/passwd"), false},
        {"file:///opt/crayvex/Settings.ini", Page("/opt/crayvex/Settings.ini"), false},
        {"file:///opt/crayvex/helpers/help.htm", Page("/opt/crayvex/helpers/help.htm"), false},
        {"file:///opt/crayvex/help", Page("/opt/crayvex/help"), false},
        // Inside help/, of a kind the program does not ship.
        {"notes.txt", Page("/opt/crayvex/help/notes.txt"), false},
        {"page.htm.sh", Page("/opt/crayvex/help/page.htm.sh"), false},
        {"noext", Page("/opt/crayvex/help/noext"), false},
        // A symbolic link inside help/ that leads out of it.
        {"passwd.htm", Page("/etc/passwd"), false},
        // Names holding "..", even where they lead back into help/.
        {"../help/help.htm", page, false},
        {"file:///opt/crayvex/help/../help/help.htm", page, false},
        {"pictures/%2E%2E/help.htm", page, false},
        // Not a regular file, not readable, not there.
        {"folder.htm", {QStringLiteral("/opt/crayvex/help/folder.htm"), false, true, 0}, false},
        {"pipe.htm", {QStringLiteral("/opt/crayvex/help/pipe.htm"), false, false, 0}, false},
        {"locked.htm", {QStringLiteral("/opt/crayvex/help/locked.htm"), true, false, 10}, false},
        {"missing.htm", {}, false},
        // Addresses that leave this computer.
        {"https://example.org/help.htm", page, false},
        {"mailto:someone@example.org", page, false},
        {"file://otherhost/opt/crayvex/help/help.htm", page, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ownpages::MayOpen(QUrl(QString::fromUtf8(c.link)), c.facts, Help),
                  c.mayOpen)
            << c.link << " -> " << c.facts.RealPath.toStdString();
    // Without a help folder, nothing.
    EXPECT_FALSE(platform::ownpages::MayOpen(QUrl(QStringLiteral("help.htm")), page, QString()));
}

// The same rule on real files of a program folder: what the file system says of them, and
// what is read.
class OwnPagesOnDisk : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Kids #1 100% sure?/help/pictures")));
        program = dir.filePath(QStringLiteral("Kids #1 100% sure?"));
        platform::SetProgramFolder(program);
        Write("help/help.htm", "<html><body>Help</body></html>");
        Write("help/pictures/crayon.png", "not really a picture");
        Write("Settings.ini", " 0 \r\n");
    }
    void TearDown() override { platform::SetProgramFolder(QString()); }

    void Write(const char* name, const QByteArray& bytes) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString Path(const char* name) const { return program + QLatin1Char('/') + name; }
    QUrl Url(const char* name) const { return QUrl::fromLocalFile(Path(name)); }

    QTemporaryDir dir;
    QString program;
};

TEST_F(OwnPagesOnDisk, ReadsOnlyWhatMayBeOpened) {
    using platform::ownpages::MayOpen;
    using platform::ownpages::Read;
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), Path("help/passwd.htm")));
    ASSERT_TRUE(QFile::link(Path("Settings.ini"), Path("help/settings.htm")));
    ASSERT_TRUE(QFile::link(Path("help/help.htm"), Path("help/again.htm")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("help/pipe.htm")).constData(), 0600), 0);
    {
        // Sparse: as large as the bound allows and one byte more, on no disk space.
        QFile large(Path("help/large.htm"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(LargestFile + 1));
    }
    const QUrl help = Url("help/help.htm");

    EXPECT_TRUE(MayOpen(help));
    EXPECT_EQ(Read(help), "<html><body>Help</body></html>");
    EXPECT_EQ(Read(QUrl(QStringLiteral("pictures/crayon.png")), help), "not really a picture");
    EXPECT_EQ(Read(QUrl(QStringLiteral("again.htm")), help), Read(help));
    for (const char* link : {"passwd.htm", "settings.htm", "pipe.htm", "large.htm", "missing.htm",
                             "../Settings.ini", "file:///etc/passwd", "pictures"}) {
        EXPECT_FALSE(MayOpen(QUrl(QString::fromUtf8(link)), help)) << link;
        EXPECT_TRUE(Read(QUrl(QString::fromUtf8(link)), help).isEmpty()) << link;
    }
    // A program folder without help/ opens nothing.
    ASSERT_TRUE(QDir(Path("help")).removeRecursively());
    EXPECT_TRUE(platform::ownpages::HelpFolder().isEmpty());
}

} // namespace
