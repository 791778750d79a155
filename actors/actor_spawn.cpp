// Actor spawn: the common start of every actor, the enemies of the body art,
// the thrown big doll and the thrown piece, the pickups, the placement far from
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

// Raised by one for each ACTOR_SLOT_FISH that SetUpBodyArtEnemy prepares; no spawn code lowers it.
int gSlotFishCount = 0;

namespace {

constexpr int kDecalSizeGroup = 55;
constexpr int kCapsuleGroup = 19;
constexpr int kCapsuleIndex = 46;
constexpr int kBonusGroup = 25;
constexpr int kCoinGroup = 38;
constexpr int kEdgeInset = 1000;          // edge spawns stop this short of the point opposite the view
constexpr double kAheadDistance = 5000.0;
constexpr int kSmallestImage = 2;
constexpr double kScaleMin = 1.33;
constexpr double kScaleMax = 4.0;
constexpr int kSizeClassMax = 3;
constexpr int kMarkerMin = 3;

// GetRand(1) gives 0 or 1, so both signs are equally likely.
int RandomSign() { return GetRand(1) == 0 ? -1 : 1; }

int Width(int image) {
  int w = 0;
  int h = 0;
  GetGraphSize(image, &w, &h);
  return w;
}

// imageW, imageH, size and mass from the first animation image.
void SizeFromFirstFrame(ActorRecord& actor) {
  // Both start at zero, so the floor of kSmallestImage below also covers a size that was never
  // filled in.
  int w = 0;
  int h = 0;
  GetGraphSize(actor.frameImage[0], &w, &h);
  actor.imageW = std::max(w, kSmallestImage);
  actor.imageH = std::max(h, kSmallestImage);
  actor.size = actor.imageH / 2;
  // Integer division steps the mass once per 15 units of size: an image 100 high gives size 50 and
  // mass 50 / 15 + 1 = 4. The floor of 2 on the height keeps size and mass at 1 or more.
  actor.mass = actor.size / 15 + 1;
}

// Puts the slot into a neutral state, wiping what its last actor left, before one of the set-up
// routines writes the values of the kind. Hit points are not set here; the set-up routines do
// that.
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
  actor.aiPattern = PATTERN_NONE;
  // Talk counts this up to 1 before it tries any line, so a new actor stays silent for its first
  // three updates.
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
  // All lines start as absent. Only SetUpBodyArtEnemy fills them, so dolls, thrown pieces and
  // pickups have nothing to say.
  for (int& line : actor.talkLine) line = -1;
  ResetActorFields(actor);
  // Drawn before the kind's set-up because ACTOR_PACK_HOPPER derives its angle from it. Talk also
  // uses it to shorten the range of the first line.
  actor.randomTrait = GetRand(10);
  // The animation and piece images of the slot's last actor must not show
  // through where the new kind has fewer.
  for (int& image : actor.frameImage) image = 0;
  for (int& image : actor.pieceImage) image = 0;
  MarkActorDamage(actor, 0, 0, DECAL_FREE);
}

// Turns the table's variant code into a value. With VARIANT_WHEN_PLACED the same kind gets -1 at a
// fixed point and 0 when the spawn chooses the place; p1 matters only for VARIANT_SPAWN_VALUE.
int VariantFor(KindVariant code, int p1, bool placed) {
  switch (code) {
    case VARIANT_BOSS: return -1;
    case VARIANT_SPAWN_VALUE: return p1;
    case VARIANT_RANDOM: return GetRand(1);
    case VARIANT_WHEN_PLACED: return placed ? -1 : 0;
    default: return 0;
  }
}

