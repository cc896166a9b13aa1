/*
 * Runs LeakSanitizer's leak check now in sanitizer builds; otherwise does nothing.
 */
#include "LeakCheck.h"

#ifdef CRAYVEX_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

void CheckLeaks() {
#ifdef CRAYVEX_LEAK_CHECK
    __lsan_do_leak_check();
#endif
}

} // namespace platform
