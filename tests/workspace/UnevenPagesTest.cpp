// Pages that hold their lines only if the area rule reads the lines' contrast and follows the
// paper's shading: thin light-blue lines with tips and junctions, a wide pink outline, a page
// photographed under uneven light, and a scan with heavy grain. For each: the share of each
// area a stroke paints, the pixels it paints beyond the lines, and what a start on a line
// paints.
#include "ColourValue.h"
#include "ColouringPages.h"
#include "PageAreas.h"

#include <iostream>

namespace {

using page_areas::Areas;
using page_areas::StartIn;
using page_areas::Sweep;

// A page with its areas: the lines as the file means them are the pixels its outlines
// cover by half or more; a pixel covered by a third or more belongs to no area, so that
// the areas stay apart at thin lines' junctions.
struct Plan {
    QImage core;
    std::vector<int> area;
    int count = 0;
    explicit Plan(const QImage& black) : core(fixtures::CoverageMask(black, 0.5)) {
        area = Areas(fixtures::CoverageMask(black, 1.0 / 3), count);
    }
    long Size(int a) const { return long(std::count(area.begin(), area.end(), a)); }
    // Starts on the lines: every `step`th pixel of the lines' middles.
    std::vector<QPoint> OnLines(const QImage& black, int step) const {
        std::vector<QPoint> starts;
        int n = 0;
        for (int y = 0; y < black.height(); ++y)
            for (int x = 0; x < black.width(); ++x)
                if (qGray(black.pixel(x, y)) <= 64 && n++ % step == 0)
                    starts.push_back({x, y});
        return starts;
    }
};

struct Figures {
    double share = 0; // of the area's pixels painted
    long across = 0;  // pixels painted in other areas, past the lines
    long onLine = 0;  // pixels painted on the lines themselves
};

} // namespace

class UnevenPagesTest : public PageTest {
protected:
    Figures Measure(const QString& page, const Plan& plan, int a) {
        const int w = plan.core.width(), h = plan.core.height();
        const auto [before, after] = Paint(page, Sweep(StartIn(plan.area, w, h, a), w, h));
        Figures f;
        long painted = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (before.pixel(x, y) == after.pixel(x, y))
                    continue;
                const int in = plan.area[size_t(y * w + x)];
                painted += in == a ? 1 : 0;
                f.across += in >= 0 && in != a ? 1 : 0;
                f.onLine += in != a && qGray(plan.core.pixel(x, y)) == 0 ? 1 : 0;
            }
        }
        f.share = double(painted) / double(plan.Size(a));
        return f;
    }

    // Every area swept from its middle: each large area painted to `share`, nothing past
    // its lines and at most `onLine` pixels of the lines themselves, which grain or blur
    // draw as the area's.
    void ExpectAreasHold(const char* name, const QString& page, const Plan& plan, double share,
                         long onLine = 0) {
        for (int a = 0; a < plan.count; ++a) {
            const long size = plan.Size(a);
            if (size < 50)
                continue; // a sliver at a junction: a stroke begun there is a stroke on the line
            const Figures f = Measure(page, plan, a);
            std::cout << name << " area " << a << " (" << size << " px): " << f.share * 100
                      << " % painted, " << f.across << " px in other areas, " << f.onLine
                      << " px on the lines\n";
            EXPECT_EQ(f.across, 0) << name << " area " << a;
            EXPECT_LE(f.onLine, onLine) << name << " area " << a;
            if (size >= 200) {
                EXPECT_GE(f.share, share) << name << " area " << a;
            }
        }
    }

    // Presses on the lines: nothing is painted.
    void ExpectStartsOnLinesWait(const char* name, const QString& page,
                                 const std::vector<QPoint>& starts) {
        long painting = 0, pixels = 0;
        for (const QPoint s : starts) {
            const auto [before, after] = Paint(page, {s});
            long changed = 0;
            for (int y = 0; y < before.height(); ++y)
                for (int x = 0; x < before.width(); ++x)
                    changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
            painting += changed ? 1 : 0;
            pixels += changed;
        }
        std::cout << name << ": " << painting << " of " << starts.size()
                  << " starts on a line painted, " << pixels << " px\n";
        EXPECT_EQ(painting, 0) << name;
    }

    // The share of area `a` that the region of a press at `start` takes, 0 when the press
    // waits.
    double RegionShare(const QString& page, const Plan& plan, int a, QPoint start) {
        Paint(page, {start});
        if (main.RegionColour == 0)
            return 0;
        const QImage region = main.Region().ToImage();
        const QRgb key = platform::PixelFromColourValue(uint32_t(main.RegionColour));
        long taken = 0;
        for (int y = 0; y < region.height(); ++y)
            for (int x = 0; x < region.width(); ++x)
                taken += region.pixel(x, y) == key && plan.area[size_t(y * region.width() + x)] == a
                             ? 1
                             : 0;
        return double(taken) / double(plan.Size(a));
    }
};

