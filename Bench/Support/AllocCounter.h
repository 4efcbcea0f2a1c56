#pragma once
// Counts heap allocations made anywhere in a benchmark process: every global operator new
// (all forms) and, on glibc, every malloc / calloc / realloc, so C libraries such as Box2D
// (which allocates with malloc) are counted too. Link Support/AllocCounter.cpp into the
// benchmark; read the count around the code under test:
//
//   AllocCounter::Reset();
//   RunSteps();
//   state.counters["allocs/step"] = double(AllocCounter::Count()) / steps;
//
// To find where they come from, trace a stretch of the run: while tracing, each allocation's
// call stack is kept in a fixed table (the tracer allocates nothing itself), and PrintTraces
// lists the distinct stacks, most frequent first, with file:line from addr2line.
//
//   AllocCounter::StartTracing();
//   RunSteps();
//   AllocCounter::StopTracing();
//   AllocCounter::PrintTraces(stdout, 10);
#include <cstdint>
#include <cstdio>

class AllocCounter {
public:
    /// Allocations since the last Reset (or the start of the process).
    static uint64_t Count();
    /// Bytes requested by those allocations.
    static uint64_t Bytes();
    static void Reset();

    /// Starts keeping the call stack of every allocation (and forgets earlier ones).
    static void StartTracing();
    static void StopTracing();
    /// Tracing on again, keeping what was recorded (to trace a few stretches as one).
    static void ResumeTracing();
    /// Like StartTracing, but keeps only the first allocation after each ArmTrace: armed at
    /// every frame start, the stacks count frames by what allocated first in them.
    static void StartTracingFirstOnly();
    static void ArmTrace();
    /// Allocations recorded while tracing (stacks past the table's capacity count here too).
    static uint64_t TracedCount();
    /// Sums by the innermost source line of each stack (and, with `originPath`, by the
    /// innermost line in a file whose path holds it, e.g. "/Assets/Scripts/": the game code
    /// that set the work off), then the `top` most frequent stacks, `depth` frames each,
    /// outermost last. Frames inside the counter, the C library and the standard headers are
    /// left out. Allocates (it runs addr2line): call it after the measured part.
    static void PrintTraces(FILE* out, int top = 10, int depth = 12, const char* originPath = nullptr);
};
