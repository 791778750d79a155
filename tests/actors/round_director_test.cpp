// The round director: the shuffled schedule over many seeds, the start of a
// stage visit (new game, continues at every kind of stop, refused continues),
// the reset between events and the random spawn helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "actor_art_scene.h"
#include "actors/actor_update.h"
#include "actors/round_director.h"
#include "frame/scenes.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "world/crowd.h"

namespace {

// Gives the first place that holds the id, or -1 when the schedule lacks it. An id that fills
// several places, as 0 does, reports its lowest one, so the order checks below ask only about ids
// that occur once.
int PositionOf(const RoundDirector& d, int id) {
  for (int i = 0; i < kScheduleLen; ++i) {
    if (d.schedule[i] == id) return i;
  }
  return -1;
}

// The same director is shuffled again for each seed without a new InitRoundDirector, so a shuffle
// must also give a valid schedule when it starts from the result of the last one.
TEST(RoundSchedule, EveryShuffleKeepsTheFixedPlacesAndTheOrderOfTheEvents) {
  RoundDirector d;
  InitRoundDirector(d);
  std::array<int, kScheduleLen> countSevenAt{};
  std::array<int, kScheduleLen> count102At{};
  constexpr int kSeeds = 2000;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SRand(seed);
    ShuffleRoundSchedule(d);
    SCOPED_TRACE(seed);
    for (int p : {0, 16, 17, 18, 19}) EXPECT_EQ(d.schedule[p], 0);
    EXPECT_EQ(d.schedule[11], 8);
    EXPECT_EQ(d.schedule[12], 103);
    EXPECT_EQ(d.schedule[14], 25);
    EXPECT_EQ(d.schedule[15], 104);
    // The three bosses may stand at 3, 6 and 9 in whichever order. Sorting a copy first makes the
    // comparison check only that each appears exactly once.
    std::array<int, 3> bosses = {d.schedule[3], d.schedule[6], d.schedule[9]};
    std::sort(bosses.begin(), bosses.end());
    EXPECT_EQ(bosses, (std::array<int, 3>{100, 101, 102}));
    std::array<int, 9> ordinary{};
    int n = 0;
    // Place 11 belongs to this list although its event is fixed: event 8 has to be counted there
    // for the sorted places to give 1 to 9 without a gap or a repeat.
    for (int p : {1, 2, 4, 5, 7, 8, 10, 11, 13}) ordinary[n++] = d.schedule[p];
    std::sort(ordinary.begin(), ordinary.end());
    EXPECT_EQ(ordinary, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Three chains survive the shuffle: 1 before 3 before 9, 2 before 5, and 4 before 6. Other
    // events may stand between the members of a chain.
    EXPECT_LT(PositionOf(d, 1), PositionOf(d, 3));
    EXPECT_LT(PositionOf(d, 3), PositionOf(d, 9));
    EXPECT_LT(PositionOf(d, 2), PositionOf(d, 5));
    EXPECT_LT(PositionOf(d, 4), PositionOf(d, 6));
    countSevenAt[PositionOf(d, 7)] += 1;
    count102At[PositionOf(d, 102)] += 1;
    // Stops at the first bad seed, which the trace names, instead of repeating the same failure
    // for up to 2000 seeds.
    if (HasFailure()) return;
  }
  // Event 7 and boss 102 lean toward the late places.
  EXPECT_GT(countSevenAt[10] + countSevenAt[13], kSeeds / 2);
  EXPECT_GT(count102At[9], count102At[3]);
}

// Seeding again before the second shuffle is what makes the two comparable. Without it, b would
// draw on from where a left the random sequence.
TEST(RoundSchedule, TheSameSeedGivesTheSameSchedule) {
  RoundDirector a, b;
  SRand(77);
  ShuffleRoundSchedule(a);
  SRand(77);
  ShuffleRoundSchedule(b);
  EXPECT_TRUE(std::equal(a.schedule, a.schedule + kScheduleLen, b.schedule));
}

// Each test begins with a new game already started in d. A continue is then tested by changing the
// state and calling StartRound a second time.
class RoundStart : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    SRand(5);
    // These globals steer StartRound toward a new game or a continue, so they are cleared before
    // the call. They outlive the fixture, which is why TearDown clears them again.
    gContinueGame = 0;
    gEndingCount = 0;
    gEventCount[0] = 0;
    InitRoundDirector(d);
    StartRound(d);
  }
  void TearDown() override {
    gContinueGame = 0;
    gEndingCount = 0;
    gStageEndCount = 0;
    ActorArtScene::TearDown();
  }
  RoundDirector d;
};

