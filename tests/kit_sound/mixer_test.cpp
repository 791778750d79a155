// The mixer on the silent device: play lengths, loops, overlapping voices,
// volume and pan as they reach the samples, positions, blocking plays.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "kit/sound_internal.h"
#include "kit_sound/sound_test_env.h"

namespace {

constexpr int kRate = 48000;

// A stereo 48 kHz sound whose samples count their own frame number (L = R = frame),
// so one mixed frame tells where every voice is.
std::string RampWav(int frames) {
  std::string path = soundtest::TempDir() + "/ramp_" + std::to_string(frames) + ".wav";
  soundtest::WriteWav(path, kRate, 2, frames, [](int i, int) { return i; });
  return path;
}

// A stereo 48 kHz sound holding one value.
std::string FlatWav(int value, int frames) {
  std::string path = soundtest::TempDir() + "/flat_" + std::to_string(value) + "_" + std::to_string(frames) + ".wav";
  soundtest::WriteWav(path, kRate, 2, frames, [value](int, int) { return value; });
  return path;
}

using MixerTest = SoundTest;

TEST_F(MixerTest, OneShotEndsAtItsLength) {
  int h = LoadSoundMem(FlatWav(1000, 4800).c_str(), 1);
  ASSERT_GT(h, 0);
  EXPECT_EQ(GetSoundTotalSample(h), 4800);
  EXPECT_EQ(GetSoundTotalTime(h), 100);
  EXPECT_EQ(CheckSoundMem(h), 0);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  EXPECT_EQ(CheckSoundMem(h), 1);
  std::vector<short> a = Mix(4799);
  EXPECT_EQ(a.front(), 1000);
  EXPECT_EQ(a.back(), 1000);
  EXPECT_EQ(CheckSoundMem(h), 1);
  std::vector<short> b = Mix(2);
  EXPECT_EQ(b[0], 1000);  // the last frame of the sound
  EXPECT_EQ(b[2], 0);     // and then silence
  EXPECT_EQ(CheckSoundMem(h), 0);
}

TEST_F(MixerTest, LoopKeepsGoingUntilStopped) {
  int h = LoadSoundMem(RampWav(4800).c_str(), 1);
  ASSERT_GT(h, 0);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_LOOP), 0);
  kit::AdvanceSilentDevice(1050);  // ten and a half turns
  EXPECT_EQ(CheckSoundMem(h), 1);
  EXPECT_EQ(GetSoundCurrentTime(h), 50);
  EXPECT_EQ(Mix(1)[0], 2400);
  // Across the wrap the samples run on from the start.
  Mix(4800 - 2401 - 1);
  std::vector<short> w = Mix(2);
  EXPECT_EQ(w[0], 4799);
  EXPECT_EQ(w[2], 0);
  EXPECT_EQ(StopSoundMem(h), 0);
  EXPECT_EQ(CheckSoundMem(h), 0);
  EXPECT_EQ(Mix(1)[0], 0);
}

TEST_F(MixerTest, ThreeBuffersOverlapAndAFourthPlayRestartsTheOldest) {
  int h = LoadSoundMem(RampWav(9600).c_str(), 3);
  ASSERT_GT(h, 0);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  kit::AdvanceSilentDevice(10);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  kit::AdvanceSilentDevice(10);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  // Voices at 960, 480 and 0.
  EXPECT_EQ(Mix(1)[0], 960 + 480 + 0);
  // Now at 961, 481, 1: the fourth play takes the voice at 961.
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  EXPECT_EQ(Mix(1)[0], 481 + 1 + 0);
  EXPECT_EQ(GetCurrentPositionSoundMem(h), 1);  // the newest play
  // One buffer: a second play simply restarts.
  int one = LoadSoundMem(RampWav(9600).c_str(), 1);
  StopSoundMem(h);
  PlaySoundMem(one, DX_PLAYTYPE_BACK);
  kit::AdvanceSilentDevice(10);
  PlaySoundMem(one, DX_PLAYTYPE_BACK);
  EXPECT_EQ(Mix(1)[0], 0);
}

