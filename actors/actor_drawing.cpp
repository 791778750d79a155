// Actor drawing: the body with its parts, eyes and decals, and the part
// animations that the AI patterns start through the actor's part timers.
//
// A part's pivot is given for the art as painted (facing left); a mirrored
// actor mirrors the pivot too, so a part sits on the same spot of the body
// whichever way the actor looks.
#include "actors/actor_drawing.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_art.h"
#include "actors/actor_manager.h"
#include "kit/kit.h"
#include "world/round_world.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Highest frame StepEyeFrame may reach: 10 is the last frame of the eleven-frame sets. The eyes
// between the slot reels' spins stop at 9.
constexpr int kOpenEye = 10;
constexpr int kOpenReelEye = 9;
// Eye pivots, used for both axes: 30 is the centre of a 60-pixel frame and 23 that of the 46-pixel
// frames of set 2, which HighEye draws.
constexpr double kEyePivot = 30.0;
constexpr double kSmallEyePivot = 23.0;
constexpr double kLookAbove = 100.0;  // the big eyes look at the player's head rather than the feet

constexpr int kLiveScore = 5;  // actors worth more count as live enemies

struct PartImage {
  int image;
  double w;
  double h;
  double hw;
  double hh;
};

// w and h are rebuilt from the halves, so they are even: a picture 101 wide counts as 100. A part
// without a picture gives zeros. The part pictures should be loaded beforehand, because the call
// that loads them answers 0 and would spoil hw for that draw.
PartImage PartImageOf(int n) {
  const double hw = GetFishPartImage(n, 1);
  const double hh = GetFishPartImage(n, 2);
  return {GetFishPartImage(n, 0), 2 * hw, 2 * hh, hw, hh};
}

bool Mirrored(const ActorRecord& a) { return a.facing == -1; }

// Draws a part image at the actor's screen point with its pivot (cx, cy)
// given for the art as painted.
void DrawPart(const ActorRecord& a, const PartImage& p, double cx, double cy, double angle, bool mirrored,
              double scale) {
  // With a picture 200 wide, a pivot at 60 becomes 140 when mirrored, which is the same spot of
  // the painted art.
  const double pivotX = mirrored ? p.w - cx : cx;
  DrawSpriteZoomed(p.image, mirrored ? TRUE : FALSE, float(a.screenX), float(a.screenY), float(pivotX), float(cy),
                   scale, angle, 1.0);
}
void DrawPart(const ActorRecord& a, const PartImage& p, double cx, double angle) {
  DrawPart(a, p, cx, p.hh, angle, Mirrored(a), a.drawScale);
}

// The angle of the body picture before its tilt is added. Parts that use it turn rigidly with the
// body.
double Body(const ActorRecord& a) { return a.drawAngle + a.angle; }

// The screen point (ox, oy) body pixels from the body's point, turned with the body.
void BodyPoint(const ActorRecord& a, double ox, double oy, double* x, double* y) {
  // The offset is not mirrored here, so callers multiply ox by facing where the side matters. With
  // no turn and k = 0.5, an ox of 126 lands 63 pixels to the right.
  const double k = a.drawScale * gZoom;
  const double t = Body(a);
  *x = a.screenX + (ox * std::cos(t) - oy * std::sin(t)) * k;
  *y = a.screenY + (ox * std::sin(t) + oy * std::cos(t)) * k;
}

// One step of the eye frame toward a third of the hit points (fully open
// from a third of them up), kept within 0..maxFrame.
int StepEyeFrame(ActorRecord& a, int maxFrame) {
  // With 20 of 100 hit points the target is frame 6; with 50 it is 15, which the clamp holds at
  // maxFrame. partWork moves one frame per call, so an actor with several eyes must step once and
  // share the result.
  const int target = a.maxHp > 0 ? int(30.0 * a.hp / a.maxHp) : 0;
  if (a.partWork < target) a.partWork += 1;
  else if (a.partWork > target) a.partWork -= 1;
  a.partWork = std::clamp(a.partWork, 0, maxFrame);
  return a.partWork;
}

