// Painters of the HUD and quiz pictures: the logo, gauges, digits, answer
// buttons, badges, stamps and plates. Gauges read as bars that fill from the
// left; every button of the four answer slots keeps its own colour.
#include <cmath>
#include <cstdio>

#include "tools/datagen/frame_painters.h"

namespace datagen::frame {

namespace {

// A rounded bar frame with a fill of ratio t (0..1) in colour c.
void GaugeBar(cairo_t* cr, double x, double y, double w, double h, double t, Rgb c) {
  // The same rounded outline is laid three times, for the dark trough, the clip and the ink edge,
  // because cairo_clip and cairo_stroke each clear the path they use.
  RoundRect(cr, x, y, w, h, h / 2);
  FillInk(cr, kDark, 0);
  // At zero or below nothing is poured in, so an empty gauge is just the trough and its outline.
  if (t > 0) {
    // The save and restore pair confines the clip. Without it the outline stroke below would lose
    // its outer half, and whatever is painted later would be cut to the bar.
    cairo_save(cr);
    RoundRect(cr, x, y, w, h, h / 2);
    cairo_clip(cr);
    // The shading runs down the bar's height, not along its length, so it looks the same at every
    // fill level.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb hi = Lighter(c, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    // The fill is a plain rectangle and the clip rounds its left end. The front edge stays a
    // straight vertical cut until it reaches the rounded right end, and a ratio above 1 is cut off
    // at the bar's shape.
    cairo_rectangle(cr, x, y, w * t, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  RoundRect(cr, x, y, w, h, h / 2);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// Only lays the closed zigzag path; the caller fills it. s is the full height, so 34 reaches 17
// above and 17 below the centre.
void Bolt(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx + 0.10 * s, cy - 0.50 * s);
  cairo_line_to(cr, cx - 0.32 * s, cy + 0.08 * s);
  cairo_line_to(cr, cx - 0.02 * s, cy + 0.08 * s);
  cairo_line_to(cr, cx - 0.12 * s, cy + 0.50 * s);
  cairo_line_to(cr, cx + 0.32 * s, cy - 0.10 * s);
  cairo_line_to(cr, cx + 0.02 * s, cy - 0.10 * s);
  cairo_close_path(cr);
}

void Trophy(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - 0.35 * s, cy - 0.45 * s);
  cairo_line_to(cr, cx + 0.35 * s, cy - 0.45 * s);
  cairo_curve_to(cr, cx + 0.35 * s, cy + 0.05 * s, cx + 0.15 * s, cy + 0.12 * s, cx + 0.06 * s, cy + 0.15 * s);
  cairo_line_to(cr, cx + 0.06 * s, cy + 0.30 * s);
  cairo_line_to(cr, cx + 0.22 * s, cy + 0.30 * s);
  cairo_line_to(cr, cx + 0.22 * s, cy + 0.45 * s);
  cairo_line_to(cr, cx - 0.22 * s, cy + 0.45 * s);
  cairo_line_to(cr, cx - 0.22 * s, cy + 0.30 * s);
  cairo_line_to(cr, cx - 0.06 * s, cy + 0.30 * s);
  cairo_line_to(cr, cx - 0.06 * s, cy + 0.15 * s);
  cairo_curve_to(cr, cx - 0.15 * s, cy + 0.12 * s, cx - 0.35 * s, cy + 0.05 * s, cx - 0.35 * s, cy - 0.45 * s);
  cairo_close_path(cr);
  FillInk(cr, kGold, s * 0.05);
  // handles
  cairo_set_line_width(cr, s * 0.07);
  SetColour(cr, kInk);
  // cairo_arc joins itself to an existing current point with a straight line, so the path is
  // emptied before the first handle. The stroke after it does the same for the second.
  cairo_new_path(cr);
  cairo_arc(cr, cx - 0.36 * s, cy - 0.25 * s, 0.14 * s, M_PI / 2, 3 * M_PI / 2);
  cairo_stroke(cr);
  // The negative direction takes the arc from the bottom through the right-hand side to the top,
  // mirroring the left handle, which passes through the left-hand side.
  cairo_arc_negative(cr, cx + 0.36 * s, cy - 0.25 * s, 0.14 * s, M_PI / 2, -M_PI / 2);
  cairo_stroke(cr);
  Star(cr, cx, cy - 0.2 * s, 0.14 * s, 0.06 * s, 5, 0);
  FillInk(cr, kCream, 0);
}

}  // namespace

void PaintLogo(cairo_t* cr, int, int, double w, double h) {
  // a ribbon behind the name, the name in bold outlined letters, two stars
  RoundRect(cr, 40, h * 0.56, w - 80, h * 0.30, 30);
  FillInk(cr, kTeal, 6);
  const TextLayout name({kEn, 150, true}, "Gorumtalvi");
  double inkX, inkY, inkW, inkH;
  name.LineInk(0, &inkX, &inkY, &inkW, &inkH);
  // Centres the ink, not the layout origin. With w 600, inkW 500 and inkX 10, x becomes 40, so ink
  // that starts 10 further right spans 50 to 550 and leaves equal margins.
  double x = (w - inkW) / 2 - inkX, y = h * 0.62;
  cairo_new_path(cr);
  // The shadow goes down first, offset right and down, so the outlined letters cover most of it.
  name.Path(cr, x + 6, y + 8, 0, 0);
  SetColour(cr, kInk, 0.35);
  cairo_fill(cr);
  name.Path(cr, x, y, 0, 0);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 16);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The path is kept for the gradient fill that follows. That fill hides the inner half of the 16
  // wide stroke, leaving an outline of about 8 outside the letters.
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 120, 0, y);
  cairo_pattern_add_color_stop_rgb(p, 0, kYellow.r, kYellow.g, kYellow.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kOrange.r, kOrange.g, kOrange.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Star(cr, 70, 60, 38, 16, 5, 0.2);
  FillInk(cr, kYellow, 5);
  Star(cr, w - 70, h - 70, 30, 13, 5, -0.2);
  FillInk(cr, kPink, 5);
  PutText(cr, {kEn, 40, true}, "STUDY  &  BRAWL", w / 2, h * 0.82, 1, kCream);
}

// k is the number shown and must not be negative, as it also indexes the colours. Zero is a
// fainter grey heart with no number. The colours repeat after ten, so 12 gets the orange of 2 with
// "12" written on it.
void PaintHeartDigit(cairo_t* cr, int, int k, double w, double h) {
  static const Rgb colours[10] = {kGrey, kCoral, kOrange, kYellow, kGreen, kTeal, kBlue, kPurple, kPink, kRed};
  Heart(cr, w / 2, h / 2 + 1, w * 0.95);
  FillInk(cr, colours[k % 10], 1.5, k == 0 ? 0.6 : 1.0);
  if (k > 0) {
    // Twelve bytes hold the longest 32-bit int: a sign, ten digits and the terminator.
    char d[12];
    std::snprintf(d, sizeof d, "%d", k);
    OutlinedText(cr, d, w / 2, h / 2, 11, kWhite, 2.5);
  }
}

// k counts in 22nds: 11 fills half the bar, and at 22 the bar is full and the button behind the
// bolt turns orange.
void PaintPowerGauge(cairo_t* cr, int, int k, double w, double h) {
  // The bar begins at x 50 while the button reaches to 56, so the button has to be painted
  // afterwards to cover the bar's left end.
  GaugeBar(cr, 50, h / 2 - 11, w - 54, 22, k / 22.0, Mix(kYellow, kOrange, k / 22.0));
  RoundButton(cr, 30, 30, 26, k >= 22 ? kOrange : kYellow);
  Bolt(cr, 30, 30, 34);
  FillInk(cr, kWhite, 2);
}

// k counts in 20ths, and the bar's colour follows the same ratio as its length.
void PaintLifeGauge(cairo_t* cr, int, int k, double w, double h) {
  double t = k / 20.0;
  // Both limits are strict, so the exact value belongs to the lower band: 11 is green, 10 is
  // already yellow and 5 is already coral.
  GaugeBar(cr, 50, h / 2 - 11, w - 54, 22, t, t > 0.5 ? kGreen : t > 0.25 ? kYellow : kCoral);
  RoundButton(cr, 30, 30, 26, kCream);
  Heart(cr, 30, 32, 36);
  FillInk(cr, kCoral, 2);
}

// Cells 0 to 40 are steps of the countdown, from a full pie to a bare cream face. Cell 41 is a
// separate state: a grey face with no pie, though the ticks and the hub are still drawn.
void PaintTimerGauge(cairo_t* cr, int, int k, double w, double h) {
  double cx = w / 2, cy = h / 2, r = w / 2 - 3;
  Circle(cr, cx, cy, r);
  FillInk(cr, k == 41 ? kGrey : kCream, 3);
  if (k <= 40) {
    // the remaining time as a pie that empties clockwise
    double left = 1.0 - k / 40.0;
    if (left > 0) {
      // Starting at the centre makes cairo_arc draw the first radius by itself, and closing the
      // path adds the second, which gives a wedge.
      cairo_move_to(cr, cx, cy);
      // Angles grow clockwise on screen and -M_PI / 2 is twelve o'clock. At k 10 left is 0.75, so
      // the wedge runs from twelve round by three and six to nine.
      cairo_arc(cr, cx, cy, r - 5, -M_PI / 2, -M_PI / 2 + 2 * M_PI * left);
      cairo_close_path(cr);
      // At k 30 left is exactly 0.25, so the last quarter already starts in coral.
      SetColour(cr, left > 0.25 ? kTeal : kCoral);
      cairo_fill(cr);
    }
  }
  // The twelve ticks are collected as separate pieces of one path and stroked together after the
  // loop.
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_move_to(cr, cx + (r - 2) * std::cos(a), cy + (r - 2) * std::sin(a));
    cairo_line_to(cr, cx + (r - 7) * std::cos(a), cy + (r - 7) * std::sin(a));
  }
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Circle(cr, cx, cy, 4);
  FillInk(cr, kInk, 0);
}

