// Image handles: the table of images, loading (at once or on the loader
// thread), cutting pictures into pieces, off-screen images, sizes, deleting,
// and reading pixels back.
//
// A handle names a view of a pixel store. Pieces of one picture share its
// store, and every view or pending draw command holds the store, so deleting a
// picture never pulls pixels from under a piece or a command.
//
// Asynchronous loads: the handle exists at once in the "pending" state with a
// job the loader thread decodes. The game thread attaches the result when it
// next looks at the handle (CheckHandleASyncLoad, a draw, a size query) in a
// later pass than the one that started the load (LoadPass); it never waits
// for the loader. Deleting a pending handle cancels its job.
//
// Decoding on first use: while the game asks for it, a PNG of the data tree
// ("system/...") is loaded by reading the file through once, checking it as
// a decode would (its header against the decoder's limits, every chunk's
// CRC, its end) and taking its size from its header; its store holds the
// file name and no pixels until something first needs them (a draw, a
// piece's pixels, reading them back), when it is decoded on the game thread.
// Sizes, pieces and failures at load are as they were; only pictures that
// are never drawn are never decoded. Once loading is over, the game may
// name the files it will draw next (KitDecodeAhead): helper threads decode
// them meanwhile (graph_decode_ahead.cpp), and the first draw takes the result.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "kit/graph.h"
#include "kit/graph_decode_ahead.h"
#include "kit/graph_internal.h"
#include "kit/internal.h"
#include "kit/text.h"

