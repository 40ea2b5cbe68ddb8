#pragma once
// The garden: five visitors take turns, follow the finger, settle on a
// flower's bloom, and fly out while the next one comes in.

namespace flores {

struct Visitor {
  const char* symbol;  // also the instance name
  const char* sound;   // played on arrival, cutting the one before
  int settledFrame;    // frame of its `dentro` that shows it sitting
};

// The fixed cycle, in turn order; after the last comes the first again.
inline constexpr Visitor kVisitors[] = {{"Abeja", "sndAbeja", 4},
                                        {"Mariposa1", "sndMariposa", 6},
                                        {"Avispa", "sndAvispa", 5},
                                        {"Abejorro", "sndAbejorro", 4},
                                        {"Mariposa2", "sndMariposa", 6}};
inline constexpr int kTurns = 5;

struct Landing {
  const char* flower;  // the flower clip; its child `flor` is the bloom
  double x, y;         // where a visitor sits on it
};

// Tested in this order every tick: when several blooms touch the visitor,
// the last of them is where it lands.
inline constexpr Landing kLandings[] = {{"florblanca", 100, 365},  {"florroja", 250, 415},
                                        {"florverde", 388, 376},   {"florvioleta", 555, 360},
                                        {"flornaranja", 730, 370}, {"florpurpura", 867, 380}};

inline constexpr int kVisitorIndex = 8;  // the eight children below are the lower scene
inline constexpr double kFollowDivisor = 8;
inline constexpr double kLandSeconds = 0.1;
inline constexpr double kLeaveMs = 2500;  // settled, then off it goes
inline constexpr double kNextMs = 2501;   // and the next one comes in
inline constexpr double kFlyOutSeconds = 3;
inline constexpr double kOutY = -50, kOutLeftX = -85, kOutRightX = 1050;

}  // namespace flores
