/*
 * Counts the heap allocations of the process by replacing operator new and, on glibc, also malloc,
 * calloc and realloc. These entry points lead to Note, which adds to two atomic totals and, while
 * tracing is on, hands the size to Trace; that files the current call stack in a fixed table of
 * distinct stacks. PrintTraces reads the table afterwards, turns addresses into source lines with
 * dladdr and addr2line, and prints summaries. StartTracing clears the table and must come before
 * anything is to be recorded, while ResumeTracing goes on with what is there. Without glibc only
 * operator new is counted and the tracing calls do nothing.
 */
#include "Support/AllocCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#define ALLOC_COUNTER_TRACES 1
#endif

namespace {
// Both totals only grow until Reset: freeing memory subtracts nothing. Relaxed order is enough
// because no other data is published through them.
std::atomic<uint64_t> g_count{0};
std::atomic<uint64_t> g_bytes{0};

#if ALLOC_COUNTER_TRACES
// ---- stack traces: a fixed open-addressed table of distinct stacks -------------------------
constexpr int kTraceDepth = 48;    // deep enough to reach the game code under a template build
constexpr int kSkippedFrames = 2;  // Note and the allocation function itself
constexpr size_t kMaxStacks = 1024;

// One distinct call stack and what it allocated. A count of 0 marks a free slot, so clearing the
// table to zero bytes empties it.
struct Stack {
    void* frames[kTraceDepth];
    int depth;
    uint64_t hash;
    uint64_t count;
    uint64_t bytes;
};
// Static storage, because Trace runs inside malloc and must not need the heap for its own records.
Stack g_stacks[kMaxStacks];
size_t g_stackCount = 0;
std::atomic<bool> g_tracing{false};
std::atomic<bool> g_firstOnly{false};  // trace one allocation, then wait for ArmTrace
std::atomic<uint64_t> g_traced{0};
// Held by Trace while it looks up or changes g_stacks and g_stackCount.
std::atomic_flag g_tableLock = ATOMIC_FLAG_INIT;
thread_local bool t_inTracer = false;  // backtrace may allocate: those are not traced

// Takes the caller's stack, hashes it and either adds to its slot in g_stacks or claims a free
// one. The slot is found by linear probing from hash % kMaxStacks.
void Trace(size_t size) {
    t_inTracer = true;
    void* raw[kTraceDepth + kSkippedFrames];
    const int n = backtrace(raw, kTraceDepth + kSkippedFrames);
    void** frames = raw + kSkippedFrames;
    // With 50 raw frames the stored depth is 48; with 2 or fewer it is 0, never negative.
    const int depth = n > kSkippedFrames ? n - kSkippedFrames : 0;
    uint64_t hash = 1469598103934665603ull;
    // The multiplication after each xor makes the order of the frames count, not just which
    // addresses occur.
    for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
    g_traced.fetch_add(1, std::memory_order_relaxed);
    while (g_tableLock.test_and_set(std::memory_order_acquire)) {}
    for (size_t probe = 0; probe < kMaxStacks; ++probe) {
        // The modulo wraps the probe around: a stack that hashes to slot 1023 tries slot 0 next.
        Stack& s = g_stacks[(hash + probe) % kMaxStacks];
        if (s.count == 0) {
            // A new stack is refused once 1023 are stored, so one slot stays free. Stacks already
            // in the table go on being counted.
            if (g_stackCount + 1 >= kMaxStacks) break;  // full: counted in g_traced only
            std::memcpy(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
            s.depth = depth;
            s.hash = hash;
            s.count = 1;
            s.bytes = size;
            ++g_stackCount;
            break;
        }
        // Different stacks can share a hash, so the addresses themselves decide; hash and depth
        // only spare most of the comparisons.
        if (s.hash == hash && s.depth == depth &&
            std::memcmp(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth)) == 0) {
            ++s.count;
            s.bytes += size;
            break;
        }
    }
    g_tableLock.clear(std::memory_order_release);
    t_inTracer = false;
}
#endif

// Every counted allocation passes here once its size is known. The byte total is the size asked
// for, not what the allocator rounds it up to.
inline void Note(size_t size) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
#if ALLOC_COUNTER_TRACES
    // Without the t_inTracer test, an allocation made by backtrace would enter Trace again and
    // recurse.
    if (g_tracing.load(std::memory_order_relaxed) && !t_inTracer) {
        // Disarmed before the stack is taken, so the next allocation is only counted until
        // ArmTrace is called.
        if (g_firstOnly.load(std::memory_order_relaxed)) g_tracing.store(false, std::memory_order_relaxed);
        Trace(size);
    }
#endif
}
}  // namespace

