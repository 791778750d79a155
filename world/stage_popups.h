// Small single-purpose animations of the stage: the answer-charge marker
// beside the quiz panel, the coin dispenser that pops bonus coins onto the
// street, the stage flash at the player, the power-ready pop-up and the
// floating HP gauges over the player and the enemies. Each keeps its state in
// globals and is driven by one command routine.
#pragma once

// Charge marker.
enum ChargeMarkerState : int { MARKER_READY = 1, MARKER_SPENT = 2, MARKER_CHARGING = 3 };
extern int gChargeMarkerState;
extern double gChargeMarkerScale;
extern int gChargeMarkerOffset;
extern int gChargeMarkerWait;  // calls since the last reset; the first five draw nothing

// Coin dispenser.
constexpr int kCoinQueueSize = 10;
constexpr int kCoinQueueMax = 6;
extern int gCoinQueue[kCoinQueueSize];  // coin kinds 1..6 in arrival order
extern int gCoinQueueCount;
extern int gCoinDispensing;
extern int gCoinDropTimer;  // -60 while idle
extern int gCoinKind;       // the coin in flight
extern double gCoinX, gCoinY, gCoinVX, gCoinVY, gCoinScale;
extern int gCoinHalfSize;

// Stage flash.
extern int gFlashX, gFlashY, gFlashFrame, gFlashWait, gFlashOn;

// Power-ready pop-up.
extern int gPopupTimer;  // starts at -30: drawn 30 ticks after firing
extern int gPopupState;  // 0 idle, 1 showing, 2 armed
extern double gPopupX, gPopupY, gPopupScale;
extern int gPopupFrame;
extern int gPopupImages[5];

// HP gauges, one entry per slot in each array.
constexpr int HP_GAUGE_SLOTS = 41;
extern int gaugeActive[HP_GAUGE_SLOTS];
extern double* gaugeXRef[HP_GAUGE_SLOTS];
extern double gaugeX[HP_GAUGE_SLOTS];
extern double* gaugeYRef[HP_GAUGE_SLOTS];
extern double gaugeY[HP_GAUGE_SLOTS];
extern int gaugeYOffset[HP_GAUGE_SLOTS];
extern int gaugeMaxHp[HP_GAUGE_SLOTS];
extern int gaugeShownHp[HP_GAUGE_SLOTS];
extern double gaugeTilt[HP_GAUGE_SLOTS];
extern int gaugeLabel[HP_GAUGE_SLOTS];
extern int gaugeTimer[HP_GAUGE_SLOTS];
extern int gaugeDying[HP_GAUGE_SLOTS];
extern int* gaugeHpRef[HP_GAUGE_SLOTS];
extern double gaugeLabelScale[HP_GAUGE_SLOTS];
extern int gaugeLabelAnchorX[HP_GAUGE_SLOTS];
extern int gaugeHealed[HP_GAUGE_SLOTS];
extern int gGaugeStrips[5][110];  // [fade phase][percent filled]

// 0 resets; 2 spends a ready marker; 3 makes a charging marker ready; any
// other command updates and draws it at screen (x, y).
void DrawChargeMarker(int command, double x, double y);
enum ChargeMarkerCommand : int {
  CHARGE_MARKER_RESET = 0,
  CHARGE_MARKER_DRAW = 1,
  CHARGE_MARKER_SPEND = 2,
  CHARGE_MARKER_MAKE_READY = 3,
};
// 1..6 queue a coin of that kind; -1 empties the queue; 0 runs one tick.
// Other commands do nothing.
void ControlCoinDispenser(int command);
enum CoinDispenserCommand : int {
  COIN_DISPENSER_EMPTY = -1,
  COIN_DISPENSER_TICK = 0,
  COIN_DISPENSER_QUEUE_1 = 1,  // the coins by their worth, the pickups' coin kinds in order
  COIN_DISPENSER_QUEUE_5 = 2,
  COIN_DISPENSER_QUEUE_10 = 3,
  COIN_DISPENSER_QUEUE_50 = 4,
  COIN_DISPENSER_QUEUE_100 = 5,
  COIN_DISPENSER_QUEUE_500 = 6,
};
// 1 starts the flash at world (x, y); 0 runs one tick.
void DrawStageFlash(int command, int x, int y);
enum StageFlashCommand : int { STAGE_FLASH_TICK = 0, STAGE_FLASH_START = 1 };
// 2 arms; 1 fires at world (x, y) when armed (else acts as 0); 0 runs one tick toward (x, y).
void UpdatePowerReadyPopup(int command, double x, double y);
enum PowerReadyPopupCommand : int { POWER_POPUP_TICK = 0, POWER_POPUP_FIRE = 1, POWER_POPUP_ARM = 2 };
// 1 registers a body's gauge (ignored when every slot is used); -1 frees
// every slot; 0 runs one tick. The references must outlive the registration.
void ControlHpGaugePopups(int command, int* hpRef = nullptr, double* xRef = nullptr, double* yRef = nullptr,
                          int yOffset = 0, int maxHp = 0, int label = -1, int labelAnchorX = 0);
enum HpGaugesCommand : int { HP_GAUGES_CLEAR = -1, HP_GAUGES_TICK = 0, HP_GAUGES_REGISTER = 1 };
// The number of gauge slots in use.
int CountActiveHpGauges();
