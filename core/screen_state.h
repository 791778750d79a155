// The screen every drawing routine works in: the logical screen and its play
// area, the ground line and the world's wrap, the monitor and the touch scale,
// the HUD's sway, and the run's window state and stop flag. Start-up fixes the
// geometry (frame/startup.h); the HUD writes its sway once per tick.
#pragma once

// ---- Screen geometry ---------------------------------------------------------
extern int gScreenW;         // logical screen width: 1920 after start-up
extern int gScreenH;         // logical screen height: 1080 or more, following the monitor's aspect
extern int gScreenOffsetY;   // top of the 16:9 play area inside a taller screen
extern int gPlayAreaBottom;  // gScreenOffsetY + 1080
extern int gGroundY;         // screen y of the ground line
extern int gWorldWidth;      // wrap period of the world; the scenery replaces it
extern double gScreenCenterX, gScreenCenterY;
extern double gWorldHalfWidth;
extern double gGroundY2;
extern int gDesktopW, gDesktopH;           // the monitor in pixels
extern double gTouchScaleX, gTouchScaleY;  // logical screen over client area

// ---- Window and run state ------------------------------------------------------
extern int gWindowMode;         // 1 borderless window covering the monitor, 0 framed window (saved)
extern int gFullScreenAtStart;  // 1 when this run uses full screen; fixed for the run
extern int gTouchDllState;      // 0 no touch, 2 touch events are taken
extern int gTouchReady;         // 1 once loading has finished; touches are dropped before
extern int gLaunchCount;        // program starts (saved)
extern int gAbort;              // stop flag: a missing data file or a lost device; never cleared

// ---- HUD sway ----------------------------------------------------------------------
extern int gCamOfsX;  // HUD sway: added to every HUD, caption, tally and pop-up position
extern int gCamOfsY;
