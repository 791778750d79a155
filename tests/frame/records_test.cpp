// Records and achievements: the high-score insert (ties, a new best, dates),
// the record images' two-digit year, the laps with their HAMSTER bonuses, and
// the achievement check with its pop-up and reward; a picture of the records
// page with a pop-up is written to the build folder to be looked at.
#include "frame/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/localized_images.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "common/scratch_fixtures.h"
#include "world/bonus_tallies.h"
#include "world/results_tally.h"

namespace {

// Fixture that gives the tests a known starting state in the game's globals: ten scores from 7500
// down to 3000, no achievements, a world 10000 wide and the date 2026-12-14. The tests then set a
// global such as gLastScore, gPlayerX or gAchievements, call the game's functions and read the
// result back from other globals. Tests share these globals, so TearDown puts the scores and the
// world width back and clears the laps, tallies, achievements and fixed date.
class Records : public LinkedDataTest {
 protected:
  int saved[kHighScoreCount * kHighScoreRecordInts];
  int worldWidth = 0;
  void SetUp() override {
    LinkedDataTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    for (int i = 0; i < kHighScoreCount * kHighScoreRecordInts; ++i) saved[i] = gHighScoreBlock[i];
    for (int i = 0; i < kHighScoreCount; ++i) {
      int* r = &gHighScoreBlock[i * kHighScoreRecordInts];
      r[0] = 7500 - 500 * i;
      r[1] = 2020;
      r[2] = 1 + i;
      r[3] = 10 + i;
      // Each value names its own row and slot, for example 203 for row 2, slot 3 + 0 would not
      // occur but 204 is row 2, slot 4, so an insert that moved these ints along with the scores
      // would show.
      for (int k = 4; k < kHighScoreRecordInts; ++k) r[k] = 100 * i + k;  // reserved
    }
    for (int& a : gAchievements) a = 0;
    gSoundFirstCall = 0;
    gDrawThisFrame = 0;
    worldWidth = gWorldWidth;
    gWorldWidth = 10000;
    if (gFontLarge <= 0) CreateLanguageFonts();
    gColorIvory2 = GetColor(250, 245, 230);
    KitSetFixedDate(2026, 12, 14);
    ControlBonusTallies(TALLIES_CLEAR);
  }
  void TearDown() override {
    for (int i = 0; i < kHighScoreCount * kHighScoreRecordInts; ++i) gHighScoreBlock[i] = saved[i];
    for (int& a : gAchievements) a = 0;
    KitSetFixedDate(0, 0, 0);
    ControlBonusTallies(TALLIES_CLEAR);
    ResetAchievementWatch();
    gSceneNo = SCENE_TITLE;
    gWorldWidth = worldWidth;
    gLapCount = 0;
    LinkedDataTest::TearDown();
  }
  static int Score(int i) { return gHighScoreBlock[i * kHighScoreRecordInts]; }
  static int At(int i, int f) { return gHighScoreBlock[i * kHighScoreRecordInts + f]; }
};

// The table holds 5000 in row 5. A tie with the tenth score, 3000, is refused with -1, while 3001
// takes row 9; a second 5000 lands in row 6, under the older one.
TEST_F(Records, AnEqualTenthStaysOutAndOneMoreEnters) {
  gLastScore = 3000;
  EXPECT_EQ(InsertHighScore(), -1);
  EXPECT_EQ(Score(9), 3000);
  EXPECT_EQ(At(9, 1), 2020);
  gLastScore = 3001;
  EXPECT_EQ(InsertHighScore(), 9);
  EXPECT_EQ(Score(9), 3001);
  EXPECT_EQ(At(9, 1), 2026);
  EXPECT_EQ(At(9, 2), 12);
  EXPECT_EQ(At(9, 3), 14);
  gLastScore = 5000;
  EXPECT_EQ(InsertHighScore(), 6) << "an equal score goes below the older one";
  EXPECT_EQ(Score(5), 5000);
  EXPECT_EQ(At(5, 1), 2020);
  EXPECT_EQ(Score(6), 5000);
  EXPECT_EQ(At(6, 1), 2026);
}

TEST_F(Records, ANewBestMovesEveryRecordDownAndKeepsTheReservedInts) {
  gLastScore = 99999;
  EXPECT_EQ(InsertHighScore(), 0);
  EXPECT_EQ(Score(0), 99999);
  EXPECT_EQ(At(0, 3), 14);
  for (int i = 1; i < kHighScoreCount; ++i) {
    EXPECT_EQ(Score(i), 7500 - 500 * (i - 1)) << i;
    // Row i now holds what was in row i - 1, whose month was 1 + (i - 1) = i.
    EXPECT_EQ(At(i, 2), i) << "the date moves with its score";
    for (int k = 4; k < kHighScoreRecordInts; ++k) EXPECT_EQ(At(i, k), 100 * i + k) << "reserved stays put";
  }
  EXPECT_NE(Score(9), 3000) << "the old tenth is lost";
}

TEST_F(Records, RecordImagesShowTheYearInTwoDigits) {
  UpdateHighScoreList(HIGH_SCORES_DRAW);  // the loading's first call only marks the images
  gHighScoreBlock[1] = 2019;
  gHighScoreBlock[2] = 3;
  gHighScoreBlock[3] = 7;
  UpdateHighScoreList(HIGH_SCORES_RENDER);
  const int image = GetHighScoreImage(0);
  ASSERT_GT(image, 0);
  int w = 0, h = 0;
  GetGraphSize(image, &w, &h);
  EXPECT_EQ(w, 305);
  EXPECT_EQ(h, 45);
  // The record drawn again by hand with the date written out.
  auto pixels = [](int graph) {
    std::vector<unsigned> p(305 * 45);
    KitGetGraphPixels(graph, p.data(), int(p.size()));
    return p;
  };
  // Builds the expected picture in an off-screen graph of the same size, with the score at full
  // scale and the date at half scale, then returns its pixels. The draw target goes back to the
  // back screen before the probe is read and deleted.
  auto reference = [&](const char* date) {
    const int probe = MakeScreen(305, 45, TRUE);
    SetDrawScreen(probe);
    ClearDrawScreen();
    DrawExtendFormatStringToHandle(0, 0, 1.0, 1.0, gColorIvory2, gFontLarge, "%d点", Score(0));
    DrawExtendFormatStringToHandle(160, 12, 0.5, 0.5, gColorIvory2, gFontLarge, "%s", date);
    SetDrawScreen(DX_SCREEN_BACK);
    auto p = pixels(probe);
    DeleteGraph(probe);
    return p;
  };
  const auto drawn = pixels(image);
  EXPECT_TRUE(drawn == reference("（19.3.7）"));
  // The four-digit form must differ, which shows that the pixel comparison can tell the two dates
  // apart.
  EXPECT_FALSE(drawn == reference("（2019.3.7）"));
  UpdateHighScoreList(HIGH_SCORES_FREE);
  EXPECT_EQ(GetHighScoreImage(0), -1);
}

TEST_F(Records, TenWorldWidthsGiveTenLapsWithHamsterBonusesThenAchievement19) {
  UpdateLapCounter(LAP_COUNTER_RESET);
  int queued[kTallyQueueSlots] = {};
  for (int lap = 1; lap <= 10; ++lap) {
    // With a world 10000 wide, lap 3 puts the player at 30003, just past three widths.
    gPlayerX = lap * 10001;
    UpdateLapCounter(LAP_COUNTER_TICK);
    UpdateLapCounter(LAP_COUNTER_TICK);  // counted once
    // Lap n's bonus is read from slot n - 1 as soon as it is queued, and is 10 * n.
    queued[lap - 1] = gTallyQueueAmount[lap - 1];
  }
  EXPECT_EQ(gLapCount, 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(gTallyQueueKind[i], TALLY_HAMSTER);
    EXPECT_EQ(queued[i], 10 * (i + 1));
  }
  gPlayerX = 12 * 10001;
  // 120012 lies past twelve widths, yet this single tick adds only one lap to the ten.
  UpdateLapCounter(LAP_COUNTER_TICK);
  EXPECT_EQ(gLapCount, 11) << "the eleventh bonus is capped at 100 and dropped from the full queue";
  // Backwards counts as well.
  UpdateLapCounter(LAP_COUNTER_RESET);
  gPlayerX = -10001;
  UpdateLapCounter(LAP_COUNTER_TICK);
  EXPECT_EQ(gLapCount, 1);
  // Coming back across the mark neither takes the lap away nor counts another.
  gPlayerX = -10000;
  UpdateLapCounter(LAP_COUNTER_TICK);
  EXPECT_EQ(gLapCount, 1);

  gLapCount = 10;
  ResetAchievementWatch();
  gAchievementCount = 30;
  UpdateAchievements(ACHIEVEMENTS_DRAW_LIST);  // the first call takes the shadow
  const int money = gMoney;
  for (int t = 0; t < 60; ++t) UpdateAchievements(ACHIEVEMENTS_TICK);
  EXPECT_EQ(gAchievements[19], 1);
  // Only the difference is checked, so the amount of money at the start does not matter.
  EXPECT_EQ(gMoney, money + 500);
  gLapCount = 0;
}

TEST_F(Records, TwoUnlocksPopUpOneAfterTheOtherAndEachPays500) {
  ResetAchievementWatch();
  gAchievementCount = 30;
  UpdateAchievements(ACHIEVEMENTS_DRAW_LIST);
  // The flags must be set after the first call has taken the shadow; set earlier, they would count
  // as already known and never be announced.
  gAchievements[3] = 1;  // set by other code during the same window
  gAchievements[12] = 1;
  const int money = gMoney;
  int firstAt = -1, secondAt = -1;
  for (int t = 1; t <= 1000 && secondAt < 0; ++t) {
    const int before = gMoney;
    UpdateAchievements(ACHIEVEMENTS_TICK);
    // The conditional picks the variable to assign: the first payment's tick goes to firstAt, the
    // next one's to secondAt, which ends the loop. The limit of 1000 ticks stops the loop if a
    // payment never comes.
    if (gMoney == before + 500) (firstAt < 0 ? firstAt : secondAt) = t;
  }
  EXPECT_EQ(firstAt, 60);
  // The pop-up slides in and stays until its counter passes 200, slides out
  // in 15 ticks (over on tick 274); the next check comes 60 ticks later.
  EXPECT_EQ(secondAt, 274 + 60);
  EXPECT_EQ(gMoney, money + 1000);
  // Nothing more to announce.
  for (int t = 0; t < 600; ++t) UpdateAchievements(ACHIEVEMENTS_TICK);
  // The 600 ticks outlast the second pop-up, since the first was over 214 ticks after its payment,
  // and leave time for several more checks.
  EXPECT_EQ(gMoney, money + 1000);
}

TEST_F(Records, AchievementsOfEarlierRunsNeverPopUp) {
  ResetAchievementWatch();
  gAchievementCount = 30;
  // Set before the first call, so the shadow already contains it and the five check intervals in
  // 300 ticks find nothing new.
  gAchievements[4] = 1;
  UpdateAchievements(ACHIEVEMENTS_DRAW_LIST);
  const int money = gMoney;
  for (int t = 0; t < 300; ++t) UpdateAchievements(ACHIEVEMENTS_TICK);
  EXPECT_EQ(gMoney, money);
}

TEST_F(Records, PeriodicCheckSetsItsEntriesByTheirThresholds) {
  ResetAchievementWatch();
  gAchievementCount = 30;
  UpdateAchievements(ACHIEVEMENTS_DRAW_LIST);
  gSceneNo = SCENE_STAGE;
  const int counter = gPlayCounter;
  // One short of 36000. The 60 ticks raise the counter by just one, and entry 22 is set with the
  // counter at 36000.
  gPlayCounter = 35999;
  for (int t = 0; t < 60; ++t) UpdateAchievements(ACHIEVEMENTS_TICK);
  EXPECT_EQ(gAchievements[22], 1);
  EXPECT_EQ(gPlayCounter, 36000);
  gPlayCounter = counter;
}

}  // namespace

