#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// Colouring pages as parents find them, at any size: the outlines are drawn on a plan of
// 320 x 240 and stretched to the page.
namespace fixtures {

// A frame, an ellipse, a star and a wave across the page, anti-aliased, `width` pixels wide.
QImage OutlinePage(QSize size, const QColor& paper, const QColor& ink, double width);

// The same outlines thresholded to pure black and white.
QImage BlackAndWhitePage(QSize size, double width);

// A drawing with light-blue (140, 190, 255) lines 1 to 2 pixels wide on white, meeting in
// junctions and ending in tips: a car with its windows in a narrow frame, wheels, door and
// aerial, and a house beside it. Size 320 x 240.
QImage LightBlueCar(const QColor& ink = QColor(140, 190, 255));

// The outlines drawn black on white at `width`, photographed: paper falling from 235 at
// the top left to 160 at the bottom right, the ink darkened to about 40 below it, slightly
// blurred, with light grain.
QImage PhotographedPage(QSize size, double width);

// The outlines black on grey paper of 200 with grain of the given deviation, as scanned.
QImage GrainScan(QSize size, double sigma, double width = 3, unsigned seed = 11);

// Soft colour gradients with light grain: no lines anywhere.
QImage PhotoPage(QSize size);

// A grey gradient from white at the left to 96 at the right, with the outlines on it.
QImage GradientPage(QSize size, double width);

// The pixels that `drawing` (black lines on white) covers at least `coverage` (0..1):
// black there, white elsewhere.
QImage CoverageMask(const QImage& drawing, double coverage);

} // namespace fixtures
