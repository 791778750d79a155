// The HUD: the ornament frame and bottom panel, the four gauges, the limb
// panel, the number displays of the scene, the clock and laps, the wave number
// and the distance markers. The whole HUD sways gently against the camera's
// motion; every screen-space overlay of the stage follows the same sway.
#include "world/hud.h"

#include <cmath>
#include <cstdlib>

#include "actors/actor_damage.h"
#include "actors/round_director.h"
#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "core/image_cache.h"
#include "core/image_table.h"
#include "core/localized_images.h"
#include "core/records_state.h"
#include "core/score_state.h"
#include "core/settings.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "quiz/quiz_state.h"
#include "world/crowd.h"
#include "world/dolls.h"
#include "world/round_world.h"
#include "world/thrown_props.h"
#include "world/captions.h"
#include "world/results_tally.h"

// Keeps and draws the stage's overlay through one entry, UpdateHud, which loads the images and
// builds the counters on first use and then obeys its command. Command 0 runs a tick: the sway is
// worked out first, because DrawHudImage adds it to each position, then come the frame, the
// gauges, the distance markers and the counters that suit the scene. Each counter holds a pointer
// to the number it watches, so game code changes only its own variable. Counters and markers step
// on each such tick, while the images drawn here wait for gDrawThisFrame.
int gHudEasedX = 0, gHudEasedY = 0;
int gMoneyHighlight = 0;
int gHudDivider = 0;
DistanceMarker gBaseMarker, gItemMarker;
int gBaseDistance = 0, gItemDistance = 0;
int gPercentShown = 0;
int gResultFrame = 0;
int gResultRank = -1;
HudCounter gHudCounters[HUD_COUNTER_COUNT];

