// Score-bonus tallies: a short show in the middle of the screen that names a
// bonus, counts it in big digits and pays it into the score. The time bonus of
// a cleared stage, and the HENTAI, AUDIENCE and HAMSTER bonuses, which wait in
// a queue of ten while another tally or a banner is on screen.
#pragma once

constexpr int kTallyQueueSlots = 10;

enum TallyKind { TALLY_NONE = 0, TALLY_HENTAI = 2, TALLY_AUDIENCE = 3, TALLY_HAMSTER = 4 };

// One of the three event tallies.
struct EventTally {
  int showing = 0;  // 1 while counting up and holding
  int tick = 0;     // ticks since the start; counts down while fading out
  int amount = 0;
  int digitCount = 0;
  int caption = -1, plus = -1;
  int captionHalfWidth = 0;
};
// The time tally of a stage clear.
struct TimeTally {
  int showing = 0;
  int tick = 0;
  int bonus = 0;
  int seconds = 0;  // the stage time
  int par = 0;      // the par time
  int clear = -1, bonusLabel = -1, timeLabel = -1, parLabel = -1, plus = -1;
  int captionHalfWidth = 0;
};
extern EventTally gHentaiTally, gAudienceTally, gHamsterTally;
extern TimeTally gTimeTally;
extern int gTallyQueueKind[kTallyQueueSlots];    // TallyKind, 0 empty
extern int gTallyQueueAmount[kTallyQueueSlots];
extern int gTallyQueueDelay;                     // ticks to wait after the last bonus was queued

// 0 one tick (the tallies, then the queue's head when allowed); 1 a stage
// clear (amount = its time in ticks, par in seconds); 2, 3, 4 queue a HENTAI,
// AUDIENCE or HAMSTER bonus of amount points; -1 stops all and empties the queue.
void ControlBonusTallies(int command, int amount = 0, int par = 0);
enum BonusTalliesCommand : int {
  TALLIES_CLEAR = -1,
  TALLIES_PASS = 0,
  TALLIES_TIME_BONUS = 1,
  // 2, 3, 4: the TallyKind of the bonus to queue (TALLY_HENTAI, TALLY_AUDIENCE, TALLY_HAMSTER)
};
// The commands of the four tallies below (the time tally has no fade-out).
enum TallyShowCommand : int { TALLY_SHOW_FADE_OUT = -2, TALLY_SHOW_STOP = -1, TALLY_SHOW_PASS = 0, TALLY_SHOW_START = 1 };
// 1 start, -1 stop, otherwise step and draw; 1 while visible.
int ShowTimeBonusTally(int command, int timeTicks = 0, int par = 0);
// 1 start with amount, -1 stop at once, -2 fade out, otherwise step and draw; 1 while visible.
int ShowHentaiBonusTally(int command, int amount = 0);
int ShowAudienceBonusTally(int command, int amount = 0);
int ShowHamsterBonusTally(int command, int amount = 0);
// The time bonus of a stage cleared in timeTicks against par seconds: at least 50.
int TimeBonusOf(int timeTicks, int par);
