// The kick state (12). The unarmed combo steps back, lunges and throws two
// strikes, each leaving a short-lived attack box ahead of the figure; an item
// that is no weapon is dropped first so the hands are free. With a sword in
// the hand the state is a sword strike instead: a wind-up, a dash along the
// aim, and two sword boxes along the blade (forward, upward or low).
#include "player/kick_state.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "player/kick_combo.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "player/player_voice.h"

// The sword strike's shared values: the wind-up or the preset writes them, and the strike and its
// swing only read them. Wherever gKickFromGround becomes 1.0 both angles are set to 0 as well, so
// a grounded strike runs level. Code that sets one of the three must keep that pairing. The
// unarmed combo does not use them.
double gKickAim = 0;
double gKickAngle = 0;
double gKickFromGround = 0;

namespace {

constexpr int kFootstepSound = 40;
constexpr int kSecondStepSound = 42;
constexpr int kKickSound = 45;
// Sub-kinds for the attack boxes: the sword swing uses the first, and the combo picks between the
// other two by whether an armed item is in the hand.
constexpr int kSwordBox = 10;
constexpr int kArmedBox = 6;
constexpr int kBareBox = 0;

void Sound(int id) { ControlSoundEffect(id, 0, 1.0, 0); }

// Only the value 1 counts as in hand. The item's kind is tested separately, so code that needs
// both must ask for both.
bool InHand(const PlayerObject& p) { return p.heldItemInHand == 1; }

int HeldImage(const PlayerObject& p, int frame) {
  // The selection is clamped before it indexes the table, so -1 reads entry 0. The frame is not
  // clamped and must be valid for the row.
  return p.heldItemImage[std::clamp(gSelHeldItem, 0, kPartsPerCategory - 1)][frame];
}

// Ends the combo's recovery and any unexpected phase. Since it changes the state, Combo has to
// look at the state again before it spawns boxes.
void EndKickState(PlayerObject& p) {
  p.state = PLAYER_FREE;
  ClearPlayerActionCounters(p);
  p.squat = -20;
  p.swayDir = p.facing;
}

// ---- The unarmed combo ----

// The kind-4 item (the laser) keeps the hand on its grip: a pose of its own.
void LaserArms(PlayerObject& p) {
  switch (p.actionPhase) {
    // Arrival of the front forearm alone ends this phase, and the timer ends it after tick 5 even
    // if the joint is still on its way.
    case 1: {
      EaseJoint(p.backUpperArmAngle, 0.4, 0.3, 0.02);
      EaseJoint(p.backForearmAngle, 0.4, -2.0, 0.02);
      EaseJoint(p.frontUpperArmAngle, 0.4, 0.3, 0.02);
      const int done = EaseJoint(p.frontForearmAngle, 0.4, -2.0, 0.02);
      if (done || p.actionTimer > 5) {
        p.actionPhase = 2;
        p.actionTimer = 0;
      }
      break;
    }
    case 2: {
      // Each call adds to the count when its joint has arrived, so three of the four arm joints
      // are enough to go on.
      const int n = EaseJoint(p.frontUpperArmAngle, 0.4, -1.4, 0.01) + EaseJoint(p.frontForearmAngle, 0.4, -0.3, 0.01) +
                    EaseJoint(p.backForearmAngle, 0.4, -0.1, 0.01) + EaseJoint(p.backUpperArmAngle, 0.4, -1.6, 0.01);
      if (n >= 3) {
        p.actionPhase = 3;
        ChangeTapState(TAP_FORGET_BUTTON7);
      }
      break;
    }
    case 3: {
      const int a = EaseJoint(p.backForearmAngle, 0.1, -0.9, 0.02);
      const int b = EaseJoint(p.backUpperArmAngle, 0.1, -0.4, 0.02);
      EaseJoint(p.frontUpperArmAngle, 0.1, -0.4, 0.02);
      EaseJoint(p.frontForearmAngle, 0.1, -0.9, 0.02);
      // One arrived back-arm joint is enough to end the state; the front arm may still be moving.
      if (a || b) EndKickState(p);
      break;
    }
    default: break;
  }
}

// The end of the second strike: a Button-7 double tap still held chains on.
void ChainAfterSecondStrike(PlayerObject& p) {
  // Runs once the second strike's pose is done. A chain needs the back arm and the double tap: on
  // the ground with no direction held it enters the special move at phase 6, otherwise the player
  // goes free with the extra push. Without a chain the tap is forgotten and phase 3 lowers the
  // arms.
  const int f = p.facing;
  if (p.backArmOn && p.inButton7Double) {
    ClearPlayerActionCounters(p);
    p.velX += 10.5 * f;
    if (p.onGround && !p.inUp && !p.inDown && !p.inLeft && !p.inRight) {
      p.state = PLAYER_SPECIAL_MOVE;
      // Written after the counters are cleared, so that the clear cannot undo the starting phase.
      p.actionPhase = 6;
    } else {
      ChangeTapState(TAP_FORGET_BUTTON7);
      p.state = PLAYER_FREE;
    }
    return;
  }
  ChangeTapState(TAP_FORGET_BUTTON7);
  p.actionPhase = 3;
}

// With the back arm present, the front arm strikes in phase 1 and the back arm in phase 2. Without
// it the roles are mirrored, so the front arm makes the phase 2 strike. Only the joint whose
// result goes into done moves the phase on.
void BareArms(PlayerObject& p) {
  const int f = p.facing;
  const bool back = p.backArmOn != 0;
  switch (p.actionPhase) {
    case 1: {
      int done;
      if (back) {
        EaseJoint(p.backUpperArmAngle, 0.2, 0.2, 0.001);
        EaseJoint(p.backForearmAngle, 0.2, -2.0, 0.01);
        EaseJoint(p.frontForearmAngle, 0.6, 0, 0.01);
        // The flag scales the target: with frontArmOn at 0 the shoulder eases to 0 instead of
        // swinging to -2.1.
        done = EaseJoint(p.frontUpperArmAngle, 0.5, -2.1 * p.frontArmOn, 0.01);
      } else {
        EaseJoint(p.frontUpperArmAngle, 0.2, 0.2, 0.001);
        EaseJoint(p.frontForearmAngle, 0.2, -2.0, 0.01);
        EaseJoint(p.backForearmAngle, 0.6, 0, 0.01);
        done = EaseJoint(p.backUpperArmAngle, 0.5, -0.1, 0.01);
      }
      if (done) {
        p.actionPhase = 2;
        p.actionTimer = 0;
        // Zeroing the timer matters as much as the push: the lunge at ticks 1 to 3 and the second
        // strike's box at tick 1 both count from here.
        p.velX += 15.5 * f;
      }
      break;
    }
    case 2: {
      int done;
      if (back) {
        EaseJoint(p.frontUpperArmAngle, 0.2, 0.2, 0.01);
        EaseJoint(p.frontForearmAngle, 0.2, -2.3, 0.01);
        EaseJoint(p.backUpperArmAngle, 0.3, -2.0, 0.01);
        done = EaseJoint(p.backForearmAngle, 0.4, 0.1, 0.01);
      } else {
        EaseJoint(p.backUpperArmAngle, 0.2, 0.2, 0.01);
        EaseJoint(p.backForearmAngle, 0.2, -2.3, 0.01);
        EaseJoint(p.frontUpperArmAngle, 0.3, -2.0, 0.01);
        done = EaseJoint(p.frontForearmAngle, 0.4, 0.1, 0.01);
      }
      // Both conditions are needed: a pose reached early is held until the timer passes 6, which
      // leaves time for the lunge and the box.
      if (done && p.actionTimer > 6) ChainAfterSecondStrike(p);
      break;
    }
    case 3: {
      int a, b;
      if (back) {
        EaseJoint(p.frontUpperArmAngle, 0.08, 0.2, 0.005);
        EaseJoint(p.frontForearmAngle, 0.08, -0.2, 0.005);
        a = EaseJoint(p.backForearmAngle, 0.2, -1.9, 0.01);
        b = EaseJoint(p.backUpperArmAngle, 0.1, 0.1, 0.01);
      } else {
        EaseJoint(p.backUpperArmAngle, 0.08, 0.2, 0.005);
        EaseJoint(p.backForearmAngle, 0.08, -0.2, 0.005);
        a = EaseJoint(p.frontForearmAngle, 0.2, -1.9, 0.01);
        b = EaseJoint(p.frontUpperArmAngle, 0.1, 0.1, 0.01);
      }
      if (a || b) EndKickState(p);
      break;
    }
    default: break;
  }
}

void LaserBoxes(PlayerObject& p) {
  const int f = p.facing;
  // Both boxes leave on the same tick, one low and one high. Each adds three quarters of the
  // player's speed: facing right at velX 20, they fly at 15 + 15 = 30 and 24 + 15 = 39.
  if (p.actionPhase == 1 && p.actionTimer == 2) {
    SpawnPlayerAttackBox(p.posX + 120.0 * f, p.posY + 150, kArmedBox, 0, 15.0 * f + 0.75 * p.velX, -32);
    SpawnPlayerAttackBox(p.posX + 100.0 * f, p.posY - 30, kArmedBox, 0, 24.0 * f + 0.75 * p.velX, -2);
  }
}

void BareBoxes(PlayerObject& p, bool armedInHand) {
  const int f = p.facing;
  // The first strike's box needs both arms. With one arm gone only the second strike leaves a box.
  if (p.actionPhase == 1 && p.actionTimer == 1 && p.frontArmOn && p.backArmOn) {
    if (armedInHand) {
      SpawnPlayerAttackBox(p.posX + 120.0 * f, p.posY + 150, kArmedBox, 0, 15.0 * f + 0.75 * p.velX, -32);
    } else {
      SpawnPlayerAttackBox(p.posX + 100.0 * f, p.posY + 150, kBareBox, 0, 15.0 * f + 0.75 * p.velX, -32);
    }
  } else if (p.actionPhase == 2 && p.actionTimer == 1) {
    if (armedInHand) {
      SpawnPlayerAttackBox(p.posX + 100.0 * f, p.posY - 30, kArmedBox, 0, 24.0 * f + 0.75 * p.velX, -2);
    } else {
      // A strike without the back arm sends its box out slower, at 20 instead of 24 before the
      // player's own speed is added.
      const double speed = p.backArmOn ? 24.0 : 20.0;
      SpawnPlayerAttackBox(p.posX + 100.0 * f, p.posY - 20, kBareBox, 0, speed * f + 0.75 * p.velX, -2);
    }
  }
}

void Combo(PlayerObject& p) {
  const int f = p.facing;
  const bool armed = KickStrikeArmed(p);
  // 1: an item that is no weapon leaves the hand (tried again while no slot is free).
  if (p.actionPhase == 0 && InHand(p) && !armed) {
    // On the state's first tick this comes before the step back, so the item takes the speed the
    // player arrived with: facing right at velX 10 it leaves at 0.4 * 10 - 1 = 3. The hand is
    // emptied only when a slot was found, so a full pool does not lose the item.
    const int slot = ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_THROWN_ITEM, p.handX - 20.0 * f, p.handY + 70,
                                   HeldImage(p, 9), 0, 0.4 * p.velX - f, 0.5 * p.velY + 8, f);
    if (slot >= 0) p.heldItemInHand = 0;
  }
  // 2: the step back, then the lunge.
  if (p.actionPhase == 0 && p.actionTimer == 0) p.velX -= 5.5 * f;
  // The lunge adds up to 9 over three ticks. The brake below works in every combo phase from tick
  // 4, keeping 80 percent a tick, so 10 becomes 8 and then 6.4.
  if (p.actionPhase == 2 && p.actionTimer >= 1 && p.actionTimer <= 3) p.velX += 3.0 * f;
  if (p.actionTimer >= 4) p.velX *= 0.8;
  // 3, 4: crouch into it and lean the drawing forward.
  p.squat += (100 - p.squat) * 0.25;
  if (p.actionPhase <= 1 || (p.actionPhase == 2 && p.actionTimer < 5)) {
    // From 0 the drawing reaches its limits of 50 down in five ticks and 80 ahead in four. The
    // sideways limit needs a branch because its sign follows the facing.
    p.drawOffsetY = std::min(p.drawOffsetY + 10, 50.0);
    p.drawOffsetX = f == 1 ? std::min(p.drawOffsetX + 20, 80.0) : std::max(p.drawOffsetX - 20, -80.0);
  }
  // 5: legs and lean.
  if (p.actionPhase <= 1) {
    EaseJoint(p.bodyLean, 0.1, 0, 0.01);
    EaseJoint(p.frontThighAngle, 0.15, -0.7, 0.01);
    EaseJoint(p.frontShinAngle, 0.15, 1.5, 0.01);
  } else {
    // The lean is signed by screen side, so its target is multiplied by the facing. The limb
    // angles are the same for both facings.
    EaseJoint(p.bodyLean, 0.05, 0.22 * f, 0.01);
    EaseJoint(p.frontThighAngle, 0.1, -0.3, 0.01);
    EaseJoint(p.frontShinAngle, 0.1, 0.6, 0.01);
  }
  EaseJoint(p.backThighAngle, 0.2, -1.0, 0.01);
  EaseJoint(p.backShinAngle, 0.2, 0.9, 0.01);
  // 6: arms; the phase changes happen here.
  const bool laser = InHand(p) && HeldItemKindOf(p) == HELD_LASER;
  // A special gun makes the strike armed even with empty hands, so the hand is tested too; without
  // an item in it the bare boxes are used.
  const bool armedInHand = armed && InHand(p);
  if (p.actionPhase == 0) {
    EaseJoint(p.backUpperArmAngle, 0.1, -0.2, 0.001);
    EaseJoint(p.backForearmAngle, 0.1, -0.1, 0.01);
    EaseJoint(p.frontForearmAngle, 0.2, -0.2, 0.01);
    // The front shoulder reaching 0 starts the first strike. The timer restarts so that the boxes'
    // tick tests count from the strike and not from the step back.
    if (EaseJoint(p.frontUpperArmAngle, 0.3, 0, 0.01)) {
      p.actionPhase = 1;
      p.actionTimer = 0;
      if (p.onGround) Sound(kFootstepSound);
      Sound(kKickSound);
    }
  } else if (laser) {
    LaserArms(p);
  } else {
    BareArms(p);
  }
  // 7: head.
  EaseJoint(p.headAngle, 0.1, 0, 0.001);
  // 8: the strikes' boxes.
  if (p.state != PLAYER_KICK) return;
  // Reached only while the kick still runs, because the arms above may have ended it or chained
  // on. They also run first so that a phase change is seen here with its timer already at 0.
  if (laser) LaserBoxes(p);
  else BareBoxes(p, armedInHand);
}

