/*
 * Holds a picture as a block of 32-bit pixels, rows top first, together with a header describing
 * them. Make_From_Image and Make_From_Picture fill both, and the drawing methods pass both to the
 * gdi calls. Each drawing method calls RequirePixels before it touches Bits. FitArea works out
 * where a picture lands when fitted into a box with its proportions kept, and ToImage copies the
 * pixels back into a QImage.
 */
#include "cNDib.h"

#include "Arithmetic.h"
#include "PictureBox.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

using platform::RoundHalfEven;
namespace gdi = platform::gdi;

bool cNDib::Make_From_Picture(platform::PictureBox& picture) {
    return Make_From_Image(picture.Image());
}

bool cNDib::Make_From_Image(const QImage& image) {
    // An empty image leaves the previous pixels and header as they were.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    // ARGB32 is copied as it is, alpha byte included; any other format is converted to RGB32
    // first.
    const QImage source =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    if (source.isNull())
        return false;
    width_ = source.width();
    height_ = source.height();
    header_ = {};
    header_.biSize = 40;
    header_.biWidth = int32_t(width_);
    // A negative height marks the rows as top first, matching the order of the image's scan lines.
    header_.biHeight = -int32_t(height_);
    header_.biPlanes = 1;
    header_.biBitCount = 32;
    header_.biCompression = 0;
    const size_t rowBytes = size_t(width_) * 4;
    // The memory of a much larger bitmap held before is given back.
    if (Bits.capacity() > 2 * rowBytes * size_t(height_))
        std::vector<uint8_t>().swap(Bits);
    // When a line has no padding, its byte count equals width times 4, so all rows copy as one
    // block.
    if (size_t(source.bytesPerLine()) == rowBytes) {
        // Rows without padding: the pixels are one block, copied without clearing first.
        const uint8_t* pixels = source.constBits();
        Bits.assign(pixels, pixels + rowBytes * size_t(height_));
    } else {
        // Padded rows are copied one at a time, and each line's trailing padding bytes are left
        // behind.
        Bits.assign(rowBytes * size_t(height_), 0);
        for (long y = 0; y < height_; ++y)
            std::memcpy(Bits.data() + y * rowBytes, source.constScanLine(int(y)), rowBytes);
    }
    return true;
}

void cNDib::ThrowEmpty() {
    throw std::logic_error("cNDib used before it holds pixels");
}

void cNDib::ThrowOutside() {
    throw std::out_of_range("cNDib::Get_Channel outside the bitmap");
}

void cNDib::Set_dib(platform::PictureBox& picture, bool Resize) const {
    RequirePixels();
    // The box is sized to the bitmap before drawing, so the whole picture shows.
    if (Resize)
        picture.resize(int(width_), int(height_));
    gdi::SetDIBitsToDevice(picture.hDC(), 0, 0, int(width_), int(height_), 0, 0, 0, int(height_),
                           Bits.data(), header_, gdi::DIB_RGB_COLORS);
}

// Keeps the picture's proportions and centres it across the side left over. For example, a 400x200
// picture in the box (0,0,300,300) takes the full width: height round(300/400*200)=150, top
// round(150+0-75)=75, giving {0,75,300,150}.
cNDib::Area cNDib::FitArea(long width, long height, long dX, long dy, long dWidth, long dHeight) {
    const double W = double(width);
    const double H = double(height);
    long newWidth, newHeight, left, top;
    if (W <= H) {
        newHeight = dHeight;
        newWidth = RoundHalfEven(double(dHeight) / H * W);
        left = RoundHalfEven(double(dWidth) / 2 + double(dX) - double(newWidth) / 2);
        top = dy;
    } else {
        newWidth = dWidth;
        newHeight = RoundHalfEven(double(dWidth) / W * H);
        left = dX;
        top = RoundHalfEven(double(dHeight) / 2 + double(dy) - double(newHeight) / 2);
    }
    // The first fit can still overflow the other side. For example, a 100x200 picture in a 50x300
    // box first gets 150x300. The width check then gives 50x100 at top round(150-50)=100 and left
    // 0.
    if (newHeight > dHeight) {
        newWidth = RoundHalfEven(double(dHeight) / double(newHeight) * double(newWidth));
        newHeight = dHeight;
        left = RoundHalfEven(double(dWidth) / 2 + double(dX) - double(newWidth) / 2);
        top = dy;
    }
    if (newWidth > dWidth) {
        newHeight = RoundHalfEven(double(dWidth) / double(newWidth) * double(newHeight));
        newWidth = dWidth;
        top = RoundHalfEven(double(dHeight) / 2 + double(dy) - double(newHeight) / 2);
        left = dX;
    }
    return {left, top, newWidth, newHeight};
}

void cNDib::Set_dib_Fit(HDC hDC, long dX, long dy, long dWidth, long dHeight) const {
    RequirePixels();
    const Area area = FitArea(width_, height_, dX, dy, dWidth, dHeight);
    Stretch_dib_area(area.Left, area.Top, 0, 0, width_, height_, area.Width, area.Height, hDC);
}

void cNDib::Stretch_dib_area(long DestX, long DestY, long SourceX, long SourceY, long SourceWidth,
                             long SourceHeight, long DestWidth, long DestHeight, HDC hDC) const {
    RequirePixels();
    // Halftone mode keeps shrunk pictures smooth. The old mode is restored afterwards, so the
    // device context is left as it was found.
    const int oldMode = gdi::SetStretchBltMode(hDC, gdi::HALFTONE);
    // The source row is counted from the bottom. With a height of 100, SourceY 10 and SourceHeight
    // 30 give row 60.
    gdi::StretchDIBits(hDC, int(DestX), int(DestY), int(DestWidth), int(DestHeight), int(SourceX),
                       int(height_ - SourceY - SourceHeight), int(SourceWidth), int(SourceHeight),
                       Bits.data(), header_, gdi::DIB_RGB_COLORS, gdi::SRCCOPY);
    gdi::SetStretchBltMode(hDC, oldMode);
}

// Draws the whole bitmap at its own size, combining it with the destination by the caller's raster
// operation.
void cNDib::Bit_Blt_Dib(long DestX, long DestY, HDC hDC, uint32_t RasterOP) const {
    RequirePixels();
    gdi::StretchDIBits(hDC, int(DestX), int(DestY), int(width_), int(height_), 0, 0, int(width_),
                       int(height_), Bits.data(), header_, gdi::DIB_RGB_COLORS, RasterOP);
}

long cNDib::Set_dib_Area(long DestX, long DestY, long SourceX, long SourceY, long Width,
                         long Height, HDC hDC) const {
    RequirePixels();
    // The source row is turned around the same way as in Stretch_dib_area; the gdi call's return
    // value is passed back.
    return gdi::SetDIBitsToDevice(hDC, int(DestX), int(DestY), int(Width), int(Height),
                                  int(SourceX), int(height_ - SourceY - Height), 0, int(height_),
                                  Bits.data(), header_, gdi::DIB_RGB_COLORS);
}

QImage cNDib::ToImage() const {
    // With no pixels, the result is a null image.
    if (Bits.empty())
        return {};
    QImage image(int(width_), int(height_), QImage::Format_RGB32);
    const size_t rowBytes = size_t(width_) * 4;
    // Rows go back one at a time, because the new image's lines may be padded.
    for (long y = 0; y < height_; ++y)
        std::memcpy(image.scanLine(int(y)), Bits.data() + y * rowBytes, rowBytes);
    return image;
}
