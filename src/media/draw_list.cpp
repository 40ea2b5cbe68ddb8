#include "media/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "media/renderer.h"

namespace media {
namespace {

using stage::Matrix;
using stage::Point;
using stage::Rect;

constexpr int kMaxSide = 2048;              // larger art is rasterised in its visible part only
constexpr int64_t kWholeMax = 3600 * 3000;  // unless most of it shows and it is no larger

SDL_Color col(double r, double g, double b, double a) {
  auto c = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return {c(r), c(g), c(b), c(a)};
}

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4g", v);
  return b;
}

std::string hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

std::string shapeKey(const stage::ShapeDef& d) {
  std::string k = std::to_string(int(d.kind)) + "|" + num(d.box.x0) + "," + num(d.box.y0) + "," +
                  num(d.box.x1) + "," + num(d.box.y1) + "|" + num(d.radius) + "|";
  for (auto& p : d.points) k += num(p.x) + "," + num(p.y) + ";";
  k += "|" + hex(d.fill.color) + "," + num(d.fill.alpha) + "," +
       (d.fill.color2 ? hex(*d.fill.color2) : "-") + "," + num(d.fill.angle);
  k += "|" + hex(d.stroke.color) + "," + num(d.stroke.width) + "," + num(d.stroke.alpha);
  return k;
}

std::string textKey(const stage::TextDef& d) {
  return d.text + "|" + num(d.box.x0) + "," + num(d.box.y0) + "," + num(d.box.x1) + "," +
         num(d.box.y1) + "|" + num(d.size) + "|" + hex(d.color) + "|" +
         std::to_string(int(d.align)) + (d.bold ? "b" : "") + "|" +
         (d.outline ? hex(*d.outline) : "-") + "," + num(d.outlineWidth);
}

double colLen(double a, double b) {
  return std::sqrt(a * a + b * b);
}

// Rectangles without stroke are drawn as coloured geometry: a two-colour
// linear gradient is linear across the quad, so vertex colours give it exactly.
bool plainRect(const stage::ShapeDef& d) {
  return (d.kind == stage::ShapeKind::rect ||
          (d.kind == stage::ShapeKind::roundRect && d.radius <= 0)) &&
         !(d.stroke.width > 0 && d.stroke.alpha > 0);
}

std::string baseOfArt(const stage::ArtAsset& asset) {
  return "A|" + asset.id + "|" + std::to_string(asset.svg.size());
}

uint8_t alpha255(double a) {
  return uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}

bool axisAligned(const Matrix& P) {
  return std::abs(P.b) < 1e-9 && std::abs(P.c) < 1e-9;
}

}  // namespace

// 0 on screen, 1 near it, 2 far.
int DrawList::visibility(const Rect& px) const {
  SDL_Rect c = currentClip();
  if (px.empty()) return 2;
  if (px.x1 >= c.x && px.x0 <= c.x + c.w && px.y1 >= c.y && px.y0 <= c.y + c.h) return 0;
  double mx = view.w, my = view.h;
  if (px.x1 >= view.x - mx && px.x0 <= view.x + view.w + mx && px.y1 >= view.y - my &&
      px.y0 <= view.y + view.h + my)
    return 1;
  return 2;
}

Matrix DrawList::toPixels(const Matrix& m) const {
  Matrix s{pix, 0, 0, pix, double(view.x), double(view.y)};
  return s * m;
}

void DrawList::collectMasks(const stage::DisplayObject& o) {
  if (o.mask()) masks_.insert(o.mask().get());
  if (auto* c = dynamic_cast<const stage::Container*>(&o))
    for (auto& ch : c->children()) collectMasks(*ch);
}

void DrawList::visit(stage::DisplayObject& o, const Matrix& parent, const Paint& pp,
                     bool isMaskRoot, bool maskLaid) {
  if (!isMaskRoot && (!o.visible() || masks_.count(&o))) return;
  bool own = true;
  if (hiding_) {
    if (&o == cover) {
      hiding_ = false;
      coverCmd = cmds.size();
    } else if (std::find(coverChain_.begin(), coverChain_.end(), &o) != coverChain_.end()) {
      own = false;  // an ancestor: its own content lies under the cover
    } else {
      if (stats) ++stats->hidden;
      return;
    }
  }
  Matrix m = parent * o.localMatrix();
  Paint p = pp;
  if (!p.asMask) {
    p.ct = pp.ct.concat(o.colorTransform());
    p.alpha = pp.alpha * o.alpha();
    if (p.alpha <= 0.002 && p.ct.ao <= 0) return;
  }
  int close = 0;
  if (o.mask() && !p.asMask && !maskLaid) {
    close = beginMask({&o}, *o.mask());
    if (close < 0) return;  // nothing of the object shows
  }
  size_t cacheAt = own && !p.asMask ? beginCache(o, m) : SIZE_MAX;
  if (own) drawOwn(o, m, p);
  if (auto* c = o.asContainer()) visitChildren(*c, m, p);
  if (cacheAt != SIZE_MAX) endCache(cacheAt);
  if (&o == cover && cmds.size() == coverCmd) coverCmd = SIZE_MAX;  // it drew nothing
  endMask(close);
}

