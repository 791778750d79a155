// Torsos (cache folder 1): the body from the neck to the hips, seen from the
// side, wearing a plain top and shorts so an outfit without clothes still
// reads as dressed. The anchor is the body centre; the list gives the neck,
// shoulders and hips in picture pixels.
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

enum TopStyle { kPlain, kStriped, kTwoTone, kSporty };

struct TorsoRow {
  const char* key;
  double scale;  // width of the build
  Rgb top, shorts;
  TopStyle style;
  int price;
  const char* shows;
};

// Torso 3 is the new game's torso; presets use torsos 0-5.
const TorsoRow kTorsos[] = {
    {"torso00", 1.00, Hex(0xf2efe6), Hex(0x4f6d9a), kPlain, 0, "white top, blue shorts"},
    {"torso01", 0.92, Hex(0xf4b860), Hex(0x5a4a6e), kPlain, 0, "slim, amber top"},
    {"torso02", 1.08, Hex(0x8fc4a8), Hex(0x3d4f44), kStriped, 0, "broad, green striped top"},
    {"torso03", 1.00, Hex(0x7fb3de), Hex(0x3e4a66), kTwoTone, 0, "sky-blue top"},
    {"torso04", 0.95, Hex(0xe89aa8), Hex(0x6a3d52), kSporty, 0, "pink sporty top"},
    {"torso05", 1.12, Hex(0xd8cfc0), Hex(0x7a5a3c), kPlain, 0, "sturdy, linen top"},
    {"torso06", 1.00, Hex(0x9a86d1), Hex(0x2f2a48), kStriped, 150, "violet striped top"},
    {"torso07", 1.05, Hex(0xf0dc6a), Hex(0x36597a), kSporty, 150, "yellow sporty top"},
};

void DrawTorso(cairo_t* cr, const TorsoRow& row) {
  TorsoPath(cr, row.scale);
  cairo_path_t* outline = cairo_copy_path(cr);
  paint::FillOutlined(cr, row.top, 3.2);
  cairo_save(cr);
  cairo_append_path(cr, outline);
  cairo_clip(cr);
  switch (row.style) {
    case kStriped:
      for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, -80, -44 + 18 * i, 160, 7);
      }
      paint::FillFlat(cr, paint::Darker(row.top, 0.25), 0.8);
      break;
    case kTwoTone:
      cairo_rectangle(cr, -80, -70, 160, 26);
      paint::FillFlat(cr, paint::Lighter(row.top, 0.45));
      break;
    case kSporty:
      cairo_move_to(cr, 30, -60);
      cairo_line_to(cr, -10, 40);
      paint::Stroke(cr, paint::Hex(0xffffff), 8, 0.85);
      break;
    case kPlain:
      break;
  }
  // Shorts from the waist down.
  cairo_move_to(cr, -80, 36);
  cairo_curve_to(cr, -20, 42, 20, 40, 80, 32);
  cairo_line_to(cr, 80, 100);
  cairo_line_to(cr, -80, 100);
  cairo_close_path(cr);
  cairo_path_t* shorts = cairo_copy_path(cr);
  paint::FillFlat(cr, row.shorts);
  cairo_append_path(cr, shorts);
  paint::Stroke(cr, paint::Ink(row.shorts), 2.5);
  cairo_path_destroy(shorts);
  // Waistband and a shade under the arm.
  cairo_move_to(cr, -80, 38);
  cairo_curve_to(cr, -20, 44, 20, 42, 80, 34);
  paint::Stroke(cr, paint::Lighter(row.shorts, 0.3), 4, 0.8);
  paint::EllipsePath(cr, 0, -28, 16 * row.scale, 22);
  paint::FillFlat(cr, paint::Darker(row.top, 0.4), 0.12);
  cairo_restore(cr);
  cairo_append_path(cr, outline);
  paint::Stroke(cr, paint::Ink(row.top), 3.2);
  cairo_path_destroy(outline);
  // The neck opening.
  paint::EllipsePath(cr, kNeckX + 1, kNeckY - 2, 14, 6);
  paint::FillOutlined(cr, paint::Darker(row.top, 0.3), 2.2);
}

}  // namespace

void TorsoPath(cairo_t* cr, double s, double g) {
  // Side view: chest forward, back gently curved, hips rounded.
  const double pts[] = {-14 * s, -64 - g,     14 * s,      -65 - g,    (30 + g) * s, -50 - g * 0.5,
                        (36 + g) * s, -14,    (29 + g) * s, 22,        (33 + g) * s, 56,
                        (22 + g) * s, 82 + g, (-22 - g) * s, 82 + g,   (-34 - g) * s, 52,
                        (-27 - g) * s, 14,    (-33 - g) * s, -24,      (-28 - g) * s, -52 - g * 0.5};
  paint::BlobPath(cr, pts, 12);
}

void DrawTorsoPiece(cairo_t* cr, int torso) {
  const int n = int(sizeof(kTorsos) / sizeof(kTorsos[0]));
  DrawTorso(cr, kTorsos[torso < 0 || torso >= n ? 0 : torso]);
}

std::vector<std::string> WriteTorsos(const Options& opt) {
  std::vector<std::string> lines;
  const int ax = kTorsoCanvas.ax, ay = kTorsoCanvas.ay;
  int k = 0;
  for (const TorsoRow& row : kTorsos) {
    Canvas c(kTorsoCanvas.w, kTorsoCanvas.h);
    BeginPiece(c, kTorsoCanvas);
    DrawTorso(c.cr(), row);
    c.Save(opt, paint::CachePath(1, k));
    lines.push_back(DottedName(
        row.key, {ax, ay, ax + int(kNeckX), ay + int(kNeckY), ax + int(kFrontShoulderX), ay + int(kFrontShoulderY),
                  ax + int(kBackShoulderX), ay + int(kBackShoulderY), ax + int(kFrontHipX), ay + int(kFrontHipY),
                  ax + int(kBackHipX), ay + int(kBackHipY), row.price}));
    ++k;
  }
  return lines;
}

}  // namespace datagen::body
