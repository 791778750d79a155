// HUD numbers and gauges. A counter's digits stand on a baseline that curves
// down and tilts toward the screen edges, so the HUD seems printed on a lens;
// a changed value swells the number, counts toward the new value in steps and
// settles back. The gauges are frame strips stepping one frame per draw.
#include "world/hud_counters.h"

#include <cmath>

#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "world/hud.h"

// The stage strip starts on frame 41, its empty picture, and the throttle starts at 10, so the
// very first set brings it to 11 and computes a target at once.
int gStageGaugeOn = 0, gStageGaugeFrame = 41, gStageGaugeTarget = 0, gStageGaugeThrottle = 10, gStageGaugeHold = 0,
    gStageGaugePop = 0;
int gTimerGaugeOn = 0, gTimerGaugeStart = 0, gTimerGaugeLimit = 0, gTimerGaugeFrame = 41, gTimerGaugePop = 0;
// The Seen values hold the raw number of the previous step, not a frame, so a change that leaves
// the strip on the same picture still starts a pop.
int gPowerGaugeFrame = 0, gPowerGaugeSeen = 0, gPowerGaugePop = 0;
int gLifeGaugeFrame = 0, gLifeGaugeSeen = 0, gLifeGaugePop = 0;
// The timer gauge reads this as 60 per second, and the stage gauge uses its parity to step at half
// speed.
int gStageFrames = 0;
int gClockMinutes = 0, gClockSeconds = 0;

namespace {

constexpr int kStageGaugeGroup = 13, kPowerGaugeGroup = 4, kLifeGaugeGroup = 5, kTimerGaugeGroup = 6;
constexpr int kStripFull = 40;   // stage and timer strips: 0-40 fill
constexpr int kStripEmpty = 41;  // stage strip empty, timer strip off
constexpr int kPowerFull = 22;
constexpr int kLifeFull = 20;
constexpr int kPopTicks = 10;
constexpr int kThrottleLimit = 10;  // the stage gauge's target is recomputed on every 11th set

// Easing of a counter's swell.
constexpr double kSwellStep = 0.06, kSwellMax = 1.42, kSettleStep = 0.03, kHoldScale = 1.25;
constexpr int kSwellTicks = 8, kSettleTicks = 20, kCountEvery = 5;

// Moves by one frame at most, so a strip never skips a picture however far its target jumps.
int StepToward(int frame, int target) {
  if (frame < target) return frame + 1;
  if (frame > target) return frame - 1;
  return frame;
}

void DrawGauge(int group, int frame, double x, double y, double anchorX, double anchorY, double scale, double angle) {
  // Only the drawing is skipped here; callers step frames and pops beforehand, so the animation
  // keeps its pace on undrawn ticks.
  if (gDrawThisFrame != 1) return;
  DrawRotaGraph2F(static_cast<float>(x + gCamOfsX), static_cast<float>(y + gCamOfsY), static_cast<float>(anchorX),
                  static_cast<float>(anchorY), scale, angle, GetImage(group, frame), TRUE);
}


}  // namespace

// The countdown comes before the scale is chosen: a pop of 10 gives 1.05 on the first call, peaks
// at 1.25 on the fifth and is back at 1.0 on the tenth.
double StepGaugePop(int& pop) {
  if (pop <= 0) return 1.0;
  pop -= 1;
  return pop > 5 ? 1.0 + 0.05 * (kPopTicks - pop) : 1.0 + 0.05 * pop;
}

namespace {

void DrawNumber(const HudCounter& counter, int v, double scale) {
  if (gDrawThisFrame != 1) return;
  if (v < 0) v = 0;  // the shown values are counts and scores
  int digits = 1;
  // The power is 64-bit because it reaches 10 to the 10th for a ten-digit value, beyond the range
  // of an int.
  for (long long p = 10; p <= v && digits < kHudMaxDigits; p *= 10) digits += 1;
  if (digits < counter.minDigits) digits = counter.minDigits;
  if (digits > kHudMaxDigits) digits = kHudMaxDigits;
  // A counter between labels keeps to its room: 100 of a two-digit room
  // stands where 99 would, its digits two thirds as big, swell included.
  if (counter.roomDigits > 0 && digits > counter.roomDigits) scale *= double(counter.roomDigits) / digits;
  const double e = counter.digitWidth * scale;
  long long power = 1;
  for (int j = 0; j < digits; ++j, power *= 10) {
    const int digit = static_cast<int>((v / power) % 10);
    // Digit 0 is the units digit, and the row is centred on posX: three digits stand at posX + e,
    // posX and posX - e.
    const double x = counter.posX - (j + 1) * e + (digits + 1) * e / 2.0;
    // The signed distance from the screen centre drives both the drop and the tilt. At u = 500 a
    // digit sits 52.5 pixels lower and turns by -0.2 radians; a bend of -1 makes the line flat.
    const double u = (gScreenCenterX - x) * (counter.bend + 1.0);
    const double y = std::fabs(u * u / 200.0 * 0.042) + gCamOfsY + counter.posY;
    DrawRotaGraph2F(static_cast<float>(x + gCamOfsX), static_cast<float>(y), counter.digitWidth / 2.0f,
                    counter.digitHeight / 2.0f, scale, -u * 0.0004, counter.digitImages[digit], TRUE);
  }
}

}  // namespace

