#include "Support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_count{0};
std::atomic<uint64_t> g_bytes{0};

inline void Note(size_t size) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
}
}  // namespace

uint64_t AllocCounter::Count() { return g_count.load(std::memory_order_relaxed); }
uint64_t AllocCounter::Bytes() { return g_bytes.load(std::memory_order_relaxed); }
void AllocCounter::Reset() {
    g_count.store(0, std::memory_order_relaxed);
    g_bytes.store(0, std::memory_order_relaxed);
}

#if defined(__GLIBC__)
// glibc's own entry points: malloc below forwards to them, and operator new uses them
// directly so one allocation counts once.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t size) {
    Note(size);
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    Note(n * size);
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    Note(size);
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
namespace {
inline void* RawAlloc(size_t size) { return __libc_malloc(size ? size : 1); }
inline void RawFree(void* p) { __libc_free(p); }
inline void* RawAligned(size_t size, size_t align) { return __libc_memalign(align, size ? size : 1); }
}  // namespace
#else
namespace {
inline void* RawAlloc(size_t size) {
    Note(size);
    return std::malloc(size ? size : 1);
}
inline void RawFree(void* p) { std::free(p); }
inline void* RawAligned(size_t size, size_t align) {
    Note(size);
    size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded ? rounded : align);
}
}  // namespace
#endif

namespace {
void* CountedNew(size_t size) {
#if defined(__GLIBC__)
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

void* operator new(size_t size) { return CountedNew(size); }
void* operator new[](size_t size) { return CountedNew(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try { return CountedNew(size); } catch (...) { return nullptr; }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try { return CountedNew(size); } catch (...) { return nullptr; }
}
void* operator new(size_t size, std::align_val_t a) { return CountedAlignedNew(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return CountedAlignedNew(size, a); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try { return CountedAlignedNew(size, a); } catch (...) { return nullptr; }
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try { return CountedAlignedNew(size, a); } catch (...) { return nullptr; }
}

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
