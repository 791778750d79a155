// Four effect pools of the stage world: ground flames that rise, burn, spread
// and sink away; smoke and dust puffs; sparkles; explosions and muzzle
// flashes. Actors, objects and the player start them; explosions feed the
// smoke pool and flames feed both the flame and the smoke pool. Each pool is
// a fixed array; a full pool drops new requests, except the explosions, which
// restart their oldest record.
#pragma once

#include "actors/actor_base.h"

constexpr int kFlameSlots = 15;
constexpr int kSmokeSlots = 30;
constexpr int kSparkleSlots = 15;
constexpr int kExplosionSlots = 8;
constexpr int kEffectFrames = 30;

struct FlameRecord : ActorBase {
  double effectX = 0;   // world x of the flame's foot
  double effectY = 0;   // world y of the foot
  double scale = 0;     // 1.5 .. 2.2
  int animCounter = 0;  // flicker 0..53; frame = counter / 6
  int kind = 0;         // FLAME_WIDE or FLAME_NARROW
  int burnTimer = 0;    // ticks of full burning left
  int sinkDepth = 0;    // tenths of a pixel below the foot; 500 at the start
  int spreadTimer = 0;  // ticks until the flame may light a neighbour
};

struct SmokeRecord : ActorBase {
  int frames[kEffectFrames] = {};  // the puff's animation, picked at the start
  int frame = 0;
  int timer = 0;
  int kind = 0;
  int halfWidth = 0;
  int halfHeight = 0;
  double growth = 0;     // 1.5 at the start, x 1.025 a tick below 4.0
  double kindScale = 0;  // the caller's scale adjusted by kind
  double effectX = 0;
  double effectY = 0;
};

struct SparkleRecord : ActorBase {
  int frames[kEffectFrames] = {};
  int frame = 0;
  int kind = 0;
  int halfWidth = 0;
  int halfHeight = 0;
  int timer = 0;
  double growth = 0;
  double scale = 0;
};

struct ExplosionRecord : ActorBase {
  int frames[kEffectFrames] = {};
  int timer = 0;     // ticks since the start (two a tick for kind 7): the progress used for reuse
  int kind = 0;
  int width = 0;     // size of frame 0
  int height = 0;
  int sound = -1;    // played on the second tick; -1 none
  int mirror = 0;    // 1 draws mirrored
  double kindScale = 0;
};

extern FlameRecord gFlamePool[kFlameSlots];
extern SmokeRecord gSmokePool[kSmokeSlots];
extern SparkleRecord gSparklePool[kSparkleSlots];
extern ExplosionRecord gExplosionPool[kExplosionSlots];
extern int gActiveSmokeCount;      // puffs counted by the last smoke update pass
extern int gActiveExplosionCount;  // explosions counted by the last explosion update pass
extern int gSmokeThrottle;         // smoke update passes since the last wreck-trail puff

// command > 0: a flame of that kind at world (x, y); -1: every flame out at
// once; any other command <= 0: advances and draws every flame (additive).
// 1 when a flame was started or the pass ran, else 0.
int ControlFlameEffects(int command, double x = 0, double y = 0);
enum FlameCommand : int { FLAMES_CLEAR = -1, FLAMES_PASS = 0, FLAME_WIDE = 1, FLAME_NARROW = 2 };  // a kind starts a flame
// kind > 0: a puff at world (x, y); kind <= 0: advances and draws every puff.
// Kinds: 1 smoke, 2 special's smoke, 3 landing dust, 4 movement puff, 5 spark
// dust (sinks), 7 rubble dust (sinks), 8 wreck trail (at most once in ten passes).
int ControlSmokeEffects(int kind, double x = 0, double y = 0, double scale = 1.0);
enum SmokeKind : int {
  SMOKE_PASS = 0,  // advance and draw
  SMOKE_PLAIN = 1,
  SMOKE_SPECIAL = 2,
  SMOKE_LANDING_DUST = 3,
  SMOKE_MOVE_PUFF = 4,
  SMOKE_SPARK_DUST = 5,
  SMOKE_RUBBLE_DUST = 7,
  SMOKE_WRECK_TRAIL = 8,
};
// kind 1: a sparkle at world (x, y); kind <= 0: advances and draws them.
int ControlSparkleEffects(int kind, double x = 0, double y = 0, double scale = 1.0);
enum SparkleCommand : int { SPARKLE_PASS = 0, SPARKLE_START = 1 };
// kind > 0: an explosion (kind + 100: the same without sound); kinds 8 and 12
// take a screen point, the others a world point. kind <= 0: advances and
// draws every explosion (additive).
int ControlExplosionEffects(int kind, int mirror = 0, double x = 0, double y = 0, double scale = 1.0,
                            double angle = 0.0);
enum ExplosionCommand : int {
  EXPLOSION_PASS = 0,              // advance and draw
  EXPLOSION_BLAST_SMALL = 1,       // 1..3: blasts of broken objects by size
  EXPLOSION_BLAST_MEDIUM = 2,
  EXPLOSION_BLAST_LARGE = 3,
  EXPLOSION_POP = 7,               // beam hits, broken attack objects; silent
  EXPLOSION_FLASH_SCREEN = 8,      // muzzle flashes 8..10 and 12
  EXPLOSION_FLASH_LARGE = 9,
  EXPLOSION_FLASH_MEDIUM = 10,
  EXPLOSION_GROUND_IMPACT = 11,
  EXPLOSION_FLASH_SCREEN_SHOTGUN = 12,
  EXPLOSION_SILENT = 100,          // added to a kind: the same without its sound
};

int SpawnFlameEffect(FlameRecord& record, int kind, double x, double y);
void UpdateFlameEffect(FlameRecord& record);
int SpawnSmokeEffect(SmokeRecord& record, int kind, double x, double y, double scale);
int UpdateSmokeEffect(SmokeRecord& record);
int SpawnSparkleEffect(SparkleRecord& record, int kind, double x, double y, double scale);
int UpdateSparkleEffect(SparkleRecord& record);
// -1 when started, else (busy and reuse 0) the record's timer.
int SpawnExplosionEffect(ExplosionRecord& record, int kind, int mirror, int reuse, double x, double y, double angle,
                         double scale);
int UpdateExplosionEffect(ExplosionRecord& record);
