// The quiz tick, tick by tick with scripted buttons: right and wrong choices,
// the penalty, the full charge, digit entry, media loading and the counts.
#include "quiz/quiz_tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/general.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_draw.h"
#include "quiz/quiz_picker.h"
#include "quiz_fixture.h"
#include "world/stage_popups.h"

namespace {

class QuizTick : public QuizTest {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    InitSampleWords(gQuiz);
    PushRecentQuestionHistory(gQuiz);
    penaltySounds = 0;
  }
  void OneQuestion(const char* question, const char* answer) {
    KitStrCopy16(gQuiz.questionText[0][0], kQuizTextLen, KitUtf8To16(question).c_str());
    KitStrCopy16(gQuiz.answerText[0][0], kQuizTextLen, KitUtf8To16(answer).c_str());
    gQuiz.categoryQuestionCount[0] = 1;
    if (gQuiz.categoryFilledSlots[0] < 1) gQuiz.categoryFilledSlots[0] = 1;
    gQuiz.categoryCount = 1;
  }
  // One tick with the given buttons held; counts the penalty sound's requests.
  int Tick(int b1 = 0, int b2 = 0, int b3 = 0, int b4 = 0) {
    Press(b1, b2, b3, b4);
    gSoundPlayRequest[26] = 0;
    int r = UpdateQuiz(gQuiz);
    if (gSoundPlayRequest[26] == 1) ++penaltySounds;
    return r;
  }
  // Ticks with no button until answers are taken.
  void WaitForAnswers() {
    Tick();
    ASSERT_EQ(gQuiz.quizState, QUIZ_WAIT_ANSWER);
    while (gQuiz.tick.inputDelay > 1) Tick();
  }
  // The one question put up anew and its answers waited for, the answer
  // charge then held at `charge`.
  void AnswerWithChargeAt(const char* question, const char* answer, int charge) {
    OneQuestion(question, answer);
    gQuiz.quizState = QUIZ_IDLE;
    gAnswerChargeRate = 0;
    WaitForAnswers();
    gAnswerCharge = charge;
  }
  int Button(int digit) const { return digit == 0 ? 4 : (digit - 1) / 3 + 1; }
  // Presses one button for a tick, then releases it for a tick; the results of both.
  int Tap(int k) {
    int r = Tick(k == 1, k == 2, k == 3, k == 4);
    return r + Tick();
  }

  int penaltySounds = 0;
};

TEST_F(QuizTick, ARightChoiceReturnsOneOnExactlyTheReleaseTick) {
  OneQuestion("capital of France", "Paris");
  WaitForAnswers();
  int k = gQuiz.correctChoice;
  std::vector<int> results;
  for (int t = 0; t < 5; ++t) results.push_back(Tick(k == 1, k == 2, k == 3, k == 4));
  EXPECT_EQ(gQuiz.quizState, QUIZ_ANSWERED);
  results.push_back(Tick());
  results.push_back(Tick());
  EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(gQuiz.answerStats[1].asked, 1);
  EXPECT_EQ(gQuiz.answerStats[1].right, 1);
  EXPECT_EQ(gQuiz.answerStats[1].rightPercent, 100);
}

TEST_F(QuizTick, ButtonsAreIgnoredDuringTheInputDelay) {
  OneQuestion("q", "word");
  Tick();
  int k = gQuiz.correctChoice;
  for (int t = 0; t < 8; ++t) ASSERT_EQ(Tick(k == 1, k == 2, k == 3, k == 4), 0) << t;
  EXPECT_EQ(gQuiz.quizState, QUIZ_WAIT_ANSWER);
  Tick(k == 1, k == 2, k == 3, k == 4);  // the 10th tick of the question
  EXPECT_EQ(gQuiz.quizState, QUIZ_ANSWERED);
}

TEST_F(QuizTick, AWrongChoicePlaysThePenaltySoundOnceAndLocksForThePenalty) {
  OneQuestion("q", "word");
  gQuiz.penaltySeconds = 4;
  WaitForAnswers();
  int wrong = gQuiz.correctChoice % 4 + 1;
  Tick(wrong == 1, wrong == 2, wrong == 3, wrong == 4);
  ASSERT_EQ(gQuiz.quizState, QUIZ_PENALTY);
  int penaltyTicks = 1;
  // Held or pressed buttons change nothing while the penalty runs.
  while (gQuiz.quizState == QUIZ_PENALTY) {
    ASSERT_EQ(Tick(1, 1, 1, 1), 0);
    ++penaltyTicks;
    ASSERT_LT(penaltyTicks, 1000);
  }
  EXPECT_EQ(penaltyTicks, 241);
  EXPECT_EQ(penaltySounds, 1);
  EXPECT_EQ(gQuiz.quizState, QUIZ_ANSWERED);  // the buttons are still held
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(gQuiz.quizState, QUIZ_IDLE);
  EXPECT_EQ(gQuiz.answerStats[1].asked, 1);
  EXPECT_EQ(gQuiz.answerStats[1].right, 0);
  EXPECT_EQ(gQuiz.answerStats[1].wrongPercent, 100);
}

