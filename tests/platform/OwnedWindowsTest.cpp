#include "OwnedWindows.h"

#include "MonitorPlacement.h"
#include "Screen.h"
#include "WaitLimit.h"

#include <QDialog>
#include <QTest>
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

} // namespace
