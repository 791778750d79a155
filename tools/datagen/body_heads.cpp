// Heads (cache folder 0): a skin tone and a hair style on the shared head
// shape, anchored at the neck so the face, hats and glasses fit every head.
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

// Paints each head of the table into its own picture and returns one list line per head. A head is
// built from back to front: hair behind, neck, skull, nose, ear, front hair and a last shine, with
// each layer hiding the joins of the one before. The saved pictures and the heads drawn straight
// onto another drawing both go through DrawHead, so they stay alike. A row's place in the table is
// also its picture's number, so inserting a row renumbers those after it.
enum Hair { kCrop, kSpiky, kBob, kPonytail, kCurly, kSidePart, kBuzz, kBuns, kCrest, kLong };

struct HeadRow {
  const char* key;
  Rgb skin;
  Hair hair;
  Rgb hairColour;
  // A zero is passed to the list line as it stands; no default is put in here.
  int price;  // 0 takes the shop's default
  const char* shows;
};

// Head 1 is the new game's head; presets use heads 0-8.
const HeadRow kHeads[] = {
    {"kapo00", kSkinLight, kCrop, Hex(0x5a3b2a), 0, "short brown crop"},
    {"kapo01", kSkinTan, kSpiky, Hex(0x2c2a33), 0, "spiky black hair"},
    {"kapo02", kSkinLight, kBob, Hex(0xe0a943), 0, "golden bob"},
    {"kapo03", kSkinBrown, kCurly, Hex(0x2b211c), 350, "round curls"},
    {"kapo04", kSkinLight, kPonytail, Hex(0xb5532f), 0, "red ponytail"},
    {"kapo05", kSkinLight, kSidePart, Hex(0x7a5238), 0, "side parting"},
    {"kapo06", kSkinDeep, kBuzz, Hex(0x1f1a1a), 300, "close buzz cut"},
    {"kapo07", kSkinTan, kBuns, Hex(0x4a2f5e), 400, "twin buns"},
    {"kapo08", kSkinBrown, kCrest, Hex(0x3fae8f), 450, "teal crest"},
    {"kapo09", kSkinRosy, kLong, Hex(0xc9c2d6), 500, "long silver hair"},
    {"kapo10", kSkinDeep, kLong, Hex(0x2e2320), 500, "long dark hair"},
    {"kapo11", kSkinRosy, kSpiky, Hex(0xf08fb0), 600, "pink spikes"},
};

// Added to every head coordinate; y grows downward, so kHY - 50 lies above the middle.
const double kHX = kHeadCX, kHY = kHeadCY;

// Only lays down the path, so the same outline serves as the skin's fill and as the clip for the
// buzz cut.
void HeadShapePath(cairo_t* cr) {
  // The skull with a gentle jaw forward and down, drawn as a smooth blob.
  const double pts[] = {kHX - 46, kHY - 14, kHX - 28, kHY - 44, kHX + 8,  kHY - 52, kHX + 40, kHY - 34,
                        kHX + 50, kHY + 2,  kHX + 44, kHY + 30, kHX + 24, kHY + 50, kHX - 6,  kHY + 50,
                        kHX - 34, kHY + 34, kHX - 49, kHY + 10};
  // The count is in points, so it must stay half the number of values in pts: 20 values, 10
  // points.
  paint::BlobPath(cr, pts, 10);
}