TEST_F(QuizTick, RightAndWrongInOneTickGivesThePenaltyButCountsRight) {
  OneQuestion("q", "word");
  WaitForAnswers();
  gQuiz.correctChoice = 1;
  Tick(1, 1, 0, 0);
  EXPECT_EQ(gQuiz.quizState, QUIZ_PENALTY);
  EXPECT_EQ(gQuiz.answeredRight, 1);
  int result = 0;
  for (int t = 0; t < 400 && gQuiz.answerStats[1].asked == 0; ++t) result += Tick();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(gQuiz.answerStats[1].right, 1);
}

TEST_F(QuizTick, AFullChargeAnswersRightWithoutCounting) {
  OneQuestion("q", "word");
  gAnswerChargeRate = 17;
  WaitForAnswers();
  int struckAtFull = 0;
  while (gAnswerCharge <= kChargeFull) Tick();
  for (int i = 0; i < 4; ++i) struckAtFull += gQuiz.answerBalloon[i].strikeStep > 0;
  EXPECT_EQ(struckAtFull, 3);
  int wrong = gQuiz.correctChoice % 4 + 1;
  int result = Tap(wrong);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(gQuiz.answerStats[1].asked, 0);
}

TEST_F(QuizTick, DigitsAreEnteredFromTheMostSignificantOne) {
  OneQuestion("a number", "305");
  WaitForAnswers();
  EXPECT_EQ(gNumberEntryState, 1);
  for (int t = 0; t < 20; ++t) Tick();
  int before = gAnswerCharge;
  ASSERT_GT(before, 0);
  EXPECT_EQ(Tap(Button(3)), 0);
  EXPECT_EQ(gQuiz.quizState, QUIZ_WAIT_ANSWER);
  EXPECT_EQ(gAnswerDigit, 1);
  EXPECT_EQ(Tap(Button(0)), 0);
  EXPECT_EQ(gAnswerDigit, 0);
  EXPECT_EQ(gQuiz.draw.panelValue, 30);  // shown so far
  EXPECT_EQ(Tap(Button(5)), 1);
  EXPECT_EQ(gQuiz.answerStats[1].right, 1);
}

TEST_F(QuizTick, AWrongDigitLocksAndEmptyOrLongAnswersPickTheirMode) {
  OneQuestion("a number", "42");
  WaitForAnswers();
  Tick(1, 0, 0, 0);  // 4 belongs to button 2
  EXPECT_EQ(gQuiz.quizState, QUIZ_PENALTY);
  EXPECT_EQ(gAnswerCharge, 0);

  // The written answer, whether it is asked by digits, and the digits asked
  // (most significant first): those of the answer's number.
  struct Case {
    const char* answer;
    int digitEntry;
    const char* asked;
  } cases[] = {
      {"", 1, "0"},     {"0", 1, "0"},     {"000", 1, "0"},
      {"007", 1, "7"},  {"0040", 1, "40"}, {"305", 1, "305"},
      {"123456789", 1, "123456789"},
      {"000000001", 1, "1"},   // nine written digits
      {"0000000001", 0, ""},   // ten written digits stay choices: the number might not fit
      {"1234567890", 0, ""},   {"12a", 0, ""}, {"-5", 0, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.answer);
    KitStrCopy16(gQuiz.correctAnswer, kQuizLineLen, KitUtf8To16(k.answer).c_str());
    PrepareAnswerEntry(gQuiz);
    EXPECT_EQ(gQuiz.digitEntry, k.digitEntry);
    if (!k.digitEntry) continue;
    std::string asked;
    for (int i = gNumberAnswerTopDigit; i >= 0; --i) asked += char('0' + gNumberAnswerDigits[i]);
    EXPECT_EQ(asked, k.asked);
    EXPECT_EQ(gNumberAnswer, WideToInt(gQuiz.correctAnswer));
  }
}

TEST_F(QuizTick, SlideTriggerEveryNAskedAtTheIdleTick) {
  OneQuestion("q", "word");
  gSlideQuestionCount = 2;
  std::vector<int> triggers;
  for (int n = 0; n < 5; ++n) {
    gSlideTrigger = 0;
    Tick();
    triggers.push_back(gSlideTrigger);
    gQuiz.quizState = QUIZ_IDLE;
    UpdateAnswerStatistics(gQuiz, 1, 0, 0);
  }
  EXPECT_EQ(triggers, (std::vector<int>{1, 0, 1, 0, 1}));
  UpdateAnswerStatistics(gQuiz, 0, 0, 1);
  EXPECT_EQ(gQuiz.answerStats[0].asked, 0);
  EXPECT_EQ(gQuiz.answerStats[1].asked, 5);
}

