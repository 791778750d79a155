// Hats (cache folder 6): drawn over the shared head shape and anchored at the
// neck, like the heads, so any hat sits on any head.
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

// Draws each hat from one table row and writes it as a picture with a matching list line.
// WriteHats prepares a canvas with its origin on the neck anchor and hands the row to DrawHat,
// which picks a drawing by type and builds it from shared shapes such as Dome, Flower and Star.
// Later shapes cover earlier ones, so the order of the drawing steps within a hat decides which
// part lies in front.
enum HatType { kBand, kCap, kBeanie, kTopHat, kSunHat, kCrown, kBeret, kCone, kHelmet, kChef, kFlowers, kBow,
               kWizard, kBucket, kEars, kLongEars, kVisor };

// The role of the trim colour depends on the type: it paints the knob of a headband, the brim of a
// cap, the ribbon of a top hat and the middle gem of a crown.
struct HatRow {
  const char* key;
  HatType type;
  Rgb main, trim;
  int price;
  const char* shows;
};

// Hat 6 is the new game's hat; presets use hats 0, 1, 5, 6, 9, 16, 19, 25 and 27.
const HatRow kHats[] = {
    {"cxapelo00", kBand, Hex(0xe25d5d), Hex(0xffffff), 0, "red headband"},
    {"cxapelo01", kCap, Hex(0x3a78c2), Hex(0xf2f2f2), 0, "blue cap"},
    {"cxapelo02", kBeanie, Hex(0x55a06b), Hex(0xf3e9c9), 0, "green beanie"},
    {"cxapelo03", kTopHat, Hex(0x35303d), Hex(0xc0474f), 200, "black top hat"},
    {"cxapelo04", kSunHat, Hex(0xe9cf8a), Hex(0xd1603d), 0, "straw sun hat"},
    {"cxapelo05", kCrown, Hex(0xf2c14e), Hex(0x4fb0d9), 300, "golden crown"},
    {"cxapelo06", kCap, Hex(0xf09a3e), Hex(0x3b4a6b), 0, "orange cap"},
    {"cxapelo07", kBeret, Hex(0x8c3b55), Hex(0x8c3b55), 0, "wine beret"},
    {"cxapelo08", kCone, Hex(0x7fc8e8), Hex(0xf7d154), 0, "party cone"},
    {"cxapelo09", kHelmet, Hex(0xf2f2f2), Hex(0xd94f4f), 0, "white helmet"},
    {"cxapelo10", kChef, Hex(0xfbfbf7), Hex(0xdcdcd2), 0, "chef's hat"},
    {"cxapelo11", kFlowers, Hex(0x78b85a), Hex(0xf49ac1), 0, "flower ring"},
    {"cxapelo12", kBow, Hex(0xe6608a), Hex(0xffd0df), 0, "pink bow"},
    {"cxapelo13", kWizard, Hex(0x4d4a9e), Hex(0xf6d365), 250, "star wizard hat"},
    {"cxapelo14", kBucket, Hex(0xc9b18a), Hex(0x8a6f4d), 0, "sand bucket hat"},
    {"cxapelo15", kEars, Hex(0x3c3440), Hex(0xf3a5b5), 0, "cat ears"},
    {"cxapelo16", kVisor, Hex(0x2fa58f), Hex(0xffffff), 0, "teal visor"},
    {"cxapelo17", kBeanie, Hex(0xd9534f), Hex(0xffffff), 0, "red beanie"},
    {"cxapelo18", kTopHat, Hex(0x6b4f8f), Hex(0xf2c14e), 200, "violet top hat"},
    {"cxapelo19", kSunHat, Hex(0xf6f1e3), Hex(0x4a8fcf), 0, "white sun hat"},
    {"cxapelo20", kCrown, Hex(0xd8dde3), Hex(0xe25d8a), 300, "silver crown"},
    {"cxapelo21", kBeret, Hex(0x2f5d8a), Hex(0x2f5d8a), 0, "navy beret"},
    {"cxapelo22", kCone, Hex(0xf49ac1), Hex(0x8fd17a), 0, "pink party cone"},
    {"cxapelo23", kHelmet, Hex(0x3b4a6b), Hex(0xf2c14e), 0, "navy helmet"},
    {"cxapelo24", kBow, Hex(0x4a8fcf), Hex(0xcfe6fb), 0, "blue bow"},
    {"cxapelo25", kWizard, Hex(0x2c6e5a), Hex(0xf2f2f2), 250, "forest wizard hat"},
    {"cxapelo26", kBucket, Hex(0x6aa3c9), Hex(0x3b6d8f), 0, "denim bucket hat"},
    {"cxapelo27", kLongEars, Hex(0xf3e9d8), Hex(0xf3a5b5), 0, "bunny ears"},
    {"cxapelo28", kFlowers, Hex(0x5a9e48), Hex(0xf7e05c), 0, "daisy ring"},
    {"cxapelo29", kChef, Hex(0xfff4d6), Hex(0xe25d5d), 0, "baker's hat"},
};

