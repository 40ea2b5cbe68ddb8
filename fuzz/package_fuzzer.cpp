// libFuzzer entry: any bytes either read as a package or fail with
// std::runtime_error; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "stage/library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    auto lib = stage::readPackage("common", bytes);
    if (!lib) std::abort();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
