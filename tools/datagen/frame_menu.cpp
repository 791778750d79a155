// Painters of the menu and play pictures: option and pad buttons, menu frames
// and arrows, key icons, title-menu labels, preset icons, coins, pickups,
// thrown pieces, crows, signs, masks and the large backdrops and frames.
#include <cmath>
#include <cstdio>

#include "tools/datagen/frame_painters.h"

namespace datagen::frame {

namespace {

// The values serve as indices: DirAngle looks its angle up by them, and the menu, pad and key
// painters pass cell numbers 0 to 3 straight in as directions, so reordering them would turn the
// pictures.
enum Dir { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
// Gives the angle in radians for cairo's y-down space, where positive angles turn clockwise on
// screen; that is why up is -pi/2. The mask keeps the table lookup in range for any d.
double DirAngle(int d) {
  static const double a[4] = {-M_PI / 2, M_PI / 2, M_PI, 0};
  return a[d & 3];
}

// A block arrow centred in a w x h cell pointing in direction d.
void CellArrow(cairo_t* cr, int d, double w, double h, double lenFrac, Rgb c, double lw) {
  // The arrow starts half its length back from the cell's centre, against its direction, so its
  // middle lands on the centre. In a 100 x 100 cell with lenFrac 0.6, a right arrow is 60 long and
  // starts at (20, 50).
  double len = std::fmin(w, h) * lenFrac, a = DirAngle(d);
  double bx = w / 2 - std::cos(a) * len / 2, by = h / 2 - std::sin(a) * len / 2;
  BlockArrow(cr, bx, by, len, len * 0.32, len * 0.7, a);
  FillInk(cr, c, lw);
}

// The outline is 16 arcs of pi/8 each, alternating between the full radius and 0.78 of it, which
// gives eight teeth. cairo_arc joins each arc to the previous one with a straight line, and those
// lines form the flanks of the teeth.
void Gear(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 16; ++i) {
    double a0 = i * M_PI / 8, rr = (i % 2) ? r * 0.78 : r;
    cairo_arc(cr, cx, cy, rr, a0 - M_PI / 16, a0 + M_PI / 16);
  }
  cairo_close_path(cr);
  FillInk(cr, kWhite, 2.5);
  Circle(cr, cx, cy, r * 0.32);
  FillInk(cr, kBlue, 2.5);
}

// Builds the note from a squashed circle for the head, a thin rectangle for the stem and a stroked
// curve for the flag, all in fractions of s around the given centre.
void Note(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx - 0.12 * s, cy + 0.28 * s);
  cairo_scale(cr, 0.2 * s, 0.15 * s);
  Circle(cr, 0, 0, 1);
  // The path is not part of the saved state, so the ellipse survives the restore. Inking it
  // afterwards keeps the uneven scale off the pen.
  cairo_restore(cr);
  FillInk(cr, kWhite, 2.5);
  cairo_rectangle(cr, cx + 0.05 * s, cy - 0.4 * s, 0.07 * s, 0.7 * s);
  FillInk(cr, kWhite, 2);
  cairo_move_to(cr, cx + 0.1 * s, cy - 0.4 * s);
  cairo_curve_to(cr, cx + 0.3 * s, cy - 0.3 * s, cx + 0.35 * s, cy - 0.15 * s, cx + 0.25 * s, cy - 0.05 * s);
  SetColour(cr, kWhite);
  cairo_set_line_width(cr, 0.08 * s);
  cairo_stroke(cr);
}

// Leaves just the path behind, so each caller has to fill it and can choose its own colour and
// line width.
void PlayTriangle(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - 0.3 * s, cy - 0.4 * s);
  cairo_line_to(cr, cx + 0.42 * s, cy);
  cairo_line_to(cr, cx - 0.3 * s, cy + 0.4 * s);
  cairo_close_path(cr);
}

// x and y give the top left corner, not the centre. The drawing is 0.98 s wide and 0.82 s high,
// the sole ending at 0.68 + 0.14; line widths grow with s but have a floor so that a small boot
// keeps its outline.
void Boot(cairo_t* cr, double x, double y, double s, Rgb c) {
  // a high boot seen from the side, toe to the right, with a sole
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + 0.05 * s, y);
  cairo_line_to(cr, x + 0.40 * s, y);
  cairo_line_to(cr, x + 0.42 * s, y + 0.42 * s);
  cairo_curve_to(cr, x + 0.80 * s, y + 0.44 * s, x + 0.98 * s, y + 0.55 * s, x + 0.96 * s, y + 0.72 * s);
  cairo_line_to(cr, x + 0.02 * s, y + 0.72 * s);
  cairo_close_path(cr);
  FillInk(cr, c, std::fmax(1.5, s * 0.06));
  // The sole goes on after the upper and overlaps it by 0.04 s, hiding its lower edge.
  RoundRect(cr, x, y + 0.68 * s, 0.98 * s, 0.14 * s, 0.05 * s);
  FillInk(cr, kDark, std::fmax(1.2, s * 0.05));
  RoundRect(cr, x + 0.03 * s, y + 0.02 * s, 0.39 * s, 0.1 * s, 0.03 * s);
  FillInk(cr, Lighter(c, 0.5), 0);
}

// Two mirrored curves run from the dip at cy - 0.6 r down to cy + r and back. The stem rises to cy
// - r, and the leaf is a unit circle moved, turned and flattened; the outline is 3 wide at r = 30
// and does not go below 1.5.
void Apple(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r * 0.6);
  cairo_curve_to(cr, cx - r * 1.3, cy - r * 1.1, cx - r * 1.2, cy + r * 1.1, cx, cy + r);
  cairo_curve_to(cr, cx + r * 1.2, cy + r * 1.1, cx + r * 1.3, cy - r * 1.1, cx, cy - r * 0.6);
  cairo_close_path(cr);
  FillInk(cr, c, std::fmax(1.5, r * 0.1));
  cairo_move_to(cr, cx, cy - r * 0.6);
  cairo_line_to(cr, cx + r * 0.15, cy - r * 1.0);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, std::fmax(1.5, r * 0.1));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx + r * 0.35, cy - r * 0.9);
  cairo_rotate(cr, -0.4);
  cairo_scale(cr, r * 0.3, r * 0.14);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  FillInk(cr, kGreen, 1.2);
}

}  // namespace

