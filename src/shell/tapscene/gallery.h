#pragma once
// Swipe galleries: a strip of items 960 units apart that slides one item per
// swipe over ten ticks and wraps at both ends onto items that repeat the first
// ones; a tap on the item in view plays its animal.
#include <memory>
#include <string>
#include <vector>

#include "shell/tapscene/tapscene.h"
#include "stage/display.h"
#include "stage/library.h"

namespace gallery {

inline constexpr double kItemWidth = 960;
inline constexpr double kStep = 96;  // per tick: ten ticks a slide
inline constexpr int kSlideTicks = 10;
inline constexpr size_t kMaxQueued = 2;  // swipes kept while a slide runs

struct Item {
  std::string name;           // instance name on the strip
  double lo, hi;              // tap window, strip x, both ends included
  bool outsideStops = false;  // out of its window: stop where it stands, not on frame 1
};

// Strip x above `above`: jump to `aboveTo` (item aboveItem); below `below`: to `belowTo`.
struct Wrap {
  double above, aboveTo;
  int aboveItem;
  double below, belowTo;
  int belowItem;
};

struct Gallery {
  std::string id;    // module id, package, root name
  std::string root;  // root symbol; holds `gallery_items`
  std::vector<Item> items;
  Wrap wrap;
  std::vector<tapscene::ClipScript> clips;  // scripted animals
};

// Strip x at which item k (1-based) stands in view.
inline double stripXFor(int k) {
  return 480 - (k - 1) * kItemWidth;
}

void define(const Gallery& g, stage::Library& lib);
std::shared_ptr<stage::Clip> create(const Gallery& g, stage::Library& lib);
std::vector<std::string> check(const Gallery& g, const stage::Library& lib);

// The root's fields, as the gallery keeps them.
int currentItem(const stage::Clip& root);
int totalItems(const stage::Clip& root);
int slideCounter(const stage::Clip& root);

struct Register {
  explicit Register(Gallery g);
};
const Gallery* findGallery(const std::string& id);

}  // namespace gallery
