#pragma once

#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// What the X server and the window manager tell of a window kept full-screen.
struct FullScreenView {
    bool WindowManager = false;       // an EWMH window manager runs
    uint32_t WindowManagerWindow = 0; // the window that tells it runs, a new one for a new one
    bool CanShowDesktop = false, CanFullScreen = false, CanAbove = false, CanBelow = false;
    bool ShowingDesktop = false; // the window manager hides every window for the desktop
    std::optional<uint32_t> CurrentDesktop;
    std::optional<uint32_t> Desktop; // the window's
    bool FullScreen = false, Above = false, Below = false;
    bool KeepAbove = false; // the window asks to be kept above the others
    bool OnTop = true;      // no other program's window is stacked above it
    bool Active = false;    // it has the window manager's focus, for which some lift it again
    // The keyboard lies with another window of the program, one the window manager does not
    // take in (a question, a dialog).
    bool KeyboardElsewhere = false;
    QRect Geometry;              // where the window is
    QRect Monitor;               // the monitor it fills
    std::vector<QRect> Monitors; // every monitor of the screen, where more than one are told
    // The desktops of the program's other shown windows (a question, a dialog).
    std::vector<std::optional<uint32_t>> OtherDesktops;
    bool operator==(const FullScreenView&) const = default;
};

// The requests that put the window back.
struct FullScreenMending {
    bool StopShowingDesktop = false;
    std::optional<uint32_t> ToDesktop;
    bool Place = false; // moved and sized to fill its monitor
    // Full-screen on another monitor: taken off, so that the window can be placed on its own.
    bool RemoveFullScreen = false;
    bool AddFullScreen = false, AddAbove = false, RemoveBelow = false;
    // Full-screen taken off and given again at once, after the rest: a window manager that puts a
    // full-screen window over its panels only when it is focused weighs that when the state
    // changes, not when above or below does, and a window it does not know holds the keyboard.
    bool RenewFullScreen = false;
    // For each of the other windows, in the view's order: the desktop it is moved to.
    std::vector<std::optional<uint32_t>> OthersToDesktop;
    bool MovesAnyToDesktop() const;
    bool Any() const;
};

// Whether no window of another program lies above `window` in the window manager's
// stacking (bottom first); the program's own windows (`own`) may. A window missing from the
// stacking counts as on top.
bool OnTopOfOthers(const std::vector<uint32_t>& stacking, uint32_t window,
                   const std::vector<uint32_t>& own);

// What puts a kept window back: shown, on the current desktop with the program's other
// windows, full-screen, above (and on top of other programs' windows: a window manager may keep a
// full-screen window in a layer of its own without telling it above) and not below, filling its
// monitor. A window that the window manager
// shows full-screen is left where the window manager puts it (its full-screen place is its own);
// one that is not is first placed on its monitor, so that it becomes full-screen there; once it
// lies mostly on another monitor, it is made full-screen only after it has come back. A window on
// every desktop (0xFFFFFFFF) is on the current one. Where above or below is mended while the
// keyboard lies elsewhere, full-screen is renewed too. Without a window manager, or one
// without full-screen windows, only the place is mended.
FullScreenMending MendingFor(const FullScreenView& view);

} // namespace platform