// The cell number k picks both the colour and the symbol. The colour index wraps at 7, while the
// symbol switch sends 6 and anything above it to the two upright bars.
void PaintOptionButton(cairo_t* cr, int, int k, double w, double h) {
  static const Rgb colours[7] = {kBlue, kPurple, kTeal, kCoral, kGreen, kRed, kYellow};
  double cx = w / 2, cy = h / 2;
  RoundButton(cr, cx, cy, w / 2 - 4, colours[k % 7]);
  switch (k) {
    case 0: Gear(cr, cx, cy, 21); break;
    case 1: Note(cr, cx, cy, 46); break;
    case 2:
      // An angle of pi makes the arrow run left from its start, so it begins right of the centre:
      // from cx + 16 over 34 units to cx - 18.
      BlockArrow(cr, cx + 16, cy, 34, 10, 24, M_PI);
      FillInk(cr, kWhite, 2.5);
      break;
    case 3:  // drop the question: a card with a cross
      RoundRect(cr, cx - 14, cy - 18, 28, 36, 4);
      FillInk(cr, kWhite, 2.5);
      OutlinedText(cr, "?", cx, cy, 22, kCoral, 0);
      cairo_move_to(cr, cx - 18, cy - 18);
      cairo_line_to(cr, cx + 18, cy + 18);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      break;
    case 4:
      PlayTriangle(cr, cx + 2, cy, 44);
      FillInk(cr, kWhite, 2.5);
      break;
    case 5:  // quit: a door with an arrow leaving it
      RoundRect(cr, cx - 16, cy - 20, 22, 40, 3);
      FillInk(cr, kWhite, 2.5);
      BlockArrow(cr, cx - 4, cy, 24, 7, 16, 0);
      FillInk(cr, kYellow, 2);
      break;
    default:
      RoundRect(cr, cx - 13, cy - 16, 9, 32, 3);
      FillInk(cr, kWhite, 2.5);
      RoundRect(cr, cx + 4, cy - 16, 9, 32, 3);
      FillInk(cr, kWhite, 2.5);
      break;
  }
}

// Cells 0 to 3 are filled panels in four colours, and 4 or more is the cursor. The cursor branch
// returns before colours[k] is read, which keeps that index inside the table from above.
void PaintMenuFrame(cairo_t* cr, int, int k, double w, double h) {
  static const Rgb colours[4] = {kBlue, kTeal, kCoral, kGold};
  if (k >= 4) {
    // the cursor: a thick bright outline with corner studs, open in the middle
    RoundRect(cr, 3, 3, w - 6, h - 6, 14);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // cairo_stroke consumes the path, so the outline is built again for the second pass. Yellow at
    // 4.5 over ink at 8 leaves an ink rim of 1.75 on either side.
    RoundRect(cr, 3, 3, w - 6, h - 6, 14);
    SetColour(cr, kYellow);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      // The two bits of i choose the corner: the low bit right or left, the high bit bottom or
      // top. So i = 2 is the bottom left one.
      Star(cr, i % 2 ? w - 8 : 8, i / 2 ? h - 8 : 8, 8, 3.5, 4, 0);
      FillInk(cr, kWhite, 1.5);
    }
    return;
  }
  Rgb c = colours[k];
  RoundRect(cr, 3, 3, w - 6, h - 6, 14);
  FillInk(cr, c, 3);
  RoundRect(cr, 10, 10, w - 20, h - 20, 9);
  FillInk(cr, Darker(c, 0.35), 0);
  // A faint white layer over the top 45 percent gives the panel a sheen; it has to come after both
  // fills to lie on them.
  RoundRect(cr, 3, 3, w - 6, (h - 6) * 0.45, 14);
  SetColour(cr, kWhite, 0.15);
  cairo_fill(cr);
}

void PaintMenuArrow(cairo_t* cr, int variant, int k, double w, double h) {
  // the guide arrows (variant 1) come in the order of their screen pointers
  static const int guideDirs[4] = {kDown, kRight, kLeft, kUp};
  // Cell 0 therefore points down in the guide set but up in the others, where the cell number is
  // itself the direction.
  int d = variant == 1 ? guideDirs[k & 3] : (k & 3);
  CellArrow(cr, d, w, h, 0.84, variant == 1 ? kOrange : kYellow, variant == 1 ? 3.5 : 2.5);
}

void PaintPadArrow(cairo_t* cr, int, int k, double w, double h) {
  RoundRect(cr, 6, 6, w - 12, h - 12, 16);
  FillInk(cr, kDark, 3);
  // The smaller fraction of 0.56 leaves a dark margin between the arrow and the edge of its plate.
  CellArrow(cr, k & 3, w, h, 0.56, kWhite, 2.5);
}

// The table turns a cell into an answer index, with -1 for cells that are not answers. Cell 3
// gives index 2, so it takes the third button colour and the label "3". k is not masked and must
// be 0 to 5.
void PaintPadButton(cairo_t* cr, int, int k, double w, double h) {
  // cells: top, bottom, upper left, lower left, centre, right
  static const int answer[6] = {0, 3, 1, 2, -1, -1};
  double cx = w / 2, cy = h / 2;
  if (answer[k] >= 0) {
    RoundButton(cr, cx, cy, w / 2 - 5, kButtonColours[answer[k]]);
    char d[12];
    // Twelve bytes are enough for any 32-bit int with its sign and the closing zero.
    std::snprintf(d, sizeof d, "%d", answer[k] + 1);
    OutlinedText(cr, d, cx, cy + 1, 38, kWhite, 5);
  } else if (k == 4) {
    RoundButton(cr, cx, cy, w / 2 - 5, kOrange);
    Star(cr, cx, cy, 22, 10, 5, 0);
    FillInk(cr, kWhite, 2.5);
  } else {
    RoundButton(cr, cx, cy, w / 2 - 5, kPurple);
    Boot(cr, cx - 16, cy - 18, 36, kWhite);
  }
}

