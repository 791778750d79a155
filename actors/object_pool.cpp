// The object pool: spawn by kind and sub-kind, the per-tick update with each
// kind's own rules, the draw, and the break that a hit or a run-out lifetime
// causes.
#include "actors/object_pool.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "actors/body_collision.h"
#include "core/image_table.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/camera_pan_shake.h"
#include "world/burst_pool.h"
#include "world/dolls.h"
#include "world/effect_pools.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/thrown_props.h"

// Keeps short-lived things such as bullets, beams, attack boxes, thrown items and doll pieces in a
// fixed table. SpawnObject fills a free slot, UpdateObject moves it and applies its kind's rules
// once a tick, DrawObject shows it, and BreakObject handles a hit, a landing or a run-out
// lifetime. The field active ties these together: 0 is a free slot, a positive value is live, and
// a negative one is a broken object counting up to 0. The item pusher and the attack boxes also
// depend on the globals below.
ObjectRecord gObjectTable[kObjectSlots];
// Any value but 0 ends the attack boxes that do not outlive their move. SpawnAttackBox puts it
// back to 0.
int gPlayerMoveSerial = 0;
int gItemTipX = 0, gItemTipY = 0;
// The item pusher uses this up every tick and ends when it finds 0, so it must be set again for
// each tick the pusher is to live.
int gItemTipLink = 0;
int gItemObjectDone = 0;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Bullets live this long; the heavy one fades to this damage.
constexpr int kBulletLastAge = 21;
constexpr int kHeavyBulletFloor = 4;
constexpr int kBeamLastAge = 15;
constexpr int kBeamDamageFloor = 2;
// A thrown item comes back to the hand's prop when it lands, grows old, or
// (after a while) flies near the player.
constexpr int kThrownItemLastAge = 100;
constexpr int kThrownItemNearAge = 20;
constexpr int kThrownItemNearX = 80;
constexpr int kThrownItemNearY = 120;
// The pusher passes on a push as soon as something moved it this fast.
constexpr double kPusherPushSpeed = 0.3;

// Open at the top: all numbers from OBJECT_DOLL_PIECE up are doll pieces, and the distance from it
// is part of the pose. A new kind numbered above it would be treated as a piece.
bool IsDollPiece(const ObjectRecord& object) { return object.kind >= OBJECT_DOLL_PIECE; }

// Kinds with behaviour of their own; any other kind only moves, falls and
// runs out.
bool HasKindRules(int kind) {
  // Decides whether UpdateObject ends an object after its lifetime broke it. A kind whose break
  // leaves a negative active must pass this test, or the tail would be overwritten with 0 at once.
  return (kind >= OBJECT_HIT && kind <= OBJECT_THROWN_ITEM) || kind == OBJECT_CHARGED_THROW ||
         kind == OBJECT_ITEM_PUSHER || kind >= OBJECT_DOLL_PIECE;
}

void EndObject(ObjectRecord& object) { object.active = 0; }

// The picture of a charged throw: a random one of the held special gun's strip.
int ChargedThrowImage() {
  switch (gPowerMode) {
    case 6: return GetImage(62, GetRand(4));
    case 7: return GetImage(63, GetRand(4));
    case 8: return GetImage(64, GetRand(8));
    case 9: return GetImage(65, GetRand(5));
    case 10: return GetImage(66, GetRand(3));
    // With no picture, SetObjectImageSize falls back to 2 by 2, which gives a size of 1.
    default: return -1;
  }
}

