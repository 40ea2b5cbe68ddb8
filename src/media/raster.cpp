/*
 * Draws SVG documents and shapes with cairo and turns the result into straight-alpha rasters ready
 * for filtering. Both makers draw onto a surface with a pad round it, then fromSurface() copies
 * the pixels, undoes the premultiplying and spreads edge colours outwards, in that order, since
 * the spreading averages straight colours. A raster's local rectangle covers its whole bitmap, pad
 * included, so whatever crops the pixels must move it too. The functions share no state of their
 * own.
 */
#include "media/raster.h"

#ifndef __EMSCRIPTEN__  // a page draws SVG and shapes in the browser (media/web)
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace media {
namespace {

inline uint32_t A(uint32_t p) {
  return p >> 24;
}

#ifndef __EMSCRIPTEN__
Raster fromSurface(cairo_surface_t* s, const stage::Rect& local) {
  Raster r;
  // Cairo may still hold drawing back; the pixels are complete only after the flush.
  cairo_surface_flush(s);
  r.w = cairo_image_surface_get_width(s);
  r.h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  r.px.resize(size_t(r.w) * size_t(r.h));
  // Row by row, as cairo's stride can be wider than the row's pixels.
  for (int y = 0; y < r.h; ++y)
    std::memcpy(&r.px[size_t(y) * r.w], data + size_t(y) * stride, size_t(r.w) * 4);
  unpremultiplyAndBleed(r.px.data(), r.w, r.h, r.w);
  r.local = local;
  return r;
}

void setColour(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                        (rgb & 255) / 255.0, alpha);
}

// Only adds the outline; the caller fills and strokes it. A box that is empty adds nothing.
void shapePath(cairo_t* cr, const stage::ShapeDef& d) {
  const stage::Rect& b = d.box;
  switch (d.kind) {
    case stage::ShapeKind::rect:
      if (!b.empty()) cairo_rectangle(cr, b.x0, b.y0, b.width(), b.height());
      break;
    case stage::ShapeKind::roundRect: {
      if (b.empty()) break;
      // At most half the shorter side, or the corner arcs would overlap: a 10 x 4 box with radius
      // 5 gets 2.
      double r = std::clamp(d.radius, 0.0, std::min(b.width(), b.height()) / 2);
      if (r <= 0) {
        cairo_rectangle(cr, b.x0, b.y0, b.width(), b.height());
        break;
      }
      cairo_new_sub_path(cr);
      // Cairo joins an arc to the current point with a straight line, so the four quarter turns
      // draw the sides as well.
      cairo_arc(cr, b.x1 - r, b.y0 + r, r, -M_PI / 2, 0);
      cairo_arc(cr, b.x1 - r, b.y1 - r, r, 0, M_PI / 2);
      cairo_arc(cr, b.x0 + r, b.y1 - r, r, M_PI / 2, M_PI);
      cairo_arc(cr, b.x0 + r, b.y0 + r, r, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      break;
    }
    case stage::ShapeKind::ellipse: {
      if (b.empty() || b.width() <= 0 || b.height() <= 0) break;
      // The scale turns a unit circle into the ellipse and is undone before the stroke, which
      // would otherwise have a pen stretched with it.
      cairo_save(cr);
      cairo_translate(cr, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
      cairo_scale(cr, b.width() / 2, b.height() / 2);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_close_path(cr);
      cairo_restore(cr);
      break;
    }
    case stage::ShapeKind::polygon:
      if (d.points.size() < 2) break;
      cairo_move_to(cr, d.points[0].x, d.points[0].y);
      for (size_t i = 1; i < d.points.size(); ++i) cairo_line_to(cr, d.points[i].x, d.points[i].y);
      cairo_close_path(cr);
      break;
  }
}

// A polygon is measured by its points and its box is ignored; the other kinds fill their box.
stage::Rect geometryBounds(const stage::ShapeDef& d) {
  if (d.kind == stage::ShapeKind::polygon) {
    stage::Rect r;
    for (auto& p : d.points) r.add(p);
    return r;
  }
  return d.box;
}
#endif

}  // namespace

void unpremultiplyAndBleed(uint32_t* px, int w, int h, int stride) {
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px + size_t(y) * stride;
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t a = A(p);
      if (a == 0) {
        row[x] = 0;
      } else if (a < 255) {
        // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The minimum catches a channel larger than its alpha, which would spill into the next
        // one.
        uint32_t r = std::min<uint32_t>(255, (((p >> 16) & 255) * 255 + a / 2) / a);
        uint32_t g = std::min<uint32_t>(255, (((p >> 8) & 255) * 255 + a / 2) / a);
        uint32_t b = std::min<uint32_t>(255, ((p & 255) * 255 + a / 2) / a);
        row[x] = (a << 24) | (r << 16) | (g << 8) | b;
      }
    }
  }
  if (stride == w) {
    bleedEdges(px, w, h);
  } else {
    // bleedEdges() takes rows without gaps, so padded rows are packed for it and copied back.
    std::vector<uint32_t> tmp(size_t(w) * h);
    for (int y = 0; y < h; ++y) std::memcpy(&tmp[size_t(y) * w], px + size_t(y) * stride, w * 4);
    bleedEdges(tmp.data(), w, h);
    for (int y = 0; y < h; ++y) std::memcpy(px + size_t(y) * stride, &tmp[size_t(y) * w], w * 4);
  }
}

