/*
 * Holds one program window full screen, above the others and on the current desktop under an X11
 * window manager. Keep chooses the window and the monitor, installs an event filter and starts a
 * timer; moves, resizes, state changes and hides, as well as each timer tick, lead to Check. Check
 * reads the root's and the window's EWMH properties into a FullScreenView, asks MendingFor which
 * requests it needs and sends them. lastView_ and sameViewChecks_ limit how often the same
 * requests are repeated, and checkPending_ merges bursts of events into one check.
 */
#include "FullScreenKeeper.h"

#include "FullScreenMending.h"
#include "Screen.h"
#include "X11Window.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace platform {
namespace {
// At 250 ms the window is checked four times a second, even when no event arrives.
constexpr int CheckInterval = 250; // ms
// How many checks in a row send their requests while the view stays the same. A window
// manager that does not grant one of them (a layer it keeps for itself, a place it insists
// on) is asked again only once the view has changed.
constexpr int SameViewRequests = 4;
// The values go in the first data field of a _NET_WM_STATE client message.
constexpr uint32_t Remove = 0, Add = 1; // _NET_WM_STATE actions
constexpr uint32_t FromApplication = 1; // the source of a request, for the window manager

bool Holds(const std::vector<xcb_atom_t>& atoms, const char* name) {
    return std::find(atoms.begin(), atoms.end(), x11::Atom(name)) != atoms.end();
}

// The screen's geometry in device-independent pixels, scaled to the native pixels X uses:
// 1920×1080 at (1920, 0) with a ratio of 2 becomes 3840×2160 at (3840, 0). A null screen gives an
// empty rectangle.
QRect NativeGeometry(const QScreen* screen) {
    if (!screen)
        return {};
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return {QPoint(int(g.x() * ratio), int(g.y() * ratio)),
            QSize(int(g.width() * ratio), int(g.height() * ratio))};
}

// The program's windows that the window manager places on desktops.
bool OnADesktop(const QWindow* window) {
    return window->isVisible() && window->handle() && window->type() != Qt::Popup &&
           window->type() != Qt::ToolTip && window->type() != Qt::Desktop;
}
} // namespace

FullScreenKeeper::FullScreenKeeper(QObject* parent) : QObject(parent) {
    timer_.setInterval(CheckInterval);
    connect(&timer_, &QTimer::timeout, this, &FullScreenKeeper::Check);
}

FullScreenKeeper* FullScreenKeeper::Instance() {
    // Without an application or an X connection there is no keeper, so Keep and Release do
    // nothing.
    if (!qApp || !x11::Connection())
        return nullptr;
    // The keeper is a child of the application; if it has been deleted the pointer reads null and
    // a new keeper is made.
    static QPointer<FullScreenKeeper> keeper;
    if (!keeper)
        keeper = new FullScreenKeeper(qApp);
    return keeper;
}

void FullScreenKeeper::Keep(QWidget* window) {
    FullScreenKeeper* keeper = Instance();
    if (!keeper || !window)
        return;
    // Only one window is kept at a time: a newly kept window takes the filter off the one kept
    // before.
    if (keeper->window_ && keeper->window_ != window)
        keeper->window_->removeEventFilter(keeper);
    keeper->window_ = window;
    // The monitor is fixed at the time of Keep; Check falls back to the program's screen only once
    // that monitor is gone.
    keeper->monitor_ = ProgramScreen();
    // A new window starts its count afresh, so its requests are sent again whatever view the last
    // window had.
    keeper->sameViewChecks_ = 0;
    window->installEventFilter(keeper);
    // The first check comes after the window manager has had time to answer the program's
    // own request.
    keeper->timer_.start();
}

void FullScreenKeeper::Release(QWidget* window) {
    FullScreenKeeper* keeper = Instance();
    // Releasing a window that is not the kept one leaves the keeper as it was.
    if (!keeper || !window || keeper->window_ != window)
        return;
    window->removeEventFilter(keeper);
    keeper->window_ = nullptr;
    keeper->timer_.stop();
}

bool FullScreenKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::Hide:
            CheckSoon();
            break;
        default:
            break;
        }
    }
    // The filter only watches, so the window still handles every event itself.
    return false;
}

// Once the events of the moment have been handled, so that a burst of them is one check.
void FullScreenKeeper::CheckSoon() {
    // Further events before the queued check runs add no check of their own.
    if (checkPending_)
        return;
    checkPending_ = true;
    QTimer::singleShot(0, this, [this] {
        checkPending_ = false;
        Check();
    });
}

