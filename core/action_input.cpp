// Action input: keyboard, pads, mouse and touch turned into the eleven latched
// action flags and the cursor that the rest of the game reads.
//
// Every source only sets this tick's raw flags; latching then keeps a released
// direction for one more tick and a released button for three, so a tap never
// falls between two reads of the game. The double-tap detectors run on the
// latched flags. Touch positions come from the platform layer already in game
// pixels (it undoes the window's scaling), so the touch table stores them as
// they are.
#include "core/action_input.h"

#include "core/frame_pacing.h"
#include "core/onscreen_pad.h"
#include "core/settings.h"
#include "core/screen_state.h"
#include "kit/kit.h"

int gActUp = 0;
int gActDown = 0;
int gActLeft = 0;
int gActRight = 0;
int gActButton1 = 0;
int gActButton2 = 0;
int gActButton3 = 0;
int gActButton4 = 0;
int gActButton5 = 0;
int gActButton6 = 0;
int gActButton7 = 0;

int gDoubleTapUp = 0, gDoubleTapDown = 0, gDoubleTapLeft = 0, gDoubleTapRight = 0;
int gDoubleTapButton6 = 0, gDoubleTapButton7 = 0;

int gRawAction[kActionSlots] = {};
int gActReleaseTicks[kActionSlots] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
int gTapCount[kTapCounters] = {};
int gTapResetA = 0, gTapResetB = 0;

int gDorX = 0;
int gPadCount = 0;

int gMouseX = 0, gMouseY = 0;
int gMouseDown = 0;
int gCursorIdleTicks = 100;
int gCursorShown = 1;

TouchPoint gTouchPoints[kTouchPointCount] = {
    {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0},
    {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0},
    {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0},
};
int gTouchSeen = 0;
int gPhotoRequest = 0;

int gKeyMap[kKeyMapLen] = {200, 208, 203, 205, 30, 31, 32, 33, 28, 57, 34, 0, 0, 0, 0, 0, 0, 0, 0, 0};
int gPadMap[kKeyMapLen] = {8, 1, 2, 4, 32, 16, 128, 64, 1024, 512, 256, 0, 0, 0, 0, 0, 0, 0, 0, 0};
int gXInputMap[kKeyMapLen] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

int gMenuLock = 0;
int gMenuHoldTicks = 0;
int gMenuHoldDir = 0;

