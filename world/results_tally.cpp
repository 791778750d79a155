// The results tally. The steps fire on their exact frame numbers only, so each
// value arrives once, one after another, and swells in its own display; the
// award is worked out last from the values already shown and paid once.
#include "world/results_tally.h"

#include <algorithm>
#include <cstdlib>

#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/localized_images.h"
#include "core/records_state.h"
#include "core/score_state.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/player_object.h"
#include "actors/actor_damage.h"
#include "actors/round_director.h"
#include "world/hud.h"

// Turns a finished stage's counters into a timed row of results and pays the award.
// UpdateResultsTally runs once a tick and hands gResultFrame to RunResultStep, which moves the
// stage's globals into the tally values. The displays hold pointers to those values, so a step
// only has to write a number for its counter to pick it up. Step 70 reads what steps 20 to 60
// stored, so the frame count must pass through them in order. Sources such as gScore and
// gCarriedCoins are zeroed once they have been taken.
int gTallyPercent = 0;
int gTallyCoins = 0;
int gTallyScoreTenth = 0;
int gTallyDolls = 0;
int gTallyLaps = 0;
int gTallyMultiplier = 0;
int gTallyAward = 0;
HudCounter gTallyDisplays[TALLY_DISPLAY_COUNT];

namespace {

constexpr int kPlaceSound = 28;
constexpr int kBadgeFrame = 60;
constexpr int kBadgeGroup = 26;

bool gDisplaysBuilt = false;

struct DisplayRow {
  const int* value;
  HudDigitSet set;
  double y;
};
// Rows stand in the order of TallyDisplay, because BuildDisplays fills gTallyDisplays by row
// number while UpdateResultsTally picks displays by enum name.
constexpr DisplayRow kRows[TALLY_DISPLAY_COUNT] = {
    {&gTallyPercent, HUD_DIGITS_TINY, 293},   {&gLastScore, HUD_DIGITS_FULL, 417},
    {&gTallyCoins, HUD_DIGITS_TINY, 540},     {&gTallyScoreTenth, HUD_DIGITS_TINY, 595},
    {&gTallyDolls, HUD_DIGITS_SMALL, 671},    {&gTallyLaps, HUD_DIGITS_SMALL, 736},
    {&gTallyMultiplier, HUD_DIGITS_TINY, 810}, {&gTallyAward, HUD_DIGITS_LARGE, 910},
};

// Runs once, on first use, and fixes posX from the gScreenCenterX of that moment. The size of
// digit 0 serves for the whole set and stays 0 when that image has no valid handle.
void BuildDisplays() {
  gDisplaysBuilt = true;
  for (int i = 0; i < TALLY_DISPLAY_COUNT; ++i) {
    HudCounter& c = gTallyDisplays[i];
    for (int k = 0; k < 10; ++k) c.digitImages[k] = GetHudDigitImage(kRows[i].set, k);
    c.digitWidth = c.digitHeight = 0;
    if (c.digitImages[0] > 0) GetGraphSize(c.digitImages[0], &c.digitWidth, &c.digitHeight);
    c.watched = kRows[i].value;
    c.minDigits = 2;
    c.holdTicks = 50.0;
    c.posX = gScreenCenterX;
    c.posY = kRows[i].y;
    c.bend = 0.0003 * kRows[i].y;
    c.lastWatched = c.shownValue = *kRows[i].value;
    c.popTicks = 0;
    c.countStep = 0;
    c.displayScale = 1.0;
  }
}

void SetAchievement(int i) { gAchievements[i] = 1; }

void Draw(int image, double x, double y, double ax, double ay) {
  DrawRotaGraph2F(static_cast<float>(x + gCamOfsX), static_cast<float>(y + gCamOfsY), static_cast<float>(ax),
                  static_cast<float>(ay), 1.0, 0.0, image, TRUE);
}

}  // namespace

