// Arms (cache folder 2): upper arm 2/0/k, forearm with hand 2/1/k, the shop
// icons 2/2/k (on sale) and 2/3/k (owned), and the regrown forearm 2/5.
// The list gives the shoulder anchor and the elbow in the upper-arm picture
// and the elbow's y in the forearm picture (its x is the same).
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;

namespace {

struct ArmRow {
  const char* key;
  LimbLook look;
  int price;
  const char* shows;
};

// Arm 7 is the new game's arm; presets use arms 0-7.
const ArmRow kArms[] = {
    {"brako00", {kSkinLight, 1.00, 0, {}}, 0, "light, bare"},
    {"brako01", {kSkinLight, 0.92, 0, {}}, 0, "light, slender"},
    {"brako02", {kSkinLight, 1.10, 0, {}}, 0, "light, strong"},
    {"brako03", {kSkinBrown, 1.00, 0, {}}, 0, "brown, bare"},
    {"brako04", {kSkinDeep, 1.05, 0, {}}, 0, "dark, bare"},
    {"brako05", {kSkinTan, 1.00, 1, Hex(0x3a6fb0)}, 0, "tan, blue bands"},
    {"brako06", {kSkinRosy, 0.95, 0, {}}, 0, "rosy, bare"},
    {"brako07", {kSkinTan, 1.00, 0, {}}, 0, "tan, bare"},
    {"brako08", {Hex(0xb8c2cc), 1.08, 2, Hex(0x7d8da0)}, 400, "armoured"},
    {"brako09", {Hex(0xc98a4b), 1.05, 3, Hex(0x8a5a2e)}, 400, "furry"},
};

void ArmIcon(cairo_t* cr, const void* arg) {
  const LimbLook& look = *static_cast<const LimbLook*>(arg);
  const double a1 = -0.55, a2 = -0.9;  // a bent arm reads better in a small box
  cairo_save(cr);
  cairo_translate(cr, -std::sin(a1) * kUpperArmLength, std::cos(a1) * kUpperArmLength);
  cairo_rotate(cr, a1 + a2);
  DrawForearm(cr, look);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_rotate(cr, a1);
  DrawUpperArm(cr, look);
  cairo_restore(cr);
}

}  // namespace

std::vector<std::string> WriteArms(const Options& opt) {
  std::vector<std::string> lines;
  int k = 0;
  for (const ArmRow& row : kArms) {
    Canvas up(kUpperArmCanvas.w, kUpperArmCanvas.h);
    BeginPiece(up, kUpperArmCanvas);
    DrawUpperArm(up.cr(), row.look);
    up.Save(opt, paint::CachePath(2, 0, k));
    Canvas fore(kForearmCanvas.w, kForearmCanvas.h);
    BeginPiece(fore, kForearmCanvas);
    DrawForearm(fore.cr(), row.look);
    fore.Save(opt, paint::CachePath(2, 1, k));
    const paint::IconBox box{-40, -30, 190, 190};
    paint::SaveIcon(opt, paint::CachePath(2, 2, k), false, row.price > 0 ? row.price : 100, 9, 2, 41, 31, box,
                    ArmIcon, &row.look);
    paint::SaveIcon(opt, paint::CachePath(2, 3, k), true, 0, 4, 4, 46, 46, box, ArmIcon, &row.look);
    lines.push_back(DottedName(row.key, {kUpperArmCanvas.ax, kUpperArmCanvas.ay, kUpperArmCanvas.ax,
                                         kUpperArmCanvas.ay + int(kUpperArmLength), kForearmCanvas.ay, row.price}));
    ++k;
  }
  // The regrown forearm: a pale new limb, drawn with arm 0's anchors.
  Canvas regrow(kForearmCanvas.w, kForearmCanvas.h);
  BeginPiece(regrow, kForearmCanvas);
  DrawForearm(regrow.cr(), {Hex(0xd9f2d0), 0.95, 0, {}});
  regrow.Save(opt, paint::CachePath(2, 5));
  return lines;
}

}  // namespace datagen::body
