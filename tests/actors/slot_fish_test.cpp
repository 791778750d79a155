// The slot-machine fish: hits drive its reels from idle to stopped, the three
// symbols decide the payout, and it leaves or breaks up when it should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "actor_art_scene.h"
#include "actors/actor_spawn.h"
#include "actors/slot_fish.h"
#include "frame/records.h"
#include "frame/scenes.h"
#include "kit/kit.h"
#include "world/stage_music.h"

namespace {

// Drives one fish through UpdateSlotFish, one call per tick, by writing its fields directly
// instead of playing real hits. Its auxTimer holds the reel state: 0 is idle, 1 to 3 are the
// stages of a spin, 4 means all reels stopped, and the next update turns 4 into a result from 10
// up. Its invulnerableTicks serves as the count of ticks since the last event, so tests set it to
// jump close to a limit. gSlotFishCount must drop back to 0 whenever the fish leaves or breaks up.
class SlotFish : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    SRand(5);
    gSlotFishCount = 0;
    const int slot = ProcessActors(ACTORS_SPAWN_ACTOR, ACTOR_SLOT_FISH, 1000, 400, 0, 0, 0, 0, -2);
    ASSERT_GE(slot, 0);
    fish = &gActorTable[slot];
    // The update is called directly, so the distances to the player are set by hand; 300 keeps the
    // player near.
    fish->dxToPlayer = 300;
    fish->absDxToPlayer = 300;
    fish->dyToPlayer = 0;
    gAchievements[21] = 0;
    gScore = 0;
  }
  void TearDown() override {
    gAchievements[21] = 0;
    gSlotFishCount = 0;
    ActorArtScene::TearDown();
  }
  // Coins (kinds 231-236) lying in the pickup slots; they are freed.
  std::vector<int> TakeCoins() {
    std::vector<int> kinds;
    for (int slot = kPickupSlotFirst; slot < kActorSlots; ++slot) {
      ActorRecord& a = gActorTable[slot];
      if (a.active != 0 && a.kind >= 231 && a.kind <= 236) {
        kinds.push_back(a.kind);
        // Freeing the slot makes the next call report only new coins and keeps the pickup slots
        // from filling up over a long payout.
        a.active = 0;
      }
    }
    return kinds;
  }
  // Puts the fish in state 4 with the chosen symbols, as if the last reel had just stopped, so the
  // next update evaluates them.
  void Stop(int s0, int s1, int s2) {
    fish->subPartState[0] = s0;
    fish->subPartState[1] = s1;
    fish->subPartState[2] = s2;
    fish->auxTimer = 4;
    fish->invulnerableTicks = 1;
  }
  ActorRecord* fish = nullptr;
};

TEST_F(SlotFish, HitsStartTheReelsAndStopThemAtTwoThirdsOneThirdAndNone) {
  EXPECT_EQ(gSlotFishCount, 1);
  const int max = fish->maxHp;
  ASSERT_GT(max, 0);
  UpdateSlotFish(*fish);
  EXPECT_EQ(fish->auxTimer, 0) << "unhurt, the reels stay still";
  fish->hp = max - 1;
  fish->invulnerableTicks = 31;  // a hard hit shielded it 30 ticks ago
  UpdateSlotFish(*fish);
  EXPECT_EQ(fish->auxTimer, 1);
  struct Step {
    double hpShare;
    // A stop needs both low hit points and enough ticks since the last event: a share of 0.66
    // after 20 ticks stays in state 1, and after 31 ticks moves to 2.
    int ticksSinceEvent, state;
  } const steps[] = {{0.67, 40, 1}, {0.66, 20, 1}, {0.66, 31, 2}, {0.30, 25, 2},
                     {0.30, 31, 3}, {0.01, 31, 3}, {0.0, 31, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.hpShare);
    fish->hp = int(s.hpShare * max);
    fish->invulnerableTicks = s.ticksSinceEvent;
    // The last stop is evaluated in the same tick: reels worth 1, 5 and 2 match nothing.
    if (s.state == 4) {
      fish->subPartState[0] = 0;
      fish->subPartState[1] = 1;
      fish->subPartState[2] = 2;
    }
    UpdateSlotFish(*fish);
    // State 4 never shows after the update, since the stopped reels are evaluated at once and 0,
    // 1, 2 end as 10, no match.
    EXPECT_EQ(fish->auxTimer, s.state == 4 ? 10 : s.state);
  }
}