// All cells share the dark plate, which is inset more at the top and bottom than at the sides.
// From cell 2 on the sign is a letter: 2 is "L" and any later one "R".
void PaintPadExtra(cairo_t* cr, int, int k, double w, double h) {
  double cx = w / 2, cy = h / 2;
  RoundRect(cr, 8, 18, w - 16, h - 36, 20);
  FillInk(cr, kDark, 3);
  switch (k) {
    case 0:
      PlayTriangle(cr, cx + 2, cy, 30);
      FillInk(cr, kWhite, 2);
      break;
    case 1:
      BlockArrow(cr, cx + 14, cy, 28, 8, 20, M_PI);
      FillInk(cr, kWhite, 2);
      break;
    default: OutlinedText(cr, k == 2 ? "L" : "R", cx, cy, 30, kWhite, 4); break;
  }
}

void PaintKeyIcon(cairo_t* cr, int, int k, double w, double h) {
  double cx = w / 2, cy = h / 2;
  bool twice = k >= 10;
  // Folds the double-press cells onto the single ones, so that one set of branches draws both.
  // Cell 12 becomes base 2, the left arrow; 14 becomes 8, the star, and 15 becomes 9, the boot.
  // The numbered buttons 4 to 7 have no doubled form.
  int base = twice ? (k < 14 ? k - 10 : k - 6) : k;  // 10-13 arrows, 14-15 action and special
  if (base < 4) {
    RoundRect(cr, 4, 4, w - 8, h - 8, 12);
    FillInk(cr, twice ? kOrange : kDark, 2.5);
    CellArrow(cr, base, w, h, 0.6, kWhite, 2);
  } else if (base < 8) {
    // Bases 4 to 7 are the answers: base 5 takes colour index 1 here and the label "2" below.
    RoundButton(cr, cx, cy, w / 2 - 4, kButtonColours[base - 4]);
    char d[12];
    std::snprintf(d, sizeof d, "%d", base - 3);
    OutlinedText(cr, d, cx, cy + 1, 28, kWhite, 4);
  } else if (base == 8) {
    RoundButton(cr, cx, cy, w / 2 - 4, twice ? kRed : kOrange);
    Star(cr, cx, cy, 17, 8, 5, 0);
    FillInk(cr, kWhite, 2);
  } else {
    RoundButton(cr, cx, cy, w / 2 - 4, twice ? kPink : kPurple);
    Boot(cr, cx - 12, cy - 13, 26, kWhite);
  }
  // The badge is painted last because it overlaps the lower right corner of the icon. Doubled keys
  // also have a different background colour.
  if (twice) {
    RoundRect(cr, w - 26, h - 20, 24, 18, 6);
    FillInk(cr, kYellow, 1.5);
    OutlinedText(cr, "x2", w - 14, h - 11, 13, kInk, 0);
  }
}

void PaintMenuText(cairo_t* cr, int lang, int k, double w, double h) {
  // long labels carry their own line break and are set on two lines
  const std::string label = MenuLabel(lang, k);
  const bool twoLines = label.find('\n') != std::string::npos;
  const TextLayout text = FitText(lang, label, twoLines ? 22 : (lang == kEn ? 28 : 30), w - 12);
  // The line step follows the size held by the finished layout, not the size asked for above, so
  // the spacing agrees with the letters actually drawn.
  const double lineH = text.font().size * 1.12;
  // This is the baseline of the first line. It moves up by half the height of the remaining lines
  // and then down by half of ascent minus descent, which centres the block. With two lines at size
  // 22 the step is 24.64 and the first shift 12.32.
  const double y = h / 2 - lineH * (text.LineCount() - 1) / 2 + (text.Ascent() - text.Descent()) / 2;
  text.Draw(cr, w / 2, y, lineH, 1, kWhite, 5);
}

// Cells 0 to 9 show a numbered shirt and cell 10 a padlock on grey. The padlock branch must return
// early, because the colour table ends at index 9.
void PaintPresetIcon(cairo_t* cr, int, int k, double w, double h) {
  static const Rgb colours[10] = {kCoral, kBlue, kGreen, kYellow, kPurple, kTeal, kOrange, kPink, kSky, kRed};
  RoundRect(cr, 2, 2, w - 4, h - 4, 8);
  FillInk(cr, k == 10 ? kGrey : kCream, 2);
  if (k == 10) {
    RoundRect(cr, w / 2 - 11, h / 2 - 3, 22, 17, 3);
    FillInk(cr, kDark, 2);
    // With y pointing down, an arc from pi to 2 pi passes over the top, which makes the shackle
    // standing on the lock's body.
    cairo_arc(cr, w / 2, h / 2 - 4, 7, M_PI, 2 * M_PI);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return;
  }
  // a little shirt in the preset's colour with its number
  double cx = w / 2, t = 9;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - 8, t);
  cairo_line_to(cr, cx - 19, t + 7);
  cairo_line_to(cr, cx - 15, t + 15);
  cairo_line_to(cr, cx - 11, t + 13);
  cairo_line_to(cr, cx - 11, t + 33);
  cairo_line_to(cr, cx + 11, t + 33);
  cairo_line_to(cr, cx + 11, t + 13);
  cairo_line_to(cr, cx + 15, t + 15);
  cairo_line_to(cr, cx + 19, t + 7);
  cairo_line_to(cr, cx + 8, t);
  // The last curve runs back from the right shoulder to the left and sags in the middle, cutting
  // the neckline.
  cairo_curve_to(cr, cx + 4, t + 5, cx - 4, t + 5, cx - 8, t);
  cairo_close_path(cr);
  FillInk(cr, colours[k], 2);
  char d[12];
  std::snprintf(d, sizeof d, "%d", k + 1);
  OutlinedText(cr, d, cx, t + 21, 15, kWhite, 3);
}

void PaintReturnButton(cairo_t* cr, int, int, double w, double h) {
  double cx = w / 2, cy = h / 2;
  RoundButton(cr, cx, cy, w / 2 - 4, kTeal);
  // Clears any leftover current point; otherwise cairo_arc would draw a line from it to the start
  // of the arc.
  cairo_new_path(cr);
  cairo_arc(cr, cx + 2, cy + 2, 14, -M_PI / 2, M_PI / 2);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 11);
  cairo_stroke(cr);
  // The same half circle is stroked again, narrower and in white. Widths of 11 and 6 leave 2.5 of
  // ink on each side.
  cairo_arc(cr, cx + 2, cy + 2, 14, -M_PI / 2, M_PI / 2);
  SetColour(cr, kWhite);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // The arc's upper end lies at cy + 2 - 14 = cy - 12, the height used here, so the arrow head
  // continues the bend towards the left.
  BlockArrow(cr, cx + 4, cy - 12, 20, 6, 20, M_PI);
  FillInk(cr, kWhite, 2);
}

