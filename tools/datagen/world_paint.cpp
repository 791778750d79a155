// Drawing helpers shared by the stage-world painters: gradients, windows,
// doors, awnings, the pavement strip and the little cheering person.
#include <cmath>

#include "tools/datagen/world_art.h"

namespace datagen::world {

using namespace frame;

// Uses up the current path. Parts of the shape above y0 or below y1 take the nearest end colour,
// so the range may be smaller than the shape. The context holds its own reference to the gradient,
// so it can be released here and remains the source until another is set.
void FillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The preserving fill keeps the path for the stroke, which then clears it. Half of lw falls
// outside the shape. The round joins and caps stay set on the context, so strokes a caller makes
// later inherit them, such as the braces of the lattice mast.
void FillLine(cairo_t* cr, Rgb fill, Rgb line, double lw, double alpha) {
  SetColour(cr, fill, alpha);
  cairo_fill_preserve(cr);
  SetColour(cr, line, alpha);
  cairo_set_line_width(cr, lw);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The style sets the outline and the extras: 0 has a sill and, when wider than 26, bars; 1 is
// arched, 2 is round, and other values give a plain rounded pane. The arch takes the top w / 2
// rows, so h should be at least that. A sill adds 7 rows below y + h.
void Window(cairo_t* cr, double x, double y, double w, double h, Rgb frameColour, bool lit, int style) {
  Rgb glass = lit ? Rgb{1.0, 0.88, 0.52} : Rgb{0.56, 0.74, 0.90};
  Rgb glassLow = lit ? Rgb{0.98, 0.72, 0.36} : Rgb{0.38, 0.55, 0.76};
  double lw = 2.5;
  if (style == 1) {  // arched top
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
  } else if (style == 2) {  // round
    Circle(cr, x + w / 2, y + h / 2, std::fmin(w, h) / 2);
  } else {
    RoundRect(cr, x, y, w, h, 3);
  }
  // Every fill, clip and stroke clears the path, so a copy is kept and appended again for each
  // pass. It belongs to this function and is freed after the last use.
  cairo_path_t* shape = cairo_copy_path(cr);
  FillVertical(cr, y, glass, y + h, glassLow);
  // a diagonal shine, clipped to the glass
  cairo_save(cr);
  cairo_append_path(cr, shape);
  // The clip keeps shine and bars inside the glass. It is lifted before the frame is stroked, or
  // the outer half of the frame would be cut away.
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x + w * 0.15, y + h);
  cairo_line_to(cr, x + w * 0.45, y + h);
  cairo_line_to(cr, x + w * 0.95, y);
  cairo_line_to(cr, x + w * 0.65, y);
  cairo_close_path(cr);
  SetColour(cr, kWhite, lit ? 0.18 : 0.32);
  cairo_fill(cr);
  if (style == 0 && w > 26) {  // window bars
    SetColour(cr, frameColour);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.45);
    cairo_line_to(cr, x + w, y + h * 0.45);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_append_path(cr, shape);
  SetColour(cr, frameColour);
  // A 4 wide frame is followed by a 1.5 wide ink line along the same path, leaving 1.25 of frame
  // colour on each side of the ink.
  cairo_set_line_width(cr, lw + 1.5);
  cairo_stroke(cr);
  cairo_append_path(cr, shape);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_path_destroy(shape);
  if (style == 0) {  // sill
    RoundRect(cr, x - 5, y + h, w + 10, 7, 2);
    FillInk(cr, Lighter(frameColour, 0.3), 2);
  }
}

// Style 1 is a double door with glass, 2 is an arched door and anything else is square. Styles
// other than 1 get two raised panels.
void Door(cairo_t* cr, double x, double y, double w, double h, Rgb colour, int style) {
  if (style == 2) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
  } else {
    RoundRect(cr, x, y, w, h, 4);
  }
  FillInk(cr, colour, 3);
  if (style == 1) {  // two glass panes
    // Style 3 gives a pane without sill or bars. The panes leave the middle tenth of the width
    // free for the line between the two leaves.
    Window(cr, x + w * 0.1, y + h * 0.1, w * 0.35, h * 0.55, Darker(colour, 0.2), false, 3);
    Window(cr, x + w * 0.55, y + h * 0.1, w * 0.35, h * 0.55, Darker(colour, 0.2), false, 3);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  } else {
    RoundRect(cr, x + w * 0.18, y + h * 0.12, w * 0.64, h * 0.3, 4);
    FillInk(cr, Lighter(colour, 0.25), 2);
    RoundRect(cr, x + w * 0.18, y + h * 0.5, w * 0.64, h * 0.38, 4);
    FillInk(cr, Lighter(colour, 0.25), 2);
  }
  // The knob sits just left of the middle line on a double door and near the right edge otherwise.
  // Its radius stays at 3 until the door is wider than 60.
  Circle(cr, x + w * (style == 1 ? 0.42 : 0.8), y + h * 0.55, std::fmax(3, w * 0.05));
  FillInk(cr, kGold, 1.5);
}

