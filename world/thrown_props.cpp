// Thrown props. Ordinary props fly with light gravity, land once with their
// sound (and, for limbs and the hat, a thud or a blast), bounce a little and
// drop through the street. The held item stays in slot 0: it rests on the
// street, sinks and pops out as the next worn item when the low stance's
// focus counter says so, rolls back toward the player while the recall
// charge holds, and flies into the hand when the player is close and ready.
#include "world/thrown_props.h"

#include <cmath>

#include "frame/action_input.h"
#include "frame/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "world/burst_pool.h"
#include "world/effect_pools.h"
#include "world/round_world.h"
#include "world/scenery.h"

// Moves, lands and draws a small pool of flying objects, with a separate path for the one the
// player can get back. ControlThrownProps either has SpawnThrownProp claim the first free slot in
// the kind's range, or clears or ticks the whole pool. UpdateThrownProp goes by heldState: 0 leads
// to LandOrdinaryProp, 1 is lying or loose, and 2 or more is flying to the hand. Both paths share
// kindWork[1], as a landing count for ordinary props and an age in ticks for the held item.
ThrownPropRecord gThrownPropPool[kThrownPropSlots];
int gHeldItemRelX = 0;

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 6.2831853071;
constexpr int kCatchReachX = 140;
constexpr int kCatchReachY = 220;
constexpr int kCatchAfterTicks = 60;
constexpr int kSoundLandingThud = 63;
constexpr int kSoundCatch = 32;
constexpr int kSoundSwap = 104;
constexpr int kSwapStart = 20;
constexpr int kSwapPop = 40;
constexpr int kSwapEnd = 59;

struct SlotRange {
  int first;
  int last;
};

// The ranges do not overlap, so a burst of cartridges cannot take the held item's slot 0. The
// highest index is 12, so the pool needs at least 13 slots.
SlotRange SlotsOf(int kind) {
  switch (kind) {
    case PROP_CARTRIDGE: return {5, 12};
    case PROP_ITEM_PART: return {3, 4};
    case PROP_LIMB:
    case PROP_HAT: return {1, 2};
    default: return {0, 0};
  }
}

// Frame 9 of the worn held item: the picture of the item on its own.
int WornHeldItemImage() {
  int index = gSelHeldItem < 0 ? 0 : gSelHeldItem >= kPartsPerCategory ? kPartsPerCategory - 1 : gSelHeldItem;
  return gPlayer.heldItemImage[index][9];
}

void Damp(ThrownPropRecord& r) { DampActorMotion(r, 0, 8.0, 1, 0.5, 0.03); }

struct RecallStep {
  double tx, ty, spinTarget, rate;
};

// The pull back toward the player: strong and flat from far away, a gentle
// roll close by.
RecallStep RecallFor(int dx) {
  // Each test relies on the ones above having failed. At dx 150 the sideways target is -6, at -150
  // it is 6, and within 80 on either side it is 0.
  if (dx > 2000) return {-60, 2.0, -10.6, 0.1};
  if (dx > 180) return {-22, 8.0, -10.6, 0.1};
  if (dx > 120) return {-6, 8.0, 10.6, 0.2};
  if (dx > 80) return {-4, 0.0, 10.6, 0.1};
  if (dx >= -80) return {0, 8.0, 0.0, 0.1};
  if (dx >= -120) return {4, 0.0, 10.6, 0.1};
  if (dx >= -180) return {6, 8.0, 10.6, 0.2};
  if (dx >= -2000) return {22, 8.0, 10.6, 0.1};
  return {60, 2.0, 10.6, 0.1};
}

