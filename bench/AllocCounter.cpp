// Every benchmark binary links this file: the global operator new counts, so a
// benchmark can report heap allocations per frame or per step.
#include "AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed order is enough because the total is only a tally and no other data is published through
// it. It goes up before the memory is requested, so a failed allocation counts too, and deletes
// never lower it.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_trace{false};
// Per thread, so a trace running on one thread doesn't silence allocations made meanwhile on
// another.
thread_local bool t_inTrace = false;
constexpr int kTraceDepth = 24;  // frames of a traced allocation's call stack

// Works only with stack buffers and raw writes to descriptor 2, since a string or stream here
// could call operator new again.
void trace(std::size_t size) {
    if (!g_trace.load(std::memory_order_relaxed) || t_inTrace) return;
    t_inTrace = true;  // backtrace may allocate on its first call
    void* frames[kTraceDepth];
    int n = backtrace(frames, kTraceDepth);
    char line[64];
    int len = 0;
    const char* head = "ALLOC ";
    while (head[len]) line[len] = head[len], ++len;
    char digits[24];
    int d = 0;
    // Digits come out lowest first and the next loop reverses them: 480 is stored as 0, 8, 4 and
    // written as 480. The do-while gives size 0 its one digit.
    do digits[d++] = static_cast<char>('0' + size % 10), size /= 10; while (size && d < 20);
    while (d) line[len++] = digits[--d];
    line[len++] = '\n';
    (void)!write(2, line, static_cast<std::size_t>(len));
    // Unlike backtrace_symbols, this writes straight to the descriptor and returns no malloc'd
    // array.
    backtrace_symbols_fd(frames, n, 2);
    t_inTrace = false;
}
}  // namespace

namespace gr::bench {
std::uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void traceAllocations(bool on) { g_trace.store(on, std::memory_order_relaxed); }
}  // namespace gr::bench

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    trace(size);
    // malloc(0) may return null, which would look like exhaustion here, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Forwards without counting, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }

void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    trace(size);
    std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
