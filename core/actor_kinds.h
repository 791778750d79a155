// The actor kinds: the number of every kind of actor and of every behaviour
// pattern, and the one row each enemy kind of the body art is made from (its
// pattern, hit points, score, parts, drops, gauge, marker, layer and the other
// start values, and the name-text lines of its label). The spawn, the art
// loaders and the name text of the game, the data generator (which paints one
// body picture per row and checks the name text against the labels) and the
// tests all read this table, and every count of kinds is taken from it.
//
// A kind's body picture is thing `kind` of the thing list (cache folder 2000):
// the generator writes one per row, in kind order, and the game stops at
// loading, naming the first kind without one, when the list is short.
#pragma once

// Every actor kind, by the number the actor table keeps in `kind`.
enum ActorKind : int {
  // Enemies assembled from the body art: one row each in kActorKinds.
  ACTOR_GUNNER = 0,
  ACTOR_PATIENT_BITER = 1,
  ACTOR_SHOOTER = 2,
  ACTOR_BITER = 3,
  ACTOR_DOUBLE_SHOOTER = 4,
  ACTOR_SMALL_FISH_SHOT = 5,
  ACTOR_SHOT = 6,
  ACTOR_DARTER = 7,
  ACTOR_DASHING_BOSS = 8,
  ACTOR_DRIFTER = 9,
  ACTOR_BIG_BITER_BOSS = 10,
  ACTOR_JUMPING_BOSS = 11,
  ACTOR_GIANT_FLOATER = 12,
  ACTOR_LAUNCHED_BITER = 13,
  ACTOR_DASHING_BITER_BOSS = 14,
  ACTOR_FINAL_BOSS = 15,
  ACTOR_BURSTING_FISH_SHOT = 16,
  ACTOR_DROPPER = 17,
  ACTOR_SLOT_FISH = 18,
  ACTOR_PACK_LEADER = 19,
  ACTOR_DARTING_BITER = 20,
  ACTOR_SLOW_DARTER = 21,
  ACTOR_QUICK_DARTER = 22,
  ACTOR_BIG_WANDERER = 23,
  ACTOR_GUNNER_BOSS = 24,
  ACTOR_LOBBED_SHOT = 25,
  ACTOR_STRONG_BITER = 26,
  ACTOR_STROLLER = 27,
  ACTOR_HOPPER = 28,
  ACTOR_PACK_HOPPER = 29,
  ACTOR_FALLER = 30,
  ACTOR_LIGHT_FALLER = 31,
  ACTOR_SECOND_PACK_LEADER = 32,
  ACTOR_RUNNER = 33,
  ACTOR_LATE_RUNNER = 34,
  // Thrown by enemies, with pictures of their own.
  ACTOR_BIG_DOLL = 150,
  ACTOR_THROWN_PIECE = 151,
  // Pickups.
  ACTOR_PIECE = 200,
  ACTOR_FOOD_FIRST = 210,  // food kinds 210..218 show food class kind - 210
  ACTOR_FOOD_LAST = 218,
  ACTOR_CAPSULE = 219,
  ACTOR_BONUS = 220,
  ACTOR_COIN_1 = 231,
  ACTOR_COIN_5 = 232,
  ACTOR_COIN_10 = 233,
  ACTOR_COIN_50 = 234,
  ACTOR_COIN_100 = 235,
  ACTOR_COIN_500 = 236,
};

// Kinds 200..299 are pickups (pieces, food, capsule, bonus item, coins).
constexpr int kPickupKindFirst = 200;
constexpr int kPickupKindLast = 299;
// A spawn kind of this or more spawns kind - 300 exactly where it was asked.
constexpr int kPlacedKindOffset = 300;

// The spawn kind that brings `kind` exactly to the point the spawn names.
constexpr int Placed(ActorKind kind) { return kPlacedKindOffset + kind; }
// The food kind that shows food class 0..8.
constexpr int FoodKind(int foodClass) { return ACTOR_FOOD_FIRST + foodClass; }

