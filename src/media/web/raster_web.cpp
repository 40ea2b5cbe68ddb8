// SVG and shapes drawn by the browser's own 2D canvas: librsvg and cairo do
// not exist on a page. The pixel work after drawing (straight alpha, edge
// colour, trimming) is the shared code of raster.cpp.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "media/raster.h"
#include "media/web/web_raster.h"

// The drawing itself is web/raster.js (run with the program, before main).
EM_JS(int, menagerie_svg_draw,
      (const char* key, const char* svg, int svgLen, double iw, double ih, int w, int h, double a,
       double d, double e, double f, unsigned char* out),
      { return menagerieSvgDraw(key, svg, svgLen, iw, ih, w, h, a, d, e, f, out); });

EM_JS(double, menagerie_svg_loads, (), { return menagerieSvgLoads(); });

// kind: 0 rect, 1 round rect, 2 ellipse, 3 polygon. Colours are 0xRRGGBB.
EM_JS(void, menagerie_shape_draw,
      (int kind, int w, int h, double sx, double sy, double x0, double y0, double bx0, double by0,
       double bx1, double by1, double radius, const double* pts, int npts, double fillAlpha,
       int fill, int hasFill2, int fill2, double gx0, double gy0, double gx1, double gy1,
       double strokeWidth, double strokeAlpha, int stroke, unsigned char* out),
      {
        menagerieShapeDraw(kind, w, h, sx, sy, x0, y0, bx0, by0, bx1, by1, radius, pts, npts,
                           fillAlpha, fill, hasFill2, fill2, gx0, gy0, gx1, gy1, strokeWidth,
                           strokeAlpha, stroke, out);
      });

namespace media {
namespace web {
namespace {
// Raised by rasteriseSvg when its document is not decoded yet. Pool::pump takes it once before a
// job, to drop a stale value, and once after, so a raised flag belongs to that job alone.
bool gPending = false;
}
bool takePending() {
  bool p = gPending;
  gPending = false;
  return p;
}
// The count crosses from JavaScript as a double, which holds whole numbers exactly up to 2^53, so
// pump can compare generations for equality.
uint64_t loadGeneration() {
  return uint64_t(menagerie_svg_loads());
}
}  // namespace web

namespace {

// The canvas gives straight-alpha RGBA bytes; rasters hold ARGB words.
void fromCanvas(Raster& r) {
  for (uint32_t& p : r.px) {
    // Swaps red and blue and leaves alpha and green in place: bytes 11 22 33 FF read as 0xFF332211
    // and become 0xFF112233.
    uint32_t b = p;  // bytes R G B A, read little-endian
    p = (b & 0xFF00FF00u) | ((b & 0xFFu) << 16) | ((b >> 16) & 0xFFu);
    // Fully transparent pixels become plain 0 whatever colour they carried, before bleedEdges runs
    // over the whole raster.
    if ((p >> 24) == 0) p = 0;
  }
  bleedEdges(r.px.data(), r.w, r.h);
}

// Bounds of the bare outline, without stroke. A polygon's come from its points; its box is not
// consulted.
stage::Rect geometryBounds(const stage::ShapeDef& d) {
  if (d.kind == stage::ShapeKind::polygon) {
    stage::Rect r;
    for (auto& p : d.points) r.add(p);
    return r;
  }
  return d.box;
}

}  // namespace

// Draws the part u0..u1, v0..v1 (fractions of the document) into w by h pixels plus padding on
// each side. An empty raster has two meanings: with `error` set the job has failed, without it the
// document is still being decoded and the call must be repeated.
Raster rasteriseSvg(const stage::ArtAsset& asset, const stage::Rect& box, int w, int h, double u0,
                    double v0, double u1, double v1, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = asset.id + ": " + why;
    return Raster{};
  };
  // Written as !(u1 > u0) so that a NaN fraction is refused along with an empty or reversed range.
  if (w <= 0 || h <= 0 || !(u1 > u0) || !(v1 > v0)) return fail("empty size");
  if (w > 16384 || h > 16384) return fail("too large");
  double iw = asset.width > 0 ? asset.width : 100, ih = asset.height > 0 ? asset.height : 100;
  const int p = kRasterPad;
  Raster r;
  r.w = w + 2 * p;
  r.h = h + 2 * p;
  r.px.resize(size_t(r.w) * r.h);
  // Pixels per document unit. With iw 200, u from 0.5 to 1 and w 300, kx is 300 / 100 = 3 and the
  // shift passed below is p - 300, so document x 100 lands on column p, just inside the padding.
  double kx = w / ((u1 - u0) * iw), ky = h / ((v1 - v0) * ih);
  std::string key = asset.id + '\x1f' + std::to_string(asset.svg.size());
  int got = menagerie_svg_draw(key.c_str(), asset.svg.data(), int(asset.svg.size()), iw, ih, r.w,
                               r.h, kx, ky, p - u0 * iw * kx, p - v0 * ih * ky,
                               reinterpret_cast<unsigned char*>(r.px.data()));
  // Not decoded yet: the flag makes Pool::pump keep the job and run it again once loadGeneration
  // has moved. `error` stays untouched because this is no failure.
  if (got == 0) {
    web::gPending = true;
    return {};
  }
  if (got < 0) return fail("the browser cannot read the SVG");
  fromCanvas(r);
  double bw = box.width(), bh = box.height();
  double lx0 = box.x0 + u0 * bw, lx1 = box.x0 + u1 * bw;
  double ly0 = box.y0 + v0 * bh, ly1 = box.y0 + v1 * bh;
  // Box units per pixel. The local rectangle grows by p pixels on each side to match the padding,
  // so the artwork itself still covers exactly its part of the box: a box 0..100 drawn whole at w
  // 200 gives ux 0.5 and a left edge of -0.5 * p.
  double ux = (lx1 - lx0) / w, uy = (ly1 - ly0) / h;
  r.local = {lx0 - p * ux, ly0 - p * uy, lx1 + p * ux, ly1 + p * uy};
  r.opaque = opaqueInside(r);
  return r;
}

