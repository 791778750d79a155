// What the frame asks of the actor manager and the round director, on a game
// loaded from the generated data tree: loading deals the first round as a new
// game; every reset of the street (stage start and every stage end, both title
// resets, the idle backdrop's rebuild, the tutorial's entry and exit, quitting
// from the pause) empties the actor and object tables and scatters the mini
// dolls, the resets that begin a visit start the round, and the progress reset
// and the tutorial's exit put the schedule back to its start; each reset puts
// back exactly the game values it owns (a stage start the score, coins, dolls,
// gauges, cheers and the rain, and a new game's round the town's damage
// count; the town reset only the damage count); a falling enemy
// reports its impact to the street; the director drives the HUD's stage and
// timer gauges and awards the intermissions' achievements; the stage pass
// runs the event director first, also under the pause while the stage still
// shows, and the frame tail counts both end counts up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "actors/object_pool.h"
#include "actors/round_director.h"
#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/headless_hooks.h"
#include "frame/loading.h"
#include "frame/records.h"
#include "frame/scenes.h"
#include "core/settings.h"
#include "core/text_images.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "quiz/quiz_state.h"
#include "common/scratch_fixtures.h"
#include "world/building_row.h"
#include "world/camera_pan_shake.h"
#include "world/crowd.h"
#include "world/dolls.h"
#include "world/fireworks_crows.h"
#include "world/hud_counters.h"
#include "world/round_world.h"
#include "world/weather.h"

namespace {

constexpr double kFarAway = 1.0e7;
constexpr int kPositionMark = 7;
constexpr int kDice = 23;

// An enemy and an object on the street, the mini dolls knocked out far
// away, and marks on the round's counters that only a round start or a
// schedule reset take off.
void FillTheStreet() {
  ASSERT_GE(ProcessActors(ACTORS_SPAWN_ACTOR, 2, 900, 400, 0, 0, 1, 0, -2), 0);
  ASSERT_GE(ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_HIT, 900, 400, 0, 0, 0, 0, -2), 0);
  ASSERT_GT(CountLiveActors(), 0);
  ASSERT_GT(CountLiveObjects(), 0);
  for (MiniDoll& d : gMiniDolls) {
    d.dollX = kFarAway;
    d.dollState = -20;
  }
  gContinueGame = 0;  // a round started now is a new game
  gRoundStartPending = 0;
  gEventCount[0] = kPositionMark;
}
// Runs the scene's own logic, as the loop's scene switch does, until the
// scene changes; the passes it took, or -1.
int UntilTheSceneChanges(void (*scene)(MainState&)) {
  const int from = gSceneNo;
  for (int pass = 1; pass <= 200; ++pass) {
    scene(gMainState);
    UpdateMenuInputRepeat(MENU_LOCK_TICK);
    gMainState.sceneTicks += 1;
    if (gSceneNo != from) return pass;
  }
  return -1;
}
void InStage() {
  gSceneNo = SCENE_STAGE;
  gCameraPan = 0.0;
  gMainState.sceneTicks = 100;
  DrawScreenDimmer(0, 0);
}

class LoadedGame : public LinkedDataTest {
 protected:
  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    gAbort = 0;
    gSysCode = 0;
    SRand(11);
    ASSERT_EQ(RunLoadingSequence(), 1);
    gPassHook = nullptr;
    std::memset(gKeyState, 0, sizeof gKeyState);
    KitResetInjectedInput();
    gDrawThisFrame = 0;  // logic only, as the game runs a skipped frame
  }
  void TearDown() override {
    gSceneNo = SCENE_TITLE;
    gPrevScene = 0;
    gExitCharge = gPlayerDownCount = 0;
    gEndingCount = gStageEndCount = 0;
    gCameraPan = 0.0;
    gIdleTicks = 0;
    ProcessActors(ACTORS_RESET);
    gDrawThisFrame = 1;
    LinkedDataTest::TearDown();
  }

};

