/*
 * Table-driven tests of how windows are placed on a three-monitor desktop: which monitor holds a
 * window, where a window of a given size lands when centred on a monitor, and where it ends up
 * when pulled whole onto one. Each test lists cases in a local struct and checks them in one loop,
 * so a new case only needs a new row.
 */
#include "MonitorPlacement.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// A laptop on the left and the primary screen on the right, a third one below the right.
const QRect Left(0, 0, 1024, 768), Right(1024, 0, 1280, 1024), Below(1024, 1024, 800, 600);
// The order here is the index MonitorHolding returns, so 0 is Left, 1 is Right and 2 is Below.
const std::vector<QRect> Monitors = {Left, Right, Below};

// A window counts for the monitor it overlaps most: the window at (1100, 1000) overlaps Right by
// 24 rows and Below by 276, so Below wins. A window off every monitor goes to the nearest one, so
// a window at y 1500 picks Below, about 424 away, over Left, 732 away. An empty window still gets
// a monitor, and an empty list gives -1.
TEST(MonitorPlacementTest, TheMonitorHoldingAWindow) {
    struct Case {
        const char* name;
        QRect window;
        std::vector<QRect> monitors;
        int monitor;
    };
    const Case cases[] = {
        {"filling the left one", Left, Monitors, 0},
        {"filling the right one", Right, Monitors, 1},
        {"mostly on the right one", QRect(900, 100, 600, 400), Monitors, 1},
        {"mostly on the left one", QRect(600, 100, 600, 400), Monitors, 0},
        {"across the right one and the one below it, mostly below", QRect(1100, 1000, 300, 300),
         Monitors, 2},
        {"off every monitor, left of the left one", QRect(-900, 100, 500, 400), Monitors, 0},
        {"off every monitor, past the right one", QRect(2500, 300, 500, 400), Monitors, 1},
        {"off every monitor, just under the left one", QRect(100, 900, 500, 100), Monitors, 0},
        {"off every monitor, far under the left one", QRect(100, 1500, 500, 400), Monitors, 2},
        {"an empty window at the left one's corner", QRect(10, 10, 0, 0), Monitors, 0},
        {"one monitor", QRect(5000, 5000, 10, 10), {Left}, 0},
        {"no monitors", Left, {}, -1},
    };
    for (const Case& c : cases) {
        // The trace names the failing row in the output, since every row runs through the same
        // EXPECT_EQ.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonitorHolding(c.window, c.monitors), c.monitor);
    }
}

// A window larger than the monitor keeps its top or left edge on the monitor's own edge rather
// than hanging off both sides.
TEST(MonitorPlacementTest, AWindowCentredOnAMonitor) {
    struct Case {
        const char* name;
        QSize size;
        QRect monitor;
        QRect centred;
    };
    const Case cases[] = {
        {"the About box on the left one", {621, 389}, Left, QRect(201, 189, 621, 389)},
        {"the About box on the right one", {621, 389}, Right, QRect(1353, 317, 621, 389)},
        {"an even size on an even monitor", {620, 388}, Left, QRect(201, 189, 620, 388)},
        {"as large as the monitor", {1280, 1024}, Right, Right},
        {"wider than the monitor", {1400, 300}, Left, QRect(0, 233, 1400, 300)},
        {"taller than the monitor", {300, 900}, Below, QRect(1273, 1024, 300, 900)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CentredOn(c.size, c.monitor), c.centred);
    }
}

// The window keeps its size and is shifted only as far as needed: past the bottom right of Left, x
// becomes 1024 - 621 = 403 and y becomes 768 - 389 = 379. A window too large for the monitor is
// pinned to the top or left edge.
TEST(MonitorPlacementTest, AWindowPulledWholeOntoAMonitor) {
    struct Case {
        const char* name;
        QRect window;
        QRect monitor;
        QRect whole;
    };
    const Case cases[] = {
        {"already whole", QRect(100, 100, 500, 400), Left, QRect(100, 100, 500, 400)},
        {"touching each edge", QRect(0, 0, 1024, 768), Left, Left},
        {"pushed past the bottom right", QRect(700, 600, 621, 389), Left,
         QRect(403, 379, 621, 389)},
        {"pushed past the top left", QRect(-50, -20, 621, 389), Left, QRect(0, 0, 621, 389)},
        {"one pixel past the right edge", QRect(404, 0, 621, 389), Left, QRect(403, 0, 621, 389)},
        {"on the other monitor", QRect(1500, 300, 621, 389), Left, QRect(403, 300, 621, 389)},
        {"far off every monitor", QRect(-5000, 9000, 621, 389), Right, QRect(1024, 635, 621, 389)},
        {"onto the right one from the left one", QRect(100, 100, 500, 400), Right,
         QRect(1024, 100, 500, 400)},
        {"wider than the monitor", QRect(300, 100, 1400, 300), Left, QRect(0, 100, 1400, 300)},
        {"taller than the monitor", QRect(1100, 1200, 300, 900), Below,
         QRect(1100, 1024, 300, 900)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WholeOn(c.window, c.monitor), c.whole);
    }
}

} // namespace
