// Asynchronous loading of sounds: handles come back at once, are polled
// ready or failed, and a handle deleted while loading takes its result with it.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "kit_sound/sound_test_env.h"

namespace {

// Polls as the game does once per tick, each tick ended as the game ends it,
// until the handle is no longer loading. The bound only keeps a broken loader
// from hanging the suite.
int PollUntilSettled(int h) {
  for (int i = 0; i < 20000; ++i) {
    int st = CheckHandleASyncLoad(h);
    if (st != TRUE) return st;
    ProcessMessage();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return TRUE;
}

std::string Wav(const std::string& name, int frames) {
  std::string p = soundtest::TempDir() + "/" + name;
  soundtest::WriteWav(p, 48000, 2, frames, [](int i, int) { return i % 1000; });
  return p;
}

std::string LongOgg() {
  static std::string path = [] {
    std::string p = soundtest::TempDir() + "/long.ogg";
    soundtest::WriteOggSine(p, 48000, 2, 20.0, 330.0);
    return p;
  }();
  return path;
}

using AsyncSoundTest = SoundTest;

TEST_F(AsyncSoundTest, LoadCompletesAndIsPolledReady) {
  SetUseASyncLoadFlag(TRUE);
  int h = LoadSoundMem(Wav("async.wav", 9600).c_str(), 3);
  SetUseASyncLoadFlag(FALSE);
  ASSERT_GT(h, 0);
  // Queries on a pending handle answer at once, and as loading throughout the
  // pass that started it, however quick the loader.
  EXPECT_EQ(GetSoundTotalTime(h), -1);
  ChangeVolumeSoundMem(128, h);  // settings made while loading are kept
  ASSERT_EQ(PollUntilSettled(h), FALSE);
  EXPECT_EQ(kit::SoundAsyncPending(), 0);
  EXPECT_EQ(GetSoundTotalTime(h), 200);
  EXPECT_EQ(GetVolumeSoundMem2(h), 128);
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
  EXPECT_EQ(CheckSoundMem(h), 1);
}

// Before a fork the helper threads stop: the streamed load in flight
// finishes, and sounds load again on both sides, each with a loader of its own.
TEST_F(AsyncSoundTest, HelperThreadsStopForAForkAndStartAgainOnBothSides) {
  SetUseASyncLoadFlag(TRUE);
  const int inFlight = LoadSoundMem(LongOgg().c_str(), 1);
  ASSERT_GT(inFlight, 0);
  ASSERT_TRUE(KitStopHelperThreads());
  // Loaded, and still kept back until the pass that started it ends.
  EXPECT_EQ(CheckHandleASyncLoad(inFlight), TRUE);
  ProcessMessage();
  EXPECT_EQ(CheckHandleASyncLoad(inFlight), FALSE);
  EXPECT_EQ(kit::SoundAsyncPending(), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  const int again = LoadSoundMem(Wav(child == 0 ? "fork_child.wav" : "fork_parent.wav", 4800).c_str(), 1);
  const bool loaded = again > 0 && PollUntilSettled(again) == FALSE && GetSoundTotalTime(again) == 100;
  if (child == 0) _exit(loaded ? 0 : 1);
  SetUseASyncLoadFlag(FALSE);
  EXPECT_TRUE(loaded);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's load never finished";
}

TEST_F(AsyncSoundTest, MissingOrCorruptFilesReportMinusOne) {
  std::string corrupt = File("corrupt.ogg");
  soundtest::WriteBytes(corrupt, std::string("OggS") + std::string(3000, '\x55'));
  std::string text = File("async.txt");
  soundtest::WriteBytes(text, "plain words");
  // A WAV whose header is sound but whose encoding (tag 0x1234) SDL's reader
  // refuses: the refusal leaves SDL's error text in memory of the loader
  // thread, which the sanitizer build reports as a leak unless the thread gives it back.
  std::string unknownEncoding = File("unknown_encoding.wav");
  std::string wav = std::string("RIFF") + std::string("\x34\0\0\0", 4) + "WAVEfmt " + std::string("\x10\0\0\0", 4) +
                    std::string("\x34\x12\x02\0\x80\xBB\0\0\0\xEE\x02\0\x04\0\x10\0", 16) + "data" +
                    std::string("\x10\0\0\0", 4) + std::string(16, '\x11');
  soundtest::WriteBytes(unknownEncoding, wav);
  SetUseASyncLoadFlag(TRUE);
  for (const std::string& p : {File("nowhere.wav"), corrupt, text, unknownEncoding}) {
    int h = LoadSoundMem(p.c_str(), 1);
    ASSERT_GT(h, 0) << p;
    EXPECT_EQ(PollUntilSettled(h), -1) << p;
    EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), -1);
    EXPECT_EQ(CheckSoundMem(h), -1);
    EXPECT_EQ(DeleteSoundMem(h), 0);
  }
}

TEST_F(AsyncSoundTest, StreamedLoadCompletes) {
  SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
  SetUseASyncLoadFlag(TRUE);
  int h = LoadSoundMem(LongOgg().c_str(), 1);
  ASSERT_GT(h, 0);
  ASSERT_EQ(PollUntilSettled(h), FALSE);
  EXPECT_NEAR(GetSoundTotalTime(h), 20000, 2);
  PlaySoundMem(h, DX_PLAYTYPE_BACK);
  kit::AdvanceSilentDevice(500);
  EXPECT_EQ(GetSoundCurrentTime(h), 500);
}

TEST_F(AsyncSoundTest, PendingHandleDeletedEarlyDropsItsResult) {
  SetUseASyncLoadFlag(TRUE);
  // Several long decodes queued and deleted at once: the loader is busy with
  // the first while the others wait, so both a running and a queued load are cancelled.
  int pending[4];
  for (int& h : pending) {
    h = LoadSoundMem(LongOgg().c_str(), 1);
    ASSERT_GT(h, 0);
  }
  EXPECT_EQ(kit::SoundAsyncPending(), 4);
  EXPECT_EQ(GetASyncLoadNum() >= 4, true);
  for (int h : pending) EXPECT_EQ(DeleteSoundMem(h), 0);
  EXPECT_EQ(kit::SoundAsyncPending(), 0);
  for (int h : pending) EXPECT_EQ(CheckHandleASyncLoad(h), -1);

  // The freed slots go to new sounds; a late result must not land in them.
  SetUseASyncLoadFlag(FALSE);
  int now = LoadSoundMem(Wav("late.wav", 4800).c_str(), 1);
  ASSERT_GT(now, 0);
  SetUseASyncLoadFlag(TRUE);
  int marker = LoadSoundMem(Wav("marker.wav", 2400).c_str(), 1);  // queued after the cancelled ones
  ASSERT_EQ(PollUntilSettled(marker), FALSE);
  EXPECT_EQ(GetSoundTotalTime(now), 100);
  EXPECT_EQ(GetSoundTotalTime(marker), 50);
  for (int h : pending) EXPECT_EQ(CheckSoundMem(h), -1);

  // A pending load left at shutdown is dropped too.
  int left = LoadSoundMem(LongOgg().c_str(), 1);
  ASSERT_GT(left, 0);
  kit::ShutdownSound();
  EXPECT_EQ(CheckHandleASyncLoad(left), -1);
}

}  // namespace
