// The one hook point the headless runner has in the frame loop. The game
// itself never sets it; the runner uses it to feed scripted input before a
// pass reads the devices, to force and capture the picture of a chosen pass,
// and to end the run after a number of passes.
#pragma once

enum PassHookPoint {
  PASS_HOOK_BEGIN = 0,  // before the pass's keyboard snapshot
  PASS_HOOK_END = 1,    // after the frame tail, before the frame is presented
};

// Called once at each point of every pass; a non-zero result ends the frame
// loop there, as a closed window does (nothing is saved).
using PassHook = int (*)(PassHookPoint point);
extern PassHook gPassHook;

// The hook's result, or 0 while no hook is set.
int CallPassHook(PassHookPoint point);
