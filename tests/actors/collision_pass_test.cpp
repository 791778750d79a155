// The collision pass as one table of small scenes: each puts a few bodies in
// their slots, runs the pass (and the updates it needs), and checks what the
// contacts did to hit points, velocities, slots and the player's pickups.
#include <functional>
#include <string>

#include "actor_scene.h"

namespace {

// Runs a table of named scenes through ProcessActors(ACTORS_COLLIDE) and compares the actor table,
// the object table and the player's globals with worked-out numbers. The single test at the end
// takes the scenes in order: it resets the world, calls a scene's run to place bodies and step the
// pass, then calls its check. The two halves share nothing but those globals, so a check finds its
// bodies again by slot number. Scenes that depend on an object's own update call UpdateObject by
// hand between passes.
void Collide() { ProcessActors(ACTORS_COLLIDE); }

struct CollisionCase {
  const char* name;
  std::function<void()> run;  // builds the scene and runs the pass
  std::function<void()> check;
};

const CollisionCase kCases[] = {
    {"a bullet strikes the actor it meets and ends",
     [] {
       PlaceActor(0, 1000, 500);
       PlaceObject(0, OBJECT_BULLET, 990, 500, 10, 0);
       Collide();
     },
     [] {
       // An impact of 10 is too light to hurt by itself: only the bullet's 4.
       EXPECT_EQ(gActorTable[0].hp, 96);
       EXPECT_EQ(gActorTable[0].hitFlag, 1);
       EXPECT_EQ(gObjectTable[0].active, 0);
     }},
    {"a bullet that breaks on one actor does not reach the next",
     [] {
       PlaceActor(0, 1000, 500);
       PlaceActor(1, 1005, 500).noActorCollision = 1;  // only the bullet could move it
       PlaceObject(0, OBJECT_BULLET, 990, 500, 10, 0);
       Collide();
     },
     [] {
       EXPECT_EQ(gActorTable[0].hp, 96);
       EXPECT_EQ(gActorTable[1].hp, 100);
       EXPECT_EQ(gActorTable[1].velX, 0.0);
     }},
    {"a heavy impact hurts on its own before the strike",
     [] {
       PlaceActor(0, 1000, 500);
       // The impact is the speed at which the two bodies close. At 40 it costs 4 points before the
       // strike, so 100 - 4 - 4 = 92, while the impact of 10 in the first scene costs nothing.
       PlaceObject(0, OBJECT_BULLET, 990, 500, 40, 0);
       Collide();
     },
     [] {
       // Impact 40 takes 4 more, then the bullet's 4.
       EXPECT_EQ(gActorTable[0].hp, 92);
     }},
    {"a beam does not hit an actor younger than 6 ticks",
     [] {
       PlaceActor(0, 1000, 500).age = 5;
       PlaceObject(0, OBJECT_BEAM, 990, 500, 10, 0);
       Collide();
     },
     [] {
       EXPECT_EQ(gActorTable[0].hp, 100);
       EXPECT_EQ(gActorTable[0].velX, 0.0) << "skipped before any contact";
       EXPECT_EQ(gObjectTable[0].beamHitCount, 0);
     }},
    {"a beam hits an actor of 6 ticks, notes it and flies on",
     [] {
       PlaceActor(0, 1000, 500).age = 6;
       PlaceObject(0, OBJECT_BEAM, 990, 500, 10, 0);
       Collide();
     },
     [] {
       // An impact of 10 is too light to cost anything, so the whole loss of 8 is the beam's own
       // strike.
       EXPECT_EQ(gActorTable[0].hp, 92);
       EXPECT_EQ(gActorTable[0].lastBeamHitAge, 6);
       EXPECT_EQ(gObjectTable[0].beamHitList[0], 0);
       EXPECT_EQ(gObjectTable[0].beamHitCount, 1);
       EXPECT_EQ(gObjectTable[0].active, 1);
     }},
    {"one beam hits each of three actors once, another beam only after 6 ticks",
     [] {
       // Starting at slot 3 makes the hit list hold 3, 4, 5, so a list that stored a running count
       // instead of slot numbers would fail the check.
       for (int slot = 3; slot <= 5; ++slot) PlaceActor(slot, 1000 + 5 * (slot - 3), 500);
       ObjectRecord& beam = PlaceObject(0, OBJECT_BEAM, 990, 500, 10, 0);
       Collide();
       for (int slot = 3; slot <= 5; ++slot) {
         EXPECT_EQ(gActorTable[slot].hp, 92) << "slot " << slot;
         // The first contact changed the velocities. Resting the actors here and setting the beam
         // back to 10 makes the bodies close again, and the 10 extra ticks clear the 6-tick gap,
         // so only the beam's list can refuse the second pass.
         gActorTable[slot].velX = 0;
         gActorTable[slot].age += 10;
       }
       beam.velX = 10;
       Collide();  // the same beam again: all three are in its list
       PlaceObject(1, OBJECT_BEAM, 990, 500, 10, 0);
       beam.active = 0;
       Collide();  // a new beam 10 ticks after the last hit
       // No age has moved since the second beam struck, so the gap is 0 ticks and this beam must
       // leave hit points and its own list untouched. The total stays at 100 - 8 - 8 = 84.
       ObjectRecord& third = PlaceObject(2, OBJECT_BEAM, 990, 500, 10, 0);
       gObjectTable[1].active = 0;
       Collide();  // a third beam in the same tick: too soon
       third.active = 0;
     },
     [] {
       for (int slot = 3; slot <= 5; ++slot) EXPECT_EQ(gActorTable[slot].hp, 84) << "slot " << slot;
       // Clearing active did not wipe the record, so the first beam's list can still be read. An
       // entry that was never filled holds -1.
       const int* list = gObjectTable[0].beamHitList;
       EXPECT_EQ(list[0], 3);
       EXPECT_EQ(list[1], 4);
       EXPECT_EQ(list[2], 5);
       EXPECT_EQ(list[3], -1);
       EXPECT_EQ(gObjectTable[2].beamHitCount, 0);
     }},
    {"a beam's hit list wraps after five entries",
     [] {
       PlaceActor(7, 1000, 500);
       ObjectRecord& beam = PlaceObject(0, OBJECT_BEAM, 990, 500, 10, 0);
       // The count doubles as the index of the next entry. At 4 the hit goes into the last of five
       // places, and the count returns to 0 instead of reaching 5.
       beam.beamHitCount = 4;
       Collide();
     },
     [] {
       EXPECT_EQ(gObjectTable[0].beamHitList[4], 7);
       EXPECT_EQ(gObjectTable[0].beamHitCount, 0);
     }},
    {"an attack box strikes every actor it overlaps and ends on its next update",
     [] {
       for (int slot = 0; slot < 3; ++slot) PlaceActor(slot, 1000 + 10 * slot, 500);
       PlaceObject(0, OBJECT_ATTACK_BOX, 990, 500, 10, 0, 0);
       // The box stays active for the whole pass even after its hit is spent, which is how slots 0
       // to 2 are all struck. The loss is checked as a range of 10 to 15 points.
       Collide();
     },
     [] {
       for (int slot = 0; slot < 3; ++slot) {
         EXPECT_LE(gActorTable[slot].hp, 90) << "slot " << slot;
         EXPECT_GE(gActorTable[slot].hp, 85) << "slot " << slot;
       }
       EXPECT_EQ(gObjectTable[0].active, 1) << "the break only spends its hit";
       EXPECT_EQ(gObjectTable[0].hitsLeft, 0);
       UpdateObject(gObjectTable[0]);
       EXPECT_EQ(gObjectTable[0].active, 0);
     }},
    {"an object joins the pass at age 9 unless it hits from birth",
     [] {
       PlaceActor(0, 1000, 500);
       PlaceObject(0, OBJECT_THROWN_ITEM, 990, 500, 10, 0).age = 8;
       Collide();
       EXPECT_EQ(gActorTable[0].velX, 0.0) << "age 8 is too young";
       // Only the age differs from the first pass, so the push that follows can come from nothing
       // but the step from 8 to 9.
       gObjectTable[0].age = 9;
       Collide();
     },
     [] { EXPECT_GT(gActorTable[0].velX, 0.0); }},
    {"a hit object hurts only in the pass after its first update",
     [] {
       PlaceActor(0, 1000, 500);
       const int slot = ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_HIT, 990, 500, 30, 0, 0, 0, -2);
       // A failed ASSERT leaves only this lambda; the scene's check still runs afterwards.
       ASSERT_EQ(slot, 0);
       Collide();
       EXPECT_EQ(gActorTable[0].hp, 100) << "not yet armed";
       UpdateObject(gObjectTable[0]);
       // The update may have moved the object, so the actor is brought level with it. The push of
       // 2 then lies wholly along x and gives 2 / 2 = 1.0 for an actor of mass 2.
       gActorTable[0].posY = gObjectTable[0].posY;
       Collide();
       EXPECT_EQ(gActorTable[0].hp, 70);
       EXPECT_DOUBLE_EQ(gActorTable[0].velX, 1.0) << "pushed away by 2 over its mass";
       UpdateObject(gObjectTable[0]);
       // The value 1 is the only one that hurts: the first update arms the object, the second
       // moves it on to 2, and the third frees the slot.
       EXPECT_EQ(gObjectTable[0].armed, 2);
       Collide();
       UpdateObject(gObjectTable[0]);
     },
     [] {
       EXPECT_EQ(gActorTable[0].hp, 70) << "never again";
       EXPECT_EQ(gObjectTable[0].active, 0);
     }},
    {"an armed hit object pushes another object only from the lower slot",
     [] {
       ObjectRecord& hit = PlaceObject(0, OBJECT_HIT, 1000, 500, 0, 0);
       hit.armed = 1;
       ObjectRecord& item = PlaceObject(1, OBJECT_THROWN_ITEM, 1010, 500, 0, 0);
       item.age = 20;
       item.mass = 2.0;
       item.spin = 0;
       // The second pair stands 1000 units away so the pairs cannot touch. Here the armed object
       // has the higher slot, 3 against 2, and its neighbour must stay at rest.
       ObjectRecord& hit2 = PlaceObject(3, OBJECT_HIT, 2000, 500, 0, 0);
       hit2.armed = 1;
       ObjectRecord& item2 = PlaceObject(2, OBJECT_THROWN_ITEM, 2010, 500, 0, 0);
       item2.age = 20;
       Collide();
     },
     [] {
       EXPECT_DOUBLE_EQ(gObjectTable[1].velX, 1.0);
       EXPECT_DOUBLE_EQ(gObjectTable[2].velX, 0.0);
     }},
    {"a breaking charged throw strikes one actor only and leaves a hit object",
     [] {
       PlaceActor(0, 1000, 500);
       PlaceActor(1, 1005, 500).noActorCollision = 1;  // only the throw could move it
       ObjectRecord& rock = PlaceObject(0, OBJECT_CHARGED_THROW, 990, 500, 0, 0);
       rock.velX = 20;
       rock.velY = 0;
       rock.age = 5;
       Collide();
     },
     [] {
       EXPECT_EQ(gActorTable[0].hp, 98) << "an impact of 20 takes 2";
       EXPECT_EQ(gActorTable[1].hp, 100);
       EXPECT_EQ(gActorTable[1].velX, 0.0);
       // For a broken throw, active is more than an on/off flag: the slot stays occupied with this
       // value while the object left behind takes the next one.
       EXPECT_EQ(gObjectTable[0].active, kBrokenObjectTail);
       EXPECT_EQ(gObjectTable[1].kind, OBJECT_HIT);
       EXPECT_EQ(gObjectTable[1].active, 1);
       // These 15 points are not yet taken: actor 0 lost only the 2 from the impact, since a new
       // hit object does no harm before its first update.
       EXPECT_EQ(gObjectTable[1].contactDamage, 15);
     }},
    {"enemies younger than 10 ticks neither push nor hurt each other",
     [] {
       PlaceActor(0, 1000, 500).velX = 20;
       // Actor 0 is old enough, so one young body is sufficient to cancel the contact for both.
       PlaceActor(1, 1010, 500).age = 9;
       Collide();
     },
     [] {
       EXPECT_EQ(gActorTable[0].velX, 20.0);
       EXPECT_EQ(gActorTable[1].hp, 100);
     }},
    {"enemies that crash hurt each other by a third of the impact, a boss by a tenth",
     [] {
       // The bodies close at 20. A third is 6.67, of which 6 is charged, leaving 94; the boss
       // loses a tenth, 2, leaving 98.
       PlaceActor(0, 1000, 500).velX = 20;
       PlaceActor(1, 1010, 500).isBoss = 1;
       Collide();
     },
     [] {
       EXPECT_EQ(gActorTable[0].hp, 94);
       EXPECT_EQ(gActorTable[1].hp, 98);
     }},
    {"an enemy that rams the player loses a fifth of the impact",
     [] {
       PlaceActor(0, 1000, 500).velX = -30;
       gPlayer.posX = 980;
       gPlayer.posY = 500;
       Collide();
     },
     [] {
       // Masses 2 and 3 exchange 18 and 12: an impact of 30.
       EXPECT_EQ(gActorTable[0].hp, 94);
       EXPECT_EQ(gActorTable[0].touchedPlayer, 1);
     }},
    {"a pickup touched while the bodies separate is not collected",
     [] {
       // The pickup lies exactly at the head but moves right, away from the player's body on its
       // left. The head's touch alone must not collect it while body contact is on.
       PlacePickup(40, 1000, 500).velX = 5;
       gPlayer.posX = 980;
       gPlayer.posY = 520;
       gPlayerHeadX = 1000;
       gPlayerHeadY = 500;
       Collide();
     },
     [] {
       EXPECT_EQ(gActorTable[40].collected, 0);
       EXPECT_EQ(gCarriedCoins, 0);
     }},
    {"a pickup touched while the bodies close is collected once",
     [] {
       PlacePickup(40, 1000, 500).velX = -5;
       gPlayer.posX = 980;
       gPlayer.posY = 520;
       gPlayerHeadX = 1000;
       gPlayerHeadY = 500;
       Collide();
       // The first contact changed this velocity, so it is set again to make the bodies close a
       // second time. The coins must stay at 10, not become 20.
       gActorTable[40].velX = -5;
       Collide();
     },
     [] {
       EXPECT_EQ(gActorTable[40].collected, 1);
       EXPECT_EQ(gCarriedCoins, 10);
       EXPECT_EQ(gPlayer.swellPhase, 2);
     }},
    {"a pickup at the head is collected when body contact is off",
     [] {
       // This is the separating scene from above with bodyContactOff as the only change, which
       // shows that the direction of movement matters only while body contact is on.
       PlacePickup(40, 1000, 500).velX = 5;
       gPlayer.posX = 980;
       gPlayer.posY = 520;
       gPlayer.bodyContactOff = 1;
       gPlayerHeadX = 1000;
       gPlayerHeadY = 500;
       Collide();
     },
     [] {
       EXPECT_EQ(gActorTable[40].collected, 1);
       EXPECT_EQ(gCarriedCoins, 10);
     }},
};

class CollisionPass : public ActorScene {};

TEST_F(CollisionPass, CasesOfEveryKindOfContact) {
  for (const CollisionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The fixture's SetUp runs once for the whole table, so without this reset the bodies, coins
    // and collected flags of one scene would reach the next.
    ResetWorld();
    c.run();
    c.check();
  }
}

}  // namespace
