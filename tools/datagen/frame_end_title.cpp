// The end-title picture the ending credits show behind the scrolling names:
// the town celebrating the hero's win at night, a full 1920 x 1080 screen.
//
// The credits cover the picture with three black strips and lift them one by
// one (left x 0-550, then right 1370-1920, then the middle 550-1370), so the
// picture is composed in three parts that each read whole on their own: the
// hero cheering in front of the bakery under a firework on the left, the
// guide doll waving in front of the corner pub with its roof crowd under
// another firework on the right, and a calm middle (the night skyline and the
// crowd looking on) behind a soft dark band, so the white credit lines and the
// logo that pass over the middle stay easy to read. Nothing bright crosses
// into the middle: the outer parts are clipped to their own strips.
#include <cmath>

#include "tools/datagen/body_figure.h"
#include "tools/datagen/frame_painters.h"
#include "tools/datagen/world_art.h"

namespace datagen::frame {

namespace {

// The strips the credits lift, in picture pixels.
constexpr double kMiddleLeft = 550, kMiddleRight = 1370;
// The street's kerb line: everyone stands on or just below it.
constexpr double kStreetY = 1000;

const Rgb kNightTop{0.05, 0.07, 0.20};
const Rgb kNightMid{0.14, 0.15, 0.38};
const Rgb kNightLow{0.34, 0.29, 0.55};
const Rgb kNightVeil{0.03, 0.03, 0.10};

// Night sky over the whole picture, with stars: bright ones over the outer
// strips, faint ones over the middle where the names pass.
void NightSky(cairo_t* cr, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kStreetY);
  cairo_pattern_add_color_stop_rgb(p, 0, kNightTop.r, kNightTop.g, kNightTop.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, kNightMid.r, kNightMid.g, kNightMid.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kNightLow.r, kNightLow.g, kNightLow.b);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Rng rng(4719);
  for (int i = 0; i < 140; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, 620), r = rng.Range(1.2, 2.8), a = rng.Range(0.45, 0.95);
    bool middle = x > kMiddleLeft - 20 && x < kMiddleRight + 20;
    Circle(cr, x, y, middle ? r * 0.8 : r);
    SetColour(cr, middle ? kSky : kWhite, middle ? a * 0.25 : a);
    cairo_fill(cr);
  }
}

// One firework burst of the game's burst frames, centred on (cx, cy).
void Burst(cairo_t* cr, double cx, double cy, double scale, int frame) {
  cairo_save(cr);
  cairo_translate(cr, cx - 128 * scale, cy - 128 * scale);
  cairo_scale(cr, scale, scale);
  PaintFirework(cr, 0, frame, 256, 256);
  cairo_restore(cr);
}

// A street picture (building, crowd strip or doll) painted by its own painter
// with its top left corner at (x, y), scaled by s.
void PlaceWorld(cairo_t* cr, world::Painter paint, const world::Cell& cell, double x, double y, double s = 1) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_rectangle(cr, 0, 0, cell.w, cell.h);
  cairo_clip(cr);
  paint(cr, cell);
  cairo_restore(cr);
}

// A building standing on the street with its left edge at x, dimmed for the night.
void NightBuilding(cairo_t* cr, int building, int w, int h, double x) {
  const double top = kStreetY + world::kBuildingFoot - h;
  PlaceWorld(cr, world::PaintBuilding, {200, building, -1, w, h}, x, top);
  cairo_rectangle(cr, x, top, w, h);
  SetColour(cr, kNightVeil, 0.34);
  cairo_fill(cr);
}

// The roof crowd of a building placed by NightBuilding, where the stage puts it.
void RoofCrowd(cairo_t* cr, const world::CrowdPlace& place, int buildingW, double x, int frame) {
  const double baseX = x + buildingW / 2.0, baseY = kStreetY;
  PlaceWorld(cr, world::PaintCrowd, {204, place.set, frame, place.w, place.h}, baseX - place.anchorX,
             baseY - place.anchorY);
}

