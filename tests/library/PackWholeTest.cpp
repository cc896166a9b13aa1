// A pack installs only whole: every picture kind the chooser shows goes through the
// builder and the import byte for byte, and the same packs cut or damaged anywhere are
// refused, leaving nothing behind.
#include "PackFolders.h"
#include "PackPictures.h"
#include "PictureFile.h"
#include "PictureFiles.h"
#include "PicturePackFile.h"
#include "PicturePackImport.h"
#include "ProgramFolder.h"
#include "TemporaryFiles.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

const QString NoHeader = QStringLiteral("The file could not be read from header.");

// A palette drawing of `colours` colours: black circles on white, in indices.
QImage PaletteDrawing(int colours) {
    QImage image = Drawing(61, 43).convertToFormat(QImage::Format_Indexed8,
                                                   {qRgb(255, 255, 255), qRgb(0, 0, 0)});
    QList<QRgb> table = image.colorTable();
    while (table.size() < colours)
        table.append(qRgb(0, 0, 0));
    image.setColorTable(table);
    return image;
}

// A 4-bit bitmap of the palette drawing, rows stored as they are.
QByteArray FourBitBmpFile(const QImage& palette) {
    const int rowBytes = (palette.width() * 4 + 31) / 32 * 4;
    QByteArray rows;
    for (int y = palette.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < palette.width(); ++x)
            row[x / 2] = char(row[x / 2] | palette.pixelIndex(x, y) << (x % 2 ? 0 : 4));
        rows += row;
    }
    QByteArray file = fixtures::RunLengthBmpFile(palette, 4);
    file.truncate(14 + 40 + 64);
    file[30] = 0; // rows as they are
    return file + rows;
}

// One picture of every kind the chooser shows, by file name.
std::vector<std::pair<QString, QByteArray>> EveryKind() {
    const QImage drawing = Drawing(70, 50);
    return {
        {"gif.gif", PackPicture(3)},
        {"jpeg.jpg", Encoded(drawing, "JPG")},
        {"bmp1.bmp", fixtures::QtBmpFile(drawing.convertToFormat(QImage::Format_Mono))},
        {"bmp4.bmp", FourBitBmpFile(PaletteDrawing(16))},
        {"bmp8.bmp", fixtures::QtBmpFile(drawing.convertToFormat(QImage::Format_Indexed8))},
        {"bmp24.bmp", fixtures::QtBmpFile(drawing)},
        {"rle4.bmp", fixtures::RunLengthBmpFile(PaletteDrawing(16), 4)},
        {"rle8.bmp", fixtures::RunLengthBmpFile(PaletteDrawing(256), 8)},
        {"topdown1.bmp", fixtures::TopDownBmpFile(drawing.convertToFormat(QImage::Format_Mono))},
        {"topdown8.bmp",
         fixtures::TopDownBmpFile(drawing.convertToFormat(QImage::Format_Indexed8))},
        {"topdown24.bmp", fixtures::TopDownBmpFile(drawing)},
    };
}

class PackWhole : public PackFolders {
protected:
    // The pack the builder writes of the pictures, from a folder named "Kinds".
    QByteArray Built(const std::vector<std::pair<QString, QByteArray>>& pictures) {
        const QString folder = Outside("Kinds");
        EXPECT_TRUE(QDir().mkpath(folder));
        QStringList paths;
        for (const auto& [name, bytes] : pictures) {
            paths << folder + '/' + name;
            EXPECT_TRUE(fixtures::WriteFile(paths.back(), bytes));
        }
        QString error;
        EXPECT_EQ(PicturePackFile::Write(Outside("built.zvp"), "Kinds", paths, error),
                  PicturePackFile::WriteOutcome::Written)
            << error.toStdString();
        QFile pack(Outside("built.zvp"));
        EXPECT_TRUE(pack.open(QIODevice::ReadOnly));
        return pack.readAll();
    }
};