namespace {

int* const kLatched[kActionSlots] = {&gActUp,      &gActDown,    &gActLeft,    &gActRight,
                                     &gActButton1, &gActButton2, &gActButton3, &gActButton4,
                                     &gActButton5, &gActButton6, &gActButton7};
int* const kDoubleTap[kTapCounters] = {&gDoubleTapUp,   &gDoubleTapDown,    &gDoubleTapLeft,
                                       &gDoubleTapRight, &gDoubleTapButton6, &gDoubleTapButton7};

enum TapIndex { TAP_UP = 0, TAP_DOWN = 1, TAP_LEFT = 2, TAP_RIGHT = 3, TAP_BUTTON6 = 4, TAP_BUTTON7 = 5 };

// A trigger counts as pressed above this (0..255); a stick beyond this in
// either direction (the limit itself is centred).
constexpr int kTriggerPressed = 120;
constexpr int kStickCentred = 15000;

// Hold limits: a released direction (and slots 9, 10) stays latched one more
// tick, a released action button or start three more.
constexpr int kHoldLimitDirection = 2;
constexpr int kHoldLimitButton = 4;
constexpr int kHoldLimit[kActionSlots] = {2, 2, 2, 2, 4, 4, 4, 4, 4, 2, 2};
static_assert(kHoldLimit[0] == kHoldLimitDirection && kHoldLimit[4] == kHoldLimitButton);

// Counter states of the double-tap machine: 1..99 first press, 101..199 the
// window for the second press, 201 and on the double tap itself.
constexpr int kTapReleaseStart = 101;
constexpr int kTapReleaseEnd = 116;
constexpr int kTapHoldStart = 201;

constexpr int kCursorIdleStart = 100;
constexpr int kMenuLockTicks = 15;
constexpr int kSceneChangeLockTicks = 30;
constexpr int kMenuFastRepeatAfter = 25;
constexpr int kMenuFastRepeatExtra = 3;
// A key held for a whole run must not run the hold count past the int range.
constexpr int kMenuHoldTicksMax = 1000000;

int gFirstPoll = 1;
int gPrevMouseX = 0, gPrevMouseY = 0;

void ReadKeyboard() {
  for (int slot = 0; slot < kActionSlots; ++slot) {
    int code = gKeyMap[slot];
    // A code from a damaged save that is no key is ignored rather than used as an index.
    if (code <= 0 || code > 255) continue;
    if (gKeyState[code] == 1) gRawAction[slot] = 1;
  }
}

void ReadXInputPad() {
  XINPUT_STATE state{};
  if (GetJoypadXInputState(DX_INPUT_PAD1, &state) == -1) return;
  bool leftTrigger = state.LeftTrigger > kTriggerPressed;
  bool rightTrigger = state.RightTrigger > kTriggerPressed;
  if (state.ThumbLY < -kStickCentred) gRawAction[1] = 1;
  else if (state.ThumbLY > kStickCentred) gRawAction[0] = 1;
  if (state.ThumbLX < -kStickCentred) gRawAction[2] = 1;
  else if (state.ThumbLX > kStickCentred) gRawAction[3] = 1;
  for (int slot = 0; slot < kActionSlots; ++slot) {
    int v = gXInputMap[kXInputEntryOfSlot[slot]];
    bool on = false;
    if (v >= 0 && v <= 15) on = state.Buttons[v] != 0;
    else if (v == kXInputLeftTrigger) on = leftTrigger;
    else if (v == kXInputRightTrigger) on = rightTrigger;
    if (on) gRawAction[slot] = 1;
  }
}

void ReadDirectInputPad() {
  int bits = GetJoypadInputState(DX_INPUT_PAD1);
  for (int slot = 0; slot < kActionSlots; ++slot) {
    if (bits & gPadMap[slot]) gRawAction[slot] = 1;
  }
}

void LatchSlots(bool noHoldOver) {
  for (int slot = 0; slot < kActionSlots; ++slot) {
    if (noHoldOver) {
      *kLatched[slot] = gRawAction[slot];
      continue;
    }
    int& ticks = gActReleaseTicks[slot];
    if (gRawAction[slot]) ticks = 0;
    else if (ticks < kHoldLimit[slot]) ticks += 1;
    if (ticks > kHoldLimit[slot]) ticks = kHoldLimit[slot];
    *kLatched[slot] = ticks < kHoldLimit[slot] ? 1 : 0;
  }
}

// Double tap and hold of the four directions. A direction's first press must
// be let go with every direction up; a second press within the window then
// turns the flag on from the next tick while it is held.
void DetectDirectionDoubleTaps(int window) {
  const int pressedOf[4] = {gActUp, gActDown, gActLeft, gActRight};
  bool noneHeld = !gActUp && !gActDown && !gActLeft && !gActRight;
  for (int t = TAP_UP; t <= TAP_RIGHT; ++t) {
    int& c = gTapCount[t];
    bool pressed = pressedOf[t] != 0;
    if (pressed && c < 1) {
      c = 2;
    } else if (c >= 1 && c <= 99) {
      c += 1;
      if (c > window) c = 0;
      if (noneHeld) c = kTapReleaseStart;
    } else if (c >= kTapReleaseStart && c <= 199) {
      c += 1;
      if (c > kTapReleaseEnd) c = 0;
      if (pressed) c = kTapHoldStart;
    } else if ((t == TAP_UP || t == TAP_DOWN) && c == kTapHoldStart) {
      *kDoubleTap[t] = 1;
      if (!pressed) c = noneHeld ? kTapReleaseStart : 0;
    } else if ((t == TAP_LEFT || t == TAP_RIGHT) && c >= kTapHoldStart) {
      c += 1;
      *kDoubleTap[t] = 1;
      if (!pressed) {
        int reset = t == TAP_LEFT ? gTapResetA : gTapResetB;
        if (!noneHeld) c = 0;
        else if (c >= window + kTapHoldStart && reset) c = 0;
        else c = kTapReleaseStart;
      }
    }
  }
}

// Double tap of slots 9 and 10: after the second press the flag stays on for
// a fixed time whether or not the button is held, then while it is held. A
// negative counter blocks a new sequence until the button is up.
void DetectButtonDoubleTaps(int window, int holdLimit) {
  for (int t = TAP_BUTTON6; t <= TAP_BUTTON7; ++t) {
    int& c = gTapCount[t];
    bool pressed = *kLatched[t == TAP_BUTTON6 ? 9 : 10] != 0;
    if (pressed && c == 0) {
      c = 2;
    } else if (!pressed && c < 0) {
      c = 0;
    } else if (c >= 1 && c <= 99) {
      c += 1;
      if (c > window) c = t == TAP_BUTTON6 ? -3 : -1;
      if (!pressed) c = kTapReleaseStart;
    } else if (c >= kTapReleaseStart && c <= 199) {
      c += 1;
      if (c > kTapReleaseEnd) c = t == TAP_BUTTON6 ? -2 : -1;
      if (pressed) c = kTapHoldStart;
    } else if (c >= kTapHoldStart && c <= 299) {
      if (c < holdLimit) {
        c += 1;
        *kDoubleTap[t] = 1;
      } else if (pressed) {
        *kDoubleTap[t] = 1;
      } else {
        c = -2;
      }
    }
  }
}

void ReadCursor() {
  if (GetMouseInput() & MOUSE_INPUT_LEFT) {
    gMouseDown = 1;
    gCursorIdleTicks = kCursorIdleStart;
  } else {
    gMouseDown = 0;
  }
  GetMousePoint(&gMouseX, &gMouseY);
  if (gMouseX != gPrevMouseX || gMouseY != gPrevMouseY) gCursorIdleTicks = kCursorIdleStart;

  // A finger down takes the cursor; the higher records win.
  for (int k = 5; k >= 0; --k) {
    if (gTouchPoints[k].state != 1) continue;
    gMouseX = gTouchPoints[k].x;
    gMouseY = gTouchPoints[k].y;
    gMouseDown = 1;
    gCursorIdleTicks = 0;
    gTouchSeen = 1;
    break;
  }

  if (gCursorIdleTicks == 0 && gCursorShown) {
    SetMouseDispFlag(FALSE);
    gCursorShown = 0;
  } else if (gCursorIdleTicks > 0 && !gCursorShown) {
    SetMouseDispFlag(TRUE);
    gCursorShown = 1;
  }
  gPrevMouseX = gMouseX;
  gPrevMouseY = gMouseY;
}

}  // namespace

