// The crowd: claps, screams and their cooldowns, the cheer and its bonus, the
// distance limits, the ambient loop, the excitement loop and the alternating
// counters. Sounds are read from the effect queue without playing anything.
#include <gtest/gtest.h>

#include <cstring>

#include "core/sound_effects.h"
#include "kit/kit.h"
#include "world/crowd.h"
#include "world/fireworks_crows.h"

namespace {

// Drives the crowd one call at a time and checks the globals it leaves behind. A clap or scream
// asks for a sound and starts a cooldown, and a clap also adds to the cheer pressure in
// gPendingCheer; CROWD_TICK then works both off and fires the cheer once the pressure is high
// enough. The state is global, so SetUp puts it back, and tests that loop over cases call it again
// for each one.
class CrowdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSoundFirstCall = 0;
    ClearQueue();
    for (int& h : gSoundHandle) h = -1;
    gSeVolume = 80;
    gBaseRelX = 500;
    gPropRelX = 5000;
    gSpecialEventOn = 0;
    gClapCooldown = 0;
    gScreamCooldown = 0;
    gCheerCount = 0;
    gCrowdExcitement = 0;
    PlayCrowdReaction(CROWD_RESET);
    SRand(11);
  }
  static void ClearQueue() {
    std::memset(gSoundPlayRequest, 0, sizeof gSoundPlayRequest);
    for (double& level : gSoundLoopLevel) level = 0;
  }
  static bool Queued(int id) { return gSoundPlayRequest[id] == 1; }
  // Brings the player near the crowd: the welcome clap and a fresh cheer clock.
  static void Welcome() {
    PlayCrowdReaction(CROWD_TICK);
    ASSERT_EQ(gCrowdAway, 0);
    // Drops the welcome clap so that a test sees only its own sounds. It leaves no cooldown
    // behind: a medium clap straight afterwards is heard.
    ClearQueue();
  }
};

TEST_F(CrowdTest, TheCrowdIsSilentUntilThePlayerFirstComesNear) {
  // 2000 is within hearing, which ends at 3000, but too far for the greeting that 1700 brings, so
  // a crowd that has not greeted stays silent.
  gBaseRelX = 2000;
  PlayCrowdReaction(CROWD_CLAP_MEDIUM);
  PlayCrowdReaction(CROWD_TICK);
  EXPECT_FALSE(Queued(kSoundClapMedium));
  EXPECT_EQ(gCrowdAway, 1);
  EXPECT_EQ(gSoundLoopLevel[kSoundCrowdMurmur] + gSoundLoopLevel[kSoundApplause], 0.0);

  gBaseRelX = 1700;
  PlayCrowdReaction(CROWD_TICK);
  EXPECT_EQ(gCrowdAway, 0);
  EXPECT_TRUE(Queued(kSoundClapMedium)) << "the welcome clap";
  EXPECT_EQ(gTicksSinceCheer, 0);

  // Far away the greeting is armed again.
  gBaseRelX = -6001;
  PlayCrowdReaction(CROWD_TICK);
  EXPECT_EQ(gCrowdAway, 1);
}

TEST_F(CrowdTest, ClapTableGivesSoundCooldownAndPressure) {
  struct Row {
    int type, sound, cooldown, pending, bonus;
    int ticksBefore, ticksAfter;
  };
  // Each clap adds to a pressure of -1000 and turns the cheer clock back. A clock at 900 is first
  // cut to 260, so a medium clap leaves 260 - 200 = 60, while a clock at 100 goes straight to
  // -100.
  const Row rows[] = {
      {CROWD_CLAP_MEDIUM, kSoundClapMedium, -120, -1000 + 450, 50, 100, 100 - 200},
      {CROWD_CLAP_MEDIUM, kSoundClapMedium, -120, -1000 + 450, 50, 900, 260 - 200},
      {CROWD_CLAP_BIG, kSoundClapBig, -30, -1000 + 1010, 300, 900, 0},
      {CROWD_CLAP_BIG, kSoundClapBig, -30, -1000 + 1010, 300, 40, 40 - 260},
      {CROWD_CLAP_SMALL, kSoundClapSmall, -120, -1000 + 350, 50, 100, 100 - 180},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    SetUp();
    Welcome();
    gTicksSinceCheer = row.ticksBefore;
    PlayCrowdReaction(row.type);
    EXPECT_TRUE(Queued(row.sound));
    EXPECT_EQ(gClapCooldown, row.cooldown);
    EXPECT_EQ(gPendingCheer, row.pending);
    EXPECT_EQ(gCheerBonus, row.bonus);
    EXPECT_EQ(gTicksSinceCheer, row.ticksAfter);
  }
}