// What an attack box's sub-kind makes of the common box. The common damage
// roll always comes first, so a sub-kind's own roll draws after it.
constexpr int kCommonDamage = -1;  // damage: keep the common roll
// Because 0 is the marker, a row cannot ask for a recoil cap of exactly 0.
constexpr int kRecoilBySpeed = 0;  // recoilCap: keep the one the spawn speed gives
constexpr int kSpawnAge = -1;      // maxAge: as long as the spawn asks
struct AttackBoxKind {
  int damage, roll;  // damage + GetRand(roll)
  int recoilCap;
  int size;
  double mass;
  int maxAge;
  bool orbits;  // along an ellipse of the spawn velocity's radii
  int outlivesMove;
  int soundId;
};
constexpr AttackBoxKind kAttackBoxKinds[] = {
    // damage       roll recoil          size mass maxAge     orbits outlives sound
    {kCommonDamage, 0,   kRecoilBySpeed, 65,  3.5, 6,         false, 0,       14},  // 0
    {kCommonDamage, 0,   kRecoilBySpeed, 65,  3.5, 6,         false, 0,       14},  // 1
    {16,            10,  kRecoilBySpeed, 65,  3.5, 6,         false, 0,       14},  // 2
    {15,            5,   kRecoilBySpeed, 65,  3.5, 6,         false, 0,       14},  // 3
    {0,             0,   6,              65,  3.5, 6,         false, 0,       41},  // 4: a push that does no harm
    {16,            8,   -25,            65,  3.5, 6,         false, 0,       14},  // 5
    {11,            9,   15,             90,  3.5, 6,         false, 0,       14},  // 6
    {10,            5,   15,             90,  3.5, 6,         false, 0,       14},  // 7
    {40,            10,  15,             90,  6.0, kSpawnAge, true,  0,       14},  // 8
    {12,            8,   15,             90,  1.0, kSpawnAge, true,  1,       14},  // 9
    {14,            6,   25,             100, 3.5, kSpawnAge, false, 0,       14},  // 10
    {12,            8,   15,             70,  1.0, kSpawnAge, true,  1,       14},  // 11
    {17,            8,   15,             70,  1.0, kSpawnAge, true,  1,       14},  // 12
    {14,            5,   15,             145, 2.8, 6,         false, 0,       14},  // 13
    {20,            5,   1,              280, 3.5, 1,         false, 1,       14},  // 14
};

void SpawnAttackBox(ObjectRecord& object, int subKind, int maxAgeArg, int facing, double vx, double vy) {
  constexpr int kKinds = int(sizeof kAttackBoxKinds / sizeof kAttackBoxKinds[0]);
  // The sub-kind is the row number, so rows must not be reordered; a number outside the table
  // behaves like row 0.
  const AttackBoxKind& row = kAttackBoxKinds[subKind >= 0 && subKind < kKinds ? subKind : 0];
  object.playerAttack = 1;
  object.hitsLeft = 1;
  object.image = -1;
  object.hitsFromBirth = 1;
  // A value left from before would end this box on its first update.
  gPlayerMoveSerial = 0;
  object.velX = vx;
  object.velY = vy;
  object.direction = vx >= 0 ? 1 : -1;
  object.contactDamage = 10 + GetRand(5);
  // GetRand includes its bound, so damage 16 with roll 10 gives 16 to 26. Row 4 has 0 and 0 and so
  // does no damage.
  if (row.damage != kCommonDamage) object.contactDamage = row.damage + GetRand(row.roll);
  object.recoilCap = row.recoilCap != kRecoilBySpeed ? row.recoilCap : std::fabs(vx) > 30 ? 25 : 15;
  object.size = row.size;
  object.mass = row.mass;
  // The age is tested with greater-than, starting from 0, so a maxAge of 6 gives seven active
  // ticks and a maxAge of 1 gives two.
  object.maxAge = row.maxAge == kSpawnAge ? maxAgeArg : row.maxAge;
  object.outlivesMove = row.outlivesMove;
  object.soundId = row.soundId;
  // The spawn velocity is kept apart because UpdateObject rebuilds velX and velY from it every
  // tick. At 0.25 radians a tick a full turn takes about 25 ticks, and the sign of facing sets its
  // sense.
  if (row.orbits) {
    object.orbiting = 1;
    object.orbitRadiusX = vx;
    object.orbitRadiusY = vy;
    object.orbitTurn = 0.25 * facing;
  }
}

// Half of a broken charged throw or doll piece: a ground flame now and then.
void MaybeGroundFlame(const ObjectRecord& object) {
  if (GetRand(1) == 0 && object.tumbling != 0) {
    ControlFlameEffects(FLAME_WIDE + GetRand(1), object.posX, gGroundY);
  }
}

// The hit object a broken heavy thing leaves where it broke.
void LeaveHitObject(const ObjectRecord& object) {
  // Damage and size travel as p1 and p2, which the OBJECT_HIT case of SpawnObject turns into a
  // blast: a size of 60 becomes 125. The broken object's active is not 0, so the blast cannot land
  // in its slot.
  ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_HIT, object.posX, object.posY, object.contactDamage, object.size, 0, 0,
                -2);
}