TEST_F(PackWhole, EveryKindTheChooserShowsGoesThroughTheBuilderAndTheImportByteForByte) {
    const auto pictures = EveryKind();
    QTemporaryDir shown;
    for (const auto& [name, bytes] : pictures) {
        const QString path = shown.filePath(name);
        ASSERT_TRUE(fixtures::WriteFile(path, bytes));
        ASSERT_FALSE(platform::LoadPicture(path).isNull())
            << "the chooser shows " << name.toStdString();
    }
    const PicturePackImport::Result result = InstallBytes(Built(pictures));
    ASSERT_EQ(result.Title, "Kinds") << result.Message.toStdString();
    EXPECT_EQ(QDir(In("books/Kinds")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
              qsizetype(pictures.size()));
    for (const auto& [name, bytes] : pictures) {
        QFile installed(In("books/Kinds/" + name));
        ASSERT_TRUE(installed.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(installed.readAll() == bytes) << name.toStdString();
    }
}

// A GIF that ends before its trailer shows in the chooser, every pixel being there, but
// the builder refuses it: in a pack it could not be told from a picture cut short.
TEST_F(PackWhole, TheBuilderRefusesAGifWithoutItsTrailer) {
    const QByteArray gif = PackPicture(5).chopped(1);
    QTemporaryDir shown;
    ASSERT_TRUE(fixtures::WriteFile(shown.filePath("cut.gif"), gif));
    ASSERT_FALSE(platform::LoadPicture(shown.filePath("cut.gif")).isNull());
    QString error;
    EXPECT_EQ(PicturePackFile::Write(Outside("p.zvp"), "Kinds", {shown.filePath("cut.gif")}, error),
              PicturePackFile::WriteOutcome::Refused);
    EXPECT_TRUE(error.contains("'cut.gif' ends before the mark that closes a GIF file"))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(Outside("p.zvp")));
}

// The builder's pack of every kind, cut at every picture's end, at every byte of every
// separator and inside every picture, and with each bit of each separator flipped in
// turn: each is refused with the damaged-pack message (the header's own message where
// no separator ends the header), and nothing is installed or left behind.
TEST_F(PackWhole, CutAndDamagedPacksAreRefusedWithNothingLeft) {
    const auto pictures = EveryKind();
    const QByteArray whole = Built(pictures);
    const QByteArray s = PicturePackFile::PackSeparator();
    std::vector<qsizetype> separators;
    for (qsizetype at = whole.indexOf(s); at >= 0; at = whole.indexOf(s, at + 1))
        separators.push_back(at);
    ASSERT_EQ(separators.size(), pictures.size());
    const QStringList before = Tree();

    struct Row {
        int packs = 0;
        int refused = 0;
        int nothingLeft = 0;
    };
    std::map<std::string, Row> table;
    const auto check = [&](const std::string& row, const QByteArray& pack, bool headerless) {
        const PicturePackImport::Result result = InstallBytes(pack);
        const bool message =
            headerless ? result.Message.contains(NoHeader)
                       : result.Message.startsWith(OpenPrefix) && result.Message.endsWith(Damaged);
        const bool left = Tree() == before;
        Row& counts = table[row];
        ++counts.packs;
        counts.refused += result.Title.isEmpty() && message ? 1 : 0;
        counts.nothingLeft += left ? 1 : 0;
        EXPECT_TRUE(result.Title.isEmpty() && message && left)
            << row << ", " << pack.size() << " bytes: " << result.Message.toStdString();
    };

    for (size_t k = 0; k < separators.size(); ++k) {
        const std::string name = pictures[k].first.toStdString();
        // The picture before this separator ends here (the header, for the first).
        if (k > 0)
            check("cut at the end of a picture", whole.left(separators[k]), false);
        for (qsizetype into = 1; into <= s.size(); ++into)
            check("cut inside the separator before " + name, whole.left(separators[k] + into),
                  k == 0 && into < s.size());
        const qsizetype start = separators[k] + s.size();
        const qsizetype end = k + 1 < separators.size() ? separators[k + 1] : whole.size();
        const qsizetype length = end - start;
        for (const qsizetype cut :
             {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(9), length / 2, length - 20})
            check("cut inside " + name, whole.left(end - cut), false);
        for (qsizetype bit = 0; bit < s.size() * 8; ++bit) {
            QByteArray flipped = whole;
            flipped[separators[k] + bit / 8] =
                char(flipped[separators[k] + bit / 8] ^ (1 << bit % 8));
            check("one bit flipped in the separator before " + name, flipped, false);
        }
    }
    for (const auto& [row, counts] : table)
        std::printf("[ table    ] %-56s %4d packs, %4d refused as damaged, %4d left nothing\n",
                    row.c_str(), counts.packs, counts.refused, counts.nothingLeft);
    // The whole pack still installs.
    EXPECT_EQ(InstallBytes(whole).Title, "Kinds");
}

// The pack reader reads a megabyte at a time: a separator split by a read is found
// wherever the split falls.
TEST_F(PackWhole, ASeparatorSplitByTheReadersReadIsFound) {
    constexpr qsizetype Read = qsizetype(1) << 20;
    const QByteArray s = PicturePackFile::PackSeparator();
    const QByteArray header = "Split|a.gif|b.gif";
    const QByteArray second = PackPicture(2);
    for (qsizetype split = 1; split < s.size(); ++split) {
        // The first picture takes the bytes up to where the second separator is split.
        const QByteArray first = GifOfLength(Read - split - header.size() - s.size(), 1);
        const QByteArray pack = Pack(header, {first, second});
        ASSERT_EQ(pack.indexOf(s, header.size() + s.size()), Read - split);
        const PicturePackImport::Result result = InstallBytes(pack);
        ASSERT_EQ(result.Title, "Split") << split << ": " << result.Message.toStdString();
        QFile a(In("books/Split/a.gif"));
        QFile b(In("books/Split/b.gif"));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == first) << split;
        EXPECT_TRUE(b.readAll() == second) << split;
        ASSERT_TRUE(QDir(In("books/Split")).removeRecursively());
    }
}