bool DrawList::flagged(stage::DisplayObject& o) {
  if (!o.asContainer()) return false;
  const std::any* v = o.findVar(kCacheAsBitmap);
  return v && v->type() == typeid(bool) && std::any_cast<bool>(*v);
}

// A flagged container's content is walked against the rectangle its
// picture holds rather than the clip: the part beside the view is in it
// too, so a drag shows what it brings in without a new picture. The
// rectangle is kept while it still holds what shows.
size_t DrawList::beginCache(stage::DisplayObject& o, const Matrix& m) {
  if (!keepPictures || cacheDepth_ > 0 || !flagged(o)) return SIZE_MAX;
  Matrix P = toPixels(m);
  // Its own mask clips what shows, not what the picture holds.
  Rect stageRect = o.stageMatrix().apply(o.contentBounds());
  if (auto* c = o.asContainer())
    for (auto& ch : c->children())
      if (ch->visible()) stageRect.add(ch->stageBounds());
  Rect content = toPixels(Matrix{}).apply(stageRect);
  if (content.empty()) return SIZE_MAX;
  const double ink = 24 * pix;  // strokes and outlines beyond the bounds
  content = {content.x0 - ink, content.y0 - ink, content.x1 + ink, content.y1 + ink};
  SDL_Rect cl = currentClip();
  Rect need{std::max(content.x0, double(cl.x)), std::max(content.y0, double(cl.y)),
            std::min(content.x1, double(cl.x + cl.w)), std::min(content.y1, double(cl.y + cl.h))};
  if (!(need.x1 > need.x0) || !(need.y1 > need.y0)) return SIZE_MAX;
  auto known = walks_.find(&o);
  bool walked = known != walks_.end();
  CacheWalk& k = walks_[&o];
  k.frame = frame;
  int ox = int(std::floor(P.tx)), oy = int(std::floor(P.ty));
  SDL_Rect rect{k.rel.x + ox, k.rel.y + oy, k.rel.w, k.rel.h};
  // A margin of a third of the view round what shows, within the content:
  // a drag of that much needs no new picture. The next one is asked for
  // when half of it is used, so it can be made while this one still shows.
  double mx = view.w / 3.0, my = view.h / 3.0;
  Rect soon{std::max(content.x0, need.x0 - mx / 2), std::max(content.y0, need.y0 - my / 2),
            std::min(content.x1, need.x1 + mx / 2), std::min(content.y1, need.y1 + my / 2)};
  if (!walked || !sameLinear(k.P, P) || !holds(rect, soon)) {
    int x0 = int(std::floor(std::max(content.x0, need.x0 - mx)));
    int y0 = int(std::floor(std::max(content.y0, need.y0 - my)));
    int x1 = int(std::ceil(std::min(content.x1, need.x1 + mx)));
    int y1 = int(std::ceil(std::min(content.y1, need.y1 + my)));
    rect = {x0, y0, x1 - x0, y1 - y0};
    k.rel = {x0 - ox, y0 - oy, rect.w, rect.h};
    k.P = P;
  }
  ++cacheDepth_;
  Cmd c{CmdType::cacheBegin};
  c.P = P;
  c.owner = &o;
  c.clip = rect;
  c.need = need;
  c.box = content;
  size_t at = cmds.size();
  cmds.push_back(c);
  clipStack_.push_back(rect);
  return at;
}

void DrawList::endCache(size_t at) {
  --cacheDepth_;
  clipStack_.pop_back();
  if (cmds.size() == at + 1) {
    cmds.pop_back();  // nothing inside
    return;
  }
  cmds.push_back({CmdType::cacheEnd});
  cmds[at].end = cmds.size() - 1;
}

void DrawList::endMask(int close) {
  if (close == 1) cmds.push_back({CmdType::clipPop});
  if (close == 2) cmds.push_back({CmdType::layerEnd});
  if (close > 0) clipStack_.pop_back();
}

// Siblings in a row under one mask share its layer: one layer costs two
// fills and two copies of the mask's rectangle, however many siblings it holds.
void DrawList::visitChildren(stage::Container& c, const Matrix& m, const Paint& p) {
  const auto& kids = c.children();
  for (size_t i = 0; i < kids.size(); ++i) {
    auto* mask = kids[i]->mask().get();
    size_t end = i + 1;
    if (mask && !p.asMask && !hiding_)
      while (end < kids.size() && kids[end]->mask().get() == mask) ++end;
    if (end - i < 2) {
      visit(*kids[i], m, p);
      continue;
    }
    std::vector<stage::DisplayObject*> run;
    for (size_t k = i; k < end; ++k) run.push_back(kids[k].get());
    int close = beginMask(run, *mask);
    if (close >= 0) {
      for (auto* o : run) visit(*o, m, p, false, true);
      endMask(close);
    }
    i = end - 1;
  }
}