namespace {

constexpr int kHudFolder = 400;
constexpr int kLimbBarGroup = 4, kLimbBarFrames = 41, kLimbBarW = 33, kLimbBarH = 16;
// With 41 frames of 30 ticks, a bar reaches its last frame at 1200 ticks.
constexpr int kLimbBarTicksPerFrame = 30;
constexpr int kBottomPanelGroup = 14;
// The marks before the top counters: what the big number and the money line count.
constexpr int kMarkGroup = 15, kMarkBestScore = 0, kMarkScore = 1, kMarkBankMoney = 2, kMarkCarriedCoins = 3;
constexpr int kMarkCount = 4, kMarkHalf = 28;
constexpr double kScoreMarkDx = -255, kMoneyMarkDx = -105;  // clear of six and five digits
constexpr double kSwayEase = 0.05, kSwayX = 0.225, kSwayY = 0.15;
constexpr int kMoneyHighlightTicks = 100;
// The whole-number distance must reach 101, which takes about 659 px at 0.1534 units a pixel.
constexpr int kMarkerFar = 100;           // distance units beyond which a marker shows
// A marker must stay far for ten ticks before it starts to fade in, and near for as long before it
// fades out, so hovering at the limit does not make it flicker.
constexpr int kMarkerCountMax = 10;
constexpr double kMarkerFade = 0.08;
// Alpha moves in steps of 0.08, so a marker first shows at 0.72, on the ninth step of its fade.
constexpr double kMarkerVisible = 0.66;
constexpr double kDistancePerPixel = 0.1534;
constexpr int kBaseMarkerOffset = 364;    // the crowd building's door relative to its base point

int gDigitSets[4][10];
int gLimbBarFrames[kLimbBarFrames];
int gHudBottomPanel = -1;
int gHudMarks[kMarkCount] = {-1, -1, -1, -1};
bool gImagesLoaded = false;
bool gCountersBuilt = false;
int gPercentPlaceEnglish = -1;  // which place the right-percentage counters stand at, -1 unset

// Loads once. During an abort it returns before setting the flag, so a later call can still load.
void LoadHudImages() {
  if (gImagesLoaded || gAbort) return;
  gImagesLoaded = true;
  for (int set = 0; set < 4; ++set)
    for (int k = 0; k < 10; ++k) {
      gDigitSets[set][k] = -1;
      LoadCachedImage(&gDigitSets[set][k], kHudFolder, set, k);
    }
  int strip = -1;
  LoadCachedImage(&strip, kHudFolder, kLimbBarGroup, -1);
  // The strip holds the bar's frames one below another, 16 px each, so frame 10 is cut from y 160.
  // Without a strip each frame becomes -1.
  for (int k = 0; k < kLimbBarFrames; ++k)
    gLimbBarFrames[k] = strip > 0 ? DerivationGraph(0, kLimbBarH * k, kLimbBarW, kLimbBarH, strip) : -1;
  LoadCachedImage(&gHudBottomPanel, kHudFolder, kBottomPanelGroup, -1);
  for (int k = 0; k < kMarkCount; ++k) LoadCachedImage(&gHudMarks[k], kHudFolder, kMarkGroup, k);
}

void SetupCounter(HudCounterId id, const int* watched, HudDigitSet set, int minDigits, double x, double y,
                  double holdTicks = 50.0) {
  HudCounter& c = gHudCounters[id];
  // The handles are copied, not looked up later, so the digit sets must be loaded before a counter
  // is set up. Digit 0 gives the size used for all ten.
  for (int k = 0; k < 10; ++k) c.digitImages[k] = gImagesLoaded ? gDigitSets[set][k] : -1;
  c.digitWidth = c.digitHeight = 0;
  if (c.digitImages[0] > 0) GetGraphSize(c.digitImages[0], &c.digitWidth, &c.digitHeight);
  c.watched = watched;
  c.lastWatched = watched ? *watched : 0;
  // The counter starts out already showing the watched value, so it does not count up from zero
  // when it is built. A null pointer starts it at 0.
  c.shownValue = c.lastWatched;
  c.popTicks = 0;
  c.countStep = 0;
  c.minDigits = minDigits;
  c.displayScale = 1.0;
  c.posX = x;
  c.posY = y;
  // The bend follows from the height, 0.0387 at y 129, so code that moves a counter up or down
  // must work it out again, as PlacePercentCounters does.
  c.bend = 0.0003 * y;
  c.holdTicks = holdTicks;
  c.roomDigits = 0;
}

// Moves both right-percentage counters to the spot for the current language. It runs when the
// counters are built and again on command -11, so a language change needs no rebuild.
void PlacePercentCounters() {
  const bool english = gLanguage == 1;
  const double x = english ? 458.0 : 500.0, y = english ? 68.0 : 150.0;
  for (HudCounterId id : {HUD_STAGE_RIGHT_PCT, HUD_RUN_RIGHT_PCT}) {
    gHudCounters[id].posX = x;
    gHudCounters[id].posY = y;
    gHudCounters[id].bend = 0.0003 * y;
  }
  gPercentPlaceEnglish = english ? 1 : 0;
}

void BuildCounters() {
  gCountersBuilt = true;
  const double c = gScreenCenterX;
  SetupCounter(HUD_WAVE, &gEventCount[0], HUD_DIGITS_SMALL, 2, 1057, 38);
  // Carried coins and bank money share one spot, as do the score and the best score below; RunTick
  // updates only one of each pair in a play or menu tick.
  SetupCounter(HUD_CARRIED_COINS, &gCarriedCoins, HUD_DIGITS_TINY, 3, c, 214);
  SetupCounter(HUD_BANK_MONEY, &gMoney, HUD_DIGITS_TINY, 3, c, 214);
  SetupCounter(HUD_SCORE, &gScore, HUD_DIGITS_FULL, 4, c, 129);
  SetupCounter(HUD_BEST_SCORE, &gHighScoreBlock[0], HUD_DIGITS_FULL, 2, c, 129);
  SetupCounter(HUD_HIT_POINTS, &gPlayerHpShown, HUD_DIGITS_SMALL, 2, 1431, 39);
  SetupCounter(HUD_POWER, &gPowerGauge, HUD_DIGITS_SMALL, 2, 1631, 39);
  SetupCounter(HUD_HEAL_RESERVE, &gHealReserve, HUD_DIGITS_SMALL, 2, 1434, 202);
  SetupCounter(HUD_HEAL_RESERVE_CAP, &gHealReserveMax, HUD_DIGITS_SMALL, 2, 1434, 202);
  SetupCounter(HUD_PERCENT, &gPercentShown, HUD_DIGITS_SMALL, 2, 287, 71);
  // The clock and lap counters pass 20 hold ticks instead of the default 50.
  SetupCounter(HUD_CLOCK_MINUTES, &gClockMinutes, HUD_DIGITS_TINY, 2, c - 70, 1021, 20.0);
  SetupCounter(HUD_CLOCK_SECONDS, &gClockSeconds, HUD_DIGITS_TINY, 2, c + 13, 1021, 20.0);
  SetupCounter(HUD_LAPS, &gLapCount, HUD_DIGITS_TINY, 2, c + 132, 1021, 20.0);
  SetupCounter(HUD_STAGE_RIGHT, &gQuiz.answerStats[0].right, HUD_DIGITS_SMALL, 2, 304, 128);
  SetupCounter(HUD_RUN_RIGHT, &gQuiz.answerStats[1].right, HUD_DIGITS_SMALL, 2, 304, 128);
  SetupCounter(HUD_STAGE_ASKED, &gQuiz.answerStats[0].asked, HUD_DIGITS_SMALL, 2, 322, 190);
  SetupCounter(HUD_RUN_ASKED, &gQuiz.answerStats[1].asked, HUD_DIGITS_SMALL, 2, 322, 190);
  SetupCounter(HUD_STAGE_RIGHT_PCT, &gQuiz.answerStats[0].rightPercent, HUD_DIGITS_FULL, 2, 500, 150);
  SetupCounter(HUD_RUN_RIGHT_PCT, &gQuiz.answerStats[1].rightPercent, HUD_DIGITS_FULL, 2, 500, 150);
  // The quiz panel has room for two big digits between its words and its
  // "%": a perfect 100 is drawn in that room.
  gHudCounters[HUD_STAGE_RIGHT_PCT].roomDigits = gHudCounters[HUD_RUN_RIGHT_PCT].roomDigits = 2;
  // Must follow the SetupCounter calls, which write the default place for these two counters. The
  // roomDigits above are set late for the same reason, as SetupCounter zeroes them.
  PlacePercentCounters();
  SetupCounter(HUD_BASE_DISTANCE, &gBaseDistance, HUD_DIGITS_SMALL, 2, c, 300);
  SetupCounter(HUD_ITEM_DISTANCE, &gItemDistance, HUD_DIGITS_SMALL, 2, c, 930);
}

// Puts the eased position right on the camera, so the next tick starts with no lag to sway out.
// Without it a jump of the camera would throw the whole HUD sideways.
void AnchorSway() {
  gHudEasedX = static_cast<int>(gCameraX);
  gHudEasedY = static_cast<int>(gZoomOffsetY);
}

// The eased position closes a twentieth of the gap each tick, and the gap that remains, scaled
// down, is the sway. With the eased x at 0 and the camera at 200, it moves to 10 and gCamOfsX
// becomes -42, from -(190) x 0.225. The vertical offset also takes in gScreenOffsetY.
void Sway() {
  gHudEasedY = static_cast<int>(gHudEasedY + (gZoomOffsetY - gHudEasedY) * kSwayEase);
  gHudEasedX = static_cast<int>(gHudEasedX + (gCameraX - gHudEasedX) * kSwayEase);
  gCamOfsX = static_cast<int>(-(gCameraX - gHudEasedX) * kSwayX);
  gCamOfsY = static_cast<int>((gZoomOffsetY - gHudEasedY) * kSwayY + gScreenOffsetY);
}

// The point (ax, ay) inside the image lands on (x, y) and is also the centre of rotation and
// scaling. Callers give positions without the sway, which is added here.
void DrawHudImage(int image, double x, double y, double ax, double ay, double angle, bool mirror = false,
                  double scale = 1.0) {
  DrawRotaGraph2F(static_cast<float>(x + gCamOfsX), static_cast<float>(y + gCamOfsY), static_cast<float>(ax),
                  static_cast<float>(ay), scale, angle, image, TRUE, mirror ? TRUE : FALSE);
}

void DrawFrame(int scene) {
  const double c = gScreenCenterX;
  // Drawn before the rest of the frame, so the ornaments, bars and marks lie on top of it.
  if (scene == SCENE_RESULTS) DrawRotaGraph2F(0.0f, 0.0f, 0.0f, 0.0f, 1.0, 0.0, gOverlayScreen, TRUE);
  if (scene != SCENE_STAGE && scene != SCENE_TUTORIAL && scene != SCENE_PAUSE)
    DrawHudImage(GetGaugeImage(2), c - 557, 146, 150, 115, 0.0);
  const int ornament = GetSingleImage(IMAGE_HUD_ORNAMENT);
  DrawHudImage(ornament, c - 157, 45, 20, 20, -0.087);
  DrawHudImage(ornament, c + 157, 45, 20, 20, 0.087);
  DrawHudImage(ornament, c - 186, 1036, 20, 20, -0.13);
  DrawHudImage(ornament, c + 186, 1036, 20, 20, 0.13);
  DrawHudImage(GetSingleImage(IMAGE_GAUGE_LABEL), c + 468, 182, 90, 95, 0.0);
  DrawHudImage(gHudBottomPanel, c, 1020, 205, 40, 0.0);
  // The regrowth of each lost limb fills its bar; a mark shows each limb that is off.
  struct LimbBar {
    int timer;
    double x, y, angle;
  };
  static constexpr LimbBar kLimbBars[4] = {
      {0, 1585, 182, 0.28}, {2, 1579, 202, 0.28}, {1, 1685, 315, 0.32}, {3, 1678, 335, 0.32}};
  for (const LimbBar& bar : kLimbBars) {
    // A timer of 615 gives frame 20. The limits below keep a negative timer on the first frame and
    // one past 1229 on the last, since the value indexes an array.
    int frame = gLimbRegrowTimer[bar.timer] / kLimbBarTicksPerFrame;
    if (frame < 0) frame = 0;
    if (frame >= kLimbBarFrames) frame = kLimbBarFrames - 1;
    DrawHudImage(gLimbBarFrames[frame], bar.x, bar.y, 15, 8, bar.angle);
  }
  const PlayerObject& p = gPlayer;
  if (!p.frontArmOn) DrawHudImage(GetImage(kImageGroupLimbMarks, 0), 1625, 240, 12, 12, 0.0);
  if (!p.backArmOn) DrawHudImage(GetImage(kImageGroupLimbMarks, 1), 1648, 278, 12, 12, 0.0);
  if (!p.frontLegOn) DrawHudImage(GetImage(kImageGroupLimbMarks, 2), 1600, 272, 12, 12, 0.0);
  if (!p.backLegOn) DrawHudImage(GetImage(kImageGroupLimbMarks, 3), 1608, 285, 12, 12, 0.0);
}

// The marks before the score line (y 129) and the money line (y 214).
void DrawCounterMarks(int scoreMark, int moneyMark) {
  if (gDrawThisFrame != 1) return;
  const double c = gScreenCenterX;
  DrawHudImage(gHudMarks[scoreMark], c + kScoreMarkDx, 129, kMarkHalf, kMarkHalf, 0.0);
  DrawHudImage(gHudMarks[moneyMark], c + kMoneyMarkDx, 214, kMarkHalf, kMarkHalf, 0.0);
}

// Serves the scenes that are neither play, pause nor results. The counters step on every tick,
// while the badge and percent sign are drawn only on shown ones.
void RunMenuCounters() {
  DrawCounterMarks(kMarkBestScore, kMarkBankMoney);
  UpdateHudCounter(gHudCounters[HUD_BANK_MONEY]);
  UpdateHudCounter(gHudCounters[HUD_BEST_SCORE]);
  UpdateHudCounter(gHudCounters[HUD_HEAL_RESERVE_CAP]);
  UpdateHudCounter(gHudCounters[HUD_RUN_ASKED]);
  UpdateHudCounter(gHudCounters[HUD_RUN_RIGHT]);
  UpdateHudCounter(gHudCounters[HUD_RUN_RIGHT_PCT]);
  // The loadout's score penalty; a negative one is a bonus and shows the minus badge.
  gPercentShown = std::abs(gScorePenaltyPct);
  if (gDrawThisFrame == 1) {
    DrawHudImage(GetSingleImage(IMAGE_PERCENT_SIGN), 415, 212, 100, 50, 0.0);
    DrawHudImage(GetGaugeImage(gScorePenaltyPct < 0 ? 1 : 0), 325, 157, 100, 50, 0.0);
  }
  // Comes after gPercentShown is set, because this counter watches that variable; a penalty of -15
  // reaches it as 15.
  UpdateHudCounter(gHudCounters[HUD_PERCENT]);
}

void RunTick() {
  const int scene = gSceneNo;
  // Leaves before Sway, so the offsets and the highlight timer stand still during the ending.
  if (scene == SCENE_ENDING) return;
  Sway();
  // Counts down before the value is used below, so a highlight of 100 shows the bank money for 99
  // ticks.
  if (gMoneyHighlight > 0) gMoneyHighlight -= 1;
  if (gDrawThisFrame == 1) DrawFrame(scene);
  UpdateTimerGauge(TIMER_GAUGE_STEP);
  DrawPlayerLifeGauge();
  DrawPowerGauge();
  UpdateStageGauge(STAGE_GAUGE_STEP);
  // Runs through 0, 1 and 2; the markers measure their distance only at 0, every third tick, but
  // fade on each one.
  gHudDivider = (gHudDivider + 1) % 3;
  const bool play = scene == SCENE_STAGE || scene == SCENE_TUTORIAL;
  if (play) {
    StepDistanceMarker(gBaseMarker, gBaseDistance, gBaseRelX - kBaseMarkerOffset, gHudDivider == 0, false);
    DrawDistanceMarker(gBaseMarker, gHudCounters[HUD_BASE_DISTANCE], GetSingleImage(IMAGE_BASE_MARKER), 310);
    // An item in the hand counts as near whatever its last measured distance, so its marker fades
    // away.
    StepDistanceMarker(gItemMarker, gItemDistance, gHeldItemRelX, gHudDivider == 0, gPlayer.heldItemInHand == 1);
    DrawDistanceMarker(gItemMarker, gHudCounters[HUD_ITEM_DISTANCE], GetSingleImage(IMAGE_ITEM_MARKER), 940);
  }
  if (play || scene == SCENE_PAUSE) {
    // The mark and the counter below it choose by the same test and must change together, or the
    // mark would stand beside the wrong sum.
    DrawCounterMarks(kMarkScore, gMoneyHighlight > 0 ? kMarkBankMoney : kMarkCarriedCoins);
    UpdateHudCounter(gHudCounters[gMoneyHighlight > 0 ? HUD_BANK_MONEY : HUD_CARRIED_COINS]);
    UpdateHudCounter(gHudCounters[HUD_SCORE]);
    UpdateHudCounter(gHudCounters[HUD_HEAL_RESERVE]);
  } else if (scene == SCENE_RESULTS) {
    UpdateResultsTally();
  } else {
    RunMenuCounters();
  }
  // These counters run in each scene that gets this far, after the ones that depend on the scene.
  UpdateHudCounter(gHudCounters[HUD_HIT_POINTS]);
  UpdateHudCounter(gHudCounters[HUD_POWER]);
  UpdateHudCounter(gHudCounters[HUD_CLOCK_MINUTES]);
  UpdateHudCounter(gHudCounters[HUD_CLOCK_SECONDS]);
  UpdateHudCounter(gHudCounters[HUD_LAPS]);
  UpdateHudCounter(gHudCounters[HUD_WAVE]);
  // The outfit screen advances the doll's message itself.
  if (scene != SCENE_OUTFIT) ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
  ControlCaptionBanners(CAPTION_BANNERS_PASS, 0, 0, 0.0, 0.0);
}

}  // namespace