struct GainCase {
  int volume, pan;
  int left, right;  // 10000 after the documented curve and balance law
};

class MixerGainTest : public SoundTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(MixerGainTest, VolumeAndPanReachTheSamples) {
  const GainCase c = GetParam();
  int h = LoadSoundMem(FlatWav(10000, 4800).c_str(), 1);
  ASSERT_GT(h, 0);
  ASSERT_EQ(ChangeVolumeSoundMem(c.volume, h), 0);
  ASSERT_EQ(ChangePanSoundMem(c.pan, h), 0);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  std::vector<short> m = Mix(1);
  EXPECT_NEAR(m[0], c.left, 1);
  EXPECT_NEAR(m[1], c.right, 1);
}

// Volume: 40 dB over 0..255 (each step 40/255 dB), 0 silent. Pan: the far side
// scaled by (255 - |pan|) / 255.
INSTANTIATE_TEST_SUITE_P(Curve, MixerGainTest,
                         ::testing::Values(GainCase{255, 0, 10000, 10000}, GainCase{200, 0, 3704, 3704},
                                           GainCase{128, 0, 1009, 1009}, GainCase{20, 0, 144, 144},
                                           GainCase{0, 0, 0, 0}, GainCase{255, 255, 0, 10000},
                                           GainCase{255, -255, 10000, 0}, GainCase{255, 128, 4980, 10000},
                                           GainCase{255, -51, 10000, 8000}, GainCase{128, 255, 0, 1009},
                                           GainCase{300, -900, 10000, 0}));

TEST_F(MixerTest, SettingsChangePlayingVoicesAndNextPlayAppliesOnce) {
  int h = LoadSoundMem(FlatWav(10000, 48000).c_str(), 2);
  ASSERT_GT(h, 0);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_LOOP), 0);
  EXPECT_EQ(Mix(1)[0], 10000);
  ChangeVolumeSoundMem(0, h);  // reaches the voice already playing
  EXPECT_EQ(Mix(1)[0], 0);
  EXPECT_EQ(GetVolumeSoundMem2(h), 0);
  ChangeVolumeSoundMem(255, h);
  StopSoundMem(h);

  ChangeNextPlayVolumeSoundMem(128, h);
  ChangeNextPlayPanSoundMem(255, h);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);
  std::vector<short> m = Mix(1);
  EXPECT_EQ(m[0], 0);
  EXPECT_NEAR(m[1], 1009, 1);
  EXPECT_EQ(GetVolumeSoundMem2(h), 255);  // the handle's own volume is untouched
  StopSoundMem(h);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);  // the next play after that is back to the handle's settings
  m = Mix(1);
  EXPECT_EQ(m[0], 10000);
  EXPECT_EQ(m[1], 10000);
}

TEST_F(MixerTest, OverlappingVoicesClip) {
  int h = LoadSoundMem(FlatWav(30000, 4800).c_str(), 2);
  int n = LoadSoundMem(FlatWav(-30000, 4800).c_str(), 2);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);
  EXPECT_EQ(Mix(1)[0], 32767);
  StopSoundMem(h);
  PlaySoundMem(n, DX_PLAYTYPE_BACK);
  PlaySoundMem(n, DX_PLAYTYPE_BACK);
  EXPECT_EQ(Mix(1)[0], -32768);
}

