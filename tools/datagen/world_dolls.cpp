// Dolls: the two big plush dolls (tumbling frames and three loose pieces
// each), the message doll that rises into the lower right corner, talks and
// sinks away, and the ten designs of little walking bystanders.
#include <cmath>

#include "tools/datagen/world_art.h"

namespace datagen::world {

using namespace frame;

namespace {

// The colours that tell one doll from the other: skin also covers legs and hands, dress also
// colours the sleeves, and trim paints the heart plus the hem band or the buttons.
struct DollLook {
  Rgb skin, hair, dress, trim;
};
// Indexed directly by a big-doll picture's group, so another doll group in the picture table needs
// another entry here. The message doll borrows entry 0.
const DollLook kDolls[2] = {
    {{1.0, 0.88, 0.78}, {0.98, 0.78, 0.30}, {0.96, 0.50, 0.62}, {1.0, 0.96, 0.90}},
    {{0.96, 0.80, 0.66}, {0.44, 0.28, 0.20}, {0.30, 0.56, 0.86}, {0.98, 0.82, 0.30}},
};

// A plush doll's head: round face, hair, button eyes, rosy cheeks; mouth open when talking.
void DollHead(cairo_t* cr, const DollLook& d, double x, double y, double r, bool talking, bool blink, int doll) {
  // hair behind: pigtails for doll 0, a tuft for doll 1
  if (doll == 0) {
    // s takes only -1 and 1, giving a mirrored pair. These are painted before the face so that its
    // circle covers their inner edges.
    for (int s = -1; s <= 1; s += 2) {
      Circle(cr, x + s * r * 1.02, y + r * 0.25, r * 0.38);
      FillInk(cr, d.hair, r * 0.06);
    }
  }
  Circle(cr, x, y, r);
  FillInk(cr, d.skin, r * 0.06);
  // An arc is joined by a line to any point left in the path, so the hair starts from an empty
  // one. With y pointing down, angles from 1.02 to 1.98 pi run over the top of the head, and the
  // curve returns across the forehead.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, M_PI * 1.02, M_PI * 1.98);
  cairo_curve_to(cr, x + r * 0.6, y - r * 0.35, x - r * 0.2, y - r * 0.2, x - r, y - r * 0.05);
  cairo_close_path(cr);
  FillInk(cr, d.hair, r * 0.06);
  if (doll == 1) {
    cairo_move_to(cr, x - r * 0.1, y - r * 0.95);
    cairo_curve_to(cr, x, y - r * 1.35, x + r * 0.3, y - r * 1.3, x + r * 0.25, y - r * 1.1);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
  } else {  // a bow
    double bx = x + r * 0.55, by = y - r * 0.8;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx - r * 0.35, by - r * 0.22);
    cairo_line_to(cr, bx - r * 0.35, by + r * 0.22);
    cairo_close_path(cr);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx + r * 0.35, by - r * 0.22);
    cairo_line_to(cr, bx + r * 0.35, by + r * 0.22);
    cairo_close_path(cr);
    FillInk(cr, kCoral, r * 0.05);
  }
  SetColour(cr, kInk);
  for (int s = -1; s <= 1; s += 2) {
    if (blink) {
      cairo_move_to(cr, x + s * r * 0.36 - r * 0.12, y + r * 0.1);
      cairo_line_to(cr, x + s * r * 0.36 + r * 0.12, y + r * 0.1);
      cairo_set_line_width(cr, r * 0.07);
      cairo_stroke(cr);
    } else {
      Circle(cr, x + s * r * 0.36, y + r * 0.08, r * 0.12);
      cairo_fill(cr);
      Circle(cr, x + s * r * 0.36 + r * 0.04, y + r * 0.04, r * 0.04);
      SetColour(cr, kWhite);
      cairo_fill(cr);
      // Back to ink after the white glint, since the next eye relies on the colour already set.
      SetColour(cr, kInk);
    }
    Circle(cr, x + s * r * 0.6, y + r * 0.38, r * 0.13);
    SetColour(cr, kPink, 0.7);
    cairo_fill(cr);
    SetColour(cr, kInk);
  }
  if (talking) {
    // The unit circle is stretched into an ellipse, and the scale is undone before the outline is
    // stroked; otherwise the line would be scaled too and come out uneven.
    cairo_save(cr);
    cairo_translate(cr, x, y + r * 0.5);
    cairo_scale(cr, r * 0.2, r * 0.17);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    FillInk(cr, kRed, r * 0.05);
  } else {
    cairo_arc(cr, x, y + r * 0.36, r * 0.18, 0.3, M_PI - 0.3);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
  }
}

