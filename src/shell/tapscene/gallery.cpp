/*
 * Runs a swipe gallery from a table: define hangs the animals' scripts on the library, and create
 * builds the root and wires its input. Swipes and ticks meet in one logic object, where a swipe
 * moves the item counter and sets a direction, and the tick handlers then carry the strip along
 * until the slide's ticks are used up. The counter and the tick count live as variables on the
 * root, where the small reader functions find them. check compares the table with the art without
 * building anything.
 */
#include "shell/tapscene/gallery.h"

#include <deque>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace gallery {

using stage::Clip;

namespace {

// Reads a variable without creating it. A missing name or a value that is not an int gives 0,
// because the pointer form of any_cast yields null instead of throwing.
int field(const Clip& root, const char* key) {
  if (const auto* v = root.findVar(key))
    if (const int* i = std::any_cast<int>(v)) return *i;
  return 0;
}

// Holds plain pointers: the root keeps this object through keepAlive, and the Gallery must outlive
// the root.
struct GalleryLogic {
  const Gallery* g;
  Clip* root;
  Clip* strip;
  int dir = 0;  // slide under way: +1 right, -1 left
  std::deque<int> queued;

  // A reference into the root's variable, so ++ and = write straight through. any_cast throws if
  // the variable holds no int, which is why create sets it before any handler can run.
  int& counter() { return std::any_cast<int&>(root->var("currentGalleryItem")); }
  int total() { return int(g->items.size()); }
  int& ticks() { return std::any_cast<int&>(root->var("slideCounter")); }

  bool wrapDue() const { return strip->x() > g->wrap.above || strip->x() < g->wrap.below; }

  void onSwipe(stage::Event& e) {
    if (e.offsetX != 1 && e.offsetX != -1) return;
    // A swipe during a slide, or on the tick a slide reached a repeat item,
    // waits its turn so every slide ends on an item the counter names.
    if (dir != 0 || wrapDue()) {
      // With two swipes already waiting, a further one is dropped.
      if (queued.size() < kMaxQueued) queued.push_back(e.offsetX);
      return;
    }
    startSlide(e.offsetX);
  }

  // Moves the counter at once, before the strip has travelled. A swipe right on item 1 or left on
  // the last item leaves dir at 0, so it is used up without a slide.
  void startSlide(int offset) {
    if (offset == 1 && counter() > 1) {
      --counter();
      dir = 1;
    } else if (offset == -1 && counter() < total()) {
      ++counter();
      dir = -1;
    }
  }

  // perroDer / vacaIzq
  void wrapChecks() {
    if (strip->x() > g->wrap.above) {
      strip->setX(g->wrap.aboveTo);
      counter() = g->wrap.aboveItem;
    }
    if (strip->x() < g->wrap.below) {
      strip->setX(g->wrap.belowTo);
      counter() = g->wrap.belowItem;
    }
  }

  // moveGalleryLeft / moveGalleryRight
  void slideStep() {
    // Only a strip at rest takes a waiting swipe. create registers wrapChecks ahead of this step
    // so that a due jump comes before the next slide.
    if (dir == 0 && !queued.empty()) {
      int next = queued.front();
      queued.pop_front();
      startSlide(next);
    }
    if (dir == 0) return;
    strip->setX(strip->x() + kStep * dir);
    // A slide left from x 480 passes 384, 288 and so on, and its tenth step lands on -480, the
    // place of item 2.
    if (++ticks() >= kSlideTicks) {
      dir = 0;
      ticks() = 0;
    }
  }

  // Goes by where the strip stands at this moment, not by the counter, which already names the
  // next item while a slide is under way.
  void onItemTap(const Item& item, Clip& itemClip) {
    auto* animal = itemClip.childAs<Clip>("animal");
    if (!animal) return;
    double x = strip->x();
    if (x >= item.lo && x <= item.hi)
      animal->play();
    else if (item.outsideStops)
      animal->stop();
    else
      animal->gotoAndStop(1);
  }
};

}  // namespace

int currentItem(const Clip& root) {
  return field(root, "currentGalleryItem");
}
int totalItems(const Clip& root) {
  return field(root, "totalGalleryItems");
}
int slideCounter(const Clip& root) {
  return field(root, "slideCounter");
}

void define(const Gallery& g, stage::Library& lib) {
  tapscene::defineClips(g.clips, lib);
}