TEST_F(QuizTick, PicturesLoadAsynchronouslyAndBrokenOnesFallBackToArithmetic) {
  MakeDir("pics");
  unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  dir.Write("pics/broken.png", std::string(reinterpret_cast<char*>(png), sizeof png));
  OneQuestion("pics/broken.png", "broken");
  Tick();
  EXPECT_EQ(gQuiz.quizState, QUIZ_LOADING);
  EXPECT_EQ(gMediaBusy, 1);
  int ticks = 0;
  // Three failures in a row, then arithmetic.
  while (HasNonDigit(gQuiz.correctAnswer) && ticks < 2000) {
    Tick();
    ++ticks;
  }
  EXPECT_EQ(gMediaBusy, 0);
  EXPECT_EQ(gQuiz.quizState, QUIZ_WAIT_ANSWER);
  EXPECT_EQ(gQuiz.pictureHandle, -1);
  EXPECT_EQ(gNumberEntryState, 1);
}

TEST_F(QuizTick, CancelReturnsAWaitingQuestionToIdle) {
  OneQuestion("q", "word");
  WaitForAnswers();
  gAnswerCharge = 3000;
  CancelQuizQuestion(gQuiz);
  EXPECT_EQ(gQuiz.quizState, QUIZ_IDLE);
  EXPECT_EQ(gAnswerCharge, 0);
}

TEST_F(QuizTick, SlowOrWrongAnswersAreQueuedForARetake) {
  OneQuestion("q", "word");
  gQuiz.autoBrushUp = 1;  // 3 seconds
  WaitForAnswers();
  WaitTimer(5000);  // the virtual clock of the headless kit
  int k = gQuiz.correctChoice;
  Tap(k);
  EXPECT_EQ(gQuiz.retakeQueue[0], 101);
  // A quick right answer is not queued.
  WaitForAnswers();
  k = gQuiz.correctChoice;
  Tap(k);
  EXPECT_EQ(gQuiz.retakeQueue[1], 0);
}

TEST_F(QuizTick, EachRightDigitButTheLastTakes1500OffTheChargeDownTo10) {
  // Charge values with the charge standing still (rate 0), before and after
  // each of the digits 3, 0 and 5 of the answer 305.
  struct Case {
    const char* name;
    int start;
    int afterDigit[3];
  } cases[] = {
      {"plenty", 5000, {3500, 2000, 2000}},  // the last digit completes and takes nothing
      {"down to the floor", 1510, {10, 10, 10}},
      {"below one step", 1200, {10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerWithChargeAt("a number", "305", c.start);
    const int digits[3] = {3, 0, 5};
    for (int i = 0; i < 3; ++i) {
      Tap(Button(digits[i]));
      EXPECT_EQ(gAnswerCharge, c.afterDigit[i]) << "digit " << i;
    }
    EXPECT_EQ(gQuiz.answerStats[1].right, gQuiz.answerStats[1].asked);
  }
}

TEST_F(QuizTick, WrongChoicesAreStruckOnlyAbove2800And4200) {
  // The charge at which a tick is run, and how many wrong balloons are struck after it.
  struct Case {
    int charge;
    int struck;
  } cases[] = {{2799, 0}, {2800, 0}, {2801, 1}, {4200, 1}, {4201, 2}, {5600, 2}, {5601, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charge);
    AnswerWithChargeAt("q", "word", c.charge);
    Tick();
    int struck = 0;
    for (int i = 0; i < 4; ++i) struck += gQuiz.answerBalloon[i].strikeStep > 0;
    EXPECT_EQ(struck, c.struck);
    EXPECT_EQ(gQuiz.answerBalloon[gQuiz.correctChoice - 1].strikeStep, 0) << "the right answer is never struck";
  }
}

TEST_F(QuizTick, AWrongDigitStartsTheChargeMarkerOver) {
  OneQuestion("a number", "42");
  WaitForAnswers();
  // The panel of an arithmetic problem is up, so its marker follows the charge.
  DrawQuizScorePanel(gQuiz, SCORE_PANEL_SET_PROBLEM, 6, 7, 3);
  for (int t = 0; t < 40; ++t) Tick();
  ASSERT_GT(gAnswerCharge, 0);
  ASSERT_EQ(gChargeMarkerWait, 5) << "the marker was drawn while the charge grew";
  gChargeMarkerOffset = 30;
  gChargeMarkerState = MARKER_READY;
  gChargeMarkerScale = 1.3;
  Tick(1, 0, 0, 0);  // 4 belongs to button 2
  ASSERT_EQ(gQuiz.quizState, QUIZ_PENALTY);
  for (int t = 0; t < 10; ++t) {
    Tick();
    EXPECT_EQ(gChargeMarkerState, MARKER_CHARGING) << t;
    EXPECT_EQ(gChargeMarkerOffset, 60) << t;
    EXPECT_EQ(gChargeMarkerScale, 1.0) << t;
    EXPECT_EQ(gChargeMarkerWait, 0) << t;
  }
}

}  // namespace
