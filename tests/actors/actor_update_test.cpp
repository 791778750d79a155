// Actor update and death: score and the book of defeats, drops and
// follow-ups, the events that wait for them, collected and crowded pickups,
// the animation range and the ceiling.
#include <cmath>

#include "actor_art_scene.h"
#include "actors/actor_spawn.h"
#include "actors/actor_update.h"
#include "actors/object_pool.h"
#include "frame/scenes.h"
#include "player/player_voice.h"
#include "world/round_world.h"
#include "world/talk_balloons.h"

namespace {

// The tests put actors on stage, hurt them with DamageActor and step the world with Tick, then
// read the score, the book of defeats and what is left in the actor table. A death takes two
// ticks: the first marks the actor dying and gives the score, the second runs the drops and
// follow-ups, counts the defeat and frees the slot. That is why most cases call Kill and then
// Tick(2). SetUp clears the globals these steps add to and widens the world, and TearDown puts the
// old width back.
class ActorUpdate : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    gCameraX = 0;
    gPlayerX = 960;
    gPlayerY = 700;
    gScore = 0;
    gHypeMeter = 0;
    gEndingCount = 0;
    gSpecialOnStage = 0;
    gSpecialChainStep = 0;
    gPickupDrawnCount = 0;
    gOldestPickupAge = 0;
    for (int& n : gActorBook) n = 0;
    // The width must be saved before the next line replaces it, or TearDown would restore the
    // wrong value.
    worldWidth_ = gWorldWidth;
    gWorldWidth = 30000;
    gWorldHalfWidth = 15000;
  }
  void TearDown() override {
    gWorldWidth = worldWidth_;
    // The half width is a separate global, so it has to follow the width both here and in SetUp.
    gWorldHalfWidth = worldWidth_ / 2.0;
    ActorArtScene::TearDown();
  }
  // A placed enemy of kind at (x, y), old enough to talk no more.
  ActorRecord& Enemy(int kind, double x = 900, double y = 300) {
    // The placed offset makes the enemy start at the given point instead of far from the view.
    const int slot = ProcessActors(ACTORS_SPAWN_ACTOR_ANY, kind + kPlacedKindOffset, x, y, 0, 0, 0, 0, 1);
    EXPECT_GE(slot, 0) << kind;
    // A reference has to be returned even when no slot was found. Slot 0 stands in then, and the
    // check above has already failed the test.
    ActorRecord& a = gActorTable[slot < 0 ? 0 : slot];
    for (int& line : a.talkLine) line = -1;
    return a;
  }
  // Negative amounts are damage. This one is far above the largest hit points of any kind, and its
  // effect is read after a Tick.
  static void Kill(ActorRecord& a) { DamageActor(a, -100000); }
  // The manager's update pass without the player's tick, which would move
  // the player (and the hype) these cases place by hand.
  static void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Every slot is updated, not just the live ones, because a freed slot counts itself back to
      // zero here. Objects follow after all actors.
      for (ActorRecord& actor : gActorTable) UpdateActor(actor);
      for (ObjectRecord& object : gObjectTable) UpdateObject(object);
    }
  }
  static int CountLive(int kind) {
    int n = 0;
    // A freed slot has a negative active value for a while and still holds its old kind, so the
    // test is for above zero, not for nonzero.
    for (const ActorRecord& a : gActorTable) n += a.active > 0 && a.kind == kind ? 1 : 0;
    return n;
  }
  int worldWidth_ = 0;
  // Returns the live actor in the lowest slot, or null. The pointer is const, so tests that want
  // to change the actor go back to the table through its slotIndex.
  static const ActorRecord* FirstLive(int kind) {
    for (const ActorRecord& a : gActorTable) {
      if (a.active > 0 && a.kind == kind) return &a;
    }
    return nullptr;
  }
};

