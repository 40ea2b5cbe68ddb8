/*
 * Turns the argument words into a CommandLine in one pass from left to right. Plain flags set a
 * field and the scan goes on; help, version, sound and the first error end it at once, so later
 * words are not looked at. Flags that take a value consume the next word through a shared helper,
 * and seeds go through parseSeed.
 */
#include "app/cli.h"

namespace app {

// Writes out only on success; a refused text leaves the caller's value as it was.
bool parseSeed(const std::string& text, uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    uint64_t d = uint64_t(c - '0');
    // Tests v * 10 + d against the maximum without computing it, as the product could wrap. With v
    // = 1844674407370955161, d = 5 gives a limit equal to v and passes; d = 6 lowers the limit by
    // one and is refused.
    if (v > (UINT64_MAX - d) / 10) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}

std::string usageText() {
  return "usage: menagerie [--windowed] [--lang CODE] [--seed N] [--trace]\n"
         "       menagerie --headless [--lang CODE] [--seed N] [--script FILE|-]\n"
         "       menagerie --sound list | --sound NAME FILE.wav\n"
         "       menagerie --help | --version\n"
         "\n"
         "  --windowed        a 960x540 window instead of full screen\n"
         "  --lang CODE       the device language to start with (es, en, it, fr, de, pt, nl, ca "
         "...);\n"
         "                    without it the locale's; unknown codes give English\n"
         "  --seed N          seeds the random source (0 to 18446744073709551615)\n"
         "  --trace           writes the app's trace lines to stderr\n"
         "  --headless        no window, no sound card, a virtual clock; commands from\n"
         "  --script FILE|-   FILE or standard input (the default)\n"
         "  --sound list      lists the app's sounds\n"
         "  --sound NAME FILE.wav  writes one sound to a WAV file\n"
         "  --help            this text\n"
         "  --version         the version\n"
         "\n"
         "example: menagerie --windowed --lang es\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  // Returns a copy of c, so flags read before the error stay set in the result.
  auto fail = [&c](std::string why) {
    c.action = CommandLine::Action::error;
    c.error = std::move(why);
    return c;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A flag's value: the next word, which must not itself be a flag.
    auto value = [&](std::string& to) {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] == '-') {
        // "-" alone is a value: standard input for --script.
        if (!(i + 1 < args.size() && args[i + 1] == "-")) return false;
      }
      // Moves i onto the value, so the loop's own step then goes past it; a refused value leaves i
      // alone.
      to = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      c.action = CommandLine::Action::help;
      return c;
    } else if (a == "--version") {
      c.action = CommandLine::Action::version;
      return c;
    } else if (a == "--sound") {
      c.action = CommandLine::Action::sound;
      c.soundArgs.assign(args.begin() + long(i) + 1, args.end());
      return c;
    } else if (a == "--headless") {
      c.headless = true;
    } else if (a == "--windowed") {
      c.windowed = true;
    } else if (a == "--trace") {
      c.trace = true;
    } else if (a == "--lang") {
      // The helper lets a lone "-" through for --script, so it has to be turned down here.
      if (!value(c.lang) || c.lang == "-" || c.lang.empty())
        return fail("--lang needs a language code");
      c.langGiven = true;
    } else if (a == "--seed") {
      std::string v;
      if (!value(v)) return fail("--seed needs a number");
      if (!parseSeed(v, c.seed))
        return fail("--seed: not a number from 0 to 18446744073709551615: '" + v + "'");
      c.seedGiven = true;
    } else if (a == "--script") {
      if (!value(c.script) || c.script.empty())
        return fail("--script needs a file, or - for standard input");
    } else {
      return fail("unknown flag '" + a + "'");
    }
  }
  return c;
}

}  // namespace app