TEST_F(RoundStart, ANewGameStartsAtTheOpeningIntermissionWithFreshCounters) {
  EXPECT_EQ(d.eventId, 0);
  EXPECT_EQ(d.inIntermission, 0);
  EXPECT_EQ(gEventCount[0], 0);
  EXPECT_EQ(gRoundCount, 0);
  EXPECT_EQ(gSpecialChainStep, -1);
  EXPECT_EQ(gRoundStartPending, 1);
  EXPECT_EQ(d.schedule[15], 104);
  EXPECT_EQ(d.exitAlertTimer, -300);
  // The timers are drawn at random, so this test checks their bounds, both ends included, and not
  // the values that seed 5 happens to give.
  EXPECT_LE(d.kind33Timer, 5070);
  EXPECT_GE(d.kind33Timer, 70);
  // Two outcomes are valid here: the marker kKind27Never, or a time from 3000 to 27000.
  EXPECT_TRUE(d.kind27Timer == kKind27Never || (d.kind27Timer >= 3000 && d.kind27Timer <= 27000));
  EXPECT_LE(gSlotFishTimer, -1800);
  EXPECT_GE(gSlotFishTimer, -5400);
  for (int slot : d.waveSlot) EXPECT_EQ(slot, -1);
  EXPECT_EQ(gBossDistance, 99999);
}

// The state a game stopped in and what a continue should make of it. With newGame set, the two
// want fields are not read, because the loop checks the fresh counters instead.
struct ContinueCase {
  const char* name;
  int position;
  int inIntermission;
  int runningEvent;
  int endingCount;
  int wantEvent;     // -1: the schedule entry at the position
  int wantPosition;  // -1: unchanged
  bool newGame;
};

TEST_F(RoundStart, AContinueResumesWhereTheGameStopped) {
  const ContinueCase cases[] = {
      {"intermission", 5, 1, 0, 0, 0, 5, false},
      {"inside an event", 7, 0, -1, 0, -1, 7, false},
      {"last boss", 15, 0, 104, 0, 104, 15, false},
      // The final fight is never resumed: its boss only follows the defeat of
      // the last scheduled boss, so that event restarts at its own position.
      {"final fight before its stage number", 15, 0, 105, 0, 104, 15, false},
      {"final fight", 16, 0, 105, 0, 104, 15, false},
      {"position beyond the schedule", 40, 0, 0, 0, 104, 15, false},
      {"after the ending started", 9, 0, -1, 12, 0, 0, true},
  };
  for (const ContinueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same seed gives each case the same schedule, so the cases differ only in where the game
    // stopped.
    SRand(11);
    gContinueGame = 0;
    gEndingCount = 0;
    InitRoundDirector(d);
    StartRound(d);
    // A copy taken before the continue, to show at the end that resuming keeps the schedule and
    // does not shuffle it again.
    const std::array<int, kScheduleLen> before = std::to_array(d.schedule);
    gEventCount[0] = c.position;
    d.inIntermission = c.inIntermission;
    d.eventId = c.runningEvent == -1 ? d.schedule[std::min(c.position, kScheduleLast)] : c.runningEvent;
    // From here on, values that a fresh start would not have are planted, so that each field
    // StartRound should clear, keep or count on shows a visible change.
    d.eventFrame = 321;
    d.waveSlot[0] = 4;
    gSpecialChainStep = 2;
    gSpecialOnStage = 1;
    gStageEndCount = 40;
    gRoundCount = 3;
    gEndingCount = c.endingCount;
    gContinueGame = 1;
    StartRound(d);
    EXPECT_EQ(d.eventFrame, 0);
    EXPECT_EQ(d.waveSlot[0], -1);
    EXPECT_EQ(gSpecialOnStage, 0);
    EXPECT_EQ(gStageEndCount, 0);
    EXPECT_EQ(gEndingCount, 0);
    if (c.newGame) {
      EXPECT_EQ(gRoundCount, 0);
      EXPECT_EQ(gEventCount[0], 0);
      EXPECT_EQ(gSpecialChainStep, -1);
      EXPECT_EQ(d.eventId, 0);
      continue;
    }
    // A resumed game counts one more round, 3 to 4, and keeps its chain step of 2. A refused
    // continue sets them to 0 and -1 above.
    EXPECT_EQ(gRoundCount, 4);
    EXPECT_EQ(gSpecialChainStep, 2);
    EXPECT_EQ(gEventCount[0], c.wantPosition);
    EXPECT_EQ(d.eventId, c.wantEvent == -1 ? d.schedule[c.position] : c.wantEvent);
    EXPECT_EQ(std::to_array(d.schedule), before);
  }
}

