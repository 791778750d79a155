// Eye strips (cache folder 2002, one vertical strip per set; frame j is the
// box at y = j x frame height). The game turns an eye toward the player, so
// at rest the pupil looks left. Sets 0-3 and 6 go from shut (frame 0) to wide
// open (frame 10) as a creature's health runs from gone to a third and more;
// set 4 holds the slot-machine symbols, set 5 a tumbling seed in three turns,
// set 7 the hoppers' growing glow.
#include <cmath>

#include "tools/datagen/thing_paint.h"

namespace datagen::thing {
using paint::Hex;
using paint::Rgb;

namespace {

// Picks the painter that WriteEyeStrips calls for every frame of a set. A new value needs its own
// case in that switch, or the frames of its set get nothing painted.
enum EyeKind { kEye, kSymbols, kSeed, kGlow };

struct EyeSetRow {
  // Size of one frame and the number of frames. The strip is w wide and h * frames high, so set 0
  // makes a picture of 60 by 660.
  int w, h, frames;
  EyeKind kind;
  Rgb iris;
  const char* shows;
};

// The row index is the set number in the saved picture's path, so moving a row renumbers its
// strip. WriteEyeStrips loops to a literal 8, which must change together with this size.
const EyeSetRow kSets[8] = {
    {60, 60, 11, kEye, Hex(0xd9534f), "large eye"},
    {48, 48, 11, kEye, Hex(0x3fae8f), "medium eye"},
    {46, 46, 11, kEye, Hex(0x3a78c2), "small eye"},
    {40, 40, 11, kEye, Hex(0x8a6fc4), "little eye"},
    {60, 60, 10, kSymbols, Hex(0xffffff), "slot symbols"},
    {50, 50, 3, kSeed, Hex(0x8a5a2e), "tumbling seed"},
    {76, 76, 11, kEye, Hex(0xf09a3e), "boss eye"},
    {176, 150, 7, kGlow, Hex(0xfff0a0), "hopper glow"},
};

const Rgb kInk = Hex(0x2b2233);

void Eye(cairo_t* cr, const EyeSetRow& s, int frame) {
  double r = s.w * 0.42, cx = s.w / 2.0, cy = s.h / 2.0;
  // Dividing by 10 ties the painter to sets of 11 frames: frame 0 is shut and only frame 10 is
  // fully open.
  double open = frame / 10.0;
  paint::EllipsePath(cr, cx, cy, r, r);
  paint::FillOutlinedInk(cr, Hex(0xfffdf6), kInk, std::fmax(2, r * 0.12));
  // Only frame 0 takes the shut branch, since frame 1 already gives 0.1.
  if (open > 0.05) {
    cairo_save(cr);
    paint::EllipsePath(cr, cx, cy, r * 0.92, r * 0.92);
    cairo_clip(cr);
    // The iris centre lies 0.35 r to the left and its half width is 0.55 r, so it reaches 0.9 r
    // and just stays inside the clip circle of 0.92 r.
    paint::EllipsePath(cr, cx - r * 0.35, cy, r * 0.55, r * 0.58);
    paint::FillFlat(cr, s.iris);
    paint::EllipsePath(cr, cx - r * 0.45, cy, r * 0.28, r * 0.3);
    paint::FillFlat(cr, kInk);
    paint::Shine(cr, cx - r * 0.55, cy - r * 0.22, r * 0.12, r * 0.12, 0.95);
    // Lids close from above and below as the frame falls.
    double lid = (1.0 - open) * r;
    // The upper lid comes down further than the lower one rises. In set 0, r is 25.2, so at frame
    // 5 the lid is 12.6 pixels above and about 7.6 below. At frame 10 both heights are 0.
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, lid);
    cairo_rectangle(cr, cx - r, cy + r - lid * 0.6, 2 * r, lid * 0.6);
    paint::FillFlat(cr, Hex(0xb89a7a));
    cairo_restore(cr);
  } else {
    paint::EllipsePath(cr, cx, cy, r * 0.92, r * 0.92);
    paint::FillFlat(cr, Hex(0xb89a7a));
    cairo_move_to(cr, cx - r * 0.6, cy);
    cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.3, cx + r * 0.2, cy + r * 0.3, cx + r * 0.6, cy);
    paint::Stroke(cr, kInk, std::fmax(2, r * 0.12));
  }
  paint::EllipsePath(cr, cx, cy, r, r);
  paint::Stroke(cr, kInk, std::fmax(2, r * 0.12));
}

