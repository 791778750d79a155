// Stage pop-ups: the coin dispenser's queue, timing, pickups and the media
// overlay hiding it, the commands it ignores, the charge marker's silent
// start and its states, the power-ready pop-up's arming, the stage flash's
// frames, and the HP gauges' registration, drain and slot limit.
#include "world/stage_popups.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/actor_manager.h"
#include "actors/actor_record.h"
#include "effect_test_support.h"
#include "frame/overlays.h"
#include "world/media_overlay.h"
#include "player/player_voice.h"
#include "quiz/quiz_state.h"
#include "world/dolls.h"
#include "world/building_row.h"
#include "world/captions.h"

namespace {

// Each test drives one pop-up's control function a tick at a time and then reads its globals, the
// pictures recorded or the actors spawned. Those globals outlive a test, so SetUp must bring every
// pop-up back to rest or the tick counts below would shift.
class StagePopups : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    ControlCoinDispenser(COIN_DISPENSER_TICK);  // the first tick ever settles the idle timer
    ControlCoinDispenser(COIN_DISPENSER_EMPTY);
    gCoinDispensing = 0;
    // -60 with the dispensing flag at 0 is the rest state the dispenser itself returns to once its
    // queue runs empty, so the first coin's delay is measured from here.
    gCoinDropTimer = -60;
    gMediaOverlayLevel = 0;
    gCoinOutX = 1000;
    for (ActorRecord& a : gActorTable) a.active = 0;
    ControlHpGaugePopups(HP_GAUGES_CLEAR);
    // The charge marker test counts its five silent calls from this reset.
    DrawChargeMarker(CHARGE_MARKER_RESET, 0, 0);
    gPopupState = 0;
    gPopupTimer = -30;
    gFlashOn = 0;
  }
  // Clearing the gauges matters because a registered gauge keeps the address of its body's HP, not
  // a copy.
  void TearDown() override {
    for (ActorRecord& a : gActorTable) a.active = 0;
    ControlHpGaugePopups(HP_GAUGES_CLEAR);
    EffectTest::TearDown();
  }
  // Lists the kinds in table order, not in order of spawning. Since SetUp frees the whole table,
  // whatever is active here was spawned by the running test.
  static std::vector<int> PickupKinds() {
    std::vector<int> kinds;
    for (const ActorRecord& a : gActorTable)
      if (a.active) kinds.push_back(a.kind);
    return kinds;
  }
};

TEST_F(StagePopups, DispenserQueuesSixCoinsAndPopsThemOnTime) {
  // The seventh call sends 3 because 7 is no coin command and would be ignored for that reason,
  // which would prove nothing about the full queue.
  for (int kind = 1; kind <= 7; ++kind) ControlCoinDispenser(kind == 7 ? 3 : kind);
  EXPECT_EQ(gCoinQueueCount, 6) << "a seventh coin is ignored";
  std::vector<int> takenAt;
  int count = gCoinQueueCount;
  // A drop in the queue count marks the tick at which a coin is taken. With 60 ticks to the first
  // and 17 between coins, the sixth goes at 60 + 5 * 17 = 145, so 200 ticks also cover the return
  // to rest.
  for (int t = 1; t <= 200; ++t) {
    ControlCoinDispenser(COIN_DISPENSER_TICK);
    if (gCoinQueueCount != count) {
      takenAt.push_back(t);
      count = gCoinQueueCount;
    }
  }
  // Must be an ASSERT, since the next lines index into the vector.
  ASSERT_EQ(takenAt.size(), 6u);
  EXPECT_EQ(takenAt[0], 60);
  for (size_t i = 1; i < takenAt.size(); ++i) EXPECT_EQ(takenAt[i] - takenAt[i - 1], 17);
  EXPECT_EQ(PickupKinds(), (std::vector<int>{231, 232, 233, 234, 235, 236}));
  EXPECT_EQ(gCoinDispensing, 0) << "an empty queue puts the dispenser back to rest";
  EXPECT_EQ(gCoinDropTimer, -60);
}

