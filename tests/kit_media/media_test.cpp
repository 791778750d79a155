// The user's media through FFmpeg: MP3 and WMA music as sounds (whole and
// streamed, at once and in the background), movies as images that play on the
// kit's clock with their sound track in the mixer, and damaged files that
// fail as loads instead of crashing or hanging.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/odd_files.h"
#include "common/temp_dir.h"
#include "kit/internal.h"
#include "kit/kit.h"
#include "tools/datagen/media_encode.h"

namespace {

constexpr int kFps = 10;
constexpr int kFrames = 30;  // three seconds
constexpr int kW = 64, kH = 48;

// Frame n is one flat colour whose red tells n (MPEG-4 keeps flat colours within a few steps).
void PaintIndexed(int n, uint8_t* rgb) {
  for (int i = 0; i < kW * kH; ++i) {
    rgb[3 * i] = uint8_t(n * 8);
    rgb[3 * i + 1] = 100;
    rgb[3 * i + 2] = 160;
  }
}

struct Files {
  TempDir dir;
  std::string mp3, wma, movie, silentMovie, garbage, truncatedMp3, truncatedMovie;
  Files() {
    std::string error;
    datagen::StereoAudio tune = datagen::SampleTune(2.0, 44100, 440.0);
    mp3 = dir / "song.mp3";
    wma = dir / "song.wma";
    movie = dir / "clip.avi";
    silentMovie = dir / "silent.mp4";
    EXPECT_TRUE(datagen::EncodeMusicFile(mp3, "libmp3lame", tune, error)) << error;
    EXPECT_TRUE(datagen::EncodeMusicFile(wma, "wmav2", tune, error)) << error;
    datagen::StereoAudio track = datagen::SampleTune(3.0, 44100, 330.0);
    EXPECT_TRUE(datagen::EncodeMovieFile(movie, kW, kH, kFps, kFrames, PaintIndexed, track, error)) << error;
    EXPECT_TRUE(datagen::EncodeMovieFile(silentMovie, kW, kH, kFps, kFrames, PaintIndexed, {}, error)) << error;
    garbage = dir / "noise.mp4";
    std::string junk(5000, '\0');
    for (size_t i = 0; i < junk.size(); ++i) junk[i] = char((i * 7919u) >> 3);
    dir.Write("noise.mp4", junk);
    truncatedMp3 = Truncate(mp3, "cut.mp3", 3000);
    truncatedMovie = Truncate(movie, "cut.avi", 280000);  // about half: opens, then runs out
  }
  std::string Truncate(const std::string& from, const std::string& name, size_t keep) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    dir.Write(name, bytes.substr(0, keep < bytes.size() ? keep : bytes.size()));
    return dir / name;
  }
};

const Files& F() {
  static Files* files = new Files;
  return *files;
}

class MediaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
    F();
  }
  void TearDown() override {
    SetUseASyncLoadFlag(FALSE);
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
    InitSoundMem();
    InitGraph();
  }
  // Polls once per "tick" as the game does, each tick ended as the game ends
  // it; the bound only keeps a broken loader from hanging the suite.
  static int Settle(int h) {
    for (int i = 0; i < 5000; ++i) {
      int st = CheckHandleASyncLoad(h);
      if (st != TRUE) return st;
      ProcessMessage();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return TRUE;
  }
  // The frame index a movie shows now, read from its red channel (-1: nothing drawn).
  static int ShownFrame(int movie) {
    int screen = MakeScreen(kW, kH, TRUE);
    SetDrawScreen(screen);
    ClearDrawScreen();
    DrawGraph(0, 0, movie, FALSE);
    SetDrawScreen(DX_SCREEN_BACK);
    unsigned px = GetPixelARGB(screen, kW / 2, kH / 2);
    DeleteGraph(screen);
    if ((px >> 24) == 0) return -1;
    return int(std::lround(((px >> 16) & 255) / 8.0));
  }
  static double Loudness(int frames) {
    std::vector<short> out(size_t(frames) * 2);
    KitMixForTest(out.data(), frames);
    double sum = 0;
    for (short s : out) sum += std::abs(s);
    return sum / double(out.size());
  }
};

