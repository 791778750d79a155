// Image handles and files: pieces that outlive their strip, LoadDivGraph
// order and failure, PNG round trips, JPEG and BMP reading, broken files, and
// asynchronous loading (ready, failed, cancelled).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "graph_test_util.h"

using namespace graphtest;

namespace {

std::string Fixture(const char* name) { return std::string(GORUMTALVI_FIXTURES) + "/graph/" + name; }

// A 3 x 2 grid of 4 x 3 cells, each cell one colour; saved as PNG.
uint32_t CellColor(int cell) { return Argb(255, uint32_t(cell * 40), uint32_t(255 - cell * 30), 9); }
std::string GridPng() {
  int img = MakeImage(12, 6, [](int x, int y) { return CellColor(x / 4 + (y / 3) * 3); });
  std::string path = TempPath("grid.png");
  EXPECT_EQ(SaveGraphToPNG(img, path.c_str()), 0);
  DeleteGraph(img);
  return path;
}

TEST_F(GraphTest, DerivedPiecesStayValidAfterTheStripIsDeleted) {
  int strip = MakeImage(8, 2, [](int x, int y) { return Argb(255, uint32_t(x * 30), uint32_t(y * 100), 0); });
  int pieces[4];
  for (int i = 0; i < 4; ++i) pieces[i] = DerivationGraph(i * 2, 0, 2, 2, strip);
  EXPECT_EQ(DerivationGraph(7, 0, 2, 2, strip), -1);  // reaches past the strip
  EXPECT_EQ(DerivationGraph(0, 0, 0, 2, strip), -1);
  EXPECT_EQ(DeleteGraph(strip), 0);
  EXPECT_EQ(GetGraphSize(strip, nullptr, nullptr), -1);
  for (int i = 0; i < 4; ++i) {
    int w = 0, h = 0;
    ASSERT_EQ(GetGraphSize(pieces[i], &w, &h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(PixelAt(pieces[i], 1, 1), Argb(255, uint32_t((i * 2 + 1) * 30), 100, 0));
  }
  // A piece of a piece, drawn after everything above it is gone.
  int sub = DerivationGraph(1, 0, 1, 2, pieces[3]);
  DeleteGraph(pieces[3]);
  int target = MakeScreen(1, 2, TRUE);
  SetDrawScreen(target);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawGraph(0, 0, sub, TRUE);
  EXPECT_EQ(PixelAt(target, 0, 0), Argb(255, 7 * 30, 0, 0));
}

TEST_F(GraphTest, ImagesDeletedWhileTheirDrawIsPendingStillDraw) {
  int target = MakeScreen(2, 1, TRUE);
  int img = MakeImage(2, 1, [](int, int) { return 0xFF123456u; });
  SetDrawScreen(target);
  DrawGraph(0, 0, img, TRUE);
  DeleteGraph(img);
  EXPECT_EQ(PixelAt(target, 1, 0), 0xFF123456u);
}

TEST_F(GraphTest, LoadDivGraphCutsLeftToRightThenTopToBottom) {
  std::string path = GridPng();
  int h[5];
  ASSERT_EQ(LoadDivGraph(path.c_str(), 5, 3, 2, 4, 3, h), 0);
  for (int i = 0; i < 5; ++i) {
    int w = 0, hh = 0;
    GetGraphSize(h[i], &w, &hh);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(hh, 3);
    EXPECT_EQ(PixelAt(h[i], 3, 2), CellColor(i)) << "piece " << i;
  }
}

TEST_F(GraphTest, LoadDivGraphFailureLeavesMinusOneEverywhere) {
  std::string path = GridPng();
  struct Case {
    const char* name;
    std::string path;
    int all, xn, yn, w, h;
  } cases[] = {
      {"picture too small", path, 6, 3, 2, 5, 3},
      {"more pieces than the grid", path, 7, 3, 2, 4, 3},
      {"missing file", TempPath("no_such.png"), 2, 2, 1, 4, 3},
      {"zero piece width", path, 2, 2, 1, 0, 3},
  };
  for (const Case& c : cases) {
    int h[8];
    for (int& v : h) v = 12345;
    EXPECT_EQ(LoadDivGraph(c.path.c_str(), c.all, c.xn, c.yn, c.w, c.h, h), -1) << c.name;
    for (int i = 0; i < c.all; ++i) EXPECT_EQ(h[i], -1) << c.name << " piece " << i;
  }
  EXPECT_EQ(LoadDivGraph(path.c_str(), 2, 2, 1, 4, 3, nullptr), -1);
}

TEST_F(GraphTest, PngRoundTripKeepsPremultipliedPixels) {
  int img = MakeImage(5, 3, [](int x, int y) { return Pma(uint32_t(x * 60 + y), uint32_t(200 - x * 10), uint32_t(y * 90), 77); });
  std::string path = TempPath("round_trip.png");
  ASSERT_EQ(SaveGraphToPNG(img, path.c_str()), 0);
  int back = LoadGraph(path.c_str());
  ASSERT_GT(back, 0);
  EXPECT_EQ(Pixels(back), Pixels(img));
  // On disk the alpha is straight.
  EXPECT_EQ(GetPixelARGB(back, 4, 2), GetPixelARGB(img, 4, 2));
}

TEST_F(GraphTest, SaveDrawScreenWritesARectangleOfTheTarget) {
  int target = MakeScreen(6, 4, TRUE);
  SetDrawScreen(target);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(2, 1, 4, 3, GetColor(10, 20, 30), TRUE);
  std::string path = TempPath("rect.png");
  ASSERT_EQ(SaveDrawScreenToPNG(2, 1, 5, 3, path.c_str()), 0);
  int img = LoadGraph(path.c_str());
  int w = 0, h = 0;
  GetGraphSize(img, &w, &h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(PixelAt(img, 0, 0), 0xFF0A141Eu);
  EXPECT_EQ(PixelAt(img, 2, 1), 0u);
  EXPECT_EQ(SaveDrawScreenToPNG(5, 5, 9, 9, path.c_str()), -1);  // nothing of the target in it
}

TEST_F(GraphTest, ReadsJpegAndBmp) {
  int jpg = LoadGraph(Fixture("two_tone.jpg").c_str());
  ASSERT_GT(jpg, 0);
  uint32_t left = PixelAt(jpg, 1, 4), right = PixelAt(jpg, 14, 4);
  EXPECT_EQ(left >> 24, 255u);
  EXPECT_NEAR(int(left >> 16 & 255), 200, 6);
  EXPECT_NEAR(int(right >> 8 & 255), 180, 6);

  // A 3 x 2 bottom-up 24-bit BMP, written byte by byte: rows padded to 4 bytes.
  std::vector<unsigned char> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                    40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const unsigned char bottom[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};  // blue, green, red
  const unsigned char top[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
  bmp.insert(bmp.end(), bottom, bottom + 12);
  bmp.insert(bmp.end(), top, top + 12);
  std::string path = TempPath("three.bmp");
  WriteBytes(path, bmp);
  int b = LoadGraph(path.c_str());
  ASSERT_GT(b, 0);
  EXPECT_EQ(PixelAt(b, 0, 1), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(b, 2, 1), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(b, 1, 0), 0xFF060504u);
  // The same file cut short.
  bmp.resize(bmp.size() - 5);
  WriteBytes(path, bmp);
  EXPECT_EQ(LoadGraph(path.c_str()), -1);
}

TEST_F(GraphTest, MissingTruncatedAndCorruptFilesGiveMinusOne) {
  std::string png = GridPng();
  std::vector<unsigned char> bytes = ReadBytes(png);
  ASSERT_GT(bytes.size(), 60u);
  std::vector<unsigned char> half(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
  std::vector<unsigned char> corrupt = bytes;
  for (size_t i = 40; i < corrupt.size(); i += 3) corrupt[i] ^= 0x5A;
  WriteBytes(TempPath("half.png"), half);
  WriteBytes(TempPath("corrupt.png"), corrupt);
  WriteBytes(TempPath("empty.png"), {});
  WriteBytes(TempPath("text.png"), {'h', 'e', 'l', 'l', 'o'});
  const std::string bad[] = {TempPath("half.png"),         TempPath("corrupt.png"),
                             TempPath("empty.png"),        TempPath("text.png"),
                             TempPath("missing.png"),      Fixture("two_tone_truncated.jpg"),
                             Fixture("two_tone_cut_scan.jpg"), TempPath("")};
  for (const std::string& p : bad) EXPECT_EQ(LoadGraph(p.c_str()), -1) << p;
  EXPECT_EQ(LoadGraph(static_cast<const char*>(nullptr)), -1);
  EXPECT_EQ(LoadGraph(u"/no/such/picture.png"), -1);
}

// Polls a handle the way the game does, once per frame, each frame ended as
// the game ends it, until it settles.
int WaitSettled(int handle) {
  for (int i = 0; i < 5000; ++i) {
    int st = CheckHandleASyncLoad(handle);
    if (st != TRUE) return st;
    ProcessMessage();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return TRUE;
}

TEST_F(GraphTest, AsyncLoadBecomesReadyOnThePollingThread) {
  std::string path = GridPng();
  SetUseASyncLoadFlag(TRUE);
  int img = LoadGraph(path.c_str());
  ASSERT_GT(img, 0);
  int w = -1, h = -1;
  EXPECT_EQ(GetGraphSize(img, &w, &h), 0);  // never blocks: 0 x 0 while pending (all of its first pass)
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  int pieces[6];
  ASSERT_EQ(LoadDivGraph(path.c_str(), 6, 3, 2, 4, 3, pieces), 0);
  EXPECT_EQ(WaitSettled(img), FALSE);
  EXPECT_EQ(GetGraphSize(img, &w, &h), 0);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(WaitSettled(pieces[i]), FALSE);
    EXPECT_EQ(PixelAt(pieces[i], 0, 0), CellColor(i));
  }
  EXPECT_EQ(kit::GraphAsyncPending(), 0);
}

TEST_F(GraphTest, AsyncLoadFailureAndCancel) {
  SetUseASyncLoadFlag(TRUE);
  int missing = LoadGraph(TempPath("absent.png").c_str());
  ASSERT_GT(missing, 0);
  EXPECT_EQ(WaitSettled(missing), -1);
  EXPECT_EQ(GetGraphSize(missing, nullptr, nullptr), -1);
  EXPECT_EQ(DrawGraph(0, 0, missing, TRUE), -1);

  int tooSmall[4];
  ASSERT_EQ(LoadDivGraph(GridPng().c_str(), 4, 4, 1, 4, 3, tooSmall), 0);
  for (int h : tooSmall) EXPECT_EQ(WaitSettled(h), -1);  // all pieces fail, as a direct load would

  std::string path = GridPng();
  int cancelled = LoadGraph(path.c_str());
  ASSERT_GT(cancelled, 0);
  EXPECT_EQ(DeleteGraph(cancelled), 0);
  EXPECT_EQ(CheckHandleASyncLoad(cancelled), -1);
  // A later load still works, and the dropped result never shows up under a new handle.
  int later = LoadGraph(path.c_str());
  EXPECT_EQ(WaitSettled(later), FALSE);
  for (int i = 0; i < 1000 && kit::GraphAsyncPending() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(kit::GraphAsyncPending(), 0);
}

// A tool that forks the running game (the play bot) first stops the kit's
// helper threads: the load in flight finishes, and afterwards loads work on
// both sides of the fork, each starting its own loader again.
TEST_F(GraphTest, HelperThreadsStopForAForkAndStartAgainOnBothSides) {
  const std::string path = GridPng();
  SetUseASyncLoadFlag(TRUE);
  const int inFlight = LoadGraph(path.c_str());
  ASSERT_GT(inFlight, 0);
  ASSERT_TRUE(KitStopHelperThreads());
  // Loaded, and still kept back until the pass that started it ends.
  EXPECT_EQ(CheckHandleASyncLoad(inFlight), TRUE);
  ProcessMessage();
  EXPECT_EQ(CheckHandleASyncLoad(inFlight), FALSE);
  EXPECT_EQ(kit::GraphAsyncPending(), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  const int again = LoadGraph(path.c_str());
  const bool loaded = again > 0 && WaitSettled(again) == FALSE && PixelAt(again, 0, 0) == PixelAt(inFlight, 0, 0);
  if (child == 0) _exit(loaded ? 0 : 1);
  EXPECT_TRUE(loaded);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's load never finished";
}

TEST_F(GraphTest, MakeScreenSizesAndLimits) {
  EXPECT_EQ(MakeScreen(0, 10, TRUE), -1);
  EXPECT_EQ(MakeScreen(10, -1, TRUE), -1);
  EXPECT_EQ(MakeScreen(100000, 10, TRUE), -1);
  int s = MakeScreen(3, 2, FALSE);
  EXPECT_EQ(PixelAt(s, 2, 1), 0xFF000000u);  // no alpha channel: opaque black
  EXPECT_EQ(SetDrawScreen(s), 0);
  EXPECT_EQ(GetDrawScreen(), s);
  DeleteGraph(s);
  EXPECT_EQ(GetDrawScreen(), DX_SCREEN_BACK);  // deleting the target falls back to the back screen
  EXPECT_EQ(SetDrawScreen(s), -1);
  EXPECT_EQ(DeleteGraph(s), -1);
}

// A new screen is clear (or opaque black) in every pixel, small or large, even
// when it takes the memory of a coloured picture deleted just before.
TEST_F(GraphTest, NewScreensStartClearOnReusedMemory) {
  struct Case { int w, h, alpha; };
  const Case cases[] = {{3, 2, TRUE}, {127, 129, TRUE}, {300, 200, TRUE}, {1024, 600, TRUE}, {300, 200, FALSE}};
  for (const Case& c : cases) {
    for (int round = 0; round < 3; ++round) {
      int old = MakeImage(c.w, c.h, [](int x, int y) { return Argb(200, uint32_t(x & 255), uint32_t(y & 255), 77); });
      DeleteGraph(old);
      int s = MakeScreen(c.w, c.h, c.alpha);
      ASSERT_GT(s, 0);
      std::vector<unsigned int> px(size_t(c.w) * size_t(c.h));
      ASSERT_EQ(KitGetGraphPixels(s, px.data(), int(px.size())), int(px.size()));
      const unsigned int want = c.alpha ? 0u : 0xFF000000u;
      size_t wrong = 0;
      for (unsigned int p : px) wrong += p != want;
      EXPECT_EQ(wrong, 0u) << c.w << " x " << c.h << " alpha " << c.alpha << " round " << round;
      DeleteGraph(s);
    }
  }
}

}  // namespace

// Pictures of the data tree are decoded ahead of their loads; a load still
// gives each file's own pixels, and a file that changed or went away after it
// was read ahead is read again.
class ReadAheadTest : public DataTreeTest {
 protected:
  ReadAheadTest() : DataTreeTest("readahead_") {}
  void SetUp() override {
    DataTreeTest::SetUp();
    // 0.png .. 11.png, each a flat picture of its own colour.
    for (int i = 0; i < 12; ++i) Write(i, Colour(i));
    KitSetReadAhead(TRUE);
  }
  void TearDown() override {
    KitSetReadAhead(FALSE);
    DataTreeTest::TearDown();
  }
  static uint32_t Colour(int i) { return Argb(255, uint32_t(10 * i), 200, uint32_t(255 - 10 * i)); }
  static std::string Name(int i) { return "system/pics/" + std::to_string(i) + ".png"; }
  void Write(int i, uint32_t colour) {
    WritePicture(Name(i), 6, 4, [&](int, int) { return colour; });
  }
  uint32_t LoadedColour(int i) {
    const int g = LoadGraph(Name(i).c_str());
    if (g <= 0) return 0;
    const uint32_t c = PixelAt(g, 3, 2);
    DeleteGraph(g);
    return c;
  }
};

TEST_F(ReadAheadTest, LoadsInAnyOrderGiveEachFileItsOwnPixels) {
  for (int i : {0, 1, 2, 9, 10, 11, 3, 8, 4, 5, 6, 7}) EXPECT_EQ(LoadedColour(i), Colour(i)) << i;
}

TEST_F(ReadAheadTest, AFileChangedOrRemovedAfterReadingAheadIsReadAgain) {
  EXPECT_EQ(LoadedColour(0), Colour(0));  // 1 .. 8 are read ahead now
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Write(2, Argb(255, 1, 2, 3));
  std::filesystem::remove(Name(3));
  std::ofstream(Name(4), std::ios::binary | std::ios::trunc) << "not a picture";
  EXPECT_EQ(LoadedColour(1), Colour(1));
  EXPECT_EQ(LoadedColour(2), Argb(255, 1, 2, 3));
  EXPECT_EQ(LoadGraph(Name(3).c_str()), -1);
  EXPECT_EQ(LoadGraph(Name(4).c_str()), -1);
  EXPECT_EQ(LoadedColour(5), Colour(5));
}

// Pictures the game names ahead come to its loads with their own pixels in any
// order and folder, also after read-ahead is turned off; a named file that
// changed or went away meanwhile is read again, and a named file never loaded
// costs nothing the game sees.
TEST_F(ReadAheadTest, NamedPicturesGiveTheirOwnPixelsInAnyOrder) {
  std::filesystem::create_directories("system/other");
  const int img = MakeImage(5, 5, [](int, int) { return Argb(255, 9, 99, 199); });
  ASSERT_EQ(SaveGraphToPNG(img, "system/other/x.png"), 0);
  DeleteGraph(img);
  for (int i : {7, 2, 11, 0}) KitReadAheadGraph(Name(i).c_str());
  KitReadAheadGraph("system\\other\\x.png");  // the game's spelling
  KitReadAheadGraph("system/pics/none.png");
  KitReadAheadGraph(Name(5).c_str());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Write(11, Argb(255, 4, 5, 6));
  std::filesystem::remove(Name(0));
  EXPECT_EQ(LoadedColour(2), Colour(2));
  EXPECT_EQ(LoadedColour(7), Colour(7));
  EXPECT_EQ(LoadedColour(11), Argb(255, 4, 5, 6));
  EXPECT_EQ(LoadGraph(Name(0).c_str()), -1);
  EXPECT_EQ(LoadGraph("system/pics/none.png"), -1);
  const int x = LoadGraph("system/other/x.png");
  ASSERT_GT(x, 0);
  EXPECT_EQ(PixelAt(x, 4, 4), Argb(255, 9, 99, 199));
  DeleteGraph(x);
  // Named, then read-ahead turned off before the load: still its own pixels.
  KitSetReadAhead(FALSE);
  EXPECT_EQ(LoadedColour(5), Colour(5));
  EXPECT_EQ(LoadedColour(6), Colour(6));
}