// The behaviour patterns (an actor's `aiPattern`); 36 is not used.
enum ActorPattern : int {
  PATTERN_GUNNER = 20,
  PATTERN_PATIENT_BITER = 21,
  PATTERN_SHOOTER = 22,
  PATTERN_BITER = 23,
  PATTERN_DOUBLE_SHOOTER = 24,
  PATTERN_SMALL_FISH_SHOT = 25,
  PATTERN_SHOT = 26,
  PATTERN_DARTER = 27,
  PATTERN_DASHING_BOSS = 28,
  PATTERN_DRIFTER = 29,
  PATTERN_BIG_BITER_BOSS = 30,
  PATTERN_JUMPING_BOSS = 31,
  PATTERN_GIANT_FLOATER = 32,
  PATTERN_LAUNCHED_BITER = 33,
  PATTERN_DASHING_BITER_BOSS = 34,
  PATTERN_FINAL_BOSS = 35,
  PATTERN_THROWN_DOLL = 37,
  PATTERN_DROPPER = 38,
  PATTERN_SLOT_FISH = 39,
  PATTERN_PACK_LEADER = 40,
  PATTERN_THROWN_PIECE = 41,
  PATTERN_DARTING_BITER = 42,
  PATTERN_BIG_WANDERER = 43,
  PATTERN_GUNNER_BOSS = 44,
  PATTERN_LOBBED_SHOT = 45,
  PATTERN_STROLLER = 46,
  PATTERN_HOPPER = 47,
  PATTERN_PACK_HOPPER = 48,
  PATTERN_FALLER = 49,
  PATTERN_LIGHT_FALLER = 50,
  PATTERN_SECOND_PACK_LEADER = 51,
  PATTERN_GROUND_RUNNER = 52,
  PATTERN_NONE = 200,  // pickups: no behaviour, they fall, land and sink
};

constexpr int kActorParts = 4;  // part ids of an actor: front, back and two extra

// How a kind's `variant` starts.
enum KindVariant : int {
  VARIANT_ZERO,
  VARIANT_BOSS,         // -1: arriving from afar
  VARIANT_SPAWN_VALUE,  // the spawn's p1
  VARIANT_RANDOM,       // 0 or 1
  VARIANT_WHEN_PLACED,  // -1 when placed, else 0
};

// The main and sub line of the name text a label is made of; 0 for no label.
struct NameLabel {
  int mainLine = 0;
  int subLine = 0;
};

// One enemy kind of the body art.
struct ActorKindInfo {
  ActorKind kind;
  const char* name;       // what it is, for the messages that name it
  ActorPattern pattern;
  int hp = 0;
  int score = 0;
  int parts[kActorParts] = {};  // part ids 1..25, 0 none
  int drop = 0;           // coin drop table
  int gauge = 1;          // 1: an HP gauge pop-up is attached
  int marker = 5;         // half size of the mini-map marker
  int layer = 2;          // draw layer
  int pieces = 3;         // pieces thrown at death
  int blast = 10;         // damage of a death blast
  int clearance = -1;     // > 0 bounces at this height; -1 lands at half its size
  int aimed = 0;          // 1: turned along its flight at spawn
  int boss = 0;
  int edge = 0;           // 1: placed on the far side of the world
  int mapHidden = 0;
  int decals = 1;         // 0: no damage decals on its body
  int patternFlag = 0;
  int landFriction = 1;
  KindVariant variant = VARIANT_ZERO;
  int gaugeSlot = -1;
  int voiceSet = 0;
  int shape = 0;
  double frameSpeed = 0;
  double landDamage = 1.0;
  NameLabel label = {};   // its name label over the HP gauge
};

