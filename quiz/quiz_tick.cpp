// The quiz tick. An answer is taken from the action buttons 1-4: in choice
// mode each button picks one balloon; in digit entry each button stands for a
// group of digits (quiz/digit_groups.h: 1 for 1-3, 2 for 4-6, 3 for 7-9, 4 for
// 0), and the answer is entered from its most significant digit. The answer
// charge grows while a question waits; once full, any button answers right
// (and the answer is not counted).
//
// Digit entry asks the answer's number digit by digit, so "007" is the one
// digit 7 and an empty answer is 0. An answer written with more than nine
// digits is asked with four choices: its number would not fit an int. The
// answer time (from the answers' appearance to the answer) is measured so
// slow or wrong answers come back as retakes.
#include "quiz/quiz_tick.h"

#include <cstdio>

#include "core/action_input.h"
#include "core/scene_state.h"
#include "core/general.h"
#include "core/sound_effects.h"
#include "kit/kit.h"
#include "quiz/digit_groups.h"
#include "quiz/quiz_draw.h"
#include "quiz/quiz_picker.h"
#include "world/stage_popups.h"

namespace {

constexpr int kInputDelay = 10;
constexpr int kLoadWaitLimit = 200;
constexpr int kDigitCharge = 1500;
constexpr int kSoundPenalty = 26;
constexpr int kFastWrongMs = 700;
constexpr int kDigitEntryMaxLen = 9;  // written digits; ten could overflow an int

int ButtonFlag(int k) {
  switch (k) {
    case 1: return gActButton1;
    case 2: return gActButton2;
    case 3: return gActButton3;
    default: return gActButton4;
  }
}

bool AllButtonsUp() { return !gActButton1 && !gActButton2 && !gActButton3 && !gActButton4; }

bool IsPicture(const QuizState& quiz) { return quiz.mediaKind == MEDIA_PNG || quiz.mediaKind == MEDIA_PICTURE; }

void EnterWaitAnswer(QuizState& quiz) {
  quiz.quizState = QUIZ_WAIT_ANSWER;
  quiz.tick.inputDelay = kInputDelay;
  quiz.picker.questionShownAt = GetNowCount();
}

void TakeChoiceAnswer(QuizState& quiz) {
  for (int k = 1; k <= 4; ++k) {
    if (ButtonFlag(k) != 1) continue;
    quiz.chosenButton = k;
    if (k == quiz.correctChoice || gAnswerCharge > kChargeFull) {
      quiz.answeredRight = 1;
      quiz.quizState = QUIZ_ANSWERED;
    } else {
      quiz.quizState = QUIZ_PENALTY;
    }
  }
}

void TakeDigitAnswer(QuizState& quiz) {
  if (gAnswerDigit < 0) {
    UpdateAnswerChoices(quiz, 0);
    gAnswerDigit = gNumberAnswerTopDigit;
  }
  for (int k = 1; k <= 4; ++k) {
    // A complete or failed answer takes no further buttons of the same tick.
    if (gAnswerDigit < 0) break;
    if (ButtonFlag(k) != 1) continue;
    quiz.chosenButton = k;
    UpdateAnswerChoices(quiz, 0);
    if (DigitInGroup(gNumberAnswerDigits[gAnswerDigit], k) || gNumberEntryState >= 2) {
      quiz.quizState = QUIZ_ANSWERED;
      if (gAnswerDigit == 0) {
        gAnswerDigit = -1;
        quiz.answeredRight = 1;
      } else {
        gAnswerCharge -= kDigitCharge;
        if (gAnswerCharge < 10) gAnswerCharge = 10;
        quiz.tick.lastDigitButton = k;
        gAnswerDigit -= 1;
      }
    } else {
      gAnswerDigit = -1;
      quiz.quizState = QUIZ_PENALTY;
    }
  }
}

}  // namespace

void PrepareAnswerEntry(QuizState& quiz) {
  const char16_t* answer = quiz.correctAnswer;
  int len = int(KitStrLen16(answer));
  quiz.digitEntry = !HasNonDigit(answer) && len <= kDigitEntryMaxLen ? 1 : 0;
  if (!quiz.digitEntry) {
    gNumberEntryState = 0;
    UpdateAnswerChoices(quiz, 0);
    return;
  }
  gAnswerDigit = -1;
  gNumberEntryState = 1;
  // The row shows the pencil and no digits from the first tick of the new
  // question's words: the last answer's mark and number belong to that one.
  // The row takes its first value of this question only once answers are
  // taken, after the input delay.
  ClearQuizAnswerRow(quiz);
  gNumberAnswer = WideToInt(answer);
  gNumberAnswerTopDigit = CountDecimalDigits(gNumberAnswer) - 1;
  int rest = gNumberAnswer;
  for (int i = 0; i < kNumberDigitsMax; ++i, rest /= 10) gNumberAnswerDigits[i] = rest % 10;
  gAnswerCharge = 0;
}

