// What the lesson's cards, the kick hint and the help pages tell the player,
// read from the words the generator paints, in all four languages:
// - the low sliding kick is told as Kick and Down pressed together (the way
//   a person's pace meets the kick's wind-up), never one after the other,
//   and no text says to hold Down for it (Down held first only crouches);
// - no card leaves a short line before a key list in mid-sentence;
// - help page 2 says how a digit is keyed in: each answer key stands for a
//   group of digits, with an example of two digits from one key's group;
// - every text of the pictures, as its painter draws it, breaks into lines by
//   the strict rules of Chinese and Japanese typesetting and stays within its
//   width, starts no line with an arrow parted from its verb ("↓。"), and
//   keeps each input's name with its keys in brackets ("Kick (G / pad 5)")
//   on one line; at any other width it stands past the width only
//   as one piece no break may part.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/datagen/frame_art.h"
#include "tools/datagen/word_breaks.h"
#include "picture_texts.h"

namespace {

using namespace datagen::frame;

constexpr int kLanguages = 4;
const char* const kLangNames[kLanguages] = {"jp", "en", "kt", "ht"};

// The words that name the kick input and the low sliding kick, per language.
const char* const kKickName[kLanguages] = {"キック", "Kick", "踢击", "踢擊"};
const char* const kSlidingKick[kLanguages] = {"スライディングキック", "sliding kick", "滑步低踢", "滑步低踢"};
const char* const kDown = "↓";

// Ways of telling the kick with Down held first, which only crouches.
const char* const kDownFirst[] = {"↓を押しながら", "hold ↓ and", "With ↓ held", "↓ held", "按住↓", "↓ +", "↓＋",
                                  "↓ and press", "↓再按"};

// The words as a reader sees them: a no-break space as a space, and without
// the word joiners that keep a word on one line.
std::string NoBreakAsSpace(std::string s) {
  for (size_t at = s.find("\u00a0"); at != std::string::npos; at = s.find("\u00a0")) s.replace(at, 2, " ");
  for (size_t at = s.find("\u2060"); at != std::string::npos; at = s.find("\u2060")) s.erase(at, 3);
  return s;
}

// The words of one language's tutorial cards and help pages' lines.
std::vector<std::string> CardAndHelpTexts(int lang) {
  std::vector<std::string> texts;
  for (int step = 1; step <= 48; ++step) texts.push_back(TutorialCardText(lang, step));
  for (int page = 0; page < 4; ++page)
    for (int line = 0; line < kHelpPageLines && HelpPageLine(lang, page, line); ++line) texts.push_back(HelpPageLine(lang, page, line));
  return texts;
}

// Every text of one language that could tell the player a move: the cards,
// the kick hint and the help pages.
std::vector<std::string> TextsOf(int lang) {
  std::vector<std::string> texts = CardAndHelpTexts(lang);
  texts.push_back(KickHintText(lang, 0));
  texts.push_back(KickHintText(lang, 1));
  return texts;
}

// The words for pressing the two keys together, and ways of telling the kick
// as one key after the other, which a person's pace misses (Down counts only
// within the kick's wind-up).
const char* const kTogether[kLanguages] = {"同時", "together", "同时", "同時"};
const char* const kOneAfterTheOther[kLanguages][5] = {
    {"すぐ", "→", "押したら", "ふりあげ", nullptr},
    {"then ↓", "right after", "at once", "swings back", "after it"},
    {"立刻", "再按", "→", "先按", "之后"},
    {"立刻", "再按", "→", "先按", "之後"},
};

TEST(TutorialWords, TheLowSlidingKickIsToldAsKickAndDownTogetherInEveryLanguage) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    int told = 0;
    for (const std::string& raw : TextsOf(lang)) {
      const std::string text = NoBreakAsSpace(raw);
      // (holding Down is right for the low moves, the item put down or called
      // back from a crouch among them; only for the sliding kick is it wrong)
      const bool kickText = text.find(kSlidingKick[lang]) != std::string::npos || raw == KickHintText(lang, 1);
      if (!kickText) continue;
      for (const char* wrong : kDownFirst)
        EXPECT_EQ(text.find(wrong), std::string::npos) << kLangNames[lang] << ": \"" << text << "\" tells Down first";
      // A text that tells the sliding kick with its keys says to press Kick and Down together.
      if (text.find(kDown) == std::string::npos) continue;
      ++told;
      EXPECT_NE(text.find(kKickName[lang]), std::string::npos) << kLangNames[lang] << ": \"" << text << "\"";
      EXPECT_NE(text.find(kTogether[lang]), std::string::npos) << kLangNames[lang] << ": \"" << text << "\" is not told together";
      for (const char* then : kOneAfterTheOther[lang]) {
        if (then == nullptr) break;
        EXPECT_EQ(text.find(then), std::string::npos)
            << kLangNames[lang] << ": \"" << text << "\" tells the keys one after the other (\"" << then << "\")";
      }
    }
    EXPECT_GE(told, 3) << kLangNames[lang] << ": card 2, the hint's input line and help page 1 tell the kick with its keys";
  }
}