// The picture is laid out in fixed units and does not scale with the cell. At size 40 the boot
// reaches from x 16 to 55.2 and from y 8 to 40.8, which sets the smallest cell that holds it.
void PaintKickIcon(cairo_t* cr, int, int, double w, double h) {
  // a boot that kicks to the right, with motion lines behind it
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kOrange);
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 3, 16 + i * 10);
    cairo_line_to(cr, 14, 16 + i * 10);
  }
  cairo_stroke(cr);
  Boot(cr, 16, 8, 40, kPurple);
  (void)w;
  (void)h;
}

// Draws a control legend around a centre set 10 units below the middle. Arrows and labels come
// from one table, so a change of layout is mostly a change of the spots.
void PaintMediaLegend(cairo_t* cr, int, int, double w, double h) {
  RoundRect(cr, 6, 6, w - 12, h - 12, 28);
  FillInk(cr, kDark, 5, 0.92);
  double cx = w / 2, cy = h / 2 + 10;
  // the centre: the action button pauses or resumes
  RoundButton(cr, cx, cy, 40, kOrange);
  cairo_rectangle(cr, cx - 15, cy - 15, 10, 30);
  cairo_rectangle(cr, cx + 5, cy - 15, 10, 30);
  FillInk(cr, kWhite, 2);
  // One entry of the legend: the way its arrow points, the arrow's centre and the label to print.
  // The order of the entries counts, as the last two are treated as double presses by index.
  struct Spot { int dir; double x, y; const char* text; };
  const Spot spots[6] = {{kUp, cx, cy - 120, ">>|"},     {kDown, cx, cy + 120, "|<<"},
                         {kLeft, cx - 130, cy, "-10s"},  {kRight, cx + 130, cy, "+10s"},
                         {kLeft, cx - 270, cy, "-60s"},  {kRight, cx + 270, cy, "+60s"}};
  for (int i = 0; i < 6; ++i) {
    const Spot& s = spots[i];
    double a = DirAngle(s.dir);
    // Starting 30 back along the direction centres the 60 long arrow on its spot: the one at cx +
    // 130 runs from cx + 100 to cx + 160.
    BlockArrow(cr, s.x - std::cos(a) * 30, s.y - std::sin(a) * 30, 60, 20, 44, a);
    FillInk(cr, i >= 4 ? kOrange : kYellow, 3);
    // The label goes above an up arrow and below the others, with offsets large enough to clear
    // the arrow's half length of 30 or half width of 22.
    double ty = s.dir == kUp ? s.y - 44 : s.dir == kDown ? s.y + 60 : s.y + 62;
    PutText(cr, {kEn, 28, true}, s.text, s.x, ty, 1, kWhite, 5);
    if (i >= 4) PutText(cr, {kEn, 20, true}, "x2", s.x, s.y - 34, 1, kYellow, 4);
  }
}

// Paints black around a round opening. The radius comes from the width alone, so the cell must be
// at least as high as it is wide for the whole ring to fit.
void PaintRoundWindow(cairo_t* cr, int, int, double w, double h) {
  // Under the even-odd rule the area inside both the rectangle and the circle counts as outside,
  // so the middle stays unpainted. This works because both shapes are in the same path.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, w, h);
  Circle(cr, w / 2, h / 2, w / 2 - 6);
  SetColour(cr, Rgb{0, 0, 0});
  cairo_fill(cr);
  // The fill rule stays in the context, so it is put back before anything else is filled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The ring is 6 wide at radius w / 2 - 8, so it covers w / 2 - 11 to w / 2 - 5 and hides the
  // edge of the hole at w / 2 - 6.
  Circle(cr, w / 2, h / 2, w / 2 - 8);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

void PaintHalo(cairo_t* cr, int, int, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2 - 1, h * 0.35);
  // Flattens the round glow into an ellipse: the radius w / 2 becomes 0.3 h vertically, so around
  // the centre at 0.35 h it spans 0.05 h to 0.65 h.
  cairo_scale(cr, 1.0, h * 0.6 / w);
  Glow(cr, 0, 0, w / 2, Lighter(kYellow, 0.5), 0.8);
  cairo_restore(cr);
}

// Builds a screen on a stand from the foot upwards, each part covering the end of the one before:
// the pole runs from 330 to 566, while the foot starts at 560 and the screen ends at 344. The
// fixed centre of 269 matches a width of 538.
void PaintMediaMark(cairo_t* cr, int, int, double w, double h) {
  double cx = 269;
  RoundRect(cr, cx - 90, 560, 180, 22, 10);
  FillInk(cr, kDark, 4);
  cairo_rectangle(cr, cx - 14, 330, 28, 236);
  FillInk(cr, kGrey, 4);
  RoundRect(cr, 14, 14, w - 28, 330, 26);
  FillInk(cr, kDark, 6);
  RoundRect(cr, 36, 36, w - 72, 286, 14);
  // The gradient runs over exactly the height of the glass, from 36 to 36 + 286 = 322.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 36, 0, 322);
  cairo_pattern_add_color_stop_rgb(p, 0, kSky.r, kSky.g, kSky.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kBlue.r, kBlue.g, kBlue.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // Gives up this function's own reference; the context keeps another for as long as the pattern
  // is its source.
  cairo_pattern_destroy(p);
  PlayTriangle(cr, cx + 10, 180, 130);
  FillInk(cr, kWhite, 5);
  (void)h;
}

void PaintMenuBackdropFrame(cairo_t* cr, int, int, double w, double h) {
  // With even-odd filling the two nested rectangles leave a band between insets 8 and 34 and an
  // open centre.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundRect(cr, 8, 8, w - 16, h - 16, 40);
  RoundRect(cr, 34, 34, w - 68, h - 68, 28);
  FillInk(cr, kDark, 5, 0.9);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The dashed line follows the middle of the band, as (8 + 34) / 2 = 21.
  RoundRect(cr, 21, 21, w - 42, h - 42, 34);
  SetColour(cr, kYellow, 0.8);
  cairo_set_line_width(cr, 3);
  static const double dash[2] = {14, 12};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // The dash pattern would otherwise stay set and break up every later stroke, beginning with the
  // outlines of the stars.
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int i = 0; i < 4; ++i) {
    Star(cr, i % 2 ? w - 40 : 40, i / 2 ? h - 40 : 40, 30, 13, 5, 0);
    FillInk(cr, i % 2 ? kPink : kYellow, 4);
  }
}

