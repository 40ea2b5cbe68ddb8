// Jigsaw puzzles: the shell that hosts the four puzzles, and the one program
// of the four puzzles, which differ only in the tables below and their art.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "launchers/chain.h"
#include "launchers/launchers.h"
#include "shell/frame.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::DisplayObject;
using stage::Prop;

struct Pos {
  double x, y;
};

// `back` and `replay` differ for two pieces, so they cannot be merged: piece 3 of the first puzzle
// has y 142 against 152, piece 4 of the second x 106 against 103.
struct PieceInfo {
  Pos snap;    // where it clicks in, on its own target zone
  Pos back;    // where it glides after a wrong drop
  Pos replay;  // where the replay sends it
};

// The array has six slots in every puzzle. With four pieces the last two are all zeros, so loops
// must go by `pieces`, not by the array's size.
struct PuzzleInfo {
  int pieces;
  bool clacAtSnapEnd;  // the click waits for the snap tween to end
  std::array<PieceInfo, 6> piece;
};

// Positions in the coordinates of `contenedor`.
constexpr PuzzleInfo kPuzzles[4] = {
    {4,
     true,
     {{{{510, 219}, {316, 352}, {316, 352}},
       {{640, 200}, {120, 399}, {120, 399}},
       {{529, 349}, {296, 142}, {296, 152}},
       {{659, 330}, {100, 191}, {100, 191}}}}},
    {4,
     false,
     {{{{510, 219}, {319, 355}, {319, 355}},
       {{639, 199.5}, {114, 391}, {114, 391}},
       {{529.5, 349}, {307, 152}, {307, 152}},
       {{658, 329.5}, {106, 194}, {103, 194}}}}},
    {6,
     false,
     {{{{502, 199}, {374, 383}, {374, 383}},
       {{582, 199}, {241, 383}, {241, 383}},
       {{682, 199}, {84, 161}, {84, 161}},
       {{521.5, 329}, {354, 180}, {354, 180}},
       {{621, 329}, {89, 364}, {89, 364}},
       {{701.5, 329}, {218, 180}, {218, 180}}}}},
    {6,
     false,
     {{{{502, 199}, {372, 377}, {372, 377}},
       {{582, 199}, {239, 377}, {239, 377}},
       {{682, 199}, {82, 163}, {82, 163}},
       {{521.5, 331}, {353, 182}, {353, 182}},
       {{621, 329}, {87, 358}, {87, 358}},
       {{701.5, 329}, {217, 182}, {217, 182}}}}},
};

constexpr double kSnapSeconds = 0.1, kBackSeconds = 0.5, kReplaySeconds = 0.7;

// A piece is loose while it holds its two subscriptions and placed once `lock` has dropped them. A
// right drop places it and raises `denuevo_`; at the full count the replay control opens, and a
// tap on it makes the pieces loose again. The handlers capture `this`, so the object must stay
// where it is while they live.
class Puzzle {
 public:
  // `number` must be 1 to 4, as it picks the table row unchecked.
  Puzzle(Clip& root, int number) : root_(&root), number_(number), info_(kPuzzles[number - 1]) {}

  void start() {
    root_->stop();
    denuevo_ = 0;
    contenedor_ = root_->childAs<stage::Container>("contenedor");
    btndenuevo_ = root_->childByName("btndenuevo");
    if (!contenedor_) return;
    for (int p = 1; p <= info_.pieces; ++p) {
      Piece piece;
      piece.clip = contenedor_->childAs<Clip>("f" + std::to_string(p));
      piece.zone = root_->childByName("choco" + std::to_string(p));
      // A piece whose clip is missing still takes a slot, so that index p matches info_.piece[p].
      pieces_.push_back(std::move(piece));
    }
    for (int p = 0; p < int(pieces_.size()); ++p) listen(p);
    for (int k = 1; k <= 4; ++k) {
      auto* button = root_->childAs<Clip>("btn" + std::to_string(k));
      if (!button) continue;
      if (k == number_) {
        button->gotoAndStop(2);  // the puzzle on show: marked, and inert
        continue;
      }
      button->on(stage::ev::tap, [this, k](stage::Event&) { boton(k); });
    }
  }

 private:
  struct Piece {
    Clip* clip = nullptr;
    DisplayObject* zone = nullptr;
    stage::Subscription down, up;  // while loose: a placed piece is locked
  };

