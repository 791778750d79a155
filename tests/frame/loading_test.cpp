// Loading: the step code file, the check before the first step, the yield's
// message pump, and the loading screen's icon count. The whole
// sequence on the generated data tree runs through the headless runner
// (headless_runner_test.cpp), so each run starts from a fresh program.
#include <gtest/gtest.h>

#include "core/frame_pacing.h"
#include "frame/loading.h"
#include "frame/records.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"
#include "common/scratch_tree.h"
#include "world/scenery.h"

namespace {

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
    gAbort = 0;
    gLoadLogCount = 0;
  }
  void TearDown() override {
    gAbort = 0;
    gLoadLogCount = 0;
    DxLib_End();
  }
};

TEST_F(LoadingTest, StepLogReplacesTheFileAndStopsAfter25Calls) {
  ScratchTree scratch;
  WriteLoadStepLog(30);
  WriteLoadStepLog(22);
  EXPECT_EQ(ScratchTree::ReadFile("system/noall.txt"), "22\n");
  for (int i = 3; i <= 25; ++i) WriteLoadStepLog(i);
  EXPECT_EQ(ScratchTree::ReadFile("system/noall.txt"), "25\n");
  WriteLoadStepLog(36);
  EXPECT_EQ(ScratchTree::ReadFile("system/noall.txt"), "25\n") << "the 26th call writes nothing";
}

TEST_F(LoadingTest, AbortBeforeLoadingEndsAtStep21) {
  ScratchTree scratch;
  gAbort = 1;
  gTouchReady = 0;
  EXPECT_EQ(RunLoadingSequence(), 0);
  EXPECT_EQ(ScratchTree::ReadFile("system/noall.txt"), "21\n");
  EXPECT_EQ(gTouchReady, 0) << "touches stay dropped after an aborted loading";
  EXPECT_EQ(RunGame(), 0);
}

TEST_F(LoadingTest, YieldNeverSleepsAndPumpsAtMostEvery50Ms) {
  gLastYieldTime = GetNowCount();
  const int start = GetNowCount();
  for (int i = 0; i < 10; ++i) YieldWhileLoading();
  EXPECT_EQ(GetNowCount(), start) << "a yield does not move the game clock";
  WaitTimer(50);
  YieldWhileLoading();
  EXPECT_EQ(gLastYieldTime, start) << "no pump until more than 50 ms have passed";
  WaitTimer(1);
  YieldWhileLoading();
  EXPECT_EQ(gLastYieldTime, start + 51);
}

TEST_F(LoadingTest, EachFlippedCallTurnsOneMoreIconAndTheTitleShowsThemAll) {
  gDrawThisFrame = 0;
  gLoadingStep = 5;
  gLoadingLevel = 0.0;
  DrawLoadingScreen(0, 1);
  DrawLoadingScreen(0, 1);
  EXPECT_EQ(gLoadingStep, 3);
  DrawLoadingScreen(-47, 0);
  EXPECT_EQ(gLoadingStep, -1);
  EXPECT_DOUBLE_EQ(gLoadingLevel, -4.7);
  gDrawThisFrame = 1;
  gLoadingStep = 5;
  gLoadingLevel = 0.0;
}

// The access codes of the system settings: one gives money and the first 30
// achievements while loading begins, another gives money at its end, any other
// number changes nothing.
class LoadingAccessCode : public LinkedDataTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoadingAccessCode, GivesWhatItsCodeGrants) {
  const int code = GetParam();
  gSysCode = code;
  gMoney = 120;
  for (int& a : gAchievements) a = 0;
  gAbort = 0;
  ASSERT_EQ(RunLoadingSequence(), 1);
  const bool grants = code == kSysCodeA || code == kSysCodeB;
  EXPECT_EQ(gMoney, grants ? 50000 : 120);
  int unlocked = 0;
  for (int a : gAchievements) unlocked += a;
  EXPECT_EQ(unlocked, code == kSysCodeA ? 30 : 0);
  if (code == kSysCodeA) { EXPECT_EQ(gAchievements[29], 1); }
  gSysCode = 0;
}

INSTANTIATE_TEST_SUITE_P(Codes, LoadingAccessCode, ::testing::Values(0, kSysCodeA, kSysCodeB, kSysCodeA + 1));

// Every picture the loading sequence names for decoding ahead is one it then
// loads (the bottom shadow's with the first frame): a name that drifted from
// its load would hold decoded pixels nobody takes.
using LoadingReadAhead = LinkedDataTest;

TEST_F(LoadingReadAhead, EveryNamedPictureIsTaken) {
  gAbort = 0;
  KitSetReadAhead(TRUE);
  ASSERT_EQ(RunLoadingSequence(), 1);
  DrawBottomShadow(0.0);
  EXPECT_EQ(KitReadAheadNamedWaiting(), 0);
  KitSetReadAhead(FALSE);
}

}  // namespace
