// The quiz's one record and its shared globals, and the values a quiz starts
// with before its save file is read.
#include "quiz/quiz_state.h"

#include <cstddef>
#include <cstring>

#include "core/screen_state.h"

QuizState gQuiz;

int gThrowReady = 0;
int gAnswerCharge = 0;
int gAnswerChargeRate = 10;
int gNumberEntryState = 0;
int gAnswerDigit = -1;
int gNumberAnswer = 0;
int gNumberAnswerTopDigit = 0;
int gNumberAnswerDigits[kNumberDigitsMax] = {0};
int gSlideTrigger = 0;
int gSlideQuestionCount = 7;

namespace {

// The question and answer tables stand side by side: about 27 MB, of which a
// load fills a few slots per category.
constexpr std::size_t kTextBegin = offsetof(QuizState, questionText);
constexpr std::size_t kTextEnd = offsetof(QuizState, answerText) + sizeof(QuizState::answerText);
static_assert(offsetof(QuizState, answerText) == kTextBegin + sizeof(QuizState::questionText),
              "the answer table follows the question table");

}  // namespace

void ClearCategoryText(QuizState& quiz, int c) {
  if (c < 0 || c >= kQuizCategories) return;
  int n = quiz.categoryFilledSlots[c];
  n = n < 0 ? 0 : n > kQuizQuestionSlots ? kQuizQuestionSlots : n;
  // The pages stay with the record: the next load writes the same slots again.
  std::memset(quiz.questionText[c], 0, std::size_t(n) * sizeof quiz.questionText[c][0]);
  std::memset(quiz.answerText[c], 0, std::size_t(n) * sizeof quiz.answerText[c][0]);
  quiz.categoryFilledSlots[c] = 0;
}

void ResetQuizState(QuizState& quiz) {
  // The record is plain data and is cleared whole, so no text of an earlier
  // load survives. Of the text tables only the slots a load filled hold
  // anything, and only those are written: the tables' other pages are never
  // touched. The rest of the record (under a megabyte, most of it written
  // while the game starts anyway) is cleared in place.
  for (int c = 0; c < kQuizCategories; ++c) ClearCategoryText(quiz, c);
  auto* bytes = reinterpret_cast<unsigned char*>(&quiz);
  std::memset(bytes, 0, kTextBegin);
  std::memset(bytes + kTextEnd, 0, sizeof quiz - kTextEnd);
  for (int& w : quiz.categoryWeight) w = 1;
  quiz.enabledCategoryCount = 1;
  quiz.quizFont = -1;
  quiz.measureFont = -1;
  quiz.pictureHandle = -1;
  quiz.voiceHandle = -1;
  quiz.questionPosX = 160;
  quiz.questionPosY = 40;
  quiz.answerPosX = 160;
  quiz.answerPosY = 120;
  quiz.picturePosX = 290;
  quiz.picturePosY = 90;
  quiz.pictureSize = 0.25;
  quiz.balloonWidth = 1;
  quiz.arithmeticLevel = 12;
  quiz.autoBrushUp = 10;
  quiz.penaltySeconds = 4;
  quiz.reservedSetting = 2;
  quiz.quizState = QUIZ_IDLE;
  quiz.correctChoice = 1;
  quiz.picker.questionShownAt = -1;
  QuizDrawMemory& d = quiz.draw;
  d.panelA = d.panelB = d.panelOp = d.panelValue = -1;
  QuestionBalloon& q = quiz.questionBalloon;
  q.lineImage[0] = q.lineImage[1] = -1;
  q.lineWidth[0] = q.lineWidth[1] = 50;
  q.lineHeight = 26;
  q.lineOffset[0] = 15;
  q.lineOffset[1] = 30;
  for (AnswerBalloon& b : quiz.answerBalloon) {
    b.image = -1;
    b.buttonImage = -1;
    b.rightEnd = gScreenW;
    b.width = 50;
    b.height = 26;
    b.halfHeight = 13;
  }
}
