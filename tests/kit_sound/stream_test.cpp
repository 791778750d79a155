// Ogg Vorbis sounds, decoded whole and streamed: lengths, playing to the end,
// looping, positions, and damaged files.
#include <algorithm>
#include <cstdlib>

#include "kit_sound/sound_test_env.h"

namespace {

// 1.5 s of a 440 Hz sine at 44.1 kHz mono: the mixer resamples and widens it.
std::string SineOgg() {
  // Encoded once per program run; later calls share the file, so tests must not change it.
  static std::string path = [] {
    std::string p = soundtest::TempDir() + "/sine.ogg";
    soundtest::WriteOggSine(p, 44100, 1, 1.5, 440.0);
    return p;
  }();
  return path;
}

// Widening to int before abs keeps -32768 in range. An empty mix gives 0, the same as silence.
int Peak(const std::vector<short>& m) {
  int p = 0;
  for (short s : m) p = std::max(p, std::abs(int(s)));
  return p;
}

// The parameter is the sound data type, so each test body runs once decoded whole and once
// streamed.
class OggTest : public SoundTest, public ::testing::WithParamInterface<int> {};

TEST_P(OggTest, PlaysToItsEnd) {
  ASSERT_EQ(SetCreateSoundDataType(GetParam()), 0);
  int h = LoadSoundMem(SineOgg().c_str(), 1);
  ASSERT_GT(h, 0);
  EXPECT_NEAR(GetSoundTotalTime(h), 1500, 2);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  // Mix also moves the voice on: 48000 frames at the mixer's 48 kHz is 1000 ms of the 1500.
  std::vector<short> m = Mix(48000);  // the first second
  // Half scale is about 16384, so 12000 leaves room for what encoding and resampling change.
  EXPECT_GT(Peak(m), 12000);          // a half-scale sine is heard
  EXPECT_EQ(CheckSoundMem(h), 1);
  EXPECT_NEAR(GetSoundCurrentTime(h), 1000, 1);
  // 1000 + 480 = 1480 ms, just short of the end; the 40 ms below bring it to 1520, just past it.
  kit::AdvanceSilentDevice(480);
  EXPECT_EQ(CheckSoundMem(h), 1);
  kit::AdvanceSilentDevice(40);
  EXPECT_EQ(CheckSoundMem(h), 0);
  EXPECT_EQ(Peak(Mix(4800)), 0);
}

TEST_P(OggTest, LoopsAndSeeks) {
  ASSERT_EQ(SetCreateSoundDataType(GetParam()), 0);
  int h = LoadSoundMem(SineOgg().c_str(), 3);
  ASSERT_GT(h, 0);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_LOOP), 0);
  // 4000 ms is two whole turns of 1500 and 1000 ms into the third.
  kit::AdvanceSilentDevice(4000);
  EXPECT_EQ(CheckSoundMem(h), 1);
  EXPECT_NEAR(GetSoundCurrentTime(h), 1000, 5);
  EXPECT_GT(Peak(Mix(4800)), 12000);

  // Pause and resume as the music player does.
  long long at = GetCurrentPositionSoundMem(h);
  StopSoundMem(h);
  EXPECT_EQ(Peak(Mix(4800)), 0);
  // The position is set while the sound is stopped, and the FALSE in the next call makes play
  // start from there instead of from the top.
  SetCurrentPositionSoundMem(at, h);
  PlaySoundMem(h, DX_PLAYTYPE_BACK, FALSE);
  EXPECT_EQ(GetCurrentPositionSoundMem(h), at);
  kit::AdvanceSilentDevice(100);
  // Positions count frames at the mixer's rate, not the file's 44.1 kHz: 100 ms is 4800 frames.
  // The voice is near 1100 ms here, so no end comes in between.
  EXPECT_EQ(GetCurrentPositionSoundMem(h), at + 4800);
  SetSoundCurrentTime(1400, h);
  EXPECT_EQ(GetSoundCurrentTime(h), 1400);
  // 1400 + 120 passes the 1500 ms end. Were the voice still looping, it would still be playing.
  kit::AdvanceSilentDevice(120);
  EXPECT_EQ(CheckSoundMem(h), 0);  // a one-shot now, ended
}

INSTANTIATE_TEST_SUITE_P(WholeAndStreamed, OggTest,
                         ::testing::Values(DX_SOUNDDATATYPE_MEMNOPRESS, DX_SOUNDDATATYPE_FILE));

TEST_F(SoundTest, StreamedVoicesOverlap) {
  SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
  int h = LoadSoundMem(SineOgg().c_str(), 2);
  ASSERT_GT(h, 0);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);
  kit::AdvanceSilentDevice(700);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);
  // The first voice is now at 1400 ms and the second at 700, so the time read below tells which
  // voice the handle reports.
  kit::AdvanceSilentDevice(700);
  EXPECT_EQ(CheckSoundMem(h), 1);
  EXPECT_NEAR(GetSoundCurrentTime(h), 700, 1);  // the newest
  // The second voice would reach 1600 ms and the first ended long before, so the handle falls
  // silent only when both are done.
  kit::AdvanceSilentDevice(900);
  EXPECT_EQ(CheckSoundMem(h), 0);
}

