// Users' photos as phones and panoramas take them: far more pixels than the
// screen they are fitted into, or a side longer than an image may hold. They
// load, decoded no larger than they are drawn but never smaller, while headers
// that claim more than the caps are still refused before anything is allocated.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/jpeg_writer.h"
#include "common/largest_allocation.h"
#include "common/temp_dir.h"
#include "graph_test_util.h"
#include "kit/internal.h"

namespace {

// Left half red, right half blue.
uint8_t SideColour(int x, int w, int channel) {
  const bool left = x < w / 2;
  return channel == 0 ? (left ? 255 : 0) : channel == 2 ? (left ? 0 : 255) : 0;
}

bool WriteJpeg(const std::string& path, int w, int h) {
  return WriteRgbJpeg(path, w, h, 60, [w](int, uint8_t* row) {
    for (int x = 0; x < w; ++x)
      for (int ch = 0; ch < 3; ++ch) row[size_t(x) * 3 + size_t(ch)] = SideColour(x, w, ch);
  });
}

// Top half green, bottom half white, opaque.
bool WritePng(const std::string& path, int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = y < h / 2 ? 0xFF00FF00u : 0xFFFFFFFFu;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = PNG_FORMAT_BGRA;
  return png_image_write_to_file(&image, path.c_str(), 0, px.data(), 0, nullptr) != 0;
}

// A PNG of the signature and the header chunk alone, claiming w x h.
bool WritePngHeaderOnly(const std::string& path, uint32_t w, uint32_t h) {
  const unsigned char head[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                                uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h),
                                8, 6, 0, 0, 0, 0, 0, 0, 0};
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head;
  return std::fclose(f) == 0 && ok;
}

// The pictures, made once for the whole suite.
class LargePicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    made_ = WriteJpeg(Path("phone.jpg"), 8660, 5773) && WriteJpeg(Path("panorama.jpg"), 1, 20000) &&
            WritePng(Path("panorama.png"), 1, 20000) && WritePngHeaderOnly(Path("too_wide.png"), 40000, 100) &&
            WritePngHeaderOnly(Path("too_many.png"), 16000, 8000) &&
            WritePngHeaderOnly(Path("phone_header_only.png"), 8660, 5773);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Path(const char* name) { return dir_->path() + "/" + name; }
  void SetUp() override { ASSERT_TRUE(made_) << "the test pictures could not be written"; }

  static TempDir* dir_;
  static bool made_;
};
TempDir* LargePicture::dir_ = nullptr;
bool LargePicture::made_ = false;

struct LoadCase {
  const char* name;
  const char* file;
  kit::DecodeFit fit;
  int w, h;                  // decoded size
  std::size_t mostBytes;     // the largest allocation while decoding
};

class LargePictureLoads : public LargePicture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LargePictureLoads, DecodesNoLargerThanItIsDrawnButNeverSmaller) {
  const LoadCase c = GetParam();
  kit::ImageData img;
  std::string err;
  LargestAllocation largest;
  ASSERT_TRUE(kit::DecodeImageFile(Path(c.file), img, &err, c.fit)) << err;
  if (LargestAllocation::Available()) { EXPECT_LE(largest.Bytes(), c.mostBytes); }
  EXPECT_EQ(img.w, c.w);
  EXPECT_EQ(img.h, c.h);
  ASSERT_EQ(img.px.size(), std::size_t(img.w) * std::size_t(img.h));
  // Drawn fitted into the box, the decoded picture is never magnified.
  if (c.fit.w > 0) {
    const double drawnScale = std::min(double(c.fit.w) / c.w, double(c.fit.h) / c.h);
    EXPECT_LE(drawnScale, 1.0);
  }
  // The picture's content survives the scaling: colours far from the halves' border.
  const auto at = [&](int x, int y) { return img.px[std::size_t(y) * std::size_t(img.w) + std::size_t(x)]; };
  if (std::strstr(c.file, ".jpg") && img.w > 8) {
    const uint32_t left = at(img.w / 4, img.h / 2), right = at(img.w * 3 / 4, img.h / 2);
    EXPECT_GT((left >> 16) & 255, 200u) << std::hex << left;
    EXPECT_LT(left & 255, 60u) << std::hex << left;
    EXPECT_GT(right & 255, 200u) << std::hex << right;
    EXPECT_LT((right >> 16) & 255, 60u) << std::hex << right;
  }
  if (std::strstr(c.file, ".png")) {
    EXPECT_EQ(at(0, img.h / 4), 0xFF00FF00u);
    EXPECT_EQ(at(0, img.h * 3 / 4), 0xFFFFFFFFu);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LargePictureLoads,
    ::testing::Values(
        // 50 megapixels into 1920 x 1080 (drawn 1620 x 1080): two eighths, 12 MB instead of 200.
        LoadCase{"phone_photo_on_the_screen", "phone.jpg", {1920, 1080}, 2165, 1444, std::size_t(32) << 20},
        // Into a quarter of that: one eighth (1083 x 722), then halved by blocks.
        LoadCase{"phone_photo_in_a_small_box", "phone.jpg", {480, 270}, 542, 361, std::size_t(16) << 20},
        // A side beyond the largest an image may hold: the most eighths that fit.
        LoadCase{"panorama_jpeg_at_any_size", "panorama.jpg", {}, 1, 15000, std::size_t(1) << 20},
        // A PNG decodes whole and is halved.
        LoadCase{"panorama_png_at_any_size", "panorama.png", {}, 1, 10000, std::size_t(1) << 20},
        // Drawn 1080 high: shrunk by 18, 1112 rows.
        LoadCase{"panorama_png_on_the_screen", "panorama.png", {1920, 1080}, 1, 1112, std::size_t(1) << 20}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* file;
  const char* reason;
};

class LargePictureRefused : public LargePicture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(LargePictureRefused, IsRefusedFromItsHeader) {
  const RefusedCase c = GetParam();
  kit::ImageData img;
  std::string err;
  LargestAllocation largest;
  EXPECT_FALSE(kit::DecodeImageFile(Path(c.file), img, &err, kit::DecodeFit{1920, 1080}));
  if (LargestAllocation::Available()) { EXPECT_LT(largest.Bytes(), std::size_t(4) << 20); }
  EXPECT_NE(err.find(c.reason), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Headers, LargePictureRefused,
                         ::testing::Values(RefusedCase{"too_wide.png", "out of range"},
                                           RefusedCase{"too_many.png", "too large"},
                                           // A phone photo's size with no rows behind it.
                                           RefusedCase{"phone_header_only.png", "cut short"}),
                         graphtest::FileCaseName<::testing::TestParamInfo<RefusedCase>>);

}  // namespace
