// The flame, smoke, sparkle and explosion pools. Each start copies its frame
// handles into the record once, so the per-tick pass only draws. The pools
// keep their own load down: smoke plays faster as the pool fills and as a
// puff lies farther from the player, flames add smoke only while fewer than
// twenty puffs run, the wreck trail adds one puff in ten passes at most.
#include "world/effect_pools.h"

#include <cmath>
#include <cstdlib>

#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/building_row.h"
#include "world/camera_pan_shake.h"
#include "world/crowd.h"
#include "world/round_world.h"

FlameRecord gFlamePool[kFlameSlots];
SmokeRecord gSmokePool[kSmokeSlots];
SparkleRecord gSparklePool[kSparkleSlots];
ExplosionRecord gExplosionPool[kExplosionSlots];
int gActiveSmokeCount = 0;
int gActiveExplosionCount = 0;
int gSmokeThrottle = 0;

namespace {

// ---- Flames ----
constexpr int kFlameStartDepth = 500;  // tenths of a pixel under the foot
constexpr int kFlameTopDepth = 20;
constexpr int kFlameRisePerTick = 5;
constexpr int kFlameFrames = 9;
constexpr int kFlameCounterMax = 53;
constexpr int kFlameSmokeLimit = 20;   // flames add smoke only below this many puffs
constexpr int kFlameSpreadMinBurn = 60;

// ---- Smoke ----
constexpr int kSmokeKindWreckTrail = 8;
constexpr int kSmokeKindRubble = 7;
constexpr int kWreckTrailEvery = 10;
constexpr double kSmokeGrowthMax = 4.0;
constexpr double kSmokeScaleMax = 8.0;
constexpr double kNearGroundRise = 10.0;  // a puff this close above the ground line counts as on it
constexpr int kSmokeFarEnd = 4000;

// ---- Sparkles ----
constexpr int kSparkleGroup = 17;
constexpr int kSparkleShownFrames = 10;
constexpr int kSparkleLife = 20;

// ---- Explosions ----
constexpr int kSilentKindOffset = 100;
constexpr int kBlastFrameTicks = 3;
constexpr int kBlastFrames = 30;
constexpr int kFlashLastTick = 7;

int FrameSize(int image, int* w, int* h) {
  *w = 0;
  *h = 0;
  return GetGraphSize(image, w, h);
}

void FillFrames(int* frames, int group) {
  for (int i = 0; i < kEffectFrames; ++i) frames[i] = GetImage(group, i);
}

template <typename Record, int N>
void PreparePool(Record (&pool)[N], bool& prepared) {
  if (prepared) return;
  prepared = true;
  for (Record& record : pool) {
    InitActorBase(record);
    record.active = 0;
  }
}

void PrepareFlames() {
  static bool prepared = false;
  PreparePool(gFlamePool, prepared);
}
void PrepareSmoke() {
  static bool prepared = false;
  PreparePool(gSmokePool, prepared);
}
void PrepareSparkles() {
  static bool prepared = false;
  PreparePool(gSparklePool, prepared);
}
void PrepareExplosions() {
  static bool prepared = false;
  PreparePool(gExplosionPool, prepared);
}

// The image group of a puff kind, or 0 for a kind the pool does not know.
int SmokeGroup(int kind) {
  switch (kind) {
    case 1:
    case 3: return 9;
    case 2: return 16;
    case 4: return 53;
    case 5:
    case kSmokeKindRubble: return 54;
    default: return 0;
  }
}

bool SmokeSinks(int kind) { return kind == 5 || kind == kSmokeKindRubble; }

// Hits counted on the ground cell under world x; none before the street exists.
int GroundHitsUnder(double x) {
  if (gWorldWidth <= 0) return 0;
  return gGroundHitCells[GroundCellOf(x, gWorldWidth)];
}

struct ExplosionKind {
  int group;
  double scaleBase;   // kindScale before the caller's scale
  int scaleRandom;    // + 0.01 x r(scaleRandom)
  bool randomAngle;   // 0.1 x r20, else the caller's angle
  int sound;          // -1 none; kinds 2 and 3 alternate with a second sound
  double shake;       // 0 none
};

// Kinds 1..12; a group of 0 marks a kind that does not exist.
const ExplosionKind* FindExplosionKind(int kind) {
  static const ExplosionKind kKinds[13] = {
      {0, 0, 0, false, -1, 0},         // 0
      {8, 1.75, 10, true, 94, 0.15},   // 1: small blast of a broken object
      {8, 1.9, 10, true, 93, 0.2},     // 2: middle blast (93 and 92 in turn)
      {8, 2.05, 10, true, 56, 0.3},    // 3: big blast (56 and 55 in turn)
      {0, 0, 0, false, -1, 0},         // 4
      {0, 0, 0, false, -1, 0},         // 5
      {0, 0, 0, false, -1, 0},         // 6
      {8, 1.0, 20, true, -1, 0},       // 7: small blast of beam hits and attacks
      {50, 1.5, 0, false, 7, 0.15},    // 8: the player's gun flash at a screen point
      {50, 2.0, 0, false, 30, 0.3},    // 9: an enemy's gun flash
      {50, 1.7, 0, false, 7, 0.3},     // 10: the player's gun flash at a world point
      {11, 1.25, 0, false, -1, 0},     // 11: a ground impact
      {50, 1.5, 0, false, 124, 0.15},  // 12: the player's gun flash at a screen point
  };
  if (kind < 1 || kind > 12 || kKinds[kind].group == 0) return nullptr;
  return &kKinds[kind];
}

int BaseExplosionKind(int kind) { return kind >= kSilentKindOffset ? kind - kSilentKindOffset : kind; }

bool IsScreenFlash(int kind) { return kind == 8 || kind == 12; }
bool IsWorldFlash(int kind) { return kind == 9 || kind == 10; }

}  // namespace

