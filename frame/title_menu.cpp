// The title hub and the quit menu. The title opens the other screens through
// its eight items; the two reset screens fade to dark, reset the game's
// progress or the town's damage and return; the quit menu saves every save
// file and ends the program 60 passes after its quit item.
#include "frame/title_menu.h"

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "actors/round_director.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_effects.h"
#include "core/image_table.h"
#include "core/localized_images.h"
#include "frame/options_page.h"
#include "frame/outfit_grid.h"
#include "frame/overlays.h"
#include "frame/save_game.h"
#include "frame/scenes.h"
#include "core/settings.h"
#include "frame/stage_decode_ahead.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "core/text_images.h"
#include "core/action_input.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/player_motion.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "quiz/quiz_tick.h"
#include "world/dolls.h"
#include "world/crowd.h"
#include "world/building_row.h"
#include "world/camera_pan_shake.h"
#include "world/hud.h"
#include "world/stage_music.h"
#include "world/scenery.h"
#include "world/weather.h"
#include "quiz/quiz_settings.h"
#include "viewer/viewer_settings.h"
#include "world/fireworks_crows.h"
#include "frame/records.h"
#include "world/captions.h"
#include "core/localized_images.h"
#include "world/tutorial.h"

int gTownResetCount = 0;

namespace {

// The menu-text strips of the four languages, 12 pictures each.
constexpr int kMenuTextGroupJapanese = 78;
constexpr int kTitleLogoLift = -47;  // the logo rises above its loading position while the title shows

constexpr int kProgressResetSound = 104;
constexpr int kProgressResetSoundTick = 47;
constexpr int kTownResetSound = 120;
constexpr int kTownResetSoundTick = 49;
constexpr int kStartSound = 11;
constexpr int kStartWhooshSound = 68;
constexpr int kChargeLoopSound = 4;
constexpr int kResetFadeTick = 51;   // the fade to dark starts here
constexpr int kResetDoneTick = 92;   // the reset runs once dark and past this

struct MenuItem {
  int code;
  int frame;     // picture in the language's strip
  int altFrame;  // -1: none
  bool continueSwitch;
};
constexpr MenuItem kTitleItems[] = {
    {TITLE_START, 0, 1, true},        {TITLE_PROGRESS_RESET, 2, -1, false}, {TITLE_TOWN_RESET, 3, -1, false},
    {TITLE_TUTORIAL, 4, -1, false},   {TITLE_OUTFIT, 5, -1, false},         {TITLE_RECORDS, 6, -1, false},
    {TITLE_OPTIONS, 7, -1, false},    {TITLE_QUIT_MENU, 8, -1, false},
};
constexpr MenuItem kQuitItems[] = {
    {QUIT_SAVE, 9, -1, false}, {QUIT_BACK, 10, -1, false}, {QUIT_END, 11, -1, false}};

// The failure notice is a fixed text per language: the "saved" notice is a
// ready-made picture, and a failed save has no picture of its own.
constexpr const char* kSaveFailedText[4] = {
    "セーブできませんでした",
    "Could not save",
    "保存失败",
    "儲存失敗",
};
constexpr const char* kSavedPicturePath = "system/plom_img/all/ktp/rep200.png";
constexpr int kSavedCaption = 200;  // the "saved" picture as a caption
constexpr int kPlateMarginX = 40;
constexpr int kPlateMarginY = 18;
constexpr double kFailedNoticeScale = 1.6;  // the plate is drawn about as large as the "saved" picture

// The quit menu's notice.
int gSavedPicture = 0;        // 0 until first loaded, then the handle or -1
int gSaveFailedImage = -1;    // rendered in the current language
int gSaveNoticeKind = -1;     // 1 saved, 0 failed, -1 none
int gSaveNoticeTicks = 0;     // passes shown; 0 while no notice shows

int MenuTextGroup() {
  // A language outside the four known ones shows the Japanese pictures.
  return kMenuTextGroupJapanese + (gLanguage >= 0 && gLanguage <= 3 ? gLanguage : 0);
}

void FillMenu(IconGridMenu& menu, const MenuItem* items, int count) {
  menu.itemCount = 0;
  const int group = MenuTextGroup();
  for (int i = 0; i < count; ++i) {
    const MenuItem& item = items[i];
    AddIconGridItem(menu, item.code, GetImage(group, item.frame), item.altFrame >= 0 ? GetImage(group, item.altFrame) : -1,
                    item.continueSwitch ? &gContinueGame : nullptr);
  }
}

// The failure text on a dark red plate, so it reads over the title logo.
void RenderSaveFailedText() {
  if (gSaveFailedImage > 0) DeleteGraph(gSaveFailedImage);
  gSaveFailedImage = -1;
  const int language = gLanguage >= 0 && gLanguage <= 3 ? gLanguage : 0;
  char16_t text[64];
  KitUtf8To16(kSaveFailedText[language], text, 64);
  int image = RenderTextToImage(text, gColorWhite, gFontLarge, -1);
  if (image <= 0) return;
  AddImageOutline(&image, 1, 190);
  int w = 0, h = 0;
  GetGraphSize(image, &w, &h);
  const int plate = MakeScreen(w + 2 * kPlateMarginX, h + 2 * kPlateMarginY, TRUE);
  if (plate > 0) {
    const int previous = GetDrawScreen();
    SetDrawScreen(plate);
    const float pw = static_cast<float>(w + 2 * kPlateMarginX), ph = static_cast<float>(h + 2 * kPlateMarginY);
    DrawRoundRectAA(1.0f, 1.0f, pw - 1.0f, ph - 1.0f, 16.0f, 16.0f, 8, GetColor(40, 16, 24), TRUE);
    DrawRoundRectAA(4.0f, 4.0f, pw - 4.0f, ph - 4.0f, 13.0f, 13.0f, 8, GetColor(176, 40, 52), TRUE);
    DrawGraph(kPlateMarginX, kPlateMarginY, image, TRUE);
    SetDrawScreen(previous);
  }
  DeleteGraph(image);
  gSaveFailedImage = plate > 0 ? plate : -1;
}

int SavedPicture() {
  if (gSavedPicture == 0) {
    const int h = LoadGraph(kSavedPicturePath);
    gSavedPicture = h > 0 ? h : -1;
  }
  return gSavedPicture;
}

// Advances and draws the notice: it pops in, stays, and shrinks away over its last passes.
void UpdateSaveNotice() {
  if (gSaveNoticeKind < 0) return;
  gSaveNoticeTicks += 1;
  if (gSaveNoticeTicks > kSaveNoticeTicks) {
    gSaveNoticeKind = -1;
    gSaveNoticeTicks = 0;
    return;
  }
  if (gDrawThisFrame != 1) return;
  const int ticksLeft = kSaveNoticeTicks - gSaveNoticeTicks;
  const double scale = ticksLeft < 6 ? GetPopOutScale(ticksLeft) : GetPopInScale(gSaveNoticeTicks);
  const int image = gSaveNoticeKind == 1 ? SavedPicture() : gSaveFailedImage;
  if (image <= 0 || scale <= 0.0) return;
  int w = 0, h = 0;
  GetGraphSize(image, &w, &h);
  const double size = gSaveNoticeKind == 1 ? 1.0 : kFailedNoticeScale;
  DrawRotaGraph2F(static_cast<float>(gScreenCenterX), static_cast<float>(gScreenOffsetY + 540), w * 0.5f, h * 0.5f,
                  scale * size, 0.0, image, TRUE);
}

// Both reset screens: the title logo, a sound, a fade to dark, then the reset and the title.
void RunResetFade(MainState& state, int soundTick, int sound, void (*reset)()) {
  DrawLoadingScreen(0, 0);
  if (state.sceneTicks == soundTick) ControlSoundEffect(sound, 0, 1.0, 0);
  if (state.sceneTicks >= kResetFadeTick) {
    const int shown = DrawScreenDimmer(10, -1);
    if (shown == 10 && state.sceneTicks > kResetDoneTick) {
      reset();
      state.sceneTicks = 0;
      gSceneNo = SCENE_TITLE;
    }
  }
}

void ResetProgress() {
  ProcessActors(ACTORS_RESET);
  ResetStage();
  ResetSchedulePosition();  // the round schedule starts over
}

void ResetTown() {
  ProcessActors(ACTORS_RESET);
  UpdateScenery(SCENERY_REPAIR_BUILDINGS, 1);
  UpdateHud(HUD_REANCHOR_SWAY);
  ResetBuildingDamageCount();
  // A continued game stays continued.
}

}  // namespace

