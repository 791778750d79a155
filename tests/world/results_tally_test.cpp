// The results tally: its steps on their frames (the percentage, the score
// entering the high scores, the award), the continue switch, the result
// achievements, the board laid out clear of the HUD in every language, and a
// picture of the results written to the build folder.
#include "world/results_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/actor_damage.h"
#include "actors/round_director.h"
#include "frame/frame_loop.h"
#include "frame/options_page.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/localized_images.h"
#include "frame/records.h"
#include "frame/save_game.h"
#include "frame/scenes.h"
#include "common/scratch_fixtures.h"
#include "effect_test_support.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "quiz/quiz_state.h"
#include "world/hud.h"
#include "world/results_tally_fixture.h"
#include "world/round_world.h"

namespace {

// A full high-score table, and the results of a stage that goes on.
class ResultsTally : public ResultsTallyTest {
 protected:
  void SetUp() override {
    ResultsTallyTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < kHighScoreCount; ++i) SetRecord(i, 7500 - 500 * i);
    gContinueGame = 1;
  }
  static void SetRecord(int i, int score) {
    int* r = &gHighScoreBlock[i * kHighScoreRecordInts];
    r[0] = score;
    r[1] = 2020;
    r[2] = 1;
    r[3] = 1;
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

// Whether a label picture is mostly green (a bonus) rather than red (a
// penalty): the average of its solid pixels.
bool MostlyGreen(int image) {
  int w = 0, h = 0;
  GetGraphSize(image, &w, &h);
  double red = 0, green = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned p = GetPixelARGB(image, x, y);
      if ((p >> 24) < 255) continue;
      red += (p >> 16) & 255;
      green += (p >> 8) & 255;
    }
  return green > red;
}

// The loadout's percentage cuts the score when it is 0 or more and raises it
// when it is below 0; the labels the results screen shows beside it (the
// board's first row and the HUD's label over its percentage) say which, in
// every language: red penalty labels for a cut, green bonus labels for a rise.
TEST_F(ResultsTally, ACutScoreIsLabelledAPenaltyAndARaisedOneABonus) {
  struct Case {
    int penaltyPct, tallied;
    bool bonus;
  } cases[] = {{20, 800, false}, {0, 1000, false}, {-20, 1200, true}};
  gSceneNo = SCENE_RESULTS;
  for (int language = 0; language < 4; ++language)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "language " << language << ", percentage " << c.penaltyPct);
      gLanguage = language;
      ReloadLanguageImages();
      GetResultImage(RESULT_IMAGES_LOAD);
      gScorePenaltyPct = c.penaltyPct;
      gScore = 1000;
      gResultFrame = 0;
      DrawRecording recording;
      for (int f = 0; f <= 12; ++f) {
        gDrawThisFrame = f == 12 ? 1 : 0;
        UpdateHud(HUD_TICK);
      }
      gDrawThisFrame = 0;
      EXPECT_EQ(gLastScore, c.tallied);
      int shown = 0;
      for (const KitDrawEvent& e : recording.Images())
        for (int entry : {0, 1})
          if (e.graph == GetResultImage(entry) || e.graph == GetGaugeImage(entry)) {
            ++shown;
            EXPECT_EQ(MostlyGreen(e.graph), c.bonus)
                << (e.graph == GetResultImage(entry) ? "board label " : "HUD label ") << entry;
          }
      EXPECT_EQ(shown, 2) << "the board's label and the HUD's";
    }
  gSceneNo = SCENE_TITLE;
  GetResultImage(RESULT_IMAGES_FREE);
}

// The alpha of every pixel of an image w x h (by default screen-sized).
std::vector<uint8_t> AlphaOf(int screen, int w = 1920, int h = 1080) {
  std::vector<unsigned int> pixels(size_t(w) * size_t(h));
  EXPECT_EQ(KitGetGraphPixels(screen, pixels.data(), int(pixels.size())), int(pixels.size()));
  std::vector<uint8_t> alpha(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) alpha[i] = uint8_t(pixels[i] >> 24);
  return alpha;
}

