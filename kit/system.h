// Kit start and end, the window, presenting frames, time, randomness and
// asynchronous loading.
//
// Headless mode (KitSetHeadless before DxLib_Init) opens no window and no
// audio device; the same renderer draws into memory and a virtual clock
// stands in for real time: WaitTimer advances it at once, GetNowCount reads it.
#pragma once
#include <cstddef>
#include "kit/kit_types.h"

// ---- Start and end ---------------------------------------------------------
void KitSetHeadless(int headless);  // before DxLib_Init
int KitIsHeadless();
int DxLib_Init();  // 0 on success, -1 on failure (a message on stderr says why)
int DxLib_End();
int DxLib_IsInit();
// How many times DxLib_Init has started the kit: handles made in an earlier run
// name nothing in a later one (tests use it to tell the two apart).
int KitRunNumber();
int SetOutApplicationLogValidFlag(int flag);  // the kit keeps no log file; accepted

// ---- Window and screen -----------------------------------------------------
// Logical screen size; the window scales it with letterboxing.
int SetGraphMode(int w, int h, int colorBitDepth = 32, int refreshRate = 60);
int GetScreenSize(int* w, int* h);  // the logical screen
int ChangeWindowMode(int windowed);  // FALSE: full screen (desktop full screen)
// Style 2: borderless window covering the monitor, topmost; 0: framed, not resizable.
int SetWindowStyleMode(int style);
int SetWindowSize(int w, int h);     // framed window's client size
int SetWindowPosition(int x, int y); // top-left corner of the window (of the monitor for style 2)
constexpr int DX_WIN_ZTYPE_NORMAL = 0;
constexpr int DX_WIN_ZTYPE_TOPMOST = 2;
int SetWindowZOrder(int zType, int windowActivateFlag = TRUE);
int SetWindowSizeChangeEnableFlag(int enable, int fitScreen = TRUE);  // FALSE: the user cannot resize
int SetMainWindowText(const char* titleUtf8);
int SetMainWindowClassName(const char* classNameUtf8);
int SetWindowIconID(int id);         // accepted: the game's one icon is built into the kit
int SetAlwaysRunFlag(int flag);      // keep running while the window is inactive
int SetUseDirectInputFlag(int flag); // accepted
constexpr int DX_FSRESOLUTIONMODE_DESKTOP = 0;
int SetFullScreenResolutionMode(int mode);  // accepted: full screen is always desktop full screen
// The monitor (what GetSystemMetrics gives on Windows); works before DxLib_Init.
// -1 when there is no display (1920 x 1080 is given then).
int GetDesktopSize(int* w, int* h);
void KitSetHeadlessDesktopSize(int w, int h);  // the monitor headless runs pretend to have (1920 x 1080)
int GetClientSize(int* w, int* h);   // the window's client area in window pixels
int GetWindowActiveFlag();
// Called when the drawing device is lost or restored (never on Linux: presented
// frames cannot be lost, but the path exists for the game).
int SetGraphicsDeviceLostCallbackFunction(void (*callback)(void* data), void* data);
int SetGraphicsDeviceRestoreCallbackFunction(void (*callback)(void* data), void* data);
// Pumps window events; -1 once the window was closed (or the kit ended).
// Also ends the pass for asynchronous loads (see CheckHandleASyncLoad).
int ProcessMessage();
// Flushes drawing and presents the back screen.
int ScreenFlip();
// ScreenFlip calls since the program started (tests count the frames presented).
long long KitScreenFlipCount();

// ---- Time ------------------------------------------------------------------
int GetNowCount();           // milliseconds since DxLib_Init (virtual in headless mode)
long long GetNowHiPerformanceCount();  // microseconds
// Sleeps (advances the virtual clock in headless mode); ends the pass for
// asynchronous loads (see CheckHandleASyncLoad).
int WaitTimer(int ms);
void KitSleep(int ms);       // plain sleep outside the game clock (Sleep on Windows)
struct KitDateTime { int year, month, day, hour, minute, second; };
int GetDateTime(KitDateTime* out);  // local time, or the fixed date while one is set
// Fixes the date GetDateTime reports (time of day 12:00:00), so runs that
// record dates repeat; year 0 goes back to the clock.
void KitSetFixedDate(int year, int month, int day);

// ---- Randomness ------------------------------------------------------------
int GetRand(int max);        // 0..max inclusive, 0 for max <= 0
int SRand(int seed);
// The C runtime's rand() as the game uses it: our own generator with a fixed
// start, so runs repeat. 0..32767.
int KitCRand();
void KitCSRand(unsigned seed);

// ---- Asynchronous loading ----------------------------------------------------
int SetUseASyncLoadFlag(int flag);
int GetUseASyncLoadFlag();
// TRUE while the handle is still loading, FALSE when ready, -1 on error or bad handle.
// A load's outcome (ready or failed) never shows in the pass that started it,
// however fast its loader: every query of the handle (this one, a draw, a
// size, a play) finds it still loading until the game has ended the pass
// (WaitTimer or ProcessMessage, which the game calls at the end of every
// pass). Headless runs wait for the loads in flight as the pass ends, so the
// next pass finds them done, the same in every run.
int CheckHandleASyncLoad(int handle);
int GetASyncLoadNum();  // handles that still answer "loading"
// For a tool that forks the running game to try several futures of it: waits
// for the loads in flight, then ends the kit's helper threads (picture and
// sound loaders, read-ahead, render workers), which start again by themselves
// when next needed, on either side of the fork. A fork() takes only the
// calling thread along, so a helper left running would be missing in the
// child. False (nothing stopped) while a movie's decoder runs.
bool KitStopHelperThreads();
