// What the window shows, frame after frame, while the back screen is drawn
// straight into the window's surface: after frames that change a few rows or
// none, after the window is resized from outside and back (the surface is
// replaced, and the back screen must leave the old one before SDL frees it,
// keeping what it holds for the rows the next frame does not redraw), after
// the kit's own size changes, and while the frame is copied instead. Runs on
// SDL's offscreen driver (the surface is what the window shows) and on a
// virtual X display of its own at two colour depths (the display is read back,
// so every row that changed must have been sent to it).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/driver_allocations.h"
#include "common/virtual_display.h"
#include "kit/internal.h"
#include "kit/kit.h"


namespace {


constexpr int kW = 400, kH = 200;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kGreen = 0x00FF00;

// One frame: red left half, blue right half, a white box, and a green band
// across the screen in some frames. Neighbouring frames share most rows, some
// repeat the last one, some go back to an earlier picture.
struct Picture {
  int boxX, boxY;
  bool band;
};
constexpr Picture kPictures[] = {
    {20, 30, false},  {20, 30, false}, {60, 40, false},  {60, 40, true},  {300, 120, true}, {20, 30, false},
    {180, 80, false}, {180, 80, true}, {180, 82, true},  {20, 30, false}, {40, 150, false}, {40, 150, false},
};
constexpr int kBoxW = 40, kBoxH = 30, kBandY0 = 150, kBandY1 = 160;

uint32_t Expected(const Picture& p, int x, int y) {
  if (x >= p.boxX && x < p.boxX + kBoxW && y >= p.boxY && y < p.boxY + kBoxH) return kWhite;
  if (p.band && y >= kBandY0 && y < kBandY1) return kGreen;
  return x < kW / 2 ? kRed : kBlue;
}

void Draw(const Picture& p) {
  ClearDrawScreen();
  DrawBox(0, 0, kW / 2, kH, GetColor(255, 0, 0), TRUE);
  DrawBox(kW / 2, 0, kW, kH, GetColor(0, 0, 255), TRUE);
  if (p.band) DrawBox(0, kBandY0, kW, kBandY1, GetColor(0, 255, 0), TRUE);
  DrawBox(p.boxX, p.boxY, p.boxX + kBoxW, p.boxY + kBoxH, GetColor(255, 255, 255), TRUE);
}


struct Backend {
  const char* name;
  int depth;  // of the virtual X display; 0: the offscreen driver
};

class ShownFrame : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    const Backend& b = GetParam();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("GORUMTALVI_PRESENT", "surface", 1);
    KitSetHeadless(FALSE);
    // Whether the window has the focus (a virtual display has no desktop to give it) is not the point here.
    SetAlwaysRunFlag(TRUE);
    SetGraphMode(kW, kH);
    ChangeWindowMode(TRUE);
    SetWindowSize(kW, kH);
    if (b.depth == 0) {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      if (DxLib_Init() != 0) GTEST_SKIP() << "no offscreen video driver here";
    } else {
      if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs Xvfb";
      // One virtual display test at a time on the machine (the lock other
      // tests take too).
      lock_ = std::make_unique<VirtualDisplayLock>();
      ASSERT_TRUE(lock_->held());
      const char* old = std::getenv("DISPLAY");
      oldDisplay_ = old ? old : "";
      hadDisplay_ = old != nullptr;
      setenv("SDL_VIDEODRIVER", "x11", 1);
      display_ = std::make_unique<VirtualDisplay>(0, b.depth, 800);
      if (display_->name().empty()) GTEST_SKIP() << "Xvfb is installed but no virtual display started here";
      setenv("DISPLAY", display_->name().c_str(), 1);
      ASSERT_EQ(DxLib_Init(), 0) << "the virtual display " << display_->name() << " turned the game window away";
    }
    SetDrawScreen(DX_SCREEN_BACK);
  }
  void TearDown() override {
    kit::AllowBackScreenInSurface(true);
    DxLib_End();
    SetAlwaysRunFlag(FALSE);
    unsetenv("GORUMTALVI_PRESENT");
    unsetenv("SDL_VIDEODRIVER");
    if (display_) {
      if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
      else unsetenv("DISPLAY");
    }
    display_.reset();
    lock_.reset();
  }

  // The window's pixels as shown, and its size.
  bool Shown(std::vector<uint32_t>& rgb, int* w, int* h) {
    if (GetParam().depth > 0) return kit::ReadShownX11Window(rgb, w, h);
    GetClientSize(w, h);
    rgb.assign(size_t(*w) * size_t(*h), 0);
    for (int y = 0; y < *h; ++y)
      for (int x = 0; x < *w; ++x)
        if (!kit::ReadWindowSurfacePixel(x, y, &rgb[size_t(y) * size_t(*w) + size_t(x)])) return false;
    return true;
  }

  // Resizes the window as a user or the desktop would, behind the kit's back,
  // and waits until SDL has seen the new size.
  static void ResizeFromOutside(int w, int h) {
    SDL_SetWindowSize(kit::GameWindow(), w, h);
    for (int waited = 0; waited < 3000; waited += 10) {
      ProcessMessage();
      int cw = 0, ch = 0;
      GetClientSize(&cw, &ch);
      if (cw == w && ch == h) return;
      SDL_Delay(10);
    }
    ADD_FAILURE() << "the window never became " << w << "x" << h;
  }

  // Shows the frame'th picture, and checks what the window shows: every
  // pixel when the window is the screen's size, else the middle of each run of
  // one colour, scaled (the window keeps the screen's shape in these steps).
  void ShowAndCheck(int frame, const char* step) {
    const Picture& p = kPictures[frame % int(std::size(kPictures))];
    Draw(p);
    ScreenFlip();
    ProcessMessage();
    std::vector<uint32_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(Shown(shown, &w, &h)) << step;
    if (w == kW && h == kH) {
      int wrong = 0;
      std::string first;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          if (shown[size_t(y) * kW + size_t(x)] == Expected(p, x, y)) continue;
          if (wrong++ == 0) {
            char where[96];
            std::snprintf(where, sizeof where, "first at %d,%d: %06X, not %06X", x, y,
                          unsigned(shown[size_t(y) * kW + size_t(x)]), unsigned(Expected(p, x, y)));
            first = where;
          }
        }
      }
      EXPECT_EQ(wrong, 0) << step << ", frame " << frame << ": " << first;
      return;
    }
    ASSERT_EQ(w * kH, h * kW) << step;
    const double scale = double(w) / kW;
    for (int y = 2; y < kH - 2; y += 3) {
      for (int x = 2; x < kW - 2; x += 3) {
        const uint32_t want = Expected(p, x, y);
        bool plain = true;  // one colour two pixels around, whatever the scaling rounds to
        for (int dy = -2; dy <= 2 && plain; ++dy)
          for (int dx = -2; dx <= 2 && plain; ++dx) plain = Expected(p, x + dx, y + dy) == want;
        if (!plain) continue;
        const int wx = int((x + 0.5) * scale), wy = int((y + 0.5) * scale);
        ASSERT_EQ(shown[size_t(wy) * size_t(w) + size_t(wx)], want)
            << step << ", frame " << frame << ", screen pixel " << x << "," << y;
      }
    }
  }

  std::unique_ptr<VirtualDisplay> display_;
  std::string oldDisplay_;
  bool hadDisplay_ = false;
  std::unique_ptr<VirtualDisplayLock> lock_;
  DriverAllocationsIgnored ignored_;
};

