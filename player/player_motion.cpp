// The easing step of every pose, the push on the player, the joints of the
// jointed figure, the held item's numbers, the power gauge and the reset of
// the player at the start of every stage.
#include "player/player_motion.h"

#include <cmath>

#include "core/scene_state.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "quiz/quiz_state.h"
#include "world/round_world.h"
#include "world/talk_balloons.h"
#include "world/stage_popups.h"

// Eases pose angles, applies outside pushes, places the figure's joints and resets the player's
// gauges and stage state. Pose code moves an angle a little per call through ApproachValue; the
// joint pass then turns the angles into points, from shoulders to elbows and from hips to knees.
// Pushes are stored in the two shared velocities and reach the player's own velocity through later
// calls with limit 0. The stage reset refills the magazine through ApplyGunKind and repaints the
// marked images last.
double gPushVelX = 0;
double gPushVelY = 0;

namespace {

// One easing step; true when the value reached or passed the target (and now sits on it).
bool StepToward(double* value, double rate, double target, double minStep) {
  // The step shrinks with the distance, and minStep keeps it from fading out short of the target:
  // at rate 0.07 and minStep 0.011, a value of 1 heading for 0 moves by 0.081 to 0.919. The clamps
  // below put it exactly on the target, so the equality test at the end can succeed.
  double step = rate <= 0 ? minStep : std::fabs(target - *value) * rate + minStep;
  if (*value < target) {
    *value += step;
    if (*value >= target) *value = target;
  } else {
    *value -= step;
    if (*value <= target) *value = target;
  }
  return *value == target;
}

// A catalog index kept inside the part tables whatever the selection holds.
int PartIndex(int selection) { return selection < 0 ? 0 : selection >= kPartsPerCategory ? kPartsPerCategory - 1 : selection; }

int WornItemKind(const PlayerObject& player) { return player.itemParam[0][PartIndex(gSelHeldItem)]; }

struct Point {
  double x, y;
};

// An anchor-table point (ax, ay) of the figure, scaled and mirrored, turned by angle about base.
Point PlaceAnchor(double ax, double ay, Point base, double angle, double facing, double scale) {
  // Only x is mirrored, and before the turn; the angle is used as given, so callers multiply joint
  // angles by facing themselves. With facing -1, angle 0 and scale 1, the anchor (10, 4) lands at
  // base + (-10, 4).
  double x = ax * facing * scale, y = ay * scale;
  double c = std::cos(angle), s = std::sin(angle);
  return {base.x + c * x - s * y, base.y + s * x + c * y};
}

// Clears a work image and copies its clean image into it.
void RedrawWork(int work, int clean) {
  if (work <= 0) return;
  SetDrawScreen(work);
  // The clean image is drawn with transparency, so without this clear old marks would stay visible
  // wherever it is transparent.
  ClearDrawScreen();
  if (clean > 0) DrawGraph(0, 0, clean, TRUE);
}

}  // namespace

int ApproachValue(double* value, double rate, double target, double minStep) {
  if (*value == target) return 1;
  return StepToward(value, rate, target, minStep) ? 1 : 0;
}

void EaseBackToStanding(PlayerObject& p, const StandingLegs& legs, bool easeBackArm) {
  EaseJoint(p.bodyLean, 0.07, 0, 0.011);
  EaseJoint(p.headAngle, 0.07, 0, 0.011);
  EaseJoint(p.frontUpperArmAngle, 0.05, 0.15, 0.001);
  EaseJoint(p.frontForearmAngle, 0.075, -0.1, 0.001);
  if (easeBackArm) {
    EaseJoint(p.backUpperArmAngle, 0.05, -0.25, 0.001);
    EaseJoint(p.backForearmAngle, 0.075, -0.1, 0.001);
  }
  EaseJoint(p.frontThighAngle, legs.frontThigh.rate, legs.frontThigh.target, legs.frontThigh.minStep);
  EaseJoint(p.frontShinAngle, legs.frontShin.rate, legs.frontShin.target, legs.frontShin.minStep);
  EaseJoint(p.backThighAngle, legs.backThigh.rate, legs.backThigh.target, legs.backThigh.minStep);
  EaseJoint(p.backShinAngle, legs.backShin.rate, legs.backShin.target, legs.backShin.minStep);
}

