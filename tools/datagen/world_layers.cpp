// The three scenery layers around the street: the far layer (hazy
// silhouettes on the distant land), the mid layer (trees and tall buildings
// behind the street) and the front layer (kerb, road edge and small street
// furniture drawn over the actors).
//
// Layer tiles overlap their neighbours and turn with the curved ground, so
// the front layer's continuous kerb fades out at both sides of each tile and
// the next tile's kerb carries on beneath.
#include <cmath>

#include "tools/datagen/world_art.h"

namespace datagen::world {

using namespace frame;

namespace {

// ---- far layer: haze colours, soft outlines ----
const Rgb kHaze{0.71, 0.75, 0.87};
const Rgb kHazeDark{0.62, 0.66, 0.80};
const Rgb kHazeLine{0.52, 0.56, 0.72};
const Rgb kHazeLight{0.84, 0.87, 0.95};

// Any path built beforehand is filled and outlined in one go, and the stroke inside FillLine then
// empties it. Each scenery shape can therefore start from a clean path.
void Haze(cairo_t* cr, Rgb fill = kHaze) { FillLine(cr, fill, kHazeLine, 2.5); }

// Gathers all panes into one path and fills them together without an outline, so the path must be
// empty on entry. A pane is added only if it ends short of x1 and y1. The castle call (x 200 to
// 340, 70 rows high, step 36) gives 5 columns 28.8 apart and 2 rows. An area too small for a pane
// draws nothing; step must be positive or the loops would not end.
void HazeWindows(cairo_t* cr, double x0, double y0, double x1, double y1, double step) {
  SetColour(cr, kHazeLight);
  for (double y = y0; y + 14 < y1; y += step)
    for (double x = x0; x + 10 < x1; x += step * 0.8) {
      cairo_rectangle(cr, x, y, 10, 14);
    }
  cairo_fill(cr);
}

// Both control points sit at bottom - h, and such a curve rises to only three quarters of h. A
// value of 220 gives a crest 165 above bottom. Callers pass a bottom 2 below the cell's height,
// which pushes the outline of the closing base line out of the picture.
void Hill(cairo_t* cr, double x0, double x1, double h, double bottom, Rgb fill) {
  cairo_move_to(cr, x0, bottom);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, bottom - h, x0 + (x1 - x0) * 0.75, bottom - h, x1, bottom);
  cairo_close_path(cr);
  Haze(cr, fill);
}

// ---- mid layer: mellow colours behind the street ----
const Rgb kMidLine{0.34, 0.36, 0.48};
// Counterpart of Haze for the nearer layer, with a darker and slightly thicker line. The fill has
// no default, so each shape names its own colour.
void Mid(cairo_t* cr, Rgb fill) { FillLine(cr, fill, kMidLine, 3); }

// Unlike HazeWindows, each pane is filled and outlined on its own. Rows repeat every 1.9 pane
// heights and columns every 1.7 pane widths, so 40 by 46 panes stand 68 and 87.4 apart. A pane may
// touch x1 but must end above y1, and cw and ch must be positive for the loops to finish.
void MidWindows(cairo_t* cr, double x0, double y0, double x1, double y1, double cw, double ch, Rgb glass) {
  for (double y = y0; y + ch < y1; y += ch * 1.9)
    for (double x = x0; x + cw <= x1; x += cw * 1.7) {
      RoundRect(cr, x, y, cw, ch, 2);
      FillLine(cr, glass, kMidLine, 2);
    }
}

// The crown is three overlapping circles about 2.14 r wide, and its top rises 0.15 r above ground
// - h. With h 700 and r 150 the trunk is 42 wide and 550 tall, and its upper end disappears behind
// the crown, which is painted later.
void RoundTree(cairo_t* cr, double x, double ground, double h, double r, Rgb leaf) {
  cairo_rectangle(cr, x - r * 0.14, ground - h + r, r * 0.28, h - r);
  Mid(cr, Rgb{0.55, 0.40, 0.32});
  cairo_new_path(cr);
  Circle(cr, x - r * 0.45, ground - h + r * 0.9, r * 0.62);
  Circle(cr, x + r * 0.45, ground - h + r * 0.9, r * 0.62);
  Circle(cr, x, ground - h + r * 0.55, r * 0.7);
  SetColour(cr, kMidLine);
  // The outline goes down first at double width. The fill that follows covers its inner half and
  // the arcs where the circles cross, leaving a 3 wide line around the joined crown.
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // The stroke used up the path, so the same three circles are built again for the fill. Both sets
  // must stay identical or the outline will not fit the crown.
  Circle(cr, x - r * 0.45, ground - h + r * 0.9, r * 0.62);
  Circle(cr, x + r * 0.45, ground - h + r * 0.9, r * 0.62);
  Circle(cr, x, ground - h + r * 0.55, r * 0.7);
  // The side circles end at 1.52 r, inside the gradient's 1.6 r span. The bit of crown above
  // ground - h simply takes the lighter end colour.
  FillVertical(cr, ground - h, Lighter(leaf, 0.15), ground - h + r * 1.6, Darker(leaf, 0.1));
}

}  // namespace