void PollInput(int mode, int command) {
  if (gFirstPoll) {
    gFirstPoll = 0;
    gPadCount = GetJoypadNum();
    gDorX = CheckJoypadXInput(DX_INPUT_PAD1) ? 1 : 0;
  }

  switch (command) {
    case 1: gTapCount[TAP_UP] = 0; return;
    case 2: gTapCount[TAP_DOWN] = 0; return;
    case 3: gTapCount[TAP_LEFT] = 0; return;
    case 4: gTapCount[TAP_RIGHT] = 0; return;
    case 6: gTapCount[TAP_BUTTON6] = 0; return;
    case 7: gTapCount[TAP_BUTTON7] = 0; return;
    case 102: gTapCount[TAP_DOWN] = kTapHoldStart; return;
    case 103: gTapCount[TAP_LEFT] = kTapHoldStart; return;
    case 104: gTapCount[TAP_RIGHT] = kTapHoldStart; return;
    default: break;
  }

  if (gCursorIdleTicks > 0) gCursorIdleTicks -= 1;
  for (int* flag : kDoubleTap) *flag = 0;
  for (int& raw : gRawAction) raw = 0;

  HitTestPadTouches(mode);

  if (gSysSimpleMode <= 0 && gPhotoRequest == 0 && gKeyState[KEY_INPUT_TAB]) {
    if (gKeyState[KEY_INPUT_2]) gPhotoRequest = 2;
    else if (gKeyState[KEY_INPUT_1]) gPhotoRequest = 1;
  }

  ReadKeyboard();
  if (gPadCount > 0) {
    if (gDorX == 1) ReadXInputPad();
    else ReadDirectInputPad();
  }

  // Without touch there is no on-screen pad to miss a tap on, so no hold-over.
  bool noHoldOver = gSysNoTouch == 1;
  int window = noHoldOver ? 16 : 20;
  int holdLimit = noHoldOver ? 216 : 220;
  LatchSlots(noHoldOver);
  DetectDirectionDoubleTaps(window);
  DetectButtonDoubleTaps(window, holdLimit);
  gTapResetA = 0;
  gTapResetB = 0;

  ReadCursor();
}

