// The power special's phases: state 20 is the entry tick, 21-25 are poses.
// Each pose eases ten values (eight limb angles, the lean and the head) and
// completes on the first tick that enough of them sit on their targets; a
// completed phase hands over at once, so one tick may run two of them. The
// fan of pieces is scheduled on one timer that runs across phases 23 and 24.
#include "player/power_move_state.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "core/sound_effects.h"
#include "kit/kit.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "world/crowd.h"
#include "world/dolls.h"
#include "world/effect_pools.h"
#include "world/stage_popups.h"

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kTurn = 6.283185307;
constexpr int kBombObject = 250;
constexpr int kDollPiece = 0;  // the manager makes it a doll piece
constexpr int kHeavySubKind = 1;
constexpr int kSmokeTrail = 2;

struct Pose {
  double rate, minStep;
  double fua, ffa, bua, bfa, fth, fsh, bth, bsh;
  double leanFactor, head;
  int needed;  // values on target that complete the phase
};

// The pose phases, PLAYER_POWER_WIND_UP .. PLAYER_POWER_THROW.
constexpr Pose kPoses[] = {
    {0.01, 0.2, 0.4, -1.5, 0.3, -0.8, 0.1, 0.7, -0.5, 1.5, -0.5, 0.2, 6},
    {0.05, 0.2, -1.5, -1.2, -1.9, -1.1, -0.4, 1.7, -0.6, 1.0, -1.35, 0.2, 10},
    {0.01, 0.2, -2.2, -1.6, -2.4, -1.4, -0.6, 1.6, -0.8, 0.9, -1.6, 0.2, 9},
    {0.01, 0.2, 0.2, -0.5, 0.2, -0.5, 0.4, 0.7, -0.3, 0.7, -5.0, 0.0, 9},
    {0.1, 0.15, -2.2, -1.0, -1.5, -1.0, 0.8, 1.2, -0.4, 0.7, -5.5, -0.1, 9},
};

// Eases the ten values of phase `state`; true when the phase completes.
bool RunPose(PlayerObject& player, int state) {
  const Pose& p = kPoses[state - PLAYER_POWER_WIND_UP];
  const double r = p.rate, m = p.minStep;
  int on = 0;
  on += ApproachValue(&player.frontUpperArmAngle, r, p.fua, m);
  on += ApproachValue(&player.frontForearmAngle, r, p.ffa, m);
  on += ApproachValue(&player.backUpperArmAngle, r, p.bua, m);
  on += ApproachValue(&player.backForearmAngle, r, p.bfa, m);
  on += ApproachValue(&player.frontThighAngle, r, p.fth, m);
  on += ApproachValue(&player.frontShinAngle, r, p.fsh, m);
  on += ApproachValue(&player.backThighAngle, r, p.bth, m);
  on += ApproachValue(&player.backShinAngle, r, p.bsh, m);
  on += ApproachValue(&player.bodyLean, r, p.leanFactor * player.facing, m);
  on += ApproachValue(&player.headAngle, r, p.head, m);
  return on >= p.needed;
}

// One piece of the fan: forward at b plus a little, vy from its base, the
// ground and the aim.
void Fling(const PlayerObject& player, int kind, int b, double vyBase) {
  const int f = player.facing;
  const double vx = (b + GetRand(3)) * f;
  const double vy = vyBase + 5 * player.aimAngle;
  ProcessActors(ACTORS_SPAWN_OBJECT, kind, player.posX, player.posY, kHeavySubKind, 0, vx, vy, -f);
}

void FanPiece(const PlayerObject& player, int kind, int b, double base) {
  Fling(player, kind, b, base - 8 * player.onGround);
}

void Puff(double x, double y) { ControlSmokeEffects(kSmokeTrail, x, y, 1.0); }