  void listen(int p) {
    Piece& piece = pieces_[p];
    // Keeps a piece from getting a second pair of handlers, which would handle one press twice.
    if (!piece.clip || piece.down) return;
    piece.down =
        piece.clip->subscribe(stage::ev::press, [this, p](stage::Event&) { mouseDown(p); });
    piece.up = piece.clip->subscribe(stage::ev::release, [this, p](stage::Event&) { mouseUp(p); });
  }

  // Called from within the release handler it cancels; `mouseUp` goes on afterwards with its own
  // copy of p.
  void lock(int p) {
    pieces_[p].down.reset();
    pieces_[p].up.reset();
  }

  void mouseDown(int p) {
    Clip* clip = pieces_[p].clip;
    // A piece still gliding home follows the finger, not its tween.
    stage::rt().killTweens(clip);
    stage::rt().startDrag(clip);
    // This changes the child order in `contenedor`, but `pieces_` holds pointers, so the numbering
    // stays.
    shell::bringToFront(*clip);
  }

  void mouseUp(int p) {
    Piece& piece = pieces_[p];
    // A release without a drag of this piece, as when the press began elsewhere, gives neither
    // move nor sound.
    if (stage::rt().dragged() != piece.clip) return;
    stage::rt().stopDrag();
    auto* choco = piece.clip->childByName("choco");
    const PieceInfo& at = info_.piece[p];
    // The small marker inside the piece decides, not the piece's whole outline. It is tested where
    // the finger let go, before a tween moves it. A missing marker or zone counts as a wrong drop.
    if (choco && piece.zone && choco->hitTestObject(*piece.zone)) {
      stage::TweenOptions o;
      if (info_.clacAtSnapEnd) o.onComplete = [this] { encaje(); };
      moveTo(piece.clip, at.snap, kSnapSeconds, std::move(o));
      // Without the lock a quick press could kill the snap tween, leaving the piece short of its
      // place and the waiting click unplayed.
      lock(p);
      piece.clip->gotoAndStop(2);
      if (!info_.clacAtSnapEnd) play("Clac");
      // Locked pieces cannot be dropped again, so a piece counts once per round.
      if (++denuevo_ == info_.pieces) {
        botonDeNuevo();
        play("Bien");
      }
    } else {
      moveTo(piece.clip, at.back, kBackSeconds);
      play("Mal");
    }
  }

  void encaje() { play("Clac"); }

  void botonDeNuevo() {
    if (!btndenuevo_) return;
    stage::rt().fade(btndenuevo_->self(), 1, 1);
    // Subscribing this late is what makes the control inert before the puzzle is complete, even
    // though it is on the stage.
    if (!replay_)
      replay_ = btndenuevo_->subscribe(stage::ev::tap, [this](stage::Event&) { jugardenuevo(); });
  }

  void jugardenuevo() {
    for (int p = 0; p < int(pieces_.size()); ++p) {
      if (!pieces_[p].clip) continue;
      moveTo(pieces_[p].clip, info_.piece[p].replay, kReplaySeconds);
      // The piece can be caught while it still glides out; `mouseDown` then stops the tween.
      listen(p);
      pieces_[p].clip->gotoAndStop(1);
    }
    stage::rt().fade(btndenuevo_->self(), 0, 0);
    replay_.reset();
    // Left at 4, the count would go on to 5 and never again equal the number of pieces.
    denuevo_ = 0;
  }

  void boton(int k) {
    launchers::chainTo(*root_, "rompecabezas" + std::to_string(k), launchers::Chain::replace);
  }

  static void moveTo(Clip* clip, Pos to, double seconds, stage::TweenOptions o = {}) {
    stage::rt().tween(clip->self(), seconds, {{Prop::x, to.x}, {Prop::y, to.y}}, std::move(o));
  }

  void play(const char* sound) { stage::rt().playSound(root_->self(), sound); }

  Clip* root_;
  int number_;
  const PuzzleInfo& info_;
  int denuevo_ = 0;
  stage::Container* contenedor_ = nullptr;
  DisplayObject* btndenuevo_ = nullptr;
  stage::Subscription replay_;  // only while the finished puzzle offers a replay
  std::vector<Piece> pieces_;
};

const launchers::RegisterStages<Puzzle> stages{"rompecabezas", "Rompecabezas", "jigsaw", 4};
const launchers::RegisterShell shell{"rompecabezas", "ShellRompecabezas", "rompecabezas1", "drag"};

}  // namespace