// Loads the images itself, so a caller need not have run UpdateHud first. A set outside 0..3, a
// digit outside 0..9 or an abort before loading gives -1.
int GetHudDigitImage(int set, int digit) {
  LoadHudImages();
  if (!gImagesLoaded || set < 0 || set > 3 || digit < 0 || digit > 9) return -1;
  return gDigitSets[set][digit];
}

int StepDistanceMarker(DistanceMarker& marker, int& distance, int dx, bool recompute, bool forceNear) {
  // Takes the shorter way round the world: in a world 10000 wide, a dx of 7000 becomes -3000. Only
  // one lap is corrected. Without a recompute, the last dx and distance stay in use.
  if (recompute) {
    if (dx > gWorldHalfWidth) dx -= gWorldWidth;
    else if (dx < -gWorldHalfWidth) dx += gWorldWidth;
    marker.dx = dx;
    distance = static_cast<int>(std::fabs(static_cast<double>(dx)) * kDistancePerPixel);
  }
  // The count climbs to 10 while the target is far and falls to 0 while it is near. Alpha moves
  // only at those two ends and holds in between, so a short change of side leaves it alone.
  if (distance > kMarkerFar && !forceNear) {
    if (marker.count < kMarkerCountMax) marker.count += 1;
  } else if (marker.count > 0) {
    marker.count -= 1;
  }
  if (marker.count >= kMarkerCountMax) marker.alpha = std::fmin(1.0, marker.alpha + kMarkerFade);
  else if (marker.count <= 0) marker.alpha = std::fmax(0.0, marker.alpha - kMarkerFade);
  return marker.alpha > kMarkerVisible ? 1 : 0;
}

