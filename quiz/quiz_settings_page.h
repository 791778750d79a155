// The quiz settings page (page 1 of the options scene): where the question,
// the answers and the picture sit, the balloon width, the arithmetic share and
// level, the brush-up list and the weight of each question file. A preview of
// a recent question and coloured boxes over the three areas show the result.
#pragma once
#include "core/settings_list.h"
#include "quiz/quiz_state.h"

extern SettingsList gQuizSettingsList;

// Button ids of the page.
constexpr int kQuizRegisterButton = 10003;  // the previewed question joins the brush-up list
constexpr int kQuizClearAllButton = 10004;  // the brush-up list is emptied

// Places the list (once the fonts exist) and fills it.
void PlaceQuizSettingsList(QuizState& quiz);
// Empties the list and adds the items of the current mode and language.
void BuildQuizSettings(QuizState& quiz);
// One tick of page 1.
void UpdateQuizSettingsScreen(QuizState& quiz);
// History entry `index` as the quiz asked it: its text, picture or voice, and its answer.
void DrawQuestionPreview(QuizState& quiz, int index, int x, int y);
// Translucent boxes over the question (red), answer (green) and picture (blue) areas.
void DrawQuizLayoutPreview(QuizState& quiz);
