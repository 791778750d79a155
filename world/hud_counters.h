// HUD numbers and gauges: counters that swell and count toward a changed value
// on a bent baseline, and the four frame-strip gauges (stage, power, life,
// timer) that step one frame per draw and pop when their value changes.
#pragma once

constexpr int kHudMaxDigits = 10;

struct HudCounter {
  int digitImages[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int digitWidth = 0;
  int digitHeight = 0;
  const int* watched = nullptr;  // the game value shown; a counter without one draws nothing
  int lastWatched = 0;
  int popTicks = 0;   // 0 at rest, else ticks since the last change
  int countStep = 0;  // added to the shown value every fifth tick
  int shownValue = 0;
  int minDigits = 1;
  double displayScale = 1.0;
  double posX = 0.0;
  double posY = 0.0;
  double bend = 0.0;
  double holdTicks = 0.0;  // ticks the swollen number is held at 1.25
  int roomDigits = 0;      // 0, or the digits the counter has room for: a longer value is drawn smaller, as wide
};

// Stage gauge: progress of the current wave or event.
extern int gStageGaugeOn, gStageGaugeFrame, gStageGaugeTarget, gStageGaugeThrottle, gStageGaugeHold, gStageGaugePop;
// Timer gauge of timed events.
extern int gTimerGaugeOn, gTimerGaugeStart, gTimerGaugeLimit, gTimerGaugeFrame, gTimerGaugePop;
extern int gPowerGaugeFrame, gPowerGaugeSeen, gPowerGaugePop;
extern int gLifeGaugeFrame, gLifeGaugeSeen, gLifeGaugePop;

// The stage's tick counter and clock.
extern int gStageFrames;
extern int gClockMinutes, gClockSeconds;

// Draws the watched value at once at the given scale; sets shownValue.
void DrawHudNumber(HudCounter& counter, double scale);
// One tick of easing, then draws at displayScale; returns the watched value.
int UpdateHudCounter(HudCounter& counter);
// 1 set (value mapped from min..max), 2 hide, 3 fill and hold, 0 step and draw.
void UpdateStageGauge(int command, int value = 0, int min = 0, int max = 0);
enum StageGaugeCommand : int { STAGE_GAUGE_STEP = 0, STAGE_GAUGE_SET = 1, STAGE_GAUGE_HIDE = 2, STAGE_GAUGE_FILL = 3 };
// 1 start with a limit in seconds, 2 stop, 0 step and draw.
void UpdateTimerGauge(int command, int seconds = 0);
enum TimerGaugeCommand : int { TIMER_GAUGE_STEP = 0, TIMER_GAUGE_START = 1, TIMER_GAUGE_STOP = 2 };
// Step and draw.
void DrawPowerGauge();
void DrawPlayerLifeGauge();
// The scale of a gauge's pop: counts the timer down, 1.0 at rest.
double StepGaugePop(int& pop);
// The power and life gauges' targets for a scene, and one step and draw of each.
int PowerGaugeTarget(int value, int scene);
int LifeGaugeTarget(int hp, int maxHp, int scene);
void StepPowerGauge(int value);
void StepLifeGauge(int hp, int maxHp);
