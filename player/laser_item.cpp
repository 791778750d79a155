// The laser's phase script and the back-hand blast beside it. The beam leaves
// a segment every 4 ticks from its tenth tick and pushes the figure back
// against the aim (in the air also up or down). The blast runs on its own
// counter through any phase: the hand rises (after a running arm wave ends),
// throws four dolls, and comes back down; the figure cannot be hurt meanwhile
// and the state does not end on a released button.
#include "player/laser_item.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "core/sound_effects.h"
#include "kit/kit.h"
#include "player/player_motion.h"
#include "player/player_voice.h"
#include "player/use_item_state.h"
#include "world/camera_pan_shake.h"
#include "world/thrown_props.h"

double gBeamVolume = 0;

namespace {

constexpr double kQuarterTurn = 0.785398163375;  // a quarter of pi
constexpr double kHalfTurn = 1.57079632675;      // a half of pi
constexpr int kLowEnergy = 30;
constexpr int kSpentCellFrame = 8;
constexpr int kReadySound = 32;
constexpr int kChargeUpSound = 114;
constexpr int kBeamLoopSound = 113;
constexpr int kThrowSound = 37;  // or the next one
constexpr double kBeamSpeed = 90.0;
constexpr double kDollSpeed = 33.0;
constexpr int kReleaseTicks = 12;

// The values every phase shares this tick.
struct Aim {
  double r;  // relative aim
  double m;  // how far the arm reaches with the aim, at most 0.85
  double c;  // the forearm's correction for the body's lean
  double a;  // world aim: facing x aimAngle
};

Aim ComputeAim(const PlayerObject& player) {
  const double f = player.facing;
  const double lean = player.bodyLean;
  double c = 0;
  if (lean > -kQuarterTurn && lean <= 0) c = 0.2 * f * lean;
  else if (lean > -kHalfTurn && lean <= -kQuarterTurn) c = 0.028 * f * (lean - kHalfTurn);
  else if (lean > 0 && lean < kQuarterTurn) c = 0.15 * f * lean;
  else if (lean >= kQuarterTurn && lean < kHalfTurn) c = -0.1 * f * (lean - kHalfTurn);
  return {RelativeAim(player), std::min(1.5 * std::fabs(player.aimAngle), 0.85), c, FacingAim(player)};
}

// The front arm aimed along the beam, eased at rate k.
int AimedArm(PlayerObject& player, const Aim& aim, double k, double step) {
  const double aimAngle = player.aimAngle;
  if (player.onGround == 1 && aimAngle < -0.43) {
    return EaseFrontArm(player, aim.r + 0.6 - aim.m, aim.m - 1.8 + aim.c, k, step);
  }
  if (player.onGround == 1 && aimAngle < 0) {
    return EaseFrontArm(player, 0.17 - player.facing * player.bodyLean - aim.m,
                        1.232 * aimAngle - 1.27 + aim.m + aim.c, k, step);
  }
  return EaseFrontArm(player, aim.r + 0.17 - aim.m, aim.m - 1.27 + aim.c, k, step);
}

// The back arm of the phases: left alone while the blast uses it, while the
// arm waves or during the lunge; with the arm lost only the forearm moves.
void BackArm(PlayerObject& player, double upper, double fore, double rate, double step) {
  if (player.actionVarC >= 2 || player.armWavePhase != 0 || player.leapMode == 2) return;
  if (player.backArmOn == 1) ApproachValue(&player.backUpperArmAngle, rate, upper, step);
  ApproachValue(&player.backForearmAngle, rate, fore, step);
}

void LowerFrameByOne() { gHeldItemFrame = std::max(gHeldItemFrame - 1, 0); }

void RaisePhase(PlayerObject& player, const Aim& aim) {
  const int t = player.actionTimer;
  LowerFrameByOne();
  if (gAmmoLeft < kLowEnergy) EnterItemPhase(player, -2);
  const int on = EaseFrontArm(player, aim.r + 0.2, -1.9, 0.2, 0.005);
  BackArm(player, aim.r - 0.9, -0.9, 0.2, 0.005);
  // An arm already in place fires what energy is left.
  if (on == 1 || t > 10) EnterItemPhase(player, 1);
}

void LevelPhase(PlayerObject& player, const Aim& aim) {
  LowerFrameByOne();
  const int on = EaseFrontArm(player, aim.r + 0.3, -0.8, 0.3, 0.01);
  BackArm(player, aim.r - 0.8, -0.35, 0.2, 0.01);
  if (on == 1 || player.actionTimer > 8) EnterItemPhase(player, 2);
}

double ChargeRate(const PlayerObject& player) {
  const int t = player.actionTimer;
  if (t <= 14) return player.onGround == 1 ? 0.03 : 0.08;
  if (t <= 16) return 0.15;
  if (t <= 18) return 0.2;
  return 0.3;
}

void ChargePhase(PlayerObject& player, const Aim& aim) {
  LowerFrameByOne();
  const double k = ChargeRate(player);
  AimedArm(player, aim, k, 0.005);
  BackArm(player, aim.r - 0.6 - 0.5 * k, 0.2 * k - 0.45, k, 0.005);
  if (player.actionTimer > 20) {
    if (player.inButton6 == 0 && player.actionVarC == 0) {
      EndUseItem(player);
    } else {
      EnterItemPhase(player, 3);
      player.actionVarA = 0;
    }
  }
}

// The push of the beam against the aim by its tick, and the shake it starts on the ground.
double BeamRecoil(int t, double* shake) {
  *shake = 0;
  switch (t) {
    case 11: *shake = 0.35; return 1.5;
    case 12: return 3.5;
    case 13: return 6.0;
    case 14: return 3.5;
    case 15: *shake = 0.25; return 1.5 + 0.3;
    default: return t >= 16 && t <= 35 ? 0.3 : 0.0;
  }
}

void BeamPhase(PlayerObject& player, const Aim& aim) {
  const int t = player.actionTimer;
  const double f = player.facing;
  const bool ground = player.onGround == 1;
  player.beamOn = 1;
  gHeldItemFrame = std::min(int(t / 2.5), 6);
  if (t == 10 || (t > 10 && player.actionVarB <= 0)) {
    player.itemUseCount = 0;
    ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_BEAM, player.posX, player.posY, 0, 0, kBeamSpeed * f * std::cos(aim.a),
                  kBeamSpeed * f * std::sin(aim.a), -2);
    player.actionVarB = 4;
    if (ground && GetRand(1) == 0) ShakeScreen(0.25, 0);
  }
  if (player.actionVarB > 0) player.actionVarB -= 1;
  if (t == 8) ControlSoundEffect(kChargeUpSound, 0, 1.0, 0);
  if (t > 11) {
    const bool moving = ground ? std::fabs(gAimSpeed) > 0.01 : std::fabs(player.velY) > 5;
    gBeamVolume = std::clamp(gBeamVolume + (moving ? 0.1 : -0.1), 0.8, 1.0);
    ControlSoundEffect(kBeamLoopSound, 0, gBeamVolume, 1);
  } else {
    gBeamVolume = 0.8;
  }
  double shake = 0;
  const double k = BeamRecoil(t, &shake);
  if (k > 0) {
    player.velX -= k * f * std::cos(aim.a);
    if (!ground) player.velY -= k * f * std::sin(aim.a);
    else if (shake > 0) ShakeScreen(shake, 0);
  }
  AimedArm(player, aim, ground && t < 12 ? 0.07 : 0.4, 0.025);
  BackArm(player, aim.r - 0.6 - 0.5 * aim.m, 0.2 * aim.m - 0.45, 0.1, 0.025);
  if (gAmmoLeft <= 0) EnterItemPhase(player, -2);
  if (player.inButton6 == 0) player.actionVarA += 1;
  else player.actionVarA = 0;
  if (player.actionVarA >= kReleaseTicks) {
    if (player.actionVarC == 0) EndUseItem(player);
  } else {
    gAmmoLeft -= 1;
  }
}