void PaintOutfitBackdrop(cairo_t* cr, int, int, double w, double h) {
  // a dressing room: striped wallpaper, a wooden floor, a mirror and a clothes rack.
  // The records page writes its scores and achievements in ivory over the
  // wallpaper, so the wallpaper is a deep plum and the floor starts below the
  // tenth score row.
  const double floorY = h * 0.85;
  // Stripes are laid until one reaches the right edge; the last may run past it, which does no
  // harm at the border of the picture.
  for (int i = 0; i * 80 < w; ++i) {
    cairo_rectangle(cr, i * 80, 0, 80, floorY);
    SetColour(cr, i % 2 ? Rgb{0.30, 0.18, 0.28} : Rgb{0.26, 0.15, 0.25});
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, floorY, w, h - floorY);
  SetColour(cr, Rgb{0.78, 0.56, 0.38});
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, 0, floorY + i * 26);
    cairo_line_to(cr, w, floorY + i * 26);
  }
  SetColour(cr, Rgb{0.62, 0.42, 0.28});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The skirting board is painted after wall and floor and reaches 8 units into each, so it covers
  // their seam.
  cairo_rectangle(cr, 0, floorY - 8, w, 16);
  FillInk(cr, kCream, 3);
  // the mirror on the left
  cairo_save(cr);
  cairo_translate(cr, 230, 300);
  cairo_scale(cr, 150, 230);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  // The outline is drawn with the scale undone; inside it, a pen of 8 would be stretched by 150
  // across and 230 down.
  FillInk(cr, kGold, 8);
  cairo_save(cr);
  cairo_translate(cr, 230, 300);
  // The glass is smaller than the gold ellipse by 22 at the sides and 24 at the top and bottom,
  // and what remains visible is the mirror's frame.
  cairo_scale(cr, 128, 206);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  FillInk(cr, Lighter(kSky, 0.4), 0);
  cairo_move_to(cr, 170, 200);
  cairo_line_to(cr, 250, 140);
  cairo_move_to(cr, 175, 260);
  cairo_line_to(cr, 290, 175);
  SetColour(cr, kWhite, 0.8);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // the rack on the right with shirts
  cairo_rectangle(cr, 880, 130, 340, 12);
  FillInk(cr, kGrey, 3);
  cairo_rectangle(cr, 890, 130, 10, 390);
  FillInk(cr, kGrey, 3);
  cairo_rectangle(cr, 1200, 130, 10, 390);
  FillInk(cr, kGrey, 3);
  static const Rgb shirts[5] = {kCoral, kTeal, kYellow, kPurple, kBlue};
  for (int i = 0; i < 5; ++i) {
    // Shirt centres run from 935 to 1175 in steps of 60. Each shirt is 56 wide, so neighbours stay
    // 4 apart, and the shoulders start at 150, just under the rail that ends at 142.
    double x = 935 + i * 60;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 14, 150);
    cairo_line_to(cr, x - 28, 165);
    cairo_line_to(cr, x - 22, 180);
    cairo_line_to(cr, x - 16, 176);
    cairo_line_to(cr, x - 16, 250);
    cairo_line_to(cr, x + 16, 250);
    cairo_line_to(cr, x + 16, 176);
    cairo_line_to(cr, x + 22, 180);
    cairo_line_to(cr, x + 28, 165);
    cairo_line_to(cr, x + 14, 150);
    cairo_close_path(cr);
    FillInk(cr, shirts[i], 3);
  }
  // spotlight on the floor's middle, kept below the score rows
  cairo_save(cr);
  cairo_translate(cr, w / 2, floorY + (h - floorY) / 2);
  // Squashes the glow to a half height of 300 * 0.18 = 54. With an h of 720 the floor runs from
  // 612 to 720 and the glow just fills it, without spilling onto the wall.
  cairo_scale(cr, 1.0, 0.18);
  Glow(cr, 0, 0, 300, kWhite, 0.5);
  cairo_restore(cr);
}

void PaintGateBack(cairo_t* cr, int, int, double w, double h) {
  // two striped pillars joined by an arch with pennants; the feet at y 624
  double foot = 624;
  for (int side = 0; side < 2; ++side) {
    // Both pillars are 50 wide and stand 20 in from their side of the picture.
    double x = side ? w - 70 : 20;
    cairo_rectangle(cr, x, 120, 50, foot - 120);
    FillInk(cr, kCream, 4);
    for (int i = 0; i < 8; ++i) {
      // Eight bands at a pitch of 60 put the last one at 560 to 584, clear of the foot at 624.
      cairo_rectangle(cr, x + 2, 140 + i * 60, 46, 24);
      SetColour(cr, kCoral);
      cairo_fill(cr);
    }
    // The pillar's outline is stroked again so that its edges lie on top of the bands.
    cairo_rectangle(cr, x, 120, 50, foot - 120);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Circle(cr, x + 25, 110, 22);
    FillInk(cr, kYellow, 4);
  }
  cairo_new_path(cr);
  // The radius makes the arch end at x 45 and w - 45, which are the centre lines of the two
  // pillars.
  cairo_arc(cr, w / 2, 200, w / 2 - 45, M_PI, 2 * M_PI);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 30);
  cairo_stroke(cr);
  cairo_arc(cr, w / 2, 200, w / 2 - 45, M_PI, 2 * M_PI);
  SetColour(cr, kTeal);
  cairo_set_line_width(cr, 22);
  cairo_stroke(cr);
  static const Rgb flags[5] = {kYellow, kCoral, kBlue, kGreen, kPink};
  for (int i = 0; i < 5; ++i) {
    // The half circle is cut into six parts and the flags take the five inner points, so none sits
    // on a pillar. For i = 2 the angle is 3 pi / 2, the crown of the arch.
    double a = M_PI + (i + 1) * M_PI / 6, r = w / 2 - 45;
    // The extra 12 lowers each flag from the arch's centre line; at the crown that is just below
    // the teal band, whose half width is 11.
    double x = w / 2 + r * std::cos(a), y = 200 + r * std::sin(a) + 12;
    cairo_move_to(cr, x - 14, y);
    cairo_line_to(cr, x + 14, y);
    cairo_line_to(cr, x, y + 30);
    cairo_close_path(cr);
    FillInk(cr, flags[i], 3);
  }
  (void)h;
}

