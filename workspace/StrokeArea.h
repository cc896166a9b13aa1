#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

// The area a stroke may paint, judged from the pixel where the stroke begins: the pixels
// connected to it whose colour is close to the area's colour nearby. Colours are compared
// by their largest channel difference. The image is RGB32; pixels are 0xAARRGGBB.
namespace StrokeArea {

// The most a pixel may lie from the area's colour and still join it, beside a dark line:
// halfway between the grain of a scan on greyish paper, which breaks a flood of less than
// 25, and a pale pink outline (about 100 from white). Beside a lighter line it is less.
constexpr int Tolerance = 35;
// Darker than this on every channel is the ink of a line, however the drawing was made.
constexpr int InkLevel = 64;

// True when (x, y) lies on a line of the drawing: a stroke begun there paints nothing. A
// line is a run of pixels of one colour, at most about ten pixels across, with lighter
// pixels beside it; an area of the paper's own shade is never a line, however narrow.
bool OnLine(const QImage& image, int x, int y);

// Marks the area of a stroke begun at (x, y) with `key`, a pixel colour that no pixel of
// the image holds. Returns the rectangle changed: empty when the point lies on a line.
QRect Flood(QImage& image, int x, int y, uint32_t key);

// A key for the drawing: red when the drawing holds no red pixel, otherwise the first
// colour from there on that it does not hold (never black or white).
uint32_t KeyFor(const QImage& drawing);

} // namespace StrokeArea