void RunResultStep(int frame) {
  if (!gDisplaysBuilt) BuildDisplays();
  switch (frame) {
    case 0:
      gTallyPercent = gLastScore = gTallyCoins = gTallyScoreTenth = 0;
      gTallyDolls = gTallyLaps = gTallyMultiplier = gTallyAward = 0;
      // The remembered values are cleared together with the watched ones, so no display sees a
      // difference and starts counting down from the previous results.
      for (HudCounter& c : gTallyDisplays) {
        c.lastWatched = c.shownValue = c.popTicks = c.countStep = 0;
        c.displayScale = 1.0;
      }
      gPowerGauge = gStartGauge;
      UpdateTimerGauge(TIMER_GAUGE_STOP);
      UpdateStageGauge(STAGE_GAUGE_HIDE);
      break;
    case 1:
      // Only the size goes into the number; the sign is shown by the pictures that
      // UpdateResultsTally picks with gScorePenaltyPct < 0.
      gTallyPercent = gPercentShown = std::abs(gScorePenaltyPct);
      // The coin achievements go only to a stage that was cleared.
      if (gContinueGame == 1) {
        if (gCarriedCoins >= 1000) SetAchievement(10);
        if (gCarriedCoins >= 2000) SetAchievement(9);
      }
      break;
    case 10: {
      // A positive percentage cuts and a negative one raises: 5000 at 20 gives 4000, at -20 gives
      // 6000. The result is held within 0 and the int maximum before it is stored.
      const double cut = gScore - gScorePenaltyPct * static_cast<double>(gScore) * 0.01;
      gLastScore = std::max(0, static_cast<int>(std::min(cut, 2147483647.0)));
      gScore = 0;
      gResultRank = InsertHighScore();
      if (gResultRank >= 0) ControlSoundEffect(kPlaceSound, 0, 1.0, 0);
      if (gLastScore >= 3000) SetAchievement(7);
      if (gLastScore >= 5000) SetAchievement(6);
      if (gLastScore >= 10000) SetAchievement(5);
      break;
    }
    case 20:
      // Step 1 has already tested gCarriedCoins for the achievements, so it may be emptied from
      // here on.
      gTallyCoins = gCarriedCoins;
      gCarriedCoins = 0;
      if (gResultRank == 0) SetAchievement(14);
      break;
    case 30: gTallyScoreTenth = static_cast<int>(gLastScore * 0.1); break;
    case 40:
      gTallyDolls = gDollsKnockedOver;
      gDollsKnockedOver = 0;
      break;
    case 50:
      gTallyLaps = gLapCount;
      gLapCount = 0;
      break;
    case 60: gTallyMultiplier = gContinueGame; break;
    case 70: {
      // Summed in 64 bits so large counts cannot overflow. A tenth of 400, 50 coins, 3 laps and 4
      // dolls give 400 + 50 + 30 - 20 = 460.
      const long long sum = static_cast<long long>(gTallyScoreTenth) + gTallyCoins + 10LL * gTallyLaps -
                            5LL * gTallyDolls;
      // A multiplier of 0 or a negative sum pays nothing, so the bank money never shrinks here.
      const long long award = std::max(0LL, gTallyMultiplier * sum);
      gTallyAward = static_cast<int>(std::min(award, 2147483647LL));
      const long long money = static_cast<long long>(gMoney) + gTallyAward;
      gMoney = static_cast<int>(std::min(money, 2147483647LL));
      break;
    }
    default: break;
  }
}

void UpdateResultsTally() {
  if (!gDisplaysBuilt) BuildDisplays();
  const double c = gScreenCenterX;
  const bool drawn = gDrawThisFrame == 1;
  if (drawn) {
    Draw(GetResultImage(3), c, 216, 430, 0);
    Draw(GetResultImage(gScorePenaltyPct < 0 ? 1 : 0), c, 286, 430, 0);
  }
  // Runs on undrawn ticks too; skipping it there could miss a step's frame and lose its value.
  RunResultStep(gResultFrame);
  UpdateHudCounter(gHudCounters[HUD_CARRIED_COINS]);
  UpdateHudCounter(gHudCounters[HUD_SCORE]);
  UpdateHudCounter(gHudCounters[HUD_HEAL_RESERVE_CAP]);
  UpdateHudCounter(gHudCounters[HUD_STAGE_ASKED]);
  UpdateHudCounter(gHudCounters[HUD_STAGE_RIGHT]);
  UpdateHudCounter(gHudCounters[HUD_STAGE_RIGHT_PCT]);
  if (drawn) {
    Draw(GetSingleImage(IMAGE_PERCENT_SIGN), 415, 212, 100, 50);
    Draw(GetGaugeImage(gScorePenaltyPct < 0 ? 1 : 0), 325, 157, 100, 50);
  }
  UpdateHudCounter(gHudCounters[HUD_PERCENT]);
  for (TallyDisplay d : {TALLY_SCORE, TALLY_DOLLS, TALLY_LAPS, TALLY_PERCENT, TALLY_SCORE_TENTH, TALLY_COINS,
                         TALLY_MULTIPLIER, TALLY_AWARD})
    UpdateHudCounter(gTallyDisplays[d]);
  if (gResultFrame >= kBadgeFrame && gResultRank >= 0 && drawn)
    Draw(GetImage(kBadgeGroup, gResultRank), c, 340, 50, 25);
  // Advanced last, so the step and the badge test above work with the same frame number.
  gResultFrame += 1;
}