void LandOrdinaryProp(ThrownPropRecord& r) {
  // Once a landing is counted the street no longer stops the prop, so it falls through and
  // UpdateThrownProp frees it.
  if (r.kindWork[1] >= 1) return;
  const int landed = LandActorWithSound(r, r.size / 2, r.soundId, 1, 1);
  r.kindWork[1] += landed;
  if (landed == 0) return;
  if (r.landingKind == 1) {
    r.velY += 5;
    ControlBurstEffects(BURST_START, 1, r.posX, gGroundY, 1.5);
    ControlSoundEffect(kSoundLandingThud, r.dxToPlayer, 1.0, 0);
    ControlSmokeEffects(SMOKE_SPARK_DUST, r.posX, gGroundY, 1.5);
    UpdateScenery(SCENERY_IMPACT, 1, r.posX, gGroundY + GetRand(20));
  } else if (r.landingKind == 2) {
    r.velY += 5;
    ControlExplosionEffects(EXPLOSION_GROUND_IMPACT, 0, r.posX, gGroundY, 1.2, 0);
  }
}

// Reads gHeldItemRelX and kindWork[1], so UpdateHeldItem refreshes both first. The test for
// heldState 1 keeps a flight from being started twice, and the one on gLowMoveCounter rules out a
// catch while the counter that triggers a swap is running.
bool PlayerReadyToCatch(const ThrownPropRecord& r) {
  return r.heldState == 1 && std::abs(gHeldItemRelX) < kCatchReachX && std::abs(r.posY - gPlayerY) < kCatchReachY &&
         gPlayer.frontArmOn != 0 && gPlayer.heldItemInHand == 0 && r.kindWork[1] > kCatchAfterTicks &&
         gPlayerDownCount == 0 && gLowMoveCounter == 0;
}

void StartFlightToHand(ThrownPropRecord& r) {
  r.heldState = 2;
  if (r.propFacing != gPlayer.facing) {
    r.propFacing = gPlayer.facing;
    r.angle = -r.angle;
  }
  // Whole turns for the flight, so the item spins into the hand.
  if (r.angle > -kPi && r.angle <= 0) {
    r.angle -= kTwoPi;
  } else if (r.angle > 0 && r.angle < kPi) {
    r.angle += kTwoPi;
  }
  // The angle is also the clock of the flight, as FlyToHand ends when it has nearly unwound. An
  // angle of 0.5 with dxToPlayer positive becomes 0.5 + 4 pi, about 13.07, which takes nine ticks
  // to shrink below 0.2.
  r.angle += r.dxToPlayer < 0 ? -kTwoPi : kTwoPi;
}

// 1 when the item reached the hand and the record is free.
int FlyToHand(ThrownPropRecord& r) {
  r.heldState += 1;
  r.angle -= 0.4 * r.angle;
  r.posX += 0.3 * (gPlayerX - r.posX);
  r.posY += 0.3 * (gPlayerY + 50 - r.posY);
  // Only the angle ends the flight, not the distance; each call keeps 60% of the angle and 70% of
  // the gap to the hand.
  if (std::abs(r.angle) >= 0.2) return 0;
  ControlSoundEffect(kSoundCatch, 0, 1.0, 0);
  gPlayer.heldItemInHand = 1;
  gPlayer.catchFrames = 9;
  r.active = 0;
  // Drops the hold and tap of button 7 gathered before the catch, so they do not carry over to the
  // item now in hand.
  gButton7HeldFrames = 0;
  ChangeTapState(TAP_FORGET_BUTTON7);
  gThrownItemAngle = r.angle;
  return 1;
}

