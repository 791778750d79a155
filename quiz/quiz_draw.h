// Drawing the quiz over the stage: the question balloon (or the picture, or a
// voice question's label), the column of four answer balloons with their
// action buttons, marks and strike-outs, and the arithmetic panel of digit
// entry with the digit legend. Text is rendered to images once per question.
#pragma once
#include "quiz/quiz_state.h"

// The question's lines into the question balloon's images.
void RenderQuestionBalloonText(QuizState& quiz, const char16_t* line1, const char16_t* line2, int font);
void DrawQuestionBalloon(QuizState& quiz, int x, int y, int widthChoice);
void SetAnswerBalloonText(AnswerBalloon& balloon, const char16_t* text, int buttonImage, int font, int index);
// mark: 1 right, 0 wrong, 2 none.
void DrawAnswerBalloon(AnswerBalloon& balloon, int x, int y, int widthChoice, int mark);
// mode 0 restarts the question display; mode 1 renders once and draws.
void DrawQuestion(QuizState& quiz, int mode);
// The arithmetic panel of digit entry. SCORE_PANEL_SET_PROBLEM takes the
// operands a and b and the operator op (0 +, 1 -, 2 ÷, 3 x), clears the shown
// value and draws new bar colours; the three SCORE_PANEL_SHOW_ commands set
// the value the answer row shows, with no mark, the right mark or the wrong
// mark (the row draws that value's digits; 0 is an empty row until it is the
// whole answer, marked or revealed); SCORE_PANEL_DRAW draws the panel (and
// counts its pop-in and charge marker, drawn or not). Arguments a command
// does not use are ignored.
enum QuizScorePanelCommand : int {
  SCORE_PANEL_DRAW = 0,
  SCORE_PANEL_SET_PROBLEM = 1,
  SCORE_PANEL_SHOW_VALUE = 2,
  SCORE_PANEL_SHOW_RIGHT = 3,
  SCORE_PANEL_SHOW_WRONG = 4,
};
void DrawQuizScorePanel(QuizState& quiz, QuizScorePanelCommand command, int a = 0, int b = 0, int op = 0,
                        int value = 0);
// Empties the answer row for a new question: no digits, no mark, the
// all-buttons picture to grow again. A question of the player's files with a
// number for its answer starts this way; an arithmetic problem does when it
// is set.
void ClearQuizAnswerRow(QuizState& quiz);
// The mark the answer row shows beside its value (the index of its button image).
enum ScorePanelMark { PANEL_MARK_NONE = 0, PANEL_MARK_RIGHT = 1, PANEL_MARK_WRONG = 2 };
// The digit legend: 1 counts its pop-in up, 0 resets it.
void DrawAnswerMark(QuizState& quiz, int show);
// mode 0 restarts the answer display, 1 waits for an answer (and grows the
// charge), 2 shows the marks of the answer.
void UpdateAnswerChoices(QuizState& quiz, int mode);
// Balloon width limit of a choice 0..4, pixels.
int BalloonWidthLimit(int choice);
// Colour index of a new balloon: 0 mostly, sometimes 1, 2 or 3.
int DrawBalloonColour();