// ---------------------------------------------------------------- flames

int SpawnFlameEffect(FlameRecord& r, int kind, double x, double y) {
  if (r.active != 0) return 0;
  r.kind = kind;
  r.effectX = x;
  r.effectY = y;
  r.animCounter = 0;
  r.sinkDepth = kFlameStartDepth;
  r.scale = 1.5 + 0.07 * GetRand(10);
  r.burnTimer = 240 + GetRand(350);
  r.spreadTimer = 80 + GetRand(320);
  r.active = 1;
  return 1;
}

void UpdateFlameEffect(FlameRecord& r) {
  if (r.active == 0) return;
  // A flame the view has left by half a world is moved round to the other side.
  const double d = r.effectX - (gScreenCenterX + gCameraX);
  if (d < -gWorldHalfWidth) r.effectX += gWorldWidth;
  else if (d > gWorldHalfWidth) r.effectX -= gWorldWidth;

  if (r.sinkDepth > kFlameStartDepth) r.active = 0;  // drawn once more on its way out
  if (r.burnTimer > 0) {
    r.sinkDepth -= kFlameRisePerTick;
    if (r.sinkDepth <= kFlameTopDepth) r.sinkDepth = kFlameTopDepth;
  } else {
    r.sinkDepth += 1;
  }
  // Only flames below the ground line spread, and only rightward.
  if (r.spreadTimer < 0 && r.burnTimer > kFlameSpreadMinBurn && r.effectY > gGroundY) {
    ControlFlameEffects(FLAME_WIDE, r.effectX + 20 + GetRand(40), gGroundY + GetRand(60));
    r.spreadTimer = 50 + GetRand(500);
  }
  r.animCounter += GetRand(2);
  if (r.animCounter > kFlameCounterMax) {
    r.animCounter = 0;
    if (gActiveSmokeCount < kFlameSmokeLimit) ControlSmokeEffects(SMOKE_PLAIN, r.effectX, gGroundY + 2, 1.5);
  }
  const bool wide = r.kind == FLAME_WIDE;
  const int frame = r.animCounter / 6 < kFlameFrames ? r.animCounter / 6 : kFlameFrames - 1;
  const double y = r.effectY + r.sinkDepth / 10 + (wide ? 5 : 10) + (1 - GetPlayerAltitudeFactor(ALTITUDE_FACTOR)) * 13;
  DrawSpriteOnRoundWorld(GetImage(wide ? 48 : 49, frame), float(r.effectX), float(y), wide ? 45.0f : 20.0f, 50.0f,
                         0, r.scale, 0.0, 1);
  r.burnTimer -= 1;
  r.spreadTimer -= 1;
}

