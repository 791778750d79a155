// Shoes (cache folder 8): painted over the shin picture with the shin's anchor
// (the knee). The height field is the sole under the bare foot's sole line, in
// the game's ground units; the picture's sole is drawn that thick, so a shoe
// lifts the figure by exactly what it shows.
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

// The type decides the shaft height, the build of the sole and the details on the upper; colours
// and sole height come from the row.
enum ShoeType { kSneaker, kBoot, kSandal, kRainBoot, kLoafer, kPlatform, kSlipper, kHighTop };

// A row's position in kShoes is its picture number and its line in the list, so moving or
// inserting rows changes what the presets wear.
struct ShoeRow {
  const char* key;
  ShoeType type;
  Rgb upper, sole;
  // Used twice: DrawShoe turns it into the thickness of the sole, and the list hands it to
  // DrawFigure, which lifts the body by it.
  int height;
  int price;
  const char* shows;
};

// Shoes 15 are the new game's; presets use shoes 0, 1, 3, 4, 9, 15, 19 and 24.
const ShoeRow kShoes[] = {
    {"sxuoj00", kSneaker, Hex(0xf2f2f2), Hex(0xd9534f), 2, 0, "white sneakers"},
    {"sxuoj01", kSneaker, Hex(0x3a78c2), Hex(0xf2f2f2), 2, 0, "blue sneakers"},
    {"sxuoj02", kBoot, Hex(0x7a5238), Hex(0x3b2a20), 3, 0, "brown boots"},
    {"sxuoj03", kSandal, Hex(0xc98a4b), Hex(0x6b4a2e), 1, 0, "sandals"},
    {"sxuoj04", kRainBoot, Hex(0xf2c14e), Hex(0x7a6a3a), 2, 0, "yellow rain boots"},
    {"sxuoj05", kLoafer, Hex(0x3b2a20), Hex(0x1f1812), 1, 0, "dark loafers"},
    {"sxuoj06", kPlatform, Hex(0xe6608a), Hex(0xffffff), 7, 200, "pink platforms"},
    {"sxuoj07", kSlipper, Hex(0x9bd1a8), Hex(0xf3e9d8), 1, 0, "green slippers"},
    {"sxuoj08", kHighTop, Hex(0xd9534f), Hex(0xf2f2f2), 3, 0, "red high-tops"},
    {"sxuoj09", kSneaker, Hex(0x55a06b), Hex(0x2f3a33), 2, 0, "green runners"},
    {"sxuoj10", kBoot, Hex(0x35303d), Hex(0x1c1a20), 4, 150, "black boots"},
    {"sxuoj11", kSandal, Hex(0x4a8fcf), Hex(0x2c4a6b), 1, 0, "blue sandals"},
    {"sxuoj12", kRainBoot, Hex(0xd9534f), Hex(0x6b2a2a), 2, 0, "red rain boots"},
    {"sxuoj13", kLoafer, Hex(0x8c3b55), Hex(0x2f1a22), 1, 0, "wine loafers"},
    {"sxuoj14", kPlatform, Hex(0x35303d), Hex(0xf2c14e), 8, 250, "tall black platforms"},
    {"sxuoj15", kSneaker, Hex(0xf09a3e), Hex(0xf8f3e6), 2, 0, "orange sneakers"},
    {"sxuoj16", kSlipper, Hex(0xf49ac1), Hex(0xfbe3ee), 1, 0, "pink slippers"},
    {"sxuoj17", kHighTop, Hex(0x2f5d8a), Hex(0xf2f2f2), 3, 0, "navy high-tops"},
    {"sxuoj18", kBoot, Hex(0xb5532f), Hex(0x4a2a1a), 3, 0, "rust boots"},
    {"sxuoj19", kSneaker, Hex(0x9a86d1), Hex(0xf2f2f2), 2, 0, "violet sneakers"},
    {"sxuoj20", kRainBoot, Hex(0x3fae8f), Hex(0x1f5a4a), 2, 0, "teal rain boots"},
    {"sxuoj21", kPlatform, Hex(0xf2f2f2), Hex(0x7fc8e8), 6, 200, "white platforms"},
    {"sxuoj22", kLoafer, Hex(0xc9b18a), Hex(0x6b5a3e), 1, 0, "sand loafers"},
    {"sxuoj23", kHighTop, Hex(0x3b3340), Hex(0xd9534f), 3, 0, "black high-tops"},
    {"sxuoj24", kSandal, Hex(0xe25d5d), Hex(0x6b2a2a), 1, 0, "red sandals"},
    {"sxuoj25", kBoot, Hex(0xd8cfc0), Hex(0x7a6a5a), 5, 150, "snow boots"},
};