void PaintStageGauge(cairo_t* cr, int, int k, double w, double h) {
  // Cells 0 to 40 are the progress in 40ths. Cell 41 shows an empty bar like cell 0.
  double t = k >= 41 ? 0 : k / 40.0;
  GaugeBar(cr, 4, h / 2 - 10, w - 40, 20, t, kPurple);
  // the goal flag at the right end
  double fx = w - 26;
  cairo_move_to(cr, fx, 6);
  cairo_line_to(cr, fx, h - 4);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, fx, 6);
  cairo_line_to(cr, fx + 22, 13);
  cairo_line_to(cr, fx, 21);
  cairo_close_path(cr);
  // For a whole number this means exactly 40: the flag is yellow on the full bar only, and cell 41
  // falls back to coral.
  FillInk(cr, k >= 40 && k < 41 ? kYellow : kCoral, 2);
}

// k below 2 is an arm, otherwise a leg, and odd values are the paler ones. The strokes use fixed
// coordinates centred on (12, 12), while the disc follows w and h, so the two agree on a picture
// of 24 by 24.
void PaintLimbMark(cairo_t* cr, int, int k, double w, double h) {
  Circle(cr, w / 2, h / 2, w / 2 - 1.5);
  FillInk(cr, kCoral, 1.5);
  // a white limb: arms bent, legs straight with a foot; the back limbs paler
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3.2);
  SetColour(cr, kWhite, k % 2 ? 0.7 : 1.0);
  if (k < 2) {
    cairo_move_to(cr, 7, 7);
    cairo_line_to(cr, 12, 14);
    cairo_line_to(cr, 18, 10);
  } else {
    cairo_move_to(cr, 11, 5);
    cairo_line_to(cr, 11, 17);
    cairo_line_to(cr, 16, 17);
  }
  cairo_stroke(cr);
  // The dark slash is stroked last so that it crosses over the limb.
  cairo_move_to(cr, 5, 19);
  cairo_line_to(cr, 19, 5);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void PaintHpStrips(cairo_t* cr, int, int cell, double w, double h) {
  // One cell number packs the fading step and the percentage, with 101 values (0 to 100) in each
  // step. Cell 250 is phase 2 and 48 percent, so the strip is yellow and painted at alpha 0.6.
  int phase = cell / 101, percent = cell % 101;
  double alpha = 1.0 - 0.2 * phase;
  // The strip is built opaque in a group and faded once as a whole. Fading each layer by itself
  // would let the dark trough show through the coloured fill.
  cairo_push_group(cr);
  RoundRect(cr, 3, 6, w - 6, h - 12, (h - 12) / 2);
  FillInk(cr, kDark, 0);
  if (percent > 0) {
    Rgb c = percent > 50 ? kGreen : percent > 25 ? kYellow : kCoral;
    RoundRect(cr, 6, 9, (w - 12) * percent / 100.0, h - 18, (h - 18) / 2);
    FillInk(cr, c, 0);
  }
  RoundRect(cr, 3, 6, w - 6, h - 12, (h - 12) / 2);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// Strings are used, not single characters, because the last three signs take several bytes in
// UTF-8. The position in the table is the cell number, so 12 is the division sign.
void PaintDigit(cairo_t* cr, int, int k, double w, double h) {
  // After the digits the operators in the quiz panel's order: add, subtract, divide, multiply.
  static const char* const glyphs[14] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "−", "÷", "×"};
  OutlinedText(cr, glyphs[k % 14], w / 2, h / 2, k < 10 ? 34 : 30, k < 10 ? kWhite : kYellow, 5);
}

