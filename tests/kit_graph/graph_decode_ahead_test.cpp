// Pictures decoded ahead on helper threads once loading is over: the first
// draw gets the file's own pixels, for whole pictures and their pieces alike;
// pictures whose pixels are their own by now (drawn into, decoded already)
// are left alone; a file changed after it was read ahead is read again.
#include "kit/graph_decode_ahead.h"

#include <filesystem>

#include "graph_test_util.h"
#include "kit/graph_internal.h"

using namespace graphtest;

namespace {

uint32_t Texel(int x, int y) {
  if (x == 0 || y == 7) return 0;
  return Pma(x == 15 ? 100 : 255, uint32_t(x * 15), uint32_t(y * 30), uint32_t(x * y * 2));
}

uint32_t OtherTexel(int x, int y) { return Pma(255, uint32_t(255 - x * 15), 40, uint32_t(y * 30)); }

class DecodeAheadTest : public DataTreeTest {
 protected:
  DecodeAheadTest() : DataTreeTest("decode_ahead_") {}
  void SetUp() override {
    DataTreeTest::SetUp();
    for (const char* name : {"a", "b", "c", "d"}) WritePicture(Path(name), 16, 8, Texel);
    KitSetDecodeOnFirstUse(TRUE);
  }
  void TearDown() override {
    KitSetDecodeOnFirstUse(FALSE);
    DataTreeTest::TearDown();
  }
  static std::string Path(const char* name) { return std::string("system/pics/") + name + ".png"; }
};

TEST_F(DecodeAheadTest, TheFirstDrawGetsTheFilesPixelsForPicturesAndTheirPieces) {
  const std::vector<uint32_t> whole = DecodedAtOnce(Path("a"));
  const int a = LoadGraph(Path("a").c_str());
  const int piece = DerivationGraph(3, 2, 6, 4, a);
  int cut[8];
  ASSERT_EQ(LoadDivGraph(Path("b").c_str(), 8, 4, 2, 4, 4, cut), 0);
  const int c = LoadGraph(Path("c").c_str());
  ASSERT_GT(a, 0);
  ASSERT_GT(piece, 0);
  ASSERT_GT(c, 0);

  // Named in the game's spelling, twice, and among names nothing was loaded
  // from.
  KitDecodeAhead("system\\pics\\b.png");
  for (const char* name :
       {"system/pics/a.png", "system/pics/b.png", "system/pics/a.png", "system/pics/none.png", "elsewhere/a.png", ""}) {
    KitDecodeAhead(name);
  }
  KitDecodeAhead(nullptr);
  EXPECT_EQ(KitDecodeAheadWaiting(), 2) << "each loaded file once; c was never named";
  kit::gfx::WaitForDecodeAhead();

  // Drawn, as the picture decoded at its load draws.
  const int eager = ExpectDrawnAsItsPixels(a, whole, 16, 8, 24, 12, 1.2, 0.3);
  EXPECT_EQ(Pixels(a), whole);
  ExpectPieceOf(piece, whole, 16, 3, 2, 6, 4);
  ExpectGridCellsOf(cut, 8, 4, 4, 4, whole, 16, 1, 2);
  EXPECT_EQ(Pixels(c), whole);
  EXPECT_EQ(KitDecodeAheadWaiting(), 0) << "every result was taken by its first draw";

  // Given back after use and named again: decoded ahead again, the same pixels.
  EXPECT_EQ(KitForgetDecodedPictures(), 3);
  KitDecodeAhead("system/pics/a.png");
  EXPECT_EQ(KitDecodeAheadWaiting(), 1);
  EXPECT_EQ(Pixels(piece), Pixels(DerivationGraph(3, 2, 6, 4, eager)));
  EXPECT_EQ(Pixels(a), whole);
}

// Pixels a picture holds by now are its own: a result decoded ahead never
// replaces them, and a file changed since it was read ahead is read again.
TEST_F(DecodeAheadTest, PixelsOfTheirOwnStayAndChangedFilesAreReadAgain) {
  const std::vector<uint32_t> whole = DecodedAtOnce(Path("a"));
  const int drawnInto = LoadGraph(Path("a").c_str());
  const int decoded = LoadGraph(Path("b").c_str());
  const int changed = LoadGraph(Path("c").c_str());
  const int deleted = LoadGraph(Path("d").c_str());
  const std::vector<uint32_t> boxed = DrawBoxInto(drawnInto, 2, 2, 6, 6);
  ASSERT_NE(boxed, whole);
  ASSERT_EQ(Pixels(decoded), whole);
  DeleteGraph(deleted);

  for (const char* name : {"a", "b", "d"}) KitDecodeAhead(Path(name).c_str());
  EXPECT_EQ(KitDecodeAheadWaiting(), 0) << "nothing to decode: drawn into, decoded already, deleted";
  KitDecodeAhead(Path("c").c_str());
  EXPECT_EQ(KitDecodeAheadWaiting(), 1);
  // Replaced by another picture of the same size after the helper read it,
  // before the first draw.
  kit::gfx::WaitForDecodeAhead();
  std::filesystem::remove(Path("c"));
  WritePicture(Path("c"), 16, 8, OtherTexel);
  const std::vector<uint32_t> other = DecodedAtOnce(Path("c"));
  ASSERT_NE(other, whole);

  EXPECT_EQ(Pixels(changed), other);
  EXPECT_EQ(Pixels(drawnInto), boxed);
  EXPECT_EQ(Pixels(decoded), whole);
  EXPECT_EQ(KitDecodeAheadWaiting(), 0);
}

}  // namespace