TEST_F(ActorUpdate, BossKilledByOneHitScoresAndCountsOnce) {
  ActorRecord& boss = Enemy(8);
  Kill(boss);
  Tick();
  EXPECT_EQ(boss.dying, 1);
  // The score is given once, on the tick that takes the hit; the defeat is counted a tick later.
  EXPECT_EQ(gScore, 350);
  EXPECT_EQ(gHypeMeter, 150);
  EXPECT_EQ(gActorBook[8], 0) << "the death runs on the next update";
  Tick();
  // -2 is the first value of a freed slot, reached on the same tick that counts the defeat.
  EXPECT_EQ(boss.active, -2);
  EXPECT_EQ(gActorBook[8], 1);
  Kill(boss);  // a late hit on the remains changes nothing
  Tick(5);
  EXPECT_EQ(boss.active, 0);
  EXPECT_EQ(gScore, 350);
  EXPECT_EQ(gActorBook[8], 1);
}

TEST_F(ActorUpdate, FreedSlotWaitsTwoTicks) {
  ActorRecord& a = Enemy(2);
  Kill(a);
  Tick(2);
  // From here the slot counts -2, -1, 0, one step a tick, and only 0 lets SpawnActor use it again.
  EXPECT_EQ(a.active, -2);
  Tick();
  EXPECT_EQ(a.active, -1);
  Tick();
  EXPECT_EQ(a.active, 0);
}

TEST_F(ActorUpdate, SlotFishNeverDiesFromDamage) {
  ActorRecord& a = Enemy(18);
  Kill(a);
  // Three ticks are one more than an ordinary death needs, so a late death would show.
  Tick(3);
  EXPECT_EQ(a.active, 1);
  EXPECT_EQ(a.dying, 0);
  EXPECT_EQ(gScore, 0);
}

TEST_F(ActorUpdate, TheLastBossLeavesTheFinalBossWhereItFell) {
  ActorRecord& boss = Enemy(12, 1200, 250);
  Kill(boss);
  Tick(2);
  const ActorRecord* next = FirstLive(15);
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(next->posX, 1200, 1.0) << "spawned where the last boss fell; its own steering moves it at most a little";
  EXPECT_EQ(next->isBoss, 1);
  EXPECT_EQ(gActorBook[12], 1);
  EXPECT_EQ(gEndingCount, 0);
  ActorRecord& last = gActorTable[next->slotIndex];
  // The follow-up came from the death itself, not from Enemy, so its talk lines have to be cleared
  // by hand.
  for (int& line : last.talkLine) line = -1;
  Kill(last);
  Tick(2);
  EXPECT_EQ(gEndingCount, 1) << "the final boss's fall starts the ending";
}

TEST_F(ActorUpdate, FinalBossFindsRoomEvenInAFullTable) {
  // Unlike the chain test below, this fills the enemy slots up to the very last one, so no search
  // could find room.
  for (int slot = 0; slot <= kEnemySlotLast; ++slot) {
    ActorRecord& a = PlaceActor(slot, 5000 + slot, 300);
    a.kind = 2;
    a.dying = 0;
    a.aiPattern = 22;
  }
  ActorRecord& boss = gActorTable[12];
  boss.active = 0;
  // The boss is spawned straight into the slot just freed, with the slot number as the third
  // argument; the manager is not asked to find one.
  SpawnActor(boss, kPlacedKindOffset + 12, 12, 0, 1, 800, 300, 0, 0);
  for (int& line : boss.talkLine) line = -1;
  Kill(boss);
  Tick(2);
  EXPECT_EQ(gActorBook[12], 1);
  // The final boss takes over the slot of the one that fell, which is therefore live again at once
  // instead of counting up from -2.
  EXPECT_EQ(gActorTable[12].kind, 15);
  EXPECT_EQ(gActorTable[12].active, 1);
  EXPECT_NEAR(gActorTable[12].posX, 800, 1.0) << "spawned where the last boss fell";
  // Taking over the slot must also refresh the layer kept outside the record.
  EXPECT_EQ(gActorLayer[12], gActorTable[12].drawLayer);
}