// Help page 2 says that one answer key stands for its whole group of digits:
// each group is named with its digits, and the example keys a number whose
// digits are found with Answer 1 and Answer 2 (25: 2 is in 1-3, 5 in 4-6).
TEST(TutorialWords, HelpPageTwoSaysEachAnswerKeyStandsForAGroupOfDigits) {
  const char* const groups[kLanguages][4] = {
      {"回答1は1・2・3", "回答2は4・5・6", "回答3は7・8・9", "回答4は0"},
      {"Answer 1 is 1, 2 or 3", "Answer 2 is 4, 5 or 6", "Answer 3 is 7, 8 or 9", "Answer 4 is 0"},
      {"回答1是1、2或3", "回答2是4、5或6", "回答3是7、8或9", "回答4是0"},
      {"回答1是1、2或3", "回答2是4、5或6", "回答3是7、8或9", "回答4是0"},
  };
  const char* const example[kLanguages] = {"25なら回答1、次に回答2", "for 25, Answer 1, then Answer 2",
                                           "25就先按回答1，再按回答2", "25就先按回答1，再按回答2"};
  for (int lang = 0; lang < kLanguages; ++lang) {
    std::string page;
    for (int line = 0; line < kHelpPageLines && HelpPageLine(lang, 1, line); ++line) page += NoBreakAsSpace(HelpPageLine(lang, 1, line));
    for (const char* g : groups[lang]) EXPECT_NE(page.find(g), std::string::npos) << kLangNames[lang] << ": " << g;
    EXPECT_NE(page.find(example[lang]), std::string::npos) << kLangNames[lang];
    // each line is a whole sentence: none ends in a comma that the next line finishes
    for (int line = 0; line < kHelpPageLines && HelpPageLine(lang, 1, line); ++line) {
      const std::string text = HelpPageLine(lang, 1, line);
      for (const char* comma : {",", "，", "、"}) EXPECT_FALSE(text.ends_with(comma)) << text;
    }
  }
}

// No card strands a few words on a line of their own before an input's name
// with its keys in mid-sentence ("Click here or press" over "Start (Enter /
// pad 7)"): the line before a key list that opens a line ends a sentence or
// fills three quarters of the width.
TEST(TutorialWords, NoCardLeavesAShortLineBeforeAKeyList) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    for (int step = 1; step <= 48; ++step) {
      const TextLayout layout = TutorialCardLayout(lang, step);
      std::string lines;
      for (const std::string& line : layout.Lines()) lines += "\n  " + NoBreakAsSpace(line);
      EXPECT_FALSE(layout.ShortLineBeforeKeys(0.75)) << kLangNames[lang] << " card " << step << ":" << lines;
    }
  }
}


// ---- line breaking ----

