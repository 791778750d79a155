// Dolls: which mini dolls a heavy impact knocks over and what each fall costs,
// the knocked-out doll's return on the far side of the world, and the doll
// message's arrival, talk, leave and the messages that cut in; the big doll's
// frames at the edges of what was loaded.
#include "world/dolls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/round_director.h"
#include "effect_test_support.h"
#include "actors/actor_base.h"
#include "world/building_row.h"
#include "world/hud.h"
#include "world/talk_balloons.h"

namespace {

// Steps the dolls tick by tick and reads their globals and the images they draw. One
// MINI_DOLLS_PASS call is a tick for the walking dolls and uses up a pending impact. For the
// message, a SHOW call with a hold time and a balloon starts it, and a SHOW call of zeros is one
// tick. SetUp links the data, parks the dolls out of view and supplies two balloons, so a test
// sees only what it sets moving itself.
class Dolls : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    tree_ = std::make_unique<ScratchTree>();
    tree_->LinkData();
    gAbort = 0;
    ReleaseDollArt();
    UpdateMiniDolls(MINI_DOLLS_SCATTER);
    ASSERT_EQ(gAbort, 0);
    gDollsKnockedOver = 0;
    // The value that stands for no impact; a pass puts it back once it has used one.
    gImpactX = -9999999;
    gImpactRadius = 0;
    gCamOfsX = gCamOfsY = 0;
    gScreenCenterX = 960;
    ShowDollMessage(DOLL_MESSAGE_RESET, 0, 0, 0);
    // Two stand-in balloons of different sizes.
    MakeTalkBalloonImage(0, 0, nullptr, nullptr, nullptr);  // the balloon table is set up first
    gBalloonImages[101] = MakeScreen(300, 120, TRUE);
    gBalloonImages[104] = MakeScreen(420, 160, TRUE);
    // Every doll stands still far off the view (beyond the projection's reach).
    for (MiniDoll& d : gMiniDolls) {
      d.dollX = 3500;
      d.dollVel = 0;
      d.dollState = 1;
    }
  }
  void TearDown() override {
    // The fixture made these two balloons, so it frees them and marks their slots empty, leaving
    // no dead handle for a later test.
    for (int id : {101, 104}) {
      DeleteGraph(gBalloonImages[id]);
      gBalloonImages[id] = -1;
    }
    tree_.reset();
    EXPECT_EQ(gAbort, 0);
    EffectTest::TearDown();
  }
  // Sums over the whole street, so it tells how many hits were taken but not where. The test
  // compares it with an earlier sum, because SetUp does not clear the cells.
  static int GroundHits() {
    int n = 0;
    for (int c : gGroundHitCells) n += c;
    return n;
  }
  static void ClearSounds() {
    for (int& r : gSoundPlayRequest) r = 0;
  }
  std::unique_ptr<ScratchTree> tree_;
};

TEST_F(Dolls, AnImpactKnocksOverTheDollsWithinItsRadiusOnce) {
  // The distances from the impact at 1000 are 0, 20, 21, 20 and 21. Radius 20 fells nobody, not
  // even the doll at distance 0, so a radius has to exceed 20 to count at all; radius 21 fells
  // those closer than 21.
  const double places[] = {1000, 1020, 1021, 980, 979};
  for (int radius : {20, 21}) {
    SCOPED_TRACE(radius);
    for (int i = 0; i < 5; ++i) {
      gMiniDolls[i].dollX = places[i];
      gMiniDolls[i].dollVel = 0;
      gMiniDolls[i].dollState = 1;
    }
    gDollsKnockedOver = 0;
    const int hits = GroundHits();
    ClearSounds();
    gImpactX = 1000;
    gImpactRadius = radius;
    UpdateMiniDolls(MINI_DOLLS_PASS);
    EXPECT_EQ(gImpactX, -9999999) << "an impact counts in its own tick only";
    if (radius == 20) {
      EXPECT_EQ(gDollsKnockedOver, 0);
      for (int i = 0; i < 5; ++i) EXPECT_EQ(gMiniDolls[i].dollState, 1) << i;
      EXPECT_EQ(GroundHits(), hits);
    } else {
      EXPECT_EQ(gDollsKnockedOver, 3) << "the dolls 0 and 20 px away fall, 21 px stays";
      EXPECT_EQ(gMiniDolls[0].dollState, -30);
      EXPECT_EQ(gMiniDolls[1].dollState, -30);
      EXPECT_EQ(gMiniDolls[2].dollState, 1);
      EXPECT_EQ(gMiniDolls[3].dollState, -30);
      EXPECT_EQ(gMiniDolls[4].dollState, 1);
      EXPECT_EQ(GroundHits(), hits + 1) << "however many fall, the street takes one impact";
      EXPECT_EQ(gSoundPlayRequest[62], 1);
      EXPECT_EQ(gSoundPlayRequest[53] + gSoundPlayRequest[54] + gSoundPlayRequest[98] > 0, true);
    }
  }
  // Nothing happens once the impact is spent.
  UpdateMiniDolls(MINI_DOLLS_PASS);
  EXPECT_EQ(gDollsKnockedOver, 3);
}