// The frame number chooses the symbol, so the order of the cases is the order of the cells in the
// strip. Only the disc scales with the set's width; the symbols use fixed pixel offsets that suit
// the 60 pixel cell.
void Symbol(cairo_t* cr, const EyeSetRow& s, int frame) {
  const double cx = s.w / 2.0, cy = s.h / 2.0, r = s.w * 0.45;
  paint::EllipsePath(cr, cx, cy, r, r);
  paint::FillOutlinedInk(cr, Hex(0xfffaf0), kInk, 3);
  switch (frame) {
    case 0:  // cherries
      for (int i = 0; i < 2; ++i) {
        paint::EllipsePath(cr, cx - 8 + 14 * i, cy + 8, 8, 8);
        paint::FillOutlined(cr, Hex(0xd9344a), 2);
      }
      cairo_move_to(cr, cx - 8, cy);
      cairo_curve_to(cr, cx - 4, cy - 12, cx + 2, cy - 16, cx + 6, cy - 16);
      cairo_move_to(cr, cx + 6, cy);
      cairo_line_to(cr, cx + 6, cy - 16);
      paint::Stroke(cr, Hex(0x4a8a3a), 2.5);
      break;
    case 1:  // bell
      cairo_move_to(cr, cx - 14, cy + 10);
      cairo_curve_to(cr, cx - 12, cy - 18, cx + 12, cy - 18, cx + 14, cy + 10);
      cairo_close_path(cr);
      paint::FillOutlined(cr, Hex(0xf2c14e), 2.5);
      paint::EllipsePath(cr, cx, cy + 12, 4, 4);
      paint::FillOutlined(cr, Hex(0xc28a1f), 2);
      break;
    case 2:  // star
      for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up because y grows downward. Even points
        // lie at radius 19 and odd ones at 8, which gives five tips.
        double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? 8 : 19;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
      }
      cairo_close_path(cr);
      paint::FillOutlined(cr, Hex(0xf7d154), 2.5);
      break;
    case 3: paint::Text(cr, cx - 10, cy + 12, 32, Hex(0xd9344a), "7"); break;
    case 4:  // bar
      paint::RoundRectPath(cr, cx - 18, cy - 8, 36, 16, 4);
      paint::FillOutlined(cr, Hex(0x3a3a48), 2.5);
      paint::Text(cr, cx - 13, cy + 5, 11, Hex(0xffffff), "BAR");
      break;
    case 5:  // heart
      cairo_move_to(cr, cx, cy + 16);
      cairo_curve_to(cr, cx - 24, cy, cx - 12, cy - 22, cx, cy - 8);
      cairo_curve_to(cr, cx + 12, cy - 22, cx + 24, cy, cx, cy + 16);
      cairo_close_path(cr);
      paint::FillOutlined(cr, Hex(0xef6f9a), 2.5);
      break;
    case 6:  // coin
      paint::EllipsePath(cr, cx, cy, 16, 16);
      paint::FillOutlined(cr, Hex(0xf2c14e), 2.5);
      paint::EllipsePath(cr, cx, cy, 9, 9);
      paint::Stroke(cr, Hex(0xc28a1f), 2.5);
      break;
    case 7:  // clover
      for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + M_PI / 4;
        paint::EllipsePath(cr, cx + 8 * std::cos(a), cy - 2 + 8 * std::sin(a), 8, 8);
      }
      paint::FillOutlined(cr, Hex(0x5fa86b), 2);
      break;
    case 8:  // moon
      cairo_arc(cr, cx, cy, 16, M_PI * 0.35, M_PI * 1.65);
      // Runs backwards along the left side of a smaller circle set to the right, so the closed
      // path is a crescent open to the right. Cairo joins the two arcs with a straight line.
      cairo_arc_negative(cr, cx + 8, cy - 2, 13, M_PI * 1.5, M_PI * 0.5);
      cairo_close_path(cr);
      paint::FillOutlined(cr, Hex(0xf7e08a), 2.5);
      break;
    // Takes frame 9, the last of the set's ten.
    default: {  // diamond
      cairo_move_to(cr, cx, cy - 18);
      cairo_line_to(cr, cx + 15, cy);
      cairo_line_to(cr, cx, cy + 18);
      cairo_line_to(cr, cx - 15, cy);
      cairo_close_path(cr);
      paint::FillOutlined(cr, Hex(0x7fd0e8), 2.5);
      break;
    }
  }
}

