// The frame loop: one pass is one 16-ms tick, in a fixed order that every
// scene shares: clear, media viewer, shake, input, the scene's world pass,
// menu slide, scene logic, frame tail, then the pacer.
//
// The loop ends when the window is closed, the keyboard cannot be read, gAbort
// is set (a missing data file, a lost device), an asynchronous load hangs, or
// the quit menu's countdown runs out; only the quit menu saves. Services that
// belong to other topics are called from their fixed places in the pass.
#include "frame/frame_loop.h"

#include "actors/event_director.h"
#include "actors/actor_manager.h"
#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "frame/headless_hooks.h"
#include "core/image_table.h"
#include "frame/loading.h"
#include "core/onscreen_pad.h"
#include "frame/options_page.h"
#include "frame/overlays.h"
#include "world/media_overlay.h"
#include "core/save_files.h"
#include "frame/scenes.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/dolls.h"
#include "world/burst_pool.h"
#include "world/camera_pan_shake.h"
#include "world/crowd.h"
#include "world/effect_pools.h"
#include "world/hud.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/stage_music.h"
#include "world/talk_balloons.h"
#include "world/weather.h"
#include "viewer/music_player.h"
#include "viewer/slide_show.h"
#include "viewer/viewer_settings.h"
#include "world/thrown_props.h"
#include "world/stage_popups.h"
#include "world/fireworks_crows.h"
#include "frame/records.h"
#include "frame/records_scene.h"
#include "world/bonus_tallies.h"


