// Image drawing calls: each works out where the image lands (an affine map
// and the outline it covers) and records one command for the current target.
//
// Mirroring: a reverse flag flips the image inside its own rectangle first,
// and every anchor (cx, cy) is then measured on that flipped picture, as the
// game's callers expect (a mirrored sprite anchored at its width hangs from
// its right edge).
#include <algorithm>
#include <cmath>

#include "kit/graph.h"
#include "kit/graph_internal.h"

using namespace kit::gfx;

namespace {

// x' = a x + b y + c, y' = d x + e y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
};

bool Invert(const Affine& t, double m[6]) {
  double det = t.a * t.e - t.b * t.d;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
  m[0] = t.e / det;
  m[1] = -t.b / det;
  m[3] = -t.d / det;
  m[4] = t.a / det;
  m[2] = -(m[0] * t.c + m[1] * t.f);
  m[5] = -(m[3] * t.c + m[4] * t.f);
  return true;
}

bool IsWhole(double v) { return std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e8; }

// The source of a draw, copied when it is the very picture being drawn into
// (the copy is taken after the pending drawing, as the caller saw it).
bool PrepareSource(int graph, View& v) {
  if (!ImageView(graph, v)) return false;
  if (TargetUsesStore(v.store.get())) {
    FlushCurrent();
    StoreRef copy = NewStore(v.w, v.h, 0);
    if (!copy) return false;
    for (int y = 0; y < v.h; ++y) std::copy_n(v.Row(y), v.w, copy->px.data() + size_t(y) * size_t(v.w));
    copy->straight = v.store->straight;
    v.store = std::move(copy);
    v.x = v.y = 0;
  }
  return true;
}

// Records the source drawn through the target-to-source map m over the convex outline poly.
int RecordSprite(View&& src, const double m[6], const float* poly, int polyN) {
  const Paint& paint = CurrentPaint(true);
  if (paint.blend != Blend::Copy && paint.factor[3] == 0) return 0;
  float minX = poly[0], maxX = poly[0], minY = poly[1], maxY = poly[1];
  for (int i = 1; i < polyN; ++i) {
    minX = std::min(minX, poly[2 * i]);
    maxX = std::max(maxX, poly[2 * i]);
    minY = std::min(minY, poly[2 * i + 1]);
    maxY = std::max(maxY, poly[2 * i + 1]);
  }
  if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))) return -1;
  const ClipRect& clip = CurrentClip();
  auto pixelFrom = [](float v, int lo, int hi) {
    double p = std::ceil(double(v) - 0.5);
    return int(std::clamp(p, double(lo), double(hi)));
  };
  Command c;
  c.box.x0 = pixelFrom(minX, clip.x0, clip.x1);
  c.box.x1 = pixelFrom(maxX, clip.x0, clip.x1);
  c.box.y0 = pixelFrom(minY, clip.y0, clip.y1);
  c.box.y1 = pixelFrom(maxY, clip.y0, clip.y1);
  if (c.box.x1 <= c.box.x0 || c.box.y1 <= c.box.y0) return 0;
  c.paint = paint;
  c.srcX = src.x;
  c.srcY = src.y;
  c.srcW = src.w;
  c.srcH = src.h;
  c.src = std::move(src.store);
  // Where the source is opaque an Over draw at full alpha hides what lies under it.
  if (paint.blend == Blend::Over && paint.factor[3] == 255)
    c.opaqueN = OpaqueCore(*c.src, c.srcX, c.srcY, c.srcW, c.srcH, c.opaque);
  bool translation = m[0] == 1 && m[1] == 0 && m[3] == 0 && m[4] == 1;
  if (translation && IsWhole(m[2]) && IsWhole(m[5])) {
    // One to one on whole pixels: no sampling at all.
    c.kind = CmdKind::Blit;
    c.blitDx = -int(std::lround(m[2]));
    c.blitDy = -int(std::lround(m[5]));
    c.box.x0 = std::max(c.box.x0, c.blitDx);
    c.box.y0 = std::max(c.box.y0, c.blitDy);
    c.box.x1 = std::min(c.box.x1, c.blitDx + c.srcW);
    c.box.y1 = std::min(c.box.y1, c.blitDy + c.srcH);
    if (c.box.x1 <= c.box.x0 || c.box.y1 <= c.box.y0) return 0;
  } else {
    c.kind = CmdKind::Sprite;
    std::copy_n(m, 6, c.m);
    std::copy_n(poly, 2 * polyN, c.poly);
    c.polyN = polyN;
  }
  Record(std::move(c));
  return 0;
}

