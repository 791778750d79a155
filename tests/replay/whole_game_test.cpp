// A whole game replayed by the headless runner from the input the play bot
// recorded: from the title a new game on a save that wears the shop's body
// items, every place of the schedule with its five boss events, the final
// fight, the results, the credits, back to the title and out through the quit
// menu. The optimised build replays all of it; under the sanitizers the replay
// stops a while into the first boss event, with the checks that part allows.
#include <filesystem>
#include <string>
#include <vector>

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

// The save the recording was played on, as the bot wrote it.
void WriteBodyItemsSave(const RunnerScratch& scratch, int heldItem) {
  std::filesystem::create_directories(scratch / "save");
  ASSERT_TRUE(SaveBodyItemsGame((scratch / "save/save_rv8.dat").c_str(), heldItem));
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
  const std::vector<long> events = Trail(one_.trace, "eventId", kStageScene);
  // The places up to the first boss, each ordinary event with an intermission after it.
  std::vector<long> expected;
  for (long e : schedule) {
    expected.push_back(e);
    if (e >= 100) break;
    if (e != 0) expected.push_back(0);
  }
  EXPECT_EQ(Show(events), Show(expected));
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
  ASSERT_GE(schedule.size(), 16u);
  std::vector<long> expected = {schedule[0]};
  for (int place = 1; place < 16; ++place) {
    if (expected.back() != 0) expected.push_back(0);
    expected.push_back(schedule[place]);
  }
  EXPECT_EQ(expected.back(), 104);
  expected.push_back(105);
  EXPECT_EQ(Show(Trail(one_.trace, "eventId", kStageScene)), Show(expected));

  const std::vector<long> eventCount = StateList(state, "gEventCount");
  ASSERT_EQ(eventCount.size(), 2u);
  EXPECT_EQ(eventCount[0], 16);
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
