// The quiz's one long-lived record, gQuiz, and the few globals the quiz
// shares with the stage, the player and the slide show.
//
// gQuiz holds everything the quiz knows: the user's questions and answers
// (read once while loading), the question being asked with its media and
// choices, the review list, the recent-question history, the settings saved in
// "save/save_qa.dat" and the counters the picker, the tick and the drawing keep
// between calls. It is never allocated or freed; its first bytes are the
// staging image of the quiz save file.
#pragma once

// ---- Sizes -------------------------------------------------------------------------
constexpr int kQuizSaveSize = 259384;      // bytes of "save/save_qa.dat"
constexpr int kQuizFolderLen = 260;        // folder and file-name slots
constexpr int kQuizCategories = 25;        // categories in all (text files, then media folders)
constexpr int kQuizQuestionSlots = 1010;   // question slots per category
constexpr int kQuizPairsPerFile = 1001;    // pairs read from one text file
constexpr int kQuizMediaPerFolder = 1000;  // pictures and voices taken from one sub-folder
constexpr int kQuizTextLen = 270;          // one question or answer of a category
constexpr int kQuizLineLen = 1080;         // lines of the question being asked, review entries, history
constexpr int kQuizBufferLen = 810;        // the question as asked
constexpr int kQuizChoiceSlots = 8;        // answer slots; the first four are the choices
constexpr int kQuizDisplayLines = 5;       // display lines; only the first two are used
constexpr int kReviewSlots = 60;           // review slots (50 are used)
constexpr int kReviewMax = 50;
constexpr int kHistoryEntries = 31;        // recent questions, entry 0 the newest
constexpr int kSampleWordCount = 26;
constexpr int kQuizFileSlots = 100;        // ".txt" files listed
constexpr int kCategoryNameSlots = 30;
constexpr int kWeightSlots = 30;           // entry c + 1 is the weight of category c
constexpr int kRetakeSlots = 20;           // queued question ids (one more slot takes a push)
constexpr int kRecentPicks = 50;           // question numbers a category pick avoids
constexpr int kAnswerBalloons = 5;         // four are used
constexpr int kNumberDigitsMax = 10;       // digits of a digit-entry answer (int range)
constexpr int kChargeFull = 5600;          // above this any answer counts as right

// Values of quizState.
enum QuizStep {
  QUIZ_IDLE = 0,          // no question; the next tick picks one
  QUIZ_WAIT_ANSWER = 11,  // the question is shown and answers are taken
  QUIZ_PENALTY = 12,      // a wrong answer stops the quiz for the penalty time
  QUIZ_ANSWERED = 13,     // waiting for the buttons to be released
  QUIZ_DONE = 14,         // the result is returned this tick
  QUIZ_LOADING = 15,      // waiting for the question's picture or voice
};

// Values of mediaKind (GetMediaKind of the question).
enum QuizMediaKind { MEDIA_TEXT = 0, MEDIA_PNG = 1, MEDIA_PICTURE = 2, MEDIA_VOICE = 3 };

// One set of answer counters: set 0 per stage, set 1 for the whole run.
struct AnswerStats {
  int asked;
  int right;
  int rightPercent;  // right x 100 / asked
  int wrong;         // asked - right
  int wrongPercent;  // 100 - rightPercent
};

// The question balloon: one or two rendered lines stretched over a bar.
struct QuestionBalloon {
  int lineImage[2];   // off-screen images of line 1 and 2, -1 none
  int lineWidth[2];   // text width + 2, at most 4096
  int lineHeight;     // font size + 2
  int lineRight[2];   // right ends as last drawn
  int lineOffset[2];  // y offsets of the lines
  int colour;         // bar colour 0..3
};

// One answer balloon of the choice column.
struct AnswerBalloon {
  int image;        // rendered answer text, -1 none
  int width;        // text width + 2, at most 4096
  int height;       // font size + 2
  int halfHeight;
  int buttonImage;  // the action button that chooses it
  int rightEnd;
  int colour;       // bar colour 0..3
  int strikeStep;   // 0 none, 1..7 animating, 8 struck out
  int choiceIndex;  // 0..3
  double fullScale; // grows to 1 once the charge is full
};

// What the picker keeps between questions.
struct QuizPickerMemory {
  int retakePace;                // questions since the last retake
  int reviewPace;                // questions since the last review question
  int recentPicks[kRecentPicks]; // question numbers picked lately, shared by all categories
  int historyFilled;             // 1 once the history holds its "N/A" entries
  int questionShownAt;           // GetNowCount() when the answers of the question appeared, -1 not yet
  int answerTimeMs;              // time from the answers' appearance to the answer
  int mediaFailures;             // pictures and voices that failed to load in a row
};

// What the tick keeps between calls.
struct QuizTickMemory {
  int inputDelay;       // ticks before answers are taken (10 at each new question)
  int penaltyTimer;     // ticks of the penalty so far
  int loadWait;         // ticks the question's media has been loading
  int lastDigitButton;  // digit button last used, 1..4
  int arithmeticUp;     // 1 while the question up is arithmetic: its panel shows it and its display limit runs
  int timeLimitTicks;   // ticks left of it
};

// What the drawing keeps between calls.
struct QuizDrawMemory {
  int questionStep;       // render step of the question, 0..5
  double fitScale;        // picture scale that fits the screen
  int choiceStep;         // render step of the answer balloons, 0..5
  int strikeOrder[3];     // wrong choices (0-based) in the order the charge strikes them
  int struckCount;        // wrong choices struck so far
  double rightOffset;     // the right balloon's slide toward the middle row, pixels
  int digitPanelStep;     // steps since the digit display was restarted
  int panelA, panelB;     // operands of the arithmetic panel, -1 none
  int panelOp;            // 0 +, 1 -, 2 ÷, 3 x, -1 none
  int panelValue;         // the answer row's value, -1 none
  int panelMark;          // 0 none, 1 right, 2 wrong
  int panelColour[2];     // bar colours of the two rows
  double panelAll4Scale;  // the all-buttons image's growth at a full charge
  int legendStep;         // digit legend step, 0..5
  int chargeSounded;      // 1 once the full-charge sound has played for this question
};