// The game values a reset may put back, each marked with a value that no
// reset gives it.
enum GameValue : int {
  VALUE_SCORE = 1 << 0,
  VALUE_COINS = 1 << 1,
  VALUE_DOLLS = 1 << 2,
  VALUE_GAUGES = 1 << 3,  // power gauge, its total, the HENTAI count, the heal reserve
  VALUE_CHEERS = 1 << 4,
  VALUE_RAIN = 1 << 5,
  VALUE_STAGE_CLOCK = 1 << 6,
  VALUE_TOWN_DAMAGE = 1 << 7,
  VALUE_THROW_STANCE = 1 << 8,
};
// A new game's start; the town's damage count goes with the new game's round.
constexpr int kGameStart = VALUE_SCORE | VALUE_COINS | VALUE_DOLLS | VALUE_GAUGES | VALUE_CHEERS | VALUE_TOWN_DAMAGE;

void MarkGameValues() {
  gScore = 1234;
  gCarriedCoins = 77;
  gDollsKnockedOver = 9;
  gStartGauge = 40;  // the loadout's start value, apart from the stage reset's 0
  gPowerGauge = 250;
  gPowerGaugeTotal = 999;
  gHentaiBonusCount = 4;
  gHealReserve = gHealReserveMax > 3 ? 3 : gHealReserveMax + 3;
  gCheerCount = 5;
  gRaining = gRainSky = 1;
  gStageFrames = 777;
  gBuildingDamageCount = 55;
  gThrowStance = STANCE_OPEN;
  gThrowStanceTimer = 10;
}

// Each value the reset owns is back at its start; every other keeps its mark.
void ExpectGameValuesPutBack(int owned) {
  const auto check = [owned](GameValue v, bool putBack, const char* what) {
    EXPECT_EQ(putBack, (owned & v) != 0) << what << (putBack ? " was put back" : " kept its mark");
  };
  check(VALUE_SCORE, gScore == 0, "score");
  check(VALUE_COINS, gCarriedCoins == 0, "carried coins");
  check(VALUE_DOLLS, gDollsKnockedOver == 0, "dolls knocked over");
  check(VALUE_GAUGES, gPowerGauge == gStartGauge, "power gauge");
  check(VALUE_GAUGES, gPowerGaugeTotal == 0, "power gauge total");
  check(VALUE_GAUGES, gHentaiBonusCount == 0, "HENTAI bonuses");
  check(VALUE_GAUGES, gHealReserve == gHealReserveMax, "heal reserve");
  check(VALUE_CHEERS, gCheerCount == 0, "cheers");
  check(VALUE_RAIN, gRaining == 0 && gRainSky == 0, "rain");
  check(VALUE_STAGE_CLOCK, gStageFrames == 0, "stage clock");
  check(VALUE_TOWN_DAMAGE, gBuildingDamageCount == 0, "town damage count");
  check(VALUE_THROW_STANCE, gThrowStance == STANCE_NONE && gThrowStanceTimer == 0, "throw stance");
}

struct ResetCase {
  const char* name;
  void (*run)();
  bool startsRound;     // a stage visit begins (a new game here)
  bool position0;       // the schedule goes back to its start
  int owned;            // the game values it puts back (GameValue)
};

