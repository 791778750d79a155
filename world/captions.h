// Captions and banners: big outlined texts cached by id, the five banners that
// carry a caption across the screen, and the pop-in stamp of a boss's arrival.
// Everything is drawn in screen space, shifted by the HUD's sway.
#pragma once

constexpr int kCaptionIds = 300;
constexpr int kCaptionBannerSlots = 5;

extern int gCaptionImages[kCaptionIds];  // image per caption id, -1 until built

struct CaptionBanner {
  int image = -1;
  int tick = 0;                // ticks since the banner started
  int centerX = 0, centerY = 0;
  int restLeft = 0, restRight = 0;  // the edges at rest
  int curLeft = 0, curRight = 0;    // the edges in this tick
  int halfHeight = 0;          // shrinks while the banner leaves
  int fromLeft = 0;            // 0: in from the right, out to the left; 1: the other way
  int duration = 0;            // ticks of the entering and resting phase
  int busy = 0;
  int width = 0, height = 0;
};
extern CaptionBanner gCaptionBanners[kCaptionBannerSlots];

extern int gCaptionShowing;  // 1 during a tick in which a banner is busy
extern int gStampTick;       // 0 idle, else ticks since the stamp started
extern int gStampY;

// The first call builds the fixed captions (1-16, 200-209). id 1..299: the
// cached image (-1 if not built); -1: (re)builds the title captions 102-121
// in the current language and returns -1; any id outside 1..299: -1.
int GetCaptionImage(int id);
// captionId > 0: starts a banner of that caption in the first free slot (none
// when all five are busy) and fades the event bonus tallies out; -1: frees
// every banner and stops the stamp; otherwise steps and draws the banners and
// the stamp. y and x are the banner's centre at rest.
void ControlCaptionBanners(int captionId, int fromLeft, int duration, double y, double x);
enum CaptionBannerCommand : int { CAPTION_BANNERS_PASS = 0, CAPTION_BANNERS_CLEAR = -1 };
// 1 starts the stamp at screen y when idle; -1 stops it; otherwise steps and draws it.
void ControlPopStamp(int command, int y);
enum PopStampCommand : int { POP_STAMP_STOP = -1, POP_STAMP_PASS = 0, POP_STAMP_START = 1 };
// One banner's tick (busy banners only).
void UpdateCaptionBanner(CaptionBanner& banner);