// Draws the whole of src through the source-to-target map t.
int DrawMapped(View&& src, const Affine& t) {
  double m[6];
  if (!Invert(t, m)) return 0;  // squashed to nothing
  double x0 = 0, y0 = 0, x1 = src.w, y1 = src.h;
  if (CurrentPaint(true).blend != Blend::Copy) {
    // A clear texel leaves the target as it was in every mode but Copy, so only the
    // part of the picture that is not clear is visited. The outline keeps two texels
    // round it: a pixel whose filter reaches a texel that is not clear samples at
    // least half a texel inside that. The map and the picture's edges stay those of
    // the whole picture, so every visited pixel gets just what it got before.
    int cx0, cy0, cx1, cy1;
    if (!ContentBounds(*src.store, src.x, src.y, src.w, src.h, cx0, cy0, cx1, cy1)) return 0;
    x0 = std::max(0, cx0 - 2);
    y0 = std::max(0, cy0 - 2);
    x1 = std::min(src.w, cx1 + 2);
    y1 = std::min(src.h, cy1 + 2);
  }
  const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  float poly[8];
  for (int i = 0; i < 4; ++i) {
    poly[2 * i] = float(t.a * corners[i][0] + t.b * corners[i][1] + t.c);
    poly[2 * i + 1] = float(t.d * corners[i][0] + t.e * corners[i][1] + t.f);
  }
  return RecordSprite(std::move(src), m, poly, 4);
}

// Point (cx, cy) of the (mirrored) image at (x, y), scaled, then turned by angle.
Affine RotaMap(const View& v, double x, double y, double cx, double cy, double sx, double sy, double angle, bool revX,
               bool revY) {
  double mx = revX ? -1 : 1, ox = revX ? v.w : 0;
  double my = revY ? -1 : 1, oy = revY ? v.h : 0;
  double co = angle == 0 ? 1 : std::cos(angle), si = angle == 0 ? 0 : std::sin(angle);
  double px = sx * (ox - cx), py = sy * (oy - cy);
  Affine t;
  t.a = co * sx * mx;
  t.b = -si * sy * my;
  t.c = x + co * px - si * py;
  t.d = si * sx * mx;
  t.e = co * sy * my;
  t.f = y + si * px + co * py;
  return t;
}

int DrawRota(double x, double y, double cx, double cy, double sx, double sy, double angle, int graph, int revX, int revY) {
  View v;
  if (!PrepareSource(graph, v)) return -1;
  if (!std::isfinite(x + y + cx + cy + sx + sy + angle)) return -1;
  RecordRotatedDraw(graph, x, y, cx, cy, sx, sy, angle, revX);
  return DrawMapped(std::move(v), RotaMap(v, x, y, cx, cy, sx, sy, angle, revX != 0, revY != 0));
}

// One triangle of a free-form quad: target corners p[] show source corners s[].
int DrawTexturedTriangle(View src, const float p[6], const double s[6]) {
  double x1 = p[0], y1 = p[1], x2 = p[2], y2 = p[3], x3 = p[4], y3 = p[5];
  double det = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
  if (!std::isfinite(det) || std::fabs(det) < 1e-9) return 0;
  double m[6];
  for (int k = 0; k < 2; ++k) {
    double q1 = s[k], q2 = s[2 + k], q3 = s[4 + k];
    double gx = ((q2 - q1) * (y3 - y1) - (q3 - q1) * (y2 - y1)) / det;
    double gy = ((q3 - q1) * (x2 - x1) - (q2 - q1) * (x3 - x1)) / det;
    m[3 * k] = gx;
    m[3 * k + 1] = gy;
    m[3 * k + 2] = q1 - gx * x1 - gy * y1;
  }
  return RecordSprite(std::move(src), m, p, 3);
}

}  // namespace

int DrawGraph(int x, int y, int graph, int trans) { return DrawGraphF(float(x), float(y), graph, trans); }

int DrawGraphF(float x, float y, int graph, int) {
  View v;
  if (!PrepareSource(graph, v)) return -1;
  Affine t;
  t.c = x;
  t.f = y;
  return DrawMapped(std::move(v), t);
}

