/*
 * Reads packages by bare name from a scratch directory, then checks that an environment variable
 * overrides the default directory.
 */
#include "media/package_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(PackageFiles, ReadsPlainNamesOnly) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pkgfiles_" + std::to_string(::getpid()));
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "uno.json") << "{\"a\":1}";
  // This file and the one beside the directory really exist, so sub/dos and ../fuera must fail for
  // their names, not for want of a file.
  std::ofstream(dir / "sub" / "dos.json") << "{}";
  std::ofstream(dir.parent_path() / "fuera.json") << "{}";
  media::FilePackageSource src(dir.string());
  EXPECT_EQ(src.read("uno"), std::optional<std::string>("{\"a\":1}"));
  for (const char* bad :
       {"nada", "", "sub/dos", "../fuera", "..", "uno.json", "/etc/passwd", "a\\b"}) {
    EXPECT_FALSE(src.read(bad)) << bad;
  }
  ::setenv("MENAGERIE_PACKAGES", dir.c_str(), 1);
  EXPECT_EQ(media::defaultPackageDir(), dir.string());
  ::unsetenv("MENAGERIE_PACKAGES");
  EXPECT_EQ(fs::path(media::defaultPackageDir()).filename(), "packages");
  fs::remove_all(dir);
  // It sits outside dir, so remove_all does not reach it.
  fs::remove(dir.parent_path() / "fuera.json");
}

}  // namespace
