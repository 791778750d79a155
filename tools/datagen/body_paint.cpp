// The flat outlined style shared by the figure's parts, the shop icons and the creatures.
#include "tools/datagen/body_paint.h"

#include <cmath>
#include <cstdio>

#include "tools/datagen/frame_art.h"

namespace datagen::paint {

// Supplies the colours, outlines and fills that give the drawn parts one look, and assembles the
// shop icons from them. The path functions only add to cairo's current path, while the fill and
// stroke functions paint that path and clear it. Callers therefore lay down one or more shapes
// first and paint them together. SaveIcon wraps a caller's drawing function in a coloured box,
// adds the price and saves the result.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

// Darkens the fill, then pulls it toward a fixed dark tone, so outlines keep a hint of the part's
// colour. A channel at 1 drops to 0.38, and for red ends near 0.28.
Rgb Ink(Rgb fill) { return Mix(Darker(fill, 0.62), Hex(0x2b2233), 0.45); }

static void GradientFill(cairo_t* cr, Rgb fill) {
  double x1, y1, x2, y2;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  // The gradient follows the path's own height, so small and large parts are shaded alike. An
  // empty or flat path gets a height of 1 to keep the two ends apart.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2 > y1 ? y2 : y1 + 1);
  Rgb top = Lighter(fill, 0.22), bottom = Darker(fill, 0.08);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, fill.r, fill.g, fill.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  // The path has to survive this fill because the outline is stroked along it next.
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this releases only ours.
  cairo_pattern_destroy(p);
}

void FillOutlinedInk(cairo_t* cr, Rgb fill, Rgb ink, double lineWidth) {
  GradientFill(cr, fill);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_stroke(cr);
}

void FillOutlined(cairo_t* cr, Rgb fill, double lineWidth) { FillOutlinedInk(cr, fill, Ink(fill), lineWidth); }

void FillFlat(cairo_t* cr, Rgb fill, double alpha) {
  cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, alpha);
  // Shapes gathered in one path are painted once, so overlaps do not build up alpha.
  cairo_fill(cr);
}

void Stroke(cairo_t* cr, Rgb colour, double width, double alpha) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
  cairo_stroke(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero radius would make the scale below impossible to invert and put the whole context into
  // an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Without a new sub-path the arc would be joined by a line to the shape before it.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Restored before any stroke, so the pen is not stretched with the ellipse; the path keeps its
  // place.
  cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the corner at half the shorter side: a 12 by 40 box asked for radius 20 gets 6.
  r = std::fmin(r, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void CapsulePath(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1) {
  double dx = x1 - x0, dy = y1 - y0, d = std::hypot(dx, dy);
  // Also keeps the acos below within its range and avoids dividing by zero when the centres
  // coincide.
  if (d <= std::fabs(r0 - r1) + 1e-6) {  // one end swallows the other
    if (r0 >= r1) EllipsePath(cr, x0, y0, r0, r0);
    else EllipsePath(cr, x1, y1, r1, r1);
    return;
  }
  double a = std::atan2(dy, dx);
  // Equal radii give a right angle; radii 14 and 9 set 63.9 apart give about 85.5 degrees, leaning
  // the sides toward the smaller end.
  double t = std::acos((r0 - r1) / d);  // angle of the tangent points from the axis
  cairo_new_sub_path(cr);
  cairo_arc(cr, x0, y0, r0, a + t, a - t + 2 * M_PI);
  cairo_arc(cr, x1, y1, r1, a - t, a + t);
  cairo_close_path(cr);
}

void BlobPath(cairo_t* cr, const double* xy, int n) {
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, xy[0], xy[1]);
  // A closed Catmull-Rom curve written as Béziers: it passes through every point, with handles a
  // sixth of the chord between the neighbours. Indices wrap, so with 7 points the last piece runs
  // from point 6 to point 0.
  for (int i = 0; i < n; ++i) {
    const double* p0 = xy + 2 * ((i + n - 1) % n);
    const double* p1 = xy + 2 * i;
    const double* p2 = xy + 2 * ((i + 1) % n);
    const double* p3 = xy + 2 * ((i + 2) % n);
    cairo_curve_to(cr, p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6, p2[0] - (p3[0] - p1[0]) / 6,
                   p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1]);
  }
  cairo_close_path(cr);
}