const double X = kHeadCX, Y = kHeadCY;  // head middle
// This comes to -40 - 51 = -91 from the neck. As y grows downward, kTop - 70 lies 70 pixels above
// the skull and kTop + 10 lies on the forehead side of it.
const double kTop = Y - kHeadRY;       // top of the skull

// A dome that hugs the skull down to `down` pixels below the top.
void Dome(cairo_t* cr, double down, double grow, Rgb c) {
  // `grow` widens the dome beyond the skull on each side, and a negative value narrows it. The
  // curve stays well below its control points: the cap's 28 and 3 put the peak about 12 pixels
  // above kTop, which is where its button sits. The hem ends 4 pixels higher at the front than at
  // the back.
  cairo_move_to(cr, X - kHeadRX - grow, kTop + down);
  cairo_curve_to(cr, X - kHeadRX - grow, kTop - 22 - grow, X + kHeadRX + grow, kTop - 22 - grow,
                 X + kHeadRX + grow, kTop + down - 4);
  cairo_curve_to(cr, X + 20, kTop + down + 4, X - 20, kTop + down + 4, X - kHeadRX - grow, kTop + down);
  cairo_close_path(cr);
  paint::FillOutlined(cr, c);
}

void Flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
  // The petals are gathered in one path and painted together, which needs EllipsePath to add to
  // the path instead of replacing it. With r = 7 their centres are about 8.2 apart and their
  // radius is 5.25, so neighbours overlap.
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * M_PI / 5;
    paint::EllipsePath(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75, r * 0.75);
  }
  paint::FillOutlined(cr, petal, 2);
  paint::EllipsePath(cr, x, y, r * 0.55, r * 0.55);
  paint::FillOutlined(cr, Hex(0xf7d154), 1.5);
}

