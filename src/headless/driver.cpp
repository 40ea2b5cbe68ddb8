/*
 * Runs the app from a text script on a virtual clock. run() builds the devices and the runtime,
 * starts the app and hands each input line to a Script, which splits it into words, checks them
 * and drives the runtime or prints what it finds. Time moves only through commands that tick, so a
 * tap or release shows its timed effects after a later tick. A malformed command throws BadCommand
 * and ends the run with status 2, while a failed expect or screenshot is remembered and gives
 * status 1 at the end.
 */
#include "headless/driver.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "headless/devices.h"
#include "headless/tree_text.h"
#include "media/screenshot.h"

namespace headless {

namespace {

// A token as it can be shown in one error line (control bytes escaped).
std::string printable(const std::string& s) {
  std::string out;
  // Unsigned, so that bytes of UTF-8 text above 127 do not turn negative and count as control
  // bytes. An escape byte, 0x1b, comes out as \x1b.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

// Key names a script may press: the device's two keys and plain keyboard keys.
bool knownKey(const std::string& k) {
  static const char* names[] = {"back", "search", "menu",  "enter", "escape", "space",
                                "tab",  "left",   "right", "up",    "down"};
  for (const char* n : names)
    if (k == n) return true;
  // Single characters are lower-case letters and digits only; "A" is refused.
  return k.size() == 1 && ((k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9'));
}

// Thrown while a command's words are read and caught in run(), which adds the line number.
struct BadCommand {
  std::string why;
};

// Carries out one line at a time on a runtime it does not own. args_ and rest_ belong to the
// current line; the clock and the failed flag last for the whole script.
class Script {
 public:
  Script(stage::Runtime& rt, std::ostream& out) : rt_(rt), out_(out) {}

  // Returns false when the run ends (quit or the app asked to exit).
  bool line(const std::string& text);
  bool failed() const { return failed_; }
  std::optional<int> exitCode() const { return rt_.quitRequested(); }

 private:
  // The whole token must be a plain decimal number ("-12", "3.5", ".5"):
  // no hex, no exponent, no trailing bytes (a NUL included).
  double number(size_t i) const {
    if (i >= args_.size()) throw BadCommand{"missing argument"};
    const std::string& s = args_[i];
    if (!plainDecimal(s)) throw BadCommand{"bad number " + printable(s)};
    double v = std::strtod(s.c_str(), nullptr);
    // Up to 32 digits pass the form check, which can still mean a value near 1e32, so the size is
    // limited here.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) throw BadCommand{"bad number " + printable(s)};
    return v;
  }
  int count(size_t i) const {
    // "2.0" is accepted as 2. The upper limit also keeps the conversion to int in range.
    double v = number(i);
    if (v < 0 || v != std::floor(v) || v > 1e7) throw BadCommand{"bad number " + args_[i]};
    return int(v);
  }
  static bool plainDecimal(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
      if (s[i] >= '0' && s[i] <= '9')
        digits = true;
      else if (s[i] == '.' && !point)
        point = true;
      else
        return false;
    }
    // A lone sign or point has no digit and is refused.
    return digits && s.size() <= 32;
  }
  const std::string& word(size_t i) const {
    if (i >= args_.size()) throw BadCommand{"missing argument"};
    return args_[i];
  }
  // n is how many words the command may have; the first one beyond that is named in the error.
  void noMore(size_t n) const {
    if (args_.size() > n) throw BadCommand{"unexpected argument " + args_[n]};
  }
  // Returns false if the app quit during the ticks.
  bool ticks(int n) {
    for (int i = 0; i < n; ++i) {
      rt_.tick();
      if (rt_.quitRequested()) return false;
    }
    // Brings the script's clock level with the runtime, so a later wait counts from here.
    clockMs_ = rt_.nowMs();
    return true;
  }
  bool waitMs(double ms) {
    // Adds to the script's own clock, so the part of a wait shorter than a tick is kept. If a tick
    // lasted 40 ms, a wait of 30 would run none and a second one, reaching 60, would run one.
    clockMs_ = std::max(clockMs_, rt_.nowMs()) + ms;
    // A tick runs once the time at its end has been reached; the small allowance absorbs rounding.
    while ((rt_.ticks() + 1) * 1000.0 / stage::kTicksPerSecond <= clockMs_ + 1e-6) {
      rt_.tick();
      if (rt_.quitRequested()) return false;
    }
    return true;
  }
  void tap(double x, double y) {
    rt_.pointerDown(x, y);
    rt_.pointerUp(x, y);
  }
  bool drag(double x1, double y1, double x2, double y2, int n) {
    rt_.pointerDown(x1, y1);
    // Zero steps count as one, which also avoids a division by zero. Four steps from x 0 to 100
    // stop at 25, 50, 75 and 100, so the last move is on the target before the release.
    n = std::max(1, n);
    for (int i = 1; i <= n; ++i) {
      double t = double(i) / n;
      rt_.pointerMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
      // If the app quits on the way, the pointer is never lifted; the run ends there anyway.
      if (!ticks(1)) return false;
    }
    rt_.pointerUp(x2, y2);
    return true;
  }
  void expect();
  void dump();

  stage::Runtime& rt_;
  std::ostream& out_;
  std::vector<std::string> args_;
  std::string rest_;  // the text after the command word
  double clockMs_ = 0;
  bool failed_ = false;
};

void Script::dump() {
  std::string path = "/";
  int depth = -1;
  size_t i = 0;
  // The path is optional and known by its slash, so "dump 2" means the whole stage with depth 2. A
  // depth of -1 can only be the default, as count() refuses negatives.
  if (i < args_.size() && !args_[i].empty() && args_[i][0] == '/') path = args_[i++];
  if (i < args_.size()) depth = count(i++);
  noMore(i);
  stage::DisplayObject* o = resolvePath(rt_.stage(), path);
  if (!o) return;  // no such subtree: nothing to print
  std::vector<std::string> lines;
  dumpTree(*o, depth, lines);
  for (auto& l : lines) out_ << l << "\n";
}

void Script::expect() {
  const std::string& path = word(0);
  const std::string& prop = word(1);
  // VALUE: the rest of the line after PROP, surrounding quotes stripped.
  std::string value;
  {
    // Works on the raw text because splitting into words would lose the blanks inside a value. For
    // a line ending in: title text "a  b", the steps hop over title and text and stop at the
    // opening quote.
    size_t pos = rest_.find_first_not_of(" \t");
    pos = rest_.find_first_of(" \t", pos);  // after PATH
    pos = rest_.find_first_not_of(" \t", pos);
    pos = rest_.find_first_of(" \t", pos);  // after PROP
    if (pos != std::string::npos) pos = rest_.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) throw BadCommand{"missing argument"};
    value = rest_.substr(pos);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    // Done after the trailing blanks are cut, so blanks inside the quotes survive and "" stands
    // for an empty value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
  }
  stage::DisplayObject* o =
      path[0] == '/' ? resolvePath(rt_.stage(), path) : findTappable(rt_.stage(), path);
  // A name findTappable does not find can still be checked: the last match of findAll is taken.
  if (!o && path[0] != '/') {
    auto all = findAll(rt_.stage(), path);
    if (!all.empty()) o = all.back();
  }
  std::string got;
  if (!o)
    got = "none";
  else if (!propertyText(*o, prop, got))
    got = "none";
  // A missing object and an unreadable property both give "none", which is not accepted as a
  // match.
  if (o && got != "none" && propertyMatches(prop, got, value)) {
    out_ << "ok\n";
  } else {
    // The script goes on after a failure, so one run can report several.
    failed_ = true;
    out_ << "FAIL " << path << " " << prop << " expected " << value << " got " << got << "\n";
  }
}

bool Script::line(const std::string& text) {
  std::string t = text;
  // Lets scripts with CRLF line ends through.
  if (!t.empty() && t.back() == '\r') t.pop_back();
  size_t start = t.find_first_not_of(" \t");
  if (start == std::string::npos || t[start] == '#') return true;
  std::istringstream ss(t.substr(start));
  std::string cmd;
  ss >> cmd;
  rest_.clear();
  std::getline(ss, rest_);
  args_.clear();
  {
    std::istringstream as(rest_);
    std::string a;
    while (as >> a) {
      // The sign must begin a word: "tick 3 # pause" leaves just 3, while "a#b" stays whole. In
      // echo and expect it is ordinary text.
      if (a[0] == '#' && cmd != "echo" && cmd != "expect") break;  // trailing comment
      args_.push_back(a);
    }
  }

  if (cmd == "press" || cmd == "move" || cmd == "release" || cmd == "tap") {
    // All words are read and counted before the runtime is touched, so a bad line has no partial
    // effect.
    double x = number(0), y = number(1);
    noMore(2);
    if (cmd == "press")
      rt_.pointerDown(x, y);
    else if (cmd == "move")
      rt_.pointerMove(x, y);
    else if (cmd == "release")
      rt_.pointerUp(x, y);
    else
      tap(x, y);
  } else if (cmd == "tapon") {
    const std::string& name = word(0);
    noMore(1);
    // A name that is not found prints a miss but does not fail the run; a script that relies on
    // the tap needs an expect after it.
    if (auto* o = findTappable(rt_.stage(), name)) {
      auto c = o->stageBounds().centre();
      tap(c.x, c.y);
    } else {
      out_ << "miss " << name << "\n";
    }
  } else if (cmd == "drag") {
    double x1 = number(0), y1 = number(1), x2 = number(2), y2 = number(3);
    int n = count(4);
    noMore(5);
    if (!drag(x1, y1, x2, y2, n)) return false;
  } else if (cmd == "dragto") {
    const std::string& a = word(0);
    const std::string& b = word(1);
    int n = count(2);
    noMore(3);
    auto* from = findTappable(rt_.stage(), a);
    auto* to = findTappable(rt_.stage(), b);
    if (!from) out_ << "miss " << a << "\n";
    if (!to) out_ << "miss " << b << "\n";
    if (from && to) {
      // Both centres are fixed before the pointer goes down, since the drag may move the objects.
      auto p = from->stageBounds().centre(), q = to->stageBounds().centre();
      if (!drag(p.x, p.y, q.x, q.y, n)) return false;
    }
  } else if (cmd == "swipe") {
    const std::string& dir = word(0);
    int ox = 0, oy = 0;
    if (dir == "left")
      ox = -1;
    else if (dir == "right")
      ox = 1;
    else if (dir == "up")
      oy = -1;
    else if (dir == "down")
      oy = 1;
    else
      throw BadCommand{"bad direction " + dir};
    // Without coordinates the swipe starts at the runtime's current pointer; giving x without y is
    // an error.
    stage::Point p = rt_.pointer();
    if (args_.size() > 1) {
      p = {number(1), number(2)};
      noMore(3);
    }
    rt_.swipe(ox, oy, p.x, p.y);
  } else if (cmd == "tick") {
    int n = args_.empty() ? 1 : count(0);
    noMore(1);
    if (!ticks(n)) return false;
  } else if (cmd == "wait") {
    double ms = number(0);
    noMore(1);
    // Same bound as `tick`: ten million ticks.
    if (ms < 0 || ms > 1e7 * 1000.0 / stage::kTicksPerSecond)
      throw BadCommand{"bad number " + args_[0]};
    if (!waitMs(ms)) return false;
  } else if (cmd == "key") {
    const std::string& k = word(0);
    noMore(1);
    if (!knownKey(k)) throw BadCommand{"unknown key " + printable(k)};
    rt_.key(k);
  } else if (cmd == "dump") {
    dump();
  } else if (cmd == "find") {
    const std::string& name = word(0);
    noMore(1);
    auto all = findAll(rt_.stage(), name);
    for (auto* o : all) out_ << dumpLine(*o) << "\n";
  } else if (cmd == "sounds") {
    noMore(0);
    for (auto& ch : rt_.channels()) out_ << soundLine(*ch) << "\n";
  } else if (cmd == "expect") {
    expect();
  } else if (cmd == "screenshot") {
    const std::string& file = word(0);
    double scale = args_.size() > 1 ? number(1) : 1.0;
    noMore(2);
    // The default of 1.0 is in range, so this can only fail for a given scale and args_[1] exists.
    if (scale <= 0 || scale > 8) throw BadCommand{"bad number " + args_[1]};
    std::string err;
    if (!media::screenshot(rt_.stage(), file, scale, &err)) {
      // A picture that was asked for and not made fails the run, like an expect.
      failed_ = true;
      out_ << "screenshot failed: " << err << "\n";
    }
  } else if (cmd == "echo") {
    size_t p = rest_.find_first_not_of(" \t");
    out_ << (p == std::string::npos ? "" : rest_.substr(p)) << "\n";
  } else if (cmd == "quit") {
    noMore(0);
    // Ends the script without asking the runtime to quit, so run() prints no exit line.
    return false;
  } else {
    throw BadCommand{"unknown command " + printable(cmd)};
  }
  // Any command may have made the app quit, so this is asked after each one.
  return !rt_.quitRequested();
}

}  // namespace

int run(const Options& o, StartApp startApp, std::istream& in, std::ostream& out) {
  // Declared before the runtime, so the devices are destroyed after the runtime that points to
  // them.
  HeadlessDevices devices = makeDevices();
  stage::Runtime rt(devices.devices());
  rt.setDeterministicLoads(true);
  // Without a given seed a fixed one is used, so the same script meets the same random numbers
  // each time.
  rt.seed(o.seedGiven ? o.seed : 0);
  // Set before the app starts, so trace lines from the start are written too.
  rt.setTraceSink([&out](const std::string& line) {
    out << "trace: " << line << "\n" << std::flush;
  });
  if (startApp) startApp(rt, o.lang);
  Script script(rt, out);
  std::string text;
  int lineNo = 0;
  // The app may quit while starting, as when a package is missing; then no line is read.
  bool going = !rt.quitRequested();
  while (going && std::getline(in, text)) {
    ++lineNo;
    try {
      going = script.line(text);
    } catch (const BadCommand& b) {
      out << "error: line " << lineNo << ": " << b.why << "\n" << std::flush;
      return 2;
    }
    // Flushed after each line, so a program feeding commands through a pipe can read each answer
    // before sending the next.
    out << std::flush;
  }
  if (auto code = rt.quitRequested()) {
    out << "exit " << *code << "\n" << std::flush;
    // A failed check outranks the app's own code: an app that exits with 0 after a failed expect
    // still gives 1.
    return script.failed() ? 1 : *code;
  }
  return script.failed() ? 1 : 0;
}

int run(const Options& o, StartApp startApp) {
  if (o.script.empty() || o.script == "-") return run(o, startApp, std::cin, std::cout);
  std::error_code ec;
  std::ifstream f;
  // A directory is never opened, so it ends in the same "cannot read" error as a missing file.
  if (!std::filesystem::is_directory(o.script, ec)) f.open(o.script);
  if (!f.is_open() || !f) {
    std::cout << "error: line 0: cannot read " << o.script << "\n";
    return 2;
  }
  return run(o, startApp, f, std::cout);
}

}  // namespace headless
