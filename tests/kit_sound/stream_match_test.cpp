// A streamed 48 kHz stereo Ogg Vorbis sound plays the very samples of the
// same sound decoded whole: from a table of places, across the loop's turn,
// after the silent device moved it on without decoding, with volume and pan.
// Such music over ten seconds streams even when asked for decoded whole;
// files the mixer converts do not.
#include <vorbis/vorbisfile.h>

#include <mutex>

#include "kit/sound_internal.h"
#include "kit_sound/sound_test_env.h"

namespace {

// What vorbisfile itself gives for a file at the mixer's rate, as L R pairs.
std::vector<short> DecodeReference(const std::string& path) {
  OggVorbis_File vf;
  std::vector<short> out;
  if (ov_fopen(path.c_str(), &vf) != 0) return out;
  char buf[8192];
  int bitstream = 0;
  for (;;) {
    long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &bitstream);
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    const short* s = reinterpret_cast<const short*>(buf);
    out.insert(out.end(), s, s + n / 2);
  }
  ov_clear(&vf);
  return out;
}

std::string OggFile(const char* name, int rate, int channels, double seconds) {
  std::string path = soundtest::TempDir() + "/" + name;
  soundtest::WriteOggSine(path, rate, channels, seconds, 523.25);
  return path;
}

bool IsStreamed(int handle) {
  std::lock_guard<std::mutex> lk(kit::snd::S().mix);
  kit::snd::Slot* s = kit::snd::FindSlot(handle);
  return s && s->streamed;
}

using StreamMatchTest = SoundTest;

// The file loaded twice: decoded whole into memory, then streamed from the file.
void LoadWholeAndStreamed(const std::string& path, int* whole, int* streamed) {
  SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
  *whole = LoadSoundMem(path.c_str(), 1);
  SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
  *streamed = LoadSoundMem(path.c_str(), 1);
  ASSERT_GT(*whole, 0);
  ASSERT_GT(*streamed, 0);
}

// The next `frames` frames of one play of h started at `at` (its only voice heard).
std::vector<short> PlayFrom(int h, long long at, int frames, int playType = DX_PLAYTYPE_BACK) {
  EXPECT_EQ(SetCurrentPositionSoundMem(at, h), 0);
  EXPECT_EQ(PlaySoundMem(h, playType, FALSE), 0);
  std::vector<short> m(size_t(frames) * 2);
  KitMixForTest(m.data(), frames);
  StopSoundMem(h);
  return m;
}

struct Place {
  const char* what;
  long long at;  // frames; negative counts back from the end
  int frames;
};

constexpr Place kPlaces[] = {
    {"the start", 0, 20000},
    {"inside the first ring", 4097, 3000},
    {"a ring's length in", kit::snd::kRingFrames, 3000},
    {"a page boundary's worth", 123457, 30000},
    {"the middle", 240000, 5000},
    {"just before the end", -700, 700},
};

// Decoded whole and streamed give the same frames from any place.
TEST_F(StreamMatchTest, StreamPlaysTheWholeDecodesSamplesFromEveryPlace) {
  const std::string path = OggFile("match_stereo.ogg", 48000, 2, 8.0);
  int whole = 0, streamed = 0;
  ASSERT_NO_FATAL_FAILURE(LoadWholeAndStreamed(path, &whole, &streamed));
  ASSERT_FALSE(IsStreamed(whole));
  ASSERT_TRUE(IsStreamed(streamed));
  const long long total = GetSoundTotalSample(whole);
  ASSERT_EQ(GetSoundTotalSample(streamed), total);
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.what);
    const long long at = p.at < 0 ? total + p.at : p.at;
    std::vector<short> a = PlayFrom(whole, at, p.frames);
    std::vector<short> b = PlayFrom(streamed, at, p.frames);
    ASSERT_EQ(a, b);
  }
}

