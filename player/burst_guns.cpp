// The burst guns' phase script. The figure aims until both arm joints are on
// target, fires one shot per odd phase, and checks the magazine at the end of
// every aim phase, so an empty gun reloads before its next burst. Releasing
// Button 6 only counts at the end of a burst or after an answer's action.
#include "player/burst_guns.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "core/actor_kinds.h"
#include "core/sound_effects.h"
#include "kit/kit.h"
#include "player/player_voice.h"
#include "player/use_item_state.h"
#include "world/thrown_props.h"
#include "world/stage_popups.h"

namespace {

// DollLoadingPhase sets the magazine to this count whatever was left in it, and DollShot compares
// against it to recognise the first shot of a load.
constexpr int kDollShots = 5;
constexpr double kDollSpeed = 50.0;
constexpr int kCockSound = 32;
constexpr int kDollLoadSound = 70;
constexpr int kTossSound = 115;
constexpr int kSmallShotSound = 116;

// The doll shots climb a little from shot to shot of a burst.
double DollAimLift(int phase) {
  // Fire phases are odd, so the first four shots of a burst use phases 1, 3, 5 and 7, and a fifth
  // at phase 9 takes the default. A negative lift tips the shot upward.
  switch (phase) {
    case 1: return 0.0;
    case 3: return -0.15;
    case 5: return -0.05;
    case 7: return -0.2;
    default: return -0.05;
  }
}

// While this holds, phases -2, -1 and the odd ones run their doll versions instead of the bullet
// ones. The kind test matters because the toss gun uses the same counter for its pending throw.
bool DollShotsPending(const PlayerObject& player, int kind) {
  return kind == HELD_DOLL_GUN && player.itemUseCount > 0;
}

// Leaves once the front arm reports on target and the timer has passed 7; pending doll shots skip
// that wait, so they follow each other as fast as the arm settles.
void AimPhase(PlayerObject& player, int kind, double r) {
  gHeldItemFrame = 0;
  const int on = EaseFrontArm(player, r + 0.1, -1.2, 0.25, 0.075);
  EaseBackArm(player, r - 0.5, 0.2, 0.01, -0.8, 0.2, 0.01);
  if (on == 0 || !(player.actionTimer > 7 || DollShotsPending(player, kind))) return;
  // The empty check has to come first: a toss takes a round too, so a charged toss gun with no
  // ammo reloads, cocks and aims again before it throws. Otherwise the script steps from an even
  // phase to the odd one after it, such as 2 to 3.
  if (gAmmoLeft <= 0) EnterItemPhase(player, -2);
  else if (kind == HELD_TOSS_GUN && player.itemUseCount > 0) EnterItemPhase(player, -5);
  else EnterItemPhase(player, player.actionPhase + 1);
}

void BulletShot(PlayerObject& player, int kind) {
  const double a = FacingAim(player);
  gAmmoLeft -= 1;
  if (kind == HELD_BURST_GUN) {
    FireBullet(player, 0);
    EjectSpentPiece(player);
    FlashMuzzle(player, 8, 1.0);  // this flash brings its own report
    SmokeMuzzle(player, 1.2);
    RecoilAlong(player, 2.5, a);
  } else {
    FireBullet(player, kind == HELD_DOLL_GUN ? 2 : 3);
    EjectSpentPiece(player);
    RecoilAlong(player, 2.5, a);
    FlashMuzzle(player, 108, 1.0);
    ControlSoundEffect(kSmallShotSound, 0, 1.0, 0);
    SmokeMuzzle(player, 1.2);
  }
  BlinkOnFirstShot(player);
}

void DollShot(PlayerObject& player, double lift) {
  gAmmoLeft -= 1;
  // The count has already dropped, so 4 left means the first of five shots; the voice is asked for
  // at that count and not on the later shots.
  if (gAmmoLeft == kDollShots - 1 && PlayPlayerVoice(player, VOICE_ATTACK_2, 2, -1) == 1) player.talkFace = 1;
  const double f = player.facing;
  // The facing enters both the angle and the speed, so it cancels out of the vertical part and
  // mirrors the horizontal one. With aim 0 and lift -0.15 the doll gets about 49.4 forward and
  // -7.5 vertically for either facing.
  const double b = f * (player.aimAngle + lift);
  // The actor manager turns this kind into a spinning doll flying with the opposite facing.
  ProcessActors(ACTORS_SPAWN_OBJECT, 0, player.reachPointX, player.reachPointY, 0, 0, kDollSpeed * f * std::cos(b),
                kDollSpeed * f * std::sin(b), -player.facing);
  RecoilAlong(player, 3.5, b);
  FlashMuzzle(player, 12, 1.2);
  SmokeMuzzle(player, 1.5);
  // The last doll clears the answer's charge, so the next visit to phase -2 runs the ordinary
  // reload instead of loading dolls again.
  if (gAmmoLeft <= 0) player.itemUseCount = 0;
  BlinkOnFirstShot(player);
}

void FirePhase(PlayerObject& player, int kind, double r) {
  gHeldItemFrame = 1;
  // Sampled before the shot, because DollShot may clear the counter. After the last doll, the
  // remaining ticks of the phase see no pending shots and ease the arm without the lift.
  const bool dolls = DollShotsPending(player, kind);
  const double d = dolls ? DollAimLift(player.actionPhase) : 0.0;
  EaseFrontArm(player, r + 0.3 + d, -1.5, 0.4, 0.025);
  EaseBackArm(player, r - 0.3, 0.4, 0.025, -1.35, 0.4, 0.025);
  // A phase lasts several ticks, so the shot is tied to its first one; the arm easing above runs
  // on every tick.
  if (player.actionTimer == 1) {
    if (dolls) DollShot(player, d);
    else BulletShot(player, kind);
  }
  // Called after the shot, so gAmmoLeft and itemUseCount already reflect it.
  ApplyBurstRule(player);
}

// Refills on the first tick and then waits for the arm and for the timer to pass 7 before going on
// to the cocking phase, -1.
void ReloadPhase(PlayerObject& player, int kind, double r) {
  gHeldItemFrame = 2;
  const int on = EaseFrontArm(player, r - 0.4, -0.2, 0.25, 0.075);
  EaseBackArm(player, r + 0.7, 0.2, 0.01, -1.0, 0.2, 0.01);
  const int t = player.actionTimer;
  if (t == 1) {
    gAmmoLeft = gMagazineSize;
    if (kind == HELD_BURST_GUN) {
      ControlThrownProps(PROP_ITEM_PART, player.facing, HeldItemImage(player, 3), player.handX + 30 * player.facing,
                         player.handY);
    }
  }
  if (t == 6 && kind != HELD_BURST_GUN) {
    // The empty magazine falls from behind the hand, along the aim.
    const double a = FacingAim(player);
    // The offset is 50 behind and 10 below the hand, turned by the aim. Facing 1 with angle 0 it
    // lands at handX - 50, handY + 10.
    const double dx = -50.0 * player.facing;
    const double dy = 10.0;
    const double x = player.handX + dx * std::cos(a) - dy * std::sin(a);
    const double y = player.handY + dx * std::sin(a) + dy * std::cos(a);
    ControlThrownProps(PROP_CARTRIDGE, player.facing, HeldItemImage(player, 3), x, y);
  }
  if (on == 1 && t > 7) EnterItemPhase(player, -1);
}

// Ends in phase 0 rather than at the old position in the burst, so firing starts over from its
// first aim phase.
void CockPhase(PlayerObject& player, int kind, double r) {
  gHeldItemFrame = 1;
  const int on = kind == HELD_BURST_GUN ? EaseFrontArm(player, r - 0.3, -1.7, 0.25, 0.075)
                                        : EaseFrontArm(player, r - 0.3, -1.3, 0.2, 0.05);
  EaseBackArm(player, r - 0.8, 0.2, 0.01, -0.9, 0.2, 0.01);
  if (player.actionTimer == 1) ControlSoundEffect(kCockSound, 0, 1.0, 0);
  if (on == 1 && player.actionTimer > 7) EnterItemPhase(player, 0);
}

// After an answer's action: lower the gun when Button 6 is up, else aim again.
void LowerOrAimAgain(PlayerObject& player) {
  // Reached from the doll gun's loading and the toss gun's follow-through, both kinds for which
  // the script runs phase -3.
  player.actionTimer = 0;
  player.actionPhase = player.inButton6 == 0 ? -3 : 0;
}

// Leads to phase -1 with itemUseCount still positive, which is what makes the script pick the doll
// loading there and not the cocking.
void DollWindUpPhase(PlayerObject& player, double r) {
  gHeldItemFrame = 0;
  const int on = EaseFrontArm(player, r - 0.4, -0.4, 0.25, 0.075);
  EaseBackArm(player, r + 0.4, 0.25, 0.01, -2.2, 0.25, 0.01);
  if (on == 1 && player.actionTimer > 7) EnterItemPhase(player, -1);
}

void DollLoadingPhase(PlayerObject& player, double r) {
  const int t = player.actionTimer;
  if (t == 1) {
    ControlSoundEffect(kDollLoadSound, 0, 1.0, 0);
    gAmmoLeft = kDollShots;
    DrawStageFlash(STAGE_FLASH_START, int(player.posX), int(player.posY));
  }
  gHeldItemFrame = t <= 1 ? 1 : t <= 8 ? 2 : t == 9 ? 1 : 0;
  if (t == 6) {
    ControlThrownProps(PROP_CARTRIDGE, player.facing, HeldItemImage(player, 3), player.handX, player.handY);
  }
  const int on = EaseFrontArm(player, r + 0.2, -2.0, 0.23, 0.05);
  EaseBackArm(player, r - 0.5, 0.15, 0.05, -0.9, 0.15, 0.05);
  // Waiting past tick 9 lets the frame sequence 1, 2, 1, 0 finish; frame 0 first shows on tick 10.
  if (on == 1 && t > 9) LowerOrAimAgain(player);
}

void LowerPhase(PlayerObject& player, double r) {
  gHeldItemFrame = 0;
  const int on = EaseFrontArm(player, r, -0.6, 0.25, 0.01);
  EaseBackArm(player, r - 0.3, 0.25, 0.01, -0.5, 0.2, 0.01);
  // Either condition is enough here, so an arm that never settles still ends the item use on tick
  // 9.
  if (on == 1 || player.actionTimer > 8) EndUseItem(player);
}

// The food flies up and back over the head, carried by the body's own motion.
void TossFood(PlayerObject& player) {
  ControlSoundEffect(kTossSound, 0, 1.0, 0);
  DrawStageFlash(STAGE_FLASH_START, int(player.handX), int(player.handY));
  // The gap between hand and head sets part of the speed. Facing 1 and standing still, with the
  // head 40 behind and 60 above the hand, this gives -1 - 3 = -4 across and -3 - 3 = -6
  // vertically.
  const double vx = 0.025 * (gPlayerHeadX - player.handX) - 3.0 * player.facing + player.velX;
  const double vy = 0.05 * (gPlayerHeadY - player.handY) - 3.0 + player.velY;
  ProcessActors(ACTORS_SPAWN_ACTOR, ACTOR_CAPSULE, player.handX, player.handY, 0, 0, vx, vy, -2);
  // Clearing the charge sends the next aim phase on to firing instead of back to the toss.
  player.itemUseCount = 0;
  gAmmoLeft -= 1;
}

void TossWindUpPhase(PlayerObject& player, double r) {
  gHeldItemFrame = 0;
  const int on = EaseFrontArm(player, 0.3, -2.0, 0.2, 0.02);
  EaseBackArm(player, r + 0.4, 0.25, 0.01, -2.2, 0.25, 0.01);
  const int t = player.actionTimer;
  // The throw comes no sooner than tick 3, even with the arm already in place, and no later than
  // tick 8, even if it is not.
  if ((on == 1 || t > 7) && t >= 3) {
    EnterItemPhase(player, -4);
    TossFood(player);
  }
}

void FollowThroughPhase(PlayerObject& player, double r) {
  const int t = player.actionTimer;
  gHeldItemFrame = t <= 1 ? 1 : t <= 3 ? 2 : t <= 5 ? 1 : 0;
  EaseFrontArm(player, -0.5, -0.4, 0.25, 0.075);
  EaseBackArm(player, r - 0.5, 0.15, 0.05, -0.9, 0.15, 0.05);
  // An exact match, so the timer must pass through 8 one tick at a time for this phase to end.
  if (t == 8) LowerOrAimAgain(player);
}

}  // namespace

void RunBurstGunScript(PlayerObject& player, int kind) {
  if (kind != HELD_BURST_GUN && kind != HELD_DOLL_GUN && kind != HELD_TOSS_GUN) return;
  const int phase = player.actionPhase;
  const double r = RelativeAim(player);
  const bool dolls = DollShotsPending(player, kind);
  // Negative phases are split off before the parity test, since -1 % 2 is -1 in C++ and would not
  // sort them into aim and fire.
  if (phase >= 0) {
    if (phase % 2 == 0) AimPhase(player, kind, r);
    else FirePhase(player, kind, r);
  } else if (phase == -2) {
    if (dolls) DollWindUpPhase(player, r);
    else ReloadPhase(player, kind, r);
  } else if (phase == -1) {
    if (dolls) DollLoadingPhase(player, r);
    else CockPhase(player, kind, r);
  } else if (phase == -3 && kind != HELD_BURST_GUN) {
    LowerPhase(player, r);
  } else if (phase == -5 && kind == HELD_TOSS_GUN) {
    TossWindUpPhase(player, r);
  } else if (phase == -4 && kind == HELD_TOSS_GUN) {
    FollowThroughPhase(player, r);
  }
}
