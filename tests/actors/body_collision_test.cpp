// Body collision tests: shape overlap by kind and angle, square overlap, the
// velocity exchange of two colliding bodies, and the guarded edge cases.
#include "actors/body_collision.h"
#include "actors/actor_base.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(ShapesCollide, SingleSquaresTouchUpToTheSumOfReaches) {
  // Size 25 gives a reach of 16 on each side.
  EXPECT_EQ(ShapesCollide(25, 0, 25, 0, 0, 0, 0, 32, 0, 0), 1);
  EXPECT_EQ(ShapesCollide(25, 0, 25, 0, 0, 0, 0, 33, 0, 0), 0);
  EXPECT_EQ(ShapesCollide(25, 0, 25, 0, 0, 0, 0, -32, 32, 0), 1);
  EXPECT_EQ(ShapesCollide(25, 0, 25, 0, 0, 0, 0, 0, -33, 0), 0);
}

// Probes where a kind covers space: a tiny body (reach 0) placed at (x, y)
// touches the shape exactly when the point lies inside one of its squares.
bool Covers(int size, int kind, double angle, double x, double y) {
  return ShapesCollide(size, kind, 1, 0, 0, 0, angle, x, y, 0) == 1;
}

TEST(ShapesCollide, PairsFollowTheBodysAngle) {
  // Size 25: r = 16. Kind 1 upright covers x -16..16 and y -32..32.
  struct Case {
    int kind;
    double angle, x, y;
    bool covered;
  } cases[] = {
      {1, 0, 16, 32, true},         {1, 0, 17, 0, false},       {1, 0, 0, 33, false},
      {1, kPi / 2, 32, 0, true},    {1, kPi / 2, 0, 17, false},  {1, kPi / 2, 33, 0, false},
      {2, 0, 32, 16, true},         {2, 0, 0, 17, false},        {2, kPi / 2, 16, 32, true},
      {3, 0, 0, 48, true},          {3, 0, 0, 49, false},        {4, 0, -48, 0, true},
      {4, 0, -49, 0, false},        {10, 0, 0, -48, true},       {7, 0, 0, 17, false},  // unknown: one square
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Covers(25, c.kind, c.angle, c.x, c.y), c.covered)
        << "kind " << c.kind << " angle " << c.angle << " at " << c.x << "," << c.y;
  }
}

TEST(ShapesCollide, PlayerAsSecondBodySitsHigher) {
  // Size 40: r = 26; as the second body the squares centre 7.8 above, 59.8 above and 44.2 below.
  auto hits = [](double y) { return ShapesCollide(1, 0, 40, 10, 0, y, 0, 0, 0, 0) == 1; };
  EXPECT_TRUE(hits(-59.8 - 25.9));
  EXPECT_FALSE(hits(-59.8 - 26.1));
  EXPECT_TRUE(hits(44.2 + 25.9));
  EXPECT_FALSE(hits(44.2 + 26.1));
  // As the first body it is a plain column: 2r = 52 either way.
  EXPECT_TRUE(Covers(40, 10, 0, 0, 52 + 26));
  EXPECT_FALSE(Covers(40, 10, 0, 0, 52 + 27));
}

// The player's column is lopsided (0.3r up, 2.3r up, 1.7r down), so turning it
// shows which way "up" points: (sin a, -cos a). A body of reach 0 probes it.
TEST(ShapesCollide, TurnedPlayerColumnFollowsItsUpDirection) {
  // Size 40: r = 26; offsets along up: +7.8, +59.8, -44.2; the probe touches within 26 of one.
  auto hits = [](double angle, double x, double y) { return ShapesCollide(1, 0, 40, 10, x, y, 0, 0, 0, angle) == 1; };
  struct Case {
    double angle, x, y;
    bool touches;
  } cases[] = {
      {kPi / 2, 59.8 + 25.9, 0, true},   // up is +x
      {kPi / 2, 59.8 + 26.1, 0, false},
      {kPi / 2, -44.2 - 25.9, 0, true},
      {kPi / 2, -44.2 - 26.1, 0, false},
      {kPi / 2, -(59.8 + 25.9), 0, false},  // the long end is not on the left
      {-kPi / 2, -(59.8 + 25.9), 0, true},  // up is -x
      {-kPi / 2, 59.8 + 25.9, 0, false},
      {kPi, 0, 59.8 + 25.9, true},  // upside down: up is +y
      {kPi, 0, -(59.8 + 25.9), false},
      // Turned by 30 degrees: up is (0.5, -0.866); the top square's centre is (29.9, -51.79).
      {kPi / 6, 29.9 + 25.9, -51.79, true},
      {kPi / 6, 29.9 + 26.1, -51.79, false},
      {kPi / 6, -29.9 - 25.9, -51.79, false},  // mirrored in x: nothing there
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hits(c.angle, c.x, c.y), c.touches) << "angle " << c.angle << " probe " << c.x << "," << c.y;
  }
}

