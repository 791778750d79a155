// Score-bonus tallies: the time bonus against par, payment into the score and
// its floor at 0, the AUDIENCE coins, the queue's delay, limit and waiting for
// banners, the fade a banner starts, the six-digit limit, and a picture of a
// tally written to the build folder to be looked at.
#include "world/bonus_tallies.h"

#include <gtest/gtest.h>

#include <string>

#include "core/frame_pacing.h"
#include "frame/scenes.h"
#include "common/scratch_fixtures.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "world/captions.h"
#include "world/hud.h"
#include "world/stage_popups.h"

namespace {

// Tallies, banners, coins and the score are globals that outlive a test, so they are reset both
// before and after each one.
class BonusTallies : public LinkedDataTest {
 protected:
  void SetUp() override {
    LinkedDataTest::SetUp();
    // A fatal failure in the base only returns from the base's own SetUp, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gColorWhite = GetColor(255, 255, 255);
    gScreenW = 1920;
    gScreenCenterX = 960;
    gCamOfsX = gCamOfsY = 0;
    // Passes advance the tallies without drawing; the two picture tests raise this flag for a
    // single pass.
    gDrawThisFrame = 0;
    gSoundFirstCall = 0;
    gScore = 0;
    ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
    gCaptionShowing = 0;
    ControlBonusTallies(TALLIES_CLEAR);
    gTallyQueueDelay = 0;
    ControlCoinDispenser(COIN_DISPENSER_EMPTY);
  }
  void TearDown() override {
    ControlBonusTallies(TALLIES_CLEAR);
    ControlCoinDispenser(COIN_DISPENSER_EMPTY);
    ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 0, 0, 0);
    gScore = 0;
    LinkedDataTest::TearDown();
  }
  // Banners move before tallies, so the queue sees the banner state of the same tick. The start
  // ticks expected below depend on this order.
  static void Tick() {
    ControlCaptionBanners(CAPTION_BANNERS_PASS, 0, 0, 0.0, 0.0);
    ControlBonusTallies(TALLIES_PASS);
  }
  static int Queued() {
    int n = 0;
    for (int k : gTallyQueueKind) n += k != TALLY_NONE;
    return n;
  }
};

TEST_F(BonusTallies, TimeBonusPays20PerSecondUnderParAndAtLeast50) {
  // Ticks become whole seconds at 60 each, rounded down: 5700 and 5759 both give 95, so 25 seconds
  // under par pay 25 * 20 + 50 = 550. At par or over it, the 50 alone remains.
  struct Case {
    int ticks, par, bonus;
  } cases[] = {{5700, 120, 550}, {5759, 120, 550}, {7200, 120, 50}, {9000, 120, 50}, {0, 0, 50}, {59, 1, 70}};
  for (const Case& c : cases) {
    ControlBonusTallies(TALLIES_CLEAR);
    gScore = 1000;
    ControlBonusTallies(TALLIES_TIME_BONUS, c.ticks, c.par);
    EXPECT_EQ(gTimeTally.bonus, c.bonus) << c.ticks << " ticks against " << c.par;
    EXPECT_EQ(gScore, 1000 + c.bonus);
    EXPECT_EQ(gTimeTally.seconds, c.ticks / 60);
  }
}

TEST_F(BonusTallies, TimeTallyShows200TicksThenFadesAndFadesTheEventTallies) {
  // An event tally is put up first so that the time bonus has something to fade. Its showing flag
  // drops at once, before the fade has run.
  ShowHamsterBonusTally(TALLY_SHOW_START, 10);
  ControlBonusTallies(TALLIES_TIME_BONUS, 600, 60);
  EXPECT_EQ(gHamsterTally.showing, 0) << "the clear fades the event tallies out";
  int visible = 0;
  while (ShowTimeBonusTally(TALLY_SHOW_PASS) && visible < 400) visible += 1;
  EXPECT_EQ(visible, 200 + 10) << "200 showing ticks, then a ten-step fade";
}

TEST_F(BonusTallies, AScoreOfZeroStaysZero) {
  // Starting a tally pays its amount immediately, so no pass is needed before the score is read.
  gScore = 0;
  ShowHentaiBonusTally(TALLY_SHOW_START, -500);
  EXPECT_EQ(gScore, 0);
  gScore = 300;
  ShowHentaiBonusTally(TALLY_SHOW_START, -100);
  EXPECT_EQ(gScore, 200);
}

