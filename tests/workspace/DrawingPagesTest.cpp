// The drawings parents add, made here: coloured outlines, grey areas, scans on greyish
// paper, JPEGs, anti-aliased lines, a photo and pure black and white. A stroke begun in
// an area paints that area up to the middle of its lines and nothing beyond them.
#include "ColourValue.h"
#include "FloodFill.h"
#include "MainWindowFixture.h"
#include "PageAreas.h"
#include "StrokeArea.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <iostream>
#include <random>

namespace {

// The page size every drawing here is made at; Measure and the areas are indexed row by row as y *
// Width + x over these bounds.
constexpr int Width = 320, Height = 240;

// The outlines of every page: a frame, an ellipse, a star and a wave across the page.
void DrawOutlines(QPainter& painter, const QColor& ink) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 3));
    // With a 3-pixel pen the half-pixel edges make the frame cover whole pixels, 5 to 7 on the
    // left and top and 312 to 314 on the right, so its inside starts at pixel 8.
    painter.drawRect(QRectF(6.5, 6.5, 307, 227));
    painter.drawEllipse(QRectF(32.3, 38.7, 112.4, 96.2));
    QPainterPath wave;
    wave.moveTo(5, 188);
    // The wave follows 188 + 16 sin(x / 19), so it swings between 172 and 204 and splits the
    // inside of the frame into a part above and a part below.
    for (int x = 8; x <= 316; x += 4)
        wave.lineTo(x, 188 + 16 * std::sin(x / 19.0));
    painter.drawPath(wave);
    painter.setPen(QPen(ink, 2.5));
    QPolygonF star;
    // Ten corners alternate between radius 58 and 24 at steps of 36 degrees; starting at minus 90
    // degrees puts the first outer point straight up, at (232.3, 37.6).
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 24 : 58;
        const double a = i * M_PI / 5 - M_PI / 2;
        star << QPointF(232.3 + r * std::cos(a), 95.6 + r * std::sin(a));
    }
    painter.drawPolygon(star);
}

QImage Page(const QColor& paper, const QColor& ink) {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    DrawOutlines(painter, ink);
    return image;
}

// The lines as the file means them: every pixel that the outlines cover half or more.
QImage LineMask() {
    const QImage drawn = Page(Qt::white, Qt::black);
    QImage mask(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            mask.setPixel(x, y, qGray(drawn.pixel(x, y)) < 128 ? 0xFF000000u : 0xFFFFFFFFu);
    return mask;
}

QImage GreyAreas() {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xa0, 0xa0, 0xa0));
    painter.drawEllipse(QRectF(32.3, 38.7, 112.4, 96.2));
    painter.setBrush(QColor(0x70, 0x70, 0x70));
    QPainterPath under; // inside the frame, under the wave
    // The grey under the wave runs from the frame's left side to its right and down to y 233, so
    // it stays inside the frame; the outlines are drawn over both fills afterwards.
    under.moveTo(7, 240 - 7);
    for (int x = 7; x <= 313; x += 2)
        under.lineTo(x, 188 + 16 * std::sin(x / 19.0));
    under.lineTo(313, 240 - 7);
    painter.drawPath(under);
    DrawOutlines(painter, Qt::black);
    return image;
}

// Greyish paper with grain and a few darker specks of dust, as a scanner gives it.
QImage Scan() {
    QImage image = Page(QColor(200, 200, 200), Qt::black);
    // Fixed seeds make every run draw the same grain and specks, so the figures printed by the
    // test can be compared between runs.
    std::mt19937 random(11);
    std::normal_distribution<double> grain(0, 8);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int v =
                std::clamp(qGray(image.pixel(x, y)) + int(std::lround(grain(random))), 0, 255);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    }
    std::uniform_int_distribution<int> px(10, Width - 11), py(10, Height - 11);
    for (int i = 0; i < 60; ++i) {
        const int x = px(random), y = py(random);
        // Only paper pixels, near 200 before grain, take a speck; the dark ink stays as it is. The
        // range 10 to Width - 11 keeps the specks inside the frame.
        if (qGray(image.pixel(x, y)) > 150)
            image.setPixel(x, y, qRgb(145, 145, 145));
    }
    return image;
}

// Soft colour gradients with grain: no lines anywhere.
QImage Photo() {
    QImage image(Width, Height, QImage::Format_RGB32);
    std::mt19937 random(3);
    std::normal_distribution<double> grain(0, 6);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            auto channel = [&](double v) {
                return std::clamp(int(std::lround(v + grain(random))), 0, 255);
            };
            image.setPixel(x, y,
                           qRgb(channel(128 + 100 * std::sin(x / 23.0)),
                                channel(128 + 90 * std::cos(y / 17.0)),
                                channel(128 + 80 * std::sin((x + y) / 31.0))));
        }
    }
    return image;
}