// The body art and the row of the kind (core/actor_kinds.h), then what a few
// kinds set for themselves.
void SetUpBodyArtEnemy(ActorRecord& actor, int kind, int p1, bool placed) {
  actor.frameCount = GetUserThingImages(THING_LAST_FRAME, kind, 0);
  actor.decalsOn = 1;
  // Without a fixed point, the facing CommonStart worked out from the caller's arguments is
  // replaced by a random one.
  if (!placed) actor.facing = RandomSign();
  actor.nameImage = GetActorNameLabel(kind);
  actor.nameImageWidth = actor.nameImage != -1 ? Width(actor.nameImage) : 0;
  actor.baseImage = GetUserThingImages(THING_FRAME, kind, 0);
  // Frames 1..n animate the body; nothing is asked past the thing's last frame.
  for (int v = 1; v <= kActorPieceImages; ++v) {
    // Index v - 1 holds frame v, because THING_FRAME itself is the still base image. Slots beyond
    // frameCount get 0.
    actor.frameImage[v - 1] = v <= actor.frameCount ? GetUserThingImages(THING_FRAME + v, kind, 0) : 0;
    // ThrowPiece hands entries 0 to 2 to the flying pieces as their picture.
    actor.pieceImage[v - 1] = GetUserThingImages(THING_FRAME, kind, v);
  }
  {
    // The kind indexes the table directly, so the rows must stay in the order of the kind numbers.
    // These assignments follow CommonStart on purpose: they replace the defaults that
    // ResetActorFields wrote.
    const ActorKindInfo& row = kActorKinds[kind];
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
    // Runs after the row is copied, so a kind can build on or override its table values.
    switch (kind) {
      case ACTOR_SHOT:
        actor.startVelX = actor.velX / 2;
        actor.startVelY = actor.velY / 2;
        break;
      // Starts the cooldown between -240 and -120, so the length of the first wait varies.
      case ACTOR_DASHING_BITER_BOSS: actor.cooldown = -120 - GetRand(120); break;
      case ACTOR_SLOT_FISH:
        for (int i = 0; i < kActorSubParts; ++i) {
          // ResetActorFields leaves the sub-parts alone, so they are restored here; each timer
          // starts between 0 and 50, which keeps the three out of step.
          actor.subPartState[i] = -1;
          actor.subPartTimer[i] = GetRand(50);
        }
        gSlotFishCount += 1;
        break;
      case ACTOR_LOBBED_SHOT: actor.spin = 36.0; break;
      // Spreads the starting angle evenly over the trait: 0 gives 2.0, 5 gives 0.0 and 10 gives
      // -2.0 radians.
      case ACTOR_PACK_HOPPER: actor.angle = 2.0 - 0.4 * actor.randomTrait; break;
      default: break;
    }
  }
  // The small enemies that arrive with a scene of their own speak its lines.
  const bool flaggedSet = placed && (kind == ACTOR_GUNNER || kind == ACTOR_SHOOTER || kind == ACTOR_DOUBLE_SHOOTER);
  PickEnemyTalkLines(flaggedSet ? -2 : kind, actor.talkLine);
  // Taken after the row's hit points are in place; the talk thresholds and the HP gauge measure
  // against it.
  actor.maxHp = actor.hp;
  SizeFromFirstFrame(actor);
  MarkActorDamage(actor, 0, 0, DECAL_MAKE);
  // Replaces the random facing from above, and has to come before the heading is computed, since
  // GetActorHeading depends on facing.
  if (actor.edgeSpawn != 0 && !placed) actor.facing = 1;
  if (kActorKinds[kind].aimed != 0) actor.angle = GetActorHeading(actor);
}

// Sets up the two thrown kinds, which have no row in the kind table. Any kind other than
// ACTOR_BIG_DOLL takes the second branch, so the caller must have checked the kind.
void SetUpDollOrSeed(ActorRecord& actor, int kind) {
  actor.nameImage = GetActorNameLabel(kind);
  actor.nameImageWidth = actor.nameImage != -1 ? Width(actor.nameImage) : 0;
  if (kind == ACTOR_BIG_DOLL) {
    actor.frameCount = 20;
    for (int i = 0; i < 20; ++i) actor.frameImage[i] = GetBigDollFrame(0, i, 0);
    actor.decalsOn = 1;
    actor.aiPattern = PATTERN_THROWN_DOLL;
    actor.hp = 20;
    actor.groundClearance = 60;
    // Negative, so Animate steps the frames backward while the doll moves the way it faces.
    actor.frameSpeed = -0.1;
    // Between 14 and 16, with the sign opposite to facing, so a mirrored doll turns the other way.
    actor.spin = -(14 + GetRand(2)) * actor.facing;
  } else {
    actor.frameCount = 3;
    for (int i = 0; i < 3; ++i) actor.frameImage[i] = GetFishEyeImage(5, i);
    actor.decalsOn = 0;
    // Overrides the general 0 to 10 draw with 4 to 9.
    actor.randomTrait = 4 + GetRand(5);
    actor.aiPattern = PATTERN_THROWN_PIECE;
    actor.hp = 8;
  }
  // With no pieces to throw, ThrowPieces does nothing when one of these dies.
  actor.pieceCount = 0;
  actor.scoreValue = 0;
  actor.markerSize = 7;
  actor.maxHp = actor.hp;
  SizeFromFirstFrame(actor);
}

