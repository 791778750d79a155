// The results tally: its steps on their frames (the percentage, the score
// entering the high scores, the award), the continue switch, the result
// achievements, and a picture of the results written to the build folder.
#include "world/results_tally.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/actor_damage.h"
#include "actors/round_director.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/localized_images.h"
#include "frame/records.h"
#include "frame/save_game.h"
#include "frame/scenes.h"
#include "common/scratch_fixtures.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "world/hud.h"

namespace {

class ResultsTally : public LinkedDataTest {
 protected:
  int savedTable[kHighScoreCount * kHighScoreRecordInts];
  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < kHighScoreCount * kHighScoreRecordInts; ++i) savedTable[i] = gHighScoreBlock[i];
    for (int i = 0; i < kHighScoreCount; ++i) SetRecord(i, 7500 - 500 * i);
    for (int& a : gAchievements) a = 0;
    gSoundFirstCall = 0;
    gDrawThisFrame = 0;
    gScreenCenterX = 960;
    gScore = gCarriedCoins = gDollsKnockedOver = gLapCount = 0;
    gScorePenaltyPct = 0;
    gContinueGame = 1;
    gMoney = 500;
    KitSetFixedDate(2026, 12, 14);
  }
  void TearDown() override {
    for (int i = 0; i < kHighScoreCount * kHighScoreRecordInts; ++i) gHighScoreBlock[i] = savedTable[i];
    for (int& a : gAchievements) a = 0;
    gScore = gCarriedCoins = gDollsKnockedOver = gLapCount = 0;
    gScorePenaltyPct = 0;
    gContinueGame = 0;
    KitSetFixedDate(0, 0, 0);
    LinkedDataTest::TearDown();
  }
  static void SetRecord(int i, int score) {
    int* r = &gHighScoreBlock[i * kHighScoreRecordInts];
    r[0] = score;
    r[1] = 2020;
    r[2] = 1;
    r[3] = 1;
  }
  // Runs the whole tally, frames 0..80.
  static void RunTally() {
    gResultFrame = 0;
    for (int f = 0; f <= 80; ++f) UpdateResultsTally();
  }
};

TEST_F(ResultsTally, APercentageTakenOffOrAddedChangesTheTalliedScore) {
  struct Case {
    int pct, score, tallied, shownPct;
  } cases[] = {{-20, 1000, 1200, 20}, {20, 1000, 800, 20}, {0, 1000, 1000, 0}, {100, 5000, 0, 100}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    gScorePenaltyPct = c.pct;
    gScore = c.score;
    RunTally();
    EXPECT_EQ(gLastScore, c.tallied) << c.pct;
    EXPECT_EQ(gTallyPercent, c.shownPct);
    EXPECT_EQ(gScore, 0);
  }
}

TEST_F(ResultsTally, AwardIsScoreTenthCoinsAndLapsLessDollsNeverNegative) {
  gScore = 100;
  gDollsKnockedOver = 3;
  RunTally();
  EXPECT_EQ(gTallyDolls, 3);
  EXPECT_EQ(gDollsKnockedOver, 0);
  EXPECT_EQ(gTallyAward, 0) << "max(0, 10 - 15)";
  EXPECT_EQ(gMoney, 500);

  gScore = 2000;
  gCarriedCoins = 40;
  gLapCount = 2;
  gDollsKnockedOver = 1;
  RunTally();
  EXPECT_EQ(gTallyAward, 200 + 40 + 20 - 5);
  EXPECT_EQ(gMoney, 500 + 255);
  EXPECT_EQ(gCarriedCoins, 0);
  EXPECT_EQ(gLapCount, 0);
  EXPECT_EQ(gTallyLaps, 2);
}