bool DrawList::coversView(const Rect& px) const {
  const double e = 1e-3;
  return px.x0 <= view.x + e && px.y0 <= view.y + e && px.x1 >= view.x + view.w - e &&
         px.y1 >= view.y + view.h - e;
}

// Finds the topmost object, in paint order, that surely paints every pixel
// of the view opaquely, judged as visit() will draw it. Nothing under a
// mask counts: it shows only within the mask.
void DrawList::findCover(stage::DisplayObject& o, const Matrix& parent, const Paint& pp) {
  if (!o.visible() || masks_.count(&o) || o.mask()) return;
  Matrix m = parent * o.localMatrix();
  Paint p = pp;
  p.ct = pp.ct.concat(o.colorTransform());
  p.alpha = pp.alpha * o.alpha();
  if (p.alpha <= 0.002 && p.ct.ao <= 0) return;
  const auto& ct = p.ct;
  if (auto* s = dynamic_cast<stage::Shape*>(&o)) {
    const auto& d = s->def();
    Matrix P = toPixels(m);
    if (plainRect(d) && !d.box.empty() && d.fill.alpha > 0 && axisAligned(P) &&
        alpha255(d.fill.alpha * p.alpha * ct.am + ct.ao / 255) == 255 && coversView(P.apply(d.box)))
      cover = &o;
  } else if (auto* a = dynamic_cast<stage::Art*>(&o)) {
    const Rect& box = a->box();
    if (a->asset() && !box.empty() && source_.opaqueArt(DrawList::artBase(*a->asset()))) {
      Matrix P = toPixels(m);
      if (axisAligned(P) && alpha255(p.alpha * ct.am + ct.ao / 255) == 255 &&
          coversView(P.apply(box)))
        cover = &o;
    }
  }
  // A kept picture is drawn as one: nothing inside it covers for the rest,
  // but the picture itself does when something opaque inside fills the view
  // and the picture drawn this frame holds all of the view.
  if (keepPictures && flagged(o) && !inPicture_) {
    const stage::DisplayObject* outer = cover;
    cover = nullptr;
    inPicture_ = true;
    if (auto* c = o.asContainer())
      for (auto& ch : c->children()) findCover(*ch, m, p);
    inPicture_ = false;
    // A plain shape: art inside may show a stand-in raster of another size.
    bool opaqueInside = dynamic_cast<const stage::Shape*>(cover) != nullptr;
    cover = outer;
    if (opaqueInside && pictureCovers && pictureCovers(&o, toPixels(m))) cover = &o;
    return;
  }
  if (auto* c = o.asContainer())
    for (auto& ch : c->children()) findCover(*ch, m, p);
}

// Builds the frame's commands; with cull, what lies under a cover is left out.
void DrawList::walk(stage::Stage& stage, bool cull) {
  cmds.clear();
  source_.walkStarts();
  for (auto it = walks_.begin(); it != walks_.end();)
    it = it->second.frame + 1 < frame ? walks_.erase(it) : std::next(it);
  masks_.clear();
  clipStack_.clear();
  cover = nullptr;
  coverChain_.clear();
  coverCmd = SIZE_MAX;
  hiding_ = false;
  if (stats) stats->hidden = 0;
  collectMasks(stage);
  Paint p;
  if (cull)
    for (auto& ch : stage.children()) findCover(*ch, Matrix{}, p);
  if (cover) {
    for (auto* a = cover->parent(); a && a != &stage; a = a->parent()) coverChain_.push_back(a);
    hiding_ = true;
  }
  visitChildren(stage, Matrix{}, p);
  // The walk did not draw it after all: draw everything.
  if (cover && (hiding_ || coverCmd >= cmds.size())) walk(stage, false);
}

// Leaves that make up a mask, with their matrices.
void DrawList::maskLeaves(stage::DisplayObject& o, const Matrix& m,
                          std::vector<std::pair<stage::DisplayObject*, Matrix>>& out) {
  Matrix mm = m * o.localMatrix();
  if (dynamic_cast<stage::Shape*>(&o) || dynamic_cast<stage::Art*>(&o) ||
      dynamic_cast<stage::TextField*>(&o))
    out.push_back({&o, mm});
  if (auto* c = o.asContainer())
    for (auto& ch : c->children())
      if (ch->visible()) maskLeaves(*ch, mm, out);
}

// Whether anything of o can lie within the mask's pixel bounds. Bounds leave
// out strokes and outlines: the margin covers them.
bool DrawList::meetsMask(stage::DisplayObject& o, const Rect& maskPx) {
  constexpr double kInkMargin = 24;  // stage units
  if (!o.visible() || masks_.count(&o)) return false;
  Rect r = o.stageMatrix().apply(o.contentBounds());
  if (auto* c = o.asContainer())
    for (auto& ch : c->children())
      if (ch->visible()) r.add(ch->stageBounds());
  if (r.empty()) return false;
  Rect px = toPixels(Matrix{}).apply(r);
  double m = kInkMargin * pix;
  return Rect{px.x0 - m, px.y0 - m, px.x1 + m, px.y1 + m}.overlaps(maskPx);
}

