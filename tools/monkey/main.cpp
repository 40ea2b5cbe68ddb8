// monkey [--seed N] [--events N] [--lang CODE] [--only ID,ID..] [--verbose]
// A failure names the step it was seen at; the same seed with that many
// events and --verbose replays the run up to it, printing every step.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "monkey.h"

namespace {

bool number(const char* s, uint64_t& out) {
  if (!s || !*s || *s < '0' || *s > '9') return false;
  char* end = nullptr;
  out = std::strtoull(s, &end, 10);
  return end && !*end;
}

}  // namespace

int main(int argc, char** argv) {
  monkey::Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--seed" && hasValue && number(argv[i + 1], o.seed)) {
      ++i;
    } else if (a == "--events" && hasValue && number(argv[i + 1], o.events)) {
      ++i;
    } else if (a == "--lang" && hasValue) {
      o.lang = argv[++i];
    } else if (a == "--only" && hasValue) {
      std::stringstream ids(argv[++i]);
      for (std::string id; std::getline(ids, id, ',');)
        if (!id.empty()) o.only.push_back(id);
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      std::fprintf(
          stderr,
          "usage: monkey [--seed N] [--events N] [--lang CODE] [--only ID,ID..] [--verbose]\n");
      return 2;
    }
  }
  auto t0 = std::chrono::steady_clock::now();
  monkey::Result r = monkey::run(o);
  int status = monkey::printReport(o, r, stdout);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("time: %.1f s\n", s);
  return status;
}
