// Records and achievements: the ten high scores with their dates, the laps of
// the wrapping world, and the achievements that unlock during play. Unlocks
// are found against a shadow taken once per run after the save was read, so
// achievements of earlier runs never pop up again; one unlock is announced
// per check, the next at a later one.
#include "frame/records.h"

#include <cstdlib>

#include "actors/round_director.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/localized_images.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/bonus_tallies.h"
#include "world/building_row.h"
#include "world/crowd.h"
#include "world/hud.h"
#include "world/results_tally.h"


namespace {

constexpr int kRecordImageW = 305, kRecordImageH = 45;
// Only the first 50 achievements are compared with the shadow, so a later one would unlock without
// a pop-up or reward.
constexpr int kShadowEntries = 50;
constexpr int kPopupStartOffset = -300;
// Counted from the start of the pop-up, slide included: at 20 pixels a tick the banner needs 15
// ticks from -300 to 0, rests until the count passes 200, then takes 15 more to leave.
constexpr int kPopupHoldTicks = 200;
constexpr int kPopupSlide = 20;
constexpr int kCheckTicks = 60;
constexpr int kUnlockSound = 28;
constexpr int kUnlockReward = 500;
constexpr int kLapBonusStep = 10, kLapBonusMax = 100;

int gRecordImages[kHighScoreCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Turns true at the first UpdateHighScoreList call, which is used up whatever its command.
bool gRecordListSeen = false;

int gLastLapPoint = 0;

bool gShadowTaken = false;
int gShadow[kShadowEntries];
int gPopupIndex = 0;
int gPopupTicks = 0;
int gPopupOffset = kPopupStartOffset;
int gCheckTicks = 0;


// Safe to repeat: each old image is freed first, and its slot holds -1 until the new one is
// finished, so a failed MakeScreen leaves a row without text.
void RenderRecordImages() {
  const int previous = GetDrawScreen();
  for (int i = 0; i < kHighScoreCount; ++i) {
    if (gRecordImages[i] > 0) DeleteGraph(gRecordImages[i]);
    gRecordImages[i] = -1;
    const int image = MakeScreen(kRecordImageW, kRecordImageH, TRUE);
    if (image <= 0) continue;
    SetDrawScreen(image);
    ClearDrawScreen();
    if (gLanguage == 1)
      DrawExtendFormatStringToHandle(0, 0, 0.8, 1.0, gColorIvory2, gFontLarge, "%d pts.", HighScoreField(i, 0));
    else
      DrawExtendFormatStringToHandle(0, 0, 1.0, 1.0, gColorIvory2, gFontLarge, "%d点", HighScoreField(i, 0));
    // The year is cut to two digits, 2015 giving 15; an undated record shows zeros.
    DrawExtendFormatStringToHandle(160, 12, 0.5, 0.5, gColorIvory2, gFontLarge, "（%d.%d.%d）", HighScoreField(i, 1) % 100,
                                   HighScoreField(i, 2), HighScoreField(i, 3));
    gRecordImages[i] = image;
  }
  // MakeScreen images became the draw target above; without this, later drawing would land in the
  // last of them.
  SetDrawScreen(previous);
}

void FreeRecordImages() {
  for (int& image : gRecordImages) {
    if (image > 0) DeleteGraph(image);
    image = -1;
  }
}

void DrawRecordList() {
  if (gDrawThisFrame != 1) return;
  static const int x0 = static_cast<int>(gScreenCenterX - 370);
  static const int y0 = static_cast<int>(gScreenCenterY - 215);
  // Zero once the scroll reaches 1000; at scroll 0 the list stands 1000 pixels lower, so it rides
  // in with the panel.
  const int s = static_cast<int>(1000 - gScrollY);
  for (int i = 0; i < kHighScoreCount; ++i) {
    DrawGraph(x0, y0 + 45 * i - 20 + s, GetImage(26, i), TRUE);
    if (gRecordImages[i] > 0) DrawGraph(x0 + 104, y0 + 45 * i - 4 + s, gRecordImages[i], TRUE);
  }
}

void DrawAchievementList() {
  if (gDrawThisFrame != 1) return;
  static const int x0 = static_cast<int>(gScreenCenterX + 30);
  static const int y0 = static_cast<int>(gScreenCenterY - 215);
  const int s = static_cast<int>(1000 - gScrollY);
  const int count = gAchievementCount < kAchievementTextSlots ? gAchievementCount : kAchievementTextSlots;
  for (int i = 0; i < count && i < 30; ++i) {
    // Two columns of 15: entry 17 goes to the second column, 250 pixels right, in row 2.
    const int x = x0 + 250 * (i / 15), k = i % 15;
    if (gAchievements[i] == 1) {
      const int text = gAchievementTextImages[i];
      if (text > 0) DrawRotaGraph2F(float(x), float(y0 + 29 * k + s + 3), 0.0f, 0.0f, 0.75, 0.0, text, TRUE);
    } else {
      DrawGraph(x, y0 + 29 * k + s + 9, GetSingleImage(IMAGE_LOCKED_ACHIEVEMENT), TRUE);
    }
  }
}

void Unlock(int i) { gAchievements[i] = 1; }

// Sets every achievement whose threshold is met, then announces the first entry that differs from
// the shadow. Setting one again changes nothing, so the conditions need no memory of their own.
void RunCheck() {
  if (gCoinsBanked >= 20) Unlock(8);
  if (gPowerGaugeTotal >= 500) Unlock(12);
  if (gPowerGaugeTotal >= 1000) Unlock(11);
  if (gPowerGauge >= 300) Unlock(13);
  if (gBuildingDamageCount >= 2000) Unlock(16);
  if (gCheerCount >= 10) Unlock(17);
  if (gHentaiBonusCount >= 10) Unlock(18);
  if (gLapCount >= 10) Unlock(19);
  if (gSceneNo == SCENE_STAGE) {
    // Advances once per check, not per tick, so 36000 stands for at least 36000 * 60 stage ticks.
    // The guard stops it at the largest int instead of overflowing.
    if (gPlayCounter < 2147483647) gPlayCounter += 1;
    if (gPlayCounter >= 36000) Unlock(22);
  }
  if (gDollsKnockedOver >= 100) Unlock(23);
  if (gTownResetCount >= 10) Unlock(24);

  const int listed = gAchievementCount < kShadowEntries ? gAchievementCount : kShadowEntries;
  for (int i = 0; i < listed; ++i) {
    if (gAchievements[i] == gShadow[i]) continue;
    // Brought level before returning, so this entry is announced and paid once; other differences
    // wait for later checks, lowest index first.
    gShadow[i] = gAchievements[i];
    gPopupIndex = i;
    // A nonzero count makes UpdateAchievements run the pop-up instead of checking.
    gPopupTicks = 1;
    ControlSoundEffect(kUnlockSound, 0, 1.0, 0);
    UpdateHud(HUD_HIGHLIGHT_MONEY);
    // Summed in 64 bits so that a balance near the int limit is capped rather than wrapping.
    const long long money = static_cast<long long>(gMoney) + kUnlockReward;
    gMoney = money > 2147483647LL ? 2147483647 : static_cast<int>(money);
    return;
  }
}

void RunPopup() {
  if (gDrawThisFrame == 1) {
    DrawGraph(gPopupOffset + 3, 25, GetSingleImage(IMAGE_ACHIEVEMENT_BANNER), TRUE);
    const int text = gPopupIndex >= 0 && gPopupIndex < kAchievementTextSlots ? gAchievementTextImages[gPopupIndex] : -1;
    if (text > 0) DrawGraph(gPopupOffset + 80, 49, text, TRUE);
  }
  gPopupTicks += 1;
  if (gPopupTicks <= kPopupHoldTicks) {
    gPopupOffset += kPopupSlide;
    if (gPopupOffset > 0) gPopupOffset = 0;
  } else {
    gPopupOffset -= kPopupSlide;
    if (gPopupOffset <= kPopupStartOffset) {
      gPopupOffset = kPopupStartOffset;
      // Back at zero, the periodic check resumes and counts a full 60 ticks before it looks again.
      gPopupTicks = 0;
    }
  }
}

}  // namespace

void UpdateHighScoreList(int command) {
  if (!gRecordListSeen) {
    gRecordListSeen = true;
    for (int& image : gRecordImages) image = -1;
    return;
  }
  switch (command) {
    case -1: RenderRecordImages(); break;
    case -2: FreeRecordImages(); break;
    case 0: DrawRecordList(); break;
    default: break;
  }
}

int GetHighScoreImage(int i) { return i >= 0 && i < kHighScoreCount ? gRecordImages[i] : -1; }

void UpdateLapCounter(int command) {
  if (command == -1) {
    gLapCount = 0;
    gPlayerX = 0;
    gLastLapPoint = 0;
    return;
  }
  if (command != 0) return;
  // Net distance in either direction, so pacing back and forth adds no laps. Widening before the
  // subtraction keeps far-apart positions from overflowing.
  if (std::abs(static_cast<long long>(gLastLapPoint) - gPlayerX) > gWorldWidth) {
    gLapCount += 1;
    // The third lap pays 30; from the tenth on each pays 100.
    const int bonus = kLapBonusStep * gLapCount < kLapBonusMax ? kLapBonusStep * gLapCount : kLapBonusMax;
    ControlBonusTallies(TALLY_HAMSTER, bonus, 0);
    gLastLapPoint = gPlayerX;
  }
}

void UpdateAchievements(int command) {
  if (!gShadowTaken) {
    gShadowTaken = true;
    // The save must be loaded by now: whatever is unlocked at this moment counts as already
    // announced.
    for (int i = 0; i < kShadowEntries; ++i) gShadow[i] = gAchievements[i];
    return;
  }
  if (command != 1) {
    DrawAchievementList();
    return;
  }
  if (gPopupTicks > 0) {
    RunPopup();
    return;
  }
  gCheckTicks += 1;
  if (gCheckTicks < kCheckTicks) return;
  gCheckTicks = 0;
  RunCheck();
}

// The next UpdateAchievements call, whatever its command, takes a new shadow. An unlock not yet
// announced is absorbed by it and brings no pop-up or reward.
void ResetAchievementWatch() {
  gShadowTaken = false;
  gPopupTicks = 0;
  gPopupOffset = kPopupStartOffset;
  gCheckTicks = 0;
}