// The deltas are actor minus player, so a player straight to the left gives 0, the direction the
// art is painted in. Two zeros have no direction and also give 0.
double LookAngle(double dx, double dy) { return dx == 0 && dy == 0 ? 0.0 : std::atan2(dy, dx); }

void DrawEyeAt(const ActorRecord& a, int set, int frame, double x, double y, double pivot, double angle) {
  // Eyes are not mirrored, as their angle already covers the whole circle.
  DrawSpriteZoomed(GetFishEyeImage(set, frame), FALSE, float(x), float(y), float(pivot), float(pivot), a.drawScale,
                   angle, 1.0);
}

void PlainEye(ActorRecord& a, int set) {
  const int frame = StepEyeFrame(a, kOpenEye);
  DrawEyeAt(a, set, frame, a.screenX, a.screenY, kEyePivot, LookAngle(a.dxToPlayer, a.dyToPlayer));
}

// A small eye high on a big body, looking at the player's head.
void HighEye(const ActorRecord& a, int frame, double ox, double oy) {
  double x = 0;
  double y = 0;
  BodyPoint(a, ox, oy, &x, &y);
  DrawEyeAt(a, 2, frame, x, y, kSmallEyePivot, LookAngle(a.dxToPlayer, a.dyToPlayer - kLookAbove));
}

// The jaw slide: the jaw snaps open over 4 ticks and closes over the next 24.
double JawSlide(ActorRecord& a, double hw, int step) {
  // The value returned is a pivot, so the picture slides the opposite way. With step 6 it runs hw
  // - 6 to hw - 24 over ticks 1..4, then hw - 23 back to hw at tick 28. The timer is read but not
  // advanced here; any value outside 1..28 is cleared and means at rest.
  const int t = a.partAnimTimer;
  if (t >= 1 && t <= 4) return hw - step * t;
  if (t >= 5 && t <= 28) return hw + t - 28;
  a.partAnimTimer = 0;
  return hw;
}

void Jaw(ActorRecord& a, int n) {
  const PartImage p = PartImageOf(n);
  DrawPart(a, p, JawSlide(a, p.hw, 6), Body(a));
}

void SideJaw(ActorRecord& a, int n) {
  const PartImage p = PartImageOf(n);
  // The resting pivot lies a third of a half-width beyond the middle: 80 for a half-width of 60.
  const double base = p.hw * 0.3333 + p.hw;
  const int t = a.partAnimTimer;
  double shift = 0;
  if (n == 8) {
    // Part 8 swings out and back evenly: 0 at tick 1, 28 at tick 8, 4 at tick 14. The other side
    // jaws snap to -8 in two ticks and creep back from -7 to 0 by tick 10.
    if (t >= 1 && t <= 14) shift = 4.0 * (7 - std::abs(t - 8));
    else a.partAnimTimer = 0;
  } else if (t >= 1 && t <= 2) {
    shift = -4.0 * t;
  } else if (t >= 3 && t <= 10) {
    shift = t - 10;
  } else {
    a.partAnimTimer = 0;
  }
  DrawPart(a, p, base + shift, Body(a));
}

void AimedArm(ActorRecord& a, int n) {
  const PartImage p = PartImageOf(n);
  // A variant arm trails the body's angle, part 11 faster than part 20. The others aim at the
  // player and close a quarter of the gap per draw, so 0.8 radians becomes 0.6, then 0.45.
  if (a.variant != 0) {
    a.partSwing += (Body(a) - a.partSwing) * (n == 11 ? 0.05 : 0.02);
  } else {
    // Multiplying both deltas by facing turns the direction half a circle for a mirrored actor,
    // whose picture already points the other way. A level player in front therefore gives 0 on
    // either side.
    const double aim = std::atan2(a.dyToPlayer * a.facing, a.dxToPlayer * a.facing) + a.drawAngle - a.angle;
    a.partSwing += (aim - a.partSwing) * 0.25;
  }
  DrawPart(a, p, JawSlide(a, p.hw, 10), a.partSwing);
}

