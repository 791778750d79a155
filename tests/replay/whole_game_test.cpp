// A whole game replayed by the headless runner from the input the play bot
// recorded: from the title a new game on a save that wears the shop's body
// items, every place of the schedule with its five boss events, the final
// fight, the results, the credits, back to the title and out through the quit
// menu. The optimised build replays all of it; under the sanitizers the replay
// stops a while into the first boss event, with the checks that part allows.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/actor_kinds.h"
#include "replay/replay_support.h"
#include "tools/playbot/body_items_save.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WHOLE_GAME_SHORT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WHOLE_GAME_SHORT 1
#endif

namespace {

const std::string kScript = std::string(GORUMTALVI_FIXTURES) + "/runner/whole_game.txt";
constexpr long kAfterFirstBoss = 300;  // the short replay goes this far into the first boss event
constexpr long kStageScene = 10;
constexpr long kFinalFight = 105;  // the event the last boss's defeat leads into

// The save the recording was played on, as the bot wrote it.
void WriteBodyItemsSave(const RunnerScratch& scratch, int heldItem) {
  std::filesystem::create_directories(scratch / "save");
  ASSERT_TRUE(SaveBodyItemsGame((scratch / "save/save_rv8.dat").c_str(), heldItem));
}

// What every new game's schedule holds, whatever its shuffle: the twenty
// places, the fixed ones written out, and the order kept among the ordinary
// events.
void ExpectScheduleRules(const std::vector<long>& schedule) {
  ASSERT_EQ(schedule.size(), 20u);
  struct Fixed {
    int place;
    long event;
  };
  const Fixed fixed[] = {{0, 0}, {11, 8}, {12, 103}, {14, 25}, {15, 104}, {16, 0}, {17, 0}, {18, 0}, {19, 0}};
  for (const Fixed& f : fixed) EXPECT_EQ(schedule[std::size_t(f.place)], f.event) << "place " << f.place;
  std::vector<long> firstBosses = {schedule[3], schedule[6], schedule[9]};
  std::sort(firstBosses.begin(), firstBosses.end());
  EXPECT_EQ(firstBosses, (std::vector<long>{100, 101, 102})) << "the first three bosses at places 3, 6 and 9";
  const int ordinaryPlaces[] = {1, 2, 4, 5, 7, 8, 10, 11, 13};
  std::vector<long> ordinary;
  int placeOf[10] = {};
  for (int place : ordinaryPlaces) {
    const long e = schedule[std::size_t(place)];
    ordinary.push_back(e);
    if (e >= 1 && e <= 9) placeOf[e] = place;
  }
  std::sort(ordinary.begin(), ordinary.end());
  EXPECT_EQ(ordinary, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "each ordinary event once";
  EXPECT_LT(placeOf[1], placeOf[3]);
  EXPECT_LT(placeOf[3], placeOf[9]);
  EXPECT_LT(placeOf[2], placeOf[5]);
  EXPECT_LT(placeOf[4], placeOf[6]);
}

// The boss each boss event brings, and the final fight's.
long BossKindOf(long event) {
  switch (event) {
    case 100: return ACTOR_DASHING_BOSS;
    case 101: return ACTOR_DASHING_BITER_BOSS;
    case 102: return ACTOR_JUMPING_BOSS;
    case 103: return ACTOR_BIG_BITER_BOSS;
    case 104: return ACTOR_GIANT_FLOATER;
    case kFinalFight: return ACTOR_FINAL_BOSS;
    default: return -1;
  }
}

struct TraceTick {
  long scene, eventId, beaten;
};

std::vector<TraceTick> TraceTicks(const std::string& trace) {
  std::vector<TraceTick> ticks;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    ticks.push_back({TraceField(line, "gSceneNo"), TraceField(line, "eventId"), TraceField(line, "bossKindsBeaten")});
  }
  return ticks;
}

// Each boss event of the stage starts with its own boss not yet beaten and
// ends only on a tick after that boss was beaten (the trace's bossKindsBeaten
// holds bit k once kind k is in the defeat book); returns the boss events
// that ended in the trace, in order.
std::vector<long> ExpectBossEventsEndByTheirBoss(const std::string& trace) {
  const std::vector<TraceTick> ticks = TraceTicks(trace);
  std::vector<long> ended;
  for (std::size_t t = 0; t < ticks.size(); ++t) {
    const long kind = BossKindOf(ticks[t].eventId);
    if (ticks[t].scene != kStageScene || kind < 0) continue;
    const long bit = 1L << kind;
    const bool first = t == 0 || ticks[t - 1].eventId != ticks[t].eventId;
    if (first) {
      EXPECT_EQ(ticks[t].beaten & bit, 0) << "tick " << t << ": boss kind " << kind << " beaten before its event";
    }
    if (t + 1 >= ticks.size()) continue;
    // A boss event ends into the next event on the stage; the final fight ends with the stage.
    const bool stageGoesOn = ticks[t + 1].scene == kStageScene;
    const bool ends =
        ticks[t].eventId == kFinalFight ? !stageGoesOn : stageGoesOn && ticks[t + 1].eventId != ticks[t].eventId;
    if (ends) {
      EXPECT_NE(ticks[t].beaten & bit, 0) << "tick " << t << ": event " << ticks[t].eventId
                                          << " ended before its boss (kind " << kind << ") was beaten";
      ended.push_back(ticks[t].eventId);
    }
  }
  return ended;
}

class WholeGame : public ::testing::Test {
 protected:
  void SetUp() override {
    seed_ = ScriptHeaderNumber(kScript, "recorded by gorumtalvi-playbot with --seed ");
    heldItem_ = ScriptHeaderNumber(kScript, "(--held-item ");
    bossTick_ = ScriptHeaderNumber(kScript, "# first boss event at tick ");
    passes_ = ScriptHeaderNumber(kScript, "# game passes: ");
    ASSERT_GE(seed_, 0) << "the script names the seed it was recorded with";
    ASSERT_GT(bossTick_, 0) << "the script names the tick of its first boss event";
    ASSERT_GT(passes_, bossTick_);
  }
  void ReplayUpTo(long ticks) {
    const int held = int(heldItem_);
    ReplayTwice(kScript, unsigned(seed_), ticks, &one_, &two_,
                [held](const RunnerScratch& s) { WriteBodyItemsSave(s, held); });
    ASSERT_EQ(one_.result.exitCode, 0) << one_.result.err;
    ExpectSameRun(one_, two_);
  }
  long seed_ = -1, heldItem_ = -1, bossTick_ = -1, passes_ = -1;
  Replay one_, two_;
};

#if defined(WHOLE_GAME_SHORT)

TEST_F(WholeGame, UpToTheFirstBossReplaysTheSame) {
  ReplayUpTo(bossTick_ + kAfterFirstBoss);
  const std::string& state = one_.result.out;
  EXPECT_EQ(Show(Trail(one_.trace, "gSceneNo")), "0 10");
  const std::vector<long> schedule = StateList(state, "schedule");
  ExpectScheduleRules(schedule);
  if (HasFatalFailure()) return;
  const std::vector<long> events = Trail(one_.trace, "eventId", kStageScene);
  // The opening intermission, the ordinary events of places 1 and 2 each with
  // an intermission after it, then the first boss at place 3.
  const std::vector<long> expected = {0, schedule[1], 0, schedule[2], 0, schedule[3]};
  EXPECT_EQ(Show(events), Show(expected));
  EXPECT_TRUE(ExpectBossEventsEndByTheirBoss(one_.trace).empty()) << "the first boss event is still running";
  EXPECT_EQ(StateInt(state, "gAbort"), 0);
  EXPECT_GT(StateInt(state, "playerHp"), 0);
}

#else

constexpr long kStartMoney = 500;    // a new save's purse
constexpr long kUnlockReward = 500;  // paid for each achievement unlocked

// How many times kind was defeated, from the state's book ([kind, count] pairs).
long BookCount(const std::string& state, long kind) {
  const std::vector<long> pairs = StateList(state, "actorBookKinds");
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == kind) return pairs[i + 1];
  return 0;
}

