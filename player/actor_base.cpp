// The routines every moving body shares: defaults, its own sound, its
// distance to the player, ground contact with shake, dust and thuds, damping
// and easing of its motion, and damage decals kept inside its outline.
#include "player/actor_base.h"

#include <cmath>

#include "frame/frame_loop.h"
#include "frame/image_effects.h"
#include "frame/image_table.h"
#include "frame/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/camera_pan_shake.h"
#include "world/burst_pool.h"
#include "world/effect_pools.h"

int gImpactX = 0;
int gImpactRadius = 0;

namespace {

// Kit image handles are positive; 0 (never loaded) and -1 (none) are no image.
bool IsImage(int handle) { return handle > 0; }

// A one-shot of the body's thud or voice; ids outside the table (a body
// without a sound) play nothing rather than reaching the manager's commands.
void PlayBodySound(const ActorBase& body, int id) {
  if (id < 1 || id > kSoundEffectCount) return;
  ControlSoundEffect(id, body.dxToPlayer, 1.0, 0);
}

// The common start of a ground contact. Returns false when the body is not
// falling onto the line; otherwise records a heavy impact and gives the
// impact value.
bool TouchesGround(ActorBase& body, int& halfSize, double& impact) {
  if (halfSize == -1) halfSize = int(body.size * 0.5);
  if (!(body.posY >= gGroundY - halfSize && body.velY > 0)) return false;
  if (body.velY > 1.5) {
    gImpactX = int(body.posX);
    gImpactRadius = body.size;
  }
  impact = (body.size / 15 + 1) * body.velY;
  return true;
}

// Shake and dust of a hard contact (velY at least 1.5 and impact above 15).
void ShakeAndDust(const ActorBase& body, double impact) {
  double strength = impact > 100 ? 1.0 : impact * 0.01;
  double dust = impact > 100 ? 4.0 : impact > 40 ? 3.5 : impact > 25 ? impact * 0.085 : 0.0;
  ShakeScreen(strength, body.absDxToPlayer);
  if (dust > 0) ControlSmokeEffects(SMOKE_LANDING_DUST, body.posX, gGroundY, dust);
}

}  // namespace

ActorBase& InitActorBase(ActorBase& body) {
  ActorBase defaults;
  defaults.mass = body.mass;
  defaults.imageW = body.imageW;
  defaults.imageH = body.imageH;
  defaults.drawLayer = body.drawLayer;
  defaults.decalSize = body.decalSize;
  defaults.nameImageWidth = body.nameImageWidth;
  body = defaults;
  return body;
}

void PlayActorSound(ActorBase& body) {
  if (body.soundId >= 0) PlayBodySound(body, body.soundId);
}

namespace {
// A body flung absurdly far (or to a non-number) still gives a distance the
// int fields can hold.
int DistanceToInt(double d) {
  if (!(d == d)) return 0;
  if (d > 1e9) return 1000000000;
  if (d < -1e9) return -1000000000;
  return int(d);
}
}  // namespace

void UpdateActorRelativeToPlayer(ActorBase& body) {
  body.dxToPlayer = DistanceToInt(body.posX - gPlayerX);
  body.absDxToPlayer = std::abs(body.dxToPlayer);
  body.dyToPlayer = DistanceToInt(body.posY - gPlayerY);
  body.dxFacing = body.dxToPlayer * body.facing;
}

int LandActorWithSound(ActorBase& body, int halfSize, int ownSound, int slowX, int alwaysSound) {
  double impact = 0;
  if (!TouchesGround(body, halfSize, impact)) return 0;
  int sound = 0;
  if (body.velY >= 1.5 && impact > 15) {
    ShakeAndDust(body, impact);
    sound = impact > 60 ? 14 : impact > 40 ? 40 : 41;
  } else if (alwaysSound != 0) {
    sound = 41;
  }
  if (sound != 0) PlayBodySound(body, ownSound >= 0 ? body.soundId : sound);
  body.posY = gGroundY - halfSize;
  body.velY *= -0.25;
  if (slowX != 0) body.velX *= 0.75;
  body.spin *= 0.5;
  return 1;
}

