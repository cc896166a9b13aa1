#include "BitmapFile.h"

#include "PictureFile.h"

#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// The header's compression of run-length-compressed rows: 8 bits and 4 bits a pixel.
constexpr quint32 RunLengths8 = 1;
constexpr quint32 RunLengths4 = 2;
// The mark that ends run-length-compressed rows.
const QByteArray EndOfBitmap("\0\1", 2);

// The file as Qt's reader reads it, a read at a time (no read-ahead of its own), noting a
// read that the file could not fill and the last two bytes read.
class WatchedFile : public QIODevice {
public:
    explicit WatchedFile(QIODevice& file) : file_(file) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return file_.size(); }
    bool seek(qint64 pos) override { return file_.seek(pos) && QIODevice::seek(pos); }

    // From now on, whether a read comes short: the data stops before what the reader took
    // from the header.
    void Watch() { short_ = false; }
    bool CameShort() const { return short_; }
    QByteArray LastTwo() const { return last_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 got = file_.read(data, maxSize);
        if (got < maxSize)
            short_ = true;
        if (got > 0)
            last_ =
                (last_ + QByteArray(data + std::max<qint64>(0, got - 2), std::min<qint64>(got, 2)))
                    .right(2);
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& file_;
    bool short_ = false;
    QByteArray last_;
};

bool RunLengthCompressed(const QByteArray& head) {
    if (head.size() < 34)
        return false;
    const auto little = [&head](int at) {
        quint32 value = 0;
        std::memcpy(&value, head.constData() + at, 4);
        return qFromLittleEndian(value);
    };
    // The compression field follows the width, height, planes and bits of a header of 40
    // bytes or more; the oldest header, of 12, has none.
    const quint32 compression = little(30);
    return little(14) >= 40 && (compression == RunLengths8 || compression == RunLengths4);
}

// Whether a picture of the size the header gives, its height negative when the rows run top
// down, is one the program loads.
bool WithinLimits(QSize size) {
    const qint64 width = size.width();
    const qint64 height = std::abs(qint64(size.height()));
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

// Reads through Qt's reader into `picture`, when the header gives a size the program loads.
// Reads of the header that come short are the reader's to judge; a read of the rows that
// comes short is the file's data stopping short.
bool QtRead(WatchedFile& file, QImage& picture) {
    if (!file.seek(0))
        return false;
    QImageReader reader(&file, "bmp");
    if (!WithinLimits(reader.size()))
        return false;
    file.Watch();
    return reader.read(&picture) && !file.CameShort();
}

// The same into `picture`'s memory, which the reader takes when it has the file's size and
// format; false when the reader made another image.
bool ReadInto(WatchedFile& file, QImage& picture) {
    const uchar* const memory = picture.constBits();
    return QtRead(file, picture) && picture.constBits() == memory;
}

// Compressed rows: read twice, over memory cleared to 0 and to 255. A pixel that the rows
// set is the same both times; one they leave unset is not.
bool ReadRunLengths(WatchedFile& file, QImage& picture) {
    QImageReader reader(&file, "bmp");
    QSize size = reader.size();
    if (!WithinLimits(size))
        return false;
    size.setHeight(std::abs(size.height()));
    picture = QImage(size, QImage::Format_Indexed8);
    QImage other(size, QImage::Format_Indexed8);
    if (picture.isNull() || other.isNull())
        return false;
    picture.fill(0u);
    other.fill(255u);
    if (!ReadInto(file, picture))
        return false;
    // Qt's reader stops at the end-of-bitmap mark, or at the end of the last line, which the
    // mark must follow.
    if (file.LastTwo() != EndOfBitmap && file.read(2) != EndOfBitmap)
        return false;
    if (!ReadInto(file, other))
        return false;
    for (int y = 0; y < size.height(); ++y) {
        if (std::memcmp(picture.constScanLine(y), other.constScanLine(y), size_t(size.width())))
            return false;
    }
    return true;
}

} // namespace

bool IsBitmap(QByteArrayView file) {
    return file.startsWith("BM");
}

bool ReadBitmap(QIODevice& file, QImage& picture) {
    if (!file.seek(0))
        return false;
    const QByteArray head = file.peek(34);
    WatchedFile watched(file);
    const bool read =
        RunLengthCompressed(head) ? ReadRunLengths(watched, picture) : QtRead(watched, picture);
    if (!read)
        picture = QImage();
    return read;
}

} // namespace platform