// The stroke is centred on the outline, so half its width lies outside: a box 0..10 with a stroke
// of 4 inks -2..12. An invisible stroke adds nothing.
stage::Rect shapeInkBounds(const stage::ShapeDef& d) {
  stage::Rect g = geometryBounds(d);
  if (g.empty()) return g;
  if (d.stroke.width > 0 && d.stroke.alpha > 0) {
    double hw = d.stroke.width / 2;  // joins are round
    g = {g.x0 - hw, g.y0 - hw, g.x1 + hw, g.y1 + hw};
  }
  return g;
}

Raster rasteriseShape(const stage::ShapeDef& d, double sx, double sy) {
  stage::Rect ink = shapeInkBounds(d);
  if (ink.empty() || !(sx > 0) || !(sy > 0)) return {};
  const stage::Rect& b = d.box;
  int kind = 0;
  double radius = 0;
  switch (d.kind) {
    case stage::ShapeKind::rect:
      if (b.empty()) return {};
      break;
    case stage::ShapeKind::roundRect:
      if (b.empty()) return {};
      // No corner may exceed half the shorter side: a 40 by 20 box with radius 15 gets 10. A
      // radius of 0 falls back to the plain rectangle.
      radius = std::clamp(d.radius, 0.0, std::min(b.width(), b.height()) / 2);
      kind = radius > 0 ? 1 : 0;
      break;
    case stage::ShapeKind::ellipse:
      if (b.empty() || b.width() <= 0 || b.height() <= 0) return {};
      kind = 2;
      break;
    case stage::ShapeKind::polygon:
      if (d.points.size() < 2) return {};
      kind = 3;
      break;
  }
  const int p = kRasterPad;
  // The 1e-6 keeps rounding noise from adding a pixel: 10.0000001 gives 10, while 10.3 gives 11.
  int w = std::max(1, int(std::ceil(ink.width() * sx - 1e-6)));
  int h = std::max(1, int(std::ceil(ink.height() * sy - 1e-6)));
  if (w > 16384 || h > 16384) return {};
  double x0 = ink.x0 - p / sx, y0 = ink.y0 - p / sy;
  Raster r;
  r.w = w + 2 * p;
  r.h = h + 2 * p;
  r.px.resize(size_t(r.w) * r.h);
  // Computed back from the whole pixel size, not from the ink, so the scale stays exactly sx and
  // sy when the size was rounded up.
  r.local = {x0, y0, x0 + r.w / sx, y0 + r.h / sy};
  std::vector<double> pts;
  for (auto& q : d.points) {
    pts.push_back(q.x);
    pts.push_back(q.y);
  }
  double gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
  if (d.fill.color2) {
    stage::Rect g = geometryBounds(d);
    double a = d.fill.angle * M_PI / 180, cx = (g.x0 + g.x1) / 2, cy = (g.y0 + g.y1) / 2;
    double dx = std::cos(a), dy = std::sin(a);
    // Half the length of the box's shadow on the gradient direction, so the two colours end at the
    // outermost corners. For a 100 by 50 shape, angle 0 gives 50 (left to right edge) and 90 gives
    // 25 (y0 to y1). The stroke is left out of these bounds.
    double half = (g.width() * std::abs(dx) + g.height() * std::abs(dy)) / 2;
    gx0 = cx - dx * half;
    gy0 = cy - dy * half;
    gx1 = cx + dx * half;
    gy1 = cy + dy * half;
  }
  // The point count is passed, not the count of doubles: `pts` holds two for each point.
  menagerie_shape_draw(kind, r.w, r.h, sx, sy, x0, y0, b.x0, b.y0, b.x1, b.y1, radius, pts.data(),
                       int(d.points.size()), d.fill.alpha, int(d.fill.color), d.fill.color2 ? 1 : 0,
                       int(d.fill.color2.value_or(0)), gx0, gy0, gx1, gy1, d.stroke.width,
                       d.stroke.alpha, int(d.stroke.color),
                       reinterpret_cast<unsigned char*>(r.px.data()));
  fromCanvas(r);
  return r;
}

}  // namespace media
