// The intermission between events, the nine ordinary enemy events and the
// special chase: their openings, gauges, waves, key actors and ends.
#include <algorithm>
#include <iterator>

#include "actors/actor_manager.h"
#include "actors/actor_spawn.h"
#include "actors/actor_update.h"
#include "actors/event_director.h"
#include "core/records_state.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/bonus_tallies.h"
#include "world/captions.h"
#include "world/dolls.h"

namespace {

// What the gauge of an event shows after its delay.
enum GaugeSource : int {
  GAUGE_LIVE_ENEMIES,
  GAUGE_KEY_HP,
  GAUGE_SPECIAL_GROUP,
};

// One row drives the shared opening of one event, and RunOrdinaryEvent picks the event's own
// function by the same id. A new event needs both: without a row it does nothing at all, without a
// case it never ends.
struct OrdinaryEventRow {
  int id;
  int par;           // par seconds of the time bonus
  int gaugeDelay;    // ticks the gauge stays full
  int gauge;         // GaugeSource
  int gaugeSlot;     // boss gauge slot of the key actor
  // For the rows that count live enemies, gaugeMin equals the count at which the event's function
  // reports its end: 5 for events 1, 2, 3 and 5, 4 for event 7, 3 for event 8. Change the two
  // together.
  int gaugeMin, gaugeMax;
  int greeting;      // doll message at tick 1
  int voiceType;     // voice queued when the greeting started, 0 none
  int voiceSound;
  int captionTick;   // the stage captions
  int caption;       // the event's title caption
  bool trickle;      // random enemies in the first ticks
  bool retreat;      // the small enemies leave after tick 2400
};

constexpr OrdinaryEventRow kOrdinaryEvents[] = {
    {1, 30, 350, GAUGE_LIVE_ENEMIES, 0, 5, 15, 100, 1300, 87, 80, 102, true, true},
    {2, 30, 350, GAUGE_LIVE_ENEMIES, 0, 5, 15, 102, 1300, 87, 80, 103, true, true},
    {3, 30, 350, GAUGE_LIVE_ENEMIES, 0, 5, 15, 100, 1300, 87, 80, 112, true, true},
    {4, 30, 350, GAUGE_KEY_HP, 11, 0, 220, 105, 1300, 87, 80, 104, true, false},
    {5, 30, 350, GAUGE_LIVE_ENEMIES, 0, 5, 15, 102, 1300, 87, 80, 113, true, true},
    {6, 30, 350, GAUGE_SPECIAL_GROUP, 12, 0, 215, 108, 0, 0, 150, 114, true, false},
    {7, 30, 350, GAUGE_LIVE_ENEMIES, 0, 4, 15, 160, 1300, 87, 80, 115, true, false},
    {8, 30, 350, GAUGE_LIVE_ENEMIES, 0, 3, 15, 117, 1301, 88, 80, 116, true, false},
    {9, 35, 350, GAUGE_KEY_HP, 13, 0, 300, 161, 1300, 87, 80, 121, true, false},
    {25, 35, 250, GAUGE_KEY_HP, 14, 0, 250, 118, 1300, 87, 80, 117, false, false},
};

constexpr int kCaptionDuration = 170;
constexpr int kRetreatTick = 2400;
// Ends that depend on the live enemy count wait for this tick. Without it, a stage that starts
// with few enemies would pass the count test at once.
constexpr int kEndTick = 400;
constexpr int kGreetingSound = 36;

const OrdinaryEventRow* FindRow(int id) {
  for (const OrdinaryEventRow& row : kOrdinaryEvents) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

int GaugeValue(const OrdinaryEventRow& row) {
  switch (row.gauge) {
    case GAUGE_KEY_HP: return gBossHpSlots[row.gaugeSlot];
    // While the flag is 1 it adds 15 to the HP, so a slot value of 200 gives 215, the gaugeMax of
    // event 6.
    case GAUGE_SPECIAL_GROUP: return 15 * gSpecialOnStage + gBossHpSlots[row.gaugeSlot];
    default: return gLiveEnemyCount;
  }
}

// The parts every ordinary event shares.
void RunEventOpening(RoundDirector& d, const OrdinaryEventRow& row) {
  const int tick = d.eventFrame;
  RunTimedOpening(d, row.par);
  RunStageGauge(d, row.gaugeDelay, GaugeValue(row), row.gaugeMin, row.gaugeMax);
  if (row.trickle) SpawnRandomEnemyWave(d, 5);
  if (tick == 1) {
    // The voice and the sound depend on a non-zero result, so a greeting that did not start stays
    // silent.
    if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, row.greeting, 0) != 0) {
      if (row.voiceType != 0) PlayPlayerVoice(gPlayer, row.voiceType, 0, row.voiceSound);
      ControlSoundEffect(kGreetingSound, 0, 1.0, 0);
    }
  }
  // Event 6 is left out because RunEvent6 puts up its own banners together with its second doll
  // message.
  if (tick == row.captionTick && row.id != 6) {
    // The stage number in from the right, the event's title in from the left.
    ControlCaptionBanners(gEventCount[0], 0, kCaptionDuration, 484, 960);
    ControlCaptionBanners(row.caption, 1, kCaptionDuration, 566, 960);
  }
  // This runs before the event's own function, so from tick 2401 the spawns that test
  // gEnemiesLeave stop on that same tick and the live count can fall to the end limit.
  if (row.retreat && tick > kRetreatTick) gEnemiesLeave = 1;
}