void bleedEdges(uint32_t* px, int w, int h) {
  if (w <= 0 || h <= 0) return;
  // Two rings: bilinear sampling reads a 2x2 neighbourhood, and a slightly
  // shrunk raster reaches one pixel further. Which pixels are filled is kept
  // a bit a pixel, so that the rows far from any edge cost a few word
  // operations rather than a look at every pixel.
  const int words = (w + 63) / 64;
  // Bit x & 63 of word x >> 6 stands for pixel x, so pixel 70 is bit 6 of the second word. Filled
  // means having a colour to lend: at first the pixels with some alpha, later the rings too.
  std::vector<uint64_t> filled(size_t(words) * h), near(size_t(words) * h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = px + size_t(y) * w;
    uint64_t* bits = &filled[size_t(y) * words];
    for (int x = 0; x < w; ++x)
      if (A(row[x])) bits[x >> 6] |= uint64_t(1) << (x & 63);
  }
  // Covers the pixels the last word really has: 6 bits for a width of 70. The shift to the left
  // can set the bit after them, and that pixel would be the first of the next row, or past the end
  // of the buffer.
  const uint64_t lastMask = (w & 63) ? (uint64_t(1) << (w & 63)) - 1 : ~uint64_t(0);
  std::vector<std::pair<size_t, uint32_t>> ring;
  for (int pass = 0; pass < 2; ++pass) {
    // near: the pixel or one beside it is filled.
    for (int y = 0; y < h; ++y) {
      const uint64_t* f = &filled[size_t(y) * words];
      uint64_t* out = &near[size_t(y) * words];
      for (int i = 0; i < words; ++i) {
        // Pixels 63 and 64 are neighbours in different words, so the end bits are carried across.
        uint64_t left = i > 0 ? f[i - 1] >> 63 : 0, right = i + 1 < words ? f[i + 1] << 63 : 0;
        out[i] = f[i] | (f[i] << 1) | left | (f[i] >> 1) | right;
      }
      out[words - 1] &= lastMask;
    }
    ring.clear();
    for (int y = 0; y < h; ++y) {
      const uint64_t* up = y > 0 ? &near[size_t(y - 1) * words] : nullptr;
      const uint64_t* mid = &near[size_t(y) * words];
      const uint64_t* down = y + 1 < h ? &near[size_t(y + 1) * words] : nullptr;
      const uint64_t* f = &filled[size_t(y) * words];
      for (int i = 0; i < words; ++i) {
        // Not filled, with a filled pixel in the 3x3 block around it.
        uint64_t todo = (mid[i] | (up ? up[i] : 0) | (down ? down[i] : 0)) & ~f[i];
        // Takes the lowest set bit and clears it, so the loop runs once for each pixel to fill.
        while (todo) {
          int x = i * 64 + __builtin_ctzll(todo);
          todo &= todo - 1;
          uint32_t r = 0, g = 0, b = 0, n = 0;
          for (int dy = -1; dy <= 1; ++dy) {
            int yy = y + dy;
            if (yy < 0 || yy >= h) continue;
            const uint64_t* fr = &filled[size_t(yy) * words];
            for (int dx = -1; dx <= 1; ++dx) {
              int xx = x + dx;
              // Only filled neighbours count; the zeros of empty ones would darken the average.
              if (xx < 0 || xx >= w || !((fr[xx >> 6] >> (xx & 63)) & 1)) continue;
              uint32_t q = px[size_t(yy) * w + xx];
              r += (q >> 16) & 255;
              g += (q >> 8) & 255;
              b += q & 255;
              ++n;
            }
          }
          if (n) ring.push_back({size_t(y) * w + x, ((r / n) << 16) | ((g / n) << 8) | (b / n)});
        }
      }
    }
    if (ring.empty()) break;
    // Written once the whole pass is scanned: a pixel filled during the scan would lend its colour
    // on and smear it along the scan. The second pass does read the first ring's colours.
    for (auto& [i, c] : ring) {
      px[i] = c;  // alpha stays 0
      size_t y = i / size_t(w), x = i % size_t(w);
      filled[y * words + (x >> 6)] |= uint64_t(1) << (x & 63);
    }
  }
}

