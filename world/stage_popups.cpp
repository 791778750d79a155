// Stage pop-ups. The charge marker slides out beside the quiz panel as the
// answer charge fills and swells once it is full; the dispenser pops its
// queued coins one by one and hands each to the actor manager as a pickup;
// the flash is a short three-frame burst of light; the power-ready pop-up
// shows half a second after it fires; the HP gauges follow their bodies
// through pointers into the fixed body tables, drain one HP a tick and fade.
#include "world/dolls.h"
#include "world/stage_popups.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_manager.h"
#include "core/actor_kinds.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "world/media_overlay.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "quiz/quiz_state.h"
#include "world/bonus_tallies.h"
#include "world/building_row.h"
#include "world/captions.h"
#include "world/round_world.h"

// Runs five independent stage pop-ups, each with its state in file-wide variables and one entry
// function that takes a command number. Some commands change that state, by queueing a coin or
// registering a gauge for example; the regular calls advance the timers by one step and draw in
// the same pass. Animation speed therefore follows the number of calls, and a pop-up that is not
// called stands still. The coin dispenser passes its finished coins on to the actor manager, while
// the gauges keep reading hit points and positions through the pointers they were given.
int gChargeMarkerState = MARKER_CHARGING;
double gChargeMarkerScale = 1.0;
int gChargeMarkerOffset = 60;
int gChargeMarkerWait = 0;

int gCoinQueue[kCoinQueueSize] = {};
int gCoinQueueCount = 0;
int gCoinDispensing = 0;
// Idles at -60, so the first coin of a batch is taken 60 ticks after dispensing starts. It then
// cycles through 0 to 16: a coin is taken at 0, set up at 4, flies from 5 and is handed over at
// 16.
int gCoinDropTimer = -60;
int gCoinKind = 1;
double gCoinX = 0, gCoinY = 0, gCoinVX = 0, gCoinVY = 0, gCoinScale = 1.0;
int gCoinHalfSize = 34;

int gFlashX = 0, gFlashY = 0, gFlashFrame = 0, gFlashWait = 0, gFlashOn = 0;

int gPopupTimer = -30;
// 2 is armed, 1 is running and 0 has run out; only an armed pop-up can be fired.
int gPopupState = 2;
double gPopupX = 0, gPopupY = 0, gPopupScale = 0;
int gPopupFrame = 0;
int gPopupImages[5] = {};

int gaugeActive[HP_GAUGE_SLOTS] = {};
double* gaugeXRef[HP_GAUGE_SLOTS] = {};
double gaugeX[HP_GAUGE_SLOTS] = {};
double* gaugeYRef[HP_GAUGE_SLOTS] = {};
double gaugeY[HP_GAUGE_SLOTS] = {};
int gaugeYOffset[HP_GAUGE_SLOTS] = {};
int gaugeMaxHp[HP_GAUGE_SLOTS] = {};
int gaugeShownHp[HP_GAUGE_SLOTS] = {};
double gaugeTilt[HP_GAUGE_SLOTS] = {};
int gaugeLabel[HP_GAUGE_SLOTS] = {};
// 0 keeps the gauge hidden; otherwise it counts up to the show time, 120 ticks after healing and
// 180 in other cases.
int gaugeTimer[HP_GAUGE_SLOTS] = {};
int gaugeDying[HP_GAUGE_SLOTS] = {};
int* gaugeHpRef[HP_GAUGE_SLOTS] = {};
double gaugeLabelScale[HP_GAUGE_SLOTS] = {};
int gaugeLabelAnchorX[HP_GAUGE_SLOTS] = {};
int gaugeHealed[HP_GAUGE_SLOTS] = {};
int gGaugeStrips[5][110] = {};

