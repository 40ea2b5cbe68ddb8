/*
 * Plays a drag-and-match round from a Game table: a press starts dragging a piece, and its release
 * either sends the piece home or snaps it to its target and locks it. Placements are counted in
 * `denuevo`; on reaching kComplete the replay control gets a tap listener, and that tap frees the
 * pieces for a new round. create() joins layout, logic and frame, while check() compares a table
 * with its layout without starting a game. Register makes a game known both to find() and to the
 * stage's modules.
 */
#include "shell/matching/matching.h"

#include "stage/runtime.h"

namespace matching {
namespace {

using stage::Clip;
using stage::DisplayObject;
using stage::Prop;

constexpr const char* kStateKey = "matching.state";

}  // namespace

class Matching {
 public:
  Matching(const Game& game, Clip& root) : game_(game), root_(&root) {}

  // pieces_ gets an entry for each pair even when the clip is missing, so index i means the same
  // in pieces_, game_.pairs and state_.placed. A missing clip is left unwired.
  void start() {
    root_->stop();
    auto* box = root_->childAs<stage::Container>("contenedor");
    for (const auto& pair : game_.pairs) {
      Piece p;
      p.clip = box ? box->childAs<Clip>(pair.piece) : nullptr;
      p.target = root_->childByName(pair.target);
      if (!p.clip) stage::trace(game_.id + ": no piece " + pair.piece);
      if (!p.target) stage::trace(game_.id + ": no target " + pair.target);
      pieces_.push_back(p);
    }
    state_.placed.assign(pieces_.size(), false);
    for (size_t i = 0; i < pieces_.size(); ++i) wire(i);
    // A finger lifted off the piece (over the back control, say) still drops
    // it: the piece never stays stuck to a finger that has gone.
    root_->on(stage::ev::release, [this](stage::Event&) {
      if (dragging_ >= 0) drop(size_t(dragging_));
    });
    replay_ = root_->childByName(game_.replay);
    if (!replay_) stage::trace(game_.id + ": no replay control " + game_.replay);
    state_.denuevo = 1;
  }

  const State& state() const { return state_; }

 private:
  struct Piece {
    Clip* clip = nullptr;
    DisplayObject* target = nullptr;
    stage::ListenerId down = 0, up = 0;
  };

  // A non-zero `down` marks a piece as wired, so a second call adds no second pair of listeners. A
  // replay can therefore call this without asking which pieces are locked.
  void wire(size_t i) {
    Piece& p = pieces_[i];
    if (!p.clip || p.down) return;
    p.down = p.clip->on(stage::ev::press, [this, i](stage::Event&) { mouseDown(i); });
    p.up = p.clip->on(stage::ev::release, [this, i](stage::Event&) {
      if (dragging_ == int(i)) drop(i);
    });
  }

  // Locking a piece is just taking its listeners off; zeroing the ids is what lets wire() put them
  // back on a replay.
  void unwire(size_t i) {
    Piece& p = pieces_[i];
    if (!p.clip || !p.down) return;
    p.clip->off(p.down);
    p.clip->off(p.up);
    p.down = p.up = 0;
  }

  void mouseDown(size_t i) {
    Clip* c = pieces_[i].clip;
    // A piece caught on its way home stays under the finger.
    stage::rt().killTweens(c);
    stage::rt().startDrag(c);
    shell::bringToFront(*c);
    dragging_ = int(i);
  }

  // With hitMarker but no `coso` in the clip, the whole piece is tested instead. A missing target
  // is never hit, so that piece goes home from every drop.
  bool onTarget(size_t i) const {
    const Piece& p = pieces_[i];
    if (!p.target) return false;
    const DisplayObject* probe = p.clip;
    if (game_.drop == DropTest::hitMarker) {
      if (auto* coso = p.clip->childByName("coso")) probe = coso;
    }
    return probe->hitTestObject(*p.target);
  }

  void drop(size_t i) {
    // Cleared first: if the same release also reaches the root's listener, it finds no drag and
    // the piece is not dropped twice.
    dragging_ = -1;
    Piece& p = pieces_[i];
    if (stage::rt().dragged() == p.clip) stage::rt().stopDrag();
    const Pair& pair = game_.pairs[i];
    auto obj = p.clip->self();
    if (!onTarget(i)) {
      // The listeners stay on during the glide, so the piece can be caught again before it gets
      // home.
      stage::rt().tween(obj, game_.returnSeconds, {{Prop::x, pair.home.x}, {Prop::y, pair.home.y}});
      return;
    }
    if (!game_.snapSound.empty()) sound(game_.snapSound);
    if (game_.placed == Placed::plays) p.clip->play();
    stage::rt().tween(obj, game_.snapSeconds, {{Prop::x, pair.snap.x}, {Prop::y, pair.snap.y}});
    // Locked when the snap starts, not when it ends, so a press during the glide cannot pull the
    // piece off its target.
    unwire(i);
    if (game_.placed == Placed::showsFrame2) p.clip->gotoAndStop(2);
    state_.placed[i] = true;
    // `denuevo` starts at 1, so the sixth placement takes it from 6 to 7, which is kComplete. The
    // test is for equality, so a table needs six pairs whose pieces exist.
    if (++state_.denuevo == kComplete) {
      botonDeNuevo();
      if (!game_.completeSound.empty()) sound(game_.completeSound);
    }
  }

  void sound(const std::string& name) { canal_ = stage::rt().playSound(root_->self(), name); }