int ControlFlameEffects(int command, double x, double y) {
  PrepareFlames();
  if (command > 0) {
    for (FlameRecord& record : gFlamePool) {
      if (SpawnFlameEffect(record, command, x, y) == 1) return 1;
    }
    return 0;
  }
  if (command == -1) {
    for (FlameRecord& record : gFlamePool) record.active = 0;
    return 1;
  }
  SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 255);
  for (FlameRecord& record : gFlamePool) UpdateFlameEffect(record);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  return 1;
}

// ---------------------------------------------------------------- smoke

int SpawnSmokeEffect(SmokeRecord& r, int kind, double x, double y, double scale) {
  if (r.active != 0) return 0;
  if (kind == kSmokeKindWreckTrail) kind = 5;
  int group = SmokeGroup(kind);
  if (group == 0) return 0;
  r.effectX = x;
  r.effectY = y;
  r.timer = 10 + GetRand(15);
  r.growth = 1.5;
  r.active = 1;
  r.kind = kind;
  r.kindScale = scale;
  const bool onGround = r.effectY > gGroundY - kNearGroundRise;
  const int hits = (kind == 1 || kind == 3 || kind == 4) && onGround ? GroundHitsUnder(r.effectX) : 0;
  if (hits >= 2) {
    // Ground hit often throws up rubble dust instead, the more the bigger.
    r.kind = kSmokeKindRubble;
    group = SmokeGroup(kSmokeKindRubble);
    if (hits >= 5) r.kindScale *= 1.45;
    else if (hits == 4) r.kindScale *= 1.3;
    else if (hits == 3) r.kindScale *= 1.15;
  } else if (kind == 3 && onGround) {
    r.kindScale *= 1.15;
  } else if (kind == 5) {
    r.kindScale *= 0.7;
  }
  FillFrames(r.frames, group);
  int w = 0, h = 0;
  FrameSize(r.frames[0], &w, &h);
  r.halfWidth = w / 2;
  r.halfHeight = h / 2;
  r.angle = 0.1 * GetRand(20);
  return 1;
}

int UpdateSmokeEffect(SmokeRecord& r) {
  if (r.active == 0) return 0;
  if (r.growth < kSmokeGrowthMax) r.growth *= 1.025;
  if (SmokeSinks(r.kind)) r.effectY += 0.5;
  else r.effectY -= 1;
  const double dxRaw = std::trunc(r.effectX - gPlayerX);
  const double dx = std::isfinite(dxRaw) ? std::fabs(dxRaw) : kSmokeFarEnd + 1.0;
  if (dx > kSmokeFarEnd) {
    r.active = 0;
    r.timer = 0;
    return 1;
  }
  if (dx > 3000) r.timer += 16;
  else if (dx > 2500) r.timer += 12;
  else if (gActiveSmokeCount > 20) r.timer += 6;
  else if (gActiveSmokeCount > 16) r.timer += 5;
  else if (gActiveSmokeCount > 8) r.timer += 4;
  else r.timer += 2;
  if (SmokeSinks(r.kind)) {
    if (r.timer > 202) {
      r.active = 0;
      return 1;
    }
    r.frame = r.timer / 7;
  } else {
    if (r.timer > 231) {
      r.active = 0;
      return 1;
    }
    r.frame = r.timer / 8;
  }
  const double scale = r.kindScale * r.growth < kSmokeScaleMax ? r.kindScale * r.growth : kSmokeScaleMax;
  DrawSpriteOnRoundWorld(r.frames[r.frame], float(r.effectX), float(r.effectY), float(r.halfWidth),
                         float(r.halfHeight), 0, scale, r.angle, 1);
  return 1;
}

