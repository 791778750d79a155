// The background props of folder 205: sun and moon (drawn added to the
// sky, so black means nothing), ferris wheel, helicopter, cars, big
// vehicles, balloons, paper plane, radio mast and the coin bank.
// Everything that moves faces left: props travel toward smaller x unmirrored.
#include <cmath>

#include "tools/datagen/world_art.h"

namespace datagen::world {

using namespace frame;

// The gradient and the circle share one centre, 150 above the cell's bottom, and one radius of
// 150. The colour is opaque out to 0.42 of it (63 px), down to 0.55 by 0.48 (72 px), and reaches
// zero alpha exactly where the circle ends, so no rim shows. Change the radius in both places.
void PaintSun(cairo_t* cr, const Cell& c) {
  double cx = c.w / 2.0, cy = c.h - 150.0;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 150);
  cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 1.0, 0.90, 1.0);
  cairo_pattern_add_color_stop_rgba(p, 0.42, 1.0, 0.92, 0.55, 1.0);
  cairo_pattern_add_color_stop_rgba(p, 0.48, 1.0, 0.78, 0.30, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 1.0, 0.62, 0.20, 0.18);
  cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.5, 0.1, 0);
  cairo_set_source(cr, p);
  Circle(cr, cx, cy, 150);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void PaintMoon(cairo_t* cr, const Cell& c) {
  double cx = c.w / 2.0, cy = c.h - 130.0;
  Glow(cr, cx, cy, 128, Rgb{0.55, 0.62, 0.85}, 0.45);
  Circle(cr, cx, cy, 58);
  SetColour(cr, Rgb{0.92, 0.92, 0.80});
  cairo_fill(cr);
  const double craters[][3] = {{-18, -14, 12}, {16, 10, 9}, {-6, 24, 7}, {24, -20, 6}};
  for (auto& k : craters) {
    Circle(cr, cx + k[0], cy + k[1], k[2]);
    SetColour(cr, Rgb{0.70, 0.70, 0.62});
    cairo_fill(cr);
  }
}

// The parts are painted back to front: legs, rim, spokes, hub, then cabins. Nothing is rotated
// through cairo; turn enters just the cos and sin that place the spoke ends, so the cabins ride
// round with the rim yet hang upright.
void PaintFerrisWheel(cairo_t* cr, const Cell& c) {
  double hx = c.w / 2.0, hy = 232, R = 204;
  // One frame is 360 / 64 = 5.625 degrees. Frame 7 stands at 39.375, and one more step would reach
  // 45, where the spokes fall on those of frame 0.
  double turn = c.index * (2 * M_PI / 8) / 8;  // eight frames turn one spoke's gap
  // legs
  cairo_move_to(cr, hx - 130, 546);
  cairo_line_to(cr, hx, hy);
  cairo_line_to(cr, hx + 130, 546);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
  // cairo_stroke clears the path, so the legs are traced again for the colour. Laying 10 px of
  // colour over 16 px of ink leaves a 3 px outline on both sides; the rim does the same with 7
  // over 12.
  cairo_move_to(cr, hx - 130, 546);
  cairo_line_to(cr, hx, hy);
  cairo_line_to(cr, hx + 130, 546);
  SetColour(cr, Rgb{0.92, 0.92, 0.96});
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // rim and spokes
  Circle(cr, hx, hy, R);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  Circle(cr, hx, hy, R);
  SetColour(cr, Rgb{0.98, 0.62, 0.72});
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  for (int k = 0; k < 8; ++k) {
    double a = turn + k * M_PI / 4;
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, hx + std::cos(a) * R, hy + std::sin(a) * R);
  }
  SetColour(cr, Rgb{0.52, 0.50, 0.62});
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Circle(cr, hx, hy, 22);
  FillInk(cr, kYellow, 3);
  static const Rgb cars[] = {kCoral, kSky, kYellow, kGreen, kPurple, kOrange, kTeal, kPink};
  for (int k = 0; k < 8; ++k) {
    double a = turn + k * M_PI / 4;
    double px = hx + std::cos(a) * R, py = hy + std::sin(a) * R;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px, py + 12);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundRect(cr, px - 20, py + 10, 40, 32, 10);
    FillInk(cr, cars[k], 3);
    RoundRect(cr, px - 13, py + 15, 26, 11, 3);
    FillInk(cr, Rgb{0.82, 0.92, 1.0}, 2);
  }
}