// The fan of phases 23 and 24, by the one timer both phases share.
void FanSchedule(const PlayerObject& player, int kind) {
  const double hx = player.backHipX, hy = player.backHipY;
  switch (player.actionTimer) {
    case 1:
      FanPiece(player, kind, 31, -3);
      Puff(hx - 20 - GetRand(10), hy);
      break;
    case 2:
      FanPiece(player, kind, 29, -9);
      Puff(hx - 5 - GetRand(10), hy + 15 - GetRand(20));
      FanPiece(player, kind, 29, -1);
      Puff(hx + 10 - GetRand(10), hy + 30 - GetRand(40));
      break;
    case 4:
      FanPiece(player, kind, 27, -4);
      Puff(hx + 5, hy);
      break;
    case 6:
      FanPiece(player, kind, 26, -13);
      FanPiece(player, kind, 26, 2);
      Puff(hx + 5, hy);
      break;
    case 9: FanPiece(player, kind, 24, -5); break;
    case 13:
      FanPiece(player, kind, 23, -15);
      FanPiece(player, kind, 23, 4);
      break;
    default: break;
  }
}

void Entry(PlayerObject& player) {
  PlayCrowdReaction(CROWD_CLAP_MEDIUM);
  PlayPlayerVoice(player, VOICE_ATTACK_3, 0, -1);
  if (gDirectorSpeechOn == 0) ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 140 + GetRand(2), 1);
  player.state = PLAYER_POWER_WIND_UP;
  player.talkFace = 1;
  player.velX -= 4.5 * player.facing;
  if (player.onGround) player.velY -= 15;
  ControlSoundEffect(kSoundSparkleFirst + GetRand(1), 0, 1.0, 0);
}

void EndMove(PlayerObject& player) {
  if (gPowerGauge >= 100) UpdatePowerReadyPopup(POWER_POPUP_FIRE, player.posX, player.posY);
  player.state = PLAYER_FREE;
  // The standing pose must not spin back through a whole turn.
  if (player.bodyLean < -kPi && player.facing == 1) player.bodyLean += kTurn;
  if (player.bodyLean > kPi && player.facing != 1) player.bodyLean -= kTurn;
}

}  // namespace

void UpdatePlayerPowerSpecialState(PlayerObject& player) {
  player.invulnerable = 1;
  player.stateStarted = 1;
  const int kind = gPowerMode >= 1 && player.heldItemInHand == 1 ? kBombObject : kDollPiece;
  const int f = player.facing;
  if (player.state == PLAYER_POWER_SPECIAL) {
    Entry(player);
  } else {
    player.squat = std::fmin(player.squat + 10, 200.0);
  }
  if (player.state == PLAYER_POWER_WIND_UP && RunPose(player, PLAYER_POWER_WIND_UP)) {
    player.state = PLAYER_POWER_BEND_BACK;
  }
  if (player.state == PLAYER_POWER_BEND_BACK && RunPose(player, PLAYER_POWER_BEND_BACK)) {
    player.state = PLAYER_POWER_BLAST_OFF;
    player.velX -= 30 * f;
    player.actionTimer = 0;
    ControlSoundEffect(kSoundFart, 0, 1.0, 0);
  }
  if (player.state == PLAYER_POWER_BLAST_OFF || player.state == PLAYER_POWER_ROLL_BACK) FanSchedule(player, kind);
  if (player.state == PLAYER_POWER_BLAST_OFF && RunPose(player, PLAYER_POWER_BLAST_OFF)) {
    player.state = PLAYER_POWER_ROLL_BACK;
    player.velX -= 37 * f;
    player.velY += 4.5;
  }
  if (player.state == PLAYER_POWER_ROLL_BACK && RunPose(player, PLAYER_POWER_ROLL_BACK)) {
    player.state = PLAYER_POWER_THROW;
    player.actionTimer = 0;
  }
  if (player.state == PLAYER_POWER_THROW) {
    if (RunPose(player, PLAYER_POWER_THROW)) EndMove(player);
  }
  if (player.state == PLAYER_POWER_THROW) {
    // The hand throws.
    const double groundDrop = 11.0 * player.onGround;
    if (player.actionTimer == 3 && player.frontArmOn) {
      ControlSoundEffect(kSoundThrow, 0, 1.0, 0);
      Fling(player, kind, 19, -6 - groundDrop);
    }
    if (player.actionTimer == 5 && player.backArmOn) {
      if (!player.frontArmOn) ControlSoundEffect(kSoundThrow, 0, 1.0, 0);
      Fling(player, kind, 19, 4 - groundDrop);
    }
  }
  // States 26-29 are never set; one that is all the same ends the move.
  if (player.state > PLAYER_POWER_THROW && player.state <= PLAYER_POWER_SPECIAL_LAST) EndMove(player);
}
