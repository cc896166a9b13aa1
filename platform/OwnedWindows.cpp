#include "OwnedWindows.h"

#include "Form.h"
#include "LargestWindow.h"
#include "MonitorPlacement.h"
#include "Screen.h"
#include "X11Window.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <set>
#include <vector>

namespace platform {
namespace {
constexpr int CheckInterval = 250; // ms
// The size the program gave a shown dialog, which another program's resizing does not change.
constexpr char OwnSize[] = "crayvexOwnSize";

QWidget* ShownWidgetOf(QWindow* window, const QWidget* except) {
    if (!window || !window->isVisible())
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != except && widget->windowHandle() == window && widget->isVisible())
            return widget;
    return nullptr;
}

bool IsDialog(const QWidget* widget) {
    return widget->isWindow() && widget->windowType() == Qt::Dialog;
}

// A window the window manager does not take in (override-redirect): it raises itself and
// takes the keyboard itself.
bool Unmanaged(const QWindow* window) {
    return window && window->flags().testFlag(Qt::X11BypassWindowManagerHint);
}

// A window that Qt shows over the window that opened it and that closes by itself: a
// drop-down list, a completion list, a menu, a tooltip.
bool IsPopup(const QWidget* widget) {
    return widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip;
}

// Gives a window the keyboard; one that the window manager does not take in gets it as of
// now, whoever moved the focus last.
void TakeKeyboard(QWidget* window) {
    window->activateWindow();
    if (Unmanaged(window->windowHandle()))
        x11::GiveKeyboard(x11::IdOf(window->windowHandle()));
}

// The program's unmanaged dialogs in the order a window manager would stack them, bottom
// first: each over the window it was opened over; of those opened over the same window, the
// one on the line from the modal window in front down to the main window comes last.
std::vector<QWidget*> StackOrder(const std::vector<QWidget*>& dialogs) {
    std::set<const QWindow*> frontLine;
    if (const QWidget* front = QApplication::activeModalWidget())
        for (const QWindow* window = front->windowHandle(); window;
             window = window->transientParent())
            frontLine.insert(window);
    std::vector<QWidget*> order;
    const auto over = [&](const auto& self, const QWindow* owner) -> void {
        std::vector<QWidget*> opened;
        for (QWidget* dialog : dialogs)
            if (dialog->windowHandle()->transientParent() == owner ||
                (!owner && std::ranges::none_of(dialogs, [dialog](const QWidget* other) {
                    return other->windowHandle() == dialog->windowHandle()->transientParent();
                })))
                opened.push_back(dialog);
        std::ranges::stable_partition(opened, [&frontLine](const QWidget* dialog) {
            return !frontLine.contains(dialog->windowHandle());
        });
        for (QWidget* dialog : opened) {
            order.push_back(dialog);
            self(self, dialog->windowHandle());
        }
    };
    over(over, nullptr);
    return order;
}

// Keeps the unmanaged dialogs (bottom first) where a window manager would: over the program's
// other windows, each over the one under it, Qt's popups over them all; the modal one in
// front has the keyboard, unless a popup of Qt's holds it.
void Front(const std::vector<QWidget*>& dialogs) {
    std::vector<xcb_window_t> under;
    std::vector<QWidget*> popups;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (IsPopup(widget))
            popups.push_back(widget);
        else if (!Unmanaged(widget->windowHandle()))
            under.push_back(x11::IdOf(widget->windowHandle()));
    }
    bool inOrder = true;
    for (QWidget* dialog : dialogs) {
        const xcb_window_t id = x11::IdOf(dialog->windowHandle());
        inOrder = inOrder && std::ranges::all_of(
                                 under, [id](xcb_window_t other) { return x11::Above(id, other); });
        if (!inOrder)
            dialog->raise();
        under.assign(1, id);
    }
    if (!inOrder)
        for (QWidget* popup : popups)
            popup->raise();
    QWidget* front = QApplication::activeModalWidget();
    if (front && !dialogs.empty() && front == dialogs.back() &&
        !QApplication::activePopupWidget() &&
        (!front->isActiveWindow() || !x11::HasKeyboard(x11::IdOf(front->windowHandle()))))
        TakeKeyboard(front);
}

// Makes a dialog one that the window manager does not take in, before it is mapped. A
// window manager that has a dialog focused takes the main window out of its full-screen
// layer and shows its panels over the colouring; a window it does not know of leaves the
// focus with the main window as far as it is concerned.
void BypassWindowManager(QWidget* dialog) {
    QWindow* window = dialog->windowHandle();
    if (!window || Unmanaged(window))
        return;
    dialog->overrideWindowFlags(dialog->windowFlags() | Qt::X11BypassWindowManagerHint);
    window->setFlags(window->flags() | Qt::X11BypassWindowManagerHint);
}

