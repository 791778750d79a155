// The burst pool. A burst is three streak strips hanging from one projected
// point (streaks 2 and 3 start a little later and drift apart from streak 1)
// and, when the caller asks for a shake, a blast that does not turn with the
// ground. The pool never grows: plain bursts are refused while more than ten
// run, a full pool restarts its most advanced burst, and the shared timer step
// grows as the pool fills so that every burst ends sooner.
#include "world/burst_pool.h"

#include "core/image_table.h"
#include "kit/kit.h"
#include "world/camera_pan_shake.h"
#include "world/round_world.h"

BurstRecord gBurstPool[kBurstSlots];
int gActiveBurstCount = 0;
int gBurstAnimStep = 1;

namespace {

constexpr int kStreakGroup = 77;
constexpr int kStreakFrames = 35;
constexpr int kBlastGroup = 15;
constexpr int kBlastFrames = 30;
constexpr int kStreakTicksPerFrame = 18;
constexpr int kBlastTicksPerFrame = 12;
constexpr int kDriftFromFrame = 9;
constexpr double kDriftPerTick = 10.0;
constexpr double kStreakLift = 20.0;  // streaks 2 and 3 hang this much higher than streak 1
constexpr int kPlainBurstLimit = 10;  // above this many running, plain bursts are refused

int SizeClass(double scale) {
  if (scale < 2.4) return 1;
  if (scale < 2.9) return 2;
  return 3;
}

double ShakeStrength(double scale, int shakeMode) {
  const bool weak = shakeMode == 2;
  if (scale < 2.4) return weak ? 0.1 : 0.2;
  if (scale < 2.9) return weak ? 0.15 : 0.45;
  if (scale < 3.5) return weak ? 0.175 : 0.6;
  return weak ? 0.5 : 1.5;
}

// The share of the step a shaking burst's streaks advance: the big bursts
// hang longer, more so the bigger they are.
double StreakStepFactor(int sizeClass, int frame) {
  switch (sizeClass) {
    case 1: return frame < 3 ? 0.5 : frame < 6 ? 0.6 : frame < 9 ? 0.7 : 0.8;
    case 2: return frame < 3 ? 0.5 : frame < 6 ? 0.6 : 0.65;
    default: return frame < 3 ? 0.5 : 0.6;
  }
}

int HalfWidthOf(int image) {
  int w = 0, h = 0;
  if (GetGraphSize(image, &w, &h) != 0) return 0;
  return w / 2;
}

int AnimStepFor(int active) {
  if (active > 13) return 11;
  if (active == 13) return 9;
  if (active == 12) return 7;
  return 5;
}

void PreparePool() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  for (BurstRecord& record : gBurstPool) record.active = 0;
}

}  // namespace

int SpawnBurstEffect(BurstRecord& r, int reuse, int shakeMode, double x, double y, double scale) {
  if (r.active != 0 && reuse == 0) return r.streakTimer1;
  r.shakeMode = shakeMode;
  r.streakDrift1 = r.streakDrift2 = r.streakDrift3 = 0;
  r.streakFrame1 = r.streakFrame2 = r.streakFrame3 = r.blastFrame = 0;
  r.scale = scale;
  if (shakeMode > 0) ShakeScreen(ShakeStrength(scale, shakeMode), 0);
  switch (SizeClass(scale)) {
    case 1:
      r.streakCount = 1;
      r.streakScale1 = 2.6 + 0.1 * GetRand(3);
      r.streakScale2 = 1.6 + 0.1 * GetRand(3);
      r.streakScale3 = 1.6 + 0.1 * GetRand(3);
      r.streakOffsetX2 = 8 + GetRand(10);
      r.streakOffsetX3 = -8 - GetRand(10);
      break;
    case 2:
      r.streakCount = 1 + GetRand(1);
      r.streakScale1 = 3.6 + 0.1 * GetRand(3);
      r.streakScale2 = 1.7 + 0.1 * GetRand(3);
      r.streakScale3 = 1.7 + 0.1 * GetRand(3);
      r.streakOffsetX2 = 9 + GetRand(12);
      r.streakOffsetX3 = -9 - GetRand(12);
      break;
    default:
      r.streakCount = 3;
      r.streakScale1 = 4.0 + 0.1 * GetRand(3);
      r.streakScale2 = 1.8 + 0.1 * GetRand(3);
      r.streakScale3 = 1.8 + 0.1 * GetRand(3);
      r.streakOffsetX2 = 10 + GetRand(20);
      r.streakOffsetX3 = -10 - GetRand(20);
      break;
  }
  r.streakHalfWidth = HalfWidthOf(GetImage(kStreakGroup, 0));
  r.blastHalfWidth = HalfWidthOf(GetImage(kBlastGroup, 0));
  r.streakTimer1 = 0;
  r.blastTimer = 0;
  r.posX = x;
  r.posY = y;
  r.streakTimer2 = -5 - GetRand(7);
  r.streakTimer3 = -10 - GetRand(15);
  r.active = 1;
  return -1;
}

