// Held items (cache folder 5): what the figure carries in its front hand. The
// pictures are drawn in the forearm's frame, anchored at the elbow, with the
// grip in the hand and the barrel or blade running on along the forearm, so a
// raised forearm aims the item. Frames by kind: guns 0 ready, 1 firing,
// 2 reloading, 3 the dropped magazine; the break-open gun opens through 0-5
// and ejects shell 6; the sword glows through 0-3; the laser charges through
// 0-6, recharges in 7 and drops cell 8; the power guns swing through 0-3.
// Frame 9 is the item alone, as it flies when thrown; 10 and 11 the shop icons.
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

struct HeldRow {
  const char* key;
  int kind;  // 0 burst gun, 1 break-open gun, 2 doll gun, 3 sword, 4 laser, 5 toss gun, 6-10 power guns
  Rgb body, accent;
  int price;
  const char* shows;
};

// Item 0 is the new game's; one item per kind 0..10, then two more looks.
const HeldRow kHeld[] = {
    {"fusilo00", 0, Hex(0x5b6b7e), Hex(0xf09a3e), 0, "burst pistol"},
    {"fusilo01", 1, Hex(0x7a5238), Hex(0x9aa6b2), 300, "break-open triple gun"},
    {"fusilo02", 2, Hex(0xef93b4), Hex(0xf7d154), 250, "doll blaster"},
    {"fusilo03", 3, Hex(0xc9d6e2), Hex(0x8a5a3c), 400, "sword"},
    {"fusilo04", 4, Hex(0xe9edf2), Hex(0x52c7e8), 500, "laser"},
    {"fusilo05", 5, Hex(0x78b85a), Hex(0xf2c14e), 200, "snack launcher"},
    {"fusilo06", 6, Hex(0xd9534f), Hex(0xffd36e), 800, "flame hammer gun"},
    {"fusilo07", 7, Hex(0x3a78c2), Hex(0x9fe3ff), 800, "frost hammer gun"},
    {"fusilo08", 8, Hex(0x55a06b), Hex(0xd6ff8a), 800, "leaf hammer gun"},
    {"fusilo09", 9, Hex(0x8a6fc4), Hex(0xf2b6ff), 900, "star hammer gun"},
    {"fusilo10", 10, Hex(0x35303d), Hex(0xf2c14e), 1000, "thunder hammer gun"},
    {"fusilo11", 0, Hex(0x3b3340), Hex(0x3fae8f), 200, "dark burst pistol"},
    {"fusilo12", 3, Hex(0xf2c14e), Hex(0x8c3b55), 600, "golden sword"},
};

const double kHandY = kForearmLength + 10;