void PaintNumberBar(cairo_t* cr, int variant, int k, double w, double h) {
  static const Rgb colours[4] = {kBlue, kTeal, kCoral, kPurple};
  Rgb c = colours[k % 4];
  // Variant 0 is the thicker bar: the larger inset of the other takes 4 more off both the top and
  // the bottom.
  double inset = variant == 0 ? 2 : 6;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, inset, 0, h - inset);
  Rgb hi = Lighter(c, 0.3);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, inset, w, h - 2 * inset);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // only the top and bottom edges are outlined: the bar is stretched sideways
  SetColour(cr, kInk);
  cairo_rectangle(cr, 0, inset, w, 2.5);
  cairo_rectangle(cr, 0, h - inset - 2.5, w, 2.5);
  cairo_fill(cr);
}

void PaintQuizCap(cairo_t* cr, int variant, int, double w, double h) {
  // a half disc that closes the question bar at its left or right end
  double cx = variant == 0 ? w : 0;
  cairo_new_sub_path(cr);
  if (variant == 0)
    cairo_arc(cr, cx, h / 2, h / 2 - 1.5, M_PI / 2, 3 * M_PI / 2);
  else
    cairo_arc(cr, cx, h / 2, h / 2 - 1.5, -M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  FillInk(cr, kCream, 2.5);
  Circle(cr, variant == 0 ? w - 10 : 10, h / 2, 5);
  FillInk(cr, kYellow, 1.5);
}

// k picks the slot from 0 to 3, which sets the button's colour, the printed number (one higher)
// and the filled dot together.
void PaintAnswerBadge(cairo_t* cr, int variant, int k, double w, double h) {
  int b = k % 4;
  double r = std::fmin(w, h) / 2 - 2;
  double cx = w / 2, cy = h / 2;
  if (variant == 2) cx = r + 2;  // the balloon badge sits at the balloon's left end
  RoundButton(cr, cx, cy, r, kButtonColours[b]);
  char d[12];
  std::snprintf(d, sizeof d, "%d", b + 1);
  OutlinedText(cr, d, cx, cy + 1, r * 1.25, kWhite, 3.5);
  // where the button lies on the pad: a small diamond of dots, this one filled
  static const double dx[4] = {0, -1, 1, 0}, dy[4] = {-1, 0, 0, 1};
  double mx = w - 7, my = h - 7;
  // The offsets run top, left, right, bottom, so slot 0, printed as 1, is the top dot. The order
  // must match the table in PaintAllFour.
  for (int i = 0; i < 4; ++i) {
    Circle(cr, mx + dx[i] * 3.5, my + dy[i] * 3.5, 2);
    FillInk(cr, i == b ? kWhite : kInk, 0);
  }
}

void PaintAllFour(cairo_t* cr, int, int, double w, double h) {
  static const double dx[4] = {0, -1, 1, 0}, dy[4] = {-1, 0, 0, 1};
  // i picks both place and colour, so reordering the offsets moves the colours too. Diagonal
  // neighbours are 13 * 1.41, about 18.4, apart, which just clears two radii of 9.
  for (int i = 0; i < 4; ++i) RoundButton(cr, w / 2 + dx[i] * 13, h / 2 + dy[i] * 13, 9, kButtonColours[i]);
}

void PaintOX(cairo_t* cr, int, int k, double w, double h) {
  AnswerMark(cr, k == 0, w / 2, h / 2, w / 2 - 7, w / 2 - 9, 6, 10);
}

// k counts from zero and the plate prints k + 1. The first three places get a metal colour and a
// star, which pushes the number over to x 62; from the fourth on it stands centred on sky blue.
void PaintRank(cairo_t* cr, int, int k, double w, double h) {
  Rgb c = k == 0 ? kGold : k == 1 ? kSilver : k == 2 ? kBronze : kSky;
  RoundRect(cr, 3, 4, w - 6, h - 8, 14);
  FillInk(cr, c, 3);
  if (k < 3) {
    Star(cr, 22, h / 2, 13, 6, 5, 0);
    FillInk(cr, kWhite, 2);
  }
  char d[12];
  std::snprintf(d, sizeof d, "%d", k + 1);
  OutlinedText(cr, d, k < 3 ? 62 : w / 2, h / 2, 32, kWhite, 5);
}

// A short rule between the quiz panel's two rows; the percent sign itself is
// on each language's panel, which knows where its big number stands.
void PaintPercentPlate(cairo_t* cr, int, int, double, double) {
  RoundRect(cr, 40, 90, 70, 6, 3);
  FillInk(cr, kYellow, 2);
}

void PaintHudEmblem(cairo_t* cr, int, int, double w, double h) {
  // wings behind a round shield with a star
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, w / 2, h * 0.45);
    cairo_curve_to(cr, w / 2 + side * 60, h * 0.15, w / 2 + side * 88, h * 0.25, w / 2 + side * 86, h * 0.42);
    cairo_curve_to(cr, w / 2 + side * 70, h * 0.50, w / 2 + side * 60, h * 0.58, w / 2, h * 0.62);
    cairo_close_path(cr);
    FillInk(cr, kSky, 3);
  }
  Circle(cr, w / 2, h * 0.5, 58);
  FillInk(cr, kBlue, 4);
  Circle(cr, w / 2, h * 0.5, 46);
  FillInk(cr, kCream, 3);
  // the heal reserve's counter stands on the shield's lower half: a heart
  // with a plus says what it counts
  Heart(cr, w / 2, h * 0.5 - 8, 44);
  FillInk(cr, kCoral, 3);
  // The two bars of the plus share a centre 10 above the shield's middle. They are filled as one
  // path, and cairo's default winding rule keeps the crossing solid.
  cairo_rectangle(cr, w / 2 - 3.5, h * 0.5 - 20, 7, 20);
  cairo_rectangle(cr, w / 2 - 10, h * 0.5 - 13.5, 20, 7);
  SetColour(cr, kWhite);
  cairo_fill(cr);
}