void DrawDistanceMarker(DistanceMarker& marker, HudCounter& counter, int arrow, double y) {
  if (marker.alpha <= kMarkerVisible) return;
  // Called before the gDrawThisFrame test, so the number is handled on ticks that are not shown as
  // well; only the arrow is skipped.
  DrawHudNumber(counter, marker.alpha);
  if (gDrawThisFrame != 1) return;
  // A target to the left gets the arrow as stored, one to the right gets it mirrored. Alpha serves
  // as the scale here, so the arrow appears at 0.72 of its size and grows to full.
  if (marker.dx < 0) DrawHudImage(arrow, gScreenCenterX, y, 200, 15, 0.0, false, marker.alpha);
  else DrawHudImage(arrow, gScreenCenterX, y, -70, 15, 0.0, true, marker.alpha);
}

void UpdateHud(int command) {
  // Must come before BuildCounters, which copies the digit handles this call fills in.
  LoadHudImages();
  if (!gCountersBuilt) BuildCounters();
  switch (command) {
    case 0: RunTick(); break;
    case -1: {
      HudCounter& score = gHudCounters[HUD_SCORE];
      // Clears what the score counter remembers and shows, so it starts from 0 instead of the last
      // total; gScore itself is not touched here.
      score.shownValue = score.lastWatched = score.popTicks = 0;
      score.displayScale = 1.0;
      gResultFrame = 0;
      gResultRank = -1;
      AnchorSway();
      break;
    }
    case -2: AnchorSway(); break;
    case -3:
      gClockSeconds = 0;
      gClockMinutes = 0;
      gStageFrames = 0;
      break;
    case -10: gMoneyHighlight = kMoneyHighlightTicks; break;
    case -11: PlacePercentCounters(); break;
    default: break;
  }
}
