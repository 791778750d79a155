// The loading screen and the loaders' message pump. The pump never sleeps:
// loading runs flat out and only hands the window its messages every 50 ms.
#include "core/loading_screen.h"

#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/scene_state.h"
#include "core/screen_state.h"
#include "kit/kit.h"

int gLastYieldTime = 0;
double gLoadingLevel = 0.0;
int gLoadingStep = 5;

namespace {

constexpr int kYieldPumpMs = 50;

// Loading-screen geometry, fixed on the first call.
constexpr int kLoadingIcons = 5;
constexpr int kLoadingIconOrder[kLoadingIcons] = {0, 3, 1, 2, 4};
constexpr int kLoadingIconStep = 25;
bool gLoadingScreenReady = false;
int gLogoHalfW = 0, gLogoHalfH = 0;
int gIconRowX = 0, gIconRowY = 0;

}  // namespace

void YieldWhileLoading() {
  if (GetNowCount() - gLastYieldTime > kYieldPumpMs) {
    // Closing the window does not stop loading: the frame loop ends at its first pass.
    ProcessMessage();
    DrainTouchEvents();
    gLastYieldTime = GetNowCount();
  }
}

void DrawLoadingScreen(int level, int flip) {
  if (!gLoadingScreenReady) {
    gLoadingScreenReady = true;
    int w = 0, h = 0;
    GetGraphSize(gTitleLogoImage, &w, &h);
    gLogoHalfW = w / 2;
    gLogoHalfH = h / 2;
    gIconRowX = int(gScreenCenterX - 62.5);
    gIconRowY = int(gScreenCenterY + gLogoHalfH + 10);
  }
  gLoadingStep = flip == 1 ? gLoadingStep - 1 : -1;
  gLoadingLevel += (level - gLoadingLevel) * 0.1;

  if (gDrawThisFrame == 1) {
    int lift = int(gLoadingLevel) - int(gScrollY);
    for (int i = 0; i < kLoadingIcons; ++i) {
      int image = i <= gLoadingStep ? gHeartDigitImages[0] : gHeartDigitImages[kLoadingIconOrder[i]];
      DrawRotaGraph2(gIconRowX + kLoadingIconStep * i, gIconRowY + 4 + lift, 0, 0, 1.0, 0.0, image, TRUE);
    }
    DrawRotaGraph2(int(gScreenCenterX), int(gScreenCenterY - 6 + lift), gLogoHalfW, gLogoHalfH, 1.0, 0.0,
                   gTitleLogoImage, TRUE);
  }
  if (flip == 1) {
    ScreenFlip();
    ProcessMessage();
    DrainTouchEvents();
  }
}
