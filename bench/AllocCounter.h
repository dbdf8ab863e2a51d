#pragma once
// Heap allocations counted by a replaced global operator new (benchmarks only).

#include <cstdint>

namespace gr::bench {

std::uint64_t allocationCount();

}  // namespace gr::bench
