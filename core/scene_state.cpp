// The definitions of the scene state; every value is a constant, so it holds
// before any start-up code runs.
#include "core/scene_state.h"

int gSceneNo = SCENE_TITLE;
int gPrevScene = 0;
int gInputLock = 0;
double gCameraLiftTotal = 0.0;
double gScrollY = 0.0;
int gMetricsTicks = 0;
int gIdleTicks = 0;
int gAsyncWaitTicks = 0;
int gFrameCounter = 0;
int gMediaBusy = 0;
int gOptionsPage = 0;
int gPreviewDraw = 0;
