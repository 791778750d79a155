// FFmpeg is loaded on the first movie or compressed music file, not at
// start: a fresh process plays WAV and Ogg Vorbis without it, and the first
// MP3 or movie loads it and plays. A missing library is named in the refusal.
// (This test program does not link FFmpeg, as the game does not.)
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/ffmpeg_loader.h"
#include "kit_sound/sound_test_env.h"

namespace {

bool FfmpegMapped() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libavcodec.so") != std::string::npos;
}

double Loudness(int frames) {
  std::vector<short> out(size_t(frames) * 2);
  KitMixForTest(out.data(), frames);
  double sum = 0;
  for (short s : out) sum += std::abs(s);
  return sum / double(out.size());
}

// Runs in a process of its own (the test program is started again for it), so
// that nothing before it has loaded FFmpeg. Each failed step exits with its own code.
[[noreturn]] void PlayMediaInAFreshProcess() {
  const std::string data = GORUMTALVI_DATA;
  const std::string samples = GORUMTALVI_SAMPLE_MEDIA;
  if (FfmpegMapped()) std::exit(10);
  KitSetHeadless(TRUE);
  if (DxLib_Init() != 0) std::exit(11);
  int ogg = LoadSoundMem((data + "/system/plom_snd/bgm/rv8107.ogg").c_str(), 1);
  int wav = LoadSoundMem((samples + "/bgm/Morning walk.wav").c_str(), 1);
  if (ogg <= 0 || wav <= 0) std::exit(12);
  if (FfmpegMapped()) std::exit(13);
  // The user's MP3 (15 s) plays after the load.
  int mp3 = LoadSoundMem((samples + "/bgm/Harbour waltz.mp3").c_str(), 1);
  if (mp3 <= 0) std::exit(14);
  if (!FfmpegMapped()) std::exit(15);
  if (std::abs(GetSoundTotalTime(mp3) - 15000) > 200) std::exit(16);
  if (PlaySoundMem(mp3, DX_PLAYTYPE_BACK) != 0 || Loudness(4800) < 100.0) std::exit(17);
  StopSoundMem(mp3);
  // A movie (320 x 180, 8 s) opens and plays with its sound track.
  int movie = LoadGraph((samples + "/bgm/Harbour at dusk.avi").c_str());
  if (movie <= 0) std::exit(18);
  int w = 0, h = 0;
  if (GetGraphSize(movie, &w, &h) != 0 || w != 320 || h != 180) std::exit(19);
  if (std::abs(GetMovieTotalTimeToGraph(movie) - 8000) > 200) std::exit(20);
  if (PlayMovieToGraph(movie) != 0 || Loudness(4800) < 100.0) std::exit(21);
  DeleteGraph(movie);
  DxLib_End();
  std::exit(0);
}

TEST(FfmpegLoad, FirstMovieOrCompressedMusicLoadsItAndBothPlay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayMediaInAFreshProcess(), ::testing::ExitedWithCode(0), "");
}

TEST(FfmpegLoad, AMissingLibraryIsNamed) {
  for (int missing = 0; missing < kit::ff::kLibraryCount; ++missing) {
    const char* names[kit::ff::kLibraryCount];
    for (int i = 0; i < kit::ff::kLibraryCount; ++i) names[i] = kit::ff::kSonames[i];
    const std::string gone = std::string(kit::ff::kSonames[missing]) + ".gone";
    names[missing] = gone.c_str();
    kit::ff::Functions f;
    std::string err;
    EXPECT_FALSE(kit::ff::OpenLibraries(names, f, &err));
    EXPECT_NE(err.find(gone), std::string::npos) << err;
    EXPECT_EQ(f.avformat_open_input, nullptr);
  }
  kit::ff::Functions f;
  std::string err;
  ASSERT_TRUE(kit::ff::OpenLibraries(kit::ff::kSonames, f, &err)) << err;
  EXPECT_NE(f.sws_scale, nullptr);
}

}  // namespace
