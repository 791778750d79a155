// What the lesson's cards, the kick hint and the help pages tell the player,
// read from the words the generator paints, in all four languages:
// - the low sliding kick is told as Kick and Down pressed together (the way
//   a person's pace meets the kick's wind-up), never one after the other,
//   and no text says to hold Down for it (Down held first only crouches);
// - an input's name and its keys in brackets ("Kick (G / pad 5)") stay on one
//   line of the picture, however the words wrap;
// - help page 2 says how a digit is keyed in: each answer key stands for a
//   group of digits, with an example of two digits from one key's group.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/datagen/frame_art.h"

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

std::string NoBreakAsSpace(std::string s) {
  for (size_t at = s.find("\u00a0"); at != std::string::npos; at = s.find("\u00a0")) s.replace(at, 2, " ");
  return s;
}

// Every text of one language that could tell the player a move.
std::vector<std::string> TextsOf(int lang) {
  std::vector<std::string> texts;
  for (int step = 1; step <= 48; ++step) texts.push_back(TutorialCardText(lang, step));
  texts.push_back(KickHintText(lang, 0));
  texts.push_back(KickHintText(lang, 1));
  for (int page = 0; page < 4; ++page)
    for (int line = 0; line < 6 && HelpPageLine(lang, page, line); ++line) texts.push_back(HelpPageLine(lang, page, line));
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

// An input's name with its default keys, as the texts give them.
const char* const kKeyNames[kLanguages][4] = {
    {"キック（G／パッド5）", "アイテム（スペース／パッド6）", "スタート（Enter／パッド7）", "回答1〜4（A S D F／パッド2 1 4 3）"},
    {"Kick (G / pad 5)", "Item (Space / pad 6)", "Start (Enter / pad 7)", "Answer 1-4 (A S D F / pad 2 1 4 3)"},
    {"踢击（G／手柄5）", "道具（空格／手柄6）", "开始（Enter／手柄7）", "回答1～4（A S D F／手柄2 1 4 3）"},
    {"踢擊（G／手把5）", "道具（空白鍵／手把6）", "開始（Enter／手把7）", "回答1～4（A S D F／手把2 1 4 3）"},
};

// Checks that each name-and-keys phrase of the text lies whole in one line.
void ExpectKeysWhole(int lang, const std::string& where, const std::string& text, const std::vector<std::string>& lines,
                     int* seen) {
  const std::string flat = NoBreakAsSpace(text);
  for (const char* phrase : kKeyNames[lang]) {
    if (flat.find(phrase) == std::string::npos) continue;
    ++*seen;
    bool whole = false;
    std::string shown;
    for (const std::string& line : lines) {
      whole = whole || NoBreakAsSpace(line).find(phrase) != std::string::npos;
      shown += "[" + line + "] ";
    }
    EXPECT_TRUE(whole) << kLangNames[lang] << " " << where << ": \"" << phrase << "\" is cut: " << shown;
  }
}

TEST(TutorialWords, AnInputsNameAndItsKeysStayOnOneLineOfTheCardsAndHelpPages) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  cairo_t* cr = cairo_create(surface);
  for (int lang = 0; lang < kLanguages; ++lang) {
    int seen = 0;
    for (int step = 1; step <= 48; ++step) {
      ExpectKeysWhole(lang, "card " + std::to_string(step), TutorialCardText(lang, step),
                      TutorialCardLayout(cr, lang, step), &seen);
    }
    for (int page = 0; page < 4; ++page) {
      for (int line = 0; line < 6 && HelpPageLine(lang, page, line); ++line) {
        ExpectKeysWhole(lang, "help page slot " + std::to_string(page) + " line " + std::to_string(line),
                        HelpPageLine(lang, page, line), HelpLineLayout(cr, lang, page, line), &seen);
      }
    }
    EXPECT_GE(seen, 20) << kLangNames[lang] << ": the phrases are found in the texts";
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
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
    for (int line = 0; line < 6 && HelpPageLine(lang, 1, line); ++line) page += NoBreakAsSpace(HelpPageLine(lang, 1, line));
    for (const char* g : groups[lang]) EXPECT_NE(page.find(g), std::string::npos) << kLangNames[lang] << ": " << g;
    EXPECT_NE(page.find(example[lang]), std::string::npos) << kLangNames[lang];
    // each line is a whole sentence: none ends in a comma that the next line finishes
    for (int line = 0; line < 6 && HelpPageLine(lang, 1, line); ++line) {
      const std::string text = HelpPageLine(lang, 1, line);
      for (const char* comma : {",", "，", "、"}) EXPECT_FALSE(text.ends_with(comma)) << text;
    }
  }
}


// Chinese and Japanese lines break between any two characters, but a closing
// mark never starts a line, and a full-width one never stands past the line's
// width: the character it closes goes down with it.
const char* const kClosingMarks[] = {"、", "。", "，", "！", "？", "：", "」", "）"};

bool StartsWithClosingMark(const std::string& line) {
  for (const char* mark : kClosingMarks)
    if (line.rfind(mark, 0) == 0) return true;
  return false;
}

TEST(TutorialWords, NoLineOfTheCardsOrHelpPagesStartsWithAClosingMark) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  cairo_t* cr = cairo_create(surface);
  for (int lang = 0; lang < kLanguages; ++lang) {
    std::vector<std::vector<std::string>> layouts;
    for (int step = 1; step <= 48; ++step) layouts.push_back(TutorialCardLayout(cr, lang, step));
    for (int page = 0; page < 4; ++page)
      for (int line = 0; line < 6 && HelpPageLine(lang, page, line); ++line)
        layouts.push_back(HelpLineLayout(cr, lang, page, line));
    for (const std::vector<std::string>& lines : layouts)
      for (const std::string& line : lines) EXPECT_FALSE(StartsWithClosingMark(line)) << kLangNames[lang] << ": [" << line << "]";
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(TutorialWords, AFullWidthClosingMarkNeverStandsPastTheLinesWidth) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  cairo_t* cr = cairo_create(surface);
  const struct {
    int lang;
    const char* text;
  } cases[] = {
      {3, "連擊：按住後方向向後翻滾，立刻再按住↑和踢擊一直按住，直到卡片翻頁。"},
      {2, "转身后只松开↑，后方向（现在是前方）和踢击一直按住，直到卡片翻页。"},
      {0, "ふりむいたら↑だけはなして、後ろ（今は前）とキックはカードがかわるまで押しっぱなし！"},
  };
  for (const auto& c : cases) {
    SelectFont(cr, c.lang, 26, true);
    for (double width = 150; width <= 420; width += 7) {
      for (const std::string& line : WrapText(cr, c.text, width)) {
        EXPECT_LE(TextWidth(cr, line), width) << kLangNames[c.lang] << " at " << width << ": [" << line << "]";
        EXPECT_FALSE(StartsWithClosingMark(line)) << kLangNames[c.lang] << " at " << width << ": [" << line << "]";
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace
