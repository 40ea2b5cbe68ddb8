#pragma once
// The scripted headless front: no window, no sound card, a virtual clock,
// commands on stdin or from a file, results on stdout. One command a line,
// `#` starts a comment line:
//   press|move|release|tap X Y        tapon NAME        drag X1 Y1 X2 Y2 N
//   dragto NAME TARGET N              swipe left|right|up|down [X Y]
//   tick [N]      wait MS             key back|search|NAME
//   dump [PATH] [DEPTH]               find NAME         sounds
//   expect PATH PROP VALUE            screenshot FILE.png [SCALE]
//   echo TEXT     quit
// Dump line: PATH [KIND] x= y= sx= sy= rot= alpha= visible= bounds=x0,y0,x1,y1
// then frame=N/M playing= (clips), text="..." (text), ct=... (non-identity).
#include <cstdint>
#include <iosfwd>
#include <string>

#include "headless/devices.h"
#include "stage/runtime.h"

namespace headless {

struct Options {
  std::string lang;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string script = "-";  // a file, or "-" for stdin
};

// Runs the app under the script; returns the exit status (0, 1 on a failed
// expect, 2 on a bad command).
int run(const Options&, StartApp startApp);

// Same, on given streams (tests).
int run(const Options&, StartApp startApp, std::istream& in, std::ostream& out);

}  // namespace headless