class RandomSpawns : public RoundStart {};

// The cases expect a spawn when the frame is a multiple of 30, fewer than count enemies live, and
// the frame is at most 30 * count. With count 6, frame 180 still spawns and 210 does not; a count
// of -1 spawns nothing.
TEST_F(RandomSpawns, TheWaveTricklesOneEnemyPerThirtyTicksWhileFewAreAlive) {
  struct Case {
    int frame, alive, count;
    bool spawns;
  } const cases[] = {
      {30, 0, 5, true},   {150, 4, 5, true},  {180, 5, 6, true}, {180, 6, 6, false}, {181, 0, 6, false},
      {31, 0, 5, false},  {150, 5, 5, false}, {30, 0, -1, false}, {210, 0, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ProcessActors(ACTORS_RESET);
    d.eventFrame = c.frame;
    // The live count is set by hand while the table is empty, so CountLiveActors below sees just
    // the enemy this call made.
    gLiveEnemyCount = c.alive;
    SpawnRandomEnemyWave(d, c.count);
    EXPECT_EQ(CountLiveActors(), c.spawns ? 1 : 0);
  }
}

TEST_F(RandomSpawns, TheRandomEnemyKindFollowsTheRollAndThePosition) {
  int seen[8] = {};
  for (int seed = 0; seed < 400; ++seed) {
    SRand(seed);
    ProcessActors(ACTORS_RESET);
    // Even seeds play at position 3 and odd ones at 8, on both sides of the limit of 6 that the
    // lowest roll depends on.
    gEventCount[0] = seed % 2 == 0 ? 3 : 8;
    const int slot = SpawnRandomEnemy(d);
    ASSERT_GE(slot, 0);
    const int r = d.randomRoll;
    // Rolls from 8 up give kind 7, 4 to 7 give kind 2, and lower ones kind 3. Only a roll of 0
    // past position 6 gives kind 4 instead.
    int want = r >= 8 ? 7 : r >= 4 ? 2 : 3;
    if (r == 0 && gEventCount[0] > 6) want = 4;
    EXPECT_EQ(d.randomKind, want) << r;
    EXPECT_EQ(gActorTable[slot].kind, want);
    seen[want] += 1;
  }
  // Proves that the 400 seeds reached all four outcomes; otherwise a branch that was never taken
  // would pass unnoticed.
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_GT(seen[4], 0);
  EXPECT_GT(seen[7], 0);
}

}  // namespace
