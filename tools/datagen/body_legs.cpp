// Legs (cache folder 3): thigh 3/0/k, shin with bare foot 3/1/k, the shop
// icons 3/2/k (on sale) and 3/3/k (owned), and the regrown shin 3/5.
// The list gives the hip anchor and the knee in the thigh picture and the
// knee's y in the shin picture (its x is the same).
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;

namespace {

struct LegRow {
  const char* key;
  LimbLook look;
  int price;
  const char* shows;
};

// Leg 7 is the new game's leg; presets use legs 0-4 and 7.
const LegRow kLegs[] = {
    {"kruro00", {kSkinLight, 1.00, 0, {}}, 0, "light, bare"},
    {"kruro01", {kSkinLight, 0.94, 0, {}}, 0, "light, slender"},
    {"kruro02", {kSkinLight, 1.08, 0, {}}, 0, "light, strong"},
    {"kruro03", {kSkinLight, 1.00, 1, Hex(0xe05a5a)}, 0, "red striped tights"},
    {"kruro04", {kSkinLight, 0.97, 0, {}}, 0, "light, long"},
    {"kruro05", {kSkinBrown, 1.00, 0, {}}, 0, "brown, bare"},
    {"kruro06", {kSkinDeep, 1.04, 0, {}}, 0, "dark, bare"},
    {"kruro07", {kSkinTan, 1.00, 0, {}}, 0, "tan, bare"},
    {"kruro08", {Hex(0xb8c2cc), 1.08, 2, Hex(0x7d8da0)}, 400, "armoured"},
    {"kruro09", {Hex(0xc98a4b), 1.05, 3, Hex(0x8a5a2e)}, 400, "furry"},
};

void LegIcon(cairo_t* cr, const void* arg) {
  const LimbLook& look = *static_cast<const LimbLook*>(arg);
  const double a1 = -0.7, a2 = 1.1;  // a running stride
  cairo_save(cr);
  cairo_rotate(cr, a1);
  DrawThigh(cr, look);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, -std::sin(a1) * kThighLength, std::cos(a1) * kThighLength);
  cairo_rotate(cr, a1 + a2);
  DrawShin(cr, look);
  cairo_restore(cr);
}

}  // namespace

std::vector<std::string> WriteLegs(const Options& opt) {
  std::vector<std::string> lines;
  int k = 0;
  for (const LegRow& row : kLegs) {
    Canvas thigh(kThighCanvas.w, kThighCanvas.h);
    BeginPiece(thigh, kThighCanvas);
    DrawThigh(thigh.cr(), row.look);
    thigh.Save(opt, paint::CachePath(3, 0, k));
    Canvas shin(kShinCanvas.w, kShinCanvas.h);
    BeginPiece(shin, kShinCanvas);
    DrawShin(shin.cr(), row.look);
    shin.Save(opt, paint::CachePath(3, 1, k));
    const paint::IconBox box{-40, -30, 250, 250};
    paint::SaveIcon(opt, paint::CachePath(3, 2, k), false, row.price > 0 ? row.price : 100, 9, 2, 41, 31, box,
                    LegIcon, &row.look);
    paint::SaveIcon(opt, paint::CachePath(3, 3, k), true, 0, 4, 4, 46, 46, box, LegIcon, &row.look);
    lines.push_back(DottedName(row.key, {kThighCanvas.ax, kThighCanvas.ay, kThighCanvas.ax,
                                         kThighCanvas.ay + int(kThighLength * kLegStretch), kShinCanvas.ay,
                                         row.price}));
    ++k;
  }
  Canvas regrow(kShinCanvas.w, kShinCanvas.h);
  BeginPiece(regrow, kShinCanvas);
  DrawShin(regrow.cr(), {Hex(0xd9f2d0), 0.95, 0, {}});
  regrow.Save(opt, paint::CachePath(3, 5));
  return lines;
}

}  // namespace datagen::body
