/*
 * Turns a scene's table into frame scripts and a root that answers taps. define marks the scene
 * host and hangs the scripts on the library's symbols; create then builds the root with a tap
 * handler that plays the clips of the host's current frame. From there control passes to the
 * clips: their scripts run actions, which find the host or other clips by path and move them.
 * check walks the same table against the art and lists what does not fit.
 */
#include "shell/tapscene/tapscene.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace tapscene {

using stage::Clip;
using stage::DisplayObject;

namespace {
// Only the presence of this variable counts, not its value; markHost sets it and hostOf looks for
// it.
constexpr const char* kHostMark = "sceneHost";

// Leaves frame, times and tween goals at their defaults; the public makers fill in what their kind
// reads.
Action make(Action::Kind k, std::string target = {}) {
  Action a;
  a.kind = k;
  a.target = std::move(target);
  return a;
}

// Empty parts are dropped, so "" gives no parts and "a..b" gives two. resolve relies on the first
// case to make an empty path mean the starting object.
std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '.'))
    if (!part.empty()) out.push_back(part);
  return out;
}

// An action whose host, parent or target cannot be found, or is not a clip where a clip is needed,
// does nothing. A tween takes any display object.
void run(const Action& a, Clip& clip) {
  switch (a.kind) {
    case Action::Kind::stop:
      clip.stop();
      return;
    case Action::Kind::hostNext:
    case Action::Kind::hostToFirst:
    case Action::Kind::hostPlays: {
      Clip* host = hostOf(clip);
      if (!host) return;
      // play() carries the host just one frame on, because define puts a stop on each of its
      // frames.
      if (a.kind == Action::Kind::hostNext)
        host->nextFrame();
      else if (a.kind == Action::Kind::hostToFirst)
        host->gotoAndStop(1);
      else
        host->play();
      return;
    }
    case Action::Kind::parentPlays:
      if (auto* p = clip.parent() ? clip.parent()->asClip() : nullptr) p->play();
      return;
    case Action::Kind::play:
      if (auto* c = resolve(clip, a.target); c && c->asClip()) c->asClip()->play();
      return;
    case Action::Kind::toFrame:
      if (auto* c = resolve(clip, a.target); c && c->asClip()) c->asClip()->gotoAndStop(a.frame);
      return;
    case Action::Kind::next:
      if (auto* c = resolve(clip, a.target); c && c->asClip()) c->asClip()->nextFrame();
      return;
    case Action::Kind::playFrom:
      if (auto* c = resolve(clip, a.target); c && c->asClip()) c->asClip()->gotoAndPlay(a.frame);
      return;
    case Action::Kind::tween:
      if (auto* obj = resolve(clip, a.target)) {
        stage::TweenOptions opts;
        opts.delay = a.delay;
        stage::rt().tween(obj->self(), a.seconds, a.to, opts);
      }
      return;
  }
}

// Needs a placement that is itself a symbol; a root child of another kind with the host's name is
// passed over, and the result is then empty.
std::string hostSymbolOf(const Scene& scene, const stage::Library& lib) {
  auto root = lib.symbol(scene.root);
  if (!root) return {};
  for (const auto& p : root->children)
    if (p.name == scene.host && p.kind == stage::Placement::Kind::symbol) return p.symbol;
  return {};
}

// What one tap does, and nothing else: the rest is in the clips' scripts.
struct SceneLogic {
  const Scene* scene;
  Clip* root;

  void onTap(stage::Event& e) {
    DisplayObject* target = e.targetObject();
    DisplayObject* layer = resolve(*root, scene->layer);
    if (!target || !layer) return;
    auto* box = layer->asContainer();
    // The listener sits on the root, so taps on other objects must be sorted out here; the layer
    // itself and whatever lies within it count.
    if (target != layer && !(box && box->contains(target))) return;
    avanzar();
  }

  void avanzar() {
    auto* host = root->childAs<Clip>(scene->host);
    if (!host) return;
    // The list can name clips of several states: a name with no clip on the host at this moment is
    // skipped.
    for (const auto& name : scene->plays)
      if (auto* c = host->childAs<Clip>(name)) c->play();
  }
};

}  // namespace

Action stop() {
  return make(Action::Kind::stop);
}
Action hostNext() {
  return make(Action::Kind::hostNext);
}
Action hostToFirst() {
  return make(Action::Kind::hostToFirst);
}
Action hostPlays() {
  return make(Action::Kind::hostPlays);
}
Action parentPlays() {
  return make(Action::Kind::parentPlays);
}
Action play(std::string target) {
  return make(Action::Kind::play, std::move(target));
}
Action toFrame(std::string target, int frame) {
  Action a = make(Action::Kind::toFrame, std::move(target));
  a.frame = frame;
  return a;
}
Action next(std::string target) {
  return make(Action::Kind::next, std::move(target));
}
Action playFrom(std::string target, int frame) {
  Action a = make(Action::Kind::playFrom, std::move(target));
  a.frame = frame;
  return a;
}
void runAction(const Action& a, Clip& clip) {
  run(a, clip);
}
Action tween(std::string target, std::vector<std::pair<stage::Prop, double>> to, double seconds,
             double delay) {
  Action a = make(Action::Kind::tween, std::move(target));
  a.to = std::move(to);
  a.seconds = seconds;
  a.delay = delay;
  return a;
}