void RechargePhase(PlayerObject& player, const Aim& aim) {
  gHeldItemFrame = 7;
  const bool quick = player.itemUseCount == 1;
  const int on = quick ? EaseFrontArm(player, aim.r - 0.4, -0.2, 0.2, 0.1)
                       : EaseFrontArm(player, aim.r - 0.4, -0.2, 0.1, 0.075);
  BackArm(player, aim.r + 0.7, -1.0, 0.1, 0.01);
  if (player.actionTimer == 1) {
    ControlThrownProps(PROP_ITEM_PART, player.facing, HeldItemImage(player, kSpentCellFrame),
                       player.handX + 30 * player.facing, player.handY);
    gAmmoLeft = gMagazineSize;
  }
  if (on == 1 && player.actionTimer > (quick ? 4 : 12)) EnterItemPhase(player, -1);
}

void ReadyPhase(PlayerObject& player, const Aim& aim) {
  gHeldItemFrame = 0;
  const bool quick = player.itemUseCount == 1;
  const int on = quick ? EaseFrontArm(player, aim.r - 0.3, -1.0, 0.2, 0.1)
                       : EaseFrontArm(player, aim.r - 0.3, -1.7, 0.1, 0.075);
  BackArm(player, aim.r - 0.8, -0.9, 0.1, 0.01);
  if (player.actionTimer == 1) ControlSoundEffect(kReadySound, 0, 1.0, 0);
  if (quick) {
    if (on == 1 && player.actionTimer > 3) EnterItemPhase(player, 3);
  } else if (on == 1 && player.actionTimer > 7) {
    EnterItemPhase(player, 0);
  }
}

