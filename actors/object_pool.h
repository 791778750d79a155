// The object pool: the short-lived bodies of the stage that are not actors
// (the player's attack boxes, bullets and beams, thrown items, charged
// throws, big-doll pieces, and the invisible hit objects that explosions and
// broken things leave behind), in 45 slots at fixed addresses, with their
// spawn, per-tick update, drawing and break.
#pragma once

#include "actors/actor_base.h"

constexpr int kObjectSlots = 45;
constexpr int kObjectFrameImages = 50;
constexpr int kObjectExtraImages = 4;
constexpr int kBeamHitMemory = 5;
// The big-doll piece shows 20 frames; its selector runs 0..399 (20 steps a frame).
constexpr int kDollPieceFrames = 20;
constexpr int kDollPieceSelectorSpan = 400;
// A broken charged throw or doll piece stays drawn for this many ticks.
constexpr int kBrokenObjectTail = -3;

enum ObjectKind : int {
  OBJECT_HIT = 200,           // invisible hit object of an explosion or a break
  OBJECT_BULLET = 201,
  OBJECT_BEAM = 202,
  OBJECT_ATTACK_BOX = 203,    // attack box of a player move; p1 is its sub-kind
  OBJECT_THROWN_ITEM = 204,   // the held item thrown
  OBJECT_CHARGED_THROW = 250,
  OBJECT_ITEM_PUSHER = 260,   // sensor pinned to the held item's tip
  OBJECT_DOLL_PIECE = 300,    // 300 and above: big-doll pieces
};

struct ObjectRecord : ActorBase {
  int image = -1;                             // drawn image; -1 invisible
  int frameImage[kObjectFrameImages] = {};    // bullet: six trail frames; doll piece: fifty frames
  int extraImage[kObjectExtraImages] = {};    // doll piece: the second frame set
  int spinAccum = 0;                          // doll piece: frame selector 0..399
  int orbiting = 0;                           // 1: the velocity follows a turning ellipse
  int followsItemTip = 0;                     // 1: pinned to the held item's tip
  int phase = 0;                              // random 0..24
  int hitsLeft = -1;                          // hits it may still land; -1 unlimited; 0 ends it
  int slotIndex = 0;
  double fallSpeed = 8.0;                     // vertical speed gravity eases toward
  double orbitRadiusX = 0;
  double orbitRadiusY = 0;
  double orbitTurn = 0;                       // angle added per tick
  int maxAge = 6;                             // attack box: ends when older
  double beamVelX = 0;                        // beam: its constant velocity
  double beamVelY = 0;
  int hitsFromBirth = 0;                      // 1: collides from age 0, otherwise from age 9
  int tumbling = 0;                           // doll piece near the ground: rolls and bounces
  int armed = 0;                              // hit object: -1 at spawn, 1 the tick it hurts, 2 after
  int kind = 1;
  int subKind = 0;                            // p1 of the spawn: an attack box's sub-kind
  int lifetime = 600;                         // ticks left; -1 unlimited; at 0 it breaks
  int direction = 1;                          // attack box: sign of its spawn vx
  int recoilCap = 25;                         // attack box: cap of the player's recoil
  int noPush = 0;                             // 1: no velocity exchange with what it touches
  int subType = 0;                            // bullet: 1 heavy
  int outlivesMove = 0;                       // attack box: 1 = survives the player's next move
  int playerAttack = 0;                       // 1: two such objects never collide
  int beamHitList[kBeamHitMemory] = {-1, -1, -1, -1, -1};  // beam: slots of its last five hits
  int beamHitCount = 0;                       // beam: next write position
};

extern ObjectRecord gObjectTable[kObjectSlots];

// 0 after every attack-box spawn, 1 after a move start that ends the boxes of
// earlier moves; while non-zero the update removes boxes that do not outlive it.
extern int gPlayerMoveSerial;
// The held item's tip, which the pusher sensor is pinned to; the sword state
// sets gItemTipLink every tick it runs and the sensor clears it, so the sensor
// ends on the first tick the state no longer runs. gItemObjectDone tells the
// state that the sensor was pushed.
extern int gItemTipX, gItemTipY;
extern int gItemTipLink;
extern int gItemObjectDone;

void ConstructObject(ObjectRecord& object);
// imageW, imageH = the size of image (each at least 2); size = imageH / 2.
void SetObjectImageSize(ObjectRecord& object);
// Brings a free slot to life as an object of kind; 1 when it filled the
// slot, 0 (nothing changed) when the slot is busy. p1 is the sub-kind, p2 the variant.
int SpawnObject(ObjectRecord& object, int kind, int slot, int p1, int p2, int facing, double x, double y, double vx,
                double vy);
void UpdateObject(ObjectRecord& object);
void DrawObject(ObjectRecord& object);
void BreakObject(ObjectRecord& object);

// The image DrawObject shows for the object this tick (before the bullet's
// flicker), -1 for none.
int ObjectDrawImage(const ObjectRecord& object);