int DrawTurnGraph(int x, int y, int graph, int) {
  View v;
  if (!PrepareSource(graph, v)) return -1;
  Affine t;
  t.a = -1;
  t.c = double(x) + v.w;
  t.f = y;
  return DrawMapped(std::move(v), t);
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int graph, int trans) {
  return DrawExtendGraphF(float(x1), float(y1), float(x2), float(y2), graph, trans);
}

int DrawExtendGraphF(float x1, float y1, float x2, float y2, int graph, int) {
  View v;
  if (!PrepareSource(graph, v)) return -1;
  if (x1 == x2 || y1 == y2) return 0;
  Affine t;
  t.a = (double(x2) - x1) / v.w;
  t.c = x1;
  t.e = (double(y2) - y1) / v.h;
  t.f = y1;
  return DrawMapped(std::move(v), t);
}

int DrawRotaGraph(int x, int y, double scale, double angle, int graph, int trans, int reverseX, int reverseY) {
  return DrawRotaGraphF(float(x), float(y), scale, angle, graph, trans, reverseX, reverseY);
}

int DrawRotaGraphF(float x, float y, double scale, double angle, int graph, int, int reverseX, int reverseY) {
  int w = 0, h = 0;
  if (GetGraphSize(graph, &w, &h) != 0) return -1;
  return DrawRota(x, y, w / 2.0, h / 2.0, scale, scale, angle, graph, reverseX, reverseY);
}

int DrawRotaGraph2(int x, int y, int cx, int cy, double scale, double angle, int graph, int, int reverseX, int reverseY) {
  return DrawRota(x, y, cx, cy, scale, scale, angle, graph, reverseX, reverseY);
}

int DrawRotaGraph2F(float x, float y, float cx, float cy, double scale, double angle, int graph, int, int reverseX,
                    int reverseY) {
  return DrawRota(x, y, cx, cy, scale, scale, angle, graph, reverseX, reverseY);
}

int DrawRotaGraph3(int x, int y, int cx, int cy, double scaleX, double scaleY, double angle, int graph, int, int reverseX,
                   int reverseY) {
  return DrawRota(x, y, cx, cy, scaleX, scaleY, angle, graph, reverseX, reverseY);
}

int DrawRotaGraph3F(float x, float y, float cx, float cy, double scaleX, double scaleY, double angle, int graph, int,
                    int reverseX, int reverseY) {
  return DrawRota(x, y, cx, cy, scaleX, scaleY, angle, graph, reverseX, reverseY);
}

int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int graph, int trans) {
  return DrawModiGraphF(float(x1), float(y1), float(x2), float(y2), float(x3), float(y3), float(x4), float(y4), graph,
                        trans);
}

int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int graph, int) {
  View v;
  if (!PrepareSource(graph, v)) return -1;
  // Two triangles sharing the diagonal from the top-left to the bottom-right corner;
  // the half-open pixel rule gives every pixel on that diagonal to exactly one of them.
  const double w = v.w, h = v.h;
  const float a[6] = {x1, y1, x2, y2, x3, y3};
  const double sa[6] = {0, 0, w, 0, w, h};
  const float b[6] = {x1, y1, x3, y3, x4, y4};
  const double sb[6] = {0, 0, w, h, 0, h};
  DrawTexturedTriangle(v, a, sa);
  return DrawTexturedTriangle(std::move(v), b, sb);
}

int DrawRectGraph(int x, int y, int srcX, int srcY, int w, int h, int graph, int, int reverseX, int reverseY) {
  View v;
  if (!PrepareSource(graph, v)) return -1;
  // Only the part of the rectangle that lies on the image is drawn, where it would have been.
  int x0 = std::max(srcX, 0), y0 = std::max(srcY, 0);
  int x1 = std::min(srcX + w, v.w), y1 = std::min(srcY + h, v.h);
  if (w <= 0 || h <= 0 || x1 <= x0 || y1 <= y0) return 0;
  View part = v;
  part.x += x0;
  part.y += y0;
  part.w = x1 - x0;
  part.h = y1 - y0;
  // Mirroring flips the whole requested rectangle, so a clipped part lands mirrored too.
  double left = reverseX ? double(x) + (srcX + w - x1) : double(x) + (x0 - srcX);
  double top = reverseY ? double(y) + (srcY + h - y1) : double(y) + (y0 - srcY);
  Affine t = RotaMap(part, left, top, 0, 0, 1, 1, 0, reverseX != 0, reverseY != 0);
  return DrawMapped(std::move(part), t);
}
