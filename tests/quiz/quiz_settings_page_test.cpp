// The quiz settings page: the items of each mode, the brush-up buttons, the
// preview of a recent question and the layout boxes, drawn on a black screen
// from the generated sample questions (pictures in quiz_screens/ for a look).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/menu_widgets.h"
#include "common/scratch_fixtures.h"
#include "core/settings_list.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_picker.h"
#include "quiz/quiz_settings.h"
#include "quiz/quiz_settings_page.h"
#include "quiz_fixture.h"

namespace {

// Rows of the page in normal mode.
constexpr int kRegisterRow = 8, kClearAllRow = 9, kFirstWeightRow = 16;

class QuizSettingsPage : public LinkedDataTest {
 protected:
  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_symlink(std::string(GORUMTALVI_DATA) + "/questions", "questions");
    SetGraphMode(gScreenW, gScreenH, 32, 60);  // the whole page, as the game shows it
    static bool assetsLoaded = false;
    if (!assetsLoaded) {
      InitColorsFontsAndAssets();
      assetsLoaded = true;
    }
    gSysSimpleMode = 0;
    ResetQuizState(gQuiz);
    SetQuizFontForLanguage(gLanguage);
    LoadQuizContent(gQuiz);
    gDrawThisFrame = 1;
    gAnswerCharge = 0;
    ClearInput();
    std::filesystem::create_directories(std::string(GORUMTALVI_BUILD) + "/quiz_screens");
  }
  void TearDown() override {
    if (shot_ != -1) DeleteGraph(shot_);
    if (gQuiz.quizFont != -1) DeleteFontToHandle(gQuiz.quizFont);
    gSysSimpleMode = 0;
    LinkedDataTest::TearDown();
  }
  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = gActButton6 = 0;
    gMouseDown = 0;
  }
  // One drawn tick of the page over a black screen, with the cursor on `row`
  // and the decide button pressed when asked.
  void Tick(int row = -1, bool decide = false) {
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(0, 0, gScreenW, gScreenH, GetColor(0, 0, 0), TRUE);
    if (row >= 0) {
      gQuizSettingsList.cursor = row;
      gQuizSettingsList.page = row / gQuizSettingsList.rowsPerPage;
    }
    gActButton6 = decide ? 1 : 0;
    gMenuLock = 0;
    UpdateQuizSettingsScreen(gQuiz);
    ClearInput();
  }
  // Writes the screen to quiz_screens/NAME.png and keeps it for Pixel.
  void Shot(const char* name) {
    std::string path = std::string(GORUMTALVI_BUILD) + "/quiz_screens/" + name + ".png";
    ASSERT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, path.c_str()), 0);
    if (shot_ != -1) DeleteGraph(shot_);
    shot_ = LoadGraph(path.c_str());
  }
  unsigned Pixel(int x, int y) const { return GetPixelARGB(shot_, x, y) & 0xFFFFFF; }
  int shot_ = -1;
};

TEST_F(QuizSettingsPage, EachModeListsItsItemsAndOneWeightPerQuestionFile) {
  ASSERT_GT(gQuiz.categoryCount, 0) << "the sample questions give categories";
  struct Case {
    int simple;
    int fixedItems;  // before the category weights
  } cases[] = {{0, 4 + 4 + 2 + 3 + 3}, {1, 4 + 3}};
  for (const Case& c : cases) {
    gSysSimpleMode = c.simple;
    BuildQuizSettings(gQuiz);
    EXPECT_EQ(gQuizSettingsList.itemCount, c.fixedItems + gQuiz.categoryCount) << "simple " << c.simple;
    const int firstWeight = c.fixedItems;
    EXPECT_EQ(gQuizSettingsList.itemType[firstWeight], SETTING_WEIGHT);
    EXPECT_EQ(gQuizSettingsList.valuePtr[firstWeight], &gQuiz.categoryWeight[1]);
  }
}