void HeadNod(ActorRecord& a, int n) {
  const PartImage p = PartImageOf(n);
  int& t = a.partAnimTimer;
  // Putting 30 back to 29 holds the nod near its peak until the timer is set past 30. From there
  // each draw adds 3, so the head comes back faster than it went.
  if (t == 30) t = 29;
  else if (t >= 31) t += 3;
  if (t >= 60) t = 0;
  // The tilt is 0 at tick 1, peaks at 0.45 radians at tick 31 and is down to 0.03 at tick 59.
  a.tilt = (t >= 1 && t <= 59) ? 0.015 * (30 - std::abs(t - 31)) : 0.0;
  DrawPart(a, p, p.hw, Body(a) - a.tilt * a.facing);
}

void BigMouth(ActorRecord& a) {
  const PartImage p = PartImageOf(10);
  // The timer works as a mode here. Each range writes its own base value back, so the mode holds
  // even if the timer is advanced between draws: 200 eases the tilt to 0.4, 250 to 0.7, 100 and
  // 150 shrink it, and 300 or more shuts the mouth by 0.1 per draw.
  int& t = a.partAnimTimer;
  if (t >= 300) {
    a.tilt -= 0.1;
    if (a.tilt <= 0) {
      a.tilt = 0;
      t = 0;
    }
  } else if (t >= 250) {
    t = 250;
    a.tilt += (0.7 - a.tilt) * 0.1;
  } else if (t >= 200) {
    t = 200;
    a.tilt += (0.4 - a.tilt) * 0.1;
  } else if (t >= 100) {
    t = t >= 150 ? 150 : 100;
    a.tilt *= 0.95;
    // Shrinking by 5 percent would never reach 0, so a small remainder is cut off and the mode
    // ends.
    if (std::fabs(a.tilt) < 0.02) {
      a.tilt = 0;
      t = 0;
    }
  } else {
    t = 0;
  }
  DrawPart(a, p, p.hw, Body(a) - a.tilt * a.facing);
}

void Plate(ActorRecord& a) {
  const PartImage p = PartImageOf(12);
  const int t = a.partAnimTimer;
  double out = 0;
  // The plate moves 84 pixels in four ticks, is at 69 on tick 5 and returns by 3 a tick to 0 at
  // tick 28.
  if (t >= 1 && t <= 4) out = 21.0 * t;
  else if (t >= 5 && t <= 28) out = 84.0 - 3.0 * t;
  else a.partAnimTimer = 0;
  DrawPart(a, p, p.hw + out, Body(a));
}

void Hanging(ActorRecord& a) {
  const PartImage p = PartImageOf(15);
  // A smaller pivot y draws the picture lower. At posY 400 the part hangs 40 pixels below its
  // middle position, and from 430 down it stays at 70.
  const double drop = std::clamp(a.posY - 360, -70.0, 70.0);
  DrawPart(a, p, p.hw, p.hh - drop, Body(a), Mirrored(a), a.drawScale);
}

void Glow(ActorRecord& a) {
  // Set 7 has seven frames, so auxTimer is held to 0..6.
  const int frame = a.auxTimer < 1 ? 0 : std::min(a.auxTimer, 6);
  DrawSpriteZoomed(GetFishEyeImage(7, frame), FALSE, float(a.screenX), float(a.screenY), 75.0f, 88.0f, a.drawScale,
                   Body(a) + 0.015 * std::abs(8 - a.frame), 1.0);
}

void Head(ActorRecord& a) {
  const PartImage p = PartImageOf(23);
  const double b = a.angle;
  // The head turns half as far as the body but lags by at most 0.3 radians: an angle of 0.4 gives
  // 0.2, while 1.0 gives 0.7 instead of 0.5.
  DrawPart(a, p, p.hw, p.hh, a.drawAngle + std::clamp(b / 2, b - 0.3, b + 0.3), false, a.drawScale);
  HighEye(a, kOpenEye, 0, -64);
}

