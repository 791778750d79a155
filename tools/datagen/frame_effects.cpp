// Painters of the effect animations: blasts, bursts, smoke, sparkles, flames,
// muzzle and jet flames, the beam, fireworks, rain and lightning, and the marks
// that hits leave on bodies and buildings. Each animation takes its shapes from
// one fixed random stream, so frame k and k + 1 show the same puffs grown a
// little, and the art is identical in every run.
#include <cmath>

#include "tools/datagen/frame_painters.h"

namespace datagen::frame {

namespace {

// Maps a frame number to a moment of an animation and draws that moment into the cell (0, 0)-(w,
// h). No painter keeps state between calls: a picture follows from its arguments and fixed seeds,
// so frames can be painted in any order. Most moving effects turn k into a phase t, and several
// pass it through Ease, which starts fast and settles (0.5 gives 0.75), to set sizes and reach.
// Explosions and smoke share PuffCluster; the other painters build their own paths and gradients.
double Ease(double t) { return 1 - (1 - t) * (1 - t); }

// A cluster of round puffs around (cx, cy): n puffs laid out by seed, spread
// over radius spread, each of radius size, in colour c with an ink rim.
void PuffCluster(cairo_t* cr, uint32_t seed, int n, double cx, double cy, double spread, double size, Rgb c,
                 double alpha, double rim) {
  Rng rng(seed);
  // The puffs are drawn opaque into a group and faded once as a whole at the end. Fading each puff
  // by itself would let the overlaps and the ink discs show through.
  cairo_push_group(cr);
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass works on a fresh copy of the stream, so both draw the same angles, distances and
    // sizes. The ink discs of all puffs go down first and the coloured puffs cover them, which
    // leaves ink only around the outside of the cluster. Adding or removing a draw in the loop
    // moves every later puff.
    Rng r2 = rng;
    for (int i = 0; i < n; ++i) {
      double a = r2.Range(0, 2 * M_PI), d = r2.Range(0.1, 1.0) * spread, s = r2.Range(0.6, 1.0) * size;
      double x = cx + d * std::cos(a), y = cy + d * std::sin(a) * 0.8;
      Circle(cr, x, y, pass == 0 ? s + rim : s);
      if (pass == 0) {
        SetColour(cr, kInk);
      } else {
        // lit from the upper left: each puff a little lighter toward the top
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y - s, 0, y + s);
        Rgb hi = Lighter(c, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so only the creator's reference is
        // dropped here.
        cairo_pattern_destroy(p);
        continue;
      }
      cairo_fill(cr);
    }
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// Draws a teardrop twice from the same base point: the outlined outer flame, then an inner one at
// 0.55 of its size without an outline. The sway shrinks with it, so for fh 100 and sway 10 the
// tips stand 100 and 55 above the base, 10 and 5.5 to the side.
void Flame(cairo_t* cr, double cx, double base, double fw, double fh, double sway, Rgb outer, Rgb inner) {
  for (int pass = 0; pass < 2; ++pass) {
    double s = pass ? 0.55 : 1.0;
    double hw = fw / 2 * s, hh = fh * s;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, base);
    cairo_curve_to(cr, cx - hw * 1.3, base, cx - hw, base - hh * 0.5, cx + sway * s, base - hh);
    cairo_curve_to(cr, cx + hw, base - hh * 0.5, cx + hw * 1.3, base, cx, base);
    cairo_close_path(cr);
    FillInk(cr, pass ? inner : outer, pass ? 0 : 2);
  }
}

}  // namespace

// Frames 0 to 29 run t from 0 to 1. The seeds depend on the variant alone, so the puffs keep their
// directions while e spreads and swells them.
void PaintExplosion(cairo_t* cr, int variant, int k, double w, double h) {
  double t = k / 29.0, e = Ease(t);
  double cx = w / 2, cy = h / 2;
  // Full strength until t = 0.6, then a straight fall: 0.5 at t = 0.8 and 0 at frame 29, which is
  // therefore empty.
  double fade = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.4;
  Rgb hot = variant == 0 ? kYellow : kCream;
  Rgb mid = variant == 0 ? kOrange : Rgb{0.82, 0.72, 0.58};
  Rgb cool = variant == 0 ? kGrey : Rgb{0.66, 0.58, 0.48};
  if (t < 0.3) Glow(cr, cx, cy, w / 2 * (0.4 + e), kWhite, 1.0 - t / 0.3);
  // Hot turns to mid by t = 0.25 and mid to cool by t = 0.75. The clamp is needed because the
  // second ratio would reach 1.5 at the last frame.
  Rgb c = t < 0.25 ? Mix(hot, mid, t / 0.25) : Mix(mid, cool, std::fmin(1.0, (t - 0.25) / 0.5));
  PuffCluster(cr, 800 + variant, 9, cx, cy - 8 * e, w * 0.28 * (0.3 + e), w * 0.16 * (0.5 + 0.7 * e), c, fade, 2.5);
  // A rimless hot core over the cloud, drawn up to frame 13. It shrinks and fades while the cloud
  // grows, and must come second or the cloud would hide it.
  if (t < 0.45) PuffCluster(cr, 900 + variant, 5, cx, cy, w * 0.12 * e, w * 0.12 * (1 - t), hot, 1.0 - t / 0.45, 0);
}

// A ring grows from radius 12 to w / 2 - 4 while it thins and fades, with a narrower white stroke
// laid over the yellow one.
void PaintBurst(cairo_t* cr, int, int k, double w, double h) {
  double t = k / 29.0, e = Ease(t);
  double cx = w / 2, cy = h / 2, r = 12 + (w / 2 - 16) * e;
  double a = 1.0 - t;
  Circle(cr, cx, cy, r);
  SetColour(cr, kYellow, a);
  cairo_set_line_width(cr, 4 + 16 * (1 - t));
  cairo_stroke(cr);
  Circle(cr, cx, cy, r);
  SetColour(cr, kWhite, a);
  cairo_set_line_width(cr, 2 + 6 * (1 - t));
  cairo_stroke(cr);
  // eight spikes that fly out ahead of the ring
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 8; ++i) {
    double ang = i * M_PI / 4 + 0.2;
    // The outer end is capped 4 short of the cell's edge. In a cell 256 wide the spikes run from
    // 10.8 to 25 at the start, and the cap of 124 takes over once r passes about 91.
    double r0 = r * 0.9, r1 = std::fmin(w / 2 - 4, r * 1.25 + 10);
    cairo_move_to(cr, cx + r0 * std::cos(ang), cy + r0 * std::sin(ang));
    cairo_line_to(cr, cx + r1 * std::cos(ang), cy + r1 * std::sin(ang));
  }
  SetColour(cr, kOrange, a);
  cairo_set_line_width(cr, 5 * (1 - t) + 1);
  cairo_stroke(cr);
}

