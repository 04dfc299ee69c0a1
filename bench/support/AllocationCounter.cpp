/*
 * Replaces the global operator new and delete so that heap requests from any thread raise one
 * shared counter. Each request passes once through a scalar form, which counts it and takes memory
 * from the C heap; the array forms only forward. The deletes give memory back and leave the count
 * alone, so callers measure a stretch of work by subtracting two readings of allocationCount().
 */
#include "support/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Mesa and SDL run threads of their own, so the count is shared safely.
std::atomic<long> g_allocations{0};

}  // namespace

long allocationCount() {
    // Relaxed order is enough because the count guards no other data.
    return g_allocations.load(std::memory_order_relaxed);
}

// They stay out of line: inlined, GCC takes the malloc() and free() inside them for a
// mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size > 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    // Forwarding keeps an array allocation at one count; counting here too would make it two.
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size > 0 ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc() takes whole multiples of the alignment only, and at least one.
    const std::size_t blocks = std::max<std::size_t>(1, (size + align - 1) / align);
    // For 40 bytes aligned to 32, blocks is 2 and 64 bytes are requested.
    if (void* memory = std::aligned_alloc(align, blocks * align)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::align_val_t) noexcept {
    // Memory from aligned_alloc() goes back through plain free().
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
