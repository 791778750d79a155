// Primitives: boxes, lines, circles, ovals, triangles, quadrangles and round
// rectangles, plain or anti-aliased, filled or outlined.
//
// Every shape becomes closed outlines (edges) filled under the non-zero
// winding rule; an outline of thickness t is an outer contour plus a reversed
// inner one, and separate strokes of one shape are unioned, so a pixel is
// blended once however many strokes cross it.
//
// Integer calls place shapes on pixel centres (DrawLine(0, 5, 10, 5) covers
// pixels 0..9 of row 5); boxes and round rectangles take x2, y2 exclusive.
// The ...AA calls take positions as they are and cover pixels partly.
#include <algorithm>
#include <cmath>

#include "kit/graph.h"
#include "kit/graph_internal.h"

using namespace kit::gfx;

namespace {

// Bounds the point buffers on the callers' stacks (2 * kMaxPoints floats). EllipsePoints and
// RoundRectPoints clamp their counts to it, so a large posnum cannot write past the end.
constexpr int kMaxPoints = 1024;
constexpr double kPi = 3.14159265358979323846;

// The caller's top byte is discarded; how strongly a shape shows comes from the paint's factors
// instead.
uint32_t OpaqueColor(KitColor c) { return 0xFF000000u | (c & 0xFFFFFFu); }

// A shape being built into the current list's edge store.
class Shape {
 public:
  // first_ marks where this shape's edges begin in the store shared by the whole pending list.
  // Build one shape at a time and end it with Commit, which claims everything from first_ on.
  Shape() : edges_(RecordEdges()), first_(uint32_t(edges_.size())) {}

  // A closed contour; positive contours add coverage, negative ones cut holes.
  void Contour(const float* pts, int n, bool positive) {
    // The shoelace sum gives twice the signed area, and its sign tells which way the points run.
    // The caller may therefore pass them either way round: they are walked backwards when the sign
    // disagrees with positive. A sum of zero, as from points on one line, adds nothing.
    if (n < 3) return;
    double area = 0;
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      area += double(pts[2 * i]) * pts[2 * j + 1] - double(pts[2 * j]) * pts[2 * i + 1];
    }
    if (area == 0 || !std::isfinite(area)) return;
    bool reverse = (area > 0) != positive;
    for (int k = 0; k < n; ++k) {
      // Reversed, four points give the edges 3-2, 2-1, 1-0 and 0-3: the same closed outline with
      // the opposite winding.
      int i = reverse ? n - 1 - k : k;
      int j = reverse ? (i + n - 1) % n : (i + 1) % n;
      Edge e{pts[2 * i], pts[2 * i + 1], pts[2 * j], pts[2 * j + 1]};
      minX_ = std::min({minX_, e.x0, e.x1});
      maxX_ = std::max({maxX_, e.x0, e.x1});
      minY_ = std::min({minY_, e.y0, e.y1});
      maxY_ = std::max({maxY_, e.y0, e.y1});
      if (e.y0 != e.y1) edges_.push_back(e);  // flat edges never cross a scanline
    }
  }

  // A straight stroke from a to b, width w.
  void Stroke(float ax, float ay, float bx, float by, float w) {
    // Offsets both ends by half the width along the normal. The ends are cut square at a and b, so
    // a stroke of no length has no direction and draws nothing.
    double dx = double(bx) - ax, dy = double(by) - ay, len = std::hypot(dx, dy);
    if (len <= 0 || w <= 0) return;
    double nx = -dy / len * w / 2, ny = dx / len * w / 2;
    float q[8] = {float(ax + nx), float(ay + ny), float(bx + nx), float(by + ny),
                  float(bx - nx), float(by - ny), float(ax - nx), float(ay - ny)};
    Contour(q, 4, true);
  }