double Half() { return gWorldHalfWidth; }

// Events 2 and 5: two groups of four from both far sides, two held groups later.
bool RunLineFormations(RoundDirector& d, int kind) {
  static constexpr int kHeights[4] = {-200, 0, 200, 400};
  const int tick = d.eventFrame;
  const double off = Half() - 500;
  if (tick == 20) SpawnFormation(kind, off, kHeights, 4, 1);
  if (tick == 30) SpawnFormation(kind, -off, kHeights, 4, -1);
  if (tick == 1270) SpawnHeldFormation(d, 10, kind, off, kHeights, 4, 1);
  if (tick == 1280) SpawnHeldFormation(d, 14, kind, -off, kHeights, 4, -1);
  // The test for tick > 0 is needed because 0 % 300 is also 0. Tosses come at 300, 600 and so on
  // until the retreat begins.
  if (tick > 0 && tick % 300 == 0 && gEnemiesLeave == 0) SpawnCoinToss();
  // The end can come from tick 401, so the held groups of ticks 1270 and 1280 are reached only if
  // more than five enemies keep the event going.
  return tick > kEndTick && gLiveEnemyCount <= 5;
}

// Events 3 and 9: groups whose members each keep their own distance.
void RunScatteredFormations(const RoundDirector& d) {
  static constexpr int kHeights[4] = {-300, -50, 200, 450};
  struct Group {
    int tick, kind, side;
  };
  static constexpr Group kGroups[] = {
      {20, Placed(ACTOR_SLOW_DARTER), 1},    {30, Placed(ACTOR_QUICK_DARTER), -1},
      {520, Placed(ACTOR_QUICK_DARTER), 1},  {530, Placed(ACTOR_SLOW_DARTER), -1},
      {1020, Placed(ACTOR_QUICK_DARTER), 1}, {1030, Placed(ACTOR_SLOW_DARTER), -1}};
  for (const Group& g : kGroups) {
    if (d.eventFrame != g.tick) continue;
    // Each height is spawned as a formation of one, so each member draws its own random distance,
    // 400 to 600 short of the half width. The side factor mirrors it for the other flank.
    for (int y : kHeights) {
      const double off = g.side * (Half() - 400 - GetRand(200));
      SpawnFormation(g.kind, off, &y, 1, g.side);
    }
  }
}

// Events 4 and 9: random enemies while the key actor is about.
void RunKeyActorRandoms(RoundDirector& d, int over) {
  // While more than 14 enemies live the timer is not reset, so the roll comes on the first tick
  // the count is back at 14. Restarting at 0 to 50 varies the wait until the timer passes the
  // limit again.
  if (d.spawnTimer > over && gLiveEnemyCount <= 14) {
    SpawnRandomRoll(d, 16);
    d.spawnTimer = GetRand(50);
  }
}