void PaintCopter(cairo_t* cr, const Cell& c) {
  double cy = 112;
  // tail boom and tail rotor
  cairo_move_to(cr, 200, cy - 12);
  cairo_line_to(cr, 292, cy - 22);
  cairo_line_to(cr, 292, cy - 6);
  cairo_line_to(cr, 200, cy + 16);
  cairo_close_path(cr);
  FillInk(cr, kYellow, 3);
  // The side blade is seen foreshortened: |cos| at 45 degrees per frame gives 20, 14.1, 0 and 14.1
  // px and then repeats, so the motion closes after four frames. The upright blade keeps its
  // length.
  double tr = 20 * std::fabs(std::cos(c.index * M_PI / 4));
  cairo_move_to(cr, 296, cy - 14 - 20);
  cairo_line_to(cr, 296, cy - 14 + 20);
  cairo_move_to(cr, 296 - tr, cy - 14);
  cairo_line_to(cr, 296 + tr, cy - 14);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // skids
  cairo_move_to(cr, 90, cy + 56);
  cairo_line_to(cr, 230, cy + 56);
  cairo_move_to(cr, 120, cy + 36);
  cairo_line_to(cr, 112, cy + 56);
  cairo_move_to(cr, 200, cy + 36);
  cairo_line_to(cr, 208, cy + 56);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // body with a big front window (facing left)
  cairo_save(cr);
  // A unit circle under this scale becomes a 92 by 48 ellipse. The restore comes before FillInk
  // because cairo applies the scale in force at stroke time to the pen, which would thicken the
  // outline at the sides; the path itself survives the restore.
  cairo_translate(cr, 150, cy);
  cairo_scale(cr, 92, 48);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  FillInk(cr, kYellow, 3.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 64, cy + 4);
  cairo_curve_to(cr, 68, cy - 36, 110, cy - 46, 140, cy - 44);
  cairo_line_to(cr, 140, cy + 4);
  cairo_close_path(cr);
  FillInk(cr, Rgb{0.70, 0.88, 1.0}, 3);
  cairo_rectangle(cr, 160, cy - 6, 70, 12);
  FillInk(cr, kCoral, 2);
  // mast and main rotor, its blade length shortened by the frame's turn
  cairo_rectangle(cr, 144, cy - 62, 12, 16);
  FillInk(cr, kDark, 2.5);
  // The fixed 40 keeps a stub of blade in view, and 0.3 rad shifts the main rotor out of step with
  // the tail. Frames 0 to 3 give half lengths of about 145, 91, 73 and 137.
  double half = 40 + 110 * std::fabs(std::cos(c.index * M_PI / 4 + 0.3));
  RoundRect(cr, 150 - half, cy - 70, half * 2, 10, 5);
  FillInk(cr, kDark, 2.5);
}

namespace {

void Wheel(cairo_t* cr, double x, double y, double r) {
  Circle(cr, x, y, r);
  FillInk(cr, kDark, 3.5);
  Circle(cr, x, y, r * 0.45);
  FillInk(cr, kSilver, 2.5);
}

}  // namespace

