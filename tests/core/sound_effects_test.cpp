// The sound-effect queue on the silent device of a headless run: starts per
// tick, cooldowns, pan, loops that fade when not renewed, the volume option,
// and the registry. Effects use a small tone written to a scratch folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frame/loading.h"
#include "core/sound_effects.h"
#include "kit/kit.h"
#include "common/scratch_tree.h"

namespace {

// A mono 16-bit tone of `seconds` at 48 kHz.
void WriteToneWav(const std::string& path, double seconds) {
  // Half a second gives 24000 frames, or 48000 bytes of samples.
  const int rate = 48000;
  const int frames = int(rate * seconds);
  std::vector<int16_t> samples(frames);
  // A peak of 12000 stays well inside the 16-bit range yet far above the 1000 that the audibility
  // test asks for.
  for (int i = 0; i < frames; ++i) samples[i] = int16_t(12000 * std::sin(2 * M_PI * 440.0 * i / rate));
  // Both helpers write the bytes as they lie in memory, which matches WAV's little-endian fields
  // on a little-endian host.
  auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream f(path, std::ios::binary);
  f.write("RIFF", 4);
  // The size field leaves out its own 8-byte chunk header: 4 bytes of "WAVE", 24 of format chunk
  // and 8 of data header make 36, plus the samples. Half a second gives 48036.
  u32(f, 36 + frames * 2);
  f.write("WAVEfmt ", 8);
  // Length of the format body that follows: PCM tag, one channel, sample rate, bytes per second,
  // bytes per frame, bits per sample.
  u32(f, 16);
  u16(f, 1);
  u16(f, 1);
  u32(f, rate);
  u32(f, rate * 2);
  u16(f, 2);
  u16(f, 16);
  f.write("data", 4);
  u32(f, frames * 2);
  f.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
}

// Each test starts and ends the sound device itself, so no handle carries over. `tree_` is
// constructed before `SetUp` and destroyed after `TearDown`, so the scratch folder outlasts the
// device.
class SoundEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
    WriteToneWav("tone.wav", 0.5);
    gSoundFirstCall = 1;
    // Entries left from an earlier test would otherwise count towards the registry's limit.
    gSoundRegistryCount = 0;
    gSeVolume = 80;
    for (int& handle : gSoundHandle) handle = 0;
    // Ids start at 1, so slot 0 stays 0. A path with volume -1 registers the file and returns its
    // handle; every id gets the same tone but its own handle, so each can be checked alone.
    for (int id = 1; id <= kSoundEffectCount; ++id) gSoundHandle[id] = RegisterSoundOrSetVolume("tone.wav", -1);
    // A null path sets the volume of what is already registered, so this has to follow the loop.
    // Option 80 gives level 205, the figure behind the volumes expected below.
    RegisterSoundOrSetVolume(nullptr, GetSEVolumeLevel());
    ControlSoundEffect(0, 0, 0, 0);  // the first call empties the queue
  }
  void TearDown() override {
    gSeVolume = 80;
    DxLib_End();
  }

  // Id 0 asks for no effect; it advances the queue by one tick.
  static void Update() { ControlSoundEffect(0, 0, 0, 0); }
  static bool Playing(int id) { return CheckSoundMem(gSoundHandle[id]) == 1; }
  // Largest sample of the next few milliseconds of the mix.
  static int MixPeak() {
    // Two samples per frame, left and right, for 960 frames.
    std::vector<short> out(2 * 960);
    KitMixForTest(out.data(), 960);
    int peak = 0;
    // Widening to int lets -32768 turn into 32768, which a short cannot hold.
    for (short s : out) peak = std::max(peak, std::abs(int(s)));
    return peak;
  }

  ScratchTree tree_;
};