bool RunSwarm(RoundDirector& d) {
  const int tick = d.eventFrame;
  // The interval widens in steps, and the modulo works on the absolute tick, so the gap at a step
  // is uneven. Tick 400 still spawns (400 % 80 is 0), but 800 % 120 is 80, so after 720 the next
  // darter comes at 840.
  const int every = tick < 400 ? 40 : tick < 800 ? 80 : tick < 1200 ? 120 : tick < 1600 ? 160 : tick < 2000 ? 200 : 240;
  if (tick > 0 && tick % every == 0 && (tick < 2000 || gEnemiesLeave == 0)) SpawnActorByKind(ACTOR_DARTER);
  return tick > kEndTick && gLiveEnemyCount <= 5;
}

bool RunEvent3(RoundDirector& d) {
  RunScatteredFormations(d);
  const int tick = d.eventFrame;
  if (tick > 600 && d.spawnTimer > 10 && gLiveEnemyCount <= 14 && gEnemiesLeave == 0) {
    SpawnRandomRoll(d, 10);
    // A negative start makes the wait longer as the event goes on: at tick 1000 the timer restarts
    // between -150 and -210 and must climb past 10 again.
    d.spawnTimer = -100 - tick / 20 - GetRand(60);
  }
  return tick > kEndTick && gLiveEnemyCount <= 5;
}

bool RunEvent4(RoundDirector& d) {
  if (d.eventFrame == 20 || d.eventFrame == 70) SpawnActorByKind(ACTOR_DRIFTER);
  // The result is kept rather than returned at once, so the random roll still runs on the tick of
  // the defeat.
  const bool defeated = KeyActorDefeated(d, ACTOR_DROPPER, 300);
  RunKeyActorRandoms(d, 500);
  return defeated;
}

bool RunEvent9(RoundDirector& d) {
  RunScatteredFormations(d);
  const bool defeated = KeyActorDefeated(d, ACTOR_GUNNER_BOSS, 300);
  RunKeyActorRandoms(d, 500);
  return defeated;
}

// Event 6: the special with its hoppers and escorts; it has its own end.
void RunEvent6(RoundDirector& d) {
  const int tick = d.eventFrame;
  // The flag must be up before tick 300, because from then on a zero ends the event.
  if (tick == 1) gSpecialOnStage = 1;
  if (tick == 20 || tick == 800) SpawnActorByKind(ACTOR_HOPPER);
  if (tick == 140) {
    const double off = Half() - 700;
    static constexpr int kY = 400;
    ProcessActors(ACTORS_SPAWN_ACTOR, Placed(ACTOR_HOPPER), gPlayerX + off, kY, 0, 0, 1, 0, -2);
    ProcessActors(ACTORS_SPAWN_ACTOR, Placed(ACTOR_HOPPER), gPlayerX - off, kY, 0, 0, 1, 0, -2);
  }
  if (tick == 150) {
    if (ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 109, 0) != 0) PlayPlayerVoice(gPlayer, 1301, 0, 88);
    ControlCaptionBanners(gEventCount[0], 0, kCaptionDuration, 484, 960);
    ControlCaptionBanners(114, 1, kCaptionDuration, 566, 960);
  }
  // A negative waveSlot[0] means that the pack leader has not appeared yet. A failed spawn leaves
  // it negative, so the spawn is tried again on the next tick.
  if (tick >= 300 && d.waveSlot[0] < 0) {
    if (SpawnActorByKind(ACTOR_PACK_LEADER) >= 0) {
      d.waveSlot[0] = gActorBook[ACTOR_PACK_LEADER];
      gSpecialChainStep = 0;
    }
  }
  // The slot holds the book value noted at the spawn, and a rise above it shows the message.
  // Adding 10 keeps it from repeating each tick: noted at 3, it shows at 4, then not again before
  // 14.
  if (d.waveSlot[0] >= 0 && gActorBook[ACTOR_PACK_LEADER] > d.waveSlot[0]) {
    ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 176, 0);
    d.waveSlot[0] += 10;
  }
  if (d.spawnTimer > 180 && gLiveEnemyCount <= 14) {
    SpawnRandomRoll(d, 16);
    d.spawnTimer = GetRand(50);
  }
  // This end bypasses EndEvent: the wave reset, countdown, time bonus and return to the
  // intermission are done here. The closing message depends on how far gSpecialChainStep got since
  // the leader's spawn set it to 0.
  if (tick >= 300 && gSpecialOnStage == 0) {
    ResetRoundWave(d);
    ArmRoundCountdown();
    ControlBonusTallies(TALLIES_TIME_BONUS, d.eventTicks, d.eventPar);
    d.eventId = EVENT_INTERMISSION;
    if (gSpecialChainStep >= 2) {
      ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 130 + GetRand(8), 0);
    } else {
      ShowDollMessage(DOLL_MESSAGE_SHOW, 90, 113, 0);
    }
    return;
  }
  // Written on each tick that does not end the event, which holds the timer down for as long as
  // the event runs.
  gSpecialTimer = -100;
}

