// The player's per-tick step, in a fixed order: motion and the input mirror
// first, then the camera, the exit gate, the throw window of a right quiz
// answer, the held item's charge and the action triggers; then the speed
// limits and gravity, the state handler, the pose and the ground contact.
//
// The action states read only the input mirror (the in* fields), which is
// empty while the player is knocked down, so a knocked-down player ignores all
// input. Every state change clears the six action counters, so a handler sees
// actionTimer 0 on its first tick.
#include "player/player_update.h"

#include <algorithm>
#include <cmath>

#include "core/action_input.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/air_dash_states.h"
#include "player/dash_kick_state.h"
#include "player/dive_kick_state.h"
#include "player/charged_attack_state.h"
#include "player/flash_shot_state.h"
#include "player/kick_combo.h"
#include "player/kick_state.h"
#include "player/knock_out_state.h"
#include "player/landing_shock_state.h"
#include "player/low_states.h"
#include "player/player_health.h"
#include "player/player_motion.h"
#include "player/player_pose.h"
#include "player/player_voice.h"
#include "player/turning_move_state.h"
#include "player/power_move_state.h"
#include "player/roll_states.h"
#include "player/sword_slash_state.h"
#include "player/use_item_state.h"
#include "quiz/quiz_state.h"
#include "world/burst_pool.h"
#include "world/camera_pan_shake.h"
#include "world/effect_pools.h"
#include "world/round_world.h"
#include "world/thrown_props.h"
#include "world/stage_popups.h"

int gThrowStance = STANCE_NONE;
int gThrowStanceTimer = 0;
int gGroundOffset = 0;
int gPlayerHpShown = 0;
int gAirSpecialTimer = 0;
int gLowMoveCounter = 0;
int gCoinBankCooldown = 0;
int gCrouchAtBank = 0;
int gPlayerGroundFrames = 0;
int& gItemRecallCharge = gRecallLevel;
double gCameraWobble = 0;

