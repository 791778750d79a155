// The on-screen pad: its layout from the options, the translucent button
// pictures made at loading, which raw action slots touches set on the
// direction cross and on the button cluster in play and in the pause, the
// fire latch that follows a sliding finger, and the buttons that grow while
// their slot is held by any device. Before the first touch it does nothing.
#include "core/onscreen_pad.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"

namespace {

struct DrawLog {
  std::vector<KitDrawEvent> images;
  static void Take(const KitDrawEvent& e, void* self) {
    if (e.kind == KIT_DRAW_EVENT_IMAGE) static_cast<DrawLog*>(self)->images.push_back(e);
  }
};

class OnscreenPad : public LinkedDataTest {
 protected:
  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    gScreenW = 1920;
    gScreenH = 1080;
    gVPadSize1 = 170;
    gVPadSize2 = 30;
    gVPadSize3 = 75;
    gVPadX = 170;
    gVPadY = 210;
    gDrawThisFrame = 1;
    ConstructPadButtons();
    LayoutPadButtons();
    // Pictures stand in for the loaded ones: 80 x 80 like the table's.
    for (PadButton& b : gPadButtons) {
      b.image = MakeScreen(80, 80, TRUE);
      b.width = b.height = 80;
    }
    LiftAll();
    gTouchSeen = 1;
    ClearRaw();
  }
  void TearDown() override {
    KitSetDrawRecorder(nullptr, nullptr);
    for (PadButton& b : gPadButtons) {
      if (b.image > 0) DeleteGraph(b.image);
    }
    ConstructPadButtons();
    LiftAll();
    gTouchSeen = 0;
    ClearRaw();
    LinkedDataTest::TearDown();
  }
  static void LiftAll() {
    for (TouchPoint& p : gTouchPoints) p = TouchPoint{-1, 0, 0, 0};
  }
  static void ClearRaw() {
    for (int& r : gRawAction) r = 0;
  }
  static void Touch(int record, int x, int y) { gTouchPoints[record] = TouchPoint{record + 1, x, y, 1}; }
  // The slots one hit test sets, as a bit set.
  static int Hit(int mode) {
    ClearRaw();
    HitTestPadTouches(mode);
    int bits = 0;
    for (int slot = 0; slot < kActionSlots; ++slot) bits |= gRawAction[slot] << slot;
    return bits;
  }
};

constexpr int Bit(int slot) { return 1 << slot; }

TEST_F(OnscreenPad, DefaultsCentreTheClustersAt170And1750On870) {
  EXPECT_EQ(gVPadLeftX, 170);
  EXPECT_EQ(gVPadLeftY, 870);
  EXPECT_EQ(gVPadRightX, 1750);
  EXPECT_EQ(gVPadRightY, 870);
  EXPECT_EQ(gPadButtons[PAD_UP_ARROW].posY, 870 - 127);
  EXPECT_EQ(gPadButtons[PAD_TOP_BUTTON].posX, 1750);
  EXPECT_EQ(gPadButtons[PAD_TOP_BUTTON].posY, 700);
  EXPECT_EQ(gPadButtons[PAD_UPPER_LEFT_BUTTON].posX, 1580);
  EXPECT_EQ(gPadButtons[PAD_UPPER_LEFT_BUTTON].posY, 870 - 56);
  EXPECT_EQ(gPadButtons[PAD_RIGHT_BUTTON].posX, 1750 + 127);
  // An option change moves the pad once it is laid out again.
  gVPadX = 300;
  gVPadY = 100;
  LayoutPadButtons();
  EXPECT_EQ(gPadButtons[PAD_LEFT_ARROW].posX, 300 - 127);
  EXPECT_EQ(gPadButtons[PAD_CENTRE_BUTTON].posX, 1620);
  EXPECT_EQ(gPadButtons[PAD_CENTRE_BUTTON].posY, 980);
}

TEST_F(OnscreenPad, BeforeAnyTouchNothingIsSetOrDrawn) {
  gTouchSeen = 0;
  Touch(0, 1750, 700);
  EXPECT_EQ(Hit(1), 0);
  DrawLog log;
  KitSetDrawRecorder(&DrawLog::Take, &log);
  DrawPadButtons(1);
  KitSetDrawRecorder(nullptr, nullptr);
  EXPECT_TRUE(log.images.empty());
  EXPECT_EQ(gPadButtons[PAD_TOP_BUTTON].pressCounter, 10);
}

