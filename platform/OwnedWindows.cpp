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

// The window a dialog is shown transient for: its owner, or, where the window manager knows
// nothing of that one, the first owner up the line it does know.
QWindow* TransientOwner(QWindow* owner) {
    while (Unmanaged(owner) && owner->transientParent())
        owner = owner->transientParent();
    return owner;
}

// Keeps an unmanaged dialog where a window manager would: in front of the window it belongs
// to, with the keyboard, while it is the modal window in front; under the modal window that
// opened over it, where the window manager put that one underneath.
void Front(QWidget* dialog) {
    QWindow* window = dialog->windowHandle();
    const xcb_window_t id = x11::IdOf(window);
    QWidget* front = QApplication::activeModalWidget();
    if (front == dialog) {
        if (QWindow* owner = window->transientParent(); owner && !x11::Above(id, x11::IdOf(owner)))
            dialog->raise();
        if (!dialog->isActiveWindow())
            dialog->activateWindow();
    } else if (front && front->isVisible() && !Unmanaged(front->windowHandle())) {
        if (const xcb_window_t over = x11::IdOf(front->windowHandle()); x11::Above(id, over))
            x11::StackBelow(id, over);
    }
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
        if (QWindow* window = widget->windowHandle(); window && !window->transientParent())
            if (QWidget* owner = OwnerFor(widget))
                window->setTransientParent(Unmanaged(window)
                                               ? owner->windowHandle()
                                               : TransientOwner(owner->windowHandle()));
        PlaceOnShow(widget);
        widget->setProperty(OwnSize, widget->size());
        if (Unmanaged(widget->windowHandle()))
            QTimer::singleShot(0, widget, [widget] {
                widget->raise();
                widget->activateWindow();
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
                    next->activateWindow();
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
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (IsDialog(widget) && widget->isVisible() && !widget->isMinimized()) {
            anyShown = true;
            Keep(widget);
            if (Unmanaged(widget->windowHandle()))
                Front(widget);
        }
    if (!anyShown)
        timer_.stop();
}

} // namespace platform
