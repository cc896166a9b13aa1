#pragma once

#include <QRect>
#include <functional>

class QScreen;

namespace platform {

// The screen's size in pixels and its colour depth, as the device context of the screen
// reports them (HORZRES, VERTRES, BITSPIXEL): those of the program's monitor, with that
// monitor's place among the others.
struct ScreenMetrics {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
    int Left = 0;
    int Top = 0;
};

ScreenMetrics CurrentScreen();
// Tests stand in a screen of their choice; an empty function gives the real one back.
void SetScreenForTesting(std::function<ScreenMetrics()> screen);

// The monitor the program lives on, whatever other monitors show: the primary one when
// first asked, for as long as it stays connected (then the primary one of that moment).
// Null without any screen.
QScreen* ProgramScreen();
// Its place and size in the program's coordinates; 800 by 600 at the origin without one.
QRect ProgramMonitor();

} // namespace platform