// Requests go in from 20 down to 11, so the order of starts must come from the ids and not from
// the order of asking. Ten are queued: 11 to 16 start, while 17 to 20 keep their request of 1 and
// start on the next tick.
TEST_F(SoundEffectsTest, AtMostSixStartInOneTickLowestIdsFirst) {
  for (int id = 20; id > 10; --id) ControlSoundEffect(id, 0, 0, 0);
  Update();
  for (int id = 11; id <= 16; ++id) EXPECT_TRUE(Playing(id)) << id;
  for (int id = 17; id <= 20; ++id) {
    EXPECT_FALSE(Playing(id)) << id;
    EXPECT_EQ(gSoundPlayRequest[id], 1) << id;
  }
  Update();
  for (int id = 17; id <= 20; ++id) EXPECT_TRUE(Playing(id)) << id;
}

TEST_F(SoundEffectsTest, AnEffectStartsAtMostOnceInFourTicks) {
  std::vector<int> startTicks;
  for (int tick = 0; tick < 9; ++tick) {
    ControlSoundEffect(5, 0, 0, 0);
    Update();
    // A start leaves -3 in the slot, so reading -3 straight after the update marks the tick of a
    // start. The effect is asked for on all nine ticks, yet only 0, 4 and 8 count.
    if (gSoundPlayRequest[5] == -3) startTicks.push_back(tick);
  }
  EXPECT_EQ(startTicks, (std::vector<int>{0, 4, 8}));
}

TEST_F(SoundEffectsTest, PansAddUpAndAreClampedWhenApplied) {
  ControlSoundEffect(7, 7727, 0, 0);
  EXPECT_EQ(gSoundPan[7], 254);
  // The second request in the same tick adds its 254 without any limit yet, giving 508; the update
  // applies the pan and clears the sum.
  ControlSoundEffect(7, 7727, 0, 0);
  EXPECT_EQ(gSoundPan[7], 508);
  ControlSoundEffect(8, -7727, 0, 0);
  EXPECT_EQ(gSoundPan[8], -254);
  Update();
  EXPECT_EQ(gSoundPan[7], 0);
  // Checked before the mix, so that silence cannot come from an effect that never started.
  EXPECT_TRUE(Playing(7));
  // Fully to one side plays at volume 0; 254 to the side at trunc(1/255 x 205) = 0 as well.
  EXPECT_EQ(MixPeak(), 0);
}

TEST_F(SoundEffectsTest, UnrenewedLoopFadesByOneHundredthPerTickThenStops) {
  ControlSoundEffect(23, 0, 1.0, 1);
  // A loop starts inside the request itself, without waiting for an update as one-shots do.
  EXPECT_TRUE(Playing(23));
  EXPECT_DOUBLE_EQ(gSoundLoopLevel[23], 1.0);
  for (int tick = 1; tick < 100; ++tick) {
    Update();
    // The tolerance covers rounding, as 0.01 has no exact binary form. The hundredth tick is
    // compared with exactly 0.0, so the level has to end at zero and not at a rounding remainder.
    EXPECT_NEAR(gSoundLoopLevel[23], 1.0 - 0.01 * tick, 1e-9) << tick;
    EXPECT_TRUE(Playing(23)) << tick;
  }
  Update();
  EXPECT_EQ(gSoundLoopLevel[23], 0.0);
  EXPECT_FALSE(Playing(23));
  EXPECT_EQ(GetVolumeSoundMem2(gSoundHandle[23]), 0);
}

TEST_F(SoundEffectsTest, RenewedLoopHoldsItsLevel) {
  for (int tick = 0; tick < 50; ++tick) {
    ControlSoundEffect(134, 0, 0.5, 1);
    Update();
  }
  // Renewing sets the level instead of adding to it: each round goes to 0.5, then fades to 0.49.
  EXPECT_NEAR(gSoundLoopLevel[134], 0.49, 1e-9);
  EXPECT_TRUE(Playing(134));
  // The volume follows the level before this tick's fade: trunc(205 x 0.5).
  EXPECT_EQ(GetVolumeSoundMem2(gSoundHandle[134]), 102);
}

// The limit itself is refused: 0.1 starts nothing, 0.11 does.
TEST_F(SoundEffectsTest, LoopNeedsMoreThanATenthOfTheVolume) {
  ControlSoundEffect(30, 0, 0.1, 1);
  EXPECT_EQ(gSoundLoopLevel[30], 0.0);
  EXPECT_FALSE(Playing(30));
  ControlSoundEffect(30, 0, 0.11, 1);
  EXPECT_DOUBLE_EQ(gSoundLoopLevel[30], 0.11);
  EXPECT_TRUE(Playing(30));
}

