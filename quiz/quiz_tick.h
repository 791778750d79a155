// The quiz's per-tick state machine: picks a question when idle, waits for
// its picture or voice, takes answers from the four action buttons (one per
// balloon, or one per digit group), stops for a penalty after a wrong answer,
// and reports a right answer on exactly one tick.
#pragma once
#include "quiz/quiz_state.h"

// 1 on the tick a question ends right (or is answered with a full charge), else 0.
int UpdateQuiz(QuizState& quiz);
// Drops the question being waited on; the next tick picks a new one.
void CancelQuizQuestion(QuizState& quiz);
// Counts the answer, queues the question for a retake when it was slow or wrong. 1 for right.
int FinishQuestion(QuizState& quiz, int right);
// reset 1 zeroes the per-stage set; otherwise both sets count the answer.
void UpdateAnswerStatistics(QuizState& quiz, int asked, int right, int reset);
// Starting ticks, the answer's digit string and whether it is entered digit by digit.
void PrepareAnswerEntry(QuizState& quiz);