int BounceActorOnGround(ActorBase& body, int halfSize, int /*flag*/) {
  double impact = 0;
  if (!TouchesGround(body, halfSize, impact)) return 0;
  if (body.velY >= 1.5 && impact > 15) {
    ShakeAndDust(body, impact);
    PlayBodySound(body, impact > 60 ? 40 : impact > 40 ? 41 : 42);
  }
  body.posY = gGroundY - halfSize;
  body.velY *= -0.25;
  return 1;
}

void NoteActorNearGround(ActorBase& body) {
  if (body.size * 0.8 + body.posY >= gGroundY) {
    gImpactRadius = body.size;
    gImpactX = int(body.posX);
  }
}

void DampActorMotion(ActorBase& body, double vxTarget, double vyTarget, int mode, double spinTarget, double rate) {
  body.velX -= (body.velX - vxTarget) * rate;
  body.velY -= (body.velY - vyTarget) * rate;
  if (mode == 0) {
    if (body.spin > spinTarget) body.spin -= (body.spin - spinTarget) * 0.03 + 0.03;
    if (body.spin < spinTarget) body.spin += (spinTarget - body.spin) * 0.03 + 0.03;
    if (spinTarget - 0.1 < body.spin && body.spin < spinTarget + 0.1) body.spin = spinTarget;
  } else if (mode == 1) {
    if (body.spin > spinTarget) body.spin -= body.spin * 0.03 + 0.03;
    if (body.spin < -spinTarget) body.spin += 0.03 - body.spin * 0.03;
  }
}

namespace {

// One velocity eased toward its target with a floor step, snapping when close.
void EaseToward(double& value, double target, double rate) {
  if (value > target) value -= (value - target) * rate + 0.05;
  if (value < target) value += (target - value) * rate + 0.05;
  if (target - 0.1 < value && value < target + 0.1) value = target;
}

}  // namespace

void EaseActorMotion(ActorBase& body, double vxTarget, double vyTarget, double angleTarget, double rate,
                     double angleRate) {
  if (body.angle > angleTarget) body.angle -= (body.angle - angleTarget) * angleRate * 4;
  if (body.angle < angleTarget) body.angle += (angleTarget - body.angle) * angleRate * 4;
  if (vxTarget != 9999) EaseToward(body.velX, vxTarget, rate);
  EaseToward(body.velY, vyTarget, rate);
  if (body.spin > 0.1) body.spin -= body.spin * angleRate * 10 + 0.05;
  else if (body.spin < -0.1) body.spin += 0.05 - body.spin * angleRate * 10;
  else body.spin = 0;
}

void MarkActorDamage(ActorBase& body, double dx, double dy, int command) {
  if (command == DECAL_FREE) {
    if (body.workImage != -1) DeleteGraph(body.workImage);
    body.workImage = -1;
    body.baseImage = -1;
    return;
  }
  if (command == DECAL_MAKE) {
    // A body made again keeps one work image, not a leaked one per call.
    if (IsImage(body.workImage)) DeleteGraph(body.workImage);
    body.workImage = MakeScreen(body.imageW, body.imageH, TRUE);
    if (IsImage(body.workImage)) {
      SetDrawScreen(body.workImage);
      if (IsImage(body.baseImage)) DrawGraph(0, 0, body.baseImage, TRUE);
    }
    SetDrawScreen(DX_SCREEN_BACK);
    return;
  }
  if (body.decalsOn == 0 || body.hp <= 0 || gFrameCounter < body.lastDecalFrame + 5) return;
  body.lastDecalFrame = gFrameCounter;
  body.decalCount += 1;
  if (!IsImage(body.workImage) || !IsImage(body.baseImage)) return;
  double a = -body.angle;
  double px = (std::cos(a) * dx - std::sin(a) * dy) * body.facing + body.imageW / 2;
  double py = std::sin(a) * dx + std::cos(a) * dy + body.imageH / 2;
  SetDrawScreen(body.workImage);
  DrawRotaGraph2(int(px), int(py), body.decalSize, body.decalSize, 1.0, 0.0, GetImage(55, GetRand(5)), TRUE,
                 FALSE);
  ApplyAlphaMask(body.workImage, body.baseImage);
  ControlBurstEffects(BURST_START, 0, body.posX + dx, body.posY + dy, 1.0);
  ControlSmokeEffects(SMOKE_SPARK_DUST, body.posX + dx, body.posY + dy, 2.6);
  SetDrawScreen(DX_SCREEN_BACK);
}