// A crowd strip on the street, its people's feet below the picture's edge.
void StreetCrowd(cairo_t* cr, int set, int w, double x, int frame) {
  PlaceWorld(cr, world::PaintCrowd, {204, set, frame, w, 180}, x, kStreetY + 120 - 180 + world::kCrowdFeetHidden);
}

// The hero, seen from the side facing right, both fists up, soles on groundY;
// drawn from the figure's own pieces (the new game's head, face and torso) at
// scale s. The legs keep their drawn length: the downward stretch of the leg
// pictures only makes up for the round world's stretch on the stage.
void Hero(cairo_t* cr, double x, double groundY, double s) {
  using namespace body;
  const LimbLook skin{kSkinTan, 1.0, 0, kSkinTan};
  const paint::Rgb shoe = paint::Hex(0xd94b3d);
  const double centreToSole = kFrontHipY + kThighLength + kShinLength;
  cairo_save(cr);
  cairo_translate(cr, x, groundY - centreToSole * s);
  cairo_scale(cr, s, s);
  auto arm = [&](double sx, double sy, double upper, double fore) {
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_rotate(cr, upper);
    cairo_save(cr);
    cairo_translate(cr, 0, kUpperArmLength);
    cairo_rotate(cr, fore);
    DrawForearm(cr, skin);
    cairo_restore(cr);
    DrawUpperArm(cr, skin);
    cairo_restore(cr);
  };
  auto leg = [&](double hx, double hy, double angle) {
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, angle);
    DrawThigh(cr, skin);
    cairo_translate(cr, 0, kThighLength);
    DrawShin(cr, skin);
    // a sneaker over the foot
    const double p[] = {-18, 100, 8, 102, 32, 112, 50, 121, 51, kSoleY + 2, -12, kSoleY + 2, -20, 124};
    paint::BlobPath(cr, p, 7);
    paint::FillOutlined(cr, shoe, 3);
    cairo_rectangle(cr, -18, kSoleY - 4, 68, 6);
    paint::FillFlat(cr, paint::Hex(0xf4f1ea));
    cairo_restore(cr);
  };
  arm(kBackShoulderX, kBackShoulderY, 2.55, 0.35);
  leg(kBackHipX, kBackHipY, 0.12);
  leg(kFrontHipX, kFrontHipY, -0.12);
  DrawTorsoPiece(cr, 3);
  cairo_save(cr);
  cairo_translate(cr, kNeckX, kNeckY);
  DrawHeadPiece(cr, 1);
  DrawFacePiece(cr, 3);
  cairo_restore(cr);
  arm(kFrontShoulderX, kFrontShoulderY, -2.85, -0.3);
  cairo_restore(cr);
}

// The left strip: the bakery, the street crowd and the hero under a firework.
void LeftScene(cairo_t* cr, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kMiddleLeft, h);
  cairo_clip(cr);
  Burst(cr, 300, 230, 1.55, 9);
  Burst(cr, 95, 420, 0.75, 6);
  NightBuilding(cr, 2, 480, 600, 30);
  StreetCrowd(cr, 0, 300, -10, 0);
  StreetCrowd(cr, 3, 260, 300, 2);
  Hero(cr, 270, kStreetY + 40, 0.86);
  cairo_restore(cr);
}

// The right strip: the corner pub with its roof crowd, the street crowd and
// the guide doll waving, under a firework.
void RightScene(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, kMiddleRight, 0, w - kMiddleRight, h);
  cairo_clip(cr);
  Burst(cr, 1650, 210, 1.5, 7);
  Burst(cr, 1815, 430, 0.7, 11);
  const double pubX = 1450;
  NightBuilding(cr, 16, 420, 600, pubX);
  RoofCrowd(cr, world::kCrowdPlaces[3], 420, pubX, 1);
  StreetCrowd(cr, 2, 320, 1380, 3);
  // the guide, a big plush doll with her arms up, in front of the crowd
  PlaceWorld(cr, world::PaintBigDoll, {300, 0, 0, 200, 240}, 1600, kStreetY + 50 - 240 * 1.45, 1.45);
  cairo_restore(cr);
}

