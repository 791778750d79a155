// The quiz's saved settings and review list: their defaults at start-up, the
// save file "save_qa.dat" (in "save", or where a shortcut inside "save"
// leads), and the quiz font.
#pragma once
#include <cstdint>

#include "quiz/quiz_state.h"

// Offsets of the save file's fields.
constexpr int kQaReviewQuestions = 0;
constexpr int kQaReviewAnswers = 129600;
constexpr int kQaWeights = 259200;
constexpr int kQaReviewCount = 259320;
constexpr int kQaPictureSize = 259352;

// The quiz object's start-up: defaults, the save path, then the save file.
void InitQuizDefaults();
void BuildQuizSavePath();
// The settings and review list into quiz.saveImage, and back with every field checked
// (a short image leaves the fields past its end at their defaults, every text is
// terminated; a review count missing or out of range becomes the number of
// entries from the first on that check out). Returns the problems found, each
// told on stderr: 0 for an image the game could have written.
void EncodeQuizSave(QuizState& quiz);
int DecodeQuizSave(QuizState& quiz, int len);
bool SaveQuizData(QuizState& quiz);
void LoadQuizData();
void SetQuizFont(QuizState& quiz, const char* name, int size, int thickness, int fontType);
// The quiz font of the current language: "Meiryo" 36 for Japanese and English, "SimHei" 34 for Chinese.
void SetQuizFontForLanguage(int language);
