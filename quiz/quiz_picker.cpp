// The question picker, the retake queue, the review list and the history of
// recent questions.
//
// A question line may name a picture or a voice by a path relative to the
// questions folder. Such a path is only followed when it stays inside that
// folder and names a regular file of sensible size; anything else is asked as
// plain text. "Inside" holds for the path with its links followed: it must
// land in the questions folder or in the category folder (a sub-folder of it)
// that its first component names, each as resolved, so folders the player
// linked in stay theirs while a link that leads out of them is refused. A
// picture or voice that fails to load is dropped and another question is
// picked; after a few failures in a row an arithmetic question is asked, so a
// folder of broken files cannot stall the quiz.
#include "quiz/quiz_picker.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/scene_state.h"
#include "core/general.h"
#include "core/screen_state.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "quiz/quiz_arithmetic.h"
#include "quiz/quiz_content.h"

namespace {

constexpr int kBrushUpIntervals[11] = {0, 3000, 5000, 7000, 9000, 11000, 13000, 15000, 17000, 20000, 99000};
constexpr int kPathLen = 2 * kQuizFolderLen + kQuizTextLen + 8;

bool Same(const char16_t* a, const char16_t* b) { return KitStrCmp16(a, b) == 0; }

// The side of a category question that is asked, and the side that answers
// it: a negative weight swaps them.
const char16_t* AskedSide(const QuizState& quiz, int c, int q) {
  return quiz.categoryWeight[c + 1] >= 0 ? quiz.questionText[c][q] : quiz.answerText[c][q];
}
const char16_t* AnswerSide(const QuizState& quiz, int c, int q) {
  return quiz.categoryWeight[c + 1] >= 0 ? quiz.answerText[c][q] : quiz.questionText[c][q];
}

bool HasMediaName(const char16_t* text) { return GetMediaKind(text) != 0; }

// Whether a resolved path lies inside a resolved folder.
bool Within(const char* folder, const char* path) {
  const std::size_t n = std::strlen(folder);
  if (n == 0 || std::strncmp(folder, path, n) != 0) return false;
  return folder[n - 1] == '/' || path[n] == '/';
}

// Whether relative, taken from folder with every link followed, lands inside
// the questions folder or inside the category folder its first component
// names: each as resolved, so that the questions folder and its category
// folders may be links the player made to folders elsewhere, while a link
// further down that leads out of them is not followed.
bool LandsInside(const std::string& folder, const std::string& relative) {
  constexpr std::size_t kResolvedLen = 4096;
  char target[kResolvedLen], root[kResolvedLen];
  if (!KitResolvePath((folder + "/" + relative).c_str(), target, sizeof target)) return false;
  if (KitResolvePath(folder.c_str(), root, sizeof root) && Within(root, target)) return true;
  const std::size_t slash = relative.find('/');
  if (slash == std::string::npos || slash == 0) return false;
  const std::string category = folder + "/" + relative.substr(0, slash);
  return KitIsDirectory(category.c_str()) && KitResolvePath(category.c_str(), root, sizeof root) &&
         Within(root, target);
}

// A question number of the same parity r (modulo m) whose answer passes the
// test, within the draw limits; the last draw stands when none passes.
template <typename Test>
int DrawWrongAnswer(int n, int m, int r, int limit, Test differs) {
  int w = GetRand(n);
  int draws = 1;
  while (w % m != r && draws < 20) {
    w = GetRand(n);
    ++draws;
  }
  draws = 0;
  while ((w % m != r || !differs(w)) && draws < limit) {
    w = GetRand(n);
    ++draws;
  }
  return w;
}

// Filler words in place of wrong answers that repeat the right one or each other.
void ReplaceDuplicates(const QuizState& quiz, const char16_t* right, const char16_t** w) {
  int s1 = -1, s2 = -1;
  if (Same(w[0], right)) {
    s1 = 1 + GetRand(19);
    w[0] = quiz.sampleWords[s1];
  }
  if (Same(w[1], right) || Same(w[1], w[0])) {
    s2 = 1 + GetRand(19);
    if (s2 == s1) s2 += 1;
    w[1] = quiz.sampleWords[s2];
  }
  if (Same(w[2], right) || Same(w[2], w[0]) || Same(w[2], w[1])) {
    int s3 = 1 + GetRand(19);
    if (s3 == s1 || s3 == s2) s3 = 22 + GetRand(3);
    w[2] = quiz.sampleWords[s3];
  }
}

void FillChoices(QuizState& quiz, const char16_t* const order[4], int p) {
  for (auto& slot : quiz.answerChoice) slot[0] = 0;
  for (int i = 0; i < 4; ++i) KitStrCopy16(quiz.answerChoice[i], kQuizLineLen, order[i]);
  quiz.correctChoice = p + 1;
}

void WrongAnswersFromCategory(QuizState& quiz, int c, int q, int n) {
  int m = n < 10 ? 1 : 2;
  int r = q % m;
  const char16_t* right = quiz.correctAnswer;
  int w1 = DrawWrongAnswer(n, m, r, 100, [&](int w) { return !Same(AnswerSide(quiz, c, w), right); });
  const char16_t* a1 = AnswerSide(quiz, c, w1);
  int w2 = DrawWrongAnswer(n, m, r, 120, [&](int w) {
    const char16_t* a = AnswerSide(quiz, c, w);
    return !Same(a, right) && !Same(a, a1);
  });
  const char16_t* a2 = AnswerSide(quiz, c, w2);
  int w3 = DrawWrongAnswer(n, m, r, 160, [&](int w) {
    const char16_t* a = AnswerSide(quiz, c, w);
    return !Same(a, right) && !Same(a, a1) && !Same(a, a2);
  });
  const char16_t* w[3] = {a1, a2, AnswerSide(quiz, c, w3)};
  int p = GetRand(3);
  ReplaceDuplicates(quiz, right, w);
  const char16_t* orders[4][4] = {{right, w[0], w[1], w[2]},
                                  {w[2], right, w[0], w[1]},
                                  {w[1], w[2], right, w[0]},
                                  {w[0], w[1], w[2], right}};
  FillChoices(quiz, orders[p], p);
}

void WrongAnswersFromReview(QuizState& quiz) {
  int picks[3] = {quiz.reviewIndex, quiz.reviewIndex, quiz.reviewIndex};
  int draws = 0;
  for (int i = 0; i < 3; ++i) {
    while (draws < 50) {
      int w = GetRand(quiz.reviewCount - 1);
      ++draws;
      bool used = w == quiz.reviewIndex;
      for (int k = 0; k < i; ++k) used = used || picks[k] == w;
      if (!used) {
        picks[i] = w;
        break;
      }
    }
  }
  const char16_t* right = quiz.correctAnswer;
  const char16_t* w[3] = {quiz.reviewAnswer[picks[0]], quiz.reviewAnswer[picks[1]], quiz.reviewAnswer[picks[2]]};
  ReplaceDuplicates(quiz, right, w);
  int p = GetRand(3);
  const char16_t* orders[4][4] = {{right, w[0], w[1], w[2]},
                                  {w[0], right, w[1], w[2]},
                                  {w[1], w[0], right, w[2]},
                                  {w[2], w[0], w[1], right}};
  FillChoices(quiz, orders[p], p);
}

// Starts loading the question's picture or voice. false when it failed at once.
bool StartMediaLoad(QuizState& quiz) {
  char16_t path[kPathLen];
  KitFormat16(path, kPathLen, "%ls/%ls", quiz.questionsFolder, quiz.questionBuffer);
  SetUseASyncLoadFlag(TRUE);
  if (quiz.mediaKind == MEDIA_VOICE) {
    if (quiz.voiceHandle != -1) DeleteSoundMem(quiz.voiceHandle);
    quiz.loadingMedia = 2;
    quiz.voiceHandle = LoadSoundMem(path, 3, -1);
  } else {
    if (quiz.pictureHandle != -1) DeleteGraph(quiz.pictureHandle);
    quiz.loadingMedia = 1;
    // Drawn at most fitted into the screen (the picture size is at most 1).
    SetPictureLoadFit(gScreenW, gScreenH);
    quiz.pictureHandle = LoadGraph(path);
    SetPictureLoadFit(0, 0);
  }
  SetUseASyncLoadFlag(FALSE);
  int handle = quiz.mediaKind == MEDIA_VOICE ? quiz.voiceHandle : quiz.pictureHandle;
  if (handle == -1) {
    std::fprintf(stderr, "quiz: cannot load %s; the question is skipped\n", KitUtf16To8(path).c_str());
    quiz.loadingMedia = 0;
    return false;
  }
  if (quiz.mediaKind != MEDIA_VOICE) GetGraphSize(quiz.pictureHandle, &quiz.pictureWidth, &quiz.pictureHeight);
  gMediaBusy = 1;
  return true;
}

// Picks and prepares one question. false when its media failed to load at
// once (the caller picks again).
bool PickOnce(QuizState& quiz) {
  quiz.answeredRight = 0;
  quiz.loadingMedia = 0;
  UpdateArithmeticTimeLimit(quiz, 2);
  // A count from a damaged save file never reaches past the list.
  if (quiz.reviewCount > kReviewMax) quiz.reviewCount = kReviewMax;
  if (quiz.reviewCount < 0) quiz.reviewCount = 0;
  if (gSysSimpleMode > 0) {
    quiz.isReviewQuestion = 0;
    quiz.isRetake = 0;
  } else {
    DecideBrushUp(quiz);
  }
  bool review = quiz.isReviewQuestion && !quiz.isRetake && quiz.reviewCount > 0;
  if (!review) quiz.isReviewQuestion = 0;

  // A retake names its question by id; an id that no longer fits the loaded
  // categories is dropped.
  int c = 0, q = 0, n = 0;
  if (quiz.isRetake) {
    q = quiz.retakeId / 1000;
    c = quiz.retakeId % 1000 - 101;
    if (c < 0 || c >= quiz.categoryCount || q < 0 || q >= quiz.categoryQuestionCount[c]) quiz.isRetake = 0;
  }
  bool special = quiz.isRetake || review;
  bool noCategory = quiz.categoryCount < 1 && !review;
  if (!special &&
      (quiz.arithmeticOnly || GetRand(99) < quiz.arithmeticShare * 10 || noCategory ||
       quiz.picker.mediaFailures >= kMediaFailuresBeforeArithmetic)) {
    quiz.picker.mediaFailures = 0;
    quiz.isReviewQuestion = 0;
    MakeArithmeticQuestion(quiz, quiz.arithmeticLevel);
    return true;
  }

  if (!review) {
    PickWeightedCategory(quiz);
    if (quiz.isRetake) {
      quiz.categoryCode = c + 101;
    } else {
      c = quiz.categoryCode - 101;
      n = quiz.categoryQuestionCount[c] - 1;
      q = PickRandomAvoidingHistory(n + 1, quiz.picker.recentPicks, n < kRecentPicks ? n : kRecentPicks) - 1;
      if (q < 0) q = 0;
    }
    n = quiz.categoryQuestionCount[c] - 1;
  }

  if (review) {
    quiz.reviewIndex = GetRand(quiz.reviewCount - 1);
    quiz.questionId = 0;
    KitStrCopy16(quiz.questionBuffer, kQuizBufferLen, quiz.reviewQuestion[quiz.reviewIndex]);
    KitStrCopy16(quiz.correctAnswer, kQuizLineLen, quiz.reviewAnswer[quiz.reviewIndex]);
  } else {
    quiz.questionId = q * 1000 + quiz.categoryCode;
    KitStrCopy16(quiz.questionBuffer, kQuizBufferLen, AskedSide(quiz, c, q));
    KitStrCopy16(quiz.correctAnswer, kQuizLineLen, AnswerSide(quiz, c, q));
  }

  quiz.mediaKind = GetMediaKind(quiz.questionBuffer);
  if (quiz.mediaKind != MEDIA_TEXT && !IsSafeMediaPath(quiz.questionsFolder, quiz.questionBuffer)) {
    std::fprintf(stderr, "quiz: \"%s\" is not a picture or voice inside the questions folder; asked as text\n",
                 KitUtf16To8(quiz.questionBuffer).c_str());
    quiz.mediaKind = MEDIA_TEXT;
  }
  if (quiz.mediaKind != MEDIA_TEXT && !StartMediaLoad(quiz)) {
    quiz.mediaKind = MEDIA_TEXT;
    quiz.picker.mediaFailures += 1;
    return false;
  }

  bool slash = false;
  for (const char16_t* p = quiz.questionBuffer; *p; ++p) slash = slash || *p == u'/';
  if (!slash || quiz.mediaKind != MEDIA_TEXT) SplitQuestionText(quiz);
  else SplitQuestionLines(quiz);
  KitStrCopy16(quiz.questionLine1, kQuizLineLen, quiz.displayLine[1]);
  KitStrCopy16(quiz.questionLine2, kQuizLineLen, quiz.displayLine[2]);

  if (review) WrongAnswersFromReview(quiz);
  else WrongAnswersFromCategory(quiz, c, q, n);
  PushRecentQuestionHistory(quiz);
  return true;
}

}  // namespace