// ---- The sword strike ----

void SwordPresetFromSpecial(PlayerObject& p) {
  // Sets the wound-up pose at once instead of easing into it. The lean of -0.45 times the facing
  // is where a grounded wind-up ends, since gKickAngle is 0 there.
  p.frontUpperArmAngle = p.backUpperArmAngle = -0.2;
  p.frontForearmAngle = p.backForearmAngle = -3.1;
  p.bodyLean = -0.45 * p.facing;
  gKickAngle = gKickAim = 0;
  p.actionVarA = 0;
  gKickFromGround = 1.0;
  ChangeTapState(TAP_FORGET_BUTTON7);
  p.actionPhase = 11;
}

void SwordWindUp(PlayerObject& p) {
  const int f = p.facing;
  p.stateStarted = 1;
  p.jumpBlocked = 1;
  p.actionVarC = 0;
  if (p.actionTimer == 0) {
    // In the air half the lean becomes the aim. Facing right with a lean of 0.4, the aim is 0.2
    // and the dash angle 0.65; the wind-up then eases the lean to 0.65 - 0.45 = 0.2, the aim
    // itself.
    gKickAim = std::clamp(p.bodyLean * 0.5, -1.0, 1.0);
    gKickAngle = 0.45 * f + gKickAim;
    if (p.onGround) gKickAim = gKickAngle = 0;
    p.actionVarA = 0;
    gKickFromGround = p.onGround ? 1.0 : 0.0;
    ChangeTapState(TAP_FORGET_BUTTON7);
  }
  // These copies hold for the pushes of this tick. A landing below changes the globals, which the
  // lean target and the legs read again, so the pose turns grounded at once and the steps only on
  // the next tick.
  const double a = gKickAngle;
  const bool grounded = gKickFromGround == 1.0;
  if (grounded) {
    p.velY += 1;
    p.squat += (130 - p.squat) * 0.25;
    if (p.actionTimer == 2) Sound(kFootstepSound);
    if (p.actionTimer < 5) {
      // A small step back, or forward into the low strike.
      const double s = p.actionVarB == 2 ? 2.0 * f : -2.0 * f;
      p.velX += s * std::cos(a);
      p.velY += s * std::sin(a);
    }
  } else {
    p.squat = std::fabs(p.bodyLean) * 130;
    if (p.actionTimer < 5) {
      // Pushes the figure down, at right angles to the dash angle; the airborne strike later
      // pushes the opposite way along the same line.
      p.velX += 3 * -std::sin(a);
      p.velY += 3 * std::cos(a);
    }
    if (p.onGround) {
      // Landed during the wind-up: the strike goes on as a grounded one.
      gKickFromGround = 1.0;
      gKickAngle = gKickAim = 0;
    }
  }
  // The approach call must stay first in the condition, because it also moves the lean. Behind the
  // timer test it would not run until tick 9.
  if (ApproachValueWithin(&p.bodyLean, 0.1, 0.1, gKickAngle - 0.45 * f, 0.02) && p.actionTimer > 8) {
    p.headAngle = 0.2;
    p.velX += 30.0 * f;
    p.actionTimer = 0;
    // actionVarB picks the strike: 1 is upward, 2 is low, anything else is forward. The timer is
    // zeroed with it because the strike's dash waits for tick 1.
    p.actionPhase = p.actionVarB == 1 ? 12 : p.actionVarB == 2 ? 13 : 11;
  }
  const bool low = p.actionVarB == 2;
  EaseJoint(p.headAngle, 0.1, 0.2, 0.02);
  EaseJoint(p.backUpperArmAngle, 0.2, -0.2, 0.02);
  EaseJoint(p.backForearmAngle, 0.2, -2.7, 0.02);
  EaseJoint(p.frontUpperArmAngle, 0.2, -0.2, 0.02);
  EaseJoint(p.frontForearmAngle, 0.2, -2.4, 0.02);
  if (gKickFromGround == 1.0) {
    EaseJoint(p.frontThighAngle, 0.04, low ? -0.2 : -0.6, 0.025);
    EaseJoint(p.frontShinAngle, 0.04, low ? 1.1 : 1.4, 0.025);
    EaseJoint(p.backThighAngle, 0.1, -0.1, 0.03);
    EaseJoint(p.backShinAngle, 0.08, 1.6, 0.03);
  } else {
    EaseJoint(p.frontThighAngle, 0.04, -1.3, 0.025);
    EaseJoint(p.frontShinAngle, 0.04, 1.8, 0.025);
    EaseJoint(p.backThighAngle, 0.1, -1.2, 0.03);
    EaseJoint(p.backShinAngle, 0.08, 2.0, 0.03);
  }
}

