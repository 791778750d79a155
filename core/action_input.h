// Action input: keyboard, pads, mouse and touch turned into the eleven latched
// action flags and the cursor that the rest of the game reads.
//
// Slots: 0 up, 1 down, 2 left, 3 right, 4-7 the four action buttons (also the
// quiz answers), 8 start, 9 decide in menus and the main action in play,
// 10 a further action. Nothing else in the game reads a device: everyone
// reads the latched flags, the double-tap flags and the cursor.
#pragma once

constexpr int kActionSlots = 11;

// ---- Latched action flags (1 while the slot is held, with hold-over) -----------
extern int gActUp;       // slot 0
extern int gActDown;     // slot 1
extern int gActLeft;     // slot 2
extern int gActRight;    // slot 3
extern int gActButton1;  // slot 4
extern int gActButton2;  // slot 5
extern int gActButton3;  // slot 6
extern int gActButton4;  // slot 7
extern int gActButton5;  // slot 8: start
extern int gActButton6;  // slot 9: decide in menus, main action in play
extern int gActButton7;  // slot 10

// ---- Double tap and hold (set on the ticks the second press is held) ------------
extern int gDoubleTapUp, gDoubleTapDown, gDoubleTapLeft, gDoubleTapRight;
extern int gDoubleTapButton6, gDoubleTapButton7;

// This tick's raw flags of the slots (0/1), before hold-over. The on-screen pad
// sets them from touches during the poll, and shows them on its buttons.
extern int gRawAction[kActionSlots];
// Ticks since each slot's raw flag was last set, saturating at the slot's hold limit.
extern int gActReleaseTicks[kActionSlots];
// Tap counters of up, down, left, right, slot 9 and slot 10 (double-tap state).
constexpr int kTapCounters = 6;
extern int gTapCount[kTapCounters];
// Set by the player's item-use state on every tick it runs: they end a long
// double-tap hold of left (A) and right (B) for good. Cleared by every poll.
extern int gTapResetA, gTapResetB;

extern int gDorX;      // 1 when pad 1 is a game controller (XInput layout); read on the first poll
extern int gPadCount;  // pads connected at the first poll; a pad plugged in later is not seen

// ---- Cursor ---------------------------------------------------------------------
extern int gMouseX, gMouseY;  // game pixels
extern int gMouseDown;        // left button or a touch
extern int gCursorIdleTicks;  // counts down from 100 after the mouse last moved or clicked
extern int gCursorShown;      // 1 while the system cursor is shown

// ---- Touch ------------------------------------------------------------------------
// One finger on the touch table: slots 0-9 take touches, record 20 is a spill
// record that is never read.
struct TouchPoint {
  int id;     // -1 while no touch has used the record
  int x;      // game pixels
  int y;
  int state;  // 0 up, 1 down
};
constexpr int kTouchPointCount = 21;
constexpr int kTouchSpillRecord = 20;
extern TouchPoint gTouchPoints[kTouchPointCount];
extern int gTouchSeen;  // 1 once a touch was seen down; the on-screen pad works only then

// 0 none, 1 photo of the player, 2 photo of the whole frame; taken and cleared
// by the photo capture.
extern int gPhotoRequest;

// ---- Key maps (saved) -----------------------------------------------------------------
// gKeyMap holds a keyboard key code per action slot, gPadMap a pad input bit
// per slot; gXInputMap holds XInput buttons (0-15, 40 and 41 for the triggers)
// at a fixed entry per slot (kXInputEntryOfSlot). Entries 11-19 of the first
// two are never read.
constexpr int kKeyMapLen = 20;
extern int gKeyMap[kKeyMapLen];
extern int gPadMap[kKeyMapLen];
extern int gXInputMap[kKeyMapLen];
constexpr int kXInputEntryOfSlot[kActionSlots] = {0, 1, 2, 3, 15, 14, 13, 12, 4, 9, 8};
constexpr int kXInputLeftTrigger = 40;
constexpr int kXInputRightTrigger = 41;

// ---- Menu input lock ---------------------------------------------------------------------
extern int gMenuLock;       // negative while locked
extern int gMenuHoldTicks;  // ticks the current direction has been held
extern int gMenuHoldDir;    // 0 none, 1 up, 2 down, 3 left, 4 right

// command 0 (and any command not listed): polls all devices for this tick. The
// players' states forget a pending tap with 1, 2, 3, 4, 6, 7 (up, down, left,
// right, slot 9, slot 10) and enter the double-tap hold of down, left, right
// at once with 102, 103, 104; these return without polling. mode: 1 in play
// (stage, tutorial), 2 in the pause scene, 0 elsewhere (for the on-screen pad).
void PollInput(int mode, int command);
// The commands of PollInput that change the double-tap state of one input
// instead of polling: forget its pending tap, or enter its double-tap hold.
enum TapCommand : int {
  TAP_FORGET_UP = 1,
  TAP_FORGET_DOWN = 2,
  TAP_FORGET_LEFT = 3,
  TAP_FORGET_RIGHT = 4,
  TAP_FORGET_BUTTON6 = 6,
  TAP_FORGET_BUTTON7 = 7,
  TAP_HOLD_DOWN = 102,
  TAP_HOLD_LEFT = 103,
  TAP_HOLD_RIGHT = 104,
};
inline void ChangeTapState(TapCommand command) { PollInput(0, command); }
// A touch event in game pixels: state 0 up, 1 down, 2 moved (keeps the state). Returns 0.
int UpdateTouchPoint(int id, int x, int y, int state);
// Takes every waiting touch event of the platform layer into the touch table;
// called wherever window messages are pumped. Touches before the end of
// loading, or with touch switched off in the settings, are dropped.
void DrainTouchEvents();
// The lock every menu, list and widget tests before acting and sets after acting.
// 0: per-tick update (returns 0). 1: 1 when the lock is free, else 0.
// -1: lock for 15 ticks. -2: lock for 30 ticks and restart the hold count (scene changes).
int UpdateMenuInputRepeat(int command);
enum MenuLockCommand : int {
  MENU_LOCK_TICK = 0,
  MENU_LOCK_IS_FREE = 1,
  MENU_LOCK_SHORT = -1,         // 15 ticks
  MENU_LOCK_SCENE_CHANGE = -2,  // 30 ticks, hold count restarted
};
// The menus' decide test: slot 9 or a click while the lock is free; locks. 1 or 0.
int IsDecidePressed();
