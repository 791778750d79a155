// The main routine: the loading sequence that builds every table, image set,
// sound, font, widget and world object in a fixed order behind the title logo
// and its row of progress icons, then hands over to the frame loop.
//
// The order matters: later loaders read what earlier ones made (the fonts
// render the texts, the image table feeds the widgets, the scenery sets the
// world's width before anything is placed in it). After every group of steps
// the sequence checks gAbort, so a missing file ends the run with the number
// of the step that met it; the file itself is named by the image cache.
#include "frame/loading.h"

#include <cstdio>

#include "actors/actor_art.h"
#include "actors/actor_manager.h"
#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/key_config.h"
#include "core/localized_images.h"
#include "core/onscreen_pad.h"
#include "frame/options_page.h"
#include "frame/records.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/stage_decode_ahead.h"
#include "frame/startup.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/outfit_composition.h"
#include "player/part_catalog.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_settings.h"
#include "quiz/quiz_tick.h"
#include "world/dolls.h"
#include "world/hud.h"
#include "world/round_world.h"
#include "world/talk_balloons.h"
#include "world/scenery.h"
#include "world/stage_music.h"
#include "world/weather.h"
#include "quiz/quiz_settings.h"
#include "viewer/viewer_settings.h"
#include "world/captions.h"

MainState gMainState;

int gLoadLogCount = 0;

namespace {

constexpr int kLoadLogMaxCalls = 25;
constexpr int kAccessCodeMoney = 50000;
constexpr int kAccessCodeAchievements = 30;

// The check after a group of steps: a yield, then the step code when gAbort is set.
bool AbortedAt(int code) {
  YieldWhileLoading();
  if (!gAbort) return false;
  WriteLoadStepLog(code);
  return true;
}

// The pause scene's six icon rows of the option buttons (group 7) and the three pop buttons.
void InitPauseButtons(MainState& state) {
  const int resume = GetImage(kImageGroupOptionButtons, 4), drop = GetImage(kImageGroupOptionButtons, 3);
  const int options = GetImage(kImageGroupOptionButtons, 0);
  const int media = GetImage(kImageGroupOptionButtons, 1), quit = GetImage(kImageGroupOptionButtons, 5);
  IconButtonRow* rows = state.pauseRows;
  InitIconButtonRow(rows[0], resume, options, media, quit, -1);
  InitIconButtonRow(rows[1], resume, drop, options, media, quit);
  InitIconButtonRow(rows[2], resume, options, media, -1, -1);
  InitIconButtonRow(rows[3], resume, drop, options, media, -1);
  InitIconButtonRow(rows[4], resume, quit, -1, -1, -1);
  InitIconButtonRow(rows[5], resume, -1, -1, -1, -1);
  InitPopButton(state.pauseButton, 5, GetImage(kImageGroupOptionButtons, 6), 0);
  InitPopButton(state.tutorialReturnButton, 5, GetSingleImage(IMAGE_MENU_RETURN), 0);
  InitPopButton(state.reviewDropButton, 85, drop, 1);
}

void InitArrows(MainState& state) {
  const int cx = int(gScreenCenterX);
  InitArrowButton(state.pageArrows[0], cx, int(gScreenCenterY - 330), ARROW_UP);
  InitArrowButton(state.pageArrows[1], cx, int(gScreenCenterY + 330), ARROW_DOWN);
  InitArrowButton(state.pageArrows[2], cx, int(gScreenCenterY - 259), ARROW_UP);
  InitArrowButtonEx(state.guideArrows[0], 1040, gScreenOffsetY + 875, ARROW_DOWN, GetImage(kImageGroupGuideArrows, 0));
  InitArrowButtonEx(state.guideArrows[1], 642, gScreenOffsetY + 365, ARROW_RIGHT, GetImage(kImageGroupGuideArrows, 1));
  InitArrowButtonEx(state.guideArrows[2], 1266, gScreenOffsetY + 735, ARROW_LEFT, GetImage(kImageGroupGuideArrows, 2));
  InitArrowButtonEx(state.guideArrows[3], 1520, 530, ARROW_UP, GetImage(kImageGroupGuideArrows, 3));
}

void DeleteFont(int* handle) {
  if (*handle != -1) DeleteFontToHandle(*handle);
  *handle = -1;
}

}  // namespace

void WriteLoadStepLog(int code) {
  gLoadLogCount += 1;
  if (gLoadLogCount > kLoadLogMaxCalls) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d\n", code);
  KitWriteTextFile("system/noall.txt", text);
}

