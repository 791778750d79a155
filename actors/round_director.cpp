// The round director: schedule shuffle, stage-visit start, the reset between
// events and the spawn helpers of the events.
#include "actors/round_director.h"

#include <algorithm>
#include <utility>

#include "actors/actor_manager.h"
#include "actors/actor_spawn.h"
#include "actors/actor_update.h"
#include "core/score_state.h"
#include "kit/kit.h"
#include "player/player_voice.h"
#include "world/building_row.h"
#include "world/crowd.h"
#include "world/hud_counters.h"
#include "world/scenery.h"

int gEventCount[1] = {0};
int gRoundCount = 0;
int gEnemiesLeave = 0;
int gSlotFishTimer = 0;
int gSpecialTimer = 0;
int gCoinsBanked = 0;
int gRoundStartPending = 0;
int gPackLeaderHintShown = 0;
int gDollsKnockedOver = 0;

namespace {

// Placeholders of the base schedule that the shuffle turns into ordinary events.
constexpr int kSlotA = -10;
constexpr int kSlotB = -11;
constexpr int kSlotC = -12;

constexpr int kBaseSchedule[kScheduleLen] = {0,  kSlotA, kSlotB, 100, kSlotA, kSlotC, 101, kSlotB, kSlotC, 102,
                                             7,  8,      103,    kSlotA, 25,   104,    0,   0,      0,      0};
// Positions of the ordinary events and of the first three bosses.
constexpr int kOrdinaryPositions[9] = {1, 2, 4, 5, 7, 8, 10, 11, 13};
constexpr int kBossPositions[4] = {3, 6, 9, 12};
constexpr int kShuffleSwaps = 10;

constexpr int kFirstFinalPosition = 15;  // the position of the last scheduled boss
constexpr int kSlotFishWaitMin = 1800;
constexpr int kSlotFishWaitSpread = 3600;
constexpr int kSpecialWaitMin = 2400;
constexpr int kSpecialWaitSpread = 12600;
constexpr int kKind27WaitMin = 3000;
constexpr int kKind27WaitSpread = 24000;
constexpr int kKind33WaitMin = 70;
constexpr int kKind33WaitSpread = 5000;
constexpr int kNoBoss = 99999;
constexpr int kExitAlertCooldown = -300;
constexpr int kWaveSpacing = 30;

int Find(const int* schedule, int value) {
  for (int i = 0; i < kScheduleLen; ++i) {
    if (schedule[i] == value) return i;
  }
  return 0;  // every searched value is always present; a miss leaves the front alone
}

void Swap(int* schedule, int a, int b) {
  if (a < 0 || b < 0 || a >= kScheduleLen || b >= kScheduleLen) return;
  std::swap(schedule[a], schedule[b]);
}

// Replaces the placeholders equal to slot, in position order, by the values.
void Fill(int* schedule, int slot, const int* values, int count) {
  int next = 0;
  for (int i = 0; i < kScheduleLen && next < count; ++i) {
    if (schedule[i] == slot) schedule[i] = values[next++];
  }
}

// A later ordinary or boss position when the chance comes up.
void MaybeMoveLater(int* schedule, int value, int lastStart, int chanceMax, int to) {
  const int i = Find(schedule, value);
  if (i <= lastStart && GetRand(chanceMax) > 0) Swap(schedule, i, to < 0 ? i + 3 : to);
}

}  // namespace

int ClampSchedulePosition(int position) { return std::clamp(position, 0, kScheduleLast); }

void ResetSchedulePosition() { gEventCount[0] = 0; }

void ResetDollsKnockedOver() { gDollsKnockedOver = 0; }

void InitRoundDirector(RoundDirector& director) {
  director = RoundDirector{};
  director.kind27Timer = 100;
  director.kind33Timer = 100;
  std::fill(director.waveSlot, director.waveSlot + kWaveSlots, -1);
  gSpecialEventOn = 0;
  gBossDistance = kNoBoss;
}