void PaintCar(cairo_t* cr, const Cell& c) {
  // The index picks the colour directly, so it must be 0 to 7. The shape repeats after four, so 1
  // is a sky saloon and 5 an orange one.
  static const Rgb colours[8] = {kCoral, kSky, kYellow, kGreen, kPurple, kOrange, kTeal, kPink};
  Rgb body = colours[c.index];
  double bottom = c.h - 4, wr = 30;
  double wy = bottom - wr;
  int shape = c.index % 4;  // 0 hatch, 1 saloon, 2 van, 3 round
  // Roof ends and roof top are the whole difference in outline between the shapes; cabin, windows,
  // door line and taxi sign are placed from them. For the van they are 80, 340 and 40, which puts
  // the middle at 210 and the roof 34 px higher than on the hatch.
  double roofL = shape == 2 ? 80 : 110, roofR = shape == 1 ? 250 : shape == 2 ? 340 : 270;
  double roofTop = shape == 2 ? 40 : shape == 3 ? 62 : 74;
  // lower body
  RoundRect(cr, 20, wy - 78, c.w - 40, 90, 26);
  FillInk(cr, body, 3.5);
  // cabin
  cairo_new_path(cr);
  cairo_move_to(cr, roofL - 44, wy - 72);
  cairo_curve_to(cr, roofL - 30, roofTop + 10, roofL - 10, roofTop, roofL + 16, roofTop);
  cairo_line_to(cr, roofR - 16, roofTop);
  cairo_curve_to(cr, roofR + 8, roofTop, roofR + 20, roofTop + 20, roofR + 30, wy - 72);
  cairo_close_path(cr);
  FillInk(cr, body, 3.5);
  // windows
  double mid = (roofL + roofR) / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, roofL - 26, wy - 76);
  cairo_curve_to(cr, roofL - 16, roofTop + 22, roofL, roofTop + 14, roofL + 18, roofTop + 14);
  cairo_line_to(cr, mid - 6, roofTop + 14);
  cairo_line_to(cr, mid - 6, wy - 76);
  cairo_close_path(cr);
  FillInk(cr, Rgb{0.74, 0.90, 1.0}, 3);
  RoundRect(cr, mid + 6, roofTop + 14, roofR - mid + 2, wy - 76 - roofTop - 14, 8);
  FillInk(cr, Rgb{0.74, 0.90, 1.0}, 3);
  // lamps, door line, bumper
  Circle(cr, 30, wy - 46, 10);
  FillInk(cr, kYellow, 2.5);
  RoundRect(cr, c.w - 34, wy - 56, 14, 20, 4);
  FillInk(cr, kRed, 2.5);
  cairo_move_to(cr, mid, wy - 72);
  cairo_line_to(cr, mid, wy - 4);
  SetColour(cr, Darker(body, 0.3));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  RoundRect(cr, mid - 40, wy - 50, 24, 7, 3);
  FillInk(cr, kSilver, 1.5);
  if (c.index == 2) {  // a taxi sign on the yellow one
    RoundRect(cr, mid - 30, roofTop - 24, 60, 24, 6);
    FillInk(cr, kWhite, 3);
    Star(cr, mid, roofTop - 12, 9, 4, 5, 0);
    FillInk(cr, kOrange, 1.5);
  }
  Wheel(cr, 92, wy, wr);
  Wheel(cr, c.w - 92, wy, wr);
}

void PaintBus(cairo_t* cr, const Cell& c) {
  double bottom = c.h - 4, wr = 36, wy = bottom - wr;
  double w = c.w;
  // The cases paint the body and its own details. The lamp and wheels after the switch are shared
  // and lie on top, so a new body must start near the left edge and reach down to about wy.
  switch (c.index) {
    case 0: {  // city bus
      RoundRect(cr, 14, 40, w - 28, wy - 40 + 10, 30);
      FillInk(cr, kGreen, 4);
      RoundRect(cr, 14, wy - 50, w - 28, 24, 8);
      FillInk(cr, kWhite, 3);
      RoundRect(cr, 24, 60, 70, 110, 14);
      FillInk(cr, Rgb{0.74, 0.90, 1.0}, 3);
      for (int k = 0; k < 6; ++k) Window(cr, 110 + k * 84, 66, 68, 70, kDark, k == 2, 3);
      Door(cr, 110, 150, 66, wy - 150 - 4, Rgb{0.30, 0.60, 0.36}, 1);
      break;
    }
    case 1: {  // lorry: cab at the front (left), box behind
      RoundRect(cr, 16, 96, 160, wy - 96 + 8, 22);
      FillInk(cr, kCoral, 4);
      RoundRect(cr, 30, 112, 90, 70, 12);
      FillInk(cr, Rgb{0.74, 0.90, 1.0}, 3);
      RoundRect(cr, 184, 30, w - 200, wy - 30 - 10, 10);
      FillInk(cr, kCream, 4);
      Heart(cr, 184 + (w - 200) / 2, 130, 110);
      FillInk(cr, kPink, 3);
      cairo_rectangle(cr, 170, wy - 20, w - 180, 14);
      FillInk(cr, kDark, 3);
      break;
    }
    case 2: {  // tram with its pole
      cairo_move_to(cr, w / 2 - 40, 44);
      cairo_line_to(cr, w / 2 + 20, 4);
      cairo_line_to(cr, w / 2 + 80, 4);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      RoundRect(cr, 10, 44, w - 20, wy - 44, 40);
      FillInk(cr, kYellow, 4);
      RoundRect(cr, 10, wy - 70, w - 20, 30, 8);
      FillInk(cr, kRed, 3);
      for (int k = 0; k < 7; ++k) Window(cr, 40 + k * 82, 72, 62, 76, kDark, k % 3 == 0, 3);
      break;
    }
    default: {  // camper van
      RoundRect(cr, 16, 60, w - 32, wy - 60 + 8, 44);
      FillInk(cr, kSky, 4);
      cairo_rectangle(cr, 18, 150, w - 36, 40);
      FillInk(cr, kWhite, 3);
      RoundRect(cr, 30, 80, 110, 70, 20);
      FillInk(cr, Rgb{0.74, 0.90, 1.0}, 3);
      for (int k = 0; k < 3; ++k) Window(cr, 200 + k * 120, 80, 90, 60, kDark, k == 1, 3);
      Star(cr, w - 120, 170, 16, 7, 5, 0);
      FillInk(cr, kYellow, 2);
      break;
    }
  }
  Circle(cr, 26, wy - 30, 11);
  FillInk(cr, kYellow, 2.5);
  Wheel(cr, 120, wy, wr);
  Wheel(cr, w - 130, wy, wr);
}