// 0: no mask after all, 1: a clip to pop, 2: a layer to end, -1: hidden.
int DrawList::beginMask(const std::vector<stage::DisplayObject*>& content,
                        stage::DisplayObject& mask) {
  Matrix parent = mask.parent() ? mask.parent()->stageMatrix() : Matrix{};
  std::vector<std::pair<stage::DisplayObject*, Matrix>> leaves;
  maskLeaves(mask, parent, leaves);
  if (leaves.empty()) return -1;
  Rect bounds;
  for (auto& [obj, mm] : leaves) bounds.add(toPixels(mm).apply(obj->contentBounds()));
  // Wholly outside the mask it shows nothing: no layer is spent on it.
  if (std::none_of(content.begin(), content.end(),
                   [&](stage::DisplayObject* o) { return meetsMask(*o, bounds); }))
    return -1;
  if (leaves.size() == 1) {
    auto* s = dynamic_cast<stage::Shape*>(leaves[0].first);
    Matrix P = toPixels(leaves[0].second);
    if (s &&
        (s->def().kind == stage::ShapeKind::rect ||
         (s->def().kind == stage::ShapeKind::roundRect && s->def().radius <= 0)) &&
        std::abs(P.b) < 1e-9 && std::abs(P.c) < 1e-9) {
      Rect px = P.apply(s->def().box);
      SDL_Rect c{int(std::lround(px.x0)), int(std::lround(px.y0)), 0, 0};
      c.w = int(std::lround(px.x1)) - c.x;
      c.h = int(std::lround(px.y1)) - c.y;
      SDL_Rect cur = currentClip(), out{};
      if (!SDL_IntersectRect(&cur, &c, &out)) return -1;
      Cmd cmd{CmdType::clipPush};
      cmd.clip = out;
      cmds.push_back(cmd);
      clipStack_.push_back(out);
      return 1;
    }
  }
  SDL_Rect c{int(std::floor(bounds.x0)), int(std::floor(bounds.y0)), 0, 0};
  c.w = int(std::ceil(bounds.x1)) - c.x;
  c.h = int(std::ceil(bounds.y1)) - c.y;
  SDL_Rect cur = currentClip(), out{};
  if (bounds.empty() || !SDL_IntersectRect(&cur, &c, &out)) return -1;
  Cmd begin{CmdType::layerBegin};
  begin.clip = out;
  cmds.push_back(begin);
  clipStack_.push_back(out);
  // The mask's own drawing_ goes first into the mask texture; the layer's
  // content follows, and layerEnd multiplies and composes them.
  Paint mp;
  mp.asMask = true;
  for (auto& [obj, mm] : leaves) drawOwn(*obj, mm, mp);
  cmds.push_back({CmdType::maskBegin});
  return 2;
}

void DrawList::drawOwn(stage::DisplayObject& o, const Matrix& m, const Paint& p) {
  drawing_ = &o;
  if (auto* s = dynamic_cast<stage::Shape*>(&o)) {
    stage::ShapeDef d = s->def();
    if (p.asMask) {
      d.fill.alpha = d.fill.alpha > 0 || !d.stroke.width ? 1 : 0;
      d.stroke.alpha = d.stroke.width > 0 ? 1 : 0;
    }
    drawShape(d, m, p);
  } else if (auto* a = dynamic_cast<stage::Art*>(&o)) {
    if (a->asset()) drawArt(*a->asset(), a->box(), m, p);
  } else if (auto* t = dynamic_cast<stage::TextField*>(&o)) {
    drawText(t->def(), m, p);
  }
}

// Colour passes for a textured item: multipliers by vertex colour, offsets
// by a white copy of the raster tinted with the offset colour.
void DrawList::setPaint(Cmd& c, const Paint& p) {
  const auto& ct = p.ct;
  double a = std::clamp(p.alpha * ct.am + ct.ao / 255.0, 0.0, 1.0);
  bool offsets = ct.ro > 0 || ct.go > 0 || ct.bo > 0;
  bool zeroMul = ct.rm <= 0 && ct.gm <= 0 && ct.bm <= 0;
  c.mul = col(ct.rm, ct.gm, ct.bm, a);
  c.off = col(ct.ro / 255, ct.go / 255, ct.bo / 255, a);
  if (!offsets) {
    c.passes = 1;
  } else if (zeroMul) {
    c.passes = 2;
  } else {
    c.passes = 3;
    c.silAdd = true;
  }
}