TEST_F(StagePopups, FullMediaOverlayHidesOnlyTheDispenser) {
  ControlCoinDispenser(COIN_DISPENSER_QUEUE_5);
  // The coin leaves the queue at tick 60, so after 66 ticks it is already on its way out when the
  // overlay comes up.
  for (int t = 0; t < 66; ++t) ControlCoinDispenser(COIN_DISPENSER_TICK);
  gMediaOverlayLevel = 3000;
  DrawRecording rec;
  ControlCoinDispenser(COIN_DISPENSER_TICK);
  EXPECT_EQ(rec.CountOf(GetImage(19, 64)), 0);
  EXPECT_EQ(rec.CountOf(GetImage(38, 1)), 1);
  // The overlay affects drawing only: the coin's pickup still arrives while the dispenser is
  // hidden.
  for (int t = 0; t < 20; ++t) ControlCoinDispenser(COIN_DISPENSER_TICK);
  EXPECT_EQ(PickupKinds(), (std::vector<int>{232}));
  gMediaOverlayLevel = 0;
  DrawRecording shown;
  ControlCoinDispenser(COIN_DISPENSER_TICK);
  EXPECT_EQ(shown.CountOf(GetImage(19, 64)), 1);
}

TEST_F(StagePopups, DispenserIgnoresCommandsOutsideItsRange) {
  // 7 and 8 lie just past the last coin command, 6; the others check values far out and below
  // zero.
  for (int command : {7, 8, -2, 1000, -1000}) ControlCoinDispenser(command);
  EXPECT_EQ(gCoinQueueCount, 0);
  EXPECT_EQ(gCoinDispensing, 0);
  ControlCoinDispenser(COIN_DISPENSER_QUEUE_50);
  ControlCoinDispenser(COIN_DISPENSER_EMPTY);
  EXPECT_EQ(gCoinQueueCount, 0);
  // Emptying has to wipe the queue's entries as well as the count.
  EXPECT_EQ(gCoinQueue[0], 0);
}

TEST_F(StagePopups, ChargeMarkerIsSilentForFiveCallsThenFollowsTheCharge) {
  gAnswerCharge = 0;
  DrawRecording rec;
  // The third call asks for the ready state in the middle of the silent calls, to show that such a
  // request is dropped and not kept for later.
  for (int i = 0; i < 5; ++i) DrawChargeMarker(i == 2 ? CHARGE_MARKER_MAKE_READY : CHARGE_MARKER_DRAW, 100, 500);
  EXPECT_TRUE(rec.Images().empty());
  EXPECT_EQ(gChargeMarkerState, MARKER_CHARGING) << "a command 3 in the silent calls is ignored";
  DrawChargeMarker(CHARGE_MARKER_DRAW, 100, 500);
  EXPECT_EQ(gChargeMarkerOffset, 65);
  EXPECT_EQ(rec.CountOf(GetImage(91, MARKER_CHARGING)), 1);
  gAnswerCharge = 5600;
  int calls = 0;
  // The limit of 20 only keeps a marker that never gets ready from hanging the test.
  while (gChargeMarkerState == MARKER_CHARGING && calls < 20) {
    DrawChargeMarker(CHARGE_MARKER_DRAW, 100, 500);
    ++calls;
  }
  EXPECT_EQ(calls, 9) << "the full marker swells past 1.6 and is ready";
  DrawChargeMarker(CHARGE_MARKER_SPEND, 0, 0);
  EXPECT_EQ(gChargeMarkerState, MARKER_SPENT);
}

TEST_F(StagePopups, PowerReadyPopupFiresOnlyWhenArmed) {
  UpdatePowerReadyPopup(POWER_POPUP_FIRE, 900, 500);
  EXPECT_EQ(gPopupState, 0) << "unarmed, the fire is an update";
  UpdatePowerReadyPopup(POWER_POPUP_ARM, 0, 0);
  UpdatePowerReadyPopup(POWER_POPUP_FIRE, 900, 500);
  EXPECT_EQ(gPopupState, 1);
  DrawRecording rec;
  int firstDrawn = 0;
  // A growing picture count shows the first tick that draws: 30 ticks pass unseen and the 31st
  // shows the pop-up. The loop ends by itself when the state falls back to 0, and the timer must
  // then be at -30 again, ready for the next firing.
  for (int t = 1; t <= 140 && gPopupState == 1; ++t) {
    const size_t before = rec.Images().size();
    UpdatePowerReadyPopup(POWER_POPUP_TICK, 900, 500);
    if (firstDrawn == 0 && rec.Images().size() > before) firstDrawn = t;
  }
  EXPECT_EQ(firstDrawn, 31);
  EXPECT_EQ(gPopupState, 0);
  EXPECT_EQ(gPopupTimer, -30);
}