void SlotReels(ActorRecord& a) {
  for (int i = 0; i < kActorSubParts; ++i) {
    // auxTimer 1 spins all three reels, 2 only the last two, 3 only the last and 4 none. A stopped
    // reel keeps its subPartState and so goes on showing its picture.
    if (a.auxTimer < 1 || a.auxTimer > i + 1) continue;
    // A negative timer marks a reel not yet started; the random start keeps the reels out of step.
    if (a.subPartTimer[i] < 0) a.subPartTimer[i] = GetRand(50);
    a.subPartTimer[i] += 1;
    if (a.subPartTimer[i] >= 50) a.subPartTimer[i] = 0;
    // Timers 0..49 give pictures 0..9, five draws each, matching the ten frames of set 4.
    a.subPartState[i] = a.subPartTimer[i] / 5;
  }
  const int eyeFrame = StepEyeFrame(a, kOpenReelEye);
  const double side = 90.0 * a.facing;
  const double offsets[kActorSubParts] = {side, 0.0, -side};
  for (int i = 0; i < kActorSubParts; ++i) {
    double x = 0;
    double y = 0;
    BodyPoint(a, offsets[i], 0, &x, &y);
    // A negative state shows an ordinary eye that follows the player. A reel picture turns with
    // the body instead.
    if (a.subPartState[i] < 0) {
      DrawEyeAt(a, 0, eyeFrame, x, y, kEyePivot, LookAngle(a.dxToPlayer, a.dyToPlayer));
    } else {
      DrawEyeAt(a, 4, a.subPartState[i], x, y, kEyePivot, Body(a));
    }
  }
}

void Toward(double& swing, double target, double share) { swing += (target - swing) * share; }

// Both copies of an arm hinged at the body's point: the painted one reaching
// forward, the mirrored one reaching back.
void DrawArmPair(const ActorRecord& a, const PartImage& p, double angle1, double angle2, double scale) {
  // p.w hinges the painted copy at its right edge. DrawPart turns the same value into 0 for the
  // mirrored copy, its left edge, so the arms meet at the body's point.
  DrawPart(a, p, p.w, p.hh, angle1, false, scale);
  DrawPart(a, p, p.w, p.hh, angle2, true, scale);
}

void SwellingArms(ActorRecord& a) {
  const PartImage p = PartImageOf(13);
  // The lift from the actor's height is added only when drawing and kept out of the swings, so it
  // cannot bring a stroke to its end early. It is 0 at posY 400 and 0.48 at 1000.
  a.partSwing3 = std::clamp((a.posY - 400) * 0.0008, -0.4, 1.2);
  if (a.auxTimer < 2) {
    Toward(a.partSwing, Body(a), 0.05);
    Toward(a.partSwing2, Body(a), 0.05);
    // invulnerableTicks doubles as the amount of swelling: stroke 5 raises it to 10, where the
    // arms are drawn at 1.5 times their size, and it runs down again at rest.
    a.invulnerableTicks = std::max(a.invulnerableTicks - 1, 0);
  }
  // auxTimer names the stroke. Each one runs until an arm passes its limit, then sets 0 so that
  // the easing above brings both arms back. From 0, stroke 5 takes 16 draws to pass 3.6.
  switch (a.auxTimer) {
    case 2:
      a.partSwing2 -= 0.05;
      a.partSwing -= 0.2;
      if (a.partSwing <= -2) a.auxTimer = 0;
      break;
    case 3:
      a.partSwing2 += 0.2;
      a.partSwing += 0.05;
      if (a.partSwing2 >= 2) a.auxTimer = 0;
      break;
    case 4:
      a.partSwing2 += 0.2;
      a.partSwing -= 0.2;
      if (a.partSwing2 > 2) a.auxTimer = 0;
      break;
    case 5:
      a.partSwing -= 0.23;
      a.partSwing2 += 0.23;
      a.invulnerableTicks = std::min(a.invulnerableTicks + 1, 10);
      if (a.partSwing < -3.6 || a.partSwing2 > 3.6) a.auxTimer = 0;
      break;
    default: break;
  }
  const double scale = (1 + 0.05 * a.invulnerableTicks) * a.drawScale;
  DrawArmPair(a, p, a.partSwing + a.partSwing3, a.partSwing2 - a.partSwing3, scale);
}