void DrawList::drawShape(const stage::ShapeDef& d, const Matrix& m, const Paint& p) {
  Matrix P = toPixels(m);
  if (plainRect(d)) {
    if (d.fill.alpha <= 0 || d.box.empty()) return;
    if (axisAligned(P)) {
      Rect px = P.apply(d.box);
      SDL_Rect cl = currentClip();
      if (px.x1 <= cl.x || px.y1 <= cl.y || px.x0 >= cl.x + cl.w || px.y0 >= cl.y + cl.h)
        return;  // wholly outside what is drawn
      const auto& ct = p.ct;
      auto ch = [](uint32_t v, int sh) { return double((v >> sh) & 255); };
      double a = std::clamp(d.fill.alpha * p.alpha * ct.am + ct.ao / 255, 0.0, 1.0);
      if (a * 255 < 0.5) return;
      auto paint = [&](uint32_t c) {
        return col((ch(c, 16) * ct.rm + ct.ro) / 255, (ch(c, 8) * ct.gm + ct.go) / 255,
                   (ch(c, 0) * ct.bm + ct.bo) / 255, a);
      };
      Cmd c{CmdType::solid};
      Point corners[4] = {
          {d.box.x0, d.box.y0}, {d.box.x1, d.box.y0}, {d.box.x1, d.box.y1}, {d.box.x0, d.box.y1}};
      SDL_Color c1 = paint(d.fill.color), c2 = d.fill.color2 ? paint(*d.fill.color2) : c1;
      double ang = d.fill.angle * M_PI / 180, dx = std::cos(ang), dy = std::sin(ang);
      double half = (d.box.width() * std::abs(dx) + d.box.height() * std::abs(dy)) / 2;
      Point mid = d.box.centre();
      for (int i = 0; i < 4; ++i) {
        Point q = P.apply(corners[i]);
        c.quad[i] = {float(q.x), float(q.y)};
        double t = half > 0
                       ? std::clamp(((corners[i].x - mid.x) * dx + (corners[i].y - mid.y) * dy) /
                                            (2 * half) +
                                        0.5,
                                    0.0, 1.0)
                       : 0;
        auto mix = [t](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (v - u) * t)); };
        c.corner[i] = {mix(c1.r, c2.r), mix(c1.g, c2.g), mix(c1.b, c2.b), c1.a};
      }
      cmds.push_back(c);
      return;
    }
  }
  if (d.fill.alpha <= 0 && !(d.stroke.width > 0 && d.stroke.alpha > 0)) return;
  double sx = colLen(P.a, P.b), sy = colLen(P.c, P.d);
  if (!(sx > 0) || !(sy > 0)) return;
  Rect ink = shapeInkBounds(d);
  if (ink.empty()) return;
  int vis = visibility(P.apply(ink));
  if (vis == 2) return;
  nearOnly_ = vis == 1;
  // Snap the scale so slow zooms reuse rasters; cap the bitmap size.
  double qx = quantiseSize(sx * 64) / 64.0, qy = quantiseSize(sy * 64) / 64.0;
  double lim = 4096.0 / std::max(ink.width() * qx, ink.height() * qy);
  if (lim < 1) {
    qx *= lim;
    qy *= lim;
  }
  std::string base = "S|" + shapeKey(d);
  std::string key = base + "|" + num(qx) + "," + num(qy);
  addSprite(P, false, key, base, "shape", p,
            [d, qx, qy](JobNotes*) { return rasteriseShape(d, qx, qy); });
}

// The tail shared by shapes, text and art: the raster (and the white copy
// that colour offsets need) asked for, and the command added unless the
// object is only near the view.
void DrawList::addSprite(const Matrix& P, bool art, const std::string& key, const std::string& base,
                         const std::string& what, const Paint& p, RasterMaker make,
                         RasterMaker makeWhite) {
  Cmd c{CmdType::sprite};
  c.P = P;
  c.art = art;
  c.key = key;
  c.base = base;
  setPaint(c, p);
  if (!makeWhite) makeWhite = [make](JobNotes* n) { return silhouette(make(n)); };
  // Painted a flat colour, a piece shows only its white copy: once one of
  // any size is made, its raster is no longer asked for and may go (a
  // zoomed piece's takes megabytes). A copy of a new size is then copied
  // from the raster where that is still there, else made from the art.
  const std::string white = (c.passes & 2) ? key + "|S" : std::string();
  if (c.passes != 2 || !source_.has(white, base + "|S")) want(key, base, what, std::move(make));
  if (nearOnly_) {
    nearOnly_ = false;
    return;
  }
  if (c.passes & 2) {
    c.silKey = white;
    source_.wantWhite(c.silKey, base + "|S", key, what, std::move(makeWhite), drawing_);
  }
  cmds.push_back(std::move(c));
}

