#pragma once
// Counts heap allocations made through the global operator new in a benchmark binary.
#include <cstdint>

namespace bench {
std::uint64_t allocationCount();
}