// A pack that is a named pipe, a folder or a device is refused at once, not waited on.
TEST_F(PackWhole, OnlyARegularFileIsReadAsAPack) {
    const QString pipe = Outside("pipe.zvp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QDir().mkpath(Outside("folder.zvp")));
    const QStringList before = Tree();
    for (const QString& path : {pipe, Outside("folder.zvp"), QStringLiteral("/dev/zero")}) {
        const PicturePackImport::Result result = PicturePackImport::Install(path);
        EXPECT_EQ(result.Title, "") << path.toStdString();
        EXPECT_TRUE(result.Message.startsWith(OpenPrefix) && result.Message.endsWith(Damaged))
            << result.Message.toStdString();
        EXPECT_EQ(Tree(), before);
    }
}

// An import killed while it writes leaves its hidden folder; the next import removes it,
// and every other left one of the program's own, but not one a live import owns, nor a
// folder of another name.
TEST_F(PackWhole, TheNextImportRemovesWhatAKilledImportLeft) {
    std::vector<QByteArray> many(300, PackPicture(1));
    QByteArray header = "Big";
    for (size_t i = 0; i < many.size(); ++i)
        header += "|p" + QByteArray::number(qulonglong(i)) + ".gif";
    ASSERT_TRUE(fixtures::WriteFile(Outside("big.zvp"), Pack(header, many)));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PicturePackImport::Install(Outside("big.zvp"), [](int done, int) {
            if (done == 150)
                ::kill(::getpid(), SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QStringList left = QDir(In("books")).entryList({".import-*"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(left.size(), 1);
    EXPECT_GE(QDir(In("books/" + left[0])).entryList(QDir::Files).size(), 150);

    // An older kind's folder, untouched for two hours; another of the same kind in use;
    // a live import of this process; and a folder that is no import's.
    for (const QString& name : {QStringLiteral(".import-Ab12Cd"), QStringLiteral(".import-Ef34Gh"),
                                platform::NewImportFolderName(), QStringLiteral(".import-mine")})
        ASSERT_TRUE(QDir().mkpath(In("books/" + name)));
    const QByteArray old = QFile::encodeName(In("books/.import-Ab12Cd"));
    const struct utimbuf twoHoursAgo { time(nullptr) - 7200, time(nullptr) - 7200 };
    ASSERT_EQ(::utime(old.constData(), &twoHoursAgo), 0);
    const QStringList kept =
        QDir(In("books"))
            .entryList({".import-*"}, QDir::Dirs | QDir::Hidden)
            .filter(QRegularExpression("Ef34Gh|mine|-" + QString::number(::getpid()) + "-"));
    ASSERT_EQ(kept.size(), 3);

    EXPECT_EQ(InstallBytes(Pack("Small|a.gif", {PackPicture(1)})).Title, "Small");
    QStringList after = QDir(In("books")).entryList({".import-*"}, QDir::Dirs | QDir::Hidden);
    after.sort();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(after, expected);
}

} // namespace
