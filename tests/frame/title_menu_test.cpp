// The title hub, the reset screens and the quit menu, run pass by pass as
// the frame loop runs them (scene logic, then the pass's lock and tick counts).
#include "frame/title_menu.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/overlays.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/text_images.h"
#include "kit/kit.h"
#include "common/runner_process.h"
#include "player/loadout.h"
#include "common/scratch_fixtures.h"
#include "title_scene_fixture.h"
#include "world/captions.h"

namespace {

class TitleMenu : public TitleSceneTest {
 protected:
  void BeforeMenus() override {
    gMenuHoldTicks = 0;
    gContinueGame = 0;
    gTownResetCount = 0;
    gFirstRunStep = 0;
    gSeVolume = 80;
  }
  void PlaceGuideArrows() override {
    InitArrowButtonEx(guideArrows[0], 1040, 875, ARROW_DOWN, -1);
    InitArrowButtonEx(guideArrows[1], 642, 365, ARROW_RIGHT, -1);
    InitArrowButtonEx(guideArrows[2], 1266, 735, ARROW_LEFT, -1);
    InitArrowButtonEx(guideArrows[3], 1520, 530, ARROW_UP, -1);
    ShowSaveNotice(QUIT_NOTICE_NONE);
  }

  // The rest of a pass after the scene logic.
  void EndPass() {
    ControlSoundEffect(0, 0, 0.0, 0);
    UpdateMenuInputRepeat(MENU_LOCK_TICK);
    state.sceneTicks += 1;
    PlayCursorSoundThrottled(CURSOR_SOUND_TICK);
  }
  void TitlePass() {
    RunTitleScene(state, titleMenu, quitMenu, guideArrows);
    EndPass();
  }
  // Chooses the title item with this code by the decide button.
  void ChooseTitleItem(int code) {
    for (int k = 0; k < titleMenu.itemCount; ++k)
      if (titleMenu.itemCode[k] == code) titleMenu.cursor = k;
    gMenuLock = 0;
    gCursorSoundCooldown = 0;
    gActButton6 = 1;
    state.sceneTicks = 30;
    TitlePass();
    ClearInput();
  }
  int QuitPass() {
    int end = RunQuitScene(state, quitMenu);
    EndPass();
    return end;
  }
  void ChooseQuitItem(int code) {
    quitMenu.cursor = code - 1;
    gActButton6 = 1;
  }
};

TEST_F(TitleMenu, MenusHoldTheirItemsInOrder) {
  const int titleCodes[] = {1, 6, 7, 8, 2, 4, 3, 5};
  ASSERT_EQ(titleMenu.itemCount, 8);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(titleMenu.itemCode[k], titleCodes[k]);
  EXPECT_EQ(titleMenu.switchValue[0], &gContinueGame) << "start shows 'continue' after a stage clear";
  for (int k = 1; k < 8; ++k) EXPECT_EQ(titleMenu.hasSwitch[k], 0);
  ASSERT_EQ(quitMenu.itemCount, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(quitMenu.itemCode[k], k + 1);
  // A rebuild (after a change of language) replaces the items instead of adding more.
  gLanguage = 1;
  BuildTitleMenus(titleMenu, quitMenu);
  EXPECT_EQ(titleMenu.itemCount, 8);
  EXPECT_EQ(quitMenu.itemCount, 3);
}

TEST_F(TitleMenu, GuidanceAndMenuWaitUntilPass20OfTheScene) {
  state.sceneTicks = -60;  // as the loop starts
  gActRight = 1;
  for (int pass = 0; pass < 80; ++pass) {
    TitlePass();
    ASSERT_EQ(titleMenu.cursor, 0) << "locked at sceneTicks " << state.sceneTicks - 1;
    ASSERT_EQ(guideArrows[0].animTicks, 0);
  }
  EXPECT_EQ(state.sceneTicks, 20);
  TitlePass();  // sceneTicks 20: the arrow starts bouncing, but the lock set at 19 still runs
  EXPECT_EQ(guideArrows[0].animTicks, 2);
  EXPECT_EQ(guideArrows[2].animTicks, 0) << "the tutorial pointer waits for step 1";
  int passes = 1;
  while (titleMenu.cursor == 0 && passes < 40) {
    TitlePass();
    ++passes;
  }
  EXPECT_EQ(titleMenu.cursor, 1);
  // The key has been held for 80 passes, so the last lock runs out four times as fast.
  EXPECT_EQ(passes, 4) << "the menu answers once the last lock has run out";

  // Step 1 of the first run points at the tutorial instead.
  gFirstRunStep = 1;
  TitlePass();
  EXPECT_EQ(guideArrows[2].animTicks, 2);
  gFirstRunStep = 2;
  int bounce = guideArrows[2].animTicks;
  TitlePass();
  EXPECT_EQ(guideArrows[2].animTicks, bounce) << "no guidance after the tutorial";
}

// Each entry to the title replays the guidance arrow's pop-in from its start.
TEST_F(TitleMenu, GuidanceArrowPopsInAgainOnEachEntry) {
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    state.sceneTicks = 0;  // as a scene hands back to the title
    for (int pass = 0; pass < 21; ++pass) TitlePass();
    EXPECT_EQ(guideArrows[0].animTicks, 2) << "the first bounce step after the lock";
    for (int pass = 0; pass < 40; ++pass) TitlePass();
    EXPECT_GE(guideArrows[0].animTicks, 45) << "fully popped in";
  }
}

TEST_F(TitleMenu, FirstPassRerollsTheFrameColours) {
  int differences = 0;
  for (int round = 0; round < 5; ++round) {
    IconGridMenu before = titleMenu;
    state.sceneTicks = 1;
    TitlePass();
    for (int k = 0; k < kIconGridMaxItems; ++k) differences += before.frameClass[k] != titleMenu.frameClass[k];
  }
  EXPECT_GT(differences, 0);
}

TEST_F(TitleMenu, FirstPassRecomputesTheLoadout) {
  gCustomizeTables[9][10] = 2;  // a gauge raise worn since the last visit
  gStartGauge = 0;
  state.sceneTicks = 1;
  TitlePass();
  EXPECT_EQ(gStartGauge, 100);
  gCustomizeTables[9][10] = 0;
  state.sceneTicks = 1;
  TitlePass();
  EXPECT_EQ(gStartGauge, 0);
}

TEST_F(TitleMenu, ItemsOpenTheirScenes) {
  struct Case {
    int code, scene;
  } cases[] = {{5, SCENE_QUIT}, {6, SCENE_PROGRESS_RESET}, {7, SCENE_TOWN_RESET}};
  for (const Case& c : cases) {
    gSceneNo = SCENE_TITLE;
    ChooseTitleItem(c.code);
    EXPECT_EQ(gSceneNo, c.scene) << c.code;
    EXPECT_EQ(state.sceneTicks, 1) << "restarted at 0 by the choice, then counted";
    EXPECT_EQ(gCursorSoundCooldown, 7) << "the choice clicks";
  }
  EXPECT_EQ(gTownResetCount, 1);
  gSceneNo = SCENE_TITLE;
  ChooseTitleItem(7);
  EXPECT_EQ(gTownResetCount, 2);
}

// Both reset screens: the sound, the fade from pass 51, and the return to the title once dark after pass 92.
TEST_F(TitleMenu, ResetScreensFadeThenResetAndReturn) {
  struct Case {
    int scene, sound, soundTick;
    int continueAfter;
  } cases[] = {{SCENE_PROGRESS_RESET, 104, 47, 0}, {SCENE_TOWN_RESET, 120, 49, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    DrawScreenDimmer(0, 0);
    gContinueGame = 1;
    gSceneNo = c.scene;
    state.sceneTicks = 0;
    int returnedAt = -1, soundAt = -1;
    for (int pass = 0; pass < 120 && returnedAt < 0; ++pass) {
      int ticks = state.sceneTicks;
      RunResetScreen(state);
      if (gSoundPlayRequest[c.sound] == 1 && soundAt < 0) soundAt = ticks;
      if (gSceneNo == SCENE_TITLE) returnedAt = ticks;
      EndPass();
    }
    EXPECT_EQ(soundAt, c.soundTick);
    // Dark after 30 passes of the fade from pass 51 (pass 80), back once past pass 92.
    EXPECT_EQ(returnedAt, 93);
    EXPECT_EQ(DrawScreenDimmer(0, -1), 9) << "fully dark when it returned (one step back now)";
    EXPECT_EQ(state.sceneTicks, 1);
    EXPECT_EQ(gContinueGame, c.continueAfter) << "the progress reset ends a continued game";
  }
}

TEST_F(TitleMenu, ResetStageEndsAContinuedGame) {
  gContinueGame = 1;
  ResetStage();
  EXPECT_EQ(gContinueGame, 0);
}

// ---- Quit menu ----------------------------------------------------------------

TEST_F(TitleMenu, QuitMenuSavesIntoANewFolderAndLocksFor60Passes) {
  ASSERT_FALSE(std::filesystem::exists("save"));
  gSceneNo = SCENE_QUIT;
  ChooseQuitItem(QUIT_SAVE);
  EXPECT_EQ(QuitPass(), 0);
  ClearInput();
  EXPECT_EQ(std::filesystem::file_size(kMainSavePath), 92096u);
  // A good save shows the "saved" caption on a banner.
  EXPECT_EQ(GetSaveNoticeKind(), -1);
  EXPECT_EQ(gCaptionBanners[0].busy, 1);
  EXPECT_EQ(gCaptionBanners[0].image, GetCaptionImage(200));
  EXPECT_EQ(gCaptionBanners[0].duration, 200);
  EXPECT_EQ(state.quitCountdown, -59);

  // Quit during the lock is ignored: the count runs back to 0 in 60 passes,
  // and the lock it set on its last pass runs out 15 passes later.
  int countdownDoneAt = -1, unlockedAfter = -1;
  for (int pass = 1; pass < 100 && unlockedAfter < 0; ++pass) {
    ChooseQuitItem(QUIT_END);
    EXPECT_EQ(QuitPass(), 0);
    if (state.quitCountdown == 0 && countdownDoneAt < 0) countdownDoneAt = pass;
    if (state.quitCountdown > 0) unlockedAfter = pass;
  }
  EXPECT_EQ(countdownDoneAt, 59);
  EXPECT_EQ(unlockedAfter, 74);
  EXPECT_EQ(gCaptionBanners[0].busy, 1) << "the caption is still up";
  ClearInput();

  // The quit item ends the loop 60 passes later, without saving again.
  std::filesystem::remove(kMainSavePath);
  int endedAfter = -1;
  for (int pass = 1; pass < 100 && endedAfter < 0; ++pass) {
    if (QuitPass() == 1) endedAfter = pass;
  }
  EXPECT_EQ(endedAfter, 60);
  EXPECT_FALSE(std::filesystem::exists(kMainSavePath));
}

TEST_F(TitleMenu, QuitMenuReportsAFailedSaveAndKeepsWhatWasThere) {
  {
    std::ofstream blocker("save");
    blocker << "not a folder";
  }
  gSceneNo = SCENE_QUIT;
  ChooseQuitItem(QUIT_SAVE);
  QuitPass();
  ClearInput();
  EXPECT_EQ(GetSaveNoticeKind(), 0);
  EXPECT_EQ(ScratchTree::ReadFile("save"), "not a folder");
  EXPECT_EQ(state.quitCountdown, -59) << "locked all the same";

  // The notice goes away after 200 passes.
  for (int pass = 1; pass < 200; ++pass) QuitPass();
  EXPECT_EQ(GetSaveNoticeKind(), 0);
  QuitPass();
  EXPECT_EQ(GetSaveNoticeKind(), -1);
}

TEST_F(TitleMenu, QuitMenuBackReturnsToTheTitle) {
  gSceneNo = SCENE_QUIT;
  state.sceneTicks = 40;
  ShowSaveNotice(QUIT_NOTICE_SAVED);
  ControlCaptionBanners(200, 0, 200, 540, 960);
  ChooseQuitItem(QUIT_BACK);
  EXPECT_EQ(QuitPass(), 0);
  EXPECT_EQ(gSceneNo, SCENE_TITLE);
  EXPECT_EQ(state.sceneTicks, 1);
  EXPECT_EQ(GetSaveNoticeKind(), -1);
  EXPECT_EQ(gCaptionBanners[0].busy, 0) << "back clears the banners";
  EXPECT_FALSE(std::filesystem::exists("save"));
}

// ---- The whole program through the headless runner ----------------------------------

// Runs the program in the scratch tree with an input script.
RunnerResult RunGame(const std::string& dir, const std::string& script, const std::string& extra) {
  TempDir logs;
  {
    std::ofstream(logs / "input.txt") << script;
  }
  return RunRunner("--dir " + dir + " --input " + (logs / "input.txt") + " --state " + extra);
}

// A click of one pass on the title item k (menu at 660, 690) or the quit item k (735, 727).
std::string Click(int tick, int x, int y) {
  return std::to_string(tick) + " mouse " + std::to_string(x) + " " + std::to_string(y) + " down\n" +
         std::to_string(tick + 1) + " mouse " + std::to_string(x) + " " + std::to_string(y) + " up\n";
}
std::string ClickTitle(int tick, int k) { return Click(tick, 660 + 150 * (k % 4) + 75, 690 + 90 * (k / 4) + 45); }
std::string ClickQuit(int tick, int k) { return Click(tick, 735 + 150 * k + 75, 727 + 45); }
std::string Key(int tick, const char* name) {
  return std::to_string(tick) + " key " + name + " down\n" + std::to_string(tick + 1) + " key " + name + " up\n";
}

class TitleMenuRun : public testing::Test {
 protected:
  ScratchTree tree;
  void SetUp() override {
    if (!std::filesystem::exists(std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless")) GTEST_SKIP();
    tree.LinkData();
    ASSERT_TRUE(StartKitOnce());  // to read the pictures the runs write
  }
};

// Seven steps right reach the last title item; the quit menu saves into a new
// "save" folder, and its quit item ends the program 60 passes later.
TEST_F(TitleMenuRun, KeysWalkTheTitleThenSaveAndQuit) {
  std::string script;
  for (int i = 0; i < 7; ++i) script += Key(100 + 20 * i, "RIGHT");
  script += Key(240, "space");                          // the quit menu
  script += Key(280, "space");                          // save
  script += Key(380, "RIGHT") + Key(400, "RIGHT");      // after the post-save lock
  script += Key(420, "space");                          // quit
  RunnerResult r = RunGame(tree.path(), script, "");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"ticks\": 480,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"gSceneNo\": 99,"), std::string::npos) << r.out;
  EXPECT_EQ(std::filesystem::file_size(tree.path() + "/save/save_rv8.dat"), 92096u);
}

// The mouse chooses every title item in turn: items whose scenes are not in
// the game yet only click, the two reset screens fade and come back, the
// tutorial opens and its return button leaves it, the records page is left
// by Up once its panel rests, the options open and are
// left by their upper page arrow, the last opens the quit menu, which saves
// and quits.
TEST_F(TitleMenuRun, MouseChoosesEveryItemThenSavesAndQuits) {
  // The start item (0) leads into the stage; the scene tests follow it there.
  std::string script = ClickTitle(130, 1) + ClickTitle(280, 2) + ClickTitle(430, 3);
  script += Click(480, 45, 45);  // the tutorial's return button, top left
  // The fifth item opens the outfit screen; up off its top row comes back.
  script += ClickTitle(560, 4) + Key(575, "UP") + ClickTitle(610, 5) + Key(660, "UP") + ClickTitle(720, 6);
  script += Click(740, 660, 245);  // the options' upper page arrow, above the first row
  script += ClickTitle(800, 7) + ClickQuit(870, 0) + ClickQuit(970, 2);
  // A cap on the run: a script that never reaches the quit fails instead of hanging.
  RunnerResult r = RunGame(tree.path(), script,
                        "--ticks 3000 --shot 215=" + tree.path() + "/reset.png --shot 470=" + tree.path() +
                            "/tutorial.png");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"ticks\": 1030,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"gTutorialStep\": "), std::string::npos) << r.out;
  EXPECT_EQ(std::filesystem::file_size(tree.path() + "/save/save_rv8.dat"), 92096u);
  // Late in the progress reset the screen has faded to dark over the street behind it.
  int shot = LoadGraph((tree.path() + "/reset.png").c_str());
  ASSERT_GT(shot, 0);
  EXPECT_EQ(GetPixelARGB(shot, 40, 540) & 0xFFFFFF, 0u);
  DeleteGraph(shot);
}

// With "save" blocked by a plain file the failure notice shows, the file is
// left as it was, and quitting still works.
TEST_F(TitleMenuRun, AFailedSaveShowsItsNoticeAndLosesNothing) {
  {
    std::ofstream(tree.path() + "/save") << "keep me";
  }
  std::string script = ClickTitle(100, 7) + ClickQuit(140, 0) + ClickQuit(240, 2);
  RunnerResult r = RunGame(tree.path(), script, "--shot 170=" + tree.path() + "/failed.png");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ScratchTree::ReadFile(tree.path() + "/save"), "keep me");
  // The notice's red plate covers the middle of the screen.
  int shot = LoadGraph((tree.path() + "/failed.png").c_str());
  ASSERT_GT(shot, 0);
  int red = 0;
  for (int x = 660; x < 1260; x += 4)
    for (int y = 480; y < 600; y += 4)
      if ((GetPixelARGB(shot, x, y) & 0xFFFFFF) == 0xB02834u) ++red;
  EXPECT_GT(red, 200);
  DeleteGraph(shot);
}

}  // namespace
