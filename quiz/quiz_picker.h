// Choosing the next question: arithmetic, a weighted random category, a
// retake of a question answered slowly or wrongly, or an entry of the user's
// review (brush-up) list; its display lines, media, the right answer and
// three distinct wrong ones in random order; and the recent-question history.
#pragma once
#include "quiz/quiz_state.h"

// Pictures or voices that fail to load in a row before an arithmetic question is asked instead.
constexpr int kMediaFailuresBeforeArithmetic = 3;
// Largest picture or voice file the quiz opens.
constexpr long long kMaxMediaFileBytes = 64LL * 1024 * 1024;

void PickNextQuestion(QuizState& quiz);
void PickWeightedCategory(QuizState& quiz);
void DecideBrushUp(QuizState& quiz);
void TakeBrushUpQuestion(QuizState& quiz);
void AddToBrushUpList(QuizState& quiz, const char16_t* answer, const char16_t* line1, const char16_t* line2);
void RemoveFromBrushUpList(QuizState& quiz);
void PushRecentQuestionHistory(QuizState& quiz);
void SplitQuestionText(QuizState& quiz);
void SplitQuestionLines(QuizState& quiz);
// 1 when a media path written in a question names a regular file inside the
// questions folder: relative, no drive letter, no ".." component, not above
// the size limit, and with its links followed still inside the questions
// folder or the category folder its first component names (each resolved).
int IsSafeMediaPath(const char16_t* folder, const char16_t* relative);
// Retake interval of the auto-brushup choice 0..10, milliseconds.
int BrushUpInterval(int choice);
