#include "DisplayLost.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

// The handler runs at the first report once the connection has broken, whatever the
// report says, and only once; before, no report calls it, not even Qt's own wording.
TEST(DisplayLost, TheFirstReportAfterTheConnectionBrokeCallsTheHandlerOnce) {
    bool broken = false;
    platform::SetDisplayCheckForTesting([&] { return broken; });
    int calls = 0;
    platform::OnDisplayLost([&] { ++calls; });
    qWarning("The X11 connection broke (error %d). Did the X11 server die?", 1);
    qInfo("some other trouble");
    EXPECT_EQ(calls, 0);
    broken = true;
    qInfo("any words");
    EXPECT_EQ(calls, 1);
    qWarning("The X11 connection broke (error %d). Did the X11 server die?", 1);
    EXPECT_EQ(calls, 1);
    platform::OnDisplayLost({});
    platform::SetDisplayCheckForTesting({});
}

} // namespace