// The enemy kinds of the body art, row n for kind n.
inline constexpr ActorKindInfo kActorKinds[] = {
    {.kind = ACTOR_GUNNER, .name = "gunner", .pattern = PATTERN_GUNNER, .hp = 100, .score = 50, .parts = {1, 2},
     .drop = 3, .marker = 16, .label = {3, 4}},
    {.kind = ACTOR_PATIENT_BITER, .name = "patient biter", .pattern = PATTERN_PATIENT_BITER, .hp = 50, .score = 25,
     .parts = {3, 4}, .drop = 3, .marker = 12, .variant = VARIANT_WHEN_PLACED, .label = {5, 6}},
    {.kind = ACTOR_SHOOTER, .name = "shooter", .pattern = PATTERN_SHOOTER, .hp = 20, .score = 10, .parts = {5, 6},
     .drop = 2, .marker = 9, .label = {7, 8}},
    {.kind = ACTOR_BITER, .name = "biter", .pattern = PATTERN_BITER, .hp = 20, .score = 10, .parts = {5, 8},
     .drop = 2, .marker = 9, .label = {9, 10}},
    {.kind = ACTOR_DOUBLE_SHOOTER, .name = "double shooter", .pattern = PATTERN_DOUBLE_SHOOTER, .hp = 30,
     .score = 15, .parts = {5, 7}, .drop = 2, .marker = 10, .label = {11, 12}},
    {.kind = ACTOR_SMALL_FISH_SHOT, .name = "small fish shot", .pattern = PATTERN_SMALL_FISH_SHOT, .hp = 8,
     .score = 5, .parts = {9}, .drop = 1, .layer = 1, .pieces = 2, .aimed = 1, .label = {13, 14}},
    {.kind = ACTOR_SHOT, .name = "shot", .pattern = PATTERN_SHOT, .hp = 1, .gauge = 0, .layer = 1, .pieces = 0,
     .blast = 10, .aimed = 1, .decals = 0},
    {.kind = ACTOR_DARTER, .name = "darter", .pattern = PATTERN_DARTER, .hp = 8, .score = 6, .parts = {5},
     .drop = 1, .layer = 1, .pieces = 2, .aimed = 1, .edge = 1, .label = {13, 14}},
    {.kind = ACTOR_DASHING_BOSS, .name = "dashing boss", .pattern = PATTERN_DASHING_BOSS, .hp = 600, .score = 350,
     .parts = {19}, .drop = 5, .marker = 26, .clearance = 150, .boss = 1, .edge = 1, .variant = VARIANT_BOSS,
     .gaugeSlot = 1, .voiceSet = 1, .label = {15, 16}},
    {.kind = ACTOR_DRIFTER, .name = "drifter", .pattern = PATTERN_DRIFTER, .hp = 17, .score = 10, .parts = {5},
     .drop = 1, .marker = 8, .layer = 1, .pieces = 2, .clearance = 50, .edge = 1, .frameSpeed = -0.3,
     .label = {17, 18}},
    {.kind = ACTOR_BIG_BITER_BOSS, .name = "big biter boss", .pattern = PATTERN_BIG_BITER_BOSS, .hp = 750,
     .score = 350, .parts = {19, 10}, .drop = 5, .marker = 27, .clearance = 150, .boss = 1,
     .variant = VARIANT_BOSS, .gaugeSlot = 4, .voiceSet = 1, .label = {19, 20}},
    {.kind = ACTOR_JUMPING_BOSS, .name = "jumping boss", .pattern = PATTERN_JUMPING_BOSS, .hp = 750, .score = 350,
     .parts = {19, 11}, .drop = 5, .marker = 27, .clearance = 200, .boss = 1, .landFriction = 0,
     .variant = VARIANT_BOSS, .gaugeSlot = 3, .voiceSet = 1, .frameSpeed = 0.15, .label = {21, 22}},
    {.kind = ACTOR_GIANT_FLOATER, .name = "giant floater", .pattern = PATTERN_GIANT_FLOATER, .hp = 1250,
     .score = 500, .parts = {14, 12, 13, 15}, .drop = 5, .marker = 28, .clearance = 260, .boss = 1, .edge = 1,
     .variant = VARIANT_BOSS, .gaugeSlot = 5, .voiceSet = 1, .label = {23, 24}},
    {.kind = ACTOR_LAUNCHED_BITER, .name = "launched biter", .pattern = PATTERN_LAUNCHED_BITER, .hp = 20,
     .score = 5, .parts = {5}, .drop = 1, .layer = 1, .pieces = 2, .aimed = 1, .edge = 1,
     .variant = VARIANT_SPAWN_VALUE, .shape = 2, .label = {25, 26}},
    {.kind = ACTOR_DASHING_BITER_BOSS, .name = "dashing biter boss", .pattern = PATTERN_DASHING_BITER_BOSS,
     .hp = 450, .score = 350, .parts = {1}, .drop = 5, .marker = 22, .boss = 1, .edge = 1, .mapHidden = 1,
     .variant = VARIANT_BOSS, .gaugeSlot = 2, .voiceSet = 2, .shape = 2, .label = {27, 28}},
    {.kind = ACTOR_FINAL_BOSS, .name = "final boss", .pattern = PATTERN_FINAL_BOSS, .hp = 350, .score = 350,
     .parts = {1, 0, 16}, .drop = 4, .marker = 15, .boss = 1, .edge = 1, .variant = VARIANT_BOSS, .gaugeSlot = 6,
     .label = {29, 30}},
    {.kind = ACTOR_BURSTING_FISH_SHOT, .name = "bursting fish shot", .pattern = PATTERN_SMALL_FISH_SHOT, .hp = 8,
     .score = 5, .gauge = 0, .layer = 1, .pieces = 0, .blast = 15, .aimed = 1, .decals = 0},
    {.kind = ACTOR_DROPPER, .name = "dropper", .pattern = PATTERN_DROPPER, .hp = 220, .score = 100, .parts = {19},
     .drop = 4, .marker = 20, .blast = 50, .clearance = 130, .edge = 1, .gaugeSlot = 11, .voiceSet = 2,
     .label = {31, 32}},
    {.kind = ACTOR_SLOT_FISH, .name = "slot-machine fish", .pattern = PATTERN_SLOT_FISH, .hp = 100, .score = 50,
     .parts = {17}, .marker = 14, .clearance = 100, .edge = 1, .label = {33, 34}},
    {.kind = ACTOR_PACK_LEADER, .name = "pack leader", .pattern = PATTERN_PACK_LEADER, .hp = 200, .score = 100,
     .parts = {19, 0, 18}, .drop = 4, .marker = 18, .clearance = 130, .edge = 1, .gaugeSlot = 12, .voiceSet = 2,
     .label = {35, 36}},
    {.kind = ACTOR_DARTING_BITER, .name = "darting biter", .pattern = PATTERN_DARTING_BITER, .hp = 15, .score = 5,
     .parts = {5}, .drop = 1, .layer = 1, .pieces = 2, .aimed = 1, .edge = 1, .shape = 2, .label = {25, 26}},
    {.kind = ACTOR_SLOW_DARTER, .name = "slow darter", .pattern = PATTERN_DARTER, .hp = 9, .score = 8,
     .parts = {3}, .drop = 1, .layer = 1, .pieces = 2, .blast = 18, .aimed = 1, .edge = 1, .label = {13, 14}},
    {.kind = ACTOR_QUICK_DARTER, .name = "quick darter", .pattern = PATTERN_DARTER, .hp = 9, .score = 8,
     .parts = {5}, .drop = 1, .layer = 1, .pieces = 2, .blast = 8, .aimed = 1, .edge = 1, .label = {13, 14}},
    {.kind = ACTOR_BIG_WANDERER, .name = "big wanderer", .pattern = PATTERN_BIG_WANDERER, .hp = 250, .score = 100,
     .parts = {19}, .marker = 21, .clearance = 200, .edge = 1, .variant = VARIANT_RANDOM, .gaugeSlot = 14,
     .voiceSet = 2, .label = {37, 38}},
    {.kind = ACTOR_GUNNER_BOSS, .name = "gunner boss", .pattern = PATTERN_GUNNER_BOSS, .hp = 300, .score = 120,
     .parts = {19, 20}, .drop = 4, .marker = 23, .clearance = 200, .gaugeSlot = 13, .voiceSet = 2,
     .frameSpeed = -0.12, .label = {39, 40}},
    {.kind = ACTOR_LOBBED_SHOT, .name = "lobbed shot", .pattern = PATTERN_LOBBED_SHOT, .hp = 8, .score = 5,
     .parts = {3}, .drop = 1, .layer = 1, .pieces = 1, .blast = 14, .clearance = 10, .aimed = 1, .edge = 1,
     .label = {13, 14}},
    {.kind = ACTOR_STRONG_BITER, .name = "strong biter", .pattern = PATTERN_PATIENT_BITER, .hp = 150, .score = 80,
     .parts = {1, 21}, .drop = 4, .marker = 16, .variant = VARIANT_WHEN_PLACED, .label = {41, 42}},
    {.kind = ACTOR_STROLLER, .name = "stroller", .pattern = PATTERN_STROLLER, .hp = 90, .score = 50, .parts = {5},
     .marker = 14, .clearance = 100, .edge = 1, .mapHidden = 1, .label = {43, 44}},
    {.kind = ACTOR_HOPPER, .name = "hopper", .pattern = PATTERN_HOPPER, .hp = 35, .score = 25, .parts = {22, 23},
     .drop = 2, .marker = 8, .layer = 1, .pieces = 2, .clearance = 70, .edge = 1, .frameSpeed = -0.1,
     .landDamage = 0.2, .label = {45, 46}},
    {.kind = ACTOR_PACK_HOPPER, .name = "pack hopper", .pattern = PATTERN_PACK_HOPPER, .hp = 80, .score = 50,
     .parts = {22, 23}, .drop = 3, .marker = 8, .layer = 3, .pieces = 2, .clearance = 70, .edge = 1,
     .frameSpeed = -0.1, .landDamage = 0.2, .label = {45, 46}},
    {.kind = ACTOR_FALLER, .name = "faller", .pattern = PATTERN_FALLER, .hp = 80, .score = 200, .parts = {22, 23},
     .drop = 3, .marker = 8, .layer = 3, .pieces = 2, .clearance = 70, .edge = 1, .frameSpeed = -0.1,
     .landDamage = 0.2, .label = {45, 46}},
    {.kind = ACTOR_LIGHT_FALLER, .name = "light faller", .pattern = PATTERN_LIGHT_FALLER, .hp = 60, .score = 25,
     .parts = {22, 23}, .drop = 3, .marker = 8, .layer = 3, .pieces = 2, .clearance = 70, .edge = 1,
     .frameSpeed = -0.1, .landDamage = 0.2, .label = {45, 46}},
    {.kind = ACTOR_SECOND_PACK_LEADER, .name = "second pack leader", .pattern = PATTERN_SECOND_PACK_LEADER,
     .hp = 150, .score = 100, .parts = {0, 0, 24, 25}, .drop = 4, .marker = 18, .clearance = 130, .edge = 1,
     .gaugeSlot = 12, .voiceSet = 2, .label = {35, 36}},
    {.kind = ACTOR_RUNNER, .name = "runner", .pattern = PATTERN_GROUND_RUNNER, .hp = 15, .score = 15, .parts = {5},
     .drop = 1, .marker = 13, .layer = 1, .pieces = 2, .clearance = 105, .patternFlag = 1, .landFriction = 0,
     .landDamage = 0.2, .label = {51, 52}},
    {.kind = ACTOR_LATE_RUNNER, .name = "late runner", .pattern = PATTERN_GROUND_RUNNER, .hp = 20, .score = 25,
     .parts = {5}, .drop = 1, .marker = 13, .layer = 1, .clearance = 110, .mapHidden = 1, .patternFlag = 1,
     .landFriction = 0, .landDamage = 0.2, .label = {51, 52}},
};

