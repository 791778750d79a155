// Thrown props: each kind kept to its own slots, the held item's catch with
// and without the caller's motion, the recall from far away, a limb's single
// landing with its effects, the lying item that never falls away, and the
// swap that sinks the item and pops it out as the next worn item.
#include "world/thrown_props.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effect_test_support.h"
#include "player/player_update.h"
#include "world/building_row.h"
#include "world/burst_pool.h"
#include "world/effect_pools.h"

namespace {

// The setup meets every condition for a catch: front arm on, hand empty, player neither down nor
// in the low stance. A test then changes just what it is about.
class ThrownProps : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    ControlThrownProps(PROP_CLEAR);
    // The effect pools are emptied so that the limb test can count exactly the burst and spark of
    // its own landing.
    for (BurstRecord& r : gBurstPool) r.active = 0;
    for (SmokeRecord& r : gSmokePool) r.active = 0;
    for (ExplosionRecord& r : gExplosionPool) r.active = 0;
    gActiveBurstCount = 0;
    gSelHeldItem = 0;
    itemImage = GetImage(77, 0);
    otherImage = GetImage(77, 1);
    // The held item takes its picture from this entry while gSelHeldItem is 0; the swap test
    // changes it to stand for the next worn item.
    gPlayer.heldItemImage[0][9] = itemImage;
    gPlayer.facing = 1;
    gPlayer.frontArmOn = 1;
    gPlayer.heldItemInHand = 0;
    gPlayer.catchFrames = 0;
    gPlayerDownCount = 0;
    gLowMoveCounter = 0;
    gRecallLevel = 0;
    // Any value but 0 would do: the catch must be seen to set it back to 0.
    gButton7HeldFrames = 33;
    gScreenCenterX = 960;
  }
  void TearDown() override {
    ControlThrownProps(PROP_CLEAR);
    gPlayer.heldItemInHand = 1;
    EffectTest::TearDown();
  }
  static int Active(int first, int last) {
    int n = 0;
    for (int i = first; i <= last; ++i) n += gThrownPropPool[i].active;
    return n;
  }
  // Ticks until the held item reaches the hand, or limit when it does not.
  static int TicksToCatch(int limit) {
    // A catch on the very last tick returns the same number as no catch at all, so callers must
    // check for less than the limit.
    for (int t = 1; t <= limit; ++t) {
      ControlThrownProps(PROP_UPDATE);
      if (gThrownPropPool[0].active == 0) return t;
    }
    return limit;
  }
  int itemImage = 0;
  int otherImage = 0;
};

TEST_F(ThrownProps, EachKindStaysInItsOwnSlots) {
  // The pool is split by kind: slot 0 for the held item, 1 for the limb, 2 for the hat, 3 and 4
  // for item parts, 5 to 12 for cartridges. Nine cartridges are one more than fit.
  for (int i = 0; i < 9; ++i) ControlThrownProps(PROP_CARTRIDGE, 1, itemImage, 960, 500);
  EXPECT_EQ(Active(5, 12), 8);
  EXPECT_EQ(Active(0, 4), 0) << "a ninth cartridge must not spill into the other kinds' slots";

  for (int i = 0; i < 3; ++i) ControlThrownProps(PROP_ITEM_PART, 1, itemImage, 960, 500);
  EXPECT_EQ(Active(3, 4), 2);
  ControlThrownProps(PROP_LIMB, 1, itemImage, 960, 500);
  ControlThrownProps(PROP_HAT, 1, itemImage, 960, 500);
  ControlThrownProps(PROP_HAT, 1, itemImage, 960, 500);
  // One limb and one hat: the second hat finds its only slot taken and gets no other.
  EXPECT_EQ(Active(1, 2), 2);
  EXPECT_EQ(gThrownPropPool[1].landingKind, 1);
  EXPECT_EQ(gThrownPropPool[2].landingKind, 2);
  EXPECT_EQ(gThrownPropPool[0].active, 0);

  ControlThrownProps(PROP_HELD_ITEM, -1, otherImage, 960, 500);
  EXPECT_EQ(gThrownPropPool[0].image, itemImage) << "the held item shows the worn item, not the caller's image";
  EXPECT_EQ(gThrownPropPool[0].heldState, 1);
  // An odd position set by hand as a mark; a second toss that was let through would write its own
  // start position over it.
  gThrownPropPool[0].posX = 123;
  ControlThrownProps(PROP_HELD_ITEM, -1, otherImage, 960, 500);
  EXPECT_EQ(gThrownPropPool[0].posX, 123) << "a second toss while the item is out is dropped";
  ControlThrownProps(PROP_CLEAR);
  EXPECT_EQ(Active(0, 12), 0);
}