QImage BlackAndWhite() {
    // The same threshold as LineMask, so this page's black pixels are exactly the mask's lines.
    QImage image = Page(Qt::white, Qt::black);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, qGray(image.pixel(x, y)) < 128 ? 0xFF000000u : 0xFFFFFFFFu);
    return image;
}

std::vector<int> Areas(const QImage& mask, int& count) {
    return page_areas::Areas(mask, count);
}

QPoint StartIn(const std::vector<int>& area, int a) {
    return page_areas::StartIn(area, Width, Height, a);
}

std::vector<QPointF> Sweep(QPointF start) {
    return page_areas::Sweep(start, Width, Height);
}

struct Figures {
    double share = 0;  // of the area's pixels painted
    double seam = 0;   // of its pixels at most two from a line, painted
    long beyond = 0;   // pixels painted outside the area
    size_t canvas = 0; // a hash of the painted canvas, to compare with other rules
};

} // namespace

class DrawingPagesTest : public PageTest {
protected:
    // Paints a sweep begun inside area a and compares Paint's canvases before and after: changes
    // outside the area add to beyond, changes inside to share, and inside pixels within the 5 by 5
    // square round a line pixel make up the seam.
    Figures Measure(const QString& page, const std::vector<int>& area, int a, const QImage& mask) {
        const auto [before, after] = Paint(page, Sweep(StartIn(area, a)));
        Figures figures;
        long size = 0, painted = 0, seam = 0, seamPainted = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const bool changed = before.pixel(x, y) != after.pixel(x, y);
                if (area[size_t(y * Width + x)] != a) {
                    figures.beyond += changed ? 1 : 0;
                    continue;
                }
                ++size;
                painted += changed ? 1 : 0;
                bool nearLine = false;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        nearLine =
                            nearLine || (QRect(0, 0, Width, Height).contains(x + dx, y + dy) &&
                                         qGray(mask.pixel(x + dx, y + dy)) == 0);
                if (nearLine) {
                    ++seam;
                    seamPainted += changed ? 1 : 0;
                }
            }
        }
        figures.share = double(painted) / double(size);
        // The hash covers the whole painted canvas, so two rules that paint differently print
        // different values.
        figures.canvas = qHashBits(after.constBits(), size_t(after.sizeInBytes()));
        // An area with no pixel near a line counts as a fully painted seam rather than dividing by
        // zero.
        figures.seam = seam ? double(seamPainted) / double(seam) : 1.0;
        return figures;
    }
};

TEST_F(DrawingPagesTest, EachAreaOfALineArtPageTakesThePaintUpToItsLines) {
    struct Case {
        const char* name;
        QImage picture;
        int quality;
    };
    // A quality of -1 leaves the file format's default; only the JPEGs get an explicit one.
    const Case cases[] = {
        {"yellow.png", Page(Qt::white, QColor(0xf2, 0xd2, 0x1a)), -1},
        {"pink.png", Page(Qt::white, QColor(0xff, 0x9e, 0xc8)), -1},
        {"red.png", Page(Qt::white, QColor(0xff, 0x00, 0x00)), -1},
        {"grey.png", GreyAreas(), -1},
        {"scan.jpg", Scan(), 85},
        {"download.jpg", Page(Qt::white, Qt::black), 75},
        {"antialiased.png", Page(Qt::white, Qt::black), -1},
        {"blackandwhite.bmp", BlackAndWhite(), -1},
    };
    const QImage mask = LineMask();
    int count = 0;
    const std::vector<int> area = Areas(mask, count);
    // The mask must split into at least five areas, such as those outside the frame, inside the
    // ellipse and the star, and above and below the wave.
    ASSERT_GE(count, 5);
    for (const Case& c : cases) {
        const QString page = Save(c.picture, QLatin1String(c.name), c.quality);
        for (int a = 0; a < count; ++a) {
            const Figures f = Measure(page, area, a, mask);
            std::cout << c.name << " area " << a << ": " << f.share * 100 << " % painted, seam "
                      << f.seam * 100 << " %, " << f.beyond << " px beyond, canvas " << std::hex
                      << f.canvas << std::dec << "\n";
            // At least 99 percent of each area painted and not one pixel beyond it, on every kind
            // of page.
            EXPECT_GE(f.share, 0.99) << c.name << " area " << a;
            EXPECT_EQ(f.beyond, 0) << c.name << " area " << a;
        }
    }
}

TEST_F(DrawingPagesTest, APhotoTakesAPatchRoundTheStrokesStart) {
    const QString page = Save(Photo(), QStringLiteral("photo.png"));
    const QPoint start(160, 120);
    // The stroke goes out 4 to the right and 3 down and comes back to its start.
    const auto [before, after] = Paint(page, {start, start + QPoint(4, 3), start});
    long painted = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            painted += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    EXPECT_NE(before.pixel(start), after.pixel(start));
    // More than 50 pixels but under a quarter of the page, 19200, so a photo without lines takes a
    // patch rather than the whole page.
    EXPECT_GT(painted, 50);
    EXPECT_LT(painted, Width * Height / 4);
}

