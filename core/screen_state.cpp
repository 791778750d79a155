// The definitions of the screen state; every value is a constant, so it holds
// before any start-up code runs.
#include "core/screen_state.h"

int gScreenW = 1920;
int gScreenH = 1080;
int gScreenOffsetY = 0;
int gPlayAreaBottom = 1080;
int gGroundY = 720;
int gWorldWidth = 720;
double gScreenCenterX = 960.0;
double gScreenCenterY = 540.0;
double gWorldHalfWidth = 360.0;
double gGroundY2 = 1440.0;
int gDesktopW = 1920;
int gDesktopH = 1080;
double gTouchScaleX = 1.0;
double gTouchScaleY = 1.0;

int gWindowMode = 1;
int gFullScreenAtStart = 0;
int gTouchDllState = 0;
int gTouchReady = 0;
int gLaunchCount = 0;
int gAbort = 0;

int gCamOfsX = 0;
int gCamOfsY = 0;
