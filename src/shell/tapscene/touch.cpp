#include "shell/tapscene/touch.h"

#include <sstream>
#include <utility>

#include "stage/runtime.h"

namespace tapscene {

using stage::Clip;
using stage::DisplayObject;

namespace {

std::vector<std::string> parts(const std::string& path) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '.'))
    if (!part.empty()) out.push_back(part);
  return out;
}

struct State {
  int frame;
  bool playing;
  bool operator==(const State&) const = default;
};

// What the touch's targets show, to tell whether it set anything going.
std::vector<State> states(Clip& creature, const std::vector<Action>& actions) {
  std::vector<State> out;
  for (const auto& a : actions) {
    auto* c = resolve(creature, a.target);
    Clip* clip = c ? c->asClip() : nullptr;
    out.push_back(clip ? State{clip->currentFrame(), clip->playing()} : State{0, false});
  }
  return out;
}

void touched(Clip& root, Clip& creature, const Touch& t) {
  auto before = t.sound.empty() ? std::vector<State>{} : states(creature, t.actions);
  for (const auto& a : t.actions) runAction(a, creature);
  if (!t.sound.empty() && states(creature, t.actions) != before)
    stage::rt().playSound(root.weak_from_this(), t.sound);
}

}  // namespace

void wireTouches(Clip& root, const std::vector<Touch>& touches) {
  for (const auto& t : touches) {
    auto* c = resolve(root, t.creature);
    Clip* creature = c ? c->asClip() : nullptr;
    DisplayObject* button = creature ? resolve(*creature, t.button) : nullptr;
    if (!button) {
      stage::trace(root.name() + ": " + t.handler + " has no " + t.creature +
                   (t.button.empty() ? "" : "." + t.button));
      continue;
    }
    // The table lives as long as the registered scene; the pointers as long as the root.
    auto fire = [rp = &root, creature, tp = &t](stage::Event&) { touched(*rp, *creature, *tp); };
    if (t.on == On::tap || t.on == On::enterOrTap) button->on(stage::ev::tap, fire);
    if (t.on == On::enter || t.on == On::enterOrTap) button->on(stage::ev::enter, fire);
  }
}

std::shared_ptr<Clip> create(const TouchScene& scene, stage::Library& lib) {
  auto root = lib.create(scene.root);
  if (!root) return nullptr;
  root->setName(scene.id);
  root->stop();
  shell::FrameOptions frame;
  frame.gesture = scene.gesture;
  if (scene.setUp) scene.setUp(*root, frame);
  wireTouches(*root, scene.touches);
  shell::wireFrame(*root, std::move(frame));
  return root;
}

namespace {

// The symbol at a path of placements below `from`, checking that each piece
// stays for its parent's whole timeline (a handler on a piece that a frame
// range drops would be lost with it). Null, with a problem, if it breaks off.
const stage::Symbol* follow(const stage::Library& lib, const stage::Symbol* from,
                            const std::string& base, const std::string& path,
                            std::vector<std::string>& problems) {
  std::string at = base;
  for (const auto& name : parts(path)) {
    if (!from) return nullptr;
    const stage::Placement* p = nullptr;
    for (const auto& kid : from->children)
      if (kid.name == name) p = &kid;
    at += (at.empty() ? "" : ".") + name;
    if (!p) {
      problems.push_back("no " + at);
      return nullptr;
    }
    if (p->from != 1 || p->to != from->frames)
      problems.push_back(at + " does not stay for all of " + from->name);
    from = p->kind == stage::Placement::Kind::symbol ? lib.symbol(p->symbol).get() : nullptr;
    if (!from && p->kind == stage::Placement::Kind::symbol) {
      problems.push_back("no symbol " + p->symbol);
      return nullptr;
    }
  }
  return from;
}

}  // namespace

std::vector<std::string> check(const TouchScene& scene, const stage::Library& lib) {
  auto root = lib.symbol(scene.root);
  if (!root) return {"no root symbol " + scene.root};
  std::vector<std::string> problems = checkClips(scene.clips, lib);
  for (const char* name : {"instrucciones", "volver"}) {
    bool found = false;
    for (const auto& p : root->children) found = found || p.name == name;
    if (!found) problems.push_back(std::string("root has no ") + name);
  }
  for (const auto& t : scene.touches) {
    const auto* creature = follow(lib, root.get(), "", t.creature, problems);
    if (!creature) continue;
    if (!t.button.empty() && !follow(lib, creature, t.creature, t.button, problems)) continue;
    for (const auto& a : t.actions)
      if (!a.target.empty()) follow(lib, creature, t.creature, a.target, problems);
  }
  return problems;
}

namespace {
std::vector<std::shared_ptr<const TouchScene>>& touchScenes() {
  static std::vector<std::shared_ptr<const TouchScene>> all;
  return all;
}
}  // namespace

const TouchScene* findTouchScene(const std::string& id) {
  for (const auto& s : touchScenes())
    if (s->id == id) return s.get();
  return nullptr;
}

RegisterTouch::RegisterTouch(TouchScene scene) {
  auto s = std::make_shared<const TouchScene>(std::move(scene));
  touchScenes().push_back(s);
  stage::ModuleInfo info;
  info.name = s->id;
  info.package = s->id;
  info.define = [s](stage::Library& lib) { defineClips(s->clips, lib); };
  info.create = [s](stage::Library& lib) { return create(*s, lib); };
  stage::RegisterModule{std::move(info)};
}

}  // namespace tapscene