// Card 8 moves on by itself 800 ticks (12.8 s) after it comes up. A new
// player reads it first (4 English words or 8 Japanese or Chinese characters
// a second) and then needs a moment to read the question and key the answer:
// the words must leave that moment, in every language.
TEST(TutorialWords, CardEightIsReadInTimeToAnswerBeforeItMovesOn) {
  constexpr double kCardStays = 800 * 0.016, kToAnswer = 2.5;
  for (int lang : {kJp, kEn, kSc, kTc}) {
    const std::string words = TutorialCardText(lang, 8);
    double seconds = 0;
    if (lang == kEn) {
      int count = 0;
      bool counted = false;
      for (unsigned char c : words) {
        if (c == ' ') counted = false;
        else if (!counted && std::isalnum(c) != 0) counted = true, ++count;
      }
      seconds = count / 4.0;
    } else {
      seconds = VisibleChars(words) / 8.0;
    }
    EXPECT_LE(seconds + kToAnswer, kCardStays) << "language " << lang << ": card 8 takes " << seconds
                                               << " s to read:\n" << words;
  }
}

using picture_texts::PictureText;
using picture_texts::PictureTexts;

std::string FirstChar(const std::string& s) {
  if (s.empty()) return s;
  const unsigned char c = static_cast<unsigned char>(s[0]);
  return s.substr(0, c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4);
}

// What a line may not start with under the strict rules: closing brackets
// and punctuation, small kana, the long-vowel mark and the iteration marks.
const std::set<std::string>& NoLineStart() {
  static const std::set<std::string> marks = [] {
    std::set<std::string> m;
    for (const char* group : {"）」』】〕〉》、。，．！？：；", "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ",
                              "ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ", "ー々ゝゞヽヾ", "),.!?:;"}) {
      for (std::string rest = group; !rest.empty();) {
        const std::string c = FirstChar(rest);
        m.insert(c);
        rest.erase(0, c.size());
      }
    }
    return m;
  }();
  return marks;
}

bool EndsWithAny(const std::string& s, std::initializer_list<const char*> ends) {
  for (const char* e : ends)
    if (s.ends_with(e)) return true;
  return false;
}

// Where each input's name with its keys lies in the text: every key list in
// brackets (keys and pad buttons parted by a slash) must lie inside one, or
// the layout would not know to keep it whole.
std::vector<std::pair<size_t, size_t>> KeyNames(int lang, const std::string& text, std::string* unknown) {
  std::vector<std::pair<size_t, size_t>> names;
  for (int k = 0; k < kInputCount; ++k) {
    const std::string name = InputNameWithKeys(lang, k);
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
      names.emplace_back(at, at + name.size());
  }
  for (const auto& [open, close, slash] : {std::tuple{"(", ")", "/"}, std::tuple{"（", "）", "／"}}) {
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      const size_t end = text.find(close, at);
      if (end == std::string::npos || text.substr(at, end - at).find(slash) == std::string::npos) continue;
      bool known = false;
      for (const auto& [b, e] : names) known = known || (b <= at && end < e);
      if (!known) *unknown += text.substr(at, end + std::string(close).size() - at) + " ";
    }
  }
  return names;
}

// The line each byte of the text falls on, found by matching the lines back
// into the text in order.
std::vector<int> LineOfEachByte(const std::string& text, const std::vector<std::string>& lines) {
  std::vector<int> line(text.size(), -1);
  size_t at = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t found = text.find(lines[i], at);
    if (found == std::string::npos) return {};
    for (size_t b = found; b < found + lines[i].size(); ++b) line[b] = int(i);
    at = found + lines[i].size();
  }
  return line;
}

// The fonts the layouts loaded are let go when the tests end, as the
// generator lets them go after its last picture, so the leak checker finds
// none of them.
class ReleaseFontsAtTheEnd : public testing::Environment {
 public:
  void TearDown() override { ReleaseTextFonts(); }
};
const testing::Environment* const kReleaseFonts = testing::AddGlobalTestEnvironment(new ReleaseFontsAtTheEnd);