void PaintSmoke(cairo_t* cr, int variant, int k, double w, double h) {
  // Wraps the number, so cells 30 to 59 repeat the same 30 frames.
  int frame = k % 30;
  double t = frame / 29.0;
  static const Rgb colours[3] = {{0.80, 0.81, 0.86}, {0.36, 0.36, 0.42}, {0.72, 0.62, 0.50}};
  Rgb c = colours[variant % 3];
  double s = 0.35 + 0.65 * Ease(t);
  // Rises from 0.5 to 1 at t = 0.15, then falls to 0.1. With the 0.9 applied below, the last frame
  // still shows faintly at 0.09.
  double alpha = t < 0.15 ? 0.5 + t / 0.3 : 1.0 - 0.9 * (t - 0.15) / 0.85;
  double cy = variant == 2 ? h / 2 + h * 0.1 * t : h / 2 - h * 0.08 * t;  // dust sinks, smoke rises
  PuffCluster(cr, 300 + variant, 6, w / 2, cy, w * 0.2 * s, w * 0.2 * s, c, alpha * 0.9, w > 100 ? 2.0 : 1.5);
}

// Over 35 frames the streak shortens from h to 0.3 h and its top fades from 1 to 0.2. The gradient
// is as long as the shape, so the lower end is clear at every length.
void PaintStreak(cairo_t* cr, int, int k, double w, double h) {
  double t = k / 34.0;
  double len = h * (1.0 - 0.7 * t);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, len);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1.0 - 0.8 * t);
  cairo_pattern_add_color_stop_rgba(p, 1, kYellow.r, kYellow.g, kYellow.b, 0);
  cairo_set_source(cr, p);
  RoundRect(cr, w * 0.2, 0, w * 0.6, len, w * 0.3);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void PaintSparkle(cairo_t* cr, int variant, int k, double w, double h) {
  static const int frames[3] = {8, 10, 18};
  static const Rgb colours[3] = {kYellow, kWhite, kSky};
  int n = frames[variant % 3];
  // The half-frame offset keeps the sine above 0 at both ends, so no frame falls on zero size:
  // with 8 frames the first and last stand at about 0.2 of the full radius.
  double t = (k + 0.5) / n, s = std::sin(M_PI * t);
  double cx = w / 2, cy = h / 2, r = (w / 2 - 2) * s;
  if (r < 1) return;
  Glow(cr, cx, cy, r, colours[variant % 3], 0.5);
  // Variant 2 turns by just under a quarter turn over its run; a four-pointed star looks the same
  // after a full quarter, so the turn closes on itself.
  Star(cr, cx, cy, r, r * 0.22, 4, variant == 2 ? t * M_PI / 2 : 0);
  FillInk(cr, kWhite, 0);
  Star(cr, cx, cy, r * 0.55, r * 0.12, 4, M_PI / 4);
  FillInk(cr, colours[variant % 3], 0);
}