void ShortArms(ActorRecord& a) {
  const PartImage p = PartImageOf(16);
  a.partSwing3 = std::clamp((a.posY - 400) * 0.0008, -0.4, 1.2);
  if (a.auxTimer < 2) {
    Toward(a.partSwing, Body(a), 0.05);
    Toward(a.partSwing2, Body(a), 0.05);
  }
  // From rest the leading arm reaches its limit after about ten draws while the other gives way by
  // a quarter as much. Values above 3 neither ease nor move the arms.
  if (a.auxTimer == 2) {
    a.partSwing2 -= 0.08;
    a.partSwing -= 0.32;
    if (a.partSwing <= -3.2) a.auxTimer = 0;
  } else if (a.auxTimer == 3) {
    a.partSwing2 += 0.32;
    a.partSwing += 0.08;
    if (a.partSwing2 >= 3.2) a.auxTimer = 0;
  }
  DrawArmPair(a, p, a.partSwing + a.partSwing3 + 0.4, a.partSwing2 - a.partSwing3 - 0.4, a.drawScale);
}

void LongArms(ActorRecord& a, int image) {
  const PartImage p = PartImageOf(image);
  a.partSwing3 = std::clamp((a.posY - 400) * 0.0008, -0.8, 1.2);
  if (a.auxTimer < 2) {
    Toward(a.partSwing, Body(a), 0.1);
    Toward(a.partSwing2, Body(a), 0.1);
  }
  switch (a.auxTimer) {
    case 2:
      a.partSwing2 -= 0.12;
      a.partSwing -= 0.26;
      if (a.partSwing < -2.8) a.auxTimer = 0;
      break;
    case 3:
      a.partSwing2 += 0.26;
      a.partSwing += 0.12;
      if (a.partSwing2 > 2.8) a.auxTimer = 0;
      break;
    case 4:  // a full backward turn of the first arm
      // Starting at 0, the arm needs 15 draws to pass three quarters of the turn and ten more at
      // half speed to finish it.
      if (a.partSwing > -1.5 * kPi) {
        a.partSwing -= 0.32;
        a.partSwing2 -= 0.04;
      } else {
        a.partSwing -= 0.16;
        a.partSwing2 -= 0.02;
      }
      if (a.partSwing < -2 * kPi) {
        // Takes the whole turn off again. The arm looks the same, but the easing at rest then
        // starts near 0 instead of unwinding a full circle.
        a.partSwing += 2 * kPi;
        a.auxTimer = 0;
      }
      break;
    case 5:  // a full forward turn of the second arm
      if (a.partSwing2 < 1.5 * kPi) {
        a.partSwing2 += 0.32;
        a.partSwing += 0.04;
      } else {
        a.partSwing2 += 0.16;
        a.partSwing += 0.02;
      }
      if (a.partSwing2 > 2 * kPi) {
        a.partSwing2 -= 2 * kPi;
        a.auxTimer = 0;
      }
      break;
    default: break;
  }
  DrawArmPair(a, p, a.partSwing + a.partSwing3 + 0.4, a.partSwing2 - a.partSwing3 - 0.4, a.drawScale);
}

// The list is a filter: a slot holds one id, so the order inside the braces does not matter. The
// order of the calls in DrawActor does, since it decides what covers what.
void DrawPartsIn(ActorRecord& a, int slot, std::initializer_list<int> ids) {
  for (int id : ids) {
    if (a.partId[slot] == id) DrawFishPart(a, id);
  }
}

}  // namespace

