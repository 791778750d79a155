// The answer row of the arithmetic panel, read back from its pixels: which
// digit picture stands at which x, where the cap ends the row and which mark
// leads it. The panel's pictures are swapped for flat tiles of one colour
// each, so a run of colour along the row names the picture drawn there.
// First the values handed to the panel straight, then whole questions
// answered through the quiz tick, among them "007" read from a question file:
// a question of a file has the answer row but never the last arithmetic
// problem's digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "quiz/quiz_arithmetic.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_draw.h"
#include "quiz/quiz_picker.h"
#include "quiz/quiz_tick.h"
#include "quiz_fixture.h"
#include "world/hud.h"

namespace {

constexpr int kCanvasW = 800, kCanvasH = 400;
constexpr int kDigitTileW = 32;  // 4 px short of the 36 px step, so equal digits stay apart
constexpr int kMarkTileW = 20;
constexpr int kCapTileW = 8;

// One tile: its picture, its colour and the letter the read-out gives it.
struct Tile {
  int image = -1;
  unsigned int rgb = 0;
  char label = '?';
};

class QuizScorePanel : public QuizTest {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    InitSampleWords(gQuiz);
    PushRecentQuestionHistory(gQuiz);
    gQuiz.questionPosX = 100;  // x0 = 134
    gQuiz.questionPosY = 100;  // y0 = 171
    gCamOfsX = gCamOfsY = 0;
    SaveArt();
    for (int d = 0; d < 10; ++d) gImgNumberDigits[d] = MakeTile(kDigitTileW, 10 + 20 * d, 100, 0, char('0' + d));
    for (int i = 10; i < 14; ++i) gImgNumberDigits[i] = -1;
    gImgButtonN[PANEL_MARK_NONE] = MakeTile(kMarkTileW, 250, 0, 0, 'N');
    gImgButtonN[PANEL_MARK_RIGHT] = MakeTile(kMarkTileW, 0, 250, 0, 'R');
    gImgButtonN[PANEL_MARK_WRONG] = MakeTile(kMarkTileW, 0, 0, 250, 'W');
    gImgButtonN[3] = -1;
    gImgQuizScoreRight = MakeTile(kCapTileW, 250, 250, 250, ']');
    for (int& bar : gImgNumberMarks) bar = -1;
    gImgQuizScoreLeft = -1;
    gImgAll4 = -1;
    canvas_ = MakeScreen(kCanvasW, kCanvasH, FALSE);
  }
  void TearDown() override {
    for (const Tile& t : tiles_) DeleteGraph(t.image);
    if (canvas_ != -1) DeleteGraph(canvas_);
    RestoreArt();
    gDrawThisFrame = 1;
    QuizTest::TearDown();
  }

  int X0() const { return int(gQuiz.questionPosX * 1.5) - 16; }
  int Y0() const { return int(gQuiz.questionPosY * 1.5) + 21; }

