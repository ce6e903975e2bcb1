// libFuzzer's entry for one target, chosen at build time (NUVELTA_FUZZ_TARGET).
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::NUVELTA_FUZZ_TARGET(data, size);
    return 0;
}