TEST_F(DrawingPagesTest, ABlackAndWhitePageFloodsExactlyItsWhiteArea) {
    // Every tool, begun in each area and on a line: the region is the flood of the
    // start's pure white, keyed red, as it always was for such drawings.
    const QImage page = BlackAndWhite();
    const QString path = Save(page, QStringLiteral("bw.bmp"));
    ASSERT_TRUE(StartMainWindow(main, path));
    // The loop covers tools 0, 1 and 2.
    for (int tool = 0; tool < 3; ++tool) {
        SelectTool(tool);
        // (60, 20) and (2, 2) lie outside the frame or between it and the page edge, and (7, 100)
        // lies on the frame's left side, which covers pixels 5 to 7.
        for (const QPoint start : {QPoint(88, 86), QPoint(232, 96), QPoint(60, 20),
                                   QPoint(160, 225), QPoint(2, 2), QPoint(7, 100)}) {
            QImage expected = page;
            // The expected region is the flood of pure white from the start, keyed 0xFF0000, made
            // on a copy of the page.
            platform::FloodFillSurface(expected, start.x(), start.y(), 0xFFFFFF, 0xFF0000);
            main.P_MouseDown(1, 0, float(start.x()), float(start.y()));
            main.P_MouseUp(1, 0, float(start.x()), float(start.y()));
            EXPECT_EQ(main.Region().ToImage(), expected) << tool << " " << start.x();
            // A start on a black pixel gives a region colour of 0; any other start gives 255.
            EXPECT_EQ(main.RegionColour, page.pixel(start) == 0xFF000000u ? 0 : 255);
        }
    }
}

TEST_F(DrawingPagesTest, AStrokeBegunOnALineWaitsForAnArea) {
    // Near-black JPEG ink and a yellow outline are lines too: nothing is painted until
    // the pointer reaches an area, where the stroke begins.
    struct Case {
        const char* name;
        QImage picture;
        int quality;
        QPointF line, alongLine, area;
    };
    // (6, 120) and (6, 140) both lie on the frame's left side; (20, 140) is inside the frame
    // between the ellipse and the wave.
    const Case cases[] = {
        {"ink.jpg", Page(Qt::white, Qt::black), 75, {6, 120}, {6, 140}, {20, 140}},
        {"yellowline.png",
         Page(Qt::white, QColor(0xf2, 0xd2, 0x1a)),
         -1,
         {6, 120},
         {6, 140},
         {20, 140}},
    };
    for (const Case& c : cases) {
        const QString page = Save(c.picture, QLatin1String(c.name), c.quality);
        const auto [before, onLine] = Paint(page, {c.line, c.alongLine});
        // While the stroke has only moved along the line, the canvas has not changed.
        EXPECT_EQ(onLine, before) << c.name;
        const auto [unused, after] = Paint(page, {c.line, c.alongLine, c.area});
        EXPECT_NE(after.pixel(c.area.toPoint()), before.pixel(c.area.toPoint())) << c.name;
        // Once it reaches the area, the area is painted but the line pixel where the stroke
        // started stays as it was.
        EXPECT_EQ(after.pixel(c.line.toPoint()), before.pixel(c.line.toPoint())) << c.name;
    }
}

TEST(StrokeAreaKey, NoPixelOfTheDrawingHoldsTheKey) {
    struct Case {
        std::vector<uint32_t> colours; // of the drawing's pixels
        uint32_t key;
    };
    // Going by these cases, the key starts at opaque red and counts up past every colour the
    // drawing holds: with 0xFFFF0000 present the key is 0xFFFF0001, and with 0xFFFF0000 to
    // 0xFFFF0002 present it is 0xFFFF0003.
    const Case cases[] = {
        {{0xFFFFFFFF, 0xFF000000}, 0xFFFF0000},
        {{0xFFFFFFFF, 0xFFFF0000}, 0xFFFF0001},
        {{0xFFFF0000, 0xFFFF0001, 0xFFFF0002}, 0xFFFF0003},
        {{0xFFFFFFFE, 0xFFFF0000}, 0xFFFF0001},
    };
    for (const Case& c : cases) {
        // A one-row image with one pixel for each colour, so the drawing holds exactly the listed
        // colours.
        QImage drawing(int(c.colours.size()), 1, QImage::Format_RGB32);
        for (size_t i = 0; i < c.colours.size(); ++i)
            drawing.setPixel(int(i), 0, c.colours[i]);
        EXPECT_EQ(StrokeArea::KeyFor(drawing), c.key);
    }
}