TEST_F(ActorUpdate, SpecialChainAdvancesAndAFollowUpWithoutRoomEndsIt) {
  // Kind 19 leaves kind 29; the fall of 29 ends the chain.
  gSpecialOnStage = 1;
  ActorRecord& first = Enemy(19);
  Kill(first);
  Tick(2);
  // The first fall moves the chain to step 1 and the event stays on stage, since kind 29 is still
  // to be beaten.
  EXPECT_EQ(gSpecialChainStep, 1);
  const ActorRecord* hopper = FirstLive(29);
  ASSERT_NE(hopper, nullptr);
  ActorRecord& last = gActorTable[hopper->slotIndex];
  for (int& line : last.talkLine) line = -1;
  EXPECT_EQ(gSpecialOnStage, 1);
  Kill(last);
  Tick(2);
  EXPECT_EQ(gSpecialChainStep, 3);
  EXPECT_EQ(gSpecialOnStage, 0);

  // With every ordinary enemy slot busy the follow-up has no room: the event
  // must not wait for an actor that never came.
  ResetWorld();
  gSpecialOnStage = 1;
  gSpecialChainStep = 0;
  // Only the ordinary enemy slots are filled, and the follow-up may not go past them. The fallen
  // actor's own slot is no help either, as it stands at -2 on that tick.
  for (int slot = 0; slot <= kEnemySlotLastOrdinary; ++slot) {
    ActorRecord& a = PlaceActor(slot, 5000 + slot, 300);
    a.dying = 0;
    a.aiPattern = 22;
  }
  ActorRecord& chained = gActorTable[3];
  chained.active = 0;
  SpawnActor(chained, kPlacedKindOffset + 32, 3, 0, 1, 800, 300, 0, 0);
  for (int& line : chained.talkLine) line = -1;
  Kill(chained);
  Tick(2);
  EXPECT_EQ(CountLive(29), 0);
  // The step shows which way the chain ended: 2 when the follow-up found no room, 3 when it was
  // beaten.
  EXPECT_EQ(gSpecialChainStep, 2);
  EXPECT_EQ(gSpecialOnStage, 0);
}

TEST_F(ActorUpdate, DeathsDropFoodCoinsAndBonus) {
  // Kind 0: its first part (1) drops food 210; drop table 3 a 10-coin; three pieces.
  ActorRecord& a = Enemy(0);
  Kill(a);
  Tick(2);
  EXPECT_EQ(CountLive(210), 1);
  EXPECT_EQ(CountLive(ACTOR_COIN_10), 1);
  EXPECT_EQ(CountLive(ACTOR_PIECE), 3);
  EXPECT_EQ(gActorBook[0], 1);

  // Kind 27 leaves the fifth bonus item.
  ResetWorld();
  ActorRecord& b = Enemy(27);
  Kill(b);
  Tick(2);
  const ActorRecord* bonus = FirstLive(ACTOR_BONUS);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->hpRestore, 35);
  EXPECT_EQ(bonus->powerGain, 70);

  // The big wanderer throws five valuable coins.
  ResetWorld();
  ActorRecord& w = Enemy(23);
  Kill(w);
  Tick(2);
  int coins = 0;
  // Which coins fall is left open, so the four higher values are added up and only the total is
  // fixed.
  for (int kind : {ACTOR_COIN_10, ACTOR_COIN_50, ACTOR_COIN_100, ACTOR_COIN_500}) coins += CountLive(kind);
  EXPECT_EQ(coins, 5);
  EXPECT_EQ(gWandererState, 1);
  // SetUp does not clear this state, so the test puts it back itself.
  gWandererState = 0;

  // A death whose drops find the pickup range full still counts.
  ResetWorld();
  // The first part of this test already defeated a kind 0, so score and book start again from
  // zero.
  gScore = 0;
  gActorBook[0] = 0;
  // The pickups lie far from the enemy at 900 and only serve to leave no free slot for its drops.
  for (int slot = kPickupSlotFirst; slot <= kPickupSlotLast; ++slot) PlacePickup(slot, 9000, 300);
  ActorRecord& c = Enemy(0);
  Kill(c);
  Tick(2);
  EXPECT_EQ(gActorBook[0], 1);
  EXPECT_EQ(gScore, 50);
}

TEST_F(ActorUpdate, BlastOnDeathLeavesAHitObjectAndFewerPieces) {
  ActorRecord& a = Enemy(2);
  // The blast is switched on in the record after the spawn, so kind 2 can be tested with it.
  a.blastOnDeath = 1;
  a.blastSize = 33;
  Kill(a);
  Tick(2);
  int hits = 0;
  for (const ObjectRecord& o : gObjectTable) hits += o.active != 0 && o.kind == OBJECT_HIT ? 1 : 0;
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(CountLive(212), 0) << "a blast drops no food";
  // The number of pieces is random here, with the usual three of kind 2 as the most.
  EXPECT_GE(CountLive(ACTOR_PIECE), 1);
  EXPECT_LE(CountLive(ACTOR_PIECE), 3);
}

