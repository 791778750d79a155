// The stage music bank on the silent device of a headless run: the fade-in
// steps, the fade-out and stop of the other tracks, the volume option, the
// master fade's dip, and a missing track that stays silent. The tracks are
// short tones in a scratch folder (the kit reads a sound by its content).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/scratch_fixtures.h"
#include "kit/kit.h"
#include "viewer/music_player.h"
#include "world/stage_music.h"

namespace {

// A tenth of a second of silence-free 16-bit mono sound.
void WriteShortWav(const std::string& path) {
  const int frames = 4800;
  std::vector<int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = int16_t((i % 100) * 100 - 5000);
  auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream f(path, std::ios::binary);
  f.write("RIFF", 4);
  u32(f, 36 + frames * 2);
  f.write("WAVEfmt ", 8);
  u32(f, 16);
  u16(f, 1);
  u16(f, 1);
  u32(f, 48000);
  u32(f, 96000);
  u16(f, 2);
  u16(f, 16);
  f.write("data", 4);
  u32(f, frames * 2);
  f.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
}

class StageMusicTest : public ScratchKitTest {
 protected:
  void SetUp() override {
    ScratchKitTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories("system/plom_snd/bgm");
    for (int slot = 0; slot < kBgmSlots; ++slot)
      if (GetStageBgmFile(slot)) WriteShortWav(GetStageBgmFile(slot));
    gBgmVolume = 80;
    gBgmTrack = -1;
    gBgmMasterFade = 1.0;
  }
  void TearDown() override {
    for (int h : bank.handle)
      if (h > 0) DeleteSoundMem(h);
    gBgmVolume = 80;
    gBgmTrack = -1;
    gBgmMasterFade = 1.0;
    ScratchKitTest::TearDown();
  }
  int Volume(int slot) const { return GetVolumeSoundMem2(bank.handle[slot]); }
  bool Playing(int slot) const { return CheckSoundMem(bank.handle[slot]) == 1; }