void Burst(cairo_t* cr, double x, double y, double r, Rgb c) {
  for (int i = 0; i < 16; ++i) {
    double a = i * M_PI / 8, rr = (i % 2) ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
  paint::FillOutlinedInk(cr, c, paint::Hex(0xe0702a), 2);
  paint::EllipsePath(cr, x, y, r * 0.3, r * 0.3);
  paint::FillFlat(cr, {1, 1, 1}, 0.9);
}

void Magazine(cairo_t* cr, double x, double y, Rgb c) {
  paint::RoundRectPath(cr, x - 9, y - 16, 18, 32, 3);
  paint::FillOutlined(cr, paint::Darker(c, 0.3), 2.5);
  paint::EllipsePath(cr, x, y - 12, 4, 3);
  paint::FillFlat(cr, Hex(0xf2c14e));
}

// A pistol-like gun: grip in the hand, body and barrel along +y.
// open: 0..1 how far a break-open barrel swings away; slide: recoil in pixels.
void Gun(cairo_t* cr, const HeldRow& r, bool withMagazine, double open, double slide) {
  const Rgb dark = paint::Darker(r.body, 0.35);
  double len = r.kind == 1 ? 150 : r.kind == 5 ? 110 : 120;
  // Grip toward -x from the hand (down when the arm aims forward).
  cairo_save(cr);
  cairo_translate(cr, 2, kHandY);
  cairo_rotate(cr, 0.25);
  paint::RoundRectPath(cr, -40, -11, 46, 22, 7);
  paint::FillOutlined(cr, r.kind == 2 ? r.accent : dark, 3);
  if (withMagazine && r.kind != 1) {
    paint::RoundRectPath(cr, -46, -7, 10, 14, 3);
    paint::FillOutlined(cr, paint::Darker(r.body, 0.5), 2);
  }
  cairo_restore(cr);
  // Trigger guard.
  cairo_arc(cr, -6, kHandY + 22, 10, M_PI * 0.5, M_PI * 1.5);
  paint::Stroke(cr, dark, 4);
  // Body and barrel.
  double top = kHandY - 26 - slide;
  if (r.kind == 1) {
    cairo_save(cr);
    cairo_translate(cr, 6, kHandY + 14);  // hinge
    cairo_rotate(cr, open * 0.6);
    for (int i = 0; i < 3; ++i) {
      paint::RoundRectPath(cr, -8 + 7 * i, 0, 9, len - 14, 3);
      paint::FillOutlined(cr, r.accent, 2.5);
    }
    cairo_restore(cr);
    paint::RoundRectPath(cr, -6, top + 6, 26, 46, 6);
    paint::FillOutlined(cr, r.body, 3);
    return;
  }
  if (r.kind == 5) {  // wide mouth that tosses snacks
    cairo_move_to(cr, -4, top);
    cairo_line_to(cr, 22, top);
    cairo_line_to(cr, 34, top + len + 16);
    cairo_line_to(cr, -16, top + len + 16);
    cairo_close_path(cr);
    paint::FillOutlined(cr, r.body, 3);
    paint::EllipsePath(cr, 9, top + len + 16, 25, 8);
    paint::FillOutlined(cr, r.accent, 3);
    paint::EllipsePath(cr, 9, top + len + 10, 10, 8);
    paint::FillOutlined(cr, Hex(0xb5532f), 2);
    return;
  }
  paint::RoundRectPath(cr, 2, top + 20, 14, len, 5);  // barrel
  paint::FillOutlined(cr, dark, 3);
  paint::RoundRectPath(cr, -6, top, 28, len * 0.72, 8);  // body
  paint::FillOutlined(cr, r.body, 3);
  cairo_move_to(cr, 16, top + 10);
  cairo_line_to(cr, 16, top + len * 0.6);
  paint::Stroke(cr, r.accent, 4);
  paint::Shine(cr, 0, top + 30, 3, 16, 0.45);
  if (r.kind == 2) {  // a little doll face on the body
    paint::EllipsePath(cr, 8, top + len * 0.4, 9, 9);
    paint::FillOutlined(cr, Hex(0xfbe3d6), 2);
    paint::EllipsePath(cr, 6, top + len * 0.4 - 2, 1.8, 1.8);
    paint::EllipsePath(cr, 11, top + len * 0.4 - 2, 1.8, 1.8);
    paint::FillFlat(cr, Hex(0x2b2233));
  }
}

void Sword(cairo_t* cr, const HeldRow& r, double glow) {
  const double guard = kHandY + 18, tip = 282;
  if (glow > 0) {
    paint::CapsulePath(cr, 0, guard + 10, 14 + 8 * glow, 0, tip, 8 + 6 * glow);
    paint::FillFlat(cr, Hex(0xbfefff), 0.25 + 0.3 * glow);
  }
  cairo_move_to(cr, -9, guard);
  cairo_line_to(cr, 9, guard);
  cairo_line_to(cr, 8, tip - 24);
  cairo_line_to(cr, 0, tip);
  cairo_line_to(cr, -8, tip - 24);
  cairo_close_path(cr);
  paint::FillOutlined(cr, r.body, 3);
  cairo_move_to(cr, 0, guard + 6);
  cairo_line_to(cr, 0, tip - 20);
  paint::Stroke(cr, paint::Lighter(r.body, 0.7), 3, 0.8);
  paint::RoundRectPath(cr, -26, guard - 8, 52, 12, 5);  // cross guard
  paint::FillOutlined(cr, r.accent, 3);
  paint::RoundRectPath(cr, -6, kHandY - 30, 12, 40, 4);  // handle
  paint::FillOutlined(cr, paint::Darker(r.accent, 0.25), 3);
  paint::EllipsePath(cr, 0, kHandY - 32, 8, 8);
  paint::FillOutlined(cr, r.accent, 2.5);
  if (glow > 0.6) {
    for (int i = 0; i < 3; ++i) Burst(cr, (i - 1) * 10.0, guard + 60 + 60 * i, 7, Hex(0xfff7c2));
  }
}

void Laser(cairo_t* cr, const HeldRow& r, double charge, bool cellOut) {
  double top = kHandY - 30;
  paint::RoundRectPath(cr, -10, top, 34, 150, 14);
  paint::FillOutlined(cr, r.body, 3);
  paint::RoundRectPath(cr, -2, top + 150, 20, 22, 6);  // emitter
  paint::FillOutlined(cr, paint::Darker(r.body, 0.4), 3);
  cairo_save(cr);
  cairo_translate(cr, 2, kHandY);
  cairo_rotate(cr, 0.25);
  paint::RoundRectPath(cr, -38, -10, 42, 20, 7);
  paint::FillOutlined(cr, paint::Darker(r.body, 0.3), 3);
  cairo_restore(cr);
  // The cell window glows as the charge rises.
  paint::RoundRectPath(cr, 0, top + 40, 14, 60, 5);
  if (cellOut) {
    paint::FillOutlined(cr, Hex(0x2b2233), 2);
  } else {
    paint::FillOutlined(cr, paint::Mix(Hex(0x3a5a6a), r.accent, 0.3 + 0.7 * charge), 2);
  }
  if (charge > 0) {
    paint::EllipsePath(cr, 8, top + 174, 10 + 16 * charge, 10 + 16 * charge);
    paint::FillFlat(cr, r.accent, 0.25 + 0.5 * charge);
    paint::EllipsePath(cr, 8, top + 174, 4 + 8 * charge, 4 + 8 * charge);
    paint::FillFlat(cr, {1, 1, 1}, 0.9);
  }
}

void Cell(cairo_t* cr, double x, double y, Rgb c) {
  paint::RoundRectPath(cr, x - 8, y - 22, 16, 44, 5);
  paint::FillOutlined(cr, c, 2.5);
  cairo_rectangle(cr, x - 4, y - 26, 8, 5);
  paint::FillOutlined(cr, Hex(0x9aa6b2), 1.5);
}

void Shell(cairo_t* cr, double x, double y) {
  paint::RoundRectPath(cr, x - 6, y - 14, 12, 28, 3);
  paint::FillOutlined(cr, Hex(0xd9534f), 2.5);
  cairo_rectangle(cr, x - 7, y + 6, 14, 8);
  paint::FillOutlined(cr, Hex(0xf2c14e), 2);
}

// The power guns: a heavy hammer-like blaster with a glowing core.
void PowerGun(cairo_t* cr, const HeldRow& r, int frame) {
  double swing = frame * 0.33;
  if (frame > 0) {  // motion streaks of the swing
    for (int i = 0; i < frame; ++i) {
      cairo_arc(cr, 0, kHandY, 150 + 12 * i, M_PI * 0.5, M_PI * (0.5 + 0.12 * frame));
      paint::Stroke(cr, r.accent, 4, 0.45);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, 2, kHandY);
  cairo_rotate(cr, 0.25);
  paint::RoundRectPath(cr, -36, -10, 42, 20, 7);
  paint::FillOutlined(cr, paint::Darker(r.body, 0.4), 3);
  cairo_restore(cr);
  paint::RoundRectPath(cr, -4, kHandY - 36, 20, 130, 6);  // shaft
  paint::FillOutlined(cr, paint::Darker(r.body, 0.3), 3);
  paint::RoundRectPath(cr, -34, kHandY + 88, 80, 70, 16);  // head
  paint::FillOutlined(cr, r.body, 3.5);
  double g = 0.4 + 0.2 * frame;
  paint::EllipsePath(cr, 6, kHandY + 123, 16 + 4 * swing, 16 + 4 * swing);
  paint::FillFlat(cr, r.accent, 0.5 * g);
  paint::EllipsePath(cr, 6, kHandY + 123, 12, 12);
  paint::FillOutlined(cr, r.accent, 2.5);
  paint::Shine(cr, -14, kHandY + 100, 10, 5, 0.4);
}

void DrawFrame(cairo_t* cr, const HeldRow& r, int f) {
  switch (r.kind) {
    case 1: Gun(cr, r, false, f / 5.0, 0); break;
    case 3: Sword(cr, r, f / 3.0); break;
    case 4:
      if (f == 7) Laser(cr, r, 0, true);
      else Laser(cr, r, f / 6.0, false);
      break;
    case 6: case 7: case 8: case 9: case 10: PowerGun(cr, r, f); break;
    default: {
      Gun(cr, r, f != 2, 0, f == 1 ? 6 : 0);
      if (f == 1) Burst(cr, 9, kHandY + (r.kind == 5 ? 112 : 122), 20, Hex(0xffe08a));
      break;
    }
  }
}

// Frames the game reads for this kind (besides 9, 10 and 11).
int LastHeldFrame(int kind) { return kind == 1 ? 6 : kind == 4 ? 8 : 3; }

// A small loose piece: the magazine, the shell or the cell, centred in its own picture.
bool IsLoosePiece(int kind, int f) {
  return (f == 3 && (kind == 0 || kind == 2 || kind == 5)) || (f == 6 && kind == 1) || (f == 8 && kind == 4);
}

void DrawLoosePiece(cairo_t* cr, const HeldRow& r, double cx, double cy) {
  if (r.kind == 1) Shell(cr, cx, cy);
  else if (r.kind == 4) Cell(cr, cx, cy, r.accent);
  else Magazine(cr, cx, cy, r.body);
}

// The item alone, centred: the ready frame moved so its middle is the picture's middle.
void DrawLoose(cairo_t* cr, const void* arg) {
  const HeldRow& r = *static_cast<const HeldRow*>(arg);
  DrawFrame(cr, r, 0);
}

}  // namespace

std::vector<std::string> WriteHeldItems(const Options& opt) {
  std::vector<std::string> lines;
  int k = 0;
  const Canvas2& f = kHeldCanvas;
  for (const HeldRow& row : kHeld) {
    for (int fr = 0; fr <= LastHeldFrame(row.kind); ++fr) {
      if (IsLoosePiece(row.kind, fr)) {
        Canvas c(40, 60);
        DrawLoosePiece(c.cr(), row, 20, 30);
        c.Save(opt, paint::CachePath(5, k, fr));
        continue;
      }
      Canvas c(f.w, f.h);
      BeginPiece(c, f);
      DrawFrame(c.cr(), row, fr);
      c.Save(opt, paint::CachePath(5, k, fr));
    }
    {
      // Thrown: the item in a tight picture around its middle.
      Canvas c(110, 220);
      cairo_translate(c.cr(), 60, 110 - (kHandY + 60));
      DrawFrame(c.cr(), row, 0);
      c.Save(opt, paint::CachePath(5, k, 9));
    }
    int price = row.price > 0 ? row.price : 150;
    const paint::IconBox box{-70, 20, 190, 190};
    paint::SaveIcon(opt, paint::CachePath(5, k, 10), false, price, 9, 2, 41, 31, box, DrawLoose, &row);
    paint::SaveIcon(opt, paint::CachePath(5, k, 11), true, 0, 5, 5, 45, 45, box, DrawLoose, &row);
    lines.push_back(DottedName(row.key, {f.ax, f.ay, f.w, f.h, row.kind, row.price}));
    ++k;
  }
  return lines;
}

}  // namespace datagen::body
