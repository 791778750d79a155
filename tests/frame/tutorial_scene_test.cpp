// The tutorial scene as the frame loop runs it: the title's tutorial item
// opens it dark on a fresh lesson, the start input leaves only once the
// lesson allows, the return button only after 30 passes, a knock-down ends
// it too, and leaving puts the title and a new game in order.
#include <gtest/gtest.h>

#include "actors/actor_damage.h"
#include "actors/round_director.h"
#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/loading.h"
#include "core/localized_images.h"
#include "frame/overlays.h"
#include "frame/scenes.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/text_images.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/player_object.h"
#include "common/scratch_fixtures.h"
#include "title_scene_fixture.h"
#include "world/tutorial.h"

namespace {

// Each test enters the lesson through ChooseTutorial and then advances it one Pass at a time.
class TutorialScene : public TitleSceneTest {
 protected:
  void SetUp() override {
    TitleSceneTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the buttons would be set up on a half-made fixture.
    if (HasFatalFailure()) return;
    InitPopButton(state.tutorialReturnButton, 5, -1, 0);
    InitPopButton(state.reviewDropButton, 85, -1, 1);
  }
  void BeforeMenus() override {
    gInputLock = 1;  // the quiz stays out of these passes
    gExitCharge = gPlayerDownCount = 0;
    gFirstRunStep = 2;
  }
  void TearDown() override {
    // A test may end with the lesson still open, as the first one does, so its panels are released
    // here.
    GetTutorialTextImage(TUTORIAL_PANELS_FREE);
    gSceneNo = SCENE_TITLE;
    gExitCharge = gPlayerDownCount = 0;
    gInputLock = 0;
    TitleSceneTest::TearDown();
  }
  // The scene is picked once per pass, so a switch made by the title takes effect on the next
  // pass. The tick is added last: a count the title resets to 0 reads 1 afterwards.
  void Pass() {
    if (gSceneNo == SCENE_TITLE) RunTitleScene(state, titleMenu, quitMenu, guideArrows);
    else if (gSceneNo == SCENE_TUTORIAL) RunTutorialScene(state);
    ControlSoundEffect(0, 0, 0.0, 0);
    UpdateMenuInputRepeat(MENU_LOCK_TICK);
    state.sceneTicks += 1;
  }
  void ChooseTutorial() {
    // The item is found by its code, so the menu's order may change without breaking the tests.
    for (int k = 0; k < titleMenu.itemCount; ++k)
      if (titleMenu.itemCode[k] == TITLE_TUTORIAL) titleMenu.cursor = k;
    gMenuLock = 0;
    gActButton6 = 1;
    state.sceneTicks = 30;
    Pass();
    // Without this the press that chose the item would still be set on the lesson's first pass.
    ClearInput();
  }
};

TEST_F(TutorialScene, TitleItemOpensAFreshLessonInTheDark) {
  // These leftovers are all nonzero, so the checks for 0 below prove a reset.
  gScore = 500;
  gCarriedCoins = 7;
  state.tutorialQuitRequest = 1;
  gTutorialStep = 30;
  ChooseTutorial();
  EXPECT_EQ(gSceneNo, SCENE_TUTORIAL);
  EXPECT_EQ(state.sceneTicks, 1);
  EXPECT_EQ(gTutorialStep, 0);
  EXPECT_EQ(gTutorialTextId, -1);
  EXPECT_EQ(gTutorialKickLatch, 2);
  EXPECT_EQ(gScore, 0);
  EXPECT_EQ(gCarriedCoins, 0);
  EXPECT_EQ(state.tutorialQuitRequest, 0);
  EXPECT_GT(GetTutorialTextImage(3), 0) << "the panels of the language are loaded";
  EXPECT_EQ(DrawScreenDimmer(10, -1), 10) << "dark at once";
}

TEST_F(TutorialScene, StartLeavesOnlyOnceTheLessonAllowsThenTheTitleFollows) {
  ChooseTutorial();
  gEventCount[0] = 4;
  gPowerGauge = 7;
  gActButton5 = 1;
  // Steps 0 and 1 pass with start held (32 and 31 passes), then 30 of step 2.
  for (int n = 0; n < 32 + 31 + 29; ++n) {
    Pass();
    ASSERT_EQ(state.tutorialQuitRequest, 0) << n;
  }
  // The loop made 92 passes without a request; this 93rd is the 30th of step 2.
  Pass();
  EXPECT_EQ(gTutorialStep, 2);
  EXPECT_EQ(state.tutorialQuitRequest, 1);
  // The cap of 100 turns a scene that never closes into a failed check instead of a hang.
  int passes = 0;
  while (gSceneNo == SCENE_TUTORIAL && passes < 100) {
    Pass();
    ++passes;
  }
  EXPECT_EQ(gSceneNo, SCENE_TITLE);
  EXPECT_GT(passes, 10) << "the screen darkens first";
  EXPECT_EQ(gInputLock, 1);
  EXPECT_EQ(gEventCount[0], 0);
  EXPECT_EQ(gPowerGauge, gStartGauge);
  EXPECT_EQ(GetTutorialTextImage(3), -1) << "the panels are freed";
}

TEST_F(TutorialScene, ReturnButtonAnswersOnlyAfter30Passes) {
  ChooseTutorial();
  gMouseX = gMouseY = 45;
  for (int n = 0; n < 25; ++n) {
    // Lock and click are set again before every pass, which leaves the tick count, here 1 to 25,
    // as the reason for the refusal.
    gMenuLock = 0;
    gMouseDown = 1;
    Pass();
  }
  EXPECT_EQ(state.tutorialQuitRequest, 0);
  while (state.sceneTicks <= 31) Pass();
  // The wait ends with sceneTicks at 32, so this click falls past the limit.
  gMenuLock = 0;
  gMouseDown = 1;
  Pass();
  EXPECT_EQ(state.tutorialQuitRequest, 1);
}

TEST_F(TutorialScene, KnockDownEndsTheLesson) {
  ChooseTutorial();
  for (int n = 0; n < 5; ++n) Pass();
  // The count is raised by hand, with no quit request, so the knock-down alone must close the
  // scene.
  gPlayerDownCount = 1;
  int passes = 0;
  while (gSceneNo == SCENE_TUTORIAL && passes < 100) {
    Pass();
    ++passes;
  }
  EXPECT_EQ(gSceneNo, SCENE_TITLE);
}

}  // namespace