TEST_F(SoundEffectsTest, OneShotAfterAFadedLoopIsAudible) {
  ControlSoundEffect(1, 0, 1.0, 1);
  ControlSoundEffect(1, 0, 0, 0);  // waits until the loop is gone
  for (int tick = 0; tick < 100; ++tick) Update();
  EXPECT_FALSE(Playing(1));
  // The fade leaves the handle at volume 0, so the one-shot has to set the volume again when it
  // starts. Without that it would count as playing but stay silent.
  EXPECT_EQ(GetVolumeSoundMem2(gSoundHandle[1]), 0);
  MixPeak();
  // This is the 101st update: the loop ends on the 100th, and the waiting one-shot starts one tick
  // later.
  Update();
  EXPECT_TRUE(Playing(1));
  EXPECT_GT(MixPeak(), 1000);
}

// Requests are dropped on arrival, not queued silently, so none is left to sound once the option
// is raised.
TEST_F(SoundEffectsTest, VolumeOptionZeroTakesNoRequests) {
  gSeVolume = 0;
  ControlSoundEffect(3, 0, 0, 0);
  ControlSoundEffect(4, 0, 1.0, 1);
  EXPECT_EQ(gSoundPlayRequest[3], 0);
  EXPECT_EQ(gSoundLoopLevel[4], 0.0);
}

TEST_F(SoundEffectsTest, OtherRequestsDoNothing) {
  // 137 is one past the last id with a file, -2 lies below the load request of -1, and 5 is a
  // valid id with an unknown mode. Only the first pair names its type; the others are converted to
  // it.
  for (auto [id, mode] : {std::pair{137, 0}, {-2, 0}, {5, -1}}) ControlSoundEffect(id, 100, 1.0, mode);
  EXPECT_EQ(gSoundPlayRequest[5], 0);
  EXPECT_EQ(gSoundPlayRequest[137], 0);
  EXPECT_EQ(gSoundPan[137], 0);
}

// Loading the whole set keeps the window answering: the loader yields (and
// so pumps messages) inside its loop, not only when it is done.
TEST_F(SoundEffectsTest, LoadingTheSetYieldsAsItGoes) {
  // Clears what `SetUp` registered, so that the load below fills an empty registry.
  for (int id = 1; id <= kSoundEffectCount; ++id) DeleteSoundMem(gSoundHandle[id]);
  gSoundRegistryCount = 0;
  tree_.LinkData();
  const int start = GetNowCount();
  // Puts the last yield a second back, so one is due during the load. If the loader never yielded,
  // the value would still be `start - 1000` afterwards.
  gLastYieldTime = start - 1000;
  ControlSoundEffect(-1, 0, 0.0, 0);
  EXPECT_EQ(gLastYieldTime, start) << "messages were pumped during the load";
  EXPECT_EQ(GetNowCount(), start) << "loading never sleeps";
}

TEST(SoundVolumeTable, FollowsTheOptionInTensOfPercent) {
  const int expected[11] = {0, 20, 45, 70, 95, 120, 155, 180, 205, 230, 255};
  for (int volume = 0; volume <= 100; volume += 10) {
    gSeVolume = volume;
    EXPECT_EQ(GetSEVolumeLevel(), expected[volume / 10]) << volume;
  }
  // Values between steps round down: 55 reads the entry for 50.
  gSeVolume = 55;
  EXPECT_EQ(GetSEVolumeLevel(), 120);
  gSeVolume = 80;
}

TEST_F(SoundEffectsTest, RegistrySetsEveryVolumeAndHoldsTwoHundred) {
  RegisterSoundOrSetVolume(nullptr, 45);
  for (int id = 1; id <= kSoundEffectCount; ++id) EXPECT_EQ(GetVolumeSoundMem2(gSoundHandle[id]), 45) << id;
  while (gSoundRegistryCount < kSoundRegistryMax) EXPECT_GT(RegisterSoundOrSetVolume("tone.wav", -1), 0);
  // Past the limit the call returns 0 and the count stays put.
  EXPECT_EQ(RegisterSoundOrSetVolume("tone.wav", -1), 0);
  EXPECT_EQ(gSoundRegistryCount, kSoundRegistryMax);
}

