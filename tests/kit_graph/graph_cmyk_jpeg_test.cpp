// A player's CMYK photos (a print shop's file, a picture saved from
// Photoshop for print) load in their colours, as their RGB twins do: plain
// CMYK, Adobe's inverted CMYK, and YCCK, whole and decoded smaller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/jpeg_writer.h"
#include "common/temp_dir.h"
#include "kit/internal.h"

namespace {

constexpr int kW = 64, kH = 48, kPatch = 16;

// Twelve patches of 16 x 16 in 4 columns and 3 rows: the inks alone, their
// pairs, white, black and a few mixed colours.
const uint8_t kPatchRgb[12][3] = {
    {255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {0, 255, 255}, {255, 0, 255},  {255, 255, 0},
    {255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {255, 140, 20}, {20, 90, 100}, {240, 160, 190}};

void FillRow(int y, uint8_t* row) {
  for (int x = 0; x < kW; ++x) {
    const uint8_t* c = kPatchRgb[(y / kPatch) * (kW / kPatch) + x / kPatch];
    for (int ch = 0; ch < 3; ++ch) row[x * 3 + ch] = c[ch];
  }
}

struct CmykCase {
  const char* name;
  InkStore store;
  kit::DecodeFit fit;
  int w, h;  // decoded size
};

class CmykJpeg : public ::testing::TestWithParam<CmykCase> {};

TEST_P(CmykJpeg, LoadsInTheColoursOfItsRgbTwin) {
  const CmykCase c = GetParam();
  TempDir dir;
  const std::string rgbPath = dir.path() + "/rgb.jpg", cmykPath = dir.path() + "/cmyk.jpg";
  ASSERT_TRUE(WriteRgbJpeg(rgbPath, kW, kH, 95, FillRow));
  ASSERT_TRUE(WriteCmykJpeg(cmykPath, kW, kH, 95, c.store, FillRow));

  kit::ImageData rgb, cmyk;
  std::string err;
  ASSERT_TRUE(kit::DecodeImageFile(rgbPath, rgb, &err, c.fit)) << err;
  ASSERT_TRUE(kit::DecodeImageFile(cmykPath, cmyk, &err, c.fit)) << err;
  ASSERT_EQ(cmyk.w, c.w);
  ASSERT_EQ(cmyk.h, c.h);
  ASSERT_EQ(rgb.w, c.w);
  ASSERT_EQ(rgb.h, c.h);
  ASSERT_EQ(cmyk.px.size(), std::size_t(c.w) * std::size_t(c.h));
  for (uint32_t p : cmyk.px) ASSERT_EQ(p >> 24, 0xFFu) << "every pixel is opaque";

  // The middle of each patch, away from the blocks' edges, within a few steps
  // of the twin and of the colour written.
  const int patch = kPatch * c.w / kW;
  for (int i = 0; i < 12; ++i) {
    const int x = (i % 4) * patch + patch / 2, y = (i / 4) * patch + patch / 2;
    const uint32_t a = cmyk.px[std::size_t(y) * std::size_t(c.w) + std::size_t(x)];
    const uint32_t b = rgb.px[std::size_t(y) * std::size_t(c.w) + std::size_t(x)];
    for (int ch = 0; ch < 3; ++ch) {
      const int shift = 16 - 8 * ch;  // R, G, B
      const int got = int(a >> shift & 255), twin = int(b >> shift & 255), written = kPatchRgb[i][ch];
      EXPECT_LE(std::abs(got - twin), 10) << "patch " << i << " channel " << ch << std::hex << " cmyk " << a << " rgb " << b;
      EXPECT_LE(std::abs(got - written), 10) << "patch " << i << " channel " << ch << std::hex << " cmyk " << a;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inks, CmykJpeg,
    ::testing::Values(CmykCase{"plain_cmyk", InkStore::kPlainCmyk, {}, kW, kH},
                      CmykCase{"adobe_inverted_as_photoshop_saves", InkStore::kAdobeInverted, {}, kW, kH},
                      CmykCase{"adobe_ycck", InkStore::kAdobeYcck, {}, kW, kH},
                      // Drawn at half size: the decoder's own scaling by eighths.
                      CmykCase{"adobe_inverted_decoded_at_half", InkStore::kAdobeInverted, {32, 24}, kW / 2, kH / 2}),
    [](const ::testing::TestParamInfo<CmykCase>& info) { return std::string(info.param.name); });

}  // namespace
