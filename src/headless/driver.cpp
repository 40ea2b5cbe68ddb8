#include "headless/driver.h"

#include <iostream>

namespace headless {
int run(const Options& o, StartApp startApp, std::istream&, std::ostream&) {
  stage::Runtime rt;
  if (startApp) startApp(rt, o.lang);
  return 0;
}
int run(const Options& o, StartApp startApp) { return run(o, startApp, std::cin, std::cout); }
}  // namespace headless
