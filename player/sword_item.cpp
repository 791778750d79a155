// The sword's phase script. The hold places a new tip sensor on its fifth
// tick; a push on the sensor starts a wind-up and a swing, after which the
// hold comes back with a new sensor. The state lasts while Button 6 is held or
// the sword keeps a charge, and ends 12 ticks after both are gone.
#include "player/sword_item.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "player/player_motion.h"
#include "player/use_item_state.h"

double gSwordSway = 0;

namespace {

constexpr int kHoldPhase = 4;
constexpr int kFullCharge = 20;
constexpr double kTipReach = 120.0;
constexpr double kSensorReach = 130.0;
constexpr double kSwingSpeed = 30.0;
constexpr int kSwingBox = 13;
constexpr int kSensorTick = 5;
constexpr int kReleaseTicks = 12;

bool BackArmFree(const PlayerObject& player) { return player.armWavePhase == 0 && player.leapMode != 2; }

// A pose phase: both arms ease; when the front arm is in place the next phase begins.
void PosePhase(PlayerObject& player, double a1, double a2, double b1, double b2, double rate, double step,
               int next) {
  const int on = EaseFrontArm(player, a1, a2, rate, step);
  EaseBackArm(player, b1, rate, step, b2, rate, step);
  if (on == 1) {
    EnterItemPhase(player, next);
    player.actionVarA = 0;
  }
}

void SwingPhase(PlayerObject& player, double r) {
  const double a = FacingAim(player);
  const double f = player.facing;
  const int on = EaseFrontArm(player, r - 1.5, 0.0, 0.25, 0.05);
  EaseBackArm(player, r - 1.5, 0.25, 0.05, 0.0, 0.3, 0.03);
  if (player.actionTimer == 1) {
    ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_ATTACK_BOX, player.posX, player.posY, kSwingBox, 0,
                  kSwingSpeed * f * std::cos(a), kSwingSpeed * f * std::sin(a), -2);
  }
  if (on == 1 && player.actionTimer > 10) {
    EnterItemPhase(player, kHoldPhase);
    player.actionVarA = 0;
  }
}

// A deep squat pushes the sword a little further forward; it eases back once
// the squat is shallow again.
void UpdateSway(const PlayerObject& player) {
  if (gSwordSway > 0) gSwordSway -= 0.005;
  const double depth = std::fabs(player.squat);
  if (depth <= 55) return;
  for (int k = 14; k >= 1; --k) {
    if (depth > 54 + k) {
      gSwordSway = 0.01 * k;
      return;
    }
  }
}

void HoldPhase(PlayerObject& player, double r) {
  const double a = FacingAim(player);
  const double f = player.facing;
  const int t = player.actionTimer;
  UpdateSway(player);
  const double s = gSwordSway;
  if (t == 1) gItemObjectDone = 0;  // a push from before this hold does not count
  if (t == kSensorTick) {
    ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_ITEM_PUSHER, player.posX + kSensorReach * f * std::cos(a),
                  player.posY + kSensorReach * f * std::sin(a), 0, 0, 0, 0, -2);
  }
  if (gItemObjectDone == 1) {
    // High and low swings take turns.
    if (player.actionVarB == 0) {
      EnterItemPhase(player, 1);
      player.actionVarB = 1;
    } else {
      EnterItemPhase(player, 2);
      player.actionVarB = 0;
    }
    player.actionVarA = 0;
    gItemObjectDone = 0;
  }
  if (BackArmFree(player)) {
    const double b1 = player.backArmOn == 1 ? r - 0.9 + s : s;
    ApproachValue(&player.backUpperArmAngle, 0.1, b1, 0.001);
    ApproachValue(&player.backForearmAngle, 0.1, 0.15 * player.backUpperArmAngle - s, 0.001);
  }
  EaseFrontArm(player, r - 0.4 + s, -0.4 - s, 0.1, 0.001);
  if (player.inButton6 == 0) player.actionVarA += 1;
  else player.actionVarA = 0;
  if (player.chargeFrames <= 0 && player.actionVarA >= kReleaseTicks) EndUseItem(player);
}

}  // namespace

void RunSwordScript(PlayerObject& player, int kind) {
  if (kind != HELD_SWORD) return;
  const double a = FacingAim(player);
  const double f = player.facing;
  gItemTipLink = 1;  // keeps the tip sensor alive for one more tick
  gItemTipX = int(player.posX + kTipReach * f * std::cos(a));
  gItemTipY = int(player.posY + kTipReach * f * std::sin(a));
  const double r = RelativeAim(player);
  const int phase = player.actionPhase;
  if (phase >= kHoldPhase || (phase == 0 && player.chargeFrames >= kFullCharge)) {
    HoldPhase(player, r);
    return;
  }
  switch (phase) {
    case 0: PosePhase(player, r + 0.2, -1.0, r - 0.5, -0.9, 0.2, 0.03, kHoldPhase); break;
    case 1: PosePhase(player, r + 0.2, -2.0, r + 0.2, -1.0, 0.2, 0.03, 3); break;
    case 2: PosePhase(player, r + 0.3, -0.9, r + 0.3, -1.0, 0.2, 0.03, 3); break;
    case 3: SwingPhase(player, r); break;
    default: break;  // negative phases are not the sword's
  }
}
