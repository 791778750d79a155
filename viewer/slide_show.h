// The slide show: the user's pictures behind play, one at a time, fitted to
// the screen, changed every few seconds or every few answered questions; a
// new picture slides in from the top while the old one slides out below.
#pragma once
#include "quiz/quiz_state.h"  // gSlideTrigger, gSlideQuestionCount (the quiz sets the trigger)

extern int gSlideCanvas[2];        // screen-sized canvases, made on the first tick
extern int gSlideCurrent, gSlidePrevious;
extern double gSlideHalfW[2], gSlideHalfH[2];
extern int gSlideLoadState;        // 0 idle, 1 loading, 2 transition running
extern int gSlideLoadTicks;
extern int gSlideImage;            // the picture being loaded, -1 none
extern int gSlideFolder, gSlideFile, gSlideId;
extern int gFailedSlideId;         // -1 none
extern int gSlideShownOnce;
extern int gSlideShown;            // a picture is on screen this tick
extern int gSlideSeconds;          // seconds per slide, 0: by questions
extern int gSlideTransition;       // transition counter t
extern double gSlideNewFraction, gSlideOldFraction;
extern int gImageOffsetX, gImageOffsetY;
extern double gImageSize;
extern int gSlideAlignment;        // 0..8
extern int gSlideSpeed;            // 0..9
extern int gSlideHistory[20];
extern int gSlideClock;          // passes counted in every scene (the time trigger's clock)

void UpdateSlideShow();
void DrawSlideTransition(int fullView);
void ApplySlideShowSpeed();
void ComputeAlignmentOffsets();
// The time trigger: every gSlideSeconds x 60 passes of the slide clock.
void UpdateSlideTimeTrigger();