// Draws a thick line twice, first in ink and 6 px wider, then in colour, which leaves a 3 px rim
// on both sides: width 20 goes over an ink line of 26. The hand or foot goes on last, at (x1, y1).
// The round line cap stays set on cr afterwards.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb colour, Rgb end) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width + 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  Circle(cr, x1, y1, width * 0.55);
  FillInk(cr, end, 3);
}

// The big doll's body around centre (x, y) with arms and legs at the given swing.
void DollBody(cairo_t* cr, const DollLook& d, double x, double y, double s, double swing, int doll) {
  // Leg angles are measured from straight down and arm angles from straight up, in radians. At
  // swing 0 the right arm stands at 0.9; at swing 1 it reaches 1.9, past the horizontal. The left
  // side uses other factors, so the two sides never mirror exactly.
  double legA = 0.25 + swing * 0.5, armA = 0.9 + swing;
  for (int side = -1; side <= 1; side += 2) {
    double a = side > 0 ? legA : -legA * 0.7;
    Limb(cr, x + side * s * 0.2, y + s * 0.4, x + side * s * 0.2 + std::sin(a) * s * 0.55, y + s * 0.4 + std::cos(a) * s * 0.55,
         s * 0.2, d.skin, doll == 0 ? kCoral : kDark);
  }
  for (int side = -1; side <= 1; side += 2) {
    double a = side > 0 ? armA : -armA * 0.8 - 0.4;
    Limb(cr, x + side * s * 0.32, y - s * 0.25, x + side * s * 0.32 + std::sin(a) * s * 0.5,
         y - s * 0.25 - std::cos(a) * s * 0.5 + s * 0.1, s * 0.16, d.dress, d.skin);
  }
  // The dress follows the limbs so that it hides where they join at shoulders and hips.
  cairo_move_to(cr, x - s * 0.32, y - s * 0.4);
  cairo_line_to(cr, x + s * 0.32, y - s * 0.4);
  cairo_line_to(cr, x + s * 0.48, y + s * 0.45);
  cairo_line_to(cr, x - s * 0.48, y + s * 0.45);
  cairo_close_path(cr);
  FillInk(cr, d.dress, 3.5);
  if (doll == 0) {
    RoundRect(cr, x - s * 0.48, y + s * 0.36, s * 0.96, s * 0.1, 3);
    FillInk(cr, d.trim, 2.5);
  } else {
    for (int k = -1; k <= 1; k += 2) {
      Circle(cr, x + k * s * 0.16, y - s * 0.15, s * 0.06);
      FillInk(cr, d.trim, 2);
    }
  }
  Heart(cr, x, y + s * 0.05, s * 0.3);
  FillInk(cr, d.trim, 2.5);
}

}  // namespace

// Frames below 100 are the tumbling loop, with the head painted over the body's neckline; 100 and
// up are separate still pieces, the head among them with its eyes closed.
void PaintBigDoll(cairo_t* cr, const Cell& c) {
  const DollLook& d = kDolls[c.group];
  double cx = c.w / 2.0;
  if (c.index >= 100) {  // loose pieces: head, body, a pair of limbs
    if (c.index == 100) {
      DollHead(cr, d, cx, c.h / 2.0, 64, false, true, c.group);
    } else if (c.index == 101) {
      DollBody(cr, d, cx, c.h / 2.0, 120, 0.2, c.group);
    } else {
      Limb(cr, cx - 50, 60, cx - 30, 180, 26, d.skin, c.group == 0 ? kCoral : kDark);
      Limb(cr, cx + 30, 70, cx + 60, 170, 22, d.dress, d.skin);
    }
    return;
  }
  // tumbling: limbs flail in a loop of 20 frames; the game spins the whole doll
  double swing = std::sin(c.index * 2 * M_PI / 20);
  // Swing peaks at frame 5 and is lowest at 15, and a frame 20 would equal frame 0, so the loop
  // closes without a jump. The mouth is open for the first five frames of every ten.
  DollBody(cr, d, cx, 150, 100, swing, c.group);
  DollHead(cr, d, cx, 72, 52, c.index % 10 < 5, c.index % 10 == 7, c.group);
}

