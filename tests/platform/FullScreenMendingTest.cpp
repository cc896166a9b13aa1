/*
 * Tests that MendingFor asks back only what an outside change undid to a kept full-screen window,
 * and that OnTopOfOthers judges the window stacking. Each table case starts from the view Kept()
 * builds, applies one change and renders the resulting FullScreenMending as text through Requests,
 * in a fixed order, so both the requests and their order are checked. The same loop checks that
 * Any() is true exactly when some request text is expected. A second table feeds stackings, from
 * bottom to top, to OnTopOfOthers with the kept window as 7.
 */
#include "FullScreenMending.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {
// All bits set: a window on this desktop is on every desktop, so the "on every desktop" case
// expects no move.
constexpr uint32_t EveryDesktop = 0xFFFFFFFF;
// The kept window's monitor and its geometry alike, so an untouched view needs no placing.
const QRect Monitor(0, 0, 1024, 768);
// A second monitor right of the first.
const QRect Right(1024, 0, 1024, 768);

// The window as the program showed it, under a window manager that can do everything.
FullScreenView Kept() {
    // Every state the program asked for is already in effect here, which is why the "as shown"
    // case expects no requests at all.
    FullScreenView view;
    view.WindowManager = true;
    view.CanShowDesktop = view.CanFullScreen = view.CanAbove = view.CanBelow = true;
    view.CurrentDesktop = 0;
    view.Desktop = 0;
    view.FullScreen = view.Above = true;
    // Whether the window wants to be above; with it false, losing Above asks nothing back.
    view.KeepAbove = true;
    view.Geometry = view.Monitor = Monitor;
    return view;
}

// The requests, in the order the keeper sends them.
std::string Requests(const FullScreenMending& m) {
    std::string text;
    // Skips requests not asked and separates the rest with ", ", so an empty result means no
    // request, which the test compares with Any().
    auto add = [&text](bool asked, const std::string& request) {
        if (!asked)
            return;
        if (!text.empty())
            text.append(", ");
        text.append(request);
    };
    add(m.StopShowingDesktop, "stop showing the desktop");
    // value_or(0) only fills the text; add discards it when no move is asked.
    add(m.ToDesktop.has_value(), "to desktop " + std::to_string(m.ToDesktop.value_or(0)));
    std::string others;
    // One entry per other window, "-" for one left where it is: OtherDesktops {0, 3} with current
    // desktop 0 gives "- 0".
    for (const auto& to : m.OthersToDesktop) {
        if (!others.empty())
            others.append(" ");
        others.append(to ? std::to_string(*to) : "-");
    }
    // The others' list shows only when at least one of them is moved.
    add(m.MovesAnyToDesktop() && !m.OthersToDesktop.empty(), "the others to " + others);
    add(m.RemoveFullScreen, "remove full-screen");
    add(m.Place, "place");
    add(m.AddFullScreen, "add full-screen");
    add(m.AddAbove, "add above");
    add(m.RemoveBelow, "remove below");
    add(m.RenewFullScreen, "renew full-screen");
    return text;
}

// change alters the view Kept() returns; requests is the expected text from Requests, empty for
// none.
struct Case {
    const char* name;
    void (*change)(FullScreenView&);
    const char* requests;
};

