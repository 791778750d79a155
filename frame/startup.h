// Program entry and exit: the ordered start-up of the game's global state, the
// steps that read the settings and the save, fix the logical screen, open the
// window in its display mode and start the platform layer, the hand-over to
// the main routine, and the shut-down. Also the routines that fix the screen
// geometry (its values live in core/screen_state.h), the two window-mode routines of the options page, and the
// bridge that turns touch events into touch points.
#pragma once
#include "core/screen_state.h"


// Sets the logical screen from the monitor's aspect.
void InitScreenGeometry();
// Reads the monitor size and the window's client area into the touch scale.
void UpdateScreenMetrics();
// Window-mode switches of the options page; both do nothing in a full-screen run.
void SetBorderlessFullWindow();
void SetNormalWindow();
// Client size of the framed window: the logical screen, scaled down to 90 % of
// the monitor's height when it would not fit.
void GetFramedWindowSize(int* w, int* h);

// ---- Start-up and shut-down -----------------------------------------------------
struct StartupOptions {
  int headless = 0;                // no window, no audio device, virtual clock
  int (*mainRoutine)() = nullptr;  // in place of RunGame (the loading sequence and the frame loop)
};

// Builds the game's global state in its fixed order (before the platform layer starts).
void RunStaticInitialisers();
// The folder whose presence in the working folder says the data tree is there.
constexpr const char* kDataTreeMark = "system/plom_img/all";
// The program's exit status when it cannot start (no data tree, no window) or
// a missing or damaged data file stopped it.
constexpr int kExitFailure = 1;

// Everything up to the main routine: the data-tree check, settings, save,
// screen, window, platform layer, drawing state. 0, or -1 (with a message on
// stderr) when the data tree is missing or the platform layer cannot start.
int StartGame(const StartupOptions& options);
// Releases touch, waits a second for sounds to end and stops the platform layer.
void EndGame();
// The program: static initialisers, StartGame, the main routine, EndGame.
// The command line is not used. 0 after a quit; kExitFailure when it cannot
// start or gAbort stopped the run.
int GameMain(int argc, char** argv);
int GameMain(int argc, char** argv, const StartupOptions& options);
