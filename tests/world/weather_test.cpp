// Weather: the storm clock's timings with a fixed seed, special events, the
// one extra rainy tick at a cycle's end, lightning strikes, and the ramps of
// the rain overlay and the rain sound.
#include "world/weather.h"

#include <gtest/gtest.h>

#include "core/frame_pacing.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/crowd.h"
#include "world/hud_counters.h"

namespace {

class Weather : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    gDrawThisFrame = 0;
    gRaining = gRainSky = 0;
    gStrikeTimer = 0;
    gRainAlpha = 0;
    gRainVolume = 0;
    gSeVolume = 100;
    gPlayerX = 0;
    frames_ = 0;
  }
  void TearDown() override { gDrawThisFrame = 1; }
  // One stage tick of the clock.
  void Tick(int specialEvent = 0) { AdvanceWeather(++frames_, specialEvent); }
  // Ticks until the rain flag takes the value; the ticks it took.
  int TicksUntilRain(int raining, int limit = 60 * 700) {
    for (int t = 1; t <= limit; ++t) {
      Tick();
      if (gRaining == raining) return t;
    }
    return -1;
  }
  int frames_ = 0;
};

TEST_F(Weather, FirstStormComesAndGoesOnItsClockWithAFixedSeed) {
  for (int seed : {1, 7, 12345}) {
    SRand(seed);
    UpdateWeather(WEATHER_RESET);
    EXPECT_EQ(gWeatherSeconds, 0);
    EXPECT_GE(gDryEnd, 170);
    EXPECT_LE(gDryEnd, 240);
    EXPECT_GE(gNextStrike - gDryEnd, 60);
    EXPECT_LE(gNextStrike - gDryEnd, 95);
    EXPECT_GE(gCycleEnd - gDryEnd, 200);
    EXPECT_LE(gCycleEnd - gDryEnd, 500);
    const int dryEnd = gDryEnd, firstStrike = gNextStrike, cycleEnd = gCycleEnd;

    // The clock counts a second every 60 stage ticks; the rain starts in the
    // second after the dry spell.
    frames_ = 0;
    EXPECT_EQ(TicksUntilRain(1), (dryEnd + 1) * 60) << "seed " << seed;
    EXPECT_EQ(gRainSky, 1);
    // The first strike comes in the second after gNextStrike.
    int strikeAt = -1;
    for (int guard = 0; guard < 60 * 600; ++guard) {
      const int before = gWeatherSeconds;
      gStrikeTimer = 0;
      Tick();
      if (gStrikeTimer == 1 && strikeAt < 0) strikeAt = gWeatherSeconds;
      if (gWeatherSeconds == 0 && before == cycleEnd) break;
    }
    EXPECT_EQ(strikeAt, firstStrike + 1) << "seed " << seed;
    // The cycle ended in this tick: a new dry spell is drawn, the flags stay for one more tick.
    EXPECT_EQ(gWeatherSeconds, 0);
    EXPECT_EQ(gRaining, 1);
    EXPECT_GE(gDryEnd, 160);
    EXPECT_LE(gDryEnd, 310);
    EXPECT_GE(gNextStrike - gDryEnd, 30);
    EXPECT_LE(gNextStrike - gDryEnd, 60);
    EXPECT_GE(gCycleEnd - gDryEnd, 150);
    EXPECT_LE(gCycleEnd - gDryEnd, 450);
    Tick();
    EXPECT_EQ(gRaining, 0);
    EXPECT_EQ(gRainSky, 0);
  }
}

TEST_F(Weather, SameSeedSameWeather) {
  int first[3], second[3];
  for (int* out : {first, second}) {
    SRand(99);
    UpdateWeather(WEATHER_RESET);
    out[0] = gDryEnd;
    out[1] = gNextStrike;
    out[2] = gCycleEnd;
  }
  EXPECT_EQ(first[0], second[0]);
  EXPECT_EQ(first[1], second[1]);
  EXPECT_EQ(first[2], second[2]);
}

TEST_F(Weather, StrikesFollowEveryFiveToTwentyFiveSeconds) {
  SRand(3);
  UpdateWeather(WEATHER_RESET);
  gDryEnd = 0;
  gNextStrike = 1;
  gCycleEnd = 100000;
  int last = -1, strikes = 0;
  while (strikes < 20) {
    gStrikeTimer = 0;
    Tick();
    if (gStrikeTimer == 1) {
      if (last >= 0) {
        EXPECT_GE(gWeatherSeconds - last, 6);
        EXPECT_LE(gWeatherSeconds - last, 26);
      }
      last = gWeatherSeconds;
      ++strikes;
    }
  }
}

