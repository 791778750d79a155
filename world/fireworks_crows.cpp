// Fireworks and crows. A rocket waits its delay, climbs 200 px in 50 ticks
// and bursts for 125; the pool draws additively. A crow flies in level from
// about 2200 px away, glides down onto the wire (which sags between poles
// every world width / 22 px, drawn with the street) or the ground, sits a
// while, and flies off upward; crows drift a little faster than the street as
// the camera moves, so a perched crow slides slowly along the wire.
#include "world/fireworks_crows.h"

#include <algorithm>
#include <cmath>

#include "core/image_table.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/building_row.h"
#include "world/camera_pan_shake.h"
#include "world/overhead_wire.h"
#include "world/round_world.h"

// Runs two fixed pools of records as small state machines: a firework waits, rises and bursts, and
// a crow flies in, perches and flies off. ControlFireworks and ControlCrows each either hand a
// request to the first free record or step the whole pool. UpdateCrowFlocks drives the crows: it
// counts down the shared timers, starts new flocks and then runs the crow pass. A strong shake
// reaches the crows through gStrongShakeFlag, which the pass clears only after each crow has had
// its turn. The caw cooldown is one value for the whole pool, so the crows take turns being heard.
FireworkRecord gFireworkPool[kFireworkSlots];
CrowRecord gCrowPool[kCrowSlots];
int gCrowCount = 0;
int gFlockTimer = 100;
int gCrowCawCooldown = 0;

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr int kRocketGroup = 84;
constexpr int kBurstGroup = 85;
constexpr int kBurstFrames = 25;
constexpr int kCrowGroup = 86;
constexpr int kSoundLaunch = 130;
constexpr int kSoundBurst = 131;
constexpr int kSoundCaw = 133;
constexpr double kCrowParallax = -0.054;
constexpr int kSalvoReach = 3000;

// Shifts x by one lap when it is more than half a lap from the view centre. The factor stretches
// the lap for things that do not move one to one with the camera. One call corrects one lap at
// most.
void WrapToView(double& x, double factor) {
  const double d = x - (gScreenCenterX + gCameraX);
  if (d < -factor * gWorldHalfWidth) {
    x += factor * gWorldWidth;
  } else if (d > factor * gWorldHalfWidth) {
    x -= factor * gWorldWidth;
  }
}

// GetRand includes its upper bound, so a sit lasts 250 to 900 ticks in one half of the draws and
// 650 to 900 in the other, which favours long sits.
int SitTicks() { return GetRand(1) == 0 ? 250 + GetRand(650) : 650 + GetRand(250); }

int FlockDelay() {
  if (gBuildingDamageCount < 500) return 1200 + GetRand(2000);
  if (gBuildingDamageCount < 1000) return 800 + GetRand(2000);
  return 500 + GetRand(2000);
}

// Base is the widest angle from straight up: 1.2 gives headings of 0.7 to 1.2 radians, below a
// quarter turn, so the crow leaves climbing. The timer must restart at 0 because Perch counts it
// down while FlyOff counts it up.
void TakeOff(CrowRecord& c, double base) {
  c.crowState = CROW_FLYING_OFF;
  c.wingFrame = 0;
  c.timer = 0;
  c.whim = GetRand(10);
  c.heading = (base - 0.05 * GetRand(10)) * c.facing;
  c.speed = 4.0;
}

// Screen y grows downward, so a heading of 0 subtracts the full speed and climbs, while one past a
// quarter turn has a negative cosine and sinks.
void MoveAlongHeading(CrowRecord& c) {
  c.posX += std::sin(c.heading) * c.speed;
  c.posY -= std::cos(c.heading) * c.speed;
}

void DrawFlyingCrow(const CrowRecord& c) {
  // Each look owns five images: the first is the perched crow and the next four are wing beats.
  // Look 2 with wingFrame 9 gives 10 + 1 + 2 = 13. The wing frame must stay in 0..15, or the index
  // runs into the next look.
  DrawSpriteOnRoundWorld(GetImage(kCrowGroup, 5 * c.look + 1 + c.wingFrame / 4), float(c.posX), float(c.posY), 15,
                         15, c.heading < 0 ? 1 : 0, c.scale, 0.0, 1);
}

// Turns the heading downward (away from straight up) by step while within limit.
void TurnDown(CrowRecord& c, double step, double limit) {
  if (c.heading > 0 && c.heading < limit) {
    c.heading += step;
  } else if (c.heading < 0 && c.heading > -limit) {
    c.heading -= step;
  }
}

