// Creature parts (cache folder 2001, one picture per part number): jaws,
// crests, cannons, arms and the floater's plate and dangling basket. The game
// draws a part with a point of it on the body's middle: jaws, crests and
// cannons on their picture's middle (jaws 6-8 on the point two thirds across),
// arms on the middle of their right edge, so every picture is laid out around
// that point and reaches left, the way the creatures face.
#include <cmath>

#include "tools/datagen/thing_paint.h"

namespace datagen::thing {
using paint::Hex;
using paint::Rgb;

namespace {

enum PartKind { kJaw, kCrest, kCannon, kArm, kBigMouth, kPlate, kBasket, kHead };

struct PartRow {
  int id;
  int w, h;
  PartKind kind;
  Rgb colour;
  double px, py;  // the point placed on the body's middle, in picture pixels
  const char* shows;
};

const PartRow kParts[] = {
    {2, 240, 180, kJaw, Hex(0x3d6f9e), 120, 90, "lower jaw of the gunner fish"},
    {4, 220, 170, kCrest, Hex(0xb85c3a), 110, 85, "nodding crest"},
    {6, 120, 100, kJaw, Hex(0x5a9a43), 80, 50, "little shooter's jaw"},
    {7, 130, 110, kJaw, Hex(0x7b55a3), 86.7, 55, "double shooter's jaw"},
    {8, 120, 100, kJaw, Hex(0xc28a1f), 80, 50, "little biter's jaw"},
    {10, 540, 380, kBigMouth, Hex(0x9e2f2c), 270, 190, "big biter boss's mouth"},
    {11, 340, 90, kCannon, Hex(0x5a8a33), 170, 45, "jumping boss's spout"},
    {12, 420, 260, kPlate, Hex(0x8a62b5), 210, 130, "floater's plate"},
    {13, 460, 110, kArm, Hex(0x8a62b5), 460, 55, "floater's arm"},
    {15, 620, 780, kBasket, Hex(0x8a62b5), 310, 390, "floater's dangling basket"},
    {16, 280, 80, kArm, Hex(0x3a2d63), 280, 40, "final boss's arm"},
    {18, 230, 70, kArm, Hex(0xa84a6b), 230, 35, "pack leader's arm"},
    {20, 320, 90, kCannon, Hex(0x3f4a5c), 160, 45, "gunner boss's cannon"},
    {21, 260, 200, kCrest, Hex(0x8a3f80), 130, 100, "strong biter's crest"},
    {22, 200, 60, kArm, Hex(0x336a7d), 200, 30, "walking head's arm"},
    {23, 220, 240, kHead, Hex(0x5a9ab0), 110, 120, "walking head's head"},
};

void Teeth(cairo_t* cr, double x0, double x1, double y, double size, bool down) {
  for (double x = x0; x < x1 - size * 0.5; x += size) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + size * 0.5, y + (down ? size : -size));
    cairo_line_to(cr, x + size, y);
    cairo_close_path(cr);
  }
  paint::FillOutlinedInk(cr, Hex(0xfdfbf3), Hex(0x6b6470), 1.5);
}

