#pragma once
// The asset compiler: source packages (<name>.art.json plus our SVGs) in,
// compiled packages (symbols plus every picture they use) out.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace artc {

struct Icon {
  std::string body;
  double left = 0, top = 0, width = 16, height = 16;
  bool hFlip = false, vFlip = false;
  int rotate = 0;
};

// One Iconify JSON file (icons, aliases, default sizes).
class IconSet {
 public:
  // Throws std::runtime_error when the file is missing or broken.
  static std::shared_ptr<IconSet> load(const std::string& path);
  static std::shared_ptr<IconSet> parse(const std::string& text);
  std::optional<Icon> find(const std::string& name) const;
  size_t size() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

struct SourcePackage {
  std::string name;  // "sapitos" for sapitos.art.json
  std::string file;  // path of the .art.json
  std::string dir;   // its art directory
};

struct Options {
  // Icon files; loaded once, only when a package uses that prefix.
  std::string notoJson, flagsJson;
  // Prefix cut from file names in messages (the source tree).
  std::string root;
};

struct Result {
  std::map<std::string, std::string> packages;  // name -> compiled JSON text
  std::vector<std::string> errors;              // "file: symbol NAME: problem"
  bool ok() const { return errors.empty(); }
};

// Every <name>.art.json directly inside the given directories.
std::vector<SourcePackage> findPackages(const std::vector<std::string>& dirs);

// Compiles all packages together: symbol references resolve within a
// package and then in the package "common".
Result compile(const std::vector<SourcePackage>& packages, const Options& opts);

}  // namespace artc
