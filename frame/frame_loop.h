// The frame loop: one pass is one 16-ms tick. A pass clears the frame, runs
// the media viewer behind everything, polls input into the action flags, runs
// the world pass that belongs to the scene, slides the menu panels, runs the
// scene's logic, runs the frame tail that every scene shares and waits for
// the next tick. The loop ends only by returning; every way out is here.
#pragma once

// Scene numbers (gSceneNo). Any other value runs only the parts of the pass
// outside the scene switch.
enum SceneNo {
  SCENE_TITLE = 0,
  SCENE_PROGRESS_RESET = 1,
  SCENE_OPTIONS = 2,
  SCENE_KEY_CONFIG = 3,
  SCENE_OUTFIT = 5,
  SCENE_RECORDS = 6,
  SCENE_STAGE = 10,
  SCENE_RESULTS = 11,
  SCENE_TOWN_RESET = 12,
  SCENE_ENDING = 13,
  SCENE_TUTORIAL = 15,
  SCENE_PAUSE = 80,
  SCENE_MEDIA_CONTROL = 90,
  SCENE_QUIT = 99,
};

// The world drawn behind a scene.
enum WorldPass {
  WORLD_PASS_STAGE = 0,     // the running stage (also under the pause until the camera has panned up)
  WORLD_PASS_TUTORIAL = 1,  // the tutorial's actors over its own backdrop
  WORLD_PASS_NONE = 2,      // ending, media control and quit draw no world
  WORLD_PASS_MENU = 3,      // scenery and HUD behind the menus
};

extern int gSceneNo;            // written only by the main routine
extern int gPrevScene;          // the scene that opened the options, outfit, records or pause scene
extern int gInputLock;          // 1 from a stage start until the four action buttons are up
extern double gCameraLiftTotal; // added to every world y by the drawing routines, recomputed each pass
extern double gScrollY;         // slide of the menu panels, 0..1000
extern int gMetricsTicks;       // passes since the screen metrics were last read
extern int gIdleTicks;          // passes spent in the menu scenes with the backdrop at rest
extern int gAsyncWaitTicks;     // passes an asynchronous load has kept gMediaBusy set
extern int gFrameCounter;       // +1 per pass except in the media-control scene
extern int gMediaBusy;          // 1 while the quiz or the media viewer waits on an asynchronous load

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