// hasPart false permits a load of -1 but does not demand it; a file that loads anyway must pass
// the same playing checks.
struct Damage {
  const char* name;
  const char* source;  // "wav" or "ogg"
  double keep;         // fraction of the file kept, or -1: garbage after the first 12 bytes
  bool hasPart;        // enough is left that a part must play
};

class DamagedFileTest : public SoundTest, public ::testing::WithParamInterface<std::tuple<Damage, int>> {};

// A damaged file loads as -1 or as the part that decodes; never a crash.
TEST_P(DamagedFileTest, GivesMinusOneOrItsDecodablePart) {
  const Damage d = std::get<0>(GetParam());
  SetCreateSoundDataType(std::get<1>(GetParam()));
  // Both sources are built once and kept as bytes, so each case cuts its own copy. The WAV lasts 1
  // second and the Ogg 3.
  static const std::string wav = [] {
    std::string p = soundtest::TempDir() + "/damage_src.wav";
    soundtest::WriteWav(p, 48000, 2, 48000, [](int i, int) { return (i * 37) % 20000; });
    return soundtest::ReadBytes(p);
  }();
  static const std::string ogg = [] {
    std::string p = soundtest::TempDir() + "/damage_src.ogg";
    soundtest::WriteOggSine(p, 48000, 2, 3.0, 1000.0);
    return soundtest::ReadBytes(p);
  }();
  const std::string& bytes = std::string(d.source) == "wav" ? wav : ogg;
  std::string bad;
  if (d.keep >= 0) {
    // For the WAV, 0.02 of 192044 bytes keeps 3840: the whole 44-byte header and 949 frames, while
    // the header still announces 48000.
    bad = bytes.substr(0, size_t(double(bytes.size()) * d.keep));
  } else {
    // Twelve bytes keep the RIFF and WAVE marks of a WAV, or the start of the first Ogg page
    // header, so the file still looks like its kind.
    bad = bytes.substr(0, 12);
    // A fixed seed gives the same garbage on every run; the unsigned product wraps by definition.
    unsigned x = 12345;
    for (int i = 0; i < 20000; ++i) {
      x = x * 1103515245u + 12345u;
      bad.push_back(char(x >> 16));
    }
  }
  std::string path = File(std::string("damaged_") + d.name + "." + d.source);
  soundtest::WriteBytes(path, bad);
  int h = LoadSoundMem(path.c_str(), 1);
  if (!d.hasPart && h == -1) return;
  ASSERT_GT(h, 0);
  long long total = GetSoundTotalTime(h);
  EXPECT_GT(total, 0);
  // No damaged file may claim more than the longer source's 3000 ms, and the 3100 ms run below
  // outlasts it.
  EXPECT_LE(total, 3000);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  kit::AdvanceSilentDevice(3100);
  EXPECT_EQ(CheckSoundMem(h), 0);
}

// Nine kinds of damage in two load modes make 18 cases.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Combine(::testing::Values(Damage{"header", "wav", 0.02, true}, Damage{"half", "wav", 0.5, true},
                                         Damage{"odd", "wav", 0.3333, true}, Damage{"garbage", "wav", -1, false},
                                         Damage{"start", "ogg", 0.01, false}, Damage{"headers", "ogg", 0.1, false},
                                         Damage{"half", "ogg", 0.5, false}, Damage{"most", "ogg", 0.8, true}, Damage{"garbage", "ogg", -1, false}),
                       ::testing::Values(DX_SOUNDDATATYPE_MEMNOPRESS, DX_SOUNDDATATYPE_FILE)),
    [](const auto& info) {
      // The source is part of the name because "half" and "garbage" occur for both kinds, and
      // googletest needs unique names: ogg_half_streamed, wav_half_whole.
      return std::string(std::get<0>(info.param).source) + "_" + std::get<0>(info.param).name +
             (std::get<1>(info.param) == DX_SOUNDDATATYPE_FILE ? "_streamed" : "_whole");
    });

TEST_F(SoundTest, UnsupportedAndMissingFilesGiveMinusOne) {
  std::string text = File("notes.txt");
  soundtest::WriteBytes(text, "ID3 this is not a sound at all");
  EXPECT_EQ(LoadSoundMem(text.c_str(), 1), -1);
  EXPECT_EQ(LoadSoundMem(File("missing.wav").c_str(), 1), -1);
  std::string empty = File("empty.ogg");
  soundtest::WriteBytes(empty, "");
  EXPECT_EQ(LoadSoundMem(empty.c_str(), 1), -1);
  // The cast picks the narrow overload; a bare nullptr would fit the wide one used below just as
  // well.
  EXPECT_EQ(LoadSoundMem(static_cast<const char*>(nullptr), 1), -1);
  EXPECT_EQ(LoadSoundMem(u"", 1), -1);
}

}  // namespace
