// One libFuzzer executable per target: COILFIRE_FUZZ_TARGET names the entry point.
#include "fuzz/FuzzTargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::COILFIRE_FUZZ_TARGET(data, size);
}