namespace {

// The exit gate spans these ground offsets; the gate lifts the ground line
// over one more offset at each end.
constexpr int kGateFirst = 51;
constexpr int kGateLast = 306;
constexpr int kGateLiftFirst = 50;
constexpr int kGateLiftLast = 307;
// The charging player is held between these offsets.
constexpr int kGateHoldLeft = 100;
constexpr int kGateHoldRight = 257;
constexpr int kThrowWindowTicks = 29;
constexpr int kChargedItemFrames = 16;
constexpr double kSpeedCap = 8.0;
constexpr double kSpeedCapCrossed = 5.6;  // two or more directions held
constexpr double kDashExtraSpeed = 8.0;
constexpr double kInputForce = 0.75;
constexpr double kJumpImpulse = 12.0;
constexpr double kCeilingY = -430.0;
constexpr int kInputAge = 20;  // input is ignored for the first ticks of a stage

int PartIndex(int selection) { return std::clamp(selection, 0, kPartsPerCategory - 1); }

bool BothLegs(const PlayerObject& player) { return player.frontLegOn != 0 && player.backLegOn != 0; }

bool InHand(const PlayerObject& player) { return player.heldItemInHand == 1; }

// ---- State dispatch ----

using StateHandler = void (*)(PlayerObject&);

struct StateRow {
  int first;
  int last;
  StateHandler handler;
};

// One row per action state and its handler; a number with no row runs no
// handler. The use-item state (11) is called apart, with the held item's kind.
constexpr StateRow kStateRows[] = {
    {PLAYER_CROUCH, PLAYER_CROUCH, UpdatePlayerCrouchState},
    {PLAYER_GROUND_FLIP, PLAYER_GROUND_FLIP, UpdatePlayerGroundFlipState},
    {PLAYER_SLIDE, PLAYER_SLIDE, UpdatePlayerSlideState},
    {PLAYER_AIR_DASH_FORWARD, PLAYER_AIR_DASH_FORWARD, UpdatePlayerAirDashForwardState},
    {PLAYER_AIR_DASH_BACK, PLAYER_AIR_DASH_BACK, UpdatePlayerAirDashBackState},
    {PLAYER_BURST, PLAYER_BURST, UpdatePlayerBurstState},
    {PLAYER_DIVE_KICK, PLAYER_DIVE_KICK, UpdatePlayerDiveKickState},
    {PLAYER_SPECIAL_MOVE, PLAYER_SPECIAL_MOVE, UpdatePlayerSpecialMoveState},
    {PLAYER_KICK, PLAYER_KICK, UpdatePlayerKickState},
    {PLAYER_DASH_KICK, PLAYER_DASH_KICK, UpdatePlayerDashKickState},
    {PLAYER_FLASH_SHOT, PLAYER_FLASH_SHOT, UpdatePlayerFlashShotState},
    {PLAYER_POWER_SPECIAL, PLAYER_POWER_SPECIAL_LAST, UpdatePlayerPowerSpecialState},
    {PLAYER_KNOCKED_OUT, PLAYER_KNOCKED_OUT_LAST, UpdatePlayerKnockedOutState},
    {PLAYER_RECOVER_SPIN, PLAYER_RECOVER_LAST, UpdatePlayerRecoverState},
    {PLAYER_LANDING_SHOCK, PLAYER_LANDING_SHOCK, UpdatePlayerLandingShockState},
    {PLAYER_SWORD_SPECIAL, PLAYER_SWORD_SPECIAL, UpdatePlayerSwordSpecialState},
    {PLAYER_CHARGED_ATTACK, PLAYER_CHARGED_ATTACK, UpdatePlayerChargedAttackState},
    {PLAYER_SOMERSAULT, PLAYER_SOMERSAULT, UpdatePlayerSomersaultState},
    {PLAYER_PRONE_MOVE, PLAYER_PRONE_MOVE, UpdatePlayerProneMoveState},
    {PLAYER_LYING, PLAYER_LYING, UpdatePlayerLieDownState},
};

StateHandler FindStateHandler(int state) {
  for (const StateRow& row : kStateRows) {
    if (state >= row.first && state <= row.last) return row.handler;
  }
  return nullptr;
}

void DispatchState(PlayerObject& player) {
  if (player.state == PLAYER_USE_ITEM) {
    UpdatePlayerUseEquipmentState(player, HeldItemKindOf(player));
    return;
  }
  const StateHandler handler = FindStateHandler(player.state);
  if (handler != nullptr) handler(player);
}

// ---- Steps of the tick ----

void MirrorInput(PlayerObject& player) {
  if (gPlayerDownCount > 0) {
    player.inUp = player.inDown = player.inRight = player.inLeft = 0;
    player.inUpDouble = player.inDownDouble = player.inRightDouble = player.inLeftDouble = 0;
    player.inButton6Double = player.inButton7Double = 0;
    player.inButton1 = player.inButton2 = player.inButton3 = player.inButton4 = 0;
    player.inButton5 = player.inButton6 = player.inButton7 = 0;
    player.inForwardDouble = player.inBackDouble = player.inBack = player.inForward = 0;
    return;
  }
  player.inUp = gActUp;
  player.inDown = gActDown;
  player.inRight = gActRight;
  player.inLeft = gActLeft;
  player.inUpDouble = gDoubleTapUp;
  player.inDownDouble = gDoubleTapDown;
  player.inRightDouble = gDoubleTapRight;
  player.inLeftDouble = gDoubleTapLeft;
  player.inButton6Double = gDoubleTapButton6;
  player.inButton7Double = gDoubleTapButton7;
  player.inButton1 = gActButton1;
  player.inButton2 = gActButton2;
  player.inButton3 = gActButton3;
  player.inButton4 = gActButton4;
  player.inButton5 = gActButton5;
  player.inButton6 = gActButton6;
  player.inButton7 = gActButton7;
  const bool right = player.facing == 1;
  player.inForwardDouble = (player.inRightDouble == 1 && right) || (player.inLeftDouble == 1 && !right) ? 1 : 0;
  player.inBackDouble = (player.inRightDouble == 1 && !right) || (player.inLeftDouble == 1 && right) ? 1 : 0;
  player.inBack = (player.inRight == 1 && !right) || (player.inLeft == 1 && right) ? 1 : 0;
  player.inForward = (player.inRight == 1 && right) || (player.inLeft == 1 && !right) ? 1 : 0;
}

// A high player or a focusing one is shown with less zoom; a wobble started
// by the sky swings the zoom out and back.
void UpdateZoom(const PlayerObject& player) {
  const double factor = GetPlayerAltitudeFactor(ALTITUDE_FACTOR);
  double f = factor;
  double& w = gCameraWobble;
  if (w > 0) {
    f = factor - w;
    w += 0.02;
    if (w > 0.7) w = -w;
  }
  if (w < 0) {
    f = factor + w;
    w += 0.015;
    if (w > 0) w = 0;
  }
  if (gFocusLevel > 0) f *= (35 - gFocusLevel) / 35.0;
  f = std::max(f, 0.0);
  UpdateCameraZoom(player.posY, f * 0.42 + 0.56, 0.05);
}

// The stage starts inside the gate with the charge at 150, so it runs down at
// first; holding Down inside the gate raises it until the stage ends above 150.
void UpdateExitGate(PlayerObject& player) {
  gGroundOffset = WrapGroundOffset(player.posX, gWorldWidth);
  player.atExitGate = gGroundOffset >= kGateFirst && gGroundOffset <= kGateLast && player.onGround != 0 ? 1 : 0;
  if (player.atExitGate && player.inDown && gPlayerDownCount == 0 &&
      (player.interruptFrames == 0 || player.interruptFrames > 5)) {
    gExitCharge += 1;
    if (gExitCharge == 21) {
      ShakeScreen(0.3, 0);
      ControlSoundEffect(kSoundChargeStop, 0, 1.0, 0);
    }
  } else if (gExitCharge > 0) {
    gExitCharge -= 1;
    if (gExitCharge == 20) ShakeScreen(0.2, 0);
    if (gExitCharge == 24) ControlSoundEffect(kSoundChargeStop, 0, 1.0, 0);
  }
}

void DropHeldItemFromLostArm(PlayerObject& player) {
  if (player.heldItemInHand == 1 && player.frontArmOn == 0) {
    ControlThrownProps(PROP_HELD_ITEM, player.facing, player.heldItemImage[PartIndex(gSelHeldItem)][9],
                       player.handX - 15 * player.facing, player.handY - 10, 0, 0, 0, kKeepKindMotion, 1.0);
    player.heldItemInHand = 0;
  }
}

void UpdateJumpHold(PlayerObject& player) {
  const int s = player.state;
  if (player.onGround && player.inUp && (s == PLAYER_FREE || s == PLAYER_USE_ITEM || s == PLAYER_FLASH_SHOT)) {
    player.jumpHoldFrames += 1;
  } else {
    player.jumpHoldFrames = std::min(player.jumpHoldFrames, 5);
    if (player.jumpHoldFrames > 0) player.jumpHoldFrames -= 1;
  }
}

// After eating the body swells to 1.15 with a sound, then shrinks back.
void UpdateSwell(PlayerObject& player) {
  const int phase = player.swellPhase;
  if (phase >= 1 && phase <= 3) {
    player.bodyScale += 0.017;
    if (player.bodyScale >= 1.15) {
      player.swellPhase = 4;
      const int sound = phase == 1 ? 51 + GetRand(1) : phase == 2 ? 69 : 2;
      ControlSoundEffect(sound, 0, 1.0, 0);
    }
  } else if (phase == 4) {
    player.bodyScale -= 0.01;
    if (player.bodyScale <= 1.0) {
      player.swellPhase = 0;
      player.bodyScale = 1.0;
    }
  } else {
    player.bodyScale = 1.0;
  }
}

void UpdateTalkFace(PlayerObject& player) {
  if (player.talkFace > 0) {
    player.talkFace += 1;
    if (player.talkFace >= 21) player.talkFace = 0;
  } else if (player.talkFace < 0) {
    player.talkFace -= 1;
    if (player.talkFace <= -30) player.talkFace = 0;
  }
}

void UpdateAirSpecialTimer(const PlayerObject& player) {
  if (!(player.inButton7 && player.inBack) && player.onGround) gAirSpecialTimer = -3;
  if (player.inUp && player.onGround) gAirSpecialTimer = -3;
  else if (gAirSpecialTimer <= 0) gAirSpecialTimer += 1;
}

bool CanAct(const PlayerObject& player) {
  const int s = player.state;
  const bool free = s == PLAYER_FREE || s == PLAYER_CROUCH || s == PLAYER_GROUND_FLIP || s == PLAYER_SLIDE ||
                    s == PLAYER_AIR_DASH_FORWARD || s == PLAYER_AIR_DASH_BACK || s == PLAYER_BURST ||
                    s == PLAYER_DIVE_KICK || s == PLAYER_USE_ITEM || s == PLAYER_KICK || s == PLAYER_CHARGED_ATTACK ||
                    s == PLAYER_SOMERSAULT || s == PLAYER_PRONE_MOVE;
  return free && !(player.onGround && std::fabs(player.bodyLean) > 1.9);
}

void EnterStateFromAnswer(PlayerObject& player, int state) {
  player.state = state;
  ClearPlayerActionCounters(player);
  player.stateStarted = 1;
}

// The move a right answer starts: the power special, the sword special or the flash shot.
void StartAnswerMove(PlayerObject& player, int kind, bool canAct) {
  if (!canAct) return;  // the stance waits for its timer
  if (player.leapMode > 0) {
    ChangeTapState(TAP_FORGET_BUTTON6);
    player.leapMode = 0;
  }
  if (gThrowStance == STANCE_POWER) {
    player.state = PLAYER_POWER_SPECIAL;
    gPowerGauge -= 100;
    UpdatePowerReadyPopup(POWER_POPUP_ARM, player.posX, player.posY);
  } else if (kind == HELD_SWORD && InHand(player) && gThrowStance == STANCE_CHARGED) {
    ControlSoundEffect(kSoundSwordRelease, 0, 1.0, 0);
    player.state = PLAYER_SWORD_SPECIAL;
  } else {
    player.flashSide = 1;
    player.state = PLAYER_FLASH_SHOT;
  }
  DrawStageFlash(STAGE_FLASH_START, int(player.posX), int(player.posY));
  ClearPlayerActionCounters(player);
  gThrowReady = 0;
  player.stateStarted = 1;
  gThrowStance = STANCE_NONE;
}

void UpdateThrowWindow(PlayerObject& player) {
  if (player.state == PLAYER_LYING && gThrowReady > 0) {
    // Lying down, a right answer heals instead.
    gThrowReady = 0;
    player.powerUpFrame = std::max(player.powerUpFrame, 20);
    gHealReserve = std::clamp(gHealReserve + 5, 0, std::max(gHealReserveMax, 0));
  } else if (gThrowReady > 0) {
    gThrowStance = STANCE_OPEN;
    gThrowStanceTimer = kThrowWindowTicks;
  } else {
    if (gThrowStanceTimer > 0) gThrowStanceTimer -= 1;
    if (gThrowStanceTimer == 0) gThrowStance = STANCE_NONE;
  }
  if (player.chargeFrames > kChargedItemFrames && gThrowStance == STANCE_OPEN) gThrowStance = STANCE_CHARGED;

  const bool canAct = CanAct(player);
  const int kind = HeldItemKindOf(player);
  if (gPowerGauge >= 100 && player.inBack && gThrowStance >= STANCE_OPEN) {
    gThrowStance = STANCE_POWER;
    StartAnswerMove(player, kind, canAct);
    return;
  }
  if (gThrowStance < STANCE_OPEN) return;
  if (kind == HELD_DOLL_GUN && InHand(player)) {
    // The answer loads the doll gun and fires it.
    player.itemUseCount += 1;
    gAmmoLeft = 0;
    if (canAct) EnterStateFromAnswer(player, PLAYER_USE_ITEM);
    gThrowStance = STANCE_NONE;
  } else if (kind == HELD_LASER && InHand(player) && player.state == PLAYER_USE_ITEM && player.inButton6 == 1 &&
             player.backArmOn) {
    // The back-hand blast beside the laser.
    player.actionVarC = 1;
    ControlSoundEffect(kSoundSparkleFirst + GetRand(1), 0, 1.0, 0);
    DrawStageFlash(STAGE_FLASH_START, int(player.posX), int(player.posY));
    gThrowStance = STANCE_NONE;
  } else if (kind == HELD_TOSS_GUN && InHand(player) && gThrowStance == STANCE_CHARGED) {
    player.itemUseCount += 1;
    gThrowReady = 0;
    if (canAct) EnterStateFromAnswer(player, PLAYER_USE_ITEM);
    gThrowStance = STANCE_NONE;
  } else {
    StartAnswerMove(player, kind, canAct);
  }
}

bool AnyAnswerButton() { return gActButton1 || gActButton2 || gActButton3 || gActButton4; }

// The sword charges while an answer button is held (and fast in its special);
// the toss gun charges the same way, silently.
void UpdateHeldItemCharge(PlayerObject& player) {
  if (!InHand(player)) return;
  const int kind = HeldItemKindOf(player);
  if (kind == HELD_SWORD) {
    if (player.chargeFrames > 12) gHeldItemFrame = gHeldItemFrame >= 0 && gHeldItemFrame < 3 ? gHeldItemFrame + 1 : 0;
    const bool special = player.state == PLAYER_SWORD_SPECIAL;
    if (special) {
      if (player.chargeFrames < 30) player.chargeFrames += 1;
    } else if (AnyAnswerButton()) {
      if (player.chargeFrames < 20) player.chargeFrames += 1;
    } else if (player.chargeFrames > 0) {
      player.chargeFrames -= 1;
    }
    const int c = player.chargeFrames;
    if (c <= 0) return;
    double volume;
    if (special) volume = c <= 20 ? c * 0.03 : c < 30 ? 0.6 + (c - 20) * 0.01 : 1.0;
    else volume = c < 20 ? c * 0.03 : 0.6;
    ControlSoundEffect(kSoundSwordChargeLoop, 0, volume, 1);
  } else if (kind == HELD_TOSS_GUN) {
    if (AnyAnswerButton()) {
      if (player.chargeFrames < 20) player.chargeFrames += 1;
    } else if (player.chargeFrames > 0) {
      player.chargeFrames -= 1;
    }
  }
}

void ApplyInputForces(PlayerObject& player) {
  const int s = player.state;
  const bool ground = player.onGround != 0;
  if (player.leapLanding == 0 && player.inUp == 1 && (player.jumpBlocked == 0 || !ground) &&
      (player.inButton6Double == 0 || !ground) && s != PLAYER_GROUND_FLIP && s != PLAYER_DASH_KICK &&
      (player.jumpHoldFrames <= 0 || player.jumpHoldFrames >= 5)) {
    player.velY -= kInputForce;
  }
  player.jumpBlocked = 0;
  if (player.leapLanding == 0) {
    if (player.inDown == 1) player.velY += kInputForce;
    const bool walks = s != PLAYER_PRONE_MOVE && s != PLAYER_LYING;
    const bool hops = player.legMissing != 0 && ground;
    if (player.inLeft == 1 && walks) {
      player.velX -= kInputForce;
      if (hops) player.velY -= 2.0;
    }
    if (player.inRight == 1 && walks) {
      player.velX += kInputForce;
      if (hops) player.velY -= 2.0;
    }
  }
  player.leapLanding = 0;
}

void EnterState(PlayerObject& player, int state) {
  player.state = state;
  ClearPlayerActionCounters(player);
}

void StartSpecialMove(PlayerObject& player, int phase) {
  player.subState = 0;
  player.subStateFrames = 0;
  EnterState(player, PLAYER_SPECIAL_MOVE);
  player.actionPhase = phase;
}

// Rule E: the kick on a Button-7 double tap, and the special move with Down and Back.
void KickOnDoubleTap(PlayerObject& player, int kind) {
  if (kind == HELD_SWORD && InHand(player)) {
    // Up swings upward, Down on the ground low, anything else forward.
    int variant = 0;
    if (player.inUp) variant = 1;
    else if (player.inDown && player.onGround) variant = 2;
    player.subState = 0;
    player.subStateFrames = 0;
    EnterState(player, PLAYER_KICK);
    player.actionPhase = 10;
    player.actionVarB = variant;
  } else if (player.frontArmOn || player.backArmOn) {
    player.subState = 0;
    player.subStateFrames = 0;
    EnterState(player, PLAYER_KICK);
  }
  if (player.inDown && player.inBack) {
    StartSpecialMove(player, 7);
    player.actionTimer = 0;
  }
}

// Rule F: Button 7 held: the special move from the ground or the air, then the kick combo.
void Button7Held(PlayerObject& player) {
  const int s = player.state;
  const bool ground = player.onGround != 0;
  const bool f1State = s == PLAYER_FREE || s == PLAYER_USE_ITEM || s == PLAYER_FLASH_SHOT ||
                       (s == PLAYER_SPECIAL_MOVE && player.actionPhase == 3 && player.actionTimer <= 4);
  const bool f1Sub = (player.subState <= 2 && player.subStateFrames < 6) || player.subState == 4 ||
                     player.subState == 6 || player.subState == 8;
  if (f1State && player.inBack && player.inDown && ground && player.backArmOn && f1Sub) {
    EnterState(player, PLAYER_SPECIAL_MOVE);
    player.actionPhase = 5;
  }
  const int s2 = player.state;
  const bool f2State = s2 == PLAYER_FREE || (s2 >= PLAYER_AIR_DASH_FORWARD && s2 <= PLAYER_BURST) ||
                       s2 == PLAYER_USE_ITEM || s2 == PLAYER_FLASH_SHOT;
  if (gAirSpecialTimer == 1 && f2State && player.inBack && !(player.inDown && ground) && player.specialBlocked == 0) {
    EnterState(player, PLAYER_SPECIAL_MOVE);
  }
  player.specialBlocked = 0;
  if (player.button7Lock > 0) return;
  const int s3 = player.state;
  const bool comboState =
      s3 == PLAYER_FREE || s3 == PLAYER_USE_ITEM || (s3 == PLAYER_CROUCH && player.actionTimer < 5);
  if (comboState && player.subState == 0 && player.backLegOn) {
    player.subState = 1;  // the kick combo starts
    if (s3 == PLAYER_CROUCH) player.state = PLAYER_FREE;
  }
}

// Rule G: the double taps.
void DoubleTaps(PlayerObject& player) {
  const bool ground = player.onGround != 0;
  auto sideTap = [&](bool backward) {
    const int s = player.state;
    if (backward) {
      if (!ground && s != PLAYER_SPECIAL_MOVE && s != PLAYER_KICK && s != PLAYER_AIR_DASH_BACK) {
        ChangeTapState(TAP_FORGET_UP);
        ChangeTapState(TAP_FORGET_DOWN);
        EnterState(player, PLAYER_AIR_DASH_BACK);
      }
      if (ground && player.state != PLAYER_GROUND_FLIP && player.state != PLAYER_PRONE_MOVE && BothLegs(player)) {
        EnterState(player, PLAYER_GROUND_FLIP);
      }
    } else if (!ground && s != PLAYER_SPECIAL_MOVE && s != PLAYER_KICK && s != PLAYER_AIR_DASH_FORWARD) {
      ChangeTapState(TAP_FORGET_UP);
      ChangeTapState(TAP_FORGET_DOWN);
      EnterState(player, PLAYER_AIR_DASH_FORWARD);
    }
    if (player.state == PLAYER_USE_ITEM) player.state = PLAYER_FREE;
  };
  if (player.inRightDouble) sideTap(player.facing != 1);
  if (player.inLeftDouble) sideTap(player.facing == 1);
  if (player.inUpDouble) {
    const int s = player.state;
    if (s != PLAYER_BURST && !(s == PLAYER_GROUND_FLIP && player.actionPhase < 2)) EnterState(player, PLAYER_BURST);
  }
  if (player.inDownDouble) {
    const int s = player.state;
    if (!ground) {
      if (s != PLAYER_DIVE_KICK) EnterState(player, PLAYER_DIVE_KICK);
    } else if (s == PLAYER_FREE && player.legMissing && player.subState == 0 && player.armWavePhase == 0) {
      EnterState(player, PLAYER_LYING);
    } else if (s == PLAYER_CROUCH && player.actionTimer > 8 && player.subState == 0 && player.armWavePhase == 0) {
      EnterState(player, PLAYER_SLIDE);
    }
  }
}

// Rules A-G: the first one that fires ends the step.
void ActionTriggers(PlayerObject& player) {
  if (player.crouchCooldown > 0) return;
  const int s = player.state;
  const bool ground = player.onGround != 0;
  const int kind = HeldItemKindOf(player);
  const bool freeOrItem = s == PLAYER_FREE || s == PLAYER_USE_ITEM;
  const bool anySideDouble = player.inRightDouble || player.inLeftDouble;

  // A: crouch, or the crouched aim while using the item.
  if (player.leapMode == 0 && player.inDown == 1 && ground && freeOrItem && !player.inLeft && !player.inRight &&
      BothLegs(player) && player.subState == 0 && !(player.inButton6Double && !player.inDownDouble)) {
    if (s == PLAYER_USE_ITEM && player.inButton6 == 1) {
      player.leapMode = 1;
      player.leapFrames = 0;
    } else {
      EnterState(player, PLAYER_CROUCH);
      player.squat = 70;
    }
    return;
  }
  // B: the lunge out of the crouched aim.
  if (player.inDownDouble && ground && BothLegs(player) && s == PLAYER_USE_ITEM && player.inButton6 == 1 &&
      player.leapMode == 1 && player.leapFrames > 8) {
    player.velY += 20;
    player.leapMode = 2;
    player.leapFrames = 0;
    return;
  }
  const bool itemState = s == PLAYER_FREE || s == PLAYER_AIR_DASH_FORWARD || s == PLAYER_AIR_DASH_BACK;
  // C1: use the held item (or the charged attack of a power item).
  if (kind != HELD_SWORD && player.inButton6 == 1 && itemState && !anySideDouble && InHand(player) &&
      player.interruptFrames == 0) {
    if (gPowerMode > 0) {
      if (player.subState == 0) EnterState(player, PLAYER_CHARGED_ATTACK);
    } else {
      EnterState(player, PLAYER_USE_ITEM);
    }
    return;
  }
  // C2: swing the sword.
  if (kind == HELD_SWORD && (player.chargeFrames > 0 || player.inButton6 == 1) && itemState && !anySideDouble &&
      InHand(player) && player.subState != 7 && player.interruptFrames == 0) {
    EnterState(player, PLAYER_USE_ITEM);
    return;
  }
  // D: nothing else during a leap.
  if (player.leapMode > 0) return;
  // E: the kick.
  if (player.inButton7Double && (player.inBack == 0 || player.inDown) &&
      (freeOrItem || (s == PLAYER_CROUCH && player.actionTimer < 10)) && !(anySideDouble && ground) &&
      !(player.inDown && !ground) && player.subState <= 2 && player.interruptFrames == 0) {
    KickOnDoubleTap(player, kind);
    return;
  }
  // F: Button 7 held.
  if (player.inButton7 == 1 && player.interruptFrames == 0 && gRecallLevel <= 0 &&
      (ground || player.inForwardDouble == 0)) {
    Button7Held(player);
    return;
  }
  // G: the double taps.
  if (player.stateStarted == 0 && player.interruptFrames == 0 &&
      !(s == PLAYER_USE_ITEM && player.inButton6Double && InHand(player) && !ground)) {
    DoubleTaps(player);
  }
}

void LimitSpeed(PlayerObject& player, double cap, double extra) {
  const double limit = extra + cap;
  if (player.velX > limit) player.velX -= (player.velX - limit) * 0.12 + 0.2;
  if (player.velX < -limit) player.velX += (-limit - player.velX) * 0.12 + 0.2;
  if (player.velY > cap) player.velY -= (player.velY - cap) * 0.12 + 0.2;
  if (player.velY < -cap) player.velY += (-cap - player.velY) * 0.12 + 0.2;
  player.velX -= player.velX * 0.03;        // drag
  player.velY -= (player.velY - 8) * 0.03;  // gravity: the fall tends to 8
  if (player.spin > 0) player.spin -= player.spin * 0.03 + 0.03;
  else if (player.spin < 0) player.spin += 0.03 - player.spin * 0.03;
  if (player.spin > -0.1 && player.spin < 0.1) player.spin = 0;
}

void CountKnockDown(PlayerObject& player) {
  if (gPlayerDownCount <= 0) return;
  gPlayerDownCount += 1;
  if (gPlayerDownCount == 3) {
    ControlBurstEffects(BURST_START, 1, player.posX, player.posY, 1.7);
  } else if (gPlayerDownCount == 15) {
    ControlBurstEffects(BURST_START, 1, player.posX, player.posY, 1.2);
    ControlSmokeEffects(SMOKE_SPARK_DUST, player.posX, player.posY, 3.5);
  } else if (gPlayerDownCount == 23) {
    ControlBurstEffects(BURST_START, 1, player.posX, player.posY, 1.0);
    ControlBurstEffects(BURST_START, 0, player.posX, player.posY, 1.0);
  }
}

// The height the worn shoes lift the body; a regrown leg wears no shoe.
int FootLift(const PlayerObject& player) {
  if (player.legMissing) return 0;
  const int shoe = player.itemParam[1][PartIndex(gSelShoes)];
  const int regrown = (player.frontLegRegrow > 0 ? 1 : 0) + (player.backLegRegrow > 0 ? 1 : 0);
  if (regrown == 2) return 0;
  return regrown == 1 ? shoe / 2 : shoe;
}

// The scale of the body's height over the ground; a one-legged body stands
// differently in each move.
double GroundScale(const PlayerObject& player) {
  const double g = player.drawScale * 2.63 / player.baseScale;
  if (!player.legMissing || gPlayerDownCount != 0 || player.state == PLAYER_LYING) return g;
  const double d = player.drawScale;
  switch (player.state) {
    case PLAYER_SLIDE: return d * 2.8;
    case PLAYER_SPECIAL_MOVE:
      if (player.actionPhase <= 4) return d * 1.25;
      if (player.actionPhase <= 6) return d * 2.0;
      if (player.actionPhase <= 8) return d * 2.2;
      return g;
    case PLAYER_KICK: return d * 1.85;
    default: return d * 1.55;
  }
}

void Land(PlayerObject& player) {
  if (player.state != PLAYER_DASH_KICK) ChangeTapState(TAP_FORGET_DOWN);
  ShakeScreen(0.5, 0);
  if (player.state != PLAYER_DASH_KICK) ControlSmokeEffects(SMOKE_LANDING_DUST, player.posX, gGroundY, 4.0);
  if (player.age > 50) ControlSoundEffect(kSoundStepHard, 0, 1.0, 0);
  player.squat = -110;
  player.velY += 1;
  player.onGround = 1;
  if (player.legMissing) player.velX += player.facing * (std::fabs(player.bodyLean) > 0.3 ? 13 : 23);
}

void GroundContact(PlayerObject& player, double extra) {
  player.footLift = FootLift(player);
  if (player.posY < kCeilingY) {
    if (player.velY < 0) player.velY *= 0.55;
    player.velY -= (player.posY - kCeilingY) / 100;
  }
  player.inUpDouble = 0;  // an Up double tap is used once

  const double g = GroundScale(player);
  const bool inGateLift = gGroundOffset >= kGateLiftFirst && gGroundOffset <= kGateLiftLast;
  const double gateLift = inGateLift ? std::max(gExitCharge - 30, 0) * 2.0 : 0.0;
  const double standY = gGroundY - (player.footLift + 116) * g;
  const double line = std::fabs(player.squat * 0.15 * g) + standY + gateLift + extra * 1.5;
  if (player.posY > line) {
    if (gateLift > 0) {
      // The charging player is held inside the gate.
      double d = 0;
      if (gGroundOffset < kGateHoldLeft) d = kGateHoldLeft - gGroundOffset;
      else if (gGroundOffset > kGateHoldRight) d = kGateHoldRight - gGroundOffset;
      player.velX += d * 0.05;
      player.posX += d * 0.25;
    }
    player.posY += (line - player.posY) / 5;
    if (player.velY > 0) player.velY *= 0.5;
    if (player.onGround == 0) Land(player);
  }
  if (player.posY < standY && player.onGround == 1) {
    player.onGround = 0;
    if (player.inUp == 1) player.velY -= kJumpImpulse;
  }
}

// Ticks in a row spent on the ground sliding, pushing along on the back or
// lying; the tutorial waits for them.
void CountGroundFrames(const PlayerObject& player) {
  const int s = player.state;
  const bool low = s == PLAYER_SLIDE || s == PLAYER_PRONE_MOVE || s == PLAYER_LYING;
  gPlayerGroundFrames = low && player.onGround ? std::min(gPlayerGroundFrames + 1, 10000) : 0;
}

void UpdateTail(PlayerObject& player) {
  gPlayerX = int(player.posX);
  gPlayerY = int(player.posY);
  if (player.state != PLAYER_SPECIAL_MOVE) player.drawOffsetY = std::max(player.drawOffsetY - 5, 0.0);
  if (!(player.state == PLAYER_FREE && player.onGround)) player.drawOffsetX -= player.drawOffsetX * 0.1;
  if (player.interruptFrames > 0) player.interruptFrames += 1;
  else if (player.knockTimer > 0) player.knockTimer -= 1;
  if (player.interruptFrames >= 15) player.interruptFrames = 0;
  if (player.button7Lock > 0) {
    player.button7Lock -= 1;
    if (player.inButton7 == 0) player.button7Lock = 0;
  }
  if ((player.legMissing || gPlayerDownCount > 0) && player.onGround) player.velX *= 0.9;
  // The view leads 300 px ahead of the facing side.
  gCameraX += (player.facing * 300 + player.posX - kViewCentreOffset - gCameraX) * 0.02;
  // Using an ordinary item slows the quiz's answer charge.
  const bool usingItem = gActButton6 && HeldItemKindOf(player) != HELD_SWORD && gPowerMode <= 0 && InHand(player);
  gAnswerChargeRate = usingItem ? 10 : 17;
  player.actionTimer += 1;
  player.age += 1;
}

}  // namespace

