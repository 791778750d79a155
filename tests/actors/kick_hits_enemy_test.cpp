// The kicks and falls in the whole actor pass: a straight kick lands on an
// enemy placed ahead and its recoil opens the spring-back follow-ups; a hit
// that takes the last hit point knocks the player out for good, deaf to
// input; a hit while walking spins the player briefly, then walking resumes.
#include <string>
#include <vector>

#include "actor_art_scene.h"
#include "actors/actor_damage.h"
#include "core/action_input.h"
#include "player/kick_combo.h"
#include "player/player_motion.h"
#include "player/player_update.h"
#include "world/round_world.h"

namespace {

// Steps the global player through real actor passes, with each test writing the input flags
// itself. SetUp gives the player a known upright state in a wide world, then lets 40 ticks pass,
// so a test begins with a body at rest. Player, input and world size are globals that outlive the
// fixture, which is why TearDown puts back those that would disturb a later test.
class KickHitsEnemy : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    // Must be read before the next line overwrites the global; TearDown rebuilds both the width
    // and the half width from it.
    worldWidth_ = gWorldWidth;
    gWorldWidth = 30000;
    gWorldHalfWidth = 15000;
    gCameraX = 0;
    ClearInput();
    PlayerObject& p = gPlayer;
    p.posX = 600;
    // Y grows downward, so this is 400 above the ground line.
    p.posY = gGroundY - 400;
    p.velX = p.velY = 0;
    p.facing = 1;
    p.onGround = 1;
    p.age = 100;
    p.hp = p.maxHp = 100;
    p.state = 0;
    ClearPlayerActionCounters(p);
    p.subState = p.subStateFrames = 0;
    p.heldItemInHand = 0;
    p.frontArmOn = p.backArmOn = p.frontLegOn = p.backLegOn = 1;
    p.drawScale = p.baseScale = 1.0;
    p.interruptFrames = 0;
    p.knockTimer = 0;
    p.button7Lock = 0;
    p.crouchCooldown = 0;
    p.leapMode = 0;
    p.invulnerable = 0;
    p.spin = 0;
    gPushVelX = gPushVelY = 0;
    gPlayerDownCount = 0;
    gPowerMode = 0;
    gRecallLevel = 0;
    // Let the body settle on the ground first.
    for (int t = 0; t < 40; ++t) Tick();
  }
  void TearDown() override {
    ClearInput();
    // The knock-out test leaves this count at 1 and the player's hit points at zero or below.
    gPlayerDownCount = 0;
    gPlayer.state = 0;
    gPlayer.subState = 0;
    gPlayer.hp = 100;
    gWorldWidth = worldWidth_;
    gWorldHalfWidth = worldWidth_ / 2.0;
    ActorArtScene::TearDown();
  }
  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = 0;
    gActButton1 = gActButton2 = gActButton3 = gActButton4 = gActButton5 = gActButton6 = gActButton7 = 0;
    gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 0;
  }
  static void Tick() {
    // Taken from the position before the update, 40 ahead on the facing side: x 600 facing right
    // gives 640.
    gPlayer.handX = gPlayer.posX + 40 * gPlayer.facing;
    gPlayer.handY = gPlayer.posY;
    // Update comes first, so contacts are judged on this tick's positions.
    ProcessActors(ACTORS_UPDATE);
    ProcessActors(ACTORS_COLLIDE);
  }
  // An enemy held in place at dx ahead of the player, at the kick's height.
  ActorRecord& EnemyAhead(double dx) {
    const int slot =
        ProcessActors(ACTORS_SPAWN_ACTOR_ANY, 2 + kPlacedKindOffset, gPlayer.posX + dx, gPlayer.posY + 60, 0, 0, 0, 0, 1);
    // EXPECT does not stop the function, so a failed spawn falls back to slot 0 and the returned
    // reference stays valid.
    EXPECT_GE(slot, 0);
    ActorRecord& enemy = gActorTable[slot < 0 ? 0 : slot];
    for (int& line : enemy.talkLine) line = -1;
    enemy.hp = enemy.maxHp = 500;  // survives every kick
    return enemy;
  }
  int worldWidth_ = 0;
};

