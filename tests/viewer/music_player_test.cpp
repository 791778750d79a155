// The music player on the virtual clock: it starts a file when nothing plays,
// repeats, steps through a fixed-file folder and wraps, gives up after 21
// failures in a row, resumes a remembered position, shows the time while
// paused, and abandons a load that never finishes without ending the program.
#include "common/media_test_env.h"

namespace {

using mediatest::MediaViewerTest;
using mediatest::Utf8;
using mediatest::WriteWav;

class MusicPlayerTest : public MediaViewerTest {
 protected:
  void Files(int n, int ms) {
    for (int i = 0; i < n; ++i) WriteWav("bgm/t" + std::to_string(i) + ".wav", ms);
    ScanMusicFiles();
  }
};

TEST_F(MusicPlayerTest, SingleFilePlaysAndPlaysAgain) {
  Files(1, 200);
  Tick();
  EXPECT_EQ(gMusicLoadState, 1);
  EXPECT_EQ(gMediaBusy, 1);
  TickUntilLoaded();
  EXPECT_EQ(gMusicPlaying, 1);
  EXPECT_EQ(gMediaBusy, 0);
  EXPECT_EQ(CheckSoundMem(gMusicHandle), 1);
  EXPECT_EQ(Utf8(gNowPlayingTitle), "t0.wav");
  EXPECT_EQ(gTitleTimer, 1);
  int first = gMusicHandle;
  Tick(20);  // 320 ms: the 200-ms file ended and the same file was started again
  TickUntilLoaded();
  EXPECT_NE(gMusicHandle, first);
  EXPECT_EQ(gPlayingId, 0);
  EXPECT_EQ(gMusicPickNumber, 1);
}

TEST_F(MusicPlayerTest, RepeatOneKeepsThePickNumber) {
  Files(5, 100);
  gRepeatOne = 1;
  Tick();
  TickUntilLoaded();
  int pick = gMusicLastPick;
  for (int round = 0; round < 4; ++round) {
    Tick(12);
    TickUntilLoaded();
    EXPECT_EQ(gMusicLastPick, pick);
  }
}

TEST_F(MusicPlayerTest, FixedFileFolderAdvancesAndWraps) {
  Files(3, 100);
  MediaGroup& g = gMediaGroups[kMediaGroupMusic];
  g.choice[0] = 2;
  RecountEnabledFolders();
  Tick();
  TickUntilLoaded();
  EXPECT_EQ(gPlayingFile, 1);
  // Natural end: next file; at the end it wraps to the first.
  int expected[] = {2, 0, 1};
  for (int e : expected) {
    Tick(10);
    TickUntilLoaded();
    EXPECT_EQ(gPlayingFile, e);
  }
  // A previous request steps back, wrapping below the first file.
  EXPECT_EQ(g.choice[0], 2);
  gMusicSkipRequest = 2;
  Tick();
  TickUntilLoaded();
  EXPECT_EQ(gPlayingFile, 0);
  gMusicSkipRequest = 2;
  Tick();
  TickUntilLoaded();
  EXPECT_EQ(gPlayingFile, 2);
  // With repeat on, the fixed file stays.
  gRepeatOne = 1;
  gMusicSkipRequest = 1;
  Tick();
  TickUntilLoaded();
  EXPECT_EQ(gPlayingFile, 2);
}

TEST_F(MusicPlayerTest, TwentyOneFailuresStopThePlayerForTheRun) {
  std::filesystem::create_directories("bgm");
  for (int i = 0; i < 3; ++i) std::ofstream("bgm/bad" + std::to_string(i) + ".wav") << "not a sound";
  ScanMusicFiles();
  ASSERT_EQ(gMusicTotal, 3);
  for (int i = 0; i < 200 && gMusicFailures <= kMusicGiveUpFailures; ++i) {
    Tick();
    TickUntilLoaded();
  }
  EXPECT_EQ(gMusicFailures, 21);
  EXPECT_NE(gFailedMusicId, -1);
  EXPECT_EQ(gMediaBusy, 0);
  Tick(5);
  EXPECT_EQ(gMusicLoadState, 0);
  EXPECT_EQ(gMusicPlaying, 0);
}

TEST_F(MusicPlayerTest, ResumeSeeksOrStartsASecondBeforeTheEnd) {
  Files(2, 3000);
  struct Case { int resumeMs; int expectMs; };
  for (Case c : {Case{1200, 1200}, Case{9000, 2000}}) {
    StopMediaPlayback();
    gResumeState = 1;
    gResumeFolder = 0;
    gResumeFile = 1;
    gResumeMs = c.resumeMs;
    Tick();
    TickUntilLoaded();
    EXPECT_EQ(gPlayingFile, 1);
    EXPECT_EQ(gResumeState, 0);
    EXPECT_NEAR(double(GetSoundCurrentTime(gMusicHandle)), c.expectMs, 40.0);
  }
  // A remembered file beyond the folder is not resumed.
  StopMediaPlayback();
  gResumeState = 1;
  gResumeFile = 7;
  Tick();
  TickUntilLoaded();
  EXPECT_EQ(gResumeState, 0);
}

TEST_F(MusicPlayerTest, PauseShowsTheTimeAndResumeShowsTheTitle) {
  Files(1, 5000);
  Tick();
  TickUntilLoaded();
  Tick(70);
  gTitleTimer = 30;  // the title is showing
  long long before = GetSoundCurrentTime(gMusicHandle);
  ControlPlayback(PLAYBACK_PAUSE_RESUME, 0);
  EXPECT_EQ(gMusicPaused, 1);
  EXPECT_EQ(gTimeTimer, 1);
  EXPECT_EQ(CheckSoundMem(gMusicHandle), 0);
  EXPECT_NEAR(gPlaybackMs, double(before), 20.0);
  Tick(30);  // paused: no new file starts and the position stands
  EXPECT_EQ(gMusicLoadState, 0);
  ControlPlayback(PLAYBACK_PAUSE_RESUME, 0);
  EXPECT_EQ(gMusicPaused, 0);
  EXPECT_EQ(gTitleTimer, 5);  // the title shows again, past its pop-in
  EXPECT_EQ(CheckSoundMem(gMusicHandle), 1);
  EXPECT_NEAR(double(GetSoundCurrentTime(gMusicHandle)), double(before), 20.0);
  // Seeking past the end lands 100 ms before it.
  ControlPlayback(PLAYBACK_FORWARD, 60000);
  EXPECT_EQ(gPlaybackMs, 4900);
  EXPECT_EQ(gTimeTimer, 0);
  ControlPlayback(PLAYBACK_BACK, 60000);
  EXPECT_EQ(gPlaybackMs, 0);
}

TEST_F(MusicPlayerTest, LoadThatNeverFinishesIsAbandoned) {
  // The loader waits opening it for good.
  mediatest::MakeStuckFile("bgm/stuck.wav");
  ScanMusicFiles();
  Tick();
  ASSERT_EQ(gMusicLoadState, 1);
  int ticks = 1;
  while (gMusicFailures == 0 && ticks < 2 * kMediaLoadLimitTicks) Tick(), ++ticks;
  // Given up after its limit, well before the frame loop's 600-tick watchdog; the next tick tries again.
  EXPECT_EQ(ticks, kMediaLoadLimitTicks + 1);
  EXPECT_EQ(gMusicLoadState, 0);
  EXPECT_EQ(gMediaBusy, 0);
  EXPECT_EQ(gMusicHandle, -1);
  EXPECT_EQ(gFailedMusicId, 0);
  // Unblock the loader so the suite ends cleanly.
  mediatest::ReleaseStuckFile("bgm/stuck.wav");
}

TEST_F(MusicPlayerTest, EverythingSwitchedOffStopsPlayback) {
  Files(2, 3000);
  Tick();
  TickUntilLoaded();
  ASSERT_EQ(gMusicPlaying, 1);
  gMediaGroups[kMediaGroupMusic].choice[0] = kChoiceOff;
  RecountEnabledFolders();
  Tick();
  EXPECT_EQ(gMusicPlaying, 0);
  EXPECT_EQ(gMusicHandle, -1);
  EXPECT_EQ(gPlayingFile, -1);
}

}  // namespace
