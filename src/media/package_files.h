#pragma once
// Compiled art packages on disk: <dir>/<package>.json.
#include <optional>
#include <string>

#include "stage/device.h"

namespace media {

class FilePackageSource : public stage::PackageSource {
 public:
  explicit FilePackageSource(std::string dir);
  // None when the name is not a plain package name or the file is missing.
  std::optional<std::string> read(const std::string& package) override;

 private:
  std::string dir_;
};

// $MENAGERIE_PACKAGES, else <dir of /proc/self/exe>/packages (the build
// tree), else <dir of the program>/../share/menagerie (an install).
std::string defaultPackageDir();

}  // namespace media
