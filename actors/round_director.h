// The round director: the shuffled schedule of twenty stage events that one
// game walks through, the state of the event running now, the start of each
// stage visit (new game or continue) and the small spawn helpers the events
// use. The main routine owns one director for the whole run.
#pragma once

constexpr int kWaveSlots = 10;
constexpr int kScheduleLen = 20;
constexpr int kScheduleLast = kScheduleLen - 1;

// Event ids of the schedule.
enum RoundEventId : int {
  EVENT_INTERMISSION = 0,
  EVENT_SPECIAL = 25,
  EVENT_BOSS_FIRST = 100,
  EVENT_BOSS_LAST = 104,
  EVENT_FINAL_FIGHT = 105,
};

// The ticks the kind-27 stroller waits for when it is not to come this visit.
constexpr int kKind27Never = 30000;

struct RoundDirector {
  int roundFrame = 0;       // ticks since this stage visit began
  int eventFrame = 0;       // ticks since the current event began
  int spawnTimer = 0;       // random-spawn timer of the events
  int exitHintShown = 0;    // 1 once the final event showed its exit hint
  int greetingVariant = 0;  // which pair of opening messages the first intermission gives
  int exitAlertTimer = 0;   // cooldown of the exit alert sound (negative while cooling)
  int waveSlot[kWaveSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // [0]: defeats of the key kind at its spawn
  int randomKind = 0;       // kind of the last random enemy
  int randomRoll = 0;       // the roll that chose it
  int dollWarningShown = 0; // 1 once the knocked-over dolls warning was given this visit
  int eventTicks = 0;       // ticks of the timed event, for the time bonus
  int eventPar = 0;         // par seconds of the timed event
  int eventId = 0;          // the event running now
  int musicHold = 0;        // stage music off while positive
  int inIntermission = 0;   // 1 while an intermission runs
  int kind27Timer = 100;    // countdown to the stroller's one appearance
  int kind33Timer = 100;    // countdown to the next ground runner
  int bossSkyNotice = 0;    // 1 when a boss backdrop first came up this game, 2 once remarked on
  int awayTimer = 0;        // ticks spent far from the buildings (negative: cooldown)
  int schedule[kScheduleLen] = {};
};

// Owned here, shared with the event director, the actor update and the patterns.
extern int gEventCount[1];        // [0] schedule position (the stage number shown)
extern int gRoundCount;           // continues taken in this game
extern int gEnemiesLeave;         // 1 tells the ordinary enemies to swim away
extern int gSlotFishTimer;        // countdown to the next slot-machine fish
extern int gSpecialTimer;         // countdown to the recurring special
extern int gCoinsBanked;          // coin-bank conversions of this stage visit
extern int gRoundStartPending;    // 1 after a new game until the street has taken note
extern int gPackLeaderHintShown;  // 1 once the pack leader hint was given this round
extern int gDollsKnockedOver;     // mini dolls knocked over in this stage

// Clamps a schedule position into the schedule.
int ClampSchedulePosition(int position);
// The schedule's position back to its first event (the progress reset, leaving the tutorial).
void ResetSchedulePosition();
// The mini dolls knocked over in this stage back to 0.
void ResetDollsKnockedOver();

void InitRoundDirector(RoundDirector& director);
// Start of a stage visit: a continue keeps the schedule and its position, a
// new game shuffles a fresh schedule.
void StartRound(RoundDirector& director);
void ShuffleRoundSchedule(RoundDirector& director);
// The reset between events.
void ResetRoundWave(RoundDirector& director);
// Arms the countdown of the recurring special.
void ArmRoundCountdown();

// Spawns an actor of kind wherever the spawn places it; the slot or -1.
int SpawnActorByKind(int kind);
// One random small enemy; the slot or -1.
int SpawnRandomEnemy(RoundDirector& director);
// Trickles up to count random enemies into the first 30 x count ticks of an event.
void SpawnRandomEnemyWave(RoundDirector& director, int count);
