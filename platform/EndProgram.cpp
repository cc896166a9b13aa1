#include "EndProgram.h"

#include "LeakCheck.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
std::function<void()>& TestHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void EndProgram() {
    if (TestHandler()) {
        TestHandler()();
        return;
    }
    // Nested modal loops and the code waiting behind them must not run on, and the
    // library's global objects must not be torn down under live windows, so the process
    // ends here at once; the X server drops the keyboard grab with it.
    std::fflush(nullptr);
    CheckLeaks();
    std::_Exit(0);
}

void SetEndProgramForTesting(std::function<void()> handler) {
    TestHandler() = std::move(handler);
}

} // namespace platform