int BrushUpInterval(int choice) {
  if (choice < 0) choice = 0;
  if (choice > 10) choice = 10;
  return kBrushUpIntervals[choice];
}

int IsSafeMediaPath(const char16_t* folder, const char16_t* relative) {
  if (!folder[0] || !relative[0] || relative[0] == u'/' || relative[0] == u'\\') return 0;
  // Components split at either separator: no "..", no drive letter.
  const char16_t* start = relative;
  for (const char16_t* p = relative;; ++p) {
    if (*p == u':') return 0;
    if (*p == u'/' || *p == u'\\' || *p == 0) {
      if (p - start == 2 && start[0] == u'.' && start[1] == u'.') return 0;
      if (*p == 0) break;
      start = p + 1;
    }
  }
  const std::string folder8 = KitUtf16To8(folder), relative8 = KitUtf16To8(relative);
  const std::string path = folder8 + "/" + relative8;
  if (!KitIsRegularFile(path.c_str())) return 0;
  const long long size = KitFileSize(path.c_str());
  if (size < 0 || size > static_cast<long long>(kMaxMediaFileBytes)) return 0;
  // Pictures are opened with "\" read as "/" as well: both spellings must stay inside.
  std::string slashed = relative8;
  for (char& ch : slashed)
    if (ch == '\\') ch = '/';
  return LandsInside(folder8, relative8) && (slashed == relative8 || LandsInside(folder8, slashed)) ? 1 : 0;
}