bool EaseBackArmWave(PlayerObject& p, double lowUpper, double lowFore) {
  if (p.armWavePhase == 1) {
    // Both results are stored before they are tested, so the forearm keeps moving while the upper
    // arm is still on its way; calls joined directly by && would hold it back.
    const bool upper = EaseJoint(p.backUpperArmAngle, 0.25, 0.1, 0.01);
    const bool fore = EaseJoint(p.backForearmAngle, 0.25, -0.1, 0.01);
    if (upper && fore) p.armWavePhase = 2;
    return true;
  }
  if (p.armWavePhase == 2) {
    const bool upper = EaseJoint(p.backUpperArmAngle, 0.25, lowUpper, 0.01);
    const bool fore = EaseJoint(p.backForearmAngle, 0.25, lowFore, 0.01);
    // The call that ends the wave still returns true, so the caller's own pose takes the arm over
    // on the next call.
    if (upper && fore) p.armWavePhase = 0;
    return true;
  }
  return false;
}

int SwingGunFrame(int t) {
  if (t <= 1) return 0;
  if (t == 2) return 1;
  if (t == 3) return 2;
  if (t <= 10) return 3;
  if (t <= 12) return 2;
  if (t <= 14) return 1;
  return 0;
}

int ApproachValueWithin(double* value, double rate, double tolerance, double target, double minStep) {
  // The value moves before the tolerance test and is not snapped when it is merely near, so a
  // result of 1 can leave it slightly off the target.
  if (ApproachValue(value, rate, target, minStep)) return 1;
  return target - tolerance < *value && *value < target + tolerance ? 1 : 0;
}

void ApplyPlayerPush(PlayerObject& player, double force, int limit) {
  if (limit == 0) {
    // Decay comes before use, so a stored push of 10 adds 6.6, then 4.356, then about 2.87 on
    // successive calls.
    gPushVelX *= 0.66;
    gPushVelY *= 0.66;
    player.velX += gPushVelX;
    player.velY += gPushVelY;
    // The level follows the decayed push: sideways 4.356 gives 2 and 2.87 gives 1. An upward push
    // alone never gets past 1, since only the sideways part is compared with 3.
    if (-0.1 < gPushVelX && gPushVelX < 0.1 && gPushVelY > -0.1) player.pushLevel = 0;
    else player.pushLevel = std::fabs(gPushVelX) > 3 ? 2 : 1;
    return;
  }
  if (limit > 0) {
    // The sign flips, so a positive force pushes toward negative x. Force 5 with limit 6 becomes
    // -8 and is clamped to -6.
    double p = force * -1.6;
    if (p > limit) p = limit;
    if (p < -limit) p = -limit;
    // Sizes are compared without direction, and a stronger push replaces the old one instead of
    // adding to it. An equal push is dropped too.
    if (std::fabs(p) <= std::fabs(gPushVelX)) return;
    // Forward movement is halved whichever way the push points; backward movement is left alone.
    if ((player.velX > 0 && player.facing == 1) || (player.velX < 0 && player.facing == -1)) player.velX *= 0.5;
    gPushVelX = p;
    return;
  }
  // Up is negative, so the sign of force is dropped and the smaller number is the stronger push.
  // Force 5 with limit -6 gives -8, raised to -6, and replaces the stored push only if that is
  // above -6.
  double p = -1.6 * std::fabs(force);
  if (p < limit) p = limit;
  if (p >= gPushVelY) return;
  if (player.velY > 0) player.velY *= 0.5;
  gPushVelY = p;
}

void ComputePlayerJoints(PlayerObject& player) {
  ComputePlayerJointsAt(player, player.posX, player.posY, player.bodyLean);
}