void PaintFlame(cairo_t* cr, int variant, int k, double w, double h) {
  // The frame is part of the seed, so each frame gets its own height and lean: the flame flickers
  // and does not grow from one frame to the next.
  Rng rng(500 + variant * 31 + k * 7);
  double flick = rng.Range(0.85, 1.0);
  Flame(cr, w / 2, h - 2, w * 0.62, (h - 6) * flick, rng.Range(-w * 0.12, w * 0.12), kOrange, kYellow);
}

// The flash is built along +x from a muzzle at the origin, and the transform places it at the left
// edge or, for variant 1, turns it downward. Its sizes are pixels that do not follow w and h: the
// tip reaches 170, or 119 in the smaller frames 0 and 3.
void PaintMuzzleFlash(cairo_t* cr, int variant, int k, double w, double h) {
  double s = (k == 0 || k == 3) ? 0.7 : 1.0;
  cairo_save(cr);
  if (variant == 1) {
    // pointing down from the top centre
    cairo_translate(cr, w / 2, 0);
    cairo_rotate(cr, M_PI / 2);
  } else {
    cairo_translate(cr, 0, h / 2);
  }
  Glow(cr, 30, 0, 60 * s, kYellow, 0.7);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -18 * s);
  cairo_line_to(cr, 60 * s, -36 * s);
  cairo_line_to(cr, 50 * s, -10 * s);
  cairo_line_to(cr, 170 * s, 0);
  cairo_line_to(cr, 50 * s, 10 * s);
  cairo_line_to(cr, 60 * s, 36 * s);
  cairo_line_to(cr, 0, 18 * s);
  cairo_close_path(cr);
  FillInk(cr, kOrange, 2.5);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -8 * s);
  cairo_line_to(cr, 110 * s, 0);
  cairo_line_to(cr, 0, 8 * s);
  cairo_close_path(cr);
  FillInk(cr, kWhite, 0);
  cairo_restore(cr);
}

// The four lengths give a repeating flicker; for h = 110 they are 80, 100, 90 and 70. The gradient
// uses the same length, so the colours stretch with the flame and its tip always ends clear.
void PaintJet(cairo_t* cr, int, int k, double w, double h) {
  static const double lens[4] = {0.8, 1.0, 0.9, 0.7};
  double len = (h - 10) * lens[k % 4];
  double cx = w / 2;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 3, 0, 3 + len);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, kSky.r, kSky.g, kSky.b, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.7, kOrange.r, kOrange.g, kOrange.b, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, kOrange.r, kOrange.g, kOrange.b, 0);
  cairo_move_to(cr, cx - 30, 3);
  cairo_curve_to(cr, cx - 34, len * 0.3, cx - 6, len * 0.7, cx, 3 + len);
  cairo_curve_to(cr, cx + 6, len * 0.7, cx + 34, len * 0.3, cx + 30, 3);
  cairo_close_path(cr);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void PaintBeamHead(cairo_t* cr, int, int k, double w, double h) {
  double cx = w / 2, cy = h / 2;
  Glow(cr, cx, cy, w / 2, kSky, 0.9);
  // Five steps of 0.21 make 1.05 radians, almost exactly the sixth of a turn after which a
  // six-pointed star looks the same, so five frames loop smoothly.
  Star(cr, cx, cy, w / 2 - 3, w / 5, 6, k * 0.21);
  FillInk(cr, Lighter(kSky, 0.4), 0);
  Circle(cr, cx, cy, w / 5);
  FillInk(cr, kWhite, 0);
}

