// A pack installed into a books folder that takes no file: the message names the folder
// and the system's reason, and nothing is left behind. Root only, as the folders are set
// up with mounts and another user's rights; others skip.
#include "PackPictures.h"
#include "PicturePackImport.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString NotStored(const QString& folder, const QString& reason) {
    return "There was the following error while trying to add new pictures to The Crayvex:" + CrLf +
           "The pictures could not be stored in the folder '" + folder + "': " + reason +
           ". Please make sure that the folder is not write protected and that there is enough "
           "disk space.";
}

class PackDisk : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root sets up read-only folders and full disks";
        ASSERT_TRUE(program.isValid() && outside.isValid());
        // Another user reads the pack and walks the folders.
        for (const QString& path : {program.path(), outside.path()})
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
        platform::SetProgramFolder(program.path());
        ASSERT_TRUE(QDir().mkpath(Books()));
        pack = outside.filePath("pack.zvp");
        std::vector<QByteArray> pictures;
        QByteArray header = "Zoo";
        for (int i = 0; i < 8; ++i) {
            pictures.push_back(GifOfLength(20'000, i));
            header += "|p" + QByteArray::number(i) + ".gif";
        }
        ASSERT_TRUE(fixtures::WriteFile(pack, Pack(header, pictures)));
        ASSERT_EQ(::chmod(QFile::encodeName(pack).constData(), 0644), 0);
    }
    void TearDown() override {
        if (mounted)
            ::umount2(QFile::encodeName(Books()).constData(), MNT_DETACH);
        platform::SetProgramFolder(QString());
    }

    QString Books() const { return program.filePath("books"); }

    // A tmpfs over the books folder; false when this system lets no test mount one.
    bool Mount(unsigned long flags, const char* options) {
        mounted =
            ::mount("tmpfs", QFile::encodeName(Books()).constData(), "tmpfs", flags, options) == 0;
        return mounted;
    }

    QStringList Entries() const {
        QStringList entries;
        QDirIterator it(Books(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries << it.next();
        return entries;
    }

    QTemporaryDir program;
    QTemporaryDir outside;
    QString pack;
    bool mounted = false;
};

TEST_F(PackDisk, AWriteProtectedBooksFolderIsToldAsSuch) {
    ASSERT_EQ(::chmod(QFile::encodeName(Books()).constData(), 0555), 0);
    PicturePackImport::Result result;
    {
        if (::seteuid(65534) != 0)
            GTEST_SKIP() << "cannot take an ordinary user's rights";
        result = PicturePackImport::Install(pack);
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_EQ(result.Title, "");
    EXPECT_EQ(result.Message, NotStored(Books(), "Permission denied"));
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(PackDisk, AReadOnlyFileSystemIsToldAsSuch) {
    if (!Mount(MS_RDONLY, "size=1m"))
        GTEST_SKIP() << "cannot mount a tmpfs";
    const PicturePackImport::Result result = PicturePackImport::Install(pack);
    EXPECT_EQ(result.Title, "");
    EXPECT_EQ(result.Message, NotStored(Books(), "Read-only file system"));
}

// The disk fills up with the pictures half written: the pictures written go again.
TEST_F(PackDisk, AFullDiskIsToldAsSuchAndLeavesNothing) {
    if (!Mount(0, "size=64k"))
        GTEST_SKIP() << "cannot mount a tmpfs";
    const PicturePackImport::Result result = PicturePackImport::Install(pack);
    EXPECT_EQ(result.Title, "");
    EXPECT_EQ(result.Message.toStdString(),
              NotStored(Books(), "No space left on device").toStdString());
    EXPECT_TRUE(Entries().isEmpty()) << Entries().join(", ").toStdString();
}

} // namespace
