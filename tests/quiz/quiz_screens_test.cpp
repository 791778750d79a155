// The quiz drawn over a black screen from the generated sample questions,
// answered with scripted buttons: a text question, a picture question, digit
// entry, a strike-out of wrong answers and the penalty. Each case checks that
// the quiz puts its pieces where the settings say, and writes its picture to
// the build folder (quiz_screens/) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/scratch_fixtures.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_settings.h"
#include "quiz/quiz_picker.h"
#include "quiz/quiz_tick.h"
#include "quiz_fixture.h"

namespace {

class QuizScreens : public LinkedDataTest {
 protected:
  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    // The sample questions of the generated tree, read from the scratch folder.
    std::filesystem::create_symlink(std::string(GORUMTALVI_DATA) + "/questions", "questions");
    static bool assetsLoaded = false;
    if (!assetsLoaded) {
      InitColorsFontsAndAssets();
      assetsLoaded = true;
    }
    ResetQuizState(gQuiz);
    SetQuizFontForLanguage(gLanguage);
    LoadQuizContent(gQuiz);
    gMediaBusy = 0;
    gAnswerCharge = 0;
    gAnswerChargeRate = 10;
    gSlideQuestionCount = 0;
    gDrawThisFrame = 1;
    PressAnswerButtons(0, 0, 0, 0);
    SRand(3);
    KitCSRand(3);
    std::filesystem::create_directories(Shots());
  }
  void TearDown() override {
    if (gQuiz.pictureHandle != -1) DeleteGraph(gQuiz.pictureHandle);
    if (gQuiz.voiceHandle != -1) DeleteSoundMem(gQuiz.voiceHandle);
    if (gQuiz.quizFont != -1) DeleteFontToHandle(gQuiz.quizFont);
    if (shot_ != -1) DeleteGraph(shot_);
    gMediaBusy = 0;
    LinkedDataTest::TearDown();
  }
  static std::string Shots() { return std::string(GORUMTALVI_BUILD) + "/quiz_screens"; }

  // One drawn tick over a black screen.
  int Tick(int b1 = 0, int b2 = 0, int b3 = 0, int b4 = 0) {
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(0, 0, gScreenW, gScreenH, GetColor(0, 0, 0), TRUE);
    PressAnswerButtons(b1, b2, b3, b4);
    int r = UpdateQuiz(gQuiz);
    // Loads finish on the loader threads; give them a moment of real time.
    if (gQuiz.quizState == QUIZ_LOADING) KitSleep(5);
    return r;
  }
  void Shot(const std::string& name) {
    std::string path = Shots() + "/" + name + ".png";
    ASSERT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, path.c_str()), 0);
    if (shot_ != -1) DeleteGraph(shot_);
    shot_ = LoadGraph(path.c_str());
  }
  // Lit pixels (every fourth in each direction) in a rectangle of the last shot.
  int Lit(int x1, int y1, int x2, int y2) {
    int lit = 0;
    for (int y = y1; y < y2; y += 4) {
      for (int x = x1; x < x2; x += 4) lit += (GetPixelARGB(shot_, x, y) & 0xFFFFFF) != 0;
    }
    return lit;
  }
  int shot_ = -1;
  // Picks until a question of the wanted kind comes up (text: 0, picture: 1).
  void TickUntil(bool wantPicture, bool wantDigits) {
    for (int round = 0; round < 400; ++round) {
      gQuiz.quizState = QUIZ_IDLE;
      while (gQuiz.quizState == QUIZ_IDLE || gQuiz.quizState == QUIZ_LOADING) Tick();
      bool picture = gQuiz.mediaKind == MEDIA_PNG || gQuiz.mediaKind == MEDIA_PICTURE;
      if (picture == wantPicture && (gNumberEntryState > 0) == wantDigits && gQuiz.mediaKind != MEDIA_VOICE) return;
    }
    FAIL() << "no such question came up";
  }
};

TEST_F(QuizScreens, TextQuestionWithFourBalloons) {
  ASSERT_EQ(gQuiz.categoryCount, 6);  // four decks, one per interface language, the shapes and the voices
  TickUntil(false, false);
  for (int t = 0; t < 12; ++t) Tick();
  Shot("text_question");
  int qx = int(gQuiz.questionPosX * 1.5), qy = int(gQuiz.questionPosY * 1.5);
  EXPECT_GT(Lit(qx, qy, qx + 300, qy + 80), 50);
  int ax = int(gQuiz.answerPosX * 1.5), ay = int(gQuiz.answerPosY * 1.5);
  for (int i = 0; i < 4; ++i) EXPECT_GT(Lit(ax, ay + 50 * i, ax + 100, ay + 50 * i + 40), 20) << i;
}

TEST_F(QuizScreens, PictureQuestion) {
  TickUntil(true, false);
  for (int t = 0; t < 12; ++t) Tick();
  Shot("picture_question");
  int px = int(gQuiz.picturePosX * 1.5), py = int(gQuiz.picturePosY * 1.5);
  EXPECT_GT(Lit(px - 100, py - 60, px + 100, py + 60), 500);
}

TEST_F(QuizScreens, DigitEntryStrikeAndPenalty) {
  gQuiz.arithmeticOnly = 1;
  gQuiz.arithmeticLevel = 3;  // two-digit factors: at least three digits to enter
  TickUntil(false, true);
  for (int t = 0; t < 12; ++t) Tick();
  int top = gNumberAnswerDigits[gNumberAnswerTopDigit];
  int button = top == 0 ? 4 : (top - 1) / 3 + 1;
  Tick(button == 1, button == 2, button == 3, button == 4);
  for (int t = 0; t < 3; ++t) Tick();
  Shot("digit_entry");
  int x0 = int(gQuiz.questionPosX * 1.5) - 16, y0 = int(gQuiz.questionPosY * 1.5) + 21;
  EXPECT_GT(Lit(x0, y0, x0 + 120, y0 + 40), 20);

  // A text question whose charge grows until two wrong balloons are struck.
  gQuiz.arithmeticOnly = 0;
  TickUntil(false, false);
  gAnswerChargeRate = 17;
  while (gAnswerCharge <= 4300) Tick();
  for (int t = 0; t < 3; ++t) Tick();
  Shot("strike");
  EXPECT_EQ(gQuiz.draw.struckCount, 2);

  // A wrong answer and the penalty marks.
  gAnswerCharge = 0;
  gQuiz.quizState = QUIZ_IDLE;
  TickUntil(false, false);
  for (int t = 0; t < 12; ++t) Tick();
  int wrong = gQuiz.correctChoice % 4 + 1;
  Tick(wrong == 1, wrong == 2, wrong == 3, wrong == 4);
  for (int t = 0; t < 20; ++t) Tick();
  EXPECT_EQ(gQuiz.quizState, QUIZ_PENALTY);
  Shot("penalty");
}

}  // namespace
