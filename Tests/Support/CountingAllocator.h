#pragma once
// Replaces the global operator new of a test program so a test can count the heap
// allocations of a stretch of code:
//
//   AllocationCount counting;   // counts from here ...
//   RunSteadyFrames();
//   EXPECT_EQ(counting.Allocations(), 0);   // ... to here
//
// Include it in exactly ONE source file of a test program: it defines the replacement
// operators, which a program may have only once.
#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
inline std::atomic<bool> g_countAllocations{false};
inline std::atomic<long> g_allocations{0};

/// Counts every allocation between its construction and its destruction.
class AllocationCount {
public:
    AllocationCount() {
        g_allocations = 0;
        g_countAllocations = true;
    }
    ~AllocationCount() { g_countAllocations = false; }
    long Allocations() const { return g_allocations.load(); }
};
}  // namespace testsupport

void* operator new(std::size_t size) {
    if (testsupport::g_countAllocations.load(std::memory_order_relaxed))
        testsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
