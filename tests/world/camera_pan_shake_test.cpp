// Camera pan timings and bounds, and the screen shake's distance bands,
// replacement rule, strong-shake flag and profile.
#include "world/camera_pan_shake.h"

#include <gtest/gtest.h>

namespace {

// Checks two per-tick functions that keep their state in globals, which is why Reset runs before
// and after each test. UpdateCameraPan moves gCameraPan one step towards 0 or 2000 and stops
// exactly there. ShakeScreen both requests a shake and advances the running one, so a call with
// strength 0 is simply the next tick.
class CameraPanShake : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    gCameraPan = 0.0;
    gShakeY = 0.0;
    gShakeStrength = 0.0;
    gShakeStep = 0;
    gStrongShakeFlag = 0;
  }
  static int TicksUntil(int command, double target) {
    int ticks = 0;
    // Exact comparison works because the pan is clamped onto its end values; the limit of 1000
    // ends the loop if the target is never met.
    while (gCameraPan != target && ticks < 1000) {
      UpdateCameraPan(command);
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(CameraPanShake, PanReachesTheTopAndComesBackInItsTimes) {
  struct Case {
    double from;
    int command;
    double to;
    int ticks;
  } cases[] = {{0.0, 2, 2000.0, 63}, {0.0, 1, 2000.0, 71}, {2000.0, 0, 0.0, 64}, {2000.0, 5, 0.0, 64}};
  for (const Case& c : cases) {
    gCameraPan = c.from;
    EXPECT_EQ(TicksUntil(c.command, c.to), c.ticks) << "command " << c.command << " from " << c.from;
  }
}

TEST_F(CameraPanShake, PanStepsAndStaysInsideItsRange) {
  UpdateCameraPan(CAMERA_PAN_RAISE_FAST);
  EXPECT_DOUBLE_EQ(gCameraPan, 0.5);
  UpdateCameraPan(CAMERA_PAN_RAISE_FAST);
  // The step grows with the pan: 0.5 from 0, then 0.55 from 0.5.
  EXPECT_DOUBLE_EQ(gCameraPan, 1.05);
  gCameraPan = 1999.0;
  UpdateCameraPan(CAMERA_PAN_RAISE_SLOW);
  EXPECT_EQ(gCameraPan, 2000.0);
  UpdateCameraPan(CAMERA_PAN_RAISE_FAST);
  EXPECT_EQ(gCameraPan, 2000.0);
  gCameraPan = 0.1;
  UpdateCameraPan(CAMERA_PAN_LOWER);
  EXPECT_EQ(gCameraPan, 0.0);
  UpdateCameraPan(CAMERA_PAN_LOWER);
  EXPECT_EQ(gCameraPan, 0.0);
  gCameraPan = -3.0;  // set from outside below 0: brought back up to 0
  UpdateCameraPan(CAMERA_PAN_LOWER);
  // Lowering moves by a tenth of the distance to 0 plus 0.25, here upwards to -2.45. Seven more
  // calls reach 0; the rest of the 20 show that it stays there.
  EXPECT_DOUBLE_EQ(gCameraPan, -3.0 + 0.25 + 0.3);
  for (int i = 0; i < 20; ++i) UpdateCameraPan(CAMERA_PAN_LOWER);
  EXPECT_EQ(gCameraPan, 0.0);
}

TEST_F(CameraPanShake, DistanceBandsWeakenOrDropTheShake) {
  struct Case {
    double strength;
    int distance;
    double started;  // gShakeStrength after the call
    // The flag follows the weakened strength, not the requested one: 1.0 at 3000 becomes 0.5 and
    // sets it, 0.6 at 2500 becomes 0.45 and does not.
    int strongFlag;
  } cases[] = {
      {1.0, 0, 1.0, 1},      {1.0, 2000, 1.0, 1},  {1.0, 2001, 0.75, 1}, {1.0, 3000, 0.5, 1},
      {0.6, 2500, 0.45, 0},  {1.0, 3401, 0.25, 0}, {1.0, 4100, 0.25, 0}, {1.5, 4101, 0.0, 0},
      {-1.0, 0, 0.0, 0},
  };
  for (const Case& c : cases) {
    // A shake left from the previous case would turn away an equal or weaker request.
    Reset();
    ShakeScreen(c.strength, c.distance);
    EXPECT_DOUBLE_EQ(gShakeStrength, c.started) << c.strength << " at " << c.distance;
    EXPECT_EQ(gStrongShakeFlag, c.strongFlag) << c.strength << " at " << c.distance;
  }
}

TEST_F(CameraPanShake, OutOfReachRequestDoesNotEvenStepTheRunningShake) {
  ShakeScreen(0.3, 0);
  const int step = gShakeStep;
  const double y = gShakeY;
  // 0.5 would replace the running 0.3 if it were near enough, so only the distance can stop it.
  ShakeScreen(0.5, 4200);
  EXPECT_EQ(gShakeStep, step);
  EXPECT_EQ(gShakeY, y);
}

TEST_F(CameraPanShake, OnlyAClearlyStrongerRequestRestartsTheShake) {
  ShakeScreen(0.3, 0);
  ShakeScreen(0.0, 0);
  // The starting call already plays step 1, and the call with strength 0 plays step 2.
  ASSERT_EQ(gShakeStep, 2);
  ShakeScreen(0.3, 0);  // 0.27 is not above 0.3: advanced only
  EXPECT_EQ(gShakeStep, 3);
  EXPECT_DOUBLE_EQ(gShakeStrength, 0.3);
  ShakeScreen(0.34, 0);  // 0.306 > 0.3: restarted
  EXPECT_EQ(gShakeStep, 1);
  EXPECT_DOUBLE_EQ(gShakeStrength, 0.34);
  EXPECT_EQ(gStrongShakeFlag, 0);
  gStrongShakeFlag = 0;
  ShakeScreen(0.2, 0);  // a weak one leaves the flag as it was
  EXPECT_EQ(gStrongShakeFlag, 0);
}

TEST_F(CameraPanShake, ShakePlaysItsProfileOverNineteenTicksThenRests) {
  ShakeScreen(1.0, 0);
  const double expected[] = {12.5, 22.5, 30, 35, 37.5, 35, 30, 22.5, 15, 5, -5, -7.5, -10, -7.5, -5, 0, 2.5, 5, 2.5};
  EXPECT_DOUBLE_EQ(gShakeY, expected[0]);
  // Starts at 1 because the requesting call has already played the first value.
  for (int i = 1; i < kShakeSteps; ++i) {
    ShakeScreen(0.0, 0);
    EXPECT_DOUBLE_EQ(gShakeY, expected[i]) << "step " << i;
  }
  ShakeScreen(0.0, 0);
  EXPECT_EQ(gShakeY, 0.0);
  // Strength must return to 0, or the finished shake would still block weaker requests.
  EXPECT_EQ(gShakeStrength, 0.0);
  ShakeScreen(0.0, 0);
  EXPECT_EQ(gShakeY, 0.0);
}

TEST(CameraPanCommands, KeepTheirNumbers) {
  // The timing cases above pass plain numbers, so renumbering a command would change what they
  // test.
  const int cases[][2] = {{CAMERA_PAN_LOWER, 0}, {CAMERA_PAN_RAISE_SLOW, 1}, {CAMERA_PAN_RAISE_FAST, 2}};
  for (const auto& c : cases) EXPECT_EQ(c[0], c[1]);
}

}  // namespace