void PickNextQuestion(QuizState& quiz) {
  // Each failed load counts; the failure limit turns the next pick into arithmetic.
  for (int attempt = 0; attempt <= kMediaFailuresBeforeArithmetic; ++attempt) {
    if (PickOnce(quiz)) return;
  }
}

void PickWeightedCategory(QuizState& quiz) {
  int total = 0;
  for (int c = 0; c < kQuizCategories; ++c) {
    int w = quiz.categoryWeight[c + 1];
    total += (w < 0 ? -w : w) * quiz.categoryQuestionCount[c];
  }
  int x = GetRand(total - 1);
  int chosen = 0, sum = 0;
  for (int c = 0; c < kQuizCategories; ++c) {
    int w = quiz.categoryWeight[c + 1];
    sum += (w < 0 ? -w : w) * quiz.categoryQuestionCount[c];
    if (x < sum) {
      chosen = c;
      break;
    }
  }
  int number = chosen + 1;
  if (number > quiz.categoryCount) number = quiz.categoryCount;
  if (number < 1) number = 1;
  quiz.categoryCode = number + 100;
}

void DecideBrushUp(QuizState& quiz) {
  QuizPickerMemory& m = quiz.picker;
  int pending = 0;
  for (int i = 0; i < kRetakeSlots; ++i) {
    if (quiz.retakeQueue[i] > 0) pending = i + 1;
  }
  quiz.isRetake = 0;
  if (BrushUpInterval(quiz.autoBrushUp) == 0) m.retakePace = 0;
  if (pending > 0 && m.retakePace < 10) m.retakePace += 1;
  if (m.retakePace > 3) {
    bool go = false;
    if (pending < 5) go = GetRand(10) == 0;
    else if (pending <= 7) go = GetRand(7) == 0;
    else go = GetRand(4) == 0;
    if (go) {
      quiz.isRetake = 1;
      TakeBrushUpQuestion(quiz);
      m.retakePace = 0;
    }
  }
  quiz.isReviewQuestion = 0;
  if (!quiz.isRetake && quiz.reviewCount > 0) m.reviewPace += 1;
  if (!quiz.isRetake && m.reviewPace > 1) {
    int count = quiz.reviewCount;
    bool go = (count >= 1 && count <= 9 && GetRand(6) == 0) || (count >= 10 && count <= 24 && GetRand(4) == 0) ||
              (count >= 25 && GetRand(3) == 0);
    if (go) {
      quiz.isReviewQuestion = 1;
      m.reviewPace = 0;
    }
  }
}

