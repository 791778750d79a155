// The event director: prologue, the step of the running event, and the
// epilogue every event shares.
#include "actors/event_director.h"

#include <cstdlib>

#include "actors/actor_manager.h"
#include "actors/actor_spawn.h"
#include "actors/actor_update.h"
#include "core/records_state.h"
#include "core/score_state.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/building_row.h"
#include "world/crowd.h"
#include "world/dolls.h"
#include "world/hud_counters.h"
#include "world/scenery.h"
#include "world/stage_music.h"
#include "world/bonus_tallies.h"

namespace {

// Runs one tick of the stage. UpdateEventDirector takes the current event's step first, then
// admits visitors, moves the counters on, and last chooses music and sky and lets the dolls speak.
// The order matters, because the step reads eventFrame before it is raised. Visitors wait on
// timers, some counting up from a negative value to 0, others down to 0. The remaining functions
// are the parts an event's step is built from, ending with EndEvent, which hands control back to
// an intermission.
constexpr int kExitAlertCharge = 20;
constexpr int kExitAlertSound = 11;
constexpr int kExitAlertCooldown = -300;
constexpr int kSlotFishWaitMin = 1800;
constexpr int kSlotFishWaitSpread = 3600;
constexpr double kEscortInset = 700;
constexpr int kEscortY = 400;
constexpr int kDownMessageTick = 30;
constexpr int kDownSoundTick = 55;
constexpr int kDownSound = 66;
constexpr int kAwayDistance = 2500;
constexpr int kAwayNagTicks = 900;

// Boss backdrops: the backdrop of each boss event and the distances at which
// it comes up and goes away again.
struct BossSky {
  int backdrop, near, far;
};
// Row 0 belongs to EVENT_BOSS_FIRST. The gap between near and far stops the sky flipping when a
// boss hovers at one distance: in row 0 a boss at 3000 keeps whatever sky is up, whether it came
// from 2200 or from 3700.
constexpr BossSky kBossSky[5] = {{1, 2300, 3600}, {2, 2800, 99999}, {3, 2300, 3600}, {4, 2300, 3800}, {5, 2300, 3600}};

void SpawnEscorts() {
  const double inset = gWorldHalfWidth - kEscortInset;
  ProcessActors(ACTORS_SPAWN_ACTOR, Placed(ACTOR_HOPPER), gPlayerX + inset, kEscortY, 0, 0, 1, 0, -2);
  ProcessActors(ACTORS_SPAWN_ACTOR, Placed(ACTOR_HOPPER), gPlayerX - inset, kEscortY, 0, 0, 1, 0, -2);
}

void RunEventStep(RoundDirector& d) {
  if (d.eventId == EVENT_INTERMISSION) {
    RunIntermission(d);
  } else if ((d.eventId >= 1 && d.eventId <= 9) || d.eventId == EVENT_SPECIAL) {
    RunOrdinaryEvent(d);
  } else if (d.eventId >= EVENT_BOSS_FIRST && d.eventId <= EVENT_FINAL_FIGHT) {
    RunBossEvent(d);
  }
}

void VisitSlotFish() {
  if (gSlotFishCount <= 0 && gSlotFishTimer == 0) {
    SpawnActorByKind(ACTOR_SLOT_FISH);
    // The wait of 1800 to 5400 counted ticks starts even when the spawn failed, so a full pool is
    // not tried again on the next tick.
    gSlotFishTimer = -(kSlotFishWaitMin + GetRand(kSlotFishWaitSpread));
  }
}

void VisitRecurringSpecial() {
  if (gSpecialChainStep < 0 || gSpecialOnStage != 0 || gSpecialTimer != 0) return;
  // GetRand includes its upper bound, so this is an even chance. A lost toss or a failed spawn
  // still goes on to ArmRoundCountdown below.
  if (GetRand(1) == 0 && gSpecialChainStep <= 2) {
    const int kind = gSpecialChainStep == 0 ? ACTOR_PACK_LEADER : ACTOR_SECOND_PACK_LEADER;
    if (SpawnActorByKind(kind) >= 0) {
      gSpecialOnStage = 1;
      SpawnEscorts();
      ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 173 + GetRand(1), 1);
    }
  }
  ArmRoundCountdown();
}

void WarnAboutDolls(RoundDirector& d) {
  // More than one doll per 600 ticks of the round: six dolls qualify only before frame 3600. The
  // flag is set before the message is tried, so a refused message still uses up the warning.
  if (gDollsKnockedOver > 5 && gDollsKnockedOver * 600 > d.roundFrame && d.eventFrame > 300 &&
      d.dollWarningShown == 0 && gFishDrawnCount >= 6 && gDirectorSpeechOn == 0) {
    d.dollWarningShown = 1;
    if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 112, 1) != 0) PlayPlayerVoice(gPlayer, 1301, 0, 88);
  }
}

