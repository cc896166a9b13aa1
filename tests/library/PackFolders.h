#pragma once

#include "PictureFiles.h"
#include "PicturePackImport.h"
#include "ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The folders of a pack test: a program folder of its own, with its books folder, and a
// folder outside it where packs and the pictures put into them lie.
class PackFolders : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.isValid() && outside.isValid());
        platform::SetProgramFolder(program.path());
        ASSERT_TRUE(QDir().mkpath(In("books")));
    }
    void TearDown() override { platform::SetProgramFolder(QString()); }

    QString In(const QString& relative) const { return program.path() + '/' + relative; }
    QString Outside(const QString& relative) const { return outside.path() + '/' + relative; }

    // Every file and folder under the roots, hidden ones included, sorted.
    static QStringList Entries(const QStringList& roots) {
        QStringList entries;
        for (const QString& root : roots) {
            QDirIterator it(root,
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                entries << it.next();
        }
        entries.sort();
        return entries;
    }
    // Everything under the program folder.
    QStringList Tree() const { return Entries({program.path()}); }

    // With CRAYVEX_PACK_CORPUS set, every pack a test installs is kept there, to seed the
    // importer's fuzz target.
    static void Keep(const QByteArray& pack) {
        const QString corpus = qEnvironmentVariable("CRAYVEX_PACK_CORPUS");
        if (corpus.isEmpty())
            return;
        QDir().mkpath(corpus);
        const QByteArray name = QCryptographicHash::hash(pack, QCryptographicHash::Sha1).toHex();
        fixtures::WriteFile(corpus + '/' + QString::fromLatin1(name), pack);
    }

    // Installs a pack of these bytes, written outside the program folder as pack.zvp.
    PicturePackImport::Result InstallBytes(const QByteArray& pack) {
        const QString path = Outside("pack.zvp");
        EXPECT_TRUE(fixtures::WriteFile(path, pack));
        Keep(pack);
        return PicturePackImport::Install(path);
    }

    QTemporaryDir program;
    QTemporaryDir outside;
};
