// HUD pictures of folder 400 (the four digit sets, the limb-regrowth bars,
// the bottom panel) and the two ready-made caption banners.
#include <cmath>
#include <string>

#include "tools/datagen/world_art.h"

namespace datagen::world {

using namespace frame;

void PaintHudDigit(cairo_t* cr, const Cell& c) {
  // the digit fills the cell's height; the cell's width is the digit pitch
  static const Rgb fills[4] = {kWhite, kCream, {1.0, 0.92, 0.62}, kWhite};
  char text[2] = {static_cast<char>('0' + c.index), 0};
  double size = c.h * 1.0;
  double outline = std::fmax(2.0, c.h * 0.07);
  OutlinedText(cr, text, c.w / 2.0, c.h / 2.0, size, fills[c.group], outline, kEn, true);
}

void PaintLimbBars(cairo_t* cr, const Cell& c) {
  for (int k = 0; k < 41; ++k) {
    double y = k * 16;
    RoundRect(cr, 2, y + 3, c.w - 4, 10, 5);
    FillInk(cr, Rgb{0.22, 0.22, 0.30}, 2);
    double fill = (c.w - 8) * std::fmin(k, 40) / 40.0;
    if (fill > 0.5) {
      RoundRect(cr, 4, y + 5, fill, 6, 3);
      SetColour(cr, Mix(kCoral, kGreen, k / 40.0));
      cairo_fill(cr);
    }
  }
}

// The marks that say what the top counters count, each on a dark round plate:
// a crown for the best score, a star for the score, a bank for the money kept
// at home and a coin for the coins carried.
void PaintHudMark(cairo_t* cr, const Cell& c) {
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = c.w / 2.0 - 3;
  Circle(cr, cx, cy, r);
  FillInk(cr, Rgb{0.20, 0.21, 0.30}, 3, 0.9);
  switch (c.index) {
    case 0: {  // crown
      cairo_move_to(cr, cx - 15, cy + 10);
      cairo_line_to(cr, cx - 17, cy - 10);
      cairo_line_to(cr, cx - 7, cy - 1);
      cairo_line_to(cr, cx, cy - 14);
      cairo_line_to(cr, cx + 7, cy - 1);
      cairo_line_to(cr, cx + 17, cy - 10);
      cairo_line_to(cr, cx + 15, cy + 10);
      cairo_close_path(cr);
      FillInk(cr, kGold, 2);
      break;
    }
    case 1:  // star
      Star(cr, cx, cy + 1, 17, 7.5, 5, 0);
      FillInk(cr, kYellow, 2);
      break;
    case 2: {  // a bank: roof, columns and a coin slot
      cairo_move_to(cr, cx - 18, cy - 4);
      cairo_line_to(cr, cx, cy - 16);
      cairo_line_to(cr, cx + 18, cy - 4);
      cairo_close_path(cr);
      FillInk(cr, kCream, 2);
      for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, cx - 13 + k * 10, cy - 2, 6, 13);
        FillInk(cr, kCream, 1.5);
      }
      cairo_rectangle(cr, cx - 18, cy + 11, 36, 5);
      FillInk(cr, kCream, 1.5);
      break;
    }
    default:  // coin
      Circle(cr, cx, cy, 15);
      FillInk(cr, kGold, 2.5);
      Star(cr, cx, cy + 1, 8, 3.5, 5, 0);
      FillInk(cr, Lighter(kGold, 0.5), 1);
      break;
  }
}

void PaintBottomPanel(cairo_t* cr, const Cell& c) {
  RoundRect(cr, 4, 6, c.w - 8, c.h - 12, (c.h - 12) / 2.0);
  cairo_path_t* p = cairo_copy_path(cr);
  FillVertical(cr, 6, Rgb{0.30, 0.32, 0.44}, c.h - 6, Rgb{0.16, 0.17, 0.26}, 0.82);
  cairo_append_path(cr, p);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_path_destroy(p);
  // highlight along the top edge
  RoundRect(cr, 24, 11, c.w - 48, 6, 3);
  SetColour(cr, kWhite, 0.25);
  cairo_fill(cr);
  // the colon between the clock's minutes (centre x 135) and seconds (218)
  for (int k = 0; k < 2; ++k) {
    Circle(cr, 177, 32 + k * 17, 4.5);
    FillInk(cr, kCream, 1.5);
  }
  // a chequered lap flag before the lap counter (centre x 337)
  double fx = 268, fy = 24;
  cairo_move_to(cr, fx, fy);
  cairo_line_to(cr, fx, fy + 36);
  SetColour(cr, kCream);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int r = 0; r < 3; ++r)
    for (int q = 0; q < 3; ++q) {
      cairo_rectangle(cr, fx + 2 + q * 7, fy + r * 6, 7, 6);
      SetColour(cr, (r + q) % 2 ? kInk : kWhite);
      cairo_fill(cr);
    }
  cairo_rectangle(cr, fx + 2, fy, 21, 18);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void PaintCaptionPicture(cairo_t* cr, const Cell& c) {
  // a ribbon banner: the English word large, the other three languages beneath
  bool saved = c.group == 200;
  Rgb band = saved ? kTeal : kOrange;
  RoundRect(cr, 10, 14, c.w - 20, c.h - 28, 40);
  cairo_path_t* p = cairo_copy_path(cr);
  FillVertical(cr, 14, Lighter(band, 0.25), c.h - 14, Darker(band, 0.1));
  cairo_append_path(cr, p);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_path_destroy(p);
  RoundRect(cr, 30, 26, c.w - 60, 14, 7);
  SetColour(cr, kWhite, 0.3);
  cairo_fill(cr);
  for (int side = 0; side < 2; ++side) {
    double x = side ? c.w - 80 : 80;
    Star(cr, x, c.h / 2.0, 40, 17, 5, side ? 0.2 : -0.2);
    FillInk(cr, kYellow, 3.5);
  }
  const char* big = saved ? "SAVED!" : "WELL DONE!";
  OutlinedText(cr, big, c.w / 2.0, 92, 86, kWhite, 7, kEn, true);
  const char* lines[3][2] = {
      {"セーブしました", "よくできました！"},
      {"已保存", "干得好！"},
      {"已儲存", "做得好！"},
  };
  const int langs[3] = {kJp, kSc, kTc};
  // measure the three short texts to space them evenly
  double widths[3], total = 0, gap = 44;
  for (int k = 0; k < 3; ++k) {
    widths[k] = TextWidth({langs[k], 34, true}, lines[k][saved ? 0 : 1]);
    total += widths[k];
  }
  double x = (c.w - total - 2 * gap) / 2;
  for (int k = 0; k < 3; ++k) {
    PutText(cr, {langs[k], 34, true}, lines[k][saved ? 0 : 1], x, 176, 0, kCream, 5, kInk);
    x += widths[k] + gap;
  }
}

}  // namespace datagen::world
