// Creature bodies (cache folder 2000 and its "FNB.txt"): one thing per enemy
// kind of core/actor_kinds.h, thing n for kind n, each painted from its row
// here. Frames 0..n animate the body (frame 0 is the rest pose the game
// keeps as its base picture); pieces 10, 11 and 12 are the upper-left,
// upper-right and lower parts the body breaks into. The list line gives the
// frame width, the frame height and the last frame index n.
#include <cmath>
#include <cstdio>

#include "tools/datagen/thing_paint.h"

namespace datagen::thing {
using paint::Hex;

namespace {

struct ThingRow {
  ActorKind kind;  // the enemy kind it shows
  int w, h, n;
  CreatureLook look;
  double shift;  // the body drawn this far right (of its half width) so its head lies on the eye point
  double sheet;  // its scale in its cell of the contact sheet
};

constexpr ThingRow kThings[] = {
    {ACTOR_GUNNER, 240, 180, 4, {kFish, Hex(0x6fa8dc), Hex(0xe8f1f8), Hex(0x3d6f9e), 1, false}, 0.40, 1.0},
    {ACTOR_PATIENT_BITER, 220, 170, 4, {kRound, Hex(0xe58f65), Hex(0xfbe0cf), Hex(0xb85c3a), 0, false}, 0.30, 1.0},
    {ACTOR_SHOOTER, 150, 120, 4, {kFish, Hex(0x9bd17a), Hex(0xeef8e6), Hex(0x5a9a43), 0, false}, 0.40, 1.0},
    {ACTOR_BITER, 150, 120, 4, {kLong, Hex(0xf2c14e), Hex(0xfdf1cf), Hex(0xc28a1f), 1, false}, 0.40, 1.0},
    {ACTOR_DOUBLE_SHOOTER, 160, 130, 4, {kFish, Hex(0xb58ad8), Hex(0xf1e6fa), Hex(0x7b55a3), 2, false}, 0.40, 1.0},
    {ACTOR_SMALL_FISH_SHOT, 110, 80, 3, {kFish, Hex(0xf28fa0), Hex(0xfde4e8), Hex(0xc45a6e), 0, false}, 0.40, 1.0},
    {ACTOR_SHOT, 56, 56, 1, {kBall, Hex(0xff9f5a), Hex(0xffe0a8), Hex(0xff9f5a), 0, false}, 0.0, 1.0},
    {ACTOR_DARTER, 130, 90, 4, {kLong, Hex(0x5fc2b5), Hex(0xe3f7f4), Hex(0x2f8a7f), 1, false}, 0.40, 1.0},
    {ACTOR_DASHING_BOSS, 560, 320, 4, {kLong, Hex(0x4a6fa5), Hex(0xdce6f3), Hex(0x2c4a75), 1, false}, 0.45, 0.55},
    {ACTOR_DRIFTER, 150, 170, 4, {kJelly, Hex(0xa8d8f0), Hex(0xe9f6fc), Hex(0x6fb3d9), 0, false}, 0.0, 1.0},
    {ACTOR_BIG_BITER_BOSS, 540, 380, 4, {kRound, Hex(0xd9534f), Hex(0xfbe1d6), Hex(0x9e2f2c), 2, false}, 0.30, 0.55},
    {ACTOR_JUMPING_BOSS, 460, 400, 4, {kRound, Hex(0x8fbf5a), Hex(0xeef6df), Hex(0x5a8a33), 1, false}, 0.25, 0.55},
    {ACTOR_GIANT_FLOATER, 620, 780, 4, {kBalloon, Hex(0xc9a6e8), Hex(0xf4ecfb), Hex(0x8a62b5), 2, false}, 0.0, 0.36},
    {ACTOR_LAUNCHED_BITER, 140, 100, 4, {kFish, Hex(0xf09a3e), Hex(0xfde9d0), Hex(0xb8651a), 1, false}, 0.40, 1.0},
    {ACTOR_DASHING_BITER_BOSS, 460, 260, 4, {kRay, Hex(0x3fae8f), Hex(0xdcf3ec), Hex(0x24735d), 2, false}, 0.30, 0.55},
    {ACTOR_FINAL_BOSS, 420, 460, 4, {kRound, Hex(0x5b4a8a), Hex(0xe4def2), Hex(0x3a2d63), 2, false}, 0.0, 0.55},
    {ACTOR_BURSTING_FISH_SHOT, 90, 64, 3, {kFish, Hex(0xf7d154), Hex(0xfdf3cf), Hex(0xc9a224), 0, true}, 0.0, 1.0},
    {ACTOR_DROPPER, 380, 260, 4, {kRay, Hex(0x7f8fa8), Hex(0xe6eaf0), Hex(0x4d5a70), 1, false}, 0.30, 0.55},
    {ACTOR_SLOT_FISH, 380, 250, 4, {kRound, Hex(0xf2c14e), Hex(0xfdf1cf), Hex(0xd9534f), 0, false}, 0.0, 0.55},
    {ACTOR_PACK_LEADER, 360, 300, 6, {kWalker, Hex(0xe0779a), Hex(0xfbe3ec), Hex(0xa84a6b), 2, false}, 0.0, 0.55},
    {ACTOR_DARTING_BITER, 140, 100, 4, {kLong, Hex(0xd96b6b), Hex(0xfbe1e1), Hex(0x9e3f3f), 0, false}, 0.40, 1.0},
    {ACTOR_SLOW_DARTER, 120, 90, 4, {kFish, Hex(0x7fa8e0), Hex(0xe6effa), Hex(0x4a74b0), 2, false}, 0.40, 1.0},
    {ACTOR_QUICK_DARTER, 120, 90, 4, {kLong, Hex(0xa0c96a), Hex(0xeef6e0), Hex(0x6a9a3a), 1, false}, 0.40, 1.0},
    {ACTOR_BIG_WANDERER, 460, 360, 6, {kWalker, Hex(0x9a86d1), Hex(0xece7f8), Hex(0x6a55a3), 1, false}, 0.0, 0.55},
    {ACTOR_GUNNER_BOSS, 420, 300, 4, {kFish, Hex(0x6b7a8f), Hex(0xe3e7ed), Hex(0x3f4a5c), 1, false}, 0.35, 0.55},
    {ACTOR_LOBBED_SHOT, 80, 80, 3, {kSpiky, Hex(0xb5532f), Hex(0xf0c8a8), Hex(0x7a3418), 0, false}, 0.0, 1.0},
    {ACTOR_STRONG_BITER, 260, 200, 4, {kRound, Hex(0xc46fb8), Hex(0xf6e2f3), Hex(0x8a3f80), 1, false}, 0.30, 1.0},
    {ACTOR_STROLLER, 220, 200, 6, {kWalker, Hex(0x8fd1c4), Hex(0xe9f8f5), Hex(0x4f9a8a), 2, false}, 0.0, 1.0},
    {ACTOR_HOPPER, 180, 175, 6, {kHopper, Hex(0x7cc26b), Hex(0xeaf6e3), Hex(0x4a8a3a), 2, false}, 0.0, 1.0},
    {ACTOR_PACK_HOPPER, 180, 175, 6, {kHopper, Hex(0xe0a040), Hex(0xfbeed6), Hex(0xa86f1f), 2, false}, 0.0, 1.0},
    {ACTOR_FALLER, 180, 175, 6, {kHopper, Hex(0x6f9ee0), Hex(0xe3edfb), Hex(0x3f6aa8), 2, false}, 0.0, 1.0},
    {ACTOR_LIGHT_FALLER, 180, 175, 6, {kHopper, Hex(0xd97a9e), Hex(0xfbe4ee), Hex(0x9e4a6a), 2, false}, 0.0, 1.0},
    {ACTOR_SECOND_PACK_LEADER, 260, 300, 6, {kWalker, Hex(0x5a9ab0), Hex(0xe0f0f5), Hex(0x336a7d), 1, false}, 0.0, 1.0},
    {ACTOR_RUNNER, 200, 200, 4, {kJelly, Hex(0xf0b0d0), Hex(0xfbe8f2), Hex(0xc06a98), 2, false}, 0.0, 1.0},
    {ACTOR_LATE_RUNNER, 200, 200, 4, {kRay, Hex(0x88c0e8), Hex(0xe6f2fb), Hex(0x4a86b5), 0, false}, 0.0, 1.0},
};

void DrawThing(cairo_t* cr, const ThingRow& t, int frame) {
  double rx = t.w * 0.31, ry = t.h * 0.4;
  if (t.look.shape == kBalloon || t.look.shape == kBall || t.look.shape == kSpiky || t.look.shape == kJelly) {
    rx = t.w * 0.46;
    ry = t.h * 0.45;
  } else if (t.look.shape == kWalker || t.look.shape == kHopper) {
    rx = t.w * 0.45;
    ry = t.h * 0.48;
  } else if (t.shift == 0.0) {
    rx = t.w * 0.38;
  }
  double phase = t.n > 0 ? double((frame + t.n - 1) % t.n) / t.n : 0;  // frames 1..n make one cycle
  cairo_save(cr);
  cairo_translate(cr, t.w / 2.0 + t.shift * rx, t.h / 2.0);
  DrawCreature(cr, t.look, rx, ry, phase);
  cairo_restore(cr);
}

constexpr int kThingRows = int(sizeof kThings / sizeof kThings[0]);

// The first enemy kind without its row in place here (row n for kind n), or -1.
constexpr int FirstKindWithoutBody() {
  for (int i = 0; i < kEnemyKindCount; ++i) {
    if (i >= kThingRows || kThings[i].kind != i) return i;
  }
  return -1;
}

// A failed check shows the kind's number in the compiler's message, as the
// left side of the comparison.
static_assert(FirstKindWithoutBody() == -1,
              "kThings: every enemy kind of core/actor_kinds.h needs its body row here, row n for kind n (the "
              "number compared with -1 is the first kind without its row)");
static_assert(kThingRows <= kEnemyKindCount, "kThings: a body row for a kind that core/actor_kinds.h does not have");

}  // namespace

double SheetScale(int kind) { return kThings[kind].sheet; }

void WriteThingBodies(const Options& opt) {
  std::string list;
  for (int i = 0; i < kThingRows; ++i) {
    const ThingRow& t = kThings[i];
    for (int f = 0; f <= t.n; ++f) {
      Canvas c(t.w, t.h);
      DrawThing(c.cr(), t, f == 0 ? 1 : f);
      c.Save(opt, paint::CachePath(2000, i, f));
    }
    // Break-up pieces, cut from the rest pose.
    const int pw[3] = {t.w / 2, t.w - t.w / 2, t.w}, ph[3] = {t.h / 2, t.h / 2, t.h - t.h / 2};
    const int px[3] = {0, t.w / 2, 0}, py[3] = {0, 0, t.h / 2};
    for (int p = 0; p < 3; ++p) {
      Canvas c(pw[p], ph[p]);
      cairo_translate(c.cr(), -px[p], -py[p]);
      DrawThing(c.cr(), t, 1);
      c.Save(opt, paint::CachePath(2000, i, 10 + p));
    }
    char line[64];
    std::snprintf(line, sizeof line, "sxajno%02d.%d.%d.%d.png\n", i, t.w, t.h, t.n);
    list += line;
  }
  WriteText(opt, paint::ListPath(2000), list);
}

}  // namespace datagen::thing