// The pop-up's own doll message stays away while the event director shows
// one of its own.
TEST_F(StagePopups, PowerReadyPopupStartsNoDollMessageWhileTheDirectorSpeaks) {
  // Each round resets the pop-up and the doll message by hand, because the first round leaves the
  // pop-up running and the second must start from the same state.
  for (int directorSpeaks : {1, 0}) {
    SCOPED_TRACE(directorSpeaks);
    dollMsgState = 0;
    gPopupState = 0;
    gPopupTimer = -30;
    gDirectorSpeechOn = directorSpeaks;
    UpdatePowerReadyPopup(POWER_POPUP_ARM, 0, 0);
    UpdatePowerReadyPopup(POWER_POPUP_FIRE, 900, 500);
    EXPECT_EQ(gPopupState, 1) << "the pop-up shows in either case";
    EXPECT_EQ(dollMsgState != 0, directorSpeaks == 0);
  }
  gDirectorSpeechOn = 0;
  dollMsgState = 0;
}

TEST_F(StagePopups, StageFlashShowsThreeImagesAndEnds) {
  DrawRecording rec;
  DrawStageFlash(STAGE_FLASH_START, 960, 600);
  // Starts at 1 so that the starting call is counted among the 23.
  int ticks = 1;
  while (gFlashOn == 1 && ticks < 100) {
    DrawStageFlash(STAGE_FLASH_TICK, 0, 0);
    ++ticks;
  }
  EXPECT_EQ(ticks, 23);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rec.CountOf(GetImage(31, i)), 2);
}

TEST_F(StagePopups, HpGaugesRegisterDrainAndFillTheirSlots) {
  // Static because the gauges hold pointers into these arrays. There is one body more than there
  // are slots, and that last one must be turned away.
  static int hp[HP_GAUGE_SLOTS + 1];
  static double xs[HP_GAUGE_SLOTS + 1], ys[HP_GAUGE_SLOTS + 1];
  for (int i = 0; i <= HP_GAUGE_SLOTS; ++i) {
    hp[i] = 100;
    xs[i] = 900 + i;
    ys[i] = 500;
  }
  ControlHpGaugePopups(HP_GAUGES_REGISTER, &hp[0], &xs[0], &ys[0], 60, 0, -1, 0);
  EXPECT_EQ(gaugeMaxHp[0], 1) << "a body without a maximum gets 1";
  // Frees slot 0 again, so that in the loop below body i lands in slot i; the checks on slots 3
  // and 4 rely on it.
  ControlHpGaugePopups(HP_GAUGES_CLEAR);
  for (int i = 0; i <= HP_GAUGE_SLOTS; ++i) ControlHpGaugePopups(HP_GAUGES_REGISTER, &hp[i], &xs[i], &ys[i], 60, 100, -1, 0);
  EXPECT_EQ(CountActiveHpGauges(), HP_GAUGE_SLOTS) << "a forty-second gauge is ignored";
  for (int i = 0; i < HP_GAUGE_SLOTS; ++i) EXPECT_NE(gaugeHpRef[i], &hp[HP_GAUGE_SLOTS]);

  // From 100 down to 70 is exactly 30 ticks: the shown value is 99 after the first and 70 after
  // the last.
  hp[3] = 70;
  DrawRecording rec;
  for (int t = 1; t <= 30; ++t) {
    ControlHpGaugePopups(HP_GAUGES_TICK);
    ASSERT_EQ(gaugeShownHp[3], 100 - t) << "one HP a tick";
  }
  EXPECT_LE(gaugeTimer[3], 51) << "held while draining";
  // With a maximum of 100, HP and percentage are the same number, so the strip for 70 is the one
  // drawn at the end of the drain.
  EXPECT_GT(rec.CountOf(gGaugeStrips[0][70]), 0);

  // At one HP a tick the drain from 100 to 0 uses about half of the 200 ticks, and the rest leaves
  // time for the gauge to fall away. Body 3, still alive at 70, must keep its slot throughout.
  hp[4] = 0;
  for (int t = 0; t < 200; ++t) ControlHpGaugePopups(HP_GAUGES_TICK);
  EXPECT_EQ(gaugeActive[4], 0) << "a dead body's gauge falls away and frees its slot";
  EXPECT_EQ(gaugeActive[3], 1);
}

// Renumbering a command would still compile wherever it is used by name; this makes such a change
// fail.
TEST(PowerPopupAndCaptionCommands, KeepTheirNumbers) {
  const int cases[][2] = {
      {POWER_POPUP_TICK, 0}, {POWER_POPUP_FIRE, 1}, {POWER_POPUP_ARM, 2}, {CAPTION_BANNERS_PASS, 0},
      {CAPTION_BANNERS_CLEAR, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c[0], c[1]);
}

}  // namespace