// Leaves lastWatched and the pop alone, so a later UpdateHudCounter still notices the change and
// animates it from the old value.
void DrawHudNumber(HudCounter& counter, double scale) {
  if (counter.watched == nullptr) return;
  counter.shownValue = *counter.watched;
  DrawNumber(counter, counter.shownValue, scale);
}

int UpdateHudCounter(HudCounter& c) {
  if (c.watched == nullptr) return 0;
  const int w = *c.watched;
  // A change during the swell lets it run on, while one after tick 20 goes back to 20, so a
  // steadily changing value stays enlarged instead of swelling again each time.
  if (w != c.lastWatched) {
    // A change restarts the count from the previously watched value.
    if (c.popTicks == 0) c.popTicks = 1;
    else if (c.popTicks > kSettleTicks) c.popTicks = kSettleTicks;
    c.shownValue = c.lastWatched;
    // The step is a tenth of the change plus one away from zero, so it is never 0: 0 to 50 gives
    // 6, and a drop of 5 gives -1. Subtracting as doubles avoids int overflow.
    const double delta = static_cast<double>(w) - c.lastWatched;
    c.countStep = static_cast<int>(w > c.lastWatched ? delta * 0.1 + 1.0 : delta * 0.1 - 1.0);
  }
  // From rest, ticks 2 to 7 swell to 1.36, ticks 8 to 19 ease down to 1.25, and from tick 20 the
  // number shrinks unless holdTicks is still larger. Without a hold it is at rest on tick 24.
  if (c.popTicks > 0) {
    c.popTicks += 1;
    if (c.popTicks < kSwellTicks) {
      c.displayScale = std::fmin(kSwellMax, c.displayScale + kSwellStep);
    } else if (c.popTicks < kSettleTicks) {
      c.displayScale = std::fmax(kHoldScale, c.displayScale - kSettleStep);
    } else if (c.holdTicks > c.popTicks) {
      c.displayScale = kHoldScale;
    } else {
      c.displayScale -= kSwellStep;
      if (c.displayScale <= 1.0) {
        c.displayScale = 1.0;
        // The end of the shrink forces the final value, because the count may not have arrived: 0
        // to 50 has only reached 24 after its steps on ticks 6, 11, 16 and 21.
        c.shownValue = w;
        c.popTicks = 0;
      }
    }
  }
  if (c.popTicks % kCountEvery == 1 && c.shownValue != w) c.shownValue += c.countStep;
  // The sign of the step tells which side counts as overshooting, so a last step that passes the
  // value is cut back to it.
  if ((c.countStep < 0 && c.shownValue <= w) || (c.countStep > 0 && c.shownValue >= w)) {
    c.shownValue = w;
    if (c.popTicks > c.holdTicks && c.displayScale <= 1.0) {
      c.displayScale = 1.0;
      c.popTicks = 0;
    }
  }
  DrawNumber(c, c.shownValue, c.displayScale);
  c.lastWatched = w;
  return w;
}

void UpdateStageGauge(int command, int value, int min, int max) {
  switch (command) {
    case 1: {
      if (!gStageGaugeOn) {
        gStageGaugeOn = 1;
        gStageGaugePop = kPopTicks;
      }
      // A set ends the hold of a fill, but the full target stays until the throttle lets a set
      // recompute it.
      gStageGaugeHold = 0;
      gStageGaugeThrottle += 1;
      if (gStageGaugeThrottle > kThrottleLimit) {
        gStageGaugeThrottle = 0;
        int target = 0;
        // Past this test and value > min, the range is at least 2, so the division is never by
        // zero. With 3 in 0..10 the target is frame 12.
        if (value >= max) target = kStripFull;
        else if (value > min && max > min + 1) target = static_cast<int>((static_cast<long long>(value) - min) * kStripFull / (static_cast<long long>(max) - min));
        // A pop already running is not restarted, otherwise frequent changes would keep the gauge
        // from settling.
        if (target != gStageGaugeTarget && gStageGaugePop <= 0) gStageGaugePop = kPopTicks;
        gStageGaugeTarget = target;
      }
      return;
    }
    case 2:
      gStageGaugeOn = 0;
      gStageGaugeThrottle = kThrottleLimit + 1;  // the next set recomputes at once
      return;
    case 3:
      if (!gStageGaugeOn) {
        gStageGaugeOn = 1;
        gStageGaugePop = kPopTicks;
      }
      gStageGaugeTarget = kStripFull;
      // The hold makes the strip step on each draw instead of only on even stage frames, so it
      // fills faster.
      gStageGaugeHold = 1;
      return;
    case 0: {
      // A hidden gauge is still drawn: it runs 2, 1, 0 and then jumps to 41, and showing it again
      // goes from 41 to 0 before it climbs.
      if (!gStageGaugeOn) {
        // Runs down and rests on the empty picture.
        if (gStageGaugeFrame == 0) gStageGaugeFrame = kStripEmpty;
        else if (gStageGaugeFrame < kStripEmpty) gStageGaugeFrame -= 1;
      } else if (gStageGaugeHold || gStageFrames % 2 == 0) {
        if (gStageGaugeFrame >= kStripEmpty) gStageGaugeFrame = 0;
        else gStageGaugeFrame = StepToward(gStageGaugeFrame, gStageGaugeTarget);
      }
      const double scale = StepGaugePop(gStageGaugePop);
      DrawGauge(kStageGaugeGroup, gStageGaugeFrame, gScreenCenterX - 38, 39, 88, 25, scale, 0.0);
      return;
    }
    default: return;
  }
}

