// Generated arithmetic questions in 14 levels (multiplication, addition,
// subtraction, exact division), always with a whole-number answer, and the
// optional time after which the problem is hidden.
#pragma once
#include "quiz/quiz_state.h"

constexpr int kArithmeticLevels = 14;

void MakeArithmeticQuestion(QuizState& quiz, int level);
// 1 marks the question up as arithmetic and starts its display limit, 2 (each
// pick) ends both, 0 counts one tick down and gives 1 once a chosen limit has
// run out.
int UpdateArithmeticTimeLimit(QuizState& quiz, int command);
