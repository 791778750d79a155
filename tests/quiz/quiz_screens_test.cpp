// The quiz drawn over a black screen from the generated sample questions,
// answered with scripted buttons: a text question, a picture question, digit
// entry, a strike-out of wrong answers and the penalty. Each case checks that
// the quiz puts its pieces where the settings say, and writes its picture to
// the build folder (quiz_screens/) for a look. The balloon cases draw one
// piece on a full-size screen and measure it: a wide answer squeezed into
// the narrowest width, a one-line question between the two line places, and
// a struck answer that leaves only its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/scratch_fixtures.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_draw.h"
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
    if (canvas_ != -1) DeleteGraph(canvas_);
    for (int kept : kept_) DeleteGraph(kept);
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
    // The pass ends as the game's passes do: a picture or voice that started
    // loading in it shows from the next one on.
    ProcessMessage();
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
  // The screen saved like a shot, as a picture kept until the test ends.
  int Keep(const std::string& name) {
    std::string path = Shots() + "/" + name + ".png";
    EXPECT_EQ(SaveDrawScreenToPNG(0, 0, gScreenW, gScreenH, path.c_str()), 0);
    kept_.push_back(LoadGraph(path.c_str()));
    return kept_.back();
  }
  std::vector<int> kept_;
  // A full-size 1920 x 1080 screen of its own for one drawing of a single
  // piece; the game's screen size is that one's while it draws.
  void BeginCanvas() {
    if (canvas_ == -1) canvas_ = MakeScreen(1920, 1080, FALSE);
    savedW_ = gScreenW, savedH_ = gScreenH;
    gScreenW = 1920, gScreenH = 1080;
    SetDrawScreen(canvas_);
    DrawBox(0, 0, 1920, 1080, GetColor(0, 0, 0), TRUE);
    gDrawThisFrame = 1;
  }
  void EndCanvas(const std::string& name) {
    SetDrawScreen(DX_SCREEN_BACK);
    gScreenW = savedW_, gScreenH = savedH_;
    EXPECT_EQ(SaveGraphToPNG(canvas_, (Shots() + "/" + name + ".png").c_str()), 0);
  }
  bool LitAt(int x, int y) const { return (GetPixelARGB(canvas_, x, y) & 0xFFFFFF) != 0; }
  int canvas_ = -1, savedW_ = 0, savedH_ = 0;
  // Whether any pixel of column x between rows y1 and y2 is lit in the last shot.
  bool ColumnLit(int x, int y1, int y2) const {
    for (int y = y1; y < y2; ++y)
      if (LitAt(x, y)) return true;
    return false;
  }
  // The first lit row of column x from y1 down to y2, or -1.
  int FirstLitRow(int x, int y1, int y2) const {
    for (int y = y1; y < y2; ++y)
      if (LitAt(x, y)) return y;
    return -1;
  }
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
  // The sample files (18: words of one topic or numbers, in the four interface
  // languages), the shapes and the voices.
  ASSERT_EQ(gQuiz.categoryCount, 20);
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

// A question of the sample files whose answer is a number is keyed in digit
// by digit, and its words stand in the question balloon as a choice
// question's do; after an arithmetic question, too, whose sum must not stay.
TEST_F(QuizScreens, AQuestionOfAFileWithANumberForItsAnswerShowsItsWords) {
  gQuiz.arithmeticOnly = 1;
  TickUntil(false, true);
  gQuiz.arithmeticOnly = 0;
  gQuiz.arithmeticShare = 0;
  for (int round = 0; round < 400 && !(gNumberEntryState > 0 && !gQuiz.tick.arithmeticUp); ++round)
    TickUntil(false, true);
  ASSERT_GT(gNumberEntryState, 0);
  ASSERT_EQ(gQuiz.tick.arithmeticUp, 0) << "a question of a file came up";
  for (int t = 0; t < 12; ++t) Tick();
  const int screen = Keep("digit_entry_words");
  // The balloon with the question's words, drawn alone where the quiz puts it.
  const int x = int(gQuiz.questionPosX * 1.5) - 17, y = int(gQuiz.questionPosY * 1.5);
  SetDrawScreen(DX_SCREEN_BACK);
  DrawBox(0, 0, gScreenW, gScreenH, GetColor(0, 0, 0), TRUE);
  DrawQuestionBalloon(gQuiz, x, y, gQuiz.balloonWidth);
  const int balloon = Keep("digit_entry_words_balloon");
  // The band from just above the balloon to 70 px below its top holds the
  // balloon's first line and the whole place of an arithmetic question's
  // problem row (16 to 68 px below the balloon's top), above the panel's
  // answer row. On the screen it must be the balloon alone, pixel for pixel:
  // the words there, and no digits of the last sum over them or in their place.
  int lit = 0, differing = 0, firstX = -1, firstY = -1;
  for (int py = y - 5; py < y + 70; ++py) {
    for (int px = 0; px < gScreenW; ++px) {
      const unsigned want = GetPixelARGB(balloon, px, py) & 0xFFFFFF;
      lit += want != 0;
      if ((GetPixelARGB(screen, px, py) & 0xFFFFFF) != want && differing++ == 0) firstX = px, firstY = py;
    }
  }
  ASSERT_GT(lit, 2000) << "the question's words make a balloon";
  EXPECT_EQ(differing, 0) << "pixels of the band unlike the balloon alone, the first at (" << firstX << ", "
                          << firstY << "); see digit_entry_words.png";
}