TEST_F(MixerTest, PositionsRoundTripAndPlaysContinueFromThem) {
  int h = LoadSoundMem(RampWav(24000).c_str(), 3);
  ASSERT_GT(h, 0);
  // Stopped: the position is where a continuing play starts.
  ASSERT_EQ(SetCurrentPositionSoundMem(12345, h), 0);
  EXPECT_EQ(GetCurrentPositionSoundMem(h), 12345);
  ASSERT_EQ(SetSoundCurrentTime(250, h), 0);
  EXPECT_EQ(GetSoundCurrentTime(h), 250);
  EXPECT_EQ(GetCurrentPositionSoundMem(h), 12000);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK, FALSE), 0);
  EXPECT_EQ(Mix(1)[0], 12000);

  // The music player's pause and resume: remember, stop, set back, continue.
  kit::AdvanceSilentDevice(100);
  long long paused = GetCurrentPositionSoundMem(h);
  EXPECT_EQ(paused, 12001 + 4800);
  StopSoundMem(h);
  kit::AdvanceSilentDevice(500);
  EXPECT_EQ(GetCurrentPositionSoundMem(h), paused);
  SetCurrentPositionSoundMem(paused, h);
  PlaySoundMem(h, DX_PLAYTYPE_BACK, FALSE);
  EXPECT_EQ(Mix(1)[0], paused);

  // Moving a playing sound.
  SetCurrentPositionSoundMem(3000, h);
  EXPECT_EQ(GetCurrentPositionSoundMem(h), 3000);
  EXPECT_EQ(Mix(1)[0], 3000);
  // From the top regardless.
  PlaySoundMem(h, DX_PLAYTYPE_BACK, TRUE);
  StopSoundMem(h);
  // Past the end is clamped to the end; a continuing play from the end starts over.
  SetSoundCurrentTime(100000, h);
  EXPECT_EQ(GetSoundCurrentTime(h), GetSoundTotalTime(h));
  PlaySoundMem(h, DX_PLAYTYPE_BACK, FALSE);
  EXPECT_EQ(Mix(1)[0], 0);
}

TEST_F(MixerTest, NormalPlayReturnsAtTheEndOnTheSilentDevice) {
  int h = LoadSoundMem(FlatWav(1000, 2400).c_str(), 1);
  ASSERT_GT(h, 0);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_NORMAL), 0);
  EXPECT_EQ(CheckSoundMem(h), 0);
  EXPECT_EQ(GetSoundCurrentTime(h), 0);
}

TEST_F(MixerTest, BadHandlesAndArgumentsAreRefused) {
  int h = LoadSoundMem(FlatWav(1000, 480).c_str(), 1);
  ASSERT_GT(h, 0);
  for (int bad : {0, -1, 12345, h + 1, KitMakeHandle(KIT_HANDLE_GRAPH, KitHandleSlot(h))}) {
    EXPECT_EQ(PlaySoundMem(bad, DX_PLAYTYPE_BACK), -1) << bad;
    EXPECT_EQ(CheckSoundMem(bad), -1) << bad;
    EXPECT_EQ(ChangeVolumeSoundMem(100, bad), -1) << bad;
    EXPECT_EQ(GetSoundTotalTime(bad), -1) << bad;
    EXPECT_EQ(DeleteSoundMem(bad), -1) << bad;
  }
  EXPECT_EQ(PlaySoundMem(h, 2), -1);  // not a play type
  EXPECT_EQ(SetCreateSoundDataType(7), -1);
  // A deleted handle stays dead even after its slot is reused.
  ASSERT_EQ(DeleteSoundMem(h), 0);
  int again = LoadSoundMem(FlatWav(1000, 480).c_str(), 1);
  ASSERT_GT(again, 0);
  EXPECT_NE(again, h);
  EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), -1);
  EXPECT_EQ(CheckSoundMem(again), 0);
}

TEST_F(MixerTest, MonoAndOtherRatesAreConverted) {
  std::string path = File("mono22k.wav");
  soundtest::WriteWav(path, 22050, 1, 22050, [](int, int) { return 8000; });
  int h = LoadSoundMem(path.c_str(), 1);
  ASSERT_GT(h, 0);
  EXPECT_NEAR(GetSoundTotalTime(h), 1000, 2);
  EXPECT_EQ(GetSoundFrequency(h), 48000);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);
  std::vector<short> m = Mix(24000);
  EXPECT_NEAR(m[2 * 12000], 8000, 80);
  EXPECT_EQ(m[2 * 12000], m[2 * 12000 + 1]);
}

