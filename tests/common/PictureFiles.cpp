/*
 * Builds image files byte by byte for decoder tests. It produces a GIF89a of literal 9-bit LZW
 * codes, 32-bit BMPs with a 40- or 124-byte header, run-length BMPs from an indexed image, a
 * top-down BMP made by patching Qt's own output, and a JPEG cut short in its scan. Put16 and Put32
 * write little-endian integers, and CodeWriter packs codes least significant bit first. WriteFile
 * stores any of these bytes on disk with a plain QFile.
 */
#include "PictureFiles.h"

#include <QBuffer>
#include <QFile>

namespace fixtures {
namespace {

void Put16(QByteArray& out, int value) {
    // The low byte comes first: 300 becomes 0x2C, then 0x01.
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

// LSB-first bit packing of the 9-bit codes of an 8-bit LZW stream.
class CodeWriter {
public:
    void Put(int code) {
        // Each code is placed above the bits still pending. After two codes, 18 bits have been
        // added; 16 go out as two bytes and 2 remain.
        bits_ |= uint32_t(code) << count_;
        count_ += 9;
        while (count_ >= 8) {
            bytes.append(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void Flush() {
        // The last partial byte is written with its unused high bits as zero.
        if (count_ > 0)
            bytes.append(char(bits_ & 0xFF));
        bits_ = 0;
        count_ = 0;
    }
    QByteArray bytes;

private:
    uint32_t bits_ = 0;
    int count_ = 0;
};

} // namespace

QByteArray GifFile(int width, int height, const std::vector<uint8_t>& indices,
                   const std::vector<QRgb>& palette, int transparent) {
    QByteArray out("GIF89a");
    Put16(out, width);
    Put16(out, height);
    out.append(char(0xF7)); // a global table of 256 colours, 8 bits each
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < 256; ++i) {
        // A palette shorter than 256 is padded with black, and entries past 256 are ignored.
        const QRgb colour = i < int(palette.size()) ? palette[size_t(i)] : qRgb(0, 0, 0);
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // A negative transparent index leaves the transparency block out.
    if (transparent >= 0) {
        out.append("\x21\xF9\x04\x01", 4);
        Put16(out, 0);
        out.append(char(transparent));
        out.append(char(0));
    }
    out.append(char(0x2C));
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, width);
    Put16(out, height);
    // A zero flags byte means no local colour table and no interlacing.
    out.append(char(0));

    // Every pixel a literal code, with a clear code often enough that the code width
    // stays at 9 bits.
    constexpr int Clear = 256, End = 257;
    CodeWriter codes;
    int sinceClear = 0;
    codes.Put(Clear);
    for (uint8_t index : indices) {
        // After a clear, each code after the first adds a table entry starting from 258, and the
        // width grows to 10 bits when entry 512 is reached. After 250 literals the next entry is
        // 507, so the width stays at 9 bits.
        if (sinceClear == 250) {
            codes.Put(Clear);
            sinceClear = 0;
        }
        codes.Put(index);
        ++sinceClear;
    }
    codes.Put(End);
    codes.Flush();
    // This is the LZW minimum code size of 8, matching the Clear code of 256.
    out.append(char(8));
    // The data goes in sub-blocks of at most 255 bytes, each with a length prefix: 600 bytes
    // become blocks of 255, 255 and 90.
    for (qsizetype at = 0; at < codes.bytes.size(); at += 255) {
        const QByteArray block = codes.bytes.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    // A zero-length block ends the image data, and 0x3B ends the file.
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}

QByteArray Bmp32File(const QImage& image, bool alphaHeader, uint8_t fourthByte) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const uint32_t headerSize = alphaHeader ? 124 : 40;
    // At 4 bytes a pixel, every row is already a multiple of 4 bytes, so no row padding is needed.
    const uint32_t imageSize = uint32_t(pixels.width()) * uint32_t(pixels.height()) * 4;
    QByteArray out("BM");
    // A 2 x 2 image with the 40-byte header gives 14 + 40 + 16 = 70 bytes.
    Put32(out, 14 + headerSize + imageSize);
    Put32(out, 0);
    Put32(out, 14 + headerSize);
    Put32(out, headerSize);
    Put32(out, uint32_t(pixels.width()));
    // A positive height declares the rows bottom-up, which is why the loop below starts from the
    // last row.
    Put32(out, uint32_t(pixels.height()));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, alphaHeader ? 3 : 0); // BI_BITFIELDS or BI_RGB
    Put32(out, imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    if (alphaHeader) {
        Put32(out, 0x00FF0000);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
        Put32(out, 0xFF000000);
        Put32(out, 0x73524742); // sRGB
        // The masks (16), the colour-space field (4), these 48 bytes and the last 16 bring the
        // header to 40 + 84 = 124 bytes.
        out.append(QByteArray(36 + 12, '\0'));
        Put32(out, 4); // for images
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
    }
    for (int y = pixels.height() - 1; y >= 0; --y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = pixels.pixel(x, y);
            out.append(char(qBlue(p)));
            out.append(char(qGreen(p)));
            out.append(char(qRed(p)));
            // With the plain header, the fourth byte is filled from fourthByte, so tests can
            // choose what that byte holds.
            out.append(char(alphaHeader ? qAlpha(p) : fourthByte));
        }
    }
    return out;
}

QByteArray QtBmpFile(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray RunLengthBmpFile(const QImage& palette, int bits) {
    const int width = palette.width();
    const int height = palette.height();
    QByteArray rows;
    const auto pixels = [&](const uchar* from, int count) {
        // Two pixels a byte at 4 bits, the first in the high half.
        if (bits == 8) {
            rows.append(reinterpret_cast<const char*>(from), count);
            return;
        }
        for (int i = 0; i < count; i += 2)
            rows.append(char(from[i] << 4 | (i + 1 < count ? from[i + 1] : 0)));
    };
    for (int y = height - 1; y >= 0; --y) {
        const uchar* line = palette.constScanLine(y);
        for (int x = 0; x < width;) {
            int run = 1;
            // A run counts the identical pixels that follow, up to 255.
            while (x + run < width && run < 255 && line[x + run] == line[x])
                ++run;
            int differing = 0; // pixels up to the next run of three alike
            // The scan ahead happens only when the run is shorter than 3. It stops just before a
            // place where three alike begin, at the row's end, or at 255.
            while (run < 3 && x + differing < width && differing < 255) {
                ++differing;
                const int at = x + differing;
                if (at + 2 < width && line[at] == line[at + 1] && line[at] == line[at + 2])
                    break;
            }
            // Absolute mode needs at least 3 pixels, because a zero byte followed by 0, 1 or 2 is
            // an escape, as the row and file ends below use.
            if (run < 3 && differing >= 3) {
                rows.append('\0').append(char(differing));
                const qsizetype start = rows.size();
                pixels(line + x, differing);
                if ((rows.size() - start) % 2)
                    rows.append('\0'); // absolute stretches end on a 16-bit boundary
                x += differing;
                continue;
            }
            rows.append(char(run));
            // At 4 bits the index fills both halves of the byte, so the alternating pixels of the
            // run all repeat it.
            rows.append(char(bits == 8 ? line[x] : line[x] << 4 | line[x]));
            x += run;
        }
        // A zero byte followed by 0 ends each row, and a zero byte followed by 1 after the loop
        // ends the bitmap.
        rows.append('\0').append('\0');
    }
    rows.append('\0').append('\1');

    const int colours = 1 << bits;
    // For 8 bits, the offset is 14 + 40 + 4 × 256 = 1078.
    const quint32 offset = 14 + 40 + 4 * colours;
    QByteArray file("BM");
    const auto put = [&file](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            file.append(char(value >> (8 * i) & 0xFF));
    };
    put(offset + quint32(rows.size()), 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(quint32(width), 4);
    put(quint32(height), 4);
    put(1, 2);
    put(quint32(bits), 2);
    put(bits == 8 ? 1 : 2, 4); // the compression: run lengths of 8 or 4 bits
    put(quint32(rows.size()), 4);
    put(2835, 4);
    put(2835, 4);
    put(quint32(colours), 4);
    put(0, 4);
    const QList<QRgb> table = palette.colorTable();
    for (int i = 0; i < colours; ++i)
        put(i < table.size() ? table[i] & 0xFFFFFF : 0, 4);
    return file + rows;
}

QByteArray TopDownBmpFile(const QImage& image) {
    // The image is mirrored first and its height negated, so reading the rows top-down yields the
    // original picture.
    QByteArray bytes = QtBmpFile(image.mirrored(false, true));
    const quint32 height = quint32(-image.height());
    for (int i = 0; i < 4; ++i)
        bytes[22 + i] = char(height >> (8 * i) & 0xFF);
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The file is written directly, so a short write returns false but leaves a partial file
    // behind.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray CutJpegFile(const QImage& image) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    // The two-byte big-endian length counts itself, so the scan data begins at the marker plus 2
    // plus that length.
    const qsizetype data = scan + 2 + (uchar(jpeg[scan + 2]) << 8 | uchar(jpeg[scan + 3]));
    // The cut keeps the headers and the first third of what follows: with 30000 bytes and the data
    // at 600, it keeps 600 + 9800 = 10400.
    return jpeg.left(data + (jpeg.size() - data) / 3);
}

} // namespace fixtures