namespace kit {
namespace gfx {
namespace {

constexpr int kSlotBits = 16;
constexpr int kMaxGraphs = 1 << kSlotBits;  // slot 0 is never used

enum SlotState : int8_t { kReady = 0, kPending = 1, kFailed = -1 };

// One decode on the loader thread, shared by every piece that waits for it.
struct AsyncJob {
  std::string path;
  std::atomic<int> state{kPending};
  std::atomic<int> holders{0};  // pending handles still waiting; 0 = cancelled
  int needW = 0, needH = 0;     // LoadDivGraph: the picture must be this big, or every piece fails
  DecodeFit fit;                // SetPictureLoadFit when the load was asked for
  bool sizeReported = false;    // game thread only: one message for all the pieces
  StoreRef store;               // written before state turns kReady (release)
};
using JobRef = std::shared_ptr<AsyncJob>;

struct Slot {
  bool used = false;
  bool opaqueScreen = false;  // MakeScreen without alpha: clears to opaque black
  uint8_t gen = 0;
  SlotState state = kReady;
  View view;
  JobRef job;                              // while pending
  uint32_t pass = 0;                       // while pending: the pass its load started in
  int pieceX = 0, pieceY = 0, pieceW = 0, pieceH = 0;  // while pending; pieceW 0 = whole picture
};

std::vector<Slot> gSlots;        // kMaxGraphs entries once used
std::vector<int> gFreeSlots;     // free slot numbers, the lowest on top
std::vector<int> gPendingSlots;  // slots waiting for the loader
bool gDecodeOnFirstUse = false;  // KitSetDecodeOnFirstUse
// The last store loaded from each file to be decoded on first use, for
// KitDecodeAhead to find by name.
std::unordered_map<std::string, std::weak_ptr<PixelStore>> gDeferredStores;

// ---- Loader thread --------------------------------------------------------------
struct Loader {
  std::thread thread;
  std::mutex mu;
  std::condition_variable cv;
  std::deque<JobRef> queue;
  bool stop = false;
};
Loader gLoader;

void LoaderMain() {
  for (;;) {
    JobRef job;
    {
      std::unique_lock<std::mutex> lock(gLoader.mu);
      gLoader.cv.wait(lock, [] { return gLoader.stop || !gLoader.queue.empty(); });
      if (gLoader.stop) return;
      job = std::move(gLoader.queue.front());
      gLoader.queue.pop_front();
    }
    if (job->holders.load() == 0) continue;  // cancelled before it started
    ImageData img;
    std::string err;
    if (DecodeImageFile(job->path, img, &err, job->fit)) {
      auto store = std::make_shared<PixelStore>();
      store->w = img.w;
      store->h = img.h;
      store->px = std::move(img.px);
      job->store = std::move(store);
      job->state.store(kReady, std::memory_order_release);
    } else {
      if (job->holders.load() != 0 && SayLoadRefusal(job->path, err))
        std::fprintf(stderr, "kit: cannot load %s: %s\n", job->path.c_str(), err.c_str());
      job->state.store(kFailed, std::memory_order_release);
    }
  }
}

void Enqueue(const JobRef& job) {
  std::lock_guard<std::mutex> lock(gLoader.mu);
  if (!gLoader.thread.joinable()) {
    gLoader.stop = false;
    gLoader.thread = std::thread(LoaderMain);
  }
  gLoader.queue.push_back(job);
  gLoader.cv.notify_one();
}

void StopLoader() {
  {
    std::lock_guard<std::mutex> lock(gLoader.mu);
    gLoader.stop = true;
    gLoader.queue.clear();
  }
  gLoader.cv.notify_all();
  if (gLoader.thread.joinable()) gLoader.thread.join();
  gLoader.stop = false;
}

// ---- The table -------------------------------------------------------------------
void EnsureTable() {
  if (!gSlots.empty()) return;
  gSlots.resize(kMaxGraphs);
  gFreeSlots.reserve(kMaxGraphs);
  for (int i = kMaxGraphs - 1; i >= 1; --i) gFreeSlots.push_back(i);
}

int HandleOf(int slot) { return KitMakeHandle(KIT_HANDLE_GRAPH, int(gSlots[slot].gen) << kSlotBits | slot); }

// The slot of a live handle, or -1.
int SlotOf(int handle) {
  if (KitHandleKindOf(handle) != KIT_HANDLE_GRAPH || gSlots.empty()) return -1;
  int raw = KitHandleSlot(handle);
  int slot = raw & (kMaxGraphs - 1);
  int gen = raw >> kSlotBits;
  if (slot == 0 || !gSlots[slot].used || gSlots[slot].gen != gen) return -1;
  return slot;
}

int NewSlot() {
  EnsureTable();
  if (gFreeSlots.empty()) {
    std::fprintf(stderr, "kit: too many images (%d)\n", kMaxGraphs - 1);
    return -1;
  }
  int slot = gFreeSlots.back();
  gFreeSlots.pop_back();
  Slot& s = gSlots[slot];
  s.used = true;
  s.state = kReady;
  s.opaqueScreen = false;
  return slot;
}

void ReleaseJob(Slot& s) {
  if (s.job) {
    s.job->holders.fetch_sub(1);
    s.job.reset();
  }
}

void FreeSlot(int slot) {
  Slot& s = gSlots[slot];
  ReleaseJob(s);
  s.view = View{};
  s.used = false;
  s.gen = uint8_t(s.gen + 1);
  gFreeSlots.push_back(slot);
}

int NewImage(View view, bool opaqueScreen = false) {
  int slot = NewSlot();
  if (slot < 0) return -1;
  gSlots[slot].view = std::move(view);
  gSlots[slot].opaqueScreen = opaqueScreen;
  return HandleOf(slot);
}

// Attaches a finished asynchronous result to a pending slot.
void Poll(int slot) {
  Slot& s = gSlots[slot];
  if (s.state != kPending || LoadHeldBack(s.pass)) return;
  int st = s.job->state.load(std::memory_order_acquire);
  if (st == kPending) return;
  if (st == kReady) {
    const StoreRef& store = s.job->store;
    View v;
    v.store = store;
    if (s.pieceW == 0) {
      v.w = store->w;
      v.h = store->h;
    } else {
      v.x = s.pieceX;
      v.y = s.pieceY;
      v.w = s.pieceW;
      v.h = s.pieceH;
    }
    if (store->w >= s.job->needW && store->h >= s.job->needH && v.x + v.w <= store->w && v.y + v.h <= store->h) {
      s.view = std::move(v);
      s.state = kReady;
    } else {
      if (!s.job->sizeReported) std::fprintf(stderr, "kit: %s is too small for its pieces\n", s.job->path.c_str());
      s.job->sizeReported = true;
      s.state = kFailed;
    }
  } else {
    s.state = kFailed;
  }
  ReleaseJob(s);
}

void PollAllPending() {
  size_t keep = 0;
  for (int slot : gPendingSlots) {
    if (!gSlots[slot].used || gSlots[slot].state != kPending) continue;
    Poll(slot);
    if (gSlots[slot].state == kPending) gPendingSlots[keep++] = slot;
  }
  gPendingSlots.resize(keep);
}

std::string PathFromGame(const char* pathUtf8) {
  // The game spells folders with "\" as on Windows.
  std::string p = pathUtf8 ? pathUtf8 : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// SetPictureLoadFit: the box pictures loaded now are drawn into (0 x 0: any size).
DecodeFit gLoadFit;

bool LoadNow(const std::string& path, StoreRef& store) {
  ImageData img;
  std::string err;
  bool ok = false;
  if (!TakeReadAhead(path, img, err, ok)) ok = DecodeImageFile(path, img, &err, gLoadFit);
  ReadAheadAfter(path);
  if (!ok) {
    std::fprintf(stderr, "kit: cannot load %s: %s\n", path.c_str(), err.c_str());
    return false;
  }
  store = std::make_shared<PixelStore>();
  store->w = img.w;
  store->h = img.h;
  store->px = std::move(img.px);
  return true;
}

// A store for a PNG of the data tree whose pixels wait for their first use.
StoreRef DeferredStore(const std::string& path, int w, int h) {
  auto store = std::make_shared<PixelStore>();
  store->w = w;
  store->h = h;
  store->file = path;
  store->pending = true;
  gDeferredStores[path] = store;
  return store;
}

// A store from the file: deferred where it may be, else decoded now. A PNG of
// the data tree is read whole and checked first, and one that a decode would
// refuse fails its load here (missing, cut off, damaged, too large). Other
// files there, and a PNG larger than an image may hold (which the decoder
// shrinks), are decoded now.
bool LoadStore(const std::string& path, StoreRef& store) {
  if (DecodesOnFirstUse(path)) {
    int w = 0, h = 0;
    std::string err;
    switch (CheckPngFile(path, w, h, &err)) {
      case PngFileCheck::kDamaged:
        std::fprintf(stderr, "kit: cannot load %s: %s\n", path.c_str(), err.c_str());
        return false;
      case PngFileCheck::kWhole:
        if (w > kMaxImageSide || h > kMaxImageSide) break;
        store = DeferredStore(path, w, h);
        return true;
      case PngFileCheck::kNotPng:
        break;
    }
  }
  return LoadNow(path, store);
}

// A pending handle waiting for job; piece w 0 means the whole picture.
int NewPending(const JobRef& job, int x, int y, int w, int h) {
  int slot = NewSlot();
  if (slot < 0) return -1;
  Slot& s = gSlots[slot];
  s.state = kPending;
  s.job = job;
  s.pass = LoadPass();
  job->holders.fetch_add(1);
  s.pieceX = x;
  s.pieceY = y;
  s.pieceW = w;
  s.pieceH = h;
  gPendingSlots.push_back(slot);
  return HandleOf(slot);
}

}  // namespace

bool DecodesOnFirstUse(const std::string& path) {
  return gDecodeOnFirstUse && path.compare(0, 7, "system/") == 0 && !AsyncLoadEnabled();
}

void EnsurePixels(PixelStore& s) {
  if (!s.pending) return;
  s.pending = false;
  s.namedAhead = false;
  ImageData img;
  PixelSurvey survey;
  std::string err;
  bool ok = false;
  if (!TakeDecodedAhead(s.file, img, survey, err, ok)) ok = DecodePngOfSize(s.file, s.w, s.h, img, &err);
  if (ok && img.w == s.w && img.h == s.h) {
    // The file's own pixels, as every earlier decode of it gave them: the
    // stamp and what is known of the clear and opaque tiles stay true.
    s.px = std::move(img.px);
    s.decodedStamp = s.stamp;
    // Tiles a helper found in these pixels are the ones the first draw would
    // find; a picture drawn anew frame after frame is never searched.
    if (!s.tilesKnown && s.rewrites < 2 && !survey.tiles.empty()) {
      s.tiles = std::move(survey.tiles);
      s.rowColours = std::move(survey.rowColours);
      s.rects.clear();
      s.tilesKnown = true;
    }
    return;
  }
  if (err.empty()) err = "its size changed since it was loaded";
  std::fprintf(stderr, "kit: cannot decode %s: %s; the picture stays clear\n", s.file.c_str(), err.c_str());
  // Clear at its size, in one row's pixels: a picture of any size costs no more.
  s.px.assign(size_t(s.w), 0u);
  s.oneClearRow = true;
  StoreChanged(s);
}

// Pictures narrower than this are not looked at for rows of one colour: their
// rows are short enough to sample as they are.
constexpr int kMinBandedWidth = 16;

void SurveyPixels(const uint32_t* px, int w, int h, size_t stride, PixelSurvey& out) {
  const int tw = (w + kContentTile - 1) / kContentTile, th = (h + kContentTile - 1) / kContentTile;
  out.tiles.assign(size_t(tw) * size_t(th), kOpaqueTile);
  bool banded = w >= kMinBandedWidth;
  out.rowColours.clear();
  if (banded) out.rowColours.resize(size_t(h));
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = px + size_t(y) * stride;
    uint8_t* tileRow = out.tiles.data() + size_t(y / kContentTile) * size_t(tw);
    uint32_t differs = 0;
    for (int tx = 0; tx < tw; ++tx) {
      const int a = tx * kContentTile, b = std::min(w, a + kContentTile);
      uint32_t any = 0, all = ~0u;
      for (int x = a; x < b; ++x) {
        any |= row[x];
        all &= row[x];
        differs |= row[x] ^ row[0];
      }
      if (any) tileRow[tx] |= 1;
      if (all >> 24 != 255) tileRow[tx] &= uint8_t(~kOpaqueTile);
    }
    if (banded) {
      banded = differs == 0;
      out.rowColours[size_t(y)] = row[0];
    }
  }
  if (!banded) std::vector<uint32_t>().swap(out.rowColours);
}

StoreRef NewStore(int w, int h, uint32_t fill) {
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return nullptr;
  auto store = std::make_shared<PixelStore>();
  store->w = w;
  store->h = h;
  const size_t n = size_t(w) * size_t(h);
  // A large clear store is left as it came (zeroed) rather than written.
  if (fill == 0 && n * sizeof(uint32_t) >= kZeroedBufferBytes) store->px.resize(n);
  else store->px.assign(n, fill);
  return store;
}

namespace {

void FindContentTiles(PixelStore& s) {
  PixelSurvey survey;
  SurveyPixels(s.px.data(), s.w, s.h, RowStride(s), survey);
  s.tiles = std::move(survey.tiles);
  s.rowColours = std::move(survey.rowColours);
  s.rects.clear();
  s.tilesKnown = true;
}

// ContentBounds worked out from the tiles.
bool ContentOfTiles(const PixelStore& s, int x, int y, int w, int h, int& x0, int& y0, int& x1, int& y1) {
  const int tw = (s.w + kContentTile - 1) / kContentTile;
  const int ta = x / kContentTile, tb = (x + w - 1) / kContentTile;  // tile columns and rows of the rectangle
  const int ua = y / kContentTile, ub = (y + h - 1) / kContentTile;
  int left = tb, right = ta, top = -1, bottom = -1;
  for (int ty = ua; ty <= ub; ++ty) {
    const uint8_t* row = s.tiles.data() + size_t(ty) * size_t(tw);
    int a = ta;
    while (a <= tb && !row[a]) ++a;
    if (a > tb) continue;  // a clear row of tiles
    int b = tb;
    while (!row[b]) --b;
    if (top < 0) top = ty;
    bottom = ty;
    left = std::min(left, a);
    right = std::max(right, b);
  }
  if (top < 0) return false;
  x0 = std::max(0, left * kContentTile - x);
  x1 = std::min(w, (right + 1) * kContentTile - x);
  y0 = std::max(0, top * kContentTile - y);
  y1 = std::min(h, (bottom + 1) * kContentTile - y);
  return true;
}

// The largest rectangle of set cells in a grid of w x h (row-major), by area:
// the histogram of set cells above each row, each bar widened while its
// neighbours are at least as tall.
int LargestRectangle(const std::vector<uint8_t>& grid, int w, int h, int& rx0, int& ry0, int& rx1, int& ry1) {
  std::vector<int> height(size_t(w), 0), stack;
  stack.reserve(size_t(w) + 1);
  int best = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) height[size_t(x)] = grid[size_t(y) * size_t(w) + size_t(x)] ? height[size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      const int hx = x < w ? height[size_t(x)] : 0;
      while (!stack.empty() && height[size_t(stack.back())] >= hx) {
        const int top = height[size_t(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        if (top * (x - left) > best) {
          best = top * (x - left);
          rx0 = left;
          rx1 = x - 1;
          ry0 = y - top + 1;
          ry1 = y;
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

// What the tiles told about rectangle (x, y, w, h) of the store so far; the
// oldest rectangle is forgotten to make room past eight.
PixelStore::RectMemo& MemoOf(PixelStore& s, int x, int y, int w, int h) {
  for (PixelStore::RectMemo& m : s.rects)
    if (m.x == x && m.y == y && m.w == w && m.h == h) return m;
  if (s.rects.size() >= 8) s.rects.erase(s.rects.begin());
  PixelStore::RectMemo memo;
  memo.x = x, memo.y = y, memo.w = w, memo.h = h;
  return s.rects.emplace_back(memo);
}

// The opaque cores of the rectangle, found in the tiles.
int OpaqueCoresOfTiles(const PixelStore& s, int x, int y, int w, int h, OpaqueRect* out) {
  const int tw = (s.w + kContentTile - 1) / kContentTile;
  const int ta = x / kContentTile, tb = (x + w - 1) / kContentTile;
  const int ua = y / kContentTile, ub = (y + h - 1) / kContentTile;
  const int gw = tb - ta + 1, gh = ub - ua + 1;
  std::vector<uint8_t> grid(size_t(gw) * size_t(gh));
  for (int ty = ua; ty <= ub; ++ty)
    for (int tx = ta; tx <= tb; ++tx)
      grid[size_t(ty - ua) * size_t(gw) + size_t(tx - ta)] = s.tiles[size_t(ty) * size_t(tw) + size_t(tx)] & kOpaqueTile;
  int n = 0;
  for (; n < kMaxOpaqueRects; ++n) {
    int gx0 = 0, gy0 = 0, gx1 = -1, gy1 = -1;
    if (LargestRectangle(grid, gw, gh, gx0, gy0, gx1, gy1) == 0 || gx1 - gx0 < 1 || gy1 - gy0 < 1) break;
    for (int gy = gy0; gy <= gy1; ++gy) std::fill_n(grid.begin() + gy * gw + gx0, gx1 - gx0 + 1, uint8_t(0));
    // The tiles' texels inside the rectangle, in its own coordinates.
    OpaqueRect& r = out[n];
    r.x0 = std::max((ta + gx0) * kContentTile, x) - x;
    r.x1 = std::min((ta + gx1 + 1) * kContentTile, x + w) - 1 - x;
    r.y0 = std::max((ua + gy0) * kContentTile, y) - y;
    r.y1 = std::min((ua + gy1 + 1) * kContentTile, y + h) - 1 - y;
  }
  return n;
}

}  // namespace

int OpaqueCore(PixelStore& s, int x, int y, int w, int h, OpaqueRect* out) {
  if (w <= 0 || h <= 0) return 0;
  if (!s.tilesKnown) {
    if (s.rewrites >= 2) return 0;  // drawn anew frame after frame: not worth searching
    FindContentTiles(s);
  }
  PixelStore::RectMemo& m = MemoOf(s, x, y, w, h);
  if (m.cores < 0) m.cores = OpaqueCoresOfTiles(s, x, y, w, h, m.r);
  std::copy_n(m.r, m.cores, out);
  return m.cores;
}

bool ContentBounds(PixelStore& s, int x, int y, int w, int h, int& x0, int& y0, int& x1, int& y1) {
  if (!s.tilesKnown) {
    if (s.rewrites >= 2) {
      x0 = y0 = 0;
      x1 = w;
      y1 = h;
      return true;
    }
    FindContentTiles(s);
  }
  PixelStore::RectMemo& m = MemoOf(s, x, y, w, h);
  if (!m.contentKnown) {
    m.any = ContentOfTiles(s, x, y, w, h, m.x0, m.y0, m.x1, m.y1);
    m.contentKnown = true;
  }
  x0 = m.x0;
  y0 = m.y0;
  x1 = m.x1;
  y1 = m.y1;
  return m.any;
}

namespace {
// The view of a ready handle, its pixels possibly still waiting for their
// first decode (a movie's frame due now).
bool ReadyView(int graph, View& out) {
  if (KitHandleKindOf(graph) == KIT_HANDLE_MOVIE) return MovieView(graph, out);
  int slot = SlotOf(graph);
  if (slot < 0) return false;
  Poll(slot);
  const Slot& s = gSlots[slot];
  if (s.state != kReady || !s.view.store) return false;
  out = s.view;
  return true;
}
}  // namespace

bool ImageView(int graph, View& out) {
  if (!ReadyView(graph, out)) return false;
  EnsurePixels(*out.store);
  return true;
}

bool WritableImageView(int graph, View& out) {
  if (!ImageView(graph, out)) return false;
  PixelStore& s = *out.store;
  if (s.oneClearRow) {
    s.px.assign(size_t(s.w) * size_t(s.h), 0u);
    s.oneClearRow = false;
    StoreChanged(s);
  }
  return true;
}

bool ImageIsOpaqueScreen(int graph) {
  int slot = SlotOf(graph);
  return slot >= 0 && gSlots[slot].opaqueScreen;
}

void ShutdownImages() {
  gDecodeOnFirstUse = false;
  ShutdownMovies();
  StopLoader();
  StopReadAhead();
  StopDecodeAhead();
  gSlots.clear();
  gSlots.shrink_to_fit();
  gFreeSlots.clear();
  gPendingSlots.clear();
  gDeferredStores.clear();
}

}  // namespace gfx

using namespace gfx;

// ---- Kit-internal entry points -------------------------------------------------------
int CreateGraphFromImage(ImageData&& img) {
  if (img.w <= 0 || img.h <= 0 || img.w > kMaxImageSide || img.h > kMaxImageSide ||
      img.px.size() != size_t(img.w) * size_t(img.h))
    return -1;
  auto store = std::make_shared<PixelStore>();
  store->w = img.w;
  store->h = img.h;
  store->px = std::move(img.px);
  img = ImageData{};
  View v;
  v.store = std::move(store);
  v.w = v.store->w;
  v.h = v.store->h;
  return NewImage(std::move(v));
}

int GraphAsyncState(int handle) {
  int slot = SlotOf(handle);
  if (slot < 0) return -1;
  Poll(slot);
  switch (gSlots[slot].state) {
    case kPending: return TRUE;
    case kReady: return FALSE;
    default: return -1;
  }
}

int GraphAsyncPending() {
  PollAllPending();
  return int(gPendingSlots.size()) + MovieAsyncPending();
}

int GraphLoadsRunning() {
  PollAllPending();
  int n = 0;
  for (int slot : gPendingSlots) {
    const Slot& s = gSlots[slot];
    if (s.used && s.state == kPending && s.job->state.load(std::memory_order_acquire) == kPending) ++n;
  }
  return n + MoviesOpening();
}

bool StopGraphHelperThreads() {
  if (gfx::MovieThreadsAlive()) return false;
  gfx::StopLoader();
  gfx::StopReadAhead();
  gfx::StopDecodeAhead();
  gfx::StopRenderWorkers();
  return true;
}

}  // namespace kit

using namespace kit;
using namespace kit::gfx;

// ---- Loading -----------------------------------------------------------------------
int LoadGraph(const char* pathUtf8, int) {
  std::string path = PathFromGame(pathUtf8);
  if (path.empty()) return -1;
  if (IsMovieFileName(path)) return LoadMovie(path);
  if (AsyncLoadEnabled()) {
    EnsureTable();
    auto job = std::make_shared<AsyncJob>();
    job->path = path;
    job->fit = gLoadFit;
    int h = NewPending(job, 0, 0, 0, 0);
    if (h > 0) Enqueue(job);
    return h;
  }
  StoreRef store;
  if (!LoadStore(path, store)) return -1;
  View v;
  v.w = store->w;
  v.h = store->h;
  v.store = std::move(store);
  return NewImage(std::move(v));
}

int SetPictureLoadFit(int w, int h) {
  gLoadFit = w > 0 && h > 0 ? DecodeFit{w, h} : DecodeFit{};
  return 0;
}

int LoadGraph(const char16_t* path, int notUse3DFlag) {
  if (!path) return -1;
  return LoadGraph(KitUtf16To8(path).c_str(), notUse3DFlag);
}

int LoadDivGraph(const char* pathUtf8, int allNum, int xNum, int yNum, int w, int h, int* handles) {
  if (!handles || allNum <= 0) return -1;
  for (int i = 0; i < allNum; ++i) handles[i] = -1;
  std::string path = PathFromGame(pathUtf8);
  if (path.empty() || xNum <= 0 || yNum <= 0 || w <= 0 || h <= 0 || allNum > xNum * yNum || w > kMaxImageSide ||
      h > kMaxImageSide || xNum > kMaxImageSide || yNum > kMaxImageSide) {
    std::fprintf(stderr, "kit: LoadDivGraph %s: bad piece layout\n", path.c_str());
    return -1;
  }
  auto undo = [&](int made) {
    for (int i = 0; i < made; ++i) {
      DeleteGraph(handles[i]);
      handles[i] = -1;
    }
    return -1;
  };
  if (AsyncLoadEnabled()) {
    EnsureTable();
    auto job = std::make_shared<AsyncJob>();
    job->path = path;
    job->needW = (allNum < xNum ? allNum : xNum) * w;
    job->needH = (allNum + xNum - 1) / xNum * h;
    for (int i = 0; i < allNum; ++i) {
      handles[i] = NewPending(job, (i % xNum) * w, (i / xNum) * h, w, h);
      if (handles[i] < 0) return undo(i);
    }
    Enqueue(job);
    return 0;
  }
  StoreRef store;
  if (!LoadStore(path, store)) return -1;
  int rowsNeeded = (allNum + xNum - 1) / xNum;
  int colsNeeded = allNum < xNum ? allNum : xNum;
  if (store->w < colsNeeded * w || store->h < rowsNeeded * h) {
    std::fprintf(stderr, "kit: %s (%dx%d) is too small for %d pieces of %dx%d\n", path.c_str(), store->w, store->h,
                 allNum, w, h);
    return -1;
  }
  for (int i = 0; i < allNum; ++i) {
    View v;
    v.store = store;
    v.x = (i % xNum) * w;
    v.y = (i / xNum) * h;
    v.w = w;
    v.h = h;
    handles[i] = NewImage(std::move(v));
    if (handles[i] < 0) return undo(i);
  }
  return 0;
}

int LoadDivGraph(const char16_t* path, int allNum, int xNum, int yNum, int w, int h, int* handles) {
  if (!path) {
    if (handles)
      for (int i = 0; i < allNum; ++i) handles[i] = -1;
    return -1;
  }
  return LoadDivGraph(KitUtf16To8(path).c_str(), allNum, xNum, yNum, w, h, handles);
}

int DerivationGraph(int x, int y, int w, int h, int srcGraph) {
  // A piece of a picture shares its store: cutting it needs no pixels yet.
  View src;
  if (!ReadyView(srcGraph, src)) return -1;
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > src.w - w || y > src.h - h) return -1;
  View v = src;
  v.x += x;
  v.y += y;
  v.w = w;
  v.h = h;
  return NewImage(std::move(v), ImageIsOpaqueScreen(srcGraph));
}

void KitSetDecodeOnFirstUse(int on) { gDecodeOnFirstUse = on != 0; }

void KitDecodeAhead(const char* pathUtf8) {
  auto it = gDeferredStores.find(PathFromGame(pathUtf8));
  if (it == gDeferredStores.end()) return;
  if (const StoreRef store = it->second.lock()) DecodeStoreAhead(*store);
}

void KitDecodeGraphAhead(int graph) {
  const int slot = SlotOf(graph);
  if (slot < 0) return;
  const Slot& s = gSlots[slot];
  if (s.state != kReady || !s.view.store) return;
  PixelStore& store = *s.view.store;
  if (store.pending && !store.namedAhead) DecodeStoreAhead(store);
}

int KitForgetDecodedPictures() {
  if (gSlots.empty()) return 0;
  // Drawing still waiting to be done may read any picture: it is done first.
  FlushCurrent();
  int forgotten = 0;
  for (const Slot& s : gSlots) {
    if (!s.used || !s.view.store) continue;
    PixelStore& store = *s.view.store;
    if (store.file.empty() || store.pending || store.stamp != store.decodedStamp || store.straight) continue;
    // The picture drawing goes into keeps its pixels: the next draw writes them.
    if (TargetUsesStore(&store)) continue;
    store.px.Release();
    store.pending = true;
    store.namedAhead = false;
    ++forgotten;
  }
  return forgotten;
}

int MakeScreen(int w, int h, int useAlphaChannel) {
  StoreRef store = NewStore(w, h, useAlphaChannel ? 0u : 0xFF000000u);
  if (!store) return -1;
  View v;
  v.store = std::move(store);
  v.w = w;
  v.h = h;
  return NewImage(std::move(v), !useAlphaChannel);
}

int MakeGraph(int w, int h) {
  StoreRef store = NewStore(w, h, 0);
  if (!store) return -1;
  View v;
  v.store = std::move(store);
  v.w = w;
  v.h = h;
  return NewImage(std::move(v));
}

int DeleteGraph(int graph, int) {
  if (KitHandleKindOf(graph) == KIT_HANDLE_MOVIE) return DeleteMovie(graph);
  int slot = SlotOf(graph);
  if (slot < 0) return -1;
  if (GetDrawScreen() == graph) SetDrawScreen(DX_SCREEN_BACK);  // flushes its drawing first
  FreeSlot(slot);
  return 0;
}

int InitGraph() {
  ShutdownMovies();
  if (gSlots.empty()) return 0;
  SetDrawScreen(DX_SCREEN_BACK);
  for (int slot = 1; slot < kMaxGraphs; ++slot)
    if (gSlots[slot].used) FreeSlot(slot);
  gPendingSlots.clear();
  gDeferredStores.clear();
  return 0;
}

int GetGraphSize(int graph, int* w, int* h) {
  if (KitHandleKindOf(graph) == KIT_HANDLE_MOVIE) return MovieSize(graph, w, h);
  int slot = SlotOf(graph);
  if (slot < 0) return -1;
  Poll(slot);
  const Slot& s = gSlots[slot];
  if (s.state == kFailed) return -1;
  int iw = s.state == kPending ? 0 : s.view.w;
  int ih = s.state == kPending ? 0 : s.view.h;
  if (w) *w = iw;
  if (h) *h = ih;
  return 0;
}

// ---- Reading pixels back ---------------------------------------------------------------
unsigned int GetPixelARGB(int graph, int x, int y) {
  View v;
  if (!ImageView(graph, v) || x < 0 || y < 0 || x >= v.w || y >= v.h) return 0;
  if (TargetUsesStore(v.store.get())) FlushCurrent();
  uint32_t p = v.Row(y)[x];
  return v.store->straight ? p : Unpremultiply(p);
}

int SaveGraphToPNG(int graph, const char* pathUtf8) {
  View v;
  if (!ImageView(graph, v) || !pathUtf8) return -1;
  if (TargetUsesStore(v.store.get())) FlushCurrent();
  return SaveViewPng(v, 0, 0, v.w, v.h, pathUtf8, -1) ? 0 : -1;
}

int KitGetGraphPixels(int graph, unsigned int* out, int count) {
  View v;
  if (!ImageView(graph, v) || !out || count < 0) return -1;
  if (TargetUsesStore(v.store.get())) FlushCurrent();
  int n = 0;
  for (int y = 0; y < v.h && n < count; ++y)
    for (int x = 0; x < v.w && n < count; ++x) out[n++] = v.Row(y)[x];
  return n;
}