  // The panel drawn once on a black canvas; the answer row read from left to
  // right as (x, letter) runs: digits, N/R/W for the mark, ']' for the cap.
  std::vector<std::pair<int, char>> DrawnRow() {
    SetDrawScreen(canvas_);
    DrawBox(0, 0, kCanvasW, kCanvasH, GetColor(0, 0, 0), TRUE);
    gDrawThisFrame = 1;
    DrawQuizScorePanel(gQuiz, SCORE_PANEL_DRAW);
    SetDrawScreen(DX_SCREEN_BACK);
    // Left of the cap's far end only: the charge marker stands beyond it.
    const int y = Y0() + 76 + 10;
    const int capEnd = X0() + 16 + 36 * 12 + kCapTileW;
    std::vector<std::pair<int, char>> runs;
    char last = 0;
    for (int x = X0() - 40; x < capEnd; ++x) {
      const unsigned int rgb = GetPixelARGB(canvas_, x, y) & 0xFFFFFF;
      char c = 0;
      if (rgb != 0) {
        c = '?';
        for (const Tile& t : tiles_)
          if (t.rgb == rgb) c = t.label;
      }
      if (c != 0 && c != last) runs.push_back({x, c});
      last = c;
      if (c == ']') break;
    }
    return runs;
  }
  // How many digit pictures the panel's problem row (at y0) shows.
  int ProblemRowDigits() {
    SetDrawScreen(canvas_);
    DrawBox(0, 0, kCanvasW, kCanvasH, GetColor(0, 0, 0), TRUE);
    gDrawThisFrame = 1;
    DrawQuizScorePanel(gQuiz, SCORE_PANEL_DRAW);
    SetDrawScreen(DX_SCREEN_BACK);
    int digits = 0;
    unsigned int last = 0;
    for (int x = X0(); x < X0() + 36 * 12; ++x) {
      const unsigned int rgb = GetPixelARGB(canvas_, x, Y0() + 10) & 0xFFFFFF;
      for (const Tile& t : tiles_)
        if (t.rgb == rgb && rgb != last && t.label >= '0' && t.label <= '9') ++digits;
      last = rgb;
    }
    return digits;
  }
  // The row the panel should draw: the mark at x0 - 29, the digits from x0 + 16
  // one step apart, and the cap right after the last of them.
  std::vector<std::pair<int, char>> Row(char mark, const std::string& digits) const {
    std::vector<std::pair<int, char>> runs = {{X0() - 29, mark}};
    for (size_t i = 0; i < digits.size(); ++i) runs.push_back({X0() + 16 + 36 * int(i), digits[i]});
    runs.push_back({X0() + 16 + 36 * int(digits.size()), ']'});
    return runs;
  }

  void OneQuestion(const char* question, const char* answer) {
    KitStrCopy16(gQuiz.questionText[0][0], kQuizTextLen, KitUtf8To16(question).c_str());
    KitStrCopy16(gQuiz.answerText[0][0], kQuizTextLen, KitUtf8To16(answer).c_str());
    gQuiz.categoryQuestionCount[0] = 1;
    gQuiz.categoryCount = 1;
  }
  // One tick of the quiz, not drawn, with the given buttons held.
  void Tick(int button = 0) {
    Press(button == 1, button == 2, button == 3, button == 4);
    gDrawThisFrame = 0;
    UpdateQuiz(gQuiz);
  }
  static int ButtonOf(char digit) { return digit == '0' ? 4 : (digit - '1') / 3 + 1; }