// Cells 0 to 3 are coins, 4 is a gem and 5 a purse. The last two return before the metal table is
// read, since it holds four entries.
void PaintCoin(cairo_t* cr, int, int k, double w, double h) {
  double cx = w / 2, cy = h / 2;
  if (k == 4) {  // a gem
    cairo_move_to(cr, cx, 6);
    cairo_line_to(cr, w - 8, cy - 6);
    cairo_line_to(cr, cx, h - 6);
    cairo_line_to(cr, 8, cy - 6);
    cairo_close_path(cr);
    FillInk(cr, kTeal, 3);
    cairo_move_to(cr, 8, cy - 6);
    cairo_line_to(cr, w - 8, cy - 6);
    cairo_move_to(cr, cx, 6);
    cairo_line_to(cr, cx, h - 6);
    SetColour(cr, kWhite, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return;
  }
  if (k == 5) {  // a purse of coins
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 10, 16);
    cairo_curve_to(cr, cx - 30, 26, cx - 28, h - 4, cx, h - 5);
    cairo_curve_to(cr, cx + 28, h - 4, cx + 30, 26, cx + 10, 16);
    cairo_close_path(cr);
    FillInk(cr, kBronze, 3);
    RoundRect(cr, cx - 12, 8, 24, 10, 4);
    FillInk(cr, kGold, 2.5);
    Circle(cr, cx, 40, 9);
    FillInk(cr, kGold, 2);
    return;
  }
  static const Rgb metals[4] = {kBronze, kSilver, kGold, kGold};
  // Cell 3 shares its gold with cell 2 but is larger and carries a star. At a width of 64 its
  // radius is 30 against 25 for the others.
  double r = k == 3 ? w / 2 - 2 : w / 2 - 7;
  Circle(cr, cx, cy, r);
  FillInk(cr, metals[k], 3);
  Circle(cr, cx, cy, r * 0.72);
  SetColour(cr, Darker(metals[k], 0.15));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  if (k == 3) {
    Star(cr, cx, cy, r * 0.5, r * 0.22, 5, 0);
    FillInk(cr, kYellow, 2);
  } else {
    RoundRect(cr, cx - 3, cy - r * 0.45, 6, r * 0.9, 3);
    FillInk(cr, Lighter(metals[k], 0.5), 0);
  }
}

// Fixed coordinates are mixed with cx and cy here, and the two agree for a cell 100 wide: the
// shapes from 14 to 86 then have their middle at cx = 50.
void PaintBonusItem(cairo_t* cr, int, int k, double w, double h) {
  double cx = w / 2, cy = h / 2;
  switch (k) {
    case 0:  // a burger meal
      RoundRect(cr, 14, 22, 72, 24, 12);
      FillInk(cr, kOrange, 3);
      RoundRect(cr, 12, 46, 76, 10, 4);
      FillInk(cr, kGreen, 3);
      RoundRect(cr, 14, 56, 72, 12, 5);
      FillInk(cr, Rgb{0.55, 0.32, 0.2}, 3);
      RoundRect(cr, 14, 68, 72, 16, 8);
      FillInk(cr, kOrange, 3);
      break;
    case 1:  // a cake with a cherry
      RoundRect(cr, 16, 44, 68, 40, 8);
      FillInk(cr, kCream, 3);
      RoundRect(cr, 16, 44, 68, 12, 6);
      FillInk(cr, kPink, 3);
      Circle(cr, cx, 34, 9);
      FillInk(cr, kRed, 3);
      break;
    case 2:  // a battery full of power
      RoundRect(cr, 28, 18, 44, 70, 8);
      FillInk(cr, kGreen, 3);
      RoundRect(cr, 40, 10, 20, 10, 3);
      FillInk(cr, kGrey, 3);
      cairo_move_to(cr, cx + 4, 28);
      cairo_line_to(cr, cx - 10, 56);
      cairo_line_to(cr, cx + 1, 56);
      cairo_line_to(cr, cx - 4, 78);
      cairo_line_to(cr, cx + 10, 48);
      cairo_line_to(cr, cx - 1, 48);
      cairo_close_path(cr);
      FillInk(cr, kYellow, 2);
      break;
    case 3: Apple(cr, cx, cy + 6, 30, kRed); break;
    default:  // a jar of stars
      RoundRect(cr, 22, 26, 56, 62, 14);
      FillInk(cr, Lighter(kSky, 0.5), 3, 0.9);
      RoundRect(cr, 26, 16, 48, 12, 4);
      FillInk(cr, kBronze, 3);
      for (int i = 0; i < 3; ++i) {
        // The stars stand at x 38, 50 and 62, with the middle one 16 lower and pink, each turned
        // 0.4 radians further than the last.
        Star(cr, 38 + i * 12, 52 + (i % 2) * 16, 10, 4.5, 5, i * 0.4);
        FillInk(cr, i == 1 ? kPink : kYellow, 2);
      }
      break;
  }
}