// Flies nearly level for 100 to 140 ticks, then turns down towards the perch, slowing within 77 px
// of it and again within 12 px. A shake startles the crow only in this second part.
void FlyIn(CrowRecord& c) {
  MoveAlongHeading(c);
  c.timer += 1;
  if (c.timer <= 100 + 4 * c.whim) {
    c.speed = std::clamp(c.speed + 0.05, 7.5, 10.0);
  } else {
    if (c.posY > c.perchY - 77) {
      if (c.posY > c.perchY - 12) {
        c.speed = std::clamp(c.speed - 0.3, 1.5, 10.0);
      } else {
        c.speed = std::clamp(c.speed - 0.15, 2.5, 10.0);
      }
      TurnDown(c, 0.01, 3.1);
    } else {
      c.speed = std::clamp(c.speed - 0.05, 7.5, 10.0);
      TurnDown(c, 0.006, 3.0);
    }
    if (gStrongShakeFlag != 0) TakeOff(c, 1.3);
  }
  const double perch = c.perchY + GetWireSagHeight(c);
  // The state is tested again because TakeOff may have changed it a few lines above, and a
  // startled crow must not land in the same tick.
  if (c.crowState == CROW_FLYING_IN && c.posY >= c.perchY && c.posY >= perch) {
    // Snapping to the perch removes the overshoot of the last step.
    c.posY = perch;
    c.crowState = CROW_PERCHED;
    c.wingFrame = 0;
    c.whim = GetRand(10);
    c.timer = SitTicks();
  }
  c.wingFrame = (c.wingFrame + 1) % 16;
  DrawFlyingCrow(c);
}

// Here wingFrame picks no image; it counts the ticks since landing. A shake cuts the timer to 10
// or less, but the crow still stays until that count passes 20. TakeOff then puts it back to 0 for
// the wing beats.
void Perch(CrowRecord& c) {
  c.timer -= 1;
  c.wingFrame += 1;
  if (gStrongShakeFlag != 0) c.timer = GetRand(10);
  // The crow slides along the wire as the camera moves, so its height is taken again on every
  // fifth tick.
  if (c.timer % 5 == 0) c.posY = c.perchY + GetWireSagHeight(c);
  if (c.timer <= 0 && c.wingFrame > 20) TakeOff(c, 1.2);
  DrawSpriteOnRoundWorld(GetImage(kCrowGroup, 5 * c.look), float(c.posX), float(c.posY), 15, 15, 0, c.scale, 0.0, 1);
}

// 1 when the crow has flown far enough to end.
int FlyOff(CrowRecord& c) {
  // On every fifth tick a crow draws one of eleven numbers. A 0 caws; a 1, or a 2 with fewer than
  // ten crows about, only starts the cooldown, which keeps the whole pool quiet for a while. With
  // ten or more crows a caw sets no cooldown, so others may answer at once.
  if (c.age > 100 && c.timer % 5 == 0 && gCrowCawCooldown <= 0 && (c.timer < 100 || c.age < 125)) {
    const int draw = GetRand(10);
    if (draw == 0) {
      ControlSoundEffect(kSoundCaw, c.dxToPlayer, 1.0, 0);
      if (gCrowCount < 10) gCrowCawCooldown = 30 + GetRand(60);
    } else if (draw == 1 || (draw == 2 && gCrowCount < 10)) {
      gCrowCawCooldown = 30 + GetRand(60);
    }
  }
  c.timer += 1;
  const bool upward = c.heading > -kHalfPi && c.heading < kHalfPi;
  c.speed = std::clamp(c.speed + (upward ? 0.05 : -0.05), 5.0, 9.0);
  // The take-off heading holds for 20 ticks per point of whim, then eases to straight up. The max
  // and min stop it at 0 instead of swinging past.
  if (c.timer > 20 * c.whim) {
    if (c.heading > 0) {
      c.heading = std::max(0.0, c.heading - 0.008);
    } else if (c.heading < 0) {
      c.heading = std::min(0.0, c.heading + 0.008);
    }
  }
  const int ended = c.timer > 300 ? 1 : 0;
  MoveAlongHeading(c);
  c.wingFrame = (c.wingFrame + 1) % 16;
  DrawFlyingCrow(c);
  return ended;
}

}  // namespace

int SpawnFirework(FireworkRecord& r, int /*kind*/, int delay, double x, double y) {
  if (r.active != 0) return 0;
  r.burstFrameCount = 0;
  r.active = 1;
  r.rocketScale = 1.1 + 0.06 * GetRand(10);
  r.posX = x;
  r.posY = y;
  r.bursting = 0;
  r.riseOffset = 200;
  r.launchDelay = delay;
  return 1;
}