void markHost(Clip& host) {
  host.var(kHostMark) = true;
}

// Starts at the parent, so a host is not its own host, and with nested hosts the nearest one wins.
Clip* hostOf(DisplayObject& obj) {
  for (auto* p = obj.parent(); p; p = p->parent())
    if (p->findVar(kHostMark)) return p->asClip();
  return nullptr;
}

// Each part is taken from the object reached so far: "host.animal" goes up to the host, then down
// to its child. The words host and parent are tested first, so a child with either name cannot be
// reached by path. A step that finds nothing ends the walk with null.
DisplayObject* resolve(DisplayObject& from, const std::string& path) {
  DisplayObject* at = &from;
  for (const auto& part : split(path)) {
    if (part == "host")
      at = hostOf(*at);
    else if (part == "parent")
      at = at->parent();
    else
      at = at->asContainer() ? at->asContainer()->childByName(part) : nullptr;
    if (!at) return nullptr;
  }
  return at;
}

namespace {
// Stops are added before the scripts, so an action that plays the clip on a stop frame comes after
// the stop and can undo it.
void addScripts(stage::Library& lib, const std::string& symbol, const std::vector<int>& stops,
                const std::vector<At>& scripts) {
  for (int f : stops) lib.addFrameScript(symbol, f, [](Clip& c) { c.stop(); });
  for (const auto& at : scripts) {
    // Copied into the callback, so the script does not depend on how long the table lives.
    auto actions = at.actions;
    lib.addFrameScript(symbol, at.frame, [actions](Clip& c) {
      for (const auto& a : actions) run(a, c);
    });
  }
}
}  // namespace

void defineClips(const std::vector<ClipScript>& clips, stage::Library& lib) {
  for (const auto& cs : clips) addScripts(lib, cs.symbol, cs.stops, cs.scripts);
}

void define(const Scene& scene, stage::Library& lib) {
  std::string hostSymbol = hostSymbolOf(scene, lib);
  if (auto host = lib.symbol(hostSymbol)) {
    // Hosts are marked as they are created, so define has to run before create: a host made
    // earlier would stay unmarked and its clips' host actions would find nothing.
    lib.onCreate(hostSymbol, [](Clip& c) { markHost(c); });
    // Frame numbers start at 1 while the vector starts at 0; a host of three frames gives 1, 2, 3.
    std::vector<int> every(host->frames);
    for (int f = 1; f <= host->frames; ++f) every[f - 1] = f;
    addScripts(lib, hostSymbol, every, scene.hostScripts);
  } else {
    stage::trace(scene.id + ": no scene host " + scene.host);
  }
  defineClips(scene.clips, lib);
}

std::shared_ptr<Clip> create(const Scene& scene, stage::Library& lib) {
  auto root = lib.create(scene.root);
  if (!root) return nullptr;
  root->setName(scene.id);
  root->stop();
  // The logic keeps the address of the scene, which therefore has to outlive the root; a
  // registered scene does, as scenes() holds on to it.
  auto logic = std::make_shared<SceneLogic>(SceneLogic{&scene, root.get()});
  root->keepAlive(logic);
  SceneLogic* lp = logic.get();
  root->on(stage::ev::tap, [lp](stage::Event& e) { lp->onTap(e); });
  shell::FrameOptions opts;
  shell::wireFrame(*root, opts);
  return root;
}

std::vector<std::string> checkClips(const std::vector<ClipScript>& clips,
                                    const stage::Library& lib) {
  std::vector<std::string> problems;
  auto find = [](const stage::Symbol& s, const std::string& name) -> const stage::Placement* {
    for (const auto& p : s.children)
      if (p.name == name) return &p;
    return nullptr;
  };
  for (const auto& cs : clips) {
    auto s = lib.symbol(cs.symbol);
    if (!s) {
      problems.push_back("no symbol " + cs.symbol);
      continue;
    }
    // Highest frame the table uses for this symbol. With a stop on 5 and a script on 12, last is
    // 12, and a symbol of 10 frames is reported.
    int last = 0;
    for (int f : cs.stops) last = std::max(last, f);
    for (const auto& at : cs.scripts) {
      last = std::max(last, at.frame);
      for (const auto& a : at.actions) {
        bool child = a.kind == Action::Kind::play || a.kind == Action::Kind::toFrame ||
                     a.kind == Action::Kind::next || a.kind == Action::Kind::tween ||
                     a.kind == Action::Kind::playFrom;
        auto path = split(a.target);
        // Only a target of one part is looked up among this symbol's own children. "" gives no
        // parts and "host.animal" gives two, so neither is checked here.
        if (child && path.size() == 1 && !find(*s, path[0]))
          problems.push_back(cs.symbol + " has no child " + path[0]);
      }
    }
    if (last > s->frames)
      problems.push_back(cs.symbol + " has " + std::to_string(s->frames) +
                         " frames, scripts reach " + std::to_string(last));
  }
  return problems;
}

