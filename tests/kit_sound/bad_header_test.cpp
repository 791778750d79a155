// Sound files whose headers ask for too much: impossible rates and channel
// counts, lengths that would convert into gigabytes, and chunk sizes larger
// than the file. Each is a failed load with a reason, or the part that is
// really there, and none allocates more than the file could hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/largest_allocation.h"
#include "kit/sound_internal.h"
#include "kit_sound/sound_test_env.h"

namespace {

std::string Fixture(const char* name) { return std::string(GORUMTALVI_FIXTURES) + "/sound/" + name; }

struct HeaderCase {
  const char* file;
  bool loads;
  const char* reason;  // part of the failure's reason
};

class SoundHeaderTest : public SoundTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(SoundHeaderTest, IsRefusedOrLoadedWithoutBelievingTheHeader) {
  const HeaderCase c = GetParam();
  kit::snd::Decoded out;
  std::string err;
  LargestAllocation largest;
  bool ok = kit::snd::DecodeSoundFile(Fixture(c.file), false, [] { return true; }, out, &err);
  if (LargestAllocation::Available()) { EXPECT_LT(largest.Bytes(), std::size_t(8) << 20); }
  EXPECT_EQ(ok, c.loads) << err;
  if (!c.loads) { EXPECT_NE(err.find(c.reason), std::string::npos) << err; }
  if (c.loads) {
    ASSERT_TRUE(out.pcm);
    EXPECT_GT(out.totalFrames, 0);
  }
  // Through the public call: -1 for a refused file, a playable handle otherwise.
  int h = LoadSoundMem(Fixture(c.file).c_str(), 1);
  EXPECT_EQ(h > 0, c.loads);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SoundHeaderTest,
    ::testing::Values(HeaderCase{"one_hertz.wav", false, "sample rate 1 Hz"},
                      HeaderCase{"three_khz.wav", false, "sample rate 3000 Hz"},
                      HeaderCase{"nine_channels.wav", false, "channel count 9"},
                      HeaderCase{"huge_data_chunk.wav", true, ""},  // its 104 bytes of sound are there
                      HeaderCase{"tone_8khz_8bit.wav", true, ""}, HeaderCase{"short_mono.ogg", true, ""},
                      HeaderCase{"damaged.ogg", false, ""},
                      // Its frames change channel count midway: the resampler follows.
                      HeaderCase{"channels_change.mp3", true, ""}),
    [](const auto& info) {
      std::string n = info.param.file;
      for (char& ch : n)
        if (ch == '.') ch = '_';
      return n;
    });

TEST_F(SoundTest, HugeDataChunkGivesOnlyTheSamplesThatAreThere) {
  kit::snd::Decoded out;
  std::string err;
  ASSERT_TRUE(kit::snd::DecodeSoundFile(Fixture("huge_data_chunk.wav"), false, [] { return true; }, out, &err));
  // 52 frames at 22,050 Hz are about 113 at the mixer's 48 kHz.
  EXPECT_GT(out.totalFrames, 100);
  EXPECT_LT(out.totalFrames, 130);
}

// A long file at a low rate converts to more than ten minutes at 48 kHz: too
// long to hold whole, refused before it is converted.
TEST_F(SoundTest, WavLongerThanTenMinutesAtTheMixRateIsRefused) {
  const int rate = 4000, seconds = 11 * 60;
  std::string bytes = "RIFF0000WAVEfmt ";
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += char((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&](uint16_t v) {
    bytes += char(v & 0xFF);
    bytes += char(v >> 8);
  };
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate);
  put16(1);
  put16(8);
  bytes += "data";
  put32(uint32_t(rate * seconds));
  bytes.append(size_t(rate) * seconds, char(0x80));
  std::string path = File("long_low_rate.wav");
  soundtest::WriteBytes(path, bytes);
  kit::snd::Decoded out;
  std::string err;
  LargestAllocation largest;
  EXPECT_FALSE(kit::snd::DecodeSoundFile(path, false, [] { return true; }, out, &err));
  EXPECT_NE(err.find("too long"), std::string::npos) << err;
  if (LargestAllocation::Available()) { EXPECT_LT(largest.Bytes(), bytes.size() * 2); }
}

}  // namespace
