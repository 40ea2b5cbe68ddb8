#include "media/package_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace media {
namespace {

// Package names come from the module table; refuse anything that could
// reach outside the package directory.
bool plainName(const std::string& n) {
  if (n.empty() || n.size() > 64) return false;
  for (char c : n) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

FilePackageSource::FilePackageSource(std::string dir) : dir_(std::move(dir)) {}

std::optional<std::string> FilePackageSource::read(const std::string& package) {
  if (!plainName(package)) return std::nullopt;
  std::ifstream in(std::filesystem::path(dir_) / (package + ".json"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(ss).str();
}

std::string defaultPackageDir() {
  if (const char* env = std::getenv("MENAGERIE_PACKAGES"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "packages";
  // The build tree keeps them beside the program; an install under <prefix>/share.
  auto beside = exe.parent_path() / "packages";
  if (std::filesystem::is_directory(beside, ec)) return beside.string();
  auto installed = (exe.parent_path() / ".." / "share" / "menagerie").lexically_normal();
  if (std::filesystem::is_directory(installed, ec)) return installed.string();
  return beside.string();
}

}  // namespace media