// Decides which kinds SetUpPickup may receive and which keep the caller's position. SetUpPickup
// treats whatever is not a piece, food, capsule or bonus as a coin and indexes the coin tables
// with it, so a wider range here needs longer tables.
bool IsDefinedPickup(int kind) {
  return kind == ACTOR_PIECE || (kind >= ACTOR_FOOD_FIRST && kind <= ACTOR_BONUS) ||
         (kind >= ACTOR_COIN_1 && kind <= ACTOR_COIN_500);
}

// The food value a food kind gives, from its picture's size and its kind.
int FoodValueOf(int kind, int size) {
  // The first five foods have fixed values; later ones go by size, so a picture of size 80 gives
  // 80 / 15 = 5, held within 1 to 10.
  switch (kind - ACTOR_FOOD_FIRST) {
    case 0: return 9;
    case 1: return 6;
    case 2: return 5;
    case 3: return 4;
    case 4: return 12;
    default: return std::clamp(size / 15, 1, 10);
  }
}

struct BonusValues {
  int food;
  int power;
  int hp;
};
// Rows match the bonus picture numbers: 0 to 3 are drawn at random, and the last is reached only
// when the caller passes p1 of 4 or more.
constexpr BonusValues kBonusValues[5] = {{25, 90, 20}, {100, 10, 5}, {20, 100, 20}, {5, 30, 10}, {5, 70, 35}};
// Indexed by kind - ACTOR_COIN_1, so the coin kinds must stay consecutive and in this order, as
// must the sounds below.
constexpr int kCoinValues[6] = {1, 5, 10, 50, 100, 500};
constexpr int kCoinSounds[6] = {71, 71, 72, 72, 72, 73};