void PaintFaceBalloon(cairo_t* cr, const Cell& c) {
  // Frames 0 to 3 give 0, 12, 0 and -12, a swing that closes on itself. It moves just the string:
  // the two control points bend opposite ways and the loose end moves half as far, 6 px in frame
  // 1.
  double sway = (c.index == 1 ? 12 : c.index == 3 ? -12 : 0);
  cairo_move_to(cr, 100, 162);
  cairo_curve_to(cr, 100 + sway, 210, 100 - sway, 250, 100 + sway * 0.5, 298);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 100, 88);
  cairo_scale(cr, 70, 76);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  FillInk(cr, kCoral, 3.5);
  cairo_move_to(cr, 92, 170);
  cairo_line_to(cr, 100, 160);
  cairo_line_to(cr, 108, 170);
  cairo_close_path(cr);
  FillInk(cr, kCoral, 3);
  SetColour(cr, kInk);
  Circle(cr, 78, 78, 8);
  Circle(cr, 122, 78, 8);
  cairo_fill(cr);
  // cairo's y axis points down, so angles from 0.3 to pi - 0.3 trace the lower part of the circle
  // and give a smile. The eyes were filled just before, which empties the path; otherwise
  // cairo_arc would join the mouth to the last eye with a line.
  cairo_arc(cr, 100, 96, 28, 0.3, M_PI - 0.3);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 72, 50);
  cairo_scale(cr, 14, 22);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColour(cr, kWhite, 0.6);
  cairo_fill(cr);
}

void PaintHotAirBalloon(cairo_t* cr, const Cell& c) {
  double cx = c.w / 2.0;
  // ropes and basket
  cairo_move_to(cr, cx - 62, 230);
  cairo_line_to(cr, cx - 28, 300);
  cairo_move_to(cr, cx + 62, 230);
  cairo_line_to(cr, cx + 28, 300);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundRect(cr, cx - 32, 296, 64, 46, 6);
  FillInk(cr, Rgb{0.78, 0.56, 0.34}, 3);
  // burner flame, flickering by frame
  double fh = 18 + 10 * c.index;
  cairo_move_to(cr, cx - 10, 290);
  cairo_curve_to(cr, cx - 12, 280, cx - 4, 280 - fh, cx, 276 - fh);
  cairo_curve_to(cr, cx + 4, 280 - fh, cx + 12, 280, cx + 10, 290);
  cairo_close_path(cr);
  FillInk(cr, kOrange, 2);
  // envelope with stripes
  auto envelope = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 64, 240);
    cairo_curve_to(cr, cx - 150, 170, cx - 136, 14, cx, 14);
    cairo_curve_to(cr, cx + 136, 14, cx + 150, 170, cx + 64, 240);
    cairo_close_path(cr);
  };
  // The outline is traced afresh for the fill, the clip and the stroke, because each of these
  // empties the current path.
  envelope();
  SetColour(cr, kYellow);
  cairo_fill(cr);
  cairo_save(cr);
  envelope();
  cairo_clip(cr);
  static const Rgb stripes[] = {kCoral, kYellow, kSky, kYellow, kCoral, kYellow, kSky};
  // Seven stripes of 43 px run from cx - 150 to cx + 151, enough for the envelope's full width.
  // The clip trims them to its curve and has to be lifted before the outline, or the outer half of
  // that stroke would be cut away.
  for (int k = 0; k < 7; ++k) {
    cairo_rectangle(cr, cx - 150 + k * 43, 0, 43, 260);
    SetColour(cr, stripes[k]);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  envelope();
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  RoundRect(cr, cx - 66, 228, 132, 16, 6);
  FillInk(cr, kCoral, 3);
}