  // `offered` prevents a second tap listener, whose id would overwrite the first in replayTap_ and
  // leave that one with no way to be removed.
  void botonDeNuevo() {
    if (!replay_ || state_.offered) return;
    if (game_.offer == Offer::frame2) {
      if (auto* c = replay_->asClip()) c->gotoAndStop(2);
    } else {
      stage::rt().fade(replay_->self(), 1.0, 1.0);
    }
    replayTap_ = replay_->on(stage::ev::tap, [this](stage::Event&) { jugardenuevo(); });
    state_.offered = true;
  }

  // Reached only from the tap listener, so replay_ is not null here. Pieces are wired while still
  // gliding home, and those not in resetFrames keep the frame they had reached.
  void jugardenuevo() {
    for (size_t i = 0; i < pieces_.size(); ++i) {
      Piece& p = pieces_[i];
      if (!p.clip) continue;
      const Pair& pair = game_.pairs[i];
      stage::rt().tween(p.clip->self(), kReplaySeconds,
                        {{Prop::x, pair.home.x}, {Prop::y, pair.home.y}});
      wire(i);
      for (const auto& name : game_.resetFrames)
        if (name == pair.piece) p.clip->gotoAndStop(1);
      state_.placed[i] = false;
    }
    replay_->off(replayTap_);
    replayTap_ = 0;
    state_.offered = false;
    if (game_.offer == Offer::frame2) {
      if (auto* c = replay_->asClip()) c->gotoAndStop(1);
    } else {
      stage::rt().fade(replay_->self(), 0, 0);
    }
    state_.denuevo = 1;
  }

  const Game& game_;
  Clip* root_;
  std::vector<Piece> pieces_;
  DisplayObject* replay_ = nullptr;
  stage::ListenerId replayTap_ = 0;
  // Index into pieces_ of the piece being held, or -1 for none.
  int dragging_ = -1;
  std::shared_ptr<stage::Channel> canal_;  // the last sound started
  State state_;
};

// The any_cast matches only the exact stored type, `const Matching*`, which is why create() casts
// the pointer before storing it. Null for a root without that variable.
const State* state(const stage::Clip& root) {
  auto* v = root.findVar(kStateKey);
  if (!v) return nullptr;
  auto* m = std::any_cast<const Matching*>(v);
  return m ? &(*m)->state() : nullptr;
}

std::shared_ptr<stage::Clip> create(const Game& game, stage::Library& lib) {
  auto root = lib.create(game.rootSymbol);
  if (!root) return nullptr;
  root->setName(game.id);
  auto logic = std::make_shared<Matching>(game, *root);
  // The listeners that start() adds capture a bare `this`, so the logic has to live as long as the
  // root.
  root->keepAlive(logic);
  logic->start();
  root->var(kStateKey) = static_cast<const Matching*>(logic.get());
  shell::wireFrame(*root, {.dismiss = game.dismiss, .gesture = "drag"});
  // The overlay shows this game's own piece dragged onto its own target.
  auto* overlay = root->childAs<stage::Clip>("instrucciones");
  if (overlay && !game.hand.empty()) {
    if (auto hand = lib.create(game.hand)) {
      // The common hand lends its position and is hidden, not removed.
      if (auto* mano = overlay->childByName("mano")) {
        hand->setPosition(mano->x(), mano->y());
        mano->setVisible(false);
      }
      hand->setName("manoJuego");
      overlay->addChild(hand);
    }
  }
  return root;
}

// Gathers every problem it finds, stopping early only when the root symbol is missing. Without
// `contenedor`, each piece is reported missing as well.
std::vector<std::string> check(const Game& game, stage::Library& lib) {
  std::vector<std::string> problems;
  auto root = lib.create(game.rootSymbol);
  if (!root) return {"no symbol " + game.rootSymbol};
  auto* box = root->childAs<stage::Container>("contenedor");
  if (!box) problems.push_back("no contenedor");
  for (const auto& pair : game.pairs) {
    auto* piece = box ? box->childAs<Clip>(pair.piece) : nullptr;
    if (!piece) {
      problems.push_back("no piece " + pair.piece);
    } else {
      if (game.drop == DropTest::hitMarker && !piece->childByName("coso"))
        problems.push_back(pair.piece + " has no coso");
      if (game.placed == Placed::showsFrame2 && piece->totalFrames() < 2)
        problems.push_back(pair.piece + " has no frame 2");
      // A piece has to be at rest when built: under Placed::plays, its running animation is the
      // sign that it has been placed.
      if (piece->playing()) problems.push_back(pair.piece + " does not rest on frame 1");
    }
    if (!root->childByName(pair.target)) problems.push_back("no target " + pair.target);
  }
  auto* replay = root->childByName(game.replay);
  if (!replay) {
    problems.push_back("no replay control " + game.replay);
  } else if (game.offer == Offer::frame2) {
    auto* c = replay->asClip();
    if (!c || c->totalFrames() < 2) problems.push_back(game.replay + " has no frame 2");
  }
  return problems;
}

namespace {
std::vector<std::shared_ptr<const Game>>& games() {
  // A function-local static is built on first use, so static Register objects in other source
  // files can add to it in whatever order they are initialised.
  static std::vector<std::shared_ptr<const Game>> all;
  return all;
}
}  // namespace

// Should two games share an id, the one registered first is returned.
const Game* find(const std::string& id) {
  for (const auto& g : games())
    if (g->id == id) return g.get();
  return nullptr;
}

Register::Register(Game game) {
  auto g = std::make_shared<const Game>(std::move(game));
  games().push_back(g);
  stage::ModuleInfo info;
  info.name = g->id;
  info.package = g->id;
  // The lambda shares ownership of the Game, because Matching keeps only a reference to it.
  info.create = [g](stage::Library& lib) { return create(*g, lib); };
  stage::RegisterModule{std::move(info)};
}

}  // namespace matching