int UpdateQuiz(QuizState& quiz) {
  QuizTickMemory& t = quiz.tick;
  int result = 0;

  if (quiz.quizState == QUIZ_IDLE) {
    if (gSlideQuestionCount > 0 && quiz.answerStats[1].asked % gSlideQuestionCount == 0) gSlideTrigger = 1;
    if (!gMediaBusy) {
      DrawQuestion(quiz, 0);
      PickNextQuestion(quiz);
      if (quiz.loadingMedia < 1) {
        PrepareAnswerEntry(quiz);
        EnterWaitAnswer(quiz);
        DrawChargeMarker(CHARGE_MARKER_RESET, 0, 0);
      } else {
        quiz.digitEntry = 0;
        gNumberEntryState = 0;
        quiz.quizState = QUIZ_LOADING;
        UpdateAnswerChoices(quiz, 0);
      }
    }
  }

  if (quiz.quizState == QUIZ_LOADING) {
    int handle = quiz.loadingMedia == 2 ? quiz.voiceHandle : quiz.pictureHandle;
    int status = CheckHandleASyncLoad(handle);
    if (status == TRUE && t.loadWait <= kLoadWaitLimit) {
      t.loadWait += 1;
    } else {
      if (status == FALSE) {
        EnterWaitAnswer(quiz);
        quiz.picker.mediaFailures = 0;
        if (IsPicture(quiz)) GetGraphSize(quiz.pictureHandle, &quiz.pictureWidth, &quiz.pictureHeight);
      } else {
        std::fprintf(stderr, "quiz: the picture or voice of \"%s\" could not be loaded; the question is skipped\n",
                     KitUtf16To8(quiz.questionBuffer).c_str());
        if (quiz.pictureHandle != -1) DeleteGraph(quiz.pictureHandle);
        if (quiz.voiceHandle != -1) DeleteSoundMem(quiz.voiceHandle);
        quiz.pictureHandle = -1;
        quiz.voiceHandle = -1;
        quiz.picker.mediaFailures += 1;
        quiz.quizState = QUIZ_IDLE;
      }
      gMediaBusy = 0;
      quiz.loadingMedia = 0;
      t.loadWait = 0;
    }
  }

  const bool picture = IsPicture(quiz);
  bool questionDrawn = false;  // by this tick's waiting or penalty step
  if (picture && (quiz.quizState == QUIZ_WAIT_ANSWER || quiz.quizState == QUIZ_PENALTY ||
                  quiz.quizState == QUIZ_ANSWERED)) {
    DrawQuestion(quiz, 1);
  }

  if (quiz.quizState == QUIZ_WAIT_ANSWER) {
    if (t.inputDelay > 0) t.inputDelay -= 1;
    if (t.inputDelay <= 0) {
      if (gNumberEntryState == 0) TakeChoiceAnswer(quiz);
      else TakeDigitAnswer(quiz);
    }
    if (!picture) DrawQuestion(quiz, 1);
    questionDrawn = true;
    UpdateAnswerChoices(quiz, 1);
  }

  if (quiz.quizState == QUIZ_PENALTY) {
    if (t.penaltyTimer == 0) ControlSoundEffect(kSoundPenalty, 0, 1.0, 0);
    t.penaltyTimer += 1;
    if (t.penaltyTimer > quiz.penaltySeconds * 60) {
      t.penaltyTimer = 0;
      quiz.quizState = QUIZ_ANSWERED;
    }
    if (!picture) DrawQuestion(quiz, 1);
    questionDrawn = true;
    UpdateAnswerChoices(quiz, gNumberEntryState == 0 ? 2 : 1);
  }

  if (quiz.quizState == QUIZ_ANSWERED) {
    if (gNumberEntryState == 0) {
      if (AllButtonsUp()) quiz.quizState = QUIZ_DONE;
      UpdateAnswerChoices(quiz, 2);
    } else {
      if (AllButtonsUp() || (gAnswerDigit >= 0 && ButtonFlag(t.lastDigitButton) == 0)) {
        quiz.quizState = gAnswerDigit == -1 ? QUIZ_DONE : QUIZ_WAIT_ANSWER;
      }
      // The number row stays up while a digit's key is held: it would blink
      // out at every digit, and the right answer's mark would never show. On
      // the tick a key goes down, the step before has drawn it already.
      if (!picture && !questionDrawn) DrawQuestion(quiz, 1);
      UpdateAnswerChoices(quiz, 1);
    }
  }

  if (quiz.quizState == QUIZ_DONE) {
    if (quiz.picker.questionShownAt >= 0) quiz.picker.answerTimeMs = GetNowCount() - quiz.picker.questionShownAt;
    result = gAnswerCharge <= kChargeFull ? FinishQuestion(quiz, quiz.answeredRight) : 1;
    quiz.quizState = QUIZ_IDLE;
  }
  return result;
}

void CancelQuizQuestion(QuizState& quiz) {
  gAnswerCharge = 0;
  if (quiz.quizState == QUIZ_WAIT_ANSWER) quiz.quizState = QUIZ_IDLE;
}

int FinishQuestion(QuizState& quiz, int right) {
  UpdateAnswerStatistics(quiz, 1, right, 0);
  // Review questions and arithmetic (id 0) never enter the retake queue.
  if (!quiz.isReviewQuestion && quiz.questionId > 0) {
    int interval = BrushUpInterval(quiz.autoBrushUp);
    int ms = quiz.picker.answerTimeMs;
    bool skip = (right != 1 && ms < kFastWrongMs) || (right == 1 && ms < interval) || interval == 0 ||
                (interval == 99000 && right == 1);
    if (!skip) {
      for (int i = kRetakeSlots; i >= 1; --i) quiz.retakeQueue[i] = quiz.retakeQueue[i - 1];
      quiz.retakeQueue[0] = quiz.questionId;
      quiz.retakeQueue[kRetakeSlots] = 0;
    }
  }
  return right == 1 ? 1 : 0;
}

void UpdateAnswerStatistics(QuizState& quiz, int asked, int right, int reset) {
  if (reset == 1) {
    quiz.answerStats[0] = AnswerStats{};
    return;
  }
  for (AnswerStats& s : quiz.answerStats) {
    s.asked += asked;
    s.right += right;
    s.rightPercent = s.asked > 0 ? s.right * 100 / s.asked : 0;
    s.wrong = s.asked - s.right;
    s.wrongPercent = 100 - s.rightPercent;
  }
}