// The rules of line breaking, each finding its fault in line i of a text
// ("" when there is none). Those that hold at any width hold wherever the
// layout breaks; the others hold at the sizes and widths the painters choose.
struct Rule {
  const char* name;
  bool atAnyWidth;
  std::string (*fault)(const DrawnText& t, size_t i);
};
const Rule kRules[] = {
    {"keeps within its width", false,
     [](const DrawnText& t, size_t i) -> std::string {
       return t.limit > 0 && t.widths[i] > t.limit + 0.01
                  ? std::to_string(t.widths[i]) + " px of " + std::to_string(t.limit)
                  : "";
     }},
    {"stands past its width only as one piece no break may part", true,
     [](const DrawnText& t, size_t i) -> std::string {
       if (t.limit <= 0 || t.widths[i] <= t.limit + 0.01) return "";
       // The line laid out alone at the narrowest width keeps to one line
       // only if the rules allow no break in it (a word, an input's name with
       // its keys, a joined run, with the marks that may not start a line).
       const TextLayout alone(t.font, t.lines[i], 1);
       return alone.LineCount() > 1 ? std::to_string(t.widths[i]) + " px of " + std::to_string(t.limit) +
                                          ", though it may break after \"" + alone.Line(0) + "\""
                                    : "";
     }},
    {"starts with no closing mark, small kana, long-vowel or iteration mark", true,
     [](const DrawnText& t, size_t i) -> std::string {
       const std::string first = FirstChar(t.lines[i]);
       return i > 0 && NoLineStart().count(first) ? "starts with " + first : "";
     }},
    {"starts with no arrow that closes a clause in Chinese and Japanese", false,
     [](const DrawnText& t, size_t i) -> std::string {
       // An arrow named as the key to press ("然后按住↓。") belongs with its
       // verb: a line that starts with the arrow and the mark that closes
       // its clause has parted the two.
       if (t.font.lang == kEn || i == 0) return "";
       std::string rest = t.lines[i];
       const std::string first = FirstChar(rest);
       if (first != "←" && first != "↑" && first != "→" && first != "↓") return "";
       rest.erase(0, first.size());
       while (rest.starts_with("\u2060")) rest.erase(0, 3);
       const std::string next = FirstChar(rest);
       return NoLineStart().count(next) ? "starts with " + first + next : "";
     }},
    {"ends with no opening bracket", true,
     [](const DrawnText& t, size_t i) -> std::string {
       const bool open = EndsWithAny(t.lines[i], {"（", "「", "『", "【", "〔", "〈", "《", "("});
       return i + 1 < t.lines.size() && open ? "ends with an opening bracket" : "";
     }},
    {"breaks at no no-break space or word joiner", true,
     [](const DrawnText& t, size_t i) -> std::string {
       const std::string& line = t.lines[i];
       const bool joined = (i + 1 < t.lines.size() && EndsWithAny(line, {"\u00a0", "\u2060"})) ||
                           (i > 0 && (line.starts_with("\u00a0") || line.starts_with("\u2060")));
       return joined ? "a joined pair is parted" : "";
     }},
    {"parts no digit from what follows it in Chinese and Japanese", false,
     [](const DrawnText& t, size_t i) -> std::string {
       if (t.font.lang == kEn || i + 1 >= t.lines.size() || t.lines[i].empty()) return "";
       const std::string& line = t.lines[i];
       const bool digit = (line.back() >= '0' && line.back() <= '9') ||
                          EndsWithAny(line, {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"});
       return digit ? "the digit is parted from " + FirstChar(t.lines[i + 1]) : "";
     }},
    {"holds every input's name with its keys whole", true,
     [](const DrawnText& t, size_t i) -> std::string {
       if (i > 0) return "";  // once per text
       std::string unknown;
       const auto names = KeyNames(t.font.lang, t.text, &unknown);
       if (!unknown.empty()) return "key lists written unlike the input names: " + unknown;
       const std::vector<int> lineOf = LineOfEachByte(t.text, t.lines);
       if (lineOf.empty()) return "its lines are not the text's";
       for (const auto& [b, e] : names)
         if (lineOf[b] != lineOf[e - 1] || !t.keysWhole) return t.text.substr(b, e - b) + " is cut";
       return "";
     }},
};

void ExpectRules(const std::string& where, const DrawnText& t, bool anyWidth) {
  std::string shown;
  for (const std::string& line : t.lines) shown += "[" + line + "] ";
  for (size_t i = 0; i < t.lines.size(); ++i)
    for (const Rule& rule : kRules) {
      if (anyWidth && !rule.atAnyWidth) continue;
      EXPECT_EQ(rule.fault(t, i), "") << where << " " << kLangNames[t.font.lang] << " at " << t.font.size
                                      << " px, line " << i + 1 << " " << rule.name << ": " << shown;
    }
}

// Each input's name with its default keys, as the texts give them (no-break
// spaces read as spaces): the arrows, Kick, Item, Start and Answer 1-4.
const char* const kKeyNames[kLanguages][kInputCount] = {
    {"← → ↑ ↓（矢印キー／パッドの方向）", "キック（G／パッド5）", "アイテム（スペース／パッド6）", "スタート（Enter／パッド7）",
     "回答1〜4（A S D F／パッド2 1 4 3）"},
    {"← → ↑ ↓ (arrow keys / pad directions)", "Kick (G / pad 5)", "Item (Space / pad 6)", "Start (Enter / pad 7)",
     "Answer 1-4 (A S D F / pad 2 1 4 3)"},
    {"← → ↑ ↓（方向键／手柄方向）", "踢击（G／手柄5）", "道具（空格／手柄6）", "开始（Enter／手柄7）", "回答1～4（A S D F／手柄2 1 4 3）"},
    {"← → ↑ ↓（方向鍵／手把方向）", "踢擊（G／手把5）", "道具（空白鍵／手把6）", "開始（Enter／手把7）", "回答1～4（A S D F／手把2 1 4 3）"},
};

// Every text of the pictures, in every language at the size and width its
// painter sets it in, against each rule of line breaking. The names the rule
// of names with keys holds whole are the inputs' default keys, and the cards
// and help pages give them often enough for the rule to hold something.
TEST(TextLayout, EveryTextOfThePicturesBreaksByTheStrictRulesWithinItsWidth) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    for (int k = 0; k < kInputCount; ++k)
      EXPECT_EQ(NoBreakAsSpace(InputNameWithKeys(lang, k)), kKeyNames[lang][k]) << kLangNames[lang] << " input " << k;
    // (the arrows, named with their keys once, are left out of the count as
    // the cards give them alone)
    int named = 0;
    for (const std::string& text : CardAndHelpTexts(lang))
      for (int k = 1; k < kInputCount; ++k) named += NoBreakAsSpace(text).find(kKeyNames[lang][k]) != std::string::npos;
    EXPECT_GE(named, 20) << kLangNames[lang] << ": the names with keys are found in the cards and help pages";
  }
  std::set<std::string> drawn[kLanguages];
  for (const PictureText& t : PictureTexts()) {
    drawn[t.drawn.font.lang].insert(t.drawn.text);
    ExpectRules(t.where, t.drawn, false);
  }
  // every card, hint, help line and menu label is among the texts read
  for (int lang = 0; lang < kLanguages; ++lang) {
    std::vector<std::string> expected = TextsOf(lang);
    for (int k = 0; k < 12; ++k) expected.push_back(MenuLabel(lang, k));
    for (const std::string& text : expected) EXPECT_EQ(drawn[lang].count(text), 1u) << kLangNames[lang] << ": " << text;
  }
}

// The cards' and help pages' words at any width from a narrow column to a
// wide card: wherever the lines break, no break goes against the rules, no
// input's name with its keys is cut, and a line stands past the width only
// where no break may part it. Chinese and Japanese lines break between most
// two characters, so a full-width closing mark, which may not start a line,
// never stands past the line's end: the character before it goes down with it.
TEST(TextLayout, AtAnyWidthNoBreakGoesAgainstTheRules) {
  for (int lang = 0; lang < kLanguages; ++lang)
    for (const std::string& text : TextsOf(lang))
      for (double width = 150; width <= 420; width += 5)
        ExpectRules("at " + std::to_string(int(width)) + " px", AsDrawn(TextLayout({lang, 26, true}, text, width)), true);
}

}  // namespace
