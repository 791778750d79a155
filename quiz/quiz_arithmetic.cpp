// Arithmetic questions: the operands are drawn without zero digits where a
// zero would make the sum trivial, subtraction never goes below 1 and
// division always comes out exact.
#include "quiz/quiz_arithmetic.h"

#include "kit/kit.h"
#include "quiz/quiz_draw.h"
#include "quiz/quiz_picker.h"

namespace {

int Digit() { return GetRand(7) + 2; }                                                // 2..9
// Adding 11 lifts both drawn digits from 0..8 to 1..9: draws 3 and 0 give 30 + 0 + 11 = 41.
int TwoDigits() { return GetRand(8) * 10 + GetRand(8) + 11; }                         // 11..99, no zero digit
int ThreeDigits() { return (GetRand(8) * 10 + GetRand(8)) * 10 + GetRand(8) + 111; }  // 111..999, no zero digit

// The values index kFormat and go to the score panel as they are, so the order here and there must
// agree.
enum Op { OP_ADD = 0, OP_SUB = 1, OP_DIV = 2, OP_MUL = 3 };

}  // namespace

void MakeArithmeticQuestion(QuizState& quiz, int level) {
  quiz.answeredRight = 0;
  quiz.mediaKind = MEDIA_TEXT;
  quiz.loadingMedia = 0;
  quiz.questionBuffer[0] = 0;
  quiz.questionId = 0;  // not a category question: never queued for a retake
  // Without this clamp a negative level would fall into the default case and ask a division.
  if (level < 0) level = 0;
  if (level >= kArithmeticLevels) level = kArithmeticLevels - 1;

  // Multiplication is the preset, so levels 0 to 3 set operands only; their answer is worked out
  // after the switch.
  int a = 0, b = 0, answer = 0, op = OP_MUL;
  switch (level) {
    case 0: a = Digit(), b = Digit(); break;
    case 1: a = TwoDigits(), b = Digit(); break;
    case 2: a = ThreeDigits(), b = Digit(); break;
    case 3: a = TwoDigits(), b = TwoDigits(); break;
    case 4: a = Digit(), b = Digit(), op = OP_ADD; break;
    case 5: a = TwoDigits(), b = Digit(), op = OP_ADD; break;
    case 6: a = TwoDigits(), b = TwoDigits(), op = OP_ADD; break;
    case 7: a = ThreeDigits(), b = TwoDigits(), op = OP_ADD; break;
    case 8: a = ThreeDigits(), b = ThreeDigits(), op = OP_ADD; break;
    case 9:
    case 10:
    case 11: {
      // The question is built backwards from its answer x: 47 and 35 become 82 - 35. Level 9 draws
      // from 1, not 2, so its smallest question is 2 - 1.
      int x = level == 9 ? GetRand(8) + 1 : level == 10 ? TwoDigits() : ThreeDigits();
      int y = level == 9 ? GetRand(8) + 1 : level == 10 ? TwoDigits() : ThreeDigits();
      a = x + y, b = y, answer = x, op = OP_SUB;
      break;
    }
    default: {
      // The divisor is at least 2 and the dividend is a product, so nothing remains: y = 7 and x =
      // 8 ask 56 ÷ 7.
      int y = Digit();
      int x = level == 12 ? Digit() : TwoDigits();
      a = x * y, b = y, answer = x, op = OP_DIV;
      break;
    }
  }
  if (op == OP_MUL) answer = a * b;
  if (op == OP_ADD) answer = a + b;

  static const char* const kFormat[4] = {"%d + %d", "%d - %d", "%d ÷ %d", "%d x %d"};
  KitFormat16(quiz.questionLine1, kQuizLineLen, kFormat[op], a, b);
  quiz.questionLine2[0] = 0;
  KitFormat16(quiz.correctAnswer, kQuizLineLen, "%d", answer);
  DrawQuizScorePanel(quiz, SCORE_PANEL_SET_PROBLEM, a, b, op);
  PushRecentQuestionHistory(quiz);
  UpdateArithmeticTimeLimit(quiz, 1);
}

int UpdateArithmeticTimeLimit(QuizState& quiz, int command) {
  QuizTickMemory& t = quiz.tick;
  if (command == 1) {
    t.timeLimitTicks = quiz.arithmeticTimeLimit * 60;
    t.arithmeticUp = 1;
    return 0;
  }
  if (command == 2) {
    t.arithmeticUp = 0;
    return 0;
  }
  // A limit of 0 or less never runs out. A limit of 5 gives 300 ticks; the 300th call returns 1,
  // as do later ones until command 1 or 2.
  if (quiz.arithmeticTimeLimit > 0 && t.arithmeticUp) {
    if (t.timeLimitTicks > 0) t.timeLimitTicks -= 1;
    if (t.timeLimitTicks <= 0) return 1;
  }
  return 0;
}
