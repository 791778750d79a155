// The event director with one event forced: when each event spawns, how
// long the intermissions last, when events end, and when the stage music
// is chosen or silenced.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actor_art_scene.h"
#include "actors/actor_spawn.h"
#include "actors/actor_update.h"
#include "actors/event_director.h"
#include "frame/records.h"
#include "frame/scenes.h"
#include "frame/startup.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "world/crowd.h"
#include "world/hud_counters.h"
#include "world/stage_music.h"

namespace {

// Steps the event director tick by tick and checks what it spawns, when it changes events and
// which track it picks. Force puts the director into a chosen event and position, the test then
// sets the globals the director reads, and Tick or RunUntilEventChanges advances it. That order
// matters, because Force also resets the wave. Tick empties the actor table after each step, so
// the crowd is whatever the test wrote into gLiveEnemyCount and gFishDrawnCount, and a defeat is
// played by raising a count in gActorBook.
class EventDirector : public ActorArtScene {
 protected:
  void SetUp() override {
    ActorArtScene::SetUp();
    // A fixed seed makes the director's random choices repeat from run to run.
    SRand(3);
    gContinueGame = 0;
    gEndingCount = 0;
    InitRoundDirector(d);
    StartRound(d);
    // No visitors unless a test asks for them.
    gSlotFishTimer = -1000000;
    gSpecialChainStep = -1;
    d.kind27Timer = kKind27Never;
    d.kind33Timer = 1000000;
    gPlayerX = 5000;
    gPlayerY = 700;
    gPlayerDownCount = 0;
    gExitCharge = 0;
    gFishDrawnCount = 0;
    gLiveEnemyCount = 0;
    gBaseRelX = 0;
  }
  void TearDown() override {
    // These globals outlive the fixture. Left high, they would silence the music or cancel the
    // ending count in a later test.
    gEndingCount = 0;
    gPlayerDownCount = 0;
    gExitCharge = 0;
    ActorArtScene::TearDown();
  }
  // Forces the event at a position, as the schedule would have brought it.
  void Force(int eventId, int position) {
    ResetRoundWave(d);
    gEventCount[0] = position;
    d.eventId = eventId;
    // Event 0 is the intermission, so this flag has to agree with the id.
    d.inIntermission = eventId == 0 ? 1 : 0;
    // The director also leaves 1 here when it changes events itself, so a forced event starts like
    // a scheduled one.
    d.eventFrame = 1;
  }
  // Runs one director tick; returns the kinds spawned in it and frees their slots.
  std::vector<int> Tick() {
    UpdateEventDirector(d);
    std::vector<int> kinds;
    // Kinds come back in slot order, not in the order of spawning. Freeing the slots keeps long
    // runs from filling the table.
    for (ActorRecord& a : gActorTable) {
      if (a.active != 0) {
        kinds.push_back(a.kind);
        a.active = 0;
      }
    }
    return kinds;
  }
  // Runs until the event ends (at most limit ticks); the tick number the
  // last step saw, or -1 when it never ended.
  int RunUntilEventChanges(int limit) {
    const int id = d.eventId;
    const int position = gEventCount[0];
    for (int n = 0; n < limit; ++n) {
      const int tick = d.eventFrame;
      Tick();
      // The id and position may both stay the same, as the position does at 19, so a tick count
      // that fails to rise by one also counts as an end. A held event would therefore be reported
      // as ended too.
      if (d.eventId != id || gEventCount[0] != position || d.eventFrame != tick + 1) return tick;
    }
    return -1;
  }
  RoundDirector d;
};

TEST_F(EventDirector, IntermissionsLastAsLongAsTheirPlaceAndTheCrowdAllow) {
  // At position 5, three live enemies let the intermission end at tick 241 and ten delay it to
  // 541, while a single slot fish keeps it open for the whole 1500 ticks. Position 0 ends at 451
  // even with twenty alive, and position 19 does not advance.
  struct Case {
    int position, alive, slotFish, endTick, nextPosition;
  } const cases[] = {
      {0, 20, 0, 451, 1}, {1, 3, 0, 181, 2},   {1, 10, 0, 541, 2},  {5, 3, 0, 241, 6},
      {5, 10, 0, 541, 6}, {5, 3, 1, -1, 5},    {14, 3, 0, 241, 15}, {17, 3, 0, 181, 18},
      {19, 3, 0, 181, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Force(0, c.position);
    gLiveEnemyCount = c.alive;
    gSlotFishCount = c.slotFish;
    EXPECT_EQ(RunUntilEventChanges(1500), c.endTick);
    if (c.endTick < 0) continue;
    EXPECT_EQ(gEventCount[0], c.nextPosition);
    EXPECT_EQ(d.eventId, d.schedule[c.nextPosition]);
    EXPECT_EQ(d.eventFrame, 1);
  }
  // The fixture's own SetUp and TearDown do not clear this count.
  gSlotFishCount = 0;
}

TEST_F(EventDirector, TheOpeningIntermissionSendsThreeEnemiesAtFixedTicks) {
  Force(0, 0);
  // Starting at 0 instead of 1 makes the 451 steps cover ticks 0 to 450, so the last step is the
  // third spawn, just before the intermission would end at 451.
  d.eventFrame = 0;
  gLiveEnemyCount = 20;
  std::vector<int> spawnTicks;
  for (int n = 0; n < 451; ++n) {
    const int tick = d.eventFrame;
    if (!Tick().empty()) spawnTicks.push_back(tick);
  }
  EXPECT_EQ(spawnTicks, (std::vector<int>{50, 250, 450}));
}

TEST_F(EventDirector, TheSwarmComesAtLengtheningIntervalsAndStopsWhenItsEnemiesLeave) {
  Force(1, 1);
  gLiveEnemyCount = 10;  // no trickle, no end
  std::vector<int> spawnTicks;
  for (int n = 0; n < 3000; ++n) {
    const int tick = d.eventFrame;
    for (int kind : Tick()) {
      EXPECT_EQ(kind, 7);
      spawnTicks.push_back(tick);
    }
  }
  // The gaps are 40 up to tick 400, 80 up to 720 and 120 up to 1080, then uneven: 200, 160, 160.
  // Nothing comes after 2400, although the run goes on to tick 3000.
  const std::vector<int> want = {40,  80,  120, 160,  200,  240,  280,  320,  360,  400,  480,  560, 640,
                                 720, 840, 960, 1080, 1280, 1440, 1600, 1800, 2160, 2400};
  EXPECT_EQ(spawnTicks, want);
  EXPECT_EQ(gEnemiesLeave, 1);
}

TEST_F(EventDirector, OrdinaryEventsEndWhenTheCrowdThinsOutAfterTick400) {
  // The pairs around a limit pin it: event 1 ends with five alive but not six, event 7 with four
  // but not five. An endTick of -1 means still running after 800 steps.
  struct Case {
    int event, alive, endTick;
  } const cases[] = {{1, 5, 401}, {1, 6, -1}, {2, 5, 401}, {3, 5, 401}, {7, 4, 401}, {7, 5, -1}, {8, 3, 401}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Force(c.event, 2);
    gLiveEnemyCount = c.alive;
    EXPECT_EQ(RunUntilEventChanges(800), c.endTick);
    if (c.endTick > 0) { EXPECT_EQ(d.eventId, 0); }
  }
}

TEST_F(EventDirector, AHeldFormationWaitsForRoomOnScreen) {
  Force(2, 4);
  gLiveEnemyCount = 10;
  d.eventFrame = 1270;
  // With 12 fish drawn the event's own clock stops at 1270, so the formation is delayed and not
  // skipped. At 9 it comes and the clock moves on; the exact limit between them is not pinned
  // here.
  gFishDrawnCount = 12;
  for (int n = 0; n < 50; ++n) EXPECT_TRUE(Tick().empty());
  EXPECT_EQ(d.eventFrame, 1270);
  gFishDrawnCount = 9;
  EXPECT_EQ(Tick(), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(d.eventFrame, 1271);
}

TEST_F(EventDirector, AKeyActorEventEndsOnItsDefeatAndComesAgainWhenNoSlotWasFree) {
  Force(4, 5);
  gLiveEnemyCount = 20;
  d.eventFrame = 300;
  std::vector<int> kinds = Tick();
  ASSERT_EQ(kinds, (std::vector<int>{17}));
  // waveSlot[0] holds the defeat count read when the actor came out, not a table slot. The event
  // ends once gActorBook[17] differs from it, which is why Tick freeing the actor's slot does not
  // count as a defeat.
  EXPECT_EQ(d.waveSlot[0], gActorBook[17]);
  for (int n = 0; n < 20; ++n) EXPECT_TRUE(Tick().empty());  // the key actor is out: no second one
  gActorBook[17] += 1;
  Tick();
  EXPECT_EQ(d.eventId, 0);
  EXPECT_EQ(d.waveSlot[0], -1);
  gActorBook[17] = 0;
}

TEST_F(EventDirector, TheSpecialEventEndsWhenItsGroupIsGoneAndArmsTheRecurringSpecial) {
  Force(6, 8);
  gLiveEnemyCount = 20;
  std::vector<int> seen;
  for (int n = 0; n < 299; ++n) {
    for (int kind : Tick()) seen.push_back(kind);
    EXPECT_EQ(gSpecialTimer, -100);
  }
  EXPECT_EQ(seen, (std::vector<int>{28, 28, 28}));  // the hopper and the two escorts
  EXPECT_EQ(gSpecialOnStage, 1);
  EXPECT_EQ(Tick(), (std::vector<int>{19}));
  EXPECT_EQ(gSpecialChainStep, 0);
  // Clearing this flag plays the group's departure. The timer, held at -100 until now, then gets a
  // value that is checked only as a range, -14999 to -2399.
  gSpecialOnStage = 0;
  Tick();
  EXPECT_EQ(d.eventId, 0);
  EXPECT_LE(gSpecialTimer, -2400 + 1);
  EXPECT_GE(gSpecialTimer, -15000 + 1);
}

TEST_F(EventDirector, TheStageMusicFollowsThePlaceAndFallsSilentWhenItShould) {
  // A track of -1 means silence. The limits are exact for the down count, where 100 still plays
  // and 101 does not. A hold of 2 is silent but 1 plays, because the hold is counted down before
  // the track is chosen.
  struct Case {
    const char* name;
    int event, position, down, ending, exitCharge, hold, track;
  } const cases[] = {
      {"opening", 0, 0, 0, 0, 0, 0, 0},      {"early", 1, 2, 0, 0, 0, 0, 0},
      {"middle", 0, 4, 0, 0, 0, 0, 5},       {"late", 7, 10, 0, 0, 0, 0, 2},
      {"tail", 0, 16, 0, 0, 0, 0, -1},       {"boss coming in", 100, 3, 0, 0, 0, 0, -1},
      {"last boss coming in", 104, 15, 0, 0, 0, 0, -1}, {"final", 105, 16, 0, 0, 0, 0, 7},
      {"down", 0, 4, 101, 0, 0, 0, -1},      {"down briefly", 0, 4, 100, 0, 0, 0, 5},
      {"ending", 105, 16, 0, 301, 0, 0, -1}, {"exit", 0, 4, 0, 0, 121, 0, -1},
      {"hold", 0, 4, 0, 0, 0, 2, -1},        {"hold ran out", 0, 4, 0, 0, 0, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Force(c.event, c.position);
    gLiveEnemyCount = 20;
    gPlayerDownCount = c.down;
    gEndingCount = c.ending;
    gExitCharge = c.exitCharge;
    d.musicHold = c.hold;
    Tick();
    EXPECT_EQ(gBgmTrack, c.track);
  }
}

TEST_F(EventDirector, BossBackdropsComeUpNearTheBossAndMostGoAwayFarFromIt) {
  for (int event : {100, 101}) {
    SCOPED_TRACE(event);
    Force(event, 6);
    gSpecialEventOn = 0;
    gBossDistance = 2000;
    d.bossSkyNotice = 0;
    Tick();
    gBossDistance = 2000;  // the reset between events is not run again
    EXPECT_EQ(gSpecialEventOn, 1);
    EXPECT_EQ(d.bossSkyNotice, 2);
    gBossDistance = 5000;
    Tick();
    // At distance 5000 only event 101 keeps its backdrop; event 100 drops it.
    EXPECT_EQ(gSpecialEventOn, event == 101 ? 1 : 0);
  }
}

TEST_F(EventDirector, TheClockAndTheExitAlertCount) {
  Force(0, 1);
  gLiveEnemyCount = 20;
  // One more tick makes 3600, which the clock shows as 1:00, so 60 ticks are one second.
  gStageFrames = 3599;
  d.exitAlertTimer = 0;
  gExitCharge = 25;
  Tick();
  EXPECT_EQ(gStageFrames, 3600);
  EXPECT_EQ(gClockMinutes, 1);
  EXPECT_EQ(gClockSeconds, 0);
  EXPECT_EQ(d.exitAlertTimer, -299);
  // The alert restarts only from 0. It climbs by one a tick from -299, reaches 0 after 299 ticks,
  // and the next tick starts it over, a period of 300.
  for (int n = 0; n < 299; ++n) Tick();
  EXPECT_EQ(d.exitAlertTimer, 0);
  Tick();
  EXPECT_EQ(d.exitAlertTimer, -299);
}

// ---- The boss fights and the final fight ----

TEST_F(EventDirector, EachBossComesAtItsTickAndItsDefeatPaysItsAchievementAndHoldsTheMusic) {
  struct Case {
    int event, kind, firstTick, achievement, musicAfter, track;
  } const cases[] = {
      {100, 8, 120, 29, 45, 1}, {101, 14, 240, 28, 45, 1}, {102, 11, 120, 27, 60, 1}, {103, 10, 120, 26, 60, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Force(c.event, 3);
    gLiveEnemyCount = 20;
    gFishDrawnCount = 20;  // no random enemies
    gAchievements[c.achievement] = 0;
    std::vector<int> bossTicks;
    // The five ticks past the boss's arrival would catch a second spawn, which Tick's freed slot
    // would otherwise invite.
    for (int n = 0; n < c.firstTick + 5; ++n) {
      const int tick = d.eventFrame;
      for (int kind : Tick()) {
        if (kind == c.kind) bossTicks.push_back(tick);
      }
      if (tick <= 90) { EXPECT_EQ(gBgmTrack, -1) << "no music while the boss comes in, tick " << tick; }
      if (tick == 91) { EXPECT_EQ(gBgmTrack, c.track); }
    }
    // Its slot was freed by Tick(), but the boss counts as out until its defeat is counted.
    EXPECT_EQ(bossTicks, (std::vector<int>{c.firstTick}));
    gActorBook[c.kind] += 1;
    Tick();
    EXPECT_EQ(d.eventId, 0);
    EXPECT_EQ(gAchievements[c.achievement], 1);
    // The music stays off for the hold, the intermission's first ticks included.
    for (int n = 1; n < c.musicAfter; ++n) {
      // With a hold of 45, ticks 1 to 44 after the win are silent and the 45th plays, in line with
      // the table above where a hold of 1 no longer silences.
      Tick();
      ASSERT_EQ(gBgmTrack, -1) << "tick " << n << " after the win";
    }
    Tick();
    EXPECT_NE(gBgmTrack, -1);
    gActorBook[c.kind] = 0;
    gAchievements[c.achievement] = 0;
  }
}

TEST_F(EventDirector, ABossFindingNoSlotIsTriedAgainEveryTick) {
  Force(100, 3);
  gLiveEnemyCount = 20;
  gFishDrawnCount = 20;
  d.eventFrame = 120;
  for (ActorRecord& a : gActorTable) a.active = 1;  // every slot taken
  // The director is called directly because Tick would free the slots. While no boss has come out
  // waveSlot[0] stays -1, and that leaves the spawn open for the next tick.
  UpdateEventDirector(d);
  UpdateEventDirector(d);
  EXPECT_EQ(d.waveSlot[0], -1);
  for (ActorRecord& a : gActorTable) a.active = 0;
  EXPECT_EQ(Tick(), (std::vector<int>{8}));
  EXPECT_EQ(d.waveSlot[0], gActorBook[8]);
}

TEST_F(EventDirector, TheLastBossLeadsStraightIntoTheFinalFight) {
  Force(104, 15);
  gLiveEnemyCount = 20;
  gFishDrawnCount = 20;
  gAchievements[25] = 0;
  d.eventFrame = 120;
  EXPECT_EQ(Tick(), (std::vector<int>{12}));
  gActorBook[12] += 1;
  Tick();
  EXPECT_EQ(d.eventId, 105) << "no intermission between the last boss and the final fight";
  // The four earlier bosses set a hold on defeat; this one must not, or the final fight would
  // begin in silence.
  EXPECT_EQ(d.musicHold, 0);
  EXPECT_EQ(gAchievements[25], 1);
  EXPECT_EQ(d.eventFrame, 1);
  Tick();
  EXPECT_EQ(d.eventId, 105);
  EXPECT_EQ(gEventCount[0], 15) << "the stage number stays until the gauge shows the final boss";
  gActorBook[12] = 0;
  gAchievements[25] = 0;
}

TEST_F(EventDirector, TheFinalFightHoldsTheExitNear80AndHintsOnceAfterTick500) {
  Force(105, 15);
  gLiveEnemyCount = 20;
  gFishDrawnCount = 20;
  int highest = 0;
  for (int n = 0; n < 700; ++n) {
    gExitCharge += 1;  // Down held at the exit all along
    const int tick = d.eventFrame;
    Tick();
    // The charge is read after the director has pulled it back. Unchecked it would reach 700, so a
    // peak of at most 81 shows the limit working at each step.
    highest = std::max(highest, gExitCharge);
    EXPECT_EQ(gDirectorSpeechOn, 1);
    if (tick == 51) { EXPECT_EQ(gEventCount[0], 16); }
    if (tick <= 500) { EXPECT_EQ(d.exitHintShown, 0) << "tick " << tick; }
  }
  EXPECT_LE(highest, 81);
  EXPECT_GE(gExitCharge, 80);
  EXPECT_EQ(d.exitHintShown, 1);
  EXPECT_EQ(d.eventId, 105) << "the exit never ends the final fight";
}

TEST_F(EventDirector, AKnockDownAfterTheFinalBossCancelsTheEndingCount) {
  Force(105, 16);
  gLiveEnemyCount = 20;
  gFishDrawnCount = 20;
  d.eventFrame = 600;
  gEndingCount = 40;
  Tick();
  EXPECT_EQ(gEndingCount, 40) << "the main routine counts it, not the director";
  // A down count of 1 is enough to cancel the ending, whereas the music falls silent only above
  // 100.
  gPlayerDownCount = 1;
  Tick();
  EXPECT_EQ(gEndingCount, 0);
}

}  // namespace
