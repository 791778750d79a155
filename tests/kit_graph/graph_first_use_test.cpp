// Pictures of the data tree decoded on first use: the same sizes, pieces and
// pixels as a picture decoded at its load; damaged files still failing their
// load; a file that changes before its first draw; and pictures given back
// after loading, which come back the same unless something drew onto them.
#include <filesystem>

#include "graph_test_util.h"

using namespace graphtest;

namespace {

// Every pixel different: a 12 x 6 picture with a clear margin and a soft edge.
uint32_t Texel(int x, int y) {
  if (x == 0 || y == 5) return 0;
  const uint32_t a = x == 11 ? 128 : 255;
  return Pma(a, uint32_t(x * 20), uint32_t(y * 40), uint32_t(x * y * 3));
}

class FirstUseTest : public DataTreeTest {
 protected:
  FirstUseTest() : DataTreeTest("first_use_") {}
  void SetUp() override {
    DataTreeTest::SetUp();
    WritePicture(kPath, 12, 6, Texel);
    KitSetDecodeOnFirstUse(TRUE);
  }
  void TearDown() override {
    KitSetDecodeOnFirstUse(FALSE);
    DataTreeTest::TearDown();
  }
  static constexpr const char* kPath = "system/pics/p.png";
};

TEST_F(FirstUseTest, SizesPiecesAndPixelsAreThoseOfADecodeAtLoad) {
  const std::vector<uint32_t> whole = DecodedAtOnce(kPath);
  KitReadAheadGraph(kPath);
  EXPECT_EQ(KitReadAheadNamedWaiting(), 0) << "a picture decoded on first use is not decoded ahead";

  const int g = LoadGraph(kPath);
  ASSERT_GT(g, 0);
  int w = 0, h = 0;
  ASSERT_EQ(GetGraphSize(g, &w, &h), 0);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 6);
  // A piece cut before the picture was ever drawn shares its pixels.
  const int piece = DerivationGraph(4, 1, 5, 3, g);
  ASSERT_GT(piece, 0);
  int pieces[6];
  ASSERT_EQ(LoadDivGraph(kPath, 6, 3, 2, 4, 3, pieces), 0);
  ASSERT_EQ(GetGraphSize(pieces[5], &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);

  EXPECT_EQ(Pixels(g), whole);
  ExpectPieceOf(piece, whole, 12, 4, 1, 5, 3);
  ExpectGridCellsOf(pieces, 6, 3, 4, 3, whole, 12, 3, 2);
  // Drawn, with its clear margin and soft edge, as the picture decoded at its load.
  ExpectDrawnAsItsPixels(g, whole, 12, 6, 20, 10, 1.3, 0.4);
}

// A file that cannot be a whole picture fails its load at once, as a
// missing one does, however it is loaded.
TEST_F(FirstUseTest, DamagedFilesFailTheirLoadAtOnce) {
  const std::vector<unsigned char> good = ReadBytes(kPath);
  ASSERT_GT(good.size(), 60u);
  std::vector<unsigned char> huge = good;
  huge[16] = 0x7F;  // the header's width: far past any picture the kit takes
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  const Case cases[] = {
      {"half", std::vector<unsigned char>(good.begin(), good.begin() + long(good.size() / 2))},
      {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 33)},
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}},
      {"huge", huge},
  };
  for (const Case& c : cases) {
    WriteBytes("system/pics/bad.png", c.bytes);
    EXPECT_EQ(LoadGraph("system/pics/bad.png"), -1) << c.name;
    int pieces[2] = {0, 0};
    EXPECT_EQ(LoadDivGraph("system/pics/bad.png", 2, 2, 1, 2, 2, pieces), -1) << c.name;
    EXPECT_EQ(pieces[0], -1) << c.name;
  }
  EXPECT_EQ(LoadGraph("system/pics/missing.png"), -1);
  int pieces[4];
  EXPECT_EQ(LoadDivGraph(kPath, 4, 4, 1, 4, 3, pieces), -1) << "a picture too narrow for its pieces";
  EXPECT_EQ(pieces[3], -1);
}

// The data tree does not change while the game runs, but a picture whose file
// is replaced or removed before its first draw must neither crash nor show
// pixels of another size: it stays clear at the size it was loaded with.
TEST_F(FirstUseTest, AFileReplacedBeforeItsFirstDrawLeavesItClear) {
  const int removed = LoadGraph(kPath);
  WritePicture("system/pics/q.png", 12, 6, Texel);
  const int resized = LoadGraph("system/pics/q.png");
  ASSERT_GT(removed, 0);
  ASSERT_GT(resized, 0);
  std::filesystem::remove(kPath);
  WritePicture("system/pics/q.png", 30, 30, [](int, int) { return 0xFFFFFFFFu; });
  for (int g : {removed, resized}) {
    int w = 0, h = 0;
    ASSERT_EQ(GetGraphSize(g, &w, &h), 0);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(Pixels(g), std::vector<uint32_t>(72, 0u));
  }
}

TEST_F(FirstUseTest, ForgottenPicturesComeBackTheSameAndDrawnOnesKeepTheirPixels) {
  const std::vector<uint32_t> whole = DecodedAtOnce(kPath);
  WritePicture("system/pics/canvas.png", 12, 6, Texel);
  const int kept = LoadGraph(kPath);
  const int never = LoadGraph(kPath);
  const int canvas = LoadGraph("system/pics/canvas.png");
  const int piece = DerivationGraph(1, 0, 4, 4, kept);
  ASSERT_GT(piece, 0);
  EXPECT_EQ(Pixels(kept), whole);
  // Something draws onto the canvas picture: its pixels are no longer the file's.
  const std::vector<uint32_t> drawn = DrawBoxInto(canvas, 0, 0, 3, 3);
  ASSERT_NE(drawn, whole);
  // A draw of the picture still waiting to be done when it is forgotten.
  const int target = MakeScreen(12, 6, TRUE);
  SetDrawScreen(target);
  DrawGraph(0, 0, kept, TRUE);
  // A picture chosen to draw into, with nothing drawn yet: its pixels are the file's.
  WritePicture("system/pics/next.png", 12, 6, Texel);
  const int next = LoadGraph("system/pics/next.png");
  ASSERT_EQ(Pixels(next), whole);
  SetDrawScreen(next);

  EXPECT_EQ(KitForgetDecodedPictures(), 1) << "only the picture still holding its file's pixels, and not drawn into";
  DrawBox(0, 0, 2, 2, 0xFF0000FFu, TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  std::vector<uint32_t> boxed = whole;
  for (size_t i : {0u, 1u, 12u, 13u}) boxed[i] = 0xFF0000FFu;
  EXPECT_EQ(Pixels(next), boxed);
  EXPECT_EQ(Pixels(target), whole);
  EXPECT_EQ(Pixels(canvas), drawn);
  EXPECT_EQ(PixelAt(piece, 2, 3), whole[3 * 12 + 3]);
  EXPECT_EQ(Pixels(kept), whole);
  EXPECT_EQ(Pixels(never), whole);
  EXPECT_EQ(KitForgetDecodedPictures(), 2) << "decoded again, pictures can be given back again";
}

}  // namespace