void PaintPaperPlane(cairo_t* cr, const Cell& c) {
  cairo_translate(cr, 120, 70);
  // A positive angle turns clockwise on cairo's downward y axis, so in frame 0 the nose at -110
  // rises about 4.4 px, and otherwise it dips about 6.6 px. The shift and turn stay on cr when the
  // method returns.
  cairo_rotate(cr, c.index ? -0.06 : 0.04);
  cairo_move_to(cr, -110, 0);
  cairo_line_to(cr, 100, -50);
  cairo_line_to(cr, 40, 10);
  cairo_close_path(cr);
  FillInk(cr, kWhite, 3);
  cairo_move_to(cr, -110, 0);
  cairo_line_to(cr, 40, 10);
  cairo_line_to(cr, 70, 44);
  cairo_close_path(cr);
  FillInk(cr, Rgb{0.84, 0.88, 0.96}, 3);
}

void PaintRadioTower(cairo_t* cr, const Cell& c) {
  double cx = c.w / 2.0, base = 476;
  cairo_move_to(cr, cx - 70, base);
  cairo_line_to(cr, cx - 8, 60);
  cairo_line_to(cr, cx + 8, 60);
  cairo_line_to(cr, cx + 70, base);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 70, base);
  cairo_line_to(cr, cx - 8, 60);
  cairo_line_to(cr, cx + 8, 60);
  cairo_line_to(cr, cx + 70, base);
  SetColour(cr, kCoral);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  SetColour(cr, Rgb{0.60, 0.60, 0.70});
  cairo_set_line_width(cr, 3);
  for (double y = base - 30; y > 90; y -= 46) {
    // Both half widths follow the legs, which narrow in a straight line from 70 at the base to 8
    // at y 60, so the braces end on them. At y 446 half is about 65.5, and 46 px higher half2 is
    // about 58.7.
    double half = 8 + 62 * (y - 60) / (base - 60), half2 = 8 + 62 * (y - 46 - 60) / (base - 60);
    cairo_move_to(cr, cx - half, y);
    cairo_line_to(cr, cx + half2, y - 46);
    cairo_move_to(cr, cx + half, y);
    cairo_line_to(cr, cx - half2, y - 46);
  }
  cairo_stroke(cr);
  for (int k = 0; k < 2; ++k) {
    double y = 200 + k * 140, half = 8 + 62 * (y - 60) / (base - 60);
    RoundRect(cr, cx - half - 14, y, 2 * half + 28, 18, 5);
    FillInk(cr, kWhite, 3);
  }
  cairo_move_to(cr, cx, 60);
  cairo_line_to(cr, cx, 26);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  if (c.index == 0) Glow(cr, cx, 20, 20, kRed, 0.9);
  Circle(cr, cx, 20, 8);
  FillInk(cr, c.index == 0 ? Rgb{1.0, 0.35, 0.35} : Rgb{0.55, 0.20, 0.24}, 2.5);
}

