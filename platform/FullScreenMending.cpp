/*
 * Turns a snapshot of what the X server and the window manager report about a kept window into the
 * requests that put it back, and tells whether another program's window lies above it. Each
 * request is derived from the view alone; RenewFullScreen reads AddAbove and RemoveBelow, so it is
 * set after them.
 */
#include "FullScreenMending.h"

#include "MonitorPlacement.h"

#include <algorithm>

namespace platform {
namespace {
constexpr uint32_t EveryDesktop = 0xFFFFFFFF;

// The desktop a window is moved to: the current one, when it is on another.
std::optional<uint32_t> DesktopToMoveTo(std::optional<uint32_t> desktop,
                                        std::optional<uint32_t> current) {
    // Nothing moves when either desktop is unknown, when the window is already on the current one,
    // or when it is on EveryDesktop; desktop 2 with current 0 gives 0.
    if (!desktop || !current || *desktop == *current || *desktop == EveryDesktop)
        return std::nullopt;
    return current;
}
} // namespace

bool FullScreenMending::MovesAnyToDesktop() const {
    return ToDesktop || std::any_of(OthersToDesktop.begin(), OthersToDesktop.end(),
                                    [](const auto& to) { return to.has_value(); });
}

bool FullScreenMending::Any() const {
    return StopShowingDesktop || MovesAnyToDesktop() || RemoveFullScreen || Place ||
           AddFullScreen || AddAbove || RemoveBelow || RenewFullScreen;
}

bool OnTopOfOthers(const std::vector<uint32_t>& stacking, uint32_t window,
                   const std::vector<uint32_t>& own) {
    const auto at = std::find(stacking.begin(), stacking.end(), window);
    // Stacking runs bottom first, so only entries after the window lie above it; with stacking {5,
    // 9, 7} and window 9, it is on top only if 7 is in own.
    return at == stacking.end() || std::all_of(at + 1, stacking.end(), [&own](uint32_t above) {
               return std::find(own.begin(), own.end(), above) != own.end();
           });
}

FullScreenMending MendingFor(const FullScreenView& view) {
    FullScreenMending mending;
    const bool fullScreen = view.WindowManager && view.CanFullScreen;
    if (!view.WindowManager) {
        mending.Place = view.Geometry != view.Monitor;
        return mending;
    }
    mending.StopShowingDesktop = view.CanShowDesktop && view.ShowingDesktop;
    mending.ToDesktop = DesktopToMoveTo(view.Desktop, view.CurrentDesktop);
    for (const auto& desktop : view.OtherDesktops)
        mending.OthersToDesktop.push_back(DesktopToMoveTo(desktop, view.CurrentDesktop));
    // A window manager makes a window full-screen on the monitor that holds most of it.
    const int holding = MonitorHolding(view.Geometry, view.Monitors);
    // A negative holding, meaning no monitor holds most of the window, counts as not elsewhere.
    const bool elsewhere = holding >= 0 && view.Monitors[size_t(holding)] != view.Monitor;
    mending.RemoveFullScreen = fullScreen && view.FullScreen && elsewhere;
    mending.AddFullScreen = fullScreen && !view.FullScreen && !elsewhere;
    // A window that is full-screen on its own monitor keeps the window manager's geometry, even
    // where that differs from Monitor.
    mending.Place = view.Geometry != view.Monitor && (!fullScreen || !view.FullScreen || elsewhere);
    mending.AddAbove = view.CanAbove && view.KeepAbove && (!view.Above || !view.OnTop);
    mending.RemoveBelow = view.CanBelow && view.Below;
    mending.RenewFullScreen = fullScreen && view.FullScreen && !elsewhere &&
                              view.KeyboardElsewhere && (mending.AddAbove || mending.RemoveBelow);
    return mending;
}

} // namespace platform