TEST_F(ThrownProps, HeldItemWithTheCallersMotionIsCaughtAtOnce) {
  // Passing a motion instead of leaving the default lifts the wait of sixty ticks, so the first
  // update already catches. The 2.0 at the end does not change the held item's scale, which stays
  // 1.0.
  ControlThrownProps(PROP_HELD_ITEM, 1, -1, 970, 600, 0, 0, 0, 0.0, 2.0);
  EXPECT_EQ(gThrownPropPool[0].scale, 1.0);
  EXPECT_EQ(TicksToCatch(5), 1);
  EXPECT_EQ(gPlayer.heldItemInHand, 1);
  EXPECT_EQ(gPlayer.catchFrames, 9);
  EXPECT_EQ(gButton7HeldFrames, 0);
  EXPECT_EQ(gSoundPlayRequest[32], 1);
  EXPECT_LT(std::abs(gThrownItemAngle), 0.2);
}

TEST_F(ThrownProps, TossedHeldItemIsCaughtOnlyAfterSixtyTicks) {
  ControlThrownProps(PROP_HELD_ITEM, 1, -1, 960, 600);
  for (int t = 0; t < 60; ++t) {
    ControlThrownProps(PROP_UPDATE);
    ASSERT_EQ(gThrownPropPool[0].heldState, 1) << "tick " << t;
  }
  const int more = TicksToCatch(40);
  EXPECT_LT(more, 40);
  EXPECT_EQ(gPlayer.heldItemInHand, 1);
}

TEST_F(ThrownProps, CatchWaitsForAFreeHandAndAnUprightPlayer) {
  // Each row spoils one condition of the catch and leaves the others met, so a failure names the
  // check that broke.
  struct Case {
    const char* what;
    int frontArm, inHand, down, lowCounter, dx;
  } cases[] = {
      {"no front arm", 0, 0, 0, 0, 0},
      {"item already in hand", 1, 1, 0, 0, 0},
      {"knocked down", 1, 0, 3, 0, 0},
      {"low stance focusing", 1, 0, 0, 5, 0},
      {"too far", 1, 0, 0, 0, 200},
  };
  for (const Case& c : cases) {
    // Without the clear, the item still out from the row before would make the next toss be
    // dropped.
    ControlThrownProps(PROP_CLEAR);
    ControlThrownProps(PROP_HELD_ITEM, 1, -1, 960 + c.dx, 600, 0, 0, 0, 0.0, 1.0);
    gPlayer.frontArmOn = c.frontArm;
    gPlayer.heldItemInHand = c.inHand;
    gPlayerDownCount = c.down;
    gLowMoveCounter = c.lowCounter;
    ControlThrownProps(PROP_UPDATE);
    EXPECT_EQ(gThrownPropPool[0].heldState, 1) << c.what;
  }
}

TEST_F(ThrownProps, RecallDrivesAFarItemBackFast) {
  ControlThrownProps(PROP_HELD_ITEM, 1, -1, 960 + 2500, 700, 0, 0, 0, 0.0, 1.0);
  gRecallLevel = 1;
  const double x0 = gThrownPropPool[0].posX;
  double fastest = 0;
  for (int t = 0; t < 30; ++t) {
    ControlThrownProps(PROP_UPDATE);
    // The player is to the left, so the fastest return is the lowest velX.
    fastest = std::min(fastest, gThrownPropPool[0].velX);
  }
  const ThrownPropRecord& r = gThrownPropPool[0];
  EXPECT_LT(fastest, -5.0);
  EXPECT_GE(fastest, -60.0);
  EXPECT_LT(r.posX, x0 - 300) << "it hops back toward the player";
  // At no more than 60 pixels a tick, 30 ticks cover at most 1800 of the 2500 pixels, so the item
  // cannot have reached the hand yet.
  EXPECT_EQ(r.heldState, 1);
}