int UpdateBurstEffect(BurstRecord& r) {
  if (r.active == 0) return 0;
  // Integer division truncates toward zero: a timer from -17 to 17 shows frame 0.
  r.streakFrame1 = r.streakTimer1 / kStreakTicksPerFrame;
  r.streakFrame2 = r.streakTimer2 / kStreakTicksPerFrame;
  r.streakFrame3 = r.streakTimer3 / kStreakTicksPerFrame;
  r.blastFrame = r.blastTimer / kBlastTicksPerFrame + 1;
  if (r.streakFrame1 >= kDriftFromFrame) r.streakDrift1 += kDriftPerTick;
  if (r.streakFrame2 >= kDriftFromFrame) r.streakDrift2 += kDriftPerTick;
  if (r.streakFrame3 >= kDriftFromFrame) r.streakDrift3 += kDriftPerTick;

  const int step = gBurstAnimStep;
  if (r.shakeMode <= 0) {
    r.streakTimer1 += step;
    r.streakTimer2 += step;
    r.streakTimer3 += step;
  } else {
    const int streakStep = static_cast<int>(step * StreakStepFactor(SizeClass(r.scale), r.streakFrame1));
    r.streakTimer1 += streakStep;
    r.streakTimer2 += streakStep;
    r.streakTimer3 += streakStep;
  }
  r.blastTimer += step;

  double sx = 0, sy = 0, a = 0, d = 0;
  ProjectToRoundWorld(r.posX, r.posY, &sx, &sy, &a, &d);
  if (r.shakeMode > 0 && r.blastFrame < kBlastFrames) {
    DrawSpriteZoomed(GetImage(kBlastGroup, r.blastFrame), 0, float(sx), float(sy), float(r.blastHalfWidth),
                     float(r.blastHalfWidth), r.scale * d, 0.0, 1);
  }
  const float anchorX = float(r.streakHalfWidth);
  if (r.streakFrame1 >= 0 && r.streakFrame1 < kStreakFrames) {
    DrawSpriteZoomed(GetImage(kStreakGroup, r.streakFrame1), 1, float(sx), float(sy), anchorX, 0,
                     r.streakScale1 * d, a, 1);
  }
  if (r.streakFrame2 >= 0 && r.streakFrame2 < kStreakFrames && r.streakCount >= 2) {
    DrawSpriteZoomed(GetImage(kStreakGroup, r.streakFrame2), 0, float(sx + r.streakOffsetX2),
                     float(sy + r.streakDrift1 - r.streakDrift2 - kStreakLift), anchorX, 0, r.streakScale2 * d, a, 1);
  }
  if (r.streakFrame3 >= 0 && r.streakFrame3 < kStreakFrames && r.streakCount == 3) {
    DrawSpriteZoomed(GetImage(kStreakGroup, r.streakFrame3), 1, float(sx + r.streakOffsetX3),
                     float(sy + r.streakDrift1 - r.streakDrift3 - kStreakLift), anchorX, 0, r.streakScale3 * d, a, 1);
  }
  // Undrawn streaks still run and still hold the burst open.
  if (r.streakFrame1 >= kStreakFrames && r.streakFrame2 >= kStreakFrames && r.streakFrame3 >= kStreakFrames) {
    r.active = 0;
  }
  return 1;
}

int ControlBurstEffects(int command, int shakeMode, double x, double y, double scale) {
  PreparePool();
  if (command >= 1) {
    if (shakeMode == 0 && gActiveBurstCount > kPlainBurstLimit) return 0;
    for (BurstRecord& record : gBurstPool) {
      if (SpawnBurstEffect(record, 0, shakeMode, x, y, scale) == -1) return 0;
    }
    // Every record busy: restart the one furthest along (the later slot on a tie).
    int oldest = 0;
    for (int i = 1; i < kBurstSlots; ++i) {
      if (gBurstPool[i].streakTimer1 >= gBurstPool[oldest].streakTimer1) oldest = i;
    }
    SpawnBurstEffect(gBurstPool[oldest], 1, shakeMode, x, y, scale);
    return 0;
  }
  int active = 0;
  for (BurstRecord& record : gBurstPool) active += UpdateBurstEffect(record);
  gActiveBurstCount = active;
  gBurstAnimStep = AnimStepFor(active);
  return 0;
}
