#pragma once

#include "PictureFiles.h"
#include "PicturePackFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <vector>

// The damaged-pack message: its first line and its last.
inline const QString OpenPrefix =
    QStringLiteral("There was the following error while trying to open The Crayvex package file:");
inline const QString Damaged =
    QStringLiteral("The file appears to be damaged. Please download again.");

inline bool IsDamagedMessage(const QString& message) {
    return message.startsWith(OpenPrefix) && message.endsWith(Damaged);
}

// The image as a file of that format, by Qt's writer.
inline QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A line drawing of the size given: circles on white.
inline QImage Drawing(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    for (int r = 10; r < std::min(width, height) / 2; r += 17)
        painter.drawEllipse(QPoint(width / 2, height / 2), r, r);
    return image;
}

// Pictures for packs: small GIF drawings that load, each different, carrying a comment
// with every byte value in it (NULs and the separator's bytes too, one at a time), so that
// a pack's bytes are seen to pass unchanged.
inline QByteArray PackPicture(int seed) {
    std::vector<uint8_t> indices(12);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint8_t((i + size_t(seed)) % 2);
    QByteArray gif = fixtures::GifFile(4, 3, indices, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, -1);
    // A comment extension in blocks of 200 bytes, before the trailer.
    QByteArray comment("\x21\xFE", 2);
    for (int block = 0; block < 3; ++block) {
        comment.append(char(200));
        for (int i = 0; i < 200; ++i)
            comment.append(char(((block * 200 + i) * 7 + seed) & 0xFF));
    }
    comment.append(char(0));
    gif.insert(gif.size() - 1, comment);
    return gif;
}

// A GIF drawing of exactly `length` bytes: a small picture with a comment of plain letters
// as long as it takes.
inline QByteArray GifOfLength(qsizetype length, int seed) {
    const QByteArray gif = fixtures::GifFile(4, 3, std::vector<uint8_t>(12, uint8_t(seed % 2)),
                                             {qRgb(0, 0, 0), qRgb(255, 255, 255)}, -1);
    // The comment's label and its end, then blocks of up to 255 letters, each after its
    // length; no block is left a single byte, which could hold no letter.
    qsizetype fill = length - gif.size() - 3;
    QByteArray comment("\x21\xFE", 2);
    while (fill > 0) {
        qsizetype n = std::min<qsizetype>(255, fill - 1);
        if (fill - (n + 1) == 1)
            --n;
        comment.append(char(n)).append(QByteArray(n, char('a' + seed % 26)));
        fill -= n + 1;
    }
    comment.append(char(0));
    QByteArray padded = gif;
    padded.insert(padded.size() - 1, comment);
    return padded;
}

// A pack of the header and the pieces, each after a separator, as the builder writes one.
inline QByteArray Pack(const QByteArray& header, const std::vector<QByteArray>& pieces) {
    QByteArray pack = header;
    for (const QByteArray& piece : pieces)
        pack += PicturePackFile::PackSeparator() + piece;
    return pack;
}