uint64_t AllocCounter::Count() { return g_count.load(std::memory_order_relaxed); }
uint64_t AllocCounter::Bytes() { return g_bytes.load(std::memory_order_relaxed); }
// Clears the totals only; recorded stacks and the tracing state stay as they are.
void AllocCounter::Reset() {
    g_count.store(0, std::memory_order_relaxed);
    g_bytes.store(0, std::memory_order_relaxed);
}

#if ALLOC_COUNTER_TRACES
// Starts a new recording with an empty table. It leaves g_firstOnly alone; StopTracing is what
// clears that.
void AllocCounter::StartTracing() {
    // The first backtrace loads the unwinder (which allocates): do it before tracing starts.
    void* prime[4];
    t_inTracer = true;
    backtrace(prime, 4);
    t_inTracer = false;
    std::memset(g_stacks, 0, sizeof(g_stacks));
    g_stackCount = 0;
    g_traced.store(0);
    // Switched on last, after the table and its counters have been cleared.
    g_tracing.store(true);
}
// Clears both flags, since with g_firstOnly still set a later ArmTrace would switch tracing on
// again. The table is kept for PrintTraces.
void AllocCounter::StopTracing() {
    g_tracing.store(false);
    g_firstOnly.store(false);
}
// Starts armed: the first allocation is recorded without a call to ArmTrace.
void AllocCounter::StartTracingFirstOnly() {
    StartTracing();
    g_firstOnly.store(true);
}
// Allows one more stack to be recorded. Outside first-only mode it does nothing, so a caller may
// call it on every frame.
void AllocCounter::ArmTrace() {
    if (g_firstOnly.load()) g_tracing.store(true);
}
// Goes on recording into the existing table, where StartTracing would empty it.
void AllocCounter::ResumeTracing() { g_tracing.store(true); }
// Includes allocations whose stack found no room, so it can exceed the sum of the counts in the
// table.
uint64_t AllocCounter::TracedCount() { return g_traced.load(); }