const ResetCase kResets[] = {
    {"stage start from the title", [] { StartStage(gMainState); }, true, true, kGameStart | VALUE_RAIN},
    {"stage start continuing the game",
     [] {
       gContinueGame = 1;
       StartStage(gMainState);
       gContinueGame = 0;
     },
     false, false, (kGameStart & ~VALUE_TOWN_DAMAGE) | VALUE_RAIN},
    {"knock-down",
     [] {
       InStage();
       gPlayerDownCount = 101;
       gCameraPan = 1999.0;
       // The results open once the camera is up and the screen dark.
       for (int i = 0; i < 300 && gSceneNo == SCENE_STAGE; ++i) {
         gPlayerDownCount = 101;
         RunStageScene(gMainState);
       }
     },
     false, false, VALUE_THROW_STANCE},
    {"exit gate",
     [] {
       InStage();
       gExitCharge = 151;
       for (int i = 0; i < 300 && gSceneNo == SCENE_STAGE; ++i) RunStageScene(gMainState);
     },
     false, false, VALUE_THROW_STANCE},
    {"final boss beaten",
     [] {
       InStage();
       gEndingCount = 351;
       for (int i = 0; i < 300 && gSceneNo == SCENE_STAGE; ++i) RunStageScene(gMainState);
       gEndingCount = 0;
     },
     false, false, VALUE_THROW_STANCE},
    {"last event over",
     [] {
       InStage();
       gStageEndCount = 151;
       for (int i = 0; i < 300 && gSceneNo == SCENE_STAGE; ++i) RunStageScene(gMainState);
       gStageEndCount = 0;
     },
     false, false, VALUE_THROW_STANCE},
    {"progress reset",
     [] {
       gSceneNo = SCENE_PROGRESS_RESET;
       gMainState.sceneTicks = 0;
       DrawScreenDimmer(0, 0);
       UntilTheSceneChanges(RunResetScreen);
     },
     false, true, VALUE_STAGE_CLOCK},
    {"town reset",
     [] {
       gSceneNo = SCENE_TOWN_RESET;
       gMainState.sceneTicks = 0;
       DrawScreenDimmer(0, 0);
       UntilTheSceneChanges(RunResetScreen);
     },
     false, false, VALUE_TOWN_DAMAGE},
    {"idle backdrop rebuilt",
     [] {
       gSceneNo = SCENE_TITLE;
       gMainState.sceneTicks = 0;
       gIdleTicks = kIdleRebuildTicks;
       RunFramePass();
     },
     false, false, VALUE_RAIN},
    {"tutorial entered", [] { EnterTutorial(gMainState); }, false, false, VALUE_SCORE | VALUE_COINS},
    {"tutorial left",
     [] {
       gSceneNo = SCENE_TUTORIAL;
       gMainState.sceneTicks = 100;
       gMainState.tutorialQuitRequest = 1;
       DrawScreenDimmer(0, 0);
       UntilTheSceneChanges(RunTutorialScene);
     },
     true, true, kGameStart | VALUE_STAGE_CLOCK | VALUE_THROW_STANCE},
    {"quit from the pause",
     [] {
       gSceneNo = SCENE_PAUSE;
       gPrevScene = SCENE_STAGE;
       gSysSimpleMode = 0;
       gQuiz.isReviewQuestion = 0;
       gMainState.sceneTicks = 100;
       gMainState.pauseRows[0].cursor = 3;  // row A: quit to the title
       gMenuLock = 0;
       gActButton5 = 0;
       gActButton6 = 1;
       RunPauseScene(gMainState);
       gActButton6 = 0;
     },
     false, false, VALUE_STAGE_CLOCK},
};

TEST_F(LoadedGame, EveryResetEmptiesTheStreetScattersTheMiniDollsAndPutsBackItsValues) {
  for (const ResetCase& c : kResets) {
    SCOPED_TRACE(c.name);
    FillTheStreet();
    if (HasFatalFailure()) return;
    MarkGameValues();
    c.run();
    EXPECT_EQ(CountLiveActors(), 0);
    EXPECT_EQ(CountLiveObjects(), 0);
    int scattered = 0;
    for (const MiniDoll& d : gMiniDolls) {
      scattered += d.dollState == 1 && d.dollX > gCameraX - 3000 && d.dollX < gCameraX + 3500 ? 1 : 0;
    }
    EXPECT_EQ(scattered, kMiniDolls) << "every mini doll back on its feet around the view";
    EXPECT_EQ(gRoundStartPending, c.startsRound ? 1 : 0) << "a new round was started";
    EXPECT_EQ(gEventCount[0], c.position0 ? 0 : kPositionMark);
    ExpectGameValuesPutBack(c.owned);
    // Leave the dimmer and the scene as a fresh case expects them.
    gSceneNo = SCENE_TITLE;
    gPrevScene = 0;
    gExitCharge = gPlayerDownCount = 0;
    DrawScreenDimmer(0, 0);
  }
}

// The sky's crows after a tick: the flock timer and every crow's state,
// look, x and timer, and the next number the dice would give, which is the
// same only where as many numbers were drawn before it.
std::string CrowsAndDice() {
  std::string line = "flock timer " + std::to_string(gFlockTimer) + ", crows:";
  for (const CrowRecord& c : gCrowPool) {
    if (c.active == 0) continue;
    line += " " + std::to_string(c.crowState) + "/" + std::to_string(c.look) + "/" +
            std::to_string(static_cast<long>(c.posX)) + "/" + std::to_string(c.timer);
  }
  return line + ", next draw " + std::to_string(GetRand(999999));
}