// Asked for whole, only long music at the mixer's own rate and layout streams.
TEST_F(StreamMatchTest, WhatStreamsWhenAskedWhole) {
  struct Case {
    const char* name;
    int rate, channels;
    double seconds;
    bool streams;
  };
  const Case cases[] = {
      {"music_48k_stereo", 48000, 2, 10.5, true},
      {"effect_48k_stereo", 48000, 2, 9.5, false},
      {"music_44k_stereo", 44100, 2, 10.5, false},
      {"music_48k_mono", 48000, 1, 10.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int h = LoadSoundMem(OggFile((std::string("kind_") + c.name + ".ogg").c_str(), c.rate, c.channels, c.seconds).c_str(), 1);
    ASSERT_GT(h, 0);
    EXPECT_EQ(IsStreamed(h), c.streams);
    if (c.rate == 48000 && c.channels == 2) { EXPECT_EQ(GetSoundTotalSample(h), (long long)(c.seconds * 48000)); }
  }
}

// Ten seconds of stage-like music asked for whole: it streams, and its frames
// are vorbisfile's own, from a table of places and across the loop's turn.
TEST_F(StreamMatchTest, LongMusicStreamsAndPlaysItsFileSamples) {
  const std::string path = OggFile("match_music.ogg", 48000, 2, 12.0);
  const std::vector<short> ref = DecodeReference(path);
  const long long total = (long long)ref.size() / 2;
  ASSERT_EQ(total, 12 * 48000);
  int h = LoadSoundMem(path.c_str(), 3);
  ASSERT_GT(h, 0);
  EXPECT_TRUE(IsStreamed(h));
  EXPECT_EQ(GetSoundTotalSample(h), total);
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.what);
    const long long at = p.at < 0 ? total + p.at : p.at;
    std::vector<short> got = PlayFrom(h, at, p.frames);
    ASSERT_EQ(got, std::vector<short>(ref.begin() + 2 * at, ref.begin() + 2 * (at + p.frames)));
  }
  // Looping from the top, heard across the turn: the end runs straight into the start.
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_LOOP, TRUE), 0);
  kit::AdvanceSilentDevice(11900);  // moved on undecoded
  EXPECT_EQ(GetCurrentPositionSoundMem(h), total - 4800);
  std::vector<short> turn = Mix(9600);
  std::vector<short> want(ref.end() - 2 * 4800, ref.end());
  want.insert(want.end(), ref.begin(), ref.begin() + 2 * 4800);
  ASSERT_EQ(turn, want);
  EXPECT_EQ(GetCurrentPositionSoundMem(h), 4800);
  // Several turns undecoded land where the whole decode would.
  kit::AdvanceSilentDevice(3 * 12000 + 250);
  EXPECT_EQ(GetCurrentPositionSoundMem(h), 4800 + 12000);
  ASSERT_EQ(Mix(2000), std::vector<short>(ref.begin() + 2 * 16800, ref.begin() + 2 * 18800));
  EXPECT_EQ(CheckSoundMem(h), 1);
}

// A loop heard turn after turn, also after the silent device moved it on
// undecoded, gives the whole decode's frames and places.
TEST_F(StreamMatchTest, LoopTurnsAndUndecodedStretchesMatchTheWholeDecode) {
  struct Case {
    const char* name;
    int skipMs;  // the silent device runs this long before anything is heard
  };
  const Case cases[] = {
      {"from_the_start", 0},
      {"after_an_undecoded_stretch", 1234},
      {"after_undecoded_turns", 4321},
  };
  const std::string path = OggFile("loop.ogg", 48000, 2, 1.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int whole = 0, streamed = 0;
    ASSERT_NO_FATAL_FAILURE(LoadWholeAndStreamed(path, &whole, &streamed));
    const long long total = GetSoundTotalSample(whole);
    EXPECT_EQ(GetSoundTotalSample(streamed), total);
    std::vector<short> heard[2];
    long long place[2];
    for (int k = 0; k < 2; ++k) {
      int h = k == 0 ? whole : streamed;
      ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_LOOP, TRUE), 0);
      kit::AdvanceSilentDevice(c.skipMs);
      heard[k] = Mix(int(total * 2 + total / 3));  // two and a third turns
      place[k] = GetCurrentPositionSoundMem(h);
      StopSoundMem(h);
    }
    EXPECT_EQ(place[0], place[1]);
    ASSERT_EQ(heard[0], heard[1]);
  }
}

// A file the mixer converts (44.1 kHz mono) and is asked to stream: its turns
// sound as the whole decode's do, the end of the converted sound running into
// its start.
TEST_F(StreamMatchTest, ConvertedLoopTurnsLikeTheWholeDecode) {
  const std::string path = OggFile("loop_44k_mono.ogg", 44100, 1, 1.5);
  int whole = 0, streamed = 0;
  ASSERT_NO_FATAL_FAILURE(LoadWholeAndStreamed(path, &whole, &streamed));
  const int turn = int(GetSoundTotalSample(whole));
  std::vector<short> heard[2];
  for (int k = 0; k < 2; ++k) {
    int h = k == 0 ? whole : streamed;
    ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_LOOP, TRUE), 0);
    heard[k] = Mix(turn * 2 + turn / 3);
    StopSoundMem(h);
  }
  ASSERT_EQ(heard[0], heard[1]);
}

// Volume and pan reach a streamed voice as they reach one decoded whole.
TEST_F(StreamMatchTest, VolumeAndPanMatch) {
  const std::string path = OggFile("match_gain.ogg", 48000, 2, 2.0);
  int whole = 0, streamed = 0;
  ASSERT_NO_FATAL_FAILURE(LoadWholeAndStreamed(path, &whole, &streamed));
  struct Gain {
    int volume, pan;
  };
  for (Gain g : {Gain{255, 0}, Gain{180, -120}, Gain{40, 255}, Gain{0, 0}}) {
    SCOPED_TRACE(g.volume);
    std::vector<short> heard[2];
    for (int k = 0; k < 2; ++k) {
      int h = k == 0 ? whole : streamed;
      ChangeVolumeSoundMem(g.volume, h);
      ChangePanSoundMem(g.pan, h);
      heard[k] = PlayFrom(h, 30000, 6000);
    }
    ASSERT_EQ(heard[0], heard[1]);
  }
}

}  // namespace