void FullScreenKeeper::Check() {
    // A hidden window, or one not yet given a native window, is not checked.
    if (!window_ || !window_->isVisible() || !window_->windowHandle())
        return;
    const xcb_window_t id = x11::IdOf(window_->windowHandle());
    const xcb_window_t root = x11::Root();
    if (!id || !root)
        return;
    FullScreenView view;
    view.WindowManager = x11::WindowManagerRuns();
    // With no window manager, only the geometry, the monitors and the keyboard facts are read; the
    // window manager's fields keep their default values.
    if (view.WindowManager) {
        view.WindowManagerWindow = x11::WindowManagerWindow();
        const auto supported = x11::Atoms(root, x11::Atom("_NET_SUPPORTED"));
        view.CanShowDesktop = Holds(supported, "_NET_SHOWING_DESKTOP");
        view.CanFullScreen = Holds(supported, "_NET_WM_STATE_FULLSCREEN");
        view.CanAbove = Holds(supported, "_NET_WM_STATE_ABOVE");
        view.CanBelow = Holds(supported, "_NET_WM_STATE_BELOW");
        view.ShowingDesktop =
            x11::Cardinal(root, x11::Atom("_NET_SHOWING_DESKTOP")).value_or(0) == 1;
        view.CurrentDesktop = x11::Cardinal(root, x11::Atom("_NET_CURRENT_DESKTOP"));
        view.Desktop = x11::Cardinal(id, x11::Atom("_NET_WM_DESKTOP"));
        const auto state = x11::Atoms(id, x11::Atom("_NET_WM_STATE"));
        view.FullScreen = Holds(state, "_NET_WM_STATE_FULLSCREEN");
        view.Above = Holds(state, "_NET_WM_STATE_ABOVE");
        view.Below = Holds(state, "_NET_WM_STATE_BELOW");
        const auto active = x11::Windows(root, x11::Atom("_NET_ACTIVE_WINDOW"));
        view.Active = !active.empty() && active.front() == id;
    }
    view.KeepAbove = window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const QWindow* focus = QGuiApplication::focusWindow();
    // The keyboard counts as elsewhere only when another of the program's windows has it and that
    // window is a popup or bypasses the window manager.
    view.KeyboardElsewhere =
        focus && focus != window_->windowHandle() &&
        (focus->flags().testFlag(Qt::X11BypassWindowManagerHint) || focus->type() == Qt::Popup);
    view.Geometry = x11::Geometry(id);
    view.Monitor = NativeGeometry(monitor_ ? monitor_.data() : ProgramScreen());
    // The list of monitors is filled only when there is more than one screen.
    if (const auto screens = QGuiApplication::screens(); screens.size() > 1)
        for (const QScreen* screen : screens)
            view.Monitors.push_back(NativeGeometry(screen));
    std::vector<xcb_window_t> others;
    // others and OtherDesktops stay index-aligned, and the requests that move other windows index
    // both lists, and the mending's list, by the same i.
    if (view.WindowManager)
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window != window_->windowHandle() && OnADesktop(window)) {
                others.push_back(x11::IdOf(window));
                view.OtherDesktops.push_back(
                    x11::Cardinal(others.back(), x11::Atom("_NET_WM_DESKTOP")));
            }
    if (view.WindowManager)
        view.OnTop =
            OnTopOfOthers(x11::Windows(root, x11::Atom("_NET_CLIENT_LIST_STACKING")), id, others);
    const FullScreenMending mending = MendingFor(view);
    // A view equal to the last one counts on, and a changed view counts 1 again. With the limit of
    // 4, checks 1 to 4 of an unchanged view send their requests and check 5 onwards send nothing
    // until the view changes.
    sameViewChecks_ = view == lastView_ ? sameViewChecks_ + 1 : 1;
    lastView_ = view;
    if (!mending.Any() || sameViewChecks_ > SameViewRequests)
        return;
    // Whether the window could be seen is read before any request, so the activation below is
    // judged by the state the check found.
    const bool wasViewable = x11::Viewable(id);

    if (mending.StopShowingDesktop)
        x11::Ask(root, x11::Atom("_NET_SHOWING_DESKTOP"), 0);
    // The program's other windows go with it.
    if (mending.ToDesktop)
        x11::Ask(id, x11::Atom("_NET_WM_DESKTOP"), *mending.ToDesktop, FromApplication);
    for (size_t i = 0; i < others.size(); ++i)
        if (const auto to = mending.OthersToDesktop[i])
            x11::Ask(others[i], x11::Atom("_NET_WM_DESKTOP"), *to, FromApplication);
    if (mending.RemoveFullScreen)
        x11::Ask(id, x11::Atom("_NET_WM_STATE"), Remove, x11::Atom("_NET_WM_STATE_FULLSCREEN"), 0,
                 FromApplication);
    if (mending.Place)
        x11::Place(id, view.Monitor);
    if (mending.AddFullScreen)
        x11::Ask(id, x11::Atom("_NET_WM_STATE"), Add, x11::Atom("_NET_WM_STATE_FULLSCREEN"), 0,
                 FromApplication);
    if (mending.AddAbove)
        x11::Ask(id, x11::Atom("_NET_WM_STATE"), Add, x11::Atom("_NET_WM_STATE_ABOVE"), 0,
                 FromApplication);
    if (mending.RemoveBelow)
        x11::Ask(id, x11::Atom("_NET_WM_STATE"), Remove, x11::Atom("_NET_WM_STATE_BELOW"), 0,
                 FromApplication);
    // The full-screen state is taken away and then given back, so that the window manager applies
    // it again from the start.
    if (mending.RenewFullScreen) {
        x11::Ask(id, x11::Atom("_NET_WM_STATE"), Remove, x11::Atom("_NET_WM_STATE_FULLSCREEN"), 0,
                 FromApplication);
        x11::Ask(id, x11::Atom("_NET_WM_STATE"), Add, x11::Atom("_NET_WM_STATE_FULLSCREEN"), 0,
                 FromApplication);
    }
    // Back in sight, the window in front takes the keyboard again, as after a minimising.
    if (mending.StopShowingDesktop || mending.MovesAnyToDesktop() || !wasViewable) {
        // The modal window is activated rather than the kept one when there is one, so the
        // keyboard goes to the window that is in front.
        QWidget* modal = QApplication::activeModalWidget();
        (modal ? modal : window_.data())->activateWindow();
    }
}

} // namespace platform