// A new game from the title on the given dice, then the stage's crow pass
// for its first ticks: the crows at the start and after each tick.
std::vector<std::string> NewGameCrows(int ticks) {
  gSceneNo = SCENE_TITLE;
  gPrevScene = 0;
  gContinueGame = 0;
  SRand(kDice);
  KitCSRand(kDice);
  StartStage(gMainState);
  EXPECT_EQ(gBuildingDamageCount, 0) << "a new game starts in an undamaged town";
  std::vector<std::string> seen = {CrowsAndDice()};
  for (int t = 0; t < ticks; ++t) {
    UpdateCrowFlocks(CROW_FLOCKS_TICK);
    seen.push_back(CrowsAndDice());
  }
  return seen;
}

// Two games in one run: the first damages the street past every step the
// flocks know and ends knocked down; the second starts with no damage, so
// its perched crows, flocks, looks and timers and every number they draw are
// a fresh start's, tick for tick.
TEST_F(LoadedGame, ASecondGameStartsInAnUndamagedTownWithAFreshStartsCrows) {
  constexpr int kTicks = 600;
  const std::vector<std::string> fresh = NewGameCrows(kTicks);

  InStage();
  int impacts = 0;
  while (gBuildingDamageCount <= 1300 && impacts < 20000) {
    const BuildingRecord& b = gBuildingRow[impacts % gBuildingCount];
    RecordImpact(2, b.x, gGroundY - 60);
    ++impacts;
    if (impacts % 100 == 0) RunFramePass();
  }
  ASSERT_GT(gBuildingDamageCount, 1300);
  for (int i = 0; i < 400 && gSceneNo == SCENE_STAGE; ++i) {
    gPlayerDownCount = 101;
    RunFramePass();
  }
  ASSERT_EQ(gSceneNo, SCENE_RESULTS);

  const std::vector<std::string> second = NewGameCrows(kTicks);
  ASSERT_EQ(second.size(), fresh.size());
  for (std::size_t t = 0; t < fresh.size(); ++t) {
    ASSERT_EQ(second[t], fresh[t]) << (t == 0 ? "at the start" : "after tick " + std::to_string(t - 1));
  }
}

TEST_F(LoadedGame, LoadingStartsTheFirstRoundAsANewGame) {
  // RunLoadingSequence ran in SetUp with no continue: the schedule is dealt.
  const RoundDirector& d = gMainState.director;
  EXPECT_EQ(gRoundStartPending, 1);
  EXPECT_EQ(gEventCount[0], 0);
  EXPECT_EQ(d.eventId, 0);
  EXPECT_EQ(d.schedule[0], 0);
  EXPECT_EQ(d.schedule[15], 104) << "the schedule was shuffled from its base";
  EXPECT_EQ(gEndingCount, 0);
  EXPECT_EQ(gStageEndCount, 0);
}

// An enemy that falls is reported to the street where it fell, so the
// scenery can count the hit and mark the building behind it.
TEST_F(LoadedGame, AFallingEnemyReportsItsImpactToTheStreet) {
  StartStage(gMainState);
  const int slot = ProcessActors(ACTORS_SPAWN_ACTOR, 2, 1700, gGroundY - 5, 0, 0, 0, 0, -2);
  ASSERT_GE(slot, 0);
  ActorRecord& a = gActorTable[slot];
  a.posX = 1700;
  a.posY = gGroundY - 5;
  gLastImpactX = gLastImpactY = -1.0e9;
  DamageActor(a, -10.0 * a.maxHp);
  double fellX = 0.0, fellY = 0.0;
  for (int t = 0; t < 600 && gLastImpactX < -1.0e8; ++t) {
    fellX = a.posX;
    fellY = a.posY;
    ProcessActors(ACTORS_UPDATE);
  }
  EXPECT_NEAR(gLastImpactX, fellX, 100.0) << "the impact was reported where the enemy fell";
  EXPECT_NEAR(gLastImpactY, fellY, 100.0);
}