int UpdateTouchPoint(int id, int x, int y, int state) {
  int slot = -1;
  for (int k = 9; k >= 0 && slot < 0; --k) {
    if (gTouchPoints[k].id == id) slot = k;
  }
  for (int k = 0; k <= 9 && slot < 0; ++k) {
    if (gTouchPoints[k].state == 0) slot = k;
  }
  if (slot < 0) slot = kTouchSpillRecord;
  TouchPoint& point = gTouchPoints[slot];
  point.id = id;
  point.x = x;
  point.y = y;
  if (state <= 1) point.state = state;
  return 0;
}

void DrainTouchEvents() {
  KitTouchEvent event;
  while (KitPollTouchEvent(&event)) {
    if (gTouchReady != 1 || gSysNoTouch == 1 || event.id == 0) continue;
    int state = event.phase == KIT_TOUCH_MOVE ? 2 : (event.phase == KIT_TOUCH_DOWN ? 1 : 0);
    UpdateTouchPoint(event.id, event.x, event.y, state);
  }
}

int UpdateMenuInputRepeat(int command) {
  switch (command) {
    case 0: {
      if ((gActUp && gMenuHoldDir != 1) || (gActDown && gMenuHoldDir != 2) || (gActLeft && gMenuHoldDir != 3) ||
          (gActRight && gMenuHoldDir != 4)) {
        gMenuHoldTicks = 0;
      }
      if (gActUp) gMenuHoldDir = 1;
      else if (gActDown) gMenuHoldDir = 2;
      else if (gActLeft) gMenuHoldDir = 3;
      else if (gActRight) gMenuHoldDir = 4;
      else gMenuHoldDir = 0;
      if (gMenuHoldDir == 0) gMenuHoldTicks = 0;
      else if (gMenuHoldTicks < kMenuHoldTicksMax) gMenuHoldTicks += 1;
      if (gMenuLock < 0) {
        gMenuLock += 1;
        if (gMenuHoldTicks > kMenuFastRepeatAfter) gMenuLock += kMenuFastRepeatExtra;
      }
      return 0;
    }
    case 1: return gMenuLock >= 0 ? 1 : 0;
    case -1: gMenuLock = -kMenuLockTicks; return 0;
    case -2:
      gMenuLock = -kSceneChangeLockTicks;
      gMenuHoldTicks = 0;
      return 0;
    default: return 0;
  }
}

int IsDecidePressed() {
  if ((gActButton6 || gMouseDown) && gMenuLock >= 0) {
    gMenuLock = -kMenuLockTicks;
    return 1;
  }
  return 0;
}