void Seed(cairo_t* cr, const EyeSetRow& s, int frame) {
  cairo_save(cr);
  cairo_translate(cr, s.w / 2.0, s.h / 2.0);
  // Turns of 0, 120 and 240 degrees about the cell's middle; a fourth frame would repeat the
  // first.
  cairo_rotate(cr, frame * 2 * M_PI / 3);
  const double p[] = {-18, -4, -6, -18, 14, -12, 19, 6, 4, 18, -14, 12};
  paint::BlobPath(cr, p, 6);
  paint::FillOutlined(cr, s.iris, 3);
  cairo_move_to(cr, -8, -6);
  cairo_line_to(cr, 8, 6);
  paint::Stroke(cr, paint::Lighter(s.iris, 0.4), 3);
  cairo_restore(cr);
}

void Glow(cairo_t* cr, const EyeSetRow& s, int frame) {
  // k grows from 1/7 to 1 over the seven frames, so the radius 70 * k + 8 goes from 18 to 78.
  const double cx = 75, cy = 88, k = (frame + 1) / 7.0;  // the game draws the glow about (75, 88)
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 70 * k + 8);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0.4, s.iris.r, s.iris.g, s.iris.b, 0.6 * k + 0.2);
  // Fades to nothing at the radius of the arc filled below, so the glow shows no hard rim.
  cairo_pattern_add_color_stop_rgba(g, 1, s.iris.r, s.iris.g, s.iris.b, 0);
  cairo_save(cr);
  // Squashes the glow about its own centre; scaling alone would also move the centre up. The
  // source is set after this because cairo fixes a pattern to the transformation in force at that
  // moment, so the gradient is squashed along with the arc.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.85);
  cairo_translate(cr, -cx, -cy);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, 70 * k + 8, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

void WriteEyeStrips(const Options& opt) {
  for (int set = 0; set < 8; ++set) {
    const EyeSetRow& s = kSets[set];
    Canvas c(s.w, s.h * s.frames);
    for (int j = 0; j < s.frames; ++j) {
      cairo_t* cr = c.cr();
      cairo_save(cr);
      // Keeps each frame in its own cell: the widest glow reaches about 88 + 66 = 154, past its
      // 150 pixel height. The rectangle is given in strip coordinates, so it has to come before
      // the translate.
      cairo_rectangle(cr, 0, j * s.h, s.w, s.h);
      cairo_clip(cr);
      cairo_translate(cr, 0, j * s.h);
      switch (s.kind) {
        case kEye: Eye(cr, s, j); break;
        case kSymbols: Symbol(cr, s, j); break;
        case kSeed: Seed(cr, s, j); break;
        case kGlow: Glow(cr, s, j); break;
      }
      // Drops this frame's clip and shift; otherwise the clips would intersect to nothing and the
      // offsets would add up from frame to frame.
      cairo_restore(cr);
    }
    c.Save(opt, paint::CachePath(2002, set));
  }
}

}  // namespace datagen::thing
