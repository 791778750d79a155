// The object pool: spawn values by kind and sub-kind, each kind's life
// through its updates (arming, ageing out, landing, breaking into its tail),
// and the doll piece's frame after a large step.
#include <cmath>

#include "actor_scene.h"
#include "kit/kit.h"

namespace {

// Checks object records mostly one at a time: PlaceObject fills a slot of gObjectTable,
// UpdateObject steps that record alone and BreakObject breaks it. The active field carries the
// life of a record: 1 while it is live, -3 up to -1 in the tail after a break, 0 when it has
// ended. Where the reuse of a slot matters, the test goes through ProcessActors instead. Spawns
// and updates also read and write globals such as gPlayerMoveSerial and gItemTipLink, so the order
// in which a test sets these and places objects matters.
class ObjectPool : public ActorScene {};

// Runs no collide pass, so whatever changes comes from the record's own update.
void UpdateTimes(ObjectRecord& object, int n) {
  for (int i = 0; i < n; ++i) UpdateObject(object);
}

TEST_F(ObjectPool, SpawnRefusesABusySlot) {
  ObjectRecord& o = PlaceObject(0, OBJECT_BEAM, 5, 6, 7, 8);
  EXPECT_EQ(SpawnObject(o, OBJECT_BULLET, 0, 0, 0, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(o.kind, OBJECT_BEAM);
  // A record in its tail counts as busy too, not just a live one.
  o.active = -1;
  EXPECT_EQ(SpawnObject(o, OBJECT_BULLET, 0, 0, 0, 1, 0, 0, 0, 0), 0);
}

TEST_F(ObjectPool, SpawnValuesByKind) {
  // Damage is given as a range because some kinds roll it, such as 2 to 3 for the bullet with p2
  // 3; equal ends mean a fixed value.
  struct Case {
    int kind, p1, p2;
    int size;
    double mass;
    int damageMin, damageMax;
    int hitsFromBirth, playerAttack, noPush, armed, age, lifetime;
  } cases[] = {
      // Hit objects: damage p1 (10 for 0), size from p2 (50 for 0), mass from size.
      {OBJECT_HIT, 0, 0, 112, 8.0, 10, 10, 0, 0, 1, -1, 10, 600},
      {OBJECT_HIT, 40, 100, 175, 12.0, 40, 40, 0, 0, 1, -1, 10, 600},
      {OBJECT_BULLET, 0, 0, 16, 0.5, 4, 4, 1, 1, 0, 0, 0, 600},
      {OBJECT_BULLET, 0, 1, 20, 0.5, 15, 15, 1, 1, 0, 0, 0, 600},
      {OBJECT_BULLET, 0, 2, 16, 0.5, 3, 3, 1, 1, 0, 0, 0, 600},
      {OBJECT_BULLET, 0, 3, 16, 0.5, 2, 3, 1, 1, 0, 0, 0, 600},
      {OBJECT_BEAM, 0, 0, 23, 0.4, 8, 8, 1, 1, 0, 0, 0, 600},
      {OBJECT_ITEM_PUSHER, 0, 0, 150, 5.0, -1000, 1000, 1, 1, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " p1 " << c.p1 << " p2 " << c.p2);
    // The row before left slot 0 active, and a spawn into a busy slot is refused.
    ConstructObject(gObjectTable[0]);
    ObjectRecord& o = PlaceObject(0, c.kind, 100, 200, 3, 4, c.p1, c.p2);
    EXPECT_EQ(o.size, c.size);
    EXPECT_DOUBLE_EQ(o.mass, c.mass);
    // The item pusher's range of -1000 to 1000 in effect leaves its damage open.
    EXPECT_GE(o.contactDamage, c.damageMin);
    EXPECT_LE(o.contactDamage, c.damageMax);
    EXPECT_EQ(o.hitsFromBirth, c.hitsFromBirth);
    EXPECT_EQ(o.playerAttack, c.playerAttack);
    EXPECT_EQ(o.noPush, c.noPush);
    EXPECT_EQ(o.armed, c.armed);
    EXPECT_EQ(o.age, c.age);
    EXPECT_EQ(o.lifetime, c.lifetime);
    EXPECT_EQ(o.active, 1);
  }
}

TEST_F(ObjectPool, AttackBoxSubKinds) {
  // Sub-kind 99 has no values of its own and expects those of sub-kind 0. For orbiting rows vx is
  // also the expected horizontal radius.
  struct Case {
    int subKind;
    double vx;
    int damageMin, damageMax, recoilCap, size;
    double mass;
    int maxAge, orbiting, outlivesMove;
  } cases[] = {
      {0, 10, 10, 15, 15, 65, 3.5, 6, 0, 0},    {1, 40, 10, 15, 25, 65, 3.5, 6, 0, 0},
      {2, 10, 16, 26, 15, 65, 3.5, 6, 0, 0},    {3, -31, 15, 20, 25, 65, 3.5, 6, 0, 0},
      {4, 10, 0, 0, 6, 65, 3.5, 6, 0, 0},       {5, 10, 16, 24, -25, 65, 3.5, 6, 0, 0},
      {6, 40, 11, 20, 15, 90, 3.5, 6, 0, 0},    {7, 10, 10, 15, 15, 90, 3.5, 6, 0, 0},
      {8, 10, 40, 50, 15, 90, 6.0, 33, 1, 0},   {9, 10, 12, 20, 15, 90, 1.0, 33, 1, 1},
      {10, 10, 14, 20, 25, 100, 3.5, 33, 0, 0}, {11, 10, 12, 20, 15, 70, 1.0, 33, 1, 1},
      {12, 10, 17, 25, 15, 70, 1.0, 33, 1, 1},  {13, 10, 14, 19, 15, 145, 2.8, 6, 0, 0},
      {14, 10, 20, 25, 1, 280, 3.5, 1, 0, 1},   {99, 10, 10, 15, 15, 65, 3.5, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sub-kind " << c.subKind);
    ConstructObject(gObjectTable[0]);
    // Set to 1 first, so that the zero below can only come from the spawn.
    gPlayerMoveSerial = 1;
    // The last argument, 33, is a requested age limit: sub-kinds 8 to 12 take it over as maxAge,
    // while the others keep their own 6 or 1.
    ObjectRecord& o = PlaceObject(0, OBJECT_ATTACK_BOX, 0, 0, c.vx, 5, c.subKind, 33);
    EXPECT_EQ(gPlayerMoveSerial, 0) << "a new box clears the move serial";
    EXPECT_GE(o.contactDamage, c.damageMin);
    EXPECT_LE(o.contactDamage, c.damageMax);
    EXPECT_EQ(o.recoilCap, c.recoilCap);
    EXPECT_EQ(o.size, c.size);
    EXPECT_DOUBLE_EQ(o.mass, c.mass);
    EXPECT_EQ(o.maxAge, c.maxAge);
    EXPECT_EQ(o.orbiting, c.orbiting);
    EXPECT_EQ(o.outlivesMove, c.outlivesMove);
    EXPECT_EQ(o.hitsLeft, 1);
    EXPECT_EQ(o.soundId, c.subKind == 4 ? 41 : 14) << "the harmless push keeps the plain thud";
    EXPECT_EQ(o.direction, c.vx >= 0 ? 1 : -1);
    // An orbiting box keeps its launch velocity as the two radii of its ellipse and turns by 0.25
    // radians a tick.
    if (c.orbiting != 0) {
      EXPECT_DOUBLE_EQ(o.orbitRadiusX, c.vx);
      EXPECT_DOUBLE_EQ(o.orbitRadiusY, 5.0);
      EXPECT_DOUBLE_EQ(o.orbitTurn, 0.25);
    }
  }
}

// The object is born with armed at -1. Three updates take it to 1, then 2, then end it, so armed
// equals 1 after just one of them.
TEST_F(ObjectPool, HitObjectArmsOnceThenEnds) {
  ObjectRecord& o = PlaceObject(0, OBJECT_HIT, 500, 300, 0, 0, 20, 0);
  UpdateObject(o);
  EXPECT_EQ(o.armed, 1);
  UpdateObject(o);
  EXPECT_EQ(o.armed, 2);
  EXPECT_EQ(o.active, 1);
  UpdateObject(o);
  EXPECT_EQ(o.active, 0);
}

TEST_F(ObjectPool, BrokenThrowPassesThroughItsTailThenFreesItsSlot) {
  gPowerMode = 0;
  ObjectRecord& rock = PlaceObject(0, OBJECT_CHARGED_THROW, 500, 300, 4, 0);
  BreakObject(rock);
  EXPECT_EQ(rock.active, -3);
  // Slot 0 is still held by the rock, so the hit object lands in slot 1.
  EXPECT_EQ(gObjectTable[1].kind, OBJECT_HIT) << "the break leaves a hit object";
  EXPECT_EQ(gObjectTable[1].contactDamage, 15);
  // The tail climbs by one in each update pass, from -3 to 0.
  for (int expected : {-2, -1, 0}) {
    ProcessActors(ACTORS_UPDATE);
    EXPECT_EQ(rock.active, expected);
    if (expected != 0) {
      // A spawn during the tail has to be given some other slot, so the returned index must not be
      // 0.
      EXPECT_NE(ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_BEAM, 0, 0, 0, 0, 1, 0, 1), 0) << "slot 0 is not free yet";
    }
  }
  ProcessActors(ACTORS_RESET);
  EXPECT_EQ(ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_BEAM, 0, 0, 0, 0, 1, 0, 1), 0);
}

TEST_F(ObjectPool, ChargedThrowBreaksWhenItLands) {
  // It starts 5 above the ground and falls at 10, so a single update carries it across the ground
  // line. The break leaves -3, which shows that the tail does not start counting in the same
  // update.
  ObjectRecord& rock = PlaceObject(0, OBJECT_CHARGED_THROW, 500, gGroundY - 5, 0, 0);
  rock.velY = 10;
  UpdateObject(rock);
  EXPECT_EQ(rock.active, -3);
}

TEST_F(ObjectPool, DollPieceBreaksIntoItsTailWithAHitObject) {
  ObjectRecord& piece = PlaceObject(0, OBJECT_DOLL_PIECE + 1, 500, 300, 0, 0, 2);
  EXPECT_EQ(piece.contactDamage, 24);
  EXPECT_EQ(piece.hitsFromBirth, 1);
  BreakObject(piece);
  EXPECT_EQ(piece.active, -3);
  EXPECT_EQ(gObjectTable[1].kind, OBJECT_HIT);
  // The hit object carries on the piece's own damage of 24, where a broken charged throw gave 15.
  EXPECT_EQ(gObjectTable[1].contactDamage, 24);
}

TEST_F(ObjectPool, DollPieceAfterALargeStepShowsAFrameThatExists) {
  ObjectRecord& piece = PlaceObject(0, OBJECT_DOLL_PIECE, 500, 100, 0, 0);
  // Each image number gives away its frame index. The whole array is filled, so a frame past
  // kDollPieceFrames would show up as a number that is too high.
  for (int i = 0; i < kObjectFrameImages; ++i) piece.frameImage[i] = 1000 + i;
  // Starting from 390, the larger speeds overshoot the selector span many times over, so taking
  // the span off once would not be enough. No int can hold 1e300, so the wrap has to come before
  // any conversion to one.
  for (double speed : {3.0, 150.0, 399.0, 1000.0, 1e7, 1e300}) {
    // A fast fall can end the piece, so each row revives it and puts it back at the same height.
    piece.active = 1;
    piece.lifetime = 50;
    piece.posY = 100;
    piece.spinAccum = 390;
    piece.velX = 0;
    piece.velY = speed;
    UpdateObject(piece);
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    EXPECT_GE(piece.spinAccum, 0);
    EXPECT_LT(piece.spinAccum, kDollPieceSelectorSpan);
    const int image = ObjectDrawImage(piece);
    EXPECT_GE(image, 1000);
    EXPECT_LT(image, 1000 + kDollPieceFrames);
  }
}

TEST_F(ObjectPool, DollPieceTumblesNearTheGround) {
  ObjectRecord& piece = PlaceObject(0, OBJECT_DOLL_PIECE, 500, 100, 0, 0);
  piece.size = 40;
  UpdateObject(piece);
  EXPECT_EQ(piece.tumbling, 0);
  // The tumble starts within 1.3 sizes of the ground, which is 52 for size 40. This places the
  // piece 51 above it, just inside.
  piece.posY = gGroundY - 1.3 * 40 + 1;
  UpdateObject(piece);
  EXPECT_EQ(piece.tumbling, 1);
}

TEST_F(ObjectPool, BulletAgesOutAndHitsTheGround) {
  ObjectRecord& b = PlaceObject(0, OBJECT_BULLET, 500, 100, 10, 0);
  // Age starts at 0, so 22 updates use up ages 0 to 21 and the 23rd ends the bullet.
  UpdateTimes(b, 22);
  EXPECT_EQ(b.active, 1);
  UpdateObject(b);
  EXPECT_EQ(b.active, 0) << "ends after age 21";

  ObjectRecord& low = PlaceObject(1, OBJECT_BULLET, 500, gGroundY - 5, 0, 10);
  // Cleared so that the 21 below must come from this landing.
  gImpactRadius = 0;
  UpdateObject(low);
  EXPECT_EQ(low.active, 0);
  EXPECT_EQ(gImpactX, 500);
  EXPECT_EQ(gImpactRadius, 21);
}

TEST_F(ObjectPool, HeavyBulletAndBeamLoseDamageWithAge) {
  ObjectRecord& heavy = PlaceObject(0, OBJECT_BULLET, 500, 100, 10, 0, 0, 1);
  UpdateObject(heavy);  // age 0: even, loses 2
  EXPECT_EQ(heavy.contactDamage, 13);
  UpdateObject(heavy);  // age 1: loses 1
  EXPECT_EQ(heavy.contactDamage, 12);
  // Ages 2 to 11 would take another 15 off the remaining 12, so the result shows a floor at 3 or
  // 4.
  UpdateTimes(heavy, 10);
  EXPECT_GE(heavy.contactDamage, 3);
  EXPECT_LE(heavy.contactDamage, 4);

  ObjectRecord& beam = PlaceObject(1, OBJECT_BEAM, 500, 100, 10, 0);
  UpdateObject(beam);  // age 0: a multiple of 3
  EXPECT_EQ(beam.contactDamage, 8);
  // Ages divisible by 3 cost the beam nothing, the others cost 1: 8 stays after age 0, then 7 and
  // 6. Ages 4, 5, 7 and 8 bring it down to 2, and there it stays although ages 10 and 11 would
  // cost more.
  UpdateTimes(beam, 2);
  EXPECT_EQ(beam.contactDamage, 6);
  UpdateTimes(beam, 10);
  EXPECT_EQ(beam.contactDamage, 2);
  EXPECT_DOUBLE_EQ(beam.posX, 500.0 + 13 * 10) << "a beam flies at its own constant speed";
  // These make 16 updates, ages 0 to 15; the next one ends the beam.
  UpdateTimes(beam, 3);
  EXPECT_EQ(beam.active, 1);
  UpdateObject(beam);
  EXPECT_EQ(beam.active, 0) << "ends after age 15";
}

TEST_F(ObjectPool, AttackBoxEndsAfterItsAgeOnLandingOrOnAMoveChange) {
  ObjectRecord& box = PlaceObject(0, OBJECT_ATTACK_BOX, 500, 100, 1, 0);
  // Sub-kind 0 has a maxAge of 6, so it lives through ages 0 to 6, which is seven updates.
  UpdateTimes(box, 7);
  EXPECT_EQ(box.active, 1);
  UpdateObject(box);
  EXPECT_EQ(box.active, 0);

  // Sub-kinds 9 and 8 both orbit, but only 9 has outlivesMove set.
  ObjectRecord& kept = PlaceObject(1, OBJECT_ATTACK_BOX, 500, 100, 1, 0, 9, 8);
  ObjectRecord& gone = PlaceObject(2, OBJECT_ATTACK_BOX, 500, 100, 1, 0, 8, 8);
  // Has to follow both spawns, since each new attack box sets the serial back to 0.
  gPlayerMoveSerial = 1;
  UpdateObject(kept);
  UpdateObject(gone);
  EXPECT_EQ(kept.active, 1);
  EXPECT_EQ(gone.active, 0);

  // With the serial still at 1 this box would end because of the move change, and the landing
  // would go untested.
  gPlayerMoveSerial = 0;
  ObjectRecord& falling = PlaceObject(3, OBJECT_ATTACK_BOX, 500, gGroundY - 20, 0, 20);
  UpdateObject(falling);
  EXPECT_EQ(falling.active, 0);
}

TEST_F(ObjectPool, OrbitingBoxFollowsItsEllipse) {
  ObjectRecord& box = PlaceObject(0, OBJECT_ATTACK_BOX, 500, 100, 10, 4, 9, 20);
  UpdateObject(box);
  // Angle 0 on the first tick: the velocity is the radii, then gravity's damping.
  EXPECT_NEAR(box.velX, 10.0 * 0.97, 1e-9);
  // The angle advances after the velocity has been worked out, so the turn shows from the second
  // tick on.
  EXPECT_DOUBLE_EQ(box.angle, 0.25);
  UpdateObject(box);
  // The velocity is rebuilt from the angle each tick, so the 0.97 damping does not pile up: about
  // 8.70 before it and 8.44 after.
  const double vx = std::cos(0.25) * 10 - std::sin(0.25) * 4;
  EXPECT_NEAR(box.velX, vx * 0.97, 1e-9);
}

TEST_F(ObjectPool, ThrownItemComesBackWhenOldOrNearThePlayer) {
  // Far above the ground and the player, with no fall speed, so age is left as the only thing that
  // can end it.
  ObjectRecord& item = PlaceObject(0, OBJECT_THROWN_ITEM, 0, -100000, 0, 0);
  item.fallSpeed = 0;
  UpdateTimes(item, 101);
  EXPECT_EQ(item.active, 1);
  UpdateObject(item);
  EXPECT_EQ(item.active, 0) << "never caught: back after 100 ticks";

  gPlayerX = 500;
  gPlayerY = 300;
  ObjectRecord& near = PlaceObject(1, OBJECT_THROWN_ITEM, 550, 300, 0, 0);
  near.fallSpeed = 0;
  // Only 50 from the player, yet it lives through 21 updates: nearness does not count while the
  // throw is fresh.
  UpdateTimes(near, 21);
  EXPECT_EQ(near.active, 1);
  UpdateObject(near);
  EXPECT_EQ(near.active, 0);
}

TEST_F(ObjectPool, PusherStaysOnTheTipWhileLinkedAndPassesOnAPush) {
  gPlayer.mass = 3.0;
  gPlayer.velX = 0;
  ObjectRecord& pusher = PlaceObject(0, OBJECT_ITEM_PUSHER, 0, 0, 0, 0);
  gItemTipX = 700;
  gItemTipY = 400;
  // The link lasts for one update, which clears it. Whoever holds the item must set it again each
  // tick or the pusher ends.
  gItemTipLink = 1;
  UpdateObject(pusher);
  EXPECT_EQ(pusher.active, 1);
  EXPECT_DOUBLE_EQ(pusher.posX, 700.0);
  EXPECT_EQ(gItemTipLink, 0);
  UpdateObject(pusher);
  EXPECT_EQ(pusher.active, 0) << "the sword state stopped linking";

  ObjectRecord& pushed = PlaceObject(1, OBJECT_ITEM_PUSHER, 0, 0, 0, 0);
  gItemTipLink = 1;
  // A linked pusher has no speed of its own, so any speed found here is taken as a push.
  pushed.velX = 2.0;  // a collision moved it
  UpdateObject(pushed);
  EXPECT_EQ(pushed.active, 0);
  EXPECT_EQ(gItemObjectDone, 1);
  // Comes to 0.75. The player started at rest, so this is the whole push, divided by the mass of
  // 3.
  EXPECT_DOUBLE_EQ(gPlayer.velX, 1.25 * 1.8 / 3.0);
}

TEST_F(ObjectPool, KindWithoutRulesEndsWhenItsLifetimeRunsOut) {
  ObjectRecord& odd = PlaceObject(0, 230, 0, -100000, 0, 0);
  odd.fallSpeed = 0;
  odd.lifetime = 2;
  UpdateTimes(odd, 2);
  EXPECT_EQ(odd.active, 0);
}

// The box is born with one hit. Breaking spends it without going below 0 and without starting a
// tail; the next update is what ends the box.
TEST_F(ObjectPool, AttackBoxBreakSpendsAHit) {
  ObjectRecord& box = PlaceObject(0, OBJECT_ATTACK_BOX, 0, 0, 1, 0);
  BreakObject(box);
  EXPECT_EQ(box.hitsLeft, 0);
  BreakObject(box);
  EXPECT_EQ(box.hitsLeft, 0);
  EXPECT_EQ(box.active, 1);
  UpdateObject(box);
  EXPECT_EQ(box.active, 0);
}

TEST_F(ObjectPool, DrawnImageByKindAndAge) {
  ObjectRecord& b = PlaceObject(0, OBJECT_BULLET, 0, 0, 1, 0);
  // Numbered from 10, so the checks below read as frame index = age - 2, held at 5: age 7 gives
  // 15, and so does age 30.
  for (int i = 0; i < 6; ++i) b.frameImage[i] = 10 + i;
  b.age = 1;
  EXPECT_EQ(ObjectDrawImage(b), -1) << "nothing below age 2";
  b.age = 2;
  EXPECT_EQ(ObjectDrawImage(b), 10);
  b.age = 7;
  EXPECT_EQ(ObjectDrawImage(b), 15);
  b.age = 30;
  EXPECT_EQ(ObjectDrawImage(b), 15);
  ObjectRecord& hit = PlaceObject(1, OBJECT_HIT, 0, 0, 0, 0);
  // Even with an image set, a hit object draws nothing.
  hit.image = 5;
  EXPECT_EQ(ObjectDrawImage(hit), -1);
  ObjectRecord& item = PlaceObject(2, OBJECT_THROWN_ITEM, 0, 0, 0, 0, 77);
  EXPECT_EQ(ObjectDrawImage(item), 77);
}

}  // namespace