namespace {

// The window's size is read again every 121st pass (it can be moved to another monitor).
constexpr int kMetricsEveryTicks = 120;
// The menu panels ease in toward 1000 and drop out toward 0.
constexpr double kScrollIn = 0.12;
constexpr double kScrollInStep = 5.0;
constexpr double kScrollOutFactor = 0.5;
constexpr double kScrollOutStep = 5.0;
constexpr double kScrollMax = 1000.0;
// Behind the menus the street drifts slowly to the left under a slightly wider view.
constexpr double kBackdropDrift = 0.25;
constexpr double kMenuZoom = 0.97;
constexpr double kMenuZoomRate = 0.05;

bool IsMenuPanelScene(int scene) { return scene == SCENE_OPTIONS || scene == SCENE_OUTFIT || scene == SCENE_RECORDS; }

// Scenes whose backdrop counts toward the idle rebuild.
bool IsIdleBackdropScene(int scene) {
  switch (scene) {
    case SCENE_TITLE:
    case SCENE_PROGRESS_RESET:
    case SCENE_OPTIONS:
    case SCENE_KEY_CONFIG:
    case SCENE_OUTFIT:
    case SCENE_RECORDS:
    case SCENE_RESULTS:
    case SCENE_TOWN_RESET: return true;
    default: return false;
  }
}

// The effect pools after the actors are drawn, back to front.
void RunEffectPools() {
  ControlThrownProps(PROP_UPDATE);
  ControlBurstEffects(BURST_PASS);
  ControlSmokeEffects(SMOKE_PASS);
  ControlExplosionEffects(EXPLOSION_PASS);
  ControlSparkleEffects(SPARKLE_PASS);
  ControlFlameEffects(FLAMES_PASS);
}

void RunStagePass() {
  gStagePlayActive = 1;
  UpdateEventDirector(gMainState.director);
  GetPlayerAltitudeFactor(ALTITUDE_EASE);
  UpdateScenery(SCENERY_BACKGROUND, 1);
  UpdateMiniDolls(MINI_DOLLS_PASS);
  ProcessActors(ACTORS_UPDATE);
  ProcessActors(ACTORS_COLLIDE);
  ProcessActors(ACTORS_DRAW);
  RunEffectPools();
  UpdateCrowFlocks(CROW_FLOCKS_TICK);
  UpdateScenery(SCENERY_FOREGROUND, 1);
  DrawDarknessOverlay();
  ControlFireworks(FIREWORKS_PASS);
  UpdateHud(HUD_TICK);
  ControlBonusTallies(TALLIES_PASS);
  ProcessActors(ACTORS_MAP_MARKERS);
  ControlHpGaugePopups(HP_GAUGES_TICK);
  UpdatePowerReadyPopup(POWER_POPUP_TICK, gPlayer.posX, gPlayer.posY);
  ControlTalkBalloons(TALK_BALLOONS_PASS, nullptr, nullptr, nullptr, 0, 0, 0, -1);
  UpdateLapCounter(LAP_COUNTER_TICK);
  UpdateWeather(WEATHER_TICK);
}

void RunTutorialPass() {
  gStagePlayActive = 0;
  ClearRain();
  GetPlayerAltitudeFactor(ALTITUDE_EASE);
  UpdateScenery(SCENERY_BACKGROUND, 1);
  if (gDrawThisFrame == 1 && UpdateMediaOverlayLevel(MEDIA_OVERLAY_IS_FULL) == 0) {
    // The round window of the tutorial's backdrop.
    int cx = int(gScreenCenterX);
    DrawBox(0, 0, int(gScreenCenterX - 648), gScreenH, gColorBlack, TRUE);
    DrawBox(int(gScreenCenterX + 648), 0, gScreenW, gScreenH, gColorBlack, TRUE);
    DrawRotaGraph2(cx, int(gScreenCenterY), 650, 650, 1.0, 0.0, GetSingleImage(IMAGE_TUTORIAL_WINDOW), TRUE);
    DrawBox(int(gScreenCenterX - 650), int(gScreenH - (gScreenH - 1300) * 0.5), int(gScreenCenterX + 650), gScreenH,
            gColorBlack, TRUE);
  }
  ProcessActors(ACTORS_UPDATE);
  ProcessActors(ACTORS_COLLIDE);
  ProcessActors(ACTORS_DRAW);
  RunEffectPools();
  UpdateScenery(SCENERY_TUTORIAL_BACKDROP, 1);
  DrawDarknessOverlay();
  UpdateHud(HUD_TICK);
  ProcessActors(ACTORS_MAP_MARKERS);
  ControlHpGaugePopups(HP_GAUGES_TICK);
  UpdatePowerReadyPopup(POWER_POPUP_TICK, gPlayer.posX, gPlayer.posY);
}

void RunNoWorldPass() {
  gStagePlayActive = 0;
  ClearRain();
}

void RunMenuBackdropPass(int scene) {
  gStagePlayActive = 0;
  ClearRain();
  GetPlayerAltitudeFactor(ALTITUDE_EASE);
  UpdateScenery(SCENERY_BACKGROUND, 1);
  UpdateScenery(SCENERY_FOREGROUND, 1);
  if (gDrawThisFrame == 1 && scene != SCENE_PAUSE) {
    // Letterbox bars over a taller screen, and the menus' frame.
    DrawBox(0, -1, gScreenW, gScreenOffsetY + 10, gColorBlack, TRUE);
    DrawBox(0, gPlayAreaBottom - 10, gScreenW, gScreenH + 1, gColorBlack, TRUE);
    DrawRotaGraph2(int(gScreenCenterX), int(gScreenCenterY), 960, 540, 1.0, 0.0, GetSingleImage(IMAGE_MENU_FRAME),
                   TRUE);
  }
  DrawDarknessOverlay();
  UpdateHud(HUD_TICK);  // the results tally in the results scene
  ControlHpGaugePopups(HP_GAUGES_TICK);
  ClearExitCharge();

  if (IsIdleBackdropScene(scene)) {
    // Counted while the camera rests and the media overlay is not full. The
    // count is never reset by input: the backdrop is rebuilt every 52000 such
    // passes of a run.
    if (gCameraPan == 0.0 && UpdateMediaOverlayLevel(MEDIA_OVERLAY_IS_FULL) == 0) gIdleTicks += 1;
    if (gIdleTicks > kIdleRebuildTicks) {
      gIdleTicks = 0;
      ProcessActors(ACTORS_RESET);
      UpdateScenery(SCENERY_PLACE_PROPS, 1);
      UpdateScenery(SCENERY_REALIGN_RINGS, 1);
      UpdateHud(HUD_REANCHOR_SWAY);
    }
    DrawIdleShutter(gIdleTicks > kIdleRebuildTicks - 11 ? SHUTTER_CLOSE : SHUTTER_OPEN);
    gCameraX -= kBackdropDrift;
    gPlayerY = gGroundY;
  }
  UpdateCameraZoom(gGroundY, kMenuZoom, kMenuZoomRate);
}

// The scene logic. 1 when the loop must end.
int RunSceneLogic(MainState& state) {
  switch (gSceneNo) {
    case SCENE_TITLE: RunTitleScene(state, state.titleMenu, state.quitMenu, state.guideArrows); break;
    case SCENE_PROGRESS_RESET:
    case SCENE_TOWN_RESET: RunResetScreen(state); break;
    case SCENE_OPTIONS: RunOptionsScene(state); break;
    case SCENE_KEY_CONFIG: RunKeyConfigScene(state); break;
    case SCENE_OUTFIT: RunOutfitScene(state); break;
    case SCENE_RECORDS: RunRecordsScene(state); break;
    case SCENE_STAGE: RunStageScene(state); break;
    case SCENE_RESULTS: RunResultsScene(state); break;
    case SCENE_ENDING: RunEndingScene(state); break;
    case SCENE_TUTORIAL: RunTutorialScene(state); break;
    case SCENE_PAUSE: RunPauseScene(state); break;
    case SCENE_MEDIA_CONTROL: RunMediaControlScene(state); break;
    case SCENE_QUIT: return RunQuitScene(state, state.quitMenu);
    default: break;
  }
  return 0;
}

// The services every scene shares. 1 when the loop must end.
int RunFrameTail(MainState& state) {
  UpdateAchievements(ACHIEVEMENTS_TICK);
  if (gSceneNo != SCENE_MEDIA_CONTROL) gFrameCounter += 1;
  if (gSysSimpleMode <= 0) {
    DrawPlaybackTime();
    DrawNowPlayingTitle();
    HandlePlayerControls(state.pendingMediaButton, gSceneNo == SCENE_MEDIA_CONTROL || gActButton5 ? 1 : 0);
    state.pendingMediaButton = -1;
    DrawMediaErrorMessages(gScreenH - 60);
  }
  DrawSaveFileNotices();
  DrawStageFlash(STAGE_FLASH_TICK, 0, 0);
  DrawPadButtons(InputModeOfScene(gSceneNo));
  PlayPlayerVoice(gPlayer, VOICE_TICK, 0, -1);
  UpdateExcitementLoop(EXCITEMENT_END_TICK);
  UpdateRainSound();
  ControlSoundEffect(kSoundTickUpdate, 0, 0.0, 0);
  UpdateStageBgm(state.bgmBank);
  UpdateMenuInputRepeat(MENU_LOCK_TICK);
  state.sceneTicks += 1;
  PlayCursorSoundThrottled(CURSOR_SOUND_TICK);
  if (gEndingCount > 0) gEndingCount += 1;
  if (gStageEndCount > 0) gStageEndCount += 1;

  if (gMediaBusy) {
    gAsyncWaitTicks += 1;
    if (gAsyncWaitTicks > kAsyncWaitLimit) return 1;
  } else {
    gAsyncWaitTicks = 0;
  }
  if (gSysSimpleMode <= 0) UpdatePhotoCapture();
  return 0;
}

}  // namespace

