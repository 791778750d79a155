// The player's figure on the round world and in the menus: the pieces in
// their order with mirrored anchors, the jet flame and its smoke, the bursts
// of lost limbs and the regrowing limbs, the caught held item, and the start
// of the knock-down on a fatal hit.
#include "player/player_drawing.h"

#include <algorithm>
#include <cmath>

#include "core/action_input.h"
#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "world/effect_pools.h"
#include "world/jet_beam_hits.h"
#include "world/round_world.h"
#include "world/thrown_props.h"

namespace {

constexpr int kBurstGroup = 15;          // 30 frames of 200 x 200
constexpr double kBurstHalf = 100;
constexpr int kBurstWidth = 200;
constexpr int kBurstLastFrame = 29;
constexpr int kBurstDone = 30;
constexpr double kRegrowShrinkPerFrame = 0.02;
// A regrowing limb far down the round world would shrink below nothing.
constexpr double kRegrowScaleMin = 0.05;
constexpr int kLimbSound = 61;
constexpr int kCatchFrames = 9;
constexpr double kHandReach = 100;
constexpr double kTripleGunReach = 60;
constexpr double kJetSteerTilt = 0.785;
constexpr double kUpsideDownLean = 1.5707963267;
constexpr int kBackdropGroup = 19, kBackdropIndex = 4;

int PartSlot(int selection) { return std::clamp(selection, 0, kPartsPerCategory - 1); }
int FrameSlot(int frame) { return std::clamp(frame, 0, kFramesPerPart - 1); }

int WornItemKind(const PlayerObject& p) { return p.itemParam[0][PartSlot(gSelHeldItem)]; }

// (dx, dy) turned by angle.
void Turn(double dx, double dy, double angle, double* x, double* y) {
  *x = dx * std::cos(angle) - dy * std::sin(angle);
  *y = dx * std::sin(angle) + dy * std::cos(angle);
}

// The rotation centre of an anchor: measured from the right edge when the
// figure faces left, as the picture is mirrored.
float MirroredAnchorX(double facing, double ax, int width) {
  return static_cast<float>(facing * ax + (facing < 0 ? width : 0));
}

// One piece on the round world (zoomed, with the view offsets).
void DrawPiece(int image, double facing, double x, double y, double ax, double ay, int width, double scale,
               double angle) {
  DrawSpriteZoomed(image, facing < 0 ? TRUE : FALSE, static_cast<float>(x), static_cast<float>(y),
                   MirroredAnchorX(facing, ax, width), static_cast<float>(ay), scale, angle, 1);
}

void DrawComposed(const PlayerObject& p, int piece, bool work, double x, double y, double angle) {
  const ComposedPart& part = p.composedParts[piece];
  DrawPiece(work ? part.workImage : part.image, p.facing, x, y, part.anchorX, part.anchorY, part.width, p.drawScale,
            angle);
}

// A forearm or shin: the composite while whole, the regrowth picture growing
// back after a loss, and the burst at the joint while the sequence runs.
void DrawLowerLimb(const PlayerObject& p, bool arm, int on, int counter, double x, double y, double angle) {
  if (on == 1 && counter == 0) DrawComposed(p, arm ? PIECE_FOREARM : PIECE_SHIN, false, x, y, angle);
  if (on == 1 && counter >= 1) {
    const int image = arm ? p.regrowArmImage : p.regrowLegImage;
    const double ax = arm ? p.forearmAnchorX[0] : p.shinAnchorX[0];
    const double ay = arm ? p.forearmAnchorY[0] : p.shinAnchorY[0];
    const int width = p.composedParts[arm ? PIECE_FOREARM : PIECE_SHIN].workImage;  // the regrowth picture's width
    const double grow = std::max(0, kBurstDone - counter) * kRegrowShrinkPerFrame;
    DrawPiece(image, p.facing, x, y, ax, ay, width, std::max(kRegrowScaleMin, p.drawScale - grow), angle);
  }
  if (counter >= 1 && counter <= kBurstLastFrame) {
    DrawPiece(GetImage(kBurstGroup, counter), p.facing, x, y, kBurstHalf, kBurstHalf - 2 * counter, kBurstWidth,
              1.25 * p.drawScale, 0);
  }
}

// The jet flame's mode of this tick; modes that cut the flame also reset the smoke.
int DecideJetMode(PlayerObject& p, double lean, bool photo) {
  const int state = p.state;
  int mode = 0;
  bool cut = false;
  if (state == PLAYER_AIR_DASH_FORWARD || state == PLAYER_AIR_DASH_BACK || state == PLAYER_BURST) {
    mode = p.actionPhase == 2 ? 1 : 3;
  } else if (state == PLAYER_SPECIAL_MOVE && p.actionVarA > 0) {
    mode = 3;
  } else if ((state >= PLAYER_POWER_SPECIAL && state <= PLAYER_POWER_SPECIAL_LAST) || state == PLAYER_DIVE_KICK ||
             state == PLAYER_GROUND_FLIP || state == PLAYER_DASH_KICK || state == PLAYER_SOMERSAULT ||
             state == PLAYER_LANDING_SHOCK) {
    mode = 3;
    cut = true;
  } else if (p.onGround != 0 || std::fabs(lean) > kUpsideDownLean) {
    mode = 3;
    cut = true;
  } else if (gPlayerDownCount == 0 && gActUp == 1) {
    mode = 1;
  } else if ((gActRight == 1 || gActLeft == 1) && gPlayerDownCount == 0 && gActDown == 0) {
    mode = 2;
  }
  if (cut && !photo) p.jetSmokeTimer = 0;
  if ((mode == 1 || mode == 2) && state == PLAYER_FLASH_SHOT) mode = 4;
  return mode;
}

// The flame leans with the steering: sideways keys upright, up and down keys
// once the body is tipped past an eighth of a turn.
int JetSteer(const PlayerObject& p, double bodyAngle) {
  if (std::fabs(bodyAngle) <= kJetSteerTilt) return p.inRight - p.inLeft;
  const int steer = p.facing * (p.inDown - p.inUp);
  return p.facing * bodyAngle > 0 ? steer : -steer;
}

// Burst counters: 1 puts the regrown limb back on, 2 sounds the burst, then
// they count on to 30.
void AdvanceBurst(int& counter, int& limbOn) {
  if (counter <= 0) return;
  if (counter == 1) {
    limbOn = 1;
    counter = 2;
  }
  if (counter == 2) ControlSoundEffect(kLimbSound, 0, 1.0, 0);
  counter += 1;
  if (counter > kBurstLastFrame - 1) counter = kBurstDone;
}

void DropHeldItem(PlayerObject& p, double x0, double y0) {
  p.heldItemInHand = 0;
  ControlThrownProps(PROP_HELD_ITEM, p.facing, p.heldItemImage[PartSlot(gSelHeldItem)][9], (x0 + p.handX) / 2,
                     (y0 + p.handY) / 2, 0, 0, 0, kKeepKindMotion, 1.0);
}

}  // namespace