std::shared_ptr<Clip> create(const Gallery& g, stage::Library& lib) {
  auto root = lib.create(g.root);
  if (!root) return nullptr;
  root->setName(g.id);
  auto* strip = root->childAs<Clip>("gallery_items");
  if (!strip) {
    stage::trace(g.id + ": no gallery_items");
    return nullptr;
  }
  auto logic = std::make_shared<GalleryLogic>(GalleryLogic{&g, root.get(), strip});
  root->keepAlive(logic);
  GalleryLogic* lp = logic.get();

  root->var("currentGalleryItem") = 1;
  root->var("totalGalleryItems") = int(g.items.size());
  root->on(stage::ev::swipe, [lp](stage::Event& e) { lp->onSwipe(e); });
  root->var("slideCounter") = 0;
  root->stop();
  // Weak, so that the tick handlers do not keep the root alive; the raw lp inside them is good
  // only as long as the root is.
  std::weak_ptr<stage::DisplayObject> owner = root;
  stage::rt().onTick(owner, [lp] { lp->wrapChecks(); });
  stage::rt().onTick(owner, [lp] { lp->slideStep(); });
  for (const auto& item : g.items) {
    auto* itemClip = strip->childAs<Clip>(item.name);
    auto* transp = itemClip ? itemClip->childByName("transp") : nullptr;
    if (!transp) {
      stage::trace(g.id + ": item without transp " + item.name);
      continue;
    }
    const Item* ip = &item;
    transp->on(stage::ev::tap,
               [lp, ip, itemClip](stage::Event&) { lp->onItemTap(*ip, *itemClip); });
  }
  shell::FrameOptions opts;
  opts.gesture = "swipe";
  shell::wireFrame(*root, opts);
  return root;
}

// Gives up at once when the root or strip cannot be found, since nothing further could be
// compared; other mismatches are gathered.
std::vector<std::string> check(const Gallery& g, const stage::Library& lib) {
  std::vector<std::string> problems;
  auto root = lib.symbol(g.root);
  if (!root) return {"no root symbol " + g.root};
  const stage::Placement* stripP = nullptr;
  for (const auto& p : root->children)
    if (p.name == "gallery_items") stripP = &p;
  if (!stripP) return {"no gallery_items"};
  if (stripP->x != stripXFor(1)) problems.push_back("strip does not start on item 1");
  auto strip = lib.symbol(stripP->symbol);
  if (!strip) return {"no strip symbol"};
  for (size_t k = 0; k < g.items.size(); ++k) {
    const auto& item = g.items[k];
    const stage::Placement* ip = nullptr;
    for (const auto& p : strip->children)
      if (p.name == item.name) ip = &p;
    if (!ip) {
      problems.push_back("no item " + item.name);
      continue;
    }
    // k counts from 0: the third item belongs at 1920, and with the strip at stripXFor(3), which
    // is -1440, it shows at 480 like the others.
    if (ip->x != double(k) * kItemWidth) problems.push_back(item.name + " is not in its place");
    auto sym = lib.symbol(ip->symbol);
    bool animal = false, transp = false;
    if (sym)
      for (const auto& c : sym->children) {
        animal |= c.name == "animal" && c.kind == stage::Placement::Kind::symbol;
        transp |= c.name == "transp" && c.kind == stage::Placement::Kind::symbol;
      }
    if (!animal || !transp) problems.push_back(item.name + " lacks animal or transp");
  }
  for (const char* name : {"instrucciones", "volver"}) {
    bool found = false;
    for (const auto& p : root->children) found |= p.name == name;
    if (!found) problems.push_back(std::string("root has no ") + name);
  }
  return problems;
}

namespace {
// Built on first use, so a Register object at namespace scope in another source file can add to it
// whatever the order of static initialization.
std::vector<std::shared_ptr<const Gallery>>& galleries() {
  static std::vector<std::shared_ptr<const Gallery>> all;
  return all;
}
}  // namespace

const Gallery* findGallery(const std::string& id) {
  for (const auto& g : galleries())
    if (g->id == id) return g.get();
  return nullptr;
}

// The list and both callbacks share one table, so its address stays valid for the logic objects
// that point into it.
Register::Register(Gallery g) {
  auto gp = std::make_shared<const Gallery>(std::move(g));
  galleries().push_back(gp);
  stage::ModuleInfo info;
  info.name = gp->id;
  info.package = gp->id;
  info.define = [gp](stage::Library& lib) { define(*gp, lib); };
  info.create = [gp](stage::Library& lib) { return create(*gp, lib); };
  stage::RegisterModule{std::move(info)};
}

}  // namespace gallery
