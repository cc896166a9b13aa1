#include "MonitorPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

int64_t Area(const QRect& r) {
    return r.isEmpty() ? 0 : int64_t(r.width()) * r.height();
}

// The squared distance from a point to the nearest point of a rectangle.
int64_t DistanceSquared(const QPoint& p, const QRect& r) {
    const int64_t dx = p.x() < r.left()    ? r.left() - p.x()
                       : p.x() > r.right() ? p.x() - r.right()
                                           : 0;
    const int64_t dy = p.y() < r.top()      ? r.top() - p.y()
                       : p.y() > r.bottom() ? p.y() - r.bottom()
                                            : 0;
    return dx * dx + dy * dy;
}

// The start of a span of that length on the line from `start` of length `room`: where it
// is, moved the least that keeps it within; at `start` when it is longer than the room.
int Within(int where, int length, int start, int room) {
    if (length >= room)
        return start;
    return std::clamp(where, start, start + room - length);
}

} // namespace

int MonitorHolding(const QRect& window, const std::vector<QRect>& monitors) {
    int best = -1;
    int64_t bestArea = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const int64_t area = Area(window & monitors[i]);
        if (area > bestArea) {
            best = int(i);
            bestArea = area;
        }
    }
    if (best >= 0)
        return best;
    int64_t nearest = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < monitors.size(); ++i) {
        const int64_t distance = DistanceSquared(window.center(), monitors[i]);
        if (distance < nearest) {
            best = int(i);
            nearest = distance;
        }
    }
    return best;
}

QRect CentredOn(const QSize& size, const QRect& monitor) {
    const QPoint middle = monitor.center() - QPoint(size.width() / 2, size.height() / 2);
    return WholeOn(QRect(middle, size), monitor);
}

QRect WholeOn(const QRect& window, const QRect& monitor) {
    return QRect(Within(window.x(), window.width(), monitor.x(), monitor.width()),
                 Within(window.y(), window.height(), monitor.y(), monitor.height()), window.width(),
                 window.height());
}

} // namespace platform