void trimTransparent(Raster& r) {
  if (!r.ok()) return;
  int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
  for (int y = 0; y < r.h; ++y) {
    // From each end to the first pixel that shows: the middle of a row
    // decides nothing.
    const uint32_t* row = &r.px[size_t(y) * r.w];
    int left = 0;
    while (left < r.w && !(row[left] >> 24)) ++left;
    // An empty row is left here, which also guarantees that the scan from the right finds a pixel
    // to stop at.
    if (left == r.w) continue;
    int right = r.w - 1;
    while (!(row[right] >> 24)) --right;
    x0 = std::min(x0, left);
    x1 = std::max(x1, right);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (x1 < 0) return;  // nothing shows; keep it as it is
  // Keeps the pad where the bitmap has room for it: with pixels showing from 40 to 59 of 100,
  // columns 39 to 60 stay.
  x0 = std::max(0, x0 - kRasterPad);
  y0 = std::max(0, y0 - kRasterPad);
  x1 = std::min(r.w - 1, x1 + kRasterPad);
  y1 = std::min(r.h - 1, y1 + kRasterPad);
  int w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (w == r.w && h == r.h) return;
  std::vector<uint32_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&px[size_t(y) * w], &r.px[size_t(y + y0) * r.w + x0], size_t(w) * 4);
  // Units a pixel come from the old size, so this precedes the change of r.w and r.h. If 100
  // pixels cover 0 to 50, a pixel is 0.5 and columns 39 to 60 cover 19.5 to 30.5.
  double ux = r.local.width() / r.w, uy = r.local.height() / r.h;
  r.local = {r.local.x0 + x0 * ux, r.local.y0 + y0 * uy, r.local.x0 + (x1 + 1) * ux,
             r.local.y0 + (y1 + 1) * uy};
  r.px = std::move(px);
  r.w = w;
  r.h = h;
}

// Transparent pixels turn white too, so filtering at the edges mixes in no other colour. The
// opaque flag and block map are copied and still hold, as alpha is unchanged.
Raster silhouette(const Raster& r) {
  Raster s = r;
  for (auto& p : s.px) p = (p & 0xFF000000u) | 0x00FFFFFFu;
  return s;
}

// NaN, zero and negative sizes give 1, and up to 16 each whole number is its own step. Above that
// the steps are 16 * 1.0625^k rounded up: 20 needs k = 4, 20.39, so 21. The small subtractions
// keep a size that is already a step from going one higher through rounding errors.
int quantiseSize(double n) {
  if (!(n > 0)) return 1;
  if (n <= 16) return std::max(1, int(std::ceil(n - 1e-6)));
  double k = std::ceil(std::log(n / 16.0) / std::log(1.0625) - 1e-9);
  return int(std::ceil(16.0 * std::pow(1.0625, k) - 1e-6));
}

#ifndef __EMSCRIPTEN__
Raster rasteriseSvg(const stage::ArtAsset& asset, const stage::Rect& box, int w, int h, double u0,
                    double v0, double u1, double v1, std::string* error) {
  // Makes the reason a single line, prefixed with the asset's id, and returns the empty raster
  // that tells the caller of the failure.
  auto fail = [&](std::string why) {
    while (!why.empty() && std::isspace((unsigned char)why.back())) why.pop_back();
    for (auto& c : why)
      if (c == '\n') c = ' ';
    if (error) *error = asset.id + ": " + why;
    return Raster{};
  };
  // Written as negations so that NaN fractions are refused as well.
  if (w <= 0 || h <= 0 || !(u1 > u0) || !(v1 > v0)) return fail("empty size");
  if (w > 16384 || h > 16384) return fail("too large");
  GError* gerr = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(asset.svg.data()),
                                                 asset.svg.size(), &gerr);
  if (!handle) {
    std::string why = gerr ? gerr->message : "unreadable SVG";
    if (gerr) g_error_free(gerr);
    return fail(why);
  }
  // The asset's own size comes first, then the document's viewBox, then its size in pixels, and
  // 100 x 100 when none of them is usable.
  double iw = asset.width, ih = asset.height;
  if (!(iw > 0 && ih > 0)) {
    gboolean hasW, hasH, hasVb;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    if (hasVb && vb.width > 0 && vb.height > 0) {
      iw = vb.width;
      ih = vb.height;
    } else if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &iw, &ih) || iw <= 0 || ih <= 0) {
      iw = ih = 100;
    }
  }
  const int p = kRasterPad;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w + 2 * p, h + 2 * p);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    g_object_unref(handle);
    return fail("no memory for the raster");
  }
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, p, p);
  // Cairo applies the last transform first: the asked part's corner moves to the origin, is
  // scaled, then shifted by the pad. For a 200 wide asset, u from 0.25 to 0.75 and w = 50, the
  // scale is 50 / 100 and document x 50 lands on pixel 1. Nothing clips to the part, so the pad
  // can show the art beside it.
  cairo_scale(cr, w / ((u1 - u0) * iw), h / ((v1 - v0) * ih));
  cairo_translate(cr, -u0 * iw, -v0 * ih);
  RsvgRectangle viewport{0, 0, iw, ih};
  gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    std::string why = gerr ? gerr->message : "cannot draw the SVG";
    if (gerr) g_error_free(gerr);
    cairo_surface_destroy(s);
    return fail(why);
  }
  // Local units covered: the asked part of the box, widened by the pad.
  double bw = box.width(), bh = box.height();
  // With a box from 0 to 100, the same part covers 25 to 75 at one unit a pixel, and the pad
  // widens that to 24 to 76 over 52 pixels.
  double lx0 = box.x0 + u0 * bw, lx1 = box.x0 + u1 * bw;
  double ly0 = box.y0 + v0 * bh, ly1 = box.y0 + v1 * bh;
  double ux = (lx1 - lx0) / w, uy = (ly1 - ly0) / h;
  stage::Rect local{lx0 - p * ux, ly0 - p * uy, lx1 + p * ux, ly1 + p * uy};
  Raster r = fromSurface(s, local);
  cairo_surface_destroy(s);
  r.opaque = opaqueInside(r);
  return r;
}
#endif

