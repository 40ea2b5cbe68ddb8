#pragma once
// The command line: flags in, what to do out. No side effects, so every flag
// and every bad value is checked in a table test.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  enum class Action { run, help, version, sound, error };
  Action action = Action::run;
  bool headless = false, windowed = false, trace = false;
  std::string lang;  // empty: take the locale's
  bool langGiven = false;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string script = "-";
  std::vector<std::string> soundArgs;  // what follows --sound
  std::string error;                   // one line, for Action::error
};

CommandLine parseCommandLine(const std::vector<std::string>& args);  // args without argv[0]

// The usage text (every flag, one example); ends with a newline.
std::string usageText();

// A seed is 1 to 20 decimal digits that fit 64 bits; nothing else.
bool parseSeed(const std::string& text, uint64_t& out);

}  // namespace app
