// The number row's pictures: what the quiz shows while a number answer is
// keyed in digit by digit. The mark before the row says how the answer
// stands (being keyed in, right, failed) and never shows a key's number, so
// it cannot be read as "press 1"; the legend under it shows each answer key's
// badge, as the answer balloons show it, beside the digits that key stands
// for, taken from the quiz's own digit groups.
#include <cmath>
#include <cstdio>
#include <string>

#include "quiz/digit_groups.h"
#include "tools/datagen/frame_painters.h"

namespace datagen::frame {

namespace {

// The answer badge as the answer balloons show it (image group 23, 45 x 39),
// its middle at (cx, cy), scaled.
void AnswerBadgeAt(cairo_t* cr, int key, double cx, double cy, double scale) {
  constexpr double kBadgeW = 45, kBadgeH = 39;
  cairo_save(cr);
  cairo_translate(cr, cx - kBadgeW * scale / 2, cy - kBadgeH * scale / 2);
  cairo_scale(cr, scale, scale);
  PaintAnswerBadge(cr, 0, key - 1, kBadgeW, kBadgeH);
  cairo_restore(cr);
}

// A pencil across the disc, point down to the left: a number being written.
void Pencil(cairo_t* cr, double cx, double cy, double len) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -M_PI / 4);
  const double half = len / 2, t = len * 0.14;
  // body
  cairo_rectangle(cr, -half + len * 0.28, -t, len * 0.56, 2 * t);
  FillInk(cr, kYellow, 1.5);
  // eraser
  RoundRect(cr, half - len * 0.17, -t, len * 0.17, 2 * t, 2);
  FillInk(cr, kPink, 1.5);
  // sharpened wood and its lead
  cairo_move_to(cr, -half + len * 0.28, -t);
  cairo_line_to(cr, -half, 0);
  cairo_line_to(cr, -half + len * 0.28, t);
  cairo_close_path(cr);
  FillInk(cr, kCream, 1.5);
  cairo_move_to(cr, -half + len * 0.10, -t * 0.36);
  cairo_line_to(cr, -half, 0);
  cairo_line_to(cr, -half + len * 0.10, t * 0.36);
  cairo_close_path(cr);
  SetColour(cr, kInk);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

std::string DigitLegendDigits(int key) {
  const DigitGroup& g = kDigitGroups[key - 1];
  std::string digits;
  for (int d = g.first; d <= g.last; ++d) {
    if (!digits.empty()) digits += ' ';
    digits += char('0' + d);
  }
  return digits;
}

// 0: digits being keyed in (a pencil on a purple disc, no button's colour);
// 1: right (the green ring of the answers' right mark); 2: failed (the red
// cross of the wrong mark); 3: a plain grey disc, not shown by the game.
void PaintNumberMark(cairo_t* cr, int, int k, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) / 2 - 2;
  static const Rgb kDisc[4] = {kPurple, kCream, kCream, kGrey};
  Circle(cr, cx, cy, r);
  FillInk(cr, kDisc[k & 3], 2.5);
  if (k == 0) {
    Pencil(cr, cx + 1, cy, r * 1.6);
    return;
  }
  if (k == 3) return;
  AnswerMark(cr, k == 1, cx, cy, r - 7.5, r * 0.48, 5, 8.5);
}

// The legend, in two layers drawn over each other at the same corner: 0 the
// plate and each key's tab, its answer badge at the tab's left end; 1 the
// digits on the tabs, in the keys' order (1-3, 4-6, 7-9, 0).
void PaintDigitLegend(cairo_t* cr, int, int layer, double w, double h) {
  constexpr double kPad = 4, kGap = 8, kDigitSize = 23;
  if (layer == 0) {
    RoundRect(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1.5);
    FillInk(cr, kCream, 2.5);
  }
  // Each tab is a pill whose left end holds the key's badge and the rest its
  // digits; the tabs are as wide as their digits need, the row centred.
  const double tabH = h - 2 * kPad, cap = tabH / 2, badgeScale = (tabH - 4) / 39;
  double tabW[4], total = 0;
  for (int key = 1; key <= 4; ++key) {
    const TextLayout digits({kEn, kDigitSize, true}, DigitLegendDigits(key));
    tabW[key - 1] = 2 * cap + 10 + digits.Width() + 14;
    total += tabW[key - 1] + (key > 1 ? kGap : 0);
  }
  double x = (w - total) / 2;
  for (int key = 1; key <= 4; ++key) {
    const Rgb colour = kButtonColours[key - 1];
    const double tw = tabW[key - 1], cy = h / 2;
    if (layer == 0) {
      RoundRect(cr, x, kPad, tw, tabH, cap);
      FillInk(cr, Lighter(colour, 0.62), 2);
      AnswerBadgeAt(cr, key, x + cap + 2, cy, badgeScale);
    } else {
      const std::string digits = DigitLegendDigits(key);
      const double left = x + 2 * cap + 10;
      OutlinedText(cr, digits.c_str(), left + (x + tw - 14 - left) / 2, cy, kDigitSize, kInk, 0);
    }
    x += tw + kGap;
  }
}

}  // namespace datagen::frame
