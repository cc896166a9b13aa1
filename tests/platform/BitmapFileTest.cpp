#include "BitmapFile.h"

#include "PictureFile.h"
#include "PictureFiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage Drawing(QImage::Format format) {
    QImage image(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 5 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image.convertToFormat(format);
}

// A palette drawing of `colours` colours with long runs and stretches of differing pixels,
// odd and even, in every row, and a run of four at the end of each.
QImage PaletteDrawing(int colours) {
    QImage image(29, 11, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.append(qRgb(i * 16 % 256, 255 - i * 8 % 256, i * 40 % 256));
    image.setColorTable(table);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = uchar(x < 10 + y               ? y % colours
                            : x >= image.width() - 4 ? 1
                                                     : (x * 7 + y) % colours);
    }
    return image;
}

QImage Read(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImage picture;
    return platform::ReadBitmap(buffer, picture) ? picture : QImage();
}

// What Qt's own reader shows of the file.
QImage QtReads(const QByteArray& bytes) {
    return QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
}

// A bitmap whose file ends before its last row is refused, whatever its depth and row
// order: Qt's reader would show the missing rows as whatever its memory held. The whole
// file loads, and so does one with bytes to spare.
TEST(BitmapFile, AFileCutShortIsRefused) {
    struct Case {
        const char* name;
        QByteArray whole;
    };
    const Case cases[] = {
        {"1 bit", fixtures::QtBmpFile(Drawing(QImage::Format_Mono))},
        {"8 bits", fixtures::QtBmpFile(Drawing(QImage::Format_Indexed8))},
        {"24 bits", fixtures::QtBmpFile(Drawing(QImage::Format_RGB32))},
        {"32 bits with masks", fixtures::Bmp32File(Drawing(QImage::Format_ARGB32), true)},
        {"32 bits plain", fixtures::Bmp32File(Drawing(QImage::Format_RGB32), false)},
        {"8 bits top down", fixtures::TopDownBmpFile(Drawing(QImage::Format_Indexed8))},
        {"24 bits top down", fixtures::TopDownBmpFile(Drawing(QImage::Format_RGB32))},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing.bmp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.whole.isEmpty());
        EXPECT_FALSE(Read(c.whole).isNull());
        ASSERT_TRUE(fixtures::WriteFile(path, c.whole));
        EXPECT_FALSE(platform::LoadPicture(path).isNull());
        ASSERT_TRUE(fixtures::WriteFile(path, c.whole + QByteArray(9, '\0')));
        EXPECT_FALSE(platform::LoadPicture(path).isNull());
        for (const qsizetype cut : {qsizetype(1), qsizetype(100), c.whole.size() / 2}) {
            const QByteArray part = c.whole.left(c.whole.size() - cut);
            EXPECT_TRUE(Read(part).isNull()) << cut;
            ASSERT_TRUE(fixtures::WriteFile(path, part));
            EXPECT_TRUE(platform::LoadPicture(path).isNull()) << cut;
            QImage reused(37, 23, QImage::Format_RGB32);
            EXPECT_FALSE(platform::LoadPicture(path, 0xFFFFFF, reused)) << cut;
        }
    }
}

// Qt's reader takes the rows after the colour table where the table, as long as the
// header's count of colours makes it, runs past the rows' offset.
TEST(BitmapFile, RowsAfterALongColourTableCount) {
    QByteArray bytes = fixtures::QtBmpFile(Drawing(QImage::Format_Mono));
    ASSERT_EQ(uchar(bytes[10]), 62); // two colours after the header, then the rows
    bytes[46] = 4;                   // four colours: the rows begin at 70
    EXPECT_TRUE(Read(bytes).isNull());
    EXPECT_FALSE(Read(bytes + QByteArray(8, '\0')).isNull());
}

