// The results tally of scene 11: tick by tick it takes the stage's score (cut
// or raised by the loadout's percentage), the coins still carried, the dolls
// knocked over and the laps run, enters the score into the high scores, sets
// the result achievements and pays the award into the bank money.
#pragma once
#include "core/score_state.h"

#include "world/hud_counters.h"

extern int gTallyPercent;
extern int gTallyCoins;
extern int gTallyScoreTenth;
extern int gTallyDolls;
extern int gTallyLaps;
extern int gTallyMultiplier;  // 1 after a clear, 0 after a knock-down
extern int gTallyAward;

enum TallyDisplay {
  TALLY_PERCENT,
  TALLY_SCORE,
  TALLY_COINS,
  TALLY_SCORE_TENTH,
  TALLY_DOLLS,
  TALLY_LAPS,
  TALLY_MULTIPLIER,
  TALLY_AWARD,
  TALLY_DISPLAY_COUNT
};
extern HudCounter gTallyDisplays[TALLY_DISPLAY_COUNT];

// The step that falls on gResultFrame (values only, no drawing).
void RunResultStep(int frame);
// One tick of the results: the headings, the step of this frame, the HUD's
// counters of the scene, the tally displays and the place badge; then
// gResultFrame + 1. Run by the HUD in scene 11.
void UpdateResultsTally();
