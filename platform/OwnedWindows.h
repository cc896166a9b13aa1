#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace platform {

// Keeps the program's secondary windows with their owners and within reach, for the whole
// application: each dialog is shown transient for the window that opened it, so that the
// window manager keeps it above that window and treats the two as one; it opens on the
// program's monitor (the program's own windows where they place themselves, any other
// dialog, such as a file dialog, in the middle); and while it is shown it is kept there
// as the program made it: moved, resized or pushed off the monitor by another program, it
// is put back whole on the monitor. A dialog that the window manager does not take in
// (override-redirect) is kept in front of its owner and given the keyboard, as a window
// manager would; when it closes, the keyboard goes back to the window in front. A window
// of the program that the window manager minimised comes straight back, since a modal
// program must never be left with the one window that answers out of sight.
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
