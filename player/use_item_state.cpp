// Using the held item (action state 11). Every tick runs the aim control, the
// script of the held item's kind and the back-arm tail, in that order. The
// aim is steered only while the fire button is double-tap-held: on the
// ground Up and Down raise and lower it, in the air the double-tapped side
// keys tilt the whole body and the aim follows the tilt.
#include "player/use_item_state.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "core/action_input.h"
#include "core/image_table.h"
#include "kit/kit.h"
#include "player/burst_guns.h"
#include "player/laser_item.h"
#include "player/player_motion.h"
#include "player/sword_item.h"
#include "player/triple_gun.h"
#include "player/player_update.h"
#include "world/effect_pools.h"
#include "world/thrown_props.h"

double gAimSpeed = 0;

namespace {

constexpr double kMaxLean = 2.356194490125;  // three quarters of a half turn
constexpr double kAimLow = -0.7;             // the aim's limits on the ground (negative aims up)
constexpr double kAimHigh = 0.3;
constexpr int kChargedSwordFrames = 16;
constexpr double kBulletSpeed = 100.0;
constexpr int kBulletObject = 201;

using KindScript = void (*)(PlayerObject&, int);

// The script of each held-item kind, indexed by kind.
constexpr KindScript kKindScripts[] = {
    RunBurstGunScript,   // HELD_BURST_GUN
    RunTripleGunScript,  // HELD_TRIPLE_GUN
    RunBurstGunScript,   // HELD_DOLL_GUN
    RunSwordScript,      // HELD_SWORD
    RunLaserScript,      // HELD_LASER
    RunBurstGunScript,   // HELD_TOSS_GUN
};
constexpr int kScriptedKinds = int(sizeof(kKindScripts) / sizeof(kKindScripts[0]));

KindScript FindKindScript(int kind) {
  if (kind < 0 || kind >= kScriptedKinds) return nullptr;
  return kKindScripts[kind];
}

// The laser's aim trembles a little while nothing steers it.
void Jitter(double& angle) {
  const int r = GetRand(20);
  if (r == 0) angle += 0.004;
  else if (r == 1 || r == 3) angle -= 0.007;
  else if (r == 2) angle += 0.008;
}

// Pushes the speed on by step while value is on the near side of limit, else
// lets it die away; then keeps it inside [lo, hi].
void Accelerate(double value, double limit, double step, double lo, double hi) {
  const bool before = step < 0 ? value > limit : value < limit;
  if (before) gAimSpeed += step;
  else gAimSpeed *= 0.9;
  gAimSpeed = std::clamp(gAimSpeed, lo, hi);
}

void AimOnGround(PlayerObject& player, int kind) {
  const bool up = player.inUp != 0 && player.subState == 0;
  const bool down = player.inDown != 0 && player.subState == 0;
  if (kind == HELD_LASER) {
    if (up) {
      Accelerate(player.aimAngle, -0.6, -0.0007, -0.02, -0.002);
      player.aimAngle += gAimSpeed;
    } else if (down) {
      Accelerate(player.aimAngle, 0.2, 0.0007, 0.002, 0.02);
      player.aimAngle += gAimSpeed;
    } else {
      gAimSpeed *= 0.9;
      Jitter(player.aimAngle);
    }
    // Past the limits a tenth of the overshoot is taken back each tick.
    if (player.aimAngle < kAimLow) player.aimAngle -= (player.aimAngle - kAimLow) * 0.1;
    if (player.aimAngle > kAimHigh) player.aimAngle += (kAimHigh - player.aimAngle) * 0.1;
    return;
  }
  const double step = kind == HELD_SWORD ? 0.075 : 0.025;
  if (up) player.aimAngle -= step;
  if (down) player.aimAngle += step;
  player.aimAngle = std::clamp(player.aimAngle, kAimLow, kAimHigh);
}

void AimInAir(PlayerObject& player, int kind) {
  const bool sideDouble = player.inLeftDouble != 0 || player.inRightDouble != 0;
  if (kind == HELD_SWORD && player.chargeFrames > kChargedSwordFrames && sideDouble) ChangeTapState(TAP_FORGET_BUTTON6);
  // A released side key must not open a new double-tap window while the body tilts.
  gTapResetA = 1;
  gTapResetB = 1;
  if (player.inLeftDouble != 0 && player.subState == 0) {
    Accelerate(player.bodyLean, -1.0, -0.0007, -0.02, -0.002);
  } else if (player.inRightDouble != 0 && player.subState == 0) {
    Accelerate(player.bodyLean, 1.0, 0.0007, 0.002, 0.02);
  } else {
    gAimSpeed *= 0.9;
    if (kind == HELD_LASER) Jitter(player.bodyLean);
  }
  player.bodyLean += gAimSpeed;
  const double k = kind == HELD_LASER ? 0.075 : 0.15;
  player.aimAngle += (player.facing * player.bodyLean - player.aimAngle) * k;
  player.bodyLean = std::clamp(player.bodyLean, -kMaxLean, kMaxLean);
}

void AimControl(PlayerObject& player, int kind) {
  if (player.inButton6Double == 1 && player.leapMode == 0) {
    if (player.onGround == 1) AimOnGround(player, kind);
    else AimInAir(player, kind);
    return;
  }
  const double back = kind == HELD_LASER ? 0.03 : 0.1;
  if (player.aimAngle > 0) player.aimAngle = std::max(player.aimAngle - back, 0.0);
  else if (player.aimAngle < 0) player.aimAngle = std::min(player.aimAngle + back, 0.0);
}

void BackArmTail(PlayerObject& player) {
  if (player.leapMode == 2) {
    ApproachValue(&player.backUpperArmAngle, 0.07, -1.0, 0.03);
    ApproachValue(&player.backForearmAngle, 0.1, -0.3, 0.03);
    return;
  }
  EaseBackArmWave(player, -0.6, -2.2);
}

}  // namespace

