// The five boss fights and the final fight: each boss comes in with its VS
// intro while the music holds off, its hit points fill the stage gauge, and
// its defeat pays the time bonus and unlocks its achievement. The last boss's
// defeat leads straight into the final fight, which ends only through the
// ending count or a game over.
#include <algorithm>

#include "actors/actor_spawn.h"
#include "actors/actor_update.h"
#include "actors/actor_manager.h"
#include "actors/event_director.h"
#include "core/records_state.h"
#include "core/score_state.h"
#include "core/sound_effects.h"
#include "world/bonus_tallies.h"
#include "world/captions.h"
#include "world/hud_counters.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/dolls.h"

namespace {

struct TimedMessage {
  int tick;
  int message;   // doll message; 177 means 177 or 178
  int voiceType; // voice played when the message started, 0 none
  int voiceSound;
};

struct BossEventRow {
  int id;
  ActorKind bossKind;
  int firstTick;      // the boss is tried from this tick on
  int gaugeSlot, gaugeMax;
  int gaugeDelay;
  int par;            // par seconds of the time bonus
  TimedMessage messages[2];
  int captionTick;    // stage number and title caption
  int caption;
  int vsTick;         // the VS intro
  int vsCaption;      // the boss's title caption
  int vsDuration;
  int musicAfter;     // ticks the music stays off after the win
  int achievement;
};

constexpr BossEventRow kBossEvents[] = {
    {100, ACTOR_DASHING_BOSS, 120, 1, 600, 150, 45, {{21, 103, 1300, 87}, {0, 0, 0, 0}}, 100, 105, 230, 107, 150, 45, 29},
    {101, ACTOR_DASHING_BITER_BOSS, 240, 2, 450, 250, 45, {{21, 114, 1301, 88}, {170, 115, 1300, 87}}, 250, 105, 380, 109, 170, 45, 28},
    {102, ACTOR_JUMPING_BOSS, 120, 3, 750, 150, 60, {{21, 162, 0, 0}, {170, 163, 1300, 87}}, 250, 105, 380, 108, 170, 60, 27},
    {103, ACTOR_BIG_BITER_BOSS, 120, 4, 750, 150, 60, {{21, 116, 1300, 87}, {0, 0, 0, 0}}, 100, 105, 230, 110, 170, 60, 26},
    {104, ACTOR_GIANT_FLOATER, 120, 5, 1250, 150, 70, {{21, 125, 1300, 87}, {500, 177, 0, 0}}, 100, 119, 230, 111, 170, 0, 25},
};

constexpr int kIntroMusicTicks = 90;   // no stage music while the boss comes in
constexpr int kBossArrivalSound = 90;
constexpr int kStageCaptionDuration = 130;
constexpr int kVsCaption = 106;
constexpr int kBossTrickle = 5;
constexpr int kFishLimit = 12;         // random enemies only while no more are drawn
constexpr int kFinalBossSlot = 6;
constexpr int kFinalGaugeMax = 350;
constexpr int kFinalPar = 50;
constexpr int kFinalGaugeHeld = 50;    // the gauge stays full this long, then shows the final boss
constexpr int kFinalStageNumber = 16;
constexpr double kExitLock = 80.0;     // the exit charge is held near this in the final fight
constexpr double kExitHintCharge = 50.0;
constexpr int kExitHintAfter = 500;
constexpr int kExitHintMessage = 149;

const BossEventRow* FindBossRow(int id) {
  for (const BossEventRow& row : kBossEvents) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// Random enemies of roll 15 while few are drawn, the same in every boss fight.
void RunBossRandoms(RoundDirector& d) {
  if (d.spawnTimer > 10 && gFishDrawnCount <= kFishLimit) {
    SpawnRandomRoll(d, 15);
    d.spawnTimer = -50 - GetRand(50);
  }
}

void RunBossMessages(const RoundDirector& d, const BossEventRow& row) {
  for (const TimedMessage& m : row.messages) {
    if (m.message == 0 || d.eventFrame != m.tick) continue;
    const int message = m.message == 177 ? 177 + GetRand(1) : m.message;
    if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, message, 0) != 0 && m.voiceType != 0)
      PlayPlayerVoice(gPlayer, m.voiceType, 0, m.voiceSound);
  }
}