TEST_F(QuizScreens, AWideAnswerIsSqueezedIntoAQuarterOfTheScreen) {
  // An answer about 1000 px wide, with the narrowest balloon setting.
  std::u16string text;
  while (GetDrawStringWidthToHandle(text.c_str(), -1, gQuiz.quizFont) < 1000) text += u"Wide answer ";
  AnswerBalloon& b = gQuiz.answerBalloon[0];
  SetAnswerBalloonText(b, text.c_str(), gImgButtonB0, gQuiz.quizFont, 0);
  ASSERT_GE(b.width, 1000);
  gAnswerCharge = 0;
  const int x = 300, y = 400;
  const int limit = 480;  // a quarter of 1920
  int capW = 0, capH = 0;
  GetGraphSize(gImgQuizScoreRight, &capW, &capH);
  BeginCanvas();
  ASSERT_EQ(BalloonWidthLimit(1), limit);
  DrawAnswerBalloon(b, x, y, 1, 2);
  EndCanvas("answer_squeezed");
  EXPECT_TRUE(ColumnLit(x + 10, y, y + 40)) << "the balloon starts at its place";
  EXPECT_TRUE(ColumnLit(x + limit - 4, y, y + 40)) << "and reaches the limit";
  // Beyond the right cap at the limit nothing is drawn, though the text is twice as wide.
  for (int cx = x + limit + capW + 2; cx < x + b.width; cx += 7) {
    ASSERT_FALSE(ColumnLit(cx, y - 5, y + 45)) << "column " << cx;
  }
}

TEST_F(QuizScreens, AQuestionOfOneLineSits22PixelsBelowTheFirstOfTwo) {
  const int x = 400, y = 200;
  // Column x + 20 crosses only the bar and the text of each line.
  // The balloon with these lines drawn at (x, y); the first lit row of that column.
  auto drawnTop = [&](const char16_t* line1, const char16_t* line2, const char* shot) {
    RenderQuestionBalloonText(gQuiz, line1, line2, gQuiz.quizFont);
    BeginCanvas();
    DrawQuestionBalloon(gQuiz, x, y, 0);
    EndCanvas(shot);
    return FirstLitRow(x + 20, y - 30, y + 150);
  };
  const int twoTop = drawnTop(u"First line", u"Second line", "question_two_lines");
  ASSERT_GE(twoTop, 0);
  int gap = twoTop;
  while (gap < y + 150 && LitAt(x + 20, gap)) ++gap;
  const int secondTop = FirstLitRow(x + 20, gap, y + 150);
  ASSERT_GE(secondTop, 0) << "the second line is drawn";
  EXPECT_EQ(secondTop - twoTop, 50) << "the second line 50 px below the first";

  const int oneTop = drawnTop(u"First line", u"", "question_one_line");
  ASSERT_GE(oneTop, 0);
  EXPECT_EQ(oneTop - twoTop, 22) << "a single line sits between the two line places";
  int bottom = oneTop;
  while (bottom < y + 150 && LitAt(x + 20, bottom)) ++bottom;
  EXPECT_EQ(FirstLitRow(x + 20, bottom, y + 150), -1) << "and nothing below it";
}

TEST_F(QuizScreens, AStruckAnswerLeavesOnlyItsButtonAfterSevenTicks) {
  AnswerBalloon& b = gQuiz.answerBalloon[2];
  SetAnswerBalloonText(b, u"Wrong answer", gImgButtonB2, gQuiz.quizFont, 2);
  gAnswerCharge = 3000;
  const int x = 600, y = 500;
  const int right = x + b.width;  // well within the widest limit
  b.strikeStep = 1;
  for (int tick = 1; tick <= 9; ++tick) {
    SCOPED_TRACE(tick);
    BeginCanvas();
    DrawAnswerBalloon(b, x, y, 0, 2);
    EndCanvas("strike_" + std::to_string(tick));
    const bool balloon = ColumnLit(x + 10, y, y + 40) && ColumnLit(right - 4, y, y + 40);
    const bool button = ColumnLit(x - 30, y, y + 40);
    // Seven ticks of the balloon stretching out to the left with its right end
    // in place, then only the button image stays.
    EXPECT_EQ(balloon, tick <= 7);
    EXPECT_TRUE(button);
    if (tick <= 7) {
      const int left = std::max(0, x - tick * tick * 90);  // the bar's left end on this tick
      EXPECT_TRUE(ColumnLit(left + 5, y, y + 40)) << "the balloon reaches out to the left";
    }
  }
  EXPECT_EQ(b.strikeStep, 8);
}

}  // namespace
