// The burst pool: short animated bursts that mark hits, damage stamps, limb
// regrowth, knock-downs, dying enemies, broken objects and hard landings.
// Up to three hanging streak strips and, for the big kinds, a blast with a
// screen shake. Sixteen fixed records; a busy pool sheds plain bursts and
// plays every burst faster instead of growing.
#pragma once

constexpr int kBurstSlots = 16;

struct BurstRecord {
  double posX = 0;            // world x
  double posY = 0;            // world y
  double streakOffsetX2 = 0;  // screen x offset of streak 2 (positive)
  double streakOffsetX3 = 0;  // screen x offset of streak 3 (negative)
  double streakDrift1 = 0;    // drifts grow by 10 a tick from the streak's frame 9 on
  double streakDrift2 = 0;
  double streakDrift3 = 0;
  double streakScale1 = 0;
  double streakScale2 = 0;
  double streakScale3 = 0;
  double scale = 0;            // the caller's scale: size class and blast scale
  double streakHalfWidth = 0;  // half the width of a streak strip
  double blastHalfWidth = 0;   // half the width of a blast frame
  int streakTimer1 = 0;        // the burst's progress
  int streakTimer2 = 0;        // starts negative: streak 2 comes a little later
  int streakTimer3 = 0;        // starts negative: streak 3 later still
  int blastTimer = 0;
  int active = 0;
  int streakFrame1 = 0;  // frames worked out this tick
  int streakFrame2 = 0;
  int streakFrame3 = 0;
  int blastFrame = 0;
  int streakCount = 0;  // streaks drawn, 1..3
  int shakeMode = 0;    // 0 plain; 1 blast and shake; 2 blast and a weaker shake
};

extern BurstRecord gBurstPool[kBurstSlots];
extern int gActiveBurstCount;  // bursts counted by the last update pass
extern int gBurstAnimStep;     // timer step of the next update pass (5, 7, 9 or 11)

// command >= 1: starts a burst at world (x, y); command <= 0: advances and
// draws every burst. The result carries nothing callers use (0).
int ControlBurstEffects(int command, int shakeMode = 0, double x = 0, double y = 0, double scale = 1.0);
enum BurstCommand : int { BURST_PASS = 0, BURST_START = 1 };
// Fills the record unless it is busy and reuse is 0; -1 when filled, else the
// busy record's streakTimer1.
int SpawnBurstEffect(BurstRecord& record, int reuse, int shakeMode, double x, double y, double scale);
// Advances and draws one burst: 1 when it was running as the tick began.
int UpdateBurstEffect(BurstRecord& record);