int UpdateFirework(FireworkRecord& r) {
  if (r.active == 0) return 0;
  WrapToView(r.posX, 1.0);
  UpdateActorRelativeToPlayer(r);
  if (r.bursting == 0) {
    // The delay passes before any sound or movement. The climb then lowers riseOffset by 4 a tick,
    // so 200 takes 50 ticks.
    if (r.launchDelay > 0) {
      r.launchDelay -= 1;
      return 1;
    }
    if (r.burstFrameCount == 0) ControlSoundEffect(kSoundLaunch, 0, 1.0, 0);
    r.burstFrameCount += 1;
    r.riseOffset -= 4;
    if (r.riseOffset <= 0) {
      r.bursting = 1;
      // The count goes back to 0 because the next tick reads that 0 as the moment to play the
      // burst sound.
      r.burstFrameCount = 0;
      r.burstSound = GetRand(1);
      return 1;
    }
    DrawSpriteOnRoundWorld(GetImage(kRocketGroup, (r.burstFrameCount / 3) % 3), float(r.posX),
                           float(r.posY + r.riseOffset), 5, 15, 0, r.rocketScale, 0.0, 1);
    return 1;
  }
  if (r.burstFrameCount == 0) ControlSoundEffect(kSoundBurst + r.burstSound, 0, 1.0, 0);
  r.burstFrameCount += 1;
  // Each image lasts 5 ticks; count 125 gives frame 25, one past the last, and frees the record
  // without drawing.
  const int frame = r.burstFrameCount / 5;
  if (frame >= kBurstFrames) {
    r.active = 0;
    return 1;
  }
  DrawSpriteOnRoundWorld(GetImage(kBurstGroup, frame), float(r.posX), float(r.posY), 128, 128, 0, r.rocketScale, 0.0,
                         1);
  return 1;
}

void ControlFireworks(int command, int delay, double x, double y) {
  if (command > 0) {
    for (FireworkRecord& r : gFireworkPool) {
      if (SpawnFirework(r, command, delay, x, y) == 1) return;
    }
    return;
  }
  SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 255);
  for (FireworkRecord& r : gFireworkPool) UpdateFirework(r);
  // The blend mode is shared drawing state, so it goes back to plain alpha for whatever is drawn
  // next.
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
}

void LaunchFireworkSalvo(int count) {
  if (std::abs(gBaseRelX) > kSalvoReach) return;
  auto burstY = [] { return 110.0 - GetRand(230); };
  // Each delay contains the random parts of the ones before it, so the rockets go up in order, at
  // least 12 ticks apart. With b = 20 and c = 10 the delays are 32 and 54.
  const int b = GetRand(45);
  if (count == 1) ControlFireworks(FIREWORKS_LAUNCH, 0, 450 - GetRand(600), burstY());
  bool secondNear = false;
  if (count >= 2) {
    // The second and third rockets get separate stretches of sky: -150..150 and 150..450 when the
    // second is near, otherwise 200..500 and -200..100.
    secondNear = GetRand(1) == 0;
    ControlFireworks(FIREWORKS_LAUNCH, 12 + b, secondNear ? 150 - GetRand(300) : 500 - GetRand(300), burstY());
  }
  const int c = GetRand(45);
  if (count >= 3) ControlFireworks(FIREWORKS_LAUNCH, 24 + b + c, secondNear ? 450 - GetRand(300) : 100 - GetRand(300), burstY());
  const int d = GetRand(45);
  if (count >= 4) ControlFireworks(FIREWORKS_LAUNCH, 36 + b + c + d, 500 - GetRand(700), burstY());
  const int e = GetRand(50);
  if (count == 5) ControlFireworks(FIREWORKS_LAUNCH, 48 + b + c + d + e, 500 - GetRand(700), burstY());
}

double GetWireSagHeight(const CrowRecord& c) {
  if (c.onGround == 1) return 0.0;
  return WireSagAt(c.posX, c.wirePeriod);
}

