// Pictures decoded ahead on helper threads once loading is over: the first
// draw gets the file's own pixels, for whole pictures and their pieces alike;
// pictures whose pixels are their own by now (drawn into, decoded already)
// are left alone; a file changed after it was read ahead is read again.
// Pictures named by handle are named once, with their tiles worked out on the
// helper; a background pool never waits for a file its helper has in hand.
#include "kit/graph_decode_ahead.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "kit/readahead_pool.h"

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
    // What is decoded ahead and how it is handed over, whatever else the machine is doing.
    kit::gfx::DecodeAheadWhateverTheCoresForTest(true);
  }
  void TearDown() override {
    kit::gfx::DecodeAheadWhateverTheCoresForTest(false);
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

// The game names by handle what it is about to draw, pass after pass: each
// picture is queued once (a piece names its whole picture), handles of nothing
// decodable are left alone, and the first draw finds the pixels and the clear
// and opaque tiles the helper worked out, just as it would have found them.
TEST_F(DecodeAheadTest, PicturesNamedByHandleAreQueuedOnceAndDrawnWithTheirTiles) {
  const std::vector<uint32_t> whole = DecodedAtOnce(Path("a"));
  const int a = LoadGraph(Path("a").c_str());
  const int piece = DerivationGraph(3, 2, 6, 4, LoadGraph(Path("b").c_str()));
  const int c = LoadGraph(Path("c").c_str());
  const int deleted = LoadGraph(Path("d").c_str());
  const int screen = MakeScreen(16, 8, TRUE);
  ASSERT_GT(a, 0);
  ASSERT_GT(piece, 0);
  ASSERT_GT(c, 0);
  DeleteGraph(deleted);

  for (int pass = 0; pass < 3; ++pass)
    for (int graph : {a, piece, deleted, screen, 0, -1}) KitDecodeGraphAhead(graph);
  EXPECT_EQ(KitDecodeAheadWaiting(), 2) << "a and b, each once; c was never named";
  kit::gfx::WaitForDecodeAhead();

  kit::gfx::PixelSurvey survey;
  kit::gfx::SurveyPixels(whole.data(), 16, 8, 16, survey);
  kit::gfx::View view;
  ASSERT_TRUE(kit::gfx::ImageView(a, view));
  EXPECT_TRUE(view.store->tilesKnown) << "found by the helper";
  EXPECT_EQ(view.store->tiles, survey.tiles);
  EXPECT_EQ(view.store->rowColours, survey.rowColours);
  EXPECT_EQ(Pixels(a), whole);
  ASSERT_TRUE(kit::gfx::ImageView(c, view));
  EXPECT_FALSE(view.store->tilesKnown) << "decoded by its draw: searched when a sprite first asks";
  EXPECT_EQ(Pixels(c), whole);
  EXPECT_EQ(Pixels(piece), Pixels(DerivationGraph(3, 2, 6, 4, a)));
  EXPECT_EQ(KitDecodeAheadWaiting(), 0);

  // Given back and named again: queued again.
  EXPECT_EQ(KitForgetDecodedPictures(), 3);
  KitDecodeGraphAhead(a);
  KitDecodeGraphAhead(a);
  EXPECT_EQ(KitDecodeAheadWaiting(), 1);
  EXPECT_EQ(Pixels(a), whole);
  DeleteGraph(screen);
}

// A background pool's helper runs only on idle cores, so whoever wants a file
// its helper has in hand waits for it only a while: a helper that finishes
// meanwhile hands it over; one held up longer lets it go, and what it files
// afterwards is not handed out. A plain pool waits as long as it takes.
struct HeldJob : kit::AheadJobBase {
  int result = 0;
};

struct HeldDecode {
  std::mutex mu;
  std::condition_variable cv;
  bool begun = false, release = false;
  void Run(HeldJob& job) {
    std::unique_lock<std::mutex> lock(mu);
    begun = true;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
    job.result = 7;
  }
  void AwaitBegun() {
    std::unique_lock<std::mutex> lock(mu);
    cv.wait(lock, [&] { return begun; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mu);
    release = true;
    cv.notify_all();
  }
};

TEST(ReadAheadPoolTest, ABackgroundPoolWaitsForAFileInHandOnlyAWhile) {
  enum Pool { kHeldUp, kFinishing, kPlain };
  for (Pool kind : {kHeldUp, kFinishing, kPlain}) {
    HeldDecode held;
    int filed = 0;
    kit::ReadAheadPool<HeldJob> pool([] { return true; }, [&](HeldJob& job) { held.Run(job); },
                                     [&](HeldJob&) { ++filed; });
    pool.background = kind != kPlain;
    pool.startOnlyOnIdleCores = false;
    pool.leaveWhenKeptWaiting = false;
    // Held up: a moment's wait runs out. Finishing: released while waited for, well within the wait.
    pool.backgroundWait = kind == kHeldUp ? std::chrono::milliseconds(1) : std::chrono::milliseconds(60000);
    const bool background = kind == kHeldUp;
    auto job = std::make_shared<HeldJob>();
    job->path = "/pictures/a.png";
    {
      std::lock_guard<std::mutex> lock(pool.mu);
      pool.Queue(job);
      pool.GrowTo(1);
    }
    held.AwaitBegun();
    if (background) {
      std::unique_lock<std::mutex> lock(pool.mu);
      EXPECT_EQ(pool.Claim(job->path, lock), nullptr) << "in hand: not waited for";
      EXPECT_EQ(pool.jobs.count(job->path), 0u) << "let go";
      lock.unlock();
      held.Release();
      pool.Stop();
      EXPECT_EQ(job->result, 7) << "the helper finished it all the same";
    } else {
      std::thread release([&] { held.Release(); });
      std::unique_lock<std::mutex> lock(pool.mu);
      const auto claimed = pool.Claim(job->path, lock);
      lock.unlock();
      release.join();
      ASSERT_EQ(claimed, job) << "waited for";
      EXPECT_EQ(claimed->result, 7);
      pool.Stop();
    }
    EXPECT_EQ(filed, 1) << (kind == kHeldUp ? "held up" : kind == kFinishing ? "finishing" : "plain");
  }
}

}  // namespace
