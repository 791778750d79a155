// The sword special: a wind-up of at least six ticks, then a slash whose
// boxes orbit along the blade's arc, turned by a quarter of the lean the
// slash started with. A strong hit plays the medal sound once; two ticks
// later the heavy box is cut short (the lighter ones outlive a move change).
// On the ground it ends after 20 ticks (into the somersault with a forward
// double-tap held, or into the forward flip with Up, Forward, a push and
// button 7); in the air it ends at its eleventh tick in the somersault.
#include "player/sword_slash_state.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"

double gSwordLean = 0;
double gSwordAim = 0;

namespace {

constexpr int kLandSound = 40;
constexpr int kStepSound = 42;
constexpr int kMedalSound = 73;
constexpr int kSlashSound = 102;
constexpr int kHeavyBlade = 8;
constexpr int kLightBlade = 9;
constexpr int kBlastBox = 14;

void Sound(int id) { ControlSoundEffect(id, 0, 1.0, 0); }

// One orbiting blade box of the arc: k scales its place and its ellipse.
void SpawnBlade(const PlayerObject& player, int subKind, int variant, double k, double oy) {
  const double f = player.facing;
  const double c = std::cos(gSwordAim);
  const double s = std::sin(gSwordAim);
  const double ox = -66 * k * f;
  const double rx = 74 * k * f;
  const double ry = -15 * k;
  ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_ATTACK_BOX, player.posX + player.velX + ox * c - oy * s,
                player.posY + player.velY + ox * s + oy * c, subKind, variant, rx * c - ry * s, rx * s + ry * c,
                player.facing);
}

struct BladeRow {
  int tick;
  int subKind;
  int groundVariant;  // the box's lifetime; -1: no box on the ground
  int airVariant;
  double k;
  double oy;
};

constexpr BladeRow kBlades[] = {
    {1, kHeavyBlade, 7, 11, 1.0, -120}, {2, kLightBlade, 7, 11, 0.75, -90}, {3, kLightBlade, 7, 11, 0.5, -60},
    {4, kLightBlade, 5, 11, 1.0, -120}, {5, kLightBlade, 7, 11, 0.75, -90}, {7, kLightBlade, -1, 12, 0.9, -108},
};

void WindUp(PlayerObject& player) {
  PlayerObject& p = player;
  const double f = p.facing;
  const int t = p.actionTimer;
  p.jumpBlocked = 1;
  if (t == 0) {
    p.actionVarA = 0;
    p.actionVarB = 0;
    gSwordLean = std::clamp(p.bodyLean * 0.5, -1.0, 1.0);
    gSwordAim = gSwordLean * 0.5;
    if (p.inForwardDouble == 1 && p.onGround == 0) {
      p.actionVarA = 1;  // the aerial slash
      gSwordLean = 0;
      gSwordAim = 0;
    }
  }
  p.squat += (80 - p.squat) * 0.25;
  if (p.onGround == 1) {
    p.velY += 1;
    if (t == 2) Sound(kLandSound);
    if (t < 6 && p.velX * f < 12) p.velX += 2 * f;
  }
  const int lean = ApproachValue(&p.bodyLean, 0.1, gSwordLean - 0.45 * f, 0.02);
  const int arm = ApproachValue(&p.frontUpperArmAngle, 0.2, -2.2, 0.05);
  if (lean == 1 && arm == 1 && t > 5) {
    p.headAngle = 0.2;
    p.velX += 30 * f;
    p.actionTimer = 0;
    p.actionPhase = 1;
  }
  ApproachValue(&p.headAngle, 0.1, 0.2, 0.02);
  ApproachValue(&p.backUpperArmAngle, 0.2, -1.9, 0.05);
  ApproachValue(&p.backForearmAngle, 0.1, -2.6, 0.01);
  ApproachValue(&p.frontForearmAngle, 0.1, -2.2, 0.01);
  ApproachValue(&p.frontThighAngle, 0.04, -0.6, 0.025);
  ApproachValue(&p.frontShinAngle, 0.04, 1.4, 0.025);
  ApproachValue(&p.backThighAngle, 0.1, -0.1, 0.03);
  ApproachValue(&p.backShinAngle, 0.08, 1.6, 0.03);
}

