// The jet on the player's back: the forward air dash (with the afterburner
// while Button 7 is held), the backward air dash and the upward burst.
//
// All three share one frame: a first-tick push, a wind-up that tips the body
// until its lean settles, then a thrust that lasts while the double tap is
// held (and, after the first 20 ticks, while the body still moves fast enough
// its way). The afterburner burns the heal reserve first and then health.
#include "player/air_dash_states.h"

#include <cmath>

#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "player/player_health.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "world/camera_pan_shake.h"
#include "world/jet_beam_hits.h"

namespace {

enum DashKind { DASH_FORWARD, DASH_BACK, DASH_BURST };

constexpr int kPhaseStart = 0;
constexpr int kPhaseWindUp = 1;
constexpr int kPhaseThrust = 2;
constexpr int kPhaseDone = 3;
constexpr double kWindUpLean = 1.0995574287;     // seven twentieths of a half turn
constexpr double kThrustLean = 1.413716694075;   // nine twentieths of a half turn
constexpr double kLeanSettled = 0.05;
constexpr double kThrust = 3.7;
constexpr double kCruise = 1.05;
constexpr double kKeepGoingSpeed = 1.5;
constexpr double kRollOnSpeed = 12.0;
constexpr int kIgnition = 20;   // Button-7 ticks at which the afterburner lights
constexpr int kCutAtThrust = 18;
constexpr int kButton7Lock = 15;

bool BothLegs(const PlayerObject& p) { return p.frontLegOn != 0 && p.backLegOn != 0; }

// The double tap of the dash's own side: toward the facing for the forward
// dash, away from it for the backward one.
int& OwnSideDouble(PlayerObject& p, DashKind kind) {
  const bool right = (p.facing == 1) == (kind == DASH_FORWARD);
  return right ? p.inRightDouble : p.inLeftDouble;
}

// The dash is over: its own side's tap is dropped as well, so a tap still
// held does not start the same dash again on the next tick, whichever way the
// body faces.
void DropOwnSideTap(PlayerObject& p, DashKind kind) {
  int& mirror = OwnSideDouble(p, kind);
  const bool right = &mirror == &p.inRightDouble;
  mirror = 0;
  ChangeTapState(right ? TAP_FORGET_RIGHT : TAP_FORGET_LEFT);
}

void StartPush(PlayerObject& p, DashKind kind) {
  const int f = p.facing;
  switch (kind) {
    case DASH_FORWARD:
      p.velX -= 3 * f;
      p.velY -= 3;
      break;
    case DASH_BACK:
      p.velX += 3 * f;
      p.velY += 6;
      break;
    case DASH_BURST:
      p.velY += 7.5;
      if (p.onGround) p.velY += 7.5;
      break;
  }
}

// The wind-up pose; 1 when the lean lies within 0.05 of its target after this tick's ease.
bool WindUpPose(PlayerObject& p, DashKind kind) {
  const int f = p.facing;
  double lean = 0;
  switch (kind) {
    case DASH_FORWARD:
      p.squat = std::fmin(p.squat + 20, 440);
      lean = kWindUpLean * f;
      EaseJoint(p.bodyLean, 0.08, lean, 0.02);
      EaseJoint(p.headAngle, 0.13, -0.4, 0.01);
      EaseJoint(p.frontUpperArmAngle, 0.05, 0.5, 0.03);
      EaseJoint(p.backUpperArmAngle, 0.05, 0.5, 0.03);
      EaseJoint(p.frontForearmAngle, 0.08, -1.4, 0.03);
      EaseJoint(p.backForearmAngle, 0.08, -1.4, 0.03);
      EaseJoint(p.frontThighAngle, 0.12, -1.375, 0.01);
      EaseJoint(p.frontShinAngle, 0.09, 2.4, 0.01);
      EaseJoint(p.backThighAngle, 0.12, -1.485, 0.01);
      EaseJoint(p.backShinAngle, 0.09, 2.1, 0.01);
      break;
    case DASH_BACK:
      p.squat = std::fmin(p.squat + 20, 440);
      lean = -kWindUpLean * f;
      EaseJoint(p.bodyLean, 0.08, lean, 0.02);
      EaseJoint(p.headAngle, 0.13, 0.4, 0.01);
      EaseJoint(p.frontUpperArmAngle, 0.07, 0.5, 0.03);
      EaseJoint(p.backUpperArmAngle, 0.07, 0.5, 0.03);
      EaseJoint(p.frontForearmAngle, 0.1, -1.4, 0.03);
      EaseJoint(p.backForearmAngle, 0.1, -1.4, 0.03);
      EaseJoint(p.frontThighAngle, 0.12, -0.3, 0.01);
      EaseJoint(p.frontShinAngle, 0.09, 2.14, 0.01);
      EaseJoint(p.backThighAngle, 0.12, -0.455, 0.01);
      EaseJoint(p.backShinAngle, 0.09, 2.0, 0.01);
      break;
    case DASH_BURST:
      p.squat = std::fmin(p.squat + 50, 200);
      lean = 0.1 * f;
      EaseJoint(p.bodyLean, 0.13, lean, 0.01);
      EaseJoint(p.headAngle, 0.13, 0, 0.01);
      EaseJoint(p.frontUpperArmAngle, 0.07, 0.5, 0.03);
      EaseJoint(p.backUpperArmAngle, 0.07, 0.5, 0.03);
      EaseJoint(p.frontForearmAngle, 0.1, -1.4, 0.03);
      EaseJoint(p.backForearmAngle, 0.1, -1.4, 0.03);
      EaseJoint(p.frontThighAngle, 0.12, -0.65, 0.01);
      EaseJoint(p.frontShinAngle, 0.12, 1.2, 0.01);
      EaseJoint(p.backThighAngle, 0.12, -0.75, 0.01);
      EaseJoint(p.backShinAngle, 0.12, 1.2, 0.01);
      break;
  }
  return std::fabs(p.bodyLean - lean) <= kLeanSettled;
}

// The arms of the backward dash and the burst while the jet pushes.
void ThrustArms(PlayerObject& p) {
  EaseJoint(p.frontUpperArmAngle, 0.01, -0.15, 0.001);
  EaseJoint(p.frontForearmAngle, 0.02, -0.1, 0.001);
  EaseJoint(p.backUpperArmAngle, 0.01, -0.25, 0.001);
  EaseJoint(p.backForearmAngle, 0.02, -0.1, 0.001);
}

void EaseLegs(PlayerObject& p, double fth, double fsh, double bth, double bsh, double rate) {
  EaseJoint(p.frontThighAngle, rate, fth, 0.001);
  EaseJoint(p.frontShinAngle, rate, fsh, 0.001);
  EaseJoint(p.backThighAngle, rate, bth, 0.001);
  EaseJoint(p.backShinAngle, rate, bsh, 0.001);
}

void EaseArms(PlayerObject& p, double fua, double ffa, double bua, double bfa, double rate) {
  EaseJoint(p.frontUpperArmAngle, rate, fua, 0.001);
  EaseJoint(p.frontForearmAngle, rate, ffa, 0.001);
  EaseJoint(p.backUpperArmAngle, rate, bua, 0.001);
  EaseJoint(p.backForearmAngle, rate, bfa, 0.001);
}

// The afterburner: Button 7 held through the forward dash's thrust. h is the
// ticks the button has been held; before ignition the jet recoils a little,
// after it the push and the flame grow and fade with h.
void Afterburner(PlayerObject& p) {
  int& h = gButton7HeldFrames;
  const int f = p.facing;
  if (h == kIgnition) {
    ControlSoundEffect(kSoundJetIgnition, 0, 1.0, 0);
    if (PlayPlayerVoice(p, VOICE_ATTACK, 2, -1)) p.talkFace = 1;
  }
  if (h >= kIgnition && h % 10 == 0) {
    if (gHealReserve > 0) AddHealReserve(p, -1);
    else ChangePlayerHP(p, -1);
  }
  struct Band {
    int last;
    double push;
    double scale;  // 0: the flame keeps its size
  };
  static constexpr Band kBands[] = {
      {8, 0, 0}, {13, -0.5, 0}, {20, 0, 0}, {23, 1.5, 1.15}, {26, 2, 1.3},
      {40, 2.5, 1.45}, {70, 3, 1.45}, {90, 2, 1.3}, {110, 1.5, 1.15},
  };
  if (h > 0) {
    double push = 1;
    double scale = 1.1;
    for (const Band& band : kBands) {
      if (h <= band.last) {
        push = band.push;
        scale = band.scale;
        break;
      }
    }
    p.velX += push * f;
    if (scale > 0) gJetFlameScale = scale;
  }
  if (p.hp < 1) h = 0;  // the afterburner dies with the player

  const bool lit = gJetFlameScale > 1.05;
  const bool gathering = h >= 1 && h <= 19;
  if (lit) EaseArms(p, -0.1, 0.08, -0.1, 0.08, 0.1);
  else if (gathering) EaseArms(p, 0.6, -0.9, 0.6, -0.9, 0.1);
  else if (p.actionTimer < 20) EaseArms(p, 0.15, -0.1, -0.25, -0.1, 0.1);
  else EaseArms(p, 0, 0, 0, 0, 0.01);
  if (gathering) EaseLegs(p, -0.5, 0.7, -0.6, 0.7, 0.08);
  else EaseLegs(p, -0.2, 0, -0.2, 0, 0.15);
}

void Thrust(PlayerObject& p, DashKind kind) {
  const int f = p.facing;
  const int t = p.actionTimer;
  switch (kind) {
    case DASH_FORWARD:
      p.velX += (t <= 20 ? kThrust : kCruise) * f;
      p.squat = 440;
      EaseJoint(p.bodyLean, 0.01, (0.1 * p.velY + kThrustLean) * f, 0.003);
      EaseJoint(p.headAngle, 0.01, -0.4, 0.003);
      Afterburner(p);
      break;
    case DASH_BACK:
      p.velX -= (t <= 20 ? kThrust : kCruise) * f;
      p.squat = 440;
      EaseJoint(p.bodyLean, 0.01, (-0.1 * p.velY - kThrustLean) * f, 0.003);
      EaseJoint(p.headAngle, 0.01, 0.4, 0.003);
      ThrustArms(p);
      EaseLegs(p, 0, 0, 0, 0, 0.15);
      break;
    case DASH_BURST:
      p.velY -= t <= 15 ? kThrust : kCruise;
      p.squat = std::fmax(p.squat - 30, 0);
      EaseJoint(p.bodyLean, 0.01, 0.105 * p.velX, 0.003);
      EaseJoint(p.headAngle, 0.01, 0, 0.003);
      ThrustArms(p);
      EaseLegs(p, 0, 0, 0, 0, 0.2);
      break;
  }
}

// The end test at the start of a thrust tick; true when the state ended.
bool ThrustEnds(PlayerObject& p, DashKind kind) {
  const int f = p.facing;
  const int t = p.actionTimer;
  if (kind == DASH_BURST) {
    if (!(t > 1 && (p.inUpDouble == 0 || (t > 20 && p.velY > -kKeepGoingSpeed)))) return false;
    p.inUpDouble = 0;
    p.actionPhase = kPhaseDone;
    p.actionTimer = 0;
    p.state = PLAYER_FREE;
    ChangeTapState(TAP_FORGET_BUTTON7);
    return true;
  }
  const double speedOwnWay = kind == DASH_FORWARD ? f * p.velX : -f * p.velX;
  const bool held = OwnSideDouble(p, kind) != 0;
  if (!p.onGround && (t <= 1 || (held && (t <= 20 || speedOwnWay >= kKeepGoingSpeed)))) return false;
  if (kind == DASH_FORWARD) {
    if (p.onGround && BothLegs(p) && std::fabs(p.velX) >= kRollOnSpeed) {
      p.state = PLAYER_SOMERSAULT;
      p.actionPhase = 0;
      p.actionTimer = 5;
    } else {
      DropOwnSideTap(p, kind);
      p.actionPhase = kPhaseDone;
      p.actionTimer = 0;
      p.state = PLAYER_FREE;
    }
  } else {
    if (p.onGround && BothLegs(p)) {
      p.state = PLAYER_GROUND_FLIP;
      p.actionPhase = 0;
    } else {
      DropOwnSideTap(p, kind);
      p.actionPhase = kPhaseDone;
      p.state = PLAYER_FREE;
    }
    p.actionTimer = 0;
  }
  ChangeTapState(TAP_FORGET_BUTTON7);
  return true;
}

void RunJetState(PlayerObject& p, DashKind kind) {
  if (p.actionPhase == kPhaseStart) {
    gPlayerMoveSerial = 1;
    p.actionPhase = kPhaseWindUp;
    StartPush(p, kind);
  }
  if (p.actionPhase == kPhaseThrust && ThrustEnds(p, kind)) return;
  if (p.actionPhase == kPhaseWindUp) {
    if (kind == DASH_BURST && p.onGround) p.velY += 0.25;
    const bool settled = WindUpPose(p, kind);
    if (p.actionTimer > 10 && settled) {
      p.actionPhase = kPhaseThrust;
      p.actionTimer = 0;
      if (kind == DASH_BURST && p.onGround) ShakeScreen(0.6, 0);
      // A button held through the wind-up lights the jet two ticks into the thrust.
      if (kind == DASH_FORWARD && gButton7HeldFrames > kCutAtThrust) gButton7HeldFrames = kCutAtThrust;
    }
  }
  if (p.actionPhase == kPhaseThrust) Thrust(p, kind);
}

}  // namespace

void UpdatePlayerAirDashForwardState(PlayerObject& player) {
  RunJetState(player, DASH_FORWARD);
  // Button 7 feeds the jet, so it starts nothing else meanwhile.
  if (gButton7HeldFrames > 0) player.button7Lock = kButton7Lock;
}

void UpdatePlayerAirDashBackState(PlayerObject& player) { RunJetState(player, DASH_BACK); }

void UpdatePlayerBurstState(PlayerObject& player) { RunJetState(player, DASH_BURST); }