 private:
  int MakeTile(int w, int r, int g, int b, char label) {
    Tile t;
    t.image = MakeScreen(w, 40, FALSE);
    t.rgb = (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b);
    t.label = label;
    SetDrawScreen(t.image);
    DrawBox(0, 0, w, 40, GetColor(r, g, b), TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    tiles_.push_back(t);
    return t.image;
  }
  // The panel's art as the game loaded it (other tests of this program draw with it).
  void SaveArt() {
    for (int i = 0; i < 14; ++i) savedDigits_[i] = gImgNumberDigits[i];
    for (int i = 0; i < 4; ++i) savedMarks_[i] = gImgButtonN[i], savedBars_[i] = gImgNumberMarks[i];
    savedCap_ = gImgQuizScoreRight, savedLeft_ = gImgQuizScoreLeft, savedAll4_ = gImgAll4;
  }
  void RestoreArt() {
    for (int i = 0; i < 14; ++i) gImgNumberDigits[i] = savedDigits_[i];
    for (int i = 0; i < 4; ++i) gImgButtonN[i] = savedMarks_[i], gImgNumberMarks[i] = savedBars_[i];
    gImgQuizScoreRight = savedCap_, gImgQuizScoreLeft = savedLeft_, gImgAll4 = savedAll4_;
  }
  std::vector<Tile> tiles_;
  int canvas_ = -1;
  int savedDigits_[14] = {}, savedMarks_[4] = {}, savedBars_[4] = {};
  int savedCap_ = -1, savedLeft_ = -1, savedAll4_ = -1;
};

TEST_F(QuizScorePanel, DrawsTheDigitsOfTheValueItIsGiven) {
  // The value goes straight to the panel; no answer is being asked, so
  // nothing but the value can tell the row what to draw.
  struct Case {
    QuizScorePanelCommand command;
    int value;
    char mark;
    const char* digits;
  } cases[] = {
      {SCORE_PANEL_SHOW_VALUE, 7, 'N', "7"},
      {SCORE_PANEL_SHOW_VALUE, 40, 'N', "40"},
      {SCORE_PANEL_SHOW_RIGHT, 12345, 'R', "12345"},
      {SCORE_PANEL_SHOW_WRONG, 40, 'W', "40"},
      {SCORE_PANEL_SHOW_VALUE, 999999999, 'N', "999999999"},
      {SCORE_PANEL_SHOW_VALUE, 0, 'N', ""},   // nothing entered yet
      {SCORE_PANEL_SHOW_RIGHT, 0, 'R', "0"},  // the whole answer 0
      {SCORE_PANEL_SHOW_WRONG, 0, 'W', "0"},
  };
  gNumberEntryState = 1;
  gNumberAnswer = 3;  // an answer unrelated to every shown value
  gNumberAnswerTopDigit = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DrawQuizScorePanel(gQuiz, SCORE_PANEL_SET_PROBLEM, 6, 7, 3);
    DrawQuizScorePanel(gQuiz, c.command, 0, 0, 0, c.value);
    EXPECT_EQ(DrawnRow(), Row(c.mark, c.digits));
  }
  // A new problem starts with an empty, unmarked answer row.
  DrawQuizScorePanel(gQuiz, SCORE_PANEL_SHOW_RIGHT, 0, 0, 0, 42);
  MakeArithmeticQuestion(gQuiz, 0);
  EXPECT_EQ(DrawnRow(), Row('N', ""));
  EXPECT_GT(ProblemRowDigits(), 0);
  // Before any problem (a question of a file with a number for its answer)
  // the answer row stands alone: no problem row.
  ResetQuizState(gQuiz);
  gQuiz.questionPosX = gQuiz.questionPosY = 100;
  EXPECT_EQ(DrawnRow(), Row('N', ""));
  EXPECT_EQ(ProblemRowDigits(), 0);
}