TEST_F(KickHitsEnemy, ALandedStraightKickSpringsBackIntoTheFlipOnUpBackAnd7) {
  ActorRecord& enemy = EnemyAhead(150);
  const double ex = enemy.posX, ey = enemy.posY;
  // The tally is a running count, so only its growth during this test means anything.
  const int hitsBefore = gActorHitTally;
  gActButton7 = 1;
  Tick();
  gActButton7 = 0;
  ASSERT_EQ(gPlayer.subState, KICK_WIND_UP);
  bool pushed = false, flipped = false;
  std::vector<int> phases;
  for (int t = 0; t < 60 && !flipped; ++t) {
    // Pinned again before each tick, so neither its own pattern nor the kick's push can carry the
    // enemy out of reach.
    enemy.posX = ex;
    enemy.posY = ey;
    enemy.velX = enemy.velY = 0;
    if (gPlayer.subState == KICK_STRAIGHT) {
      gActUp = gActLeft = gActButton7 = 1;  // Left is Back while facing right
    }
    Tick();
    // Latched, because the push may have faded by the time the loop ends. The flip needs no latch,
    // as the loop stops on that very tick and leaves actionPhase to be read below.
    pushed = pushed || gPlayer.pushLevel > 0;
    flipped = gPlayer.state == PLAYER_LANDING_SHOCK;
  }
  EXPECT_GT(gActorHitTally, hitsBefore) << "the kick landed";
  EXPECT_LT(enemy.hp, 500);
  EXPECT_TRUE(pushed) << "the hit pushed the player back";
  EXPECT_TRUE(flipped) << "the landed kick sprang back into the flip";
  EXPECT_EQ(gPlayer.actionPhase, 4);
}

// The same inputs as in the landed kick, but with no enemy placed, so the missing hit is what
// makes the difference.
TEST_F(KickHitsEnemy, AMissedKickOpensNoFollowUp) {
  gActButton7 = 1;
  Tick();
  gActButton7 = 0;
  for (int t = 0; t < 60; ++t) {
    if (gPlayer.subState == KICK_STRAIGHT) gActUp = gActLeft = gActButton7 = 1;
    Tick();
    ASSERT_NE(gPlayer.state, PLAYER_LANDING_SHOCK) << "tick " << t;
    // The bound on t keeps at least 22 ticks checked, even if the kick is idle sooner.
    if (gPlayer.subState == KICK_IDLE && t > 20) break;
  }
}

TEST_F(KickHitsEnemy, TheLastHitPointKnocksThePlayerOutAndInputIsIgnored) {
  // A negative amount takes hit points away; 1000 is far more than the 100 the player has. The hit
  // comes from 30 ahead.
  ProcessActors(ACTORS_HIT_PLAYER, -1000, gPlayer.posX + 30, gPlayer.posY);
  ASSERT_LE(gPlayer.hp, 0);
  gPlayerDownCount = 1;  // the draw pass starts the count on the fatal hit
  std::vector<int> phases;
  // Held through all 90 ticks; an accepted kick would show in subState.
  gActButton7 = gActRight = 1;
  for (int t = 0; t < 90; ++t) {
    Tick();
    ASSERT_EQ(gPlayer.state, PLAYER_KNOCKED_OUT);
    ASSERT_EQ(gPlayer.subState, 0);
    // Stores a phase only when it changes, so the list shows the order and not the durations. A
    // fall back to phase 0 would add a fourth entry and fail.
    if (phases.empty() || phases.back() != gPlayer.actionPhase) phases.push_back(gPlayer.actionPhase);
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(gPlayer.facing, 1);
  // About a quarter turn, as half of pi is 1.57.
  EXPECT_NEAR(gPlayer.bodyLean, -1.55, 0.3) << "an upright player falls backward";
}

TEST_F(KickHitsEnemy, AHitWhileWalkingSpinsBrieflyThenWalkingGoesOn) {
  gActRight = 1;
  for (int t = 0; t < 10; ++t) Tick();
  ASSERT_EQ(gPlayer.state, PLAYER_FREE);
  ProcessActors(ACTORS_HIT_PLAYER, -5, gPlayer.posX + 30, gPlayer.posY);
  ASSERT_TRUE(gPlayer.state == PLAYER_RECOVER_SPIN || gPlayer.state == PLAYER_RECOVER_TUMBLE) << gPlayer.state;
  const double x = gPlayer.posX;
  int ticks = 0;
  // The limit of 100 turns a recovery that never ends into a failed check instead of a hang.
  while (gPlayer.state != PLAYER_FREE && ticks < 100) {
    Tick();
    ticks += 1;
  }
  EXPECT_EQ(gPlayer.state, PLAYER_FREE);
  EXPECT_GT(ticks, 1);
  EXPECT_LT(ticks, 60);
  // Right has been held since the start, so walking must resume without a new press.
  for (int t = 0; t < 20; ++t) Tick();
  EXPECT_GT(gPlayer.posX, x) << "walking resumed";
}

}  // namespace
