// The results tally run on its own, as the results scene runs it, over the
// linked data tree: the score, the coins, the dolls, the laps and the penalty
// start at 0, the bank at 500, the date is fixed, and the high-score table
// and the achievements are put back as they were after each test.
#pragma once

#include <gtest/gtest.h>

#include "common/scratch_fixtures.h"
#include "core/records_state.h"
#include "core/score_state.h"
#include "core/sound_effects.h"
#include "frame/records.h"
#include "kit/kit.h"
#include "world/hud.h"
#include "world/results_tally.h"

class ResultsTallyTest : public LinkedDataTest {
 protected:
  int savedTable[kHighScoreCount * kHighScoreRecordInts];
  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < kHighScoreCount * kHighScoreRecordInts; ++i) savedTable[i] = gHighScoreBlock[i];
    for (int& a : gAchievements) a = 0;
    gSoundFirstCall = 0;
    gDrawThisFrame = 0;
    gScreenCenterX = 960;
    gScore = gCarriedCoins = gDollsKnockedOver = gLapCount = 0;
    gScorePenaltyPct = 0;
    gMoney = 500;
    KitSetFixedDate(2026, 12, 14);
  }
  void TearDown() override {
    for (int i = 0; i < kHighScoreCount * kHighScoreRecordInts; ++i) gHighScoreBlock[i] = savedTable[i];
    for (int& a : gAchievements) a = 0;
    gScore = gCarriedCoins = gDollsKnockedOver = gLapCount = 0;
    gScorePenaltyPct = 0;
    gContinueGame = 0;
    KitSetFixedDate(0, 0, 0);
    LinkedDataTest::TearDown();
  }
  // Runs the whole tally, frames 0..80.
  static void RunTally() {
    gResultFrame = 0;
    for (int f = 0; f <= 80; ++f) UpdateResultsTally();
  }
};
