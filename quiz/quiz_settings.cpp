// The quiz save file: 259,384 bytes staged in the quiz record's saveImage
// (60 review questions and answers as UTF-16LE slots of 1080 units, 30
// category weights, then the layout and question-mix settings, all
// little-endian), written whole through a temporary file and read back field
// by field, every value checked: a damaged or short file gives what it holds
// that checks out and the defaults for the rest, a notice on screen, and is
// kept as NAME.bad when the next save replaces it.
#include "quiz/quiz_settings.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/save_files.h"
#include "kit/kit.h"
#include "quiz/quiz_settings_page.h"
#include "viewer/viewer_settings.h"

namespace {

constexpr int kSlotBytes = kQuizLineLen * 2;

void Put(uint8_t* out, int offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[offset + i] = uint8_t(v >> (8 * i));
}
bool Get(const uint8_t* in, int len, int offset, uint32_t* v) {
  if (offset + 4 > len) return false;
  *v = 0;
  for (int i = 0; i < 4; ++i) *v |= uint32_t(in[offset + i]) << (8 * i);
  return true;
}

struct IntField {
  int offset;
  int QuizState::*member;
  int lo, hi;
};
constexpr IntField kIntFields[] = {
    {259320, &QuizState::reviewCount, 0, kReviewMax},
    {259324, &QuizState::questionPosX, 0, 750},
    {259328, &QuizState::questionPosY, -360, 720},
    {259332, &QuizState::answerPosX, 0, 750},
    {259336, &QuizState::answerPosY, -360, 720},
    {259340, &QuizState::picturePosX, 0, 750},
    {259344, &QuizState::picturePosY, -360, 720},
    {259348, &QuizState::reservedSetting, INT32_MIN, INT32_MAX},
    {259360, &QuizState::balloonWidth, 0, 4},
    {259364, &QuizState::autoBrushUp, 0, 10},
    {259368, &QuizState::arithmeticLevel, 0, 13},
    {259372, &QuizState::arithmeticShare, 0, 10},
    {259376, &QuizState::arithmeticTimeLimit, 0, 10},
    {259380, &QuizState::penaltySeconds, 3, 10},
};

void PutText(uint8_t* out, int offset, const char16_t* text) {
  bool ended = false;
  for (int i = 0; i < kQuizLineLen; ++i) {
    char16_t c = ended ? 0 : text[i];
    if (c == 0) ended = true;
    out[offset + 2 * i] = uint8_t(c);
    out[offset + 2 * i + 1] = uint8_t(c >> 8);
  }
}

// Whether a text slot lies whole in the data and ends inside itself, as the game writes it.
bool SlotEnds(const uint8_t* in, int len, int offset) {
  if (offset + kSlotBytes > len) return false;
  for (int i = 0; i < kQuizLineLen; ++i)
    if (in[offset + 2 * i] == 0 && in[offset + 2 * i + 1] == 0) return true;
  return false;
}

// A review entry as the game leaves one: both texts whole and ended, an answer to ask for.
bool ReviewEntryChecksOut(const uint8_t* in, int len, int i) {
  const int q = kQaReviewQuestions + i * kSlotBytes, a = kQaReviewAnswers + i * kSlotBytes;
  return SlotEnds(in, len, q) && SlotEnds(in, len, a) && (in[a] != 0 || in[a + 1] != 0);
}

// The file the last load found damaged ("" when none): kept as NAME.bad at the next save.
std::string gQuizSaveDamaged;

// A text slot read back; the units past a short file's end are empty and the last is always the end.
void GetText(const uint8_t* in, int len, int offset, char16_t* text) {
  for (int i = 0; i < kQuizLineLen; ++i) {
    int at = offset + 2 * i;
    text[i] = at + 2 <= len ? char16_t(in[at] | (in[at + 1] << 8)) : 0;
  }
  text[kQuizLineLen - 1] = 0;
}

}  // namespace

void EncodeQuizSave(QuizState& quiz) {
  uint8_t* out = quiz.saveImage;
  std::memset(out, 0, kQuizSaveSize);
  for (int i = 0; i < kReviewSlots; ++i) {
    PutText(out, kQaReviewQuestions + i * kSlotBytes, quiz.reviewQuestion[i]);
    PutText(out, kQaReviewAnswers + i * kSlotBytes, quiz.reviewAnswer[i]);
  }
  for (int i = 0; i < kWeightSlots; ++i) Put(out, kQaWeights + 4 * i, uint32_t(quiz.categoryWeight[i]));
  for (const IntField& f : kIntFields) Put(out, f.offset, uint32_t(quiz.*f.member));
  uint64_t bits;
  std::memcpy(&bits, &quiz.pictureSize, 8);
  Put(out, kQaPictureSize, uint32_t(bits));
  Put(out, kQaPictureSize + 4, uint32_t(bits >> 32));
}

