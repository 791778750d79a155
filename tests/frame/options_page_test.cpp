// The options page: its rows in every screen and touch setup, what each change
// does in the same pass (volumes on the loaded sounds, the language rebuild,
// the window mode), leaving to the scene that opened it, and a headless run
// from the title through every language with a picture of each.
#include "frame/options_page.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "actors/actor_art.h"
#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/localized_images.h"
#include "core/onscreen_pad.h"
#include "frame/overlays.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "core/text_tables.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "common/runner_process.h"
#include "common/scratch_fixtures.h"
#include "world/stage_music.h"

namespace {

class OptionsPage : public LinkedDataTest {
 protected:
  MainState state;
  int fullScreenBefore = 0, noTouchBefore = 0, windowModeBefore = 0, seVolumeBefore = 0;

  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    fullScreenBefore = gFullScreenAtStart;
    noTouchBefore = gSysNoTouch;
    windowModeBefore = gWindowMode;
    seVolumeBefore = gSeVolume;
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gColorWhite = GetColor(255, 255, 255);
    gColorCream = GetColor(255, 250, 230);
    gLanguage = 1;
    CreateLanguageFonts();
    if (gFontMeiryo16 <= 0) gFontMeiryo16 = CreateFontToHandle("Meiryo", 16, 4, DX_FONTTYPE_ANTIALIASING_4X4);
    gFullScreenAtStart = 0;
    gSysNoTouch = 0;
    ClearInput();
    gMenuLock = 0;
    gMenuHoldTicks = 0;
    gCursorSoundCooldown = 0;
    gDrawThisFrame = 1;
    gScrollY = 1000.0;
    gSceneNo = SCENE_OPTIONS;
    gPrevScene = 0;
    gOptionsPage = 0;
    gOptionsReturnScene = 0;
    InitIconGridMenu(state.titleMenu);
    InitIconGridMenu(state.quitMenu);
    BuildTitleMenus(state.titleMenu, state.quitMenu);
    ClearSettingsList(state.optionsList);
    InitSettingsList(state.optionsList, 410, 265);
    BuildOptionPage(state.optionsList);
    state.sceneTicks = 100;
  }
  void TearDown() override {
    gFullScreenAtStart = fullScreenBefore;
    gSysNoTouch = noTouchBefore;
    gWindowMode = windowModeBefore;
    gSeVolume = seVolumeBefore;
    const int language = gLanguage;
    LinkedDataTest::TearDown();
    if (gLanguage != language) CreateLanguageFonts();
  }

  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = gActButton6 = 0;
    gMouseDown = 0;
    gMouseX = gMouseY = -1000;
  }
  // One pass of the scene with the flags set, then the rest of the pass.
  void Pass() {
    RunOptionsScene(state);
    ClearInput();
    UpdateMenuInputRepeat(MENU_LOCK_TICK);
    PlayCursorSoundThrottled(CURSOR_SOUND_TICK);
    state.sceneTicks += 1;
  }
  void OnRow(int row) {
    state.optionsList.cursor = row;
    state.optionsList.page = row / 14;
    gMenuLock = 0;
  }
  static int Width(int image) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    return w;
  }
};

TEST_F(OptionsPage, RowsFollowTheScreenModeAndTouch) {
  struct Case {
    int fullScreen, noTouch;
    int count, padFrom, frameRateRow;
  } cases[] = {
      {0, 0, 12, 5, 10},
      {1, 0, 11, 4, 9},   // no window-mode row in exclusive full screen
      {0, 1, 7, -1, 5},   // no pad rows without touch
      {1, 1, 6, -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "full screen " << c.fullScreen << ", no touch " << c.noTouch);
    gFullScreenAtStart = c.fullScreen;
    gSysNoTouch = c.noTouch;
    SettingsList& list = state.optionsList;
    BuildOptionPage(list);
    ASSERT_EQ(list.itemCount, c.count);
    EXPECT_EQ(list.valuePtr[0], &gSeVolume);
    EXPECT_EQ(list.valuePtr[1], &gBgmVolume);
    EXPECT_EQ(list.maxValue[2], double(kOptionKeyConfigButton));
    EXPECT_EQ(list.valuePtr[3], &gLanguage);
    EXPECT_EQ(list.maxValue[3], 3.0);
    EXPECT_EQ(list.itemType[4] == SETTING_BUTTON, c.fullScreen == 0);
    if (c.padFrom >= 0) {
      int* const pad[] = {&gVPadSize1, &gVPadX, &gVPadY, &gVPadSize2, &gVPadSize3};
      const double ranges[][3] = {{50, 5, 300}, {0, 5, 960}, {0, 5, 960}, {10, 5, 95}, {5, 5, 100}};
      for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(list.valuePtr[c.padFrom + k], pad[k]) << k;
        EXPECT_EQ(list.minValue[c.padFrom + k], ranges[k][0]) << k;
        EXPECT_EQ(list.stepValue[c.padFrom + k], ranges[k][1]) << k;
        EXPECT_EQ(list.maxValue[c.padFrom + k], ranges[k][2]) << k;
      }
    }
    EXPECT_EQ(list.valuePtr[c.frameRateRow], &gFrameSkipSetting);
    EXPECT_EQ(list.maxValue[c.frameRateRow], 4.0);
    EXPECT_EQ(list.valuePtr[c.frameRateRow + 1], &gFullScreenOption);
    EXPECT_EQ(list.maxValue[c.frameRateRow + 1], 1.0);
  }
}

