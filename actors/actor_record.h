// The actor record and the fixed actor table: every enemy and every pickup on
// the stage lives in one of 72 slots that never move for the whole run (HP
// gauges, talk balloons and the effects keep pointers into them), with the
// draw layer of each slot beside it.
#pragma once

#include "actors/actor_base.h"
#include "core/actor_kinds.h"

constexpr int kActorSlots = 72;
// Enemies and every other non-pickup kind use slots 0..30, pickups 31..71.
// Ordinary spawns stop two slots short of each range's end; the last two
// slots of each range are kept for spawns that must not fail.
constexpr int kEnemySlotFirst = 0;
constexpr int kEnemySlotLast = 30;
constexpr int kEnemySlotLastOrdinary = 28;
constexpr int kPickupSlotFirst = 31;
constexpr int kPickupSlotLast = 71;
constexpr int kPickupSlotLastOrdinary = 69;

constexpr int kActorFrameImages = 50;
constexpr int kActorPieceImages = 10;
constexpr int kActorTalkLines = 8;
constexpr int kActorSubParts = 3;

// Draw layers, drawn back to front.
constexpr int kActorLayerFirst = 1;
constexpr int kActorLayerLast = 4;

// An actor's art faces left: facing +1 looks toward smaller x, -1 toward
// larger x (drawn mirrored), so dxFacing > 0 means the player is in front.
struct ActorRecord : ActorBase {
  double drawScale = 0;  // projected scale times scaleFactor, written by the draw
  double drawAngle = 0;  // projected rotation plus drawAngleOffset
  double screenX = 0;    // projected screen point of the current draw
  double screenY = 0;
  int frameImage[kActorFrameImages] = {};  // animation images; the one shown is frameImage[frame / 2]
  int pieceImage[kActorPieceImages] = {};  // pieces the enemy breaks into; 0..2 fly out at death
  int frameCount = 0;                      // animation images in use
  int markerSize = 5;                      // half size of the mini-map marker (at least 3)
  int landSound = -1;                      // -1: a landing thud by impact; >= 0: the actor's own sound
  int groundHit = 0;                       // 1 when the ground bounce of this tick touched
  int partWork = 0;                        // work value of the part drawing
  int talkLine[kActorTalkLines] = {};      // talk-balloon lines, -1 = none or used
  int talkCooldown = 1;                    // a balloon may start only at >= 1
  int talkTrigger = 0;                     // set by a pattern to release talkLine[7]
  int dropTable = 0;                       // coin drop table 1..5 at death, 0 none
  int voiceSet = 0;                        // balloon voice: 0 common, 1 and 2 boss sets
  int sinkCounter = 0;                     // from 1 on a pickup sinks through the ground
  int landFriction = 1;                    // 1: a landing also slows velX
  double phase = 0;                        // AI timer
  double phase2 = 0;                       // second AI timer; negative = cooldown
  int frame = 0;                           // animation counter, wraps at 2 x frameCount
  int partAnimTimer = 0;
  int auxTimer = 0;           // pickups: age of the next juice burst; enemies: part state
  int invulnerableTicks = 0;  // damage immunity that the patterns and parts honour
  int patternStep = 0;
  int patternWork2 = 0;
  int patternWork3 = 0;
  int subPartState[kActorSubParts] = {-1, -1, -1};
  int subPartTimer[kActorSubParts] = {};
  double frameF = 0;      // fractional animation position when frameSpeed != 0
  double frameSpeed = 0;  // animation advance per unit of velX (0 = a step per tick)
  int patternFlag = 0;
  int slotIndex = 0;       // the actor's own slot
  int dying = 0;           // 1 once dead (enemies) or from birth (pickups)
  int wanderDir = 1;       // +1 or -1
  int scoreValue = 0;      // score at death; also picks the crowd reaction
  int expireAge = 0;       // pickups: age at which they start to sink; 0 never
  int sizeClass = 0;       // trunc(scale), at most 3; picks explosion sounds
  int blastOnDeath = 0;    // 1: the death leaves a hit object of blastSize
  int randomTrait = 0;     // 0..10; shortens the talk range
  int variant = 0;         // kind-specific variant
  int cooldown = 0;        // AI cooldown
  int showHpGauge = 1;     // 1: an HP gauge pop-up is attached at spawn
  int blastSize = -1;      // damage of the death blast
  int pieceCount = 3;      // pieces thrown at death: 3 all, 2 or 1 a random one, 0 none
  int mapHidden = 0;       // 1: marker only while the player focuses and hp > 0
  int edgeSpawn = 0;       // 1: placed far from the view at spawn
  double scaleFactor = 1.0;      // shrinks while a collected pickup vanishes
  double tilt = 0;               // extra rotation of the drawn body
  double partSwing = 0;
  double partSwing2 = 0;
  double partSwing3 = 0;
  double homingSpeed = 1.0;      // speed of a collected pickup toward the head
  double drawOffsetX = 0;        // cleared at the start of every update
  double drawOffsetY = 0;
  double drawAngleOffset = 0;
  double landDamageFactor = 1.0; // self-damage per unit of landing speed
  int partId[kActorParts] = {};  // part ids 1..25 (front, back, two extra), 0 none
  int isBoss = 0;
  int noActorCollision = 0;      // 1: left out of the actor-actor test
  int kind = 1;
  int aiPattern = 1;             // 20..52, 200 for pickups
  int touchedPlayer = 0;         // 1 when it touched the player this tick
  int collected = 0;             // 1 once the player took the pickup
  int isPickup = 1;
  int foodValue = 0;             // heal reserve given on collection
  int groundClearance = -1;      // > 0: bounces at this height; -1: lands at half its size
  int coinValue = 0;             // carried coins given on collection
  int isCoin = 0;
  int hpRestore = 0;             // hit points given on collection
  int gaugeSlot = -1;            // index into the boss HP slots, -1 none
  int powerGain = 3;             // power gauge given on collection
  double scale = 1.0;            // body scale 1.33 .. 4.0
  double startVelX = 0;
  double startVelY = 0;
  int lastBeamHitAge = 0;        // age at the last beam hit
};

// The actor table and the draw layer of each slot (1..4), both at fixed
// addresses for the whole run.
extern ActorRecord gActorTable[kActorSlots];
extern int gActorLayer[kActorSlots];

// The fields every actor starts with, whether the table is being built or a
// kind is spawned into a slot (draws the actor's animation phase from the dice).
void ResetActorFields(ActorRecord& actor);
// Brings a record to its constructed state: the common block's defaults,
// then the actor's own.
void ConstructActor(ActorRecord& actor);
// The direction the actor's nose points when it flies along its velocity
// (radians; 0 at rest).
double GetActorHeading(const ActorRecord& actor);