// The dark plate under the name labels of the floating health gauges: white
// names read on it over any street or glow behind.
void PaintNamePlate(cairo_t* cr, int, int, double w, double h) {
  RoundRect(cr, 2, 2, w - 4, h - 4, 18);
  FillInk(cr, Rgb{0.10, 0.09, 0.15}, 0, 0.72);
}

void PaintOrnament(cairo_t* cr, int, int, double w, double h) {
  Star(cr, w / 2, h / 2, w / 2 - 2, w / 5, 4, 0);
  FillInk(cr, kYellow, 2);
  Circle(cr, w / 2, h / 2, 3);
  FillInk(cr, kWhite, 0);
}

void PaintMarkerArrow(cairo_t* cr, int variant, int, double w, double h) {
  Rgb c = variant == 0 ? kTeal : kOrange;
  BlockArrow(cr, w - 4, h / 2, w - 8, 12, h - 4, M_PI);
  FillInk(cr, c, 2.5);
  // what it points at, drawn near the base: a little house or a ball
  if (variant == 0) {
    // The house spans w - 40 to w - 24, so it is centred on w - 32 just like the ball of the other
    // variant.
    cairo_move_to(cr, w - 40, h / 2 + 5);
    cairo_line_to(cr, w - 40, h / 2 - 2);
    cairo_line_to(cr, w - 32, h / 2 - 9);
    cairo_line_to(cr, w - 24, h / 2 - 2);
    cairo_line_to(cr, w - 24, h / 2 + 5);
    cairo_close_path(cr);
    FillInk(cr, kCream, 1.5);
  } else {
    Circle(cr, w - 32, h / 2, 6);
    FillInk(cr, kCream, 1.5);
  }
}