void PaintBeamBody(cairo_t* cr, int, int k, double w, double h) {
  // Moves the bright core by up to 4% of h either way. Five steps of 1.25 come close to a full
  // circle, so this too loops after about five frames. The colour changes only with y, so pieces
  // set side by side join without a seam.
  double wob = 2 * std::sin(k * 1.25);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, kSky.r, kSky.g, kSky.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5 + wob * 0.02, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, kSky.r, kSky.g, kSky.b, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void PaintRocket(cairo_t* cr, int, int k, double w, double h) {
  RoundRect(cr, 2.5, 3, w - 5, h * 0.5, 3);
  FillInk(cr, kCoral, 1.2);
  double tail = h * (0.3 + 0.1 * (k % 2));
  cairo_move_to(cr, w / 2 - 3, h * 0.55);
  cairo_line_to(cr, w / 2, h * 0.55 + tail);
  cairo_line_to(cr, w / 2 + 3, h * 0.55);
  cairo_close_path(cr);
  FillInk(cr, kYellow, 0);
}

// Frames 0 to 24 throw out 28 sparks to a radius of 112 and 16 to 60, in pixels whatever the
// cell's size. All is faded out at the last frame.
void PaintFirework(cairo_t* cr, int, int k, double w, double h) {
  double t = k / 24.0, e = Ease(t);
  double cx = w / 2, cy = h / 2;
  double alpha = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.4;
  static const Rgb colours[3] = {kPink, kYellow, kSky};
  if (t < 0.2) Glow(cr, cx, cy, 40 + 200 * t, kWhite, 1.0 - t / 0.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int ring = 0; ring < 2; ++ring) {
    int n = ring ? 16 : 28;
    double rr = (ring ? 60 : 112) * e;
    for (int i = 0; i < n; ++i) {
      double a = i * 2 * M_PI / n + ring * 0.1;
      // The fall grows with the square of t, 4.5 at half time and 18 at the end. The trail's inner
      // end takes half of it, so the streaks tilt downward as they age.
      double droop = 18 * t * t;
      double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a) + droop;
      double x0 = cx + rr * 0.7 * std::cos(a), y0 = cy + rr * 0.7 * std::sin(a) + droop * 0.5;
      Rgb c = colours[(i + ring) % 3];
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x, y);
      SetColour(cr, c, alpha * 0.6);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      Circle(cr, x, y, 4.5 * (1 - 0.5 * t));
      SetColour(cr, Lighter(c, 0.5), alpha);
      cairo_fill(cr);
    }
  }
}

void PaintRain(cairo_t* cr, int, int k, double w, double h) {
  // The seed leaves out k, so all frames hold the same 70 drops and only the shift differs. With h
  // = 300 a drop at 250 moves to 50 in frame 1, and a fourth frame would equal the first.
  Rng rng(1200);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 70; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h), len = rng.Range(24, 44);
    y = std::fmod(y + k * h / 3, h);  // the three frames shift the drops down a third each
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - len * 0.25, y + len);
    SetColour(cr, Lighter(kSky, 0.4), rng.Range(0.35, 0.6));
    cairo_stroke(cr);
  }
}

void PaintLightning(cairo_t* cr, int, int k, double w, double h) {
  // Seeding by frame gives each one a different bolt.
  Rng rng(1300 + k * 17);
  double xs[12], ys[12];
  double x = w / 2;
  for (int i = 0; i < 12; ++i) {
    xs[i] = x;
    ys[i] = i * (h - 4) / 11.0;
    // The point is stored before this step, so the bolt starts at the top centre. The clamp keeps
    // the walk 12 inside both sides, room for the 9 that half the widest stroke takes.
    x = std::fmin(w - 12, std::fmax(12, x + rng.Range(-26, 26)));
  }
  // Three strokes over the same points: a wide faint halo, a solid blue body and a thin white
  // core. The path is rebuilt each time because cairo_stroke clears it. The branch belongs to the
  // same path, so the halo does not darken where the two meet.
  for (int pass = 0; pass < 3; ++pass) {
    cairo_new_path(cr);
    cairo_move_to(cr, xs[0], ys[0]);
    for (int i = 1; i < 12; ++i) cairo_line_to(cr, xs[i], ys[i]);
    // one branch from the middle
    cairo_move_to(cr, xs[5], ys[5]);
    cairo_line_to(cr, xs[5] + (k % 2 ? 30 : -30), ys[5] + 40);
    cairo_line_to(cr, xs[5] + (k % 2 ? 42 : -42), ys[5] + 90);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    static const double widths[3] = {18, 8, 3};
    SetColour(cr, pass == 2 ? kWhite : kSky, pass == 0 ? 0.3 : 1.0);
    cairo_set_line_width(cr, widths[pass]);
    cairo_stroke(cr);
  }
}