TEST_F(BonusTallies, AudienceCoinsFollowTheAmount) {
  struct Case {
    // From 300 up the count is fixed at five, for 50 and 100 it varies from one to three, and
    // below 50 there are none.
    int amount, least, most;
  } cases[] = {{450, 5, 5}, {1000, 5, 5}, {300, 5, 5}, {449, 5, 5}, {100, 1, 3}, {50, 1, 3}, {49, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    // Repeated because the smaller amounts give a varying count; the dispenser is emptied each
    // round so that coins do not add up.
    for (int round = 0; round < 20; ++round) {
      ControlCoinDispenser(COIN_DISPENSER_EMPTY);
      ShowAudienceBonusTally(TALLY_SHOW_START, c.amount);
      EXPECT_GE(gCoinQueueCount, c.least) << c.amount;
      EXPECT_LE(gCoinQueueCount, c.most) << c.amount;
    }
  }
  ShowAudienceBonusTally(TALLY_SHOW_START, 450);
  EXPECT_EQ(gAudienceTally.digitCount, 3);
}

TEST_F(BonusTallies, QueuedBonusesComeOneAtATimeAfterTheDelay) {
  ControlBonusTallies(TALLY_HENTAI, 100);
  ControlBonusTallies(TALLY_HAMSTER, 20);
  EXPECT_EQ(Queued(), 2);
  EXPECT_EQ(gScore, 0) << "paid when its tally starts, not when queued";
  // The tick index starts at 0, so a start at 10 is the eleventh pass after queueing.
  int started = -1;
  for (int t = 0; t < 20 && started < 0; ++t) {
    Tick();
    if (gHentaiTally.showing) started = t;
  }
  EXPECT_EQ(started, 10) << "ten ticks after the last bonus was queued";
  EXPECT_EQ(gScore, 100);
  // A bonus leaves the queue when its tally starts, not when the tally has finished.
  EXPECT_EQ(Queued(), 1);
  // The second waits until the first has shown and faded.
  int second = -1;
  // Counting restarts on the tick after the first tally began, and the expected index is 100, ten
  // of it for the fade.
  for (int t = 0; t < 200 && second < 0; ++t) {
    Tick();
    if (gHamsterTally.showing) second = t;
  }
  EXPECT_EQ(second, 89 + 10 + 1);
  EXPECT_EQ(gScore, 120);
}

TEST_F(BonusTallies, AnEleventhBonusIsDroppedAndAResetForgetsTheQueue) {
  // The amounts run from 10 to 20. Slot 9 still holding 19 shows that the eleventh is refused and
  // does not replace the last entry.
  for (int i = 0; i < 11; ++i) ControlBonusTallies(TALLY_AUDIENCE, 10 + i);
  EXPECT_EQ(Queued(), 10);
  EXPECT_EQ(gTallyQueueAmount[9], 19);
  ControlBonusTallies(TALLIES_CLEAR);
  EXPECT_EQ(Queued(), 0);
  // Fifty ticks are well past the ten-tick delay, so a bonus left in the queue would have been
  // paid by now.
  for (int t = 0; t < 50; ++t) Tick();
  EXPECT_EQ(gScore, 0) << "a bonus still queued at the reset is never paid";
}

TEST_F(BonusTallies, TheQueueWaitsForBannersAndTheTimeTally) {
  // The banner's 30 is the first term of the expected start tick. The queue's own ten-tick delay
  // runs out long before, so only the banner holds the bonus back.
  ControlCaptionBanners(1, 0, 30, 484, 960);
  ControlBonusTallies(TALLY_HENTAI, 100);
  int started = -1;
  for (int t = 0; t < 300 && started < 0; ++t) {
    Tick();
    if (gHentaiTally.showing) started = t;
  }
  EXPECT_EQ(started, 30 + 100 + 2) << "the banner's pass that frees it (tick 131) still counts as showing";
  ControlBonusTallies(TALLIES_CLEAR);
  ControlBonusTallies(TALLIES_TIME_BONUS, 600, 60);
  ControlBonusTallies(TALLY_HENTAI, 100);
  // 150 ticks outlast the queue delay but stay inside the time tally's 200 showing ticks, so the
  // time tally is what blocks the bonus.
  for (int t = 0; t < 150; ++t) Tick();
  EXPECT_EQ(gHentaiTally.showing, 0) << "waits while the time tally is visible";
}

TEST_F(BonusTallies, ABannerFadesAShowingTally) {
  ShowAudienceBonusTally(TALLY_SHOW_START, 200);
  for (int t = 0; t < 30; ++t) Tick();
  ASSERT_EQ(gAudienceTally.showing, 1);
  // Starting the banner is enough to begin the fade; no pass runs before the check. The loop below
  // then steps the tally directly, without moving the banner.
  ControlCaptionBanners(2, 0, 170, 484, 960);
  EXPECT_EQ(gAudienceTally.showing, 0);
  int visible = 0;
  while (ShowAudienceBonusTally(TALLY_SHOW_PASS) && visible < 100) visible += 1;
  EXPECT_EQ(visible, 10) << "a ten-step fade";
}

TEST_F(BonusTallies, AMillionShowsSixDigitsAndNoPlus) {
  // The screen has an alpha channel, so cleared pixels read alpha 0 and the scan below can tell
  // them from drawn ones.
  const int screen = MakeScreen(1920, 1080, TRUE);
  ASSERT_GT(screen, 0);
  // Returns how far left the digits reach for an amount. Twenty passes run undrawn and only the
  // next one draws, so a single frame lands on the cleared screen.
  auto drawn = [&](int amount) {
    SetDrawScreen(screen);
    ClearDrawScreen();
    ShowHamsterBonusTally(TALLY_SHOW_STOP);
    ShowHamsterBonusTally(TALLY_SHOW_START, amount);
    for (int t = 0; t < 20; ++t) ShowHamsterBonusTally(TALLY_SHOW_PASS);
    gDrawThisFrame = 1;
    ShowHamsterBonusTally(TALLY_SHOW_PASS);
    gDrawThisFrame = 0;
    SetDrawScreen(DX_SCREEN_BACK);
    // The leftmost column with anything light drawn on the digits' row (the
    // dark plate under the tally does not count).
    int left = 1920;
    // Columns are tried from the left in steps of 2, and the first hit ends both loops. If nothing
    // light is found the result stays 1920.
    for (int x = 0; x < 1920 && left == 1920; x += 2)
      for (int y = 552; y < 600; y += 4) {
        const unsigned c = GetPixelARGB(screen, x, y);
        if ((c >> 24) > 0 && (((c >> 16) & 255) > 64 || ((c >> 8) & 255) > 64 || (c & 255) > 64)) {
          left = x;
          break;
        }
      }
    return left;
  };
  const int sixDigits = drawn(999999);
  const int million = drawn(1000000);
  // 1000000 and 9000000 both end in six zeros, so they must start at the same column if the
  // leading digit is dropped.
  const int sevenNines = drawn(9000000);
  // The bound is 960 - 186 = 774; the plus pushes the left edge beyond it.
  EXPECT_LT(sixDigits, 960 - 3 * 62) << "six digits and the plus";
  EXPECT_EQ(million, sevenNines) << "only the last six digits are drawn";
  EXPECT_GT(million, sixDigits) << "no plus beyond six digits";
  DeleteGraph(screen);
}

TEST_F(BonusTallies, PictureOfATally) {
  const int screen = MakeScreen(1920, 1080, FALSE);
  ASSERT_GT(screen, 0);
  SetDrawScreen(screen);
  ClearDrawScreen();
  // An opaque fill gives the saved picture a plain background behind the tally.
  DrawBox(0, 0, 1920, 1080, GetColor(60, 90, 60), TRUE);
  ControlBonusTallies(TALLIES_TIME_BONUS, 5700, 120);
  for (int t = 0; t < 30; ++t) ShowTimeBonusTally(TALLY_SHOW_PASS);
  gDrawThisFrame = 1;
  ShowTimeBonusTally(TALLY_SHOW_PASS);
  gDrawThisFrame = 0;
  SetDrawScreen(DX_SCREEN_BACK);
  EXPECT_EQ(SaveGraphToPNG(screen, (std::string(GORUMTALVI_BUILD) + "/bonus_tally.png").c_str()), 0);
  DeleteGraph(screen);
}

}  // namespace