void BuildTitleMenus(IconGridMenu& titleMenu, IconGridMenu& quitMenu) {
  FillMenu(titleMenu, kTitleItems, static_cast<int>(sizeof kTitleItems / sizeof kTitleItems[0]));
  FillMenu(quitMenu, kQuitItems, static_cast<int>(sizeof kQuitItems / sizeof kQuitItems[0]));
  RenderSaveFailedText();
}

void ResetStage() {
  gContinueGame = 0;
  // Layers realigned, props placed, building damage cleared.
  UpdateScenery(SCENERY_REALIGN_RINGS, 1);
  UpdateScenery(SCENERY_PLACE_PROPS, 1);
  UpdateScenery(SCENERY_REPAIR_BUILDINGS, 1);
  UpdateHud(HUD_REANCHOR_SWAY);  // re-anchored
  UpdateHud(HUD_CLEAR_STAGE_CLOCK);  // stage clock cleared
  UpdateWeather(WEATHER_RESET);
}

void EnterTutorial(MainState& state) {
  state.sceneTicks = 0;
  ProcessActors(ACTORS_RESET);
  UpdateScenery(SCENERY_REALIGN_RINGS, 1);
  UpdateScenery(SCENERY_PLACE_PROPS, 1);
  UpdateScenery(SCENERY_REPAIR_BUILDINGS, 1);
  UpdateScenery(SCENERY_REALIGN_TUTORIAL_GROUND, 1);
  UpdateHud(HUD_RESET_STAGE);
  UpdateLapCounter(LAP_COUNTER_RESET);
  gScore = 0;
  ResetCarriedCoins();
  gSceneNo = SCENE_TUTORIAL;
  DrawScreenDimmer(10, 10);
  ControlSoundEffect(kStartWhooshSound, 0, 1.0, 0);
  state.tutorialQuitRequest = 0;
  UpdateTutorial(TUTORIAL_START);
  GetTutorialTextImage(TUTORIAL_PANELS_LOAD);
  DecodeTutorialTextAhead();
}

