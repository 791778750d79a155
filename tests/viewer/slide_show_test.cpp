// The slide show: the time trigger's period, the question trigger, pictures
// fitted to the screen, the transition's length, alignment offsets, the
// speed choices, and pictures that fail or never load.
#include "common/media_test_env.h"

namespace {

using mediatest::MediaViewerTest;
using mediatest::WritePng;

class SlideShowTest : public MediaViewerTest {
 protected:
  // Ticks the slide show until the pending picture settles (bounded).
  void Settle() {
    // Does nothing unless a load is already pending, so callers set the trigger and run
    // UpdateSlideShow once first. At 2000 passes of at least 10 ms each, a stuck load holds the
    // test for 20 seconds or a little more.
    for (int i = 0; i < 2000 && gSlideLoadState == 1; ++i) {
      UpdateSlideShow();
      if (gSlideLoadState != 1) break;
      // The pass ends as the game's do; the picture shows in a later one.
      ProcessMessage();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
};

TEST_F(SlideShowTest, TimeTriggerEveryFiveSecondsOfPasses) {
  gSlideSpeed = 5;
  ApplySlideShowSpeed();
  ASSERT_EQ(gSlideSeconds, 5);
  ASSERT_EQ(gSlideQuestionCount, 0);
  gSlideClock = 0;
  std::vector<int> fired;
  // Passes count from 1, so 5 seconds at 60 passes a second first fires at 300. The trigger is
  // cleared each time because nothing in this loop consumes it.
  for (int i = 1; i <= 900; ++i) {
    gSlideTrigger = 0;
    UpdateSlideTimeTrigger();
    if (gSlideTrigger) fired.push_back(i);
  }
  EXPECT_EQ(fired, (std::vector<int>{300, 600, 900}));
}

TEST_F(SlideShowTest, SpeedChoicesMapToQuestionsOrSeconds) {
  // Choices 0 to 4 wait for questions and 5 to 9 for seconds; the count not in use must read 0.
  int questions[10] = {1, 3, 5, 10, 15, 0, 0, 0, 0, 0};
  int seconds[10] = {0, 0, 0, 0, 0, 5, 10, 15, 20, 30};
  for (int s = 0; s < 10; ++s) {
    gSlideSpeed = s;
    ApplySlideShowSpeed();
    EXPECT_EQ(gSlideQuestionCount, questions[s]) << s;
    EXPECT_EQ(gSlideSeconds, seconds[s]) << s;
  }
}

TEST_F(SlideShowTest, WidePictureIsFittedAndCentredThenSlidesIn) {
  // The width allows a factor of 1920 / 400 = 4.8 and the height 1080 / 100 = 10.8; the smaller
  // one wins, giving 1920 x 480.
  WritePng("img/wide.png", 400, 100);  // 4000 x 1000 scaled down: the same shape
  ScanImageFiles();
  gSlideSeconds = 0;
  gSlideTrigger = 1;
  UpdateSlideShow();
  EXPECT_EQ(gSlideLoadState, 1);
  EXPECT_EQ(gMediaBusy, 1);
  Settle();
  ASSERT_EQ(gSlideLoadState, 2);
  EXPECT_EQ(gMediaBusy, 0);
  EXPECT_DOUBLE_EQ(gSlideHalfW[gSlideCurrent], 960.0);
  EXPECT_DOUBLE_EQ(gSlideHalfH[gSlideCurrent], 240.0);
  // The canvas holds the picture 1920 x 480, centred: rows 300..779.
  int canvas = gSlideCanvas[gSlideCurrent];
  // The shift leaves the alpha byte, 0 where the canvas is empty. The samples inside stay two rows
  // or more from the edges, where scaling may blend.
  EXPECT_EQ(GetPixelARGB(canvas, 960, 299) >> 24, 0u);
  EXPECT_EQ(GetPixelARGB(canvas, 960, 302) >> 24, 255u);
  EXPECT_EQ(GetPixelARGB(canvas, 960, 777) >> 24, 255u);
  EXPECT_EQ(GetPixelARGB(canvas, 960, 781) >> 24, 0u);
  // The transition ends once sin(t pi / 1500) reaches 0.999.
  UpdateSlideShow();
  int passes = 0;
  // The sine reaches 0.999 at t of about 729. The cap of 500 turns a transition that never ends
  // into a failed check.
  while (gSlideLoadState == 2 && passes < 500) {
    DrawSlideTransition(0);
    ++passes;
  }
  EXPECT_EQ(gSlideLoadState, 0);
  EXPECT_DOUBLE_EQ(gSlideNewFraction, 1.0);
  EXPECT_GT(passes, 55);
  EXPECT_LT(passes, 90);
  EXPECT_EQ(gSlideShown, 1);
}

TEST_F(SlideShowTest, AlignmentMovesASmallerPictureToItsEdge) {
  gImageSize = 0.5;
  gMovieSize = 1.0;
  struct Case { int align, x, y; };
  // At half size 960 x 540 stays free, and half of that is 480 sideways or 270 up and down. A
  // full-size movie has no room to move.
  for (Case c : {Case{0, 0, 0}, Case{1, 0, -270}, Case{2, 0, 270}, Case{3, -480, 0}, Case{8, 480, 270}}) {
    gSlideAlignment = c.align;
    ComputeAlignmentOffsets();
    EXPECT_EQ(gImageOffsetX, c.x) << c.align;
    EXPECT_EQ(gImageOffsetY, c.y) << c.align;
    EXPECT_EQ(gMovieOffsetX, 0);
  }
}

TEST_F(SlideShowTest, BrokenPictureIsReportedAndSkipped) {
  std::filesystem::create_directories("img");
  std::ofstream("img/broken.png") << "not a picture";
  ScanImageFiles();
  gSlideSeconds = 0;
  gSlideTrigger = 1;
  UpdateSlideShow();
  Settle();
  EXPECT_EQ(gSlideLoadState, 0);
  EXPECT_EQ(gMediaBusy, 0);
  EXPECT_EQ(gFailedSlideId, 0);
  EXPECT_EQ(gSlideShown, 0);
}

TEST_F(SlideShowTest, PictureThatNeverLoadsIsAbandoned) {
  mediatest::MakeStuckFile("img/stuck.png");
  ScanImageFiles();
  gSlideSeconds = 0;
  gSlideTrigger = 1;
  UpdateSlideShow();
  ASSERT_EQ(gSlideLoadState, 1);
  // No sleep is needed here, since the limit counts passes and not elapsed time.
  for (int i = 0; i < kMediaLoadLimitTicks + 5; ++i) UpdateSlideShow();
  EXPECT_EQ(gSlideLoadState, 0);
  EXPECT_EQ(gMediaBusy, 0);
  EXPECT_EQ(gFailedSlideId, 0);
  mediatest::ReleaseStuckFile("img/stuck.png");
}

TEST_F(SlideShowTest, FixedFileFolderShowsItsFilesInTurn) {
  for (int i = 0; i < 3; ++i) WritePng("img/p" + std::to_string(i) + ".png", 8, 8);
  ScanImageFiles();
  // The choice counts files from 1, so 3 means index 2, which is shown first before the folder
  // wraps to 0.
  gMediaGroups[kMediaGroupPicture].choice[0] = 3;
  RecountEnabledFolders();
  gSlideSeconds = 0;
  int expected[] = {2, 0, 1, 2};
  for (int e : expected) {
    gSlideTrigger = 1;
    UpdateSlideShow();
    Settle();
    EXPECT_EQ(gSlideFile, e);
    // Drops the transition so that the next trigger can start a load at once.
    gSlideLoadState = 0;
  }
}

}  // namespace