void UpdateDollPieceSelector(ObjectRecord& object) {
  // One large step (a fast piece) must not carry the selector past the last
  // frame, so it wraps by the whole span rather than by one subtraction.
  double step = std::fabs(object.velX) * object.tumbling * 4 + std::fabs(object.velY) * 3.5;
  // Written so that a NaN fails it too; converting a NaN or a huge value to an integer would be
  // undefined.
  if (!(step >= 0.0 && step < 1e9)) step = 0.0;
  const long long next = (long long)object.spinAccum + (long long)step;
  // The second remainder keeps the result from 0 to span - 1 even if the sum was negative.
  object.spinAccum = int(((next % kDollPieceSelectorSpan) + kDollPieceSelectorSpan) % kDollPieceSelectorSpan);
}

}  // namespace

// Prepares a slot for its first use and leaves it free. SpawnObject resets most fields again but
// not maxAge or the beam velocity, which are set by the kinds that read them.
void ConstructObject(ObjectRecord& object) {
  InitActorBase(object);
  object.spinAccum = 0;
  object.orbiting = 0;
  object.followsItemTip = 0;
  object.phase = GetRand(24);
  object.hitsLeft = -1;
  object.orbitRadiusX = 0.0;
  object.orbitRadiusY = 0.0;
  object.orbitTurn = 0.0;
  object.maxAge = 6;
  object.beamVelX = 0.0;
  object.beamVelY = 0.0;
  object.armed = 0;
  object.kind = 1;
  object.direction = 1;
  object.recoilCap = 25;
  object.noPush = 0;
  object.outlivesMove = 0;
  object.playerAttack = 0;
  for (int& hit : object.beamHitList) hit = -1;
  object.beamHitCount = 0;
  object.mass = 2.0;
  object.active = 0;
  object.soundId = 41;
}

void SetObjectImageSize(ObjectRecord& object) {
  int w = 0;
  int h = 0;
  // A failed query counts as zero and ends as 2 by 2, so size is at least 1 and the mass worked
  // out from it stays positive.
  if (GetGraphSize(object.image, &w, &h) != 0) w = h = 0;
  object.imageW = w < 2 ? 2 : w;
  object.imageH = h < 2 ? 2 : h;
  object.size = object.imageH / 2;
}