const Case cases[] = {
    {"as shown", [](FullScreenView&) {}, ""},
    // Desktops.
    {"sent to another desktop", [](FullScreenView& v) { v.Desktop = 2; }, "to desktop 0"},
    {"the user switched desktops", [](FullScreenView& v) { v.CurrentDesktop = 2; }, "to desktop 2"},
    {"on every desktop", [](FullScreenView& v) { v.Desktop = EveryDesktop; }, ""},
    {"a window manager without desktops",
     [](FullScreenView& v) { v.Desktop = v.CurrentDesktop = std::nullopt; }, ""},
    {"no desktop told for the window", [](FullScreenView& v) { v.Desktop = std::nullopt; }, ""},
    // The program's other windows, each where the view tells.
    {"the others on the current desktop and on every desktop",
     [](FullScreenView& v) {
         // Desktop 0 is the current one; every-desktop and untold desktops need no move.
         v.OtherDesktops = {0, EveryDesktop, std::nullopt};
     },
     ""},
    {"one of the others sent to another desktop",
     [](FullScreenView& v) {
         v.OtherDesktops = {0, 3};
     },
     "the others to - 0"},
    {"the user switched desktops, with two other windows",
     [](FullScreenView& v) {
         // The user is now on 1, so the window and both others, still on 0, are sent to 1.
         v.CurrentDesktop = 1;
         v.OtherDesktops = {0, 0};
     },
     "to desktop 1, the others to 1 1"},
    {"showing the desktop", [](FullScreenView& v) { v.ShowingDesktop = true; },
     "stop showing the desktop"},
    {"showing the desktop, which the window manager does not tell it can",
     [](FullScreenView& v) {
         v.ShowingDesktop = true;
         // Without the window manager telling it can show the desktop, nothing asks it to stop.
         v.CanShowDesktop = false;
     },
     ""},
    // Full-screen and place.
    {"full-screen removed", [](FullScreenView& v) { v.FullScreen = false; }, "add full-screen"},
    {"full-screen removed, then moved and resized",
     [](FullScreenView& v) {
         v.FullScreen = false;
         // A geometry that no longer matches the monitor is placed before full-screen is added
         // back.
         v.Geometry = QRect(100, 100, 500, 400);
     },
     "place, add full-screen"},
    {"full-screen removed, moved by one pixel",
     [](FullScreenView& v) {
         v.FullScreen = false;
         // Even one pixel off the monitor counts as moved.
         v.Geometry = QRect(1, 0, 1024, 768);
     },
     "place, add full-screen"},
    {"full-screen where the window manager puts it",
     [](FullScreenView& v) { v.Geometry = QRect(0, 0, 1024, 740); }, ""},
    // Above and below.
    {"above removed", [](FullScreenView& v) { v.Above = false; }, "add above"},
    {"below added", [](FullScreenView& v) { v.Below = true; }, "remove below"},
    {"another program's window stacked above it, though told above",
     [](FullScreenView& v) { v.OnTop = false; }, "add above"},
    {"above removed and a panel stacked above it",
     [](FullScreenView& v) {
         v.Above = false;
         v.OnTop = false;
     },
     "add above"},
    // With the keyboard on a question the window manager does not know of.
    {"above removed, the keyboard on a question",
     [](FullScreenView& v) {
         v.Above = false;
         // With the keyboard elsewhere, a restored stacking state is followed by renewing
         // full-screen.
         v.KeyboardElsewhere = true;
     },
     "add above, renew full-screen"},
    {"below added, the keyboard on a question",
     [](FullScreenView& v) {
         v.Below = true;
         v.KeyboardElsewhere = true;
     },
     "remove below, renew full-screen"},
    {"full-screen removed, the keyboard on a question",
     [](FullScreenView& v) {
         // When full-screen itself is added back, no renew is asked on top of it.
         v.FullScreen = false;
         v.Above = false;
         v.KeyboardElsewhere = true;
     },
     "add full-screen, add above"},
    {"the keyboard on a question, nothing changed",
     [](FullScreenView& v) { v.KeyboardElsewhere = true; }, ""},
    {"below added in place of above",
     [](FullScreenView& v) {
         v.Below = true;
         v.Above = false;
     },
     "add above, remove below"},
    {"not above, for a window that does not ask to be",
     [](FullScreenView& v) {
         v.Above = false;
         v.KeepAbove = false;
     },
     ""},
    {"above removed, under a window manager without that state",
     [](FullScreenView& v) {
         v.Above = false;
         // A window manager without the above state gets no request for it.
         v.CanAbove = false;
     },
     ""},
    {"below, under a window manager without that state",
     [](FullScreenView& v) {
         v.Below = true;
         v.CanBelow = false;
     },
     ""},
    // Everything at once.
    {"everything undone",
     [](FullScreenView& v) {
         // Every undone state at once, asked back in the order Requests lists.
         v.ShowingDesktop = true;
         v.CurrentDesktop = 1;
         v.Desktop = 3;
         v.FullScreen = v.Above = false;
         v.Below = true;
         v.Geometry = QRect(100, 100, 500, 400);
     },
     "stop showing the desktop, to desktop 1, place, add full-screen, add above, remove below"},
    // Window managers that cannot make it full-screen, and none at all: the place only.
    {"a window manager without full-screen windows, moved",
     [](FullScreenView& v) {
         // Without full-screen support only the place is mended.
         v.CanFullScreen = false;
         v.FullScreen = false;
         v.Geometry = QRect(100, 100, 500, 400);
     },
     "place"},
    {"a window manager without full-screen windows, in place",
     [](FullScreenView& v) {
         v.CanFullScreen = false;
         v.FullScreen = false;
     },
     ""},
    {"no window manager, moved",
     [](FullScreenView& v) {
         // The view reset to its defaults, as with no window manager: only the place is asked.
         v = FullScreenView{};
         v.Monitor = Monitor;
         v.Geometry = QRect(100, 100, 500, 400);
         v.KeepAbove = true;
     },
     "place"},
    {"no window manager, in place",
     [](FullScreenView& v) {
         v = FullScreenView{};
         v.Monitor = v.Geometry = Monitor;
         v.KeepAbove = true;
     },
     ""},
    {"a second monitor beside the first, in place",
     [](FullScreenView& v) { v.Monitor = v.Geometry = QRect(1024, 0, 1280, 1024); }, ""},
    {"a second monitor beside the first, full-screen removed and left on the first",
     [](FullScreenView& v) {
         // The window stayed on the first monitor while its own is the second: placed, then
         // full-screen.
         v.Monitor = QRect(1024, 0, 1280, 1024);
         v.FullScreen = false;
     },
     "place, add full-screen"},
    // Two monitors told: the window is made full-screen only once it is back on its own.
    {"two monitors, in place",
     [](FullScreenView& v) {
         // With the monitors told, a window on its own monitor still needs nothing.
         v.Monitors = {Monitor, Right};
     },
     ""},
    {"two monitors, full-screen on the other one",
     [](FullScreenView& v) {
         v.Monitors = {Monitor, Right};
         // Full-screen on the wrong monitor: full-screen is removed and the window placed, but not
         // yet added back.
         v.Geometry = Right;
     },
     "remove full-screen, place"},
    {"two monitors, full-screen removed and moved to the other one",
     [](FullScreenView& v) {
         v.Monitors = {Monitor, Right};
         v.FullScreen = false;
         // Already off full-screen and on the wrong monitor: only the place is asked.
         v.Geometry = QRect(1024, 0, 1024, 768);
     },
     "place"},
    {"two monitors, the primary one on the right, placed back but not yet full-screen",
     [](FullScreenView& v) {
         v.Monitors = {Monitor, Right};
         // Back on its own monitor, the right one here, so full-screen is added.
         v.Monitor = v.Geometry = Right;
         v.FullScreen = false;
     },
     "add full-screen"},
    {"two monitors, the primary one on the right, full-screen on the left one",
     [](FullScreenView& v) {
         v.Monitors = {Monitor, Right};
         v.Monitor = Right;
     },
     "remove full-screen, place"},
    {"two monitors, moved partly onto the other one and still mostly on its own",
     [](FullScreenView& v) {
         v.Monitors = {Monitor, Right};
         v.FullScreen = false;
         // 724 of its 1024 pixels lie on the first monitor, so it counts as on its own: placed and
         // made full-screen.
         v.Geometry = QRect(300, 0, 1024, 768);
     },
     "place, add full-screen"},
    {"two monitors, full-screen where the window manager puts it on its own",
     [](FullScreenView& v) {
         v.Monitors = {Monitor, Right};
         v.Monitor = Right;
         // 1024 x 740 inside the right monitor is accepted as the window manager's full-screen
         // there.
         v.Geometry = QRect(1024, 0, 1024, 740);
     },
     ""},
    {"two monitors and no window manager, on the other one",
     [](FullScreenView& v) {
         v = FullScreenView{};
         v.Monitors = {Monitor, Right};
         v.Monitor = Monitor;
         // No window manager and on the wrong monitor: placing is the only request.
         v.Geometry = Right;
     },
     "place"},
};