void PaintCoinBank(cairo_t* cr, const Cell& c) {
  // The bank stands low by the fence and only its top shows above the ground
  // and the clock panel, so the top says what it is: a big star coin standing
  // in the slot, a bright mint dome with a heavy outline and a pale gold halo.
  // Frame 1 is the part in front of the slot (row 34 down): it is drawn over
  // the coin that drops in.
  const bool lip = c.index == 1;
  const double cx = c.w / 2.0, slotY = 34, coinR = 21, coinY = slotY - 12;
  if (lip) {
    // The clip is set before anything is drawn and stays in force to the end, so both frames run
    // the same code for dome, slot and emblem, and their pixels line up.
    cairo_rectangle(cr, 0, slotY, c.w, c.h);
    cairo_clip(cr);
  } else {
    // the halo: an oval glow around the dome's top that fades out before the picture's edges
    cairo_save(cr);
    cairo_translate(cr, cx, 52);
    // The scale flattens the radius of 109 to 52 upward, so with its centre at y 52 the oval just
    // reaches the top edge. cairo_set_source ties the gradient to the transform in force at that
    // moment, so it must come before the restore.
    cairo_scale(cr, 1.0, 52.0 / 109.0);
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, 109);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1.0, 0.94, 0.62, 1.0);
    cairo_pattern_add_color_stop_rgba(halo, 0.62, 1.0, 0.92, 0.56, 0.95);
    cairo_pattern_add_color_stop_rgba(halo, 0.84, 1.0, 0.88, 0.48, 0.5);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1.0, 0.86, 0.45, 0);
    cairo_set_source(cr, halo);
    Circle(cr, 0, 0, 109);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_restore(cr);
  }
  // the dome
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, 102);
  cairo_scale(cr, 98, 86);
  cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_restore(cr);
  cairo_line_to(cr, cx + 98, c.h);
  cairo_line_to(cr, cx - 98, c.h);
  cairo_close_path(cr);
  // The dome's path is kept for two later uses, as the shine's clip and as the outline. It is
  // copied after the scale is undone, so it must be appended under that same transform; this
  // method owns it and frees it below.
  cairo_path_t* body = cairo_copy_path(cr);
  FillVertical(cr, 16, Rgb{0.66, 0.98, 0.82}, c.h, Rgb{0.34, 0.82, 0.64});
  // a shine on the upper left
  cairo_save(cr);
  cairo_append_path(cr, body);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, 102);
  cairo_scale(cr, 80, 70);
  // 1.12 to 1.34 pi is about 202 to 241 degrees, the upper left with y pointing down. The stroke
  // waits for the inner restore so the scale does not distort its width; the outer one ends the
  // clip and the round cap.
  cairo_arc(cr, 0, 0, 1, M_PI * 1.12, M_PI * 1.34);
  cairo_restore(cr);
  SetColour(cr, kWhite, 0.75);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_append_path(cr, body);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 6.5);
  cairo_stroke(cr);
  cairo_path_destroy(body);
  // the slot on top
  RoundRect(cr, cx - 34, slotY - 7, 68, 14, 7);
  FillInk(cr, Rgb{0.10, 0.12, 0.18}, 4);
  // the big star coin standing in the slot, its lower part inside
  if (!lip) {
    cairo_save(cr);
    // The coin's centre is at 22 and its radius 21, so it would reach y 43; the clip at 34 hides
    // the lower 9 px as if they were in the slot.
    cairo_rectangle(cr, 0, 0, c.w, slotY);
    cairo_clip(cr);
    Circle(cr, cx, coinY, coinR);
    FillInk(cr, kGold, 4);
    Circle(cr, cx, coinY, coinR * 0.72);
    SetColour(cr, Darker(kGold, 0.15));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Star(cr, cx, coinY, coinR * 0.55, coinR * 0.24, 5, 0);
    FillInk(cr, kYellow, 2);
    cairo_restore(cr);
    // the slot's near edge in front of the coin
    cairo_move_to(cr, cx - 28, slotY);
    cairo_line_to(cr, cx + 28, slotY);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  // a coin emblem on the front
  Circle(cr, cx, 84, 30);
  FillInk(cr, kGold, 3);
  Star(cr, cx, 84, 18, 8, 5, 0);
  FillInk(cr, Lighter(kGold, 0.4), 2);
  RoundRect(cr, cx - 98, 120, 196, 14, 4);
  FillInk(cr, kGold, 3);
}

}  // namespace datagen::world