void ShuffleRoundSchedule(RoundDirector& director) {
  int* s = director.schedule;
  std::copy(kBaseSchedule, kBaseSchedule + kScheduleLen, s);
  for (int n = 0; n < kShuffleSwaps; ++n) {
    const int a = GetRand(8);
    const int b = GetRand(8);
    Swap(s, kOrdinaryPositions[a], kOrdinaryPositions[b]);
  }
  for (int n = 0; n < kShuffleSwaps; ++n) {
    const int a = GetRand(3);
    const int b = GetRand(3);
    Swap(s, kBossPositions[a], kBossPositions[b]);
  }
  // The shooters' event and the third boss lean toward the later places.
  MaybeMoveLater(s, 7, 9, 2, -1);
  MaybeMoveLater(s, 7, 9, 1, -1);
  MaybeMoveLater(s, 7, 9, 3, 10);
  MaybeMoveLater(s, 102, 6, 3, -1);
  MaybeMoveLater(s, 102, 9, 2, -1);
  // The fourth boss always comes at 12, right after event 8.
  const int boss4 = Find(s, 103);
  if (boss4 != 12) Swap(s, boss4, 12);
  Swap(s, Find(s, 103) - 1, Find(s, 8));
  constexpr int kA[3] = {1, 3, 9};
  Fill(s, kSlotA, kA, 3);
  const int nine = Find(s, 9);
  if (nine <= 13 && GetRand(1) > 0) Swap(s, nine, 13);
  constexpr int kB[2] = {2, 5};
  constexpr int kC[2] = {4, 6};
  Fill(s, kSlotB, kB, 2);
  Fill(s, kSlotC, kC, 2);
}

void ResetRoundWave(RoundDirector& director) {
  std::fill(director.waveSlot, director.waveSlot + kWaveSlots, -1);
  director.eventFrame = 0;
  director.spawnTimer = 0;
  director.exitHintShown = 0;
  UpdateTimerGauge(TIMER_GAUGE_STOP, 0);
  UpdateStageGauge(STAGE_GAUGE_HIDE, 0, 0, 1);
  gBossDistance = kNoBoss;
  gEnemiesLeave = 0;
}

void ArmRoundCountdown() { gSpecialTimer = -(kSpecialWaitMin + GetRand(kSpecialWaitSpread)); }

void StartRound(RoundDirector& director) {
  const int interruptedEvent = director.eventId;
  ResetRoundWave(director);
  gSlotFishTimer = -(kSlotFishWaitMin + GetRand(kSlotFishWaitSpread));
  director.roundFrame = 0;
  director.eventId = EVENT_INTERMISSION;
  gCoinsBanked = 0;
  gEventCount[0] = ClampSchedulePosition(gEventCount[0]);
  if (gContinueGame != 0 && gEndingCount <= 0) {
    gRoundCount += 1;
    if (interruptedEvent == EVENT_FINAL_FIGHT || gEventCount[0] > kFirstFinalPosition) {
      // The final boss comes only from the defeat of the last scheduled boss,
      // so a continue inside the final fight (or past it, in the schedule's
      // empty tail) fights that boss again from its first tick.
      director.inIntermission = 0;
      gEventCount[0] = kFirstFinalPosition;
      director.eventId = director.schedule[kFirstFinalPosition];
    } else if (director.inIntermission == 0) {
      director.eventId = director.schedule[gEventCount[0]];
    }
  } else {
    director.inIntermission = 0;
    ShuffleRoundSchedule(director);
    gEventCount[0] = 0;
    gSpecialChainStep = -1;
    director.bossSkyNotice = 0;
    director.awayTimer = 0;
    ResetBuildingDamageCount();  // a new game starts in an undamaged town
    gRoundCount = 0;
    gPackLeaderHintShown = 0;
    gRoundStartPending = 1;
  }
  director.exitAlertTimer = kExitAlertCooldown;
  gHentaiBonusRoundCount = 0;
  UpdateSky(SKY_AUTOMATIC);
  gSlotFishCount = 0;
  director.dollWarningShown = 0;
  director.musicHold = 0;
  gEndingCount = 0;
  gSpecialEventOn = 0;
  // A stage visit starts with no special on stage and no stage end under way.
  gSpecialOnStage = 0;
  gStageEndCount = 0;
  director.kind27Timer = kKind27WaitMin + GetRand(kKind27WaitSpread);
  if (GetRand(1) == 1) director.kind27Timer = kKind27Never;
  director.kind33Timer = kKind33WaitMin + GetRand(kKind33WaitSpread);
}

int SpawnActorByKind(int kind) { return ProcessActors(ACTORS_SPAWN_ACTOR, kind, 0, 0, 0, 0, 0, 0, -2); }

int SpawnRandomEnemy(RoundDirector& director) {
  const int roll = GetRand(10);
  director.randomRoll = roll;
  ActorKind kind = ACTOR_BITER;
  if (roll >= 8) kind = ACTOR_DARTER;
  else if (roll >= 4) kind = ACTOR_SHOOTER;
  else if (roll == 0 && gEventCount[0] > 6) kind = ACTOR_DOUBLE_SHOOTER;
  director.randomKind = kind;
  return SpawnActorByKind(kind);
}

void SpawnRandomEnemyWave(RoundDirector& director, int count) {
  for (int i = 0; i < count; ++i) {
    if (director.eventFrame == kWaveSpacing * (i + 1) && gLiveEnemyCount < count) SpawnRandomEnemy(director);
  }
}