struct QuizState {
  // Staging image of "save/save_qa.dat", used only while saving and loading.
  unsigned char saveImage[kQuizSaveSize];

  char16_t questionsFolder[kQuizFolderLen];
  char16_t txtPattern[kQuizFolderLen];
  char16_t questionText[kQuizCategories][kQuizQuestionSlots][kQuizTextLen];
  char16_t answerText[kQuizCategories][kQuizQuestionSlots][kQuizTextLen];

  // The question being asked.
  char16_t questionLine1[kQuizLineLen];
  char16_t questionLine2[kQuizLineLen];
  char16_t correctAnswer[kQuizLineLen];
  char16_t answerChoice[kQuizChoiceSlots][kQuizLineLen];  // 0..3 in screen order
  char16_t displayLine[kQuizDisplayLines][kQuizLineLen];
  char16_t questionBuffer[kQuizBufferLen];

  // Its media.
  int correctChoice;  // 1..4
  int pictureWidth, pictureHeight;
  int reviewIndex;    // review entry being asked
  int pictureHandle;  // -1 none
  int voiceHandle;    // -1 none

  // Review (brush-up) list, saved.
  char16_t reviewQuestion[kReviewSlots][kQuizLineLen];
  char16_t reviewAnswer[kReviewSlots][kQuizLineLen];
  int reviewCount;       // 0..50
  int isReviewQuestion;  // the question comes from the review list

  // Recent questions: line 1, line 2, answer.
  char16_t history[kHistoryEntries][3][kQuizLineLen];

  char16_t sampleWords[kSampleWordCount][kQuizTextLen];
  char16_t categoryFileName[kQuizFileSlots][kQuizFolderLen];
  char16_t categoryName[kCategoryNameSlots][kQuizFolderLen];

  // Categories.
  int categoryQuestionCount[kQuizCategories];
  // Text slots of each category that a load wrote (its pairs, and a question
  // left without its answer): every slot past them is zero, so clearing the
  // tables clears only these.
  int categoryFilledSlots[kQuizCategories];
  int categoryCount;
  int categoryWeight[kWeightSlots];  // entry c + 1 = category c; negative asks it in reverse
  int enabledCategoryCount;
  int arithmeticOnly;  // 1: no category, every question is arithmetic

  // Fonts (-1 none).
  int quizFont;     // the question and answer text
  int measureFont;  // measures category names while loading

  // Settings, saved (defaults in brackets).
  int questionPosX, questionPosY;  // question balloon, settings units (160, 40)
  int answerPosX, answerPosY;      // answer column (160, 120)
  int picturePosX, picturePosY;    // picture centre (290, 90)
  double pictureSize;              // 0.25..1.0 (0.25)
  int previewIndex;                // history entry on the settings page, not saved (0)
  int balloonWidth;                // 0..4: full, 25, 35, 45, 60 % of the screen (1)
  int arithmeticShare;             // 0..10, tenths (0)
  int arithmeticLevel;             // 0..13 (12)
  int arithmeticTimeLimit;         // seconds, 0 none (0)
  int autoBrushUp;                 // retake interval choice 0..10 (10)
  int penaltySeconds;              // 3..10 (4)
  int reservedSetting;             // saved, not used (2)
  char16_t savePath[kQuizFolderLen];

  // The question's state in the tick.
  int quizState;      // QuizStep
  int chosenButton;   // 1..4, the button last pressed
  int answeredRight;
  int categoryCode;   // 101..125 for categories 0..24
  int questionId;     // question number x 1000 + categoryCode
  int mediaKind;      // QuizMediaKind
  int loadingMedia;   // 0 none, 1 picture loading, 2 voice loading
  int digitEntry;     // 1 when the question is answered digit by digit

  // Retake queue.
  int retakeQueue[kRetakeSlots + 1];  // question ids, 0 empty
  int isRetake;
  int retakeId;

  AnswerStats answerStats[2];

  QuizPickerMemory picker;
  QuizTickMemory tick;
  QuizDrawMemory draw;
  QuestionBalloon questionBalloon;
  AnswerBalloon answerBalloon[kAnswerBalloons];
};

extern QuizState gQuiz;

// ---- Shared globals ---------------------------------------------------------------
extern int gThrowReady;        // the stage's quiz result of this tick; the player consumes it
extern int gAnswerCharge;      // answer charge; above 5600 any answer counts
extern int gAnswerChargeRate;  // charge added per answer tick (the player sets 10 or 17)
extern int gNumberEntryState;  // 0 choice answers, 1 digit entry, 2 digit entry with the answer revealed
extern int gAnswerDigit;       // next digit to enter, 0 = units; -1 none
extern int gNumberAnswer;      // the digit-entry answer's value
extern int gNumberAnswerTopDigit;                  // digits - 1
extern int gNumberAnswerDigits[kNumberDigitsMax];  // index 0 the units
extern int gSlideTrigger;        // 1 asks the slide show to advance
extern int gSlideQuestionCount;  // questions per slide; 0 or less when the slide show runs by time

// The values a freshly started quiz has before its save file is read: the
// settings defaults, empty lists, no question, no fonts or media. Everything
// else in the record is cleared.
void ResetQuizState(QuizState& quiz);
// Empties the question and answer slots of category c that a load filled.
void ClearCategoryText(QuizState& quiz, int c);