// Hair behind the head (drawn first).
void BackHair(cairo_t* cr, Hair h, Rgb c) {
  // Crop, spiky, side part, buzz and crest have nothing behind the head and fall to the default.
  switch (h) {
    case kBob: {
      const double p[] = {kHX - 52, kHY - 20, kHX - 20, kHY - 60, kHX + 30, kHY - 52, kHX + 30, kHY + 10,
                          kHX + 10, kHY + 44, kHX - 40, kHY + 44, kHX - 58, kHY + 20};
      paint::BlobPath(cr, p, 7);
      paint::FillOutlined(cr, c);
      break;
    }
    case kPonytail:
      paint::CapsulePath(cr, kHX - 44, kHY - 20, 14, kHX - 66, kHY + 40, 9);
      paint::FillOutlined(cr, c);
      // The hair tie comes after the tail so that it covers the tail's root.
      paint::EllipsePath(cr, kHX - 44, kHY - 22, 9, 9);
      paint::FillOutlined(cr, paint::Hex(0x5fb7e0), 2.5);
      break;
    case kLong: {
      const double p[] = {kHX - 50, kHY - 30, kHX - 10, kHY - 60, kHX + 30, kHY - 40, kHX + 16, kHY + 20,
                          kHX - 4,  kHY + 76, kHX - 44, kHY + 80, kHX - 60, kHY + 30};
      paint::BlobPath(cr, p, 7);
      paint::FillOutlined(cr, c);
      break;
    }
    case kBuns:
      paint::EllipsePath(cr, kHX - 30, kHY - 48, 17, 17);
      paint::FillOutlined(cr, c);
      paint::EllipsePath(cr, kHX + 18, kHY - 56, 15, 15);
      paint::FillOutlined(cr, c);
      break;
    case kCurly:
      for (int i = 0; i < 9; ++i) {
        // Runs from 0.55 pi under the head, round the back at pi, to 1.8 pi at the upper front,
        // leaving the face side free.
        double a = M_PI * (0.55 + 1.25 * i / 8.0);
        paint::EllipsePath(cr, kHX - 4 + 50 * std::cos(a), kHY - 6 + 48 * std::sin(a), 20, 20);
      }
      // The nine circles are one path, so a single gradient spans the whole mass of curls instead
      // of restarting in each.
      paint::FillOutlined(cr, c);
      break;
    default:
      break;
  }
}

// Hair over the head: a cap over the skull and a fringe at the front.
void FrontHair(cairo_t* cr, Hair h, Rgb c) {
  Rgb shine = paint::Lighter(c, 0.35);
  // The cases here draw their complete front hair and return; the other styles share the cap below
  // the switch.
  switch (h) {
    case kBuzz:
      // The clip keeps the hair band inside the skull, and the restore lifts it again so the later
      // shine is not cut. At 0.85 alpha some skin shows through.
      cairo_save(cr);
      HeadShapePath(cr);
      cairo_clip(cr);
      cairo_rectangle(cr, kHX - 60, kHY - 70, 120, 44);
      paint::FillFlat(cr, c, 0.85);
      cairo_restore(cr);
      return;
    case kCrest: {
      const double p[] = {kHX - 30, kHY - 40, kHX - 40, kHY - 74, kHX - 10, kHY - 66, kHX + 2,  kHY - 92,
                          kHX + 22, kHY - 66, kHX + 40, kHY - 72, kHX + 30, kHY - 40, kHX, kHY - 48};
      paint::BlobPath(cr, p, 8);
      paint::FillOutlined(cr, c);
      return;
    }
    case kSpiky: {
      cairo_move_to(cr, kHX - 50, kHY + 6);
      const double tips[] = {-62, -24, -44, -60, -18, -78, 10, -76, 34, -64, 54, -36, 56, -14};
      for (int i = 0; i < 7; ++i) {
        // Each spike starts from a valley, its own tip pulled toward the middle: tip (-62, -24)
        // gives valley (-43.4, -13.2).
        double bx = kHX + tips[2 * i] * 0.7, by = kHY + tips[2 * i + 1] * 0.55;
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, kHX + tips[2 * i], kHY + tips[2 * i + 1]);
      }
      cairo_line_to(cr, kHX + 40, kHY - 12);
      // Runs back along the forehead to the starting point, which makes the hairline.
      cairo_curve_to(cr, kHX + 10, kHY - 30, kHX - 20, kHY - 20, kHX - 50, kHY + 6);
      cairo_close_path(cr);
      paint::FillOutlined(cr, c);
      return;
    }
    case kCurly:
      for (int i = 0; i < 6; ++i) {
        double a = M_PI * (1.05 + 0.9 * i / 5.0);
        paint::EllipsePath(cr, kHX + 4 + 44 * std::cos(a), kHY - 10 + 44 * std::sin(a), 16, 16);
      }
      paint::FillOutlined(cr, c);
      paint::EllipsePath(cr, kHX + 8, kHY - 52, 10, 6);
      paint::FillFlat(cr, shine, 0.5);
      return;
    default:
      break;
  }
  // A cap of hair over the skull with a fringe shaped by the style.
  double fringe = (h == kSidePart) ? 18 : (h == kBob || h == kLong) ? 10 : (h == kCrop) ? -4 : 2;
  // Bob and long hair start 18 pixels lower, so they cover more of the side of the head.
  cairo_move_to(cr, kHX - 50, kHY + ((h == kBob || h == kLong) ? 26 : 8));
  cairo_curve_to(cr, kHX - 56, kHY - 50, kHX + 20, kHY - 78, kHX + 50, kHY - 22);
  // A larger fringe value hangs lower over the forehead: the side part's 18 ends this curve at
  // kHY, the crop's -4 at kHY - 22.
  cairo_curve_to(cr, kHX + 44, kHY - 12 + fringe * 0.3, kHX + 34, kHY - 14 + fringe, kHX + 24, kHY - 18 + fringe);
  cairo_curve_to(cr, kHX + 10, kHY - 36, kHX - 8, kHY - 30, kHX - 18, kHY - 22);
  cairo_curve_to(cr, kHX - 26, kHY - 10, kHX - 30, kHY + 4, kHX - 32, kHY + 12);
  cairo_close_path(cr);
  paint::FillOutlined(cr, c);
  cairo_move_to(cr, kHX - 24, kHY - 42);
  cairo_curve_to(cr, kHX - 6, kHY - 56, kHX + 14, kHY - 56, kHX + 30, kHY - 44);
  paint::Stroke(cr, shine, 5, 0.6);
}

