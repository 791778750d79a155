// Frame pacing and the keyboard snapshot: one tick every 16 ms, drawing
// dropped while the clock is behind or by the frame-rate option, the keyboard
// read once per tick, the diagnostic file of a failed keyboard read, and the
// lost-device callback of full-screen runs.
#pragma once

extern int gDrawThisFrame;        // 1 when the current tick is drawn
extern int gFrameSkipSetting;     // frame-rate option 0..4: draw every (n+1)-th tick (saved)
extern int gFrameLag;             // milliseconds the clock is behind
extern int gLastFrameTime;        // GetNowCount() at the end of the last waited tick
extern int gLagHeldTicks;         // consecutive ticks that ended with a lag of 1..15 ms
extern int gDrawDivider;          // position in the frame-rate cycle; -1 after a tick dropped for lag
extern int gFramePacerFirstCall;  // 1 until the first call
extern char gKeyState[256];       // keyboard snapshot by key code (non-zero = down)

// Ends one tick: presents, waits out the rest of the 16 ms, decides whether the
// next tick is drawn, pumps messages and clears the next frame. 1 when the
// program must end (window closed, back screen cannot be cleared), else 0.
int WaitNextFrame();
// Takes the keyboard snapshot. 0 when the keyboard cannot be read (the
// diagnostic file is written and the frame loop must end), else 1.
int PollKeyboard();
// Writes "system/DEBUG_ESC.txt" with the start and decide action flags.
void WriteEscapeDebugLog();
// Lost-device callback for full-screen runs: stops the game through gAbort.
void OnGraphicsDeviceEvent(void* data);
