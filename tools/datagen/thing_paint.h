// The creatures' shared painter: the sky-swimming fish-like creatures of the
// stages, drawn facing left (the game mirrors them to face right) with their
// body's middle at the picture's middle, where the game places eyes and parts.
#pragma once
#include <cairo.h>

#include "core/actor_kinds.h"
#include "tools/datagen/body_paint.h"
#include "tools/datagen/datagen.h"

namespace datagen::thing {

enum BodyShape { kFish, kRound, kLong, kJelly, kBalloon, kHopper, kBall, kSpiky, kWalker, kRay };

struct CreatureLook {
  BodyShape shape;
  paint::Rgb body, belly, fin;
  int pattern;  // 0 plain, 1 stripes, 2 spots
  bool paintedEye;  // small creatures without an eye part carry their own
};

// Draws the creature centred on (0, 0) in a box of half size (rx, ry); phase
// 0..1 moves the tail, fins or legs through one cycle.
void DrawCreature(cairo_t* cr, const CreatureLook& look, double rx, double ry, double phase);

// A small painted eye looking left (for creatures without an eye part).
void PaintedEye(cairo_t* cr, double x, double y, double r);

// Step helpers shared by the thing files.
void WriteThingBodies(const Options& opt);  // folder 2000 and its list, one body per enemy kind
// The scale of enemy kind 0 .. kEnemyKindCount - 1 on the creatures' contact sheet.
double SheetScale(int kind);
void WriteFishParts(const Options& opt);    // folder 2001
void WriteEyeStrips(const Options& opt);    // folder 2002
void WriteFood(const Options& opt);         // folder 2003

}  // namespace datagen::thing
