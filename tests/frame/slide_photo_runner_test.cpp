// A phone's photo in the slide show, through the headless runner: a 48
// megapixel JPEG in the user's "img" folder is shown behind the title,
// fitted into the screen with black bars at its sides. The picture (made here,
// not stored) has four coloured quarters with a chequer over them and a white
// disc in the middle; the shot is kept under the build folder to be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/jpeg_writer.h"
#include "common/runner_process.h"
#include "kit/internal.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// The quarter's colour: top-left red, top-right green, bottom-left blue, bottom-right yellow.
Rgb QuarterColour(bool left, bool top) {
  if (top) return left ? Rgb{230, 60, 40} : Rgb{40, 170, 70};
  return left ? Rgb{40, 80, 220} : Rgb{240, 200, 40};
}

bool WritePhoto(const std::string& path, int w, int h) {
  const long long radius = h / 5;
  return WriteRgbJpeg(path, w, h, 80, [w, h, radius](int y, uint8_t* row) {
    for (int x = 0; x < w; ++x) {
      Rgb p = QuarterColour(x < w / 2, y < h / 2);
      const long long dx = x - w / 2, dy = y - h / 2;
      if (dx * dx + dy * dy < radius * radius) p = Rgb{250, 250, 250};
      if ((x / (w / 16) + y / (h / 12)) % 2 == 0) p = Rgb{uint8_t(p.r * 3 / 4), uint8_t(p.g * 3 / 4), uint8_t(p.b * 3 / 4)};
      row[std::size_t(x) * 3] = p.r;
      row[std::size_t(x) * 3 + 1] = p.g;
      row[std::size_t(x) * 3 + 2] = p.b;
    }
  });
}

TEST(SlideShowRunner, PhoneSizedPhotoIsShownFittedBehindTheTitle) {
  RunnerScratch scratch;
  std::filesystem::create_directories(scratch / "img");
  // 8000 x 6000: 48 megapixels, more than the old cap of about 42.
  ASSERT_TRUE(WritePhoto(scratch / "img/photo.jpg", 8000, 6000));
  const std::string shot = std::string(GORUMTALVI_BUILD) + "/slide_show_48mp.png";
  std::filesystem::remove(shot);
  // The slide clock asks for the first picture 7 s after the title starts.
  const RunnerResult r = scratch.Run("--ticks 720 --seed 1 --shot 700=" + shot);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("cannot load"), std::string::npos) << r.err;

  kit::ImageData img;
  std::string err;
  ASSERT_TRUE(kit::DecodeImageFile(shot, img, &err)) << err;
  ASSERT_EQ(img.w, 1920);
  ASSERT_EQ(img.h, 1080);
  const auto near = [&](int x, int y, Rgb want) {
    const uint32_t p = img.px[std::size_t(y) * 1920 + std::size_t(x)];
    const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
    const int tol = 30;
    return std::abs(r - want.r) <= tol && std::abs(g - want.g) <= tol && std::abs(b - want.b) <= tol;
  };
  // 4:3 fitted into 1920 x 1080: 1440 x 1080 from x 240, black bars at the sides.
  // Probes sit in the chequer's light squares, away from the title's panels.
  struct Probe {
    int x, y;
    Rgb colour;
  };
  const Probe probes[] = {{300, 500, QuarterColour(true, true)},    {1650, 420, QuarterColour(false, true)},
                          {300, 1000, QuarterColour(true, false)},  {1560, 1000, QuarterColour(false, false)},
                          {100, 500, Rgb{0, 0, 0}},                 {1820, 500, Rgb{0, 0, 0}}};
  for (const Probe& p : probes) {
    const uint32_t px = img.px[std::size_t(p.y) * 1920 + std::size_t(p.x)];
    EXPECT_TRUE(near(p.x, p.y, p.colour)) << "at " << p.x << "," << p.y << ": " << std::hex << px;
  }
}

}  // namespace