int InputModeOfScene(int scene) {
  if (scene == SCENE_STAGE || scene == SCENE_TUTORIAL) return 1;
  if (scene == SCENE_PAUSE) return 2;
  return 0;
}

WorldPass WorldPassOfScene(int scene) {
  switch (scene) {
    case SCENE_STAGE: return WORLD_PASS_STAGE;
    // The stage keeps running under the pause opened from it until the camera has panned up.
    case SCENE_PAUSE: return gCameraPan < kCameraPanTop && gPrevScene != 0 ? WORLD_PASS_STAGE : WORLD_PASS_MENU;
    case SCENE_TUTORIAL: return WORLD_PASS_TUTORIAL;
    case SCENE_ENDING:
    case SCENE_MEDIA_CONTROL:
    case SCENE_QUIT: return WORLD_PASS_NONE;
    default: return WORLD_PASS_MENU;
  }
}

int RunFramePass() {
  MainState& state = gMainState;

  gMetricsTicks += 1;
  if (gMetricsTicks > kMetricsEveryTicks) {
    UpdateScreenMetrics();
    gMetricsTicks = 0;
  }
  if (gDrawThisFrame == 1) DrawBox(0, 0, gScreenW, gScreenH, gColorBlack, TRUE);
  gCameraLiftTotal = gCameraPan + gZoomOffsetY + gShakeY + gScreenOffsetY;
  if (gSysSimpleMode <= 0) {
    UpdateMediaOverlayLevel(MEDIA_OVERLAY_TICK);
    const int full = gSceneNo == SCENE_MEDIA_CONTROL ? 1 : 0;
    UpdateMusicPlayer();
    DrawMovieScreen(full);
    UpdateSlideShow();
    DrawSlideTransition(full);
  }
  ShakeScreen(0.0, 0);

  if (gInputLock && !gActButton1 && !gActButton2 && !gActButton3 && !gActButton4) gInputLock = 0;
  PollInput(InputModeOfScene(gSceneNo), 0);
  UpdateExcitementLoop(EXCITEMENT_START_TICK);

  int scene = gSceneNo;
  switch (WorldPassOfScene(scene)) {
    case WORLD_PASS_STAGE: RunStagePass(); break;
    case WORLD_PASS_TUTORIAL: RunTutorialPass(); break;
    case WORLD_PASS_NONE: RunNoWorldPass(); break;
    case WORLD_PASS_MENU: RunMenuBackdropPass(scene); break;
  }

  if (IsMenuPanelScene(gSceneNo)) {
    gScrollY += (kScrollMax - gScrollY) * kScrollIn + kScrollInStep;
    if (gScrollY > kScrollMax) gScrollY = kScrollMax;
  } else {
    gScrollY = gScrollY * kScrollOutFactor - kScrollOutStep;
    if (gScrollY < 0.0) gScrollY = 0.0;
  }

  if (RunSceneLogic(state)) return 1;
  return RunFrameTail(state);
}

int RunFrameLoop() {
  if (CallPassHook(PASS_HOOK_BEGIN)) return 0;
  if (!PollKeyboard()) return 0;
  for (;;) {
    if (RunFramePass()) return 0;
    if (CallPassHook(PASS_HOOK_END)) return 0;
    if (WaitNextFrame() == 1) return 0;
    // Touches arrive with the window messages that WaitNextFrame has just pumped.
    DrainTouchEvents();
    if (gFullScreenAtStart == 1) SetGraphicsDeviceLostCallbackFunction(OnGraphicsDeviceEvent, nullptr);
    if (gAbort) return 0;
    if (CallPassHook(PASS_HOOK_BEGIN)) return 0;
    if (!PollKeyboard()) return 0;
  }
}