// The HUD shows what the director sets: a timed event turns the timer gauge
// on with its par and holds the stage gauge full through its delay, then
// lets it follow the event; the intermissions before places 5 and 10 award
// their achievements.
TEST_F(LoadedGame, TheDirectorSetsTheStageAndTimerGaugesAndTheIntermissionAchievements) {
  StartStage(gMainState);
  RoundDirector& d = gMainState.director;
  int passes = 0;
  while (d.eventId == 0 && passes < 700) {
    RunFramePass();
    ++passes;
  }
  ASSERT_GE(d.eventId, 1) << "the opening intermission gave way to the first event";
  ASSERT_LE(d.eventId, 9);
  EXPECT_EQ(gEventCount[0], 1);
  RunFramePass();  // the event's first tick of its own
  EXPECT_EQ(gTimerGaugeOn, 1);
  EXPECT_EQ(gTimerGaugeLimit, d.eventId == 9 ? 35 : 30) << "the event's par in seconds";
  EXPECT_EQ(gStageGaugeOn, 1);
  EXPECT_EQ(gStageGaugeHold, 1) << "held full while the event comes in";
  while (d.eventFrame <= 351 && d.eventId != 0 && passes < 1200) {
    RunFramePass();
    ++passes;
  }
  if (d.eventId != 0) {
    EXPECT_EQ(gStageGaugeOn, 1);
    EXPECT_EQ(gStageGaugeHold, 0) << "after its delay the gauge follows the event";
  }

  for (int place : {5, 10}) {
    SCOPED_TRACE(place);
    gAchievements[3] = gAchievements[4] = 0;
    d.eventId = 0;
    d.inIntermission = 1;
    d.eventFrame = 0;
    gEventCount[0] = place;
    for (int i = 0; i < 3; ++i) RunFramePass();
    EXPECT_EQ(gAchievements[4], place == 5 ? 1 : 0);
    EXPECT_EQ(gAchievements[3], place == 10 ? 1 : 0);
  }
}

TEST_F(LoadedGame, TheStagePassRunsTheDirectorFirstAndTheTailCountsBothEndCounts) {
  StartStage(gMainState);
  ASSERT_EQ(gSceneNo, SCENE_STAGE);
  ASSERT_EQ(gRoundStartPending, 1);
  const int frames = gStageFrames;
  RunFramePass();
  EXPECT_EQ(gStageFrames, frames + 1) << "one director tick per stage pass";
  EXPECT_EQ(gRoundStartPending, 0) << "the street's foreground pass took note of the new round";

  // The director spawns the opening intermission's enemies; the actor passes
  // of the same tick already run and draw them, so the draw pass's count is
  // never a tick behind.
  int spawnedOn = -1;
  for (int pass = 0; pass < 200 && spawnedOn < 0; ++pass) {
    const int before = CountLiveActors();
    RunFramePass();
    if (CountLiveActors() > before) {
      spawnedOn = pass;
      int enemies = 0;
      for (const ActorRecord& a : gActorTable) enemies += a.active != 0 && a.isPickup == 0 ? 1 : 0;
      EXPECT_EQ(gLiveEnemyCount, enemies) << "counted by this tick's draw pass";
    }
  }
  EXPECT_GE(spawnedOn, 0) << "the opening intermission sent an enemy";

  // Under the pause the stage runs on while the camera pans up, then stops.
  gSceneNo = SCENE_PAUSE;
  gPrevScene = SCENE_STAGE;
  gMainState.sceneTicks = 0;
  int counted = 0;
  for (int pass = 0; pass < 400; ++pass) {
    const int before = gStageFrames;
    const bool stageShown = gCameraPan < kCameraPanTop;
    RunFramePass();
    EXPECT_EQ(gStageFrames - before, stageShown ? 1 : 0) << "pass " << pass << " pan " << gCameraPan;
    counted += gStageFrames - before;
  }
  EXPECT_GT(counted, 0);
  EXPECT_DOUBLE_EQ(gCameraPan, kCameraPanTop);

  // The menus run no director; the tail counts both end counts in any scene,
  // and leaves them alone at 0.
  gSceneNo = SCENE_TITLE;
  gPrevScene = 0;
  gCameraPan = 0.0;
  gEndingCount = 0;
  gStageEndCount = 0;
  const int held = gStageFrames;
  RunFramePass();
  EXPECT_EQ(gStageFrames, held);
  EXPECT_EQ(gEndingCount, 0);
  EXPECT_EQ(gStageEndCount, 0);
  gEndingCount = 1;
  gStageEndCount = 1;
  for (int i = 0; i < 5; ++i) RunFramePass();
  EXPECT_EQ(gEndingCount, 6);
  EXPECT_EQ(gStageEndCount, 6);
}

}  // namespace
