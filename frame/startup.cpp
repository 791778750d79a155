// Program entry and exit: the ordered start-up of the game's global state, the
// steps that read the settings and the save, fix the logical screen, open the
// window in its display mode and start the platform layer, the hand-over to
// the main routine, and the shut-down. Also the screen geometry and the two
// window-mode routines of the options page.
//
// Touch on this platform arrives as finger events of the platform layer rather
// than through a helper library loaded from the data folder (loading code from
// a data folder is unsafe, and there is no such library here). The process
// priority is not raised: that needs privileges on this platform.
#include "frame/startup.h"

#include <unistd.h>

#include <cstdio>

#include "core/action_input.h"
#include "frame/key_config.h"
#include "frame/loading.h"
#include "core/onscreen_pad.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "quiz/quiz_state.h"
#include "quiz/quiz_settings.h"
#include "viewer/viewer_settings.h"


namespace {

constexpr int kWindowIconId = 1001;

// The window stays under 90 % of the monitor's height so its frame and the
// desktop's panels fit.
constexpr double kFramedWindowMaxShare = 0.9;

bool gHeadlessRun = false;

}  // namespace

// ---- Screen geometry ---------------------------------------------------------

void UpdateScreenMetrics() {
  GetDesktopSize(&gDesktopW, &gDesktopH);
  int clientW = 0, clientH = 0;
  GetClientSize(&clientW, &clientH);
  if (clientW > 1) gTouchScaleX = double(gScreenW) / clientW;
  if (clientH > 1) gTouchScaleY = double(gScreenH) / clientH;
}

void InitScreenGeometry() {
  gScreenW = 1920;
  gScreenH = 1080;
  gWorldWidth = 720;
  gGroundY = 720;
  UpdateScreenMetrics();
  int h = gDesktopW > 0 ? int(double(gDesktopH) / double(gDesktopW) * 1920.0) : 1080;
  if (h < 1920 * 9 / 16) h = 1920 * 9 / 16;
  if (h < 720) h = 720;
  gScreenOffsetY = (h - 1080) / 2;
  gPlayAreaBottom = gScreenOffsetY + 1080;
  gScreenH = h;
}

// ---- Window modes ---------------------------------------------------------------

void SetBorderlessFullWindow() {
  if (gFullScreenAtStart == 1) return;
  gWindowMode = 1;
  SetWindowStyleMode(2);
  SetWindowPosition(0, 0);
  SetWindowSize(gDesktopW, gDesktopH);
  SetWindowZOrder(DX_WIN_ZTYPE_TOPMOST, TRUE);
}

void GetFramedWindowSize(int* w, int* h) {
  if (gScreenH > gDesktopH * kFramedWindowMaxShare) {
    double height = gDesktopH * kFramedWindowMaxShare;
    *w = int(double(gScreenW) / gScreenH * height);
    *h = int(height);
  } else {
    *w = gScreenW;
    *h = gScreenH;
  }
}

void SetNormalWindow() {
  if (gFullScreenAtStart == 1) return;
  gWindowMode = 0;
  SetWindowStyleMode(6);
  int w = 0, h = 0;
  GetFramedWindowSize(&w, &h);
  SetWindowSize(w, h);
  SetWindowZOrder(DX_WIN_ZTYPE_NORMAL, TRUE);
}

// ---- Start-up ---------------------------------------------------------------------

void RunStaticInitialisers() {
  for (TouchPoint& point : gTouchPoints) point = TouchPoint{-1, 0, 0, 0};
  InitMediaViewerState();
  InitQuizDefaults();
  ConstructPadButtons();
  gPlayerDownCount = 0;
  gButton7HeldFrames = 0;
  for (int& timer : gLimbRegrowTimer) timer = 0;
  ResetKeyConfigImages();
}

bool DataTreePresent() {
  if (KitIsDirectory(kDataTreeMark)) return true;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) std::snprintf(cwd, sizeof cwd, "(unknown)");
  std::fprintf(stderr,
               "Gorumtalvi cannot start: the working folder %s holds no game data (\"%s\" is missing).\n"
               "The game runs in its data tree, the gamedata folder of a build: cd build/release/gamedata && "
               "../gorumtalvi\n",
               cwd, kDataTreeMark);
  return false;
}

int StartGame(const StartupOptions& options) {
  gHeadlessRun = options.headless != 0;
  if (gHeadlessRun) KitSetHeadless(TRUE);
  // Without the data tree every file is missing: say so before any window opens.
  if (!DataTreePresent()) return -1;

  SetOutApplicationLogValidFlag(FALSE);
  LoadSystemSettings();
  // The save is read after the settings file, so a saved language wins.
  SetDefaultGameData();
  LoadGameData();
  gLaunchCount += 1;
  SetMainWindowText("Gorumtalvi");

  InitScreenGeometry();
  gScreenCenterX = gScreenW * 0.5;
  gScreenCenterY = gScreenH * 0.5;
  gWorldHalfWidth = gWorldWidth * 0.5;
  gGroundY2 = gGroundY * 2.0;

  SetGraphMode(gScreenW, gScreenH, 16, 60);
  if (gFullScreenAtStart == 1) {
    SetFullScreenResolutionMode(DX_FSRESOLUTIONMODE_DESKTOP);
    ChangeWindowMode(FALSE);
  } else {
    ChangeWindowMode(TRUE);
    SetWindowSizeChangeEnableFlag(FALSE, TRUE);
    if (gWindowMode == 1) SetBorderlessFullWindow();
    else SetNormalWindow();
  }

  char className[32];
  std::snprintf(className, sizeof className, "Wexholme%d", kWindowIconId);
  SetMainWindowClassName(className);
  SetWindowIconID(kWindowIconId);

  SetUseDirectInputFlag(TRUE);
  SetAlwaysRunFlag(TRUE);

  if (DxLib_Init() == -1) {
    std::fprintf(stderr, "Gorumtalvi cannot start: the window, drawing or sound system failed to start (see the message above).\n");
    return -1;
  }

  // The platform layer knows of a touch device only once it runs.
  gTouchDllState = (gSysNoTouch != 1 && KitTouchAvailable()) ? 2 : 0;

  WaitTimer(10);
  SetMouseDispFlag(TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  WaitTimer(10);
  UpdateScreenMetrics();

  // Every image and glyph is premultiplied on load and drawn with the premultiplied blend.
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  SetUsePremulAlphaConvertLoad(TRUE);
  SetFontCacheUsePremulAlphaFlag(TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);

  WaitTimer(10);
  SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
  return 0;
}

void EndGame() {
  gTouchDllState = 0;
  // Sounds still playing are given a second to end; a headless run only moves its clock.
  if (gHeadlessRun) WaitTimer(1000);
  else KitSleep(1000);
  DxLib_End();
}

int GameMain(int argc, char** argv) { return GameMain(argc, argv, StartupOptions{}); }

int GameMain(int /*argc*/, char** /*argv*/, const StartupOptions& options) {
  RunStaticInitialisers();
  if (StartGame(options) == -1) return kExitFailure;
  if (options.mainRoutine) options.mainRoutine();
  else RunGame();
  EndGame();
  // A run stopped by a missing or damaged data file is a failure, not a quit.
  return gAbort ? kExitFailure : 0;
}
