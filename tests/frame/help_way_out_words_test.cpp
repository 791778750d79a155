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

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "common/runner_process.h"
#include "common/temp_dir.h"
#include "tools/datagen/frame_art.h"

namespace {

using datagen::frame::HelpPageText;
using datagen::frame::LangCode;

constexpr int kLanguages = 4, kKeysPage = 0, kGatePage = 3, kKnockOutPage = 3;

// The first tick from `from` on that the run entered a scene, from the
// runner's "sceneChanges" list of [tick, scene, continue, round] entries; -1
// when it never did.
long EnteredScene(const std::string& out, int scene, long from = 0) {
  const size_t list = out.find("\"sceneChanges\": [");
  if (list == std::string::npos) return -1;
  const size_t end = out.find("]]", list);
  for (size_t at = out.find('[', list + 17); at != std::string::npos && at < end; at = out.find('[', at + 1)) {
    char* next = nullptr;
    const long tick = std::strtol(out.c_str() + at + 1, &next, 10);
    if (tick >= from && next != nullptr && *next == ',' && std::strtol(next + 1, nullptr, 10) == scene) return tick;
  }
  return -1;
}

TEST(HelpGateWords, HoldingDownAtTheStartTakesTheSecondsThePageGives) {
  constexpr int kSecondsTold = 3;
  constexpr long kDownFrom = 900;  // well into the stage: the gate's charge has run down
  TempDir scripts;
  std::ofstream(scripts / "gate.txt") << "100 mouse 734 736 down\n101 mouse 734 736 up\n"
                                      << kDownFrom << " key DOWN down\n";
  RunnerScratch run;
  const RunnerResult r = run.Run("--input " + (scripts / "gate.txt") + " --ticks 1500 --seed 1 --no-enemies --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const long stage = EnteredScene(r.out, 10), results = EnteredScene(r.out, 11);
  ASSERT_GT(stage, 0) << r.out;
  ASSERT_LT(stage, kDownFrom);
  ASSERT_GT(results, kDownFrom) << "holding ↓ where the stage starts never reached the results";
  const double seconds = (results - kDownFrom) / 60.0;
  EXPECT_GE(seconds, kSecondsTold - 0.5);
  EXPECT_LE(seconds, kSecondsTold + 0.5);
  // the page gives that time, next to ↓ held at the gate
  const char* const told[kLanguages] = {"（3秒ぐらい）", "(about 3 seconds)", "（约3秒）", "（約3秒）"};
  for (int lang = 0; lang < kLanguages; ++lang) {
    const std::string page = HelpPageText(lang, kGatePage);
    EXPECT_NE(page.find(told[lang]), std::string::npos) << LangCode(lang);
    EXPECT_NE(page.find("↓"), std::string::npos) << LangCode(lang);
  }
}

// The pause icons' centres, left to right, on the row a pause from the stage
// shows without a review question (cells of 80 px from the screen's corner).
constexpr int kIconY = 45;
constexpr int kIconX[4] = {45, 125, 205, 285};
enum Scene { kTitle = 0, kOptions = 2, kStage = 10, kResults = 11, kPause = 80, kMedia = 90 };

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
  TempDir scripts;
  {
    std::ofstream script(scripts / "pause.txt");
    script << "100 mouse 734 736 down\n101 mouse 734 736 up\n"  // Start on the title
           << kPauseAt << " key ENTER down\n" << kPauseAt + 7 << " key ENTER up\n"
           << kClickAt << " mouse " << x << " " << kIconY << " down\n"
           << kClickAt + 1 << " mouse " << x << " " << kIconY << " up\n";
    if (row.itemGoesBack) script << kItemAt << " key space down\n" << kItemAt + 7 << " key space up\n";
  }
  RunnerScratch run;
  const RunnerResult r = run.Run("--input " + (scripts / "pause.txt") + " --ticks 1100 --seed 1 --no-enemies --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const long paused = EnteredScene(r.out, kPause);
  ASSERT_GE(paused, kPauseAt) << "Start did not pause the stage";
  ASSERT_LT(paused, kClickAt);
  const long opened = EnteredScene(r.out, row.opens, kClickAt);
  EXPECT_GE(opened, kClickAt) << "the icon did not open scene " << row.opens;
  EXPECT_LT(opened, kClickAt + 60);
  if (row.itemGoesBack) {
    EXPECT_GE(EnteredScene(r.out, kPause, kItemAt), kItemAt) << "Item did not leave the music and movies";
  }
  if (row.opens == kTitle) {
    EXPECT_EQ(EnteredScene(r.out, kResults), -1) << "the door showed results";
  }
  for (int lang = 0; lang < kLanguages; ++lang)
    EXPECT_NE(HelpPageText(lang, kKeysPage).find(row.told[lang]), std::string::npos) << LangCode(lang);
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
  for (int lang = 0; lang < kLanguages; ++lang)
    EXPECT_NE(HelpPageText(lang, kKeysPage).find(told[lang]), std::string::npos) << LangCode(lang);
  constexpr long kHeldFrom = 300, kPauseAt = 700;
  for (const bool heldOn : {true, false}) {
    SCOPED_TRACE(heldOn ? "Item held" : "Item let go first");
    TempDir scripts;
    {
      std::ofstream script(scripts / "pause.txt");
      script << "100 mouse 734 736 down\n101 mouse 734 736 up\n"  // Start on the title
             << kHeldFrom << " key space down\n";
      if (!heldOn) script << kPauseAt - 8 << " key space up\n";
      script << kPauseAt << " key ENTER down\n" << kPauseAt + 7 << " key ENTER up\n";
    }
    RunnerScratch run;
    const RunnerResult r = run.Run("--input " + (scripts / "pause.txt") + " --ticks 900 --seed 1 --state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GE(EnteredScene(r.out, kPause, kPauseAt), kPauseAt) << "Start did not open the pause";
    const long back = EnteredScene(r.out, kStage, kPauseAt);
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
  for (int lang = 0; lang < kLanguages; ++lang)
    EXPECT_NE(HelpPageText(lang, kKnockOutPage).find(told[lang]), std::string::npos) << LangCode(lang);
  constexpr long kTicks = 5000;
  constexpr const char* kStart = "100 mouse 734 736 down\n101 mouse 734 736 up\n";  // Start on the title
  TempDir scripts;
  const auto run = [&](const std::string& keys) {
    std::ofstream(scripts / "knockout.txt") << kStart << keys;
    RunnerScratch scratch;
    const RunnerResult r = scratch.Run("--input " + (scripts / "knockout.txt") + " --ticks " + std::to_string(kTicks) +
                                       " --seed 1 --state");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  };
  // Standing there: the knock-out's results, and no new stage without a key.
  const std::string standing = run("");
  const long results = EnteredScene(standing, kResults);
  ASSERT_GT(results, 0) << "standing there, the figure was not knocked out in time";
  EXPECT_EQ(EnteredScene(standing, kStage, results), -1);
  // Item pressed while the camera pans up from the figure lying down.
  const long down = results - 40;
  const std::string heldOn = run(std::to_string(down) + " key space down\n");
  ASSERT_EQ(EnteredScene(heldOn, kResults), results) << "pressing Item then changed the knock-out";
  const long next = EnteredScene(heldOn, kStage, results);
  EXPECT_GT(next, results) << "the held Item did not leave the results";
  EXPECT_LT(next - results, 300) << "the results waited for a new press";
  const std::string letGo = run(std::to_string(down) + " key space down\n" + std::to_string(down + 8) + " key space up\n");
  EXPECT_EQ(EnteredScene(letGo, kResults), results);
  EXPECT_EQ(EnteredScene(letGo, kTitle, results), -1) << "the results passed with Item let go";
}

}  // namespace
