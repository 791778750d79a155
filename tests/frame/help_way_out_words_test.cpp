// What the help pages tell of the ways out of a stage is what the game does,
// in the runner as the game runs:
// - a player who stands where the stage starts, in front of the building with
//   the star, and holds ↓ there sees the results after the time the page
//   gives ("about 3 seconds"), counted from the first tick ↓ is down to the
//   results scene;
// - the pause icons, left to right, do what page 1 says: ▶ back to play, the
//   gear the options, the note the music and movies (which Item leaves), the
//   door ends the run at once, with no results; and Item held picks ▶ at once,
//   as the Start line warns;
// - after a knock-out, Item still held (page 4's defence keeps it held) skips
//   the results and starts the next game, as page 4 warns; let go, the
//   results stay up.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "common/runner_process.h"
#include "common/scene_changes.h"
#include "common/temp_dir.h"
#include "tools/datagen/frame_art.h"

namespace {

using datagen::frame::HelpPageText;
using datagen::frame::LangCode;

constexpr int kLanguages = 4, kKeysPage = 0, kGatePage = 3, kKnockOutPage = 3;
enum Scene { kTitle = 0, kOptions = 2, kStage = 10, kResults = 11, kPause = 80, kMedia = 90 };

// A new game started on the title at tick 100, with these key lines after
// it, run for `ticks` with seed 1: the runner's state report.
std::string RunStage(const std::string& keys, long ticks, const std::string& args = "") {
  TempDir scripts;
  std::ofstream(scripts / "keys.txt") << TitleStartClick(100) << keys;
  RunnerScratch run;
  const RunnerResult r =
      run.Run("--input " + (scripts / "keys.txt") + " --ticks " + std::to_string(ticks) + " --seed 1 --state " + args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.out;
}

// Every language's help page `page` says its words.
void ExpectEveryLanguageSays(int page, const char* const (&told)[kLanguages]) {
  for (int lang = 0; lang < kLanguages; ++lang)
    EXPECT_NE(HelpPageText(lang, page).find(told[lang]), std::string::npos) << LangCode(lang) << ": " << told[lang];
}

TEST(HelpGateWords, HoldingDownAtTheStartTakesTheSecondsThePageGives) {
  constexpr int kSecondsTold = 3;
  constexpr long kDownFrom = 900;  // well into the stage: the gate's charge has run down
  const std::string out = RunStage(std::to_string(kDownFrom) + " key DOWN down\n", 1500, "--no-enemies");
  const long stage = EnteredScene(out, kStage), results = EnteredScene(out, kResults);
  ASSERT_GT(stage, 0) << out;
  ASSERT_LT(stage, kDownFrom);
  ASSERT_GT(results, kDownFrom) << "holding ↓ where the stage starts never reached the results";
  const double seconds = (results - kDownFrom) / 60.0;
  EXPECT_GE(seconds, kSecondsTold - 0.5);
  EXPECT_LE(seconds, kSecondsTold + 0.5);
  // the page gives that time, next to ↓ held at the gate
  const char* const told[kLanguages] = {"（3秒ぐらい）", "(about 3 seconds)", "（约3秒）", "（約3秒）"};
  ExpectEveryLanguageSays(kGatePage, told);
  for (int lang = 0; lang < kLanguages; ++lang) EXPECT_NE(HelpPageText(lang, kGatePage).find("↓"), std::string::npos);
}

// The pause icons' centres, left to right, on the row a pause from the stage
// shows without a review question (cells of 80 px from the screen's corner).
constexpr int kIconY = 45;
constexpr int kIconX[4] = {45, 125, 205, 285};

struct PauseIconRow {
  const char* name;
  int icon;
  Scene opens;
  bool itemGoesBack;       // the note's screen is left with Item
  const char* told[kLanguages];  // what page 1 says the icon does
};
const PauseIconRow kPauseIcons[] = {
    {"Play", 0, kStage, false, {"▶がゲームにもどる", "▶ back to play", "▶回到游戏", "▶回到遊戲"}},
    {"Gear", 1, kOptions, false, {"歯車がオプション", "the gear: options", "齿轮是设置", "齒輪是設定"}},
    {"Note", 2, kMedia, true,
     {"音符が音楽と動画（スタートを押したままでキーが出る。アイテムでもどる）",
      "the note: your music and movies (hold Start to see their keys; Item comes back)",
      "音符是音乐和影片（按住开始会显示按键，按道具返回）", "音符是音樂和影片（按住開始會顯示按鍵，按道具返回）"}},
    {"Door", 3, kTitle, false,
     {"ドアがこの回をすぐに終える（結果は出ない）", "the door: end the run at once, with no results",
      "门是立刻结束这一局，没有结算", "門是立刻結束這一局，沒有結算"}},
};

void PrintTo(const PauseIconRow& row, std::ostream* os) { *os << row.name << " icon"; }

class HelpPauseWords : public testing::TestWithParam<PauseIconRow> {};

TEST_P(HelpPauseWords, EachIconDoesWhatPageOneSays) {
  const PauseIconRow& row = GetParam();
  constexpr long kPauseAt = 700, kClickAt = 800, kItemAt = 900;
  const int x = kIconX[row.icon];
  std::string keys = std::to_string(kPauseAt) + " key ENTER down\n" + std::to_string(kPauseAt + 7) + " key ENTER up\n" +
                     std::to_string(kClickAt) + " mouse " + std::to_string(x) + " " + std::to_string(kIconY) + " down\n" +
                     std::to_string(kClickAt + 1) + " mouse " + std::to_string(x) + " " + std::to_string(kIconY) + " up\n";
  if (row.itemGoesBack) keys += std::to_string(kItemAt) + " key space down\n" + std::to_string(kItemAt + 7) + " key space up\n";
  const std::string out = RunStage(keys, 1100, "--no-enemies");
  const long paused = EnteredScene(out, kPause);
  ASSERT_GE(paused, kPauseAt) << "Start did not pause the stage";
  ASSERT_LT(paused, kClickAt);
  const long opened = EnteredScene(out, row.opens, kClickAt);
  EXPECT_GE(opened, kClickAt) << "the icon did not open scene " << row.opens;
  EXPECT_LT(opened, kClickAt + 60);
  if (row.itemGoesBack) {
    EXPECT_GE(EnteredScene(out, kPause, kItemAt), kItemAt) << "Item did not leave the music and movies";
  }
  if (row.opens == kTitle) {
    EXPECT_EQ(EnteredScene(out, kResults), -1) << "the door showed results";
  }
  ExpectEveryLanguageSays(kKeysPage, row.told);
}

INSTANTIATE_TEST_SUITE_P(Icons, HelpPauseWords, testing::ValuesIn(kPauseIcons),
                         [](const testing::TestParamInfo<PauseIconRow>& info) { return std::string(info.param.name); });

// Page 1's Start line warns that Item held picks ▶ at once: page 4's defence
// keeps Item held, and then Start's pause goes straight back to play; with
// Item let go first, the pause stays.
TEST(HelpStartWords, ItemHeldPicksPlayAtOnceAsPageOneWarns) {
  const char* const told[kLanguages] = {"アイテムは先にはなす：押したままだとすぐ▶が選ばれる",
                                        "let go of Item first: held, it picks ▶ at once",
                                        "先松开道具键：按着它会立刻选中▶", "先鬆開道具鍵：按著它會立刻選中▶"};
  ExpectEveryLanguageSays(kKeysPage, told);
  constexpr long kHeldFrom = 300, kPauseAt = 700;
  for (const bool heldOn : {true, false}) {
    SCOPED_TRACE(heldOn ? "Item held" : "Item let go first");
    std::string keys = std::to_string(kHeldFrom) + " key space down\n";
    if (!heldOn) keys += std::to_string(kPauseAt - 8) + " key space up\n";
    keys += std::to_string(kPauseAt) + " key ENTER down\n" + std::to_string(kPauseAt + 7) + " key ENTER up\n";
    const std::string out = RunStage(keys, 900);
    ASSERT_GE(EnteredScene(out, kPause, kPauseAt), kPauseAt) << "Start did not open the pause";
    const long back = EnteredScene(out, kStage, kPauseAt);
    if (heldOn) {
      EXPECT_GE(back, kPauseAt) << "the held Item did not pick ▶";
      EXPECT_LT(back, kPauseAt + 30);
    } else {
      EXPECT_EQ(back, -1) << "the pause did not stay";
    }
  }
}

// Page 4 keeps Item held to keep the item firing; its knock-out line warns
// that Item still held then skips the results and starts the next game. A
// figure standing still is knocked out within the minute; Item is pressed
// once the figure is down (so its firing changes nothing of the knock-out)
// and held on through the results, or let go before they come.
TEST(HelpKnockOutWords, ItemHeldThroughAKnockOutSkipsTheResultsAsPageFourWarns) {
  const char* const told[kLanguages] = {"そのときアイテムは押したままにしないこと：結果が飛ばされて次のゲームが始まる。",
                                        "Let go of Item then: held, it skips the results and starts the next game.",
                                        "此时要松开道具键：一直按着会跳过结算并开始下一局。",
                                        "此時要鬆開道具鍵：一直按著會跳過結算並開始下一局。"};
  ExpectEveryLanguageSays(kKnockOutPage, told);
  constexpr long kTicks = 5000;
  // Standing there: the knock-out's results, and no new stage without a key.
  const std::string standing = RunStage("", kTicks);
  const long results = EnteredScene(standing, kResults);
  ASSERT_GT(results, 0) << "standing there, the figure was not knocked out in time";
  EXPECT_EQ(EnteredScene(standing, kStage, results), -1);
  // Item pressed while the camera pans up from the figure lying down.
  const long down = results - 40;
  const std::string heldOn = RunStage(std::to_string(down) + " key space down\n", kTicks);
  ASSERT_EQ(EnteredScene(heldOn, kResults), results) << "pressing Item then changed the knock-out";
  const long next = EnteredScene(heldOn, kStage, results);
  EXPECT_GT(next, results) << "the held Item did not leave the results";
  EXPECT_LT(next - results, 300) << "the results waited for a new press";
  const std::string letGo =
      RunStage(std::to_string(down) + " key space down\n" + std::to_string(down + 8) + " key space up\n", kTicks);
  EXPECT_EQ(EnteredScene(letGo, kResults), results);
  EXPECT_EQ(EnteredScene(letGo, kTitle, results), -1) << "the results passed with Item let go";
}

}  // namespace