TEST_F(OnscreenPad, TheMouseNeverDrivesThePad) {
  KitInjectMouse(1750, 700, MOUSE_INPUT_LEFT);
  for (int i = 0; i < 3; ++i) PollInput(1, 0);
  KitInjectMouse(1750, 700, 0);
  PollInput(1, 0);
  EXPECT_EQ(gRawAction[4], 0);
}

TEST_F(OnscreenPad, DiagonalTouchInTheCrossSetsBothNeighbours) {
  Touch(0, 170 - 20, 870 - 20);
  EXPECT_EQ(Hit(1), Bit(0) | Bit(2));
  Touch(0, 170 + 30, 870 + 10);
  EXPECT_EQ(Hit(1), Bit(3));
  Touch(0, 170, 870);
  EXPECT_EQ(Hit(1), 0) << "the exact centre";
  // Beyond the inner zone the corners give diagonals, the edges one direction.
  Touch(0, 170 + 100, 870 + 100);
  EXPECT_EQ(Hit(1), Bit(1) | Bit(3));
  Touch(0, 170 - 100, 870 + 10);
  EXPECT_EQ(Hit(1), Bit(2));
  Touch(0, 170, 870 - 170);
  EXPECT_EQ(Hit(1), 0) << "outside the cross";
  // The pause offers no directions.
  Touch(0, 170, 870 - 100);
  EXPECT_EQ(Hit(2), 0);
}

struct SectorCase {
  int dx, dy;
  int mode1, mode2;  // bit sets
};

class OnscreenPadSector : public OnscreenPad, public testing::WithParamInterface<SectorCase> {};

TEST_P(OnscreenPadSector, ClusterSectorsCompareTheTouchsRiseWithItsRun) {
  const SectorCase c = GetParam();
  Touch(0, 1750 + c.dx, 870 + c.dy);
  EXPECT_EQ(Hit(2), c.mode2) << "pause";
  gVPadFireLatch = 0;
  EXPECT_EQ(Hit(1), c.mode1) << "play";
  gVPadFireLatch = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, OnscreenPadSector,
    testing::Values(SectorCase{0, 0, Bit(9), 0},                   // the centre
                    SectorCase{0, -254, Bit(4), Bit(4)},           // the top edge
                    SectorCase{0, -255, 0, 0},                     // just outside
                    SectorCase{0, -140, Bit(4), Bit(4)},           // straight above: no division by 0
                    SectorCase{0, 140, Bit(7), Bit(7)},            // straight below
                    SectorCase{-200, -100, Bit(5), Bit(5)},        // upper left
                    SectorCase{-200, 0, Bit(5), Bit(5)},           // level, left
                    SectorCase{-200, -200, Bit(5), Bit(5)},        // on the upper-left diagonal
                    SectorCase{-200, 100, Bit(6), Bit(6)},         // lower left
                    SectorCase{-150, 200, Bit(7), Bit(7)},         // below, left of the centre line
                    SectorCase{150, -200, Bit(10), Bit(4)},        // above, right of the centre line
                    SectorCase{200, 100, Bit(10), 0},              // right: in the pause nothing
                    SectorCase{60, 0, Bit(9), 0},                  // inside the centre zone
                    SectorCase{100, 0, Bit(10), 0}));              // past 0.6 k on the right

TEST_F(OnscreenPad, SlidingFromTheCentreKeepsFireAndLiftingEndsIt) {
  Touch(0, 1750, 870);
  EXPECT_EQ(Hit(1), Bit(9));
  EXPECT_EQ(gVPadFireLatch, 1);
  Touch(0, 1750, 870 - 170);
  EXPECT_EQ(Hit(1), Bit(4) | Bit(9));
  gTouchPoints[0].state = 0;
  EXPECT_EQ(Hit(1), 0);
  EXPECT_EQ(gVPadFireLatch, 0);
  // A finger elsewhere on the screen does not keep the latch.
  Touch(0, 1750, 870);
  Hit(1);
  Touch(0, 900, 500);
  EXPECT_EQ(Hit(1), 0);
}