// The middle strip: the town's skyline far off and the crowd looking on, all
// in the night's dark colours.
void MiddleScene(cairo_t* cr, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, kMiddleLeft, 0, kMiddleRight - kMiddleLeft, h);
  cairo_clip(cr);
  const double farTop = kStreetY - 560 + 40;
  PlaceWorld(cr, world::PaintFarLayer, {203, 1, -1, 480, 560}, kMiddleLeft, farTop);
  PlaceWorld(cr, world::PaintFarLayer, {203, 6, -1, 480, 560}, kMiddleLeft + 360, farTop);
  PlaceWorld(cr, world::PaintFarLayer, {203, 1, -1, 480, 560}, kMiddleLeft + 560, farTop + 30);
  cairo_rectangle(cr, kMiddleLeft, farTop, kMiddleRight - kMiddleLeft, h - farTop);
  SetColour(cr, kNightMid, 0.6);
  cairo_fill(cr);
  // the crowd in front, facing the fireworks behind the viewer
  static const Rgb shirts[] = {kCoral, kBlue, kYellow, kGreen, kPurple, kOrange, kTeal, kPink};
  static const Rgb hairs[] = {{0.20, 0.16, 0.14}, {0.45, 0.28, 0.16}, {0.92, 0.78, 0.40}};
  static const Rgb skins[] = {{1.0, 0.86, 0.74}, {0.93, 0.74, 0.58}, {0.74, 0.52, 0.38}};
  Rng rng(5531);
  for (double x = kMiddleLeft + 20; x < kMiddleRight; x += 58) {
    double size = rng.Range(150, 180);
    int k = static_cast<int>(rng.Uniform() * 8);
    auto dim = [](Rgb c) { return Darker(c, 0.72); };
    world::Person(cr, x + rng.Range(-8, 8), h + 30, size, dim(shirts[k]), dim(hairs[k % 3]), dim(skins[k % 3]),
                  rng.Range(0.2, 0.9), 0);
  }
  cairo_restore(cr);
}

// The soft dark band behind the names: light over the sky, deeper over the
// crowd, fading out a little past the middle strip's edges.
void NameBand(cairo_t* cr, double h) {
  const double feather = 40;
  cairo_pattern_t* across = cairo_pattern_create_linear(kMiddleLeft - feather, 0, kMiddleRight + feather, 0);
  const double in = feather / (kMiddleRight - kMiddleLeft + 2 * feather);
  cairo_pattern_add_color_stop_rgba(across, 0, kNightVeil.r, kNightVeil.g, kNightVeil.b, 0);
  cairo_pattern_add_color_stop_rgba(across, in, kNightVeil.r, kNightVeil.g, kNightVeil.b, 1);
  cairo_pattern_add_color_stop_rgba(across, 1 - in, kNightVeil.r, kNightVeil.g, kNightVeil.b, 1);
  cairo_pattern_add_color_stop_rgba(across, 1, kNightVeil.r, kNightVeil.g, kNightVeil.b, 0);
  cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(down, 0, 0, 0, 0, 0.30);
  cairo_pattern_add_color_stop_rgba(down, 0.6, 0, 0, 0, 0.35);
  cairo_pattern_add_color_stop_rgba(down, 1, 0, 0, 0, 0.70);
  cairo_set_source(cr, across);
  cairo_mask(cr, down);
  cairo_pattern_destroy(down);
  cairo_pattern_destroy(across);
}

}  // namespace

void PaintEndTitle(cairo_t* cr, int, int, double w, double h) {
  NightSky(cr, w, h);
  MiddleScene(cr, h);
  NameBand(cr, h);
  LeftScene(cr, h);
  RightScene(cr, w, h);
}

}  // namespace datagen::frame