void DrawList::drawText(const stage::TextDef& d, const Matrix& m, const Paint& p) {
  if (d.text.empty()) return;
  Matrix P = toPixels(m);
  double s = std::sqrt(std::abs(P.a * P.d - P.b * P.c));
  if (!(s > 0.01)) return;
  Rect reach = d.box.empty() ? Rect::xywh(-d.size * 10, -d.size, d.size * 20, d.size * 2) : d.box;
  reach = {reach.x0 - d.size, reach.y0 - d.size, reach.x1 + d.size, reach.y1 + d.size};
  int vis = visibility(P.apply(reach));
  if (vis == 2) return;
  nearOnly_ = vis == 1;
  // Whole font pixels: the key changes only when the glyphs would.
  double px = std::max(1.0, std::round(d.size * s));
  double scale = px / d.size;
  std::string base = "T|" + textKey(d);
  std::string key = base + "|" + num(px);
  addSprite(
      P, false, key, base, "text", p,
      [d, scale](JobNotes* n) {
        return rasteriseText(d, scale, [n](const std::string& s) { n->lines.push_back(s); });
      },
      [d, scale](JobNotes*) { return silhouette(rasteriseText(d, scale)); });
}

void DrawList::drawArt(const stage::ArtAsset& asset, const Rect& box, const Matrix& m,
                       const Paint& p) {
  if (box.empty() || box.width() <= 0 || box.height() <= 0) return;
  // Unit square of the box to pixels.
  Matrix B{box.width(), 0, 0, box.height(), box.x0, box.y0};
  Matrix P = toPixels(m) * B;
  double wpx = colLen(P.a, P.b), hpx = colLen(P.c, P.d);
  if (!(wpx > 0.05) || !(hpx > 0.05)) return;
  int vis = visibility(P.apply(Rect{0, 0, 1, 1}));
  if (vis == 2) return;
  // Near the view only at the size it has now (big art is cut to the view).
  if (vis == 1 && std::max(wpx, hpx) > kMaxSide) return;
  nearOnly_ = vis == 1;
  int w = quantiseSize(wpx), h = quantiseSize(hpx);
  double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  std::string base = DrawList::artBase(asset);
  if (w > kMaxSide || h > kMaxSide) {
    // Only the part on screen, with a margin, on a grid of 256-pixel tiles
    // so small pans reuse it.
    SDL_Rect cl = currentClip();
    Matrix inv = P.inverted();
    Rect uv;
    for (Point q : {Point{double(cl.x), double(cl.y)}, Point{double(cl.x + cl.w), double(cl.y)},
                    Point{double(cl.x), double(cl.y + cl.h)},
                    Point{double(cl.x + cl.w), double(cl.y + cl.h)}})
      uv.add(inv.apply(q));
    double mu = uv.width() * 0.1, mv = uv.height() * 0.1;
    double tu = 256.0 / w, tv = 256.0 / h;
    u0 = std::max(0.0, std::floor((uv.x0 - mu) / tu) * tu);
    v0 = std::max(0.0, std::floor((uv.y0 - mv) / tv) * tv);
    u1 = std::min(1.0, std::ceil((uv.x1 + mu) / tu) * tu);
    v1 = std::min(1.0, std::ceil((uv.y1 + mv) / tv) * tv);
    if (!(u1 > u0) || !(v1 > v0)) return;
    // Most of it: all of it, the same raster however it is moved about.
    if ((u1 - u0) * (v1 - v0) > 0.6 && int64_t(w) * h <= kWholeMax) u0 = v0 = 0, u1 = v1 = 1;
    // The whole art at the largest size allowed stands in while it is made.
    double k = double(kMaxSide) / std::max(w, h);
    int fw = std::max(1, int(w * k)), fh = std::max(1, int(h * k));
    std::string fkey = base + "|" + std::to_string(fw) + "x" + std::to_string(fh);
    if (!source_.has(fkey, base))
      want(fkey, base, asset.id, [asset, fw, fh](JobNotes* n) {
        return rasteriseSvg(asset, Rect{0, 0, 1, 1}, fw, fh, 0, 0, 1, 1, &n->error);
      });
  }
  int sw = std::max(1, int(std::lround((u1 - u0) * w))),
      sh = std::max(1, int(std::lround((v1 - v0) * h)));
  std::string key = base + "|" + std::to_string(w) + "x" + std::to_string(h);
  if (u0 > 0 || v0 > 0 || u1 < 1 || v1 < 1)
    key += "|" + num(u0) + "," + num(v0) + "," + num(u1) + "," + num(v1);
  addSprite(P, true, key, base, asset.id, p, [asset, sw, sh, u0, v0, u1, v1](JobNotes* n) {
    return rasteriseSvg(asset, Rect{0, 0, 1, 1}, sw, sh, u0, v0, u1, v1, &n->error);
  });
}

void DrawList::setOutput(int outW, int outH) {
  view = Renderer::fit(std::max(1, outW), std::max(1, outH));
  pix = view.w / stage::kStageWidth;
}

bool DrawList::walkedSince(const void* owner, uint64_t f) const {
  auto it = walks_.find(owner);
  return it != walks_.end() && it->second.frame >= f;
}

std::string DrawList::artBase(const stage::ArtAsset& asset) {
  return baseOfArt(asset);
}