// p1 means different things by kind: for a piece it is the image handle to show, for a bonus it
// selects the item, and otherwise it is ignored.
void SetUpPickup(ActorRecord& actor, int kind, int p1) {
  actor.isPickup = 1;
  actor.hp = 0;
  actor.maxHp = 0;
  actor.aiPattern = PATTERN_NONE;
  // Pickups count as dying from birth. UpdateActor therefore never runs UpdateLiving on them, and
  // PATTERN_NONE keeps them out of Die.
  actor.dying = 1;
  actor.mapHidden = 1;
  // Lifetime of 350 to 450 in units of age; the random part keeps pickups dropped together from
  // sinking together.
  actor.expireAge = 350 + GetRand(100);
  double spin = 0.3 + 0.1 * GetRand(10);
  if (kind == ACTOR_PIECE) {
    actor.frameImage[0] = p1;
    actor.drawLayer = 2;
    actor.decalsOn = 1;
    actor.expireAge = 100 + GetRand(30);
    // Age of the first burst while airborne, 20 to 80; UpdatePickup moves it on after each burst.
    actor.auxTimer = 20 + GetRand(60);
  } else if (kind >= ACTOR_FOOD_FIRST && kind <= ACTOR_FOOD_LAST) {
    for (int i = 0; i < 4; ++i) actor.frameImage[i] = GetFoodImage(kind - ACTOR_FOOD_FIRST, i);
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
    // Each point the player cannot take in becomes power. With the reserve 2 short of full, 3 of
    // the 5 food points are spare and power is 2 + 3 = 5; full health then adds 3 more. When both
    // are full the total is 10.
    if (gPlayer.hp + 3 >= gPlayer.maxHp) actor.powerGain += gPlayer.hp - gPlayer.maxHp + 3;
  } else if (kind == ACTOR_BONUS) {
    // GetRand(3) ends at 3, so the fifth item never comes up by chance. The reward of
    // ACTOR_STROLLER asks for it with p1 = 4.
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
  // Must follow the choice of frameImage[0] and precede the food values below, which depend on the
  // measured size.
  SizeFromFirstFrame(actor);
  // Pieces smaller than size 35 feed nothing, size 140 gives 4, and the value stops at 8.
  if (kind == ACTOR_PIECE) actor.foodValue = std::clamp(actor.size / 35, 0, 8);
  if (kind >= ACTOR_FOOD_FIRST && kind <= ACTOR_FOOD_LAST) actor.foodValue = FoodValueOf(kind, actor.size);
  actor.spin = GetRand(1) == 0 ? -spin : spin;
}

// Replaces the caller's position. It reads edgeSpawn, aiPattern and facing, so it has to run after
// the kind's set-up.
void Place(ActorRecord& actor) {
  // Gives a height from -50 down to 50 above half of gGroundY, since y grows downward.
  actor.posY = GetRand(gGroundY / 2) - 50;
  if (actor.edgeSpawn != 0) {
    actor.posX = GetRand(1) == 0 ? gCameraX + gWorldHalfWidth - kEdgeInset : gCameraX - gWorldHalfWidth + kEdgeInset;
  } else if (actor.aiPattern == PATTERN_GROUND_RUNNER) {
    // Facing +1 looks toward smaller x, so the runner starts to the right of the player and,
    // either way, faces them.
    actor.posX = actor.facing == 1 ? gPlayerX + kAheadDistance : gPlayerX - kAheadDistance;
  } else {
    actor.posX = gCameraX + gWorldHalfWidth;
  }
}

// Last step for every kind: it needs the image size, decalsOn, hit points and final position that
// the earlier steps leave.
void Finish(ActorRecord& actor) {
  actor.wanderDir = RandomSign();
  // A width of 85 gives 85 / 170 + 0.9 = 1.4; a pickup with decals gets 1.4 * 1.33, about 1.86.
  // The clamp then holds the result within the limits.
  double scale = actor.imageW / 170.0 + 0.9;
  if (actor.isPickup != 0 && actor.decalsOn != 0) scale *= 1.33;
  actor.scale = std::clamp(scale, kScaleMin, kScaleMax);
  // Truncated, so scale 2.9 is class 2; the lower scale limit guarantees at least class 1 and the
  // cap folds 4.0 into class 3.
  actor.sizeClass = std::min(int(actor.scale), kSizeClassMax);
  actor.markerSize = std::max(actor.markerSize, kMarkerMin);
  if (actor.showHpGauge != 0) {
    // Larger bodies use a smaller factor: size 60 gives 59, while size 100 gives 70.
    const int height = actor.size >= 100 ? int(actor.size * 0.5 + 20) : int(actor.size * 0.65 + 20);
    // The gauge gets the addresses of this record's hp and position, so the record must stay in
    // its slot while the gauge follows it.
    ControlHpGaugePopups(HP_GAUGES_REGISTER, &actor.hp, &actor.posX, &actor.posY, height, actor.maxHp, actor.nameImage,
                         actor.nameImageWidth / 2);
  }
  UpdateActorRelativeToPlayer(actor);
}

}  // namespace

int SpawnActor(ActorRecord& actor, int kind, int slot, int p1, int facing, double x, double y, double vx, double vy) {
  // A dead actor counts down from -2 and also reads as busy until it reaches 0.
  if (actor.active != 0) return 0;
  const bool placed = kind >= kPlacedKindOffset;
  // Has to happen before the kind is stored or tested, since the tables and range checks know only
  // plain kinds.
  if (placed) kind -= kPlacedKindOffset;
  CommonStart(actor, kind, slot, facing, x, y, vx, vy);
  if (IsEnemyKind(kind)) {
    SetUpBodyArtEnemy(actor, kind, p1, placed);
  } else if (kind == ACTOR_BIG_DOLL || kind == ACTOR_THROWN_PIECE) {
    SetUpDollOrSeed(actor, kind);
  } else if (IsDefinedPickup(kind)) {
    SetUpPickup(actor, kind, p1);
  }
  // Pickups appear where they were dropped, so they keep the caller's point even without the
  // placed offset.
  if (!placed && !IsDefinedPickup(kind)) Place(actor);
  Finish(actor);
  return 1;
}