void CountVisitorTimers(RoundDirector& d) {
  if (gSlotFishTimer < 0 && d.eventId < EVENT_BOSS_FIRST) gSlotFishTimer += 1;
  if (gSpecialTimer < 0 && gSpecialChainStep >= 0 && gSpecialChainStep <= 2 && gSpecialOnStage == 0) {
    gSpecialTimer += 1;
  }
  // After the visit the timer is parked at kKind27Never, which the countdown below leaves alone,
  // so the stroller stays away until the timer is set anew.
  if (d.kind27Timer <= 0) {
    SpawnActorByKind(ACTOR_STROLLER);
    d.kind27Timer = kKind27Never;
  } else if (d.kind27Timer < kKind27Never && gEventCount[0] > 2) {
    d.kind27Timer -= 1;
  }
  // A runner that is due waits here until the player is lower than 350 and fewer than five fish
  // are drawn.
  if (d.kind33Timer <= 0) {
    if (gPlayerY > 350 && gFishDrawnCount < 5) {
      d.kind33Timer = 2000 + GetRand(4500);
      SpawnActorByKind(gEventCount[0] > 10 ? ACTOR_LATE_RUNNER : ACTOR_RUNNER);
    }
  } else if (gEventCount[0] > 3 && d.eventId < EVENT_BOSS_FIRST) {
    d.kind33Timer -= 1;
  }
}

void CountClock() {
  gStageFrames += 1;
  // At frame 5430 the clock shows 1 minute and 30 seconds; the minutes wrap to 0 after 99.
  gClockSeconds = (gStageFrames / 60) % 60;
  gClockMinutes = (gStageFrames / 3600) % 100;
}

void ChooseMusicAndSky(RoundDirector& d) {
  if (d.eventId >= EVENT_BOSS_FIRST && d.eventId <= EVENT_BOSS_LAST) {
    const BossSky& sky = kBossSky[d.eventId - EVENT_BOSS_FIRST];
    gBgmTrack = d.eventId == EVENT_BOSS_LAST ? 7 : 1;
    if (gBossDistance < sky.near && gSpecialEventOn == 0) {
      if (d.bossSkyNotice == 0) d.bossSkyNotice = 1;
      UpdateSky(sky.backdrop);
      gSpecialEventOn = 1;
    } else if (gBossDistance > sky.far && gSpecialEventOn == 1) {
      UpdateSky(SKY_AUTOMATIC);
      gSpecialEventOn = 0;
    }
  } else if (d.eventId == EVENT_FINAL_FIGHT) {
    gBgmTrack = 7;
    UpdateSky(SKY_AUTOMATIC);
  } else {
    const int p = gEventCount[0];
    gBgmTrack = p <= 2 ? 0 : p <= 8 ? 5 : p <= 14 ? 2 : -1;
    UpdateSky(SKY_AUTOMATIC);
    gSpecialEventOn = 0;
  }
  // Must follow the choice above, which it overrides. musicHold has already dropped by one this
  // tick, so a hold of 1 set before the tick has no effect here.
  if (gPlayerDownCount > 100 || gEndingCount > 300 || gExitCharge > 120 || d.musicHold >= 1) gBgmTrack = -1;
}

void SpeakOfTheStage(RoundDirector& d) {
  if (gPlayerDownCount == kDownMessageTick) {
    ShowDollMessage(DOLL_MESSAGE_SHOW, 60, 104, 1);
  }
  if (gPlayerDownCount == kDownSoundTick) ControlSoundEffect(kDownSound, 0, 1.0, 0);
  if (d.bossSkyNotice == 1 && gPlayerDownCount <= 0) {
    d.bossSkyNotice = 2;
    if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 110 + GetRand(1), 0) != 0) PlayPlayerVoice(gPlayer, 1301, 0, 88);
  }
  // Coming back near the base clears a positive count but keeps a negative one, the pause after a
  // nag, which moves on only while away. From a pause of 1200 to 4200 it takes 2100 to 5100 more
  // ticks away to reach 900.
  if (std::abs(gBaseRelX) > kAwayDistance) d.awayTimer += 1;
  else if (d.awayTimer > 0) d.awayTimer = 0;
  if (d.awayTimer >= kAwayNagTicks && gPlayerDownCount <= 0 && gDirectorSpeechOn == 0) {
    d.awayTimer = -(1200 + GetRand(3000));
    const int r = GetRand(2);
    if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 168 + r, 1) != 0 && r == 0) PlayPlayerVoice(gPlayer, 1301, 0, 88);
  }
}

}  // namespace

