#pragma once
// Plain value types shared by the display tree, the renderer and the driver.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace stage {

constexpr double kStageWidth = 960;
constexpr double kStageHeight = 540;
constexpr int kTicksPerSecond = 30;

struct Point {
  double x = 0, y = 0;
};

// Axis-aligned rectangle by its edges. An empty rectangle has x0 > x1.
struct Rect {
  double x0 = std::numeric_limits<double>::infinity();
  double y0 = std::numeric_limits<double>::infinity();
  double x1 = -std::numeric_limits<double>::infinity();
  double y1 = -std::numeric_limits<double>::infinity();

  static Rect xywh(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }
  bool empty() const { return !(x0 <= x1 && y0 <= y1); }
  double width() const { return empty() ? 0 : x1 - x0; }
  double height() const { return empty() ? 0 : y1 - y0; }
  Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  // Edges included: touching rectangles overlap.
  bool overlaps(const Rect& o) const {
    return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
  }
  bool contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  void add(Point p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void add(const Rect& r) {
    if (r.empty()) return;
    add(Point{r.x0, r.y0});
    add(Point{r.x1, r.y1});
  }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * m: apply m first, then this.
  Matrix operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Matrix inverted() const {
    double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect apply(const Rect& r) const {
    Rect out;
    if (r.empty()) return out;
    out.add(apply(Point{r.x0, r.y0}));
    out.add(apply(Point{r.x1, r.y0}));
    out.add(apply(Point{r.x0, r.y1}));
    out.add(apply(Point{r.x1, r.y1}));
    return out;
  }
  // Position, scale, rotation in degrees (clockwise on screen, y down).
  static Matrix compose(double x, double y, double sx, double sy, double rotDeg) {
    double r = rotDeg * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
};

// Multipliers then offsets (0..255) per channel: out = in * m + o.
// The flat-fill form (all colour multipliers 0, offsets the colour) paints a
// shape in one colour and keeps its alpha.
struct ColorTransform {
  double rm = 1, gm = 1, bm = 1, am = 1;
  double ro = 0, go = 0, bo = 0, ao = 0;

  bool identity() const {
    return rm == 1 && gm == 1 && bm == 1 && am == 1 && ro == 0 && go == 0 && bo == 0 && ao == 0;
  }
  static ColorTransform flat(uint32_t rgb) {
    return {0, 0, 0, 1, double((rgb >> 16) & 255), double((rgb >> 8) & 255), double(rgb & 255), 0};
  }
  // Parent then child: the child's transform applies first.
  ColorTransform concat(const ColorTransform& child) const {
    return {rm * child.rm,      gm * child.gm,      bm * child.bm,      am * child.am,
            child.ro * rm + ro, child.go * gm + go, child.bo * bm + bo, child.ao * am + ao};
  }
  bool operator==(const ColorTransform&) const = default;
};

}  // namespace stage