void PaintThunderLight(cairo_t* cr, int, int, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Squeezes a round glow of radius w / 2 into an ellipse that just touches all four edges: for
  // 200 x 50 the scale is 0.25 and the upright radius 25.
  cairo_scale(cr, 1.0, h / w);
  Glow(cr, 0, 0, w / 2, Lighter(kSky, 0.6), 0.9);
  cairo_restore(cr);
}

void PaintDamageMark(cairo_t* cr, int, int k, double w, double h) {
  double cx = w / 2, cy = h / 2;
  if (k == 5) {
    // the cut end of a limb: a rounded red-pink cap with a pale ring
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.6);
    Circle(cr, 0, 0, w / 2 - 3);
    // The squeeze is undone before the outline is stroked. The path keeps its flattened shape,
    // while the line keeps an even width all round.
    cairo_restore(cr);
    FillInk(cr, kCoral, 2);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.6);
    Circle(cr, 0, 0, w / 4);
    cairo_restore(cr);
    FillInk(cr, kPink, 0);
    return;
  }
  Rng rng(1400 + k * 13);
  Circle(cr, cx, cy, w * 0.28);
  SetColour(cr, Rgb{0.55, 0.35, 0.55}, 0.45);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kInk, 0.9);
  // Cells 0 to 4 get 3, 4, 5, 3 and 4 cracks. Each runs from the centre to a jittered knee and
  // then bends 0.3 radians outward. They are stroked together, so the translucent ink stays even
  // where they meet.
  for (int i = 0; i < 3 + k % 3; ++i) {
    double a = rng.Range(0, 2 * M_PI);
    cairo_move_to(cr, cx, cy);
    double mx = cx + std::cos(a) * w * 0.2 + rng.Range(-3, 3), my = cy + std::sin(a) * h * 0.2 + rng.Range(-3, 3);
    cairo_line_to(cr, mx, my);
    cairo_line_to(cr, cx + std::cos(a + 0.3) * w * 0.4, cy + std::sin(a + 0.3) * h * 0.4);
  }
  cairo_stroke(cr);
}

// Variant 0 gives a small pale dent, any other a larger dark hole. The edge has ten corners, 36
// degrees apart, each 0.7 to 1.1 of r from the centre.
void PaintBuildingDent(cairo_t* cr, int variant, int k, double w, double h) {
  Rng rng(1500 + variant * 100 + k * 11);
  double cx = w / 2, cy = h / 2, r = variant ? w * 0.36 : w * 0.22;
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    double a = i * M_PI / 5, rr = r * rng.Range(0.7, 1.1);
    // With no current point after cairo_new_sub_path, the first of these calls acts as a move, so
    // no line leads in from elsewhere.
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  FillInk(cr, variant ? Rgb{0.18, 0.16, 0.22} : Rgb{0.45, 0.42, 0.46}, 2.5);
  cairo_set_line_width(cr, 2);
  SetColour(cr, kInk);
  for (int i = 0; i < 5; ++i) {
    double a = rng.Range(0, 2 * M_PI);
    cairo_move_to(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a));
    cairo_line_to(cr, cx + (r + 14) * std::cos(a + 0.15), cy + (r + 14) * std::sin(a + 0.15));
    cairo_line_to(cr, cx + std::fmin(w / 2 - 2, r + 24) * std::cos(a - 0.1),
                  cy + std::fmin(h / 2 - 2, r + 24) * std::sin(a - 0.1));
  }
  cairo_stroke(cr);
}

// The trail goes down first and runs 8 pixels under the round's back end, which hides the join.
// Trail lengths repeat every three frames and colours every two, so the whole look repeats every
// six.
void PaintBullet(cairo_t* cr, int, int k, double w, double h) {
  double trail = 30 + 10 * (k % 3);
  cairo_pattern_t* p = cairo_pattern_create_linear(w - 30 - trail, 0, w - 30, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, kYellow.r, kYellow.g, kYellow.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, kYellow.r, kYellow.g, kYellow.b, 0.9);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, w - 30 - trail, h / 2 - 4, trail, 8);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  RoundRect(cr, w - 38, h / 2 - 7, 34, 14, 7);
  FillInk(cr, k % 2 ? kOrange : kYellow, 2);
}

void PaintShell(cairo_t* cr, int, int, double w, double h) {
  // The inset of 1.5 leaves room for the half of the 1.2 outline that falls outside the shape.
  RoundRect(cr, 1.5, 1.5, w - 3, h - 3, 3);
  FillInk(cr, kGold, 1.2);
  cairo_rectangle(cr, w - 7, 2, 2, h - 4);
  SetColour(cr, kBronze);
  cairo_fill(cr);
}

}  // namespace datagen::frame