// Returns 0 without touching the slot when it is live or still in its broken tail, otherwise 1. p1
// and p2 depend on the kind: damage and size for a hit, the image for a thrown item, the variety
// in p2 for a bullet. Common defaults come first and the switch overrides them, so a field set
// before the switch must suit the kinds that do not mention it.
int SpawnObject(ObjectRecord& object, int kind, int slot, int p1, int p2, int facing, double x, double y, double vx,
                double vy) {
  if (object.active != 0) return 0;
  object.posX = x;
  object.posY = y;
  object.facing = facing;
  object.active = 1;
  object.age = 0;
  object.velX = 0;
  object.velY = 0;
  object.angle = 0;
  object.spin = 0;
  object.armed = 0;
  object.lifetime = 600;
  object.hitsFromBirth = 0;
  object.tumbling = 0;
  object.recoilCap = 25;
  object.noPush = 0;
  object.playerAttack = 0;
  object.soundId = 41;
  object.slotIndex = slot;
  object.shapeKind = 0;
  object.fallSpeed = 8.0;
  object.subType = 0;
  object.orbiting = 0;
  object.orbitRadiusX = 0;
  object.orbitRadiusY = 0;
  object.orbitTurn = 0;
  object.hitsLeft = -1;
  object.outlivesMove = 0;
  object.followsItemTip = 0;
  object.phase = GetRand(24);
  object.kind = kind;
  object.subKind = p1;
  // A kind without a picture of its own must not show the last occupant's.
  object.image = -1;
  object.spinAccum = 0;

  bool ownMass = false;
  switch (kind) {
    case OBJECT_HIT:
      object.soundId = 14;
      object.age = 10;
      object.contactDamage = p1 != 0 ? p1 : 10;
      // Starts the short sequence in UpdateObject: blast on the first update, one more live tick,
      // end on the third.
      object.armed = -1;
      object.noPush = 1;
      // With no size given, 50 * 1.25 + 50 = 112.5, cut to 112.
      object.size = int((p2 != 0 ? p2 : 50) * 1.25 + 50);
      break;
    case OBJECT_BULLET:
      object.playerAttack = 1;
      object.image = GetImage(kImageGroupBullets, 5);
      for (int i = 0; i < 6; ++i) object.frameImage[i] = GetImage(34, i);
      object.size = 16;
      object.contactDamage = 4;
      object.mass = 0.5;
      ownMass = true;
      object.hitsFromBirth = 1;
      object.soundId = GetRand(1) == 0 ? 49 : 50;
      // Variety 1 is the heavy bullet, which starts at 15 damage and fades; 2 does 3, variety 3
      // does 2 or 3, and the rest keep 4.
      if (p2 == 1) {
        object.soundId = 49;
        object.contactDamage = 15;
        object.size = 20;
        object.subType = 1;
      } else if (p2 == 2) {
        object.contactDamage = 3;
      } else if (p2 == 3) {
        object.contactDamage = 2 + GetRand(1);
      }
      object.velX = vx;
      object.velY = vy;
      object.fallSpeed = 0;
      break;
    case OBJECT_BEAM:
      object.playerAttack = 1;
      // The list is cleared here because the slot may still hold entries from an earlier beam.
      for (int& hit : object.beamHitList) hit = -1;
      object.beamHitCount = 0;
      object.mass = 0.4;
      ownMass = true;
      // The second copy is restored at the start of each update, so damping or a collision cannot
      // slow or bend the beam.
      object.velX = object.beamVelX = vx;
      object.velY = object.beamVelY = vy;
      object.size = 23;
      object.contactDamage = 8;
      object.hitsFromBirth = 1;
      object.soundId = -1;
      object.fallSpeed = 0;
      break;
    case OBJECT_ATTACK_BOX:
      SpawnAttackBox(object, p1, p2, facing, vx, vy);
      ownMass = true;
      break;
    case OBJECT_THROWN_ITEM:
      object.image = p1;
      SetObjectImageSize(object);
      object.velX = vx;
      object.velY = vy;
      // Negative lifetimes are not counted down, so this object ends by its own rules rather than
      // by running out.
      object.lifetime = -1;
      object.contactDamage = 5;
      object.soundId = 14;
      object.angle = 0.1 * GetRand(20);
      object.spin = (22 + GetRand(5)) * facing;
      break;
    case OBJECT_CHARGED_THROW:
      object.image = ChargedThrowImage();
      SetObjectImageSize(object);
      object.lifetime = 100 + GetRand(200);
      object.hitsFromBirth = 1;
      object.contactDamage = 15;
      // The normal throw is strengthened and lifted: 20 and -10 become 22 and -15. With p1 at 1
      // the given velocity is used unchanged and the damage is 18.
      object.velX = 1.1 * vx;
      object.velY = 1.2 * vy - 3.0;
      object.angle = 0.1 * GetRand(20);
      object.spin = -(14 + GetRand(2)) * facing;
      if (p1 == 1) {
        object.velX = vx;
        object.velY = vy;
        object.contactDamage = 18;
      }
      break;
    case OBJECT_ITEM_PUSHER:
      // Its velocity starts at zero, so any later speed is a push from outside; UpdateObject
      // passes that on to the player.
      object.mass = 5.0;
      ownMass = true;
      object.lifetime = -1;
      object.playerAttack = 1;
      object.size = 150;
      object.hitsFromBirth = 1;
      object.followsItemTip = 1;
      break;
    default:
      if (kind >= OBJECT_DOLL_PIECE) {
        for (int& frame : object.frameImage) frame = -1;
        for (int& frame : object.extraImage) frame = -1;
        // The pose is the distance from the first piece kind plus p1, and p1 also raises the
        // damage: 0 gives 12, 2 gives 24.
        const int pose = kind - OBJECT_DOLL_PIECE + p1;
        for (int i = 0; i < kObjectFrameImages; ++i) object.frameImage[i] = GetBigDollFrame(pose, i, 0);
        for (int i = 0; i < kObjectExtraImages; ++i) object.extraImage[i] = GetBigDollFrame(pose, i, 1);
        object.image = object.frameImage[0];
        // Needs the image set in the line above, and must itself come before the mass below, which
        // depends on the size.
        SetObjectImageSize(object);
        object.hitsFromBirth = 1;
        object.lifetime = 100 + GetRand(200);
        object.velX = vx;
        object.velY = vy;
        object.angle = 0.1 * GetRand(20);
        object.spin = -(14 + GetRand(2)) * facing;
        object.contactDamage = 6 * p1 + 12;
      }
      break;
  }
  // Runs after the switch because the size is only known then; a size of 60 gives a mass of 5.
  if (!ownMass) object.mass = object.size / 15 + 1;
  // Fills in the distances to the player now, so they fit the new position before the first
  // update.
  UpdateActorRelativeToPlayer(object);
  return 1;
}

