// The number row's legend (image group 22, two layers drawn over each other)
// tells a player which answer key keys which digits. Painted with its texts
// recorded, it is read as a player reads it: each badge's number, and the
// digits beside it on its tab. That reading is held against the quiz's own
// digit entry, played key by key for every digit, so a legend changed by hand
// or digit groups changed in the quiz alone fail here.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/general.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_fixture.h"
#include "quiz/quiz_picker.h"
#include "quiz/quiz_tick.h"
#include "tools/datagen/frame_art.h"

namespace {

using namespace datagen::frame;

const FrameSheet& Sheet(const std::string& path) {
  for (const FrameSheet& s : ImageTableSheets())
    if (path == s.path) return s;
  ADD_FAILURE() << "no sheet " << path;
  static const FrameSheet none{};
  return none;
}

// The texts of one layer (file) of a sheet as painted, in the picture's pixels.
std::vector<DrawnText> PaintedTexts(const FrameSheet& s, int layer) {
  std::vector<DrawnText> drawn;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w, s.h);
  cairo_t* cr = cairo_create(surface);
  RecordDrawnTexts(&drawn);
  s.paint(cr, s.variant, layer, s.w, s.h);
  RecordDrawnTexts(nullptr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return drawn;
}

std::set<int> DigitsOf(const std::string& text) {
  std::set<int> digits;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) digits.insert(c - '0');
  return digits;
}

// The legend as a player reads it: its first layer's badges (each the number
// of an answer key), and its second layer's digits, each read with the
// nearest badge on its left.
std::map<int, std::set<int>> ReadLegend() {
  const FrameSheet& sheet = Sheet("3000/22/%d");
  std::map<double, int> badges;  // by x
  for (const DrawnText& t : PaintedTexts(sheet, 0)) {
    const std::set<int> number = DigitsOf(t.text);
    if (number.size() == 1) badges[t.x] = *number.begin();
  }
  std::map<int, std::set<int>> legend;
  for (const auto& [x, key] : badges) legend[key];
  for (const DrawnText& t : PaintedTexts(sheet, 1)) {
    auto right = badges.upper_bound(t.x);
    if (right == badges.begin()) {
      ADD_FAILURE() << "\"" << t.text << "\" stands before every badge";
      continue;
    }
    const std::set<int> digits = DigitsOf(t.text);
    legend[std::prev(right)->second].insert(digits.begin(), digits.end());
  }
  return legend;
}

class DigitLegend : public QuizTest {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    InitSampleWords(gQuiz);
    PushRecentQuestionHistory(gQuiz);
  }
  // Whether key `key` keys the one-digit answer `digit` right, played on the
  // quiz tick as a player plays it: the question put up, its answers waited
  // for, the key tapped and let go.
  bool KeysRight(int key, int digit) {
    const std::string answer(1, char('0' + digit));
    KitStrCopy16(gQuiz.questionText[0][0], kQuizTextLen, u"q");
    KitStrCopy16(gQuiz.answerText[0][0], kQuizTextLen, KitUtf8To16(answer).c_str());
    gQuiz.categoryQuestionCount[0] = 1;
    if (gQuiz.categoryFilledSlots[0] < 1) gQuiz.categoryFilledSlots[0] = 1;
    gQuiz.categoryCount = 1;
    gQuiz.quizState = QUIZ_IDLE;
    gAnswerChargeRate = 0;
    Press(0, 0, 0, 0);
    UpdateQuiz(gQuiz);
    EXPECT_EQ(gNumberEntryState, 1) << "the answer " << answer << " is keyed in digit by digit";
    while (gQuiz.tick.inputDelay > 1) UpdateQuiz(gQuiz);
    Press(key == 1, key == 2, key == 3, key == 4);
    int right = UpdateQuiz(gQuiz);
    Press(0, 0, 0, 0);
    right += UpdateQuiz(gQuiz);
    // a wrong key waits out the penalty before the next question
    for (int t = 0; gQuiz.quizState != QUIZ_IDLE && t < 2000; ++t) right += UpdateQuiz(gQuiz);
    return right == 1;
  }
};

TEST_F(DigitLegend, ShowsEachKeyWithTheDigitsTheQuizTakesFromIt) {
  const std::map<int, std::set<int>> legend = ReadLegend();
  ASSERT_EQ(legend.size(), 4u) << "a badge for each of the answer keys 1-4";
  std::set<int> everyDigit;
  for (const auto& [key, digits] : legend) {
    ASSERT_GE(key, 1);
    ASSERT_LE(key, 4);
    for (int digit = 0; digit <= 9; ++digit) {
      EXPECT_EQ(KeysRight(key, digit), digits.count(digit) == 1)
          << "key " << key << ", digit " << digit << ": the legend " << (digits.count(digit) ? "shows" : "does not show")
          << " it beside the key's badge";
    }
    everyDigit.insert(digits.begin(), digits.end());
  }
  EXPECT_EQ(everyDigit.size(), 10u) << "every digit 0-9 on the legend";
}

}  // namespace
