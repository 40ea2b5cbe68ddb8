#pragma once
// A seeded random child for the whole app: it opens every activity the hub
// offers (and the sub-activities of picker menus), taps, drags, swipes,
// long-presses, presses Back and Search, dismisses overlays, changes the
// language and goes back with the back control, never touching the exit
// button. After every step it checks that the app still holds together:
// alive, at most one activity over the menu, only finite positions and
// scales; after every close, that nothing of the activity lives on (objects,
// timers, tweens, tick and stage listeners, sounds, late trace lines) and
// that the menu opens things again.
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace monkey {

struct Options {
  uint64_t seed = 1;
  uint64_t events = 20000;
  std::string lang = "en";
  bool verbose = false;           // every step on stdout
  std::vector<std::string> only;  // hub activities to open (empty: all)
};

struct Failure {
  uint64_t step;  // replay with the same seed and this many events
  std::string what;
};

struct Result {
  uint64_t events = 0, ticks = 0;
  int visits = 0, restarts = 0;
  std::set<std::string> hubButtons, unregistered, hubReached, subReached;
  std::vector<Failure> failures;
};

// Runs the app headless on a fresh runtime (several runs in one process are fine).
Result run(const Options&);

// The summary; returns the exit status (0 without failures).
int printReport(const Options&, const Result&, std::FILE* out);

}  // namespace monkey