  StageBgmBank bank{};
};

TEST_F(StageMusicTest, LoadsTheSevenTracks) {
  InitStageBgmBank(bank);
  for (int slot = 0; slot < kBgmSlots; ++slot) {
    if (GetStageBgmFile(slot)) EXPECT_GT(bank.handle[slot], 0) << slot;
    else EXPECT_EQ(bank.handle[slot], -1) << slot;
    EXPECT_EQ(bank.volume[slot], 0);
    EXPECT_EQ(bank.playing[slot], 0);
  }
}

TEST_F(StageMusicTest, NewTrackRisesInStepsWhileTheOldOneSinks) {
  InitStageBgmBank(bank);
  gBgmTrack = 1;
  for (int t = 0; t < 4; ++t) UpdateStageBgm(bank);
  ASSERT_EQ(bank.volume[1], 205);

  gBgmTrack = 5;
  const int want[] = {1, 101, 201, 205, 205};
  for (int step = 0; step < 5; ++step) {
    UpdateStageBgm(bank);
    EXPECT_EQ(bank.volume[5], want[step]) << step;
    EXPECT_EQ(bank.volume[1], 205 - 1 - step);
  }
  EXPECT_EQ(Volume(5), 205);
  EXPECT_TRUE(Playing(5));
  EXPECT_TRUE(Playing(1)) << "both play for a while";
  for (int t = 0; t < 300 && bank.playing[1]; ++t) UpdateStageBgm(bank);
  EXPECT_EQ(bank.volume[1], 0);
  EXPECT_EQ(bank.playing[1], 0);
  EXPECT_FALSE(Playing(1)) << "stopped at zero";

  // Silence fades every track out.
  gBgmTrack = -1;
  for (int t = 0; t < 206; ++t) UpdateStageBgm(bank);
  for (int slot = 0; slot < kBgmSlots; ++slot) EXPECT_EQ(bank.playing[slot], 0) << slot;
}

TEST_F(StageMusicTest, VolumeOptionTakesEffectAtOnceDownward) {
  InitStageBgmBank(bank);
  gBgmVolume = 100;
  gBgmTrack = 2;
  for (int t = 0; t < 4; ++t) UpdateStageBgm(bank);
  EXPECT_EQ(Volume(2), 255);
  gBgmVolume = 50;
  UpdateStageBgm(bank);
  EXPECT_EQ(Volume(2), 120);

  // Out-of-range options land on the table's ends.
  EXPECT_EQ(GetBgmTargetVolume(0), 0);
  EXPECT_EQ(GetBgmTargetVolume(-30), 0);
  EXPECT_EQ(GetBgmTargetVolume(100), 255);
  EXPECT_EQ(GetBgmTargetVolume(990), 255);

  // Volume 0: started, playing, inaudible.
  InitStageBgmBank(bank);
  gBgmVolume = 0;
  gBgmTrack = 3;
  for (int t = 0; t < 5; ++t) UpdateStageBgm(bank);
  EXPECT_TRUE(Playing(3));
  EXPECT_EQ(Volume(3), 0);
}

TEST_F(StageMusicTest, MasterFadeDipsTheMusicAndRecovers) {
  InitStageBgmBank(bank);
  gBgmTrack = 0;
  for (int t = 0; t < 4; ++t) UpdateStageBgm(bank);
  gBgmMasterFade = 0.7;
  double lowest = 1.0;
  for (int t = 0; t < 40; ++t) {
    UpdateStageBgm(bank);
    lowest = std::min(lowest, bank.fadeFactor);
  }
  EXPECT_NEAR(lowest, 0.85, 0.03) << "one lowering makes a short dip";
  EXPECT_DOUBLE_EQ(gBgmMasterFade, 1.0);
  EXPECT_DOUBLE_EQ(bank.fadeFactor, 1.0);

  // Held low every tick, the music sits near the lowered level.
  for (int t = 0; t < 60; ++t) {
    gBgmMasterFade = 0.7;
    UpdateStageBgm(bank);
  }
  EXPECT_NEAR(bank.fadeFactor, 0.7, 0.03);
}

TEST_F(StageMusicTest, MissingTrackStaysSilentAndPlayGoesOn) {
  // The boss track is missing and another one is damaged.
  std::filesystem::remove("system/plom_snd/bgm/rv8107.ogg");
  std::ofstream("system/plom_snd/bgm/rv8108.ogg") << "OggS but nothing else";
  testing::internal::CaptureStderr();
  InitStageBgmBank(bank);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(bank.handle[1], -1);
  EXPECT_EQ(bank.handle[2], -1);
  EXPECT_NE(err.find("rv8107.ogg"), std::string::npos) << err;
  EXPECT_NE(err.find("rv8108.ogg"), std::string::npos) << err;
  gBgmTrack = 1;
  for (int t = 0; t < 5; ++t) UpdateStageBgm(bank);
  gBgmTrack = 0;
  for (int t = 0; t < 5; ++t) UpdateStageBgm(bank);
  EXPECT_TRUE(Playing(0));
}

TEST_F(StageMusicTest, ViewerMusicOrMovieHoldsTheStageMusicUntil199TicksAfter) {
  InitStageBgmBank(bank);
  gBgmTrack = 2;
  for (int* flag : {&gMoviePlaying, &gMusicPlaying}) {
    *flag = 1;
    for (int i = 0; i < 30; ++i) UpdateStageBgm(bank);
    EXPECT_FALSE(Playing(2)) << "silent while the viewer plays";
    *flag = 0;
    int ticks = 0;
    while (!Playing(2) && ticks < 400) {
      UpdateStageBgm(bank);
      ++ticks;
    }
    EXPECT_EQ(ticks, 199);
    // The stage track sinks away again before the next round.
    gBgmTrack = -1;
    for (int i = 0; i < 400 && Playing(2); ++i) UpdateStageBgm(bank);
    ASSERT_FALSE(Playing(2));
    gBgmTrack = 2;
  }
}

}  // namespace