namespace {
// One distinct return address and what could be found out about it. With no lines, PrintTraces
// falls back to the bare address and module.
struct Frame {
    void* address = nullptr;
    std::string module;
    uintptr_t offset = 0;            // what addr2line wants for that module
    std::vector<std::string> lines;  // "function (file:line)", innermost inline first
};

// Position-independent objects (shared libraries, PIE executables) take offsets from their
// load address; a fixed-address executable takes the address itself.
bool IsFixedAddressObject(const char* path) {
    FILE* f = std::fopen(path, "rb");
    // A file that cannot be opened or is too short for a header is treated as
    // position-independent.
    if (!f) return false;
    Elf64_Ehdr header{};
    const bool read = std::fread(&header, sizeof(header), 1, f) == 1;
    std::fclose(f);
    // PIE executables carry ET_DYN, as shared libraries do, so ET_EXEC singles out the
    // fixed-address ones.
    return read && header.e_type == ET_EXEC;
}

// Fills in the frames in place, in two passes: dladdr gives module, offset and perhaps a symbol
// name, then addr2line replaces that name where it knows better.
void Symbolise(std::vector<Frame>& frames) {
    // One addr2line run per module, all its addresses at once.
    std::vector<std::string> modules;
    for (Frame& fr : frames) {
        Dl_info info{};
        // Return addresses point after the call: look one byte back for the call's own line.
        void* inCall = static_cast<char*>(fr.address) - 1;
        if (dladdr(inCall, &info) && info.dli_fname) {
            fr.module = info.dli_fname;
            if (fr.module.empty()) fr.module = "/proc/self/exe";
            const bool fixed = IsFixedAddressObject(fr.module.c_str());
            // A return address of 0x7f0000001235 in a library loaded at 0x7f0000000000 gives
            // 0x1234; in a fixed-address executable 0x401235 gives 0x401234.
            fr.offset = reinterpret_cast<uintptr_t>(inCall) - (fixed ? 0 : reinterpret_cast<uintptr_t>(info.dli_fbase));
            // A fallback that stays if addr2line finds nothing. The module name in brackets also
            // lets Boring recognise libc and libstdc++ frames.
            if (info.dli_sname) fr.lines.push_back(std::string(info.dli_sname) + " (" + fr.module + ")");
        } else {
            fr.module = "?";
        }
        bool known = false;
        for (const auto& m : modules) known = known || m == fr.module;
        if (!known && fr.module != "?") modules.push_back(fr.module);
    }
    for (const std::string& module : modules) {
        // -a prints each address before its answer, which marks where a new group starts. -f and
        // -i give a function line and a file line for each inlined level, and -C demangles the
        // names.
        std::string command = "addr2line -a -C -f -i -e '" + module + "'";
        // Pointers into frames, valid because the vector does not grow in this function.
        std::vector<Frame*> asked;
        for (Frame& fr : frames)
            if (fr.module == module) {
                char hex[32];
                std::snprintf(hex, sizeof(hex), " 0x%lx", static_cast<unsigned long>(fr.offset));
                command += hex;
                asked.push_back(&fr);
            }
        command += " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        // Without addr2line's answer the frames keep the names from dladdr.
        if (!pipe) continue;
        std::vector<std::vector<std::string>> groups;
        char line[4096];
        std::string function;
        while (std::fgets(line, sizeof(line), pipe)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            // Removes a suffix such as " (discriminator 3)", so that one source line gives one key
            // and FileLine finds the right bracket.
            if (const size_t d = text.find(" (discriminator"); d != std::string::npos) text.erase(d);
            if (text.rfind("0x", 0) == 0) {
                groups.emplace_back();
                function.clear();
            } else if (!groups.empty()) {
                // Lines come in pairs: "Foo" is held back until "a.cpp:12" arrives, and the two
                // become "Foo (a.cpp:12)".
                if (function.empty()) function = text;
                else {
                    groups.back().push_back(function + " (" + text + ")");
                    function.clear();
                }
            }
        }
        pclose(pipe);
        // Answers come in the order asked, so group i belongs to asked[i]. If addr2line printed
        // nothing, groups is empty and nothing is overwritten.
        for (size_t i = 0; i < asked.size() && i < groups.size(); ++i) {
            bool useful = false;
            for (const auto& l : groups[i]) useful = useful || l.find("??") == std::string::npos;
            if (useful) asked[i]->lines = groups[i];
        }
    }
}

// "f(nlohmann::basic_json<std::map, ...> const&)" reads as "f(nlohmann::basic_json<...> const&)".
std::string Shortened(const std::string& line) {
    std::string out;
    int depth = 0;
    for (char c : line) {
        // Only the outermost bracket writes anything: "f(a<b<c>, d> x)" becomes "f(a<...> x)".
        if (c == '<') {
            if (depth++ == 0) out += "<...";
            continue;
        }
        // A '>' outside any bracket, as in "operator->", falls through and is kept.
        if (c == '>' && depth > 0) {
            if (--depth == 0) out += '>';
            continue;
        }
        if (depth == 0) out += c;
    }
    return out;
}

bool Boring(const std::string& line) {
    // The counter's own frames, the C library and the standard library's headers.
    return line.find("AllocCounter.cpp") != std::string::npos || line.find("libc.so") != std::string::npos ||
           line.find("/usr/include/c++/") != std::string::npos || line.find("libstdc++") != std::string::npos;
}

// The innermost frame with a source line of its own (not the counter, libc or std headers).
const std::string* SourceOf(const std::vector<const Frame*>& stack) {
    // Stacks and the lines within a frame both run from the innermost outwards, so the first match
    // is the innermost. The result points into the Frame and lasts only as long as its lines are
    // unchanged.
    for (const Frame* fr : stack)
        for (const std::string& l : fr->lines)
            if (!Boring(l) && l.find(".cpp:") != std::string::npos) return &l;
    return nullptr;
}

std::string FileLine(const std::string& line) {
    // "function (path:line)" -> "path:line"
    const size_t open = line.rfind(" (");
    // The last " (" is taken because the function's own text may contain brackets. For "f
    // (a.cpp:12)" open is 1 and the 8 characters from index 3 are returned; the 3 taken off the
    // length are " (" and ")".
    return open == std::string::npos ? line : line.substr(open + 2, line.size() - open - 3);
}
}  // namespace