// Where a dialog opens: on the program's monitor. The program's own windows place themselves
// in its middle, and Qt's dialogs over the window they belong to; a window that would lie
// partly elsewhere (a dialog over a window on another monitor, or where the pointer is) is
// pulled whole onto it if it is one of the program's own, else put in its middle.
void PlaceOnShow(QWidget* dialog) {
    const QRect monitor = ProgramMonitor();
    const QRect frame = dialog->frameGeometry();
    if (monitor.contains(frame))
        return;
    const QRect place = qobject_cast<FormWindow*>(dialog) ? WholeOn(frame, monitor)
                                                          : CentredOn(frame.size(), monitor);
    dialog->move(place.topLeft());
}

// Puts a shown dialog back as the program made it: its own size, whole on the monitor.
void Keep(QWidget* dialog) {
    const QSize own = dialog->property(OwnSize).toSize();
    if (own.isValid() && dialog->size() != own)
        dialog->resize(own);
    const QRect frame = dialog->frameGeometry();
    const QRect place = WholeOn(frame, ProgramMonitor());
    if (place.topLeft() != frame.topLeft())
        dialog->move(place.topLeft());
}

} // namespace

OwnedWindows::OwnedWindows(QObject* parent) : QObject(parent) {
    timer_.setInterval(CheckInterval);
    connect(&timer_, &QTimer::timeout, this, &OwnedWindows::KeepAll);
}

void OwnedWindows::Install() {
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new OwnedWindows(qApp));
}

QWidget* OwnedWindows::OwnerFor(const QWidget* dialog) {
    if (QWidget* modal = ShownWidgetOf(QGuiApplication::modalWindow(), dialog))
        return modal;
    if (QWidget* focus = ShownWidgetOf(QGuiApplication::focusWindow(), dialog))
        return focus;
    const QWindow* own = dialog ? dialog->windowHandle() : nullptr;
    return ShownWidgetOf(LargestWindow([own](const QWindow* w) { return w != own; }), dialog);
}

bool OwnedWindows::eventFilter(QObject* watched, QEvent* event) {
    // A window the window manager puts on the screen over the program's unmanaged dialogs:
    // they are put back where they belong as soon as it is there, not at the next check.
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
        const auto* window = static_cast<QWindow*>(watched);
        if (timer_.isActive() && window->isExposed() && !Unmanaged(window))
            KeepSoon();
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow())
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!IsDialog(widget))
            break;
        // Sent before the window is mapped, so the window manager learns the owner and the
        // place in time.
        BypassWindowManager(widget);
        if (QWindow* window = widget->windowHandle(); window && !window->transientParent())
            if (QWidget* owner = OwnerFor(widget))
                window->setTransientParent(owner->windowHandle());
        PlaceOnShow(widget);
        widget->setProperty(OwnSize, widget->size());
        if (Unmanaged(widget->windowHandle()))
            QTimer::singleShot(0, widget, [widget] {
                widget->raise();
                TakeKeyboard(widget);
            });
        timer_.start();
        break;
    case QEvent::Hide:
        // The keyboard goes back to the window in front, which the window manager does not
        // know to give it.
        if (IsDialog(widget) && Unmanaged(widget->windowHandle()))
            QTimer::singleShot(0, this, [] {
                QWidget* next = QApplication::activeModalWidget();
                if (!next)
                    if (QWindow* largest =
                            LargestWindow([](const QWindow* w) { return w->isVisible(); }))
                        next = ShownWidgetOf(largest, nullptr);
                if (next)
                    TakeKeyboard(next);
            });
        break;
    case QEvent::Resize:
        // The program's own resizing; the window system's comes from another program, or
        // answers a request.
        if (IsDialog(widget) && widget->isVisible()) {
            if (!event->spontaneous())
                widget->setProperty(OwnSize, widget->size());
            else
                KeepSoon();
        }
        break;
    case QEvent::Move:
        if (IsDialog(widget) && widget->isVisible() && event->spontaneous())
            KeepSoon();
        break;
    case QEvent::WindowStateChange:
        if (!widget->windowState().testFlag(Qt::WindowMinimized))
            break;
        QTimer::singleShot(0, widget, [widget] {
            if (!widget->isMinimized())
                return;
            widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
            // The keyboard goes back to it, unless a modal window in front must keep it.
            const QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == widget)
                widget->activateWindow();
        });
        break;
    default:
        break;
    }
    return false;
}

// Once the events of the moment have been handled, so that a burst of them is one check.
void OwnedWindows::KeepSoon() {
    if (keepPending_)
        return;
    keepPending_ = true;
    QTimer::singleShot(0, this, [this] {
        keepPending_ = false;
        KeepAll();
    });
}

void OwnedWindows::KeepAll() {
    bool anyShown = false;
    std::vector<QWidget*> unmanaged;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (IsDialog(widget) && widget->isVisible() && !widget->isMinimized()) {
            anyShown = true;
            Keep(widget);
            if (Unmanaged(widget->windowHandle()))
                unmanaged.push_back(widget);
        }
    Front(StackOrder(unmanaged));
    if (!anyShown)
        timer_.stop();
}

} // namespace platform
