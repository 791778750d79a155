// Reading the user's quiz content once while loading: the question files in
// any of the encodings a user's editor may write (UTF-16 with or without a
// byte-order mark, UTF-8, even with a few lines of another code page, the
// Japanese, Chinese and Western code pages), and the picture and voice
// sub-folders. The user's files are only read, never changed; a file that
// cannot be used is skipped with one line on stderr.
#include "quiz/quiz_content.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/general.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "quiz/question_file_text.h"
#include "quiz/quiz_picker.h"
#include "quiz/quiz_settings_page.h"

namespace {

constexpr int kLineBufferLen = kQuestionLineBufferLen;
constexpr int kUnicodeKeep = 248;   // characters kept of a line of a UTF-16 file
constexpr int kPathLen = 2 * kQuizFolderLen + 8;
constexpr int kNameWideLimit = 85;  // pixels of 5 characters above which names keep 3

// Filler words: 0-15 topics and everyday words, 16-21 Western given names, 22-25 drinks and places.
const char16_t* const kSampleWords[kSampleWordCount] = {
    u"サンプル", u"テクノロジー", u"政治経済", u"社会", u"マーケティング", u"健康",   u"恋愛結婚",
    u"キャリア", u"コンビニ",     u"学習教育", u"国際情勢", u"海外生活",     u"マジで", u"ヤバい",
    u"ウケる",   u"ガチ",         u"Oliver",   u"Emma",     u"Lucas",        u"Sophie", u"Henry",
    u"Grace",    u"緑茶",         u"ほうじ茶", u"商店街",   u"駅前"};

char16_t Lower(char16_t ch) { return (ch >= u'A' && ch <= u'Z') ? char16_t(ch - u'A' + u'a') : ch; }

// Position of ext (lower case) in text in any letter case, -1 when absent.
int FindNoCase(const char16_t* text, const char16_t* ext) {
  for (int i = 0; text[i]; ++i) {
    int k = 0;
    while (ext[k] && text[i + k] && Lower(text[i + k]) == ext[k]) ++k;
    if (!ext[k]) return i;
  }
  return -1;
}

// Copies at most keep units of src into a slot of cap units, never splitting a surrogate pair.
void CopyCut(char16_t* dst, int cap, const char16_t* src, int keep) {
  int n = 0;
  while (n < keep && n < cap - 1 && src[n]) ++n;
  if (n > 0 && src[n] && src[n - 1] >= 0xD800 && src[n - 1] <= 0xDBFF) --n;
  for (int i = 0; i < n; ++i) dst[i] = src[i];
  dst[n] = 0;
}

// Makes the settings name of a category from its file name.
void MakeCategoryName(char16_t* out, const char16_t* fileName, int measureFont) {
  char16_t name[kQuizFolderLen];
  KitStrCopy16(name, kQuizFolderLen, fileName);
  int dot = FindNoCase(name, u".txt");
  if (dot >= 0) name[dot] = 0;
  int width = GetDrawStringWidthToHandle(name, int(KitStrLen16(name) < 5 ? KitStrLen16(name) : 5), measureFont);
  CopyCut(out, kQuizFolderLen, name, width > kNameWideLimit ? 3 : 6);
}

// Slot q of category c is about to hold text.
void MarkFilled(QuizState& quiz, int c, int q) {
  if (quiz.categoryFilledSlots[c] < q + 1) quiz.categoryFilledSlots[c] = q + 1;
}

bool JoinPath(char16_t* out, const char16_t* folder, const char16_t* name) {
  return KitStrLen16(folder) + 1 + KitStrLen16(name) < std::size_t(kPathLen) &&
         KitFormat16(out, kPathLen, "%ls/%ls", folder, name) >= 0;
}

// Pairs of a UTF-16 file; -1 when it cannot be opened.
int ReadUnicodeFile(QuizState& quiz, int c, const char16_t* path) {
  int file = FileRead_open(path);
  if (file == 0) return -1;
  static char16_t line[kLineBufferLen];
  int pairs = 0;
  if (!FileRead_eof(file)) {
    for (int q = 0; q < kQuizPairsPerFile; ++q) {
      // An over-long line is cut; its rest is dropped so the pairs stay in step.
      int n = FileRead_getsCut(line, kLineBufferLen - 1, file);
      MarkFilled(quiz, c, q);
      CopyCut(quiz.questionText[c][q], kQuizTextLen, n > 0 ? line : u"", kUnicodeKeep);
      if (n < 1) break;
      n = FileRead_getsCut(line, kLineBufferLen - 1, file);
      CopyCut(quiz.answerText[c][q], kQuizTextLen, n > 0 ? line : u"", kUnicodeKeep);
      if (n < 1) break;
      ++pairs;
      if (FileRead_eof(file)) break;
    }
  }
  FileRead_close(file);
  return pairs;
}

// Pairs of a narrow file; -1 when it cannot be opened. Its lines are read in
// the encodings their bytes speak for (ReadNarrowLines), with the game's
// language where the bytes leave it open.
int ReadNarrowFile(QuizState& quiz, int c, const char16_t* path) {
  std::vector<NarrowLine> lines;
  if (!ReadNarrowFileLines(path, 2 * kQuizPairsPerFile, lines)) return -1;
  const NarrowText text = ReadNarrowLines(lines, CodePageOfLanguage(gLanguage), KitUtf16To8(path));
  if (!text.notice.empty()) std::fprintf(stderr, "%s\n", text.notice.c_str());
  int pairs = 0;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const int q = int(i / 2);
    MarkFilled(quiz, c, q);
    char16_t* slot = i % 2 == 0 ? quiz.questionText[c][q] : quiz.answerText[c][q];
    CopyCut(slot, kQuizTextLen, text.lines[i].c_str(), kQuizTextLen - 1);
    if (i % 2 == 1) ++pairs;
  }
  return pairs;
}