TEST_F(UnevenPagesTest, ThinLightBlueLinesHoldAtTipsAndJunctions) {
    const QImage black = fixtures::LightBlueCar(Qt::black);
    const Plan plan(black);
    const QString page = Save(fixtures::LightBlueCar(), QStringLiteral("car.png"));
    ExpectAreasHold("light blue", page, plan, 0.97);
    // Presses all over the page: no region reaches past its area's lines.
    ASSERT_TRUE(StartMainWindow(main, page));
    long starts = 0, leaking = 0, leaked = 0;
    for (int y = 3; y < 240; y += 7) {
        for (int x = 3; x < 320; x += 7) {
            const int a = plan.area[size_t(y * 320 + x)];
            if (a < 0 || plan.Size(a) < 50)
                continue;
            main.P_MouseDown(1, 0, float(x), float(y));
            main.P_MouseUp(1, 0, float(x), float(y));
            ++starts;
            if (main.RegionColour == 0)
                continue;
            const QImage region = main.Region().ToImage();
            const QRgb key = platform::PixelFromColourValue(uint32_t(main.RegionColour));
            long beyond = 0;
            for (int i = 0; i < 320 * 240; ++i) {
                const int in = plan.area[size_t(i)];
                beyond +=
                    region.pixel(i % 320, i / 320) == key &&
                            ((in >= 0 && in != a) || qGray(plan.core.pixel(i % 320, i / 320)) == 0)
                        ? 1
                        : 0;
            }
            leaking += beyond ? 1 : 0;
            leaked += beyond;
        }
    }
    std::cout << "light blue: " << leaking << " of " << starts
              << " starts in areas reach past their lines, " << leaked << " px\n";
    EXPECT_EQ(leaking, 0);
    ExpectStartsOnLinesWait("light blue", page, plan.OnLines(black, 23));
}

TEST_F(UnevenPagesTest, AWidePinkOutlineHoldsAndAStartOnItWaits) {
    const QSize size(320, 240);
    const QImage black = fixtures::OutlinePage(size, Qt::white, Qt::black, 6);
    const Plan plan(black);
    const QString page = Save(fixtures::OutlinePage(size, Qt::white, QColor(255, 158, 200), 6),
                              QStringLiteral("pink.png"));
    ExpectAreasHold("pink 6 px", page, plan, 0.99);
    ExpectStartsOnLinesWait("pink 6 px", page, plan.OnLines(black, 41));
}

