// The flash shot, phase by phase: 0-2 the three quick throws of both arms,
// 3 the overhead swing with the fourth throw, 4 the gathering and 5-6 the
// body throw of a figure with an arm lost, 7 the recovery. The throw phases
// wait for their eases; every ease moves a fixed minimum step, so each ends.
#include "player/flash_shot_state.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "frame/sound_effects.h"
#include "kit/kit.h"
#include "player/player_motion.h"
#include "player/player_voice.h"
#include "player/player_update.h"

namespace {

// Kept from the first tick for the whole throw.
double flashLean = 0;  // the body lean the throw keeps
// In radians, already mirrored by the facing. Both values are shared by every phase, so FirstTick
// must set them before a throw or ease reads them.
double flashAim = 0;   // the base throwing angle

constexpr double kThrowSpeed = 33.0;
constexpr double kFullTurn = 6.283;
constexpr int kBombObject = 250;
constexpr int kDollPiece = 0;  // the manager makes it a doll piece

// A bare step: exactly `step` per tick toward the target.
bool Step(double& value, double target, double step) { return EaseJoint(value, 0, target, step); }

// The facing scales both components and is also part of the angle, so subtracting 0.3 * f lifts
// the shot on either side. With a base angle of 0, facing 1 gives 33 * sin(-0.3) and facing -1
// gives -33 * sin(0.3), both about -9.75, which is upward. The player's own velocity is added on
// top.
void Throw(PlayerObject& player, double angle, bool sound) {
  const int f = player.facing;
  const int kind = gPowerMode >= 1 && player.heldItemInHand == 1 ? kBombObject : kDollPiece;
  ProcessActors(ACTORS_SPAWN_OBJECT, kind, player.posX, player.posY, 0, 0,
                kThrowSpeed * f * std::cos(angle) + player.velX, kThrowSpeed * f * std::sin(angle) + player.velY,
                -f);
  if (sound) ControlSoundEffect(kSoundSwingFirst + GetRand(1), 0, 1.0, 0);
}

void FirstTick(PlayerObject& player) {
  const int f = player.facing;
  // Without the Button 6 double tap the kept lean is 0, and the later phases pose the body around
  // upright.
  flashLean = player.inButton6Double ? std::clamp(player.bodyLean, -1.5, 1.5) : 0.0;
  // In the air the aim angle is left out, so only the kept lean turns the throw.
  flashAim = f * (player.onGround ? player.aimAngle : 0.0) + flashLean;
  if (gPowerMode >= 1 && player.heldItemInHand) flashLean = flashAim = 0;
  gPlayerMoveSerial = 1;
  player.flashSide = 1;
  ControlSoundEffect(kSoundSparkleFirst + GetRand(1), 0, 1.0, 0);
  if (PlayPlayerVoice(player, VOICE_ATTACK, 0, -1)) player.talkFace = 1;
  // With an arm lost, phases 0 to 3 are skipped and Gather already runs in this tick. The ground
  // recoil adds up to 3.5 + 1.5 = 5.
  if (!player.frontArmOn || !player.backArmOn) {
    player.actionPhase = 4;
    if (player.onGround) player.velX -= 3.5 * f;
  }
  if (player.onGround) player.velX -= 1.5 * f;
}

void QuickThrows(PlayerObject& player) {
  const int f = player.facing;
  const double side = player.flashSide;
  int reached = 0;
  // The arms trade poses as the side flips. At side 1 the back upper arm goes to 0.45 and the
  // front one to -1.15; at side -1 it is the other way round.
  reached += Step(player.backUpperArmAngle, 0.8 * side - 0.35, 0.4);
  reached += Step(player.backForearmAngle, 0.65 * side - 0.7, 0.4);
  reached += Step(player.frontUpperArmAngle, -0.8 * side - 0.35, 0.4);
  reached += Step(player.frontForearmAngle, -0.65 * side - 0.7, 0.4);
  if (reached == 4) {
    const double offsets[] = {0.0, 0.3, 0.15};
    // Thrown only once all four joints have arrived. The offset is read before the phase goes up,
    // which keeps the index within 0 to 2.
    Throw(player, flashAim - offsets[player.actionPhase] * f, true);
    player.velX -= 1.5 * f;
    player.actionPhase += 1;
    player.flashSide = -player.flashSide;
  }
  EaseJoint(player.bodyLean, 0.1, flashLean + 0.2 * f, 0.025);
  Step(player.headAngle, -0.15, 0.025);
  // Restarts the count for the overhead swing, whose throw waits for tick 7.
  if (player.actionPhase == 3) player.actionTimer = 0;
}

void OverheadSwing(PlayerObject& player) {
  const int f = player.facing;
  if (EaseJoint(player.backUpperArmAngle, 0.05, 4.7, 0.3)) {
    player.velX -= 1.5 * f;
    // Takes off one full turn, so 4.7 becomes about -1.58. The pose looks the same, but Recover
    // then has a short way to -0.3 instead of unwinding the whole swing.
    player.backUpperArmAngle -= kFullTurn;
    player.actionPhase = 7;
    player.actionTimer = 0;
  }
  Step(player.backForearmAngle, 0, 0.2);
  Step(player.frontUpperArmAngle, 0.35, 0.2);
  Step(player.frontForearmAngle, -0.5, 0.2);
  Step(player.bodyLean, flashLean + 0.7 * f, 0.02);
  Step(player.headAngle, -0.15, 0.025);
  if (player.actionPhase == 3 && player.actionTimer == 7) Throw(player, flashAim - 0.45 * f, true);
}

void Gather(PlayerObject& player) {
  const int f = player.facing;
  if (player.onGround) player.drawOffsetY += (25 - player.drawOffsetY) * 0.2;
  if (EaseJoint(player.backUpperArmAngle, 0.2, -1.9, 0.01)) {
    // The back arm's angle times this phase even when that arm is lost. Phase 6 is for no arms,
    // phase 5 for one.
    player.actionPhase = !player.frontArmOn && !player.backArmOn ? 6 : 5;
    player.actionTimer = 0;
  }
  EaseJoint(player.backForearmAngle, 0.2, -1.7, 0.01);
  EaseJoint(player.frontUpperArmAngle, 0.2, -1.9, 0.01);
  EaseJoint(player.frontForearmAngle, 0.2, -1.7, 0.01);
  EaseJoint(player.bodyLean, 0.12, flashLean - 0.7 * f, 0.001);
  EaseJoint(player.headAngle, 0.12, 0.2, 0.001);
}

void BodyThrow(PlayerObject& player) {
  const int f = player.facing;
  // Read before the phase can change below, so the last tick still eases toward the right lean.
  const bool oneArm = player.actionPhase == 5;
  if (player.onGround) player.drawOffsetY += (35 - player.drawOffsetY) * 0.2;
  if (EaseJoint(player.backUpperArmAngle, 0.2, 0.2, 0.01)) {
    player.actionPhase = 7;
    player.actionTimer = 0;
  }
  EaseJoint(player.backForearmAngle, 0.2, 0, 0.01);
  EaseJoint(player.frontUpperArmAngle, 0.2, 0.2, 0.01);
  EaseJoint(player.frontForearmAngle, 0.2, 0, 0.01);
  if (oneArm) {
    EaseJoint(player.bodyLean, 0.3, flashLean + 0.2 * f, 0.01);
    EaseJoint(player.headAngle, 0.2, -0.2, 0.01);
  } else {
    EaseJoint(player.bodyLean, 0.2, flashLean + 0.8 * f, 0.01);
    EaseJoint(player.headAngle, 0.2, -0.3, 0.01);
  }
  // Read again because the ease above may have just moved on to phase 7. The arm must therefore
  // still be travelling at tick 5, or the last throw is skipped.
  const int phase = player.actionPhase;
  const int t = player.actionTimer;
  if (phase == 5 || phase == 6) {
    if (t == 1) {
      // Phase 5 throws two here and one at tick 5, phase 6 one at each.
      if (phase == 5) Throw(player, flashAim - 0.3 * f, true);
      Throw(player, flashAim - 0.15 * f, true);
    } else if (t == 5) {
      Throw(player, flashAim, false);
    }
  }
  if (player.onGround) {
    if (t == 1) player.velX += 4.5 * f;
    else if (t == 2) player.velX += 3.0 * f;
    else if (t == 3) player.velX += 1.5 * f;
  }
}

void Recover(PlayerObject& player) {
  EaseJoint(player.backUpperArmAngle, 0.02, -0.3, 0.01);
  EaseJoint(player.backForearmAngle, 0.02, -0.25, 0.01);
  EaseJoint(player.frontUpperArmAngle, 0.02, 0.15, 0.01);
  EaseJoint(player.frontForearmAngle, 0.02, -0.25, 0.01);
  EaseJoint(player.bodyLean, 0.02, flashLean, 0.01);
  EaseJoint(player.headAngle, 0.02, 0, 0.01);
  // The tick count alone ends the state; the slow eases need not have arrived.
  if (player.actionTimer > 10) {
    ClearPlayerActionCounters(player);
    player.state = PLAYER_FREE;
  }
}

}  // namespace

void UpdatePlayerFlashShotState(PlayerObject& player) {
  player.stateStarted = 1;
  // Both tests are needed: phase 0 lasts several ticks, and later phases reset the timer to 0.
  if (player.actionPhase == 0 && player.actionTimer == 0) FirstTick(player);
  switch (player.actionPhase) {
    case 0: case 1: case 2: QuickThrows(player); break;
    case 3: OverheadSwing(player); break;
    case 4: Gather(player); break;
    case 5: case 6: BodyThrow(player); break;
    default: Recover(player); break;  // 7, and a phase no throw knows
  }
}
