// The user's quiz content: question files (alternating question and answer
// lines, one category per file) and sub-folders of pictures and voices whose
// file names are the answers, read once while loading into gQuiz.
#pragma once
#include "quiz/quiz_state.h"

// The whole load: fonts, filler words, the questions folder, the text files,
// the media sub-folders, the enabled count and the history. No category at
// all leaves the quiz asking arithmetic only.
void LoadQuizContent(QuizState& quiz);
// The 26 filler words offered as wrong answers.
void InitSampleWords(QuizState& quiz);
// Lists the ".txt" files of quiz.questionsFolder (at most 100) and makes the
// category names shown in the settings.
void ListQuestionFiles(QuizState& quiz);
// Reads the listed files into categories 0, 1, ...; an empty or unreadable
// file is skipped. Then scans the media sub-folders.
void LoadQuestionFiles(QuizState& quiz);
// Each sub-folder holding jpg, png or wav files becomes one more category,
// numbered from firstCategory. Returns the new category count.
int ScanQuestionMediaFolders(QuizState& quiz, int firstCategory);
// Weights of missing categories become 0; counts the enabled ones; with none
// enabled, every existing category gets weight 1.
void CountEnabledCategories(QuizState& quiz);
// Questions of all enabled categories together.
int SumEnabledQuestionCounts(const QuizState& quiz);
// 1 when the text holds ext ("." and letters) in any letter case, at or after from.
int FindExtensionNoCase(const char16_t* text, const char16_t* ext);