// Enemy kinds of the body art: 0 .. kEnemyKindCount - 1.
constexpr int kEnemyKindCount = int(sizeof kActorKinds / sizeof kActorKinds[0]);

constexpr bool IsEnemyKind(int kind) { return kind >= 0 && kind < kEnemyKindCount; }

// The labels of the kinds outside the body art.
struct OtherKindLabel {
  ActorKind kind;
  const char* name;
  NameLabel label;
};
inline constexpr OtherKindLabel kOtherKindLabels[] = {
    {ACTOR_BIG_DOLL, "big doll", {47, 48}},
    {ACTOR_THROWN_PIECE, "thrown piece", {49, 50}},
};

// The name text: lines 1 and 2 name the player and the kinds' labels follow.
// It holds 54 lines, and more when a kind's label names a later one.
constexpr int kNameTextBaseLines = 54;

constexpr int HighestLabelLine() {
  int highest = 0;
  for (const ActorKindInfo& k : kActorKinds) {
    if (k.label.mainLine > highest) highest = k.label.mainLine;
    if (k.label.subLine > highest) highest = k.label.subLine;
  }
  for (const OtherKindLabel& k : kOtherKindLabels) {
    if (k.label.mainLine > highest) highest = k.label.mainLine;
    if (k.label.subLine > highest) highest = k.label.subLine;
  }
  return highest;
}

constexpr int kNameTextLines = HighestLabelLine() > kNameTextBaseLines ? HighestLabelLine() : kNameTextBaseLines;

// The first row that does not hold the kind of its own number, or -1.
constexpr int FirstKindOutOfPlace() {
  for (int i = 0; i < kEnemyKindCount; ++i) {
    if (kActorKinds[i].kind != i) return i;
  }
  return -1;
}

// The first enemy kind whose label names one line and not the other, or -1.
constexpr int FirstKindWithHalfALabel() {
  for (const ActorKindInfo& k : kActorKinds) {
    if ((k.label.mainLine > 0) != (k.label.subLine > 0)) return k.kind;
  }
  return -1;
}

// A failed check shows the kind's number in the compiler's message, as the
// left side of the comparison.
static_assert(FirstKindOutOfPlace() == -1,
              "kActorKinds: row n must hold kind n (the number compared with -1 is the first row that does not)");
static_assert(FirstKindWithHalfALabel() == -1,
              "kActorKinds: a label names both its lines or none (the number compared with -1 is the kind)");