// The variant picks the kind of object and k gives each cell its own look through colour and turn.
// Colour indices wrap at the length of their tables, so k may grow past them but must not be
// negative.
void PaintThrowPiece(cairo_t* cr, int variant, int k, double w, double h) {
  double cx = w / 2, cy = h / 2;
  switch (variant) {
    case 0: {  // bombs
      static const Rgb c[5] = {kDark, kPurple, kRed, kBlue, kGreen};
      Circle(cr, cx, cy + 4, 22);
      FillInk(cr, c[k % 5], 3);
      RoundRect(cr, cx - 6, cy - 24, 12, 9, 2);
      FillInk(cr, kGrey, 2.5);
      Star(cr, cx + 8, cy - 26, 7, 3, 6, k * 0.3);
      FillInk(cr, kYellow, 1.5);
      Circle(cr, cx - 8, cy - 4, 5);
      SetColour(cr, kWhite, 0.5);
      cairo_fill(cr);
      break;
    }
    case 1: {  // bricks, each turned a little differently
      cairo_save(cr);
      // The brick is drawn around the origin so that the rotation turns it about its own middle,
      // joints included.
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, k * 0.5);
      RoundRect(cr, -24, -13, 48, 26, 4);
      FillInk(cr, k % 2 ? kCoral : kBronze, 3);
      cairo_move_to(cr, -24, 0);
      cairo_line_to(cr, 24, 0);
      cairo_move_to(cr, 0, -13);
      cairo_line_to(cr, 0, 0);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      cairo_restore(cr);
      break;
    }
    case 2: {  // fruit
      static const Rgb c[9] = {kRed, kOrange, kYellow, kGreen, kPurple, kPink, kCoral, kGold, kTeal};
      // Every third cell is a bunch of five berries, three above and two below, instead of an
      // apple. As k % 3 is 2 here, the bunches use colour entries 2, 5 and 8: yellow, pink and
      // teal.
      if (k % 3 == 2) {
        for (int i = 0; i < 5; ++i) {
          Circle(cr, cx - 10 + (i % 3) * 10, cy - 6 + (i / 3) * 12, 8);
          FillInk(cr, c[k % 9], 2);
        }
      } else {
        Apple(cr, cx, cy + 4, 20, c[k % 9]);
      }
      break;
    }
    case 3: {  // stars
      static const Rgb c[6] = {kYellow, kPink, kSky, kGreen, kOrange, kPurple};
      Star(cr, cx, cy, 28, 12, 5, k * 0.25);
      FillInk(cr, c[k % 6], 3);
      break;
    }
    default: {  // tyres
      Circle(cr, cx, cy, 27);
      FillInk(cr, kDark, 3);
      Circle(cr, cx, cy, 12);
      FillInk(cr, k % 2 ? kSilver : kGrey, 3);
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + k * 0.2;
        // Each tread mark lies between radius 19 and 26, outside the hub of 12 and inside the rim
        // of 27. All eight are gathered in one path and stroked together after the loop.
        cairo_move_to(cr, cx + 19 * std::cos(a), cy + 19 * std::sin(a));
        cairo_line_to(cr, cx + 26 * std::cos(a), cy + 26 * std::sin(a));
      }
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      break;
    }
  }
  (void)h;
}

// A corner radius of half the body's height makes the ends full half circles. The body is cream
// throughout, and then its left half is covered in coral.
void PaintCapsule(cairo_t* cr, int, int, double w, double h) {
  RoundRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2);
  FillInk(cr, kCream, 3);
  cairo_save(cr);
  RoundRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2);
  // cairo_clip intersects with the clip already in force and cannot widen it again, so the save
  // and restore around it are what free the later strokes from it.
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w / 2, h);
  SetColour(cr, kCoral);
  cairo_fill(cr);
  cairo_restore(cr);
  // The coral fill covered the inner part of the ink line on the left, so the outline is drawn
  // once more on top.
  RoundRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundRect(cr, 14, 12, w / 2 - 14, 6, 3);
  SetColour(cr, kWhite, 0.6);
  cairo_fill(cr);
}

void PaintShadow(cairo_t* cr, int, int, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Scaling by h / w turns the glow's radius of w / 2 into h / 2 vertically, so the shadow fits
  // the cell: at 80 x 20 it is 40 by 10 in half axes.
  cairo_scale(cr, 1.0, h / w);
  Glow(cr, 0, 0, w / 2, Rgb{0, 0, 0}, 0.45);
  cairo_restore(cr);
}

void PaintCrow(cairo_t* cr, int, int cell, double w, double h) {
  static const Rgb bodies[4] = {{0.18, 0.18, 0.24}, {0.16, 0.22, 0.38}, {0.30, 0.20, 0.38}, {0.40, 0.40, 0.46}};
  // The cells hold four designs of five frames each; cell 13, for instance, is design 2 in frame
  // 3.
  int design = cell / 5, frame = cell % 5;
  Rgb c = bodies[design & 3];
  double cx = w / 2, cy = h / 2 + 3;
  // wings first: folded when perched, then four flap positions
  double wing = frame == 0 ? 0.2 : std::sin((frame - 1) * M_PI / 2) * 1.0;
  cairo_move_to(cr, cx - 2, cy - 1);
  // The wing tip rises by wing * 11, as smaller y is higher. Frames 1 to 4 give sines of 0, 1, 0
  // and -1, so the wing goes level, up, level, down; the perched frame uses 0.2. The body painted
  // next hides the wing's root.
  cairo_line_to(cr, cx - 12, cy - 1 - wing * 11);
  cairo_line_to(cr, cx + 4, cy - 2);
  cairo_close_path(cr);
  FillInk(cr, Lighter(c, 0.15), 1);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 9, 6);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  FillInk(cr, c, 1.2);
  Circle(cr, cx + 8, cy - 5, 4.5);
  FillInk(cr, c, 1.2);
  cairo_move_to(cr, cx + 12, cy - 6);
  cairo_line_to(cr, cx + 15, cy - 4);
  cairo_line_to(cr, cx + 11.5, cy - 3);
  cairo_close_path(cr);
  FillInk(cr, kOrange, 0.8);
  Circle(cr, cx + 9, cy - 6, 1.2);
  FillInk(cr, kWhite, 0);
  // Legs appear just in the perched frame; the flying frames have none.
  if (frame == 0) {
    cairo_move_to(cr, cx - 1, cy + 5);
    cairo_line_to(cr, cx - 1, cy + 10);
    cairo_move_to(cr, cx + 3, cy + 5);
    cairo_line_to(cr, cx + 3, cy + 10);
    SetColour(cr, kOrange);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

void PaintGroundTile(cairo_t* cr, int variant, int, double w, double h) {
  // The generator is local and seeded from the variant, so a tile does not depend on what was
  // painted before it. Adding or reordering Range calls would shift the flowers and the grass.
  Rng rng(1700 + variant);
  if (variant == 0) {
    for (int i = 0; i < 10; ++i) {
      // Ten pickets, 40 wide at a pitch of 60, span 10 to 590. In a tile 600 wide, the margins of
      // 10 add up across the join to the same gap of 20 that lies between pickets.
      double x = 10 + i * 60;
      cairo_move_to(cr, x, h - 20);
      cairo_line_to(cr, x, 44);
      cairo_line_to(cr, x + 20, 30);
      cairo_line_to(cr, x + 40, 44);
      cairo_line_to(cr, x + 40, h - 20);
      cairo_close_path(cr);
      FillInk(cr, kCream, 3);
    }
    cairo_rectangle(cr, 0, 70, w, 14);
    FillInk(cr, Rgb{0.92, 0.86, 0.74}, 3);
  } else {
    static const Rgb petals[4] = {kPink, kYellow, kCoral, kPurple};
    for (int i = 0; i < 14; ++i) {
      double x = rng.Range(20, w - 20), y = rng.Range(70, h - 40);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, h - 20);
      SetColour(cr, Darker(kGreen, 0.2));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      for (int p = 0; p < 5; ++p) {
        double a = p * 2 * M_PI / 5;
        Circle(cr, x + 7 * std::cos(a), y + 7 * std::sin(a), 6);
        FillInk(cr, petals[i % 4], 1.5);
      }
      Circle(cr, x, y, 4.5);
      FillInk(cr, kYellow, 1.5);
    }
  }
  // a band of grass along the foot of the tile
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, h);
  // The grass edge zigzags between 26 and about 41 above the foot, higher than the h - 20 where
  // pickets and stems end, so it hides their feet. Both border points have an even i, which keeps
  // their heights close when tiles meet.
  for (int i = 0; i <= 40; ++i) cairo_line_to(cr, i * w / 40, h - 26 - (i % 2) * 10 - rng.Range(0, 5));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  FillInk(cr, kGreen, 3);
}

