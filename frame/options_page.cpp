// The options page: volumes, language, window mode, on-screen pad, frame rate
// and full screen, with the quiz and viewer settings pages beside it.
//
// The list edits the option globals themselves, so every other screen sees a
// change at once; what must happen besides (new volumes on the loaded sounds,
// the whole set of word images in a new language, the window mode) happens
// here in the pass that reports the change. Options are written only with the
// main save.
#include "frame/options_page.h"

#include "actors/actor_art.h"
#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/key_config.h"
#include "core/localized_images.h"
#include "core/menu_widgets.h"
#include "core/onscreen_pad.h"
#include "frame/overlays.h"
#include "world/media_overlay.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "core/text_images.h"
#include "core/text_tables.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/outfit_composition.h"
#include "quiz/quiz_settings.h"
#include "quiz/quiz_settings_page.h"
#include "viewer/viewer_settings.h"
#include "world/camera_pan_shake.h"
#include "world/captions.h"
#include "world/hud.h"
#include "world/stage_music.h"
#include "world/talk_balloons.h"

int gFullScreenOption = 0;
int gOptionsReturnScene = 0;

namespace {

// Rows that are always at these indices.
constexpr int kRowSeVolume = 0;
constexpr int kRowLanguage = 3;

// The title shows above the panel until it has risen this far, and only in
// the first passes of the scene (not when coming back from the key configuration).
constexpr double kTitleHiddenScroll = 650.0;
constexpr int kTitleShownTicks = 100;
constexpr int kLoadoutEveryTicks = 30;
constexpr int kGuidanceTick = 30;

}  // namespace

void BuildOptionPage(SettingsList& list) {
  list.itemCount = 0;
  AddIntSetting(list, GetOptionText(1), &gSeVolume, 0, 10, 100);
  AddIntSetting(list, GetOptionText(2), &gBgmVolume, 0, 10, 100);
  AddButtonSetting(list, GetOptionText(3), kOptionKeyConfigButton, nullptr);
  AddChoiceSetting(list, GetOptionText(4), &gLanguage,
                   {u"Japanese", u"English", u"Simplified Chinese", u"Traditional Chinese"});
  // An exclusive full screen cannot change its window mode.
  if (gFullScreenAtStart == 0) AddButtonSetting(list, GetOptionText(5), kOptionWindowModeButton, nullptr);
  if (gSysNoTouch != 1) {
    AddIntSetting(list, u"V-joypad Size1", &gVPadSize1, 50, 5, 300);
    AddIntSetting(list, u"V-joypad (x)", &gVPadX, 0, 5, 960);
    AddIntSetting(list, u"V-joypad (y)", &gVPadY, 0, 5, 960);
    AddIntSetting(list, u"V-joypad Size2", &gVPadSize2, 10, 5, 95);
    AddIntSetting(list, u"V-joypad Size3", &gVPadSize3, 5, 5, 100);
  }
  AddChoiceSetting(list, GetOptionText(6), &gFrameSkipSetting, {u"60", u"30", u"20", u"15", u"12"});
  AddChoiceSetting(list, GetOptionText(7), &gFullScreenOption, {u"OFF", u"ON"});
}

void RebuildForLanguage(MainState& state) {
  SetQuizFontForLanguage(gLanguage);
  CreateLanguageFonts();
  ReloadLanguageImages();
  BuildTitleMenus(state.titleMenu, state.quitMenu);
  BuildOptionPage(state.optionsList);
  BuildQuizSettings(gQuiz);
  BuildActionNameImages();
  GetActorNameLabel(-1);
  BuildPlayerNamePlate(gPlayer);
  BuildAllTalkBalloons();
}

namespace {

void ToggleWindowMode() {
  if (gWindowMode == 0) {
    gWindowMode = 1;
    SetBorderlessFullWindow();
  } else if (gWindowMode == 1) {
    gWindowMode = 0;
    SetNormalWindow();
  }
}

void RunOptionsList(MainState& state) {
  const int r = UpdateSettingsList(state.optionsList);
  if (r == kRowSeVolume) {
    RegisterSoundOrSetVolume(nullptr, GetSEVolumeLevel());
  } else if (r == kRowLanguage) {
    RebuildForLanguage(state);
  } else if (r == kOptionKeyConfigButton) {
    gSceneNo = SCENE_KEY_CONFIG;
    state.sceneTicks = 0;
    GetKeyConfigImage(-1);
  } else if (r == kOptionWindowModeButton) {
    ToggleWindowMode();
  } else if (r >= 0) {
    // Music volume and frame rate act through their readers at once, the full
    // screen option at the next start; a pad option moves the on-screen pad.
    LayoutPadButtons();
  }

  if (gSysNoTouch != 1) DrawPadLayoutPreview();
  // The key list slides in with the panel.
  DrawKeyConfigList(int(gScreenCenterX + 80), int(gScreenCenterY - 200 + 1000 - gScrollY));

  // The first-run pointer at the key-configuration row.
  if (gFirstRunStep == 0 && state.sceneTicks >= kGuidanceTick) UpdateArrowButtonEx(state.guideArrows[1]);
}

}  // namespace

void RunOptionsScene(MainState& state) {
  DrawScreenDimmer(5, -1);
  // Opened from a pause over the stage, the camera keeps rising.
  if (gPrevScene == SCENE_STAGE) UpdateCameraPan(CAMERA_PAN_RAISE_FAST);

  // The title stays above the rising panel for a while.
  if (gScrollY < kTitleHiddenScroll && state.sceneTicks < kTitleShownTicks) {
    UpdateIconGridMenu(state.titleMenu, ICON_GRID_DRAW_ONLY);
    DrawLoadingScreen(0, 0);
    // The bar is left out while the media overlay is full.
    if (gDrawThisFrame == 1 && UpdateMediaOverlayLevel(MEDIA_OVERLAY_IS_FULL) == 0) {
      DrawBox(0, 0, gScreenW, gScreenOffsetY, gColorBlack, TRUE);
    }
  }
  gBgmTrack = -1;  // the stage music fades out
  if (state.sceneTicks % kLoadoutEveryTicks == 0) ComputeLoadoutStats();

  if (gOptionsPage == 0) RunOptionsList(state);

  if (gOptionsPage == 3) gOptionsPage = 2;
  if (gOptionsPage == 2 && gSysSimpleMode > 0) gOptionsPage = 1;
  if (gOptionsPage == 1) UpdateQuizSettingsScreen(gQuiz);
  if (gOptionsPage == 2) UpdateMediaViewerSettings();
  if (gOptionsPage == -1) {
    gSceneNo = gOptionsReturnScene;
    state.sceneTicks = 0;
    gOptionsPage = 0;
    UpdateMenuInputRepeat(MENU_LOCK_SCENE_CHANGE);
  }
}

void RunKeyConfigScene(MainState& state) {
  DrawScreenDimmer(5, -1);
  if (gPrevScene == SCENE_STAGE) UpdateCameraPan(CAMERA_PAN_RAISE_FAST);
  if (UpdateKeyConfigScreen() == 1) {
    // Back on the options the title is not shown again, and its pointer shows at once.
    state.sceneTicks = kTitleShownTicks;
    gSceneNo = SCENE_OPTIONS;
    GetKeyConfigImage(-2);
    if (gFirstRunStep == 0) gFirstRunStep = 1;
  }
}

void ReloadLanguageImages() {
  GetCaptionImage(-1);
  GetGaugeImage(-1);
  GetBackLabelImage(-1);
  UpdateHud(HUD_PLACE_PANELS);
}