// Two box positions relative to the body, before the aim turns them. A negative oy lies above the
// body's position, as y grows downward.
struct SwordBoxes {
  int variant;
  double ox1, oy1, ox2, oy2;  // ox in facing units
};

void SwordSwing(PlayerObject& p) {
  const int f = p.facing;
  const int phase = p.actionPhase;
  const double b = gKickAim;
  p.headAngle = 0.2;
  if (PlayPlayerVoice(p, VOICE_ATTACK, 1, -1) == 1) p.talkFace = 1;
  Sound(kKickSound);
  // The flight angle tilts from the aim up for phase 12 and down otherwise. With aim 0, facing
  // right and standing still, the upward box flies at about (11.1, -11.5) and the others at (15.3,
  // 4.7). Multiplying by the facing mirrors this to the left.
  const double c = phase == 12 ? b - 0.8 * f : b + 0.3 * f;
  const double vx = 16.0 * f * std::cos(c) + p.velX;
  const double vy = 16.0 * f * std::sin(c) + p.velY;
  SwordBoxes boxes{3, 0, -90, 0, 0};
  if (phase == 12) boxes = {2, -6, -130, -6, -40};
  if (phase == 13) boxes = {3, 0, -60, 0, 30};
  const double cb = std::cos(b), sb = std::sin(b);
  auto place = [&](double ox, double oy) {
    ox *= f;
    // The offset is turned by the aim and moved ahead by one tick of the player's velocity, so the
    // box starts where the body is about to be.
    const double x = p.posX + p.velX + ox * cb - oy * sb;
    const double y = p.posY + p.velY + ox * sb + oy * cb;
    ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_ATTACK_BOX, x, y, kSwordBox, boxes.variant, vx, vy, -2);
  };
  place(boxes.ox1, boxes.oy1);
  place(boxes.ox2, boxes.oy2);
}

