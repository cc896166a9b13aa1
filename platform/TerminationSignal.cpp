#include "TerminationSignal.h"

#include "LeakCheck.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {
// The signals that end the program: a kill, the session hanging up, Ctrl+C and Ctrl+\ in
// the terminal that started it.
constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
int pipeEnds[2] = {-1, -1};
// Where the leaks are checked, the signal handler cannot end the program itself: a thread
// of its own, waiting on this pipe, checks and ends it.
int endingEnds[2] = {-1, -1};
// Read inside the signal handler.
std::atomic<bool> workToKeep{false};
static_assert(std::atomic<bool>::is_always_lock_free);

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

void OnSignal(int) {
    const bool keep = workToKeep.load();
    if (!keep && endingEnds[1] < 0)
        ::_exit(0);
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a pending request.
    [[maybe_unused]] const ssize_t written = ::write(keep ? pipeEnds[1] : endingEnds[1], &byte, 1);
    errno = saved;
}

void StartEndingThread() {
    if (::pipe2(endingEnds, O_CLOEXEC) != 0) {
        endingEnds[0] = endingEnds[1] = -1;
        return;
    }
    ::fcntl(endingEnds[1], F_SETFL, O_NONBLOCK);
    std::thread([] {
        char byte;
        while (::read(endingEnds[0], &byte, 1) < 0 && errno == EINTR) {
        }
        CheckLeaks();
        ::_exit(0);
    }).detach();
}

void Drain() {
    char bytes[64];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
}
} // namespace

void OnTerminationSignal(std::function<void()> handler) {
    Handler() = std::move(handler);
    if (pipeEnds[0] >= 0)
        return;
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    auto* notifier =
        new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        Drain();
        if (Handler())
            Handler()();
    });
    if (LeaksChecked)
        StartEndingThread();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Signals)
        sigaction(signal, &action, nullptr);
}

void SetWorkToKeep(bool work) {
    workToKeep.store(work);
}

} // namespace platform