// The back arm during the blast: up over the head, then down with the throw.
void BlastArm(PlayerObject& player, const Aim& aim) {
  PlayerObject& p = player;
  if (p.actionVarC == 2) {
    p.armWavePhase = 0;
    if (p.backArmOn == 1) {
      const int up = ApproachValue(&p.backUpperArmAngle, 0.2, aim.r - 2.4, 0.005);
      if (up == 1 || p.actionVarD >= 15) p.actionVarC = 3;
    }
    ApproachValue(&p.backForearmAngle, 0.2, -2.0, 0.005);
    p.actionVarD += 1;
  } else if (p.actionVarC >= 3) {
    p.armWavePhase = 0;
    if (p.backArmOn == 1) {
      const int down = ApproachValue(&p.backUpperArmAngle, 0.2, aim.r - 0.2, 0.005);
      if (down == 1 && p.actionVarC >= 15) p.actionVarC = 0;  // the blast is over
    }
    ApproachValue(&p.backForearmAngle, 0.19, 0.0, 0.005);
    p.actionVarD = 0;
  }
}

void ThrowDoll(PlayerObject& player, double spread) {
  const double f = player.facing;
  const double b = f * (player.aimAngle + spread);
  // The actor manager turns this kind into a spinning doll flying with the opposite facing.
  ProcessActors(ACTORS_SPAWN_OBJECT, 0, player.posX, player.posY, 0, 0, kDollSpeed * f * std::cos(b) + player.velX,
                kDollSpeed * f * std::sin(b) + player.velY, -player.facing);
}

void BlastAfterPhase(PlayerObject& player) {
  PlayerObject& p = player;
  const double f = p.facing;
  if (p.actionVarC >= 2 && p.actionVarC <= 12) p.invulnerable = 1;
  if (p.actionVarC >= 3) {
    if (p.actionVarC < 7) p.bodyLean += 0.04 * f;
    else if (p.actionVarC < 15) p.bodyLean -= 0.02 * f;
    switch (p.actionVarC) {
      case 3:
        ThrowDoll(p, -0.45);
        ControlSoundEffect(kThrowSound + GetRand(1), 0, 1.0, 0);
        p.velX -= 10 * f;
        if (PlayPlayerVoice(p, VOICE_ATTACK_2, 2, -1) == 1) p.talkFace = 1;
        break;
      case 6: ThrowDoll(p, -0.25); break;
      case 9: ThrowDoll(p, -0.05); break;
      case 12: ThrowDoll(p, 0.2); break;
      default: break;
    }
    p.actionVarC += 1;
  }
  // A running arm wave delays the blast.
  if (p.actionVarC == 1 && p.armWavePhase == 0) p.actionVarC = 2;
  if (p.backArmOn == 0) {
    // Without the back arm there is no blast.
    if (p.actionVarC >= 1) p.actionVarC = 0;
    ApproachValue(&p.backUpperArmAngle, 0.2, 0.0, 0.01);
  }
}

}  // namespace

void RunLaserScript(PlayerObject& player, int kind) {
  if (kind != HELD_LASER) return;
  const Aim aim = ComputeAim(player);
  BlastArm(player, aim);
  switch (player.actionPhase) {
    case 0: RaisePhase(player, aim); break;
    case 1: LevelPhase(player, aim); break;
    case 2: ChargePhase(player, aim); break;
    case 3: BeamPhase(player, aim); break;
    case -2: RechargePhase(player, aim); break;
    case -1: ReadyPhase(player, aim); break;
    default: break;
  }
  BlastAfterPhase(player);
}
