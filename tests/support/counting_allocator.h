// Counts every allocation of the test program that includes it (in exactly one of its files), so that a
// test can show a piece of work makes none: compare AllocationCount() before and after.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

namespace orvo::test {
inline std::atomic<long> g_allocationCount{0};
inline long AllocationCount() { return g_allocationCount.load(std::memory_order_relaxed); }
}  // namespace orvo::test

void* operator new(std::size_t size) {
    orvo::test::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too (the standard library's temporary buffers use them): each pair must allocate and
// free alike.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    orvo::test::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
