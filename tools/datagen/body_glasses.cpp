// Glasses (cache folder 7): a near lens over the front eye, a smaller far lens
// over the back eye and an arm to the ear, anchored at the neck like the face.
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

// Draws each pair of glasses from one table row and writes it as a picture with a matching list
// line. WriteGlasses hands the row to DrawGlasses, which lays down the arm, bridge and strap first
// and then the lenses over them, taking most outlines from LensPath. Lenses are tinted with
// partial opacity, so the eyes can show through when the picture lies over a face.
enum Lens { kRound, kSquare, kShades, kStar, kGoggles, kMonocle, kHeart, kVisorShades, kHalfRim, kCat };

struct GlassesRow {
  const char* key;
  Lens lens;
  Rgb frame, tint;
  double tintAlpha;
  int price;
  const char* shows;
};

// Glasses 3 are the new game's; presets use glasses 0, 2, 3, 4, 7, 8 and 9.
const GlassesRow kGlasses[] = {
    {"okulvitroj00", kRound, Hex(0x3b3340), Hex(0xcfe9f7), 0.25, 0, "thin round glasses"},
    {"okulvitroj01", kSquare, Hex(0x2f4f7a), Hex(0xcfe9f7), 0.25, 0, "blue square glasses"},
    {"okulvitroj02", kShades, Hex(0x1f1b24), Hex(0x2a2f3a), 0.85, 0, "dark shades"},
    {"okulvitroj03", kRound, Hex(0xc0474f), Hex(0xfbe3e3), 0.2, 0, "red round glasses"},
    {"okulvitroj04", kStar, Hex(0xf2b632), Hex(0xf9e08b), 0.55, 0, "star glasses"},
    {"okulvitroj05", kGoggles, Hex(0x4a5563), Hex(0x7fd0e8), 0.6, 150, "swim goggles"},
    {"okulvitroj06", kMonocle, Hex(0xc9a43a), Hex(0xe9f4fb), 0.25, 150, "gold monocle"},
    {"okulvitroj07", kHeart, Hex(0xe0487a), Hex(0xf7a1bf), 0.6, 0, "heart glasses"},
    {"okulvitroj08", kVisorShades, Hex(0x36445a), Hex(0x6fb6e8), 0.7, 0, "sport shades"},
    {"okulvitroj09", kHalfRim, Hex(0x5a4636), Hex(0xe9f4fb), 0.2, 0, "reading glasses"},
    {"okulvitroj10", kCat, Hex(0x8a3e9e), Hex(0xe9d4f0), 0.3, 120, "violet cat-eye glasses"},
    {"okulvitroj11", kShades, Hex(0xd8a33a), Hex(0x8a4b2a), 0.75, 120, "amber shades"},
};

// These repeat the eye centres used for the faces, (42, -46) and (19, -46) from the neck. If the
// eyes move there, the lenses must move here too.
const double kFX = kHeadCX + 30, kBX = kHeadCX + 7, kLY = kHeadCY - 6;

void LensPath(cairo_t* cr, Lens lens, double x, double y, double s) {
  switch (lens) {
    case kSquare:
    case kHalfRim:
      paint::RoundRectPath(cr, x - 11 * s, y - 9 * s, 22 * s, 18 * s, 4 * s);
      break;
    case kShades:
    case kVisorShades: {
      const double p[] = {x - 12 * s, y - 9 * s, x + 12 * s, y - 10 * s, x + 11 * s, y + 5 * s, x - 6 * s, y + 10 * s};
      paint::BlobPath(cr, p, 4);
      break;
    }
    case kStar:
      for (int i = 0; i < 10; ++i) {
        // The first point is at the top, as -90 degrees points up when y grows downward. Steps of
        // 36 degrees then alternate between radius 15 and 6.5, giving five tips and five notches.
        double a = -M_PI / 2 + i * M_PI / 5, rr = ((i % 2) ? 6.5 : 15) * s;
        if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
      }
      cairo_close_path(cr);
      break;
    case kHeart:
      cairo_move_to(cr, x, y + 11 * s);
      cairo_curve_to(cr, x - 18 * s, y - 2 * s, x - 10 * s, y - 16 * s, x, y - 6 * s);
      cairo_curve_to(cr, x + 10 * s, y - 16 * s, x + 18 * s, y - 2 * s, x, y + 11 * s);
      cairo_close_path(cr);
      break;
    case kCat: {
      const double p[] = {x - 12 * s, y - 5 * s, x + 4 * s, y - 8 * s, x + 15 * s, y - 14 * s, x + 10 * s, y + 6 * s,
                          x - 6 * s,  y + 8 * s};
      paint::BlobPath(cr, p, 5);
      break;
    }
    default:
      // Round glasses, goggles and the monocle share this circle; a new lens style without its own
      // case gets it too.
      paint::EllipsePath(cr, x, y, 11 * s, 11 * s);
      break;
  }
}