TEST_F(ThrownProps, LimbLandsOnceWithItsEffectsAndSinks) {
  ControlThrownProps(PROP_LIMB, 1, itemImage, 900, 600, 0, 0, 0, kKeepKindMotion, 1.0);
  // Set to a place off the street, so the check at the end passes only if the landing wrote its
  // own x.
  gLastImpactX = -1;
  int ticks = 0;
  while (gThrownPropPool[1].active == 1 && ticks < 400) {
    ControlThrownProps(PROP_UPDATE);
    ++ticks;
  }
  EXPECT_EQ(gThrownPropPool[1].active, 0) << "the limb sinks through the street";
  // kindWork[1] counts the landings; it keeps its value after the slot is freed, so it can still
  // be read here.
  EXPECT_EQ(gThrownPropPool[1].kindWork[1], 1) << "one landing only";
  int bursts = 0;
  for (const BurstRecord& b : gBurstPool) bursts += b.active;
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(gSoundPlayRequest[63], 1);
  int sparks = 0;
  for (const SmokeRecord& s : gSmokePool) sparks += s.active && s.kind == 5;
  EXPECT_EQ(sparks, 1);
  // The impact is noted at the landing but posX is read after the limb has sunk, so some drift
  // between the two is allowed.
  EXPECT_NEAR(gLastImpactX, gThrownPropPool[1].posX, 60.0);
}

TEST_F(ThrownProps, LyingHeldItemIsNeverFreedByTheFall) {
  ControlThrownProps(PROP_HELD_ITEM, 1, -1, 1500, 600);
  // y grows downward, so this puts the item far below the street, where another prop would be
  // freed.
  gThrownPropPool[0].posY = gGroundY + 5000;
  gThrownPropPool[0].velY = 40;
  ControlThrownProps(PROP_UPDATE);
  EXPECT_EQ(gThrownPropPool[0].active, 1);
  ControlThrownProps(PROP_CARTRIDGE, 1, itemImage, 900, gGroundY + 5000);
  gThrownPropPool[5].kindWork[1] = 1;  // it has had its landing
  ControlThrownProps(PROP_UPDATE);
  EXPECT_EQ(gThrownPropPool[5].active, 0) << "an ordinary prop below the street is freed";
}

TEST_F(ThrownProps, SwapSinksThenLiftsTheNextWornItem) {
  // At 1500 the item lies 540 pixels from the player at 960, out of the hand's reach, so no catch
  // can cut the swap short.
  ControlThrownProps(PROP_HELD_ITEM, 1, -1, 1500, 600);
  for (int t = 0; t < 40; ++t) ControlThrownProps(PROP_UPDATE);  // at rest on the street
  ThrownPropRecord& r = gThrownPropPool[0];
  // The counter reaching 20 is what starts the swap, and swapPhase begins at that same number.
  gLowMoveCounter = 20;
  ControlThrownProps(PROP_UPDATE);
  EXPECT_EQ(r.swapPhase, 20);
  EXPECT_EQ(gSoundPlayRequest[104], 1);
  // The worn item changes while the old one is still sinking; the prop takes the new picture only
  // at phase 40, when it is out of sight.
  gPlayer.heldItemImage[0][9] = otherImage;
  for (int c = 21; r.swapPhase < 39; ++c) {
    gLowMoveCounter = c;
    ControlThrownProps(PROP_UPDATE);
  }
  EXPECT_GT(r.posY, gGroundY) << "the item sinks into the street";
  // The counter leaps from 39 to 60 and yet the phase goes on to 40, so from here the swap runs by
  // itself and does not copy the counter.
  gLowMoveCounter = 60;
  const double v39 = r.velY;
  ControlThrownProps(PROP_UPDATE);
  ASSERT_EQ(r.swapPhase, 40);
  EXPECT_EQ(r.image, otherImage);
  // The check asks for 25 of the 30 pixels, which leaves room for what the tick's own fall adds to
  // velY.
  EXPECT_LT(r.velY, v39 - 25.0) << "the pop lifts it by 30 px a tick";
  const double y40 = r.posY;
  ControlThrownProps(PROP_UPDATE);
  EXPECT_LT(r.posY, y40 - 10.0);
  while (r.swapPhase != 0) ControlThrownProps(PROP_UPDATE);
  // The counter still stands at 60 through these ticks, and that must not start another swap.
  for (int t = 0; t < 30; ++t) ControlThrownProps(PROP_UPDATE);
  EXPECT_EQ(r.swapPhase, 0) << "a second swap needs the counter at 20 again";
  EXPECT_EQ(r.active, 1);
}

}  // namespace
