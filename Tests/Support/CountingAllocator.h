#pragma once
// Counts the heap allocations of a stretch of code in a test program:
//
//   AllocationCount counting;   // counts from here ...
//   RunSteadyFrames();
//   EXPECT_EQ(counting.Allocations(), 0);   // ... to here
//
// The counting operators new and delete live in Support/CountingAllocator.cpp, which the test
// programs that count link in (Tests/CMakeLists.txt). Kept out of line so the compiler never
// inlines a replacement into a new-expression and pairs the built-in new with free(); a
// program that includes this header without linking the file fails to link instead of
// counting nothing.
#include <atomic>

namespace testsupport {
extern std::atomic<bool> g_countAllocations;
extern std::atomic<long> g_allocations;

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
