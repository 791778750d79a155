// The actor manager's own table logic: slot ranges of the actor spawns, the
// object spawn, the reset, the hit on the player, the draw-pass counters and
// the fixed addresses of the tables.
#include "actor_scene.h"

namespace {

// Adds nothing to ActorScene but a suite name: each test starts and ends with ResetWorld, so slots
// filled by one test are free in the next.
class ActorManager : public ActorScene {};

TEST_F(ActorManager, ActorSpawnsTakeTheFirstFreeSlotOfTheirKindsRange) {
  // Kinds below 200, even -1, search from slot 0, and kinds from 200 search from slot 31. The
  // command sets how far the search goes: ACTORS_SPAWN_ACTOR stops at 28 or 69, and
  // ACTORS_SPAWN_ACTOR_ANY goes on to 30 or 71.
  struct Case {
    int kind;
    int command;
    int first;  // first slot taken in an empty table
    int last;   // last slot the command reaches
  } cases[] = {
      {0, ACTORS_SPAWN_ACTOR, 0, 28},        {150, ACTORS_SPAWN_ACTOR, 0, 28},
      {199, ACTORS_SPAWN_ACTOR, 0, 28},      {302, ACTORS_SPAWN_ACTOR, 0, 28},
      {-1, ACTORS_SPAWN_ACTOR, 0, 28},       {200, ACTORS_SPAWN_ACTOR, 31, 69},
      {233, ACTORS_SPAWN_ACTOR, 31, 69},     {299, ACTORS_SPAWN_ACTOR, 31, 69},
      {150, ACTORS_SPAWN_ACTOR_ANY, 0, 30},  {15, ACTORS_SPAWN_ACTOR_ANY, 0, 30},
      {219, ACTORS_SPAWN_ACTOR_ANY, 31, 71}, {236, ACTORS_SPAWN_ACTOR_ANY, 31, 71},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " command " << c.command);
    ResetWorld();
    // FindFreeActorSlot only looks and does not claim the slot, so the test marks slots active by
    // hand. For the range 0 to 28 the loop below takes 0 to 27, and the next search must give 28.
    EXPECT_EQ(FindFreeActorSlot(c.kind, c.command), c.first);
    // Fill the range up to its last reachable slot but one: that one is next.
    for (int slot = c.first; slot < c.last; ++slot) gActorTable[slot].active = 1;
    EXPECT_EQ(FindFreeActorSlot(c.kind, c.command), c.last);
    gActorTable[c.last].active = 1;
    EXPECT_EQ(FindFreeActorSlot(c.kind, c.command), -1) << "the range is full";
    // The spawn command must report the same failure as the search, by returning -1 instead of
    // overwriting a live slot.
    EXPECT_EQ(ProcessActors(c.command, c.kind, 100, 100, 0, 0, 0, 0, -2), -1);
    // A slot whose actor ended counts back to 0 before it is free again.
    gActorTable[c.first + 1].active = -2;
    EXPECT_EQ(FindFreeActorSlot(c.kind, c.command), -1);
    gActorTable[c.first + 1].active = -1;
    EXPECT_EQ(FindFreeActorSlot(c.kind, c.command), -1);
    gActorTable[c.first + 1].active = 0;
    // Only an active value of exactly 0 frees a slot. Every other slot of the range is still
    // taken, so the search can give only this one.
    EXPECT_EQ(FindFreeActorSlot(c.kind, c.command), c.first + 1);
  }
}

TEST_F(ActorManager, TheOtherRangeStaysUntouchedWhenOneIsFull) {
  // Slots 0 to 30 are the whole low range, even for the wider command. A full low range must fail
  // with -1 and not spill into slot 31, which the second search still finds free.
  for (int slot = 0; slot <= 30; ++slot) gActorTable[slot].active = 1;
  EXPECT_EQ(FindFreeActorSlot(5, ACTORS_SPAWN_ACTOR_ANY), -1);
  EXPECT_EQ(FindFreeActorSlot(231, ACTORS_SPAWN_ACTOR), 31);
}

