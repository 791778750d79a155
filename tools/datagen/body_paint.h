// Shared drawing routines for the figure's parts, the shop icons and the
// creatures: one flat style with soft vertical gradients and dark outlines,
// so every piece drawn by the generator looks like it belongs to the same game.
//
// Pieces are drawn in their own frame: the caller translates the cairo context
// to the piece's anchor, so every shape below is given relative to the anchor.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/datagen/datagen.h"

namespace datagen::paint {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // toward white by t
Rgb Darker(Rgb c, double t);   // toward black by t

// The outline ink: a dark tint of the fill, so outlines stay soft on light colours.
Rgb Ink(Rgb fill);

// Fills the current path with a top-light gradient and strokes it with its ink.
// The path is consumed.
void FillOutlined(cairo_t* cr, Rgb fill, double lineWidth = 3.0);
// Same, with an explicit outline colour.
void FillOutlinedInk(cairo_t* cr, Rgb fill, Rgb ink, double lineWidth);
// Flat fill without outline (shading marks, highlights). Consumes the path.
void FillFlat(cairo_t* cr, Rgb fill, double alpha = 1.0);
// Strokes the current path with round caps. Consumes the path.
void Stroke(cairo_t* cr, Rgb colour, double width, double alpha = 1.0);

// Paths (added to the current path, nothing drawn).
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A limb segment from (x0, y0) with radius r0 to (x1, y1) with radius r1: two
// round ends joined by their outer tangents.
void CapsulePath(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1);
// A closed smooth blob through the points (Catmull-Rom turned into Béziers).
void BlobPath(cairo_t* cr, const double* xy, int points);

// A soft elliptical highlight (white, faint) to give round shapes volume.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);

// Shop icons: 50 x 50, a rounded box in charcoal (on sale, with the price) or
// in cream (owned); the picture is drawn by `draw` into the rectangle
// (x1, y1)-(x2, y2) given a context already scaled so that the source box
// (sx, sy, sw, sh) of the picture fills it.
//
// The price is meant to be read from a sofa: bold cream digits 17 px tall
// along the icon's bottom, under the picture, outlined in the box's charcoal
// so they stand clear of it; four digits are narrowed to keep inside the box.
// An on-sale picture's rectangle ends about y 31, over the digits.
struct IconBox { double sx, sy, sw, sh; };
using IconDrawFn = void (*)(cairo_t* cr, const void* arg);
void SaveIcon(const Options& opt, const std::string& rel, bool owned, int price, double x1, double y1, double x2,
              double y2, IconBox box, IconDrawFn draw, const void* arg);

// Text for prices and labels, in the game's sans font.
void Text(cairo_t* cr, double x, double y, double size, Rgb colour, const char* text, bool bold = true);

// Relative path of a cached image: "system/plom_img/all/F/G.png" or ".../F/G/I.png".
std::string CachePath(int folder, int group, int index = -1);
std::string ListPath(int folder);  // the folder's "FNB.txt"

}  // namespace datagen::paint