TEST_F(Weather, SpecialEventStopsTheRainAtOnceAndTheClockWaits) {
  SRand(5);
  UpdateWeather(WEATHER_RESET);
  gDryEnd = 2;
  gNextStrike = 1000;
  gCycleEnd = 1000;
  TicksUntilRain(1);
  const int seconds = gWeatherSeconds;
  for (int i = 0; i < 600; ++i) Tick(1);
  EXPECT_EQ(gRaining, 0);
  EXPECT_EQ(gRainSky, 0);
  EXPECT_EQ(gWeatherSeconds, seconds) << "the clock does not run during the event";
  // The overlay and the sound fade on their own ramps.
  gRainAlpha = 255;
  gRainVolume = 100;
  DrawRain();
  UpdateRainSound();
  EXPECT_EQ(gRainAlpha, 250);
  EXPECT_EQ(gRainVolume, 99);
  Tick();
  EXPECT_EQ(gRaining, 1) << "the storm resumes where it stood";
}

// The stage tick reads the round's globals: the stage's tick counter (a
// second on every multiple of 60) and the special-event flag.
TEST_F(Weather, TheStageTickCountsSecondsOnTheStageClockAndStopsForASpecialEvent) {
  SRand(5);
  UpdateWeather(WEATHER_RESET);
  gDryEnd = 2;
  gNextStrike = 1000;
  gCycleEnd = 1000;
  gSpecialEventOn = 0;
  const int start = gWeatherSeconds;
  struct Step {
    int stageFrames, specialEvent, seconds;
  };
  const Step steps[] = {{59, 0, 0}, {60, 0, 1}, {61, 0, 1}, {119, 0, 1}, {120, 0, 2}, {180, 0, 3}, {240, 1, 3},
                        {300, 1, 3}, {360, 0, 4}};
  for (const Step& s : steps) {
    gStageFrames = s.stageFrames;
    gSpecialEventOn = s.specialEvent;
    UpdateWeather(WEATHER_TICK);
    EXPECT_EQ(gWeatherSeconds - start, s.seconds) << "stage tick " << s.stageFrames;
    if (s.specialEvent) EXPECT_EQ(gRaining, 0) << "no rain during a special event";
    else EXPECT_EQ(gRaining, gWeatherSeconds > gDryEnd ? 1 : 0);
  }
  gSpecialEventOn = 0;
  gStageFrames = 0;
}

TEST_F(Weather, NewStrikeRestartsTheRunningOneAndThunderComesAtNinety) {
  SRand(11);
  UpdateLightning(LIGHTNING_STRIKE);
  for (int i = 0; i < 50; ++i) UpdateLightning(LIGHTNING_PASS);
  EXPECT_EQ(gStrikeTimer, 51);
  UpdateLightning(LIGHTNING_STRIKE);
  EXPECT_EQ(gStrikeTimer, 1);
  EXPECT_GE(gStrikeBolt, 0);
  EXPECT_LE(gStrikeBolt, 2);
  const int offset = gStrikeX < 0 ? -gStrikeX : gStrikeX;
  EXPECT_GE(offset, 200);
  EXPECT_LE(offset, 700);
  int thunderAt = -1;
  for (int i = 0; i < 100; ++i) {
    gSoundPlayRequest[135] = 0;
    UpdateLightning(LIGHTNING_PASS);
    if (gSoundPlayRequest[135] == 1) thunderAt = gStrikeTimer;
    if (gStrikeTimer == 0) break;
  }
  EXPECT_EQ(thunderAt, 90);
  EXPECT_EQ(gStrikeTimer, 0);
  UpdateLightning(LIGHTNING_STRIKE);
  UpdateLightning(LIGHTNING_CANCEL);
  EXPECT_EQ(gStrikeTimer, 0);
}

TEST_F(Weather, RainOverlayAndSoundRampAndStopWhenFaded) {
  gRaining = 1;
  int ticks = 0;
  while (gRainAlpha < 255) {
    DrawRain();
    ++ticks;
  }
  EXPECT_EQ(ticks, 51);
  for (int i = 0; i < 150; ++i) UpdateRainSound();
  EXPECT_EQ(gRainVolume, 100);
  gRaining = 0;
  for (int i = 0; i < 51; ++i) DrawRain();
  EXPECT_EQ(gRainAlpha, 0);
  const int frame = gRainFrame;
  DrawRain();
  EXPECT_EQ(gRainFrame, (frame + 1) % 12) << "the frames still turn";
  EXPECT_EQ(gRainAlpha, 0);
  for (int i = 0; i < 100; ++i) UpdateRainSound();
  EXPECT_EQ(gRainVolume, 0);
}

}  // namespace