  // Records the shape; returns 0 (the kit's drawing calls never fail on geometry).
  int Commit(KitColor color, bool antialias) {
    uint32_t count = uint32_t(edges_.size()) - first_;
    // A closed contour that spans any height has at least two edges that are not flat, so fewer
    // means there is nothing to fill. Each early return cuts the store back to first_, so no
    // unused edges stay in the list.
    if (count < 2) {
      edges_.resize(first_);
      return 0;
    }
    const Paint& paint = CurrentPaint(false);
    if (paint.blend != Blend::Copy && paint.factor[3] == 0) {
      edges_.resize(first_);
      return 0;
    }
    const ClipRect& clip = CurrentClip();
    Command c;
    c.kind = CmdKind::Shape;
    c.paint = paint;
    c.color = OpaqueColor(color);
    c.antialias = antialias;
    c.edgeFirst = first_;
    c.edgeCount = count;
    // Clamping happens while the value is still a double, because converting one beyond int's
    // range is undefined. A shape wholly outside the clip collapses to an empty box: with a clip
    // of 0..640, a span of 700.2..720.5 becomes 640..640 and is dropped below.
    auto at = [](double v, int lo, int hi) { return int(std::clamp(v, double(lo), double(hi))); };
    c.box.x0 = at(std::floor(minX_), clip.x0, clip.x1);
    c.box.x1 = at(std::ceil(maxX_), clip.x0, clip.x1);
    c.box.y0 = at(std::floor(minY_), clip.y0, clip.y1);
    c.box.y1 = at(std::ceil(maxY_), clip.y0, clip.y1);
    if (c.box.x1 <= c.box.x0 || c.box.y1 <= c.box.y0) {
      edges_.resize(first_);
      return 0;
    }
    // Record may flush a full list, which empties the edge store and leaves first_ stale. Nothing
    // may be added to this shape afterwards.
    Record(std::move(c));
    return 0;
  }

 private:
  std::vector<Edge>& edges_;
  uint32_t first_;
  float minX_ = 1e30f, maxX_ = -1e30f, minY_ = 1e30f, maxY_ = -1e30f;
};

// Segments that keep a polygon within a tenth of a pixel of a circle of radius r.
int SegmentsFor(double r) {
  // A chord of an n-gon strays r * (1 - cos(pi / n)) from its circle; solving that for 0.1 gives
  // n. A radius of 100.5 needs 70.4, so 71 segments. Tiny radii return early, since they would
  // push the acos argument below -1.
  if (r <= 1) return 16;
  int n = int(std::ceil(kPi / std::acos(1 - 0.1 / r)));
  return std::clamp(n, 16, kMaxPoints);
}

// Returns the count really written, which differs from n when n was out of range; callers must
// pass that count on to Contour.
int EllipsePoints(double cx, double cy, double rx, double ry, int n, float* pts) {
  n = std::clamp(n, 3, kMaxPoints);
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    pts[2 * i] = float(cx + rx * std::cos(a));
    pts[2 * i + 1] = float(cy + ry * std::sin(a));
  }
  return n;
}

// A rectangle [x0, x1] x [y0, y1] with elliptic corners of radii rx, ry, perCorner segments each.
int RoundRectPoints(double x0, double y0, double x1, double y1, double rx, double ry, int perCorner, float* pts) {
  // Limiting the radii to half the sides keeps opposite corners from overlapping, and a negative
  // radius becomes a square corner. The limits need x1 >= x0 and y1 >= y0, which callers check
  // first.
  rx = std::clamp(rx, 0.0, (x1 - x0) / 2);
  ry = std::clamp(ry, 0.0, (y1 - y0) / 2);
  // Each corner writes perCorner + 1 points, so the cap of 255 gives 4 * 256 = 1024, exactly
  // kMaxPoints.
  perCorner = std::clamp(perCorner, 1, kMaxPoints / 4 - 1);
  // Corner centres follow the angle as it grows with y pointing down: bottom right, bottom left,
  // top left, top right. The straight sides are the edges joining one arc's last point to the next
  // arc's first.
  const double cxs[4] = {x1 - rx, x0 + rx, x0 + rx, x1 - rx};
  const double cys[4] = {y1 - ry, y1 - ry, y0 + ry, y0 + ry};
  int n = 0;
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= perCorner; ++i) {
      double a = kPi / 2 * (corner + double(i) / perCorner);
      pts[2 * n] = float(cxs[corner] + rx * std::cos(a));
      pts[2 * n + 1] = float(cys[corner] + ry * std::sin(a));
      ++n;
    }
  }
  return n;
}

