// Mouse and touch, in logical screen pixels.
//
// The window scales the logical screen with letterboxing; positions come back
// through that scaling undone, so the game's hit tests work in its own pixels
// whatever the window size. Touches arrive as finger events only: the window
// asks SDL not to turn touches into mouse clicks, so a tap is never seen twice.
// Fingers get small, non-zero ids that stay the same while the finger is down.
#include <SDL.h>

#include <cstdio>

#include "kit/base_internal.h"
#include "kit/input.h"
#include "kit/system.h"

namespace {

// Mouse: the real one from window events and a scripted one; the scripted
// one is read once a script has moved it.
int gMouseX = 0, gMouseY = 0, gMouseButtons = 0;
bool gInjectedMouse = false;
int gInjectedX = 0, gInjectedY = 0, gInjectedButtons = 0;
bool gCursorShown = true;

// Touch events waiting for the game, oldest first.
constexpr int kTouchQueueSize = 256;
KitTouchEvent gTouchQueue[kTouchQueueSize];
int gTouchHead = 0, gTouchCount = 0;
bool gTouchSeen = false;
bool gTouchOverflowReported = false;

// Fingers that are down: SDL's 64-bit ids to the game's small ones.
constexpr int kMaxFingers = 20;
struct Finger {
  bool down = false;
  int64_t touchId = 0, fingerId = 0;
  int id = 0;
};
Finger gFingers[kMaxFingers];
int gNextFingerId = 1;

void Enqueue(int id, int x, int y, KitTouchPhase phase) {
  gTouchSeen = true;
  if (gTouchCount == kTouchQueueSize) {
    // A game that stops polling must not grow this without bound: the oldest goes.
    if (!gTouchOverflowReported) {
      std::fprintf(stderr, "kit: touch events are not being read; dropping the oldest\n");
      gTouchOverflowReported = true;
    }
    gTouchHead = (gTouchHead + 1) % kTouchQueueSize;
    --gTouchCount;
  }
  gTouchQueue[(gTouchHead + gTouchCount) % kTouchQueueSize] = KitTouchEvent{id, x, y, phase};
  ++gTouchCount;
}

int FingerSlot(int64_t touchId, int64_t fingerId) {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (gFingers[i].down && gFingers[i].touchId == touchId && gFingers[i].fingerId == fingerId) return i;
  }
  return -1;
}

}  // namespace

int GetMouseInput() { return gInjectedMouse ? gInjectedButtons : gMouseButtons; }

int GetMousePoint(int* x, int* y) {
  if (x) *x = gInjectedMouse ? gInjectedX : gMouseX;
  if (y) *y = gInjectedMouse ? gInjectedY : gMouseY;
  return 0;
}

int SetMouseDispFlag(int show) {
  gCursorShown = show != 0;
  if (kit::VideoUp()) SDL_ShowCursor(gCursorShown ? SDL_ENABLE : SDL_DISABLE);
  return 0;
}

int KitTouchAvailable() {
  if (gTouchSeen) return TRUE;
  return (kit::VideoUp() && SDL_GetNumTouchDevices() > 0) ? TRUE : FALSE;
}

int KitPollTouchEvent(KitTouchEvent* ev) {
  if (!ev || gTouchCount == 0) return 0;
  *ev = gTouchQueue[gTouchHead];
  gTouchHead = (gTouchHead + 1) % kTouchQueueSize;
  --gTouchCount;
  return 1;
}

void KitInjectMouse(int x, int y, int buttons) {
  gInjectedMouse = true;
  gInjectedX = x;
  gInjectedY = y;
  gInjectedButtons = buttons & (MOUSE_INPUT_LEFT | MOUSE_INPUT_RIGHT | MOUSE_INPUT_MIDDLE);
}

void KitInjectTouch(int id, int x, int y, KitTouchPhase phase) {
  if (phase != KIT_TOUCH_DOWN && phase != KIT_TOUCH_MOVE && phase != KIT_TOUCH_UP) return;
  Enqueue(id, x, y, phase);
}

namespace kit {

void PointerOnMouseMotion(int lx, int ly) {
  gMouseX = lx;
  gMouseY = ly;
}

void PointerOnMouseButton(int sdlButton, bool down) {
  int bit = 0;
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: bit = MOUSE_INPUT_LEFT; break;
    case SDL_BUTTON_RIGHT: bit = MOUSE_INPUT_RIGHT; break;
    case SDL_BUTTON_MIDDLE: bit = MOUSE_INPUT_MIDDLE; break;
    default: return;
  }
  gMouseButtons = down ? (gMouseButtons | bit) : (gMouseButtons & ~bit);
}

void PointerOnFinger(int64_t touchId, int64_t fingerId, int lx, int ly, int phase) {
  int slot = FingerSlot(touchId, fingerId);
  if (phase == KIT_TOUCH_DOWN) {
    if (slot < 0) {
      for (int i = 0; i < kMaxFingers; ++i) {
        if (!gFingers[i].down) { slot = i; break; }
      }
      if (slot < 0) return;  // more fingers than any hand has: ignore the extra one
      gFingers[slot] = Finger{true, touchId, fingerId, gNextFingerId};
      gNextFingerId = gNextFingerId >= 0x3FFFFFFF ? 1 : gNextFingerId + 1;
    }
    Enqueue(gFingers[slot].id, lx, ly, KIT_TOUCH_DOWN);
    return;
  }
  if (slot < 0) return;  // a finger we never saw go down
  Enqueue(gFingers[slot].id, lx, ly, phase == KIT_TOUCH_UP ? KIT_TOUCH_UP : KIT_TOUCH_MOVE);
  if (phase == KIT_TOUCH_UP) gFingers[slot].down = false;
}

void PointerResetInjected() {
  gInjectedMouse = false;
  gInjectedX = gInjectedY = gInjectedButtons = 0;
  gTouchHead = gTouchCount = 0;
}

void PointerShutdown() {
  PointerResetInjected();
  gMouseX = gMouseY = gMouseButtons = 0;
  for (Finger& f : gFingers) f = Finger{};
  gTouchSeen = false;
  gTouchOverflowReported = false;
  gCursorShown = true;
}

}  // namespace kit