namespace {

constexpr int kMarkerGroup = 91;
constexpr float kNamePlateAnchorX = 110, kNamePlateAnchorY = 83;
constexpr int kMarkerSilentCalls = 5;
constexpr int kAnswerChargeFull = 5600;

constexpr int kCoinGroup = 38;
constexpr int kCoinIdleTimer = -60;
constexpr int kCoinInterval = 17;
constexpr int kSoundCoin = 136;
constexpr int kCoinHalfSizes[kCoinQueueMax] = {34, 40, 41, 38, 40, 55};
// Scale and lift of the dispenser over the timer's ticks 1..16 (index 0: any other tick).
constexpr double kDispenserScale[17] = {0.86, 0.96, 1.06, 1.16, 1.25, 1.16, 1.06, 0.96, 0.86,
                                        0.84, 0.82, 0.80, 0.82, 0.84, 0.86, 0.88, 0.86};
constexpr int kDispenserLift[17] = {0, 3, 6, 9, 8, 6, 4, 2, 0, -1, -2, -3, -2, -1, 1, 2, 1};

constexpr int kFlashGroup = 31;
constexpr int kFlashLastFrame = 19;

constexpr int kPopupGroup = 30;
constexpr int kPopupEnd = 105;
constexpr int kSoundPopup = 12;

constexpr int kGaugeGroup = 21;
constexpr int kGaugeStripW = 270;
constexpr int kGaugeStripH = 40;

// Image 0 is stretched from x to the current offset as the sliding body, and the end piece is
// drawn at that offset. The state value doubles as the end piece's image index, so the marker
// states and the image group must stay in step.
void DrawMarker(double x, double y) {
  if (gDrawThisFrame != 1) return;
  if (gChargeMarkerState == MARKER_CHARGING) {
    DrawExtendGraph(int(x), int(y - 40), int(x + gChargeMarkerOffset), int(y + 40), GetImage(kMarkerGroup, 0), TRUE);
  }
  DrawRotaGraph2F(float(x + gChargeMarkerOffset), float(y), 7, 40, gChargeMarkerScale, 0.0,
                  GetImage(kMarkerGroup, gChargeMarkerState), TRUE, FALSE);
}

// Kind 0 marks the end of the queue. An empty queue puts the timer back to idle, so the next coin
// added waits the full 60 ticks again.
void TakeNextCoin() {
  if (gCoinQueue[0] > 0) {
    gCoinKind = gCoinQueue[0];
    for (int i = 0; i + 1 < kCoinQueueSize; ++i) gCoinQueue[i] = gCoinQueue[i + 1];
    gCoinQueue[kCoinQueueSize - 1] = 0;
    gCoinQueueCount -= 1;
  } else {
    gCoinDropTimer = kCoinIdleTimer;
    gCoinDispensing = 0;
  }
}

void RunCoinTick() {
  static bool started = false;
  if (!started) {
    started = true;
    gCoinDropTimer = kCoinIdleTimer;
  }
  if (gCoinDispensing == 1) gCoinDropTimer += 1;
  if (gCoinDropTimer == kCoinInterval) gCoinDropTimer = 0;
  if (gCoinDropTimer == 0) TakeNextCoin();
  const int t = gCoinDropTimer;
  // GetRand includes its upper bound, so the sideways speed is -3 to 3 and the upward speed 13 to
  // 15. The coin grows from 0.25 by 0.15 a tick and reaches full size after five ticks.
  if (t == 4) {
    gCoinX = gCoinOutX;
    gCoinY = gGroundY - 330;
    gCoinVX = 3 - GetRand(6);
    gCoinVY = -13 - GetRand(2);
    gCoinScale = 0.25;
    ControlSoundEffect(kSoundCoin, int(gCoinX - gPlayerX), 1.0, 0);
    gCoinHalfSize = kCoinHalfSizes[std::clamp(gCoinKind, 1, kCoinQueueMax) - 1];
  }
  if (t >= 5 && t <= 16) {
    gCoinScale = std::min(1.0, gCoinScale + 0.15);
    gCoinX += gCoinVX;
    gCoinY += gCoinVY;
    // The actor takes over at the coin's last position and speed, so the flight goes on without a
    // jump. Kind 1 maps to ACTOR_COIN_1, which needs the coin actor kinds to be numbered
    // consecutively.
    if (t == 16) {
      ProcessActors(ACTORS_SPAWN_ACTOR, ACTOR_COIN_1 - 1 + gCoinKind, gCoinX, gCoinY, 0, 0, gCoinVX, gCoinVY, -2);
    }
  }
  if (t >= 5 && t <= 16) {
    const float half = float(gCoinHalfSize);
    DrawSpriteOnRoundWorld(GetImage(kCoinGroup, std::clamp(gCoinKind, 1, kCoinQueueMax) - 1), float(gCoinX),
                           float(gCoinY), half, half, 0, gCoinScale, 0.0, 1);
  }
  if (gMediaOverlayLevel < 3000) {
    const int i = t >= 1 && t <= 16 ? t : 0;
    DrawSpriteOnRoundWorld(GetSingleImage(IMAGE_COIN_DISPENSER), float(gCoinOutX),
                           float(gGroundY - 322 - kDispenserLift[i]), 50, float(70 - gMediaOverlayLevel), 0,
                           kDispenserScale[i], 0.0, 1);
  }
}

// The frame counter starts on the fifth call, so the first image appears on the sixth. Frames 2 to
// 7 show images 0, 0, 1, 1, 2, 2; the rest up to 19 draw nothing but keep the flash switched on.
void RunFlashTick() {
  if (gFlashOn == 0) return;
  gFlashWait = std::min(gFlashWait + 1, 30);
  if (gFlashWait >= 5) gFlashFrame += 1;
  if (gFlashFrame >= kFlashLastFrame) {
    gFlashOn = 0;
    return;
  }
  if (gFlashFrame >= 2 && gFlashFrame <= 7) {
    DrawSpriteOnRoundWorld(GetImage(kFlashGroup, (gFlashFrame - 2) / 2), float(gFlashX), float(gFlashY), 120, 40, 0,
                           3.0, 0.0, 1);
  }
}

// Grows from 0.1 to 1.0 over ticks 1 to 10, then swings through the table on ticks 11 to 27,
// peaking at 1.25 on tick 14. Before tick 1 the scale is left as it was.
double PopupScaleAt(int timer, double current) {
  static constexpr double kSwing[] = {1.1,  1.175, 1.225, 1.25, 1.225, 1.175, 1.1, 1.0, 0.97,
                                      0.94, 0.925, 0.94,  0.97, 1.0,   1.04,  1.075, 1.04};
  if (timer <= 0) return current;
  if (timer <= 10) return timer * 0.1;
  if (timer <= 27) return kSwing[timer - 11];
  return 1.0;
}

// The closing images change every two ticks: 97 gives 1, 99 gives 2, 101 gives 3, and from 103 on
// it stays at 4.
int PopupFrameAt(int timer) {
  if (timer < 97) return 0;
  return std::min(4, (timer - 95) / 2);
}

void RunPopupTick(double x, double y) {
  if (gPopupState != 1) return;
  if (gPopupTimer >= kPopupEnd) {
    gPopupTimer = -30;
    gPopupState = 0;
    return;
  }
  gPopupTimer += 1;
  if (gPopupTimer == 5) ControlSoundEffect(kSoundPopup, 0, 1.0, 0);
  gPopupScale = PopupScaleAt(gPopupTimer, gPopupScale);
  gPopupFrame = PopupFrameAt(gPopupTimer);
  // Each call covers a fifth of the remaining distance, so the pop-up trails a moving target: a
  // gap of 100 closes by 20, then by 16.
  gPopupX += 0.2 * (x - gPopupX);
  gPopupY += 0.2 * (y - gPopupY);
  if (gPopupTimer > 0) {
    DrawSpriteOnRoundWorld(gPopupImages[gPopupFrame], float(gPopupX), float(gPopupY), 37, 30, 0, gPopupScale, 0.0,
                           -1);
  }
}

// The bars are cut from five tall sheets once; the kit keeps the pixels for
// the strips after the sheets are deleted. A kit restarted since (the tests do
// that) leaves stale strips, which are cut again.
void CutGaugeStrips() {
  int w = 0, h = 0;
  if (gGaugeStrips[0][100] > 0 && GetGraphSize(gGaugeStrips[0][100], &w, &h) == 0 && w > 0) return;
  for (int phase = 0; phase < 5; ++phase) {
    const int sheet = GetImage(kGaugeGroup, phase);
    // Strip k is the bar at k percent, cut 40 pixels lower for each percent, which makes 101
    // strips per fade phase.
    for (int k = 0; k <= 100; ++k) {
      gGaugeStrips[phase][k] = DerivationGraph(0, kGaugeStripH * k, kGaugeStripW, kGaugeStripH, sheet);
    }
    DeleteGraph(sheet);
  }
}

// Takes the first free slot; with none free, or with a null pointer, the request is dropped
// silently. The pointers are read again on later ticks, so their targets must outlive the gauge.
// The gauge starts full and hidden, and a maximum of at least 1 keeps the percentage division
// valid.
void RegisterGauge(int* hpRef, double* xRef, double* yRef, int yOffset, int maxHp, int label, int anchorX) {
  if (hpRef == nullptr || xRef == nullptr || yRef == nullptr) return;
  for (int i = 0; i < HP_GAUGE_SLOTS; ++i) {
    if (gaugeActive[i] != 0) continue;
    gaugeXRef[i] = xRef;
    gaugeYRef[i] = yRef;
    gaugeHpRef[i] = hpRef;
    gaugeX[i] = *xRef;
    gaugeY[i] = *yRef;
    gaugeYOffset[i] = yOffset;
    gaugeMaxHp[i] = gaugeShownHp[i] = std::max(maxHp, 1);
    gaugeTilt[i] = 0;
    gaugeLabel[i] = label;
    gaugeLabelAnchorX[i] = anchorX;
    gaugeTimer[i] = 0;
    gaugeDying[i] = 0;
    gaugeLabelScale[i] = 1.0;
    gaugeHealed[i] = 0;
    gaugeActive[i] = 1;
    return;
  }
}

// Caption banners and bonus tallies own the middle rows of the screen while
// they show (fading ones too): the gauges' name labels, which would stand over
// their words, keep out until they are gone.
bool CaptionOnScreen() {
  return gCaptionShowing == 1 || gTimeTally.tick > 0 || gHentaiTally.tick > 0 || gAudienceTally.tick > 0 ||
         gHamsterTally.tick > 0;
}

// Fade phase 0..4 for the timer, -1 when nothing is drawn.
int GaugeFadePhase(int timer, int show) {
  // With a show time of 180, ticks 2 to 9 run from phase 4 down to 1, ticks 10 to 162 hold phase
  // 0, and ticks 163 to 178 climb from 1 back to 4 in steps of four ticks.
  if (timer < 2 || timer >= show - 1) return -1;
  if (timer < 10) return 4 - (timer - 2) / 2;
  if (timer <= show - 18) return 0;
  return std::min(4, 1 + (timer - (show - 17)) / 4);
}

void RunGaugeTick(int i) {
  const int show = gaugeHealed[i] == 1 ? 120 : 180;
  const int hp = *gaugeHpRef[i];
  // Runs once per gauge because it sets the dying flag. The timer jumps ahead to the last 30
  // ticks, for example from 100 to 150 of 180. The small random tilt must not be 0, as its sign
  // decides which way the bar keeps turning.
  if (hp <= 0 && gaugeDying[i] == 0) {
    gaugeDying[i] = 1;
    gaugeTimer[i] = std::max(gaugeTimer[i], show - 30);
    gaugeTilt[i] = GetRand(1) == 0 ? 0.01 : -0.01;
  }
  if (gaugeDying[i] == 1) {
    gaugeShownHp[i] = std::max(0, gaugeShownHp[i] - 1);
    gaugeTilt[i] += gaugeTilt[i] < 0 ? -0.02 : 0.02;
    if (gaugeTimer[i] > show - 9) gaugeLabelScale[i] = std::max(0.0, gaugeLabelScale[i] - 0.12);
  } else if (gaugeShownHp[i] > hp) {
    gaugeShownHp[i] = std::max(0, gaugeShownHp[i] - 1);
    if (gaugeTimer[i] == 0) {
      gaugeTimer[i] = 1;
    } else {
      // Pulling the timer back to 50 on each tick of draining keeps the bar in its full phase
      // until the shown value has caught up.
      gaugeTimer[i] = std::min(gaugeTimer[i], 50);
    }
    gaugeHealed[i] = 0;
  } else if (gaugeShownHp[i] < hp) {
    gaugeShownHp[i] = std::min(gaugeMaxHp[i], gaugeShownHp[i] + 1);
    if (gaugeTimer[i] == 0) {
      gaugeTimer[i] = 1;
      gaugeHealed[i] = 1;
    }
  }
  if (gaugeTimer[i] > 0) {
    gaugeTimer[i] += 1;
    if (gaugeTimer[i] > show) gaugeTimer[i] = 0;
  }
  // A dying gauge lets go of its body and sinks two pixels a tick from where it was.
  if (gaugeDying[i] == 1) {
    gaugeY[i] += 2;
  } else {
    const double x = *gaugeXRef[i];
    // A gap of more than 1000 is jumped at once, since easing by 15 percent a tick would drag the
    // bar across the street.
    if (std::abs(gaugeX[i] - x) > 1000) gaugeX[i] = x;
    gaugeX[i] += 0.15 * (x - gaugeX[i]);
    gaugeY[i] += 0.15 * (*gaugeYRef[i] - gaugeY[i]);
  }
  const int phase = GaugeFadePhase(gaugeTimer[i], show);
  if (phase < 0) {
    // The slot of a dying gauge is released only here, after its fade-out; a living one just hides
    // and keeps its slot.
    if (gaugeDying[i] == 1 && gaugeTimer[i] >= show - 1) gaugeActive[i] = 0;
    return;
  }
  const float x = float(gaugeX[i]);
  const float y = float(gaugeY[i] + gaugeYOffset[i]);
  if (gaugeLabel[i] != -1 && !CaptionOnScreen()) {
    // a dark plate under the name, so it reads over whatever the street shows
    DrawSpriteOnRoundWorld(GetSingleImage(IMAGE_NAME_PLATE), x, y, kNamePlateAnchorX, kNamePlateAnchorY, 0,
                           gaugeLabelScale[i], -0.33 * gaugeTilt[i], -1);
    DrawSpriteOnRoundWorld(gaugeLabel[i], x, y, float(gaugeLabelAnchorX[i]), 78, 0, gaugeLabelScale[i],
                           -0.33 * gaugeTilt[i], -1);
  }
  // Integer division rounds down: 45 of 60 gives strip 75, while 1 of 150 already gives the empty
  // strip 0.
  const int percent = std::clamp(gaugeShownHp[i] * 100 / gaugeMaxHp[i], 0, 100);
  DrawSpriteOnRoundWorld(gGaugeStrips[phase][percent], x, y, 135, 20, 0, 1.0, gaugeTilt[i], -1);
}

}  // namespace

