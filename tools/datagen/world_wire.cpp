// The overhead wire along the street: a wooden pole and a length of cable.
//
// The game lays both as stretched quads through the curved-ground projection:
// the cable picture piece after piece along the perch line (its middle row
// on the line), each pole from its foot (the bottom edge) up through the row
// where the cable crosses it (kWirePoleCableRow) to its cap. So the pole's
// rows between foot and cable stretch evenly, and nothing but that one row
// needs to sit at a fixed place.
#include <cmath>

#include "tools/datagen/world_art.h"

namespace datagen::world {

using namespace frame;

namespace {

const Rgb kWood{0.58, 0.42, 0.30};
const Rgb kWoodDark{0.44, 0.31, 0.23};
const Rgb kPorcelain{0.90, 0.94, 0.92};
const Rgb kCableInk{0.14, 0.13, 0.20};

}  // namespace

void PaintWirePole(cairo_t* cr, const Cell& c) {
  const double w = c.w, h = c.h, cx = w / 2;
  const double arm = kWirePoleCableRow;
  // shaft: tapering from the pavement up to a rounded cap above the crossarm
  const double top = arm - 20, topHalf = 6, footHalf = 8.5;
  cairo_move_to(cr, cx - footHalf, h);
  cairo_line_to(cr, cx - topHalf, top);
  cairo_arc(cr, cx, top, topHalf, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + footHalf, h);
  cairo_close_path(cr);
  FillInk(cr, kWood, 2.5);
  // grain
  SetColour(cr, kWoodDark, 0.8);
  cairo_set_line_width(cr, 1.2);
  for (double y = arm + 40; y < h - 20; y += 46) {
    cairo_move_to(cr, cx - 2, y);
    cairo_line_to(cr, cx - 1.5, y + 22);
    cairo_move_to(cr, cx + 3, y + 18);
    cairo_line_to(cr, cx + 3.5, y + 34);
  }
  cairo_stroke(cr);
  // braces from the crossarm down to the shaft
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, cx - 18, arm + 10);
  cairo_line_to(cr, cx - 5, arm + 32);
  cairo_move_to(cr, cx + 18, arm + 10);
  cairo_line_to(cr, cx + 5, arm + 32);
  cairo_stroke(cr);
  // crossarm just under the cable, with porcelain insulators the cable rests on
  RoundRect(cr, 5, arm + 4, w - 10, 8, 2);
  FillInk(cr, kWoodDark, 2.5);
  for (double x : {13.0, cx, w - 13}) {
    RoundRect(cr, x - 4, arm - 2, 8, 7, 2.5);
    FillInk(cr, kPorcelain, 1.5);
  }
  // climbing pegs, left and right in turn
  for (int k = 0; k < 5; ++k) {
    const double y = arm + 90 + k * 30;
    const double side = k % 2 ? 1 : -1;
    cairo_rectangle(cr, side > 0 ? cx + 6 : cx - 14, y, 8, 3.5);
  }
  FillInk(cr, kGrey, 1.2);
  // a small number plate
  RoundRect(cr, cx - 7, h - 120, 14, 20, 2);
  FillInk(cr, kYellow, 1.5);
  SetColour(cr, kInk);
  cairo_rectangle(cr, cx - 4, h - 114, 8, 2);
  cairo_rectangle(cr, cx - 4, h - 108, 8, 2);
  cairo_fill(cr);
  // dark foot where the pole enters the pavement
  cairo_rectangle(cr, cx - footHalf + 0.5, h - 10, 2 * footHalf - 1, 10);
  SetColour(cr, kWoodDark);
  cairo_fill(cr);
}

void PaintWireCable(cairo_t* cr, const Cell& c) {
  // one run of cable across the whole width, so pieces laid end to end join
  const double mid = c.h / 2.0, half = kWireCableThickness / 2.0;
  cairo_rectangle(cr, 0, mid - half, c.w, 2 * half);
  SetColour(cr, kCableInk);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, mid - half + 1, c.w, 1);
  SetColour(cr, Rgb{0.42, 0.42, 0.52});
  cairo_fill(cr);
}

}  // namespace datagen::world