// A missing root symbol or host ends the check at once, because the later steps read both; other
// problems are collected so that one run shows them together.
std::vector<std::string> check(const Scene& scene, const stage::Library& lib) {
  std::vector<std::string> problems;
  auto root = lib.symbol(scene.root);
  if (!root) return {"no root symbol " + scene.root};
  auto find = [](const stage::Symbol& s, const std::string& name) -> const stage::Placement* {
    for (const auto& p : s.children)
      if (p.name == name) return &p;
    return nullptr;
  };
  std::string hostSymbol = hostSymbolOf(scene, lib);
  auto host = lib.symbol(hostSymbol);
  if (!host) return {"no scene host " + scene.host + " in " + scene.root};

  // The layer: a child of the root, or of the host ("todo.botone").
  auto layerPath = split(scene.layer);
  const stage::Symbol* in = root.get();
  for (size_t i = 0; i < layerPath.size(); ++i) {
    const auto* p = in ? find(*in, layerPath[i]) : nullptr;
    if (!p) {
      problems.push_back("no touch layer " + scene.layer);
      break;
    }
    in = p->kind == stage::Placement::Kind::symbol ? lib.symbol(p->symbol).get() : nullptr;
  }
  for (const char* name : {"instrucciones", "volver"})
    if (!find(*root, name)) problems.push_back(std::string("root has no ") + name);

  auto clipProblems = checkClips(scene.clips, lib);
  problems.insert(problems.end(), clipProblems.begin(), clipProblems.end());

  // Every state must hold a played clip that, itself or through a child,
  // moves the host on: otherwise the scene sticks there.
  std::function<bool(const std::string&, int)> moves = [&](const std::string& sym, int depth) {
    // Bounds the search to the clip and four levels of children below it, which also ends it if
    // symbols contain each other.
    if (depth > 4) return false;
    for (const auto& cs : scene.clips)
      if (cs.symbol == sym)
        for (const auto& at : cs.scripts)
          for (const auto& a : at.actions)
            if (a.kind == Action::Kind::hostNext || a.kind == Action::Kind::hostToFirst ||
                a.kind == Action::Kind::hostPlays)
              return true;
    auto s = lib.symbol(sym);
    if (!s) return false;
    for (const auto& p : s->children)
      if (p.kind == stage::Placement::Kind::symbol && moves(p.symbol, depth + 1)) return true;
    return false;
  };
  // A state passes if at least one clip that taps play is present on that frame, both ends of its
  // span included, and can move the host. A clip placed on frames 2 to 3 does nothing for frame 1.
  for (int f = 1; f <= host->frames; ++f) {
    bool ok = false;
    for (const auto& p : host->children) {
      bool played = std::find(scene.plays.begin(), scene.plays.end(), p.name) != scene.plays.end();
      if (played && p.from <= f && f <= p.to && p.kind == stage::Placement::Kind::symbol &&
          moves(p.symbol, 0))
        ok = true;
    }
    if (!ok) problems.push_back("host frame " + std::to_string(f) + " has no clip that moves on");
  }
  return problems;
}

namespace {
std::vector<std::shared_ptr<const Scene>>& scenes() {
  static std::vector<std::shared_ptr<const Scene>> all;
  return all;
}
}  // namespace

// Should two scenes share an id, the one registered first is returned.
const Scene* findScene(const std::string& id) {
  for (const auto& s : scenes())
    if (s->id == id) return s.get();
  return nullptr;
}

// The callbacks hold the table by shared pointer, so it stays in place after this short-lived
// Register object and its argument are gone.
Register::Register(Scene scene) {
  auto s = std::make_shared<const Scene>(std::move(scene));
  scenes().push_back(s);
  stage::ModuleInfo info;
  info.name = s->id;
  info.package = s->id;
  info.define = [s](stage::Library& lib) { define(*s, lib); };
  info.create = [s](stage::Library& lib) { return create(*s, lib); };
  stage::RegisterModule{std::move(info)};
}

}  // namespace tapscene