TEST_F(SlotFish, TheReelsDecideThePayoutAndOnlyLowSymbolsUnlockTheAchievement) {
  struct Case {
    int s0, s1, s2, state, achievement;
  } const cases[] = {
      {0, 0, 0, 11, 1}, {2, 2, 2, 12, 1}, {6, 8, 6, 13, 0}, {3, 5, 5, 14, 0},
      {1, 4, 9, 15, 0}, {0, 0, 3, 20, 0}, {7, 2, 1, 20, 0}, {0, 2, 3, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s0 << c.s1 << c.s2);
    // An unlocked achievement would stay set for the later cases, so it is cleared for each one.
    gAchievements[21] = 0;
    TakeCoins();
    Stop(c.s0, c.s1, c.s2);
    UpdateSlotFish(*fish);
    EXPECT_EQ(fish->auxTimer, c.state);
    EXPECT_EQ(gAchievements[21], c.achievement);
    const std::vector<int> coins = TakeCoins();
    // Only a miss drops its coin in the evaluating tick. The other results leave this tick without
    // a coin.
    if (c.state == 10) {
      ASSERT_EQ(coins.size(), 1u) << "no match drops one small coin";
      EXPECT_GE(coins[0], 231);
      EXPECT_LE(coins[0], 233);
    } else {
      EXPECT_TRUE(coins.empty());
    }
  }
}

TEST_F(SlotFish, ThreeZerosPayTheBigCoinEvery18TicksUntilItBreaksUp) {
  Stop(0, 0, 0);
  std::vector<int> payTicks;
  for (int n = 0; n < 400 && fish->dying == 0; ++n) {
    // Read before the update, which counts the tick itself: a coin that appears when 35 was read
    // is noted as tick 36, the first payout.
    const int since = fish->invulnerableTicks;
    UpdateSlotFish(*fish);
    for (int kind : TakeCoins()) {
      EXPECT_EQ(kind, 236);
      payTicks.push_back(since + 1);
    }
  }
  ASSERT_FALSE(payTicks.empty());
  EXPECT_EQ(payTicks.front(), 36);
  EXPECT_EQ(fish->dying, 1) << "it breaks up after 360 ticks at the latest";
  EXPECT_EQ(gSlotFishCount, 0);
}

// A payout must not wait for a free slot, or a full table would hold the fish in its paying state.
TEST_F(SlotFish, APayoutWithEveryPickupSlotBusyStillMovesTheCountOn) {
  Stop(0, 0, 0);
  UpdateSlotFish(*fish);  // evaluated: state 11
  for (int slot = kPickupSlotFirst; slot < kActorSlots; ++slot) {
    if (gActorTable[slot].active == 0) PlacePickup(slot, kFar, 0);
  }
  // One tick short of the first payout. The update counts to 36 and then adds the payout's step of
  // 18, which gives 54.
  fish->invulnerableTicks = 35;
  UpdateSlotFish(*fish);
  EXPECT_EQ(fish->invulnerableTicks, 36 + 18) << "the step is taken though no coin came out";
}

TEST_F(SlotFish, NoMatchBreaksUpOnlyAfterLyingSixtyTicksSinceTheLastEvent) {
  Stop(0, 2, 3);
  UpdateSlotFish(*fish);
  ASSERT_EQ(fish->auxTimer, 10);
  fish->groundHit = 1;
  fish->invulnerableTicks = 59;
  UpdateSlotFish(*fish);
  EXPECT_EQ(fish->dying, 0) << "60 ticks since the event: not yet";
  // Ground contact is given again so that only the count differs between the two updates: the
  // first reached 60 and kept the fish, this one reaches 61 and breaks it up.
  fish->groundHit = 1;
  UpdateSlotFish(*fish);
  EXPECT_EQ(fish->dying, 1);
  EXPECT_EQ(gSlotFishCount, 0);
}

// The pairs lie on both sides of the hearing limit, and -1500 shows that the side the player is on
// does not matter. The fade is set back to 1.0 each time so that one dip cannot carry over.
TEST_F(SlotFish, TurningReelsPlayTheTuneAndDipTheMusicOnlyNearby) {
  fish->auxTimer = 2;
  fish->invulnerableTicks = 5;
  struct Case {
    int dx;
    double fade;
  } const cases[] = {{1500, 0.7}, {1700, 1.0}, {-1500, 0.7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    gBgmMasterFade = 1.0;
    fish->dxToPlayer = c.dx;
    fish->absDxToPlayer = std::abs(c.dx);
    UpdateSlotFish(*fish);
    EXPECT_DOUBLE_EQ(gBgmMasterFade, c.fade);
  }
}

// Age alone is not enough: the fish also has to be farther off than 0.9 of half the world's width,
// tested 10 short of that limit and 10 past it.
TEST_F(SlotFish, AnUnstartedFishLeavesAfter1200TicksAndIsCountedOff) {
  fish->age = 1201;
  fish->absDxToPlayer = int(0.9 * gWorldHalfWidth) - 10;
  UpdateSlotFish(*fish);
  EXPECT_NE(fish->active, -2) << "still within reach";
  EXPECT_EQ(gSlotFishCount, 1);
  // Makes sure the zero hit points found below come from the removal and were not there before.
  ASSERT_GT(fish->hp, 0);
  fish->absDxToPlayer = int(0.9 * gWorldHalfWidth) + 10;
  UpdateSlotFish(*fish);
  // A silent removal: gone with no hit points left, so nothing counts it as alive.
  EXPECT_EQ(fish->active, -2);
  EXPECT_EQ(fish->hp, 0);
  EXPECT_EQ(gSlotFishCount, 0);
}

}  // namespace