TEST_F(Dolls, AKnockedOutDollReturnsHalfAWorldAwayAndWalksOnTheNextTick) {
  MiniDoll& d = gMiniDolls[0];
  d.dollX = -1000;
  gImpactX = -1000;
  gImpactRadius = 40;
  UpdateMiniDolls(MINI_DOLLS_PASS);
  ASSERT_EQ(d.dollState, -30);
  const double fallenAt = d.dollX;
  // The state takes 31 steps from -30 to 1, so the doll lies still for 30 passes and is moved on
  // the next. The other dolls stand out of view, so an image recorded here would be its own.
  for (int t = 1; t <= 30; ++t) {
    DrawRecording rec;
    UpdateMiniDolls(MINI_DOLLS_PASS);
    EXPECT_EQ(d.dollX, fallenAt) << t;
    EXPECT_EQ(rec.Images().size(), 0u) << "not drawn while knocked out, tick " << t;
  }
  {
    DrawRecording rec;
    UpdateMiniDolls(MINI_DOLLS_PASS);
    EXPECT_EQ(d.dollState, 1);
    EXPECT_DOUBLE_EQ(d.dollX, fallenAt + gWorldWidth * 0.5) << "back on tick 31";
    EXPECT_EQ(rec.Images().size(), 0u);
  }
  DrawRecording rec;
  UpdateMiniDolls(MINI_DOLLS_PASS);
  EXPECT_EQ(rec.Images().size(), 1u) << "walking and drawn from tick 32";
  EXPECT_NE(d.dollVel, 0) << "near the view it runs";
}

TEST_F(Dolls, DollsFleeFromTheViewCentreAndTheirWalkCycleStaysInItsFrames) {
  MiniDoll& d = gMiniDolls[0];
  d.dollX = 1100;
  // The last value of the 280-step cycle, so a step forward has to wrap at once.
  d.dollPhase = 279;
  for (int t = 0; t < 2000; ++t) {
    UpdateMiniDolls(MINI_DOLLS_PASS);
    ASSERT_GE(d.dollPhase, 0);
    ASSERT_LT(d.dollPhase, 280);
    ASSERT_LE(std::fabs(d.dollVel), 10.0);
  }
  EXPECT_GT(std::fabs(d.dollX - (gCameraX + 960)), 1280) << "it ran away from the middle";
  EXPECT_EQ(d.dollVel, 0) << "and calmed down far off";
}

TEST_F(Dolls, AMessageSlidesInTalksAndLeaves) {
  ASSERT_EQ(ShowDollMessage(DOLL_MESSAGE_SHOW, 30, 101, 0), 1);
  EXPECT_EQ(dollMsgX, 960 + 290);
  EXPECT_EQ(dollMsgY, 990);
  EXPECT_GT(dollMsgHalfWidth, 0) << "the balloon of the message";
  int talkFrom = -1, idleFrom = -1, drawnPop = -1;
  for (int t = 1; t <= 200 && idleFrom < 0; ++t) {
    DrawRecording rec;
    ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
    if (dollMsgState == 2 && talkFrom < 0) talkFrom = t;
    if (dollMsgState == 0) idleFrom = t;
    ASSERT_LT(dollMsgTick, 120);
    // Picks out the balloon's own draw at pop step 15; its scale of 1.12 is rounded to 112 to
    // compare whole numbers.
    for (const KitDrawEvent& e : rec.Images())
      if (e.graph == dollMsgImage && dollMsgPop == 15) drawnPop = static_cast<int>(std::lround(e.scaleX * 100));
  }
  EXPECT_EQ(talkFrom, 40);
  EXPECT_EQ(drawnPop, 112) << "the balloon overshoots as it pops in";
  EXPECT_EQ(idleFrom, 120) << "31 ticks of talk from tick 40, then the leave runs to tick 120";
  EXPECT_EQ(ShowDollMessage(DOLL_MESSAGE_SHOW, 30, 101, 1), 1) << "idle again";
  EXPECT_EQ(ShowDollMessage(DOLL_MESSAGE_SHOW, 30, 104, 1), 0) << "only-when-idle is refused while one shows";
}