void SwordStrike(PlayerObject& p) {
  const int f = p.facing;
  const int phase = p.actionPhase;
  const bool grounded = gKickFromGround == 1.0;
  const double a = gKickAngle;
  p.stateStarted = 1;
  p.jumpBlocked = 1;
  // 1: body.
  if (phase == 13) {
    p.velY += 2.5;
    p.squat += (240 - p.squat) * 0.5;
  } else if (grounded) {
    p.velY += 1;
    p.squat += (130 - p.squat) * 0.25;
  } else {
    p.squat = std::fabs(p.bodyLean) * 160 + 55;
  }
  // 2: brake.
  if (p.actionTimer > 10) p.velX *= 0.5;
  else if (p.actionTimer >= 3) p.velX *= 0.75;
  // 3: steps.
  if (phase == 13 || grounded) {
    if (p.actionTimer == 2) Sound(kFootstepSound);
    if (p.actionTimer == 8) Sound(kSecondStepSound);
  }
  // 4, 5: the dash and the swing.
  if (p.actionTimer == 1) {
    // The low strike dashes like a grounded one even from the air. A strike that began in the air
    // but has touched down by this tick gets neither push.
    if (grounded || phase == 13) {
      p.velX += 23.0 * f * std::cos(a);
      p.velY += 23.0 * f * std::sin(a);
    } else if (!p.onGround) {
      const double k = phase == 12 ? 20.0 : 10.0;
      p.velX += k * std::sin(a);
      p.velY += k * -std::cos(a);
    }
    // Comes after the dash because the boxes take their position and speed from the velocity it
    // has just raised. With nothing in the hand there is no swing and no box.
    if (InHand(p)) SwordSwing(p);
  }
  // 6: lean and head.
  const bool held = p.actionVarA <= 4;  // the swing pose is still held
  if (phase == 13) {
    EaseJoint(p.bodyLean, 0.12, 0.15 * f, 0.001);
    EaseJoint(p.headAngle, 0.05, -0.15, 0.001);
  } else {
    if (grounded) EaseJoint(p.bodyLean, 0.1, a + 0.1 * f, 0.02);
    else if (held) EaseJoint(p.bodyLean, 0.1, a - 0.1 * f, 0.02);
    else EaseJoint(p.bodyLean, 0.15, a - 0.3 * f, 0.005);
    EaseJoint(p.headAngle, 0.1, 0, 0.02);
  }
  // 7: arms.
  const double r = held ? 0.2 : 0.15, m = held ? 0.02 : 0.005;
  const bool up = phase == 12;
  if (p.backArmOn) {
    if (held) {
      EaseJoint(p.backUpperArmAngle, r, up ? -1.8 : -1.4, m);
      EaseJoint(p.backForearmAngle, r, up ? -0.9 : -0.2, m);
    } else {
      EaseJoint(p.backUpperArmAngle, r, up ? -2.0 : -1.6, m);
      EaseJoint(p.backForearmAngle, r, up ? -0.6 : 0.0, m);
    }
  } else {
    EaseJoint(p.backUpperArmAngle, 0.05, 0.2, 0.02);
    EaseJoint(p.backForearmAngle, 0.2, up ? -0.6 : 0.0, 0.02);
  }
  int fa, fb;
  if (up) {
    fa = EaseJoint(p.frontUpperArmAngle, r, held ? -1.9 : -2.1, m);
    fb = EaseJoint(p.frontForearmAngle, r, held ? -0.3 : 0.0, m);
  } else {
    fb = EaseJoint(p.frontForearmAngle, r, held ? -0.5 : -0.3, m);
    fa = EaseJoint(p.frontUpperArmAngle, r, held ? -0.8 : -1.0, m);
  }
  // Ticks with both front arm joints in place are counted. After five the pose is no longer held
  // and the arms ease on to a second set of targets; reaching those after tick 20 ends the strike.
  if (fa && fb) {
    if (held) {
      p.actionVarA += 1;
    } else if (p.actionTimer > 20) {
      ClearPlayerActionCounters(p);
      // Uses the phase read at the top of the tick, so clearing the counters cannot change the way
      // out. The low strike ends in a crouch, or goes into item use with leapMode set while Button
      // 6 is down.
      if (phase == 13) {
        if (p.inButton6 == 1) {
          p.leapMode = 1;
          p.state = PLAYER_USE_ITEM;
          p.leapFrames = 0;
        } else {
          p.state = PLAYER_CROUCH;
        }
      } else {
        p.squat = -20;
        p.state = PLAYER_FREE;
        p.swayDir = f;
        if (grounded) p.velX -= 4.5 * f;
      }
    }
  }
  // 8: legs.
  if (phase == 13) {
    EaseJoint(p.frontThighAngle, 0.15, -1.45, 0.02);
    EaseJoint(p.frontShinAngle, 0.12, 1.7, 0.029);
    EaseJoint(p.backThighAngle, 0.12, -0.9, 0.025);
    EaseJoint(p.backShinAngle, 0.17, 1.9, 0.02);
  } else {
    EaseJoint(p.frontThighAngle, 0.1, 0, 0.02);
    EaseJoint(p.frontThighAngle, 0.1, grounded ? 0 : -0.8, 0.02);
    EaseJoint(p.frontShinAngle, 0.1, grounded ? 0.8 : 1.0, 0.02);
    EaseJoint(p.backThighAngle, 0.1, -1.0, 0.02);
    EaseJoint(p.backShinAngle, 0.1, 1.2, 0.02);
  }
}