// Squares that meet only at a corner, or along one edge while offset on the other axis.
TEST(ShapesCollide, GlancingContactsAtCornersAndEdges) {
  // Size 25 (r 16) against size 40 (r 26): contact up to 42 on each axis at once.
  EXPECT_EQ(ShapesCollide(25, 0, 40, 0, 0, 0, 0, 42, 42, 0), 1);
  EXPECT_EQ(ShapesCollide(25, 0, 40, 0, 0, 0, 0, 42, -42, 0), 1);
  EXPECT_EQ(ShapesCollide(25, 0, 40, 0, 0, 0, 0, 42.01, 42, 0), 0);
  EXPECT_EQ(ShapesCollide(25, 0, 40, 0, 0, 0, 0, -42, 42.01, 0), 0);
  // A level pair (kind 2) turned slightly: its right square's corner grazes the probe's.
  const double a = 0.1, r = 16;
  const double cx = r * std::cos(a), cy = r * std::sin(a);
  EXPECT_EQ(ShapesCollide(25, 2, 25, 0, 0, 0, a, cx + 31.99, cy + 31.99, 0), 1);
  EXPECT_EQ(ShapesCollide(25, 2, 25, 0, 0, 0, a, cx + 32.01, cy + 31.99, 0), 0);
  EXPECT_EQ(ShapesCollide(25, 2, 25, 0, 0, 0, a, -cx - 31.99, -cy - 31.99, 0), 1);
  EXPECT_EQ(ShapesCollide(25, 2, 25, 0, 0, 0, a, -cx - 31.99, -cy - 32.01, 0), 0);
  // Turned the other way, the right square sits below the axis instead.
  EXPECT_EQ(ShapesCollide(25, 2, 25, 0, 0, 0, -a, cx + 31.99, -cy - 31.99, 0), 1);
  EXPECT_EQ(ShapesCollide(25, 2, 25, 0, 0, 0, -a, cx + 31.99, cy + 31.99, 0), 0);
}

TEST(BoxesOverlap, TouchingCounts) {
  EXPECT_EQ(BoxesOverlap(10, 5, 0, 0, 15, 15), 1);
  EXPECT_EQ(BoxesOverlap(10, 5, 0, 0, 15.01, 0), 0);
  EXPECT_EQ(BoxesOverlap(10, 5, 0, 0, 0, -15.01), 0);
  EXPECT_EQ(BoxesOverlap(0, 0, 3, 3, 3, 3), 1);
}

// A plain body block with the fields the exchange reads.
struct Body : ActorBase {
  Body(double x, double y, double vx, double vy, double turn, double weight) {
    posX = x, posY = y, velX = vx, velY = vy, spin = turn, mass = weight;
  }
};

TEST(ResolveBodyCollision, EqualMassesHeadOnStopEachOther) {
  Body a{0, 0, 2, 0, 0, 1}, b{10, 0, -2, 0, 0, 1};
  EXPECT_DOUBLE_EQ(ResolveBodyCollision(a, b, 50), 4.0);
  EXPECT_DOUBLE_EQ(a.velX, 0);
  EXPECT_DOUBLE_EQ(b.velX, 0);
  EXPECT_EQ(a.posX, 0);  // positions are never moved
  EXPECT_EQ(b.posX, 10);
}

TEST(ResolveBodyCollision, HeavierBodyKeepsMoreOfItsVelocity) {
  Body a{0, 0, 3, 0, 0, 3}, b{10, 0, -1, 0, 0, 1};
  ResolveBodyCollision(a, b, 50);
  EXPECT_DOUBLE_EQ(a.velX, 2.0);  // the mass-weighted mean: (3*3 - 1) / 4
  EXPECT_DOUBLE_EQ(b.velX, 2.0);
}

