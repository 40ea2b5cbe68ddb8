#pragma once
// Symbol definitions: the in-memory form of an art package. Plain data, so
// tests can build symbols by hand; packages (JSON) are read into these.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/geometry.h"

namespace stage {

// Vector art of our own or from an icon set, as SVG text. The asset is drawn
// into the box given by the leaf that shows it.
struct ArtAsset {
  std::string id;                // "noto:dog", "flag:es", "hub/cloud.svg#sun", "noto:dog~spotted"
  std::string svg;               // a complete SVG document
  double width = 0, height = 0;  // intrinsic size (viewBox)
};

enum class ShapeKind { rect, roundRect, ellipse, polygon };

struct Fill {
  uint32_t color = 0xFFFFFF;
  double alpha = 1;  // 0 gives a transparent but touchable area
  // Optional linear gradient from color to color2 along the given angle
  // (degrees, 90 = top to bottom).
  std::optional<uint32_t> color2;
  double angle = 90;
};

struct Stroke {
  uint32_t color = 0;
  double width = 0;  // 0: no stroke
  double alpha = 1;
};

struct ShapeDef {
  ShapeKind kind = ShapeKind::rect;
  Rect box;                   // rect, roundRect, ellipse: the bounding box, local units
  double radius = 0;          // roundRect corner radius
  std::vector<Point> points;  // polygon, closed
  Fill fill;
  Stroke stroke;
};

enum class Align { left, center, right };

struct TextDef {
  std::string text;  // UTF-8, lines broken at '\n'
  Rect box;          // the field's rectangle, local units
  double size = 20;  // font size, stage units
  uint32_t color = 0x263238;
  Align align = Align::center;
  bool bold = false;
  std::optional<uint32_t> outline;  // outline colour, for text over pictures
  double outlineWidth = 2;
};

// An art leaf: an asset drawn into box (local units).
struct ArtDef {
  std::string asset;  // key into the package's assets
  Rect box;
};

enum class Ease { none, in, out, inOut };

// One keyed value; between keys the value is eased from the earlier key to
// the later one with the earlier key's ease; before the first key and after
// the last the nearest key holds.
struct Key {
  int frame = 1;
  double value = 0;
  Ease ease = Ease::none;
};

enum class Prop { x, y, scaleX, scaleY, rotation, alpha, frame };
inline constexpr int kPropCount = 7;

struct Track {
  Prop prop;
  std::vector<Key> keys;  // sorted by frame
};

// A child placed by the timeline. It lives while the playhead is within
// [from, to] and is a fresh instance each time that range is entered.
struct Placement {
  std::string name;  // instance name; empty gives instance<N>
  enum class Kind { symbol, shape, text, art } kind = Kind::symbol;
  std::string symbol;  // kind symbol: name of the symbol to instantiate
  ShapeDef shape;
  TextDef text;
  ArtDef art;
  int from = 1, to = 1;
  // Starting transform; tracks override per property while they run.
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;
  std::optional<uint32_t> tint;  // flat-fill colour transform at creation
  std::vector<Track> tracks;
};

struct Symbol {
  std::string name;
  int frames = 1;
  std::vector<Placement> children;    // bottom to top
  std::vector<int> stops;             // frames whose built-in script is stop()
  std::map<std::string, int> labels;  // frame labels, if any
  bool mouseChildren = true;
};

}  // namespace stage
