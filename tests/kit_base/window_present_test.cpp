// Presenting without a GPU: the finished frame is copied into the window's own
// surface, one to one when the window is the screen's size, else scaled into
// the middle with black bars. Runs on SDL's offscreen video driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/driver_allocations.h"
#include "kit/internal.h"
#include "kit/kit.h"


namespace {


struct SurfaceCase {
  int windowW, windowH;
  int probeX, probeY;  // window pixels
  uint32_t rgb;
};

class WindowSurfacePresent : public ::testing::TestWithParam<SurfaceCase> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("GORUMTALVI_PRESENT", "surface", 1);
    KitSetHeadless(FALSE);
  }
  void TearDown() override {
    DxLib_End();
    unsetenv("GORUMTALVI_PRESENT");
  }
  // Opens the 400x200 screen in a window of the case's size; false where the
  // offscreen video driver is missing.
  bool OpenWindow() {
    const SurfaceCase& c = GetParam();
    SetGraphMode(400, 200);
    ChangeWindowMode(TRUE);
    SetWindowSize(c.windowW, c.windowH);
    if (DxLib_Init() != 0) return false;
    SetDrawScreen(DX_SCREEN_BACK);
    return true;
  }
  // Left half red, right half blue.
  static void DrawHalves() {
    DrawBox(0, 0, 200, 200, GetColor(255, 0, 0), TRUE);
    DrawBox(200, 0, 400, 200, GetColor(0, 0, 255), TRUE);
  }
  DriverAllocationsIgnored ignored_;
};

TEST_P(WindowSurfacePresent, TheFrameLandsInTheWindowSurface) {
  const SurfaceCase& c = GetParam();
  if (!OpenWindow()) GTEST_SKIP() << "no offscreen video driver here";
  ASSERT_TRUE(kit::PresentsToSurface());
  DrawHalves();
  ScreenFlip();
  uint32_t rgb = 0x123456;
  ASSERT_TRUE(kit::ReadWindowSurfacePixel(c.probeX, c.probeY, &rgb));
  EXPECT_EQ(rgb, c.rgb) << c.windowW << "x" << c.windowH << " at " << c.probeX << "," << c.probeY;
}

// Frames that repeat the last one are not shown again, and only changed rows
// are copied: a later frame that differs in one pixel, or goes back to an
// earlier picture, must still reach the window.
TEST_P(WindowSurfacePresent, EveryChangedPixelReachesTheWindow) {
  const SurfaceCase& c = GetParam();
  if (!OpenWindow()) GTEST_SKIP() << "no offscreen video driver here";
  // The probed window pixel's screen pixel, painted white in the odd frames.
  const double scale = std::min(c.windowW / 400.0, c.windowH / 200.0);
  const int sx = int((c.probeX - (c.windowW - 400 * scale) / 2) / scale);
  const int sy = int((c.probeY - (c.windowH - 200 * scale) / 2) / scale);
  const bool onScreen = sx >= 0 && sy >= 0 && sx < 400 && sy < 200;
  for (int frame = 0; frame < 6; ++frame) {
    ClearDrawScreen();
    DrawHalves();
    const bool white = frame % 2 == 1 && frame != 5;
    if (white && onScreen) DrawBox(sx, sy, sx + 1, sy + 1, GetColor(255, 255, 255), TRUE);
    ScreenFlip();
    ProcessMessage();
    uint32_t rgb = 0x123456;
    ASSERT_TRUE(kit::ReadWindowSurfacePixel(c.probeX, c.probeY, &rgb));
    EXPECT_EQ(rgb, white && onScreen ? 0xFFFFFFu : c.rgb) << "frame " << frame << ", " << c.windowW << "x" << c.windowH
                                                         << " at " << c.probeX << "," << c.probeY;
  }
}

// Whether this process has a GL driver's library mapped (the GL dispatch or
// EGL library, Mesa's drivers or the LLVM that its software rasteriser brings).
bool GlDriverMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    for (const char* lib : {"libGL", "libEGL", "libOpenGL", "_dri.so", "libLLVM", "libgallium"}) {
      if (line.find(lib) != std::string::npos) return true;
    }
  }
  return false;
}

// Without a GPU the window surface is chosen before any GL driver starts: the
// software rasteriser that such a driver would bring only to be refused costs
// tens of megabytes and a good part of a second at every start.
TEST(WindowPresentPath, WithoutAGpuNoGlDriverIsStarted) {
  if (kit::GpuDevicePresent()) GTEST_SKIP() << "this machine has a GPU device";
  if (GlDriverMapped()) GTEST_SKIP() << "a GL driver was loaded before this test";
  [[maybe_unused]] DriverAllocationsIgnored ignored;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("GORUMTALVI_PRESENT");
  KitSetHeadless(FALSE);
  SetGraphMode(400, 200);
  ChangeWindowMode(TRUE);
  SetWindowSize(400, 200);
  if (DxLib_Init() != 0) GTEST_SKIP() << "no offscreen video driver here";
  const bool toSurface = kit::PresentsToSurface();
  const bool glMapped = GlDriverMapped();
  DxLib_End();
  EXPECT_TRUE(toSurface);
  EXPECT_FALSE(glMapped);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowSurfacePresent,
    ::testing::Values(SurfaceCase{400, 200, 10, 10, 0xFF0000}, SurfaceCase{400, 200, 390, 190, 0x0000FF},
                      // twice the size: scaled
                      SurfaceCase{800, 400, 20, 20, 0xFF0000}, SurfaceCase{800, 400, 780, 380, 0x0000FF},
                      // taller than the screen's shape: black bars above and below
                      SurfaceCase{400, 400, 10, 50, 0x000000}, SurfaceCase{400, 400, 10, 150, 0xFF0000},
                      SurfaceCase{400, 400, 390, 350, 0x000000}));

}  // namespace
