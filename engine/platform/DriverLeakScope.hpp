#pragma once

#if defined(__has_include)
#if __has_include(<sanitizer/lsan_interface.h>) && defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define QF_DRIVER_LEAK_SCOPE 1
#endif
#endif

namespace eng {

// Leak tracking off while the GL driver starts and draws its first frame. Mesa keeps a few
// small blocks for the life of the process at those points (a bare SDL program does the same);
// they are not ours, and a sanitizer build would otherwise fail every run at exit. Does nothing
// in builds without the leak sanitizer.
class DriverLeakScope {
public:
    DriverLeakScope() {
#ifdef QF_DRIVER_LEAK_SCOPE
        __lsan_disable();
#endif
    }
    ~DriverLeakScope() {
#ifdef QF_DRIVER_LEAK_SCOPE
        __lsan_enable();
#endif
    }
    DriverLeakScope(const DriverLeakScope&) = delete;
    DriverLeakScope& operator=(const DriverLeakScope&) = delete;
};

}  // namespace eng