// Why a question file gave no question with an answer (opened: whether the
// reader could open it), for the message that skips it.
std::string WhyNoQuestion(const char16_t* path, bool unicode, bool opened) {
  std::string bytes, why;
  // A pipe, a device or a file of gigabytes under the name is refused unread, and says what it is.
  if (!KitReadWholeFile(KitUtf16To8(path).c_str(), bytes, kKitMaxTextFileBytes, &why)) return why;
  if (!opened) return "it cannot be read";
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size(), at = 0;
  // Line ends are counted in the file's own units: a byte of a UTF-16 character may look like one.
  bool wide = unicode, bigEndian = false;
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    wide = false;
    at = 3;
  } else if (wide && n >= 2 && (b[0] == 0xFF || b[0] == 0xFE) && b[1] == (b[0] ^ 0x01)) {
    bigEndian = b[0] == 0xFE;
    at = 2;
  }
  if (at >= n) return "it is empty";
  const std::size_t step = wide ? 2 : 1;
  int lineFeeds = 0, loneReturns = 0;
  auto unit = [&](std::size_t k) -> unsigned {
    if (!wide) return b[k];
    return bigEndian ? unsigned(b[k] << 8 | b[k + 1]) : unsigned(b[k] | b[k + 1] << 8);
  };
  for (std::size_t k = at; k + step <= n; k += step) {
    const unsigned u = unit(k);
    if (u == '\n') lineFeeds += 1;
    if (u == '\r' && (k + 2 * step > n || unit(k + step) != '\n')) loneReturns += 1;
  }
  if (lineFeeds == 0 && loneReturns > 0)
    return "its lines end in CR alone, which is no line end to the game (save it with LF or CR LF line ends)";
  return "it holds no question with an answer (each question line needs its answer on the next line)";
}

}  // namespace

int FindExtensionNoCase(const char16_t* text, const char16_t* ext) { return FindNoCase(text, ext) >= 0 ? 1 : 0; }

void InitSampleWords(QuizState& quiz) {
  for (int i = 0; i < kSampleWordCount; ++i) KitStrCopy16(quiz.sampleWords[i], kQuizTextLen, kSampleWords[i]);
}

void ListQuestionFiles(QuizState& quiz) {
  if (!quiz.questionsFolder[0]) return;
  int n = ListFilesByExtension(quiz.categoryFileName, kQuizFileSlots, quiz.questionsFolder, "txt", 0, 0);
  if (n >= kQuizFileSlots) {
    std::fprintf(stderr, "quiz: only the first %d question files of %s are read\n", kQuizFileSlots,
                 KitUtf16To8(quiz.questionsFolder).c_str());
  }
  for (int i = 0; i < kCategoryNameSlots; ++i) MakeCategoryName(quiz.categoryName[i], quiz.categoryFileName[i], quiz.measureFont);
}

void LoadQuestionFiles(QuizState& quiz) {
  int c = 0;
  for (int i = 0; i < kQuizFileSlots && quiz.categoryFileName[i][0]; ++i) {
    if (c >= kQuizCategories) {
      std::fprintf(stderr, "quiz: %s and later question files are not read: %d categories at most\n",
                   KitUtf16To8(quiz.categoryFileName[i]).c_str(), kQuizCategories);
      break;
    }
    char16_t path[kPathLen];
    if (!JoinPath(path, quiz.questionsFolder, quiz.categoryFileName[i])) continue;
    const bool unicode = IsUnicodeTextFile(path) != 0;
    int pairs = unicode ? ReadUnicodeFile(quiz, c, path) : ReadNarrowFile(quiz, c, path);
    if (pairs < 1) {
      std::fprintf(stderr, "quiz: skipping the question file %s: %s\n", KitUtf16To8(path).c_str(),
                   WhyNoQuestion(path, unicode, pairs >= 0).c_str());
      // Clear what a partial read left in the slots the next file takes.
      ClearCategoryText(quiz, c);
      continue;
    }
    quiz.categoryQuestionCount[c] = pairs;
    if (i != c) MakeCategoryName(quiz.categoryName[c], quiz.categoryFileName[i], quiz.measureFont);
    c += 1;
    quiz.categoryCount = c;
  }
  quiz.categoryCount = ScanQuestionMediaFolders(quiz, quiz.categoryCount);
}