void ClearThrowStance() {
  gThrowStance = STANCE_NONE;
  gThrowStanceTimer = 0;
}

int WrapGroundOffset(double posX, int width) {
  if (width <= 0 || !std::isfinite(posX)) return 0;
  double m = std::fmod(std::floor(posX), double(width));
  if (m < 0) m += width;
  const int offset = int(m);
  return offset >= width ? 0 : offset;
}

int HeldItemKindOf(const PlayerObject& player) { return player.itemParam[0][PartIndex(gSelHeldItem)]; }

void UpdatePlayer(PlayerObject& player) {
  // 1-3: the start of the tick and the body's motion.
  gCrouchAtBank = 0;
  player.beamOn = 0;
  if (player.chargeFrames > kChargedItemFrames) {
    DrawChargeMarker(CHARGE_MARKER_SPEND, 0, 0);
  }
  UpdatePowerUpEffect(player);
  player.invulnerable = 0;
  if (player.state != PLAYER_CROUCH && player.state != PLAYER_SLIDE && player.state != PLAYER_PRONE_MOVE) {
    gLowMoveCounter = 0;
  }
  player.posX += player.velX;
  player.posY += player.velY;
  player.legMissing = BothLegs(player) ? 0 : 1;

  // 4-11: input, camera, gate, held item, hype, jump hold, limbs, swell.
  MirrorInput(player);
  UpdateZoom(player);
  UpdateExitGate(player);
  DropHeldItemFromLostArm(player);
  UpdatePlayerHypeMeter(player, HYPE_METER_TICK);
  UpdateJumpHold(player);
  UpdateLimbRegrowth(player);
  if (HeldItemKindOf(player) != HELD_SWORD) gHeldItemFrame = 0;
  gButton7HeldFrames = player.inButton7 ? gButton7HeldFrames + 1 : 0;
  if (gCoinBankCooldown > 0) gCoinBankCooldown -= 1;
  gPlayerHpShown = std::max(player.hp, 0);
  UpdateSwell(player);

  // 12-16: face, talk, aim, air special, push and the speed cap.
  UpdatePlayerFace(player);
  UpdateTalkFace(player);
  if ((player.inButton6Double == 0 && player.state != PLAYER_USE_ITEM) || player.leapMode > 0) {
    if (player.aimAngle > 0) player.aimAngle = std::max(player.aimAngle - 0.1, 0.0);
    else if (player.aimAngle < 0) player.aimAngle = std::min(player.aimAngle + 0.1, 0.0);
  }
  UpdateAirSpecialTimer(player);
  ApplyPlayerPush(player, 0, 0);
  const int directions = (player.inUp != 0) + (player.inRight != 0) + (player.inDown != 0) + (player.inLeft != 0);
  const double cap = directions >= 2 ? kSpeedCapCrossed : kSpeedCap;

  // 17-21: the throw window, the held item's charge, the knock-down, input.
  UpdateThrowWindow(player);
  UpdateHeldItemCharge(player);
  if (gPlayerDownCount > 0 && player.state != PLAYER_KNOCKED_OUT) {
    ControlSoundEffect(kSoundGroanFirst, 0, 1.0, 0);
    EnterState(player, PLAYER_KNOCKED_OUT);
  }
  if (player.crouchCooldown > 0) player.crouchCooldown -= 1;
  if (gPlayerDownCount == 0 && player.age > kInputAge) {
    ApplyInputForces(player);
    ActionTriggers(player);
  }

  // 22-25: speed limits and gravity, the knock-down count, the state, the pose.
  player.stateStarted = 0;
  const bool dashTowardFacing =
      (player.inRightDouble == 1 && player.facing == 1) || (player.inLeftDouble == 1 && player.facing != 1);
  const double extra = dashTowardFacing && player.onGround ? kDashExtraSpeed : 0.0;
  LimitSpeed(player, cap, extra);
  CountKnockDown(player);
  DispatchState(player);
  UpdatePlayerKickCombo(player);
  UpdatePlayerPose(player);

  // 26: the ground and the tail.
  GroundContact(player, extra);
  CountGroundFrames(player);
  UpdateTail(player);
}
