// The quiz's one record and its shared globals, and the values a quiz starts
// with before its save file is read.
#include "quiz/quiz_state.h"

#include <cstring>

#include "core/screen_state.h"
#include "kit/kit.h"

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

void ResetQuizState(QuizState& quiz) {
  // The record is plain data; clearing it whole is the one way to be sure no
  // text of an earlier load survives.
  // Most of it is text room; whole pages are given back rather than written.
  KitClearMemory(&quiz, sizeof quiz);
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
