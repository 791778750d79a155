// The tutorial lesson tick by tick: when the first steps pass and when the
// lesson may be left, the panel click, the kick that turns one page at a time,
// the power-mode shortcut of the aiming steps, the one practice actor of the
// pickup step, the gauge pull, the closing combo, the wrap after the last
// step, and what the panel and the input icons draw. The player's states are
// set by hand: the lesson only reads them.
#include "world/tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "effect_test_support.h"
#include "core/action_input.h"
#include "core/localized_images.h"
#include "frame/title_menu.h"
#include "player/kick_combo.h"
#include "player/player_update.h"
#include "quiz/quiz_state.h"
#include "world/hud.h"
#include "world/thrown_props.h"

namespace {

class TutorialTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    if (HasFatalFailure()) return;
    gCamOfsX = gCamOfsY = 0;
    ClearInput();
    gPlayer.state = 0;
    gPlayer.subState = 0;
    gPlayer.swellPhase = 0;
    gPlayer.onGround = 1;
    gPlayer.actionPhase = 0;
    gPlayer.aimAngle = 0;
    gPowerMode = 0;
    gButton7HeldFrames = 0;
    gPlayerGroundFrames = 0;
    gLiveEnemyCount = gPickupDrawnCount = 0;
    gThrowReady = 0;
    gAnswerCharge = 0;
    gFirstRunStep = 0;
    ProcessActors(ACTORS_RESET);
    UpdateTutorial(TUTORIAL_START);
  }
  void TearDown() override {
    ProcessActors(ACTORS_RESET);
    gPlayer.state = 0;
    gPlayer.subState = 0;
    gPowerMode = 0;
    ClearInput();
    EffectTest::TearDown();
  }
  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = gActButton5 = gActButton6 = gActButton7 = 0;
    gActButton1 = gActButton2 = gActButton3 = gActButton4 = 0;
    gDoubleTapUp = gDoubleTapDown = gDoubleTapLeft = gDoubleTapRight = gDoubleTapButton6 = gDoubleTapButton7 = 0;
    gMouseDown = 0;
    gMouseX = gMouseY = -1000;
  }
  // Puts the lesson at the start of a step.
  static void AtStep(int step) {
    UpdateTutorial(TUTORIAL_START);
    gTutorialStep = step;
  }
  // Ticks until the step changes (at most limit); the count includes the passing tick.
  static int TicksUntilStepChanges(int limit) {
    const int step = gTutorialStep;
    for (int n = 1; n <= limit; ++n) {
      UpdateTutorial(TUTORIAL_TICK);
      if (gTutorialStep != step) return n;
    }
    return -1;
  }
  static void ClearSounds() {
    for (int& r : gSoundPlayRequest) r = 0;
  }
  // One kick that turns a page: the low sliding kick's sub-state for one tick.
  static void Kick() {
    gPlayer.subState = KICK_LOW;
    UpdateTutorial(TUTORIAL_TICK);
    gPlayer.subState = 0;
  }
};

TEST_F(TutorialTest, StartHeldFromTheFirstTickPassesStepZeroThenStepOne31TicksLater) {
  gActButton5 = 1;
  ClearSounds();
  EXPECT_EQ(TicksUntilStepChanges(100), 32) << "step 0 needs more than 30 ticks whatever is held";
  EXPECT_EQ(gTutorialStep, 1);
  EXPECT_EQ(gSoundPlayRequest[101], 1);
  ClearSounds();
  EXPECT_EQ(TicksUntilStepChanges(100), 31);
  EXPECT_EQ(gTutorialStep, 2);
  EXPECT_EQ(gSoundPlayRequest[119], 1) << "the first page's bell";
}

TEST_F(TutorialTest, ReturnsOneOnlyFromStepTwoAndAfterThirtyTicksOfAStep) {
  gActButton5 = 1;
  while (gTutorialStep < 2) ASSERT_EQ(UpdateTutorial(TUTORIAL_TICK), 0) << "step " << gTutorialStep;
  // The step began in the tick that passed step 1: with it, 30 ticks answer 0.
  gActButton5 = 0;
  for (int n = 1; n <= 29; ++n) EXPECT_EQ(UpdateTutorial(TUTORIAL_TICK), 0) << n;
  EXPECT_EQ(UpdateTutorial(TUTORIAL_TICK), 1);
  // A new step starts the count again.
  gTutorialStep = 20;
  gPlayer.state = PLAYER_CROUCH;
  while (gTutorialStep == 20) UpdateTutorial(TUTORIAL_TICK);
  gPlayer.state = 0;
  for (int n = 1; n <= 29; ++n) EXPECT_EQ(UpdateTutorial(TUTORIAL_TICK), 0) << n;
  EXPECT_EQ(UpdateTutorial(TUTORIAL_TICK), 1);
}

