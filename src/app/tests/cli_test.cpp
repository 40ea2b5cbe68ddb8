/*
 * Tests the command line at two levels. The first tests call the parser and the usage text
 * directly and compare fields and messages; the later ones run the built program through a shell
 * with runApp and look at its exit status and first output line. The start-up test also gives the
 * program a damaged copy of the packages through its environment.
 */
#include "app/cli.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Action = app::CommandLine::Action;

TEST(CommandLine, FlagsAndTheirValues) {
  auto c =
      app::parseCommandLine({"--headless", "--lang", "es-AR", "--seed", "42", "--script", "-"});
  EXPECT_EQ(c.action, Action::run);
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.lang, "es-AR");
  EXPECT_TRUE(c.langGiven);
  EXPECT_EQ(c.seed, 42u);
  EXPECT_TRUE(c.seedGiven);
  EXPECT_EQ(c.script, "-");

  // The largest 64-bit seed must pass, while the table of bad values holds the number one above
  // it.
  c = app::parseCommandLine({"--windowed", "--trace", "--seed", "18446744073709551615"});
  EXPECT_TRUE(c.windowed && c.trace && !c.headless && !c.langGiven);
  EXPECT_EQ(c.seed, UINT64_MAX);

  c = app::parseCommandLine({"--sound", "Clac", "out.wav", "--help"});
  EXPECT_EQ(c.action, Action::sound);  // everything after --sound is the sound tool's
  EXPECT_EQ(c.soundArgs, (std::vector<std::string>{"Clac", "out.wav", "--help"}));

  // Help wins although another flag with its value came first.
  EXPECT_EQ(app::parseCommandLine({"--lang", "de", "--help"}).action, Action::help);
  EXPECT_EQ(app::parseCommandLine({"-h"}).action, Action::help);
  EXPECT_EQ(app::parseCommandLine({"--version"}).action, Action::version);
}

TEST(CommandLine, BadFlagsAndValuesAreOneClearLine) {
  // The two seed messages tell where a value was stopped. "-5" and the empty word are refused as
  // values, so they read as missing; "x" and "0x10" get as far as parseSeed.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--fullscreen"}, "unknown flag '--fullscreen'"},
      {{"windowed"}, "unknown flag 'windowed'"},
      {{"--lang"}, "--lang needs a language code"},
      {{"--lang", "--windowed"}, "--lang needs a language code"},
      {{"--seed"}, "--seed needs a number"},
      {{"--seed", ""}, "--seed needs a number"},
      {{"--seed", "x"}, "--seed: not a number from 0 to 18446744073709551615: 'x'"},
      {{"--seed", " 5"}, "--seed: not a number from 0 to 18446744073709551615: ' 5'"},
      {{"--seed", "0x10"}, "--seed: not a number from 0 to 18446744073709551615: '0x10'"},
      {{"--seed", "18446744073709551616"},
       "--seed: not a number from 0 to 18446744073709551615: '18446744073709551616'"},
      {{"--seed", "-5"}, "--seed needs a number"},
      {{"--headless", "--script"}, "--script needs a file, or - for standard input"},
  };
  for (const auto& c : cases) {
    auto r = app::parseCommandLine(c.args);
    EXPECT_EQ(r.action, Action::error) << c.args[0];
    EXPECT_EQ(r.error, c.error) << c.args[0];
  }
}

TEST(CommandLine, UsageNamesEveryFlagAndAnExample) {
  std::string u = app::usageText();
  for (const char* flag : {"--windowed", "--lang", "--seed", "--trace", "--headless", "--script",
                           "--sound", "--help", "--version", "example:"})
    EXPECT_NE(u.find(flag), std::string::npos) << flag;
}

// The real program: status and first line on each stream.
struct Ran {
  // -1 when the program could not be started or did not exit normally.
  int status;
  // Without its newline, and cut at 511 characters by the read buffer.
  std::string firstLine;
};
// Runs the program with args as shell text, so "--seed x" becomes two words; env is a NAME=value
// prefix that holds for this one command.
Ran runApp(const std::string& args, bool stderrOnly, const std::string& env = "") {
  // The order of the redirections matters: stderr is first pointed at the pipe, then stdout is
  // dropped. The other way round both would end in /dev/null.
  std::string cmd = env + " " + std::string(MENAGERIE_EXE) + " " + args +
                    (stderrOnly ? " 2>&1 >/dev/null" : " 2>/dev/null");
  FILE* p = ::popen(cmd.c_str(), "r");
  std::array<char, 512> buf{};
  std::string first;
  if (p && std::fgets(buf.data(), int(buf.size()), p)) first = buf.data();
  // Reads the rest away, so the program is not cut off by a closed pipe while still writing, which
  // would change its status.
  while (p && std::fgets(buf.data(), int(buf.size()), p)) {
  }
  int st = p ? ::pclose(p) : -1;
  if (!first.empty() && first.back() == '\n') first.pop_back();
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, first};
}

TEST(CommandLine, TheProgramAnswersAndExits) {
  struct Case {
    const char* args;
    bool stderrOnly;
    int status;
    const char* first;
  } cases[] = {
      {"--help", false, 0, "usage: menagerie [--windowed] [--lang CODE] [--seed N] [--trace]"},
      {"--version", false, 0, "menagerie " MENAGERIE_VERSION},
      {"--seed x", true, 2, "menagerie: --seed: not a number from 0 to 18446744073709551615: 'x'"},
      {"--lang", true, 2, "menagerie: --lang needs a language code"},
      {"--bogus", true, 2, "menagerie: unknown flag '--bogus'"},
  };
  for (const auto& c : cases) {
    auto r = runApp(c.args, c.stderrOnly);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.firstLine, c.first) << c.args;
  }
}

// Without the menu's packages the app says which file and how to repair it,
// and stops with status 1, in the window as well as headless.
TEST(StartUp, ABrokenHubOrCommonPackageStopsWithOneLine) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("menagerie_pkgs_" + std::to_string(::getpid()));
  for (const char* broken : {"hub", "common"}) {
    // Starting from a fresh copy each round undoes the previous damage, so just one package is
    // broken at a time.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(MENAGERIE_PACKAGE_DIR))
      fs::copy(e.path(), dir / e.path().filename());
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the program starts.
    std::ofstream(dir / (std::string(broken) + ".json"), std::ios::trunc) << "{\"broken";
    // With an empty script, a start that wrongly succeeded would end at once with status 0 instead
    // of waiting for input.
    auto r = runApp("--headless --script /dev/null", true, "MENAGERIE_PACKAGES=" + dir.string());
    EXPECT_EQ(r.status, 1) << broken;
    // rfind from position 0 equal to 0 means "begins with"; the details after this prefix are left
    // open.
    EXPECT_EQ(r.firstLine.rfind("menagerie cannot start: " + (dir / broken).string() +
                                    ".json is missing or damaged",
                                0),
              0u)
        << r.firstLine;
  }
  fs::remove_all(dir);
}

}  // namespace