TEST(FullScreenMendingTest, EachOutsideChangeIsAskedBackAndNothingElse) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FullScreenView view = Kept();
        c.change(view);
        const FullScreenMending mending = MendingFor(view);
        EXPECT_EQ(Requests(mending), c.requests);
        // Any() must agree with whether any request text is expected.
        EXPECT_EQ(mending.Any(), *c.requests != '\0');
    }
}

TEST(FullScreenMendingTest, OnTopOfOtherProgramsWindowsOnly) {
    struct Case {
        const char* name;
        std::vector<uint32_t> stacking;
        std::vector<uint32_t> own;
        bool onTop;
    };
    // The kept window is 7; 8 and 9 are the program's own dialogs.
    const Case cases[] = {
        {"alone", {7}, {}, true},
        {"on top of others", {1, 2, 7}, {}, true},
        {"a panel above it", {1, 7, 2}, {}, false},
        {"its own dialogs above it", {1, 7, 8, 9}, {8, 9}, true},
        {"another program's window above its dialog", {1, 7, 8, 2}, {8, 9}, false},
        {"another program's window between it and its dialog", {7, 2, 8}, {8}, false},
        {"not in the stacking yet", {1, 2}, {}, true},
        {"no stacking told", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stacking runs from bottom to top; only other programs' windows above 7 make it
        // false, and a window absent from the stacking, or an empty stacking, counts as on top.
        EXPECT_EQ(OnTopOfOthers(c.stacking, 7, c.own), c.onTop);
    }
}

} // namespace
