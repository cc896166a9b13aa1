/*
 * Reports the size, depth and place of the program's monitor, or whatever a test has installed,
 * and keeps to the monitor first chosen.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace platform {
namespace {
std::function<ScreenMetrics()>& TestScreen() {
    static std::function<ScreenMetrics()> screen;
    return screen;
}
} // namespace

ScreenMetrics CurrentScreen() {
    if (TestScreen())
        return TestScreen()();
    // Without any screen, every field is zero.
    const QScreen* screen = ProgramScreen();
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    return {area.width(), area.height(), screen->depth(), area.x(), area.y()};
}

void SetScreenForTesting(std::function<ScreenMetrics()> screen) {
    TestScreen() = std::move(screen);
}

QScreen* ProgramScreen() {
    // QPointer becomes null when this screen is removed, so the next call takes the primary screen
    // of that moment.
    static QPointer<QScreen> screen;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen;
}

QRect ProgramMonitor() {
    const QScreen* screen = ProgramScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

} // namespace platform