TEST_F(ActorUpdate, CrowdedPickupsSinkOldestFirst) {
  // Twenty coins lying on the ground, the oldest in slot 40.
  for (int i = 0; i < 20; ++i) {
    const int slot = ProcessActors(ACTORS_SPAWN_ACTOR, ACTOR_COIN_1, 500 + 30 * i, gGroundY, 0, 0, 0, 0, -2);
    ASSERT_GE(slot, 0);
  }
  Tick(5);  // they land
  for (int slot = kPickupSlotFirst; slot < kPickupSlotFirst + 20; ++slot) {
    ASSERT_GE(gActorTable[slot].landTicks, 3) << slot;
    // All ages, including the 300 below, stay under 350, the shortest life of a coin, even after
    // the 100 ticks that follow. Only crowding can make a coin sink.
    gActorTable[slot].age = 100 + slot;
  }
  gActorTable[40].age = 300;
  // Drawing is what counts the pickups, and the update acts on that count, so each tick needs a
  // draw before it.
  ProcessActors(ACTORS_DRAW);
  EXPECT_EQ(gPickupDrawnCount, 20);
  Tick();
  int sinking = 0;
  for (const ActorRecord& a : gActorTable) sinking += a.active > 0 && a.sinkCounter >= 1 ? 1 : 0;
  // Twenty is two too many, yet just one coin may start to sink in a tick.
  EXPECT_EQ(sinking, 1);
  EXPECT_GE(gActorTable[40].sinkCounter, 1) << "the oldest one goes first";
  EXPECT_EQ(gActorTable[40].bodyContactOff, 1);
  // Tick by tick the crowd thins until at most eighteen remain.
  for (int t = 0; t < 100; ++t) {
    ProcessActors(ACTORS_DRAW);
    Tick();
  }
  // One more draw brings the count up to date after the last tick.
  ProcessActors(ACTORS_DRAW);
  EXPECT_EQ(gPickupDrawnCount, 18) << "one at a time, and no more than the crowding asks for";
}

TEST_F(ActorUpdate, PiecesSinkSoonAfterLandingAndEndBelowTheGround) {
  const int slot = ProcessActors(ACTORS_SPAWN_ACTOR, ACTOR_PIECE, 900, gGroundY - 60, GetUserThingImages(THING_FRAME, 0, 1),
                                 0, 0, 0, 1);
  ASSERT_GE(slot, 0);
  ActorRecord& piece = gActorTable[slot];
  int ticks = 0;
  // The limit of 400 ends the loop if the piece never goes away, so the test fails instead of
  // hanging.
  while (piece.active > 0 && ticks < 400) {
    Tick();
    ++ticks;
  }
  // 100 is the shortest expiry a piece can have, so ending sooner means that landing made it sink.
  EXPECT_LT(ticks, 100) << "a piece does not wait for its expiry";
  EXPECT_GT(piece.posY, gGroundY);
}

TEST_F(ActorUpdate, CollectedPickupFliesToTheHeadShrinksAndEndsEvenAfterItsExpiry) {
  gPlayerHeadX = 960;
  gPlayerHeadY = 500;
  const int slot = ProcessActors(ACTORS_SPAWN_ACTOR, 212, 400, gGroundY - 40, 0, 0, 0, 0, 1);
  ASSERT_GE(slot, 0);
  ActorRecord& food = gActorTable[slot];
  food.collected = 1;
  // An age past the expiry would normally make food sink. The check in the loop makes sure that
  // being collected wins over that on every tick.
  food.age = food.expireAge + 50;
  int ticks = 0;
  while (food.active > 0 && ticks < 100) {
    Tick();
    ++ticks;
    EXPECT_EQ(food.sinkCounter, 0);
  }
  EXPECT_EQ(food.active, -2);
  // The record keeps its last values after the slot is freed, so the end point can still be read.
  EXPECT_EQ(food.posX, 960);
  EXPECT_EQ(food.posY, 500);
  // The small margin allows for rounding from the repeated shrinking.
  EXPECT_LE(food.scaleFactor, 0.1 + 1e-9);
  EXPECT_EQ(food.decalsOn, 0);
}