// Only builds the path; the caller must fill it. The points alternate between r and 0.45 r,
// starting with a tip at the top.
void Star(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// The switch has no default, so a new type without a case here would yield an empty picture.
void DrawHat(cairo_t* cr, const HatRow& h) {
  switch (h.type) {
    case kBand:
      // Angles turn clockwise on the picture, so 1.08 to 1.92 pi runs from back to front over the
      // top of the head. The wide ink stroke under the narrower coloured one leaves a rim of (13 -
      // 8) / 2 = 2.5 pixels on each side.
      cairo_arc(cr, X, Y + 2, kHeadRX + 1, M_PI * 1.08, M_PI * 1.92);
      paint::Stroke(cr, paint::Ink(h.main), 13);
      cairo_arc(cr, X, Y + 2, kHeadRX + 1, M_PI * 1.08, M_PI * 1.92);
      paint::Stroke(cr, h.main, 8);
      paint::EllipsePath(cr, X - 30, Y - 40, 8, 8);
      paint::FillOutlined(cr, h.trim, 2);
      break;
    case kCap:
      Dome(cr, 28, 3, h.main);
      paint::EllipsePath(cr, X + 58, kTop + 26, 30, 7);  // brim, forward
      paint::FillOutlined(cr, h.trim);
      paint::EllipsePath(cr, X, kTop - 14, 6, 4);
      paint::FillOutlined(cr, h.trim, 2);
      break;
    case kBeanie:
      Dome(cr, 30, 4, h.main);
      // The cuff is 2 x 49 + 12 = 110 pixels wide against the dome's 106. It comes after the dome
      // so that it hides the hem.
      paint::RoundRectPath(cr, X - kHeadRX - 6, kTop + 18, 2 * kHeadRX + 12, 16, 7);
      paint::FillOutlined(cr, paint::Darker(h.main, 0.12));
      paint::EllipsePath(cr, X - 4, kTop - 22, 11, 11);
      paint::FillOutlined(cr, h.trim);
      break;
    case kTopHat:
      paint::RoundRectPath(cr, X - 30, kTop - 70, 64, 80, 6);
      paint::FillOutlined(cr, h.main);
      cairo_rectangle(cr, X - 30, kTop - 10, 64, 12);
      paint::FillOutlined(cr, h.trim, 2.5);
      // The brim comes last and covers the lower edges of both the crown and the ribbon. Its
      // centre, X + 2, is the middle of the 64-pixel crown.
      paint::EllipsePath(cr, X + 2, kTop + 8, 56, 9);
      paint::FillOutlined(cr, h.main);
      break;
    case kSunHat:
      // Here the brim goes first, as the dome has to stand on top of it; the ribbon then covers
      // the dome's lower part.
      paint::EllipsePath(cr, X + 4, kTop + 16, 82, 14);
      paint::FillOutlined(cr, h.main);
      Dome(cr, 18, -4, h.main);
      cairo_rectangle(cr, X - 42, kTop + 2, 84, 9);
      paint::FillOutlined(cr, h.trim, 2.5);
      break;
    case kCrown: {
      cairo_move_to(cr, X - 34, kTop + 12);
      // These are x and y pairs relative to (X, kTop): three spikes with two dips between them,
      // then the lower front corner. Closing the path draws the base.
      const double zig[] = {-34, -30, -18, -8, 0, -36, 18, -8, 36, -30, 36, 12};
      for (int i = 0; i < 6; ++i) cairo_line_to(cr, X + zig[2 * i], kTop + zig[2 * i + 1]);
      cairo_close_path(cr);
      paint::FillOutlined(cr, h.main);
      paint::EllipsePath(cr, X, kTop, 6, 6);
      paint::FillOutlined(cr, h.trim, 2);
      paint::EllipsePath(cr, X - 22, kTop + 2, 4, 4);
      paint::EllipsePath(cr, X + 22, kTop + 2, 4, 4);
      paint::FillOutlined(cr, paint::Hex(0xe25d5d), 1.5);
      break;
    }
    case kBeret: {
      const double p[] = {X - 50, kTop + 14, X - 30, kTop - 16, X + 20, kTop - 20, X + 58, kTop + 2, X + 20, kTop + 18};
      paint::BlobPath(cr, p, 5);
      paint::FillOutlined(cr, h.main);
      cairo_move_to(cr, X + 6, kTop - 18);
      cairo_line_to(cr, X + 10, kTop - 30);
      paint::Stroke(cr, paint::Ink(h.main), 4);
      break;
    }
    case kCone:
      cairo_move_to(cr, X - 30, kTop + 10);
      cairo_line_to(cr, X - 4, kTop - 72);
      cairo_line_to(cr, X + 30, kTop + 8);
      cairo_close_path(cr);
      paint::FillOutlined(cr, h.main);
      for (int i = 0; i < 3; ++i) {
        // Each stripe lies 24 pixels above the last and is 16 shorter, 50, 34 and 18 across, to
        // follow the narrowing cone.
        double y = kTop - 8 - 24 * i;
        cairo_move_to(cr, X - 26 + 8 * i, y + 6);
        cairo_line_to(cr, X + 24 - 8 * i, y);
      }
      paint::Stroke(cr, h.trim, 6);
      paint::EllipsePath(cr, X - 4, kTop - 74, 9, 9);
      paint::FillOutlined(cr, h.trim);
      break;
    case kHelmet:
      Dome(cr, 36, 6, h.main);
      cairo_move_to(cr, X - 10, kTop - 26);
      cairo_curve_to(cr, X + 10, kTop - 22, X + 30, kTop - 10, X + 40, kTop + 6);
      paint::Stroke(cr, h.trim, 9);
      paint::Shine(cr, X - 16, kTop - 8, 14, 6, 0.45);
      break;
    case kChef: {
      const double p[] = {X - 36, kTop + 4, X - 48, kTop - 40, X - 20, kTop - 66, X + 14, kTop - 70,
                          X + 46, kTop - 46, X + 38, kTop + 2};
      paint::BlobPath(cr, p, 6);
      paint::FillOutlined(cr, h.main);
      // The band is drawn after the puffy top to hide its lower edge.
      paint::RoundRectPath(cr, X - 38, kTop - 2, 78, 18, 5);
      paint::FillOutlined(cr, h.trim);
      break;
    }
    case kFlowers:
      cairo_arc(cr, X, Y + 4, kHeadRX + 2, M_PI * 1.05, M_PI * 1.95);
      paint::Stroke(cr, h.main, 6);
      for (int i = 0; i < 5; ++i) {
        // The flowers sit at 1.12 to 1.88 pi, with the third at 1.5 pi, the very top. Their centre
        // and radius repeat those of the green arc above, so the two must change together.
        double a = M_PI * (1.12 + 0.19 * i);
        Flower(cr, X + (kHeadRX + 2) * std::cos(a), Y + 4 + (kHeadRX + 2) * std::sin(a), 7, h.trim);
      }
      break;
    case kBow: {
      double bx = X - 14, by = kTop + 2;
      const double l[] = {bx, by, bx - 34, by - 24, bx - 38, by + 10};
      const double r[] = {bx, by, bx + 30, by - 28, bx + 36, by + 6};
      paint::BlobPath(cr, l, 3);
      paint::FillOutlined(cr, h.main);
      paint::BlobPath(cr, r, 3);
      paint::FillOutlined(cr, h.main);
      // Both loops meet at (bx, by), and the knot drawn last covers that joint.
      paint::EllipsePath(cr, bx, by - 4, 10, 10);
      paint::FillOutlined(cr, h.trim);
      break;
    }
    case kWizard:
      paint::EllipsePath(cr, X + 4, kTop + 12, 70, 12);
      paint::FillOutlined(cr, h.main);
      cairo_move_to(cr, X - 38, kTop + 10);
      // The tip bends back to X - 54 and rises to kTop - 86, or -177. The canvas reaches 182
      // pixels above the anchor, so only 5 are left for the outline and any taller hat.
      cairo_curve_to(cr, X - 20, kTop - 50, X - 30, kTop - 76, X - 54, kTop - 86);
      cairo_curve_to(cr, X - 4, kTop - 76, X + 20, kTop - 40, X + 42, kTop + 8);
      cairo_close_path(cr);
      paint::FillOutlined(cr, h.main);
      Star(cr, X - 2, kTop - 28, 13);
      paint::FillOutlined(cr, h.trim, 2);
      break;
    case kBucket:
      cairo_move_to(cr, X - 36, kTop + 4);
      cairo_line_to(cr, X - 28, kTop - 28);
      cairo_curve_to(cr, X - 10, kTop - 34, X + 14, kTop - 34, X + 32, kTop - 28);
      cairo_line_to(cr, X + 40, kTop + 4);
      cairo_close_path(cr);
      paint::FillOutlined(cr, h.main);
      // The brim follows the crown and overlaps its bottom 4 pixels, hiding the straight edge
      // there.
      cairo_move_to(cr, X - 62, kTop + 22);
      cairo_line_to(cr, X - 40, kTop);
      cairo_line_to(cr, X + 44, kTop);
      cairo_line_to(cr, X + 68, kTop + 22);
      cairo_curve_to(cr, X + 30, kTop + 14, X - 24, kTop + 14, X - 62, kTop + 22);
      cairo_close_path(cr);
      paint::FillOutlined(cr, h.trim);
      break;
    case kEars:
    case kLongEars:
      for (int i = 0; i < 2; ++i) {
        // The ears stand at X - 26 and X + 14. The terms with i tilt them apart: the long ears'
        // tips shift 8 pixels back for the first and 2 forward for the second.
        double ex = X - 26 + 40 * i, ey = kTop + 4;
        if (h.type == kLongEars) {
          paint::CapsulePath(cr, ex, ey, 11, ex - 8 + 10 * i, ey - 62, 13);
          paint::FillOutlined(cr, h.main);
          paint::CapsulePath(cr, ex, ey - 6, 5, ex - 8 + 10 * i, ey - 58, 7);
          paint::FillFlat(cr, h.trim);
        } else {
          cairo_move_to(cr, ex - 16, ey + 4);
          cairo_line_to(cr, ex - 4 + 6 * i, ey - 36);
          cairo_line_to(cr, ex + 16, ey);
          cairo_close_path(cr);
          paint::FillOutlined(cr, h.main);
          cairo_move_to(cr, ex - 8, ey);
          cairo_line_to(cr, ex - 3 + 6 * i, ey - 24);
          cairo_line_to(cr, ex + 8, ey - 2);
          cairo_close_path(cr);
          paint::FillFlat(cr, h.trim);
        }
      }
      // The hair band is stroked after both ears so that it runs across their feet.
      cairo_arc(cr, X, Y + 2, kHeadRX + 1, M_PI * 1.1, M_PI * 1.9);
      paint::Stroke(cr, paint::Darker(h.main, 0.2), 7);
      break;
    case kVisor:
      // The arc starts at 1.0 pi, level with its centre, so the strap reaches a little lower at
      // the back than at the front.
      cairo_arc(cr, X, Y + 2, kHeadRX + 1, M_PI * 1.0, M_PI * 1.95);
      paint::Stroke(cr, paint::Ink(h.main), 13);
      cairo_arc(cr, X, Y + 2, kHeadRX + 1, M_PI * 1.0, M_PI * 1.95);
      paint::Stroke(cr, h.main, 8);
      paint::EllipsePath(cr, X + 60, Y - 30, 26, 7);
      paint::FillOutlined(cr, h.main);
      break;
  }
}

}  // namespace

std::vector<std::string> WriteHats(const Options& opt) {
  std::vector<std::string> lines;
  int k = 0;
  for (const HatRow& row : kHats) {
    Canvas c(kHatCanvas.w, kHatCanvas.h);
    BeginPiece(c, kHatCanvas);
    DrawHat(c.cr(), row);
    c.Save(opt, paint::CachePath(6, k));
    // The numbers are the anchor and then the price, so the black top hat becomes
    // cxapelo03.92.182.200.png. The picture number is the row's position, not the digits in the
    // key, so inserting a row would renumber the hats after it.
    lines.push_back(DottedName(row.key, {kHatCanvas.ax, kHatCanvas.ay, row.price}));
    ++k;
  }
  return lines;
}

}  // namespace datagen::body
