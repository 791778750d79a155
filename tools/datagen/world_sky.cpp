// Skies, clouds and the low-health shadow band.
//
// Sky tiles are laid half over each other and turned with the curved ground,
// so a sky may change only from top to bottom (bands of colour, glows) and
// carry small scattered dots (stars); anything that runs across the picture
// would show a seam where two tiles overlap.
#include <cmath>

#include "tools/datagen/world_art.h"

namespace datagen::world {

using namespace frame;

namespace {

struct SkyLook {
  Rgb top, mid, bottom;
  double midAt;     // where the middle colour sits, 0 top .. 1 bottom
  int stars;        // scattered stars in the upper part
  Rgb glow;         // a soft horizontal band of light
  double glowAt, glowAlpha;
};

SkyLook LookOf(int folder, int group) {
  if (folder == 1000) {
    switch (group) {
      case 0: return {{0.27, 0.55, 0.92}, {0.50, 0.77, 0.98}, {0.86, 0.95, 1.00}, 0.55, 0, {1, 1, 1}, 0.92, 0.25};
      case 1: return {{0.25, 0.28, 0.60}, {0.88, 0.50, 0.58}, {1.00, 0.78, 0.46}, 0.62, 12, {1.0, 0.86, 0.55}, 0.9, 0.35};
      case 2: return {{0.05, 0.07, 0.20}, {0.14, 0.15, 0.38}, {0.34, 0.29, 0.55}, 0.6, 90, {0.55, 0.45, 0.75}, 0.95, 0.25};
      case 5: return {{0.40, 0.46, 0.57}, {0.58, 0.63, 0.70}, {0.74, 0.77, 0.80}, 0.55, 0, {1, 1, 1}, 0.9, 0.1};
      case 6: return {{0.28, 0.27, 0.40}, {0.50, 0.41, 0.50}, {0.66, 0.55, 0.56}, 0.6, 0, {0.9, 0.7, 0.6}, 0.9, 0.12};
      default: return {{0.09, 0.10, 0.17}, {0.18, 0.19, 0.29}, {0.30, 0.29, 0.39}, 0.6, 0, {0.5, 0.5, 0.6}, 0.95, 0.1};
    }
  }
  switch (folder) {
    case 1001: return {{0.20, 0.02, 0.07}, {0.56, 0.08, 0.14}, {0.98, 0.48, 0.22}, 0.55, 20, {1.0, 0.35, 0.2}, 0.8, 0.45};
    case 1002: return {{0.14, 0.04, 0.28}, {0.46, 0.18, 0.62}, {0.92, 0.56, 0.86}, 0.58, 60, {1.0, 0.7, 1.0}, 0.7, 0.35};
    case 1003: return {{0.02, 0.08, 0.14}, {0.05, 0.24, 0.30}, {0.16, 0.46, 0.42}, 0.6, 80, {0.45, 1.0, 0.6}, 0.45, 0.45};
    case 1004: return {{0.46, 0.14, 0.05}, {0.95, 0.54, 0.16}, {1.00, 0.90, 0.56}, 0.5, 0, {1.0, 1.0, 0.7}, 0.85, 0.5};
    default: return {{0.02, 0.01, 0.05}, {0.10, 0.03, 0.20}, {0.38, 0.12, 0.38}, 0.62, 220, {0.9, 0.4, 0.9}, 0.9, 0.3};
  }
}

// A cloud as a cluster of puffs: outlined once around the whole shape.
struct Puff { double x, y, r; };

void CloudCluster(cairo_t* cr, const Puff* puffs, int n, double baseY, double left, double right) {
  Rgb line{0.56, 0.63, 0.80};
  auto shape = [&]() {
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) Circle(cr, puffs[i].x, puffs[i].y, puffs[i].r);
    RoundRect(cr, left, baseY - 40, right - left, 40, 20);
  };
  shape();
  SetColour(cr, line);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  shape();
  double top = baseY;
  for (int i = 0; i < n; ++i) top = std::fmin(top, puffs[i].y - puffs[i].r);
  FillVertical(cr, top, Rgb{1, 1, 1}, baseY, Rgb{0.84, 0.89, 0.97});
  // a highlight on the upper puffs
  for (int i = 0; i < n; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, puffs[i].x - puffs[i].r * 0.15, puffs[i].y - puffs[i].r * 0.1, puffs[i].r * 0.62, M_PI * 1.1, M_PI * 1.6);
    SetColour(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

}  // namespace

void PaintSky(cairo_t* cr, const Cell& c) {
  SkyLook k = LookOf(c.folder, c.group);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
  cairo_pattern_add_color_stop_rgb(p, 0, k.top.r, k.top.g, k.top.b);
  cairo_pattern_add_color_stop_rgb(p, k.midAt, k.mid.r, k.mid.g, k.mid.b);
  cairo_pattern_add_color_stop_rgb(p, 1, k.bottom.r, k.bottom.g, k.bottom.b);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // a soft band of light across the whole width
  double gy = k.glowAt * c.h;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, gy - 220, 0, gy + 220);
  cairo_pattern_add_color_stop_rgba(g, 0, k.glow.r, k.glow.g, k.glow.b, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, k.glow.r, k.glow.g, k.glow.b, k.glowAlpha);
  cairo_pattern_add_color_stop_rgba(g, 1, k.glow.r, k.glow.g, k.glow.b, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  if (c.folder == 1003) {  // aurora: two more green bands higher up
    for (int i = 0; i < 2; ++i) {
      double y = c.h * (0.22 + 0.12 * i);
      cairo_pattern_t* a = cairo_pattern_create_linear(0, y - 70, 0, y + 70);
      cairo_pattern_add_color_stop_rgba(a, 0, 0.3, 1.0, 0.7, 0);
      cairo_pattern_add_color_stop_rgba(a, 0.5, 0.3, 1.0, 0.7, 0.28 - 0.1 * i);
      cairo_pattern_add_color_stop_rgba(a, 1, 0.3, 1.0, 0.7, 0);
      cairo_set_source(cr, a);
      cairo_paint(cr);
      cairo_pattern_destroy(a);
    }
  }
  Rng rng(static_cast<uint32_t>(c.folder * 131 + c.group * 7 + 1));
  for (int i = 0; i < k.stars; ++i) {
    double x = rng.Range(6, c.w - 6), y = rng.Range(6, c.h * 0.6);
    double r = rng.Range(0.8, 2.4);
    double a = 0.5 + 0.5 * (1 - y / (c.h * 0.6));
    if (r > 2.1) {
      Star(cr, x, y, r * 2.4, r * 0.8, 4, 0);
      SetColour(cr, Rgb{1, 0.97, 0.85}, a);
    } else {
      Circle(cr, x, y, r);
      SetColour(cr, kWhite, a);
    }
    cairo_fill(cr);
  }
}

void PaintCloudBank(cairo_t* cr, const Cell& c) {
  double b = c.h - 14;
  const Puff a[] = {{120, b - 60, 58}, {200, b - 110, 86}, {300, b - 90, 70}, {360, b - 50, 46}};
  CloudCluster(cr, a, 4, b, 66, 400);
  const Puff bb[] = {{530, b - 55, 52}, {610, b - 120, 92}, {710, b - 100, 76}, {790, b - 56, 50}, {660, b - 170, 58}};
  CloudCluster(cr, bb, 5, b, 482, 836);
}

void PaintCloudSmall(cairo_t* cr, const Cell& c) {
  double b = c.h - 12;
  const Puff a[] = {{90, b - 40, 38}, {145, b - 75, 56}, {205, b - 48, 40}};
  CloudCluster(cr, a, 3, b, 52, 240);
  const Puff bb[] = {{340, b - 34, 32}, {395, b - 62, 48}, {450, b - 70, 40}, {495, b - 36, 30}};
  CloudCluster(cr, bb, 4, b, 310, 522);
}

void PaintShadowBand(cairo_t* cr, const Cell& c) {
  double k = c.group / 30.0;
  if (k <= 0) return;  // step 0 is the band at rest: nothing shown
  // darkest at the left edge and toward the bottom, fading out to the right and up
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, c.w, 0);
  cairo_pattern_add_color_stop_rgba(across, 0, 0.30, 0.0, 0.04, 0.85 * k);
  cairo_pattern_add_color_stop_rgba(across, 0.45, 0.30, 0.0, 0.04, 0.40 * k);
  cairo_pattern_add_color_stop_rgba(across, 1, 0.30, 0.0, 0.04, 0);
  cairo_pattern_t* up = cairo_pattern_create_linear(0, c.h, 0, 0);
  cairo_pattern_add_color_stop_rgba(up, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(up, 0.7, 0, 0, 0, 0.55);
  cairo_pattern_add_color_stop_rgba(up, 1, 0, 0, 0, 0);
  cairo_set_source(cr, across);
  cairo_mask(cr, up);
  cairo_pattern_destroy(across);
  cairo_pattern_destroy(up);
}

}  // namespace datagen::world