// The group number picks one scene, and a value outside 0 to 8 falls to the lighthouse. Within a
// scene, later shapes cover earlier ones, so the order of calls sets the depth. Bodies that meet
// the ground run to b + 2 or lower, which keeps their bottom outline out of the cell. Some
// positions scale with w and others are fixed numbers, so a change of cell width moves only part
// of a scene.
void PaintFarLayer(cairo_t* cr, const Cell& c) {
  double w = c.w, b = c.h;
  switch (c.group) {
    case 0:  // castle on a hill
      Hill(cr, 0, w, 220, b + 2, kHazeDark);
      for (int k = 0; k < 3; ++k) {
        // Here top is an offset from row b - 520, not a row itself. The middle tower starts at b -
        // 270 and the outer two at b - 210, and the height formula cancels top so that all three
        // end at b + 10.
        double x = 150 + k * 90, top = k == 1 ? 250 : 310;
        cairo_rectangle(cr, x, b - 520 + top, 60, 330 - top + 200);
        Haze(cr);
        // Three battlements 14 wide at a pitch of 22 span 58 of the tower's 60. They reach 2 below
        // the tower's top edge so no gap shows.
        for (int m = 0; m < 3; ++m) cairo_rectangle(cr, x + m * 22, b - 520 + top - 16, 14, 18);
        Haze(cr);
      }
      cairo_rectangle(cr, 180, b - 250, 180, 110);
      Haze(cr);
      HazeWindows(cr, 200, b - 230, 340, b - 160, 36);
      break;
    case 1: {  // a row of low rooftops
      double x = 0;
      // The constant seed ties the skyline to this scene rather than to the cell. Each house takes
      // its width, height and fill from the generator in that order, so an extra draw would change
      // every house after it.
      Rng rng(41);
      while (x < w) {
        double bw = rng.Range(70, 130), bh = rng.Range(130, 250);
        cairo_rectangle(cr, x, b - bh, bw, bh + 2);
        Haze(cr, rng.Uniform() < 0.5 ? kHaze : kHazeDark);
        HazeWindows(cr, x + 12, b - bh + 16, x + bw - 8, b - 20, 34);
        // Stepping 2 less than the width makes neighbours overlap, so no sky shows between them.
        // The last house may run past w.
        x += bw - 2;
      }
      break;
    }
    case 2: {  // a lattice mast on a low hill
      Hill(cr, 20, w - 20, 120, b + 2, kHazeDark);
      double cx = w / 2;
      cairo_move_to(cr, cx - 60, b - 90);
      cairo_line_to(cr, cx - 6, b - 540);
      cairo_line_to(cr, cx + 6, b - 540);
      cairo_line_to(cr, cx + 60, b - 90);
      cairo_close_path(cr);
      Haze(cr);
      SetColour(cr, kHazeLine);
      cairo_set_line_width(cr, 2);
      for (double y = b - 120; y > b - 520; y -= 40) {
        // Half the mast's width at row y, interpolated between its sides: 6 at b - 540 and 60 at b
        // - 90. The first brace, at b - 120, gets 56.4.
        double half = 6 + 54 * (y - (b - 540)) / 450;
        cairo_move_to(cr, cx - half, y);
        cairo_line_to(cr, cx + half, y - 40);
      }
      cairo_stroke(cr);
      break;
    }
    case 3:  // wind turbines on rolling hills
      // Both hills run 40 past their side of the cell, so the slope is already above ground at the
      // edge. The second overlaps the first between 0.35 w and 0.6 w and is painted in front.
      Hill(cr, -40, w * 0.6, 150, b + 2, kHazeDark);
      Hill(cr, w * 0.35, w + 40, 190, b + 2, kHaze);
      for (int k = 0; k < 3; ++k) {
        double x = 90 + k * 150, top = b - 330 - (k == 1 ? 60 : 0);
        cairo_move_to(cr, x - 6, b - 100);
        cairo_line_to(cr, x - 3, top);
        cairo_line_to(cr, x + 3, top);
        cairo_line_to(cr, x + 6, b - 100);
        cairo_close_path(cr);
        Haze(cr, kHazeLight);
        for (int bl = 0; bl < 3; ++bl) {
          // Blades stand a third of a turn apart. The k * 0.7 term turns each rotor differently so
          // the three do not look like copies.
          double a = k * 0.7 + bl * 2 * M_PI / 3;
          cairo_save(cr);
          cairo_translate(cr, x, top);
          cairo_rotate(cr, a);
          cairo_move_to(cr, 0, -4);
          cairo_curve_to(cr, 30, -8, 70, -4, 86, 0);
          cairo_curve_to(cr, 70, 4, 30, 6, 0, 4);
          cairo_close_path(cr);
          // Restoring undoes the turn and shift but keeps the path, which cairo does not save with
          // the state. Without it the next blade would be placed relative to this one.
          cairo_restore(cr);
          Haze(cr, kHazeLight);
        }
        // Painted after the blades so the hub hides the place where their roots meet.
        Circle(cr, x, top, 7);
        Haze(cr);
      }
      break;
    case 4:  // domed hall
      // Rows grow downwards, so angles from pi to 2 pi trace the upper half of the circle. The
      // dome peaks at b - 350, and the small mast drawn last reaches down to b - 340 to join it.
      cairo_arc(cr, w / 2, b - 200, 150, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      Haze(cr, kHazeLight);
      cairo_rectangle(cr, w / 2 - 190, b - 200, 380, 202);
      Haze(cr);
      for (int k = 0; k < 6; ++k) {
        cairo_rectangle(cr, w / 2 - 170 + k * 64, b - 180, 24, 170);
      }
      Haze(cr, kHazeDark);
      cairo_rectangle(cr, w / 2 - 4, b - 400, 8, 60);
      Haze(cr);
      break;
    case 5:  // mountain with a snow cap
      cairo_move_to(cr, -10, b + 2);
      cairo_line_to(cr, w * 0.46, b - 520);
      cairo_line_to(cr, w * 0.62, b - 400);
      cairo_line_to(cr, w * 0.72, b - 450);
      cairo_line_to(cr, w + 10, b + 2);
      cairo_close_path(cr);
      Haze(cr, kHazeDark);
      // The snow starts from the same summit point as the mountain outline, so the two must be
      // moved together.
      cairo_move_to(cr, w * 0.46, b - 520);
      cairo_line_to(cr, w * 0.36, b - 410);
      cairo_line_to(cr, w * 0.42, b - 430);
      cairo_line_to(cr, w * 0.48, b - 400);
      cairo_line_to(cr, w * 0.55, b - 440);
      cairo_close_path(cr);
      Haze(cr, Rgb{0.95, 0.96, 1.0});
      break;
    case 6: {  // a cluster of towers
      // The three arrays are read with one index, so they need equal lengths matching the loop
      // count. The third tower begins 10 before the second ends and is painted in front of it.
      const double xs[] = {60, 150, 250, 330}, ws[] = {90, 110, 80, 100}, hs[] = {380, 540, 450, 300};
      for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, xs[k], b - hs[k], ws[k], hs[k] + 2);
        Haze(cr, k % 2 ? kHaze : kHazeDark);
        HazeWindows(cr, xs[k] + 12, b - hs[k] + 20, xs[k] + ws[k] - 6, b - 10, 30);
      }
      break;
    }
    case 7:  // suspension bridge
      cairo_rectangle(cr, 0, b - 120, w, 24);
      Haze(cr);
      for (int k = 0; k < 2; ++k) {
        double x = 120 + k * 240;
        cairo_rectangle(cr, x - 12, b - 330, 24, 332);
        Haze(cr, kHazeDark);
      }
      SetColour(cr, kHazeLine);
      cairo_set_line_width(cr, 4);
      cairo_move_to(cr, 0, b - 180);
      // The cable passes through the pylon tops at x 120 and 360, row b - 330. These numbers
      // repeat the pylon positions above and must change with them. Only the right end follows w,
      // and both ends leave the cell at b - 180.
      cairo_curve_to(cr, 60, b - 200, 100, b - 300, 120, b - 330);
      cairo_curve_to(cr, 200, b - 140, 280, b - 140, 360, b - 330);
      cairo_curve_to(cr, 380, b - 300, 420, b - 200, w, b - 180);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 2);
      for (double x = 140; x < 350; x += 22) {
        double t = (x - 240) / 120;
        cairo_move_to(cr, x, b - 120);
        cairo_line_to(cr, x, b - 160 - 170 * t * t);
      }
      cairo_stroke(cr);
      // The piers start at b - 96, which is the underside of the 24 deep deck.
      for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, 20 + k * 130, b - 96, 30, 98);
      }
      Haze(cr, kHazeDark);
      break;
    case 8:  // works with chimneys and puffs
      cairo_rectangle(cr, 40, b - 200, 400, 202);
      Haze(cr);
      // A sawtooth roof: each tooth has an upright left side 50 tall and slopes down over 100, so
      // four of them fill the hall's width of 400 exactly.
      for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 40 + k * 100, b - 200);
        cairo_line_to(cr, 40 + k * 100, b - 250);
        cairo_line_to(cr, 140 + k * 100, b - 200);
        cairo_close_path(cr);
        Haze(cr, kHazeDark);
      }
      for (int k = 0; k < 2; ++k) {
        double x = 120 + k * 180, top = b - 420 - k * 40;
        // The height is worked out from top so that both chimneys stand on the roof line at b -
        // 200. The first is 220 tall and the second 260.
        cairo_rectangle(cr, x, top, 34, b - 200 - top);
        Haze(cr, kHazeDark);
        for (int p = 0; p < 3; ++p) {
          // Puffs begin above the middle of the 34 wide chimney, then drift right and up while
          // their radius grows from 22 to 28 to 34. Their centres are about 34 apart, so each
          // overlaps the one before.
          Circle(cr, x + 17 + p * 26, top - 30 - p * 22, 22 + p * 6);
          Haze(cr, Rgb{0.90, 0.92, 0.97});
        }
      }
      HazeWindows(cr, 60, b - 170, 430, b - 40, 40);
      break;
    default: {  // lighthouse on a cliff
      cairo_move_to(cr, -10, b + 2);
      cairo_line_to(cr, 20, b - 180);
      cairo_line_to(cr, 300, b - 200);
      cairo_line_to(cr, 360, b - 120);
      cairo_line_to(cr, w + 10, b - 60);
      cairo_line_to(cr, w + 10, b + 2);
      cairo_close_path(cr);
      Haze(cr, kHazeDark);
      double x = 160;
      cairo_move_to(cr, x - 40, b - 190);
      cairo_line_to(cr, x - 24, b - 470);
      cairo_line_to(cr, x + 24, b - 470);
      cairo_line_to(cr, x + 40, b - 190);
      cairo_close_path(cr);
      Haze(cr, kHazeLight);
      for (int k = 0; k < 3; ++k) {
        double y = b - 240 - k * 80;
        // The bands narrow by 5 on each side for every 80 of height, close to the tower's own
        // taper of 16 over 280, so they stay within its walls.
        cairo_rectangle(cr, x - 36 + k * 5, y, 72 - k * 10, 24);
      }
      Haze(cr);
      // The lamp room's floor lies exactly on the tower's top at b - 470. The roof drawn next
      // starts from its upper edge and overhangs it by 4 on each side.
      RoundRect(cr, x - 30, b - 530, 60, 60, 10);
      Haze(cr, Rgb{0.96, 0.94, 0.80});
      cairo_move_to(cr, x - 34, b - 530);
      cairo_line_to(cr, x, b - 560);
      cairo_line_to(cr, x + 34, b - 530);
      cairo_close_path(cr);
      Haze(cr, kHazeDark);
      break;
    }
  }
}

