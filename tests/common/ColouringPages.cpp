/*
 * Generates synthetic test pages. DrawOutlines draws one set of shapes on a 320 x 240 plan, scaled
 * to any page size, and OutlinePage puts them on plain paper. The other functions derive variants
 * from these outlines: a thresholded mask, a simulated photograph (shaded paper, weakened ink, a
 * blur, then grain), a grainy grey scan, and a gradient background. PhotoPage has no lines, and
 * LightBlueCar is a fixed drawing of its own. Every random grain comes from an mt19937 with a
 * fixed seed, so the same arguments repeat the same pixels within one build.
 */
#include "ColouringPages.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <random>

namespace fixtures {
namespace {

// The painter maps the plan of 320 x 240 onto the page; pen widths stay in page pixels.
void DrawOutlines(QPainter& painter, QSize size, const QColor& ink, double width) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // At 640 x 480, sx and sy are both 2, so the ellipse spans (64.6, 77.4) to (289.4, 269.8).
    const double sx = size.width() / 320.0, sy = size.height() / 240.0;
    auto at = [&](double x, double y) { return QPointF(x * sx, y * sy); };
    QPen pen(ink, width);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // The frame is placed in page pixels, not plan units, and is inset by at least the pen width
    // so its stroke stays on the page.
    const double inset = std::max(6.5, width);
    painter.drawRect(
        QRectF(QPointF(inset, inset), QPointF(size.width() - inset, size.height() - inset)));
    painter.drawEllipse(QRectF(at(32.3, 38.7), at(144.7, 134.9)));
    QPainterPath wave;
    wave.moveTo(at(0, 188));
    // The wave is sampled every 2 plan units, swinging 16 units around y = 188.
    for (double x = 4; x <= 320; x += 2)
        wave.lineTo(at(x, 188 + 16 * std::sin(x / 19.0)));
    painter.drawPath(wave);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between radius 58 and 24 at 36° steps, starting straight up (-π/2).
        // This makes a five-pointed star centred on (232.3, 95.6).
        const double r = i % 2 ? 24 : 58;
        const double a = i * M_PI / 5 - M_PI / 2;
        star << at(232.3 + r * std::cos(a), 95.6 + r * std::sin(a));
    }
    painter.drawPolygon(star);
}

int Clamp(double v) {
    // The value is rounded first and then clamped: -3.2 gives 0, and 255.6 rounds to 256 and then
    // gives 255.
    return std::clamp(int(std::lround(v)), 0, 255);
}

// A 3 x 3 binomial blur, as a lens softens a photographed line.
QImage Blurred(const QImage& image) {
    QImage out(image.size(), QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // Border pixels reuse the nearest pixel inside the image in place of the
                    // missing neighbour.
                    const QRgb p =
                        image.pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                    // The weights are 4 for the centre, 2 for each side and 1 for each corner, 16
                    // in total, so adding 8 before dividing rounds to nearest.
                    const int weight = (dx ? 1 : 2) * (dy ? 1 : 2);
                    sum[0] += weight * qRed(p);
                    sum[1] += weight * qGreen(p);
                    sum[2] += weight * qBlue(p);
                }
            }
            out.setPixel(x, y, qRgb((sum[0] + 8) / 16, (sum[1] + 8) / 16, (sum[2] + 8) / 16));
        }
    }
    return out;
}

} // namespace

QImage OutlinePage(QSize size, const QColor& paper, const QColor& ink, double width) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    DrawOutlines(painter, size, ink, width);
    return image;
}

QImage BlackAndWhitePage(QSize size, double width) {
    // With coverage 0.5, the level is lround(127.5) = 128, so grey 128 or darker becomes black.
    return CoverageMask(OutlinePage(size, Qt::white, Qt::black, width), 0.5);
}