// Boxes skip the edge store and go out as a Fill clipped to the draw area. CoversTarget accepts a
// Fill but not a Shape, so an opaque box over the whole back screen lets FlushCurrent compare
// lists and redraw only changed rows.
int FillBox(int x0, int y0, int x1, int y1, KitColor color) {
  const Paint& paint = CurrentPaint(false);
  if (paint.blend != Blend::Copy && paint.factor[3] == 0) return 0;
  const ClipRect& clip = CurrentClip();
  Command c;
  c.kind = CmdKind::Fill;
  c.paint = paint;
  c.color = OpaqueColor(color);
  c.box = ClipRect{std::max(x0, clip.x0), std::max(y0, clip.y0), std::min(x1, clip.x1), std::min(y1, clip.y1)};
  if (c.box.x1 <= c.box.x0 || c.box.y1 <= c.box.y0) return 0;
  Record(std::move(c));
  return 0;
}

int Ellipse(double cx, double cy, double rx, double ry, int segments, KitColor color, bool fill, double thickness,
            bool antialias) {
  // One infinite or NaN term makes the whole sum non-finite, so a single test covers all five
  // values.
  if (!std::isfinite(cx + cy + rx + ry + thickness) || rx <= 0 || ry <= 0) return 0;
  float pts[2 * kMaxPoints];
  Shape s;
  if (fill) {
    s.Contour(pts, EllipsePoints(cx, cy, rx, ry, segments, pts), true);
  } else {
    double half = std::max(thickness, 0.0) / 2;
    s.Contour(pts, EllipsePoints(cx, cy, rx + half, ry + half, segments, pts), true);
    // Contour has already copied the outer points into edges, so pts can be reused. When the
    // stroke reaches the centre there is no hole and the shape is solid.
    if (rx > half && ry > half) s.Contour(pts, EllipsePoints(cx, cy, rx - half, ry - half, segments, pts), false);
  }
  return s.Commit(color, antialias);
}

int Polygon(const float* pts, int n, KitColor color, bool fill, float thickness, bool antialias) {
  for (int i = 0; i < 2 * n; ++i)
    if (!std::isfinite(pts[i])) return 0;
  Shape s;
  if (fill) {
    s.Contour(pts, n, true);
  } else {
    // Every side, including the closing one, is a separate positive stroke. Where they overlap at
    // a corner the winding only grows, so the pixel is still blended once. No join is added there.
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      s.Stroke(pts[2 * i], pts[2 * i + 1], pts[2 * j], pts[2 * j + 1], thickness);
    }
  }
  return s.Commit(color, antialias);
}

}  // namespace

int DrawPixel(int x, int y, KitColor color) { return FillBox(x, y, x + 1, y + 1, color); }

int DrawBox(int x1, int y1, int x2, int y2, KitColor color, int fillFlag) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // A frame at most 2 pixels across has no interior, so it is filled in one go.
  if (fillFlag || x2 - x1 <= 2 || y2 - y1 <= 2) return FillBox(x1, y1, x2, y2, color);
  // Four strips that do not overlap, so a translucent frame has even corners.
  FillBox(x1, y1, x2, y1 + 1, color);
  // For a 10 x 5 box the strips cover 10 + 10 + 3 + 3 = 26 pixels, each once; the side strips
  // leave out the top and bottom rows.
  FillBox(x1, y2 - 1, x2, y2, color);
  FillBox(x1, y1 + 1, x1 + 1, y2 - 1, color);
  return FillBox(x2 - 1, y1 + 1, x2, y2 - 1, color);
}

int DrawLine(int x1, int y1, int x2, int y2, KitColor color, int thickness) {
  Shape s;
  // Thickness is at least 1 here, whereas DrawLineAA draws nothing for a thickness of 0 or less.
  s.Stroke(x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f, float(std::max(thickness, 1)));
  return s.Commit(color, false);
}

int DrawLineAA(float x1, float y1, float x2, float y2, KitColor color, float thickness) {
  if (!std::isfinite(x1 + y1 + x2 + y2 + thickness)) return 0;
  Shape s;
  s.Stroke(x1, y1, x2, y2, thickness);
  return s.Commit(color, true);
}