TEST_F(UnevenPagesTest, APhotographedPageColoursEachAreaInOneGo) {
    const QSize size(320, 240);
    const QImage black = fixtures::OutlinePage(size, Qt::white, Qt::black, 2.5);
    const Plan plan(black);
    const QString page =
        Save(fixtures::PhotographedPage(size, 2.5), QStringLiteral("photographed.jpg"), 80);
    ExpectAreasHold("photographed", page, plan, 0.98, 2);
    ExpectStartsOnLinesWait("photographed", page, plan.OnLines(black, 29));
    // One press anywhere on the background, from the light corner to the dark one, takes
    // nearly all of it.
    const int background = plan.area[size_t(20 * size.width() + 20)];
    for (const QPoint start : {QPoint(20, 20), QPoint(160, 25), QPoint(300, 150), QPoint(200, 160),
                               QPoint(300, 215), QPoint(15, 215)}) {
        if (plan.area[size_t(start.y() * size.width() + start.x())] != background)
            continue;
        const double share = RegionShare(page, plan, background, start);
        std::cout << "photographed background from " << start.x() << "," << start.y() << ": "
                  << share * 100 << " %\n";
        EXPECT_GE(share, 0.95) << start.x() << "," << start.y();
    }
    // The narrow strips of paper outside the frame, three or four pixels between the
    // blurred frame and the page's edge, its shade changing along them: a press anywhere
    // on them takes all of its strip and nothing past the frame.
    for (const QPoint start :
         {QPoint(20, 2), QPoint(160, 2), QPoint(300, 2), QPoint(317, 60), QPoint(2, 120),
          QPoint(100, 237), QPoint(250, 237), QPoint(317, 225)}) {
        const int strip = plan.area[size_t(start.y() * size.width() + start.x())];
        ASSERT_GE(strip, 0) << start.x() << "," << start.y();
        Paint(page, {start});
        const QImage region = main.Region().ToImage();
        const QRgb key = platform::PixelFromColourValue(uint32_t(main.RegionColour));
        long painted = 0, across = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const int in = plan.area[size_t(y * size.width() + x)];
                const bool taken = main.RegionColour != 0 && region.pixel(x, y) == key;
                painted += taken && in == strip ? 1 : 0;
                across += taken && in >= 0 && in != strip ? 1 : 0;
            }
        }
        const double share = double(painted) / double(plan.Size(strip));
        std::cout << "photographed strip " << strip << " from " << start.x() << "," << start.y()
                  << ": " << share * 100 << " %, " << across << " px past the frame\n";
        EXPECT_GE(share, 0.99) << start.x() << "," << start.y();
        EXPECT_EQ(across, 0) << start.x() << "," << start.y();
    }
}

TEST_F(UnevenPagesTest, AGreyGradientAcrossThePageColoursEachAreaWhole) {
    // Paper from white at the left to 96 at the right: every area, the narrow strips
    // outside the frame too, is one area however far its shade goes.
    const QSize size(320, 240);
    const Plan plan(fixtures::OutlinePage(size, Qt::white, Qt::black, 2.5));
    const QString page = Save(fixtures::GradientPage(size, 2.5), QStringLiteral("gradient.png"));
    ExpectAreasHold("gradient", page, plan, 0.99);
}

TEST_F(UnevenPagesTest, APressOnAGrainOfAHeavilyGrainedScanStartsInTheAreaRoundIt) {
    const QSize size(320, 240);
    const QImage black = fixtures::OutlinePage(size, Qt::white, Qt::black, 3);
    const Plan plan(black);
    const QImage scan = fixtures::GrainScan(size, 32);
    const QString page = Save(scan, QStringLiteral("grain32.png"));
    // Grain this strong lifts some pixels of the lines' soft edges to the paper's shade.
    ExpectAreasHold("grain 32", page, plan, 0.99, 40);
    // The darkest grains at least six pixels from any line, apart from each other.
    const QImage near = fixtures::CoverageMask(black, 0.05);
    std::vector<std::pair<int, QPoint>> grains;
    for (int y = 6; y < size.height() - 6; ++y) {
        for (int x = 6; x < size.width() - 6; ++x) {
            bool clear = true;
            for (int dy = -6; dy <= 6 && clear; ++dy)
                for (int dx = -6; dx <= 6 && clear; ++dx)
                    clear = qGray(near.pixel(x + dx, y + dy)) != 0;
            if (clear)
                grains.push_back({qGray(scan.pixel(x, y)), {x, y}});
        }
    }
    std::sort(grains.begin(), grains.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QPoint> presses;
    for (const auto& [grey, p] : grains) {
        if (presses.size() == 15)
            break;
        if (std::all_of(presses.begin(), presses.end(),
                        [&](QPoint q) { return (q - p).manhattanLength() > 20; }))
            presses.push_back(p);
    }
    ASSERT_EQ(presses.size(), 15u);
    for (const QPoint p : presses) {
        const int a = plan.area[size_t(p.y() * size.width() + p.x())];
        const double share = RegionShare(page, plan, a, p);
        std::cout << "grain 32 press on a grain of " << qGray(scan.pixel(p)) << " at " << p.x()
                  << "," << p.y() << ": " << share * 100 << " % of its area\n";
        EXPECT_GE(share, 0.9) << p.x() << "," << p.y();
    }
}