int SpawnCrow(CrowRecord& c, int type, double x) {
  if (c.active != 0) return 0;
  c.active = 1;
  c.age = 0;
  c.perchY = kWirePerchY;
  c.wirePeriod = WirePeriod();
  int look = 0;
  if (gBuildingDamageCount > 900) {
    look = GetRand(3);
  } else if (gBuildingDamageCount > 600) {
    look = GetRand(5);
  } else if (gBuildingDamageCount > 300) {
    look = GetRand(7);
  }
  // Draws above 3 fall back to look 0, so damage makes the other looks more common: 3 chances in 8
  // above 300, 3 in 6 above 600 and 3 in 4 above 900.
  c.look = look > 3 ? 0 : look;
  c.posX = x;
  c.wingFrame = 0;
  c.timer = 0;
  c.scale = 0.67 - 0.01 * GetRand(8);
  // Starting from the present camera keeps the first update from applying a false parallax shift.
  c.lastCameraX = gCameraX;
  c.parallax = kCrowParallax;
  if (type == 1) {
    c.onGround = GetRand(3) == 1 ? 1 : 0;
    if (c.onGround == 1) c.perchY = gGroundY;
    c.posY = 240;
    c.facing = gPlayerX > x ? 1 : -1;
    c.whim = GetRand(10);
    c.crowState = CROW_FLYING_IN;
    c.speed = 10.0;
    c.heading = (1.6 - 0.01 * GetRand(10)) * c.facing;
  } else {
    c.onGround = 0;
    // The sag depends on posX, wirePeriod and onGround, so all three must be set before this line.
    c.posY = c.perchY + GetWireSagHeight(c);
    c.facing = GetRand(50) == 0 ? 1 : -1;
    c.whim = GetRand(10);
    c.crowState = CROW_PERCHED;
    c.timer = SitTicks();
  }
  return 1;
}

int UpdateCrow(CrowRecord& c) {
  if (c.active == 0) return 0;
  // With a parallax of -0.054, a camera move of 100 px shifts the crow by -5.4, or 105.4 px across
  // the view. A crow's lap is therefore 1.054 world widths, the factor passed to WrapToView below.
  c.posX += (gCameraX - c.lastCameraX) * c.parallax;
  UpdateActorRelativeToPlayer(c);
  int ended = 0;
  switch (c.crowState) {
    case CROW_FLYING_IN: FlyIn(c); break;
    case CROW_PERCHED: Perch(c); break;
    default: ended = FlyOff(c); break;
  }
  WrapToView(c.posX, 1.0 - c.parallax);
  c.age += 1;
  c.lastCameraX = gCameraX;
  if (ended != 0) c.active = 0;
  return 1;
}

void ControlCrows(int command, double x) {
  if (command == 1 || command == 2) {
    for (CrowRecord& c : gCrowPool) {
      if (SpawnCrow(c, command, x) == 1) return;
    }
    return;
  }
  if (command == -1) {
    for (CrowRecord& c : gCrowPool) c.active = 0;
    return;
  }
  int count = 0;
  for (CrowRecord& c : gCrowPool) count += UpdateCrow(c);
  // Set after the loop, so crows deciding whether to caw see the count of the previous pass.
  gCrowCount = count;
  gStrongShakeFlag = 0;
}

void UpdateCrowFlocks(int command) {
  if (command == -1) {
    int n = 3 + GetRand(5);
    if (gBuildingDamageCount > 300) n += GetRand(3);
    if (gBuildingDamageCount > 700) n += GetRand(3);
    if (gBuildingDamageCount > 1200) n += GetRand(5);
    ControlCrows(CROWS_CLEAR);
    // The new stage's sky owes nothing to the last one: a strong shake from
    // before it began startles none of its crows, and no caw is still cooling.
    gStrongShakeFlag = 0;
    gCrowCawCooldown = 0;
    double x = -230;
    for (int i = 0; i < n; ++i) {
      ControlCrows(CROWS_PERCH, x);
      x += 12 + GetRand(40);
    }
    gFlockTimer = FlockDelay();
    return;
  }
  if (command != 0) return;
  gCrowCawCooldown -= 1;
  gFlockTimer -= 1;
  if (gFlockTimer <= 0) {
    // A flock may turn out empty: 0 to 3 crows, plus 0 to 3 more for each damage limit passed, 12
    // at most.
    int n = GetRand(3);
    for (int limit : {300, 800, 1300}) {
      if (gBuildingDamageCount > limit) n += GetRand(3);
    }
    const int side = GetRand(1) == 0 ? -1 : 1;
    double d = 2200 + GetRand(200);
    for (int i = 0; i < n; ++i) {
      ControlCrows(CROWS_FLY_IN, gPlayerX + side * d);
      d += 12 + GetRand(45);
    }
    gFlockTimer = FlockDelay();
  }
  ControlCrows(CROWS_PASS, 0);
}