// Prints the totals, the allocating source lines and the stacks themselves, most frequent first.
// top limits the entries of each list and depth the lines printed per stack.
void AllocCounter::PrintTraces(FILE* out, int top, int depth, const char* originPath) {
    // The report allocates too: with tracing on it would change the table that order points into.
    // Tracing stays off afterwards.
    StopTracing();
    std::vector<const Stack*> order;
    for (const Stack& s : g_stacks)
        if (s.count) order.push_back(&s);
    std::sort(order.begin(), order.end(), [](const Stack* a, const Stack* b) { return a->count > b->count; });

    // Every distinct address of every stack, symbolised in one addr2line run per module.
    std::vector<Frame> frames;
    // Indices rather than pointers, since frames may move its elements while it grows.
    std::vector<std::vector<size_t>> stackFrames(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        for (int f = 0; f < order[i]->depth; ++f) {
            void* a = order[i]->frames[f];
            // The size stands for "not found": if no known frame has this address, the new one is
            // appended at exactly that index.
            size_t at = frames.size();
            for (size_t k = 0; k < frames.size(); ++k)
                if (frames[k].address == a) at = k;
            if (at == frames.size()) frames.push_back(Frame{a, {}, 0, {}});
            stackFrames[i].push_back(at);
        }
    Symbolise(frames);

    std::fprintf(out, "%llu allocations traced in %zu distinct stacks\n",
                 static_cast<unsigned long long>(TracedCount()), order.size());
    // Where they are made: the innermost source line of each stack, summed; and, when asked,
    // the innermost line under originPath (the code that set the allocating work off).
    auto summarise = [&](const char* title, const char* under) {
        // Adds up the counts per source line. The function name is left out of the key, so
        // different instantiations of a template that allocate on the same line are summed
        // together.
        std::vector<std::pair<std::string, uint64_t>> sources;
        for (size_t i = 0; i < order.size(); ++i) {
            std::vector<const Frame*> stack;
            for (size_t k : stackFrames[i]) stack.push_back(&frames[k]);
            const std::string* src = nullptr;
            if (under)
                for (const Frame* fr : stack)
                    for (const std::string& l : fr->lines)
                        if (!src && l.find(under) != std::string::npos) src = &l;
            // Reached with no path given or no line under it, so each stack still lands in some
            // entry.
            if (!src) src = SourceOf(stack);
            const std::string key = src ? FileLine(*src) : std::string("(no source line)");
            auto it = std::find_if(sources.begin(), sources.end(), [&](const auto& p) { return p.first == key; });
            if (it == sources.end()) sources.emplace_back(key, order[i]->count);
            else it->second += order[i]->count;
        }
        std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        std::fprintf(out, "%s:\n", title);
        for (size_t i = 0; i < sources.size() && static_cast<int>(i) < top; ++i)
            std::fprintf(out, "  %8llu  %s\n", static_cast<unsigned long long>(sources[i].second),
                         sources[i].first.c_str());
    };
    summarise("by innermost source line", nullptr);
    if (originPath)
        summarise((std::string("by innermost line under ") + originPath + " (else the innermost line)").c_str(),
                  originPath);

    std::fprintf(out, "most frequent stacks:\n");
    for (size_t i = 0; i < order.size() && static_cast<int>(i) < top; ++i) {
        const Stack& s = *order[i];
        std::fprintf(out, "#%zu  %llu allocations, %llu bytes\n", i + 1, static_cast<unsigned long long>(s.count),
                     static_cast<unsigned long long>(s.bytes));
        // Counts printed lines, not frames: a frame with three inlined levels can use up three of
        // depth.
        int printed = 0;
        for (size_t k : stackFrames[i]) {
            const Frame& fr = frames[k];
            if (printed >= depth) break;
            if (fr.lines.empty()) {
                std::fprintf(out, "      %p (%s)\n", fr.address, fr.module.c_str());
                ++printed;
                continue;
            }
            for (const std::string& l : fr.lines) {
                // Skipped lines do not count towards depth, leaving the room to the code of
                // interest.
                if (Boring(l) || printed >= depth) continue;
                std::fprintf(out, "      %s\n", Shortened(l).c_str());
                ++printed;
            }
        }
    }
}
#else
// Without glibc these keep callers compiling and linking; Count and Bytes still work.
void AllocCounter::StartTracing() {}
void AllocCounter::StopTracing() {}
void AllocCounter::ResumeTracing() {}
void AllocCounter::StartTracingFirstOnly() {}
void AllocCounter::ArmTrace() {}
uint64_t AllocCounter::TracedCount() { return 0; }
void AllocCounter::PrintTraces(FILE* out, int, int, const char*) {
    std::fprintf(out, "allocation traces need glibc\n");
}
#endif

#if defined(__GLIBC__)
// glibc's own entry points: malloc below forwards to them, and operator new uses them
// directly so one allocation counts once.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);

// Defined in the program itself, this takes the place of libc's malloc, so C code and libraries
// that call malloc are counted too.
void* malloc(size_t size) {
    Note(size);
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    Note(n * size);
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    // Counted as a new allocation of the full new size, even if the block grows in place: going
    // from 100 to 150 bytes adds one allocation and 150 bytes.
    Note(size);
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
namespace {
// Does not count, as CountedNew has already done so. A size of 0 asks for one byte because
// operator new must return a non-null pointer for it as well.
inline void* RawAlloc(size_t size) { return __libc_malloc(size ? size : 1); }
inline void RawFree(void* p) { __libc_free(p); }
// Blocks from __libc_memalign can go to __libc_free, so aligned and plain memory share RawFree.
inline void* RawAligned(size_t size, size_t align) { return __libc_memalign(align, size ? size : 1); }
}  // namespace
#else
namespace {
// Here malloc is not replaced, so the counting happens in this function and direct calls to malloc
// go uncounted.
inline void* RawAlloc(size_t size) {
    Note(size);
    return std::malloc(size ? size : 1);
}
inline void RawFree(void* p) { std::free(p); }
inline void* RawAligned(size_t size, size_t align) {
    Note(size);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at alignment 64 become 128. A
    // size of 0 rounds to 0, and then one full alignment unit is requested.
    size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded ? rounded : align);
}
}  // namespace
#endif

namespace {
// Serves the plain forms of operator new. As the standard asks, a failed attempt calls the
// installed new handler, which may free memory, and tries again; with no handler it throws.
void* CountedNew(size_t size) {
#if defined(__GLIBC__)
    // Outside the loop, so that retries count as one allocation.
    Note(size);
#endif
    for (;;) {
        if (void* p = RawAlloc(size)) return p;
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}
void* CountedAlignedNew(size_t size, std::align_val_t align) {
#if defined(__GLIBC__)
    Note(size);
#endif
    if (void* p = RawAligned(size, size_t(align))) return p;
    throw std::bad_alloc();
}
}  // namespace

// The forms of new and delete are replaced together, so that a block always goes back to the
// allocator it came from.
void* operator new(size_t size) { return CountedNew(size); }
void* operator new[](size_t size) { return CountedNew(size); }
// Catches everything, not just bad_alloc: a new handler may throw something else, and an exception
// leaving a noexcept function ends the program.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(size_t size, std::align_val_t a) { return CountedAlignedNew(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return CountedAlignedNew(size, a); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return CountedAlignedNew(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return CountedAlignedNew(size, a);
    } catch (...) {
        return nullptr;
    }
}

// Freeing is not counted. The forms below ignore size and alignment, since the allocator finds the
// block from its pointer alone, and a null pointer is accepted.
void operator delete(void* p) noexcept { RawFree(p); }
void operator delete[](void* p) noexcept { RawFree(p); }
void operator delete(void* p, size_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t) noexcept { RawFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { RawFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { RawFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { RawFree(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { RawFree(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { RawFree(p); }
