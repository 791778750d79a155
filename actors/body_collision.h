// Collision tests between moving bodies: whether two bodies' shapes touch,
// whether two plain squares overlap, the exchange of velocity and spin when
// two bodies collide, and a direction angle that is defined for a zero vector.
//
// A body's shape is one to three centres that follow its angle, each carrying
// an axis-aligned square of half-width trunc(size * 0.66); the squares
// themselves are never rotated.
#pragma once

// Shape kinds of a body.
enum ShapeKind : int {
  SHAPE_SINGLE = 0,        // one square at the centre
  SHAPE_PAIR_UPRIGHT = 1,  // two squares, r above and r below (along the body's up)
  SHAPE_PAIR_LEVEL = 2,    // two squares, r left and r right (along the body's right)
  SHAPE_COLUMN = 3,        // three squares: centre, 2r up, 2r down
  SHAPE_ROW = 4,           // three squares: centre, 2r left, 2r right
  SHAPE_PLAYER = 10,       // a column; as the second body it sits 0.3 r higher
};

// 1 when any square of body A (the first body) overlaps any square of body B.
// An unknown kind counts as a single square.
int ShapesCollide(int sizeA, int kindA, int sizeB, int kindB, double xA, double yA, double angleA, double xB,
                  double yB, double angleB);
// 1 when |xA - xB| and |yA - yB| are both at most halfA + halfB (touching overlaps).
int BoxesOverlap(int halfA, int halfB, double xA, double yA, double xB, double yB);
// atan2(y, x), and 0 for the zero vector.
double SafeAtan2(double x, double y);

// The motion of one body as the collision exchange sees it.
struct CollisionMotion {
  double posX, posY;
  double velX, velY;
  double spin;
  double mass;
};
// Exchanges velocity and spin between two touching bodies (never their
// positions) and returns the amount exchanged; range is the sum of their
// sizes. A range of 0 or less, or masses that do not add up to more than 0,
// mean no collision: nothing changes and the result is 0.
double ResolveCollisionMotion(CollisionMotion& a, CollisionMotion& b, int range);

struct ActorBase;
// The same on two bodies (any records led by ActorBase: the player, actors,
// objects): their velocities and spins change, their positions never.
double ResolveBodyCollision(ActorBase& a, ActorBase& b, int range);
