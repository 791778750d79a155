// The leading block of every moving body (player, actors, objects, props and
// effect records), and the small routines that work on any body through it:
// defaults, its own sound, its distance to the player, landing and bouncing
// on the ground line, impact notes, damping and easing, and damage decals.
//
// A record that embeds the block derives from ActorBase, so the block comes
// first and any record converts to ActorBase& for these routines.
#pragma once

struct ActorBase {
  double posX = 0;   // world x
  double posY = 0;   // screen y, down is positive; the ground line is gGroundY
  double angle = 0;  // radians
  double velX = 0;   // pixels per tick
  double velY = 0;   // pixels per tick, positive is down
  double spin = 0;   // radians per tick
  double mass = 0;   // divisor of pushes between bodies (kept by InitActorBase)
  int size = 25;     // body size; half of it is the height of the centre when landed
  int shapeKind = 0; // collision shape kind (ShapeKind, actors/body_collision.h)
  int imageW = 0;    // body image size (kept)
  int imageH = 0;
  int drawLayer = 0;   // draw layer of the actor manager (kept)
  int active = 0;      // 1 while the slot is in use
  int age = 0;         // ticks alive
  int workImage = -1;  // copy of the body image carrying damage decals; owned by the body
  int decalSize = 0;   // rotation centre of a decal sprite, both axes (kept)
  int baseImage = -1;  // clean body image the work image is made from and masked by
  int hp = 10;
  int maxHp = 10;
  int contactDamage = 1;
  int hitFlag = 0;           // 1 when hit this tick; cleared by the owner
  int kindWork[6] = {};      // per-kind work values of the owner
  int soundId = 41;          // the body's own sound effect; negative = none
  int lastDecalFrame = 5;    // gFrameCounter at the last damage decal
  int decalCount = 0;        // decal attempts that passed the cooldown
  int landTicks = 0;         // owner-specific counter
  int decalsOn = 1;          // 1 = damage decals are stamped on this body
  int nameImage = -1;        // name label image (owned by whoever loaded it)
  int nameImageWidth = 0;    // (kept)
  int facing = 1;            // +1 or -1
  int dxToPlayer = 0;        // trunc(posX - gPlayerX)
  int dyToPlayer = 0;        // trunc(posY - gPlayerY)
  int dxFacing = 0;          // dxToPlayer * facing
  int bodyContactOff = 0;    // 1 = the collision pass skips body contact
  int absDxToPlayer = 0;     // |dxToPlayer|
};

// The last heavy landing or impact: its x and the size of the body that made
// it. The mini dolls within the radius of the x fall over.
extern int gImpactX;
extern int gImpactRadius;

// Decal commands of MarkActorDamage.
enum DecalCommand : int {
  DECAL_FREE = 0,   // delete the work image
  DECAL_MAKE = 1,   // make the work image from the clean image
  DECAL_STAMP = 2,  // stamp a damage decal (any other value does the same)
};

// Writes every default of the block (posX .. absDxToPlayer) except mass,
// imageW, imageH, drawLayer, decalSize and nameImageWidth. Returns the body.
ActorBase& InitActorBase(ActorBase& body);
// Queues the body's own sound, panned by its distance to the player.
void PlayActorSound(ActorBase& body);
// Refreshes dxToPlayer, dyToPlayer, dxFacing and absDxToPlayer (not wrapped).
void UpdateActorRelativeToPlayer(ActorBase& body);
// Lands a falling body on the ground line with shake, dust and a thud that
// grow with the impact; halfSize -1 means half the body's size; ownSound >= 0
// plays the body's own sound instead of the thud; slowX slows velX; with
// alwaysSound a soft landing still sounds. 1 when it landed this call.
int LandActorWithSound(ActorBase& body, int halfSize, int ownSound, int slowX, int alwaysSound);
// The same ground test with its own thud sounds, keeping velX and spin. 1 on contact.
int BounceActorOnGround(ActorBase& body, int halfSize, int flag);
// Records the body as the last impact while it is low enough to knock things over.
void NoteActorNearGround(ActorBase& body);
// Damps the velocity toward a target; mode 0 eases the spin toward spinTarget,
// mode 1 decays it while it lies outside +-spinTarget, other modes keep it.
void DampActorMotion(ActorBase& body, double vxTarget, double vyTarget, int mode, double spinTarget, double rate);
// Eases angle and velocity toward targets (vxTarget 9999 keeps velX) and lets the spin die out.
void EaseActorMotion(ActorBase& body, double vxTarget, double vyTarget, double angleTarget, double rate,
                     double angleRate);
// Damage decals on the body's work image: DECAL_FREE, DECAL_MAKE, or a stamp
// at (dx, dy) from the body centre (at most one per body every 5 ticks).
void MarkActorDamage(ActorBase& body, double dx, double dy, int command);