TEST(ResolveBodyCollision, BodiesMovingApartAreLeftAlone) {
  Body a{0, 0, -1, -1, 0.5, 1}, b{10, 10, 1, 1, -0.5, 1};
  Body a0 = a, b0 = b;
  EXPECT_EQ(ResolveBodyCollision(a, b, 50), 0.0);
  EXPECT_EQ(a.velX, a0.velX);
  EXPECT_EQ(a.velY, a0.velY);
  EXPECT_EQ(a.spin, a0.spin);
  EXPECT_EQ(b.velX, b0.velX);
  EXPECT_EQ(b.spin, b0.spin);
}

TEST(ResolveBodyCollision, ZeroRangeOrMassIsNoCollision) {
  struct Case {
    int range;
    double massA, massB;
  } cases[] = {{0, 1, 1}, {-5, 1, 1}, {50, 0, 0}, {50, 1, -1}, {50, NAN, 1}};
  for (const Case& c : cases) {
    Body a{0, 0, 2, 1, 0, c.massA}, b{5, 5, -2, -1, 0, c.massB};
    EXPECT_EQ(ResolveBodyCollision(a, b, c.range), 0.0) << c.range << " " << c.massA << " " << c.massB;
    EXPECT_EQ(a.velX, 2);
    EXPECT_EQ(b.velY, -1);
    EXPECT_EQ(a.spin, 0);
    EXPECT_FALSE(std::isnan(b.spin));
  }
}

TEST(ResolveBodyCollision, GlancingBlowSpinsBothBodies) {
  Body a{0, 0, 4, 0, 0, 1}, b{10, 10, 0, 0, 0, 1};
  double moved = ResolveBodyCollision(a, b, 40);
  // T = (4 - 0) * (10 + 10) / 40 = 2; each spin gets 0.2 * 0.5 * 2.
  EXPECT_DOUBLE_EQ(a.spin, 0.2);
  EXPECT_DOUBLE_EQ(b.spin, 0.2);
  EXPECT_DOUBLE_EQ(moved, 4.0);
}

// The spin's sign follows where b lies from a (diagonal down-right and
// up-left: +; the other diagonal: -) and whether the blow is mostly along x
// (+) or y (-); its share follows the masses.
TEST(ResolveBodyCollision, SpinSignAndShareAreNotSymmetric) {
  struct Case {
    Body a, b;
    double spinA, spinB;
  } cases[] = {
      // b down-right, x blow, equal masses: T = 4 * 20 / 40 = 2.
      {{0, 0, 2, 0, 0, 1}, {10, 10, -2, 0, 0, 1}, 0.2, 0.2},
      // b up-right: the sign turns.
      {{0, 0, 2, 0, 0, 1}, {10, -10, -2, 0, 0, 1}, -0.2, -0.2},
      // b up-left (a down-right of b): + again.
      {{0, 0, -2, 0, 0, 1}, {-10, -10, 2, 0, 0, 1}, 0.2, 0.2},
      // A y blow with b down-right: |dvx| - |dvy| < 0.
      {{0, 0, 0, 2, 0, 1}, {10, 10, 0, -2, 0, 1}, -0.2, -0.2},
      // a three times heavier: w = 0.75, a takes 0.25 of 0.2 T, b 0.75.
      {{0, 0, 2, 0, 0, 3}, {10, 10, -2, 0, 0, 1}, 0.1, 0.3},
  };
  for (Case& c : cases) {
    Body a = c.a, b = c.b;
    ResolveBodyCollision(a, b, 40);
    EXPECT_NEAR(a.spin, c.spinA, 1e-12) << "b at " << c.b.posX << "," << c.b.posY;
    EXPECT_NEAR(b.spin, c.spinB, 1e-12) << "b at " << c.b.posX << "," << c.b.posY;
  }
}

TEST(SafeAtan2, DefinedForTheZeroVector) {
  EXPECT_EQ(SafeAtan2(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(SafeAtan2(0, 1), kPi / 2);
  EXPECT_DOUBLE_EQ(SafeAtan2(-1, 0), kPi);
  EXPECT_DOUBLE_EQ(SafeAtan2(1, -1), -kPi / 4);
}

}  // namespace
