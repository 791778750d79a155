// The street: 25 building pictures and the four crowd strips.
//
// Every building stands on its base point 80 px above the picture's bottom;
// the strip below is the pavement, drawn alike in all of them so the row reads
// as one street. A building is a facade (ground floor, upper floors of
// windows) under a roof of its own kind; the crowd buildings have a flat roof
// whose parapet hides the feet of the crowd strip drawn behind them.
#include <cmath>

#include "tools/datagen/world_art.h"

namespace datagen::world {

using namespace frame;

namespace {

// The value picks a branch in DrawRoof, except for kParapet: PaintBuilding sends those rows to
// CrowdBuilding before DrawRoof is reached, so there it marks a crowd building rather than a roof
// shape.
enum Roof { kFlat, kGable, kMansard, kTurret, kSawtooth, kBarrel, kStepped, kParapet, kDome, kTwinGable, kSpire };
enum Ground { kDoorAndWindows, kShopAwning, kGlassDoors, kGarage, kColumns, kMarquee, kArches, kTiers };

struct Building {
  Rgb body, trim, roof;
  Roof roofKind;
  int roofH;      // the facade starts this far below the picture's top
  // Zero leaves the upper floors blank, since UpperFloors returns at once. A mansard roof also
  // takes its number of dormers from here, with at least one.
  int cols;       // window columns of the upper floors
  int winStyle;   // 0 square, 1 arched, 2 round
  Ground ground;
  Rgb accent;     // awning, door or sign colour
};

// The row number is the identity of a building: c.group indexes this table, and the painters test
// the same number for extras such as the chimney (6), the school clock (8) or the sign band (20).
// Inserting or moving a row would hand those extras to other buildings.
const Building kBuildings[25] = {
    {{0.20, 0.62, 0.60}, {0.98, 0.80, 0.30}, {0.98, 0.76, 0.22}, kDome, 150, 2, 1, kArches, {0.98, 0.76, 0.18}},
    {{0.80, 0.38, 0.32}, {0.96, 0.90, 0.80}, {0.38, 0.28, 0.34}, kGable, 170, 2, 0, kDoorAndWindows, {0.24, 0.42, 0.70}},
    {{0.99, 0.90, 0.74}, {0.72, 0.46, 0.30}, {0.70, 0.44, 0.30}, kFlat, 40, 3, 0, kShopAwning, {0.90, 0.26, 0.28}},
    {{0.46, 0.63, 0.88}, {0.92, 0.94, 0.98}, {0.30, 0.38, 0.58}, kFlat, 44, 3, 0, kDoorAndWindows, {0.96, 0.70, 0.24}},
    {{0.97, 0.80, 0.63}, {0.60, 0.38, 0.30}, {0.36, 0.46, 0.44}, kMansard, 110, 3, 1, kShopAwning, {0.30, 0.66, 0.42}},
    {{0.72, 0.57, 0.87}, {0.98, 0.94, 0.98}, {0.40, 0.34, 0.62}, kTurret, 210, 2, 0, kShopAwning, {0.98, 0.62, 0.30}},
    {{0.56, 0.79, 0.53}, {0.98, 0.97, 0.90}, {0.62, 0.30, 0.26}, kGable, 190, 2, 0, kDoorAndWindows, {0.80, 0.34, 0.30}},
    {{0.55, 0.74, 0.86}, {0.88, 0.92, 0.96}, {0.36, 0.44, 0.56}, kStepped, 130, 4, 0, kGlassDoors, {0.36, 0.44, 0.56}},
    {{0.99, 0.84, 0.42}, {0.96, 0.96, 0.92}, {0.56, 0.34, 0.28}, kGable, 180, 4, 0, kGlassDoors, {0.26, 0.52, 0.80}},
    {{0.97, 0.67, 0.73}, {1.00, 0.96, 0.96}, {0.44, 0.36, 0.50}, kMansard, 170, 2, 1, kDoorAndWindows, {0.54, 0.30, 0.50}},
    {{0.92, 0.42, 0.40}, {1.00, 0.94, 0.84}, {0.80, 0.84, 0.88}, kBarrel, 100, 3, 0, kShopAwning, {0.98, 0.86, 0.40}},
    {{0.88, 0.84, 0.74}, {0.98, 0.97, 0.92}, {0.56, 0.58, 0.66}, kGable, 130, 3, 1, kColumns, {0.46, 0.32, 0.26}},
    {{0.86, 0.31, 0.27}, {0.98, 0.94, 0.88}, {0.40, 0.36, 0.40}, kFlat, 54, 3, 1, kGarage, {0.96, 0.84, 0.30}},
    {{0.42, 0.50, 0.80}, {0.96, 0.90, 0.70}, {0.98, 0.74, 0.30}, kParapet, 232, 2, 0, kGlassDoors, {0.98, 0.74, 0.30}},
    {{0.64, 0.32, 0.52}, {0.99, 0.86, 0.46}, {0.46, 0.22, 0.38}, kFlat, 60, 3, 1, kMarquee, {0.99, 0.80, 0.30}},
    {{0.99, 0.61, 0.27}, {1.00, 0.96, 0.86}, {0.86, 0.26, 0.30}, kParapet, 76, 3, 2, kArches, {0.86, 0.26, 0.30}},
    {{0.25, 0.53, 0.43}, {0.96, 0.88, 0.66}, {0.50, 0.32, 0.22}, kParapet, 76, 2, 0, kShopAwning, {0.96, 0.80, 0.40}},
    {{0.62, 0.88, 0.82}, {0.99, 0.98, 0.96}, {0.30, 0.56, 0.60}, kBarrel, 90, 2, 2, kGlassDoors, {0.96, 0.56, 0.66}},
    {{0.87, 0.75, 0.59}, {0.99, 0.97, 0.92}, {0.52, 0.34, 0.30}, kTwinGable, 170, 4, 0, kDoorAndWindows, {0.34, 0.52, 0.36}},
    {{0.67, 0.67, 0.80}, {0.94, 0.94, 0.98}, {0.44, 0.44, 0.58}, kFlat, 50, 2, 0, kGlassDoors, {0.44, 0.44, 0.58}},
    {{0.30, 0.67, 0.73}, {0.98, 0.98, 0.96}, {0.20, 0.42, 0.50}, kFlat, 64, 5, 0, kGlassDoors, {0.98, 0.50, 0.42}},
    {{0.94, 0.95, 0.98}, {0.26, 0.48, 0.82}, {0.26, 0.48, 0.82}, kParapet, 70, 0, 0, kTiers, {0.26, 0.48, 0.82}},
    {{0.95, 0.79, 0.51}, {1.00, 0.97, 0.90}, {0.76, 0.40, 0.30}, kBarrel, 230, 0, 1, kArches, {0.40, 0.62, 0.40}},
    {{0.78, 0.64, 0.54}, {0.98, 0.94, 0.86}, {0.30, 0.48, 0.50}, kSpire, 260, 2, 1, kDoorAndWindows, {0.50, 0.32, 0.28}},
    {{0.62, 0.65, 0.70}, {0.90, 0.92, 0.94}, {0.46, 0.50, 0.58}, kSawtooth, 96, 4, 0, kGarage, {0.94, 0.62, 0.24}},
};

constexpr double kMargin = 8;  // the facade stops short of the picture's sides so its outline shows

// The facade rectangle's outline colour and width.
void Facade(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb body) {
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  FillVertical(cr, y0, Lighter(body, 0.08), y1, Darker(body, 0.06));
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
}

// top is the y of the facade's upper edge, and the shapes rise from there toward y 0.
// PaintBuilding calls this before Facade, so parts that reach a little below top, such as the
// turret's wall or the lowest step, are covered by the facade and leave no gap.
void DrawRoof(cairo_t* cr, const Building& b, double w, double top, int id) {
  double l = kMargin, r = w - kMargin;
  switch (b.roofKind) {
    case kFlat:
    case kParapet:
      RoundRect(cr, l - 6, top - 22, r - l + 12, 24, 4);
      FillInk(cr, b.trim, 3);
      break;
    case kGable:
    case kSpire: {
      // A spire peaks at y 6 whatever its height; a gable's peak moves down a little as roofH
      // grows, to 19.6 for 170. The negative inset widens the gable by 10 px on both sides as
      // eaves, while the spire's foot stands 18 percent in from the walls.
      double peak = b.roofKind == kSpire ? 6 : top * 0.08 + 6;
      double inset = b.roofKind == kSpire ? (r - l) * 0.18 : -10;
      cairo_move_to(cr, l + inset, top);
      cairo_line_to(cr, w / 2, peak);
      cairo_line_to(cr, r - inset, top);
      cairo_close_path(cr);
      FillInk(cr, b.roof, 3.5);
      // tiles
      SetColour(cr, Darker(b.roof, 0.25), 0.6);
      cairo_set_line_width(cr, 2);
      for (double y = top - 24; y > peak + 20; y -= 24) {
        // t is the height of this row as a share of the roof, so the row shrinks in step with the
        // sloping sides. With top 170 and peak 19.6 the first row, at 146, has t of about 0.16 and
        // so 84 percent of the foot's width, less 4 px at both ends.
        double t = (top - y) / (top - peak);
        double half = ((r - inset) - (l + inset)) / 2 * (1 - t);
        cairo_move_to(cr, w / 2 - half + 4, y);
        cairo_line_to(cr, w / 2 + half - 4, y);
      }
      cairo_stroke(cr);
      if (b.roofKind == kGable && top > 140) {
        double rr = std::fmin(34, (top - peak) * 0.22);
        Window(cr, w / 2 - rr, peak + (top - peak) * 0.55 - rr, rr * 2, rr * 2, b.trim, id % 2 == 0, 2);
      }
      if (id == 6) {  // chimney
        RoundRect(cr, r - 90, peak + 30, 36, 90, 3);
        FillInk(cr, Rgb{0.66, 0.36, 0.30}, 3);
      }
      if (id == 8) {  // school clock in the gable
        double cy = peak + (top - peak) * 0.6;
        Circle(cr, w / 2, cy, 40);
        FillInk(cr, kWhite, 3.5);
        cairo_move_to(cr, w / 2, cy);
        cairo_line_to(cr, w / 2, cy - 28);
        cairo_move_to(cr, w / 2, cy);
        cairo_line_to(cr, w / 2 + 18, cy + 6);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
      }
      break;
    }
    case kTwinGable:
      for (int k = 0; k < 2; ++k) {
        double a = l + (r - l) * k / 2, z = l + (r - l) * (k + 1) / 2;
        cairo_move_to(cr, a - 6, top);
        cairo_line_to(cr, (a + z) / 2, 8);
        cairo_line_to(cr, z + 6, top);
        cairo_close_path(cr);
        FillInk(cr, b.roof, 3.5);
        Window(cr, (a + z) / 2 - 26, top * 0.45, 52, 52, b.trim, k == 1, 2);
      }
      break;
    case kMansard: {
      cairo_move_to(cr, l - 8, top);
      cairo_line_to(cr, l + 34, 12);
      cairo_line_to(cr, r - 34, 12);
      cairo_line_to(cr, r + 8, top);
      cairo_close_path(cr);
      FillInk(cr, b.roof, 3.5);
      int n = std::max(1, b.cols);
      for (int k = 0; k < n; ++k) {
        double cx = l + (r - l) * (k + 0.5) / n;
        Window(cr, cx - 22, top * 0.32, 44, top * 0.5, b.trim, k == 0, 1);
      }
      break;
    }
    case kTurret: {
      RoundRect(cr, l - 6, top - 22, r - l + 12, 24, 4);
      FillInk(cr, b.trim, 3);
      // a round tower on the right corner with a cone cap
      double tx0 = r - 150, tx1 = r;
      cairo_move_to(cr, tx0 - 10, top - 40);
      cairo_line_to(cr, (tx0 + tx1) / 2, 6);
      cairo_line_to(cr, tx1 + 4, top - 40);
      cairo_close_path(cr);
      FillInk(cr, b.roof, 3.5);
      // The tower's 150 px width is repeated in PaintBuilding, which paints the shaft below it;
      // change both or tower and shaft no longer line up.
      cairo_rectangle(cr, tx0, top - 40, tx1 - tx0, 60);
      FillInk(cr, b.body, 3.5);
      Window(cr, (tx0 + tx1) / 2 - 20, top - 30, 40, 44, b.trim, true, 1);
      break;
    }
    case kSawtooth: {
      int teeth = 4;
      double tw = (r - l) / teeth;
      cairo_move_to(cr, l, top);
      for (int k = 0; k < teeth; ++k) {
        cairo_line_to(cr, l + k * tw, 10);
        cairo_line_to(cr, l + (k + 1) * tw, top);
      }
      cairo_close_path(cr);
      FillInk(cr, b.roof, 3.5);
      for (int k = 0; k < teeth; ++k) {
        cairo_move_to(cr, l + k * tw + 8, 26);
        cairo_line_to(cr, l + k * tw + 8, top - 8);
        cairo_line_to(cr, l + k * tw + tw * 0.6, top - 8);
        cairo_close_path(cr);
        FillInk(cr, Rgb{0.60, 0.78, 0.92}, 2.5);
      }
      break;
    }
    case kBarrel: {
      cairo_save(cr);
      cairo_translate(cr, w / 2, top);
      // A unit half circle becomes an arch that overhangs the walls by 6 px and peaks at y 6. The
      // transform is undone before FillInk so that the outline keeps an even width.
      cairo_scale(cr, (r - l) / 2 + 6, top - 6);
      cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
      cairo_restore(cr);
      cairo_close_path(cr);
      FillInk(cr, b.roof, 3.5);
      // Of the three barrel roofs, row 22 with a roofH of 230 gets the fan window; rows 10 and 17,
      // at 100 and 90, get ribs.
      if (top > 150) {  // a fan window in the arch
        cairo_save(cr);
        cairo_translate(cr, w / 2, top - 6);
        cairo_scale(cr, (r - l) * 0.3, (top - 6) * 0.62);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        FillVertical(cr, top * 0.3, Rgb{0.62, 0.80, 0.94}, top, Rgb{0.42, 0.60, 0.82});
        cairo_save(cr);
        cairo_translate(cr, w / 2, top - 6);
        cairo_scale(cr, (r - l) * 0.3, (top - 6) * 0.62);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 3);
        for (int k = 1; k < 6; ++k) {
          // The spokes stand at 210 to 330 degrees in steps of 30; k of 0 or 6 would lie along the
          // base line. The factors match the arch's own radii, so the spokes end on its rim, and
          // the one stroke after the loop draws rim and spokes together.
          double a = M_PI + M_PI * k / 6;
          cairo_move_to(cr, w / 2, top - 6);
          cairo_line_to(cr, w / 2 + std::cos(a) * (r - l) * 0.3, top - 6 + std::sin(a) * (top - 6) * 0.62);
        }
        cairo_stroke(cr);
      } else {  // ribs
        SetColour(cr, Darker(b.roof, 0.2), 0.7);
        cairo_set_line_width(cr, 2);
        for (int k = 1; k < 6; ++k) {
          double x = l + (r - l) * k / 6;
          // t is the rib's place across the arch, between -1 and 1, and sqrt(1 - t * t) is the
          // arch's relative height there. For the middle rib t is 0 and the line ends at y 9, 3 px
          // under the peak; fmax keeps a negative number out of sqrt.
          double t = (x - w / 2) / ((r - l) / 2 + 6);
          cairo_move_to(cr, x, top);
          cairo_line_to(cr, x, top - (top - 6) * std::sqrt(std::fmax(0, 1 - t * t)) + 3);
        }
        cairo_stroke(cr);
      }
      break;
    }
    case kStepped: {
      for (int k = 0; k < 3; ++k) {
        // A step is 50 px further in and 36 px higher than the last but 40 px tall, so they
        // overlap by 4. Three of them take 108 px: with a roofH of 130 the top one starts at y 22,
        // which leaves 14 px for the mast.
        double inset = 40 + k * 50;
        double y = top - (k + 1) * 36;
        cairo_rectangle(cr, l + inset, y, r - l - 2 * inset, 40);
        FillInk(cr, Lighter(b.body, 0.1 * k), 3.5);
      }
      cairo_move_to(cr, w / 2, top - 108);
      cairo_line_to(cr, w / 2, 8);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      Circle(cr, w / 2, 10, 6);
      FillInk(cr, kCoral, 2);
      break;
    }
    case kDome: {
      cairo_arc(cr, w / 2, top, (r - l) * 0.3, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      FillInk(cr, b.roof, 3.5);
      cairo_move_to(cr, w / 2, top - (r - l) * 0.3);
      cairo_line_to(cr, w / 2, top - (r - l) * 0.3 - 40);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      Circle(cr, w / 2, top - (r - l) * 0.3 - 44, 9);
      FillInk(cr, kGold, 2.5);
      RoundRect(cr, l - 6, top - 22, r - l + 12, 24, 4);
      FillInk(cr, b.trim, 3);
      break;
    }
  }
}

// A coin sign: gold disc with a star.
void CoinSign(cairo_t* cr, double cx, double cy, double r) {
  Circle(cr, cx, cy, r);
  FillInk(cr, kGold, 3);
  Circle(cr, cx, cy, r * 0.72);
  FillInk(cr, Lighter(kGold, 0.3), 2);
  Star(cr, cx, cy, r * 0.5, r * 0.22, 5, 0);
  FillInk(cr, kOrange, 2);
}

// Fronts are built up from base, and apart from the columned one their doors are capped by gh, so
// a low storey gets shorter doors. The door-and-windows front alone draws from rng; callers run
// UpperFloors first, so what that takes also decides which windows are lit here.
void GroundFloor(cairo_t* cr, const Building& b, double w, double gTop, double base, int id, Rng& rng) {
  double l = kMargin, r = w - kMargin;
  double gh = base - gTop;
  // the band between ground floor and upper floors
  cairo_rectangle(cr, l - 4, gTop - 12, r - l + 8, 16);
  FillInk(cr, b.trim, 3);
  switch (b.ground) {
    case kDoorAndWindows: {
      double dw = 84, dh = std::fmin(gh - 24, 170);
      Door(cr, w / 2 - dw / 2, base - dh, dw, dh, b.accent, 0);
      RoundRect(cr, w / 2 - dw / 2 - 14, base - 10, dw + 28, 10, 2);
      FillInk(cr, Lighter(b.trim, 0.1), 2.5);
      // This is what is left beside the door, less 40 px of air, and at most 70. A picture 300
      // wide gives 142 - 42 - 40 = 60; one 230 wide gives 25, and both windows are left out. They
      // are centred between wall and door.
      double ww = std::fmin(70, (r - l) / 2 - dw / 2 - 40);
      if (ww > 30) {
        Window(cr, l + ((r - l) / 2 - dw / 2 - ww) / 2, base - dh + 10, ww, dh * 0.55, b.trim, rng.Uniform() < 0.4, 0);
        Window(cr, r - ((r - l) / 2 - dw / 2 - ww) / 2 - ww, base - dh + 10, ww, dh * 0.55, b.trim, rng.Uniform() < 0.4, 0);
      }
      break;
    }
    case kShopAwning: {
      double dw = 78, dh = std::fmin(gh - 50, 160);
      double shopL = l + 18, shopR = r - 18;
      // Odd ids have the door on the right, even ones on the left. The display window fills the
      // rest up to 14 px from the door, and the sign hangs on the opposite side, so the tests of
      // id % 2 in this case have to agree.
      double doorX = id % 2 ? shopR - dw - 10 : shopL + 10;
      // display window across the rest of the front
      double wx0 = id % 2 ? shopL : doorX + dw + 14, wx1 = id % 2 ? doorX - 14 : shopR;
      Window(cr, wx0, base - dh + 6, wx1 - wx0, dh - 36, b.trim, true, 3);
      RoundRect(cr, wx0 - 4, base - 30, wx1 - wx0 + 8, 30, 3);
      FillInk(cr, Darker(b.body, 0.15), 2.5);
      Door(cr, doorX, base - dh, dw, dh, b.accent, 1);
      Awning(cr, l - 2, base - dh - 58, r - l + 4, 46, b.accent, kWhite);
      // a hanging sign with an icon per shop
      double sx = id % 2 ? shopL + 44 : shopR - 44, sy = gTop + 14;
      // The sign needs height above the awning. PaintBuilding gives a ground floor of up to 250
      // px, so tall buildings get one; the corner pub, 220 high in CrowdBuilding, does not.
      if (gh > 230) {
        cairo_move_to(cr, sx, gTop);
        cairo_line_to(cr, sx, sy);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        Circle(cr, sx, sy + 28, 30);
        FillInk(cr, kCream, 3);
        if (id == 2) {  // bread loaf
          cairo_save(cr);
          cairo_translate(cr, sx, sy + 30);
          cairo_scale(cr, 20, 12);
          Circle(cr, 0, 0, 1);
          cairo_restore(cr);
          FillInk(cr, Rgb{0.86, 0.58, 0.28}, 2.5);
        } else if (id == 4) {  // cup
          RoundRect(cr, sx - 14, sy + 18, 24, 24, 5);
          FillInk(cr, kWhite, 2.5);
          Circle(cr, sx + 14, sy + 29, 6);
          SetColour(cr, kInk);
          cairo_set_line_width(cr, 2.5);
          cairo_stroke(cr);
        } else {
          Heart(cr, sx, sy + 28, 34);
          FillInk(cr, b.accent, 2.5);
        }
      }
      break;
    }
    case kGlassDoors: {
      double dw = 120, dh = std::fmin(gh - 30, 170);
      Door(cr, w / 2 - dw / 2, base - dh, dw, dh, b.accent, 1);
      double ww = ((r - l) - dw - 60) / 2;
      if (ww > 40) {
        Window(cr, l + 16, base - dh + 8, ww, dh - 40, b.trim, true, 3);
        Window(cr, r - 16 - ww, base - dh + 8, ww, dh - 40, b.trim, true, 3);
      }
      // name band over the entrance
      RoundRect(cr, w / 2 - dw / 2 - 30, base - dh - 44, dw + 60, 34, 8);
      FillInk(cr, Lighter(b.accent, 0.15), 3);
      for (int k = 0; k < 3; ++k) {
        Star(cr, w / 2 - 36 + 36 * k, base - dh - 27, 10, 4.5, 5, 0);
        FillInk(cr, kYellow, 1.5);
      }
      break;
    }
    case kGarage: {
      int doors = (r - l) > 500 ? 2 : 1;
      // The doors split the front after 20 px at both ends and 30 px between them. A front of 600
      // gives two doors of (600 - 40 - 30) / 2 = 265, the second ending 20 px before the wall.
      double gw = ((r - l) - 40 - (doors - 1) * 30) / doors, gdh = std::fmin(gh - 30, 190);
      for (int k = 0; k < doors; ++k) {
        double x = l + 20 + k * (gw + 30);
        RoundRect(cr, x, base - gdh, gw, gdh, 10);
        FillInk(cr, b.accent, 3.5);
        SetColour(cr, Darker(b.accent, 0.3));
        cairo_set_line_width(cr, 2.5);
        for (double y = base - gdh + 24; y < base - 4; y += 24) {
          cairo_move_to(cr, x + 6, y);
          cairo_line_to(cr, x + gw - 6, y);
        }
        cairo_stroke(cr);
        Window(cr, x + 20, base - gdh + 30, gw - 40, 34, b.trim, false, 3);
      }
      break;
    }
    case kColumns: {
      RoundRect(cr, l + 20, base - 24, r - l - 40, 24, 3);
      FillInk(cr, b.trim, 3);
      int n = 5;
      for (int k = 0; k < n; ++k) {
        double x = l + 40 + (r - l - 80) * k / (n - 1);
        cairo_rectangle(cr, x - 16, gTop + 8, 32, gh - 32);
        FillVertical(cr, gTop, kWhite, base, b.trim);
        cairo_rectangle(cr, x - 16, gTop + 8, 32, gh - 32);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      Door(cr, w / 2 - 45, base - 170, 90, 146, b.accent, 2);
      break;
    }
    case kMarquee: {
      // The 80 px kept back from gh are for the board: it starts 78 px above the door, so even
      // when the cap applies its top stays 2 px below gTop.
      double dw = 140, dh = std::fmin(gh - 80, 150);
      Door(cr, w / 2 - dw / 2, base - dh, dw, dh, Rgb{0.80, 0.22, 0.30}, 1);
      // the marquee: a lit board with bulbs and stars
      double my = base - dh - 78;
      RoundRect(cr, l + 10, my, r - l - 20, 62, 8);
      FillInk(cr, b.accent, 3.5);
      RoundRect(cr, l + 26, my + 12, r - l - 52, 38, 6);
      FillInk(cr, kWhite, 2.5);
      for (int k = 0; k < 5; ++k) {
        Star(cr, l + 70 + (r - l - 140) * k / 4, my + 31, 14, 6, 5, 0);
        FillInk(cr, k % 2 ? kCoral : kPurple, 2);
      }
      for (double x = l + 16; x < r - 12; x += 22) {
        Circle(cr, x, my + 4, 5);
        FillInk(cr, kYellow, 1.5);
      }
      Window(cr, l + 18, base - dh + 10, 70, dh - 30, b.trim, true, 1);
      Window(cr, r - 88, base - dh + 10, 70, dh - 30, b.trim, true, 1);
      break;
    }
    case kArches: {
      int n = (r - l) > 600 ? 3 : 1;
      // Three arches with 30 px between them fill the front to 40 px from both walls: a front of
      // 680 gives arches of 180, and 3 * 180 + 60 = 600. In the loop n / 2 is the middle arch, 1
      // of three or 0 of one, and it gets the accent colour.
      double aw = n == 1 ? 170 : (r - l - 80) / 3 - 20, ah = std::fmin(gh - 20, 220);
      for (int k = 0; k < n; ++k) {
        double cx = n == 1 ? w / 2 : l + 40 + (aw + 30) * k + aw / 2;
        Door(cr, cx - aw / 2, base - ah, aw, ah, k == n / 2 ? b.accent : Lighter(b.body, 0.3), 2);
      }
      if (id == 0) {  // the exit: an arrow over the door pointing down into it
        BlockArrow(cr, w / 2, base - ah - 110, 80, 22, 50, M_PI / 2);
        FillInk(cr, kWhite, 3);
      }
      break;
    }
    case kTiers: break;  // the grandstand draws its own front
  }
}

// The wall between top and the ground floor's band is cut into whole floors, which are stretched
// to fill it. A window takes one number from rng, so a change to floors or columns also shifts the
// numbers GroundFloor reads afterwards from the same rng.
void UpperFloors(cairo_t* cr, const Building& b, double w, double top, double gTop, int id, Rng& rng) {
  if (b.cols <= 0) return;
  double l = kMargin, r = w - kMargin;
  double floorH = (id == 7 || id == 19) ? 118 : 150;
  // The cast rounds down, so no floor is lower than floorH: 500 px give 3 floors of about 167, or
  // with 118 they give 4 of 125. Less than one floor's height gives 0, and the return below also
  // prevents a division by zero.
  int floors = static_cast<int>((gTop - 12 - top) / floorH);
  if (floors <= 0) return;
  double fh = (gTop - 12 - top) / floors;
  double colW = (r - l) / b.cols;
  for (int f = 0; f < floors; ++f) {
    double y = top + f * fh;
    for (int c = 0; c < b.cols; ++c) {
      double ww = std::fmin(colW * 0.56, 96), wh = fh * 0.56;
      double x = l + colW * (c + 0.5) - ww / 2;
      bool lit = rng.Uniform() < 0.3;
      if (id == 7) {  // the glass tower: full-width panes
        Window(cr, l + colW * c + 8, y + 10, colW - 16, fh - 20, b.trim, lit, 3);
        continue;
      }
      // The window is 56 percent of the floor's height and starts 22 percent down, which leaves
      // the same 22 percent beneath it for a balcony or flower box.
      Window(cr, x, y + fh * 0.22, ww, wh, b.trim, lit, b.winStyle);
      if (id == 3 && c != 1) {  // balconies
        RoundRect(cr, x - 10, y + fh * 0.22 + wh - 16, ww + 20, 26, 3);
        FillInk(cr, Lighter(b.body, 0.4), 3);
      }
      if (id == 9 || id == 6) {  // flower boxes
        RoundRect(cr, x - 4, y + fh * 0.22 + wh + 2, ww + 8, 14, 3);
        FillInk(cr, Rgb{0.62, 0.40, 0.28}, 2.5);
        for (int k = 0; k < 4; ++k) {
          Circle(cr, x + 6 + k * (ww - 12) / 3, y + fh * 0.22 + wh, 6);
          FillInk(cr, k % 2 ? kPink : kYellow, 1.5);
        }
      }
    }
  }
  if (id == 23) {  // the clock near the top
    double cy = top + 90, cr0 = std::fmin(80, (r - l) * 0.28);
    Circle(cr, w / 2, cy, cr0 + 10);
    FillInk(cr, b.trim, 3.5);
    Circle(cr, w / 2, cy, cr0);
    FillInk(cr, kCream, 3);
    for (int k = 0; k < 12; ++k) {
      double a = k * M_PI / 6;
      Circle(cr, w / 2 + std::cos(a) * cr0 * 0.82, cy + std::sin(a) * cr0 * 0.82, 4);
      SetColour(cr, kInk);
      cairo_fill(cr);
    }
    cairo_move_to(cr, w / 2, cy);
    cairo_line_to(cr, w / 2, cy - cr0 * 0.7);
    cairo_move_to(cr, w / 2, cy);
    cairo_line_to(cr, w / 2 + cr0 * 0.45, cy + cr0 * 0.2);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
}

// Pennants on a pole at x reaching from the roof at y up to the top.
void FlagPole(cairo_t* cr, double x, double yRoof, double yTop, Rgb flag) {
  cairo_move_to(cr, x, yRoof);
  cairo_line_to(cr, x, yTop);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The pennant reaches 46 px to the right of the pole, so the poles near the right-hand wall are
  // placed 60 px or more inside it.
  cairo_move_to(cr, x + 2, yTop + 2);
  cairo_line_to(cr, x + 46, yTop + 16);
  cairo_line_to(cr, x + 2, yTop + 30);
  cairo_close_path(cr);
  FillInk(cr, flag, 2.5);
}

// The roof parapet of a crowd building: a rail the crowd stands behind.
void Parapet(cairo_t* cr, double l, double r, double y, Rgb trim, Rgb accent) {
  // The callers start the facade 24 or 26 px below y, so this 30 px rail covers its upper edge.
  // They paint the rail last, which also hides the feet of the flag poles at y + 4.
  RoundRect(cr, l - 6, y, r - l + 12, 30, 5);
  FillInk(cr, trim, 3.5);
  for (double x = l + 16; x < r - 10; x += 38) {
    RoundRect(cr, x, y + 8, 20, 14, 3);
    FillInk(cr, accent, 2);
  }
}

// Groups 13 and 21 have a branch of their own and return from it; 15 and 16 share the code at the
// end, where a further kParapet row would be drawn like 16. roofY is the rail's top, with the
// facade starting a little below, whereas PaintBuilding takes roofH as the facade's own top.
void CrowdBuilding(cairo_t* cr, const Building& b, const Cell& c, Rng& rng) {
  double w = c.w, base = c.h - kBuildingFoot, l = kMargin, r = w - kMargin;
  double roofY = b.roofH;
  if (c.group == 13) {
    // hotel: a tower on the left, the terrace on the lower right part
    double towerR = 196;
    double towerTop = 60;
    Facade(cr, l, roofY + 26, r, base, b.body);
    Facade(cr, l, towerTop, towerR, base, Darker(b.body, 0.08));
    RoundRect(cr, l - 6, towerTop - 24, towerR - l + 12, 26, 4);
    FillInk(cr, b.trim, 3);
    // a sign on the tower: a star
    Circle(cr, (l + towerR) / 2, towerTop + 60, 36);
    FillInk(cr, b.accent, 3);
    Star(cr, (l + towerR) / 2, towerTop + 60, 24, 10, 5, 0);
    FillInk(cr, kWhite, 2);
    // With a roofH of 232 this runs once, for y 180, and makes two windows. They take their
    // numbers from rng before UpperFloors does.
    for (double y = towerTop + 120; y < roofY - 20; y += 110)
      for (int k = 0; k < 2; ++k) Window(cr, l + 26 + k * 86, y, 58, 70, b.trim, rng.Uniform() < 0.4, 0);
    double gTop = base - 230;
    Building lower = b;
    lower.cols = 2;
    UpperFloors(cr, lower, w, roofY + 40, gTop, c.group, rng);
    GroundFloor(cr, b, w, gTop, base, c.group, rng);
    Parapet(cr, towerR + 2, r, roofY, b.trim, b.accent);
    return;
  }
  if (c.group == 21) {
    // grandstand: tiers rising to the back, a rail in front of the crowd
    Facade(cr, l, roofY + 24, r, base, b.body);
    for (int k = 0; k < 4; ++k) {
      double y = roofY + 50 + k * 66;
      cairo_rectangle(cr, l + 8, y, r - l - 16, 22);
      FillInk(cr, k % 2 ? b.trim : Lighter(b.trim, 0.35), 3);
    }
    // entry gaps with steps
    for (int k = 0; k < 2; ++k) {
      // Gap 1 starts 90 px before the wall because it is 60 wide, which leaves the same 30 px
      // margin as on the left. Being painted after the tiers, the gaps cut through them.
      double x = k ? r - 90 : l + 30;
      RoundRect(cr, x, base - 120, 60, 120, 6);
      FillInk(cr, Darker(b.trim, 0.25), 3);
      for (double y = base - 100; y < base; y += 20) {
        cairo_move_to(cr, x + 6, y);
        cairo_line_to(cr, x + 54, y);
      }
      SetColour(cr, kWhite, 0.5);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    FlagPole(cr, l + 14, roofY + 4, 6, kCoral);
    FlagPole(cr, r - 60, roofY + 4, 6, kYellow);
    Parapet(cr, l, r, roofY, b.trim, kWhite);
    return;
  }
  // fan hall (15) and corner pub (16): flat roofs at roofY
  Facade(cr, l, roofY + 24, r, base, b.body);
  // The heights are fixed here, 250 for the hall and 220 for the pub, and do not follow the 42
  // percent rule of PaintBuilding.
  double gTop = base - (c.group == 15 ? 250 : 220);
  UpperFloors(cr, b, w, roofY + 44, gTop, c.group, rng);
  if (c.group == 15) {
    // a big banner between the floors: a heart and two stars
    RoundRect(cr, w / 2 - 110, roofY + 48, 220, 64, 12);
    FillInk(cr, b.accent, 3.5);
    Heart(cr, w / 2, roofY + 82, 56);
    FillInk(cr, kWhite, 3);
    Star(cr, w / 2 - 72, roofY + 80, 18, 8, 5, 0);
    FillInk(cr, kYellow, 2);
    Star(cr, w / 2 + 72, roofY + 80, 18, 8, 5, 0);
    FillInk(cr, kYellow, 2);
    FlagPole(cr, l + 24, roofY + 4, 6, kCoral);
    FlagPole(cr, r - 70, roofY + 4, 6, kTeal);
  } else {
    FlagPole(cr, r - 64, roofY + 4, 10, kYellow);
  }
  GroundFloor(cr, b, w, gTop, base, c.group, rng);
  Parapet(cr, l, r, roofY, b.trim, b.accent);
}

}  // namespace

// The order matters: pavement, roof, facade, then what sits on the wall. Crowd buildings branch
// off after the pavement. For the others gTop is the line where UpperFloors and GroundFloor meet.
// c.group must be 0 to 24, as it indexes the table directly.
void PaintBuilding(cairo_t* cr, const Cell& c) {
  const Building& b = kBuildings[c.group];
  // The seed depends on the group alone, 9932 for group 3, so a building keeps the same lit
  // windows whenever it is painted.
  Rng rng(static_cast<uint32_t>(7001 + c.group * 977));
  Pavement(cr, c.w, c.h);
  if (b.roofKind == kParapet) {
    CrowdBuilding(cr, b, c, rng);
    return;
  }
  double w = c.w, base = c.h - kBuildingFoot;
  double top = b.roofH;
  // The ground floor is 42 percent of the facade, but at most 250 px: a facade of 500 gets 210,
  // and one of 700 is held at 250. It is worked out before top is moved for the department store,
  // so that sign does not shrink it.
  double gTop = base - std::fmin(250, (base - top) * 0.42);
  if (b.roofKind == kTurret) {
    // the turret's shaft runs down the whole right corner
    Facade(cr, kMargin, top, w - kMargin, base, b.body);
  }
  DrawRoof(cr, b, w, top, c.group);
  Facade(cr, kMargin, top, w - kMargin, base, b.body);
  if (b.roofKind == kTurret) {
    cairo_rectangle(cr, w - kMargin - 150, top, 150, gTop - top);
    SetColour(cr, Lighter(b.body, 0.15));
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  if (b.roofKind == kFlat || b.roofKind == kDome) {
    // This is the same rail as in DrawRoof, painted again because the facade came after it and
    // covered its lowest 2 px.
    RoundRect(cr, kMargin - 6, top - 22, w - 2 * kMargin + 12, 24, 4);
    FillInk(cr, b.trim, 3);
  }
  if (c.group == 20) {  // department store: a sign band under the cornice
    RoundRect(cr, 40, top + 14, w - 80, 56, 10);
    FillInk(cr, b.accent, 3.5);
    for (int k = 0; k < 5; ++k) {
      Circle(cr, 100 + (w - 200) * k / 4, top + 42, 16);
      FillInk(cr, k % 2 ? kYellow : kWhite, 2.5);
    }
    // The sign band ends 14 + 56 = 70 px below the old top, so the windows start under it.
    top += 70;
  }
  if (c.group == 19) {  // slim block: an antenna on the roof
    cairo_move_to(cr, w * 0.7, top - 22);
    cairo_line_to(cr, w * 0.7, 4);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  double upperTop = top + (b.roofKind == kFlat ? 16 : 10);
  if (c.group == 23) upperTop += 190;  // room for the clock
  UpperFloors(cr, b, w, upperTop, gTop, c.group, rng);
  if (c.group == 0) {
    // coin sign high on the facade and the outlet hatch the dispenser pops out of
    CoinSign(cr, w / 2 - 120, top + 80, 46);
    // Frame and opening are both centred on this point, being offset by half their size, 60 by 52
    // and 44 by 36. The point itself comes from the outlet constants, so the hatch follows them.
    double hx = w / 2 + kCoinOutletDx, hy = base - kCoinOutletRise;
    RoundRect(cr, hx - 60, hy - 52, 120, 104, 20);
    FillInk(cr, Darker(b.body, 0.3), 3.5);
    RoundRect(cr, hx - 44, hy - 36, 88, 72, 14);
    FillInk(cr, Rgb{0.16, 0.18, 0.26}, 3);
  }
  GroundFloor(cr, b, w, gTop, base, c.group, rng);
}

// ---- crowd strips ----

void PaintCrowd(cairo_t* cr, const Cell& c) {
  // People in two rows; every frame of the 4-frame loop raises other arms and
  // hops other people, so the strip reads as a cheering crowd at 15 fps.
  Rng rng(static_cast<uint32_t>(9100 + c.group * 31));
  // The factors 10, 5 and 4 in the loop are the lengths of these three tables and must change with
  // them. They count on Uniform() staying below 1, as a full 1 would index past the end.
  static const Rgb shirts[] = {kCoral, kBlue, kYellow, kGreen, kPurple, kOrange, kTeal, kPink, kRed, kSky};
  static const Rgb hairs[] = {{0.20, 0.16, 0.14}, {0.45, 0.28, 0.16}, {0.92, 0.78, 0.40}, {0.62, 0.30, 0.20}, {0.30, 0.30, 0.36}};
  static const Rgb skins[] = {{1.0, 0.86, 0.74}, {0.93, 0.74, 0.58}, {0.74, 0.52, 0.38}, {0.98, 0.80, 0.66}};
  // The back row is painted first, with its feet set higher, so the taller front row overlaps it.
  double feetBack = c.h - kCrowdFeetHidden - 8, feetFront = c.h - 4;
  for (int row = 0; row < 2; ++row) {
    double size = row == 0 ? 110 : 124;
    double pitch = row == 0 ? 46 : 52;
    double start = row == 0 ? 26 : 46;
    for (double x = start; x < c.w - 18; x += pitch) {
      // Six numbers are taken per person whatever the frame, and c.index is not in the seed, so
      // the four frames show the same people in the same places. A draw made for just some frames
      // would turn everyone after it into someone else.
      int shirt = static_cast<int>(rng.Uniform() * 10);
      int hair = static_cast<int>(rng.Uniform() * 5);
      int skin = static_cast<int>(rng.Uniform() * 4);
      int phase = static_cast<int>(rng.Uniform() * 4);
      int style = static_cast<int>(rng.Uniform() * 3);  // 0 both arms, 1 wave, 2 clap
      int f = (c.index + phase) % 4;
      // f is the person's own frame, so phase 3 at index 2 gives 5 % 4 = 1. Over f 0 to 3 the arms
      // go 1, 1, 0.55, 0.55 for style 0, then 0.6, 1, 0.6, 1 for style 1, and 0.35, 0.7, 0.35, 0.7
      // for style 2.
      double lift = style == 0 ? (f < 2 ? 1.0 : 0.55) : style == 1 ? 0.6 + 0.4 * (f % 2) : (f % 2 ? 0.7 : 0.35);
      // The hop falls 14, 6, 0 over f 0 to 2 and starts up again with 4 at f 3; styles 1 and 2 hop
      // 0.6 as high, so 8.4 at most.
      double hop = (f == 0 ? 14 : f == 1 ? 6 : f == 3 ? 4 : 0) * (style == 0 ? 1.0 : 0.6);
      double jitter = rng.Range(-4, 4);
      Person(cr, x + jitter, row == 0 ? feetBack : feetFront, size, shirts[shirt], hairs[hair], skins[skin], lift, hop);
      if (style == 1 && f % 2 == 0) {  // a little flag waved by some
        // The flag's place includes the person's jitter, hop and size, so it moves along with the
        // body.
        double fx = x + jitter + size * 0.3, fy = (row == 0 ? feetBack : feetFront) - hop - size * 0.98;
        cairo_move_to(cr, fx, fy + 40);
        cairo_line_to(cr, fx, fy);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + 30, fy + 8);
        cairo_line_to(cr, fx, fy + 18);
        cairo_close_path(cr);
        // Three places on in a table of ten is never the shirt's own entry, so the flag stands out
        // from it; shirt 8 gives 11 % 10 = 1.
        FillInk(cr, shirts[(shirt + 3) % 10], 2);
      }
    }
  }
}

}  // namespace datagen::world