QImage LightBlueCar(const QColor& ink) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The page is a fixed 320 x 240, so these pen widths are both plan units and pixels.
    auto pen = [&](double width) { painter.setPen(QPen(ink, width)); };
    pen(2);
    painter.drawPolygon(QPolygonF({{30.4, 170.3},
                                   {30.4, 130.6},
                                   {70.2, 125.4},
                                   {95.7, 90.2},
                                   {175.3, 90.2},
                                   {205.8, 125.4},
                                   {250.5, 130.6},
                                   {250.5, 170.3}}));
    painter.drawEllipse(QPointF(80.3, 171.6), 20, 20);
    painter.drawEllipse(QPointF(200.6, 171.6), 20, 20);
    pen(1);
    painter.drawLine(QPointF(70.2, 125.4), QPointF(205.8, 125.4)); // waist, window sills
    painter.drawLine(QPointF(138.5, 90.2), QPointF(138.5, 125.4)); // pillar between windows
    // The windscreen's frame: a strip a few pixels wide along the front pillar and the roof.
    painter.drawLine(QPointF(171.6, 93.4), QPointF(199.2, 125.4));
    painter.drawLine(QPointF(98.9, 93.7), QPointF(171.6, 93.4));
    painter.drawLine(QPointF(98.9, 93.7), QPointF(74.8, 125.4));
    painter.drawLine(QPointF(140.3, 125.4), QPointF(141.1, 163.2)); // door, ends in a tip
    painter.drawLine(QPointF(150.2, 135.7), QPointF(161.4, 134.9)); // handle
    pen(1.5);
    painter.drawLine(QPointF(230.1, 130.2), QPointF(257.6, 92.3)); // aerial
    painter.drawLine(QPointF(0, 197.6), QPointF(320, 204.3));      // ground
    painter.drawRect(QRectF(264.5, 60.5, 46, 140));                // house
    painter.drawPolyline(QPolygonF({{258.2, 64.1}, {287.5, 28.6}, {316.8, 64.1}}));
    pen(1);
    painter.drawRect(QRectF(274.5, 95.5, 26, 28)); // window with its cross
    painter.drawLine(QPointF(287.5, 95.5), QPointF(287.5, 123.5));
    painter.drawLine(QPointF(274.5, 109.5), QPointF(300.5, 109.5));
    pen(1.5);
    painter.drawEllipse(QPointF(45.3, 42.7), 17.5, 17.5); // sun and its rays
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.2;
        painter.drawLine(QPointF(45.3 + 22 * std::cos(a), 42.7 + 22 * std::sin(a)),
                         QPointF(45.3 + 31 * std::cos(a), 42.7 + 31 * std::sin(a)));
    }
    return image;
}

QImage PhotographedPage(QSize size, double width) {
    const QImage lines = OutlinePage(size, Qt::white, Qt::black, width);
    QImage image(size, QImage::Format_RGB32);
    const double w = size.width(), h = size.height();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // At the top left the term is 0, giving 235; at the bottom right it is nearly 1,
            // giving about 160.
            const double paper = 235 - 75 * (x / w + y / h) / 2;
            const double ink = 1 - qGray(lines.pixel(x, y)) / 255.0;
            // Full ink leaves 45% of the paper: 235 becomes about 106. The green and blue offsets
            // of 3 and 10 tint the page warm.
            const double v = paper * (1 - 0.55 * ink);
            image.setPixel(x, y, qRgb(Clamp(v), Clamp(v - 3), Clamp(v - 10)));
        }
    }
    image = Blurred(image);
    std::mt19937 random(17);
    // Each pixel draws one grain value g and adds it to all three channels, so the noise shifts
    // brightness without changing hue.
    std::normal_distribution<double> grain(0, 3);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const double g = grain(random);
            image.setPixel(x, y,
                           qRgb(Clamp(qRed(p) + g), Clamp(qGreen(p) + g), Clamp(qBlue(p) + g)));
        }
    }
    return image;
}

QImage GrainScan(QSize size, double sigma, double width, unsigned seed) {
    QImage image = OutlinePage(size, QColor(200, 200, 200), Qt::black, width);
    std::mt19937 random(seed);
    std::normal_distribution<double> grain(0, sigma);
    for (int y = 0; y < size.height(); ++y) {
        // RGB32 stores one QRgb per pixel, so each scan line can be addressed as an array of QRgb.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Grain is added to the pixel's grey value, so the result stays grey.
            const int v = Clamp(qGray(row[x]) + grain(random));
            row[x] = qRgb(v, v, v);
        }
    }
    return image;
}

QImage PhotoPage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 random(3);
    std::normal_distribution<double> grain(0, 6);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Each channel draws its own grain value, unlike PhotographedPage.
            auto channel = [&](double v) { return Clamp(v + grain(random)); };
            row[x] = qRgb(channel(128 + 100 * std::sin(x / 23.0)),
                          channel(128 + 90 * std::cos(y / 17.0)),
                          channel(128 + 80 * std::sin((x + y) / 31.0)));
        }
    }
    return image;
}

QImage GradientPage(QSize size, double width) {
    QImage image(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x) {
        // Column 0 gets 255 and the last column gets 96. std::max keeps a width of 1 from dividing
        // by zero.
        const int v = Clamp(255 - 159.0 * x / std::max(1, size.width() - 1));
        for (int y = 0; y < size.height(); ++y)
            image.setPixel(x, y, qRgb(v, v, v));
    }
    QPainter painter(&image);
    DrawOutlines(painter, size, Qt::black, width);
    return image;
}

QImage CoverageMask(const QImage& drawing, double coverage) {
    QImage mask(drawing.size(), QImage::Format_RGB32);
    // Coverage 0.75 gives level 64: only pixels at grey 64 or darker count as covered.
    const int level = int(std::lround(255 * (1 - coverage)));
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            mask.setPixel(x, y, qGray(drawing.pixel(x, y)) <= level ? 0xFF000000u : 0xFFFFFFFFu);
    return mask;
}

} // namespace fixtures