void DrawPlayer(PlayerObject& p) {
  const bool photo = gPreviewDraw == 1;
  const double f = p.facing;
  const double x0 = p.posX, y0 = p.posY, lean0 = p.bodyLean;

  // The projection's results stay local: a culled figure keeps its world
  // position and lean, and takes ground angle 0 and depth 1.
  double x = x0, y = y0, ground = 0, depth = 1;
  if (ProjectToRoundWorld(x0, y0, &x, &y, &ground, &depth) == 0) {
    x = x0, y = y0, ground = 0, depth = 1;
  }

  // World points the attacks and effects aim from.
  p.gunAngle = f * p.aimAngle + ground;
  double dx = 0, dy = 0;
  Turn(kHandReach * f, 0, p.gunAngle, &dx, &dy);
  p.handX = x0 + dx, p.handY = y0 + dy;
  const double reach = WornItemKind(p) == HELD_TRIPLE_GUN ? kTripleGunReach : kHandReach;
  Turn(reach * f, 0, 0.4 * p.gunAngle, &dx, &dy);
  p.reachPointX = x0 + dx, p.reachPointY = y0 + dy;
  Turn(20 * f, -72, lean0, &dx, &dy);
  gPlayerHeadX = x0 + dx, gPlayerHeadY = y0 + dy;
  Turn(-10 * f, 100, lean0, &dx, &dy);
  p.jetSmokeX = x0 + dx, p.jetSmokeY = y0 + dy;

  const double lean = ground + lean0;
  p.drawScale = p.baseScale * depth;
  if (photo) {
    // Inside the photo canvas, standing on its reference height.
    const double w = gPhotoCanvasW, h = gPhotoCanvasH;
    p.drawScale = 1.0;
    x = w * 0.5 - w * 0.08 * f;
    y = 50 * std::max(std::fabs(p.frontShinAngle), std::fabs(p.backShinAngle)) + h - 485;
  }
  ComputePlayerJointsAt(p, x, y, lean);
  const double a = p.drawAngle;

  p.jetMode = DecideJetMode(p, lean, photo);
  const int steer = JetSteer(p, a);

  // Back to front: back arm, back leg, the flame, front leg, torso, head, the
  // held item, front arm.
  DrawLowerLimb(p, true, p.backArmOn, p.backArmRegrow, p.backElbowX, p.backElbowY,
                a + f * (p.backUpperArmAngle + p.backForearmAngle));
  DrawComposed(p, PIECE_BACK_UPPER_ARM, true, p.backShoulderX, p.backShoulderY, a + f * p.backUpperArmAngle);
  DrawComposed(p, PIECE_BACK_THIGH, true, p.backHipX, p.backHipY, a + f * p.backThighAngle);
  DrawLowerLimb(p, false, p.backLegOn, p.backLegRegrow, p.backKneeX, p.backKneeY,
                a + f * (p.backThighAngle + p.backShinAngle));

  DrawJetFlame(p.jetMode, steer, p.pelvisX, p.pelvisY, a, p.baseScale != 0 ? p.drawScale / p.baseScale : 0);
  if (!photo) {
    p.jetSmokeTimer -= 1;
    if (p.jetSmokeTimer <= 0) {
      if (p.jetMode == 1 || p.jetMode == 2) ControlSmokeEffects(SMOKE_MOVE_PUFF, p.jetSmokeX, p.jetSmokeY, 1.75);
      p.jetSmokeTimer = 8 + GetRand(4);
      if (p.jetMode == 0) p.jetSmokeTimer += GetRand(15);
    }
  }

  DrawComposed(p, PIECE_FRONT_THIGH, true, p.frontHipX, p.frontHipY, a + f * p.frontThighAngle);
  DrawLowerLimb(p, false, p.frontLegOn, p.frontLegRegrow, p.frontKneeX, p.frontKneeY,
                a + f * (p.frontThighAngle + p.frontShinAngle));
  DrawComposed(p, PIECE_TORSO, true, x + p.drawOffsetX, y + p.drawOffsetY, a);

  const int head = PartSlot(gSelHead), hat = PartSlot(gSelHat), glasses = PartSlot(gSelGlasses);
  const double headScale = p.bodyScale * p.drawScale * p.previewScale;
  const double headAngle = f * p.headAngle + a - 1.2 * f * (p.bodyScale - 1);
  DrawPiece(p.headWork[head], f, p.neckX, p.neckY, p.headAnchorX[head], p.headAnchorY[head], p.headWidth[head],
            headScale, headAngle);
  DrawPiece(p.faceImage[0][FrameSlot(gPlayerFaceFrame)], f, p.neckX, p.neckY, p.faceAnchorX[0], p.faceAnchorY[0],
            p.faceWidth[0], headScale, headAngle);
  if (p.hatOn != 0) {
    DrawPiece(p.hatImage[hat], f, p.neckX, p.neckY, p.hatAnchorX[hat], p.hatAnchorY[hat], p.hatWidth[hat], headScale,
              headAngle);
  }
  if (p.glassesOn != 0) {
    DrawPiece(p.glassesImage[glasses], f, p.neckX, p.neckY, p.glassesAnchorX[glasses], p.glassesAnchorY[glasses],
              p.glassesWidth[glasses], headScale, headAngle);
  }

  const double armAngle = a + f * (p.frontUpperArmAngle + p.frontForearmAngle);
  if (p.catchFrames > 0 || p.heldItemInHand == 1) {
    double itemX = p.frontElbowX, itemY = p.frontElbowY, itemAngle = armAngle;
    if (p.catchFrames > 0) {
      // The caught item swings from where it was caught into the hand.
      if (!photo) p.catchFrames -= 1;
      const double c = p.catchFrames / static_cast<double>(kCatchFrames);
      itemX += c * (p.frontElbowX - x);
      itemY += c * (p.frontElbowY - y);
      itemAngle += c * (armAngle - gThrownItemAngle);
    }
    const int item = PartSlot(gSelHeldItem);
    DrawPiece(p.heldItemImage[item][FrameSlot(gHeldItemFrame)], f, itemX, itemY, p.heldItemAnchorX[item],
              p.heldItemAnchorY[item], p.heldItemWidth[item], p.drawScale, itemAngle);
  }
  // A photo drawn on the same tick leaves the beam as the stage drew it.
  if (WornItemKind(p) == HELD_LASER && !photo) UpdatePlayerBeam(p.beamOn);
  DrawLowerLimb(p, true, p.frontArmOn, p.frontArmRegrow, p.frontElbowX, p.frontElbowY, armAngle);
  DrawComposed(p, PIECE_FRONT_UPPER_ARM, true, p.frontShoulderX, p.frontShoulderY, a + f * p.frontUpperArmAngle);

  // A fatal hit starts the knock-down, once.
  if (p.hitFlag != 0) {
    if (gPlayerDownCount == 0 && p.hp <= 0) {
      gPlayerDownCount = 1;
      PlayPlayerVoice(p, VOICE_HARD_PAIN, 0, -1);
      if (p.heldItemInHand == 1) DropHeldItem(p, x0, y0);
    }
    p.hitFlag = 0;
  }

  // A photo drawn on the same tick shows the figure as it is, without moving it on.
  if (!photo) {
    AdvanceBurst(p.frontArmRegrow, p.frontArmOn);
    AdvanceBurst(p.backArmRegrow, p.backArmOn);
    AdvanceBurst(p.frontLegRegrow, p.frontLegOn);
    AdvanceBurst(p.backLegRegrow, p.backLegOn);
  }
}