// A mono effect is kept as one channel and heard, sample for sample, on both
// sides; pan and the loop's turn treat it as any other sound.
TEST_F(MixerTest, MonoIsKeptOnceAndHeardOnBothSides) {
  auto value = [](int i) { return i == 0 ? 32767 : i == 1 ? -32768 : (i * 7919) % 60000 - 30000; };
  std::string path = File("mono48k.wav");
  soundtest::WriteWav(path, kRate, 1, 4800, [&](int i, int) { return value(i); });
  int h = LoadSoundMem(path.c_str(), 1);
  ASSERT_GT(h, 0);
  EXPECT_EQ(GetSoundTotalSample(h), 4800);
  {
    std::lock_guard<std::mutex> lk(kit::snd::S().mix);
    const kit::snd::Slot* s = kit::snd::FindSlot(h);
    ASSERT_TRUE(s && s->pcm);
    EXPECT_EQ(s->pcm->channels, 1);
    EXPECT_EQ(s->pcm->samples.size(), 4800u);
  }
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_LOOP), 0);
  std::vector<short> m = Mix(4800 + 100);  // across the turn
  for (int i = 0; i < 4900; ++i) {
    ASSERT_EQ(m[2 * i], value(i % 4800)) << i;
    ASSERT_EQ(m[2 * i + 1], value(i % 4800)) << i;
  }
  ChangePanSoundMem(255, h);  // full right: the left side falls silent
  m = Mix(10);
  EXPECT_EQ(m[0], 0);
  EXPECT_EQ(m[1], value(100));
}

TEST_F(MixerTest, NoAudioDeviceLeavesEverythingWorking) {
  // A driver that does not exist stands for a machine without sound.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(kit::OpenAudioDevice(false));
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  int h = LoadSoundMem(FlatWav(1000, 480000).c_str(), 1);
  ASSERT_GT(h, 0);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  EXPECT_EQ(CheckSoundMem(h), 1);  // ten seconds long: it is still going
  EXPECT_GE(GetSoundCurrentTime(h), 0);
  EXPECT_EQ(StopSoundMem(h), 0);
  EXPECT_EQ(CheckSoundMem(h), 0);
  EXPECT_EQ(DeleteSoundMem(h), 0);
}

// On a machine without a sound card the ALSA library would print a dozen lines
// of its own configuration errors; the player sees only the game's one line.
// The device is tried in a child process, whose stderr is the test's to read.
TEST_F(MixerTest, WithoutASoundCardOnlyTheGamesLineReachesTheTerminal) {
  const std::string errPath = soundtest::TempDir() + "/no_card.err";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0) _exit(3);
    dup2(err, STDERR_FILENO);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "gorumtalvi_no_such_card", 1);  // the default device names a card that is not there
    const bool opened = kit::OpenAudioDevice(false);
    _exit(opened ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "a sound device opened even with a card that does not exist";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(errPath);
  const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(err.find("the game runs silently"), std::string::npos) << err;
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(MixerTest, RealDevicePlaysAndClosesCleanly) {
  // SDL's dummy driver: a device that opens and pulls the mix from its own thread.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool opened = kit::OpenAudioDevice(false);
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  if (!opened) GTEST_SKIP() << "SDL has no dummy audio driver here";
  int h = LoadSoundMem(FlatWav(1000, 480000).c_str(), 3);
  std::string ogg = File("device.ogg");
  soundtest::WriteOggSine(ogg, 22050, 1, 2.0, 300.0);
  SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
  int s = LoadSoundMem(ogg.c_str(), 2);
  ASSERT_GT(h, 0);
  ASSERT_GT(s, 0);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_LOOP), 0);
  ASSERT_EQ(PlaySoundMem(s, DX_PLAYTYPE_LOOP), 0);
  ASSERT_EQ(PlaySoundMem(s, DX_PLAYTYPE_BACK), 0);
  std::vector<short> m = Mix(16);  // the device owns the mix: tests get silence
  EXPECT_EQ(m[0], 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(CheckSoundMem(h), 1);
  EXPECT_EQ(CheckSoundMem(s), 1);
  ChangeVolumeSoundMem(100, s);
  SetSoundCurrentTime(1000, s);
  EXPECT_EQ(DeleteSoundMem(s), 0);  // while the callback and the feeder use it
  EXPECT_EQ(StopSoundMem(h), 0);
  kit::ShutdownSound();
  EXPECT_EQ(CheckSoundMem(h), -1);
}

}  // namespace
