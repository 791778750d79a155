// Actor damage, the coin drop tables and the mini-map marker.
#include "actor_scene.h"
#include "player/player_voice.h"
#include "world/crowd.h"
#include "world/hud.h"

namespace {

class ActorDamage : public ActorScene {};

TEST_F(ActorDamage, HitsHealsAndTheShield) {
  struct Case {
    int hp, maxHp, part, shield;
    double delta;
    int hpAfter, shieldAfter;
  } cases[] = {
      {50, 100, 0, 0, -2.0, 48, 0},     // a light hit
      {50, 100, 0, 0, -2.9, 48, 0},     // damage is truncated
      {50, 100, 0, 0, -60, 0, 0},       // lethal: hp stays at 0
      {5, 100, 0, 0, -5, 0, 0},         // exactly lethal
      {50, 100, 0, 0, 30, 80, 0},       // a heal
      {90, 100, 0, 0, 30, 100, 0},      // a heal is capped at maxHp
      {50, 100, 17, 0, -10, 40, 30},    // part 17 shields after a big hit
      {50, 100, 17, 0, -2, 48, 0},      // but not after a light one
      {50, 100, 17, 12, -10, 40, 12},   // a running shield is kept
      {50, 100, 16, 0, -10, 40, 0},     // other parts have no shield
      {50, 100, 17, 0, -60, 0, 0},      // a lethal hit shields nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp << " part " << c.part << " delta " << c.delta);
    ActorRecord& a = PlaceActor(0, 0, 0);
    a.hp = c.hp;
    a.maxHp = c.maxHp;
    a.partId[0] = c.part;
    a.invulnerableTicks = c.shield;
    a.hitFlag = 0;
    DamageActor(a, c.delta);
    EXPECT_EQ(a.hp, c.hpAfter);
    EXPECT_EQ(a.hitFlag, 1) << "every change of hit points is a hit the update sees";
    EXPECT_EQ(a.invulnerableTicks, c.shieldAfter);
  }
}

TEST_F(ActorDamage, HitsRaiseTheHypeAndHarderThanThreeTheCrowd) {
  struct Case {
    double delta;
    int crowdBefore, crowdAfter, hypeGain;
  } cases[] = {
      {-1.0, 0, 0, 0},  {-2.0, 0, 0, 0},    {-2.5, 0, 0, 5},   {-3.0, 0, 0, 6},
      {-3.5, 0, 45, 7}, {-3.5, 40, 85, 7},  {-10, 80, 90, 20}, {-200, 0, 0, 0},  // a kill is not a hit that hypes
  };
  for (const Case& c : cases) {
    ActorRecord& a = PlaceActor(0, 0, 0);
    a.hp = 100;
    a.maxHp = 100;
    gCrowdExcitement = c.crowdBefore;
    gHypeMeter = 10;
    DamageActor(a, c.delta);
    EXPECT_EQ(gCrowdExcitement, c.crowdAfter) << "delta " << c.delta << " from " << c.crowdBefore;
    EXPECT_EQ(gHypeMeter, 10 + c.hypeGain) << "delta " << c.delta;
  }
  gCrowdExcitement = 0;
  gHypeMeter = 0;
}

TEST_F(ActorDamage, DamageIgnoresTheShieldItself) {
  ActorRecord& a = PlaceActor(0, 0, 0);
  a.partId[0] = 17;
  a.invulnerableTicks = 30;
  DamageActor(a, -10);
  EXPECT_EQ(a.hp, 90);
}

TEST_F(ActorDamage, DropTablesByRoll) {
  struct Case {
    int table;
    int coins[24];
  } cases[] = {
      {1, {232, 232, 232, 232, 232, 232, 231, 231, 231, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {2, {233, 233, 232, 232, 232, 232, 232, 232, 231, 231, 231, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {3, {233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233, 233,
           233, 233, 233}},
      {4, {234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234, 234,
           234, 234, 234}},
      {5, {235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235, 235,
           235, 235, 235}},
      {0, {}},
      {6, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    int none = 0;
    for (int roll = 0; roll < 24; ++roll) {
      EXPECT_EQ(CoinKindForDrop(c.table, roll), c.coins[roll]) << "table " << c.table << " roll " << roll;
      none += CoinKindForDrop(c.table, roll) == 0 ? 1 : 0;
    }
    if (c.table == 1) {
      EXPECT_EQ(none, 15) << "table 1 gives nothing in 15 of 24 rolls";
    }
  }
}

TEST_F(ActorDamage, DropCoinsDrawsItsDiceInOrder) {
  // A scripted generator: the same seed replays the draws DropCoins should
  // make (the table's roll for tables 1 and 2, then the coin's rise speed when
  // a coin drops). Without a coin nothing more is drawn; with one the coin
  // rises at the replayed speed.
  for (int table = 0; table <= 6; ++table) {
    for (int seed = 1; seed <= 40; ++seed) {
      ResetWorld();
      SRand(seed);
      const int roll = table == 1 || table == 2 ? GetRand(23) : 0;
      const int coin = CoinKindForDrop(table, roll);
      const int rise = coin != 0 ? GetRand(6) - 8 : 0;
      const int next = GetRand(1000000);
      ActorRecord& a = PlaceActor(0, 0, 0);
      a.dropTable = table;
      SRand(seed);
      DropCoins(a);
      const ActorRecord& dropped = gActorTable[kPickupSlotFirst];
      if (coin == 0) {
        EXPECT_EQ(dropped.active, 0) << "table " << table << " seed " << seed;
        EXPECT_EQ(GetRand(1000000), next) << "table " << table << " seed " << seed;
      } else {
        EXPECT_EQ(dropped.active, 1) << "table " << table << " seed " << seed;
        EXPECT_EQ(dropped.kind, coin) << "table " << table << " seed " << seed;
        EXPECT_EQ(dropped.velY, rise) << "table " << table << " seed " << seed;
      }
    }
  }
}

TEST_F(ActorDamage, MarkerShowsLiveActorsAndHiddenOnesOnlyUnderFocus) {
  struct Case {
    int active, hidden, hp, focus;
    bool shown;
  } cases[] = {
      {1, 0, 10, 0, true},  {0, 0, 10, 0, false}, {-2, 0, 10, 0, true}, {1, 1, 10, 0, false},
      {1, 1, 10, 25, false}, {1, 1, 10, 26, true}, {1, 1, 0, 35, false},
  };
  for (const Case& c : cases) {
    ActorRecord& a = PlaceActor(0, 0, 0);
    a.active = c.active;
    a.mapHidden = c.hidden;
    a.hp = c.hp;
    gFocusLevel = c.focus;
    EXPECT_EQ(ActorMapMarkerShown(a), c.shown)
        << "active " << c.active << " hidden " << c.hidden << " hp " << c.hp << " focus " << c.focus;
  }
  gFocusLevel = 0;
}

TEST_F(ActorDamage, MarkerPointFollowsThePlayerAndTheHudSway) {
  gPlayerX = 1000;
  gCamOfsX = 7;
  gCamOfsY = -3;
  ActorRecord& a = PlaceActor(0, 1000, gGroundY);
  int x = 0;
  int y = 0;
  ActorMapMarkerPoint(a, &x, &y);
  EXPECT_EQ(x, int(gScreenCenterX) + 7);
  EXPECT_EQ(y, 420 - 3);
  // 2000 px ahead and 500 px up: mx 260, my -80.
  a.posX = 3000;
  a.posY = gGroundY - 500;
  ActorMapMarkerPoint(a, &x, &y);
  EXPECT_EQ(x, int(260 / (-80 * 0.00058 + 1) + gScreenCenterX + 7));
  EXPECT_EQ(y, int(260.0 * 260 / 200 * 0.05 - 80 + 420 - 3));
  gCamOfsX = gCamOfsY = 0;
  gPlayerX = 0;
}

}  // namespace