void RunBossCaptions(const RoundDirector& d, const BossEventRow& row) {
  if (d.eventFrame == row.captionTick) {
    ControlCaptionBanners(gEventCount[0], 0, kStageCaptionDuration, 484, 960);
    ControlCaptionBanners(row.caption, 1, kStageCaptionDuration, 566, 960);
  }
  if (d.eventFrame == row.vsTick) {
    // The boss's title and the challenger's, the stamp between them.
    ControlCaptionBanners(row.vsCaption, 0, row.vsDuration, 430, 960);
    ControlPopStamp(POP_STAMP_START, 555);
    ControlCaptionBanners(kVsCaption, 1, row.vsDuration, 680, 960);
  }
}

void WinBossEvent(RoundDirector& d, const BossEventRow& row) {
  ResetRoundWave(d);
  ControlBonusTallies(TALLIES_TIME_BONUS, d.eventTicks, d.eventPar);
  gAchievements[row.achievement] = 1;
  if (row.id == EVENT_BOSS_LAST) {
    d.eventId = EVENT_FINAL_FIGHT;
    return;
  }
  d.eventId = EVENT_INTERMISSION;
  if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 106 + GetRand(1), 0) != 0) PlayPlayerVoice(gPlayer, 1302, 0, 89);
  d.musicHold = row.musicAfter;
}

void RunBossFight(RoundDirector& d, const BossEventRow& row) {
  const int tick = d.eventFrame;
  RunStageGauge(d, row.gaugeDelay, gBossHpSlots[row.gaugeSlot], 0, row.gaugeMax);
  if (tick <= kIntroMusicTicks) d.musicHold = 1;
  RunTimedOpening(d, row.par);
  SpawnRandomEnemyWave(d, kBossTrickle);
  if (tick == 1) ControlSoundEffect(kBossArrivalSound, 0, 1.0, 0);
  RunBossMessages(d, row);
  RunBossCaptions(d, row);
  RunBossRandoms(d);
  if (KeyActorDefeated(d, row.bossKind, row.firstTick)) WinBossEvent(d, row);
}

void RunFinalFight(RoundDirector& d) {
  const int tick = d.eventFrame;
  if (tick <= kFinalGaugeHeld) {
    UpdateStageGauge(STAGE_GAUGE_FILL, 0, 0, 1);
  } else {
    UpdateStageGauge(STAGE_GAUGE_SET, gBossHpSlots[kFinalBossSlot], 0, kFinalGaugeMax);
    gEventCount[0] = kFinalStageNumber;
  }
  RunTimedOpening(d, kFinalPar);
  SpawnRandomEnemyWave(d, kBossTrickle);
  gDirectorSpeechOn = 1;
  if (tick == 300) {
    if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 121, 0) != 0) PlayPlayerVoice(gPlayer, 1301, 0, 88);
  }
  if (tick == 450) {
    ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 122, 0);
    ControlCaptionBanners(16, 0, 170, 484, 960);
    ControlCaptionBanners(120, 1, 170, 566, 960);
  }
  RunBossRandoms(d);
  if (gExitCharge > kExitLock) gExitCharge = static_cast<int>(gExitCharge + (kExitLock - gExitCharge) * 0.1);
  if (gExitCharge > kExitHintCharge && d.exitHintShown == 0 && tick > kExitHintAfter) {
    ShowDollMessage(DOLL_MESSAGE_SHOW, 90, kExitHintMessage, 0);
    d.exitHintShown = 1;
  }
  if (gEndingCount == 2) ControlBonusTallies(TALLIES_TIME_BONUS, d.eventTicks, d.eventPar);
  if (gEndingCount == 7) PlayPlayerVoice(gPlayer, 1305, 0, 128);
  if (gPlayerDownCount > 0) gEndingCount = 0;
}

}  // namespace

void RunBossEvent(RoundDirector& d) {
  if (d.eventId == EVENT_FINAL_FIGHT) {
    RunFinalFight(d);
    return;
  }
  const BossEventRow* row = FindBossRow(d.eventId);
  if (row != nullptr) RunBossFight(d, *row);
}