// A swing that met resistance opens the special move on Button 7 with Back and Down.
void SwordFollowUp(PlayerObject& p) {
  // Runs after the strike in the same tick, so the strike may already have left the state; without
  // this test its new state would be overwritten.
  if (p.state != PLAYER_KICK || p.actionPhase < 11 || p.actionPhase > 13) return;
  // Remembers the resistance, since the push may be over by the time the input is accepted after
  // tick 15.
  if (p.pushLevel > 0) p.actionVarC = 1;
  if (p.actionVarC == 1 && p.actionTimer > 15 && p.inButton7Double && p.inBack && p.inDown && InHand(p) &&
      p.frontLegOn && p.backLegOn && p.onGround) {
    p.state = PLAYER_SPECIAL_MOVE;
    p.velX = 30.0 * p.facing;
    ClearPlayerActionCounters(p);
    p.actionPhase = 7;
  }
}

}  // namespace

// The worn gun alone is enough, whatever the hand holds. Combo then also keeps an item that is no
// weapon in the hand instead of dropping it.
bool KickStrikeArmed(const PlayerObject& player) {
  const int kind = HeldItemKindOf(player);
  return kind == HELD_TRIPLE_GUN || kind == HELD_LASER || gPowerMode >= 1;
}

void UpdatePlayerKickState(PlayerObject& p) {
  p.jumpBlocked = 1;
  if (p.actionPhase <= 8) {
    Combo(p);
    return;
  }
  // Kept apart from the chain below: the preset sets phase 11, so the strike already runs on this
  // same tick.
  if (p.actionPhase == 9) SwordPresetFromSpecial(p);
  if (p.actionPhase == 10) {
    SwordWindUp(p);
  } else if (p.actionPhase >= 11 && p.actionPhase <= 13) {
    SwordStrike(p);
    SwordFollowUp(p);
  } else {
    // A phase no trigger writes: the strike ends.
    EndKickState(p);
  }
}
