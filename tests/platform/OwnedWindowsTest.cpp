#include "OwnedWindows.h"

#include "MonitorPlacement.h"
#include "Screen.h"
#include "WaitLimit.h"

#include <QDialog>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class OwnedWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        OwnedWindows::Install();
        dialog.resize(300, 200);
    }
    bool WholeOnMonitor() const { return ProgramMonitor().contains(dialog.frameGeometry()); }

    QDialog dialog;
};

TEST_F(OwnedWindowsTest, ADialogThatPlacesItselfNowhereOpensInTheMiddleOfTheProgramsMonitor) {
    // Where a dialog would open over its parent, or wherever the pointer is.
    dialog.move(ProgramMonitor().topLeft() + QPoint(5000, 4000));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, WaitLimitMs));
    EXPECT_EQ(dialog.frameGeometry(), CentredOn(dialog.frameGeometry().size(), ProgramMonitor()));
}

TEST_F(OwnedWindowsTest, AShownDialogPushedOffTheMonitorComesBackWholeAtItsSize) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, WaitLimitMs));
    const QSize own = dialog.size();
    for (const QPoint& off : {QPoint(-150, -50), QPoint(700, 600), QPoint(-4000, 9000)}) {
        SCOPED_TRACE(off.x());
        dialog.move(ProgramMonitor().topLeft() + off);
        EXPECT_TRUE(QTest::qWaitFor([&] { return WholeOnMonitor(); }, WaitLimitMs));
        EXPECT_EQ(dialog.size(), own);
    }
}

// The window manager knows nothing of a window that places itself: a dialog opened over one
// belongs, for it, to that one's own owner; the one that places itself keeps its owner.
TEST_F(OwnedWindowsTest, ADialogOverAnUnmanagedOneIsTransientForThatOnesOwner) {
    QWidget main;
    main.resize(400, 300);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, WaitLimitMs));
    QDialog unmanaged(nullptr,
                      Qt::Dialog | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    unmanaged.setWindowModality(Qt::ApplicationModal);
    unmanaged.resize(200, 100);
    unmanaged.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&unmanaged, WaitLimitMs));
    EXPECT_EQ(unmanaged.windowHandle()->transientParent(), main.windowHandle());

    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, WaitLimitMs));
    EXPECT_EQ(dialog.windowHandle()->transientParent(), main.windowHandle());
}

} // namespace
