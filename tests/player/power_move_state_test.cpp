// The power special from its entry tick to its end: the phases it passes,
// the fan of heavy pieces on the one timer across two phases, the hand
// throws by the arms left, the steeper throws in the air, the special gun's
// bombs, no damage taken, the ready pop-up again with a gauge left over, and
// the lean brought back by a whole turn.
#include <cmath>
#include <set>
#include <vector>

#include "player_scene.h"
#include "player/player_health.h"
#include "player/player_motion.h"
#include "world/effect_pools.h"
#include "world/stage_popups.h"

namespace {

class PowerSpecial : public ActionStateTest {
 protected:
  struct Spawn {
    int state;  // the state the tick began in
    int timer;  // actionTimer of the tick
    double vy;
    int kind;
  };
  struct Run {
    std::set<int> states;
    std::vector<Spawn> spawns;
    int ticks = 0;
    int sound9Ticks = 0;
    int fartTicks = 0;
  };
  Run Special() {
    Run r;
    Enter(PLAYER_POWER_SPECIAL);
    while (p.state >= PLAYER_POWER_SPECIAL && p.state <= PLAYER_POWER_SPECIAL_LAST && r.ticks < 400) {
      r.states.insert(p.state);
      bool seen[kObjectSlots];
      for (int i = 0; i < kObjectSlots; ++i) seen[i] = gObjectTable[i].active > 0;
      const int timer = p.actionTimer;
      const int before = p.state;
      Tick();
      EXPECT_EQ(p.invulnerable, 1);
      EXPECT_EQ(p.stateStarted, 1);
      for (int i = 0; i < kObjectSlots; ++i) {
        const ObjectRecord& o = gObjectTable[i];
        if (o.active > 0 && !seen[i]) r.spawns.push_back({before, timer, o.velY, o.kind});
      }
      r.sound9Ticks += Requested(9) ? 1 : 0;
      r.fartTicks += Requested(6) ? 1 : 0;
      r.ticks += 1;
    }
    return r;
  }
};

TEST_F(PowerSpecial, PassesEveryPhaseAndFlingsTheFanOnOneTimer) {
  for (SmokeRecord& puff : gSmokePool) puff.active = 0;
  const Run r = Special();
  EXPECT_EQ(p.state, PLAYER_FREE);
  EXPECT_LT(r.ticks, 300);
  EXPECT_EQ(r.states, (std::set<int>{20, 21, 22, 23, 24, 25}));
  EXPECT_EQ(r.fartTicks, 1);
  // The fan's ticks are the schedule's, in order, as far as phases 23 and 24 last.
  const std::vector<int> schedule = {1, 2, 2, 4, 6, 6, 9, 13, 13};
  std::vector<int> fan, hand;
  for (const Spawn& s : r.spawns) (s.state == PLAYER_POWER_THROW ? hand : fan).push_back(s.timer);
  EXPECT_EQ(hand, (std::vector<int>{3, 5}));
  ASSERT_GE(fan.size(), 5u) << "at least the first four rows";
  for (size_t i = 0; i < fan.size(); ++i) EXPECT_EQ(fan[i], schedule[i]) << i;
  for (const Spawn& s : r.spawns) EXPECT_EQ(s.kind, OBJECT_DOLL_PIECE);
  for (const ObjectRecord& o : gObjectTable) {
    if (o.active > 0) { EXPECT_EQ(o.contactDamage, 18) << "heavy pieces"; }
  }
  EXPECT_EQ(r.sound9Ticks, 1);
  int puffs = 0;
  for (const SmokeRecord& puff : gSmokePool) puffs += puff.active > 0 ? 1 : 0;
  EXPECT_GE(puffs, 4) << "the fart trail";
}

TEST_F(PowerSpecial, HandThrowsByArms) {
  struct Case {
    int front, back;
    int throws;
    int soundTicks;
  } cases[] = {{1, 1, 2, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "front " << c.front << " back " << c.back);
    Reset();
    p.frontArmOn = c.front;
    p.backArmOn = c.back;
    const Run r = Special();
    int hand = 0;
    for (const Spawn& s : r.spawns) hand += s.state == PLAYER_POWER_THROW ? 1 : 0;
    EXPECT_EQ(hand, c.throws);
    EXPECT_EQ(r.sound9Ticks, c.soundTicks);
  }
}

TEST_F(PowerSpecial, InTheAirNoKickUpAndTheThrowsFallSteeper) {
  const Run ground = Special();
  const double groundVy = p.velY;
  Reset();
  p.onGround = 0;
  Enter(PLAYER_POWER_SPECIAL);
  Tick();
  EXPECT_NEAR(p.velY, 0, 1e-9) << "no upward kick in the air";
  Reset();
  p.onGround = 1;
  Enter(PLAYER_POWER_SPECIAL);
  Tick();
  EXPECT_NEAR(p.velY, -15, 1e-9);
  EXPECT_NEAR(p.velX, -4.5, 1e-9);
  (void)groundVy;

  Reset();
  p.onGround = 0;
  const Run air = Special();
  ASSERT_EQ(air.spawns.size(), ground.spawns.size());
  const size_t n = air.spawns.size();
  // The first piece of the fan: base -3, plus 8 down in the air.
  EXPECT_NEAR(ground.spawns[0].vy, -3 - 8, 1e-9);
  EXPECT_NEAR(air.spawns[0].vy, -3, 1e-9);
  // The hand throws: 11 more downward in the air.
  EXPECT_NEAR(ground.spawns[n - 2].vy, -6 - 11, 1e-9);
  EXPECT_NEAR(air.spawns[n - 2].vy, -6, 1e-9);
  EXPECT_NEAR(ground.spawns[n - 1].vy, 4 - 11, 1e-9);
  EXPECT_NEAR(air.spawns[n - 1].vy, 4, 1e-9);
}

TEST_F(PowerSpecial, ASpecialGunInTheHandThrowsItsBombs) {
  gPowerMode = 8;
  p.heldItemInHand = 1;
  const Run inHand = Special();
  ASSERT_FALSE(inHand.spawns.empty());
  for (const Spawn& s : inHand.spawns) EXPECT_EQ(s.kind, OBJECT_CHARGED_THROW);
  Reset();
  gPowerMode = 8;
  p.heldItemInHand = 0;
  const Run lying = Special();
  for (const Spawn& s : lying.spawns) EXPECT_EQ(s.kind, OBJECT_DOLL_PIECE);
}

TEST_F(PowerSpecial, NoDamageDuringTheMove) {
  p.hp = p.maxHp = 100;
  Enter(PLAYER_POWER_SPECIAL);
  for (int t = 0; t < 30; ++t) {
    Tick();
    ChangePlayerHP(p, -40);
  }
  EXPECT_EQ(p.hp, 100);
}

TEST_F(PowerSpecial, AGaugeLeftOverFiresTheReadyPopUpAgainAtTheEnd) {
  for (int gauge : {0, 100}) {
    SCOPED_TRACE(gauge);
    Reset();
    UpdatePowerReadyPopup(POWER_POPUP_ARM, 0, 0);  // the entry arms it
    gPowerGauge = gauge;             // what is left after the cost
    Special();
    EXPECT_EQ(gPopupState, gauge >= 100 ? 1 : 2);
  }
}

TEST_F(PowerSpecial, TheLeanComesBackByAWholeTurnAtTheEnd) {
  for (int facing : {1, -1}) {
    SCOPED_TRACE(facing);
    Reset();
    p.facing = facing;
    Special();
    EXPECT_LE(std::fabs(p.bodyLean), 3.1415926535 + 1e-9) << p.bodyLean;
    EXPECT_NEAR(p.bodyLean, (-5.5 + 6.283185307) * facing, 0.3) << "near the phase's target, a turn on";
  }
}

}  // namespace

namespace {

// States 26-29 are never set by the move; one found there all the same must
// not leave the player untouchable for good, and a flash shot in a phase no
// throw knows recovers.
TEST_F(PowerSpecial, AStrayPhaseEndsTheMove) {
  for (int state : {26, 29}) {
    SCOPED_TRACE(state);
    Reset();
    p.state = state;
    Tick();
    EXPECT_EQ(p.state, PLAYER_FREE);
    EXPECT_EQ(CountObjects(), 0);
  }
  Reset();
  Enter(PLAYER_FLASH_SHOT);
  p.actionPhase = 9;
  p.actionTimer = 1;
  int n = 0;
  while (p.state == PLAYER_FLASH_SHOT && n < 50) Tick(), n += 1;
  EXPECT_EQ(p.state, PLAYER_FREE);
  EXPECT_EQ(CountObjects(), 0);
}

}  // namespace