// One tick in a fixed order: tail and used-up hits, movement, the pusher, lifetime, the kind's age
// rules, new velocity, ground contact, and age last. Many branches return early, and those ticks
// do not raise the age.
void UpdateObject(ObjectRecord& object) {
  if (object.active == 0) return;
  // A broken object neither moves nor acts; an active of -3 frees the slot after three updates.
  if (object.active < 0) {
    object.active += 1;
    return;
  }
  // BreakObject only lowers hitsLeft, so a spent attack box ends here on the following update. The
  // default of -1 never matches and means no limit.
  if (object.hitsLeft == 0) {
    EndObject(object);
    return;
  }

  if (object.kind == OBJECT_BEAM) {
    object.velX = object.beamVelX;
    object.velY = object.beamVelY;
    object.posX += object.velX;
    object.posY += object.velY;
  } else {
    object.posX += object.velX;
    object.posY += object.velY;
    object.angle += 0.02 * object.spin;
  }

  if (object.kind == OBJECT_ITEM_PUSHER) {
    // Overrides the movement above: the pusher sits on the item's tip and its velocity is just the
    // stored push.
    object.posX = gItemTipX;
    object.posY = gItemTipY;
    object.velX *= 0.9;
    object.velY *= 0.9;
    // A velocity of 10 decays to 9 and gives the player 11.25 divided by the player's mass. The
    // pusher ends at once, so a push is passed on a single time.
    if (std::fabs(object.velX) > kPusherPushSpeed || std::fabs(object.velY) > kPusherPushSpeed) {
      gPlayer.velX += 1.25 * object.velX / gPlayer.mass;
      gPlayer.velY += 1.25 * object.velY / gPlayer.mass;
      gItemObjectDone = 1;
      EndObject(object);
      return;
    }
    // Tested after the push, so a push that arrives on the last linked tick still reaches the
    // player.
    if (gItemTipLink == 0) {
      EndObject(object);
      return;
    }
    gItemTipLink = 0;
  }

  UpdateActorRelativeToPlayer(object);
  if (object.lifetime > 0) object.lifetime -= 1;

  if (object.armed == -1) {
    // The blast grows with the object.
    const int blast = object.size >= 150 ? 3 : object.size >= 100 ? 2 : 1;
    // A size of 112 gives blast 2 at scale 1.0; from 200 up it is blast 3 at 1.25.
    ControlExplosionEffects(blast, 0, object.posX, object.posY, object.size >= 200 ? 1.25 : 1.0, 0);
    object.armed = 1;
  } else if (object.armed == 1) {
    object.armed = 2;
  } else if (object.armed == 2) {
    EndObject(object);
    return;
  }

  // Reached by counting down from a positive value, never by the objects that start at -1.
  if (object.lifetime == 0) {
    if (object.posY >= gGroundY - 0.6 * object.size && GetRand(1) == 0) {
      ControlFlameEffects(FLAME_WIDE + GetRand(1), object.posX, gGroundY);
    }
    BreakObject(object);
    // A kind with no break of its own would otherwise break again every tick.
    if (!HasKindRules(object.kind)) EndObject(object);
    return;
  }

  switch (object.kind) {
    case OBJECT_BULLET:
      if (object.age > kBulletLastAge) {
        EndObject(object);
        return;
      }
      // Even ages cost 2 and odd ages 1, so the damage runs 15, 13, 12, 10, 9, 7, 6, 4 and stops
      // there after age 6.
      if (object.subType == 1 && object.contactDamage > kHeavyBulletFloor) {
        object.contactDamage -= 1;
        if (object.age % 2 == 0) object.contactDamage -= 1;
      }
      break;
    case OBJECT_BEAM:
      if (object.age > kBeamLastAge) {
        EndObject(object);
        return;
      }
      // Two ticks in three cost 1, which brings the beam from 8 to its floor of 2 at age 8.
      if (object.age % 3 != 0 && object.contactDamage > kBeamDamageFloor) object.contactDamage -= 1;
      break;
    case OBJECT_ATTACK_BOX:
      if (object.age > object.maxAge || (gPlayerMoveSerial != 0 && object.outlivesMove == 0)) {
        EndObject(object);
        return;
      }
      break;
    default:
      // Once set, tumbling stays on, so a piece that bounces up again keeps rolling instead of
      // returning to free flight.
      if (IsDollPiece(object) && object.posY > gGroundY - 1.3 * object.size) object.tumbling = 1;
      break;
  }

  if (object.orbiting != 0) {
    const double c = std::cos(object.angle);
    const double s = std::sin(object.angle);
    // The stored velocity is turned by the angle and keeps its length: 30 and 0 become 0 and 30
    // after a quarter turn. Since it is rebuilt each tick, the damping below does not add up.
    object.velX = c * object.orbitRadiusX - s * object.orbitRadiusY;
    object.velY = c * object.orbitRadiusY + s * object.orbitRadiusX;
    object.angle += object.orbitTurn;
  }

  if (object.tumbling != 0) {
    EaseActorMotion(object, -6.0 * object.facing, 0, 0, 0.01, 0.01);
    // Takes off one full turn a tick, so a piece that spun many times in flight eases to level the
    // short way round instead of unwinding.
    if (object.angle > kPi) object.angle -= 2 * kPi;
    if (object.angle < -kPi) object.angle += 2 * kPi;
  }

  // Velocity drifts towards fallSpeed downwards; bullets and beams have 0 there and do not fall.
  // The pusher is left out because its velocity is the push it stores.
  if (object.followsItemTip == 0) DampActorMotion(object, 0, object.fallSpeed, 1, 0.5, 0.03);

  // Stays 0 for tumbling pieces, bullets and beams, which deal with the ground themselves, so the
  // landing rules below concern the other kinds.
  int landed = 0;
  if (object.tumbling != 0) {
    BounceActorOnGround(object, int(0.7 * object.size), 0);
  } else if (object.kind == OBJECT_BULLET) {
    if (object.posY >= gGroundY) {
      ControlExplosionEffects(EXPLOSION_POP, 0, object.posX, gGroundY, 1.0, 0);
      gImpactX = int(object.posX);
      gImpactRadius = 21;
      ControlSoundEffect(kSoundBulletImpact, object.dxToPlayer, 1.0, 0);
      ShakeScreen(0.35, 0);
      EndObject(object);
      return;
    }
  } else if (object.kind == OBJECT_BEAM) {
    if (object.posY >= gGroundY) {
      EndObject(object);
      return;
    }
  } else {
    landed = LandActorWithSound(object, -1, -1, 1, 0);
  }

  switch (object.kind) {
    case OBJECT_ATTACK_BOX:
      if (landed != 0) {
        EndObject(object);
        return;
      }
      break;
    case OBJECT_THROWN_ITEM:
      // The near test waits until age 21 because the item starts close to the player and would
      // otherwise return as soon as it was thrown.
      if (landed != 0 || object.age > kThrownItemLastAge ||
          (object.age > kThrownItemNearAge && object.absDxToPlayer < kThrownItemNearX &&
           std::abs(object.dyToPlayer) < kThrownItemNearY)) {
        // The item goes back to the prop that can fly to the hand.
        ControlThrownProps(PROP_HELD_ITEM, object.facing, -1, object.posX, object.posY, object.velX, object.velY,
                           object.spin, object.angle, 1.0);
        EndObject(object);
        return;
      }
      break;
    case OBJECT_CHARGED_THROW:
      if (landed != 0) {
        // This flame has its own even chance, since the one in MaybeGroundFlame requires a
        // tumbling object.
        if (GetRand(1) == 0) {
          ControlFlameEffects(FLAME_WIDE + GetRand(1), object.posX, gGroundY);
        }
        BreakObject(object);
      }
      break;
    default:
      if (IsDollPiece(object)) UpdateDollPieceSelector(object);
      break;
  }
  object.age += 1;
}