// Bodies and trunks continue to the cell's bottom at b, 64 rows below g. Of the two, g serves only
// to stop windows before the base point. A group outside 0 to 7 gives the gas holder, and later
// shapes again cover earlier ones.
void PaintMidLayer(cairo_t* cr, const Cell& c) {
  double w = c.w, g = c.h - 64, b = c.h;  // g: the base point's row
  switch (c.group) {
    case 0:  // two big trees
      RoundTree(cr, w * 0.32, b, 700, 150, Rgb{0.44, 0.70, 0.46});
      RoundTree(cr, w * 0.7, b, 600, 130, Rgb{0.52, 0.74, 0.42});
      break;
    case 1:  // a block of flats
      cairo_rectangle(cr, 60, b - 860, w - 120, 862);
      Mid(cr, Rgb{0.80, 0.72, 0.66});
      // The roof slab reaches 8 below the block's top edge and so hides the outline there.
      RoundRect(cr, 50, b - 876, w - 100, 24, 4);
      Mid(cr, Rgb{0.90, 0.86, 0.82});
      // The limit g - 40 equals b - 104, which leaves room for 8 rows starting at b - 830.
      MidWindows(cr, 90, b - 830, w - 80, g - 40, 40, 46, Rgb{0.66, 0.78, 0.90});
      break;
    case 2: {  // a water tower on legs
      double cx = w / 2;
      SetColour(cr, kMidLine);
      // Legs and braces form one path and are stroked before the tank. The tank reaches 10 below
      // the leg tops and covers their ends.
      cairo_set_line_width(cr, 10);
      cairo_move_to(cr, cx - 110, b);
      cairo_line_to(cr, cx - 70, b - 560);
      cairo_move_to(cr, cx + 110, b);
      cairo_line_to(cr, cx + 70, b - 560);
      cairo_move_to(cr, cx - 96, b - 200);
      cairo_line_to(cr, cx + 90, b - 420);
      cairo_move_to(cr, cx + 96, b - 200);
      cairo_line_to(cr, cx - 90, b - 420);
      cairo_stroke(cr);
      RoundRect(cr, cx - 130, b - 760, 260, 210, 30);
      Mid(cr, Rgb{0.62, 0.76, 0.84});
      // The roof's base is 10 below the tank's upper edge, so it hides the tank's rounded corners.
      cairo_move_to(cr, cx - 140, b - 750);
      cairo_line_to(cr, cx, b - 840);
      cairo_line_to(cr, cx + 140, b - 750);
      cairo_close_path(cr);
      Mid(cr, Rgb{0.84, 0.52, 0.46});
      RoundRect(cr, cx - 130, b - 680, 260, 20, 4);
      Mid(cr, Rgb{0.92, 0.92, 0.96});
      break;
    }
    case 3: {  // a spire tower
      double cx = w / 2;
      cairo_rectangle(cr, cx - 90, b - 560, 180, 562);
      Mid(cr, Rgb{0.82, 0.76, 0.70});
      cairo_move_to(cr, cx - 104, b - 560);
      cairo_line_to(cr, cx, b - 880);
      cairo_line_to(cr, cx + 104, b - 560);
      cairo_close_path(cr);
      Mid(cr, Rgb{0.44, 0.58, 0.66});
      Circle(cr, cx, b - 470, 50);
      Mid(cr, Rgb{0.98, 0.96, 0.90});
      // The space below the clock holds two columns and two rows: a third column would pass cx +
      // 60, and a third row would pass g - 20.
      MidWindows(cr, cx - 56, b - 380, cx + 60, g - 20, 36, 70, Rgb{0.66, 0.78, 0.90});
      break;
    }
    case 4:  // an office block with an antenna
      cairo_rectangle(cr, 70, b - 760, w - 140, 762);
      Mid(cr, Rgb{0.66, 0.74, 0.82});
      cairo_move_to(cr, w / 2, b - 760);
      cairo_line_to(cr, w / 2, b - 880);
      SetColour(cr, kMidLine);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      // Glass strips 24 high repeat every 44, leaving 20 of wall between them. From b - 730 this
      // gives 15 strips, the last ending at b - 90.
      for (double y = b - 730; y < g - 20; y += 44) {
        cairo_rectangle(cr, 90, y, w - 180, 24);
        FillLine(cr, Rgb{0.78, 0.86, 0.94}, kMidLine, 2);
      }
      break;
    // The crowns are about 203 wide but stand 140 apart, so they overlap and each tree is in front
    // of the one to its left. The middle one is 540 tall, the others 460.
    case 5:  // a row of smaller trees
      for (int k = 0; k < 3; ++k)
        RoundTree(cr, 80 + k * 140, b, 460 + (k % 2) * 80, 95, k % 2 ? Rgb{0.40, 0.66, 0.50} : Rgb{0.56, 0.76, 0.44});
      break;
    case 6:  // a stepped tower
      for (int k = 0; k < 4; ++k) {
        // Each block is 40 narrower on both sides and 130 taller than the last, and is painted
        // over it down to the ground. Only the shoulders of the lower blocks remain visible, so
        // reversing the loop would hide the steps.
        double inset = 50 + k * 40, top = b - 420 - k * 130;
        cairo_rectangle(cr, inset, top, w - 2 * inset, b - top + 2);
        Mid(cr, k % 2 ? Rgb{0.76, 0.70, 0.84} : Rgb{0.70, 0.64, 0.80});
        MidWindows(cr, inset + 22, top + 24, w - inset - 18, top + 110, 28, 34, Rgb{0.90, 0.86, 0.70});
      }
      break;
    case 7: {  // a billboard on two poles showing a smiling sun
      SetColour(cr, kMidLine);
      cairo_set_line_width(cr, 14);
      cairo_move_to(cr, w * 0.3, b);
      cairo_line_to(cr, w * 0.3, b - 480);
      cairo_move_to(cr, w * 0.7, b);
      cairo_line_to(cr, w * 0.7, b - 480);
      cairo_stroke(cr);
      // The board reaches 10 below the tops of the poles, hiding their ends. The sky panel inside
      // leaves an 18 wide border, and its middle row, b - 615, is where the sun is centred.
      RoundRect(cr, 30, b - 760, w - 60, 290, 12);
      Mid(cr, Rgb{0.98, 0.94, 0.82});
      RoundRect(cr, 48, b - 742, w - 96, 254, 8);
      FillVertical(cr, b - 742, Rgb{0.60, 0.82, 0.96}, b - 488, Rgb{0.86, 0.95, 1.0});
      Circle(cr, w / 2, b - 615, 80);
      Mid(cr, Rgb{1.0, 0.82, 0.32});
      SetColour(cr, kMidLine);
      Circle(cr, w / 2 - 28, b - 630, 9);
      Circle(cr, w / 2 + 28, b - 630, 9);
      cairo_fill(cr);
      // With rows growing downwards, angles between 0 and pi trace the lower half of the circle,
      // which makes a smile. The 0.2 trimmed from each end keeps it from being a full half circle.
      cairo_arc(cr, w / 2, b - 610, 40, 0.2, M_PI - 0.2);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      break;
    }
    default: {  // a gas holder
      cairo_rectangle(cr, 50, b - 520, w - 100, 522);
      Mid(cr, Rgb{0.62, 0.72, 0.66});
      cairo_save(cr);
      cairo_translate(cr, w / 2, b - 520);
      cairo_scale(cr, (w - 100) / 2, 30);
      cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
      // The unit half circle was stretched into a shallow cap 30 high. The scale is dropped before
      // the outline is drawn, otherwise the line would be stretched too and be far thicker at the
      // sides.
      cairo_restore(cr);
      cairo_close_path(cr);
      Mid(cr, Rgb{0.72, 0.82, 0.76});
      SetColour(cr, kMidLine);
      cairo_set_line_width(cr, 3);
      for (double x = 90; x < w - 60; x += 60) {
        cairo_move_to(cr, x, b - 520);
        cairo_line_to(cr, x, b);
      }
      for (double y = b - 400; y < b; y += 130) {
        cairo_move_to(cr, 50, y);
        cairo_line_to(cr, w - 50, y);
      }
      cairo_stroke(cr);
      break;
    }
  }
}