void ComputePlayerJointsAt(PlayerObject& player, double x, double y, double lean) {
  double b = player.angle + lean;
  player.drawAngle = b;
  // The figure drawn alone for a photo is not zoomed.
  double s = gPreviewDraw == 1 ? player.drawScale : player.drawScale * gZoom;
  double f = player.facing;
  Point origin{x + player.drawOffsetX, y + player.drawOffsetY};
  int torso = PartIndex(gSelTorso), arm = PartIndex(gSelArm), leg = PartIndex(gSelLeg);
  // Joint angles are passed as angle * f + b: the joint's own angle turns over with the facing,
  // while the body's angle does not. Each parent point must be placed before the child that uses
  // it as base.
  auto place = [&](double ax, double ay, Point base, double angle) { return PlaceAnchor(ax, ay, base, angle, f, s); };

  Point neck = place(player.torsoNeckX[torso], player.torsoNeckY[torso], origin, b);
  player.neckX = neck.x, player.neckY = neck.y;

  // The gun point hangs off the front shoulder of the previous call.
  double reach = WornItemKind(player) == HELD_TRIPLE_GUN ? 140 : 175;
  // Only the distance along the arm changes sign with the facing; the offset across it does not,
  // so the gun stays on the same side vertically. With s equal to baseScale, c at 0 and reach 175,
  // the point is (175, 50) from the shoulder facing right and (-175, 50) facing left.
  double along = f * reach * s / player.baseScale;
  double across = 50 * s / player.baseScale;
  double c = player.frontUpperArmAngle * f + b;
  player.gunX = along * std::cos(c) - across * std::sin(c) + player.frontShoulderX;
  player.gunY = along * std::sin(c) + across * std::cos(c) + player.frontShoulderY;

  Point frontShoulder = place(player.torsoFrontShoulderX[torso], player.torsoFrontShoulderY[torso], origin, b);
  player.frontShoulderX = frontShoulder.x, player.frontShoulderY = frontShoulder.y;
  Point frontElbow =
      place(player.elbowOffsetX[arm], player.elbowOffsetY[arm], frontShoulder, player.frontUpperArmAngle * f + b);
  player.frontElbowX = frontElbow.x, player.frontElbowY = frontElbow.y;
  Point backShoulder = place(player.torsoBackShoulderX[torso], player.torsoBackShoulderY[torso], origin, b);
  player.backShoulderX = backShoulder.x, player.backShoulderY = backShoulder.y;
  Point backElbow =
      place(player.elbowOffsetX[arm], player.elbowOffsetY[arm], backShoulder, player.backUpperArmAngle * f + b);
  player.backElbowX = backElbow.x, player.backElbowY = backElbow.y;

  Point frontHip = place(player.torsoFrontHipX[torso], player.torsoFrontHipY[torso], origin, b);
  player.frontHipX = frontHip.x, player.frontHipY = frontHip.y;
  Point frontKnee = place(player.kneeOffsetX[leg], player.kneeOffsetY[leg], frontHip, player.frontThighAngle * f + b);
  player.frontKneeX = frontKnee.x, player.frontKneeY = frontKnee.y;
  Point backHip = place(player.torsoBackHipX[torso], player.torsoBackHipY[torso], origin, b);
  player.backHipX = backHip.x, player.backHipY = backHip.y;
  Point backKnee = place(player.kneeOffsetX[leg], player.kneeOffsetY[leg], backHip, player.backThighAngle * f + b);
  player.backKneeX = backKnee.x, player.backKneeY = backKnee.y;

  // The pelvis lies a quarter of the way from the front hip to the back hip: hips at x 100 and 80
  // give 95.
  player.pelvisX = (3 * frontHip.x + backHip.x) / 4;
  player.pelvisY = (3 * frontHip.y + backHip.y) / 4;
}

void ApplyGunKind(PlayerObject& player) {
  // These defaults also serve kinds without a branch of their own, and kinds 6 to 10 keep the
  // magazine of 8. Resetting gPowerMode here keeps a former special gun's mode from outliving a
  // change of item.
  gMagazineSize = 8;
  gPowerMode = 0;
  int kind = WornItemKind(player);
  if (kind == HELD_DOLL_GUN || kind == HELD_TOSS_GUN) {
    gMagazineSize = 6;
    gAmmoLeft = 6;
  } else if (kind == HELD_TRIPLE_GUN) {
    gMagazineSize = 1;
    gAmmoLeft = 1;
  } else if (kind == HELD_LASER) {
    gMagazineSize = 175;
    gAmmoLeft = 175;
  } else if (kind >= 6 && kind <= 10) {
    gPowerMode = kind;
    gAmmoLeft = 8;
  } else {
    gAmmoLeft = 8;
  }
}

