// Pictures whose headers claim more than the file holds or more than the game
// draws: refused from the header, before their pixels are allocated.
#include <gtest/gtest.h>

#include <string>

#include "common/largest_allocation.h"
#include "graph_test_util.h"
#include "kit/internal.h"

using graphtest::FileCaseName;

namespace {

// Decodes picture files with kit::DecodeImageFile and holds each result against a table row: the
// size for a file that loads, a piece of the error text for one that is refused. In both cases,
// where allocations can be measured, the largest must stay under 4 MiB.
std::string Fixture(const char* name) { return std::string(GORUMTALVI_FIXTURES) + "/graph/" + name; }

struct PictureCase {
  const char* file;
  bool loads;
  int w, h;
  // Searched for in the error text only when loads is false, as w and h are compared only when it
  // is true; the unused side stays 0 or empty.
  const char* reason;
};

class PictureHeaderTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureHeaderTest, IsDecodedOrRefusedBeforeItsPixelsAreAllocated) {
  const PictureCase c = GetParam();
  kit::ImageData img;
  std::string err;
  LargestAllocation largest;
  bool ok = kit::DecodeImageFile(Fixture(c.file), img, &err);
  // The largest picture that loads here is 16 x 8, or 512 bytes of pixels, so 4 MiB leaves ample
  // room for working buffers.
  if (LargestAllocation::Available()) { EXPECT_LT(largest.Bytes(), std::size_t(4) << 20); }
  ASSERT_EQ(ok, c.loads) << err;
  if (ok) {
    EXPECT_EQ(img.w, c.w);
    EXPECT_EQ(img.h, c.h);
  } else {
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureHeaderTest,
    ::testing::Values(PictureCase{"size_bomb.png", false, 0, 0, "too large"},
                      PictureCase{"size_bomb.jpg", false, 0, 0, "too large"},
                      PictureCase{"rows_missing.png", false, 0, 0, "cut short"},
                      PictureCase{"two_tone_cut_scan.jpg", false, 0, 0, "JPEG"},
                      PictureCase{"tiny_rgba.png", true, 3, 2, ""}, PictureCase{"two_tone.jpg", true, 16, 8, ""},
                      PictureCase{"tiny_24bit.bmp", true, 2, 2, ""}, PictureCase{"tiny_8bit.bmp", true, 3, 2, ""},
                      PictureCase{"tiny_32bit_fields.bmp", true, 2, 1, ""}),
    FileCaseName<::testing::TestParamInfo<PictureCase>>);

}  // namespace
