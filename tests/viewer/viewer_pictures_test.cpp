// Pictures of the viewer as the frame loop draws them: the sample movie
// behind the screen, a picture sliding in over the last one, and the control
// bar; written under the build folder to be looked at.
#include "common/media_test_env.h"

namespace {

using mediatest::MediaViewerTest;

std::string Shot(const std::string& name) { return std::string(GORUMTALVI_BUILD) + "/viewer_" + name + ".png"; }


TEST_F(MediaViewerTest, SampleMovieFillsTheScreenAndTheBarShowsOverIt) {
  std::filesystem::create_directories("bgm");
  std::filesystem::copy_file(std::string(GORUMTALVI_SAMPLE_MEDIA) + "/bgm/Harbour at dusk.avi", "bgm/movie.avi");
  ScanMusicFiles();
  gColorBlack = GetColor(0, 0, 0);
  gColorCream = GetColor(255, 250, 220);
  BuildPlayerControlIcons();
  for (int i = 0; i < 200 && !gMoviePlaying; ++i) {
    UpdateMusicPlayer();
    ProcessMessage();  // the pass ends as the game's do: the movie opens in a later one
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(gMoviePlaying, 1);
  EXPECT_DOUBLE_EQ(gMovieFit, 6.0);  // 320 x 180 on 1920 x 1080
  int screen = MakeScreen(gScreenW, gScreenH, FALSE);
  for (int i = 0; i < 40; ++i) {
    SetDrawScreen(screen);
    ClearDrawScreen();
    UpdateMusicPlayer();
    DrawMovieScreen(0);
    HandlePlayerControls(-1, 0);
    WaitTimer(16);
  }
  SetDrawScreen(DX_SCREEN_BACK);
  SaveGraphToPNG(screen, Shot("movie").c_str());
  // The movie covers the screen: its dusk colours, not the black fill.
  for (int x : {30, 960, 1890}) {
    unsigned px = GetPixelARGB(screen, x, 540);
    EXPECT_GT(((px >> 16) & 255) + ((px >> 8) & 255) + (px & 255), 150u) << x;
  }
}

TEST_F(MediaViewerTest, PictureSlidesInOverTheLastOne) {
  std::filesystem::create_directories("img");
  std::filesystem::copy_file(std::string(GORUMTALVI_SAMPLE_MEDIA) + "/img/Town street.png", "img/a.png");
  std::filesystem::copy_file(std::string(GORUMTALVI_SAMPLE_MEDIA) + "/img/Sunset.png", "img/b.png");
  ScanImageFiles();
  gColorBlack = GetColor(0, 0, 0);
  gSlideSeconds = 0;
  int screen = MakeScreen(gScreenW, gScreenH, FALSE);
  for (int round = 0; round < 2; ++round) {
    gSlideTrigger = 1;
    UpdateSlideShow();
    for (int i = 0; i < 2000 && gSlideLoadState == 1; ++i) {
      UpdateSlideShow();
      ProcessMessage();  // the pass ends as the game's do: the picture shows in a later one
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(gSlideLoadState, 2) << "round " << round << " failed id " << gFailedSlideId << " total " << gImageTotal
                                  << " folder " << gSlideFolder << " file " << gSlideFile << " busy " << gMediaBusy;
    int passes = round == 0 ? 200 : 12;
    for (int i = 0; i < passes && gSlideLoadState == 2; ++i) {
      SetDrawScreen(screen);
      UpdateSlideShow();
      DrawSlideTransition(0);
    }
  }
  SetDrawScreen(DX_SCREEN_BACK);
  SaveGraphToPNG(screen, Shot("slide").c_str());
  EXPECT_EQ(gSlideLoadState, 2);  // still sliding
  EXPECT_GT(gSlideNewFraction, 0.0);
  EXPECT_LT(gSlideNewFraction, 1.0);
}

}  // namespace