int ScanQuestionMediaFolders(QuizState& quiz, int firstCategory) {
  int c = firstCategory;
  if (!quiz.questionsFolder[0]) return c;
  static TextSlot folders[kMaxSubfolders];
  static TextSlot files[3][kQuizMediaPerFolder + 1];
  KitFormat16(gFindPattern, kTextSlotLen, "%ls/*", quiz.questionsFolder);
  int folderCount = ListSubfolders(folders);
  static const char* const kExt[3] = {"jpg", "png", "wav"};
  static const char16_t* const kDotExt[3] = {u".jpg", u".png", u".wav"};
  for (int f = 0; f < folderCount && c < kQuizCategories; ++f) {
    char16_t path[kPathLen];
    if (!JoinPath(path, quiz.questionsFolder, folders[f])) continue;
    int counts[3];
    for (int k = 0; k < 3; ++k) counts[k] = ListFilesByExtension(files[k], kQuizMediaPerFolder + 1, path, kExt[k], 0, 0);
    if (counts[0] + counts[1] + counts[2] == 0) continue;
    int q = 0;
    for (int k = 0; k < 3; ++k) {
      for (int i = 0; i < counts[k] && q < kQuizMediaPerFolder; ++i) {
        if (KitStrLen16(folders[f]) + 1 + KitStrLen16(files[k][i]) >= std::size_t(kQuizTextLen)) {
          std::fprintf(stderr, "quiz: skipping %s/%s: the name is too long\n", KitUtf16To8(folders[f]).c_str(),
                       KitUtf16To8(files[k][i]).c_str());
          continue;
        }
        MarkFilled(quiz, c, q);
        KitFormat16(quiz.questionText[c][q], kQuizTextLen, "%ls/%ls", folders[f], files[k][i]);
        KitStrCopy16(quiz.answerText[c][q], kQuizTextLen, files[k][i]);
        int dot = FindNoCase(quiz.answerText[c][q], kDotExt[k]);
        if (dot >= 0) quiz.answerText[c][q][dot] = 0;
        ++q;
      }
    }
    if (q == 0) continue;
    quiz.categoryQuestionCount[c] = q;
    KitStrCopy16(quiz.categoryName[c], kQuizFolderLen, folders[f]);
    c += 1;
  }
  return c;
}

void CountEnabledCategories(QuizState& quiz) {
  quiz.enabledCategoryCount = 0;
  for (int c = 0; c < kQuizCategories; ++c) {
    if (c >= quiz.categoryCount) quiz.categoryWeight[c + 1] = 0;
    if (quiz.categoryWeight[c + 1] != 0) quiz.enabledCategoryCount += 1;
  }
  if (quiz.enabledCategoryCount == 0) {
    for (int c = 0; c < quiz.categoryCount; ++c) quiz.categoryWeight[c + 1] = 1;
  }
}

int SumEnabledQuestionCounts(const QuizState& quiz) {
  int sum = 0;
  for (int c = 0; c < kQuizCategories; ++c) {
    if (quiz.categoryWeight[c + 1] != 0) sum += quiz.categoryQuestionCount[c];
  }
  return sum;
}

void LoadQuizContent(QuizState& quiz) {
  quiz.measureFont = gFontMeiryo16;
  if (quiz.quizFont == -1) quiz.quizFont = CreateFontToHandle("Meiryo", 20, 7, 2);
  InitSampleWords(quiz);
  GetQuestionsFolder(quiz.questionsFolder);
  if (!quiz.questionsFolder[0]) {
    std::fprintf(stderr, "quiz: the shortcut in \"questions\" leads to no folder\n");
  } else if (!(KitGetFileAttributes(quiz.questionsFolder) != KIT_ATTR_NONE &&
               (KitGetFileAttributes(quiz.questionsFolder) & KIT_ATTR_DIRECTORY))) {
    std::fprintf(stderr, "quiz: there is no folder \"%s\"\n", KitUtf16To8(quiz.questionsFolder).c_str());
  }
  KitFormat16(quiz.txtPattern, kQuizFolderLen, "%ls/*.txt", quiz.questionsFolder);
  ListQuestionFiles(quiz);
  LoadQuestionFiles(quiz);
  CountEnabledCategories(quiz);
  PushRecentQuestionHistory(quiz);
  if (quiz.categoryCount < 1) {
    quiz.arithmeticOnly = 1;
    std::fprintf(stderr, "quiz: no questions found; the quiz asks arithmetic only\n");
  }
  PlaceQuizSettingsList(quiz);
}