void DrawChargeMarker(int command, double x, double y) {
  if (command == 0) {
    gChargeMarkerState = MARKER_CHARGING;
    gChargeMarkerScale = 1.0;
    gChargeMarkerOffset = 60;
    gChargeMarkerWait = 0;
    return;
  }
  // The first five calls after a reset are swallowed whatever their command, so a command 2 or 3
  // among them has no effect.
  if (gChargeMarkerWait < kMarkerSilentCalls) {
    gChargeMarkerWait += 1;
    return;
  }
  if (command == 2) {
    if (gChargeMarkerState == MARKER_READY) gChargeMarkerState = MARKER_SPENT;
    return;
  }
  if (command == 3) {
    if (gChargeMarkerState == MARKER_CHARGING) gChargeMarkerState = MARKER_READY;
    return;
  }
  if (gChargeMarkerState == MARKER_CHARGING) {
    // The offset shrinks from 65 at charge 0 through 35 at 2800 to 5 when full. Truncation makes
    // it 5 slightly early, from a charge of about 5507, and the swelling starts there. It takes
    // some eight calls to pass 1.6 and become ready.
    gChargeMarkerOffset = int((kAnswerChargeFull - gAnswerCharge) / 93.333 + 5);
    if (gChargeMarkerOffset <= 5) {
      gChargeMarkerScale += 0.075;
      if (gChargeMarkerScale > 1.6) {
        gChargeMarkerState = MARKER_READY;
        gChargeMarkerScale = 1.0;
      }
    }
  } else {
    gChargeMarkerOffset = 5;
    gChargeMarkerScale = 1.0;
  }
  DrawMarker(x, y);
}