int ControlSmokeEffects(int kind, double x, double y, double scale) {
  PrepareSmoke();
  if (kind > 0) {
    if (SmokeGroup(kind == kSmokeKindWreckTrail ? 5 : kind) == 0) return 0;
    if (kind == kSmokeKindWreckTrail) {
      if (gSmokeThrottle < kWreckTrailEvery) return 0;
      gSmokeThrottle = 0;
    }
    for (SmokeRecord& record : gSmokePool) {
      if (SpawnSmokeEffect(record, kind, x, y, scale) == 1) return 1;
    }
    return 0;
  }
  gSmokeThrottle += 1;
  int active = 0;
  for (SmokeRecord& record : gSmokePool) active += UpdateSmokeEffect(record);
  gActiveSmokeCount = active;
  return active;
}

// ---------------------------------------------------------------- sparkles

int SpawnSparkleEffect(SparkleRecord& r, int kind, double x, double y, double scale) {
  if (r.active != 0) return 0;
  r.scale = scale;
  r.posX = x;
  r.posY = y;
  r.active = 1;
  r.kind = kind;
  FillFrames(r.frames, kSparkleGroup);
  r.timer = GetRand(15);
  int w = 0, h = 0;
  FrameSize(r.frames[0], &w, &h);
  r.halfWidth = w / 2;
  r.halfHeight = h / 2;
  r.angle = 0.1 * GetRand(20);
  r.growth = 2.0 + 0.1 * GetRand(10);
  return 1;
}

int UpdateSparkleEffect(SparkleRecord& r) {
  if (r.active == 0) return 0;
  r.timer += 1;
  if (r.timer > kSparkleLife) {
    r.timer = 0;
    r.active = 0;
    return 1;
  }
  r.frame = r.timer / 2;
  if (r.frame < kSparkleShownFrames) {
    DrawSpriteOnRoundWorld(r.frames[r.frame], float(r.posX), float(r.posY), float(r.halfWidth), float(r.halfHeight),
                           0, r.scale * r.growth, r.angle, 1);
  }
  return 1;
}

int ControlSparkleEffects(int kind, double x, double y, double scale) {
  PrepareSparkles();
  if (kind == 1) {
    for (SparkleRecord& record : gSparklePool) {
      if (SpawnSparkleEffect(record, kind, x, y, scale) == 1) return 1;
    }
    return 0;
  }
  if (kind > 0) return 0;  // the only sparkle there is is kind 1
  int active = 0;
  for (SparkleRecord& record : gSparklePool) active += UpdateSparkleEffect(record);
  return active;
}

// ---------------------------------------------------------------- explosions

int SpawnExplosionEffect(ExplosionRecord& r, int kind, int mirror, int reuse, double x, double y, double angle,
                         double scale) {
  if (r.active != 0 && reuse == 0) return r.timer;
  const bool silent = kind >= kSilentKindOffset;
  const ExplosionKind* k = FindExplosionKind(BaseExplosionKind(kind));
  if (k == nullptr) return r.timer;
  r.posX = x;
  r.posY = y;
  r.timer = 0;
  r.active = 1;
  r.kind = BaseExplosionKind(kind);
  r.kindScale = 1.0;
  r.mirror = mirror;
  FillFrames(r.frames, k->group);
  r.kindScale = k->scaleBase + (k->scaleRandom > 0 ? 0.01 * GetRand(k->scaleRandom) : 0.0);
  r.angle = k->randomAngle ? 0.1 * GetRand(20) : angle;
  r.sound = k->sound;
  if (r.kind == 2) r.sound = 92 + AdvanceRoundRobin(1);
  else if (r.kind == 3) r.sound = 55 + AdvanceRoundRobin(0);
  if (k->shake > 0) ShakeScreen(k->shake, 0);
  FrameSize(r.frames[0], &r.width, &r.height);
  r.kindScale *= scale;
  if (silent) r.sound = -1;
  return -1;
}