void UpdateLyingItem(ThrownPropRecord& r) {
  // The phase advances before the counter test, so the starting tick stays at 20 and the sinking
  // runs from 21 to 39.
  if (r.swapPhase >= kSwapStart) r.swapPhase += 1;
  if (gLowMoveCounter == 20) {
    r.swapPhase = kSwapStart;
    ControlSoundEffect(kSoundSwap, 0, 1.0, 0);
  }
  if (r.swapPhase > kSwapStart && r.swapPhase < kSwapPop) {
    // The item sinks into the street.
    if (gLowMoveCounter == 25) ControlExplosionEffects(EXPLOSION_GROUND_IMPACT, 0, r.posX, gGroundY, 1.6, 0);
    Damp(r);
    r.velY += 0.5;
    // The -200 puts the resting level far below the street, where a lying item uses half its size.
    // The pop-out below raises that level again, from -200 at phase 40 to -10 at phase 59.
    LandActorWithSound(r, -200, -1, 1, 0);
  } else if (r.swapPhase >= kSwapPop && r.swapPhase < 60) {
    if (r.swapPhase == kSwapPop) {
      r.velY -= 30;
      // The selection must move on before the picture is fetched, because WornHeldItemImage reads
      // it.
      SelectNextHeldItem();
      r.image = WornHeldItemImage();
    }
    Damp(r);
    LandActorWithSound(r, -static_cast<int>((60 - r.swapPhase) * 10), -1, 1, 0);
    if (r.swapPhase >= kSwapEnd) r.swapPhase = 0;
  } else if (gRecallLevel < 1) {
    Damp(r);
    LandActorWithSound(r, r.size / 2, -1, 1, 0);
  } else {
    if (r.angle > kTwoPi) {
      r.angle -= kTwoPi;
    } else if (r.angle < -kTwoPi) {
      r.angle += kTwoPi;
    }
    const RecallStep step = RecallFor(r.dxToPlayer);
    DampActorMotion(r, step.tx, step.ty, 0, step.spinTarget, step.rate);
    // Hops each time it touches the street while more than 100 away; nearer than that it just
    // rolls.
    if (LandActorWithSound(r, r.size / 2, -1, 1, 0) != 0 && std::abs(r.dxToPlayer) > 100) {
      r.velY -= 12 + GetRand(2);
    }
  }
}

// 1 when the item was caught and the record is free.
int UpdateHeldItem(ThrownPropRecord& r) {
  // Keeps the item on the side of the ring nearest the screen centre: with a world width of 6000
  // and a half of 3000, an offset of -3200 becomes 2800.
  const double d = r.posX - (gScreenCenterX + gCameraX);
  if (d < -gWorldHalfWidth) {
    r.posX += gWorldWidth;
  } else if (d > gWorldHalfWidth) {
    r.posX -= gWorldWidth;
  }
  r.kindWork[1] += 1;
  gHeldItemRelX = static_cast<int>(r.posX - gPlayerX);
  if (PlayerReadyToCatch(r)) StartFlightToHand(r);
  if (r.heldState >= 2) return FlyToHand(r);
  UpdateLyingItem(r);
  return 0;
}

}  // namespace

int SpawnThrownProp(ThrownPropRecord& r, int kind, int facing, int image, double x, double y, double vx, double vy,
                    double spin, double angle, double scale) {
  if (r.active != 0) return 0;
  r.posX = x;
  r.posY = y;
  r.scale = scale;
  r.glints = 0;
  r.heldState = 0;
  r.propFacing = facing;
  r.size = 0;
  r.landingKind = 0;
  r.swapPhase = 0;
  r.age = 0;
  MarkActorDamage(r, 0, 0, DECAL_FREE);
  r.image = image;
  r.imageW = r.imageH = 0;
  GetGraphSize(image, &r.imageW, &r.imageH);
  switch (kind) {
    case PROP_CARTRIDGE:
      r.angle = GetRand(3);
      r.velX = -(2 + GetRand(2)) * facing;
      r.velY = 1 + GetRand(3);
      r.spin = -15 - GetRand(20);
      r.soundId = r.imageW > 30 ? 20 : 33 + GetRand(1);
      r.glints = 1;
      r.size = 0;
      break;
    case PROP_HELD_ITEM:
      r.angle = -0.5;
      r.velX = 3.0 * facing;
      r.velY = 2.0;
      r.spin = (3 + GetRand(2)) * facing;
      r.size = static_cast<int>(0.4 * r.imageW);
      r.soundId = -1;
      r.heldState = 1;
      break;
    default:  // parts, limbs and the hat tumble off the same way
      r.angle = -0.5;
      r.velX = facing;
      r.velY = 2.0;
      r.spin = (1 + GetRand(3)) * facing;
      r.size = static_cast<int>((kind == PROP_ITEM_PART ? 0.4 : 0.5) * r.imageW);
      r.soundId = -1;
      if (kind == PROP_LIMB) {
        r.baseImage = image;
        r.landingKind = 1;
      } else if (kind == PROP_HAT) {
        r.landingKind = 2;
      }
      break;
  }
  r.kindWork[0] = 5 + GetRand(70);
  for (int i = 1; i < 6; ++i) r.kindWork[i] = 0;
  if (angle != kKeepKindMotion) {
    r.velX = vx;
    r.velY = vy;
    r.spin = spin;
    r.angle = angle;
    // Above kCatchAfterTicks, so a held item given its own motion passes the age test from its
    // first tick. In an ordinary prop the same value counts as already landed. It must be set
    // after the loop that clears kindWork.
    r.kindWork[1] = 61;
  }
  if (kind == PROP_LIMB) {
    MarkActorDamage(r, 0, 0, DECAL_MAKE);
    MarkActorDamage(r, 0, 0, 3);
  }
  r.active = 1;
  return 1;
}

