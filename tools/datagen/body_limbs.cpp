// The limb shapes shared by the arm and leg catalogues: each segment hangs
// straight down from its anchor (shoulder, elbow, hip or knee) in its own frame.
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

// Decorates a segment whose outline is the given capsule, by the look's style.
void Decorate(cairo_t* cr, const LimbLook& look, double r0, double len) {
  switch (look.style) {
    case 1:  // striped tights or sleeves
      for (double y = 18; y < len - 6; y += 22) {
        cairo_rectangle(cr, -40, y, 80, 9);
      }
      paint::FillFlat(cr, look.accent, 0.9);
      break;
    case 2:  // armour plates
      paint::RoundRectPath(cr, -r0 - 2, len * 0.2, 2 * r0 + 4, len * 0.45, 6);
      paint::FillOutlined(cr, look.accent, 2.5);
      paint::Shine(cr, -r0 * 0.3, len * 0.3, r0 * 0.35, len * 0.1, 0.5);
      break;
    case 3:  // fur tufts along the back edge
      for (double y = 10; y < len - 4; y += 16) {
        paint::EllipsePath(cr, -r0 * 0.75, y, r0 * 0.45, 8);
      }
      paint::FillFlat(cr, look.accent, 0.85);
      break;
    default:
      break;
  }
}

void Segment(cairo_t* cr, const LimbLook& look, double r0, double len, double r1) {
  r0 *= look.thick;
  r1 *= look.thick;
  paint::CapsulePath(cr, 0, 0, r0, 0, len, r1);
  cairo_path_t* outline = cairo_copy_path(cr);
  paint::FillOutlined(cr, look.skin, 3);
  cairo_save(cr);
  cairo_append_path(cr, outline);
  cairo_clip(cr);
  Decorate(cr, look, r0, len);
  paint::EllipsePath(cr, r0 * 0.35, len * 0.45, r0 * 0.3, len * 0.3);  // soft highlight on the front
  paint::FillFlat(cr, {1, 1, 1}, 0.16);
  cairo_restore(cr);
  cairo_append_path(cr, outline);
  paint::Stroke(cr, paint::Ink(look.skin), 3);
  cairo_path_destroy(outline);
}

}  // namespace

void DrawUpperArm(cairo_t* cr, const LimbLook& look) { Segment(cr, look, 15, kUpperArmLength, 12.5); }

void DrawForearm(cairo_t* cr, const LimbLook& look) {
  // The hand first so the wrist of the forearm covers its top.
  Rgb hand = look.style == 2 ? look.accent : look.skin;
  double t = look.thick;
  const double palm[] = {-9 * t, kForearmLength - 4, 9 * t, kForearmLength - 6, 13 * t, kForearmLength + 8,
                         9 * t,  kForearmLength + 22, -2 * t, kForearmLength + 25, -11 * t, kForearmLength + 12};
  paint::BlobPath(cr, palm, 6);
  paint::FillOutlined(cr, hand, 3);
  paint::EllipsePath(cr, 11 * t, kForearmLength + 6, 5 * t, 8);  // thumb, forward
  paint::FillOutlined(cr, hand, 2.5);
  Segment(cr, look, 12.5, kForearmLength, 10);
}

void DrawThigh(cairo_t* cr, const LimbLook& look) { Segment(cr, look, 21, kThighLength, 16.5); }

void DrawShin(cairo_t* cr, const LimbLook& look) {
  double t = look.thick;
  const double foot[] = {-14 * t, 104, 6, 106, 30, 116, 46, 124, 47, kSoleY - 1, 38, kSoleY, -10, kSoleY,
                         -17 * t, 126};
  paint::BlobPath(cr, foot, 8);
  paint::FillOutlined(cr, look.style == 2 ? look.accent : look.skin, 3);
  Segment(cr, look, 16.5, 114, 11);
}

}  // namespace datagen::body