struct ClickCase {
  int x, y;
  bool passes;
};

class TutorialClickTest : public TutorialTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(TutorialClickTest, OnlyAClickStrictlyInsideTheSquareAroundThePanelTurnsPageOne) {
  AtStep(1);
  for (int n = 0; n < 40; ++n) UpdateTutorial(TUTORIAL_TICK);
  ASSERT_EQ(gTutorialStep, 1);
  gMouseX = GetParam().x;
  gMouseY = GetParam().y;
  gMouseDown = 1;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep == 2, GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Clicks, TutorialClickTest,
                         testing::Values(ClickCase{1520, 680, true}, ClickCase{1619, 779, true},
                                         ClickCase{1421, 581, true}, ClickCase{1620, 680, false},
                                         ClickCase{1520, 780, false}, ClickCase{1420, 680, false},
                                         ClickCase{1520, 580, false}, ClickCase{300, 300, false}));

TEST_F(TutorialTest, ClickOnThePanelCountsOnlyAfterThirtyTicks) {
  AtStep(1);
  gMouseX = 1520;
  gMouseY = 680;
  gMouseDown = 1;
  // From a fresh step: ticks 0 to 30 do not count.
  EXPECT_EQ(TicksUntilStepChanges(100), 32);
}

TEST_F(TutorialTest, EachKickTurnsOnePageAndNoPageTurnsInItsFirst36Ticks) {
  AtStep(2);
  // A kick whose signal comes within the page's first 36 ticks is spent.
  Kick();
  for (int n = 0; n < 60; ++n) UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 2);
  EXPECT_EQ(gTutorialKickLatch, 2);

  // Two kicks in quick succession: one page.
  ClearSounds();
  Kick();
  UpdateTutorial(TUTORIAL_TICK);
  Kick();
  for (int n = 0; n < 80; ++n) UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 3);
  EXPECT_EQ(gSoundPlayRequest[119], 1);

  // The page turns on the sixth tick after the kick, not before.
  Kick();
  for (int n = 1; n <= 5; ++n) UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 3);
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 4);
}

// A page turns on the low sliding kick (Down held as the kick button strikes)
// alone: the straight and rising kicks, the wind-up, the recoveries and the
// sub-state at rest turn nothing, and neither does a kick that ends at once.
TEST_F(TutorialTest, OnlyTheLowSlidingKickTurnsAPage) {
  struct Case {
    int subState;
    int ticks;  // how long the player stays in it
    bool turns;
  };
  const Case cases[] = {
      {KICK_IDLE, 1, false},        {KICK_START, 1, false},       {KICK_WIND_UP, 20, false},
      {KICK_STRAIGHT, 12, false},   {KICK_STRAIGHT_RECOVER, 12, false}, {KICK_LOW, 1, true},
      {KICK_LOW, 12, true},         {KICK_LOW_GET_UP, 12, false}, {KICK_RISING, 12, false},
      {KICK_RISING_LAND, 12, false},
  };
  for (const Case& c : cases) {
    AtStep(3);
    for (int n = 0; n < 40; ++n) UpdateTutorial(TUTORIAL_TICK);
    gPlayer.subState = c.subState;
    for (int n = 0; n < c.ticks && gTutorialStep == 3; ++n) UpdateTutorial(TUTORIAL_TICK);
    gPlayer.subState = KICK_IDLE;
    for (int n = 0; n < 10 && gTutorialStep == 3; ++n) UpdateTutorial(TUTORIAL_TICK);
    EXPECT_EQ(gTutorialStep, c.turns ? 4 : 3) << "sub-state " << c.subState << " for " << c.ticks << " ticks";
  }
}

TEST_F(TutorialTest, PowerModePassesEachAimingStep31TicksAfterItBegan) {
  AtStep(4);
  gPlayer.state = PLAYER_DASH_KICK;
  UpdateTutorial(TUTORIAL_TICK);
  ASSERT_EQ(gTutorialStep, 5);
  gPlayer.state = 0;
  gPowerMode = 6;
  for (int step = 5; step <= 7; ++step) {
    EXPECT_EQ(TicksUntilStepChanges(400), 31) << "step " << step;
    EXPECT_EQ(gTutorialStep, step + 1);
  }
}

