// The frame loop: one pass is one 16-ms tick. A pass clears the frame, runs
// the media viewer behind everything, polls input into the action flags, runs
// the world pass that belongs to the scene, slides the menu panels, runs the
// scene's logic, runs the frame tail that every scene shares and waits for
// the next tick. The loop ends only by returning; every way out is here.
#pragma once
#include "core/scene_state.h"

// The world drawn behind a scene.
enum WorldPass {
  WORLD_PASS_STAGE = 0,     // the running stage (also under the pause until the camera has panned up)
  WORLD_PASS_TUTORIAL = 1,  // the tutorial's actors over its own backdrop
  WORLD_PASS_NONE = 2,      // ending, media control and quit draw no world
  WORLD_PASS_MENU = 3,      // scenery and HUD behind the menus
};

// Passes an asynchronous load may stay pending before the program ends.
constexpr int kAsyncWaitLimit = 600;
// Passes in the menu scenes after which the backdrop is rebuilt behind a shutter.
constexpr int kIdleRebuildTicks = 52000;

// PollInput's mode for a scene: 1 in play (stage, tutorial), 2 in the pause scene, else 0.
int InputModeOfScene(int scene);
// The world pass a scene runs.
WorldPass WorldPassOfScene(int scene);
// Runs the frame loop until one of its ends; always 0.
int RunFrameLoop();
// One pass up to the frame presentation (clear, input, world, scene logic,
// frame tail). 1 when the loop must end at once (the quit countdown has run
// out or an asynchronous load hangs), else 0.
int RunFramePass();