void UpdateEventDirector(RoundDirector& d) {
  // Cleared before the event step; WarnAboutDolls and SpeakOfTheStage test it later in the same
  // tick.
  gDirectorSpeechOn = 0;
  if (d.musicHold > 0) d.musicHold -= 1;
  if (gExitCharge > kExitAlertCharge && d.exitAlertTimer >= 0) {
    ControlSoundEffect(kExitAlertSound, 0, 1.0, 0);
    d.exitAlertTimer = kExitAlertCooldown;
  }
  if (d.exitAlertTimer < 0) d.exitAlertTimer += 1;
  gEventCount[0] = ClampSchedulePosition(gEventCount[0]);

  RunEventStep(d);

  VisitSlotFish();
  VisitRecurringSpecial();
  WarnAboutDolls(d);
  d.roundFrame += 1;
  d.eventFrame += 1;
  d.spawnTimer += 1;
  CountVisitorTimers(d);
  CountClock();
  d.eventTicks += 1;
  ChooseMusicAndSky(d);
  SpeakOfTheStage(d);
}

void RunTimedOpening(RoundDirector& d, int par) {
  if (d.eventFrame != 1) return;
  d.eventTicks = 0;
  d.eventPar = par;
  UpdateTimerGauge(TIMER_GAUGE_START, par);
}

void RunStageGauge(const RoundDirector& d, int delay, int value, int min, int max) {
  if (d.eventFrame <= delay) UpdateStageGauge(STAGE_GAUGE_FILL, 0, 0, 1);
  else UpdateStageGauge(STAGE_GAUGE_SET, value, min, max);
}

void SpawnFormation(int kind, double offset, const int* heights, int count, int vx) {
  const int p1 = vx > 0 ? -90 : 90;
  for (int i = 0; i < count; ++i) {
    ProcessActors(ACTORS_SPAWN_ACTOR, kind, gPlayerX + offset, heights[i], p1, 0, vx, 0, -2);
  }
}

// Holding works by taking one off eventFrame, which UpdateEventDirector adds again after the step:
// at tick 120 it drops to 119 and returns to 120. Code later in the same step sees the lowered
// value. roundFrame and eventTicks run on, so holding costs time bonus.
bool SpawnHeldFormation(RoundDirector& d, int limit, int kind, double offset, const int* heights, int count, int vx) {
  if (gFishDrawnCount >= limit) {
    d.eventFrame -= 1;
    return false;
  }
  SpawnFormation(kind, offset, heights, count, vx);
  return true;
}

// Roll 10 gives the double shooter on 0, biters on 1 to 3, shooters on 4 to 7 and darters on 8 to
// 10. Roll 16 gives biters on 0 to 3, shooters on 4 to 8 and darters above.
int SpawnRandomRoll(RoundDirector& d, int roll) {
  const int r = GetRand(roll);
  // Rolls 10 and 15 bring the double shooter on a 0; the shooters reach to 7 in roll 10, to 8 in the others.
  const int lastShooter = roll == 10 ? 7 : 8;
  ActorKind kind = ACTOR_DARTER;
  if ((roll == 10 || roll == 15) && r == 0) kind = ACTOR_DOUBLE_SHOOTER;
  else if (r <= 3) kind = ACTOR_BITER;
  else if (r <= lastShooter) kind = ACTOR_SHOOTER;
  d.randomRoll = r;
  d.randomKind = kind;
  return SpawnActorByKind(kind);
}

int SpawnCoinToss() { return SpawnActorByKind(GetRand(1) == 0 ? ACTOR_DARTER : ACTOR_BITER); }

// waveSlot[0] below zero means not spawned yet, and a failed spawn is retried each call. On
// success it keeps the kind's book count, say 3, and the result turns true once the book shows 4.
// It then stays true until the slot is reset.
bool KeyActorDefeated(RoundDirector& d, int kind, int firstTick) {
  if (d.eventFrame >= firstTick && d.waveSlot[0] < 0) {
    if (SpawnActorByKind(kind) >= 0) d.waveSlot[0] = gActorBook[kind];
  }
  return d.waveSlot[0] >= 0 && gActorBook[kind] > d.waveSlot[0];
}

void EndEvent(RoundDirector& d) {
  ResetRoundWave(d);
  ControlBonusTallies(TALLIES_TIME_BONUS, d.eventTicks, d.eventPar);
  ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 130 + GetRand(8), 0);
  d.eventId = EVENT_INTERMISSION;
}
