/*
 * Finds the program's shown top-level window with the greatest area that the caller's test
 * accepts.
 */
#include "LargestWindow.h"

#include <QGuiApplication>
#include <QWindow>

namespace platform {

QWindow* LargestWindow(const std::function<bool(const QWindow*)>& eligible) {
    QWindow* largest = nullptr;
    // Computed in 64 bits so width times height cannot overflow; when two areas are equal, the
    // window listed first is kept.
    auto area = [](const QWindow* w) { return qint64(w->width()) * w->height(); };
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->type() != Qt::Popup && window->type() != Qt::ToolTip &&
            eligible(window) && (!largest || area(window) > area(largest)))
            largest = window;
    return largest;
}

} // namespace platform