TEST_F(CrowdTest, SmallClapOfAnOldCheerSometimesRestartsFrom260) {
  int restarted = 0, kept = 0;
  for (int i = 0; i < 60; ++i) {
    SetUp();
    // Seeded after SetUp, which would put the seed back to 11 and give all 60 rounds the same
    // draw.
    SRand(i);
    Welcome();
    gTicksSinceCheer = 1000;
    PlayCrowdReaction(CROWD_CLAP_SMALL);
    // 80 means the clock was cut to 260 before the clap took its 180; 820 means it was left at
    // 1000.
    if (gTicksSinceCheer == 260 - 180) ++restarted;
    else if (gTicksSinceCheer == 1000 - 180) ++kept;
    else ADD_FAILURE() << gTicksSinceCheer;
  }
  EXPECT_GT(restarted, 5);
  EXPECT_GT(kept, restarted) << "one chance in three";
}

TEST_F(CrowdTest, BlockedClapsAndScreamsDoNothing) {
  Welcome();
  PlayCrowdReaction(CROWD_CLAP_MEDIUM);
  ClearQueue();
  const int pending = gPendingCheer;
  // 119 ticks bring the cooldown from -120 to -1, which still blocks, while the pressure drains by
  // one a tick.
  for (int t = 0; t < 119; ++t) PlayCrowdReaction(CROWD_TICK);
  ClearQueue();
  PlayCrowdReaction(CROWD_CLAP_SMALL);
  PlayCrowdReaction(CROWD_CLAP_MEDIUM);
  EXPECT_FALSE(Queued(kSoundClapSmall));
  EXPECT_FALSE(Queued(kSoundClapMedium));
  EXPECT_EQ(gPendingCheer, pending - 119) << "a blocked clap adds no pressure";
  PlayCrowdReaction(CROWD_TICK);  // the 120th tick frees the claps
  PlayCrowdReaction(CROWD_CLAP_MEDIUM);
  EXPECT_TRUE(Queued(kSoundClapMedium));

  // A boss clap is never blocked, and blocks the next 30 ticks.
  ClearQueue();
  PlayCrowdReaction(CROWD_CLAP_BIG);
  EXPECT_TRUE(Queued(kSoundClapBig));
  EXPECT_EQ(gClapCooldown, -30);

  PlayCrowdReaction(CROWD_SCREAM_SMALL);
  EXPECT_TRUE(Queued(kSoundScreamSmall));
  EXPECT_EQ(gScreamCooldown, -120);
  ClearQueue();
  PlayCrowdReaction(CROWD_SCREAM_MEDIUM);
  EXPECT_FALSE(Queued(kSoundScreamMedium));
  PlayCrowdReaction(CROWD_SCREAM_BIG);
  EXPECT_TRUE(Queued(kSoundScreamBig)) << "the player going down is always heard";
  EXPECT_EQ(gScreamCooldown, -30);
  ClearQueue();
  PlayCrowdReaction(7);
  for (int id = 1; id <= kSoundEffectCount; ++id) EXPECT_FALSE(Queued(id)) << id;
}

TEST_F(CrowdTest, HearingEndsBetween3000And3001Pixels) {
  Welcome();
  gBaseRelX = 3000;
  gCrowdExcitement = 40;
  PlayCrowdReaction(CROWD_CLAP_MEDIUM);
  EXPECT_TRUE(Queued(kSoundClapMedium));
  PlayCrowdReaction(CROWD_TICK);
  EXPECT_EQ(gCrowdExcitement, 40);

  SetUp();
  Welcome();
  gBaseRelX = -3001;
  gCrowdExcitement = 40;
  PlayCrowdReaction(CROWD_CLAP_MEDIUM);
  EXPECT_FALSE(Queued(kSoundClapMedium));
  PlayCrowdReaction(CROWD_TICK);
  EXPECT_EQ(gCrowdExcitement, 0);
  EXPECT_EQ(gSoundLoopLevel[kSoundApplause], 0.0) << "no ambient loop out of hearing";
}

TEST_F(CrowdTest, ThreeMediumClapsFireACheer) {
  Welcome();
  // The first clap lifts the pressure from -1000 to -550 and 120 ticks drain it to -670; the
  // second gives -220, then -340; the third reaches 110 and the cheer fires. The 120 ticks also
  // free the claps for the next round.
  for (int clap = 0; clap < 3; ++clap) {
    EXPECT_EQ(gCheerCount, 0);
    PlayCrowdReaction(CROWD_CLAP_MEDIUM);
    for (int t = 0; t < 120; ++t) PlayCrowdReaction(CROWD_TICK);
  }
  EXPECT_EQ(gCheerCount, 1);
  EXPECT_EQ(gCheerBonus, 50);
  EXPECT_EQ(gPendingCheer, -1000);
}