void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  EllipsePath(cr, cx, cy, rx, ry);
  FillFlat(cr, {1, 1, 1}, alpha);
}

void Text(cairo_t* cr, double x, double y, double size, Rgb c, const char* text, bool bold) {
  frame::PutText(cr, {frame::kEn, size, bold}, text, x, y, 0, frame::Rgb{c.r, c.g, c.b});
}

namespace {

constexpr Rgb kIconBoxCharcoal = Hex(0x313131);
constexpr Rgb kIconBoxCream = Hex(0xf0e9d0);
constexpr Rgb kIconPriceFill = kIconBoxCream;  // the digits read as the owned box's colour
constexpr double kIconPriceInk = 17;
constexpr double kIconPriceBottom = 46;
constexpr double kIconPriceMaxWidth = 40;
constexpr double kIconPriceOutline = 3;  // beyond the digits' edge

void DrawIconPrice(cairo_t* cr, int price) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", price);
  const frame::TextLayout layout({frame::kEn, 24, true}, buf);
  double inkX, inkY, inkW, inkH;
  layout.LineInk(0, &inkX, &inkY, &inkW, &inkH);
  // Guards the two divisions by the ink size below.
  if (inkW <= 0 || inkH <= 0) return;
  // Tall digits first; four of them are narrowed rather than made shorter.
  const double sy = kIconPriceInk / inkH;
  // Ink 60 wide and 20 high gets sy 0.85, which would make it 51 wide, so sx drops to 0.67 to fit
  // 40.
  const double sx = std::fmin(sy, kIconPriceMaxWidth / inkW);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, 25 - inkW * sx / 2, kIconPriceBottom - kIconPriceInk);
  cairo_scale(cr, sx, sy);
  layout.Path(cr, -inkX, -inkY, 0, 0);
  // Undone before stroking, so the outline has the same width on narrowed digits.
  cairo_restore(cr);
  // The outline is the box's own charcoal, so the digits read as cut out of
  // the box wherever the picture runs under them.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Doubled because half of the stroke falls inside the digits, where the fill then covers it.
  cairo_set_line_width(cr, kIconPriceOutline * 2);
  cairo_set_source_rgb(cr, kIconBoxCharcoal.r, kIconBoxCharcoal.g, kIconBoxCharcoal.b);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, kIconPriceFill.r, kIconPriceFill.g, kIconPriceFill.b);
  cairo_fill(cr);
}

}  // namespace

void SaveIcon(const Options& opt, const std::string& rel, bool owned, int price, double x1, double y1, double x2,
              double y2, IconBox box, IconDrawFn draw, const void* arg) {
  Canvas c(50, 50);
  cairo_t* cr = c.cr();
  RoundRectPath(cr, 1, 1, 48, 48, 4);
  Rgb boxColour = owned ? kIconBoxCream : kIconBoxCharcoal;
  cairo_set_source_rgb(cr, boxColour.r, boxColour.g, boxColour.b);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
  cairo_clip(cr);
  cairo_translate(cr, x1, y1);
  // Maps the box onto the picture area, each axis on its own: 190 by 190 into 32 by 29 is slightly
  // flattened.
  cairo_scale(cr, (x2 - x1) / box.sw, (y2 - y1) / box.sh);
  cairo_translate(cr, -box.sx, -box.sy);
  draw(cr, arg);
  // Drops the clip too, so the price may reach outside the picture area.
  cairo_restore(cr);
  if (!owned && price > 0) DrawIconPrice(cr, price);
  c.Save(opt, rel);
}

std::string CachePath(int folder, int group, int index) {
  char buf[96];
  // A negative index means there is no third level: (0, 4, -1) ends in 0/4.png, (5, 2, 9) in
  // 5/2/9.png.
  if (index < 0) std::snprintf(buf, sizeof buf, "system/plom_img/all/%d/%d.png", folder, group);
  else std::snprintf(buf, sizeof buf, "system/plom_img/all/%d/%d/%d.png", folder, group, index);
  return buf;
}

std::string ListPath(int folder) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "system/plom_img/all/%d/FNB.txt", folder);
  return buf;
}

}  // namespace datagen::paint
