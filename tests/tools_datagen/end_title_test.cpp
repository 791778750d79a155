// The end-title picture behind the ending credits: the credits draw it centred
// on the 1920 x 1080 screen and lift three black strips off it (x 0-550,
// 1370-1920, then 550-1370) while white name lines and the logo scroll up the
// middle. So the picture must fill the screen, show something in each outer
// strip, and keep the middle dark enough for white text to read (a contrast of
// at least 4.5 : 1 everywhere a line can pass).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "tree_reading.h"

namespace {

using namespace tree_reading;

constexpr int kScreenW = 1920, kScreenH = 1080;
constexpr int kMiddleLeft = 550, kMiddleRight = 1370;

// The generated picture, decoded once per test (premultiplied ARGB: the colour
// bytes are the picture as drawn over the credits' black box).
struct Picture {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s{nullptr, &cairo_surface_destroy};
  int w = 0, h = 0;

  explicit Picture(const std::string& rel) {
    s.reset(cairo_image_surface_create_from_png(DataPath(rel).c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return;
    cairo_surface_flush(s.get());
    w = cairo_image_surface_get_width(s.get());
    h = cairo_image_surface_get_height(s.get());
  }
  uint32_t At(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get());
    return reinterpret_cast<const uint32_t*>(row)[x];
  }
};

double Linear(uint32_t byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of a pixel as it shows over black.
double Luminance(uint32_t argb) {
  return 0.2126 * Linear((argb >> 16) & 255) + 0.7152 * Linear((argb >> 8) & 255) + 0.0722 * Linear(argb & 255);
}

// Contrast ratio of white text over a pixel of that luminance.
double ContrastWithWhite(double luminance) { return (1.0 + 0.05) / (luminance + 0.05); }

const std::string kEndTitle = CachePath(3000, 19, 47);

TEST(EndTitle, FillsTheWholeScreenWithNoSeeThroughPixel) {
  Picture p(kEndTitle);
  ASSERT_EQ(p.w, kScreenW);
  ASSERT_EQ(p.h, kScreenH);
  int clear = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      if ((p.At(x, y) >> 24) == 255) continue;
      if (clear++ == 0) firstX = x, firstY = y;
    }
  }
  EXPECT_EQ(clear, 0) << "pixels the black box shows through, the first at (" << firstX << ", " << firstY << ")";
}

TEST(EndTitle, WhiteNamesReadOverTheWholeMiddleStrip) {
  Picture p(kEndTitle);
  ASSERT_EQ(p.w, kScreenW);
  ASSERT_EQ(p.h, kScreenH);
  double worst = 1.0e9;
  int worstX = -1, worstY = -1;
  for (int y = 0; y < p.h; ++y) {
    for (int x = kMiddleLeft; x < kMiddleRight; ++x) {
      const double c = ContrastWithWhite(Luminance(p.At(x, y)));
      if (c < worst) worst = c, worstX = x, worstY = y;
    }
  }
  EXPECT_GE(worst, 4.5) << "white text over (" << worstX << ", " << worstY << ") has a contrast of only " << worst;
}

// Each outer strip, once lifted, shows the picture's lit scene (people,
// buildings, fireworks), not the bare night or the black behind it.
TEST(EndTitle, EachOuterStripShowsALitScene) {
  Picture p(kEndTitle);
  ASSERT_EQ(p.w, kScreenW);
  ASSERT_EQ(p.h, kScreenH);
  struct Strip {
    const char* name;
    int left, right;
  };
  const Strip strips[] = {{"left", 0, kMiddleLeft}, {"right", kMiddleRight, kScreenW}};
  for (const Strip& s : strips) {
    long lit = 0, all = 0;
    for (int y = 0; y < p.h; ++y) {
      for (int x = s.left; x < s.right; ++x, ++all) {
        if (Luminance(p.At(x, y)) > 0.2) ++lit;
      }
    }
    EXPECT_GT(lit * 100, all * 15) << s.name << " strip: only " << lit << " of " << all << " pixels show anything lit";
  }
}

}  // namespace