// Part ids are not picture ids: part 25 draws picture 23 and part 24 picture 22, while part 23
// draws an eye strip. Most routines also advance animation state in the actor, so a second call in
// the same tick speeds it up.
void DrawFishPart(ActorRecord& a, int partId) {
  switch (partId) {
    case 1: PlainEye(a, 0); break;
    case 3: PlainEye(a, 1); break;
    case 5: PlainEye(a, 2); break;
    case 9: PlainEye(a, 3); break;
    case 19: PlainEye(a, 6); break;
    case 14: {
      const int frame = StepEyeFrame(a, kOpenEye);
      HighEye(a, frame, 126.0 * a.facing, -291);
      HighEye(a, frame, -126.0 * a.facing, -291);
      break;
    }
    case 22: HighEye(a, StepEyeFrame(a, kOpenEye), 0, -32); break;
    case 17: SlotReels(a); break;
    case 23: Glow(a); break;
    case 2: Jaw(a, 2); break;
    case 6:
    case 7:
    case 8: SideJaw(a, partId); break;
    case 11:
    case 20: AimedArm(a, partId); break;
    case 4:
    case 21: HeadNod(a, partId); break;
    case 10: BigMouth(a); break;
    case 12: Plate(a); break;
    case 15: Hanging(a); break;
    case 13: SwellingArms(a); break;
    case 16: ShortArms(a); break;
    case 18: LongArms(a, 18); break;
    case 24: LongArms(a, 22); break;
    case 25: Head(a); break;
    default: break;
  }
}

int DrawActor(ActorRecord& a) {
  if (a.active < 1) return 0;
  // These values stand when ProjectToRoundWorld returns 0; the screen point is then the one from
  // the last successful projection.
  a.drawScale = 1.0;
  a.drawAngle = a.angle;
  double x = 0;
  double y = 0;
  double groundAngle = 0;
  double depth = 1.0;
  if (ProjectToRoundWorld(a.posX + a.drawOffsetX, a.posY + a.drawOffsetY, &x, &y, &groundAngle, &depth) != 0) {
    a.screenX = x;
    a.screenY = y;
    a.drawScale = depth * a.scaleFactor;
    a.drawAngle = groundAngle + a.drawAngleOffset;
  }
  const bool enemy = a.kind < kPickupKindFirst;
  const bool parts = enemy && a.dying == 0;
  // Parts drawn before the body lie behind it and those after it in front. A dying enemy is drawn
  // without parts, so their timers and swings stand still too.
  if (parts) {
    DrawPartsIn(a, 1, {2, 20, 4, 21});
    DrawPartsIn(a, 3, {15});
    DrawPartsIn(a, 1, {10, 11, 12});
    DrawPartsIn(a, 2, {13, 18});
    DrawPartsIn(a, 1, {6, 7, 8, 23});
    DrawPartsIn(a, 2, {24});
  }
  // The body leans by three quarters of the tilt, against the turn of the head or mouth. HeadNod
  // and BigMouth set the tilt, so slot 1 has to be drawn before this line.
  const double bodyAngle = a.drawAngle + a.angle + 0.75 * a.tilt * a.facing;
  // Each picture lasts two frame values: 6 and 7 both show entry 3. An index outside the table
  // gives image 0.
  const int shown = a.frame / 2;
  const int image = shown >= 0 && shown < kActorFrameImages ? a.frameImage[shown] : 0;
  const bool mirrored = Mirrored(a);
  DrawSpriteZoomed(image, mirrored ? TRUE : FALSE, float(a.screenX), float(a.screenY), float(a.imageW / 2),
                   float(a.imageH / 2), a.drawScale, bodyAngle, 1.0);
  if (enemy) {
    // The decal copy covers the clean body with the same pivot, scale and angle; a difference in
    // any of them would show as a double outline.
    if (a.workImage != -1) {
      DrawSpriteZoomed(a.workImage, mirrored ? TRUE : FALSE, float(a.screenX), float(a.screenY), float(a.imageW / 2),
                       float(a.imageH / 2), a.drawScale, bodyAngle, 1.0);
    }
    if (parts) {
      DrawPartsIn(a, 0, {1, 3, 5, 9, 14});
      DrawPartsIn(a, 2, {16});
      DrawPartsIn(a, 0, {17, 19, 22});
      DrawPartsIn(a, 3, {25});
    }
  }
  // The count and the pickup age below are gathered while drawing, so an actor that is not drawn
  // is missing from both. The result is 2 for a pickup, 1 for other actors and 0 for an unused
  // slot.
  if (a.scoreValue > kLiveScore) gLiveEnemyCount += 1;
  if (a.kind >= kPickupKindFirst && a.kind <= kPickupKindLast) {
    gOldestPickupAge = std::max(gOldestPickupAge, a.age);
    return 2;
  }
  return 1;
}