TEST_F(ResultsTally, AKnockDownPaysNoAwardAndNoCoinAchievementsButTheScoreEntersTheTable) {
  gContinueGame = 0;
  gScore = 9000;
  gCarriedCoins = 2500;
  RunTally();
  EXPECT_EQ(gTallyMultiplier, 0);
  EXPECT_EQ(gTallyAward, 0);
  EXPECT_EQ(gMoney, 500);
  EXPECT_EQ(gAchievements[9], 0);
  EXPECT_EQ(gAchievements[10], 0);
  EXPECT_EQ(gResultRank, 0);
  EXPECT_EQ(gHighScoreBlock[0], 9000);
  EXPECT_EQ(gHighScoreBlock[1], 2026);
  EXPECT_EQ(gAchievements[14], 1) << "first place";
  EXPECT_EQ(gAchievements[7], 1);
  EXPECT_EQ(gAchievements[6], 1);
  EXPECT_EQ(gAchievements[5], 0);
}

TEST_F(ResultsTally, ClearedStagesEarnTheCoinAchievementsByTheirThresholds) {
  struct Case {
    int coins, a10, a9;
  } cases[] = {{999, 0, 0}, {1000, 1, 0}, {1999, 1, 0}, {2000, 1, 1}};
  for (const Case& c : cases) {
    for (int& a : gAchievements) a = 0;
    gCarriedCoins = c.coins;
    RunTally();
    EXPECT_EQ(gAchievements[10], c.a10) << c.coins;
    EXPECT_EQ(gAchievements[9], c.a9) << c.coins;
  }
}

TEST_F(ResultsTally, StepsFireOnTheirFramesOnly) {
  gScore = 4000;
  gCarriedCoins = 7;
  gResultFrame = 0;
  for (int f = 0; f < 10; ++f) UpdateResultsTally();
  EXPECT_EQ(gLastScore, 0) << "not before frame 10";
  UpdateResultsTally();
  EXPECT_EQ(gLastScore, 4000);
  EXPECT_EQ(gResultRank, 8) << "an equal 4000 stays above, so it goes below it";
  EXPECT_EQ(gTallyCoins, 0);
  for (int f = 11; f <= 20; ++f) UpdateResultsTally();
  EXPECT_EQ(gTallyCoins, 7);
  // Running past the steps changes nothing more.
  const int money = gMoney;
  for (int f = 21; f < 400; ++f) UpdateResultsTally();
  EXPECT_EQ(gMoney, money + 400 + 7);
  for (int f = 0; f < 100; ++f) UpdateResultsTally();
  EXPECT_EQ(gMoney, money + 407) << "paid once";
}

TEST_F(ResultsTally, PictureOfTheResults) {
  GetResultImage(RESULT_IMAGES_LOAD);
  const int screen = MakeScreen(1920, 1080, FALSE);
  ASSERT_GT(screen, 0);
  gSceneNo = SCENE_RESULTS;
  gScorePenaltyPct = -20;
  gScore = 4200;
  gCarriedCoins = 120;
  gLapCount = 3;
  gDollsKnockedOver = 2;
  gResultFrame = 0;
  UpdateHud(HUD_RESET_STAGE);
  for (int f = 0; f < 200; ++f) {
    gDrawThisFrame = f == 199 ? 1 : 0;
    if (gDrawThisFrame) {
      SetDrawScreen(screen);
      ClearDrawScreen();
      DrawBox(0, 0, 1920, 1080, GetColor(50, 60, 80), TRUE);
    }
    UpdateHud(HUD_TICK);
  }
  gDrawThisFrame = 0;
  SetDrawScreen(DX_SCREEN_BACK);
  EXPECT_EQ(gResultFrame, 200);
  EXPECT_EQ(gLastScore, 5040);
  EXPECT_EQ(SaveGraphToPNG(screen, (std::string(GORUMTALVI_BUILD) + "/results_tally.png").c_str()), 0);
  DeleteGraph(screen);
  gSceneNo = SCENE_TITLE;
  GetResultImage(RESULT_IMAGES_FREE);
}

}  // namespace
