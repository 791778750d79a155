// The overhead wire: poles and cable drawn through the round-world projection.
//
// A picture drawn at one point turns and scales as a whole, but the ground
// bends noticeably over a span between poles (about 775 world px on the
// built street) and the projection stretches heights, so neither the cable
// nor a pole would stay on the points where the crows are drawn. Both are
// therefore laid as quads whose corners are projected one by one: the cable
// piece by piece along its sagging line, each pole from its foot on the
// pavement up to the point where the cable crosses it.
#include "world/overhead_wire.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "world/media_overlay.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "world/round_world.h"
#include "world/scenery_images.h"

namespace {

// A perched crow is drawn centred on its perch point; its toes reach about
// 8 px below it, so the cable's middle runs 10 px lower (at zoom and depth 1)
// and the toes grip its upper edge.
constexpr double kCableBelowPerch = 10.0;
// Pieces of cable are at most this long (world px), short enough to follow
// the curved ground within a fraction of a pixel.
constexpr double kCablePiece = 48.0;
// Pieces and poles this far (screen px) outside the screen are not laid.
constexpr double kOffScreenMargin = 64.0;
// The pole picture: the cable crosses its axis at this row; its foot is the bottom edge.
constexpr double kPoleCableRow = 36.0;
// The poles stand on the pavement, just behind the actors' ground line.
constexpr double kPoleFootAboveGround = 8.0;
// A street whose poles would stand closer than this gets no wire at all.
constexpr double kNarrowestSpan = 64.0;
// Where the sag's slope changes within a span (fractions of the period): the
// level stretches around the poles end a sixth of a span away, and the cable
// is highest at mid-span.
constexpr double kSpanBends[] = {0.0, 1.0 / 6.0, 0.5, 5.0 / 6.0, 1.0};

struct Point {
  float x = 0, y = 0;
};

// A point of the street projected onto the screen with the zoom and lift
// offsets the sprites get, with the ground's turn and the sprite scale there.
struct Projected {
  bool visible = false;
  double x = 0, y = 0, angle = 0, scale = 1;
  // The point `down` px (at that scale) below it, along the turned vertical.
  Point Down(double down) const {
    return {static_cast<float>(x - std::sin(angle) * down * scale), static_cast<float>(y + std::cos(angle) * down * scale)};
  }
};

Projected Project(double worldX, double worldY) {
  Projected p;
  double sx = 0, sy = 0, angle = 0, depth = 0;
  if (!ProjectToRoundWorld(worldX, worldY, &sx, &sy, &angle, &depth)) return p;
  p.visible = true;
  p.x = sx + gZoomOffsetX;
  p.y = sy + gCameraLiftTotal;
  p.angle = angle;
  p.scale = gZoom * depth;
  return p;
}

// The perch line's point at world x (the cable runs kCableBelowPerch under it).
Projected CablePoint(double worldX, double period) {
  return Project(worldX, kWirePerchY + WireSagAt(worldX, period));
}

// Whether anything between two projected points can reach the screen.
bool OnScreen(const Projected& a, const Projected& b) {
  const double m = kOffScreenMargin;
  if (std::max(a.x, b.x) < -m || std::min(a.x, b.x) > gScreenW + m) return false;
  return std::max(a.y, b.y) >= -m && std::min(a.y, b.y) <= gScreenH + m;
}

// The cable picture is a strip whose middle row carries the cable; half is half its height.
void DrawCablePiece(int image, double half, const Projected& a, const Projected& b) {
  const double sink = gMediaOverlayLevel;
  const Point a0 = a.Down(kCableBelowPerch + sink - half);
  const Point a1 = a.Down(kCableBelowPerch + sink + half);
  const Point b0 = b.Down(kCableBelowPerch + sink - half);
  const Point b1 = b.Down(kCableBelowPerch + sink + half);
  DrawModiGraphF(a0.x, a0.y, b0.x, b0.y, b1.x, b1.y, a1.x, a1.y, image, TRUE);
}

void DrawCableSpan(int image, double half, double poleX, double period, double from, double to) {
  Projected last;
  for (int bend = 0; bend + 1 < int(std::size(kSpanBends)); ++bend) {
    const double x0 = poleX + kSpanBends[bend] * period;
    const double x1 = poleX + kSpanBends[bend + 1] * period;
    if (x1 < from || x0 > to) {
      last = Projected{};
      continue;
    }
    const int pieces = std::max(1, static_cast<int>(std::ceil((x1 - x0) / kCablePiece)));
    if (!last.visible) last = CablePoint(x0, period);
    for (int i = 1; i <= pieces; ++i) {
      const Projected next = CablePoint(x0 + (x1 - x0) * i / pieces, period);
      if (last.visible && next.visible && OnScreen(last, next)) DrawCablePiece(image, half, last, next);
      last = next;
    }
  }
}

void DrawPole(int image, double poleX, double period) {
  int w = 0, h = 0;
  if (GetGraphSize(image, &w, &h) != 0 || h <= kPoleCableRow) return;
  const Projected foot = Project(poleX, gGroundY - kPoleFootAboveGround);
  const Projected cable = CablePoint(poleX, period);
  if (!foot.visible || !cable.visible || !OnScreen(foot, cable)) return;
  const double sink = gMediaOverlayLevel;
  const Point f = foot.Down(sink);
  const Point c = cable.Down(kCableBelowPerch + sink);
  // The picture's rows run evenly from the foot to the cable and on to the top.
  const double rise = kPoleCableRow / (h - kPoleCableRow);
  const Point t{static_cast<float>(c.x + (c.x - f.x) * rise), static_cast<float>(c.y + (c.y - f.y) * rise)};
  const double half = 0.5 * w * cable.scale;
  const float ux = static_cast<float>(std::cos(cable.angle) * half);
  const float uy = static_cast<float>(std::sin(cable.angle) * half);
  DrawModiGraphF(t.x - ux, t.y - uy, t.x + ux, t.y + uy, f.x + ux, f.y + uy, f.x - ux, f.y - uy, image, TRUE);
}

}  // namespace

double WirePeriod() { return std::max(1.0, double(gWorldWidth) / kWirePolesPerWorld); }

double WireSagAt(double worldX, double period) {
  period = std::max(1.0, period);
  double d = worldX + kWirePoleShift;
  // Left of the origin the distance is folded back into the street; the sag
  // is the same on both sides of a pole, so the fold keeps the shape.
  if (d < 0) d = std::abs(d - gWorldWidth);
  const double m = std::fmod(d, period);
  const double s = std::max(m, period - m) / period;
  return std::min(50.0, 60.0 * s);
}

void DrawOverheadWire() {
  if (gDrawThisFrame == 0) return;
  const double period = WirePeriod();
  if (period < kNarrowestSpan) return;
  const int pole = GetWireImage(SCENERY_IMAGE, 0);
  const int cable = GetWireImage(SCENERY_IMAGE, 1);
  int cableW = 0, cableH = 0;
  if (GetGraphSize(cable, &cableW, &cableH) != 0) cableH = 0;
  const double centre = gCameraX + kViewCentreOffset;
  const double from = centre - kProjectionCullDistance;
  const double to = centre + kProjectionCullDistance;
  const double first = std::floor((from + kWirePoleShift) / period) * period - kWirePoleShift;
  for (double x = first; x <= to; x += period) DrawPole(pole, x, period);
  for (double x = first; x <= to; x += period) DrawCableSpan(cable, 0.5 * cableH, x, period, from, to);
}