TEST_P(ShownFrame, EveryFrameIsShownWholeThroughResizesAndCopies) {
  // A surface of the frame's own layout takes the back screen; one of another
  // layout (a 16-bit display) is always converted into.
  const bool inPlace = GetParam().depth != 16;
  int frame = 0;
  for (int i = 0; i < 6; ++i) ShowAndCheck(frame++, "window of the screen's size");
  EXPECT_EQ(kit::BackScreenInSurface(), inPlace);

  ResizeFromOutside(kW * 3 / 2, kH * 3 / 2);
  for (int i = 0; i < 3; ++i) ShowAndCheck(frame++, "resized from outside to 600x300");
  EXPECT_FALSE(kit::BackScreenInSurface());
  ResizeFromOutside(kW, kH);
  for (int i = 0; i < 4; ++i) ShowAndCheck(frame++, "resized from outside back to 400x200");
  EXPECT_EQ(kit::BackScreenInSurface(), inPlace);

  // Resized twice between two frames: the surface is replaced by one of the old size.
  Draw(kPictures[0]);
  int sw = 0, sh = 0;
  kit::FlushBackScreen(&sw, &sh);
  ResizeFromOutside(kW * 2, kH * 2);
  ResizeFromOutside(kW, kH);
  for (int i = 0; i < 3; ++i) ShowAndCheck(frame++, "resized there and back between two frames");

  SetWindowSize(kW * 2, kH * 2);
  for (int i = 0; i < 2; ++i) ShowAndCheck(frame++, "the kit's own size of 800x400");
  SetWindowSize(kW, kH);
  for (int i = 0; i < 3; ++i) ShowAndCheck(frame++, "the kit's own size back to 400x200");
  EXPECT_EQ(kit::BackScreenInSurface(), inPlace);

  kit::AllowBackScreenInSurface(false);
  EXPECT_FALSE(kit::BackScreenInSurface());
  for (int i = 0; i < 5; ++i) ShowAndCheck(frame++, "copied");
  kit::AllowBackScreenInSurface(true);
  for (int i = 0; i < 5; ++i) ShowAndCheck(frame++, "drawn into the surface again");
  EXPECT_EQ(kit::BackScreenInSurface(), inPlace);
}

// A screen the kit draws into that is not the window's size has its own
// memory; the window keeps showing each frame, scaled.
TEST_P(ShownFrame, AScreenOfAnotherSizeIsScaledIntoTheWindow) {
  ShowAndCheck(0, "window of the screen's size");
  SetGraphMode(kW / 2, kH / 2);
  SetDrawScreen(DX_SCREEN_BACK);
  ClearDrawScreen();
  DrawBox(0, 0, kW / 4, kH / 2, GetColor(0, 255, 0), TRUE);
  DrawBox(kW / 4, 0, kW / 2, kH / 2, GetColor(255, 255, 255), TRUE);
  ScreenFlip();
  ProcessMessage();
  EXPECT_FALSE(kit::BackScreenInSurface());
  std::vector<uint32_t> shown;
  int w = 0, h = 0;
  ASSERT_TRUE(Shown(shown, &w, &h));
  ASSERT_EQ(w, kW);
  ASSERT_EQ(h, kH);
  EXPECT_EQ(shown[size_t(kH / 2) * kW + kW / 4], kGreen);
  EXPECT_EQ(shown[size_t(kH / 2) * kW + kW * 3 / 4], kWhite);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ShownFrame,
                         ::testing::Values(Backend{"offscreen", 0}, Backend{"x11_depth24", 24},
                                           Backend{"x11_depth16", 16}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
