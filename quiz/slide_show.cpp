// The slide show (see slide_show.h).
#include "quiz/slide_show.h"

#include <cmath>

#include "frame/frame_loop.h"
#include "frame/frame_pacing.h"
#include "frame/general.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "quiz/media_library.h"
#include "quiz/music_player.h"

// Shows pictures in turn on two screen-sized canvases, one sliding in while the other slides out.
// A trigger from the clock here or from the quiz tick makes UpdateSlideShow start an asynchronous
// load, and the loaded picture is drawn into the canvas that is not on show. DrawSlideTransition
// then moves both and ends the cycle, so no further picture starts unless it is called. gMediaBusy
// is held during the load, which keeps the quiz from picking a question.
int gSlideCanvas[2] = {-1, -1};
int gSlideCurrent = 0, gSlidePrevious = 1;
double gSlideHalfW[2] = {}, gSlideHalfH[2] = {};
// 0 idle, 1 loading, 2 sliding in; a new picture starts only from 0.
int gSlideLoadState = 0;
int gSlideLoadTicks = 0;
int gSlideImage = -1;
int gSlideFolder = 0, gSlideFile = -1, gSlideId = 0;
int gFailedSlideId = -1;
int gSlideShownOnce = 0;
int gSlideShown = 0;
int gSlideSeconds = 7;
int gSlideTransition = 0;
double gSlideNewFraction = 0, gSlideOldFraction = 0;
int gImageOffsetX = 0, gImageOffsetY = 0;
double gImageSize = 1.0;
int gSlideAlignment = 0;
int gSlideSpeed = 6;
int gSlideHistory[20] = {};
int gSlideClock = 0;

namespace {

// The canvases are left alone, so the last good picture stays up until another trigger brings a
// new try.
void FailSlide() {
  gMediaBusy = 0;
  gSlideLoadState = 0;
  gSlideLoadTicks = 0;
  gFailedSlideId = gSlideId;
  if (gSlideImage != -1) DeleteGraph(gSlideImage);
  gSlideImage = -1;
}

void StartNextPicture() {
  MediaGroup& g = gMediaGroups[kMediaGroupPicture];
  gSlideTrigger = 0;
  if (gSlideFolder >= 0 && gSlideFolder < kMediaFolders) {
    int n = g.choice[gSlideFolder];
    // A choice above 0 is the 1-based file to show next, and it moves on only if that file was the
    // last one picked. With 3 files, choice 3 and gSlideFile 2, it wraps to 1.
    if (n > 0 && gSlideFile == n - 1) {
      n += 1;
      if (n > g.fileCount[gSlideFolder]) n = 1;
      g.choice[gSlideFolder] = n;
    }
  }
  // One less than the number of pictures, so one is left to pick: 5 give 4, and 20 or more give
  // 19.
  int keep = (gImageTotal < 20 ? gImageTotal : 20) - 1;
  int number = PickRandomAvoidingHistory(gImageTotal, gSlideHistory, keep);
  if (number < 1) number = 1;
  int folder = LocateInBuckets(&number, g.enabledCount);
  if (folder < 0) return;
  int file = number;
  if (g.choice[folder] > 0) file = g.choice[folder] - 1;
  if (file < 0 || file >= g.fileCount[folder]) file = 0;
  gSlideFolder = folder;
  gSlideFile = file;
  gSlideId = folder * 10000 + file;
  if (gSlideImage != -1) DeleteGraph(gSlideImage);
  SetUseASyncLoadFlag(TRUE);
  // The picture is only ever drawn fitted into the screen: a larger photo is
  // decoded no larger than that.
  SetPictureLoadFit(gScreenW, gScreenH);
  gSlideImage = LoadGraph(g.files[folder][file]);
  SetPictureLoadFit(0, 0);
  SetUseASyncLoadFlag(FALSE);
  gSlideLoadState = 1;
  gSlideLoadTicks = 0;
  gMediaBusy = 1;
  if (gSlideImage == -1) FailSlide();
}

void PictureReady() {
  gSlideShownOnce = 1;
  gSlideLoadState = 2;
  gSlideLoadTicks = 0;
  int old = gSlideCurrent;
  gSlideCurrent = gSlidePrevious;
  gSlidePrevious = old;
  gMediaBusy = 0;
  int w = 2, h = 2;
  GetImageSizeMin2(gSlideImage, &w, &h);
  // The smaller ratio keeps the whole picture visible: 800x600 on a 1280x720 screen gives 1.6 and
  // 1.2, so it is drawn at 960x720.
  double fitW = double(gScreenW) / w, fitH = double(gScreenH) / h;
  double fit = fitW < fitH ? fitW : fitH;
  int canvas = gSlideCanvas[gSlideCurrent];
  int prevScreen = GetDrawScreen();
  SetDrawScreen(canvas);
  ClearDrawScreen();
  int mode = 0, param = 0;
  GetDrawBlendMode(&mode, &param);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawRotaGraph(gScreenW / 2, gScreenH / 2, fit, 0.0, gSlideImage, FALSE);
  SetDrawBlendMode(mode, param);
  SetDrawScreen(prevScreen);
  DeleteGraph(gSlideImage);
  gSlideImage = -1;
  gSlideHalfW[gSlideCurrent] = w * fit / 2;
  gSlideHalfH[gSlideCurrent] = h * fit / 2;
}

}  // namespace

