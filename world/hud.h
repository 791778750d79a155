// The HUD: gauges, counters, markers and panels of the stage, and the sway
// offset that every screen-space overlay of the stage follows.
#pragma once

#include "world/hud_counters.h"

extern int gCamOfsX;  // HUD sway: added to every HUD, caption, tally and pop-up position
extern int gCamOfsY;
extern int gHudEasedX, gHudEasedY;  // the camera as the HUD lags behind it
extern int gMoneyHighlight;         // ticks the stage HUD still shows the bank money
extern int gHudDivider;             // 0..2: the distance markers recompute on one tick in three

// A distance marker: an arrow and a distance pointing at something far away.
struct DistanceMarker {
  int dx = 0;        // the target's x minus the player's, wrapped into half a world
  int count = 0;     // 0..10: consecutive far (climbing) or near (falling) ticks
  double alpha = 1.0;
};
extern DistanceMarker gBaseMarker, gItemMarker;  // the crowd building, the thrown held item
extern int gBaseDistance, gItemDistance;

// The results tally's values that the HUD shows and resets.
extern int gPercentShown;  // the loadout's score percentage as shown
extern int gResultFrame;   // ticks of the results scene
extern int gResultRank;    // place won, -1 none

// Digit sets of folder 400.
enum HudDigitSet { HUD_DIGITS_FULL = 0, HUD_DIGITS_SMALL = 1, HUD_DIGITS_TINY = 2, HUD_DIGITS_LARGE = 3 };
// Image of one digit (0..9) of a set, loading the HUD's images on first use; -1 outside the sets.
int GetHudDigitImage(int set, int digit);

// The number displays, built on the first call of UpdateHud.
enum HudCounterId {
  HUD_WAVE,
  HUD_CARRIED_COINS,
  HUD_BANK_MONEY,
  HUD_SCORE,
  HUD_BEST_SCORE,
  HUD_HIT_POINTS,
  HUD_POWER,
  HUD_HEAL_RESERVE,
  HUD_HEAL_RESERVE_CAP,
  HUD_PERCENT,
  HUD_CLOCK_MINUTES,
  HUD_CLOCK_SECONDS,
  HUD_LAPS,
  HUD_STAGE_RIGHT,
  HUD_RUN_RIGHT,
  HUD_STAGE_ASKED,
  HUD_RUN_ASKED,
  HUD_STAGE_RIGHT_PCT,
  HUD_RUN_RIGHT_PCT,
  HUD_BASE_DISTANCE,
  HUD_ITEM_DISTANCE,
  HUD_COUNTER_COUNT
};
extern HudCounter gHudCounters[HUD_COUNTER_COUNT];

// 0 one tick; -1 reset for a new stage; -2 re-anchor the sway; -3 clear the
// stage clock; -10 highlight the bank money; -11 place the panels for the language.
void UpdateHud(int command);
enum HudCommand : int {
  HUD_TICK = 0,
  HUD_RESET_STAGE = -1,
  HUD_REANCHOR_SWAY = -2,
  HUD_CLEAR_STAGE_CLOCK = -3,
  HUD_HIGHLIGHT_MONEY = -10,
  HUD_PLACE_PANELS = -11,
};
// One tick of a distance marker: far while the distance is above 100; the
// recompute happens only when recompute is set. Returns 1 when it is visible.
int StepDistanceMarker(DistanceMarker& marker, int& distance, int dx, bool recompute, bool forceNear);
// Draws a visible marker: its distance counter at the marker's alpha and the
// arrow at (centre, y), pointing toward the target.
void DrawDistanceMarker(DistanceMarker& marker, HudCounter& counter, int arrow, double y);