TEST_F(QuizScorePanel, AnswersShowWhatWasEnteredAndThenTheWholeNumber) {
  // Each case asks one question and presses the digits given (a '+' presses
  // a button of the wrong digits, a '*' lets the charge run full); every press
  // but the last is let go again, the last is still held when the panel is drawn.
  struct Case {
    const char* answer;
    bool fromFile;
    const char* presses;
    char mark;
    const char* digits;
  } cases[] = {
      {"0", false, "", 'N', ""},
      {"0", false, "0", 'R', "0"},
      {"0", false, "+", 'W', "0"},
      {"0", false, "*", '-', "0"},  // revealed: the all-buttons picture (none here) in place of the mark
      {"", false, "0", 'R', "0"},   // an empty answer is 0
      {"7", false, "", 'N', ""},
      {"7", false, "7", 'R', "7"},
      {"40", false, "4", 'N', "4"},
      {"40", false, "40", 'R', "40"},
      {"40", false, "4+", 'W', "40"},
      {"40", false, "*", '-', "40"},
      {"12345", false, "123", 'N', "123"},
      {"12345", false, "12345", 'R', "12345"},
      {"12345", false, "12+", 'W', "12345"},
      {"007", true, "", 'N', ""},
      {"007", true, "7", 'R', "7"},  // one digit: the number 7
      {"007", true, "0", 'W', "7"},  // a zero first is wrong
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("answer \"") + c.answer + "\" presses \"" + c.presses + "\"");
    ResetQuizState(gQuiz);
    InitSampleWords(gQuiz);
    PushRecentQuestionHistory(gQuiz);
    gQuiz.questionPosX = gQuiz.questionPosY = 100;
    KitStrCopy16(gQuiz.questionsFolder, kQuizFolderLen, KitUtf8To16(dir.path()).c_str());
    if (c.fromFile) {
      dir.Write("agents.txt", std::string("the agent's number\n") + c.answer + "\n");
      ListQuestionFiles(gQuiz);
      LoadQuestionFiles(gQuiz);
      CountEnabledCategories(gQuiz);
      ASSERT_EQ(gQuiz.categoryCount, 1);
    } else {
      OneQuestion("a number", c.answer);
    }
    gAnswerCharge = 0;
    gAnswerChargeRate = 10;
    DrawQuizScorePanel(gQuiz, SCORE_PANEL_SET_PROBLEM, 6, 7, 3);  // the last arithmetic problem's row
    Tick();
    ASSERT_EQ(gNumberEntryState, 1);
    while (gQuiz.tick.inputDelay > 1) Tick();
    Tick();
    const std::string presses = c.presses;
    for (size_t i = 0; i < presses.size(); ++i) {
      const char p = presses[i];
      if (p == '*') {
        gAnswerCharge = kChargeFull;
        Tick();
        ASSERT_EQ(gNumberEntryState, 2);
        continue;
      }
      // A wrong digit: the next button round from the one the due digit needs.
      const int due = gNumberAnswerDigits[gAnswerDigit < 0 ? gNumberAnswerTopDigit : gAnswerDigit];
      Tick(p == '+' ? ButtonOf(char('0' + due)) % 4 + 1 : ButtonOf(p));
      if (i + 1 < presses.size()) Tick();
    }
    std::vector<std::pair<int, char>> want = Row(c.mark, c.digits);
    if (c.mark == '-') want.erase(want.begin());
    EXPECT_EQ(DrawnRow(), want);
    // The last arithmetic problem's digits are not this question's: its
    // words stand in the question balloon, the problem row stays empty.
    EXPECT_EQ(ProblemRowDigits(), 0);
  }
}

TEST_F(QuizScorePanel, ANewNumberQuestionStartsWithAnEmptyRow) {
  // The question's words come up at once; answers are taken only after the
  // input delay. In between, the row is this question's (the pencil, no
  // digits), whatever the last number question ended with.
  struct Case {
    const char* how;
    const char* presses;  // the last number question's keys, as above
    char mark;            // what its row showed at the end
  } cases[] = {
      {"answered right", "12", 'R'},
      {"answered wrong", "+", 'W'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ResetQuizState(gQuiz);
    InitSampleWords(gQuiz);
    PushRecentQuestionHistory(gQuiz);
    gQuiz.questionPosX = gQuiz.questionPosY = 100;
    gQuiz.penaltySeconds = 3;
    OneQuestion("months in a year", "12");
    gAnswerCharge = 0;
    gAnswerChargeRate = 10;
    Tick();
    ASSERT_EQ(gNumberEntryState, 1);
    while (gQuiz.tick.inputDelay > 1) Tick();
    Tick();
    const std::string presses = c.presses;
    for (const char p : presses) {
      const int due = gNumberAnswerDigits[gAnswerDigit < 0 ? gNumberAnswerTopDigit : gAnswerDigit];
      Tick(p == '+' ? ButtonOf(char('0' + due)) % 4 + 1 : ButtonOf(p));
      Tick();
    }
    ASSERT_EQ(DrawnRow(), Row(c.mark, "12"));
    // Through the penalty, if any, to the next question.
    for (int i = 0; i < 60 * 4 && gQuiz.quizState != QUIZ_IDLE; ++i) Tick();
    ASSERT_EQ(gQuiz.quizState, QUIZ_IDLE);
    Tick();
    ASSERT_EQ(gQuiz.quizState, QUIZ_WAIT_ANSWER);
    for (int tick = 1; tick <= 10; ++tick) {
      SCOPED_TRACE("tick " + std::to_string(tick) + " of the new question");
      EXPECT_EQ(DrawnRow(), Row('N', ""));
      Tick();
    }
  }
}

}  // namespace