// Expects the shin's frame set up by BeginPiece, with the knee at the origin, y growing downward
// and the toes toward positive x.
void DrawShoe(cairo_t* cr, const ShoeRow& s) {
  // DrawFigure lifts the figure by this same product times kLegStretch, so a change to the scale
  // here has to be matched there or the soles leave the ground line.
  const double sole = s.height * kSolePerHeight;
  const double base = kSoleY;  // the bare sole line; the shoe's sole reaches base + sole
  double top = 98;             // where the upper ends on the shin
  // A smaller value means a taller shaft: the rain boot starts at 40, which is 58 higher up the
  // shin than a loafer at 98.
  switch (s.type) {
    case kBoot: top = 58; break;
    case kRainBoot: top = 40; break;
    case kHighTop: top = 84; break;
    default: break;
  }
  // A sandal has a sole and two straps but no upper, so it returns early and the bare foot stays
  // visible between the straps.
  if (s.type == kSandal) {
    paint::RoundRectPath(cr, -22, base - 3, 76, sole + 5, 3);
    paint::FillOutlined(cr, s.sole, 2.5);
    for (int i = 0; i < 2; ++i) {
      cairo_move_to(cr, 2 + 26 * i, base - 3);
      cairo_line_to(cr, 8 + 22 * i, 108 + 6 * i);
      paint::Stroke(cr, paint::Ink(s.upper), 7);
      // The strap's path is built again because the first stroke consumed it. Colour 4 wide over
      // ink 7 wide leaves an outline of 1.5 on each side.
      cairo_move_to(cr, 2 + 26 * i, base - 3);
      cairo_line_to(cr, 8 + 22 * i, 108 + 6 * i);
      paint::Stroke(cr, s.upper, 4);
    }
    return;
  }
  // Sole (and heel block for platforms).
  if (s.type == kPlatform) {
    // The heel, from x -22 to 12, goes down the full thickness, while the front from x 24 on stops
    // at 70 percent of it. At height 7 that is 7 units under the heel and 4.9 under the toes.
    cairo_move_to(cr, -23, base - 2);
    cairo_line_to(cr, 55, base - 2);
    cairo_line_to(cr, 54, base + sole * 0.7);
    cairo_line_to(cr, 24, base + sole * 0.7);
    cairo_line_to(cr, 12, base + sole);
    cairo_line_to(cr, -22, base + sole);
    cairo_close_path(cr);
  } else {
    // Starts 4 above the sole line, so the upper, which ends 1 above that line and is painted
    // later, overlaps it without a gap.
    paint::RoundRectPath(cr, -23, base - 4, 79, sole + 6, 4);
  }
  paint::FillOutlined(cr, s.sole, 2.5);
  // The upper around the foot.
  const double shaftW = s.type == kRainBoot ? 20 : 17;
  // Runs from the back of the shaft across its top, down over the instep to the toe, back along
  // the sole and up the heel. Only the top and the shaft width change between types; the foot part
  // is the same for all closed shoes.
  cairo_move_to(cr, -shaftW - 2, top);
  cairo_line_to(cr, shaftW - 1, top);
  cairo_curve_to(cr, shaftW, 104, 30, 106, 48, 116);
  cairo_curve_to(cr, 58, 122, 58, base, 50, base - 1);
  cairo_line_to(cr, -22, base - 1);
  cairo_curve_to(cr, -24, 124, -shaftW - 4, 110, -shaftW - 2, top);
  cairo_close_path(cr);
  paint::FillOutlined(cr, s.upper, 3);
  switch (s.type) {
    case kSneaker:
    case kHighTop:
      // The three laces are separate lines in one path, each 8 further forward and 3 lower than
      // the last, and are stroked together.
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 10 + 8 * i, 106 + 3 * i);
        cairo_line_to(cr, 18 + 8 * i, 112 + 3 * i);
      }
      paint::Stroke(cr, Hex(0xffffff), 2.5, 0.9);
      cairo_move_to(cr, -16, base - 10);
      cairo_curve_to(cr, 10, base - 16, 30, base - 14, 48, base - 8);
      paint::Stroke(cr, s.sole, 4, 0.8);
      break;
    case kBoot:
    case kRainBoot:
      // The cuff follows the shaft: 8 below its top, so at y 66 on a boot and 48 on a rain boot,
      // and as wide as the shaft there.
      cairo_move_to(cr, -shaftW - 2, top + 8);
      cairo_line_to(cr, shaftW - 1, top + 8);
      paint::Stroke(cr, paint::Darker(s.upper, 0.2), 4);
      paint::Shine(cr, -4, top + 30, 5, 16, 0.3);
      break;
    case kLoafer:
      paint::EllipsePath(cr, 26, 112, 8, 4);
      paint::FillOutlined(cr, paint::Lighter(s.upper, 0.3), 2);
      break;
    case kSlipper:
      paint::EllipsePath(cr, 30, 114, 10, 8);
      paint::FillOutlined(cr, paint::Lighter(s.upper, 0.5), 2);
      break;
    default:
      break;
  }
}

}  // namespace

// Lines are returned in picture order for WriteList, which rejects an empty catalogue or one of
// more than 200 parts.
std::vector<std::string> WriteShoes(const Options& opt) {
  std::vector<std::string> lines;
  int k = 0;
  for (const ShoeRow& row : kShoes) {
    // Using the shin's own canvas gives the shoe the same anchor, so the two pictures line up at
    // the knee.
    Canvas c(kShinCanvas.w, kShinCanvas.h);
    BeginPiece(c, kShinCanvas);
    DrawShoe(c.cr(), row);
    c.Save(opt, paint::CachePath(8, k));
    // DrawFigure reads these by position: anchor x, anchor y, height, price. The line for shoe 6
    // therefore starts with its key and ends in ".7.200.png".
    lines.push_back(DottedName(row.key, {kShinCanvas.ax, kShinCanvas.ay, row.height, row.price}));
    ++k;
  }
  return lines;
}

}  // namespace datagen::body
