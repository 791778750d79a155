// The crowd that watches the stage from its home in the street: its murmur and
// applause while the player is near, claps and screams when enemies fall or the
// player is hurt, the cheer that pays an AUDIENCE bonus, and the excitement loop
// whose volume follows the action of the current tick. Also the alternating
// counters that the enemies and the explosions use to vary their sounds and images.
#pragma once

// Crowd state.
extern int gCrowdAway;         // 1 while the player has not come near since the crowd was last far away
extern int gPendingCheer;      // cheer pressure: claps add, sinks to -1000; above 0 the cheer fires
extern int gCheerBonus;        // AUDIENCE bonus of the next cheer
extern int gTicksSinceCheer;   // ticks since the last cheer, at most 10000; claps lower it, even below 0
extern int gClapCooldown;      // negative while claps are blocked
extern int gScreamCooldown;    // negative while screams are blocked
extern int gCheerCount;        // cheers of the game (read by the achievements, cleared by ResetCheerCount)
extern int gCrowdExcitement;   // raised by hits on enemies; cleared while the crowd is far away

// Where the crowd and the landmark stand this tick.
extern int gBaseRelX;        // world x of the crowd's home minus the player's x (the building row writes it)
extern int gPropRelX;        // x of the landmark minus the view centre (the background props write it)
extern int gSpecialEventOn;  // 1 while an event such as a boss runs (the event director writes it)

// Excitement loop.
extern int gExcitementLevel;      // this tick's excitement
extern int gExcitementCapLifted;  // 1: the level may reach 100 this tick
extern int gExcitementVolume;     // smoothed level 0..100 that the loop plays at

constexpr int kRoundRobinCount = 13;
extern int gRoundRobin[kRoundRobinCount];

// Crowd sounds (ids of the sound-effect manager).
constexpr int kSoundCrowdMurmur = 57;
constexpr int kSoundApplause = 74;
constexpr int kSoundClapSmall = 75;
constexpr int kSoundClapMedium = 76;
constexpr int kSoundClapBig = 77;
constexpr int kSoundScreamSmall = 78;
constexpr int kSoundScreamMedium = 79;
constexpr int kSoundScreamBig = 80;
constexpr int kSoundExcitementLoop = 95;

// -1 resets the crowd; 0 is the per-tick update (stage scene only); 1, 2, 3 are
// claps (small, medium, a boss); 4, 5, 6 screams (small, medium, the player
// down). Commands above 6 do nothing.
void PlayCrowdReaction(int command);
enum CrowdReactionCommand : int {
  CROWD_RESET = -1,
  CROWD_TICK = 0,
  CROWD_CLAP_SMALL = 1,     // an ordinary defeat
  CROWD_CLAP_MEDIUM = 2,    // a valuable defeat, the power special
  CROWD_CLAP_BIG = 3,       // a boss defeat
  CROWD_SCREAM_SMALL = 4,   // the player takes a hit
  CROWD_SCREAM_MEDIUM = 5,  // the player takes a heavy hit
  CROWD_SCREAM_BIG = 6,     // the player goes down
};
// The cheers of the game back to 0, at every stage start.
void ResetCheerCount();
// >= 1 adds to this tick's level; -1 clears the level and the cap flag (start
// of a tick); -3 lifts the cap for this tick; -2 ends the tick and keeps the
// loop sound alive. 0 and values below -3 do nothing.
void UpdateExcitementLoop(int amount);
enum ExcitementLoopCommand : int { EXCITEMENT_START_TICK = -1, EXCITEMENT_END_TICK = -2, EXCITEMENT_LIFT_CAP = -3 };
// Steps counter `index` and returns its new value: indices 0..9 alternate
// 1, 0, 1, 0 ...; 10..12 cycle 1, 2, 0 .... Any other index returns 0.
int AdvanceRoundRobin(int index);