// Returns -1 when nothing is to be drawn. A broken object has a negative active, not 0, so it
// keeps its picture through the tail.
int ObjectDrawImage(const ObjectRecord& object) {
  if (object.active == 0 || object.kind == OBJECT_HIT) return -1;
  if (IsDollPiece(object)) {
    const int frame = object.spinAccum / 20;
    if (frame < 0 || frame >= kDollPieceFrames) return -1;
    return object.frameImage[frame];
  }
  if (object.kind == OBJECT_BULLET) {
    if (object.age < 2) return -1;
    // A bullet is hidden at ages 0 and 1, shows frame 0 at age 2, and stays on frame 5 from age 7.
    return object.frameImage[(object.age < 7 ? object.age : 7) - 2];
  }
  return object.image;
}

void DrawObject(ObjectRecord& object) {
  if (object.active == 0) return;
  // Counts objects in use, including those without a picture.
  gObjectDrawnCount += 1;
  const int image = ObjectDrawImage(object);
  const int mirrored = object.facing == -1 ? 1 : 0;
  if (object.kind == OBJECT_BULLET) {
    // One outcome of three draws the bullet, so it flickers, and the shifted centre below makes it
    // jump by up to 15 along its length.
    if (image == -1 || GetRand(2) != 1) return;
    int w = 0;
    int h = 0;
    GetGraphSize(image, &w, &h);
    const bool heavy = object.subType == 1;
    const float cx = float(w / 2 + GetRand(30) - 15);
    const float cy = float(h / 2 + (heavy ? GetRand(20) - 10 : 0));
    SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 255);
    DrawSpriteOnRoundWorld(image, float(object.posX), float(object.posY), cx, cy, mirrored, heavy ? 0.7 : 1.0,
                           SafeAtan2(object.velX, object.velY), 1);
    // The blend mode is global drawing state, so it must be put back before anything else is
    // drawn.
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    return;
  }
  if (image == -1) return;
  int w = 0;
  int h = 0;
  GetGraphSize(image, &w, &h);
  DrawSpriteOnRoundWorld(image, float(object.posX), float(object.posY), float(w / 2), float(h / 2), mirrored, 1.0,
                         object.angle, 1);
}

