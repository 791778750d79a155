// Helpers for the image and renderer tests: pictures made from pixel
// functions, pixels read back as stored, files written and read whole, and a
// clean kit state (optionally inside a data tree of its own) per test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

// Where two drawings of the same size differ: how many pixels, and the index
// of the first (the size when none does).
struct PixelDiff {
  size_t count = 0, first = 0;
};
inline PixelDiff ComparePixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  PixelDiff d{0, a.size()};
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i] && d.count++ == 0) d.first = i;
  return d;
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

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

// Saves a w x h picture of the given pixels as a PNG file.
inline void WritePicture(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& px) {
  const int img = MakeImage(w, h, px);
  ASSERT_EQ(SaveGraphToPNG(img, path.c_str()), 0);
  DeleteGraph(img);
}

// The picture's pixels as a load that decodes at once gives them; the tests
// that call it run with decoding on first use switched on, and it stays on.
inline std::vector<uint32_t> DecodedAtOnce(const std::string& path) {
  KitSetDecodeOnFirstUse(FALSE);
  const int g = LoadGraph(path.c_str());
  KitSetDecodeOnFirstUse(TRUE);
  std::vector<uint32_t> px = Pixels(g);
  DeleteGraph(g);
  return px;
}

// Something draws onto the picture: an opaque green box from (x1, y1) to
// (x2, y2), drawn over what is there. Gives the picture's pixels after it.
inline std::vector<uint32_t> DrawBoxInto(int graph, int x1, int y1, int x2, int y2) {
  SetDrawScreen(graph);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(x1, y1, x2, y2, 0xFF00FF00u, TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  return Pixels(graph);
}

// Every pixel of a w x h piece cut at (x0, y0) from a picture `wholeW` wide
// is the picture's own pixel there.
inline void ExpectPieceOf(int piece, const std::vector<uint32_t>& whole, int wholeW, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      EXPECT_EQ(PixelAt(piece, x, y), whole[size_t(y + y0) * size_t(wholeW) + size_t(x + x0)]);
}

// The `count` cells of a picture `wholeW` wide cut into a grid `across` cells
// wide of cellW x cellH, in reading order: the pixel at (x, y) of each cell is
// the picture's own pixel there.
inline void ExpectGridCellsOf(const int* cells, int count, int across, int cellW, int cellH,
                              const std::vector<uint32_t>& whole, int wholeW, int x, int y) {
  for (int i = 0; i < count; ++i) {
    const int x0 = (i % across) * cellW, y0 = (i / across) * cellH;
    EXPECT_EQ(PixelAt(cells[i], x, y), whole[size_t(y0 + y) * size_t(wholeW) + size_t(x0 + x)]) << "piece " << i;
  }
}

// Draws `graph` and a picture made here of `pixels` (w x h, its own pixels as
// a load that decodes at once gives them) the same way, scaled and turned
// about their middles onto screens of screenW x screenH: the two screens must
// come out alike. Gives the picture made here.
inline int ExpectDrawnAsItsPixels(int graph, const std::vector<uint32_t>& pixels, int w, int h, int screenW,
                                   int screenH, double scale, double angle) {
  const int eager = MakeImage(w, h, [&](int x, int y) { return pixels[size_t(y) * size_t(w) + size_t(x)]; });
  const int a = MakeScreen(screenW, screenH, TRUE), b = MakeScreen(screenW, screenH, TRUE);
  for (int target : {a, b}) {
    SetDrawScreen(target);
    DrawRotaGraph2(screenW / 2, screenH / 2, w / 2, h / 2, scale, angle, target == a ? graph : eager, TRUE);
  }
  SetDrawScreen(DX_SCREEN_BACK);
  EXPECT_EQ(Pixels(a), Pixels(b));
  return eager;
}

// The test case's name for a table of files: the file name with '.' as '_'.
template <class ParamInfo>
std::string FileCaseName(const ParamInfo& info) {
  std::string n = info.param.file;
  for (char& ch : n)
    if (ch == '.') ch = '_';
  return n;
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

// A GraphTest run inside a data tree of its own: an empty system/pics folder
// under a scratch folder named for the test (ctest runs the tests of a suite
// side by side), the working folder while the test runs, removed after it.
class DataTreeTest : public GraphTest {
 protected:
  explicit DataTreeTest(std::string tag) : tag_(std::move(tag)) {}
  void SetUp() override {
    GraphTest::SetUp();
    root_ = TempPath(tag_ + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ + "/system/pics");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  void TearDown() override {
    GraphTest::TearDown();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(root_);
  }
  std::string tag_;
  std::string root_;
  std::filesystem::path old_;
};

}  // namespace graphtest