void DrawGlasses(cairo_t* cr, const GlassesRow& g) {
  const double lw = (g.lens == kHalfRim || g.lens == kRound || g.lens == kMonocle) ? 3 : 4.5;
  if (g.lens != kMonocle) {
    // The arm runs back to the ear, then the bridge between the lenses.
    cairo_move_to(cr, kBX - 8, kLY - 2);
    cairo_line_to(cr, kHeadCX - 10, kLY + 4);
    paint::Stroke(cr, g.frame, lw);
    // The bridge spans x 27 to 32. With round lenses the rims lie at about 27.6 and 31, so both
    // ends tuck under the lenses drawn later.
    cairo_move_to(cr, kBX + 8, kLY - 2);
    cairo_line_to(cr, kFX - 10, kLY - 2);
    paint::Stroke(cr, g.frame, lw);
  }
  if (g.lens == kGoggles) {
    cairo_move_to(cr, kBX - 8, kLY);
    cairo_line_to(cr, kHeadCX - 40, kLY + 2);
    paint::Stroke(cr, paint::Darker(g.frame, 0.2), 8);
  }
  if (g.lens == kVisorShades) {  // one band across both eyes
    const double p[] = {kBX - 12, kLY - 10, kFX + 14, kLY - 12, kFX + 12, kLY + 6, kBX - 8, kLY + 8};
    paint::BlobPath(cr, p, 4);
    cairo_set_source_rgba(cr, g.tint.r, g.tint.g, g.tint.b, g.tintAlpha);
    // Filling with preserve keeps the band's path so that the frame can be stroked along it. The
    // early return then skips the separate lenses.
    cairo_fill_preserve(cr);
    paint::Stroke(cr, g.frame, lw);
    cairo_move_to(cr, kFX - 6, kLY - 6);
    cairo_line_to(cr, kFX + 4, kLY - 7);
    paint::Stroke(cr, {1, 1, 1}, 3, 0.7);
    return;
  }
  for (int i = 0; i < 2; ++i) {
    if (g.lens == kMonocle && i == 0) continue;  // only the near eye
    double x = i ? kFX : kBX, s = i ? 1.0 : 0.78;
    LensPath(cr, g.lens, x, kLY, s);
    cairo_set_source_rgba(cr, g.tint.r, g.tint.g, g.tint.b, g.tintAlpha);
    cairo_fill_preserve(cr);
    if (g.lens == kHalfRim) {
      // The preserved path still holds the whole lens outline. It must be dropped here, or the
      // stroke below would frame all four sides instead of the top bar alone.
      cairo_new_path(cr);
      cairo_move_to(cr, x - 11 * s, kLY - 8 * s);
      cairo_line_to(cr, x + 11 * s, kLY - 8 * s);
    }
    paint::Stroke(cr, g.frame, lw);
    cairo_move_to(cr, x - 5 * s, kLY - 5 * s);
    cairo_line_to(cr, x + 1 * s, kLY - 7 * s);
    paint::Stroke(cr, {1, 1, 1}, 2.5, 0.7);
  }
  if (g.lens == kMonocle) {
    // The chain hangs from the lens's lower rim to y = 4. The canvas has 100 - 96 = 4 pixels below
    // the anchor, so it ends right at the bottom edge.
    cairo_move_to(cr, kFX - 4, kLY + 11);
    cairo_curve_to(cr, kFX - 10, kLY + 30, kFX - 24, kLY + 36, kFX - 30, kLY + 50);
    paint::Stroke(cr, g.frame, 1.6);
  }
}

}  // namespace

std::vector<std::string> WriteGlasses(const Options& opt) {
  std::vector<std::string> lines;
  int k = 0;
  for (const GlassesRow& row : kGlasses) {
    Canvas c(kGlassesCanvas.w, kGlassesCanvas.h);
    BeginPiece(c, kGlassesCanvas);
    DrawGlasses(c.cr(), row);
    c.Save(opt, paint::CachePath(7, k));
    // The price follows the anchor as the third number: the swim goggles become
    // okulvitroj05.24.96.150.png. The row's position gives the picture number.
    lines.push_back(DottedName(row.key, {kGlassesCanvas.ax, kGlassesCanvas.ay, row.price}));
    ++k;
  }
  return lines;
}

}  // namespace datagen::body