TEST_F(OptionsPage, SoundVolumeReachesEveryLoadedSoundAtOnce) {
  const int countBefore = gSoundRegistryCount;
  const std::string file = std::string("system/plom_snd/") + GetSoundEffectFile(1);
  const int a = RegisterSoundOrSetVolume(file.c_str(), -1);
  const int b = RegisterSoundOrSetVolume(file.c_str(), -1);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  gSeVolume = 10;
  RegisterSoundOrSetVolume(nullptr, GetSEVolumeLevel());
  const int level10 = GetVolumeSoundMem2(a);

  OnRow(0);
  gActLeft = 1;
  Pass();
  EXPECT_EQ(gSeVolume, 0);
  EXPECT_EQ(GetVolumeSoundMem2(a), GetSEVolumeLevel());
  EXPECT_EQ(GetVolumeSoundMem2(b), GetSEVolumeLevel());
  EXPECT_LT(GetVolumeSoundMem2(a), level10);

  // The music volume only changes its value: the music reads it every tick.
  OnRow(1);
  gBgmVolume = 50;
  gActRight = 1;
  Pass();
  EXPECT_EQ(gBgmVolume, 60);
  EXPECT_EQ(GetVolumeSoundMem2(a), GetSEVolumeLevel());

  DeleteSoundMem(a);
  DeleteSoundMem(b);
  gSoundRegistryCount = countBefore;
}

TEST_F(OptionsPage, LanguageChangeRebuildsTheWordsInTheSamePass) {
  SettingsList& list = state.optionsList;
  const int englishWidth = Width(list.labelImage[0]);
  // The enemies' name labels, built in this language as loading builds them.
  auto checksum = [](int image) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    unsigned sum = unsigned(w) * 131u + unsigned(h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) sum = sum * 31 + GetPixelARGB(image, x, y);
    return sum;
  };
  GetActorNameLabel(-1);
  const unsigned englishLabel = checksum(GetActorNameLabel(0));
  OnRow(3);
  gActRight = 1;
  Pass();
  ASSERT_EQ(gLanguage, 2);
  // The labels are rendered again from the new language's text, in its font.
  const int w = GetDrawStringWidthToHandle(GetOptionText(1), -1, gFontSmall);
  EXPECT_EQ(Width(list.labelImage[0]), w > 150 ? 151 : w + 1);
  EXPECT_NE(Width(list.labelImage[0]), englishWidth);
  EXPECT_EQ(list.itemCount, 12);
  EXPECT_EQ(list.cursor, 3) << "the cursor stays on the language row";
  EXPECT_EQ(state.titleMenu.itemCount, 8);
  EXPECT_NE(checksum(GetActorNameLabel(0)), englishLabel) << "the name labels speak the new language";
  // Round the four languages and back.
  for (int want : {3, 0, 1}) {
    gActRight = 1;
    gMenuLock = 0;
    Pass();
    EXPECT_EQ(gLanguage, want);
  }
  EXPECT_EQ(Width(list.labelImage[0]), englishWidth);
  EXPECT_EQ(checksum(GetActorNameLabel(0)), englishLabel);
}

