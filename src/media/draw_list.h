#pragma once
// The frame's draw list: the stage walked into commands (sprites of rasters,
// solid quads, clips, mask layers, kept pictures of flagged containers), with
// what is off screen, under an opaque cover or outside its mask left out.
// Plain data and no GL: the rasters it needs are asked of a RasterSource.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "media/raster.h"
#include "stage/display.h"

namespace media {

struct RenderStats;

enum class CmdType {
  sprite,
  solid,
  clipPush,
  clipPop,
  layerBegin,
  maskBegin,
  layerEnd,
  cacheBegin,  // a flagged container's content follows, up to its cacheEnd
  cacheEnd,
};

struct Cmd {
  CmdType type;
  stage::Matrix P;  // local units to output pixels
  std::string key;  // raster
  std::string silKey;
  std::string base;  // fallback lookup
  stage::Rect box;   // art: the box the fractions refer to
  bool art = false;
  int passes = 0;  // bit 1: colour pass, bit 2: silhouette pass
  bool silAdd = false;
  bool opaque = false;  // paints its whole quad opaquely: no blending needed
  SDL_Color mul{255, 255, 255, 255}, off{0, 0, 0, 255};
  SDL_FPoint quad[4]{};   // solid: the corners
  SDL_Color corner[4]{};  // solid: the colour at each corner
  SDL_Rect clip{};        // clip and layer: pixel rectangle; cache: what its picture holds
  // cacheBegin: the container, its content's pixel bounds within the clip,
  // and the index of its cacheEnd.
  const void* owner = nullptr;
  stage::Rect need;
  size_t end = 0;
};

// What a raster job reports, handed to the trace on the drawing thread.
struct JobNotes {
  std::string error;
  std::vector<std::string> lines;
};

using RasterMaker = std::function<Raster(JobNotes*)>;

// Where the walk gets its rasters.
class RasterSource {
 public:
  virtual ~RasterSource() = default;
  // The raster `key` (a size of `base`) for `object`; `near`: the object lies
  // beside the view, so its raster comes after the rest.
  virtual void want(const std::string& key, const std::string& base, const std::string& what,
                    RasterMaker make, const stage::DisplayObject* object, bool near) = 0;
  // The white copy `key` of the raster `of` (the same size of the thing):
  // where that raster is made already it can be copied instead of made.
  virtual void wantWhite(const std::string& key, const std::string& base,
                         [[maybe_unused]] const std::string& of, const std::string& what,
                         RasterMaker make, const stage::DisplayObject* object) {
    want(key, base, what, std::move(make), object, false);
  }
  // Art whose latest raster had full alpha over its box: a likely cover.
  virtual bool opaqueArt(const std::string& base) const = 0;
  // The raster `key` is made, or some raster of `base` can stand in.
  virtual bool has(const std::string& key, const std::string& base) const = 0;
  // A walk begins: what it asked for beside the view before is asked again.
  virtual void walkStarts() {}
};

// The same linear part (scale, rotation) of two pixel matrices.
inline bool sameLinear(const stage::Matrix& a, const stage::Matrix& b) {
  const double e = 1e-9;
  return std::abs(a.a - b.a) < e && std::abs(a.b - b.b) < e && std::abs(a.c - b.c) < e &&
         std::abs(a.d - b.d) < e;
}

inline bool holds(const SDL_Rect& r, const stage::Rect& need) {
  return r.x <= need.x0 + 1e-6 && r.y <= need.y0 + 1e-6 && r.x + r.w >= need.x1 - 1e-6 &&
         r.y + r.h >= need.y1 - 1e-6;
}

// A command as the repaint of a kept frame sees it: what decides its pixels
// and the rectangle of them it may touch (clips, layers and kept pictures:
// what they hold).
struct CmdFace {
  CmdType type = CmdType::sprite;
  uint64_t sig = 0;
  SDL_Rect rect{};
  SDL_Rect hides{};  // the pixels it paints opaquely over the output (none: empty)
};

// The part of the output whose pixels may differ between two frames drawn
// from these commands: the old and new rectangles, within their clips, of
// the commands that are not in both in the same order and within the same
// clips, layers and pictures. Empty: nothing changed.
SDL_Rect changedArea(const std::vector<CmdFace>& before, const std::vector<CmdFace>& after);
// The same as at most `most` rectangles apart, to be repainted one by one:
// things changing far from each other leave what lies between alone.
std::vector<SDL_Rect> changedAreas(const std::vector<CmdFace>& before,
                                   const std::vector<CmdFace>& after, size_t most);

class DrawList {
 public:
  explicit DrawList(RasterSource& source) : source_(source) {}