// Kerb and road are painted first and faded as one picture, then the group picks the furniture
// that stands on top at full strength. Anything that should fade with the tile belongs between the
// push and the pop. A group outside 0 to 8 gets the grate and puddle.
void PaintFrontLayer(cairo_t* cr, const Cell& c) {
  double w = c.w, base = c.h - 100;
  double kerbTop = base + 8;
  // kerb and road edge, faded out at both sides
  cairo_push_group(cr);
  // The kerb face is 16 high and starts 92 above the cell's bottom, leaving the road the remaining
  // 76 rows.
  cairo_rectangle(cr, 0, kerbTop, w, 16);
  FillVertical(cr, kerbTop, Rgb{0.86, 0.85, 0.82}, kerbTop + 16, Rgb{0.66, 0.64, 0.64});
  cairo_rectangle(cr, 0, kerbTop + 16, w, c.h - kerbTop - 16);
  FillVertical(cr, kerbTop + 16, Rgb{0.30, 0.30, 0.36}, c.h, Rgb{0.02, 0.02, 0.04});
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 0, kerbTop);
  cairo_line_to(cr, w, kerbTop);
  cairo_move_to(cr, 0, kerbTop + 16);
  cairo_line_to(cr, w, kerbTop + 16);
  cairo_stroke(cr);
  // Turns the collected drawing into the current source and brings back the state from before the
  // push. No other source may be set before the mask below uses it.
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
  // The mask reads only the alpha of these stops. Opacity climbs over the first tenth of the width
  // and falls over the last, so a cell 300 wide fades across 30 on each side.
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0.1, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0.9, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
  double g = kerbTop - 2;  // things stand on the pavement just behind the kerb
  // Each group has its own seed, 5300 for group 0 and 5317 for group 1, so the tufts of those two
  // need not line up. The other groups take nothing from the generator.
  Rng rng(static_cast<uint32_t>(5300 + c.group * 17));
  switch (c.group) {
    case 0:  // grass tufts
    case 1:  // tufts with flowers
      for (int k = 0; k < 5; ++k) {
        // Centres keep 30 from each side, and a tuft reaches at most 16 from its centre, so none
        // is cut by the cell edge.
        double x = rng.Range(30, w - 30);
        cairo_move_to(cr, x - 14, g);
        cairo_line_to(cr, x - 8, g - 24);
        cairo_line_to(cr, x - 2, g - 8);
        cairo_line_to(cr, x + 4, g - 30);
        cairo_line_to(cr, x + 8, g - 8);
        cairo_line_to(cr, x + 16, g - 20);
        cairo_line_to(cr, x + 16, g);
        cairo_close_path(cr);
        FillInk(cr, Rgb{0.44, 0.74, 0.36}, 2.5);
        if (c.group == 1) {
          cairo_move_to(cr, x + 4, g - 20);
          cairo_line_to(cr, x + 4, g - 48);
          SetColour(cr, Rgb{0.30, 0.56, 0.28});
          cairo_set_line_width(cr, 3);
          cairo_stroke(cr);
          // The step of 1.256 is about a fifth of a full turn. Petals of radius 6 placed 8 from
          // the centre overlap into a ring, and the orange dot drawn later covers the middle.
          for (int p = 0; p < 5; ++p) Circle(cr, x + 4 + 8 * std::cos(p * 1.256), g - 52 + 8 * std::sin(p * 1.256), 6);
          FillInk(cr, k % 2 ? kPink : kYellow, 2);
          Circle(cr, x + 4, g - 52, 4);
          FillInk(cr, kOrange, 1.5);
        }
      }
      break;
    case 2:  // bollards
      for (int k = 0; k < 3; ++k) {
        double x = 50 + k * 90;
        RoundRect(cr, x - 14, g - 80, 28, 80, 12);
        FillInk(cr, kDark, 3);
        cairo_rectangle(cr, x - 14, g - 64, 28, 12);
        FillInk(cr, kYellow, 2);
      }
      break;
    case 3: {  // fire hydrant
      double x = w / 2;
      RoundRect(cr, x - 26, g - 92, 52, 92, 10);
      FillInk(cr, kRed, 3);
      // The cap's radius of 26 is half the body's width, so the dome sits flush on it.
      cairo_arc(cr, x, g - 92, 26, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      FillInk(cr, kRed, 3);
      RoundRect(cr, x - 44, g - 70, 88, 22, 8);
      FillInk(cr, Darker(kRed, 0.1), 3);
      RoundRect(cr, x - 34, g - 14, 68, 14, 4);
      FillInk(cr, Darker(kRed, 0.2), 3);
      break;
    }
    case 4:  // a low hedge
      cairo_new_path(cr);
      // As with the tree crown, a 6 wide outline is stroked first and the fill then hides its
      // inner half and the crossing lines. The shapes are repeated below because the stroke clears
      // the path, and both copies must match.
      for (int k = 0; k < 5; ++k) Circle(cr, 40 + k * 50, g - 40, 36);
      RoundRect(cr, 10, g - 50, w - 20, 50, 10);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      for (int k = 0; k < 5; ++k) Circle(cr, 40 + k * 50, g - 40, 36);
      RoundRect(cr, 10, g - 50, w - 20, 50, 10);
      FillVertical(cr, g - 80, Rgb{0.50, 0.78, 0.42}, g, Rgb{0.30, 0.58, 0.32});
      break;
    case 5:  // a planter box with flowers
      // Flowers are drawn before the box. The even ones hang 8 below its upper edge, so they seem
      // to grow out of it.
      for (int k = 0; k < 7; ++k) {
        double x = 52 + k * 29;
        Circle(cr, x, g - 76 - (k % 2) * 10, 14);
        FillInk(cr, k % 3 == 0 ? kCoral : k % 3 == 1 ? kYellow : kPurple, 2.5);
      }
      RoundRect(cr, 30, g - 70, w - 60, 70, 6);
      FillInk(cr, Rgb{0.68, 0.46, 0.32}, 3);
      cairo_rectangle(cr, 30, g - 46, w - 60, 10);
      FillInk(cr, Rgb{0.56, 0.36, 0.26}, 2);
      break;
    case 6: {  // a bench
      RoundRect(cr, 40, g - 96, w - 80, 20, 5);
      FillInk(cr, Rgb{0.86, 0.58, 0.32}, 3);
      RoundRect(cr, 34, g - 60, w - 68, 18, 5);
      FillInk(cr, Rgb{0.86, 0.58, 0.32}, 3);
      for (int k = 0; k < 2; ++k) {
        double x = k ? w - 70 : 60;
        // The legs run from the underside of the back rest at g - 76 to the ground. Being drawn
        // last, they pass in front of the seat.
        cairo_rectangle(cr, x, g - 76, 12, 76);
        FillInk(cr, kDark, 2.5);
      }
      break;
    }
    case 7: {  // a post box
      double x = w / 2;
      RoundRect(cr, x - 40, g - 140, 80, 140, 14);
      FillInk(cr, kCoral, 3.5);
      cairo_arc(cr, x, g - 140, 40, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      FillInk(cr, Darker(kCoral, 0.1), 3.5);
      RoundRect(cr, x - 26, g - 118, 52, 10, 4);
      FillInk(cr, kInk, 0);
      Heart(cr, x, g - 74, 34);
      FillInk(cr, kWhite, 2);
      break;
    }
    case 8:  // traffic cones
      for (int k = 0; k < 2; ++k) {
        double x = 90 + k * 100;
        cairo_move_to(cr, x - 30, g);
        cairo_line_to(cr, x - 6, g - 80);
        cairo_line_to(cr, x + 6, g - 80);
        cairo_line_to(cr, x + 30, g);
        cairo_close_path(cr);
        FillInk(cr, kOrange, 3);
        // The stripe's 36 nearly matches the cone, which is about 37 wide at the stripe's middle,
        // 38 above the ground.
        cairo_rectangle(cr, x - 18, g - 44, 36, 12);
        FillInk(cr, kWhite, 2);
        // The foot plate ends at g + 2, exactly on the kerb's top line.
        RoundRect(cr, x - 38, g - 8, 76, 10, 3);
        FillInk(cr, Darker(kOrange, 0.2), 2.5);
      }
      break;
    default: {  // a drain grate in the kerb and a puddle on the road
      RoundRect(cr, w / 2 - 50, kerbTop + 2, 100, 12, 3);
      FillInk(cr, kDark, 2.5);
      cairo_save(cr);
      cairo_translate(cr, w / 2 + 30, kerbTop + 48);
      // Stretches a unit circle into a puddle 160 wide and 28 high, which lies wholly on the road.
      // The partly clear fill lets the asphalt show through.
      cairo_scale(cr, 80, 14);
      Circle(cr, 0, 0, 1);
      cairo_restore(cr);
      SetColour(cr, Rgb{0.56, 0.70, 0.86}, 0.55);
      cairo_fill(cr);
      break;
    }
  }
}

}  // namespace datagen::world