int DrawCircle(int x, int y, int r, KitColor color, int fillFlag, int lineThickness) {
  if (r < 0) return 0;
  // The extra half reaches the outer side of the last pixel: r = 10 spans 21 pixels around the
  // centre one, and r = 0 still has a radius to draw.
  double rr = r + 0.5;
  return Ellipse(x + 0.5, y + 0.5, rr, rr, SegmentsFor(rr), color, fillFlag != 0, std::max(lineThickness, 1), false);
}

int DrawCircleAA(float x, float y, float r, int posnum, KitColor color, int fillFlag, float lineThickness) {
  return Ellipse(x, y, r, r, posnum, color, fillFlag != 0, lineThickness, true);
}

int DrawOval(int x, int y, int rx, int ry, KitColor color, int fillFlag, int lineThickness) {
  if (rx < 0 || ry < 0) return 0;
  double ax = rx + 0.5, ay = ry + 0.5;
  // The longer radius sets the segment count: squeezing a circle along one axis only shrinks the
  // polygon's error.
  return Ellipse(x + 0.5, y + 0.5, ax, ay, SegmentsFor(std::max(ax, ay)), color, fillFlag != 0,
                 std::max(lineThickness, 1), false);
}

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, KitColor color, int fillFlag) {
  const float p[6] = {x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f, x3 + 0.5f, y3 + 0.5f};
  return Polygon(p, 3, color, fillFlag != 0, 1.0f, false);
}

int DrawTriangleAA(float x1, float y1, float x2, float y2, float x3, float y3, KitColor color, int fillFlag,
                   float lineThickness) {
  const float p[6] = {x1, y1, x2, y2, x3, y3};
  return Polygon(p, 3, color, fillFlag != 0, lineThickness, true);
}

int DrawQuadrangle(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, KitColor color, int fillFlag) {
  const float p[8] = {x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f, x3 + 0.5f, y3 + 0.5f, x4 + 0.5f, y4 + 0.5f};
  return Polygon(p, 4, color, fillFlag != 0, 1.0f, false);
}

int DrawRoundRect(int x1, int y1, int x2, int y2, int rx, int ry, KitColor color, int fillFlag) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 <= x1 || y2 <= y1) return 0;
  float pts[2 * kMaxPoints];
  // Shared by both contours.
  int perCorner = std::max(2, SegmentsFor(std::max(rx, ry)) / 4);
  Shape s;
  s.Contour(pts, RoundRectPoints(x1, y1, x2, y2, rx, ry, perCorner, pts), true);
  // Insetting the sides and radii by 1 keeps the corner arcs concentric, so the frame lies wholly
  // inside the box. At 2 pixels or less across no hole is cut.
  if (!fillFlag && x2 - x1 > 2 && y2 - y1 > 2)
    s.Contour(pts, RoundRectPoints(x1 + 1, y1 + 1, x2 - 1, y2 - 1, rx - 1, ry - 1, perCorner, pts), false);
  return s.Commit(color, false);
}

int DrawRoundRectAA(float x1, float y1, float x2, float y2, float rx, float ry, int posnum, KitColor color, int fillFlag,
                    float lineThickness) {
  if (!std::isfinite(x1 + y1 + x2 + y2 + rx + ry + lineThickness)) return 0;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 <= x1 || y2 <= y1) return 0;
  float pts[2 * kMaxPoints];
  int perCorner = std::max(2, posnum / 4);
  Shape s;
  if (fillFlag) {
    s.Contour(pts, RoundRectPoints(x1, y1, x2, y2, rx, ry, perCorner, pts), true);
  } else {
    // The outline straddles the given edge, half outside and half inside: x from 10 to 50 with
    // thickness 4 gives an outer contour 8..52 and a hole 12..48. A stroke too thick to leave a
    // hole fills the shape.
    double h = std::max(lineThickness, 0.0f) / 2;
    s.Contour(pts, RoundRectPoints(x1 - h, y1 - h, x2 + h, y2 + h, rx + h, ry + h, perCorner, pts), true);
    if (x2 - x1 > 2 * h && y2 - y1 > 2 * h)
      s.Contour(pts, RoundRectPoints(x1 + h, y1 + h, x2 - h, y2 - h, std::max(rx - h, 0.0), std::max(ry - h, 0.0),
                                     perCorner, pts),
                false);
  }
  return s.Commit(color, true);
}