  // The output the commands are for: the stage fitted into outW x outH.
  void setOutput(int outW, int outH);
  // Builds the frame's commands; with cull, what lies under a cover is left out.
  void walk(stage::Stage& stage, bool cull);

  std::vector<Cmd> cmds;
  // The topmost object that paints the whole view opaquely; what is painted
  // before it is left out. Its ancestors are still walked to reach it.
  const stage::DisplayObject* cover = nullptr;
  size_t coverCmd = SIZE_MAX;  // its command, once reached
  SDL_Rect view{};
  double pix = 1;            // output pixels per stage unit
  bool keepPictures = true;  // off: flagged containers are walked as any other
  // Whether the kept picture it has for a flagged container would cover the
  // view drawn through P (output pixels) this frame: then a container with
  // something opaque over the view inside is a cover. Unset: never.
  std::function<bool(const void* owner, const stage::Matrix& P)> pictureCovers;
  RenderStats* stats = nullptr;
  uint64_t frame = 0;
  // Kept pictures not walked since this frame may go.
  bool walkedSince(const void* owner, uint64_t frame) const;
  void forget(const void* owner) { walks_.erase(owner); }

  // Art raster keys start with this.
  static std::string artBase(const stage::ArtAsset& asset);

 private:
  struct Paint {
    stage::ColorTransform ct;
    double alpha = 1;
    bool asMask = false;  // drawing a mask: shapes by area, no colour
  };
  // What the walk asked of a flagged container's picture last: the rectangle
  // relative to the container's whole pixel, at that linear part.
  struct CacheWalk {
    SDL_Rect rel{};
    stage::Matrix P;
    uint64_t frame = 0;
  };

  SDL_Rect currentClip() const { return clipStack_.empty() ? view : clipStack_.back(); }
  stage::Matrix toPixels(const stage::Matrix& m) const;
  int visibility(const stage::Rect& px) const;
  void collectMasks(const stage::DisplayObject& o);
  void visit(stage::DisplayObject& o, const stage::Matrix& parent, const Paint& pp,
             bool isMaskRoot = false, bool maskLaid = false);
  static bool flagged(stage::DisplayObject& o);
  size_t beginCache(stage::DisplayObject& o, const stage::Matrix& m);
  void endCache(size_t at);
  void endMask(int close);
  void visitChildren(stage::Container& c, const stage::Matrix& m, const Paint& p);
  bool coversView(const stage::Rect& px) const;
  void findCover(stage::DisplayObject& o, const stage::Matrix& parent, const Paint& pp);
  void maskLeaves(stage::DisplayObject& o, const stage::Matrix& m,
                  std::vector<std::pair<stage::DisplayObject*, stage::Matrix>>& out);
  bool meetsMask(stage::DisplayObject& o, const stage::Rect& maskPx);
  int beginMask(const std::vector<stage::DisplayObject*>& content, stage::DisplayObject& mask);
  void drawOwn(stage::DisplayObject& o, const stage::Matrix& m, const Paint& p);
  void setPaint(Cmd& c, const Paint& p);
  void drawShape(const stage::ShapeDef& d, const stage::Matrix& m, const Paint& p);
  void addSprite(const stage::Matrix& P, bool art, const std::string& key, const std::string& base,
                 const std::string& what, const Paint& p, RasterMaker make,
                 RasterMaker makeWhite = {});
  void drawText(const stage::TextDef& d, const stage::Matrix& m, const Paint& p);
  void drawArt(const stage::ArtAsset& asset, const stage::Rect& box, const stage::Matrix& m,
               const Paint& p);
  void want(const std::string& key, const std::string& base, const std::string& what,
            RasterMaker make) {
    source_.want(key, base, what, std::move(make), drawing_, nearOnly_);
  }

  RasterSource& source_;
  std::unordered_set<const stage::DisplayObject*> masks_;
  std::vector<const stage::DisplayObject*> coverChain_;
  bool hiding_ = false;     // walking what lies under the cover
  bool inPicture_ = false;  // looking for a cover inside a flagged container
  std::vector<SDL_Rect> clipStack_;
  // Off-screen objects near the view get their rasters after everything on
  // screen (a page sliding in is then ready); far ones get none.
  bool nearOnly_ = false;
  const stage::DisplayObject* drawing_ = nullptr;
  int cacheDepth_ = 0;  // walking inside a flagged container
  std::unordered_map<const void*, CacheWalk> walks_;
};

}  // namespace media
