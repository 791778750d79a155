// Waiting on a load the kit runs in the background, as the game's polling
// does, once a pass, each pass ended as the game ends it (a load's outcome
// shows only after the pass that started it): the handle's last state once
// it is no longer pending (FALSE done, -1 failed), or TRUE when ten seconds
// pass first.
#pragma once
#include <chrono>
#include <thread>

#include "kit/kit.h"

inline int WaitForAsyncLoad(int handle) {
  int state = TRUE;
  for (int i = 0; i < 5000 && state == TRUE; ++i) {
    state = CheckHandleASyncLoad(handle);
    if (state != TRUE) break;
    ProcessMessage();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return state;
}