TEST_F(ActorManager, ObjectSpawnsFillSlotsInOrderUntilThePoolIsFull) {
  // The return value of an object spawn is the slot it took, which is why the expected results
  // count up from 0.
  EXPECT_EQ(ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_BULLET, 10, 20, 0, 0, 5, 0, 1), 0);
  EXPECT_EQ(ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_BEAM, 10, 20, 0, 0, 5, 0, 1), 1);
  EXPECT_EQ(gObjectTable[0].kind, OBJECT_BULLET);
  EXPECT_EQ(gObjectTable[1].kind, OBJECT_BEAM);
  EXPECT_EQ(gObjectTable[1].slotIndex, 1);
  EXPECT_DOUBLE_EQ(gObjectTable[1].posX, 10.0);
  // A kind below 200 is a big-doll piece.
  EXPECT_EQ(ProcessActors(ACTORS_SPAWN_OBJECT, 7, 10, 20, 0, 0, 0, 0, 1), 2);
  EXPECT_EQ(gObjectTable[2].kind, OBJECT_DOLL_PIECE);
  // Slots 0 to 2 are already taken, so this fills the rest of the pool and checks that each spawn
  // gets the lowest free slot.
  for (int slot = 3; slot < kObjectSlots; ++slot) {
    EXPECT_EQ(ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_HIT, 0, 0, 0, 0, 0, 0, -2), slot);
  }
  EXPECT_EQ(ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_HIT, 0, 0, 0, 0, 0, 0, -2), -1);
  EXPECT_EQ(CountLiveObjects(), kObjectSlots);
  // A broken throw keeps its slot through its tail.
  gObjectTable[4].active = kBrokenObjectTail;
  EXPECT_EQ(ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_HIT, 0, 0, 0, 0, 0, 0, -2), -1);
}

TEST_F(ActorManager, ResetFreesEverySlotAndPutsThePlayerAtTheStageStart) {
  gPlayer.posX = 4000;
  gPlayer.state = 7;
  gPlayer.hp = 1;
  gPowerGauge = 80;
  gExitCharge = 0;
  // The slots mix live actors with ones still counting back from -2, and the objects below mix
  // live ones with breaking ones. A reset that cleared only the positive values would leave some
  // slots taken.
  for (int slot = 0; slot < kActorSlots; ++slot) gActorTable[slot].active = slot % 3 == 0 ? -2 : 1;
  for (int slot = 0; slot < kObjectSlots; ++slot) gObjectTable[slot].active = slot % 2 == 0 ? kBrokenObjectTail : 1;
  EXPECT_EQ(ProcessActors(ACTORS_RESET), 0);
  for (const ActorRecord& actor : gActorTable) EXPECT_EQ(actor.active, 0);
  for (const ObjectRecord& object : gObjectTable) EXPECT_EQ(object.active, 0);
  EXPECT_EQ(CountLiveActors(), 0);
  EXPECT_EQ(CountLiveObjects(), 0);
  EXPECT_DOUBLE_EQ(gPlayer.posX, 152);
  EXPECT_EQ(gPlayer.state, 0);
  EXPECT_EQ(gPlayer.hp, gPlayer.maxHp);
  EXPECT_EQ(gPowerGauge, 0);
  EXPECT_EQ(gExitCharge, 150) << "the stage starts inside the exit gate";
}

TEST_F(ActorManager, HitOnThePlayerAlwaysPushesLeft) {
  gPlayer.posX = 500;
  // The hits come from either side of the player at x 500. Both must take 1 from velX, 3 to 2, so
  // the source position does not choose the direction. The speed is put back to 3 in each round to
  // keep the hits from adding up.
  for (double from : {400.0, 600.0}) {
    gPlayer.velX = 3.0;
    EXPECT_EQ(ProcessActors(ACTORS_HIT_PLAYER, -10, from, 300), -1);
    EXPECT_DOUBLE_EQ(gPlayer.velX, 2.0) << "hit from x " << from;
  }
  gPlayer.velX = 0.0;
  EXPECT_EQ(HitPlayerFrom(-5, 0, 0), -1);
  EXPECT_DOUBLE_EQ(gPlayer.velX, -1.0);
}

TEST_F(ActorManager, DrawPassCountsWhatItDrewAndFindsFewEnemies) {
  // The counters start with stale values, so the zeros expected below prove that the draw pass
  // clears them itself. gDrawThisFrame is 0 here, which shows that objects are counted even on a
  // tick that draws nothing.
  gFishDrawnCount = 40;
  gPickupDrawnCount = 12;
  gLiveEnemyCount = 9;
  gOldestPickupAge = 500;
  gFewEnemiesOnScreen = 0;
  PlaceObject(0, OBJECT_BULLET, 0, 0, 1, 0);
  PlaceObject(3, OBJECT_HIT, 0, 0, 0, 0);
  gObjectTable[5].active = kBrokenObjectTail;  // still drawn while breaking
  EXPECT_EQ(ProcessActors(ACTORS_DRAW), 0);
  // The three are slots 0, 3 and 5, the last one still breaking.
  EXPECT_EQ(gObjectDrawnCount, 3);
  EXPECT_EQ(gFishDrawnCount, 0);
  EXPECT_EQ(gPickupDrawnCount, 0);
  EXPECT_EQ(gLiveEnemyCount, 0);
  EXPECT_EQ(gOldestPickupAge, 0);
  // No live enemy at all also counts as few.
  EXPECT_EQ(gFewEnemiesOnScreen, 1);
}