TEST_F(OptionsPage, ButtonsOpenTheKeyConfigurationOrSwitchTheWindowMode) {
  OnRow(2);
  gActButton6 = 1;
  RunOptionsScene(state);
  EXPECT_EQ(gSceneNo, SCENE_KEY_CONFIG);
  EXPECT_EQ(state.sceneTicks, 0);
  GetKeyConfigImage(-2);
  ClearInput();
  UpdateMenuInputRepeat(MENU_LOCK_TICK);
  gSceneNo = SCENE_OPTIONS;

  gWindowMode = 1;
  OnRow(4);
  gActButton6 = 1;
  Pass();
  EXPECT_EQ(gWindowMode, 0);
  OnRow(4);
  gActButton6 = 1;
  Pass();
  EXPECT_EQ(gWindowMode, 1);
}

TEST_F(OptionsPage, LeavingAboveTheFirstRowReturnsToTheOpener) {
  for (int opener : {int(SCENE_TITLE), int(SCENE_PAUSE)}) {
    SCOPED_TRACE(opener);
    gSceneNo = SCENE_OPTIONS;
    gOptionsReturnScene = opener;
    state.sceneTicks = 50;
    OnRow(1);
    gActUp = 1;
    Pass();
    EXPECT_EQ(gSceneNo, SCENE_OPTIONS);
    OnRow(0);
    gActUp = 1;
    RunOptionsScene(state);
    EXPECT_EQ(gSceneNo, opener);
    EXPECT_EQ(state.sceneTicks, 0);
    EXPECT_EQ(gOptionsPage, 0);
    EXPECT_EQ(gMenuLock, -30) << "the scene change locks the menus for 30 passes";
    ClearInput();
  }
}

TEST_F(OptionsPage, ScrollingPastTheLastRowOpensTheQuizPage) {
  OnRow(11);
  gActDown = 1;
  Pass();
  EXPECT_EQ(gSceneNo, SCENE_OPTIONS);
  EXPECT_EQ(gOptionsPage, 1);
}

// ---- The whole program -----------------------------------------------------------------

RunnerResult RunHeadless(const std::string& dir, const std::string& script, const std::string& extra) {
  TempDir logs;
  {
    std::ofstream(logs / "input.txt") << script;
  }
  return RunRunner("--dir " + dir + " --input " + (logs / "input.txt") + " --state " + extra);
}

std::string Key(int tick, const char* name) {
  return std::to_string(tick) + " key " + name + " down\n" + std::to_string(tick + 1) + " key " + name + " up\n";
}

// From the title (options item clicked) the sound volume is turned down to 0,
// the language goes round all four and back to English, and the options are
// left upward to the title. A picture of the page in every language is kept
// in the build folder.
TEST(OptionsPageRun, TitleToOptionsThroughEveryLanguageAndBack) {
  if (!std::filesystem::exists(std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless")) GTEST_SKIP();
  ScratchTree tree;
  tree.LinkData();
  ASSERT_TRUE(StartKitOnce());  // to read the pictures the run writes
  std::string script = "100 mouse 1035 825 down\n101 mouse 1035 825 up\n";  // the options item
  int t = 130;
  for (int i = 0; i < 8; ++i, t += 20) script += Key(t, "LEFT");  // 80 down to 0
  for (int i = 0; i < 3; ++i, t += 20) script += Key(t, "DOWN");  // the language row
  const char* const names[] = {"kt", "ht", "jp", "en"};
  std::string shots;
  for (const char* name : names) {
    script += Key(t, "RIGHT");
    shots += " --shot " + std::to_string(t + 30) + "=" + std::string(GORUMTALVI_BUILD) + "/options_page_" + name + ".png";
    t += 50;
  }
  for (int i = 0; i < 4; ++i, t += 20) script += Key(t, "UP");  // to the first row and past it
  RunnerResult r = RunHeadless(tree.path(), script, "--ticks " + std::to_string(t + 40) + shots);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"gSceneNo\": 0,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"gLanguage\": 1,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"gOptionsPage\": 0,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"gOptionsReturnScene\": 0,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"sceneTicks\": 60,"), std::string::npos) << "back on the title since the last UP: " << r.out;

  // Every picture shows the list, and the four differ (their words do).
  unsigned sums[4] = {};
  for (int k = 0; k < 4; ++k) {
    const int shot = LoadGraph((std::string(GORUMTALVI_BUILD) + "/options_page_" + names[k] + ".png").c_str());
    ASSERT_GT(shot, 0) << names[k];
    for (int y = 265; y < 265 + 40 * 12; y += 2)
      for (int x = 410; x < 660; x += 2) sums[k] = sums[k] * 31 + (GetPixelARGB(shot, x, y) & 0xFFFFFF);
    DeleteGraph(shot);
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(sums[a], sums[b]) << names[a] << " and " << names[b];
}

}  // namespace