// Frames 0-19 rise, 20-39 talk and 40-59 sink. Head and body share one vertical offset, so they
// move as a single piece.
void PaintMessageDoll(cairo_t* cr, const Cell& c) {
  const DollLook& d = kDolls[0];
  int f = c.index;
  double rise;  // 0 fully in view, 1 sunk below the picture
  bool talking = false, blink = false;
  double bob = 0;
  if (f < 20) {
    double t = f / 19.0;
    // This equals (1 - t) squared: 1 at frame 0, about 0.22 at frame 10 and 0 at frame 19, quick
    // at first and slowing into place.
    rise = 1 - (1 - (1 - t) * (1 - t));  // eases in
  } else if (f < 40) {
    rise = 0;
    int k = f - 20;
    // The mouth changes every two frames: open on 20 and 21, shut on 22 and 23.
    talking = (k / 2) % 2 == 0;
    blink = k == 13 || k == 14;
    bob = 3 * std::sin(k * 2 * M_PI / 20);
  } else {
    double t = (f - 40) / 19.0;
    rise = t * t;
  }
  // Fully sunk, the head's centre lies at 405 and its top at 323, just below a picture 320 px
  // high.
  double dy = rise * 300 + bob;
  // head centre near the anchor (160, 105); the body below runs off the picture
  DollBody(cr, d, 160, 250 + dy, 150, f >= 20 && f < 40 ? 0.35 * std::sin((f - 20) * M_PI / 5) : -0.2, 0);
  DollHead(cr, d, 160, 105 + dy, 82, talking, blink, 0);
}

void PaintMiniDoll(cairo_t* cr, const Cell& c) {
  // a little bystander walking to the left; 14 frames make one stride cycle
  static const Rgb shirts[10] = {kCoral, kBlue, kYellow, kGreen, kPurple, kOrange, kTeal, kPink, kRed, kSky};
  static const Rgb pants[10] = {kDark, kBlue, kDark, {0.52, 0.40, 0.30}, kDark, kBlue, kDark, {0.52, 0.40, 0.30}, kDark, kBlue};
  static const Rgb hairs[5] = {{0.20, 0.16, 0.14}, {0.45, 0.28, 0.16}, {0.92, 0.78, 0.40}, {0.62, 0.30, 0.20}, {0.72, 0.72, 0.76}};
  static const Rgb skins[4] = {{1.0, 0.86, 0.74}, {0.93, 0.74, 0.58}, {0.74, 0.52, 0.38}, {0.98, 0.80, 0.66}};
  int d = c.group;
  double ph = c.index * 2 * M_PI / 14;
  double swing = std::sin(ph) * 0.55;
  // The absolute value gives two rises per stride, with the hip highest as the legs pass each
  // other and lowest when they are furthest apart.
  double bob = std::fabs(std::cos(ph)) * 2.5;
  double hipX = 30, hipY = 64 - bob, feetY = 92;
  // Taken from the resting hip height, not the bobbing one, so the legs keep one length of 28 px.
  double legLen = feetY - 64;
  // Hair repeats every five designs and skin every four, so designs 0 and 5 share hair but differ
  // in skin.
  Rgb shirt = shirts[d], pant = pants[d], hair = hairs[d % 5], skin = skins[(d * 3) % 4];
  auto leg = [&](double a, double shade) {
    Limb(cr, hipX, hipY, hipX + std::sin(a) * legLen, hipY + std::cos(a) * legLen, 8, Darker(pant, shade), kInk);
  };
  auto arm = [&](double a, double shade) {
    Limb(cr, hipX, hipY - 22, hipX + std::sin(a) * 18, hipY - 22 + std::cos(a) * 18, 6, Darker(shirt, shade), skin);
  };
  // Painting order gives depth: the far leg and arm, darkened, then the torso, then the near pair.
  // On each side arm and leg swing in opposite directions.
  leg(-swing, 0.25);
  arm(swing, 0.25);
  RoundRect(cr, hipX - 10, hipY - 30, 20, 34, 8);
  FillInk(cr, shirt, 2.5);
  leg(swing, 0);
  arm(-swing, 0);
  // head, facing left: nose and eye on the left side
  double hx = 28, hy = 22 - bob;
  Circle(cr, hx, hy, 13);
  FillInk(cr, skin, 2.5);
  cairo_new_path(cr);
  // The arc starts left of the crown and ends low on the right, so the hair covers the back of the
  // head and leaves the face clear.
  cairo_arc(cr, hx, hy, 13, M_PI * 1.15, M_PI * 2.25);
  cairo_close_path(cr);
  FillInk(cr, hair, 2.5);
  Circle(cr, hx - 6, hy + 1, 2.2);
  SetColour(cr, kInk);
  cairo_fill(cr);
  // Designs 0, 3, 6 and 9 wear one, coloured like the shirt four designs on, wrapping at ten:
  // design 9 takes shirt colour 3.
  if (d % 3 == 0) {  // a cap with its peak forward
    cairo_new_path(cr);
    cairo_arc(cr, hx, hy - 3, 13, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillInk(cr, shirts[(d + 4) % 10], 2.5);
    RoundRect(cr, hx - 22, hy - 6, 14, 5, 2);
    FillInk(cr, shirts[(d + 4) % 10], 2);
  }
}

}  // namespace datagen::world
