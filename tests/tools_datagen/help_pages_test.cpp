// The help pages as a player reads them:
// - every line of every page, in every language, fits its page whole (no
//   line wider than its column, every input's name with its keys on one
//   line, the page's lines within the card) at a size read from a sofa;
// - what the pages tell of the quiz is what the quiz does: the penalty stop
//   and the arithmetic time limit they name are the quiz's own first values.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "quiz/quiz_state.h"
#include "tools/datagen/frame_art.h"

namespace {

using namespace datagen::frame;

constexpr int kLanguages = 4, kPages = 4;

// The smallest size a help page's words may take: the tutorial cards' words
// stand at about this size or larger on the same screen.
constexpr double kLegible = 16;

TEST(HelpPages, EveryLineFitsItsPageWholeAtALegibleSize) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    for (int page = 0; page < kPages; ++page) {
      SCOPED_TRACE(std::string(LangCode(lang)) + " page " + std::to_string(page + 1));
      EXPECT_TRUE(HelpPageFits(lang, page)) << "the page's lines run past its card";
      int lines = 0;
      double smallest = 1000;
      for (int line = 0; line < kHelpPageLines && HelpPageLine(lang, page, line); ++line, ++lines) {
        const TextLayout layout = HelpLineLayout(lang, page, line);
        smallest = std::min(smallest, layout.font().size);
        EXPECT_TRUE(layout.Fits()) << HelpPageLine(lang, page, line);
        EXPECT_TRUE(layout.KeysWhole()) << HelpPageLine(lang, page, line);
        EXPECT_GE(layout.font().size, kLegible) << HelpPageLine(lang, page, line);
      }
      EXPECT_GE(lines, 4);
      std::cout << LangCode(lang) << " help page " << page + 1 << ": " << lines << " lines, " << smallest << " px\n";
    }
  }
}

// Every language's page has as many lines as the English one: the screen
// page's legend entries go by number with the badges of its drawing.
TEST(HelpPages, EveryLanguageHasTheEnglishPagesLines) {
  for (int page = 0; page < kPages; ++page) {
    for (int line = 0; line < kHelpPageLines; ++line) {
      const bool english = HelpPageLine(1, page, line) != nullptr;
      for (int lang = 0; lang < kLanguages; ++lang)
        EXPECT_EQ(HelpPageLine(lang, page, line) != nullptr, english)
            << LangCode(lang) << " page " << page + 1 << " line " << line;
    }
  }
}

// The quiz page names the penalty stop with its seconds and the arithmetic
// time limit with its first choice: both as the quiz starts out.
TEST(HelpPages, TheQuizPageTellsThePenaltyAndTheTimeLimitAsTheQuizStarts) {
  static QuizState quiz;
  ResetQuizState(quiz);
  // the seconds as each language writes them after the penalty's stop
  const std::string seconds = std::to_string(quiz.penaltySeconds);
  const std::string stops[kLanguages] = {"クイズが" + seconds + "秒止まる", "stops the quiz for " + seconds + " seconds",
                                         "会停" + seconds + "秒", "會停" + seconds + "秒"};
  // "No" is the time limit's choice 0, no limit, told as the first choice
  ASSERT_EQ(quiz.arithmeticTimeLimit, 0);
  const char* const firstNo[kLanguages] = {"（はじめは「No」）", "(\"No\" at first)", "（默认“No”）", "（預設「No」）"};
  for (int lang = 0; lang < kLanguages; ++lang) {
    const std::string page = HelpPageText(lang, 1);
    EXPECT_NE(page.find(stops[lang]), std::string::npos) << LangCode(lang);
    EXPECT_NE(page.find("Penalty stop (sec)"), std::string::npos) << LangCode(lang);
    EXPECT_NE(page.find("Q(arithmetic) time limit"), std::string::npos) << LangCode(lang);
    EXPECT_NE(page.find(firstNo[lang]), std::string::npos) << LangCode(lang);
  }
}

}  // namespace
