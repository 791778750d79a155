// The actor manager: the one entry point through which the game reaches the
// player, the 72-slot actor table and the 45-slot object pool. One command
// resets them, updates them, decides every contact between them, draws them,
// spawns into free slots, hits the player or draws the mini-map markers.
#pragma once

enum ActorCommand : int {
  ACTORS_RESET = -1,
  ACTORS_UPDATE = 0,
  ACTORS_DRAW = 1,
  ACTORS_SPAWN_OBJECT = 2,
  ACTORS_SPAWN_ACTOR = 3,        // ordinary slots of the kind's range
  ACTORS_SPAWN_ACTOR_ANY = 33,   // the whole range of the kind
  ACTORS_HIT_PLAYER = 4,
  ACTORS_COLLIDE = 5,
  ACTORS_MAP_MARKERS = 7,
};

// Counters of the last draw pass.
extern int gFishDrawnCount;      // enemies drawn
extern int gPickupDrawnCount;    // pickups drawn
extern int gLiveEnemyCount;      // enemies worth more than 5 points drawn
extern int gObjectDrawnCount;    // objects drawn (live or breaking)
extern int gOldestPickupAge;     // highest age among drawn pickups
extern int gFewEnemiesOnScreen;  // 1 when at most 23 enemies were drawn

// Tallies of the whole run, for the runner's report: objects spawned by kind
// (entry kind - 200; the doll pieces of 300 and above share the last entry)
// and the player's attack boxes by sub-kind. Nothing in the game reads them.
constexpr int kObjectSpawnTallyKinds = 101;
constexpr int kAttackBoxTallySubKinds = 16;
extern int gObjectSpawnTally[kObjectSpawnTallyKinds];
extern int gAttackBoxSpawnTally[kAttackBoxTallySubKinds];

// command: see ActorCommand. Spawns (2, 3, 33) take the kind, the world point
// (x, y), p1 (objects: sub-kind; actors: kind parameter), p2 (objects:
// variant), the velocity and the facing (-2: from the sign of vx), and return
// the slot or -1 when the range is full. Command 4 takes the HP change in
// kind and the hit point (x, y) and returns -1. Everything else returns 0.
int ProcessActors(int command, int kind = 0, double x = 0, double y = 0, int p1 = 0, int p2 = 0, double vx = 0,
                  double vy = 0, int facing = 0);

// Typed forms of the overloaded commands.
inline int SpawnObjectAt(int kind, double x, double y, int subKind, int variant, double vx, double vy, int facing) {
  return ProcessActors(ACTORS_SPAWN_OBJECT, kind, x, y, subKind, variant, vx, vy, facing);
}
inline int SpawnActorAt(int kind, double x, double y, int p1, double vx, double vy, int facing) {
  return ProcessActors(ACTORS_SPAWN_ACTOR, kind, x, y, p1, 0, vx, vy, facing);
}
inline int HitPlayerFrom(int hpChange, double x, double y) {
  return ProcessActors(ACTORS_HIT_PLAYER, hpChange, x, y);
}

// The first free actor slot that a spawn of kind may take (command 3 keeps
// to the ordinary slots, 33 uses the whole range), or -1.
int FindFreeActorSlot(int kind, int command);
// Live bodies (active > 0) in the two tables.
int CountLiveActors();
int CountLiveObjects();
