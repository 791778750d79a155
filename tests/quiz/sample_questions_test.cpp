// The sample question files of the generated tree, read and asked as the game
// does for a new player: each file one kind of question in one interface
// language, its name whole on the quiz settings page, and every wrong answer
// the picker draws for a question an answer of the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/general.h"
#include "core/settings.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_picker.h"
#include "quiz_fixture.h"

namespace {

namespace fs = std::filesystem;

enum class Script { kEnglish, kJapanese, kChinese };

struct SampleFile {
  const char* name;  // without ".txt": the category's name on the quiz settings page
  Script script;
  bool numbers;  // answered by digit entry
};

// What a new player finds in "questions", in every language.
const SampleFile kSampleFiles[] = {
    {"Words", Script::kEnglish, false},    {"Verbs", Script::kEnglish, false},
    {"Animal", Script::kEnglish, false},   {"Cities", Script::kEnglish, false},
    {"Number", Script::kEnglish, true},    {"英単語", Script::kJapanese, false},
    {"漢字の読み", Script::kJapanese, false}, {"世界の首都", Script::kJapanese, false},
    {"反対語", Script::kJapanese, false},  {"数の問題", Script::kJapanese, true},
    {"英语单词", Script::kChinese, false}, {"各国首都", Script::kChinese, false},
    {"反义词", Script::kChinese, false},   {"数字题", Script::kChinese, true},
    {"英文單字", Script::kChinese, false}, {"各國首都", Script::kChinese, false},
    {"反義詞", Script::kChinese, false},   {"數字題", Script::kChinese, true},
};
constexpr int kSampleFileCount = int(sizeof kSampleFiles / sizeof kSampleFiles[0]);

// Fewer questions than this and a question's wrong answers come from too few
// others (a file of 11 or more draws them from its own odd or even places).
constexpr int kFewestQuestions = 12;

bool AllDigits(const std::u16string& s) {
  if (s.empty()) return false;
  for (char16_t c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool HasKana(const std::u16string& s) {
  for (char16_t c : s)
    if (c >= 0x3041 && c <= 0x30FF) return true;
  return false;
}

bool HasHan(const std::u16string& s) {
  for (char16_t c : s)
    if (c >= 0x4E00 && c <= 0x9FFF) return true;
  return false;
}

bool IsAscii(const std::u16string& s) {
  for (char16_t c : s)
    if (c > 0x7E) return false;
  return true;
}

class SampleQuestions : public QuizTest {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    for (const auto& e : fs::directory_iterator(fs::path(GORUMTALVI_DATA) / "questions")) {
      if (e.path().extension() != ".txt") continue;
      fs::copy_file(e.path(), dir / e.path().filename());
    }
    // The settings page's font measures the names, as the game's loading does.
    if (gFontMeiryo16 <= 0) gFontMeiryo16 = CreateFontToHandle("Meiryo", 16, 4, DX_FONTTYPE_ANTIALIASING_4X4);
    gQuiz.measureFont = gFontMeiryo16;
    InitSampleWords(gQuiz);
    ListQuestionFiles(gQuiz);
    LoadQuestionFiles(gQuiz);
    CountEnabledCategories(gQuiz);
    PushRecentQuestionHistory(gQuiz);
  }
  // The category read from the file of this name, -1 when none.
  int Category(const char* name) const {
    for (int c = 0; c < gQuiz.categoryCount; ++c)
      if (KitUtf16To8(gQuiz.categoryName[c]) == name) return c;
    return -1;
  }
  static std::u16string Q(int c, int q) { return gQuiz.questionText[c][q]; }
  static std::u16string A(int c, int q) { return gQuiz.answerText[c][q]; }
};

TEST_F(SampleQuestions, EveryFileIsReadAndNamedWholeOnTheSettingsPage) {
  std::set<std::string> expected, found;
  for (const SampleFile& f : kSampleFiles) expected.insert(std::string(f.name) + ".txt");
  for (const auto& e : fs::directory_iterator(dir.path())) found.insert(e.path().filename().string());
  EXPECT_EQ(found, expected);
  // Every sample file became a category under its whole name.
  ASSERT_EQ(gQuiz.categoryCount, kSampleFileCount);
  for (const SampleFile& f : kSampleFiles) EXPECT_GE(Category(f.name), 0) << f.name << " is cut or missing";
  // With the picture and the voice folders, the samples leave room for a
  // player's own files before the last category is taken.
  EXPECT_LE(kSampleFileCount + 2, kQuizCategories - 5);
}

TEST_F(SampleQuestions, EachFileHoldsOneKindOfAnswerInItsLanguage) {
  for (const SampleFile& f : kSampleFiles) {
    const int c = Category(f.name);
    ASSERT_GE(c, 0) << f.name;
    const int n = gQuiz.categoryQuestionCount[c];
    EXPECT_GE(n, kFewestQuestions) << f.name;
    std::set<std::u16string> answers;
    for (int q = 0; q < n; ++q) {
      const std::u16string question = Q(c, q), answer = A(c, q);
      const std::string where = std::string(f.name) + ": " + KitUtf16To8(question.c_str());
      // All numbers (digit entry) or none (four choices of the same kind).
      EXPECT_EQ(AllDigits(answer), f.numbers) << where << " -> " << KitUtf16To8(answer.c_str());
      // Digit entry asks the number the digits make, and at most nine digits.
      if (f.numbers) {
        EXPECT_TRUE(answer.size() <= 9 && (answer == u"0" || answer[0] != u'0')) << where;
      }
      // Read whole: nothing near the length a line is cut at.
      EXPECT_LT(question.size(), 100u) << where;
      EXPECT_LT(answer.size(), 30u) << where;
      // Two lines at most: a second "/" would drop the rest of the question.
      EXPECT_LE(std::count(question.begin(), question.end(), u'/'), 1) << where;
      EXPECT_EQ(GetMediaKind(question.c_str()), MEDIA_TEXT) << where;
      switch (f.script) {
        case Script::kEnglish: EXPECT_TRUE(IsAscii(question)) << where; break;
        case Script::kJapanese: EXPECT_TRUE(HasKana(question)) << where; break;
        case Script::kChinese: EXPECT_TRUE(HasHan(question) && !HasKana(question)) << where; break;
      }
      if (!f.numbers) {
        EXPECT_TRUE(answers.insert(answer).second) << where << ": its answer answers another question too";
      }
    }
  }
}

// The picker with only one file chosen: every question shows its right
// answer and three others of the same file, never a filler word, and over
// the rounds a question meets more than one set of wrong answers.
TEST_F(SampleQuestions, WrongAnswersAreDrawnFromTheSameFileAndVary) {
  for (const SampleFile& f : kSampleFiles) {
    if (f.numbers) continue;
    const int c = Category(f.name);
    ASSERT_GE(c, 0) << f.name;
    for (int k = 1; k <= kQuizCategories; ++k) gQuiz.categoryWeight[k] = 0;
    gQuiz.categoryWeight[c + 1] = 1;
    CountEnabledCategories(gQuiz);
    std::set<std::u16string> ofFile;
    for (int q = 0; q < gQuiz.categoryQuestionCount[c]; ++q) ofFile.insert(A(c, q));
    std::map<std::u16string, std::set<std::u16string>> wrongSeen;
    for (int round = 0; round < 400; ++round) {
      PickNextQuestion(gQuiz);
      ASSERT_EQ(gQuiz.categoryCode, c + 101) << f.name;
      std::set<std::u16string> shown;
      for (int i = 0; i < 4; ++i) {
        const std::u16string choice = gQuiz.answerChoice[i];
        shown.insert(choice);
        EXPECT_TRUE(ofFile.count(choice)) << f.name << ": " << KitUtf16To8(choice.c_str()) << " is no answer of the file";
        if (i != gQuiz.correctChoice - 1) wrongSeen[gQuiz.correctAnswer].insert(choice);
      }
      EXPECT_EQ(shown.size(), 4u) << f.name;
    }
    for (const auto& [answer, wrong] : wrongSeen) EXPECT_GE(wrong.size(), 5u) << f.name << ": " << KitUtf16To8(answer.c_str());
  }
}

}  // namespace