void RunTitleScene(MainState& state, IconGridMenu& titleMenu, IconGridMenu& quitMenu, ArrowButton guideArrows[4]) {
  gBgmTrack = -1;
  UpdateCameraPan(CAMERA_PAN_LOWER);
  UpdateSky(SKY_AUTOMATIC);

  // The first-run guidance points at the key configuration, then at the
  // tutorial. Until it shows, the menu stays locked, so a key still held from
  // the previous scene does not choose an item.
  if (state.sceneTicks >= kTitleGuidanceTick) {
    if (gFirstRunStep == 0) UpdateArrowButtonEx(guideArrows[0]);
    else if (gFirstRunStep == 1) UpdateArrowButtonEx(guideArrows[2]);
  } else {
    UpdateMenuInputRepeat(MENU_LOCK_SHORT);
  }

  if (state.sceneTicks == 1) {
    RerollIconGridMenuColors(titleMenu);
    RerollIconGridMenuColors(quitMenu);
    // Entering the title again pops its guidance arrows in again.
    guideArrows[0].animTicks = 0;
    guideArrows[2].animTicks = 0;
    ComputeLoadoutStats();
    UpdateTimerGauge(TIMER_GAUGE_STOP);
    UpdateStageGauge(STAGE_GAUGE_HIDE);
  }

  const int r = UpdateIconGridMenu(titleMenu, ICON_GRID_UPDATE);
  if (r != -1 && r != TITLE_START) PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
  switch (r) {
    case TITLE_QUIT_MENU:
      state.sceneTicks = 0;
      gSceneNo = SCENE_QUIT;
      break;
    case TITLE_PROGRESS_RESET:
      state.sceneTicks = 0;
      gSceneNo = SCENE_PROGRESS_RESET;
      ShowDollMessage(DOLL_MESSAGE_SHOW, 30, 104, 0);  // the doll announces the reset
      break;
    case TITLE_OPTIONS:
      gPrevScene = 0;
      state.sceneTicks = 0;
      gOptionsReturnScene = 0;
      gSceneNo = SCENE_OPTIONS;
      break;
    case TITLE_TOWN_RESET:
      state.sceneTicks = 0;
      gSceneNo = SCENE_TOWN_RESET;
      ShowDollMessage(DOLL_MESSAGE_SHOW, 30, 101, 0);  // the doll announces the repair
      gTownResetCount += 1;
      break;
    case TITLE_START:
      // The countdown cannot be restarted while it runs.
      if (state.startCountdown == 0) {
        PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
        state.startCountdown = 1;
      }
      break;
    case TITLE_OUTFIT:
      gPrevScene = 0;
      state.sceneTicks = 0;
      gSceneNo = SCENE_OUTFIT;
      ResetOutfitGrid(state.outfitGrid);
      ShowDollMessage(DOLL_MESSAGE_SHOW, 30, 151, 0);
      break;
    case TITLE_RECORDS:
      gPrevScene = 0;
      state.sceneTicks = 0;
      gOptionsReturnScene = 0;
      gSceneNo = SCENE_RECORDS;
      GetHelpPageImage(HELP_PAGES_LOAD);
      UpdateHighScoreList(HIGH_SCORES_RENDER);
      break;
    case TITLE_TUTORIAL: EnterTutorial(state); break;
    default:
      break;
  }

  if (state.startCountdown >= 1) {
    // The menu stays locked until the stage begins.
    state.startCountdown += 1;
    UpdateMenuInputRepeat(MENU_LOCK_SHORT);
    DrawLoadingScreen(kTitleLogoLift, 0);
    if (state.startCountdown == 2) ControlSoundEffect(kStartSound, 0, 1.0, 0);
    if (state.startCountdown == 4) ControlSoundEffect(kStartWhooshSound, 0, 1.0, 0);
    if (state.startCountdown > 6) ControlSoundEffect(kChargeLoopSound, 0, 1.0, 10);
    if (DrawScreenDimmer(10, -1) == 10) StartStage(state);
    return;  // no pause while the stage is about to start
  }

  // The screen clears once the camera rests and stays dark while it still
  // pans; the logo rises above the menu.
  DrawScreenDimmer(gCameraPan == 0.0 ? 0 : 10, -1);
  DrawLoadingScreen(kTitleLogoLift, 0);

  if (UpdatePopButton(state.pauseButton, 0) || (gActButton5 && UpdateMenuInputRepeat(MENU_LOCK_IS_FREE))) {
    gPrevScene = SCENE_TITLE;
    state.sceneTicks = 0;
    gSceneNo = SCENE_PAUSE;
    LiftCameraToTop();
  }
}