TEST_F(TutorialTest, GroundAimingStepCountsSeventyTicksAndWaitsOutThreeHundred) {
  AtStep(5);
  gPlayer.state = PLAYER_USE_ITEM;
  gPlayer.onGround = 1;
  gDoubleTapButton6 = 1;
  gActUp = 1;
  for (int n = 0; n < 70; ++n) UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialCountA, 70);
  gActUp = 0;
  EXPECT_EQ(TicksUntilStepChanges(400), 232) << "passes once more than 300 ticks have gone";
}

TEST_F(TutorialTest, PracticeStepSpawnsOneActorAtATime) {
  AtStep(14);
  int spawned = 0, most = 0;
  for (int n = 0; n < 200; ++n) {
    const int before = CountLiveActors();
    UpdateTutorial(TUTORIAL_TICK);
    if (CountLiveActors() > before) ++spawned;
    most = std::max(most, CountLiveActors());
    // The draw pass of the next tick sees what is on the field.
    gLiveEnemyCount = CountLiveActors();
  }
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(most, 1);
  // Once it is gone, another follows after the wait.
  for (ActorRecord& actor : gActorTable) actor.active = 0;
  gLiveEnemyCount = 0;
  for (int n = 0; n < 11; ++n) UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(CountLiveActors(), 1);
  gPlayer.swellPhase = 1;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 15) << "eating passes the step";
}

struct PullCase {
  int from, to;
};

class TutorialGaugeTest : public TutorialTest, public testing::WithParamInterface<PullCase> {};

TEST_P(TutorialGaugeTest, GaugePageAndPowerStepPullTheGaugeTowardOneHundred) {
  for (int step : {18, 19}) {
    AtStep(step);
    gPowerGauge = GetParam().from;
    UpdateTutorial(TUTORIAL_TICK);
    EXPECT_EQ(gPowerGauge, GetParam().to) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Pulls, TutorialGaugeTest,
                         testing::Values(PullCase{0, 10}, PullCase{88, 98}, PullCase{89, 90}, PullCase{99, 100},
                                         PullCase{100, 100}, PullCase{101, 100}, PullCase{111, 110},
                                         PullCase{112, 102}, PullCase{300, 290}));

TEST_F(TutorialTest, ComboStepNeedsTheFlipThenTheHeldDashAndMovesTheFirstRunOn) {
  gFirstRunStep = 1;
  AtStep(45);
  // The dash without the flip first counts nothing.
  gPlayer.state = 4;  // the air dash back
  gButton7HeldFrames = 25;
  for (int n = 0; n < 40; ++n) UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialCountC, 0);
  // The flip opens the window; the held dash then counts to 30.
  gPlayer.state = PLAYER_GROUND_FLIP;
  gPlayer.actionPhase = 3;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialCountA, 1);
  gPlayer.state = 4;
  gPlayer.actionPhase = 0;
  ClearSounds();
  EXPECT_EQ(TicksUntilStepChanges(100), 30);
  EXPECT_EQ(gTutorialStep, 46);
  EXPECT_EQ(gFirstRunStep, 2);
  EXPECT_EQ(gSoundPlayRequest[101], 1);
}

TEST_F(TutorialTest, ComboStopsCountingWhenTheButtonIsLetGo) {
  AtStep(45);
  gPlayer.state = PLAYER_GROUND_FLIP;
  gPlayer.actionPhase = 3;
  UpdateTutorial(TUTORIAL_TICK);
  gPlayer.state = 4;
  gButton7HeldFrames = 25;
  for (int n = 0; n < 20; ++n) UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialCountC, 20);
  gButton7HeldFrames = 5;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialCountB, 0);
  EXPECT_EQ(gTutorialCountC, 0);
  EXPECT_EQ(gTutorialStep, 45);
}

TEST_F(TutorialTest, LastStepWrapsToStepOneWithoutABell) {
  AtStep(48);
  ClearSounds();
  EXPECT_EQ(TicksUntilStepChanges(300), 182);
  EXPECT_EQ(gTutorialStep, 1);
  for (int id = 1; id < kSoundSlots; ++id) EXPECT_EQ(gSoundPlayRequest[id], 0) << id;
}