void AddPowerGauge(PlayerObject& player, double amount) {
  // The fraction is lost on every call, so 2.7 adds 2 and repeated calls with 0.9 add nothing. The
  // total takes the whole amount even when the gauge is already at its cap.
  int a = int(amount);
  gPowerGaugeTotal += a;
  gPowerGauge += a;
  if (gPowerGauge >= 300) gPowerGauge = 300;
  if (gPowerGauge >= 100) {
    UpdatePowerReadyPopup(POWER_POPUP_FIRE, player.posX, player.posY);
  }
}

void ResetPlayerGauges() {
  // ResetPlayerForStage sets this gauge to 0, so the start value survives only if this routine
  // runs after it.
  gPowerGauge = gStartGauge;
  gPowerGaugeTotal = 0;
  gHentaiBonusCount = 0;
  gHealReserve = gHealReserveMax;
}

void ResetPlayerForStage(PlayerObject& player) {
  gCameraX = 0;
  UpdatePlayerHypeMeter(player, HYPE_METER_RESET);

  // Below the ground line, out of view, rising onto it.
  player.posX = 152;
  player.velX = 0;
  player.posY = gScreenH + 150;
  player.velY = 50;
  player.bodyContactOff = 0;
  player.specialBlocked = 0;
  player.stateStarted = 0;
  player.hatHits = 0;
  player.facing = 1;
  player.bodyLean = 0;
  player.backThighAngle = -0.1;
  player.frontUpperArmAngle = -0.1;
  player.headAngle = 0;
  player.frontThighAngle = 0.1;
  player.backUpperArmAngle = 0.1;

  player.hp = player.maxHp;
  player.state = PLAYER_FREE;
  gPowerGauge = 0;
  gPlayerFaceFrame = 0;
  gHeldItemFrame = 0;
  gPlayerDownCount = 0;
  gExitCharge = 150;
  gThrowReady = 0;

  UpdatePowerReadyPopup(POWER_POPUP_ARM, player.posX, player.posY);
  ControlHpGaugePopups(HP_GAUGES_CLEAR);
  // The popups receive the addresses of hp and position, so the record has to stay in place while
  // they are registered. The size argument is 46 for a size of 40.
  ControlHpGaugePopups(HP_GAUGES_REGISTER, &player.hp, &player.posX, &player.posY, int(player.size * 0.65 + 20), player.maxHp,
                       player.nameImage, player.nameImageWidth / 2);

  ApplyGunKind(player);
  ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, -1);

  player.chargeFrames = 0;
  player.hitFlag = 1;
  player.squat = 0;
  player.onGround = 0;
  player.swellPhase = 0;
  player.armWavePhase = 0;
  player.eatTimer = 0;
  // This leaves the state itself alone, which is why it is set separately above.
  ClearPlayerActionCounters(player);
  player.age = 0;
  player.catchFrames = 0;
  player.frontArmOn = player.backArmOn = player.frontLegOn = player.backLegOn = 1;
  player.hatOn = player.glassesOn = player.heldItemInHand = 1;
  player.talkFace = 0;
  player.voiceCooldown = 1;
  player.itemUseCount = 0;
  player.legMissing = 0;
  player.frontArmRegrow = player.backArmRegrow = player.frontLegRegrow = player.backLegRegrow = 0;
  for (int& timer : gLimbRegrowTimer) timer = 0;

  // Damage marks of the last stage are wiped from every work image.
  int head = PartIndex(gSelHead);
  RedrawWork(player.headWork[head], player.headImage[head]);
  // The forearm and shin are left out because their workImage field holds a width, which
  // RedrawWork would take for an image handle.
  for (int piece : {PIECE_TORSO, PIECE_FRONT_UPPER_ARM, PIECE_BACK_UPPER_ARM, PIECE_FRONT_THIGH, PIECE_BACK_THIGH}) {
    const ComposedPart& part = player.composedParts[piece];
    RedrawWork(part.workImage, part.image);
  }
  // RedrawWork leaves the last work image as the drawing target; without this, later drawing would
  // go into it instead of the back screen.
  SetDrawScreen(DX_SCREEN_BACK);
}