TEST_F(MediaTest, CompressedMusicLoadsWholeOrStreamedAndPlays) {
  for (int type : {DX_SOUNDDATATYPE_MEMNOPRESS, DX_SOUNDDATATYPE_FILE}) {
    for (const std::string* path : {&F().mp3, &F().wma}) {
      SCOPED_TRACE(*path + (type ? " streamed" : " whole"));
      SetCreateSoundDataType(type);
      int h = LoadSoundMem(path->c_str(), 3);
      ASSERT_GT(h, 0);
      EXPECT_NEAR(double(GetSoundTotalTime(h)), 2000.0, 120.0);
      ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK), 0);
      EXPECT_GT(Loudness(4800), 100.0);
      EXPECT_EQ(CheckSoundMem(h), 1);
      // A seek lands where asked, and the sound still plays from there.
      ASSERT_EQ(SetSoundCurrentTime(1500, h), 0);
      EXPECT_NEAR(double(GetSoundCurrentTime(h)), 1500.0, 5.0);
      EXPECT_GT(Loudness(2400), 10.0);
      DeleteSoundMem(h);
    }
  }
}

TEST_F(MediaTest, MusicLoadsInTheBackgroundAndBadFilesFailThere) {
  SetUseASyncLoadFlag(TRUE);
  int good = LoadSoundMem(F().mp3.c_str(), 3);
  int bad = LoadSoundMem(F().garbage.c_str(), 3);
  int missing = LoadSoundMem((F().dir / "gone.mp3").c_str(), 3);
  ASSERT_GT(good, 0);
  ASSERT_GT(bad, 0);
  EXPECT_EQ(Settle(good), 0);
  EXPECT_EQ(Settle(bad), -1);
  EXPECT_EQ(Settle(missing), -1);
  EXPECT_EQ(GetASyncLoadNum(), 0);
  SetUseASyncLoadFlag(FALSE);
  EXPECT_EQ(LoadSoundMem(F().garbage.c_str(), 3), -1);
}

TEST_F(MediaTest, TruncatedMusicKeepsWhatDecodes) {
  int h = LoadSoundMem(F().truncatedMp3.c_str(), 1);
  // A few hundred bytes of MP3 are a fraction of a second, or nothing: either way no crash.
  if (h > 0) {
    EXPECT_LT(GetSoundTotalTime(h), 500);
  }
}

TEST_F(MediaTest, MovieIsAnImageThatPlaysOnTheClock) {
  for (const std::string* path : {&F().movie, &F().silentMovie}) {
    SCOPED_TRACE(*path);
    int m = LoadGraph(path->c_str());
    ASSERT_GT(m, 0);
    EXPECT_EQ(KitHandleKindOf(m), KIT_HANDLE_MOVIE);
    int w = 0, h = 0;
    ASSERT_EQ(GetGraphSize(m, &w, &h), 0);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    EXPECT_NEAR(GetMovieTotalTimeToGraph(m), 3000, 120);
    EXPECT_EQ(GetMovieStateToGraph(m), 0);
    EXPECT_EQ(ShownFrame(m), 0);  // the first frame shows before play
    ASSERT_EQ(PlayMovieToGraph(m), 0);
    EXPECT_EQ(GetMovieStateToGraph(m), 1);
    WaitTimer(1050);
    EXPECT_NEAR(TellMovieToGraph(m), 1050, 30);
    EXPECT_NEAR(ShownFrame(m), 10, 1);
    // Paused, the clock stands still.
    PauseMovieToGraph(m);
    int at = TellMovieToGraph(m);
    WaitTimer(500);
    EXPECT_EQ(TellMovieToGraph(m), at);
    EXPECT_EQ(GetMovieStateToGraph(m), 0);
    // A seek shows the frame at its time, playing or not.
    SeekMovieToGraph(m, 2000);
    EXPECT_NEAR(ShownFrame(m), 20, 1);
    PlayMovieToGraph(m);
    WaitTimer(400);
    EXPECT_NEAR(ShownFrame(m), 24, 1);
    // It ends by itself; playing again starts over.
    for (int i = 0; i < 40 && GetMovieStateToGraph(m) == 1; ++i) WaitTimer(50);
    EXPECT_EQ(GetMovieStateToGraph(m), 0);
    EXPECT_GE(TellMovieToGraph(m), 2900);
    PlayMovieToGraph(m);
    WaitTimer(20);
    EXPECT_LT(TellMovieToGraph(m), 200);
    EXPECT_LE(ShownFrame(m), 1);
    DeleteGraph(m);
    EXPECT_EQ(GetMovieStateToGraph(m), -1);
  }
}

