// The sky of the stage: fireworks that the crowd sets off when it cheers, and
// crows that sit on the overhead wire in a slight parallax, arrive in flocks
// (bigger and more often the more the street is damaged), caw, and fly off
// when a strong shake startles them.
#pragma once

#include "actors/actor_base.h"

constexpr int kFireworkSlots = 6;
constexpr int kCrowSlots = 40;

struct FireworkRecord : ActorBase {
  double rocketScale = 1.1;  // scale of the rocket and its burst
  int burstFrameCount = 0;   // ticks since the launch, then since the burst
  int bursting = 0;          // 0 rising, 1 bursting
  int riseOffset = 200;      // how far below the burst point the rocket flies
  int burstSound = 0;        // 0 or 1: which burst sound
  int launchDelay = 0;       // ticks left before the rocket rises
};

enum CrowState : int { CROW_FLYING_IN = -1, CROW_PERCHED = 0, CROW_FLYING_OFF = 1 };

struct CrowRecord : ActorBase {
  double scale = 0.67;
  double heading = 0;     // radians clockwise from straight up
  double speed = 0;       // px per tick along the heading
  double wirePeriod = 1;  // distance between wire poles
  int wingFrame = 0;      // 0..15 while flying
  int timer = 0;          // meaning per state
  int crowState = CROW_PERCHED;
  int whim = 0;           // drawn anew at each change of state
  int onGround = 0;       // 1: settles on the ground line, not the wire
  int perchY = 477;       // y of the wire or the ground line
  int look = 0;           // one of the four crow designs
  double lastCameraX = 0;
  double parallax = -0.054;
};

extern FireworkRecord gFireworkPool[kFireworkSlots];
extern CrowRecord gCrowPool[kCrowSlots];
extern int gCrowCount;        // crows active at the last crow update pass
extern int gFlockTimer;       // ticks to the next flock
extern int gCrowCawCooldown;  // ticks before the next caw may be heard

// command > 0 starts a rocket bursting at world (x, y) after delay ticks
// (dropped when all six are up); command <= 0 advances and draws them all.
void ControlFireworks(int command, int delay = 0, double x = 0, double y = 0);
enum FireworksCommand : int { FIREWORKS_PASS = 0, FIREWORKS_LAUNCH = 1 };
// A salvo after a cheer; nothing while the crowd is more than 3000 px away.
void LaunchFireworkSalvo(int count);
// 1 starts a crow flying in from world x, 2 one perched on the wire at x;
// -1 frees every crow; anything else advances and draws them all.
void ControlCrows(int command, double x = 0);
enum CrowsCommand : int { CROWS_CLEAR = -1, CROWS_PASS = 0, CROWS_FLY_IN = 1, CROWS_PERCH = 2 };
// 0 once per stage tick (flocks, then the crows); -1 at a stage start.
void UpdateCrowFlocks(int command);
enum CrowFlocksCommand : int { CROW_FLOCKS_RESET = -1, CROW_FLOCKS_TICK = 0 };
// The wire's sag under the crow (0 for a crow on the ground).
double GetWireSagHeight(const CrowRecord& crow);

int SpawnFirework(FireworkRecord& record, int kind, int delay, double x, double y);
int UpdateFirework(FireworkRecord& record);
int SpawnCrow(CrowRecord& record, int type, double x);
int UpdateCrow(CrowRecord& record);
