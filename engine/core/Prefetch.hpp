#pragma once
#include <cstdint>

namespace eng {

// Asks for the cache line at this many bytes from the address; never faults, whatever it is.
// The frame's passes walk objects that lie apart on the heap and call it a few entries ahead.
inline void Prefetch(const void* address, std::uintptr_t offset = 0, bool forWrite = false) {
#if defined(__GNUC__) || defined(__clang__)
    const auto* line =
        reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(address) + offset);
    if (forWrite) {
        __builtin_prefetch(line, 1);
    } else {
        __builtin_prefetch(line);
    }
#else
    (void)address;
    (void)offset;
    (void)forWrite;
#endif
}

}  // namespace eng