void UpdateSlideTimeTrigger() {
  // The slide clock runs in every scene: the frame counter stands still in media control.
  gSlideClock += 1;
  // Testing for 0 first also avoids a division by zero. At 7 seconds every 420th tick triggers.
  if (gSlideSeconds > 0 && gSlideClock % (gSlideSeconds * 60) == 0) gSlideTrigger = 1;
}

void UpdateSlideShow() {
  if (gSlideCanvas[0] == -1) {
    gSlideCanvas[0] = MakeScreen(gScreenW, gScreenH, TRUE);
    gSlideCanvas[1] = MakeScreen(gScreenW, gScreenH, TRUE);
  }
  UpdateSlideTimeTrigger();
  if (gImageTotal <= 0 || gMoviePlaying) {
    gSlideShown = 0;
    return;
  }
  if (gSlideShownOnce) gSlideShown = 1;
  if (gSlideTrigger == 1 && gMediaBusy == 0 && gSlideLoadState == 0) StartNextPicture();
  if (gSlideLoadState == 1) {
    int state = CheckHandleASyncLoad(gSlideImage);
    gSlideLoadTicks += 1;
    if (state == TRUE && gSlideLoadTicks > kMediaLoadLimitTicks) state = -1;  // never ends the program by a hung load
    if (state == -1) FailSlide();
    else if (state == FALSE) PictureReady();
  }
}

void DrawSlideTransition(int fullView) {
  if (!gSlideShown || gMoviePlaying) return;
  double p = 1.0;
  if (gSlideLoadState == 2) {
    int t = gSlideTransition;
    // The sine peaks at t = 750, and p passes 0.999 at about 729, which ends the slide. Each test
    // below sees t as already raised, so the first step is 33 and the last ones are 1.
    p = t == 0 ? 0.0 : std::sin(t * M_PI / 1500.0);
    t += 1;
    if (t < 520) t += 10;
    if (t < 550) t += 7;
    if (t < 580) t += 5;
    if (t < 610) t += 4;
    if (t < 640) t += 3;
    if (t < 670) t += 2;
    if (t < 700) t += 1;
    gSlideTransition = t;
    if (p >= 0.999) {
      p = 1.0;
      gSlideLoadState = 0;
      gSlideTransition = 0;
    }
  }
  // The old picture sinks more slowly at first and the new one covers it: at p = 0.5 they are
  // shifted by 0.175 and -0.5 of the screen height.
  double q = p * p * p + 0.1 * p;
  if (q < 0) q = 0;
  gSlideNewFraction = p;
  gSlideOldFraction = q;
  // The motion has already advanced, so frames that are not drawn do not slow the slide.
  if (gDrawThisFrame != 1) return;
  double scale = fullView ? 1.0 : gImageSize;
  DrawBox(0, 0, gScreenW, gScreenH, gColorBlack, TRUE);
  auto draw = [&](int canvas, double shift) {
    if (canvas == -1) return;
    if (fullView)
      DrawGraph(0, int(shift), canvas, TRUE);
    else
      DrawRotaGraph(gScreenW / 2 + gImageOffsetX, int(gScreenH / 2 + gImageOffsetY + shift), scale, 0.0, canvas, TRUE);
  };
  if (p < 1.0) draw(gSlideCanvas[gSlidePrevious], q * gScreenH);
  draw(gSlideCanvas[gSlideCurrent], p * gScreenH - gScreenH);
}

void ApplySlideShowSpeed() {
  static const int kQuestions[5] = {1, 3, 5, 10, 15};
  static const int kSeconds[5] = {5, 10, 15, 20, 30};
  // Speeds 0-4 count questions and 5-9 count seconds; the 0 stored for the other switches it off.
  // Speed 2 is 5 questions, speed 6 is 10 seconds.
  int s = gSlideSpeed < 0 ? 0 : gSlideSpeed > 9 ? 9 : gSlideSpeed;
  if (s < 5) {
    gSlideQuestionCount = kQuestions[s];
    gSlideSeconds = 0;
  } else {
    gSlideSeconds = kSeconds[s - 5];
    gSlideQuestionCount = 0;
  }
}

void ComputeAlignmentOffsets() {
  static const int kSx[9] = {0, 0, 0, -1, 1, -1, -1, 1, 1};
  static const int kSy[9] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
  int a = gSlideAlignment < 0 || gSlideAlignment > 8 ? 0 : gSlideAlignment;
  int h = gScreenW / 2, v = gScreenH / 2;
  // Shifts by half the free space, so the edges meet: on a 1280 wide screen, size 0.5 with
  // alignment 3 gives -320.
  gImageOffsetX = int(kSx[a] * h * (1.0 - gImageSize));
  gImageOffsetY = int(kSy[a] * v * (1.0 - gImageSize));
  gMovieOffsetX = int(kSx[a] * h * (1.0 - gMovieSize));
  gMovieOffsetY = int(kSy[a] * v * (1.0 - gMovieSize));
}