void PaintCoinOut(cairo_t* cr, int, int, double w, double h) {
  RoundRect(cr, 10, 8, w - 20, 90, 14);
  FillInk(cr, kRed, 4);
  RoundRect(cr, 22, 20, w - 44, 40, 8);
  FillInk(cr, kCream, 3);
  Circle(cr, w / 2, 40, 13);
  FillInk(cr, kGold, 3);
  RoundRect(cr, w / 2 - 16, 70, 32, 10, 4);
  FillInk(cr, kInk, 0);
  // The legs begin at 98, the lower edge of the box (8 + 90), and stop 6 above the foot of the
  // cell.
  cairo_rectangle(cr, 22, 98, 10, h - 104);
  FillInk(cr, kGrey, 3);
  cairo_rectangle(cr, w - 32, 98, 10, h - 104);
  FillInk(cr, kGrey, 3);
}

// Variant 0 is the body, 1 a tail pointing up and any other a tail pointing down. The tail paths
// are left open at the wide end: filling closes them by itself but stroking does not, so no ink
// line separates tail from body.
void PaintSpeechBalloon(cairo_t* cr, int variant, int, double w, double h) {
  if (variant == 0) {
    RoundRect(cr, 3, 3, w - 6, h - 6, 24);
    FillInk(cr, kWhite, 4);
    return;
  }
  if (variant == 1) {
    cairo_move_to(cr, 6, h);
    cairo_line_to(cr, w / 2, 3);
    cairo_line_to(cr, w - 6, h);
  } else {
    cairo_move_to(cr, 6, 0);
    cairo_line_to(cr, w / 2, h - 3);
    cairo_line_to(cr, w - 6, 0);
  }
  SetColour(cr, kWhite);
  // Keeps the path for the ink stroke that follows.
  cairo_fill_preserve(cr);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void PaintSign(cairo_t* cr, int variant, int, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::fmin(w, h) / 2 - 4;
  switch (variant) {
    case 0:  // target ring
      for (int i = 0; i < 4; ++i) {
        // Discs are painted from the largest inwards, at 1, 0.76, 0.52 and 0.28 of r, so each
        // leaves a ring of the one below it visible.
        Circle(cr, cx, cy, r * (1 - i * 0.24));
        FillInk(cr, i % 2 ? kWhite : kRed, 3);
      }
      break;
    case 1:
      Glow(cr, cx, cy, r, kYellow, 0.7);
      Star(cr, cx, cy, r * 0.9, r * 0.35, 5, 0);
      FillInk(cr, kYellow, 3);
      break;
    case 2:
      RoundButton(cr, cx, cy, r, kPurple);
      OutlinedText(cr, "?", cx, cy, r * 1.3, kWhite, 5);
      break;
    case 3:
      cairo_move_to(cr, cx, 8);
      cairo_line_to(cr, w - 6, h - 10);
      cairo_line_to(cr, 6, h - 10);
      cairo_close_path(cr);
      FillInk(cr, kYellow, 4);
      OutlinedText(cr, "!", cx, cy + 12, 48, kInk, 0);
      break;
    case 4:  // a swirl
      cairo_new_path(cr);
      for (int i = 0; i <= 120; ++i) {
        // The radius grows evenly from 0 to r while the angle reaches 120 * 0.15 = 18 radians,
        // nearly three turns. After cairo_new_path the first cairo_line_to acts as a move, so the
        // spiral starts without a stray line.
        double a = i * 0.15, rr = r * i / 120.0;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
      }
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 9);
      cairo_stroke_preserve(cr);
      SetColour(cr, kSky);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      break;
    case 5:
      RoundButton(cr, cx, cy, r, kBlue);
      OutlinedText(cr, "!", cx, cy, r * 1.3, kWhite, 5);
      break;
    default: {  // colour bars
      static const Rgb bars[7] = {kWhite, kYellow, kTeal, kGreen, kPink, kRed, kBlue};
      for (int i = 0; i < 7; ++i) {
        // Each bar is a unit too wide, and the next one covers the excess, so no gap shows where w
        // / 7 is not whole.
        cairo_rectangle(cr, i * w / 7, 0, w / 7 + 1, h);
        SetColour(cr, bars[i]);
        cairo_fill(cr);
      }
      // An inset of 1.5, half the pen's width, puts the outer edge of the line exactly on the
      // border of the cell.
      cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    }
  }
}

// Variant 0 is a plain round glow; any other is a soft diamond, a square turned by 45 degrees and
// filled with a radial fade.
void PaintMask(cairo_t* cr, int variant, int, double w, double h) {
  if (variant == 0) {
    Glow(cr, w / 2, h / 2, w / 2, kWhite, 1.0);
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, M_PI / 4);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, w * 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  // The square's corners lie at 0.34 * sqrt(2), about 0.48 w, almost where the fade reaches zero
  // at 0.5 w. The middles of its sides, at 0.34 w, still have an alpha of 0.64, which is why the
  // diamond shape stays visible.
  cairo_rectangle(cr, -w * 0.34, -h * 0.34, w * 0.68, h * 0.68);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace datagen::frame
