// Food (cache folder 2003, group = class, index = frame): one roast drumstick
// in five sizes (classes 0-4 at 1.0, 0.8, 0.72, 0.65 and 1.25 of class 0),
// four frames each in which a glint runs over it and steam rises.
#include <cmath>

#include "tools/datagen/thing_paint.h"

namespace datagen::thing {
using paint::Hex;

namespace {

const double kClassScale[5] = {1.0, 0.8, 0.72, 0.65, 1.25};
const int kBaseW = 96, kBaseH = 80;

void Drumstick(cairo_t* cr, int frame) {
  // Drawn in class-0 pixels; the caller scales.
  for (int i = 0; i < 2; ++i) {  // steam
    double rise = std::fmod(frame * 6.0 + i * 12.0, 24.0);
    cairo_move_to(cr, 40 + 14 * i, 24 - rise * 0.5);
    cairo_curve_to(cr, 34 + 14 * i, 16 - rise * 0.5, 46 + 14 * i, 10 - rise * 0.5, 40 + 14 * i, 2 - rise * 0.3);
    paint::Stroke(cr, Hex(0xffffff), 3.5, 0.55 - rise * 0.015);
  }
  paint::CapsulePath(cr, 66, 58, 7, 86, 66, 6);  // bone
  paint::FillOutlined(cr, Hex(0xf7f1e3), 2.5);
  paint::EllipsePath(cr, 88, 62, 7, 6);
  paint::EllipsePath(cr, 86, 71, 7, 6);
  paint::FillOutlined(cr, Hex(0xf7f1e3), 2.5);
  const double meat[] = {10, 44, 24, 26, 50, 24, 68, 40, 72, 56, 58, 70, 30, 72, 12, 62};
  paint::BlobPath(cr, meat, 8);
  paint::FillOutlined(cr, Hex(0xc8662e), 3.5);
  cairo_move_to(cr, 24, 40);
  cairo_curve_to(cr, 32, 34, 44, 34, 52, 38);
  paint::Stroke(cr, Hex(0x8a3f18), 3, 0.6);
  double gx = 20 + frame * 10;  // the glint moves across
  paint::Shine(cr, gx, 36, 7, 4, 0.55);
}

}  // namespace

void WriteFood(const Options& opt) {
  for (int cls = 0; cls < 5; ++cls) {
    double s = kClassScale[cls];
    int w = int(std::lround(kBaseW * s)), h = int(std::lround(kBaseH * s));
    for (int f = 0; f < 4; ++f) {
      Canvas c(w, h);
      cairo_scale(c.cr(), s, s);
      Drumstick(c.cr(), f);
      c.Save(opt, paint::CachePath(2003, cls, f));
    }
  }
}

}  // namespace datagen::thing
