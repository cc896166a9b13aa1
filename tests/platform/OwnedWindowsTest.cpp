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

// A window manager that has a dialog focused would show its panels over the full-screen
// main window: every dialog is shown as one it does not take in, Qt's own dialogs too.
TEST_F(OwnedWindowsTest, EveryDialogIsShownAsOneTheWindowManagerDoesNotTakeIn) {
    QWidget main;
    main.resize(400, 300);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, WaitLimitMs));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, WaitLimitMs));
    EXPECT_TRUE(dialog.windowHandle()->flags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_EQ(dialog.windowHandle()->transientParent(), main.windowHandle());
    EXPECT_FALSE(main.windowHandle()->flags().testFlag(Qt::X11BypassWindowManagerHint));
}

// Each dialog belongs to the one it was opened over, which it is kept in front of.
TEST_F(OwnedWindowsTest, ADialogOpenedOverAnotherIsTransientForIt) {
    QWidget main;
    main.resize(400, 300);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, WaitLimitMs));
    QDialog first;
    first.setWindowModality(Qt::ApplicationModal);
    first.resize(200, 100);
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first, WaitLimitMs));
    EXPECT_EQ(first.windowHandle()->transientParent(), main.windowHandle());

    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, WaitLimitMs));
    EXPECT_EQ(dialog.windowHandle()->transientParent(), first.windowHandle());
}

} // namespace