TEST_F(QuizSettingsPage, RegisterAddsThePreviewedQuestionAndClearAllEmptiesTheList) {
  BuildQuizSettings(gQuiz);
  KitStrCopy16(gQuiz.history[2][0], kQuizLineLen, u"What is the capital");
  KitStrCopy16(gQuiz.history[2][1], kQuizLineLen, u"of the plains?");
  KitStrCopy16(gQuiz.history[2][2], kQuizLineLen, u"Meadowtown");
  gQuiz.previewIndex = 2;
  gQuiz.reviewCount = 0;
  Tick(kRegisterRow, true);
  ASSERT_EQ(gQuiz.reviewCount, 1);
  EXPECT_EQ(Narrow(gQuiz.reviewAnswer[0]), "Meadowtown");
  // The same question twice is kept once.
  Tick(kRegisterRow, true);
  EXPECT_EQ(gQuiz.reviewCount, 1);

  gQuiz.quizState = QUIZ_WAIT_ANSWER;
  gAnswerCharge = 3000;
  Tick(kClearAllRow, true);
  EXPECT_EQ(gQuiz.reviewCount, 0);
  EXPECT_EQ(gQuiz.reviewAnswer[0][0], 0);
  EXPECT_EQ(gQuiz.reviewQuestion[0][0], 0);
  EXPECT_EQ(gQuiz.quizState, QUIZ_IDLE) << "a question waiting for its answer is dropped";
  EXPECT_EQ(gAnswerCharge, 0);
}

TEST_F(QuizSettingsPage, WeightsNeverLeaveEveryCategoryOff) {
  BuildQuizSettings(gQuiz);
  for (int c = 0; c < gQuiz.categoryCount; ++c) gQuiz.categoryWeight[c + 1] = c == 0 ? 1 : 0;
  CountEnabledCategories(gQuiz);
  ASSERT_EQ(gQuiz.enabledCategoryCount, 1);
  gActLeft = 1;
  Tick(kFirstWeightRow);
  EXPECT_NE(gQuiz.categoryWeight[1], 0) << "the one category left on steps over 0";
  EXPECT_EQ(gQuiz.enabledCategoryCount, 1);
}

TEST_F(QuizSettingsPage, PreviewShowsTheEntryAndStartsAgainWhenTheHistoryMoves) {
  BuildQuizSettings(gQuiz);
  KitStrCopy16(gQuiz.history[1][0], kQuizLineLen, u"Seven times six");
  KitStrCopy16(gQuiz.history[1][1], kQuizLineLen, u"");
  KitStrCopy16(gQuiz.history[1][2], kQuizLineLen, u"42");
  gQuiz.previewIndex = 1;
  Tick();  // the entry is taken in
  Tick();
  Shot("settings_preview_text");
  const int x = int(gScreenCenterX - 80), y = int(gScreenCenterY - 330);
  int lit = 0;
  for (int dx = 0; dx < 200; dx += 2) lit += Pixel(x + 122 + dx, y + 110) != 0;
  EXPECT_GT(lit, 5) << "the question's text is drawn";
  EXPECT_EQ(gQuiz.previewIndex, 1);

  // A new question pushed into the history changes the shown entry: back to the newest.
  KitStrCopy16(gQuiz.history[1][0], kQuizLineLen, u"Seven times seven");
  Tick();
  EXPECT_EQ(gQuiz.previewIndex, 0);
}

TEST_F(QuizSettingsPage, LayoutBoxesSitWhereTheQuizWillDraw) {
  BuildQuizSettings(gQuiz);
  gQuiz.questionPosX = 100;
  gQuiz.questionPosY = 20;
  gQuiz.answerPosX = 400;
  gQuiz.answerPosY = 300;
  gQuiz.picturePosX = 600;
  gQuiz.picturePosY = 500;
  gQuiz.pictureSize = 0.25;
  gQuiz.balloonWidth = 1;  // a quarter of the screen
  Tick();
  Tick();
  Shot("settings_layout_boxes");
  auto red = [](unsigned c) { return int((c >> 16) & 255) > int(c & 255) + 20; };
  auto green = [](unsigned c) { return int((c >> 8) & 255) > int((c >> 16) & 255) + 20; };
  auto blue = [](unsigned c) { return int(c & 255) > int((c >> 16) & 255) + 20; };
  EXPECT_TRUE(red(Pixel(150 + 10, 30 + gScreenOffsetY + 45)));
  EXPECT_TRUE(green(Pixel(600 + 440, 450 + gScreenOffsetY + 100)));
  EXPECT_TRUE(blue(Pixel(1120, 750 + gScreenOffsetY + 100)));
  EXPECT_EQ(Pixel(150 + gScreenW / 4 + 40, 30 + gScreenOffsetY + 45) & 0xFF0000, 0u) << "the question box ends at its limit";
}

}  // namespace