TEST_F(TutorialTest, AnswerStepHoldsTheChargeEmptyAndPassesOnARightAnswer) {
  AtStep(8);
  gAnswerCharge = 3000;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gAnswerCharge, 0);
  for (int n = 0; n < 36; ++n) UpdateTutorial(TUTORIAL_TICK);
  gThrowReady = 1;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 9);
}

// Without an answer the answer step moves on by itself after 800 ticks (about
// 13 s), not before: the card says so.
TEST_F(TutorialTest, AnswerStepWithoutAnAnswerMovesOnOnlyAfter800Ticks) {
  AtStep(8);
  EXPECT_EQ(TicksUntilStepChanges(1000), 802);
  EXPECT_EQ(gTutorialStep, 9);
}

TEST_F(TutorialTest, LowStepsReadThePlayersCounters) {
  AtStep(23);
  gPlayerGroundFrames = 29;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 23);
  gPlayerGroundFrames = 30;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 24);

  AtStep(36);
  gRecallLevel = 10;
  gHeldItemRelX = 300;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 36);
  gHeldItemRelX = -299;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 37);
  gRecallLevel = 0;
  gHeldItemRelX = 0;
}

TEST_F(TutorialTest, PanelPopsInAtTheRightOfTheScreenAndThePassingTickShowsTheOldPanel) {
  {
    ScratchTree scratch;
    scratch.LinkData();
    GetTutorialTextImage(TUTORIAL_PANELS_LOAD);
  }
  ASSERT_GT(GetTutorialTextImage(4), 0);
  AtStep(4);
  for (int n = 0; n < 12; ++n) UpdateTutorial(TUTORIAL_TICK);
  {
    DrawRecording rec;
    UpdateTutorial(TUTORIAL_TICK);
    ASSERT_EQ(rec.CountOf(GetTutorialTextImage(4)), 1);
    const KitDrawEvent e = rec.Images()[0];
    EXPECT_DOUBLE_EQ(e.x, 1520);
    EXPECT_DOUBLE_EQ(e.y, 680);
    EXPECT_DOUBLE_EQ(e.cx, 200);
    EXPECT_DOUBLE_EQ(e.cy, 125);
    EXPECT_NEAR(e.scaleX, 1.2, 1e-9) << "the pop-in overshoots on its twelfth tick";
  }
  for (int n = 0; n < 5; ++n) UpdateTutorial(TUTORIAL_TICK);
  gPlayer.state = PLAYER_DASH_KICK;
  DrawRecording rec;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(gTutorialStep, 5);
  EXPECT_EQ(rec.CountOf(GetTutorialTextImage(4)), 1) << "the finished step's panel in its passing tick";
  EXPECT_EQ(rec.CountOf(GetTutorialTextImage(5)), 0);
  GetTutorialTextImage(TUTORIAL_PANELS_FREE);
}

TEST_F(TutorialTest, KickIconShowsBesideTextPagesOnlyAfterTenTicks) {
  AtStep(2);
  for (int n = 0; n < 11; ++n) UpdateTutorial(TUTORIAL_TICK);
  {
    DrawRecording rec;
    UpdateTutorial(TUTORIAL_TICK);
    EXPECT_EQ(rec.CountOf(GetImage(19, 56)), 1);
  }
  AtStep(4);
  for (int n = 0; n < 20; ++n) UpdateTutorial(TUTORIAL_TICK);
  DrawRecording rec;
  UpdateTutorial(TUTORIAL_TICK);
  EXPECT_EQ(rec.CountOf(GetImage(19, 56)), 0) << "an action step has no kick hint";
}

TEST_F(TutorialTest, InputIconsGrowWhileHeldAndShowTheDoubleTapForm) {
  gActRight = 1;
  gDoubleTapRight = 1;
  DrawRecording rec;
  DrawTutorialInputDisplay();
  const auto images = rec.Images();
  ASSERT_EQ(images.size(), 10u);
  for (const KitDrawEvent& e : images) {
    if (e.graph == GetImage(71, 13)) {
      EXPECT_DOUBLE_EQ(e.scaleX, 1.0);
      EXPECT_DOUBLE_EQ(e.x, 350);
      EXPECT_DOUBLE_EQ(e.y, 680);
    } else {
      EXPECT_DOUBLE_EQ(e.scaleX, 0.5);
    }
  }
  EXPECT_EQ(rec.CountOf(GetImage(71, 3)), 0);
}

}  // namespace