// While a special event runs, an ordinary cheer sends up no small salvo.
TEST_F(CrowdTest, ASpecialEventKeepsTheSmallSalvoDown) {
  for (int special : {0, 1}) {
    SCOPED_TRACE(special);
    SetUp();
    // SetUp does not touch the firework pool, so the salvo of the first round would be counted in
    // the second, which expects none.
    for (FireworkRecord& f : gFireworkPool) f = FireworkRecord{};
    gSpecialEventOn = special;
    Welcome();
    for (int clap = 0; clap < 3; ++clap) {
      PlayCrowdReaction(CROWD_CLAP_MEDIUM);
      for (int t = 0; t < 120; ++t) PlayCrowdReaction(CROWD_TICK);
    }
    EXPECT_EQ(gCheerCount, 1) << "the crowd cheers in either case";
    int launched = 0;
    for (const FireworkRecord& f : gFireworkPool) launched += f.active != 0 ? 1 : 0;
    if (special) EXPECT_EQ(launched, 0);
    else EXPECT_GT(launched, 0);
  }
  gSpecialEventOn = 0;
}

TEST_F(CrowdTest, BossClapCheersOnTheNextTickWithOrWithoutFireworks) {
  for (int prop : {5000, 0}) {
    SCOPED_TRACE(prop);
    SetUp();
    gPropRelX = prop;
    Welcome();
    // 1010 lifts the pressure from -1000 to 10, enough for a cheer on its own. That cheer uses up
    // the bonus of 300.
    PlayCrowdReaction(CROWD_CLAP_BIG);
    EXPECT_EQ(gCheerBonus, 300);
    PlayCrowdReaction(CROWD_TICK);
    EXPECT_EQ(gCheerCount, 1);
    EXPECT_EQ(gPendingCheer, -1000) << "the pressure starts over and does not sink below its floor";
    EXPECT_EQ(gCheerBonus, 50);
  }
}

TEST_F(CrowdTest, AmbientLoopFollowsTheAgeOfTheLastCheer) {
  Welcome();
  // The rows stand on both sides of each limit: full applause up to 199, 0.9 from 200, 0.76 from
  // 300, and the murmur from 500. A negative clock, as a clap can leave it, counts as a fresh
  // cheer.
  struct Row {
    int ticks, sound;
    double volume;
  } rows[] = {{-50, kSoundApplause, 1.0}, {199, kSoundApplause, 1.0}, {200, kSoundApplause, 0.9},
              {299, kSoundApplause, 0.9}, {300, kSoundApplause, 0.76}, {499, kSoundApplause, 0.76},
              {500, kSoundCrowdMurmur, 1.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ticks);
    ClearQueue();
    gTicksSinceCheer = row.ticks;
    PlayCrowdReaction(CROWD_TICK);
    EXPECT_DOUBLE_EQ(gSoundLoopLevel[row.sound], row.volume);
  }
}

TEST_F(CrowdTest, ExcitementLoopCapsAndFollowsOneStepATick) {
  gExcitementVolume = 0;
  UpdateExcitementLoop(EXCITEMENT_START_TICK);
  UpdateExcitementLoop(100);
  UpdateExcitementLoop(EXCITEMENT_END_TICK);
  EXPECT_EQ(gExcitementLevel, 85);
  EXPECT_EQ(gExcitementVolume, 1);

  UpdateExcitementLoop(EXCITEMENT_START_TICK);
  UpdateExcitementLoop(100);
  // The lift comes after the report of 100 and still counts, so a report must not lose its excess
  // over 85 before the round ends.
  UpdateExcitementLoop(EXCITEMENT_LIFT_CAP);
  UpdateExcitementLoop(EXCITEMENT_END_TICK);
  EXPECT_EQ(gExcitementLevel, 100) << "a boss in range lifts the cap";
  EXPECT_EQ(gExcitementVolume, 2);

  UpdateExcitementLoop(EXCITEMENT_START_TICK);
  UpdateExcitementLoop(1);
  UpdateExcitementLoop(EXCITEMENT_END_TICK);
  EXPECT_EQ(gExcitementLevel, 35) << "any action is heard";

  UpdateExcitementLoop(EXCITEMENT_START_TICK);
  UpdateExcitementLoop(0);
  UpdateExcitementLoop(-4);
  UpdateExcitementLoop(EXCITEMENT_END_TICK);
  EXPECT_EQ(gExcitementLevel, 0);
  // The volume moves one step toward the level at each end: 1, 2, 3 while the level is higher,
  // then 2 when it drops to 0.
  EXPECT_EQ(gExcitementVolume, 3 - 1 - 1 + 1) << "up, up, up, then down";
}

TEST_F(CrowdTest, RoundRobinCountersAlternate) {
  for (int& c : gRoundRobin) c = 0;
  const int two[] = {1, 0, 1, 0};
  for (int want : two) EXPECT_EQ(AdvanceRoundRobin(2), want);
  // 12 names a counter and is not its length: this one cycles through three values, where counter
  // 2 has two.
  const int twelve[] = {1, 2, 0, 1};
  for (int want : twelve) EXPECT_EQ(AdvanceRoundRobin(12), want);
  EXPECT_EQ(AdvanceRoundRobin(10), 1);
  EXPECT_EQ(AdvanceRoundRobin(-1), 0);
  EXPECT_EQ(AdvanceRoundRobin(13), 0);
  EXPECT_EQ(AdvanceRoundRobin(1000000), 0);
}

}  // namespace
