// Actor spawn: the common start of every actor, the enemies of the body art,
// the thrown big doll and the eye seed, the pickups, the placement far from
// the view and the finish that sizes the body and attaches its HP gauge.
#include "actors/actor_spawn.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_art.h"
#include "core/image_table.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/player_object.h"
#include "world/dolls.h"
#include "world/round_world.h"
#include "world/talk_balloons.h"
#include "world/stage_popups.h"

int gSlotFishCount = 0;

namespace {

// Kind-table shorthands.
constexpr int kVBoss = kVariantBoss;
constexpr int kVWhenPlaced = kVariantWhenPlaced;

}  // namespace

const EnemyKindRow kEnemyKindTable[kEnemyKinds] = {
    /* 0 */ {.pattern = 20, .hp = 100, .score = 50, .parts = {1, 2}, .drop = 3, .marker = 16},
    /* 1 */ {.pattern = 21, .hp = 50, .score = 25, .parts = {3, 4}, .drop = 3, .marker = 12, .variant = kVWhenPlaced},
    /* 2 */ {.pattern = 22, .hp = 20, .score = 10, .parts = {5, 6}, .drop = 2, .marker = 9},
    /* 3 */ {.pattern = 23, .hp = 20, .score = 10, .parts = {5, 8}, .drop = 2, .marker = 9},
    /* 4 */ {.pattern = 24, .hp = 30, .score = 15, .parts = {5, 7}, .drop = 2, .marker = 10},
    /* 5 */ {.pattern = 25, .hp = 8, .score = 5, .parts = {9}, .drop = 1, .layer = 1, .pieces = 2, .aimed = 1},
    /* 6 */
    {.pattern = 26, .hp = 1, .gauge = 0, .layer = 1, .pieces = 0, .blast = 10, .aimed = 1, .decals = 0},
    /* 7 */
    {.pattern = 27, .hp = 8, .score = 6, .parts = {5}, .drop = 1, .layer = 1, .pieces = 2, .aimed = 1, .edge = 1},
    /* 8 */
    {.pattern = 28, .hp = 600, .score = 350, .parts = {19}, .drop = 5, .marker = 26, .clearance = 150, .boss = 1,
     .edge = 1, .variant = kVBoss, .gaugeSlot = 1, .voiceSet = 1},
    /* 9 */
    {.pattern = 29, .hp = 17, .score = 10, .parts = {5}, .drop = 1, .marker = 8, .layer = 1, .pieces = 2,
     .clearance = 50, .edge = 1, .frameSpeed = -0.3},
    /* 10 */
    {.pattern = 30, .hp = 750, .score = 350, .parts = {19, 10}, .drop = 5, .marker = 27, .clearance = 150, .boss = 1,
     .variant = kVBoss, .gaugeSlot = 4, .voiceSet = 1},
    /* 11 */
    {.pattern = 31, .hp = 750, .score = 350, .parts = {19, 11}, .drop = 5, .marker = 27, .clearance = 200, .boss = 1,
     .landFriction = 0, .variant = kVBoss, .gaugeSlot = 3, .voiceSet = 1, .frameSpeed = 0.15},
    /* 12 */
    {.pattern = 32, .hp = 1250, .score = 500, .parts = {14, 12, 13, 15}, .drop = 5, .marker = 28, .clearance = 260,
     .boss = 1, .edge = 1, .variant = kVBoss, .gaugeSlot = 5, .voiceSet = 1},
    /* 13 */
    {.pattern = 33, .hp = 20, .score = 5, .parts = {5}, .drop = 1, .layer = 1, .pieces = 2, .aimed = 1, .edge = 1,
     .variant = kVariantSpawnValue, .shape = 2},
    /* 14 */
    {.pattern = 34, .hp = 450, .score = 350, .parts = {1}, .drop = 5, .marker = 22, .boss = 1, .edge = 1,
     .mapHidden = 1, .variant = kVBoss, .gaugeSlot = 2, .voiceSet = 2, .shape = 2},
    /* 15 */
    {.pattern = 35, .hp = 350, .score = 350, .parts = {1, 0, 16}, .drop = 4, .marker = 15, .boss = 1, .edge = 1,
     .variant = kVBoss, .gaugeSlot = 6},
    /* 16 */
    {.pattern = 25, .hp = 8, .score = 5, .gauge = 0, .layer = 1, .pieces = 0, .blast = 15, .aimed = 1, .decals = 0},
    /* 17 */
    {.pattern = 38, .hp = 220, .score = 100, .parts = {19}, .drop = 4, .marker = 20, .blast = 50, .clearance = 130,
     .edge = 1, .gaugeSlot = 11, .voiceSet = 2},
    /* 18 */
    {.pattern = 39, .hp = 100, .score = 50, .parts = {17}, .marker = 14, .clearance = 100, .edge = 1},
    /* 19 */
    {.pattern = 40, .hp = 200, .score = 100, .parts = {19, 0, 18}, .drop = 4, .marker = 18, .clearance = 130,
     .edge = 1, .gaugeSlot = 12, .voiceSet = 2},
    /* 20 */
    {.pattern = 42, .hp = 15, .score = 5, .parts = {5}, .drop = 1, .layer = 1, .pieces = 2, .aimed = 1, .edge = 1,
     .shape = 2},
    /* 21 */
    {.pattern = 27, .hp = 9, .score = 8, .parts = {3}, .drop = 1, .layer = 1, .pieces = 2, .blast = 18, .aimed = 1,
     .edge = 1},
    /* 22 */
    {.pattern = 27, .hp = 9, .score = 8, .parts = {5}, .drop = 1, .layer = 1, .pieces = 2, .blast = 8, .aimed = 1,
     .edge = 1},
    /* 23 */
    {.pattern = 43, .hp = 250, .score = 100, .parts = {19}, .marker = 21, .clearance = 200, .edge = 1,
     .variant = kVariantRandom, .gaugeSlot = 14, .voiceSet = 2},
    /* 24 */
    {.pattern = 44, .hp = 300, .score = 120, .parts = {19, 20}, .drop = 4, .marker = 23, .clearance = 200,
     .gaugeSlot = 13, .voiceSet = 2, .frameSpeed = -0.12},
    /* 25 */
    {.pattern = 45, .hp = 8, .score = 5, .parts = {3}, .drop = 1, .layer = 1, .pieces = 1, .blast = 14,
     .clearance = 10, .aimed = 1, .edge = 1},
    /* 26 */
    {.pattern = 21, .hp = 150, .score = 80, .parts = {1, 21}, .drop = 4, .marker = 16, .variant = kVWhenPlaced},
    /* 27 */
    {.pattern = 46, .hp = 90, .score = 50, .parts = {5}, .marker = 14, .clearance = 100, .edge = 1, .mapHidden = 1},
    /* 28 */
    {.pattern = 47, .hp = 35, .score = 25, .parts = {22, 23}, .drop = 2, .marker = 8, .layer = 1, .pieces = 2,
     .clearance = 70, .edge = 1, .frameSpeed = -0.1, .landDamage = 0.2},
    /* 29 */
    {.pattern = 48, .hp = 80, .score = 50, .parts = {22, 23}, .drop = 3, .marker = 8, .layer = 3, .pieces = 2,
     .clearance = 70, .edge = 1, .frameSpeed = -0.1, .landDamage = 0.2},
    /* 30 */
    {.pattern = 49, .hp = 80, .score = 200, .parts = {22, 23}, .drop = 3, .marker = 8, .layer = 3, .pieces = 2,
     .clearance = 70, .edge = 1, .frameSpeed = -0.1, .landDamage = 0.2},
    /* 31 */
    {.pattern = 50, .hp = 60, .score = 25, .parts = {22, 23}, .drop = 3, .marker = 8, .layer = 3, .pieces = 2,
     .clearance = 70, .edge = 1, .frameSpeed = -0.1, .landDamage = 0.2},
    /* 32 */
    {.pattern = 51, .hp = 150, .score = 100, .parts = {0, 0, 24, 25}, .drop = 4, .marker = 18, .clearance = 130,
     .edge = 1, .gaugeSlot = 12, .voiceSet = 2},
    /* 33 */
    {.pattern = 52, .hp = 15, .score = 15, .parts = {5}, .drop = 1, .marker = 13, .layer = 1, .pieces = 2,
     .clearance = 105, .patternFlag = 1, .landFriction = 0, .landDamage = 0.2},
    /* 34 */
    {.pattern = 52, .hp = 20, .score = 25, .parts = {5}, .drop = 1, .marker = 13, .layer = 1, .clearance = 110,
     .mapHidden = 1, .patternFlag = 1, .landFriction = 0, .landDamage = 0.2},
};