// What a break means depends on the kind: a bullet ends, a beam flies on, an attack box loses a
// hit, and heavy things leave a blast and a tail. Kinds without a case are untouched, and
// UpdateObject ends them when their lifetime is over.
void BreakObject(ObjectRecord& object) {
  switch (object.kind) {
    case OBJECT_BULLET:
      ControlExplosionEffects(EXPLOSION_POP, 0, object.posX, object.posY, 1.0, 0);
      EndObject(object);
      break;
    case OBJECT_BEAM:
      ControlExplosionEffects(EXPLOSION_POP, 0, object.posX, object.posY, 1.0, 0);  // the beam flies on
      break;
    case OBJECT_ATTACK_BOX:
      // A box without damage, such as the harmless push, makes no pop but still uses up its hit.
      if (object.contactDamage > 0) {
        ControlExplosionEffects(EXPLOSION_POP, 0, object.posX, object.posY, 1.0, 0);
      }
      if (object.hitsLeft > 0) object.hitsLeft -= 1;
      break;
    case OBJECT_CHARGED_THROW:
      NoteActorNearGround(object);
      // The negative tail replaces EndObject here, so the slot stays taken for a few updates after
      // the break.
      object.active = kBrokenObjectTail;
      MaybeGroundFlame(object);
      LeaveHitObject(object);
      break;
    case OBJECT_ITEM_PUSHER:
      // A break passes on 0.5 of the velocity, where the regular push in UpdateObject passes on
      // 1.25.
      gPlayer.velX += 0.5 * object.velX / gPlayer.mass;
      gPlayer.velY += 0.5 * object.velY / gPlayer.mass;
      gItemObjectDone = 1;
      EndObject(object);
      break;
    default:
      if (IsDollPiece(object)) {
        NoteActorNearGround(object);
        UpdateScenery(SCENERY_IMPACT, 1, object.posX, object.posY);
        object.active = kBrokenObjectTail;
        MaybeGroundFlame(object);
        ControlBurstEffects(BURST_START, 1, object.posX, object.posY, 1.5);
        LeaveHitObject(object);
      }
      break;
  }
}