void DrawPlayerPreview(PlayerObject& p, double s, int pose) {
  if (gDrawThisFrame != 1) return;
  const double f = pose == kPreviewFacingLeft ? -1 : 1;
  p.facing = static_cast<int>(f);
  gHeldItemFrame = 0;

  double px = pose == kPreviewFacingLeft ? gScreenCenterX + 400 * s : gScreenCenterX - 455 * s;
  double py = gScreenCenterY - 110 * s + 1000 - gScrollY;
  if (gPreviewDraw == 1) {
    const double w = gPhotoCanvasW, h = gPhotoCanvasH;
    px = w * 0.5 - w * 0.04 * f;
    py = h - 485;
    s = 1;
    p.drawScale = 1.0;
  }

  if (pose == kPreviewBackdrop) {
    DrawRotaGraph2F(static_cast<float>(gScreenCenterX - 640 * s),
                    static_cast<float>(gScreenCenterY - 360 * s + 1000 - gScrollY), 0, 0, s, 0,
                    GetImage(kBackdropGroup, kBackdropIndex), TRUE);
    return;
  }

  const int torso = PartSlot(gSelTorso), arm = PartSlot(gSelArm), leg = PartSlot(gSelLeg);
  const int head = PartSlot(gSelHead), hat = PartSlot(gSelHat), glasses = PartSlot(gSelGlasses);
  const int item = PartSlot(gSelHeldItem);
  const int mirror = f < 0 ? TRUE : FALSE;
  // Each piece upright, its anchor at an offset of the torso's points.
  auto piece = [&](int image, double ax, double ay, int width, double offX, double offY, double scale) {
    DrawRotaGraph2F(static_cast<float>(px + f * s * offX), static_cast<float>(py + s * offY),
                    MirroredAnchorX(f, ax, width), static_cast<float>(ay), scale, 0, image, TRUE, mirror);
  };
  auto composed = [&](int index, double offX, double offY) {
    const ComposedPart& part = p.composedParts[index];
    piece(part.image, part.anchorX, part.anchorY, part.width, offX, offY, s);
  };
  const double backShoulderX = p.torsoBackShoulderX[torso], backShoulderY = p.torsoBackShoulderY[torso];
  const double frontShoulderX = p.torsoFrontShoulderX[torso], frontShoulderY = p.torsoFrontShoulderY[torso];
  const double backHipX = p.torsoBackHipX[torso], backHipY = p.torsoBackHipY[torso];
  const double frontHipX = p.torsoFrontHipX[torso], frontHipY = p.torsoFrontHipY[torso];
  const double neckX = p.torsoNeckX[torso], neckY = p.torsoNeckY[torso];
  const double elbowX = p.elbowOffsetX[arm], elbowY = p.elbowOffsetY[arm];
  const double kneeX = p.kneeOffsetX[leg], kneeY = p.kneeOffsetY[leg];
  const double headScale = p.previewScale * s;

  composed(PIECE_FOREARM, backShoulderX + elbowX, backShoulderY + elbowY);
  composed(PIECE_BACK_UPPER_ARM, backShoulderX, backShoulderY);
  composed(PIECE_BACK_THIGH, backHipX, backHipY);
  composed(PIECE_SHIN, backHipX + kneeX, backHipY + kneeY);
  composed(PIECE_FRONT_THIGH, frontHipX, frontHipY);
  composed(PIECE_SHIN, frontHipX + kneeX, frontHipY + kneeY);
  composed(PIECE_TORSO, 0, 0);
  piece(p.headImage[head], p.headAnchorX[head], p.headAnchorY[head], p.headWidth[head], neckX, neckY, headScale);
  piece(p.faceImage[0][0], p.faceAnchorX[0], p.faceAnchorY[0], p.faceWidth[0], neckX, neckY, headScale);
  piece(p.hatImage[hat], p.hatAnchorX[hat], p.hatAnchorY[hat], p.hatWidth[hat], neckX, neckY, headScale);
  piece(p.glassesImage[glasses], p.glassesAnchorX[glasses], p.glassesAnchorY[glasses], p.glassesWidth[glasses], neckX,
        neckY, headScale);
  piece(p.heldItemImage[item][0], p.heldItemAnchorX[item], p.heldItemAnchorY[item], p.heldItemWidth[item],
        frontShoulderX + elbowX, frontShoulderY + elbowY, s);
  composed(PIECE_FOREARM, frontShoulderX + elbowX, frontShoulderY + elbowY);
  composed(PIECE_FRONT_UPPER_ARM, frontShoulderX, frontShoulderY);
}