void StartStage(MainState& state) {
  LiftCameraToTop();  // the stage begins looking up and pans down
  ClearRain();
  gScore = 0;
  ResetCarriedCoins();
  ResetDollsKnockedOver();
  UpdateAnswerStatistics(gQuiz, 0, 0, 1);
  gSceneNo = SCENE_STAGE;
  state.startCountdown = 0;
  state.tutorialQuitRequest = 0;
  gInputLock = 1;  // the quiz waits until the action buttons are released
  ProcessActors(ACTORS_RESET);
  StartRound(state.director);
  UpdateHud(HUD_RESET_STAGE);
  UpdateLapCounter(LAP_COUNTER_RESET);
  PlayCrowdReaction(CROWD_RESET);
  ResetStageOverlays();
  ResetPlayerGauges();
  ResetCheerCount();
  UpdateCrowFlocks(CROW_FLOCKS_RESET);
  UpdateLightning(LIGHTNING_CANCEL);
}

void RunResetScreen(MainState& state) {
  if (gSceneNo == SCENE_PROGRESS_RESET) {
    RunResetFade(state, kProgressResetSoundTick, kProgressResetSound, ResetProgress);
  } else if (gSceneNo == SCENE_TOWN_RESET) {
    RunResetFade(state, kTownResetSoundTick, kTownResetSound, ResetTown);
  }
}

bool SaveAllGameFiles() {
  // Every file is tried even after one fails, so as much as possible is kept.
  bool ok = SaveGameData();
  ok = SaveMediaViewerSettings() && ok;
  ok = SaveQuizData(gQuiz) && ok;
  return ok;
}

void ShowSaveNotice(int command) {
  if (command == 1 || command == 0) {
    gSaveNoticeKind = command;
    gSaveNoticeTicks = 0;
  } else if (command == -1) {
    gSaveNoticeKind = -1;
    gSaveNoticeTicks = 0;
  }
}

int GetSaveNoticeKind() { return gSaveNoticeKind; }

int RunQuitScene(MainState& state, IconGridMenu& quitMenu) {
  // No world is drawn behind the quit menu: dark at once.
  DrawScreenDimmer(10, 10);
  const int r = UpdateIconGridMenu(quitMenu, ICON_GRID_UPDATE);
  if (r == QUIT_SAVE && state.quitCountdown >= 0) {
    PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
    if (SaveAllGameFiles()) {
      ShowSaveNotice(QUIT_NOTICE_NONE);
      ControlCaptionBanners(kSavedCaption, 0, kSaveNoticeTicks, 540, 960);
    } else {
      ShowSaveNotice(QUIT_NOTICE_FAILED);  // a failed save keeps its own plate
    }
    state.quitCountdown = -kQuitLockTicks;
  } else if (r == QUIT_BACK) {
    PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    ShowSaveNotice(QUIT_NOTICE_NONE);
    ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
    state.sceneTicks = 0;
    gSceneNo = SCENE_TITLE;
  } else if (r == QUIT_END && state.quitCountdown == 0) {
    PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    state.quitCountdown = 1;
  }
  if (state.quitCountdown > kQuitEndTicks) return 1;
  // After saving the menu stays locked until the count is back at 0; after the
  // quit item it stays locked until the program ends.
  if (state.quitCountdown != 0) {
    state.quitCountdown += 1;
    UpdateMenuInputRepeat(MENU_LOCK_SHORT);
  }
  DrawLoadingScreen(0, 0);
  ControlCaptionBanners(CAPTION_BANNERS_PASS, 0, 0, 0, 0);
  UpdateSaveNotice();
  return 0;
}