TEST_F(OnscreenPad, OnlyTheFirstFourTouchRecordsCount) {
  Touch(4, 1750, 700);
  EXPECT_EQ(Hit(1), 0);
  Touch(3, 170, 870 - 100);
  Touch(1, 1750, 700);
  EXPECT_EQ(Hit(1), Bit(0) | Bit(4));
}

TEST_F(OnscreenPad, HeldKeyOfSlotFourGrowsTheTopButton) {
  for (char& k : gKeyState) k = 0;
  gKeyState[gKeyMap[4]] = 1;
  DrawLog log;
  for (int tick = 0; tick < 5; ++tick) {
    PollInput(1, 0);
    log.images.clear();
    KitSetDrawRecorder(&DrawLog::Take, &log);
    DrawPadButtons(1);
    KitSetDrawRecorder(nullptr, nullptr);
  }
  gKeyState[gKeyMap[4]] = 0;
  ASSERT_EQ(log.images.size(), 10u);
  EXPECT_EQ(log.images[0].graph, gPadButtons[PAD_TOP_BUTTON].image) << "the top button is drawn first";
  EXPECT_NEAR(log.images[0].scaleX, 1.70 * 1.0 * 0.85, 1e-9) << "full size after five ticks held";
  EXPECT_NEAR(log.images[1].scaleX, 1.70 * 0.75 * 0.85, 1e-9) << "the others stay small";
  EXPECT_DOUBLE_EQ(log.images[0].x, 1750);
  EXPECT_DOUBLE_EQ(log.images[0].y, 700);
  // Let go, it shrinks a step a tick.
  ClearRaw();
  DrawPadButton(gPadButtons[PAD_TOP_BUTTON], 0);
  EXPECT_DOUBLE_EQ(gPadButtons[PAD_TOP_BUTTON].scale, 0.95);
  DrawPadButton(gPadButtons[PAD_TOP_BUTTON], 0);
  EXPECT_DOUBLE_EQ(gPadButtons[PAD_TOP_BUTTON].scale, 0.9);
}

TEST_F(OnscreenPad, PauseDrawsOnlyTheFourActionButtons) {
  DrawLog log;
  KitSetDrawRecorder(&DrawLog::Take, &log);
  DrawPadButtons(2);
  KitSetDrawRecorder(nullptr, nullptr);
  ASSERT_EQ(log.images.size(), 4u);
  EXPECT_EQ(log.images[3].graph, gPadButtons[PAD_BOTTOM_BUTTON].image);
  log.images.clear();
  KitSetDrawRecorder(&DrawLog::Take, &log);
  DrawPadButtons(0);
  KitSetDrawRecorder(nullptr, nullptr);
  EXPECT_TRUE(log.images.empty());
}

TEST_F(OnscreenPad, LoadingMakesTranslucentSquaresAndForgetsTheSources) {
  for (PadButton& b : gPadButtons) {
    DeleteGraph(b.image);
    b.image = -1;
  }
  GetImage(0, 0);
  const int source = GetImage(33, 0);
  ASSERT_GT(source, 0);
  const unsigned sourcePixel = GetPixelARGB(source, 40, 40);
  LoadPadButtons();
  EXPECT_EQ(GetImage(33, 0), -1) << "the deleted source is no longer handed out";
  EXPECT_EQ(GetImage(32, 3), -1);
  const PadButton& top = gPadButtons[PAD_TOP_BUTTON];
  ASSERT_GT(top.image, 0);
  int w = 0, h = 0;
  GetGraphSize(top.image, &w, &h);
  EXPECT_EQ(w, top.width);
  EXPECT_EQ(h, top.width) << "square, as wide as the source";
  const unsigned copyPixel = GetPixelARGB(top.image, 40, 40);
  EXPECT_NEAR(double(copyPixel >> 24), (sourcePixel >> 24) * 127.0 / 255.0, 2.0) << "half as opaque";
  EXPECT_EQ(top.posX, 1750) << "laid out";
  // The table is whole again for the tests after this one.
  GetImage(0, 0);
}

}  // namespace