TEST_F(MediaTest, MovieSoundTrackPlaysInTheMixerAtTheMovieVolume) {
  int m = LoadGraph(F().movie.c_str());
  ASSERT_GT(m, 0);
  EXPECT_LT(Loudness(2400), 1.0);
  PlayMovieToGraph(m);
  double loud = Loudness(4800);
  EXPECT_GT(loud, 100.0);
  ChangeMovieVolumeToGraph(0, m);
  EXPECT_LT(Loudness(4800), 1.0);
  ChangeMovieVolumeToGraph(255, m);
  PauseMovieToGraph(m);
  EXPECT_LT(Loudness(2400), 1.0);
  DeleteGraph(m);
}

TEST_F(MediaTest, MoviesOpenInTheBackgroundAndFailuresAreReported) {
  SetUseASyncLoadFlag(TRUE);
  int good = LoadGraph(F().movie.c_str());
  int garbage = LoadGraph(F().garbage.c_str());
  int missing = LoadGraph((F().dir / "none.avi").c_str());
  ASSERT_GT(good, 0);
  ASSERT_GT(garbage, 0);
  ASSERT_GT(missing, 0);
  EXPECT_EQ(Settle(good), 0);
  EXPECT_EQ(Settle(garbage), -1);
  EXPECT_EQ(Settle(missing), -1);
  EXPECT_EQ(GetASyncLoadNum(), 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetGraphSize(good, &w, &h), 0);
  EXPECT_EQ(w, kW);
  EXPECT_EQ(GetGraphSize(garbage, &w, &h), -1);
  EXPECT_EQ(PlayMovieToGraph(garbage), -1);
  // Deleting a movie that is still opening returns at once.
  int pending = LoadGraph(F().movie.c_str());
  EXPECT_EQ(DeleteGraph(pending), 0);
  SetUseASyncLoadFlag(FALSE);
  EXPECT_EQ(LoadGraph(F().garbage.c_str()), -1);
}

// A movie's worker is stopped and joined however far it has got: opening,
// decoding ahead, or about to sleep with its frames ahead done. A stop asked
// in the moment between the worker's look at its flags and its sleep must
// still wake it: the worker is made to linger in that moment, holding its
// lock, each time it goes to sleep, and the loop stops it there again and
// again. A stop that missed it would leave the join waiting for ever.
TEST_F(MediaTest, MovieWorkersStopWhereverTheyAre) {
  HangGuard guard("a movie worker slept through its stop");
  kit::SetMovieSleepPauseForTest(20000);
  for (int round = 0; round < 40; ++round) {
    const int m = LoadGraph(F().movie.c_str());
    ASSERT_GT(m, 0);
    // The three frames ahead take a few milliseconds; then the worker lingers before it sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(round % 10));
    InitGraph();  // stops every movie's worker and joins it
  }
  kit::SetMovieSleepPauseForTest(0);
  for (int round = 0; round < 100; ++round) {
    const int m = LoadGraph(F().movie.c_str());
    ASSERT_GT(m, 0);
    if (round % 3 == 0) PlayMovieToGraph(m);
    if (round % 2 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300 * (round % 7)));
    if (round % 5 == 0) DeleteGraph(m);  // retired: joined by the shutdown below
    InitGraph();
  }
}

// A movie's name over a named pipe or a link to an endless device: the open
// fails at once with a line naming it.
TEST_F(MediaTest, MoviesOverOddFilesFailAtOnce) {
  HangGuard guard("a movie open waited on or read an odd file");
  const std::string pipe = F().dir / "pipe.avi", endless = F().dir / "zero.mp4";
  std::filesystem::remove(pipe);
  std::filesystem::remove(endless);
  ASSERT_TRUE(MakePipe(pipe));
  ASSERT_TRUE(MakeEndlessLink(endless));
  for (const std::string& path : {pipe, endless}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadGraph(path.c_str()), -1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(path), std::string::npos) << log;
    EXPECT_NE(log.find(path == pipe ? "named pipe" : "device"), std::string::npos) << log;
  }
  std::filesystem::remove(pipe);
  std::filesystem::remove(endless);
}

TEST_F(MediaTest, TruncatedMovieOpensOrFailsButNeverHangs) {
  int m = LoadGraph(F().truncatedMovie.c_str());
  if (m > 0) {
    PlayMovieToGraph(m);
    for (int i = 0; i < 100 && GetMovieStateToGraph(m) == 1; ++i) WaitTimer(50);
    EXPECT_EQ(GetMovieStateToGraph(m), 0);
  }
}

}  // namespace