int DecodeQuizSave(QuizState& quiz, int len) {
  const uint8_t* in = quiz.saveImage;
  if (len > kQuizSaveSize) len = kQuizSaveSize;
  if (len < 0) len = 0;
  int problems = 0;
  int unended = 0;
  for (int i = 0; i < kReviewSlots; ++i) {
    for (int offset : {kQaReviewQuestions + i * kSlotBytes, kQaReviewAnswers + i * kSlotBytes}) {
      if (offset >= len) continue;
      char16_t* text = offset < kQaReviewAnswers ? quiz.reviewQuestion[i] : quiz.reviewAnswer[i];
      GetText(in, len, offset, text);
      if (offset + kSlotBytes <= len && !SlotEnds(in, len, offset)) unended += 1;
    }
  }
  if (unended > 0) {
    std::fprintf(stderr, "quiz save: %d review texts do not end inside their slots; each is cut at its slot's end\n",
                 unended);
    problems += 1;
  }
  uint32_t v;
  for (int i = 0; i < kWeightSlots; ++i) {
    if (!Get(in, len, kQaWeights + 4 * i, &v)) continue;
    if (int32_t(v) >= -10 && int32_t(v) <= 10) {
      quiz.categoryWeight[i] = int32_t(v);
      continue;
    }
    std::fprintf(stderr, "quiz save: weight %d of entry %d is out of range; the default is kept\n", int32_t(v), i);
    problems += 1;
  }
  for (const IntField& f : kIntFields) {
    if (!Get(in, len, f.offset, &v)) continue;
    int32_t value = int32_t(v);
    if (value < f.lo || value > f.hi) {
      std::fprintf(stderr, "quiz save: value %d at offset %d is out of range; the default is kept\n", value, f.offset);
      problems += 1;
      continue;
    }
    quiz.*f.member = value;
  }
  uint32_t lo, hi;
  if (Get(in, len, kQaPictureSize, &lo) && Get(in, len, kQaPictureSize + 4, &hi)) {
    uint64_t bits = uint64_t(lo) | uint64_t(hi) << 32;
    double size;
    std::memcpy(&size, &bits, 8);
    if (std::isfinite(size) && size >= 0.25 - 1e-9 && size <= 1.0 + 1e-9) {
      quiz.pictureSize = size;
    } else {
      std::fprintf(stderr, "quiz save: the picture size is out of range; the default is kept\n");
      problems += 1;
    }
  }
  // Without a count to trust, the review list is the entries from the first on
  // that check out, so a damaged count loses none of the player's entries.
  if (!Get(in, len, kQaReviewCount, &v) || int32_t(v) < 0 || int32_t(v) > kReviewMax) {
    int count = 0;
    while (count < kReviewMax && ReviewEntryChecksOut(in, len, count)) ++count;
    quiz.reviewCount = count;
    std::fprintf(stderr, "quiz save: the review count is %s; the %d review entries that check out are kept\n",
                 len >= kQaReviewCount + 4 ? "out of range" : "missing", count);
    problems += 1;
  }
  return problems;
}

void BuildQuizSavePath() { BuildRedirectedSavePath(gQuiz.savePath, u"save_qa.dat"); }

bool SaveQuizData(QuizState& quiz) {
  if (!quiz.savePath[0]) BuildRedirectedSavePath(quiz.savePath, u"save_qa.dat");
  EncodeQuizSave(quiz);
  std::string path = KitUtf16To8(quiz.savePath);
  if (path.empty() || !MakeFolderOf(path)) return false;
  if (!WriteSaveFile(path.c_str(), quiz.saveImage, kQuizSaveSize, gQuizSaveDamaged)) {
    std::fprintf(stderr, "quiz save: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

void LoadQuizData() {
  LoadSaveFile("quiz save", KitUtf16To8(gQuiz.savePath), kQuizSaveSize,
               [](const uint8_t* data, int len) {
                 std::memcpy(gQuiz.saveImage, data, size_t(len));
                 return DecodeQuizSave(gQuiz, len);
               },
               gQuizSaveDamaged);
}

void InitQuizDefaults() {
  ResetQuizState(gQuiz);
  ClearSettingsList(gQuizSettingsList);
  BuildQuizSavePath();
  LoadQuizData();
}

void SetQuizFont(QuizState& quiz, const char* name, int size, int thickness, int fontType) {
  if (quiz.quizFont != -1) DeleteFontToHandle(quiz.quizFont);
  quiz.quizFont = CreateFontToHandle(name, size, thickness, fontType, DX_CHARSET_DEFAULT, -1, FALSE, -1);
}

void SetQuizFontForLanguage(int language) {
  if (language < 2)
    SetQuizFont(gQuiz, "Meiryo", 36, 7, DX_FONTTYPE_ANTIALIASING_4X4);
  else
    SetQuizFont(gQuiz, "SimHei", 34, 9, DX_FONTTYPE_ANTIALIASING_4X4);
}