int UpdateExplosionEffect(ExplosionRecord& r) {
  if (r.active == 0) return 0;
  const int t = r.timer;
  if (r.kind < 8) {
    bool puff = false;
    if (t == 0 || t == 6) puff = GetRand(1) == 0;
    else if (t == 3) puff = true;
    else if (t == 9 || t == 12) puff = GetRand(2) == 0;
    if (puff) {
      const double px = r.posX + 5 - GetRand(10);
      const double py = r.posY + 5 - GetRand(20);
      ControlSmokeEffects(SMOKE_PLAIN, px, py, r.kindScale);
    }
  }
  if (IsWorldFlash(r.kind) && t == 3) ControlSmokeEffects(SMOKE_PLAIN, r.posX, r.posY, r.kindScale * 1.5);
  if (t == 1 && r.sound >= 0) {
    int pan = 0;
    if (!IsScreenFlash(r.kind)) {
      UpdateActorRelativeToPlayer(r);
      pan = r.dxToPlayer;
    }
    ControlSoundEffect(r.sound, pan, 1.0, 0);
  }
  r.timer += r.kind == 7 ? 2 : 1;

  if (IsScreenFlash(r.kind)) {
    if (r.timer > kFlashLastTick) {
      r.timer = 0;
      r.active = 0;
      return 1;
    }
    // The flash hangs from its left edge, or its right edge when mirrored, so
    // it always points away from the muzzle.
    gProjVisible = 1;
    DrawSpriteZoomed(r.frames[r.timer / 2], r.mirror, float(r.posX), float(r.posY), float(r.width * r.mirror),
                     float(r.height / 2), r.kindScale, r.angle, 1);
    return 1;
  }
  if (IsWorldFlash(r.kind)) {
    if (r.timer > kFlashLastTick) {
      r.timer = 0;
      r.active = 0;
      return 1;
    }
    DrawSpriteOnRoundWorld(r.frames[r.timer / 2], float(r.posX), float(r.posY), 0.0f, float(r.height / 2), r.mirror,
                           r.kindScale, r.angle, 1);
    return 1;
  }
  if (r.timer / kBlastFrameTicks >= kBlastFrames) {
    r.timer = 0;
    r.active = 0;
    return 1;
  }
  DrawSpriteOnRoundWorld(r.frames[r.timer / kBlastFrameTicks], float(r.posX), float(r.posY), float(r.width / 2),
                         float(r.height / 2), r.mirror, r.kindScale, r.angle, 1);
  return 1;
}

int ControlExplosionEffects(int kind, int mirror, double x, double y, double scale, double angle) {
  PrepareExplosions();
  if (kind > 0) {
    if (FindExplosionKind(BaseExplosionKind(kind)) == nullptr) return 0;
    int oldest = 0;
    for (int i = 0; i < kExplosionSlots; ++i) {
      if (SpawnExplosionEffect(gExplosionPool[i], kind, mirror, 0, x, y, angle, scale) == -1) return 1;
      if (gExplosionPool[i].timer >= gExplosionPool[oldest].timer) oldest = i;
    }
    // Every record busy: the one furthest along starts again (the later slot on a tie).
    SpawnExplosionEffect(gExplosionPool[oldest], kind, mirror, 1, x, y, angle, scale);
    return 1;
  }
  SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 255);
  int active = 0;
  for (ExplosionRecord& record : gExplosionPool) active += UpdateExplosionEffect(record);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  gActiveExplosionCount = active;
  return active;
}
