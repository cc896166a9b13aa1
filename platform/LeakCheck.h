#pragma once

// In the sanitizer build, whether the program still holds memory that nothing reaches,
// checked where it ends with _exit or _Exit: those skip the check that LeakSanitizer makes
// when a program ends normally. Leaks are reported on the error output and end the program
// with the sanitizer's failure code. In other builds nothing is checked.

#if defined(__SANITIZE_ADDRESS__)
#define CRAYVEX_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRAYVEX_LEAK_CHECK 1
#endif
#endif

namespace platform {

#ifdef CRAYVEX_LEAK_CHECK
constexpr bool LeaksChecked = true;
#else
constexpr bool LeaksChecked = false;
#endif

// Not to be called inside a signal handler: the check takes the allocator's locks.
void CheckLeaks();

} // namespace platform