int UpdateThrownProp(ThrownPropRecord& r) {
  if (r.active == 0) return 0;
  r.posX += r.velX;
  r.posY += r.velY;
  r.angle += r.spin * 0.02;
  // A lying held item is left out because UpdateLyingItem picks the damping for each of its
  // phases.
  if (r.heldState != 1) Damp(r);
  UpdateActorRelativeToPlayer(r);
  if (r.heldState == 0) {
    LandOrdinaryProp(r);
  } else if (UpdateHeldItem(r) != 0) {
    return 1;  // in the hand now: the figure draws it
  }
  // A lying item is exempt, since a swap sends it below the street and it has to come back.
  if (r.heldState != 1 && r.posY > gGroundY + r.imageH) r.active = 0;
  if (r.glints == 1) {
    r.kindWork[0] -= 1;
    if (r.kindWork[0] <= 0) {
      ControlSparkleEffects(SPARKLE_START, r.posX, r.posY, 1.0);
      r.kindWork[0] = 60 + GetRand(100);
    }
  }
  const int mirrored = r.propFacing == -1 ? 1 : 0;
  DrawSpriteOnRoundWorld(r.image, float(r.posX), float(r.posY), float(r.imageW / 2), float(r.imageH / 2), mirrored,
                         r.scale, r.angle, 1);
  if (r.workImage != -1) {
    DrawSpriteOnRoundWorld(r.workImage, float(r.posX), float(r.posY), float(r.imageW / 2), float(r.imageH / 2),
                           mirrored, r.scale, r.angle, 1);
  }
  r.age += 1;
  return 1;
}

void ControlThrownProps(int kind, int facing, int image, double x, double y, double vx, double vy, double spin,
                        double angle, double scale) {
  switch (kind) {
    case PROP_CARTRIDGE:
    case PROP_ITEM_PART:
      // The kKeepKindMotion angle makes SpawnThrownProp keep the kind's own random motion, so what
      // the caller passed is ignored.
      vx = vy = spin = 0;
      angle = kKeepKindMotion;
      scale = 1.0;
      break;
    case PROP_LIMB:
    case PROP_HAT: break;
    case PROP_HELD_ITEM:
      scale = 1.0;
      image = WornHeldItemImage();
      break;
    case PROP_CLEAR:
      for (ThrownPropRecord& r : gThrownPropPool) r.active = 0;
      return;
    default:
      for (ThrownPropRecord& r : gThrownPropPool) UpdateThrownProp(r);
      return;
  }
  const SlotRange range = SlotsOf(kind);
  for (int i = range.first; i <= range.last; ++i) {
    // Stops at the first slot that accepts the prop; with the range full the prop is dropped.
    if (SpawnThrownProp(gThrownPropPool[i], kind, facing, image, x, y, vx, vy, spin, angle, scale) == 1) return;
  }
}