void UpdateTimerGauge(int command, int seconds) {
  switch (command) {
    case 1:
      gTimerGaugeOn = 1;
      // The start is a stamp of the stage clock, so the gauge advances only as gStageFrames does.
      // The frame is left alone, and a restart moves from the picture on show.
      gTimerGaugeStart = gStageFrames;
      gTimerGaugeLimit = seconds;
      gTimerGaugePop = kPopTicks;
      return;
    case 2: gTimerGaugeOn = 0; return;
    case 0: {
      if (gTimerGaugeOn) {
        const int elapsed = (gStageFrames - gTimerGaugeStart) / 60;
        int target;
        // Testing the limit first keeps a limit of 0 away from the division. With a limit of 30,
        // 12 elapsed seconds give frame 16.
        if (elapsed >= gTimerGaugeLimit) target = kStripFull;
        else if (elapsed <= 0) target = 0;
        else target = static_cast<int>(static_cast<long long>(elapsed) * kStripFull / gTimerGaugeLimit);
        if (gTimerGaugeFrame >= kStripEmpty) gTimerGaugeFrame = 0;
        else gTimerGaugeFrame = StepToward(gTimerGaugeFrame, target);
      } else if (gTimerGaugeFrame < kStripEmpty) {
        gTimerGaugeFrame += 1;
      }
      const double scale = StepGaugePop(gTimerGaugePop);
      DrawGauge(kTimerGaugeGroup, gTimerGaugeFrame, gScreenCenterX - 132, 1029, 30, 30, scale, -0.15);
      return;
    }
    default: return;
  }
}

// The first hundred spreads over frames 0 to 19, five units a frame, so 45 gives 9. Each further
// hundred adds one frame up to 22; outside the stage and tutorial the strip runs down to 0.
int PowerGaugeTarget(int value, int scene) {
  if (scene != SCENE_STAGE && scene != SCENE_TUTORIAL) return 0;
  if (value <= 0) return 0;
  if (value < 100) return value * 20 / 100;
  if (value < 200) return 20;
  if (value < 300) return 21;
  return kPowerFull;
}

int LifeGaugeTarget(int hp, int maxHp, int scene) {
  if (scene != SCENE_STAGE && scene != SCENE_TUTORIAL) return 0;
  // The full picture is kept for full life: 99 of 100 rounds down to 19, and 4 of 100 already
  // shows 0.
  if (hp >= maxHp && maxHp > 0) return kLifeFull;
  if (hp <= 0 || maxHp <= 0) return 0;
  return static_cast<int>(static_cast<long long>(hp) * kLifeFull / maxHp);
}

// The value is compared before it is stored, or no change would be seen. Each call advances the
// strip and the pop, so a second call in one tick would double their speed.
void StepPowerGauge(int value) {
  if (value != gPowerGaugeSeen && gPowerGaugePop <= 0) gPowerGaugePop = kPopTicks;
  gPowerGaugeSeen = value;
  gPowerGaugeFrame = StepToward(gPowerGaugeFrame, PowerGaugeTarget(value, gSceneNo));
  const double scale = StepGaugePop(gPowerGaugePop);
  DrawGauge(kPowerGaugeGroup, gPowerGaugeFrame, gScreenCenterX + 767, 165, 30, 30, scale, 0.0);
}

void StepLifeGauge(int hp, int maxHp) {
  // Only a change of hp pops; a new maxHp moves the strip quietly.
  if (hp != gLifeGaugeSeen && gLifeGaugePop <= 0) gLifeGaugePop = kPopTicks;
  gLifeGaugeSeen = hp;
  gLifeGaugeFrame = StepToward(gLifeGaugeFrame, LifeGaugeTarget(hp, maxHp, gSceneNo));
  const double scale = StepGaugePop(gLifeGaugePop);
  DrawGauge(kLifeGaugeGroup, gLifeGaugeFrame, gScreenCenterX + 574, 107, 30, 30, scale, 0.0);
}

void DrawPowerGauge() { StepPowerGauge(gPowerGauge); }

void DrawPlayerLifeGauge() { StepLifeGauge(gPlayerHpShown, gPlayer.maxHp); }
