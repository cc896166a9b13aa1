#include "DisplayLost.h"

#include "X11Window.h"

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>

namespace platform {
namespace {
QtMessageHandler previous = nullptr;
bool reported = false;

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

std::function<bool()>& CheckForTesting() {
    static std::function<bool()> check;
    return check;
}

bool ConnectionBroken() {
    if (CheckForTesting())
        return CheckForTesting()();
    xcb_connection_t* connection = x11::Connection();
    return connection && xcb_connection_has_error(connection) != 0;
}

// The window system's plugin reports a broken connection on the user-interface thread
// before it ends the program, so every message there is a moment to look at the
// connection itself. Every message goes on as before.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previous)
        previous(type, context, message);
    const QCoreApplication* app = QCoreApplication::instance();
    if (reported || !Handler() || !app || QThread::currentThread() != app->thread() ||
        !ConnectionBroken())
        return;
    reported = true;
    Handler()();
}
} // namespace

void OnDisplayLost(std::function<void()> handler) {
    Handler() = std::move(handler);
    reported = false;
    static const bool installed = [] {
        previous = qInstallMessageHandler(OnMessage);
        return true;
    }();
    (void)installed;
}

void SetDisplayCheckForTesting(std::function<bool()> broken) {
    CheckForTesting() = std::move(broken);
}

} // namespace platform