void ControlCoinDispenser(int command) {
  if (command >= 1 && command <= kCoinQueueMax) {
    // The limit counts waiting coins only, as one in flight has already left the queue. A coin
    // beyond it is dropped.
    if (gCoinQueueCount >= kCoinQueueMax) return;
    gCoinQueue[gCoinQueueCount] = command;
    gCoinQueueCount += 1;
    gCoinDispensing = 1;
  } else if (command == -1) {
    // Only waiting coins are cleared; one already taken still finishes its flight and is spawned.
    for (int& kind : gCoinQueue) kind = 0;
    gCoinQueueCount = 0;
  } else if (command == 0) {
    RunCoinTick();
  }
  // Any other command would index the six coin kinds out of range: ignored.
}

void DrawStageFlash(int command, int x, int y) {
  if (command == 1) {
    gFlashX = x;
    gFlashY = y;
    gFlashFrame = 0;
    gFlashWait = 0;
    gFlashOn = 1;
  }
  RunFlashTick();
}

void UpdatePowerReadyPopup(int command, double x, double y) {
  // Taken once; again only when the kit was restarted since (the tests do that).
  int w = 0, h = 0;
  if (gPopupImages[0] <= 0 || GetGraphSize(gPopupImages[0], &w, &h) != 0) {
    for (int i = 0; i < 5; ++i) gPopupImages[i] = GetImage(kPopupGroup, i);
  }
  if (command == 2) {
    gPopupState = 2;
    if (gPopupTimer >= 29 && gPopupTimer <= 99) gPopupTimer = 100;
    return;
  }
  // After running out the state is 0, so firing again does nothing until command 2 has armed the
  // pop-up.
  if (command == 1 && gPopupState == 2) {
    gPopupState = 1;
    gPopupX = x;
    gPopupY = y;
    if (gDirectorSpeechOn == 0) {
      ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 150, 1);
    }
    return;
  }
  RunPopupTick(x, y);
}

void ControlHpGaugePopups(int command, int* hpRef, double* xRef, double* yRef, int yOffset, int maxHp, int label,
                          int labelAnchorX) {
  CutGaugeStrips();
  if (command == 1) {
    RegisterGauge(hpRef, xRef, yRef, yOffset, maxHp, label, labelAnchorX);
  } else if (command == -1) {
    // Clears the slots at once without a fade; the old pointers remain but are not read while a
    // slot is inactive.
    for (int& a : gaugeActive) a = 0;
  } else if (command == 0) {
    for (int i = 0; i < HP_GAUGE_SLOTS; ++i) {
      if (gaugeActive[i] != 0) RunGaugeTick(i);
    }
  }
}

int CountActiveHpGauges() {
  int n = 0;
  // The flags are 0 or 1, so their sum is the count. Registered gauges that are currently hidden
  // are included.
  for (int a : gaugeActive) n += a;
  return n;
}