void DrawHead(cairo_t* cr, const HeadRow& row) {
  Rgb skin = row.skin;
  BackHair(cr, row.hair, row.hairColour);
  paint::CapsulePath(cr, 2, -14, 13, 0, 14, 12);  // neck
  paint::FillOutlined(cr, paint::Darker(skin, 0.06));
  HeadShapePath(cr);
  // Painted after the neck so the jaw overlaps the neck's top.
  paint::FillOutlined(cr, skin);
  paint::EllipsePath(cr, kHX + 50, kHY + 6, 7, 8);  // nose
  paint::FillOutlined(cr, skin, 2.5);
  paint::EllipsePath(cr, kHX - 12, kHY + 6, 10, 13);  // ear
  paint::FillOutlined(cr, paint::Darker(skin, 0.04), 2.5);
  // The fold inside the ear; the fill before it has used up its path, so no stray line leads into
  // the arc.
  cairo_arc(cr, kHX - 12, kHY + 6, 5, M_PI * 0.6, M_PI * 1.6);
  paint::Stroke(cr, paint::Ink(skin), 2, 0.6);
  // Must follow the ear, so that low hair falls over it.
  FrontHair(cr, row.hair, row.hairColour);
  paint::Shine(cr, kHX + 18, kHY - 30, 16, 8, 0.18);
}

}  // namespace

void DrawHeadPiece(cairo_t* cr, int head) {
  const int n = int(sizeof(kHeads) / sizeof(kHeads[0]));
  // An index outside the table gives head 0 rather than reading past the end: with 12 rows, both
  // -1 and 12 draw the first.
  DrawHead(cr, kHeads[head < 0 || head >= n ? 0 : head]);
}

std::vector<std::string> WriteHeads(const Options& opt) {
  std::vector<std::string> lines;
  int k = 0;
  for (const HeadRow& row : kHeads) {
    Canvas c(kHeadCanvas.w, kHeadCanvas.h);
    BeginPiece(c, kHeadCanvas);
    DrawHead(c.cr(), row);
    c.Save(opt, paint::CachePath(0, k));
    // The second point is the head's middle (read by the game, not used).
    lines.push_back(DottedName(row.key, {kHeadCanvas.ax, kHeadCanvas.ay, kHeadCanvas.ax + int(kHX),
                                            kHeadCanvas.ay + int(kHY), row.price}));
    // Steps along with the list, so line k describes picture k.
    ++k;
  }
  return lines;
}

}  // namespace datagen::body