TEST_F(ActorManager, UpdateRunsEveryObjectOnce) {
  // The two objects lie apart, so the pass must go on over the free slots between them. One run
  // moves the beam from 100 to 107; a second run in the same pass would give age 2 and x 114.
  PlaceObject(0, OBJECT_BEAM, 100, 100, 7, 0);
  PlaceObject(9, OBJECT_BULLET, 100, 100, 3, 0);
  ProcessActors(ACTORS_UPDATE);
  EXPECT_EQ(gObjectTable[0].age, 1);
  EXPECT_DOUBLE_EQ(gObjectTable[0].posX, 107.0);
  EXPECT_EQ(gObjectTable[9].age, 1);
  EXPECT_DOUBLE_EQ(gObjectTable[9].posX, 103.0);
}

TEST_F(ActorManager, UnknownCommandsDoNothing) {
  PlaceActor(0, 0, 0);
  PlaceObject(0, OBJECT_BEAM, 0, 0, 7, 0);
  EXPECT_EQ(ProcessActors(6), 0);
  EXPECT_EQ(ProcessActors(99), 0);
  // The marker command is a known one, but it too returns 0 and must leave the tables as they are.
  // An age still at 0 shows that no update ran.
  EXPECT_EQ(ProcessActors(ACTORS_MAP_MARKERS), 0);
  EXPECT_EQ(gActorTable[0].active, 1);
  EXPECT_EQ(gObjectTable[0].age, 0);
}

TEST_F(ActorManager, TablesNeverMove) {
  // Callers, these tests among them, keep references to slots across calls. A table that was
  // reallocated by a reset or an update would leave them dangling.
  const ActorRecord* actors = &gActorTable[0];
  const ObjectRecord* objects = &gObjectTable[0];
  ProcessActors(ACTORS_RESET);
  ProcessActors(ACTORS_UPDATE);
  EXPECT_EQ(actors, &gActorTable[0]);
  EXPECT_EQ(objects, &gObjectTable[0]);
}

// Works on a local record without the fixture. The fields are set to other values first, so the
// checks show that ConstructActor overwrites them and does not rely on a zeroed record.
TEST(ActorRecordTest, ConstructedValuesAndHeading) {
  ActorRecord actor;
  actor.active = 1;
  actor.hp = 3;
  actor.kind = 77;
  actor.subPartState[1] = 5;
  ConstructActor(actor);
  EXPECT_EQ(actor.active, 0);
  EXPECT_EQ(actor.hp, 10);
  EXPECT_EQ(actor.maxHp, 10);
  EXPECT_EQ(actor.kind, 1);
  EXPECT_EQ(actor.isPickup, 1);
  EXPECT_EQ(actor.markerSize, 5);
  EXPECT_EQ(actor.powerGain, 3);
  EXPECT_EQ(actor.subPartState[1], -1);
  EXPECT_DOUBLE_EQ(actor.mass, 2.0);
  EXPECT_EQ(actor.soundId, 41);
  // The starting phase is checked only as a range, 0 to 24 with both ends allowed, and not as one
  // value.
  EXPECT_GE(actor.phase, 0.0);
  EXPECT_LE(actor.phase, 24.0);

  actor.velX = actor.velY = 0;
  // A body at rest has no direction, and its heading must be exactly 0.
  EXPECT_EQ(GetActorHeading(actor), 0.0);
  // Art faces left: an actor facing +1 flying left points its nose at angle 0.
  actor.facing = 1;
  actor.velX = -4;
  EXPECT_NEAR(GetActorHeading(actor), 0.0, 1e-12);
  actor.facing = -1;
  actor.velX = 4;
  EXPECT_NEAR(GetActorHeading(actor), 0.0, 1e-12);
  actor.velX = 0;
  actor.velY = 4;
  // The heading is measured from the side the actor faces, so both level flights above give 0.
  // With positive velY alone, an actor facing -1 gets a quarter turn, pi / 2.
  EXPECT_NEAR(GetActorHeading(actor), 3.14159265358979 / 2, 1e-12);
}

}  // namespace
