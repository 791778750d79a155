// Helpers for the image and renderer tests: pictures made from pixel
// functions, pixels read back as stored, and a clean kit state per test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/kit.h"

namespace graphtest {

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Premultiplied: every colour channel at most alpha.
inline uint32_t Pma(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
  return Argb(a, m(r), m(g), m(b));
}

inline int MakeImage(int w, int h, const std::function<uint32_t(int, int)>& px) {
  kit::ImageData img;
  img.w = w;
  img.h = h;
  img.px.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.px[size_t(y) * size_t(w) + size_t(x)] = px(x, y);
  return kit::CreateGraphFromImage(std::move(img));
}

inline std::vector<uint32_t> Pixels(int graph) {
  int w = 0, h = 0;
  GetGraphSize(graph, &w, &h);
  std::vector<uint32_t> out(size_t(w) * size_t(h));
  KitGetGraphPixels(graph, out.data(), int(out.size()));
  return out;
}

inline uint32_t PixelAt(int graph, int x, int y) {
  int w = 0, h = 0;
  GetGraphSize(graph, &w, &h);
  return Pixels(graph)[size_t(y) * size_t(w) + size_t(x)];
}

// A scratch file of the running test: ctest runs the tests side by side in
// processes of their own, so each test writes under its own name.
inline std::string TempPath(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string owner = test ? std::string(test->test_suite_name()) + "." + test->name() + "_" : std::string();
  return std::string(GORUMTALVI_BUILD) + "/graph_test_" + owner + name;
}

// Every test starts from a fresh image table and default draw state.
class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::ShutdownGraph();
    SetUseASyncLoadFlag(FALSE);
  }
  void TearDown() override {
    SetUseASyncLoadFlag(FALSE);
    kit::ShutdownGraph();
  }
};

}  // namespace graphtest