// Cell 0 is a stretchable strip and returns early. The others are markers centred at x 40,
// whatever the width: 1 a glowing burst with an exclamation mark, 2 a plain grey disc, anything
// else a disc with its right half filled.
void PaintChargeMarker(cairo_t* cr, int, int k, double w, double h) {
  if (k == 0) {
    // the charge bar: stretched sideways behind the marker
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 28, 0, 52);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, kOrange.r, kOrange.g, kOrange.b);
    cairo_set_source(cr, p);
    // The body spans 30 to 50, and the ink edges at 28 and 50 meet it without a gap. Nothing is
    // inked at the sides, so stretching cannot thicken an end line.
    cairo_rectangle(cr, 0, 30, w, 20);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, kInk);
    cairo_rectangle(cr, 0, 28, w, 2.5);
    cairo_rectangle(cr, 0, 50, w, 2.5);
    cairo_fill(cr);
    return;
  }
  double cx = 40, cy = h / 2;
  if (k == 1) {
    Glow(cr, cx, cy, 38, kYellow, 0.8);
    Star(cr, cx, cy, 32, 15, 8, 0);
    FillInk(cr, kYellow, 3);
    OutlinedText(cr, "!", cx, cy, 30, kWhite, 5);
  } else if (k == 2) {
    Circle(cr, cx, cy, 26);
    FillInk(cr, kGrey, 3);
  } else {
    Circle(cr, cx, cy, 26);
    FillInk(cr, kCream, 3);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, 20, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    FillInk(cr, kOrange, 0);
  }
}

