#pragma once
#include <cstdint>

namespace sv::bench {

// Heap allocations made by the whole process so far (counted by the bench binary's operator new).
std::uint64_t Allocations();

// While on, every allocation also writes a stack trace to stderr, to find where a frame
// allocates. The stress figures switch it on around their measured frames when the environment
// sets STORMVALE_BENCH_TRACE_ALLOCATIONS=1.
void TraceAllocations(bool on);
bool TraceRequested();

}  // namespace sv::bench