void TakeBrushUpQuestion(QuizState& quiz) {
  for (int i = kRetakeSlots - 1; i >= 0; --i) {
    if (quiz.retakeQueue[i] > 0) {
      quiz.retakeId = quiz.retakeQueue[i];
      quiz.retakeQueue[i] = 0;
      return;
    }
  }
}

void AddToBrushUpList(QuizState& quiz, const char16_t* answer, const char16_t* line1, const char16_t* line2) {
  if (Same(answer, u"N/A")) return;
  for (int i = 0; i < kReviewMax; ++i) {
    const char16_t* q = quiz.reviewQuestion[i];
    bool sameStart = q[0] == line1[0] && (line1[0] == 0 || q[1] == line1[1]);
    if (Same(quiz.reviewAnswer[i], answer) && sameStart) return;
  }
  if (quiz.reviewCount < kReviewMax) quiz.reviewCount += 1;
  for (int i = kReviewMax - 1; i >= 1; --i) {
    KitStrCopy16(quiz.reviewQuestion[i], kQuizLineLen, quiz.reviewQuestion[i - 1]);
    KitStrCopy16(quiz.reviewAnswer[i], kQuizLineLen, quiz.reviewAnswer[i - 1]);
  }
  if (HasMediaName(line1) || HasMediaName(line2)) KitFormat16(quiz.reviewQuestion[0], kQuizLineLen, "%ls%ls", line1, line2);
  else if (line2[0]) KitFormat16(quiz.reviewQuestion[0], kQuizLineLen, "%ls/%ls", line1, line2);
  else KitStrCopy16(quiz.reviewQuestion[0], kQuizLineLen, line1);
  KitStrCopy16(quiz.reviewAnswer[0], kQuizLineLen, answer);
}

