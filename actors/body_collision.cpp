// Collision tests between moving bodies: shape overlap, square overlap, the
// velocity and spin exchange of two colliding bodies, and a safe atan2.
#include "actors/body_collision.h"

#include <cmath>

#include "actors/actor_base.h"

namespace {

// A position in world coordinates, or a unit direction when it serves as an axis in ShapeCentres.
struct Point {
  double x, y;
};

// The centres of a body's shape; returns how many (1 to 3).
int ShapeCentres(int kind, int r, double x, double y, double angle, bool secondBody, Point out[3]) {
  out[0] = {x, y};
  if (kind != SHAPE_PAIR_UPRIGHT && kind != SHAPE_PAIR_LEVEL && kind != SHAPE_COLUMN && kind != SHAPE_ROW &&
      kind != SHAPE_PLAYER) {
    return 1;
  }
  // y grows downward, so at angle 0 up is (0, -1) and right is (1, 0).
  double s = std::sin(angle), c = std::cos(angle);
  Point up{s, -c};
  Point right{c, s};
  auto along = [&](Point dir, double d) { return Point{x + dir.x * d, y + dir.y * d}; };
  switch (kind) {
    case SHAPE_PAIR_UPRIGHT:
      out[0] = along(up, r);
      out[1] = along(up, -r);
      return 2;
    case SHAPE_PAIR_LEVEL:
      out[0] = along(right, -r);
      out[1] = along(right, r);
      return 2;
    case SHAPE_ROW:
      out[1] = along(right, -2 * r);
      out[2] = along(right, 2 * r);
      return 3;
    case SHAPE_PLAYER:
      if (secondBody) {
        // The whole column shifts by 0.3 r along up: with r = 100 at angle 0 the centres lie at y
        // offsets -30, -230 and +170.
        out[0] = along(up, 0.3 * r);
        out[1] = along(up, 2.3 * r);
        out[2] = along(up, -1.7 * r);
        return 3;
      }
      [[fallthrough]];
    default:  // SHAPE_COLUMN
      // out[0] still holds the body's own position from the first line, so only the outer two are
      // set here.
      out[1] = along(up, 2 * r);
      out[2] = along(up, -2 * r);
      return 3;
  }
}

// Cheap length estimate of a vector.
double RoughLength(double p, double q) {
  double a = std::fabs(p), b = std::fabs(q);
  return a > b ? a + 0.3 * b : b + 0.3 * a;
}

}  // namespace

int ShapesCollide(int sizeA, int kindA, int sizeB, int kindB, double xA, double yA, double angleA, double xB,
                  double yB, double angleB) {
  // The cast truncates, so size 50 gives a half-width of 33.
  int rA = int(sizeA * 0.66);
  int rB = int(sizeB * 0.66);
  Point a[3], b[3];
  int na = ShapeCentres(kindA, rA, xA, yA, angleA, false, a);
  int nb = ShapeCentres(kindB, rB, xB, yB, angleB, true, b);
  // Only the first na and nb entries were filled in; the rest of both arrays is uninitialised.
  for (int i = 0; i < na; ++i) {
    for (int j = 0; j < nb; ++j) {
      // Together the four tests mean both centre distances are at most rA + rB, so edges that just
      // touch count as a hit.
      if (rA + a[i].x >= b[j].x - rB && rB + b[j].x >= a[i].x - rA && rA + a[i].y >= b[j].y - rB &&
          rB + b[j].y >= a[i].y - rA) {
        return 1;
      }
    }
  }
  return 0;
}

int BoxesOverlap(int halfA, int halfB, double xA, double yA, double xB, double yB) {
  // Adding as doubles keeps two large half-widths from overflowing int.
  double reach = double(halfA) + double(halfB);
  return std::fabs(xA - xB) <= reach && std::fabs(yA - yB) <= reach ? 1 : 0;
}

double SafeAtan2(double x, double y) {
  // The argument order is x first, unlike std::atan2, so (0, 5) gives pi / 2.
  if (x == 0 && y == 0) return 0;
  return std::atan2(y, x);
}

double ResolveCollisionMotion(CollisionMotion& a, CollisionMotion& b, int range) {
  double massSum = a.mass + b.mass;
  // Callers pass positive sizes and masses; anything else would divide by zero.
  if (range <= 0 || !(massSum > 0)) return 0;

  double kx = 1, ky = 1, ks = 1;
  bool apartX = (b.posX > a.posX && b.velX > a.velX) || (a.posX > b.posX && a.velX > b.velX);
  bool nearlyApartY = (b.posY > a.posY && b.velY + 1 > a.velY) || (a.posY > b.posY && a.velY + 1 > b.velY);
  // Bodies already separating in x, and not closing in y by 1 or more, keep their x velocities and
  // spins, so a lasting overlap does not pull them back together.
  if (apartX && nearlyApartY) kx = 0, ks = 0;
  bool apartY = (b.posY > a.posY && b.velY > a.velY) || (a.posY > b.posY && a.velY > b.velY);
  bool nearlyApartX = (b.posX > a.posX && b.velX + 1 > a.velX) || (a.posX > b.posX && a.velX + 1 > b.velX);
  if (apartY && nearlyApartX) ky = 0, ks = 0;

  double w = a.mass / massSum;
  double dvx = a.velX - b.velX, dvy = a.velY - b.velY;
  double s = ((b.posX >= a.posX && b.posY >= a.posY) || (a.posX > b.posX && a.posY > b.posY)) ? 1 : -1;
  double spinTerm =
      s * (std::fabs(dvx) - std::fabs(dvy)) * (std::fabs(b.posX - a.posX) + std::fabs(b.posY - a.posY)) / range;

  // Each body changes by the other's mass share, which keeps momentum: masses 1 and 3 with dvx = 8
  // give w = 0.25, so a loses 6, b gains 2 and both end at the same x velocity.
  double dax = dvx * kx * (1 - w), day = dvy * ky * (1 - w);
  double dbx = -dvx * kx * w, dby = -dvy * ky * w;
  a.velX -= dax;
  a.velY -= day;
  a.spin += 0.2 * ks * (1 - w) * spinTerm;
  b.spin += 0.2 * ks * w * spinTerm;
  b.velX -= dbx;
  b.velY -= dby;
  return RoughLength(dax, day) + RoughLength(dbx, dby);
}

double ResolveBodyCollision(ActorBase& a, ActorBase& b, int range) {
  // Works on copies and writes back only velocity and spin; a refused collision therefore writes
  // back the old values.
  CollisionMotion ma{a.posX, a.posY, a.velX, a.velY, a.spin, a.mass};
  CollisionMotion mb{b.posX, b.posY, b.velX, b.velY, b.spin, b.mass};
  double result = ResolveCollisionMotion(ma, mb, range);
  a.velX = ma.velX, a.velY = ma.velY, a.spin = ma.spin;
  b.velX = mb.velX, b.velY = mb.velY, b.spin = mb.spin;
  return result;
}
