// The HP gauges over the enemies read the actor table itself: a spawned enemy
// registers its gauge with references to its own hit points and place, its
// maximum and its name label, and the gauge follows the actor through them
// tick by tick, down to its fall.
#include <gtest/gtest.h>

#include "actors/actor_art_scene.h"
#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "world/stage_popups.h"

namespace {

class ActorGauges : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    if (HasFatalFailure()) return;
    ControlHpGaugePopups(HP_GAUGES_CLEAR);
  }
  void TearDown() override {
    ControlHpGaugePopups(HP_GAUGES_CLEAR);
    ProcessActors(ACTORS_RESET);
  }
  static int GaugeOf(const ActorRecord& a) {
    for (int i = 0; i < HP_GAUGE_SLOTS; ++i)
      if (gaugeActive[i] != 0 && gaugeHpRef[i] == &a.hp) return i;
    return -1;
  }
};

TEST_F(ActorGauges, ASpawnedEnemysGaugeReadsItsFieldsThroughReferences) {
  for (int kind : {2, 8, 14}) {
    SCOPED_TRACE(kind);
    const int slot = ProcessActors(ACTORS_SPAWN_ACTOR, kind, 1500, 300, 0, 0, 1, 0, -2);
    ASSERT_GE(slot, 0);
    ActorRecord& a = gActorTable[slot];
    const int g = GaugeOf(a);
    ASSERT_GE(g, 0) << "the spawn registered a gauge on the actor's own hit points";
    EXPECT_EQ(gaugeXRef[g], &a.posX);
    EXPECT_EQ(gaugeYRef[g], &a.posY);
    EXPECT_EQ(gaugeMaxHp[g], a.maxHp);
    EXPECT_EQ(gaugeLabel[g], a.nameImage);
    // The gauge drains toward the hit points the actor has now, and follows it.
    a.hp = a.maxHp - 5;
    a.posX += 250.0;
    for (int t = 0; t < 10; ++t) ControlHpGaugePopups(HP_GAUGES_TICK);
    EXPECT_EQ(gaugeShownHp[g], a.maxHp - 5);
    EXPECT_EQ(gaugeXRef[g], &a.posX);
    // A fallen actor's gauge falls away and frees its slot.
    a.hp = 0;
    for (int t = 0; t < 300 && gaugeActive[g] != 0; ++t) ControlHpGaugePopups(HP_GAUGES_TICK);
    EXPECT_EQ(gaugeActive[g], 0);
    a.active = 0;
  }
}

}  // namespace