// Qt's reader takes a header of a size it does not know as the oldest kind, 16-bit sizes
// right after the header's size, and looks for the rows after the whole header: a file
// whose rows follow the sizes gives it none of them.
TEST(BitmapFile, AHeaderOfAnUnknownSizeIsTakenAsTheOldestKind) {
    QByteArray bytes("BM", 2);
    const auto put = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char(value >> (8 * i) & 0xFF));
    };
    put(0, 4);    // the file's size, unread
    put(0, 4);    // reserved
    put(26, 4);   // the rows' offset
    put(1047, 4); // a header size no writer uses
    put(8, 2);    // width
    put(2, 2);    // height
    put(1, 2);    // planes
    put(24, 2);   // bits a pixel: 24 bytes a row
    const QByteArray rows(48, '\x7F');
    const QByteArray afterHeader = bytes + QByteArray(14 + 1047 - bytes.size(), '\0') + rows;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing.bmp"));
    ASSERT_TRUE(fixtures::WriteFile(path, afterHeader));
    const QImage loaded = platform::LoadPicture(path);
    ASSERT_EQ(loaded.size(), QSize(8, 2));
    EXPECT_EQ(loaded.pixel(7, 1), qRgb(0x7F, 0x7F, 0x7F));
    for (const QByteArray& refused : {afterHeader.chopped(1), bytes + rows}) {
        ASSERT_TRUE(fixtures::WriteFile(path, refused));
        EXPECT_TRUE(platform::LoadPicture(path).isNull()) << refused.size();
    }
}

// Rows stored top down (a negative height) are read at 1, 8 and 24 bits, pixel for pixel
// as Qt's reader shows them and as the picture was drawn.
TEST(BitmapFile, TopDownRowsAreReadAsQtReadsThem) {
    QTemporaryDir folder;
    for (const QImage::Format format :
         {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_RGB32}) {
        SCOPED_TRACE(int(format));
        const QImage drawing = Drawing(format);
        const QByteArray bytes = fixtures::TopDownBmpFile(drawing);
        ASSERT_LT(qint32(uchar(bytes[22]) | uchar(bytes[23]) << 8 | uchar(bytes[24]) << 16 |
                         uchar(bytes[25]) << 24),
                  0);
        const QString path = folder.filePath(QStringLiteral("top-down.bmp"));
        ASSERT_TRUE(fixtures::WriteFile(path, bytes));
        const QImage loaded = platform::LoadPicture(path);
        ASSERT_EQ(loaded.size(), QSize(37, 23));
        EXPECT_EQ(loaded, QtReads(bytes));
        EXPECT_EQ(loaded, drawing.convertToFormat(QImage::Format_RGB32));
    }
}

// Run-length-compressed rows, 8 and 4 bits a pixel: the whole file reads as Qt reads it;
// cut anywhere, its last mark included, it is refused, as is a file whose marks leave
// pixels unset, which Qt's reader would show as whatever its memory held.
TEST(BitmapFile, RunLengthsMustGiveEveryPixelAndReachTheirEnd) {
    for (const int bits : {8, 4}) {
        SCOPED_TRACE(bits);
        const QImage drawing = PaletteDrawing(bits == 8 ? 200 : 16);
        const QByteArray whole = fixtures::RunLengthBmpFile(drawing, bits);
        const QImage read = Read(whole);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), QtReads(whole));
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
                  drawing.convertToFormat(QImage::Format_RGB32));
        EXPECT_FALSE(Read(whole + QByteArray(5, '\0')).isNull()) << "bytes to spare";

        const qsizetype rows = whole.size() - (14 + 40 + 4 * (1 << bits));
        for (qsizetype cut = 1; cut < rows; ++cut)
            EXPECT_TRUE(Read(whole.chopped(cut)).isNull()) << "cut by " << cut;

        // The rows of the picture's last line (the file's first), ended early in three ways.
        const qsizetype first = 14 + 40 + 4 * (1 << bits);
        const qsizetype firstEnd = whole.indexOf(QByteArray("\0\0", 2), first);
        ASSERT_GT(firstEnd, first);
        const QByteArray head = whole.left(first);
        const QByteArray rest = whole.mid(firstEnd);
        const QByteArray unset[] = {
            // the first row's last run given as a jump over its pixels
            head + whole.mid(first, firstEnd - first - 2) + QByteArray("\0\2\2\0", 4) + rest,
            // the line ended before its last run
            head + whole.mid(first, firstEnd - first - 2) + rest,
            // the bitmap ended after its first row
            whole.left(firstEnd) + QByteArray("\0\1", 2),
        };
        for (const QByteArray& file : unset)
            EXPECT_TRUE(Read(file).isNull());
    }
}

} // namespace