TEST_F(ActorUpdate, LateHitShortensAPickupsLife) {
  ActorRecord& coin = PlacePickup(40, 900, gGroundY - 10);
  coin.expireAge = 400;
  coin.age = 20;
  coin.sizeClass = 1;
  DamageActor(coin, -5);
  Tick();
  // The hit adds 50 to the age and the tick itself adds 1: 20 + 50 + 1 = 71.
  EXPECT_EQ(coin.age, 71);
  coin.age = 380;
  DamageActor(coin, -5);
  Tick();
  // 380 + 50 passes the expiry of 400, which raises the size class from 1 to 2.
  EXPECT_EQ(coin.sizeClass, 2) << "a hit past its expiry marks it";
}

TEST_F(ActorUpdate, AnimationFrameStaysWithinItsImages) {
  ActorRecord& a = Enemy(9);  // frame speed -0.3
  ASSERT_GT(a.frameCount, 0);
  // The speeds cover both directions and extremes; 3.3e9 does not fit a 32-bit integer, so a
  // careless conversion would put the frame out of range.
  for (double vx : {5.0, 250.0, -1.0e6, 3.3e9, -17.0}) {
    a.velX = vx;
    for (int t = 0; t < 7; ++t) {
      Tick();
      // The large speeds would carry the actor far away, so it is put back before the next tick.
      a.posX = 900;
      EXPECT_GE(a.frame, 0) << vx;
      // The frame counter runs to twice the number of images, not to the number itself.
      EXPECT_LT(a.frame, 2 * a.frameCount) << vx;
    }
  }
  ActorRecord& b = Enemy(2);
  for (int t = 0; t < 40; ++t) {
    Tick();
    EXPECT_LT(b.frame, 2 * b.frameCount);
  }
}

TEST_F(ActorUpdate, CeilingDrawsRisingBodiesBackDown) {
  ActorRecord& a = Enemy(2, 900, -800);
  a.velY = -6;
  Tick();
  // Heights grow downward, so a larger velocity means a slower climb: it must be above -3.3 after
  // one tick.
  EXPECT_GT(a.velY, -6 * 0.55) << "slowed and pulled down";
  for (int t = 0; t < 200; ++t) Tick();
  // The ceiling is not a hard stop, so 50 beyond -430 is allowed for the body swinging around it.
  EXPECT_GT(a.posY, -430 - 50) << "it does not stay above the ceiling";
}

TEST_F(ActorUpdate, ActorsWrapAroundTheWorld) {
  // 100 past half a world from the view's centre is just over the seam, so one tick must bring it
  // round to the left side.
  ActorRecord& a = Enemy(2, gScreenCenterX + gCameraX + gWorldHalfWidth + 100, 300);
  Tick();
  EXPECT_LT(a.posX, gScreenCenterX + gCameraX);
}

TEST_F(ActorUpdate, GaugeSlotsAndBossDistanceFollowTheBoss) {
  ActorRecord& boss = Enemy(10, 1500, 300);
  DamageActor(boss, -50);
  Tick();
  // Kind 10 has 750 hit points and gauge slot 4, so a hit of 50 leaves 700 there.
  EXPECT_EQ(gBossHpSlots[4], 700);
  EXPECT_EQ(gBossDistance, std::abs(int(boss.posX) - gPlayerX));
}

TEST_F(ActorUpdate, TalkRulesRunOneAtATime) {
  ActorRecord& a = Enemy(2, 1000, 300);
  // The cooldown is set by hand so that a rule can run on the very next tick.
  a.talkCooldown = 1;
  a.talkLine[0] = 5;
  a.talkLine[6] = 6;
  a.randomTrait = 0;
  Tick();
  EXPECT_EQ(a.talkLine[0], -1) << "the first line is spent whether or not it showed";
  EXPECT_EQ(a.talkLine[6], 6) << "only one rule a tick";
  // A shown balloon pauses the talk for 150 ticks.
  a.talkCooldown = 1;
  Tick();
  EXPECT_EQ(a.talkLine[6], -1);
  // The pause is a negative cooldown that starts at -150.
  EXPECT_EQ(a.talkCooldown, -150);
  // The balloons are global too, so the one shown here is cleared before another test runs.
  ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, 0, 0);
}

}  // namespace