bool RunEvent7(RoundDirector& d) {
  static constexpr int kThree[3] = {-400, -100, 200};
  static constexpr int kOne[1] = {-400};
  const int tick = d.eventFrame;
  const double off = Half() - 500;
  if (tick == 20) SpawnFormation(Placed(ACTOR_GUNNER), -off, kThree, 3, 1);
  if (tick == 30) SpawnFormation(Placed(ACTOR_GUNNER), off, kThree, 3, -1);
  if (tick == 1670 || tick == 4070) SpawnHeldFormation(d, 7, Placed(ACTOR_GUNNER), -off, kOne, 1, 1);
  if (tick == 1680 || tick == 4080) SpawnHeldFormation(d, 7, Placed(ACTOR_GUNNER), off, kOne, 1, -1);
  if (tick > 0 && tick % 300 == 0) SpawnCoinToss();
  return tick > kEndTick && gLiveEnemyCount <= 4;
}

bool RunEvent8(RoundDirector& d) {
  const int tick = d.eventFrame;
  const double h = Half();
  if (tick == 20 || tick == 30) {
    const int side = tick == 20 ? 1 : -1;
    const int insets[3] = {800, 600, 400};
    const int heights[3] = {-400, -100, 200};
    // The members form a slanted line: with a half width of 2000 they stand at 1200, 1400 and
    // 1600, with y at -400, -100 and 200. The side factor mirrors the line at tick 30.
    for (int i = 0; i < 3; ++i) {
      SpawnFormation(Placed(ACTOR_PATIENT_BITER), side * (h - insets[i]), &heights[i], 1, side);
    }
  }
  static constexpr int kTwo[2] = {-400, -50};
  if (tick == 1270 || tick == 3070) SpawnHeldFormation(d, 8, Placed(ACTOR_PATIENT_BITER), h - 500, kTwo, 2, 1);
  if (tick == 1280 || tick == 3080) SpawnHeldFormation(d, 8, Placed(ACTOR_PATIENT_BITER), -(h - 500), kTwo, 2, -1);
  // Going back to 1200 replays the held groups of 1270 to 3080, so the waves do not run out. 1200
  // lies past the greeting, the captions, the first formations and kEndTick, so none of those
  // start over. The local tick keeps its old value for the test below.
  if (d.eventFrame > 4800) d.eventFrame = 1200;
  return tick > kEndTick && gLiveEnemyCount <= 3;
}

bool RunEvent25(RoundDirector& d) {
  const int tick = d.eventFrame;
  // -1 means that the wanderer is still to be spawned. Setting it here also keeps a value left
  // from before from ending the event, which needs 1 or more.
  if (tick == 1) gWandererState = -1;
  static constexpr int kY[1] = {0};
  if (tick == 20) SpawnFormation(Placed(ACTOR_STRONG_BITER), Half() - 600, kY, 1, 1);
  if (tick == 30) SpawnFormation(Placed(ACTOR_STRONG_BITER), -(Half() - 600), kY, 1, -1);
  // Tried again on each tick from 70 until a spawn succeeds; state 0 then stops further tries.
  if (tick >= 70 && gWandererState == -1 && SpawnActorByKind(ACTOR_BIG_WANDERER) >= 0) gWandererState = 0;
  if (tick > 200 && tick % 300 == 0 && gFishDrawnCount <= 14) SpawnRandomEnemy(d);
  return tick > 300 && gWandererState >= 1;
}

}  // namespace

