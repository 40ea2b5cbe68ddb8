// Until the real package reader is part of the build, packages read as broken.
#include "stage/library.h"

#if !__has_include("package_reader.cpp")
#include <stdexcept>

namespace stage {
__attribute__((weak)) std::shared_ptr<Library> readPackage(const std::string& name,
                                                           const std::string&) {
  throw std::runtime_error("no package reader for " + name);
}
}  // namespace stage
#endif
