// What help page 4 tells of the results is what the results tally does: its
// worked example of the score penalty (30 % of 168 taken off leaves 117) is
// the tally's own, and a knock-out's results pay nothing, show the multiplier
// as 00 and keep none of the coins carried, as the page says, while the coins
// already banked stay.
#include <gtest/gtest.h>

#include <string>

#include "actors/actor_damage.h"
#include "actors/round_director.h"
#include "common/scratch_fixtures.h"
#include "core/frame_pacing.h"
#include "core/records_state.h"
#include "core/score_state.h"
#include "core/sound_effects.h"
#include "frame/records.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "tools/datagen/frame_art.h"
#include "world/hud.h"
#include "world/results_tally_fixture.h"

namespace {

using datagen::frame::HelpPageText;
using datagen::frame::LangCode;

constexpr int kLanguages = 4, kResultsPage = 3;

using HelpResultsWords = ResultsTallyTest;

TEST_F(HelpResultsWords, ThePenaltyExampleIsTheTallys) {
  gContinueGame = 1;
  gScorePenaltyPct = 30;
  gScore = 168;
  RunTally();
  EXPECT_EQ(gTallyPercent, 30);
  ASSERT_EQ(gLastScore, 117);
  for (int lang = 0; lang < kLanguages; ++lang) {
    const std::string page = HelpPageText(lang, kResultsPage);
    EXPECT_NE(page.find("30"), std::string::npos) << LangCode(lang);
    EXPECT_NE(page.find("168"), std::string::npos) << LangCode(lang);
    EXPECT_NE(page.find(std::to_string(gLastScore)), std::string::npos) << LangCode(lang);
  }
}

TEST_F(HelpResultsWords, AKnockOutPaysNothingAndLosesTheCoinsCarried) {
  // the results after a knock-down: the continue switch is off
  gContinueGame = 0;
  gScore = 900;
  gCarriedCoins = 120;
  gLapCount = 2;
  RunTally();
  EXPECT_EQ(gTallyMultiplier, 0);
  EXPECT_EQ(gTallyAward, 0);
  EXPECT_EQ(gCarriedCoins, 0) << "the coins carried are gone";
  EXPECT_EQ(gMoney, 500) << "the banked coins stay as they were";
  // the page names the multiplier as the board shows it, two digits
  const char* const multiplier[kLanguages] = {"倍率00", "Multiplier 00", "倍率00", "倍率00"};
  for (int lang = 0; lang < kLanguages; ++lang)
    EXPECT_NE(HelpPageText(lang, kResultsPage).find(multiplier[lang]), std::string::npos) << LangCode(lang);
}

}  // namespace