void Awning(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b) {
  // Whole stripes of at least about 34 are stretched to fill the width: 200 gives 5 stripes of 40.
  // Below 136 the minimum of 3 applies, which also keeps sw from dividing by zero.
  int stripes = std::max(3, static_cast<int>(w / 34));
  double sw = w / stripes;
  for (int i = 0; i < stripes; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + i * sw, y);
    cairo_line_to(cr, x + (i + 1) * sw, y);
    cairo_line_to(cr, x + (i + 1) * sw - 4, y + h);
    // The lower edge is shifted 4 to the left for a slight slant. Control points 12 below it make
    // each scallop hang 9 deep.
    cairo_curve_to(cr, x + (i + 0.75) * sw - 4, y + h + 12, x + (i + 0.25) * sw - 4, y + h + 12, x + i * sw - 4, y + h);
    cairo_close_path(cr);
    SetColour(cr, (i % 2) ? b : a);
    cairo_fill(cr);
  }
  // one outline around the whole awning with its scalloped edge
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w - 4, y + h);
  // Walks the scallops from right to left with the same points as the stripes, so the outline
  // follows the coloured edge. A change to one curve must be made in the other.
  for (int i = stripes - 1; i >= 0; --i)
    cairo_curve_to(cr, x + (i + 0.75) * sw - 4, y + h + 12, x + (i + 0.25) * sw - 4, y + h + 12, x + i * sw - 4, y + h);
  cairo_close_path(cr);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Pavement(cairo_t* cr, double w, double h) {
  double top = h - kBuildingFoot;
  cairo_rectangle(cr, 0, top, w, kBuildingFoot);
  FillVertical(cr, top, Rgb{0.78, 0.76, 0.74}, h, Rgb{0.62, 0.60, 0.60});
  // a shadow line along the wall's foot and paving joints
  cairo_rectangle(cr, 0, top, w, 7);
  SetColour(cr, kInk, 0.35);
  cairo_fill(cr);
  SetColour(cr, Rgb{0.50, 0.48, 0.50}, 0.6);
  cairo_set_line_width(cr, 2);
  for (double y = top + 24; y < h; y += 22) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  // Cross joints start below the 7 deep shadow and lean 10 to the left on their way down. They
  // share one stroke with the long joints, so the see-through lines do not darken where they
  // cross.
  for (double x = 30; x < w; x += 64) {
    cairo_move_to(cr, x, top + 7);
    cairo_line_to(cr, x - 10, h);
  }
  cairo_stroke(cr);
}

// All sizes are fractions of s, and arms, body and head are painted in that order so each covers
// the joins of the last. For s = 100 the head has radius 16, is centred 75.6 above y and tops out
// at 91.6.
void Person(cairo_t* cr, double x, double y, double s, Rgb shirt, Rgb hair, Rgb skin, double armLift, double hop) {
  // s is the person's height; feet at (x, y - hop)
  y -= hop;
  double headR = s * 0.16;
  double bodyTop = y - s * 0.62, bodyBot = y - s * 0.12;
  double headY = bodyTop - headR * 0.85;
  double lw = std::fmax(2, s * 0.025);
  // arms: from the shoulders, raised by armLift (0 down at the sides, 1 straight up)
  for (int side = -1; side <= 1; side += 2) {
    double sx = x + side * s * 0.17, sy = bodyTop + s * 0.06;
    // At armLift 1 the angle is 2.8, a little short of straight up. With s = 100 the hand is then
    // about 11 out from the shoulder and 32 above it.
    double theta = 0.35 + armLift * 2.45;  // 0 hangs down, pi points straight up
    double len = s * 0.34;
    double ex = sx + side * std::sin(theta) * len, ey = sy + std::cos(theta) * len;
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    SetColour(cr, kInk);
    // The arm is stroked twice: a wide ink line, then a narrower one in the shirt colour, which
    // leaves an outline of lw along each side.
    cairo_set_line_width(cr, s * 0.1 + lw * 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    SetColour(cr, shirt);
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    Circle(cr, ex, ey, s * 0.055);
    FillInk(cr, skin, lw);
  }
  // body
  RoundRect(cr, x - s * 0.19, bodyTop, s * 0.38, bodyBot - bodyTop + s * 0.08, s * 0.12);
  FillInk(cr, shirt, lw);
  // head with hair cap, eyes and an open cheering mouth
  Circle(cr, x, headY, headR);
  FillInk(cr, skin, lw);
  cairo_new_path(cr);
  // Closing the arc draws a straight fringe about 0.16 headR above the head's centre, which keeps
  // the hair clear of the eye centres.
  cairo_arc(cr, x, headY, headR, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(cr);
  FillInk(cr, hair, lw);
  SetColour(cr, kInk);
  Circle(cr, x - headR * 0.38, headY + headR * 0.05, headR * 0.12);
  Circle(cr, x + headR * 0.38, headY + headR * 0.05, headR * 0.12);
  cairo_fill(cr);
  cairo_new_path(cr);
  // Angles 0 to pi give the lower half circle, and closing it makes the flat upper lip.
  cairo_arc(cr, x, headY + headR * 0.35, headR * 0.28, 0, M_PI);
  cairo_close_path(cr);
  FillInk(cr, kCoral, lw * 0.6);
}

}  // namespace datagen::world