namespace {

constexpr int kDecalSizeGroup = 55;
constexpr int kCapsuleGroup = 19;
constexpr int kCapsuleIndex = 46;
constexpr int kBonusGroup = 25;
constexpr int kCoinGroup = 38;
constexpr int kBigDollKind = 150;
constexpr int kEyeSeedKind = 151;
constexpr int kFoodFirst = 210;
constexpr int kFoodLast = 218;
constexpr int kEdgeInset = 1000;          // edge spawns stop this short of the point opposite the view
constexpr int kPatternFromAhead = 52;     // kinds 33 and 34 come from this far ahead of the player
constexpr double kAheadDistance = 5000.0;
constexpr int kSmallestImage = 2;
constexpr double kScaleMin = 1.33;
constexpr double kScaleMax = 4.0;
constexpr int kSizeClassMax = 3;
constexpr int kMarkerMin = 3;

int RandomSign() { return GetRand(1) == 0 ? -1 : 1; }

int Width(int image) {
  int w = 0;
  int h = 0;
  GetGraphSize(image, &w, &h);
  return w;
}

// imageW, imageH, size and mass from the first animation image.
void SizeFromFirstFrame(ActorRecord& actor) {
  int w = 0;
  int h = 0;
  GetGraphSize(actor.frameImage[0], &w, &h);
  actor.imageW = std::max(w, kSmallestImage);
  actor.imageH = std::max(h, kSmallestImage);
  actor.size = actor.imageH / 2;
  actor.mass = actor.size / 15 + 1;
}

void CommonStart(ActorRecord& actor, int kind, int slot, int facing, double x, double y, double vx, double vy) {
  actor.decalSize = Width(GetImage(kDecalSizeGroup, 0)) / 2;
  actor.posX = x;
  actor.posY = y;
  actor.velX = vx;
  actor.velY = vy;
  actor.angle = 0;
  actor.spin = 0;
  actor.scale = 1.0;
  actor.facing = facing == -2 ? (vx > 0 ? -1 : 1) : facing;
  actor.active = 1;
  actor.age = 0;
  actor.landTicks = 0;
  actor.bodyContactOff = 0;
  actor.drawLayer = 2;
  actor.decalCount = 0;
  actor.sizeClass = 1;
  actor.blastOnDeath = 0;
  actor.blastSize = 10;
  actor.patternFlag = 0;
  actor.isPickup = 0;
  actor.aiPattern = 200;
  actor.talkCooldown = -2;
  actor.showHpGauge = 0;
  actor.frameCount = 1;
  actor.frame = 0;
  actor.frameF = 0;
  actor.frameSpeed = 0;
  actor.partAnimTimer = 0;
  actor.auxTimer = 0;
  actor.startVelX = 0;
  actor.startVelY = 0;
  actor.drawAngle = 0;
  actor.touchedPlayer = 0;
  actor.slotIndex = slot;
  actor.kind = kind;
  for (int& line : actor.talkLine) line = -1;
  ResetActorFields(actor);
  actor.randomTrait = GetRand(10);
  // The animation and piece images of the slot's last actor must not show
  // through where the new kind has fewer.
  for (int& image : actor.frameImage) image = 0;
  for (int& image : actor.pieceImage) image = 0;
  MarkActorDamage(actor, 0, 0, DECAL_FREE);
}

int VariantFor(int code, int p1, bool placed) {
  switch (code) {
    case kVariantBoss: return -1;
    case kVariantSpawnValue: return p1;
    case kVariantRandom: return GetRand(1);
    case kVariantWhenPlaced: return placed ? -1 : 0;
    default: return 0;
  }
}

void SetUpBodyArtEnemy(ActorRecord& actor, int kind, int p1, bool placed) {
  actor.frameCount = GetUserThingImages(THING_LAST_FRAME, kind, 0);
  actor.decalsOn = 1;
  if (!placed) actor.facing = RandomSign();
  actor.nameImage = GetActorNameLabel(kind);
  actor.nameImageWidth = actor.nameImage != -1 ? Width(actor.nameImage) : 0;
  actor.baseImage = GetUserThingImages(THING_FRAME, kind, 0);
  // Frames 1..n animate the body; nothing is asked past the thing's last frame.
  for (int v = 1; v <= kActorPieceImages; ++v) {
    actor.frameImage[v - 1] = v <= actor.frameCount ? GetUserThingImages(THING_FRAME + v, kind, 0) : 0;
    actor.pieceImage[v - 1] = GetUserThingImages(THING_FRAME, kind, v);
  }
  {
    const EnemyKindRow& row = kEnemyKindTable[kind];
    actor.aiPattern = row.pattern;
    actor.hp = row.hp;
    actor.scoreValue = row.score;
    for (int i = 0; i < kActorParts; ++i) actor.partId[i] = row.parts[i];
    actor.dropTable = row.drop;
    actor.showHpGauge = row.gauge;
    actor.markerSize = row.marker;
    actor.drawLayer = row.layer;
    actor.pieceCount = row.pieces;
    actor.blastSize = row.blast;
    actor.groundClearance = row.clearance;
    actor.isBoss = row.boss;
    actor.edgeSpawn = row.edge;
    actor.mapHidden = row.mapHidden;
    actor.decalsOn = row.decals;
    actor.patternFlag = row.patternFlag;
    actor.landFriction = row.landFriction;
    actor.variant = VariantFor(row.variant, p1, placed);
    actor.gaugeSlot = row.gaugeSlot;
    actor.voiceSet = row.voiceSet;
    actor.shapeKind = row.shape;
    actor.frameSpeed = row.frameSpeed;
    actor.landDamageFactor = row.landDamage;
    switch (kind) {
      case 6:
        actor.startVelX = actor.velX / 2;
        actor.startVelY = actor.velY / 2;
        break;
      case 14: actor.cooldown = -120 - GetRand(120); break;
      case 18:
        for (int i = 0; i < kActorSubParts; ++i) {
          actor.subPartState[i] = -1;
          actor.subPartTimer[i] = GetRand(50);
        }
        gSlotFishCount += 1;
        break;
      case 25: actor.spin = 36.0; break;
      case 29: actor.angle = 2.0 - 0.4 * actor.randomTrait; break;
      default: break;
    }
  }
  // The small enemies that arrive with a scene of their own speak its lines.
  const bool flaggedSet = placed && (kind == 0 || kind == 2 || kind == 4);
  PickEnemyTalkLines(flaggedSet ? -2 : kind, actor.talkLine);
  actor.maxHp = actor.hp;
  SizeFromFirstFrame(actor);
  MarkActorDamage(actor, 0, 0, DECAL_MAKE);
  if (actor.edgeSpawn != 0 && !placed) actor.facing = 1;
  if (kEnemyKindTable[kind].aimed != 0) actor.angle = GetActorHeading(actor);
}

void SetUpDollOrSeed(ActorRecord& actor, int kind) {
  actor.nameImage = GetActorNameLabel(kind);
  actor.nameImageWidth = actor.nameImage != -1 ? Width(actor.nameImage) : 0;
  if (kind == kBigDollKind) {
    actor.frameCount = 20;
    for (int i = 0; i < 20; ++i) actor.frameImage[i] = GetBigDollFrame(0, i, 0);
    actor.decalsOn = 1;
    actor.aiPattern = 37;
    actor.hp = 20;
    actor.groundClearance = 60;
    actor.frameSpeed = -0.1;
    actor.spin = -(14 + GetRand(2)) * actor.facing;
  } else {
    actor.frameCount = 3;
    for (int i = 0; i < 3; ++i) actor.frameImage[i] = GetFishEyeImage(5, i);
    actor.decalsOn = 0;
    actor.randomTrait = 4 + GetRand(5);
    actor.aiPattern = 41;
    actor.hp = 8;
  }
  actor.pieceCount = 0;
  actor.scoreValue = 0;
  actor.markerSize = 7;
  actor.maxHp = actor.hp;
  SizeFromFirstFrame(actor);
}

bool IsDefinedPickup(int kind) {
  return kind == ACTOR_PIECE || (kind >= kFoodFirst && kind <= ACTOR_BONUS) ||
         (kind >= ACTOR_COIN_1 && kind <= ACTOR_COIN_500);
}

// The food value a food kind gives, from its picture's size and its kind.
int FoodValueOf(int kind, int size) {
  switch (kind) {
    case 210: return 9;
    case 211: return 6;
    case 212: return 5;
    case 213: return 4;
    case 214: return 12;
    default: return std::clamp(size / 15, 1, 10);
  }
}

struct BonusValues {
  int food;
  int power;
  int hp;
};
constexpr BonusValues kBonusValues[5] = {{25, 90, 20}, {100, 10, 5}, {20, 100, 20}, {5, 30, 10}, {5, 70, 35}};
constexpr int kCoinValues[6] = {1, 5, 10, 50, 100, 500};
constexpr int kCoinSounds[6] = {71, 71, 72, 72, 72, 73};

void SetUpPickup(ActorRecord& actor, int kind, int p1) {
  actor.isPickup = 1;
  actor.hp = 0;
  actor.maxHp = 0;
  actor.aiPattern = 200;
  actor.dying = 1;
  actor.mapHidden = 1;
  actor.expireAge = 350 + GetRand(100);
  double spin = 0.3 + 0.1 * GetRand(10);
  if (kind == ACTOR_PIECE) {
    actor.frameImage[0] = p1;
    actor.drawLayer = 2;
    actor.decalsOn = 1;
    actor.expireAge = 100 + GetRand(30);
    actor.auxTimer = 20 + GetRand(60);
  } else if (kind >= kFoodFirst && kind <= kFoodLast) {
    for (int i = 0; i < 4; ++i) actor.frameImage[i] = GetFoodImage(kind - kFoodFirst, i);
    actor.frameCount = 4;
    actor.drawLayer = 3;
    actor.decalsOn = 1;
    actor.auxTimer = 20 + GetRand(60);
  } else if (kind == ACTOR_CAPSULE) {
    actor.frameImage[0] = GetImage(kCapsuleGroup, kCapsuleIndex);
    actor.drawLayer = 3;
    actor.decalsOn = 0;
    actor.auxTimer = 20 + GetRand(60);
    actor.foodValue = 5;
    actor.hpRestore = 3;
    actor.powerGain = 2;
    // Power grows when the reserve and the health are nearly full.
    if (gHealReserve + 5 >= gHealReserveMax) actor.powerGain = gHealReserve - gHealReserveMax + 7;
    if (gPlayer.hp + 3 >= gPlayer.maxHp) actor.powerGain += gPlayer.hp - gPlayer.maxHp + 3;
  } else if (kind == ACTOR_BONUS) {
    const int v = p1 >= 4 ? 4 : GetRand(3);
    actor.frameImage[0] = GetImage(kBonusGroup, v);
    actor.drawLayer = 1;
    actor.decalsOn = 0;
    spin = 0.3 + 0.03 * GetRand(10);
    actor.foodValue = kBonusValues[v].food;
    actor.powerGain = kBonusValues[v].power;
    actor.hpRestore = kBonusValues[v].hp;
  } else {
    const int c = kind - ACTOR_COIN_1;
    actor.frameImage[0] = GetImage(kCoinGroup, c);
    actor.drawLayer = 3;
    actor.decalsOn = 0;
    spin = 0.3 + 0.03 * GetRand(10);
    actor.isCoin = 1;
    actor.coinValue = kCoinValues[c];
    actor.soundId = kCoinSounds[c];
    actor.landSound = kCoinSounds[c];
  }
  SizeFromFirstFrame(actor);
  if (kind == ACTOR_PIECE) actor.foodValue = std::clamp(actor.size / 35, 0, 8);
  if (kind >= kFoodFirst && kind <= kFoodLast) actor.foodValue = FoodValueOf(kind, actor.size);
  actor.spin = GetRand(1) == 0 ? -spin : spin;
}

void Place(ActorRecord& actor) {
  actor.posY = GetRand(gGroundY / 2) - 50;
  if (actor.edgeSpawn != 0) {
    actor.posX = GetRand(1) == 0 ? gCameraX + gWorldHalfWidth - kEdgeInset : gCameraX - gWorldHalfWidth + kEdgeInset;
  } else if (actor.aiPattern == kPatternFromAhead) {
    actor.posX = actor.facing == 1 ? gPlayerX + kAheadDistance : gPlayerX - kAheadDistance;
  } else {
    actor.posX = gCameraX + gWorldHalfWidth;
  }
}

void Finish(ActorRecord& actor) {
  actor.wanderDir = RandomSign();
  double scale = actor.imageW / 170.0 + 0.9;
  if (actor.isPickup != 0 && actor.decalsOn != 0) scale *= 1.33;
  actor.scale = std::clamp(scale, kScaleMin, kScaleMax);
  actor.sizeClass = std::min(int(actor.scale), kSizeClassMax);
  actor.markerSize = std::max(actor.markerSize, kMarkerMin);
  if (actor.showHpGauge != 0) {
    const int height = actor.size >= 100 ? int(actor.size * 0.5 + 20) : int(actor.size * 0.65 + 20);
    ControlHpGaugePopups(HP_GAUGES_REGISTER, &actor.hp, &actor.posX, &actor.posY, height, actor.maxHp, actor.nameImage,
                         actor.nameImageWidth / 2);
  }
  UpdateActorRelativeToPlayer(actor);
}

}  // namespace

int SpawnActor(ActorRecord& actor, int kind, int slot, int p1, int facing, double x, double y, double vx, double vy) {
  if (actor.active != 0) return 0;
  const bool placed = kind >= kPlacedKindOffset;
  if (placed) kind -= kPlacedKindOffset;
  CommonStart(actor, kind, slot, facing, x, y, vx, vy);
  if (kind >= 0 && kind < kEnemyKinds) {
    SetUpBodyArtEnemy(actor, kind, p1, placed);
  } else if (kind == kBigDollKind || kind == kEyeSeedKind) {
    SetUpDollOrSeed(actor, kind);
  } else if (IsDefinedPickup(kind)) {
    SetUpPickup(actor, kind, p1);
  }
  if (!placed && !IsDefinedPickup(kind)) Place(actor);
  Finish(actor);
  return 1;
}