void PaintVsStamp(cairo_t* cr, int, int, double w, double h) {
  cairo_save(cr);
  // With the origin moved to the middle, the tilt of about 4.6 degrees anticlockwise turns the
  // stamp about its own centre, and the coordinates below are relative to it.
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, -0.08);
  RoundRect(cr, -w / 2 + 5, -h / 2 + 6, w - 10, h - 12, 10);
  FillInk(cr, kRed, 4);
  OutlinedText(cr, "VS", 0, 1, 36, kYellow, 5);
  cairo_restore(cr);
}

void PaintPowerReady(cairo_t* cr, int, int k, double w, double h) {
  // The burst swells and shrinks by up to 6 percent as k advances: k 0 gives an outer radius of
  // 66, k 1 about 69.8. The disc and the bolt keep their size.
  double pulse = 1.0 + 0.06 * std::sin(k * 1.3);
  Glow(cr, w / 2, h / 2, w / 2, kYellow, 0.6);
  Star(cr, w / 2, h / 2, 66 * pulse, 40 * pulse, 12, k * 0.13);
  FillInk(cr, kOrange, 4);
  Circle(cr, w / 2, h / 2, 38);
  FillInk(cr, kYellow, 4);
  Bolt(cr, w / 2, h / 2, 56);
  FillInk(cr, kWhite, 3);
}

void PaintStageFlash(cairo_t* cr, int, int k, double w, double h) {
  double s = k == 1 ? 1.0 : 0.7;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Squashes the round glows to the picture's shape. At 200 by 100 the factor is 0.8, so the white
  // glow of cell 1, with radius 100, reaches 80 up and down, past the half height of 50; the
  // smaller cells still reach 56.
  cairo_scale(cr, 1.0, h / w * 1.6);
  Glow(cr, 0, 0, w / 2 * s, kWhite, k == 1 ? 1.0 : 0.7);
  Glow(cr, 0, 0, w / 3 * s, kYellow, 0.8);
  cairo_restore(cr);
}

void PaintBalloonFrame(cairo_t* cr, int, int k, double w, double h) {
  // Cells 0 and 1 share the same white fill.
  static const Rgb fills[4] = {kWhite, kWhite, kCream, Lighter(kSky, 0.6)};
  RoundRect(cr, 3, 3, w - 6, h - 6, 22);
  FillInk(cr, fills[k % 4], 4);
  RoundRect(cr, 9, 9, w - 18, h - 18, 16);
  SetColour(cr, kSky, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void PaintAchievementPlate(cairo_t* cr, int, int, double w, double h) {
  RoundRect(cr, 3, 3, w - 6, h - 6, 18);
  FillInk(cr, kDark, 4);
  RoundRect(cr, 10, 10, 62, h - 20, 12);
  FillInk(cr, kBlue, 2.5);
  // Centred in the blue box, as 10 + 62 / 2 = 41.
  Trophy(cr, 41, h / 2, 54);
  // the text goes on the right-hand part at (77, 24)
  RoundRect(cr, 74, 16, w - 86, h - 32, 10);
  SetColour(cr, kWhite, 0.12);
  cairo_fill(cr);
}

void PaintLockedDots(cairo_t* cr, int, int, double w, double h) {
  // The dots have a fixed pitch of 16 and do not adapt to the width: the last centre is at 10 + 13
  // * 16 = 218, so the picture must be at least 222 wide to show them all.
  for (int i = 0; i < 14; ++i) {
    Circle(cr, 10 + i * 16, h / 2, 3.2);
    FillInk(cr, kGrey, 0);
  }
  (void)w;
}

}  // namespace datagen::frame
