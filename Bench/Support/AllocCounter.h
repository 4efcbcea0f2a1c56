#pragma once
// Counts heap allocations made anywhere in a benchmark process: every global operator new
// (all forms) and, on glibc, every malloc / calloc / realloc, so C libraries such as Box2D
// (which allocates with malloc) are counted too. Link Support/AllocCounter.cpp into the
// benchmark; read the count around the code under test:
//
//   AllocCounter::Reset();
//   RunSteps();
//   state.counters["allocs/step"] = double(AllocCounter::Count()) / steps;
#include <cstdint>

class AllocCounter {
public:
    /// Allocations since the last Reset (or the start of the process).
    static uint64_t Count();
    /// Bytes requested by those allocations.
    static uint64_t Bytes();
    static void Reset();
};