namespace {

TEST_F(Records, PictureOfTheRecordsWithAPopup) {
  GetImage(0, 0);
  GetHelpPageImage(HELP_PAGES_RENDER_ACHIEVEMENTS);
  // DRAW has to come before RENDER, because the first call only marks the images.
  UpdateHighScoreList(HIGH_SCORES_DRAW);
  UpdateHighScoreList(HIGH_SCORES_RENDER);
  ResetAchievementWatch();
  UpdateAchievements(ACHIEVEMENTS_DRAW_LIST);
  gAchievements[2] = gAchievements[14] = gAchievements[17] = 1;
  const double scroll = gScrollY;
  gScrollY = 1000.0;
  // The check falls on tick 60, so 80 ticks leave the pop-up about 20 ticks into its run.
  for (int t = 0; t < 80; ++t) UpdateAchievements(ACHIEVEMENTS_TICK);  // the pop-up slides in
  const int screen = MakeScreen(1920, 1080, FALSE);
  ASSERT_GT(screen, 0);
  SetDrawScreen(screen);
  ClearDrawScreen();
  DrawBox(0, 0, 1920, 1080, GetColor(70, 60, 90), TRUE);
  // Drawing is switched on only for the three calls that make the picture; the 80 ticks above ran
  // with it off. TICK comes last so that anything it draws lies over the page.
  gDrawThisFrame = 1;
  UpdateHighScoreList(HIGH_SCORES_DRAW);
  UpdateAchievements(ACHIEVEMENTS_DRAW_LIST);
  UpdateAchievements(ACHIEVEMENTS_TICK);
  gDrawThisFrame = 0;
  SetDrawScreen(DX_SCREEN_BACK);
  // The test checks only that the file was written; how the page looks is left to the person
  // viewing it.
  EXPECT_EQ(SaveGraphToPNG(screen, (std::string(GORUMTALVI_BUILD) + "/records_popup.png").c_str()), 0);
  DeleteGraph(screen);
  gScrollY = scroll;
  UpdateHighScoreList(HIGH_SCORES_FREE);
}

}  // namespace
