#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace platform {

// Keeps the program's secondary windows with their owners and within reach, for the whole
// application. Each dialog is shown as one that the window manager does not take in
// (override-redirect), transient for the window that opened it: a window manager that has
// a dialog focused takes the full-screen main window out of its layer above the panels.
// So this does what a window manager would: a dialog opens on the program's monitor (the
// program's own windows where they place themselves, any other dialog, such as a file
// dialog, in the middle); while it is shown it is kept there as the program made it
// (moved, resized or pushed off the monitor by another program, it is put back whole); the
// dialogs are kept over the main window, each over the one it was opened over, with Qt's
// drop-down lists and tooltips over them all, and the modal one in front has the keyboard;
// when one closes, the keyboard goes back to the window in front. A window of the program
// that the window manager minimised comes straight back, since a modal program must never
// be left with the one window that answers out of sight.
class OwnedWindows : public QObject {
    Q_OBJECT
public:
    // Once per application; later calls do nothing.
    static void Install();

    // The window a dialog that opens now belongs to: the modal window in front, else the
    // focus window, else the program's largest shown window. Never the dialog itself.
    static QWidget* OwnerFor(const QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OwnedWindows(QObject* parent);
    void KeepSoon();
    void KeepAll();

    QTimer timer_;
    bool keepPending_ = false;
};

} // namespace platform