TEST(SoundFiles, EveryIdHasItsFile) {
  EXPECT_STREQ(GetSoundEffectFile(1), "jet/jet01.wav");
  EXPECT_STREQ(GetSoundEffectFile(97), "bgm/slot.ogg");
  EXPECT_STREQ(GetSoundEffectFile(136), "bblcoin.wav");
  // 0 and 137 sit just outside the valid ids 1 to 136.
  EXPECT_EQ(GetSoundEffectFile(0), nullptr);
  EXPECT_EQ(GetSoundEffectFile(137), nullptr);
}

// Each named id is the effect its name says: the number and the file it plays.
TEST(SoundFiles, NamedIdsAreTheirEffects) {
  // `number` is written out beside the constant, so a renumbered constant and a reordered file
  // table each show up as a separate failure.
  struct Case {
    int id, number;
    const char* file;
  };
  const Case cases[] = {
      {kSoundFart, 6, "pm_onara2.wav"},           {kSoundThrow, 9, "pm_throw01.wav"},
      {kSoundCoinDrop, 13, "coinsnd.wav"},        {kSoundDollTalkFirst, 21, "voice/voice_pm1.wav"},
      {kSoundBulletImpact, 35, "gun/blttmp.wav"}, {kSoundSwingFirst, 37, "swg/sw01.wav"},
      {kSoundBubble, 39, "bbl.wav"},              {kSoundStepHard, 40, "stp/fstp01.wav"},
      {kSoundStepMedium, 41, "stp/fstp02.wav"},   {kSoundStepLight, 42, "stp/fstp03.wav"},
      {kSoundKickHit, 45, "stp/kick.wav"},        {kSoundFrontFlip, 47, "stp/fflp.wav"},
      {kSoundCash, 48, "cash.wav"},               {kSoundGroanFirst, 53, "voice/pm_gemo01.wav"},
      {kSoundGroanSecond, 54, "voice/pm_gemo02.wav"}, {kSoundBodyBlastBig, 58, "expld/expbld01.wav"},
      {kSoundBodyBlastSmall, 59, "expld/expbld02.wav"}, {kSoundJetIgnition, 60, "jet/jet00.wav"},
      {kSoundSplatFirst, 61, "expld/bld01.wav"},  {kSoundSplatSecond, 62, "expld/bld02.wav"},
      {kSoundSplatThird, 63, "expld/bld03.wav"},  {kSoundReelJackpot, 67, "relatari.wav"},
      {kSoundChargeStop, 68, "krkrstop.wav"},     {kSoundSwordRelease, 70, "KS_rl3.wav"},
      {kSoundMedalThird, 73, "medal/03.wav"},     {kSoundGroanThird, 98, "voice/pm_gemo03.wav"},
      {kSoundSwordChargeLoop, 103, "gun/swrd01.wav"}, {kSoundSparkleFirst, 117, "pm_pika1.wav"},
      {kSoundVendorCallFirst, 122, "ramen1.wav"}, {kSoundVendorCallSecond, 123, "ramen2.wav"},
      {kSoundBossDefeated, 127, "gx/gxdd.wav"},   {kSoundSnore, 129, "ibiki.wav"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.id, c.number) << c.file;
    EXPECT_STREQ(GetSoundEffectFile(c.id), c.file) << c.number;
  }
  // The second of each "or the next one" pair.
  EXPECT_STREQ(GetSoundEffectFile(kSoundDollTalkFirst + 1), "voice/voice_pm2.wav");
  EXPECT_STREQ(GetSoundEffectFile(kSoundSwingFirst + 1), "swg/sw02.wav");
  EXPECT_STREQ(GetSoundEffectFile(kSoundSparkleFirst + 1), "pm_pika2.wav");
  // Tests above pass these two as plain -1 and 0.
  EXPECT_EQ(kSoundLoadAll, -1);
  EXPECT_EQ(kSoundTickUpdate, 0);
}

}  // namespace
