#pragma once
// Heap allocations counted by a replaced global operator new (benchmarks only).

#include <cstdint>

namespace gr::bench {

std::uint64_t allocationCount();

// While on, every allocation writes its call stack to stderr (finding the
// allocations a steady-state loop should not make; symbolise with addr2line).
void traceAllocations(bool on);

}  // namespace gr::bench
