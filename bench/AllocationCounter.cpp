// The benchmark binary counts every heap allocation, so figures can report allocations per frame.
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Replaces the global operator new and delete for the binary, so that memory comes from malloc and
// goes back through free. The new forms shown here bump one relaxed counter on the way, and while
// tracing is on they also write the caller's stack to descriptor 2.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_trace{false};
// Breaks the recursion when tracing allocates; being per thread, it leaves other threads' traces
// alone.
thread_local bool t_tracing = false;

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (!g_trace.load(std::memory_order_relaxed) || t_tracing) return;
    // The trace may allocate itself (the unwinder loads on first use); that one is not traced.
    t_tracing = true;
    void* frames[64];
    const int n = backtrace(frames, 64);
    static const char kHeader[] = "---- allocation\n";
    (void)!write(2, kHeader, sizeof kHeader - 1);
    // Writes straight to the descriptor, where backtrace_symbols would return a malloc'd array.
    backtrace_symbols_fd(frames, n, 2);
    t_tracing = false;
}

}  // namespace

std::uint64_t sv::bench::Allocations() { return g_allocations.load(std::memory_order_relaxed); }

void sv::bench::TraceAllocations(bool on) { g_trace.store(on, std::memory_order_relaxed); }

bool sv::bench::TraceRequested() {
    const char* value = std::getenv("STORMVALE_BENCH_TRACE_ALLOCATIONS");
    return value && value[0] == '1';
}

void* operator new(std::size_t size) {
    Count();
    // malloc(0) may return null, which would look like exhaustion, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards without calling Count, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