void RunIntermission(RoundDirector& d) {
  const int tick = d.eventFrame;
  // The clamped position serves as the index into the schedule and selects the greeting, the
  // achievements and the end rule below.
  const int position = ClampSchedulePosition(gEventCount[0]);
  d.inIntermission = 1;
  if (position == 0) {
    if (tick == 50 || tick == 250 || tick == 450) SpawnRandomEnemy(d);
  } else {
    SpawnRandomEnemyWave(d, 6);
  }
  if (position == 0) {
    // Drawn once and kept in the director, because the two lines of a greeting come on different
    // ticks and must belong to the same variant.
    if (tick == 1) d.greetingVariant = GetRand(1);
    if (d.greetingVariant == 0) {
      if (tick == 51) ShowDollMessage(DOLL_MESSAGE_SHOW, 150, 152, 0);
      if (tick == 220 && ShowDollMessage(DOLL_MESSAGE_SHOW, 150, 153, 0) != 0) PlayPlayerVoice(gPlayer, 1304, 0, 100);
    } else {
      if (tick == 51) ShowDollMessage(DOLL_MESSAGE_SHOW, 150, 155, 0);
      if (tick == 250 && ShowDollMessage(DOLL_MESSAGE_SHOW, 150, 156, 0) != 0) PlayPlayerVoice(gPlayer, 1301, 0, 88);
    }
  }
  if (tick == 1 && position == 5) gAchievements[4] = 1;
  if (tick == 1 && position == 10) gAchievements[3] = 1;

  bool over = false;
  // After tick 540 a crowd no longer holds up the intermission.
  const bool crowdThin = gLiveEnemyCount <= 6 || tick > 540;
  // Position 0 waits until tick 451, just after its last enemy and greeting line. Positions 2, 5,
  // 8, 11 and 14 also wait for gSlotFishCount to reach 0, and the 540 tick limit does not lift
  // that condition.
  if (position == 0) over = tick > 450;
  else if (position % 3 == 2 && position <= 14) over = tick > 240 && crowdThin && gSlotFishCount <= 0;
  else over = tick > 180 && crowdThin;
  // The schedule ends with intermissions: at its last place the intermission simply begins again.
  if (!over) return;
  ResetRoundWave(d);
  gEventCount[0] = ClampSchedulePosition(position + 1);
  d.eventId = d.schedule[gEventCount[0]];
  // The next schedule entry may be an intermission again, in which case the flag stays at 1.
  d.inIntermission = d.eventId == EVENT_INTERMISSION ? 1 : 0;
}

void RunOrdinaryEvent(RoundDirector& d) {
  const OrdinaryEventRow* row = FindRow(d.eventId);
  if (row == nullptr) return;
  // The opening runs first, so the gauge, the shared random wave and the retreat flag are settled
  // before the event's own function spawns or tests its end.
  RunEventOpening(d, *row);
  bool ended = false;
  switch (d.eventId) {
    case 1: ended = RunSwarm(d); break;
    case 2: ended = RunLineFormations(d, Placed(ACTOR_SHOOTER)); break;
    case 5: ended = RunLineFormations(d, Placed(ACTOR_DOUBLE_SHOOTER)); break;
    case 3: ended = RunEvent3(d); break;
    case 4: ended = RunEvent4(d); break;
    // Returns past EndEvent, since RunEvent6 has already switched eventId itself when it is over.
    case 6: RunEvent6(d); return;
    case 7: ended = RunEvent7(d); break;
    case 8: ended = RunEvent8(d); break;
    case 9: ended = RunEvent9(d); break;
    case EVENT_SPECIAL: ended = RunEvent25(d); break;
    default: break;
  }
  if (ended) EndEvent(d);
}