namespace {

// Clips, layers and pictures: they change what the commands after them do.
bool structural(CmdType t) {
  return t != CmdType::sprite && t != CmdType::solid;
}

// Each command's key: itself and the clips, layers and pictures it is drawn
// within. Two commands with the same key draw the same pixels the same way.
// Also the rectangle those leave it to draw in.
struct Keyed {
  std::vector<uint64_t> keys;
  std::vector<SDL_Rect> within;
};

Keyed faceKeys(const std::vector<CmdFace>& list, const SDL_Rect& all) {
  auto mix = [](uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
  };
  Keyed k;
  k.keys.resize(list.size());
  k.within.resize(list.size());
  struct Open {
    CmdType type;
    uint64_t ctx;
    SDL_Rect within;
  };
  std::vector<Open> open;
  uint64_t ctx = 0;
  SDL_Rect within = all;
  for (size_t i = 0; i < list.size(); ++i) {
    const CmdFace& f = list[i];
    k.keys[i] = mix(mix(ctx, uint64_t(f.type) + 1), f.sig);
    k.within[i] = within;
    switch (f.type) {
      case CmdType::clipPush:
      case CmdType::layerBegin:
      case CmdType::maskBegin:
      case CmdType::cacheBegin:
        open.push_back({f.type, ctx, within});
        ctx = k.keys[i];
        if (f.type != CmdType::maskBegin) {
          // A layer or picture is composed with filtering: it reaches a
          // pixel or two beside its rectangle.
          SDL_Rect r{f.rect.x - 2, f.rect.y - 2, f.rect.w + 4, f.rect.h + 4};
          if (!SDL_IntersectRect(&within, &r, &within)) within = {0, 0, 0, 0};
        }
        break;
      case CmdType::clipPop:
      case CmdType::cacheEnd:
        if (!open.empty()) {
          ctx = open.back().ctx;
          within = open.back().within;
          open.pop_back();
        }
        break;
      case CmdType::layerEnd:
        // Closes the mask's part and the layer.
        while (!open.empty()) {
          CmdType t = open.back().type;
          ctx = open.back().ctx;
          within = open.back().within;
          open.pop_back();
          if (t == CmdType::layerBegin) break;
        }
        break;
      default:
        break;
    }
  }
  return k;
}

}  // namespace

