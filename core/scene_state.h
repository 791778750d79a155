// The scene the game is in and the counters of the frame loop that every
// area reads: the scene number, the scene that opened an overlay scene, the
// input lock of a stage start, the camera lift, the slide of the menu panels,
// the pass counter, the busy flag of asynchronous loads, the options page and
// the photo's alone-drawing flag. The frame loop and the scenes write them;
// the areas only read them (or set the few the comments name).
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

// The options scene's page: 0 the options list, 1 the quiz settings, 2 the
// viewer settings; -1 asks to leave the scene. The settings lists step it when
// their cursor scrolls past their first or last item.
extern int gOptionsPage;
extern int gPreviewDraw;        // 1 while the player is drawn alone (photo, menus): no projection, no zoom