int RunLoadingSequence() {
  MainState& state = gMainState;
  state = MainState{};

  if (AbortedAt(21)) return 0;

  // Sounds take long to decode and are loaded later: start them now.
  ReadAheadSoundEffects();
  ReadAheadStageBgm();
  InitColorsFontsAndAssets();
  if (gSysCode == kSysCodeA) {
    gMoney = kAccessCodeMoney;
    for (int i = 0; i < kAccessCodeAchievements; ++i) gAchievements[i] = 1;
  }
  DrawLoadingScreen(0, 1);
  if (AbortedAt(22)) return 0;

  LoadPartCatalog(gPlayer);
  BuildPlayerNamePlate(gPlayer);
  if (gSysSimpleMode <= 0) {
    if (AbortedAt(23)) return 0;
    EnterMediaViewer();
  }
  if (AbortedAt(24)) return 0;

  SetQuizFontForLanguage(gLanguage);
  LoadQuizContent(gQuiz);
  if (AbortedAt(25)) return 0;

  InitKeyConfigImages();
  if (AbortedAt(26)) return 0;

  LoadPadButtons();
  if (AbortedAt(27)) return 0;

  InitRoundDirector(state.director);
  ClearSettingsList(state.optionsList);
  InitIconGridMenu(state.titleMenu);
  InitIconGridMenu(state.quitMenu);
  InitOutfitGrid(state.outfitGrid, int(gScreenCenterX - 425), int(gScreenCenterY - 230));
  InitStageBgmBank(state.bgmBank);
  BuildAllTalkBalloons();
  DrawLoadingScreen(0, 1);
  // The zoom's first call fixes its base at the current zoom.
  UpdateCameraZoom(0, gZoom, 0);
  if (AbortedAt(28)) return 0;

  // The scenery sets the world's width before anything is placed in it.
  UpdateScenery(SCENERY_BUILD, 1);
  if (AbortedAt(29)) return 0;

  GetBigDollFrame(-1, 0, 0);
  YieldWhileLoading();
  if (AbortedAt(30)) return 0;

  RegisterSoundOrSetVolume(nullptr, GetSEVolumeLevel());
  if (AbortedAt(31)) return 0;

  InitPauseButtons(state);
  DrawLoadingScreen(0, 1);
  if (AbortedAt(32)) return 0;

  InitSettingsList(state.optionsList, int(gScreenCenterX - 550), int(gScreenCenterY - 275));
  BuildOptionPage(state.optionsList);
  state.quitCountdown = 0;
  if (AbortedAt(33)) return 0;

  state.titleMenu.posX = int(gScreenCenterX - 300);
  state.titleMenu.posY = int(gScreenCenterY + 150);
  YieldWhileLoading();
  state.quitMenu.posX = int(gScreenCenterX - 225);
  state.quitMenu.posY = int(gScreenCenterY + 187);
  YieldWhileLoading();
  BuildTitleMenus(state.titleMenu, state.quitMenu);
  InitArrows(state);
  if (AbortedAt(34)) return 0;

  GetCaptionImage(-1);
  YieldWhileLoading();
  ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 200, 0, 0);
  YieldWhileLoading();
  UpdateMiniDolls(MINI_DOLLS_SCATTER);
  YieldWhileLoading();
  GetFishPartImage(-1, 0);
  YieldWhileLoading();
  GetUserThingImages(THING_LOAD, 0, 0);
  YieldWhileLoading();
  GetFishEyeImage(-1, 0);
  YieldWhileLoading();
  DrawLoadingScreen(0, 1);
  GetActorNameLabel(-1);
  YieldWhileLoading();
  GetFoodImage(-1, 0);
  YieldWhileLoading();
  UpdateHud(HUD_RESET_STAGE);
  YieldWhileLoading();
  UpdateHighScoreList(HIGH_SCORES_DRAW);
  YieldWhileLoading();
  GetHelpPageImage(HELP_PAGES_RENDER_ACHIEVEMENTS);  // the achievement texts
  YieldWhileLoading();
  UpdateAchievements(ACHIEVEMENTS_DRAW_LIST);
  if (AbortedAt(35)) return 0;

  UpdateAnswerStatistics(gQuiz, 0, 0, 1);
  YieldWhileLoading();
  ProcessActors(ACTORS_RESET);
  YieldWhileLoading();
  StartRound(state.director);
  YieldWhileLoading();
  UpdateScenery(SCENERY_PLACE_PROPS, 1);
  YieldWhileLoading();
  // Every building canvas gets its picture before the first draw.
  UpdateScenery(SCENERY_REPAIR_BUILDINGS, 1);
  YieldWhileLoading();
  GetGaugeImage(-1);
  GetBackLabelImage(-1);
  YieldWhileLoading();
  UpdateHud(HUD_RESET_STAGE);
  YieldWhileLoading();
  UpdateWeather(WEATHER_RESET);
  YieldWhileLoading();
  if (AbortedAt(36)) return 0;

  // Every text drawn with the two fixed fonts has been rendered by now.
  DeleteFont(&gFontMeiryo10);
  DeleteFont(&gFontMeiryo16);
  gTouchReady = 1;
  state.tutorialQuitRequest = 0;
  state.helpPage = 0;
  state.startCountdown = 0;
  state.pendingMediaButton = -1;
  state.sceneTicks = -60;
  ReloadLanguageImages();
  // The first frame draws the bottom shadow, loading its pictures then.
  ReadAheadBottomShadow();
  YieldWhileLoading();
  if (gSysCode == kSysCodeB) gMoney = kAccessCodeMoney;
  return 1;
}

int RunGame() {
  // Pictures of the data tree are decoded when first drawn: the title shows
  // few of them, and a run never draws many of the rest.
  KitSetDecodeOnFirstUse(TRUE);
  // The sequence reads the data tree's pictures in order: decode ahead while it runs.
  KitSetReadAhead(TRUE);
  const int loaded = RunLoadingSequence();
  KitSetReadAhead(FALSE);
  if (!loaded) return 0;
  // Loading composed many pictures from others it keeps but seldom draws
  // again: their pixels go back until a draw needs them.
  KitForgetDecodedPictures();
  // While the title is up, the stage's first pictures are decoded on helpers.
  DecodeStagePicturesAhead();
  RunFrameLoop();
  return 0;
}
