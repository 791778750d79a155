// Where the Japanese and Chinese words of the pictures break into lines, read
// from every text the painters draw (tutorial cards and their hints, help
// pages, title menu labels, key configuration, results, gauge labels, the
// back label):
// - a line breaks only between two of the segmenter's words (the layout
//   keeps each word whole, in Japanese each phrase of a word and its
//   particles), or at a key list's own edge; a line break written into a
//   text falls between words too, read as if the text ran on;
// - no paragraph of more than three characters ends on a line of fewer than
//   three (a closing mark counts, so "む。" is too short).
// Each row of the table is one language and one kind of picture, and prints
// how many breaks inside a word and short last lines it finds.
// Also checks the segmentation itself on a few phrases the cards use.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "picture_texts.h"
#include "tools/datagen/frame_art.h"
#include "tools/datagen/word_breaks.h"

namespace {

using namespace datagen::frame;
using picture_texts::PictureText;

// Each text of the pictures, painted once for every row.
const std::vector<PictureText>& AllTexts() {
  static const std::vector<PictureText> texts = picture_texts::PictureTexts();
  return texts;
}

bool IsBoundary(const std::vector<size_t>& cuts, size_t at) { return std::binary_search(cuts.begin(), cuts.end(), at); }

// Whether a break at byte at of the text falls at the edge of an input's
// name with its keys.
bool AtKeyListEdge(int lang, const std::string& text, size_t at) {
  for (int k = 0; k < kInputCount; ++k) {
    const std::string name = InputNameWithKeys(lang, k);
    for (size_t f = text.find(name); f != std::string::npos; f = text.find(name, f + 1))
      if (f == at || f + name.size() == at) return true;
  }
  return false;
}

struct Faults {
  int texts = 0, insideWord = 0, shortLast = 0;
  std::string shown;
};

// Checks one drawn text: each line's start in the text, then the break
// before it and the last line of each paragraph.
void Check(const PictureText& t, Faults& f) {
  const DrawnText& d = t.drawn;
  const int lang = d.font.lang;
  std::vector<size_t> starts;
  for (size_t i = 0, at = 0; i < d.lines.size(); ++i) {
    const size_t found = d.text.find(d.lines[i], at);
    ASSERT_NE(found, std::string::npos) << t.where << ": line \"" << d.lines[i] << "\" is not in \"" << d.text << "\"";
    starts.push_back(found);
    at = found + d.lines[i].size();
  }
  ++f.texts;
  std::string lines;
  for (const std::string& line : d.lines) lines += "[" + line + "] ";
  // a break that follows a line end written into the text
  const auto written = [&](size_t i) {
    return d.text.find('\n', starts[i - 1] + d.lines[i - 1].size()) < starts[i];
  };
  for (size_t i = 1; i < d.lines.size(); ++i) {
    size_t at = starts[i];
    bool between;
    if (written(i)) {
      const size_t newline = d.text.rfind('\n', at);
      const std::string runOn = d.text.substr(0, newline) + d.text.substr(newline + 1);
      at = newline;
      between = IsBoundary(WordBoundaries(lang, runOn), at);
    } else {
      between = IsBoundary(WordBoundaries(lang, d.text), at) || AtKeyListEdge(lang, d.text, at);
    }
    if (!between) {
      ++f.insideWord;
      f.shown += "\n  " + t.where + " at " + std::to_string(d.font.size) + " px, inside a word before line " +
                 std::to_string(i + 1) + ": " + lines;
    }
  }
  // the last line of each paragraph that takes more than one line
  for (size_t first = 0, i = 0; i < d.lines.size(); ++i) {
    const bool last = i + 1 == d.lines.size() || written(i + 1);
    if (!last) continue;
    if (i > first) {
      const size_t end = i + 1 < d.lines.size() ? d.text.rfind('\n', starts[i + 1]) : d.text.size();
      const int paragraph = VisibleChars(d.text.substr(starts[first], end - starts[first]));
      if (paragraph > 3 && VisibleChars(d.lines[i]) < 3) {
        ++f.shortLast;
        f.shown += "\n  " + t.where + " at " + std::to_string(d.font.size) + " px, short last line: " + lines;
      }
    }
    first = i + 1;
  }
}

// A language and a kind of picture ("" for every picture the other rows
// leave out).
struct Row {
  const char* name;
  int lang;
  const char* pictures;
};
const char* const kKinds[] = {"ktp/sientext", "ktp/espl", "ktp/menutext"};
const Row kRows[] = {
    {"JapaneseCards", kJp, "ktp/sientext"},       {"JapaneseHelpPages", kJp, "ktp/espl"},
    {"JapaneseMenuLabels", kJp, "ktp/menutext"},  {"JapaneseOtherPictures", kJp, ""},
    {"SimplifiedCards", kSc, "ktp/sientext"},     {"SimplifiedHelpPages", kSc, "ktp/espl"},
    {"SimplifiedMenuLabels", kSc, "ktp/menutext"}, {"SimplifiedOtherPictures", kSc, ""},
    {"TraditionalCards", kTc, "ktp/sientext"},    {"TraditionalHelpPages", kTc, "ktp/espl"},
    {"TraditionalMenuLabels", kTc, "ktp/menutext"}, {"TraditionalOtherPictures", kTc, ""},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

bool InRow(const Row& row, const PictureText& t) {
  if (t.drawn.font.lang != row.lang) return false;
  if (*row.pictures) return t.where.starts_with(row.pictures);
  for (const char* kind : kKinds)
    if (t.where.starts_with(kind)) return false;
  return true;
}

class LineBreaks : public testing::TestWithParam<Row> {};

TEST_P(LineBreaks, FallBetweenWordsAndLeaveNoShortLastLine) {
  const Row& row = GetParam();
  Faults f;
  for (const PictureText& t : AllTexts())
    if (InRow(row, t)) Check(t, f);
  std::cout << row.name << ": " << f.texts << " texts, " << f.insideWord << " breaks inside a word, " << f.shortLast
            << " short last lines\n";
  EXPECT_GT(f.texts, 0) << row.name << " reads no text";
  EXPECT_EQ(f.insideWord + f.shortLast, 0) << row.name << ":" << f.shown;
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, LineBreaks, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The segmenter's phrases on words the cards use: katakana words and a word
// with its kanji whole, hiragana particles and endings leaning on the word
// before them (not across a comma), and Chinese two-character words whole.
struct Segmented {
  int lang;
  const char* text;
  const char* pieces;  // the phrases, parted by "|"
};
const Segmented kSegmented[] = {
    {kJp, "ジャンプ", "ジャンプ"},
    {kJp, "アイテムを押す", "アイテムを|押す"},
    {kJp, "ひし形", "ひし形"},
    {kJp, "オレンジの矢印", "オレンジの|矢印"},
    {kJp, "次の問題を待とう。", "次の|問題を|待とう|。"},
    {kJp, "ねらい、はなす", "ねらい|、|はなす"},
    {kSc, "翻滚", "翻滚"},
    {kSc, "离开之后", "离开|之后"},
    {kTc, "離開之後翻滾", "離開|之後|翻滾"},
    {kSc, "回答1～4（A\u00a0S）作答", "回答|1～|4（|A|\u00a0|S|）|作答"},
};

std::string Phrases(int lang, const std::string& text) {
  const std::vector<size_t>& cuts = PhraseBoundaries(lang, text);
  std::string out;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) out += (k ? "|" : "") + text.substr(cuts[k], cuts[k + 1] - cuts[k]);
  return out;
}

TEST(WordBreaks, PhrasesKeepWordsWholeAndParticlesWithTheirWords) {
  for (const Segmented& s : kSegmented) EXPECT_EQ(Phrases(s.lang, s.text), s.pieces) << s.text;
}

}  // namespace