void SlashBoxes(PlayerObject& player) {
  PlayerObject& p = player;
  const int t = p.actionTimer;
  const bool aerial = p.actionVarA == 1;
  if (t == 1) {
    p.headAngle = 0.2;
    if (PlayPlayerVoice(p, VOICE_ATTACK, 0, -1) == 1) p.talkFace = 1;
    Sound(kSlashSound);
    if (aerial) p.velX += 10 * p.facing;
  }
  for (const BladeRow& row : kBlades) {
    if (row.tick != t) continue;
    const int variant = aerial ? row.airVariant : row.groundVariant;
    if (variant >= 0) SpawnBlade(p, row.subKind, variant, row.k, row.oy);
  }
  if (t == 10 && aerial) {
    // A one-tick blast ahead of the figure; it takes its direction from vx.
    ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_ATTACK_BOX, p.posX + 60 * p.facing, p.posY, kBlastBox, 0,
                  30 * p.facing, 5, 0);
  }
}

void Slash(PlayerObject& player) {
  PlayerObject& p = player;
  const double f = p.facing;
  const bool ground = p.onGround == 1;
  p.jumpBlocked = 1;
  if (p.pushLevel >= 2 && p.actionVarB == 0) {
    p.actionVarB = 1;
    Sound(kMedalSound);
  }
  // Two ticks after a strong hit the heavy blade is cut short.
  if (p.actionVarB == 3) gPlayerMoveSerial = 1;
  p.squat += (130 - p.squat) * 0.25;
  if (ground) p.velY += 1;
  const int t = p.actionTimer;
  if (p.actionVarA == 1 && t >= 11) {
    ClearPlayerActionCounters(p);
    p.state = PLAYER_SOMERSAULT;
    return;
  }
  if (p.actionVarA == 0 && p.inUp == 1 && p.inForward == 1 && p.pushLevel > 0 && t >= 12 && p.inButton7 == 1) {
    // The forward flip of the landing shock state.
    ClearPlayerActionCounters(p);
    p.state = PLAYER_LANDING_SHOCK;
    p.actionPhase = 7;
    p.actionTimer = 0;
    p.forwardLatched = 0;
    gHeldItemFrame = 0;
    return;
  }
  if (t <= 1) p.velX += 4.5 * f;
  else if (t == 2) p.velX += 2.5 * f;
  else if (t <= 14) p.velX *= 0.8;
  if (ground && t == 2) Sound(kLandSound);
  if (ground && t == 8) Sound(kStepSound);
  SlashBoxes(p);
  if (p.actionVarA == 0) ApproachValue(&p.bodyLean, 0.1, gSwordLean + 0.8 * f, 0.02);
  else ApproachValue(&p.bodyLean, 0.01, gSwordLean + 1.9 * f, 0.13);
  if (t > 20) {
    ClearPlayerActionCounters(p);
    ChangeTapState(TAP_FORGET_BUTTON7);
    if (ground && p.inForwardDouble == 1) {
      p.state = PLAYER_SOMERSAULT;
      ChangeTapState(TAP_FORGET_DOWN);
    } else {
      p.swayDir = p.facing;
      p.squat = -20;
      p.state = PLAYER_FREE;
      if (ground) p.velX -= 4.5 * f;
    }
  }
  ApproachValue(&p.headAngle, 0.15, 0.0, 0.02);
  ApproachValue(&p.backUpperArmAngle, 0.05, 0.5, 0.06);
  ApproachValue(&p.backForearmAngle, 0.2, -1.0, 0.06);
  if (p.actionVarB <= 2) {
    ApproachValue(&p.frontUpperArmAngle, 0.05, -0.3, 0.06);
    ApproachValue(&p.frontForearmAngle, 0.5, 0.0, 0.06);
  } else if (p.actionVarB <= 7) {
    ApproachValue(&p.frontUpperArmAngle, 0.05, -0.2, 0.06);
    ApproachValue(&p.frontForearmAngle, 0.33, -1.5, 0.06);
  } else {
    ApproachValue(&p.frontUpperArmAngle, 0.05, -0.3, 0.06);
    ApproachValue(&p.frontForearmAngle, 0.1, -0.6, 0.06);
  }
  ApproachValue(&p.frontThighAngle, 0.18, -0.6, 0.01);
  ApproachValue(&p.frontShinAngle, 0.18, ground ? 0.6 : 1.2, 0.01);
  ApproachValue(&p.backThighAngle, 0.18, -1.6, 0.01);
  ApproachValue(&p.backShinAngle, 0.13, 1.2, 0.005);
  if (p.actionVarB > 0) p.actionVarB += 1;
}

}  // namespace

void UpdatePlayerSwordSpecialState(PlayerObject& player) {
  player.stateStarted = 1;
  player.invulnerable = 1;
  if (player.actionPhase == 0) WindUp(player);
  else if (player.actionPhase == 1) Slash(player);
}
