#pragma once
// Matching by dragging: six pieces in `contenedor`, each dragged onto its own
// target on the root. A right drop snaps the piece and locks it; a wrong one
// sends it home. After the sixth placement the replay control is offered; its
// tap sends every piece home and starts again. A game room gives only its
// table (the pairs and the few points where the games differ) and its art.
#include <memory>
#include <string>
#include <vector>

#include "shell/frame.h"
#include "stage/display.h"
#include "stage/geometry.h"
#include "stage/library.h"

namespace matching {

struct Pair {
  std::string piece;   // child of `contenedor`
  std::string target;  // child of the root
  stage::Point home;   // where a wrong drop or a replay sends it (container units)
  stage::Point snap;   // where it rests once placed
};

// What is tested against the target on a drop: the piece's box, or the box
// of its small hit marker `coso`.
enum class DropTest { pieceBox, hitMarker };
// How a placed piece shows it: plays its own animation, or shows frame 2.
enum class Placed { plays, showsFrame2 };
// How the replay control is offered: its frame 2 (frame 1 withdrawn), or a
// fade to full opacity over 1 s (hidden at once when withdrawn).
enum class Offer { frame2, fadeIn };

struct Game {
  std::string id;          // module id, art package and the root's name
  std::string rootSymbol;  // the layout
  std::vector<Pair> pairs;
  DropTest drop = DropTest::pieceBox;
  double snapSeconds = 0.3;
  double returnSeconds = 0.7;
  Placed placed = Placed::plays;
  std::string snapSound;      // on each right drop; empty: none
  std::string completeSound;  // on the sixth, right after the offer; empty: none
  std::string replay;         // the replay control, child of the root
  Offer offer = Offer::frame2;
  std::vector<std::string> resetFrames;  // pieces a replay shows at frame 1, stopped
  shell::Dismiss dismiss = shell::Dismiss::eliminar;
  std::string hand;  // the overlay's own drag hand (a symbol); empty: the common one
};

inline constexpr double kReplaySeconds = 0.7;  // every piece's way home on a replay
inline constexpr int kComplete = 7;            // `denuevo` after the sixth placement

// The game's state, kept by the root (tests reach it through state()).
class Matching;
struct State {
  int denuevo = 1;
  bool offered = false;  // the replay control answers a tap
  std::vector<bool> placed;
};
const State* state(const stage::Clip& root);

// Makes the root of a game: layout built, pieces live, frame wired.
std::shared_ptr<stage::Clip> create(const Game& game, stage::Library& lib);
// Problems between table and layout (missing pieces, targets, markers,
// replay control, too few frames); empty when sound.
std::vector<std::string> check(const Game& game, stage::Library& lib);

// The registered game of that id, or null.
const Game* find(const std::string& id);

// One line registers a game module: static matching::Register reg{kGame};
struct Register {
  explicit Register(Game game);
};

}  // namespace matching
