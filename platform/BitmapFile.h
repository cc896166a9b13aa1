#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QImage>

namespace platform {

// Whether the bytes begin as a BMP file does.
bool IsBitmap(QByteArrayView file);

// Reads a BMP file from the start of `file` through Qt's reader into `picture`. Qt's
// reader takes a file whose data stops short, and leaves the pixels the file did not give
// as whatever its memory held; such a file is refused here: rows that end before the last
// one, and run-length-compressed rows that leave a pixel unset (a jump, a line or the
// bitmap ended early) or that end before their end-of-bitmap mark; and a picture larger
// than the program loads (see MaxPicturePixels), before memory is taken for it. Everything
// else, the header first, is left to Qt's reader. False, and `picture` holding nothing of
// use, when the file is refused.
bool ReadBitmap(QIODevice& file, QImage& picture);

} // namespace platform