void UpdatePlayerUseEquipmentState(PlayerObject& player, int itemKind) {
  AimControl(player, itemKind);
  if (const KindScript script = FindKindScript(itemKind); script != nullptr) script(player, itemKind);
  BackArmTail(player);
}

double RelativeAim(const PlayerObject& player) { return player.aimAngle - player.facing * player.bodyLean; }

double FacingAim(const PlayerObject& player) { return player.facing * player.aimAngle; }

int EaseFrontArm(PlayerObject& player, double upper, double fore, double rate, double step) {
  const int a1 = ApproachValue(&player.frontUpperArmAngle, rate, upper, step);
  const int a2 = ApproachValue(&player.frontForearmAngle, rate, fore, step);
  return a1 == 1 && a2 == 1 ? 1 : 0;
}

void EaseBackArm(PlayerObject& player, double upper, double upperRate, double upperStep, double fore,
                 double foreRate, double foreStep) {
  if (player.armWavePhase != 0 || player.leapMode == 2) return;
  ApproachValue(&player.backUpperArmAngle, upperRate, player.backArmOn == 1 ? upper : 0.0, upperStep);
  ApproachValue(&player.backForearmAngle, foreRate, fore, foreStep);
}

int HeldItemImage(const PlayerObject& player, int frame) {
  const int item = std::clamp(gSelHeldItem, 0, kPartsPerCategory - 1);
  return player.heldItemImage[item][std::clamp(frame, 0, kFramesPerPart - 1)];
}

void FireBullet(const PlayerObject& player, int variant) {
  const double a = FacingAim(player);
  const double f = player.facing;
  ProcessActors(ACTORS_SPAWN_OBJECT, kBulletObject, player.reachPointX, player.reachPointY, 0, variant,
                kBulletSpeed * f * std::cos(a), kBulletSpeed * f * std::sin(a), -2);
}

void EjectSpentPiece(const PlayerObject& player) {
  ControlThrownProps(PROP_CARTRIDGE, player.facing, GetSingleImage(IMAGE_CARTRIDGE), player.handX, player.handY);
}

void FlashMuzzle(const PlayerObject& player, int kind, double s) {
  const double scale = player.baseScale != 0 ? s * player.drawScale / player.baseScale : s;
  ControlExplosionEffects(kind, player.facing == -1 ? 1 : 0, player.gunX, player.gunY, scale, player.gunAngle);
}

void SmokeMuzzle(const PlayerObject& player, double scale) {
  ControlSmokeEffects(SMOKE_PLAIN, player.handX + 30 * player.facing, player.handY, scale);
}

void RecoilAlong(PlayerObject& player, double k, double angle) {
  player.velX -= k * player.facing * std::cos(angle);
  player.velY -= k * player.facing * std::sin(angle);
}

void BlinkOnFirstShot(PlayerObject& player) {
  if (player.actionPhase == 1) player.blinkTimer = GetRand(8) + 2;
}

void EndUseItem(PlayerObject& player) {
  player.state = PLAYER_FREE;
  ClearPlayerActionCounters(player);
}

void EndUseItemUnlessHeld(PlayerObject& player) {
  ClearPlayerActionCounters(player);
  if (player.inButton6 == 0) player.state = PLAYER_FREE;
}

void EnterItemPhase(PlayerObject& player, int phase, int t) {
  player.actionPhase = phase;
  player.actionTimer = t;
}

void ApplyBurstRule(PlayerObject& player) {
  const int phase = player.actionPhase;
  if (player.actionTimer <= 4) return;
  // The aim phase between shots needs t > 7, so starting it at 4 halves it.
  if (phase == 1 || phase == 3) {
    EnterItemPhase(player, phase + 1, 4);
    return;
  }
  if (GetRand(1) == 0 && phase < 7) EnterItemPhase(player, phase + 1, 4);
  else EndUseItemUnlessHeld(player);
}