// The pixels of two alpha maps of a w-wide picture, left of xEnd, where both
// are at least their thresholds: "" when none, else how many and their box.
std::string Overlap(const std::vector<uint8_t>& a, int aMin, const std::vector<uint8_t>& b, int bMin, int w,
                    int xEnd) {
  const int h = int(a.size()) / w;
  int count = 0, x1 = w, y1 = h, x2 = -1, y2 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < xEnd; ++x) {
      const size_t i = size_t(y) * size_t(w) + size_t(x);
      if (a[i] < aMin || b[i] < bMin) continue;
      ++count;
      x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
  if (count == 0) return "";
  return std::to_string(count) + " pixels in (" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" +
         std::to_string(x2) + ", " + std::to_string(y2) + ")";
}

// The HUD keeps its places on the results screen and the board is laid out
// around it: nothing the HUD draws there during the whole tally (the quiz
// panel with its big count and its "%", the coin counter under the score
// with four digits at its largest swell, the heal emblem, the gauges, the
// bottom panel) lies under the board, its title banner or the bonus or penalty
// label of its first row, in any language. The board's pictures are drawn
// alone where the tally draws them; the HUD's drawing is gathered over the
// tally's frames with the board and the tally's own digits left out.
TEST_F(ResultsTally, NothingOfTheHudLiesUnderTheBoardInAnyLanguage) {
  struct Case {
    int language, penaltyPct, rightPercent;
  } cases[] = {{0, -20, 100}, {0, 20, 0},  {1, -20, 100}, {1, 20, 0},
               {2, -20, 100}, {2, 20, 0},  {3, -20, 100}, {3, 20, 0}};
  const int board = MakeScreen(1920, 1080, TRUE), hud = MakeScreen(1920, 1080, TRUE);
  ASSERT_GT(board, 0);
  ASSERT_GT(hud, 0);
  const int overlay = gOverlayScreen;
  const AnswerStats stats = gQuiz.answerStats[0];
  // the score wins no place, so no place badge (the tally's, drawn on the board) joins the HUD's drawing
  for (int i = 0; i < kHighScoreCount; ++i) SetRecord(i, 90000 - i);
  gSceneNo = SCENE_RESULTS;
  gCameraX = gZoomOffsetY = 0.0;
  gScreenOffsetY = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << ", percentage " << c.penaltyPct
                                    << ", right " << c.rightPercent << "%");
    gLanguage = c.language;
    ReloadLanguageImages();
    GetResultImage(RESULT_IMAGES_LOAD);
    gScorePenaltyPct = c.penaltyPct;
    gScore = 4200;
    gCarriedCoins = 1500;
    gQuiz.answerStats[0].asked = 12;
    gQuiz.answerStats[0].right = 12 * c.rightPercent / 100;
    gQuiz.answerStats[0].rightPercent = c.rightPercent;
    UpdateHud(HUD_RESET_STAGE);
    gDrawThisFrame = 0;
    UpdateHud(HUD_TICK);  // the counters take the values at rest
    ASSERT_EQ(gCamOfsX, 0);
    ASSERT_EQ(gCamOfsY, 0);

    // the board's pictures, drawn alone as the tally draws them
    const int pictures[] = {GetResultImage(0), GetResultImage(1), GetResultImage(3)};
    for (int picture : pictures) ASSERT_GT(picture, 0);
    std::vector<KitDrawEvent> boardDraws;
    {
      DrawRecording recording;
      gDrawThisFrame = 1;
      SetDrawScreen(hud);
      UpdateHud(HUD_TICK);
      gDrawThisFrame = 0;
      for (const KitDrawEvent& e : recording.Images())
        if (e.graph == pictures[0] || e.graph == pictures[1] || e.graph == pictures[2]) boardDraws.push_back(e);
    }
    ASSERT_EQ(boardDraws.size(), 2u) << "the board and one label";
    SetDrawScreen(board);
    ClearDrawScreen();
    for (const KitDrawEvent& e : boardDraws)
      DrawRotaGraph2F(float(e.x), float(e.y), float(e.cx), float(e.cy), e.scaleX, e.angle, e.graph, TRUE);

    // the HUD over the whole tally, without the board and the tally's digits
    GetResultImage(RESULT_IMAGES_FREE);
    gOverlayScreen = -1;
    int digits[TALLY_DISPLAY_COUNT][10];
    for (int d = 0; d < TALLY_DISPLAY_COUNT; ++d)
      for (int k = 0; k < 10; ++k) {
        digits[d][k] = gTallyDisplays[d].digitImages[k];
        gTallyDisplays[d].digitImages[k] = -1;
      }
    SetDrawScreen(hud);
    ClearDrawScreen();
    gResultFrame = 0;
    gDrawThisFrame = 1;
    for (int f = 0; f <= 120; ++f) UpdateHud(HUD_TICK);
    gDrawThisFrame = 0;
    for (int d = 0; d < TALLY_DISPLAY_COUNT; ++d)
      for (int k = 0; k < 10; ++k) gTallyDisplays[d].digitImages[k] = digits[d][k];
    gOverlayScreen = overlay;
    SetDrawScreen(DX_SCREEN_BACK);

    const std::vector<uint8_t> boardAlpha = AlphaOf(board), hudAlpha = AlphaOf(hud);
    EXPECT_EQ(Overlap(boardAlpha, 32, hudAlpha, 32, 1920, 1920), "") << "HUD pixels under the board";
  }
  DeleteGraph(board);
  DeleteGraph(hud);
  gQuiz.answerStats[0] = stats;
  gSceneNo = SCENE_TITLE;
  GetResultImage(RESULT_IMAGES_FREE);
}

