#pragma once

#include <QRect>
#include <QSize>
#include <vector>

// Where the program's windows go among the monitors of the screen: plain arithmetic on
// rectangles in one coordinate space (the screen's).
namespace platform {

// The index of the monitor that holds the largest part of the window; when none holds any
// part of it, the monitor nearest to its centre. -1 when there are no monitors.
int MonitorHolding(const QRect& window, const std::vector<QRect>& monitors);

// A window of that size in the middle of the monitor; one larger than the monitor starts at
// its left or top edge, so that its beginning is seen.
QRect CentredOn(const QSize& size, const QRect& monitor);

// The window moved as little as it takes to lie whole on the monitor, its size kept; one
// larger than the monitor starts at its left or top edge.
QRect WholeOn(const QRect& window, const QRect& monitor);

} // namespace platform
