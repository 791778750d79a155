// Frame pacing and the keyboard snapshot: one tick every 16 ms, drawing
// dropped while the clock is behind or by the frame-rate option, the keyboard
// read once per tick, the diagnostic file of a failed keyboard read, and the
// lost-device callback of full-screen runs.
#include "core/frame_pacing.h"

#include <cstdio>

#include "core/action_input.h"
#include "core/screen_state.h"
#include "kit/kit.h"

int gDrawThisFrame = 1;
int gFrameSkipSetting = 0;
int gFrameLag = 0;
int gLastFrameTime = 0;
int gLagHeldTicks = 0;
int gDrawDivider = 0;
int gFramePacerFirstCall = 1;
char gKeyState[256] = {};

namespace {

constexpr int kTickMs = 16;
// A tick that took 17 ms or more adds what went beyond 17 to the lag.
constexpr int kLateMs = 17;
// A small lag that persists this many ticks is forgiven.
constexpr int kLagForgiveTicks = 30;
// After a stall longer than this the lag is dropped rather than caught up.
constexpr int kLagDiscardMs = 1000;

}  // namespace

int WaitNextFrame() {
  if (gFrameSkipSetting < 0) gFrameSkipSetting = 0;
  if (gFramePacerFirstCall) {
    gFramePacerFirstCall = 0;
    gLastFrameTime = GetNowCount();
  }

  if (gFrameLag >= kTickMs) {
    // Behind by a whole tick: no present, no wait, and the time of this tick
    // is counted at the next waited one.
    gFrameLag -= kTickMs;
    if (gFrameLag > kLagDiscardMs) gFrameLag = 0;
  } else {
    if (gDrawThisFrame == 1) ScreenFlip();
    int elapsed = GetNowCount() - gLastFrameTime;
    if (elapsed < kTickMs) WaitTimer(kTickMs - elapsed);
    else if (elapsed >= kLateMs) gFrameLag += elapsed - kLateMs;
    if (gFrameLag >= 1 && gFrameLag <= 15) {
      gLagHeldTicks += 1;
      if (gLagHeldTicks > kLagForgiveTicks) {
        gFrameLag = 0;
        gLagHeldTicks = 0;
      }
    } else {
      gLagHeldTicks = 0;
    }
    gLastFrameTime = GetNowCount();
  }

  gDrawDivider += 1;
  if (gDrawDivider > gFrameSkipSetting) gDrawDivider = 0;
  if (gFrameLag >= kTickMs) {
    gDrawThisFrame = 0;
    gDrawDivider = -1;  // the first tick that is no longer behind is drawn
  } else {
    gDrawThisFrame = gDrawDivider == 0 ? 1 : 0;
  }

  if (ProcessMessage() == -1) return 1;
  if (gDrawThisFrame == 1 && ClearDrawScreen() == -1) return 1;
  return 0;
}

int PollKeyboard() {
  if (GetHitKeyStateAll(gKeyState) == -1) {
    WriteEscapeDebugLog();
    return 0;
  }
  return 1;
}

void WriteEscapeDebugLog() {
  char text[64];
  std::snprintf(text, sizeof text, "gPM操5:%d\ngPM操6:%d\n", gActButton5, gActButton6);
  KitWriteTextFile("system/DEBUG_ESC.txt", text);
}

void OnGraphicsDeviceEvent(void* /*data*/) { gAbort = 1; }