// The pad is left out because it may be transparent even round solid art. A raster with nothing
// inside its pad counts as not opaque.
bool opaqueInside(const Raster& r) {
  const int p = kRasterPad;
  if (!r.ok() || r.w <= 2 * p || r.h <= 2 * p) return false;
  for (int y = p; y < r.h - p; ++y) {
    const uint32_t* row = &r.px[size_t(y) * r.w];
    for (int x = p; x < r.w - p; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

#ifndef __EMSCRIPTEN__
// Half of the stroke lies outside the outline. An empty outline stays empty, whatever its stroke.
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
  const int p = kRasterPad;
  // Sizes round up and local grows to match, so the scale stays exactly sx: 10.2 units at 2 are 21
  // pixels, and with the pad local is 23 / 2 = 11.5 wide.
  int w = std::max(1, int(std::ceil(ink.width() * sx - 1e-6)));
  int h = std::max(1, int(std::ceil(ink.height() * sy - 1e-6)));
  if (w > 16384 || h > 16384) return {};
  double x0 = ink.x0 - p / sx, y0 = ink.y0 - p / sy;
  stage::Rect local{x0, y0, x0 + (w + 2 * p) / sx, y0 + (h + 2 * p) / sy};
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w + 2 * p, h + 2 * p);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return {};
  }
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, sx, sy);
  cairo_translate(cr, -x0, -y0);
  shapePath(cr, d);
  if (d.fill.alpha > 0) {
    if (d.fill.color2) {
      stage::Rect g = geometryBounds(d);
      double a = d.fill.angle * M_PI / 180, cx = (g.x0 + g.x1) / 2, cy = (g.y0 + g.y1) / 2;
      double dx = std::cos(a), dy = std::sin(a);
      // Half the box's extent along the gradient's direction, so the end colours fall on its
      // outermost corners or sides: for 100 x 50 it is 50 at 0 degrees and 25 at 90.
      double half = (g.width() * std::abs(dx) + g.height() * std::abs(dy)) / 2;
      cairo_pattern_t* pat = cairo_pattern_create_linear(cx - dx * half, cy - dy * half,
                                                         cx + dx * half, cy + dy * half);
      auto stop = [&](double at, uint32_t c) {
        cairo_pattern_add_color_stop_rgba(pat, at, ((c >> 16) & 255) / 255.0,
                                          ((c >> 8) & 255) / 255.0, (c & 255) / 255.0,
                                          d.fill.alpha);
      };
      stop(0, d.fill.color);
      stop(1, *d.fill.color2);
      cairo_set_source(cr, pat);
      // Preserved because the stroke below uses the same path; a plain fill would clear it.
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(pat);
    } else {
      setColour(cr, d.fill.color, d.fill.alpha);
      cairo_fill_preserve(cr);
    }
  }
  if (d.stroke.width > 0 && d.stroke.alpha > 0) {
    cairo_set_line_width(cr, d.stroke.width);
    // shapeInkBounds() counts on round joins: a mitred sharp corner would reach past the bitmap
    // and be cut off.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, d.stroke.color, d.stroke.alpha);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_destroy(cr);
  Raster r = fromSurface(s, local);
  cairo_surface_destroy(s);
  return r;
}
#endif

}  // namespace media
