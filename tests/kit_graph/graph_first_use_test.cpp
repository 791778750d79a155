// Pictures of the data tree decoded on first use: the same sizes, pieces and
// pixels as a picture decoded at its load; damaged files failing their load
// as a decode would have failed; a file that changes before its first draw,
// and data that passes every check at loading but does not inflate, left
// clear without the memory their headers claim; and pictures given back
// after loading, which come back the same unless something drew onto them.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/largest_allocation.h"
#include "common/png_chunks.h"
#include "graph_test_util.h"
#include "kit/graph_internal.h"

using namespace graphtest;

namespace {

std::vector<unsigned char> Bytes(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }
std::string Text(const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); }

// A 69-byte picture, every CRC right, whose header claims 16384 x 16384.
std::string HugeHeaderPicture() {
  return pngtest::kSignature + pngtest::HeaderChunk(16384, 16384) +
         pngtest::Chunk("IDAT", std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01\x00\x00", 12)) +
         pngtest::Chunk("IEND", "");
}

// The bytes of the picture's store: what holding its pixels costs.
size_t StoreBytes(int graph) {
  kit::gfx::View v;
  if (!kit::gfx::ImageView(graph, v)) return 0;
  return v.store->px.capacity() * sizeof(uint32_t);
}

// The lines a call writes to stderr.
template <class F>
std::vector<std::string> StderrLines(F&& f) {
  ::testing::internal::CaptureStderr();
  f();
  const std::string text = ::testing::internal::GetCapturedStderr();
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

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

// A file that a decode would refuse fails its load at once, as a missing one
// does, however it is loaded, and without allocating what its header claims.
TEST_F(FirstUseTest, DamagedFilesFailTheirLoadAtOnce) {
  const std::vector<unsigned char> good = ReadBytes(kPath);
  ASSERT_GT(good.size(), 60u);
  std::vector<unsigned char> huge = good;
  huge[16] = 0x7F;  // the header's width: far past any picture the kit takes
  const std::string png = Text(good);
  const std::size_t data = pngtest::FindChunk(png, "IDAT");
  ASSERT_NE(data, std::string::npos);
  std::string flipped = png;  // a byte of the image data, its CRC left as it was
  flipped[data + 8 + pngtest::ChunkLength(png, data) / 2] ^= char(0x5A);
  std::string headerCrc = png;
  headerCrc[8 + 4 + 4 + 13] ^= char(0x01);
  // A note chunk with a wrong CRC, which a decoder would pass over: the
  // game's files are whole, and one that is not is found at its load.
  const std::string note = pngtest::Chunk("tEXt", std::string("Comment\0made by hand", 20));
  std::string noteCrc = png.substr(0, data) + note + png.substr(data);
  noteCrc[data + note.size() - 1] ^= char(0x01);
  const std::string critical = png.substr(0, data) + pngtest::Chunk("ZZZZ", "x") + png.substr(data);
  const std::string noData = pngtest::kSignature + pngtest::HeaderChunk(12, 6) + pngtest::Chunk("IEND", "");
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
      {"header over the cap", Bytes(HugeHeaderPicture())},
      {"flipped image data", Bytes(flipped)},
      {"bad header CRC", Bytes(headerCrc)},
      {"bad note CRC", Bytes(noteCrc)},
      {"cut before the end chunk", Bytes(png.substr(0, png.size() - 12))},
      {"bytes after the end chunk", Bytes(png + "more")},
      {"unknown critical chunk", Bytes(critical)},
      {"no image data", Bytes(noData)},
  };
  for (const Case& c : cases) {
    WriteBytes("system/pics/bad.png", c.bytes);
    LargestAllocation largest;
    EXPECT_EQ(LoadGraph("system/pics/bad.png"), -1) << c.name;
    int pieces[2] = {0, 0};
    EXPECT_EQ(LoadDivGraph("system/pics/bad.png", 2, 2, 1, 2, 2, pieces), -1) << c.name;
    EXPECT_EQ(pieces[0], -1) << c.name;
    if (LargestAllocation::Available()) {
      EXPECT_LT(largest.Bytes(), std::size_t(1) << 20) << c.name;
    }
  }
  EXPECT_EQ(LoadGraph("system/pics/missing.png"), -1);
  // A pipe is no picture, and its load does not wait for a writer.
  ASSERT_EQ(::mkfifo("system/pics/pipe.png", 0600), 0);
  EXPECT_EQ(LoadGraph("system/pics/pipe.png"), -1);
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

// A file replaced after its load by one whose header claims a far larger
// picture, over the decoder's cap or within it (with bytes enough to pass for
// its rows): the first draw refuses the new header before anything is
// allocated, and the picture stays clear at its size, in no more memory than
// one row.
TEST_F(FirstUseTest, AnotherHeaderAfterLoadingIsNeverAllocated) {
  const std::string within = pngtest::kSignature + pngtest::HeaderChunk(8000, 8000) +
                             pngtest::Chunk("IDAT", std::string(300000, '\x55')) + pngtest::Chunk("IEND", "");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"16384 x 16384", HugeHeaderPicture()}, {"8000 x 8000", within}};
  for (const auto& c : cases) {
    const int g = LoadGraph(kPath);
    ASSERT_GT(g, 0);
    const std::vector<unsigned char> good = ReadBytes(kPath);
    WriteBytes(kPath, Bytes(c.bytes));
    std::vector<uint32_t> px;
    LargestAllocation largest;
    const std::vector<std::string> lines = StderrLines([&] { px = Pixels(g); });
    if (LargestAllocation::Available()) {
      EXPECT_LT(largest.Bytes(), std::size_t(1) << 20) << c.name;
    }
    EXPECT_EQ(px, std::vector<uint32_t>(72, 0u)) << c.name;
    EXPECT_LE(StoreBytes(g), 12 * sizeof(uint32_t)) << c.name;
    ASSERT_EQ(lines.size(), 1u) << c.name << ": one line for the picture";
    EXPECT_NE(lines[0].find("p.png"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("stays clear"), std::string::npos) << lines[0];
    WriteBytes(kPath, good);
  }
}

// Image data whose every CRC is right but which does not inflate passes its
// load; its first draw fails, and the large picture it claimed to be is left
// clear in one row's memory, draws nothing, and takes what is drawn into it.
TEST_F(FirstUseTest, DataThatDoesNotInflateLeavesASmallClearPicture) {
  std::string junk;
  uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    junk.push_back(char(seed >> 24));
  }
  const std::string png = pngtest::kSignature + pngtest::HeaderChunk(2000, 1500) +
                          pngtest::Chunk("IDAT", "\x78\x9c" + junk) + pngtest::Chunk("IEND", "");
  WriteBytes("system/pics/junk.png", Bytes(png));
  const int g = LoadGraph("system/pics/junk.png");
  ASSERT_GT(g, 0) << "every check made at loading passes";
  int w = 0, h = 0;
  ASSERT_EQ(GetGraphSize(g, &w, &h), 0);
  EXPECT_EQ(w, 2000);
  EXPECT_EQ(h, 1500);

  const int screen = MakeScreen(40, 30, TRUE);
  SetDrawScreen(screen);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, 40, 30, 0xFF204060u, TRUE);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255);
  const std::vector<std::string> lines = StderrLines([&] {
    DrawGraph(-5, -5, g, TRUE);
    DrawRotaGraph(20, 15, 0.5, 0.3, g, TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
  });
  ASSERT_EQ(lines.size(), 1u) << "one line for the picture";
  EXPECT_NE(lines[0].find("junk.png"), std::string::npos) << lines[0];
  EXPECT_EQ(Pixels(screen), std::vector<uint32_t>(40 * 30, 0xFF204060u)) << "a clear picture draws nothing";
  EXPECT_LE(StoreBytes(g), 2000 * sizeof(uint32_t));
  EXPECT_EQ(GetPixelARGB(g, 1999, 1499), 0u);
  const int piece = DerivationGraph(1990, 1490, 10, 10, g);
  EXPECT_EQ(Pixels(piece), std::vector<uint32_t>(100, 0u));

  // Drawn into, it becomes a picture of its own size like any other.
  SetDrawScreen(g);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(1998, 1497, 2000, 1500, 0xFF0000FFu, TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  EXPECT_EQ(GetPixelARGB(g, 1999, 1499), 0xFF0000FFu);
  EXPECT_EQ(GetPixelARGB(g, 1997, 1499), 0u);
  EXPECT_EQ(PixelAt(piece, 9, 9), 0xFF0000FFu);
  EXPECT_EQ(GetPixelARGB(g, 0, 0), 0u);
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
