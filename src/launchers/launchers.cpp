#include "launchers/launchers.h"

#include "shell/frame.h"
#include "stage/runtime.h"

namespace launchers {
namespace {

using stage::Clip;
using stage::Container;
using stage::Loader;

// The tapped picker button answers at once, before its sub-activity arrives.
void bounce(stage::DisplayObject& button) {
  std::weak_ptr<stage::DisplayObject> weak = button.self();
  stage::TweenOptions o;
  o.onComplete = [weak] {
    if (auto b = weak.lock())
      stage::rt().tween(b, 0.15, {{stage::Prop::scaleX, 1}, {stage::Prop::scaleY, 1}});
  };
  stage::rt().tween(button.self(), 0.1, {{stage::Prop::scaleX, 1.08}, {stage::Prop::scaleY, 1.08}},
                    o);
}

class Picker {
 public:
  Picker(Clip& root, PickerTable table) : root_(&root), table_(std::move(table)) {}

  // Tap on `todo`: the tapped picker button names the sub-activity.
  void cargar(stage::Event& e) {
    auto* todo = root_->childByName("todo");
    auto* hit = e.targetObject();
    while (hit && hit->parent() != todo) hit = hit->parent();
    if (!hit) return;  // `todo` itself: the space between the buttons
    const std::string* module = nullptr;
    for (const auto& [button, name] : table_)
      if (button == hit->name()) module = &name;
    if (!module) return;

    if (auto prev = loader_.lock(); prev && prev->parent() == root_) {
      // One sub-activity at a time: a tap while one loads or shows is ignored.
      if (prev->loading() || prev->content()) return;
      // A failed load left its loader empty; it goes before the next one comes.
      stage::releaseAfterEvent(*root_, root_->removeChild(prev.get()));
    }

    bounce(*hit);
    auto loader = std::make_shared<Loader>();
    loader->setName("loader");
    loader_ = loader;
    std::weak_ptr<Loader> weak = loader;
    loader->on(stage::ev::ready, [this, weak](stage::Event&) { cargado1(weak); });
    loader->load(*module);
    root_->addChild(loader);
  }

  void cargado1(const std::weak_ptr<Loader>& weak) {
    auto loader = weak.lock();
    if (!loader || !loader->content()) return;
    loader->content()->on(stage::ev::complete, [this, weak](stage::Event&) { descargar1(weak); });
  }

  // The done signal of the sub-activity held by this very loader.
  void descargar1(const std::weak_ptr<Loader>& weak) {
    auto loader = weak.lock();
    if (!loader || loader->parent() != root_) return;
    stage::releaseAfterEvent(*root_, root_->removeChild(loader.get()));
  }

 private:
  Clip* root_;
  PickerTable table_;
  std::weak_ptr<Loader> loader_;
};

}  // namespace

std::shared_ptr<Clip> makePicker(stage::Library& lib, const std::string& symbol,
                                 const std::string& id, PickerTable table) {
  auto root = lib.create(symbol);
  if (!root) return nullptr;
  root->setName(id);
  root->stop();
  auto picker = std::make_shared<Picker>(*root, std::move(table));
  root->keepAlive(picker);
  if (auto* todo = root->childByName("todo")) {
    Picker* p = picker.get();
    todo->on(stage::ev::tap, [p](stage::Event& e) { p->cargar(e); });
  }
  // `volver` raises the done signal (irAMenu); `instrucciones`, where there is
  // one, goes to x 5000 on its first tap (eliminar).
  shell::wireFrame(*root);
  return root;
}

std::shared_ptr<Clip> makeShell(stage::Library& lib, const std::string& symbol,
                                const std::string& id, const std::string& firstStage,
                                const std::string& gesture) {
  auto root = lib.create(symbol);
  if (!root) return nullptr;
  root->setName(id);
  root->stop();
  if (auto* cont = root->childAs<Container>("cont")) {
    auto loader = std::make_shared<Loader>();
    loader->setName("loader");
    loader->load(firstStage);
    cont->addChild(loader);
  }
  // eliminar on the overlay, alMenu on the back control.
  shell::FrameOptions opts;
  opts.gesture = gesture;
  shell::wireFrame(*root, opts);
  return root;
}

RegisterShell::RegisterShell(const std::string& id, const std::string& symbol,
                             const std::string& firstStage, const std::string& gesture,
                             std::function<void(stage::Library&)> define) {
  stage::ModuleRegistry::global().add(
      {id, kPackage, std::move(define), [id, symbol, firstStage, gesture](stage::Library& lib) {
         return makeShell(lib, symbol, id, firstStage, gesture);
       }});
}

RegisterPicker::RegisterPicker(const std::string& id, const std::string& symbol, PickerTable table,
                               std::function<void(stage::Library&)> define) {
  stage::ModuleRegistry::global().add(
      {id, kPackage, std::move(define),
       [id, symbol, table](stage::Library& lib) { return makePicker(lib, symbol, id, table); }});
}

PickerTable numberedButtons(const std::string& prefix, int count) {
  PickerTable t;
  for (int i = 1; i <= count; ++i)
    t.emplace_back("btn" + std::to_string(i), prefix + std::to_string(i));
  return t;
}

}  // namespace launchers