void RemoveFromBrushUpList(QuizState& quiz) {
  int count = quiz.reviewCount > kReviewMax ? kReviewMax : quiz.reviewCount;
  if (count < 1 || quiz.reviewIndex < 0 || quiz.reviewIndex >= count) return;
  for (int i = quiz.reviewIndex; i < count - 1; ++i) {
    KitStrCopy16(quiz.reviewQuestion[i], kQuizLineLen, quiz.reviewQuestion[i + 1]);
    KitStrCopy16(quiz.reviewAnswer[i], kQuizLineLen, quiz.reviewAnswer[i + 1]);
  }
  quiz.reviewQuestion[count - 1][0] = 0;
  quiz.reviewAnswer[count - 1][0] = 0;
  quiz.reviewCount = count - 1;
}

void PushRecentQuestionHistory(QuizState& quiz) {
  if (!quiz.picker.historyFilled) {
    quiz.picker.historyFilled = 1;
    for (auto& entry : quiz.history) {
      KitStrCopy16(entry[0], kQuizLineLen, u"N/A");
      entry[1][0] = 0;
      KitStrCopy16(entry[2], kQuizLineLen, u"N/A");
    }
    return;
  }
  for (int i = kHistoryEntries - 1; i >= 1; --i) {
    for (int k = 0; k < 3; ++k) KitStrCopy16(quiz.history[i][k], kQuizLineLen, quiz.history[i - 1][k]);
  }
  KitStrCopy16(quiz.history[0][0], kQuizLineLen, quiz.questionLine1);
  KitStrCopy16(quiz.history[0][1], kQuizLineLen, quiz.questionLine2);
  KitStrCopy16(quiz.history[0][2], kQuizLineLen, quiz.correctAnswer);
}

void SplitQuestionText(QuizState& quiz) {
  for (auto& line : quiz.displayLine) line[0] = 0;
  KitStrCopy16(quiz.displayLine[1], kQuizLineLen, quiz.questionBuffer);
}

void SplitQuestionLines(QuizState& quiz) {
  for (auto& line : quiz.displayLine) line[0] = 0;
  const char16_t* p = quiz.questionBuffer;
  for (int line = 1; line <= 2; ++line) {
    int n = 0;
    while (p[n] && p[n] != u'/' && n < kQuizTextLen) ++n;
    for (int i = 0; i < n; ++i) quiz.displayLine[line][i] = p[i];
    quiz.displayLine[line][n] = 0;
    while (*p && *p != u'/') ++p;
    if (*p == u'/') ++p;
    else break;
  }
}
