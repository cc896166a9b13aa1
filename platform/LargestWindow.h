#pragma once

#include <functional>

class QWindow;

namespace platform {

// The program's biggest shown top-level window that `eligible` accepts, never a popup or a
// tooltip: the main window, which fills its monitor. Null when there is none.
QWindow* LargestWindow(const std::function<bool(const QWindow*)>& eligible);

} // namespace platform