TEST_F(WholeGame, FromTheTitleToTheCreditsAndOutReplaysTheSame) {
  ReplayUpTo(passes_ + 1000);
  const std::string& state = one_.result.out;
  // The program ended by itself, through the quit menu, before the bound.
  EXPECT_LT(StateInt(state, "ticks"), passes_ + 1000);
  EXPECT_EQ(Show(Trail(one_.trace, "gSceneNo")), "0 10 11 13 0 99");

  // Every place of the schedule in order, an intermission after each event
  // but the last boss, whose defeat starts the final fight.
  const std::vector<long> schedule = StateList(state, "schedule");
  ExpectScheduleRules(schedule);
  if (HasFatalFailure()) return;
  std::vector<long> expected = {schedule[0]};
  for (int place = 1; place < 16; ++place) {
    if (expected.back() != 0) expected.push_back(0);
    expected.push_back(schedule[place]);
  }
  EXPECT_EQ(expected.back(), 104);
  expected.push_back(105);
  EXPECT_EQ(Show(Trail(one_.trace, "eventId", kStageScene)), Show(expected));

  // Every boss event and the final fight end only once their own boss is
  // beaten (the final fight with the stage), in the schedule's order.
  const std::vector<long> bossEvents = ExpectBossEventsEndByTheirBoss(one_.trace);
  std::vector<long> expectedBossEvents;
  for (long e : expected)
    if (BossKindOf(e) > 0) expectedBossEvents.push_back(e);
  EXPECT_EQ(Show(bossEvents), Show(expectedBossEvents));
  std::vector<long> sortedBossEvents = bossEvents;
  std::sort(sortedBossEvents.begin(), sortedBossEvents.end());
  EXPECT_EQ(Show(sortedBossEvents), "100 101 102 103 104 105");

  EXPECT_EQ(StateInt(state, "gEventCount0"), 16);
  for (long kind : {8, 14, 11, 10, 12, 15}) EXPECT_GE(BookCount(state, kind), 1) << "kind " << kind;
  const std::vector<long> achievements = StateList(state, "achievements");
  ASSERT_GE(achievements.size(), 30u);
  for (int a : {2, 3, 4, 25, 26, 27, 28, 29}) EXPECT_EQ(achievements[a], 1) << "achievement " << a;
  EXPECT_EQ(StateInt(state, "gClearCount"), 1);
  // The title has started the score afresh; the game's score is in the
  // records, the one entry with a date.
  const std::vector<long> records = StateList(state, "highScores");  // score, year, month, day each
  long dated = 0, score = 0;
  for (std::size_t i = 0; i + 3 < records.size(); i += 4) {
    if (records[i + 1] == 0) continue;
    dated += 1;
    score = records[i];
  }
  EXPECT_EQ(dated, 1);
  EXPECT_GT(score, 0);
  // The purse: the new save's, the results' award and each unlocked achievement's reward.
  const long award = StateInt(state, "gTallyAward");
  EXPECT_GT(award, 0);
  long unlocked = 0;
  for (long a : achievements) unlocked += a;
  EXPECT_EQ(StateInt(state, "gMoney"), kStartMoney + award + kUnlockReward * unlocked);
  EXPECT_EQ(StateInt(state, "gAbort"), 0);
}

#endif

}  // namespace