void DrawPart(cairo_t* cr, const PartRow& p) {
  const Rgb c = p.colour;
  cairo_translate(cr, p.px, p.py);
  const double s = p.h / 2.0;  // scale of the part around its point
  switch (p.kind) {
    case kJaw: {
      // A lower jaw under the front of the body, teeth up.
      double x0 = -p.px + 6, x1 = p.px > p.w / 2.0 ? 4 : -p.w * 0.05;
      cairo_move_to(cr, x0, s * 0.25);
      cairo_curve_to(cr, x0 + 10, s * 0.9, x1 - 10, s * 0.95, x1 + s * 0.3, s * 0.45);
      cairo_line_to(cr, x0 + 6, s * 0.2);
      cairo_close_path(cr);
      paint::FillOutlined(cr, c, 3);
      Teeth(cr, x0 + 8, x1, s * 0.28, std::fmax(7, s * 0.14), false);
      break;
    }
    case kCrest: {
      const double pts[] = {-p.w * 0.3, -s * 0.6, -p.w * 0.2, -s * 1.0, 0, -s * 0.92, p.w * 0.12, -s * 0.98,
                            p.w * 0.2, -s * 0.55, 0, -s * 0.7};
      paint::BlobPath(cr, pts, 6);
      paint::FillOutlined(cr, c, 3);
      break;
    }
    case kCannon:
      paint::RoundRectPath(cr, -p.px + 4, -s * 0.35, p.px, s * 0.7, s * 0.2);
      paint::FillOutlined(cr, c, 3);
      paint::RoundRectPath(cr, -p.px, -s * 0.5, s * 0.5, s, s * 0.15);
      paint::FillOutlined(cr, paint::Darker(c, 0.2), 3);
      paint::EllipsePath(cr, -10, 0, s * 0.55, s * 0.55);  // the mount on the body
      paint::FillOutlined(cr, paint::Lighter(c, 0.2), 3);
      break;
    case kArm: {
      // From the hinge at the right edge out to a round hand on the left.
      double len = p.w - 10;
      paint::CapsulePath(cr, -4, 0, s * 0.55, -len + s * 0.6, 0, s * 0.4);
      paint::FillOutlined(cr, c, 3);
      paint::EllipsePath(cr, -len + s * 0.5, 0, s * 0.75, s * 0.7);
      paint::FillOutlined(cr, paint::Lighter(c, 0.25), 3);
      for (double x = -len * 0.75; x < -20; x += len * 0.25) {
        cairo_move_to(cr, x, -s * 0.45);
        cairo_line_to(cr, x, s * 0.45);
      }
      paint::Stroke(cr, paint::Darker(c, 0.25), 3, 0.6);
      break;
    }
    case kBigMouth:
      cairo_move_to(cr, -p.px + 20, s * 0.05);
      cairo_curve_to(cr, -p.px + 30, s * 0.75, -40, s * 0.85, 40, s * 0.45);
      cairo_line_to(cr, -p.px + 30, s * 0.0);
      cairo_close_path(cr);
      paint::FillOutlined(cr, c, 4);
      cairo_move_to(cr, -p.px + 40, s * 0.1);
      cairo_curve_to(cr, -p.px + 50, s * 0.5, -60, s * 0.55, 10, s * 0.35);
      paint::Stroke(cr, Hex(0x6b1f2a), 10, 0.7);
      Teeth(cr, -p.px + 34, -30, s * 0.08, 24, false);
      break;
    case kPlate:
      paint::EllipsePath(cr, 0, s * 0.55, p.w * 0.4, s * 0.32);
      paint::FillOutlined(cr, paint::Lighter(c, 0.15), 4);
      paint::EllipsePath(cr, 0, s * 0.5, p.w * 0.25, s * 0.16);
      paint::FillOutlined(cr, Hex(0xf2c14e), 3);
      break;
    case kBasket: {
      for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, i * 60, s * 0.7);
        cairo_line_to(cr, i * 40, s * 0.86);
      }
      paint::Stroke(cr, paint::Darker(c, 0.3), 5);
      paint::RoundRectPath(cr, -55, s * 0.85, 110, 70, 14);
      paint::FillOutlined(cr, Hex(0xc98a4b), 4);
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -50, s * 0.85 + 18 + 18 * i);
        cairo_line_to(cr, 50, s * 0.85 + 18 + 18 * i);
      }
      paint::Stroke(cr, Hex(0x8a5a2e), 3);
      break;
    }
    case kHead: {
      // A big round head; the game puts an eye 64 pixels above the middle.
      paint::EllipsePath(cr, 0, -20, p.w * 0.42, s * 0.82);
      paint::FillOutlined(cr, c, 4);
      paint::EllipsePath(cr, 0, -64, 34, 30);
      paint::FillFlat(cr, paint::Lighter(c, 0.55));
      paint::EllipsePath(cr, -10, 40, 34, 12);
      paint::FillOutlined(cr, Hex(0x9c3b46), 3);
      paint::Shine(cr, -40, -100, 24, 10, 0.35);
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 26, -s * 0.8);
        cairo_line_to(cr, i * 34, -s * 0.96);
      }
      paint::Stroke(cr, paint::Ink(c), 5);
      break;
    }
  }
}

}  // namespace

void WriteFishParts(const Options& opt) {
  for (const PartRow& p : kParts) {
    Canvas c(p.w, p.h);
    DrawPart(c.cr(), p);
    c.Save(opt, paint::CachePath(2001, p.id));
  }
}

}  // namespace datagen::thing