TEST_F(Dolls, ASecondMessageWhileTalkingReplaysTheVoiceWithoutANewSlide) {
  ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 101, 0);
  // 45 ticks go past the end of the slide at 40, and the hold of 90 keeps the doll talking, so the
  // second message meets state 2.
  for (int t = 0; t < 45; ++t) ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
  ASSERT_EQ(dollMsgState, 2);
  const int tick = dollMsgTick;
  ClearSounds();
  ASSERT_EQ(ShowDollMessage(DOLL_MESSAGE_SHOW, 20, 104, 0), 1);
  EXPECT_EQ(dollMsgPop, 0) << "the new balloon pops in anew";
  EXPECT_EQ(dollMsgImage, MakeTalkBalloonImage(104, 0, nullptr, nullptr, nullptr));
  ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
  EXPECT_EQ(dollMsgState, 2);
  EXPECT_EQ(dollMsgTick, tick + 1) << "the doll does not slide in again";
  EXPECT_EQ(gSoundPlayRequest[21] + gSoundPlayRequest[22], 1) << "the voice plays again";
  EXPECT_EQ(dollMsgPop, 1);
}

TEST_F(Dolls, AMessageStartedWhileTheDollLeavesBringsItBack) {
  ShowDollMessage(DOLL_MESSAGE_SHOW, 5, 101, 0);
  int t = 0;
  while (dollMsgState != 3 && t < 100) {
    ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
    ++t;
  }
  while (dollMsgState == 3 && dollMsgTick <= 90) ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
  // The loop above also ends if the doll finishes leaving; this makes sure that it is still on its
  // way out.
  ASSERT_EQ(dollMsgState, 3);
  ASSERT_GT(dollMsgTick, 80) << "the balloon has closed and the doll sinks away";
  ClearSounds();
  ShowDollMessage(DOLL_MESSAGE_SHOW, 60, 104, 0);
  // 40 is the tick where talking starts, so the returning doll skips the slide.
  EXPECT_EQ(dollMsgTick, 40);
  ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
  EXPECT_EQ(dollMsgState, 2) << "back to its talking loop";
  EXPECT_EQ(gSoundPlayRequest[21] + gSoundPlayRequest[22], 1);
  for (int i = 0; i < 400; ++i) {
    ShowDollMessage(DOLL_MESSAGE_SHOW, 0, 0, 0);
    // Two ticks share one frame, so frames 0 to 59 need a tick below 120. The 400 passes cover the
    // hold of 60 and the whole leave.
    ASSERT_LT(dollMsgTick / 2, 60) << "the frame stays within the message pose";
  }
  EXPECT_EQ(dollMsgState, 0);
  ShowDollMessage(DOLL_MESSAGE_RESET, 0, 0, 0);
  EXPECT_EQ(dollMsgHold, 100);
}

TEST_F(Dolls, BigDollFramesGiveNoImageOutsideWhatWasLoaded) {
  EXPECT_EQ(GetBigDollFrame(-1, 0, 0), 0);
  struct Case {
    int pose, frame, variant;
    bool image;
  };
  // The cases straddle the ends of what is loaded: pose 0 gives frame 19 but not 20, its variant 1
  // gives 2 but not 3, and pose 10 gives 59 but not 60. A pose or variant without pictures and a
  // frame of -1 must answer 0 too, not a neighbouring picture.
  const Case cases[] = {{0, 0, 0, true},   {0, 19, 0, true},  {0, 20, 0, false}, {0, 49, 0, false},
                        {1, 7, 0, true},   {0, 2, 1, true},   {1, 0, 1, true},   {0, 3, 1, false},
                        {10, 0, 0, true},  {10, 59, 0, true}, {10, 60, 0, false}, {2, 0, 0, false},
                        {10, 0, 1, false}, {0, -1, 0, false}};
  for (const Case& c : cases) {
    const int h = GetBigDollFrame(c.pose, c.frame, c.variant);
    if (c.image) EXPECT_GT(h, 0) << c.pose << "/" << c.frame << "/" << c.variant;
    else EXPECT_EQ(h, 0) << c.pose << "/" << c.frame << "/" << c.variant;
  }
}

}  // namespace
