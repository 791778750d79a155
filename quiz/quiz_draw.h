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
// The mark beside the arithmetic panel's answer row.
enum ScorePanelMark { PANEL_MARK_NONE = 0, PANEL_MARK_RIGHT = 1, PANEL_MARK_WRONG = 2 };
// A new arithmetic problem on the panel: the operands and operator (0 +, 1 -,
// 2 ÷, 3 x), with the shown value cleared and new balloon colours drawn.
void SetQuizScorePanelProblem(QuizState& quiz, int a, int b, int op);
// The value the answer row shows, with its mark.
void SetQuizScorePanelValue(QuizState& quiz, int value, ScorePanelMark mark);
// Draws the arithmetic panel (and counts its pop-in and charge marker, drawn or not).
void DrawQuizScorePanel(QuizState& quiz);
// The digit legend: 1 counts its pop-in up, 0 resets it.
void DrawAnswerMark(QuizState& quiz, int show);
// mode 0 restarts the answer display, 1 waits for an answer (and grows the
// charge), 2 shows the marks of the answer.
void UpdateAnswerChoices(QuizState& quiz, int mode);
// Balloon width limit of a choice 0..4, pixels.
int BalloonWidthLimit(int choice);
// Colour index of a new balloon: 0 mostly, sometimes 1, 2 or 3.
int DrawBalloonColour();
