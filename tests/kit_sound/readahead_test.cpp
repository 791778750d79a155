// Sounds named ahead (KitReadAheadSound) and decoded on helper threads: a load
// that takes such a result gives what decoding at the load would have given
// (the same failures, lengths and samples), decoded the way the load asks.
#include <chrono>
#include <thread>

#include "kit/sound_internal.h"
#include "kit_sound/sound_test_env.h"

namespace {

using ReadAheadSoundTest = SoundTest;

struct Loaded {
  bool ok = false;
  long long samples = -1;
  std::vector<short> mix;
};

// Loads path, plays it alone and keeps the start of the mix.
Loaded LoadAndPlay(const std::string& path) {
  Loaded r;
  const int h = LoadSoundMem(path.c_str(), 1);
  r.ok = h > 0;
  if (!r.ok) return r;
  r.samples = GetSoundTotalSample(h);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);
  std::vector<short> out(2 * 3000);
  KitMixForTest(out.data(), 3000);
  r.mix = out;
  DeleteSoundMem(h);
  return r;
}

TEST_F(ReadAheadSoundTest, NamedSoundsLoadAsIfDecodedAtTheLoad) {
  const std::string names[] = {"ahead_tone.wav", "ahead_low.wav", "ahead_sine.ogg", "ahead_missing.wav",
                               "ahead_corrupt.ogg", "ahead_words.txt"};
  soundtest::WriteWav(File(names[0]), 48000, 2, 4800, [](int i, int c) { return (i * 37 + c * 1000) % 20000 - 10000; });
  soundtest::WriteWav(File(names[1]), 22050, 1, 3000, [](int i, int) { return (i * 91) % 30000 - 15000; });
  soundtest::WriteOggSine(File(names[2]), 44100, 2, 1.5, 440.0);
  soundtest::WriteBytes(File(names[4]), std::string("OggS") + std::string(3000, '\x55'));
  soundtest::WriteBytes(File(names[5]), "plain words");

  std::vector<Loaded> direct;
  for (const std::string& n : names) direct.push_back(LoadAndPlay(File(n)));
  Reset();
  for (const std::string& n : names) KitReadAheadSound(File(n).c_str());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // some decodes done, some maybe not
  for (size_t i = 0; i < std::size(names); ++i) {
    const Loaded ahead = LoadAndPlay(File(names[i]));
    EXPECT_EQ(ahead.ok, direct[i].ok) << names[i];
    EXPECT_EQ(ahead.samples, direct[i].samples) << names[i];
    EXPECT_EQ(ahead.mix, direct[i].mix) << names[i];
  }
  EXPECT_TRUE(direct[0].ok && direct[1].ok && direct[2].ok);
  EXPECT_FALSE(direct[3].ok || direct[4].ok || direct[5].ok);
}

TEST_F(ReadAheadSoundTest, ChangedFileOrOtherModeIsDecodedAgain) {
  const std::string changing = File("ahead_change.wav");
  soundtest::WriteWav(changing, 48000, 2, 1000, [](int, int) { return 100; });
  const std::string music = File("ahead_music.ogg");
  soundtest::WriteOggSine(music, 48000, 2, 2.0, 220.0);
  KitReadAheadSound(changing.c_str());
  KitReadAheadSound(music.c_str());  // named while sounds are decoded whole
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new modification time
  soundtest::WriteWav(changing, 48000, 2, 2000, [](int, int) { return 200; });
  const int h = LoadSoundMem(changing.c_str(), 1);
  ASSERT_GT(h, 0);
  EXPECT_EQ(GetSoundTotalSample(h), 2000);

  SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
  const int m = LoadSoundMem(music.c_str(), 1);
  ASSERT_GT(m, 0);
  std::lock_guard<std::mutex> lk(kit::snd::S().mix);
  const kit::snd::Slot* s = kit::snd::FindSlot(m);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->streamed);
}

}  // namespace