// The quiz panel's big right percentage counts up from 0 to its value,
// swelling and settling, on the results (this stage's answers) and on the
// title (the run's). Over that whole animation its digits never lie on what
// stands left of it: the panel's header, its Right and Asked words, the
// counts beside them, the penalty badge and its number, in any language, a
// perfect 100 included. (The "%" after the number is swelled over and back,
// as every counter swells over what lies beside it.) The panel's solid
// pictures are drawn alone, as the HUD draws them at rest; the big digits
// alone, as each tick draws them.
TEST_F(ResultsTally, TheRightPercentageKeepsClearOfThePanelsWordsInAnyLanguage) {
  struct Case {
    int scene;  // the results show this stage's answers, the title the run's
    int right, asked;
  } cases[] = {{SCENE_RESULTS, 1, 1}, {SCENE_RESULTS, 11, 12}, {SCENE_TITLE, 2, 3}, {SCENE_TITLE, 40, 40}};
  // The panel's corner of the screen, where all of it is drawn.
  constexpr int kW = 800, kH = 400;
  const int art = MakeScreen(kW, kH, TRUE), digits = MakeScreen(kW, kH, TRUE);
  ASSERT_GT(art, 0);
  ASSERT_GT(digits, 0);
  auto drawAlone = [](int screen, const std::vector<KitDrawEvent>& draws) {
    SetDrawScreen(screen);
    ClearDrawScreen();
    // laid over one another (a plain draw puts each picture's own alpha in
    // place of what lies under it on a screen with alpha)
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    for (const KitDrawEvent& e : draws)
      DrawRotaGraph2F(float(e.x), float(e.y), float(e.cx), float(e.cy), e.scaleX, e.angle, e.graph, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  };
  auto sameDraws = [](const std::vector<KitDrawEvent>& a, const std::vector<KitDrawEvent>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const KitDrawEvent& p, const KitDrawEvent& q) {
      return p.graph == q.graph && p.x == q.x && p.y == q.y && p.scaleX == q.scaleX && p.angle == q.angle;
    });
  };
  const AnswerStats saved[2] = {gQuiz.answerStats[0], gQuiz.answerStats[1]};
  const int overlay = gOverlayScreen;
  gOverlayScreen = -1;
  gCameraX = gZoomOffsetY = 0.0;
  gScreenOffsetY = 0;
  gScorePenaltyPct = 30;
  for (int language = 0; language < 4; ++language)
    for (const Case& c : cases) {
      const int set = c.scene == SCENE_RESULTS ? 0 : 1;
      const HudCounter& counter = gHudCounters[set == 0 ? HUD_STAGE_RIGHT_PCT : HUD_RUN_RIGHT_PCT];
      const int percent = c.right * 100 / c.asked;
      SCOPED_TRACE(testing::Message() << "language " << language << (set == 0 ? ", results" : ", title") << ", "
                                      << percent << "%");
      gLanguage = language;
      ReloadLanguageImages();
      gSceneNo = c.scene;
      UpdateHud(HUD_PLACE_PANELS);
      gQuiz.answerStats[set] = AnswerStats{};
      UpdateHud(HUD_RESET_STAGE);
      gResultFrame = 0;
      gDrawThisFrame = 0;
      UpdateHud(HUD_TICK);  // the counters rest at 0
      ASSERT_EQ(gCamOfsX, 0);
      ASSERT_EQ(gCamOfsY, 0);
      gQuiz.answerStats[set].asked = c.asked;
      gQuiz.answerStats[set].right = c.right;
      gQuiz.answerStats[set].rightPercent = percent;

      int big[10], small[10];
      for (int k = 0; k < 10; ++k) {
        big[k] = GetHudDigitImage(HUD_DIGITS_FULL, k);
        small[k] = GetHudDigitImage(HUD_DIGITS_SMALL, k);
      }
      // (the HUD loads its digits once, at its first tick in the program)
      ASSERT_GT(big[0], 0) << "the HUD's digits were loaded from the data tree";
      ASSERT_GT(small[0], 0);
      const int pictures[] = {GetGaugeImage(0), GetGaugeImage(2)};
      auto isOneOf = [](int graph, const int* first, const int* last) { return std::find(first, last, graph) != last; };
      // Where the big digits reach on any tick (the big digits left of the
      // screen's middle: the score's stand in the middle).
      std::vector<uint8_t> reached(size_t(kW) * kH, 0);
      std::vector<KitDrawEvent> bigDraws, lastBigDraws, panel;
      const int scratch = MakeScreen(1920, 1080, TRUE);
      for (int f = 0; f < 160; ++f) {
        DrawRecording recording;
        SetDrawScreen(scratch);
        gDrawThisFrame = 1;
        UpdateHud(HUD_TICK);
        gDrawThisFrame = 0;
        bigDraws.clear();
        panel.clear();
        for (const KitDrawEvent& e : recording.Images()) {
          if (e.x >= kW) continue;
          if (isOneOf(e.graph, big, big + 10)) bigDraws.push_back(e);
          if (isOneOf(e.graph, small, small + 10) || isOneOf(e.graph, std::begin(pictures), std::end(pictures)))
            panel.push_back(e);
        }
        if (sameDraws(bigDraws, lastBigDraws)) continue;
        lastBigDraws = bigDraws;
        drawAlone(digits, bigDraws);
        const std::vector<uint8_t> alpha = AlphaOf(digits, kW, kH);
        for (size_t i = 0; i < alpha.size(); ++i) reached[i] = std::max(reached[i], alpha[i]);
      }
      DeleteGraph(scratch);
      EXPECT_EQ(counter.shownValue, percent) << "the count is over";
      ASSERT_GE(panel.size(), 7u) << "the panel, the penalty badge and its digits, the counts' digits";
      drawAlone(art, panel);
      SetDrawScreen(DX_SCREEN_BACK);

      // The panel's body is see-through (its alpha is under 128); its words,
      // badges and counts are solid.
      EXPECT_EQ(Overlap(AlphaOf(art, kW, kH), 200, reached, 32, kW, int(counter.posX)), "")
          << "big digits on the panel's words";
    }
  DeleteGraph(art);
  DeleteGraph(digits);
  gQuiz.answerStats[0] = saved[0];
  gQuiz.answerStats[1] = saved[1];
  gOverlayScreen = overlay;
  gSceneNo = SCENE_TITLE;
  UpdateHud(HUD_PLACE_PANELS);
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