std::vector<SDL_Rect> changedAreas(const std::vector<CmdFace>& before,
                                   const std::vector<CmdFace>& after, size_t most) {
  // Wide enough for any rectangle: only the clips bound what is drawn.
  const SDL_Rect all{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
  const Keyed fb = faceKeys(before, all), fa = faceKeys(after, all);
  const std::vector<uint64_t>&kb = fb.keys, &ka = fa.keys;
  // Only what can paint takes part: leaves with no pixels of their own (the
  // content of a kept picture counts through the picture) are left out.
  auto painting = [](const std::vector<CmdFace>& list) {
    std::vector<size_t> at;
    for (size_t i = 0; i < list.size(); ++i)
      if (structural(list[i].type) || (list[i].rect.w > 0 && list[i].rect.h > 0)) at.push_back(i);
    return at;
  };
  const std::vector<size_t> ia = painting(after), ib = painting(before);
  auto keyA = [&](size_t i) { return ka[ia[i]]; };
  auto keyB = [&](size_t j) { return kb[ib[j]]; };
  size_t n = ia.size(), o = ib.size(), pre = 0, suf = 0;
  while (pre < n && pre < o && keyA(pre) == keyB(pre)) ++pre;
  while (suf < n - pre && suf < o - pre && keyA(n - 1 - suf) == keyB(o - 1 - suf)) ++suf;
  // Between the like ends, the longest run of commands both frames share in
  // the same order stays; the rest, old and new, is repainted. Past a size
  // the comparison is not worth its time and all of it is.
  const size_t rows = n - pre - suf, cols = o - pre - suf;
  std::vector<char> changedA(after.size(), 0), changedB(before.size(), 0);
  std::vector<char> keepA(rows, 0), keepB(cols, 0);
  constexpr size_t kMaxCells = size_t(1) << 20;
  if (rows > 0 && cols > 0 && (rows + 1) * (cols + 1) <= kMaxCells) {
    std::vector<uint16_t> len((rows + 1) * (cols + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint16_t& { return len[i * (cols + 1) + j]; };
    for (size_t i = rows; i-- > 0;)
      for (size_t j = cols; j-- > 0;)
        at(i, j) = keyA(pre + i) == keyB(pre + j) ? uint16_t(at(i + 1, j + 1) + 1)
                                                  : std::max(at(i + 1, j), at(i, j + 1));
    for (size_t i = 0, j = 0; i < rows && j < cols;) {
      if (keyA(pre + i) == keyB(pre + j)) {
        keepA[i++] = keepB[j++] = 1;
      } else if (at(i + 1, j) >= at(i, j + 1)) {
        ++i;
      } else {
        ++j;
      }
    }
  }
  for (size_t i = 0; i < rows; ++i) changedA[ia[pre + i]] = !keepA[i];
  for (size_t j = 0; j < cols; ++j) changedB[ib[pre + j]] = !keepB[j];
  std::vector<SDL_Rect> areas;
  // What a command changed that an opaque command drawn after it hides
  // needs no repaint (a zoomed picture under the panels framing it). Only
  // whole strips are cut off: the rest stays one rectangle.
  auto hiddenBy = [](SDL_Rect r, const std::vector<SDL_Rect>& covers) {
    for (bool cut = true; cut && r.w > 0 && r.h > 0;) {
      cut = false;
      for (const SDL_Rect& h : covers) {
        bool acrossX = h.x <= r.x && h.x + h.w >= r.x + r.w;
        bool acrossY = h.y <= r.y && h.y + h.h >= r.y + r.h;
        SDL_Rect before = r;
        if (acrossX && h.y <= r.y && h.y + h.h > r.y) {  // the top
          int y1 = std::min(r.y + r.h, h.y + h.h);
          r.h -= y1 - r.y, r.y = y1;
        } else if (acrossX && h.y < r.y + r.h && h.y + h.h >= r.y + r.h) {  // the bottom
          r.h = h.y - r.y;
        } else if (acrossY && h.x <= r.x && h.x + h.w > r.x) {  // the left
          int x1 = std::min(r.x + r.w, h.x + h.w);
          r.w -= x1 - r.x, r.x = x1;
        } else if (acrossY && h.x < r.x + r.w && h.x + h.w >= r.x + r.w) {  // the right
          r.w = h.x - r.x;
        }
        if (r.w <= 0 || r.h <= 0) return SDL_Rect{0, 0, 0, 0};
        cut = cut || !SDL_RectEquals(&r, &before);
      }
    }
    return r;
  };
  // The opaque commands after each one: in the new frame any of them; in
  // the old frame those that stay.
  auto coversAfter = [](const std::vector<CmdFace>& list, const Keyed& keyed,
                        const std::vector<char>* changed) {
    std::vector<std::vector<SDL_Rect>> after(list.size());
    std::vector<SDL_Rect> below;  // gathered from the end
    for (size_t i = list.size(); i-- > 0;) {
      after[i] = below;
      SDL_Rect h = list[i].hides;
      if (h.w > 0 && h.h > 0 && !(changed && (*changed)[i]) &&
          SDL_IntersectRect(&h, &keyed.within[i], &h))
        below.push_back(h);
    }
    return after;
  };
  auto add = [&](SDL_Rect r, const SDL_Rect& within, const std::vector<SDL_Rect>& covers) {
    if (!SDL_IntersectRect(&r, &within, &r)) return;
    r = hiddenBy(r, covers);
    if (r.w > 0 && r.h > 0) areas.push_back(r);
  };
  // A kept picture is shown whole or made again whole: what differs inside
  // it repaints all of it.
  auto scan = [&](const std::vector<CmdFace>& list, const Keyed& keyed,
                  const std::vector<char>& changed, bool old) {
    const auto covers = coversAfter(list, keyed, old ? &changed : nullptr);
    size_t picture = SIZE_MAX, pictureEnd = SIZE_MAX;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].type == CmdType::cacheBegin) {
        picture = i;
        pictureEnd = i;
        while (pictureEnd + 1 < list.size() && list[pictureEnd].type != CmdType::cacheEnd)
          ++pictureEnd;
      }
      if (changed[i]) {
        add(list[i].rect, keyed.within[i], covers[i]);
        if (picture != SIZE_MAX) add(list[picture].rect, keyed.within[picture], covers[pictureEnd]);
      }
      if (list[i].type == CmdType::cacheEnd) picture = SIZE_MAX;
    }
  };
  scan(after, fa, changedA, false);
  scan(before, fb, changedB, true);
  // Rectangles join where little is repainted for nothing, and until no
  // more than `most` are left: each is a pass over the commands.
  constexpr int64_t kSlack = 128 * 128;
  auto size = [](const SDL_Rect& r) { return int64_t(r.w) * r.h; };
  most = std::max<size_t>(1, most);
  while (areas.size() > 1) {
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    SDL_Rect joined{};
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        SDL_Rect u;
        SDL_UnionRect(&areas[i], &areas[j], &u);
        int64_t waste = size(u) - size(areas[i]) - size(areas[j]);
        if (waste < best) {
          best = waste;
          bi = i;
          bj = j;
          joined = u;
        }
      }
    if (best > kSlack && areas.size() <= most) break;
    areas[bi] = joined;
    areas.erase(areas.begin() + long(bj));
  }
  return areas;
}

SDL_Rect changedArea(const std::vector<CmdFace>& before, const std::vector<CmdFace>& after) {
  std::vector<SDL_Rect> areas = changedAreas(before, after, 1);
  return areas.empty() ? SDL_Rect{0, 0, 0, 0} : areas[0];
}

}  // namespace media
