#pragma once
#include <cstdint>

namespace sv::bench {

// Heap allocations made by the whole process so far (counted by the bench binary's operator new).
std::uint64_t Allocations();

}  // namespace sv::bench
