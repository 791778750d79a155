// The creatures' shared painter: one routine with a shape and colours per
// creature, so a whole bestiary comes out in one consistent style.
#include "tools/datagen/thing_paint.h"

#include <cmath>

namespace datagen::thing {
using paint::Hex;
using paint::Rgb;

// The pupil sits 0.35 r left of centre with a half width of 0.5 r, so it reaches from -0.85 r to
// 0.15 r and stays inside the white. The highlight goes on last, or the pupil would cover it.
void PaintedEye(cairo_t* cr, double x, double y, double r) {
  paint::EllipsePath(cr, x, y, r, r);
  paint::FillOutlinedInk(cr, Hex(0xffffff), Hex(0x2b2233), std::fmax(1.5, r * 0.2));
  paint::EllipsePath(cr, x - r * 0.35, y, r * 0.5, r * 0.55);
  paint::FillFlat(cr, Hex(0x2b2233));
  paint::Shine(cr, x - r * 0.5, y - r * 0.3, r * 0.18, r * 0.18, 0.95);
}

namespace {

// Lays markings over the belly and relies on the clip set by DrawCreature, since the stripes run
// the full height from -ry to ry whatever the body's outline. A pattern other than 1 or 2 draws
// nothing.
void Pattern(cairo_t* cr, const CreatureLook& l, double rx, double ry) {
  if (l.pattern == 1) {
    for (int i = -2; i <= 2; ++i) {
      cairo_move_to(cr, i * rx * 0.3, -ry);
      cairo_curve_to(cr, i * rx * 0.3 + rx * 0.1, 0, i * rx * 0.3 - rx * 0.05, ry * 0.5, i * rx * 0.3, ry);
    }
    paint::Stroke(cr, paint::Darker(l.body, 0.25), std::fmax(3, rx * 0.08), 0.6);
  } else if (l.pattern == 2) {
    const double spots[] = {0.2, -0.4, 0.5, -0.1, -0.1, -0.55, 0.35, 0.3, -0.3, -0.2};
    // The table holds x, y pairs as fractions of the half size, while both radii come from rx,
    // which keeps the spots round on a flat body. With rx 100 and ry 50 the first spot is at (20,
    // -20) with radius 9.
    for (int i = 0; i < 5; ++i) paint::EllipsePath(cr, spots[2 * i] * rx, spots[2 * i + 1] * ry, rx * 0.09, rx * 0.09);
    paint::FillFlat(cr, paint::Lighter(l.body, 0.45), 0.8);
  }
}

// The main body outline; the belly and pattern are clipped to it.
void BodyOutline(cairo_t* cr, const CreatureLook& l, double rx, double ry) {
  // Leaves the outline as the current path and paints nothing, because DrawCreature needs the same
  // path for the fill, the clip and the final stroke.
  switch (l.shape) {
    case kLong: {
      const double p[] = {-rx, 0, -rx * 0.5, -ry * 0.8, rx * 0.4, -ry * 0.7, rx * 0.75, 0, rx * 0.4, ry * 0.7,
                          -rx * 0.5, ry * 0.8};
      // The last argument counts points, not numbers: 12 values make 6 points, so it has to change
      // with the table.
      paint::BlobPath(cr, p, 6);
      break;
    }
    case kFish:
    case kRay: {
      const double p[] = {-rx * 0.95, ry * 0.05, -rx * 0.6, -ry * 0.85, rx * 0.1, -ry, rx * 0.6, -ry * 0.45,
                          rx * 0.6, ry * 0.45, rx * 0.1, ry * 0.95, -rx * 0.6, ry * 0.8};
      paint::BlobPath(cr, p, 7);
      break;
    }
    case kJelly:
      cairo_move_to(cr, -rx, ry * 0.1);
      // A cubic curve stays short of its control points: at mid-curve y is 0.25 * 0.1 - 0.75 * 1.1
      // = -0.8 ry, the top of the bell.
      cairo_curve_to(cr, -rx, -ry * 1.1, rx, -ry * 1.1, rx, ry * 0.1);
      cairo_curve_to(cr, rx * 0.5, ry * 0.3, -rx * 0.5, ry * 0.3, -rx, ry * 0.1);
      cairo_close_path(cr);
      break;
    case kWalker:
      paint::EllipsePath(cr, 0, -ry * 0.15, rx * 0.75, ry * 0.7);
      break;
    case kHopper:
      paint::EllipsePath(cr, 0, -ry * 0.05, rx * 0.8, ry * 0.62);
      break;
    default:
      paint::EllipsePath(cr, 0, 0, rx, ry);
      break;
  }
}

}  // namespace

// Paints from back to front, so the body hides the roots of whatever was drawn before it. The sine
// makes phase 0 and 1 the same pose, with the extremes at 0.25 and 0.75.
void DrawCreature(cairo_t* cr, const CreatureLook& l, double rx, double ry, double phase) {
  const double wag = std::sin(phase * 2 * M_PI);
  const Rgb fin = l.fin;
  cairo_save(cr);
  // Behind the body: tail, back fins, legs, tentacles.
  switch (l.shape) {
    case kFish:
    case kLong:
    case kRound: {
      // The round body fills its whole half width, so its tail is rooted further back than those
      // of the shapes whose outlines end earlier.
      double tx = (l.shape == kRound ? rx * 0.85 : rx * 0.6), span = ry * (l.shape == kLong ? 0.7 : 0.8);
      cairo_move_to(cr, tx - rx * 0.1, 0);
      // Both tips get the same offset, so the tail sways instead of opening. For a fish with ry
      // 100 at phase 0.25 they are at y -55 and 105.
      cairo_line_to(cr, tx + rx * 0.45, -span + wag * ry * 0.25);
      cairo_curve_to(cr, tx + rx * 0.3, wag * ry * 0.15, tx + rx * 0.3, wag * ry * 0.15, tx + rx * 0.45,
                     span + wag * ry * 0.25);
      cairo_close_path(cr);
      paint::FillOutlined(cr, fin, 3);
      cairo_move_to(cr, -rx * 0.2, -ry * 0.8);
      cairo_curve_to(cr, 0, -ry * 1.25, rx * 0.3, -ry * 1.2, rx * 0.45, -ry * 0.6);
      cairo_close_path(cr);
      paint::FillOutlined(cr, fin, 3);
      break;
    }
    case kRay:
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, -rx * 0.3, 0);
        // The sign s multiplies the whole height, so the two wings spread and fold together as
        // mirror images.
        cairo_curve_to(cr, 0, s * ry * (1.1 + 0.2 * wag), rx * 0.5, s * ry * (1.0 + 0.2 * wag), rx * 0.6,
                       s * ry * 0.3);
        cairo_close_path(cr);
        paint::FillOutlined(cr, fin, 3);
      }
      cairo_move_to(cr, rx * 0.5, 0);
      cairo_curve_to(cr, rx * 0.8, wag * ry * 0.2, rx * 0.9, -wag * ry * 0.2, rx, wag * ry * 0.3);
      paint::Stroke(cr, paint::Ink(fin), 4);
      break;
    case kJelly:
    case kBalloon:
      for (int i = 0; i < 5; ++i) {
        double x = -rx * 0.6 + i * rx * 0.3, sway = std::sin(phase * 2 * M_PI + i) * rx * 0.12;
        // Strands start under the body. On the balloon's ellipse the outer ones, at 0.6 rx and 0.8
        // ry, begin exactly on the edge (0.36 + 0.64 = 1). Adding i to the sine's angle makes the
        // sway ripple from strand to strand.
        cairo_move_to(cr, x, ry * (l.shape == kJelly ? 0.1 : 0.8));
        cairo_curve_to(cr, x + sway, ry * 0.5, x - sway, ry * 0.75, x + sway, ry * 0.98);
      }
      paint::Stroke(cr, paint::Ink(fin), std::fmax(5, rx * 0.1));
      // The same strands again in a narrower line, which leaves the first stroke showing as a
      // border: with rx 60 the widths are 6 and 3.6. Both loops must stay identical or the colour
      // slides off its border.
      for (int i = 0; i < 5; ++i) {
        double x = -rx * 0.6 + i * rx * 0.3, sway = std::sin(phase * 2 * M_PI + i) * rx * 0.12;
        cairo_move_to(cr, x, ry * (l.shape == kJelly ? 0.1 : 0.8));
        cairo_curve_to(cr, x + sway, ry * 0.5, x - sway, ry * 0.75, x + sway, ry * 0.98);
      }
      paint::Stroke(cr, fin, std::fmax(2.5, rx * 0.06));
      break;
    case kHopper:
    case kWalker: {
      // Two legs stepping: thighs from the body, feet on the bottom edge.
      for (int s = 0; s < 2; ++s) {
        // The legs take opposite signs, so one goes forward as the other goes back; the hips stay
        // fixed and only the feet move.
        double step = (s ? -1 : 1) * wag * rx * 0.25;
        double hx = (s ? 0.25 : -0.2) * rx, hy = ry * 0.3;
        paint::CapsulePath(cr, hx, hy, rx * 0.18, hx + step, ry * 0.85, rx * 0.12);
        paint::FillOutlined(cr, s ? paint::Darker(fin, 0.15) : fin, 3);
        paint::EllipsePath(cr, hx + step - rx * 0.12, ry * 0.9, rx * 0.22, ry * 0.09);
        paint::FillOutlined(cr, fin, 3);
      }
      break;
    }
    case kSpiky:
      for (int i = 0; i < 12; ++i) {
        // Twelve spikes stand 30 degrees apart and a full phase turns them by 60, exactly two
        // spikes, so the cycle closes without a jump.
        double a = i * M_PI / 6 + phase * M_PI / 3;
        cairo_move_to(cr, rx * 0.7 * std::cos(a - 0.2), ry * 0.7 * std::sin(a - 0.2));
        cairo_line_to(cr, rx * std::cos(a), ry * std::sin(a));
        cairo_line_to(cr, rx * 0.7 * std::cos(a + 0.2), ry * 0.7 * std::sin(a + 0.2));
        cairo_close_path(cr);
      }
      paint::FillOutlined(cr, fin, 2.5);
      // The spikes keep the full box, and the body shrinks to 0.72, just enough to cover their
      // bases at 0.7. Everything drawn after this, the eye included, uses the smaller size.
      rx *= 0.72;
      ry *= 0.72;
      break;
    default:
      break;
  }
  // The body with its belly and markings.
  BodyOutline(cr, l, l.shape == kFish || l.shape == kRay ? rx * 0.8 : l.shape == kLong ? rx * 0.85 : rx, ry);
  // Filling uses up the current path, so a copy is kept for the clip and the last stroke; it is
  // freed below.
  cairo_path_t* outline = cairo_copy_path(cr);
  paint::FillOutlined(cr, l.body, std::fmax(3, rx * 0.03));
  cairo_save(cr);
  cairo_append_path(cr, outline);
  cairo_clip(cr);
  if (l.shape != kBall) {
    // Spans 0.25 ry to 1.25 ry; the clip cuts off what hangs below the body.
    paint::EllipsePath(cr, -rx * 0.1, ry * 0.75, rx * 0.9, ry * 0.5);
    paint::FillFlat(cr, l.belly);
  }
  Pattern(cr, l, rx, ry);
  paint::Shine(cr, -rx * 0.25, -ry * 0.45, rx * 0.3, ry * 0.14, 0.3);
  cairo_restore(cr);
  // The belly and markings have covered the inner half of the outline, so it is stroked again,
  // after the restore has lifted the clip that would cut away its outer half.
  cairo_append_path(cr, outline);
  paint::Stroke(cr, paint::Ink(l.body), std::fmax(3, rx * 0.03));
  cairo_path_destroy(outline);
  // A side fin over the body that flaps with the phase.
  if (l.shape == kFish || l.shape == kRound || l.shape == kLong) {
    cairo_move_to(cr, rx * 0.05, ry * 0.15);
    // The fin's root stays at (0.05 rx, 0.15 ry) while its tip swings between 0.35 ry and 0.75 ry.
    cairo_curve_to(cr, rx * 0.3, ry * (0.2 + 0.15 * wag), rx * 0.45, ry * (0.45 + 0.2 * wag), rx * 0.35,
                   ry * (0.55 + 0.2 * wag));
    cairo_curve_to(cr, rx * 0.2, ry * 0.5, rx * 0.05, ry * 0.35, rx * 0.05, ry * 0.15);
    cairo_close_path(cr);
    paint::FillOutlined(cr, fin, 2.5);
  }
  if (l.paintedEye) PaintedEye(cr, -rx * 0.45, -ry * 0.15, std::fmax(4, ry * 0.22));
  // The floater is so large that its small eyes need a face around them: pale
  // sockets where the game puts the eyes, and a wide mouth under them.
  if (l.shape == kBalloon) {
    for (double side : {-1.0, 1.0}) {
      // With rx 285 and ry 351 the sockets land at about (±126, -291), the eye offsets that
      // thing_step.cpp uses for part 14.
      paint::EllipsePath(cr, side * rx * 0.442, -ry * 0.829, rx * 0.13, rx * 0.13);
      paint::FillOutlinedInk(cr, paint::Lighter(l.body, 0.55), paint::Ink(l.body), std::fmax(2, rx * 0.015));
    }
    cairo_move_to(cr, -rx * 0.3, -ry * 0.66);
    cairo_curve_to(cr, -rx * 0.15, -ry * 0.52, rx * 0.15, -ry * 0.52, rx * 0.3, -ry * 0.66);
    paint::Stroke(cr, paint::Ink(l.body), std::fmax(3, rx * 0.035));
  }
  cairo_restore(cr);
}

}  // namespace datagen::thing
