// What the image and drawing files share among themselves.
//
// graph_image.cpp    image handles, pixel stores, loading (also on the loader thread)
// graph_codec.cpp    PNG / JPEG / BMP decoding and PNG writing
// graph_target.cpp   draw target, draw state, command lists and their flush
// graph_bands.cpp    the worker threads that execute a command list band by band
// graph_raster.cpp   the renderer: executes one command on one band of rows
// graph_draw.cpp     image drawing calls (transforms into commands)
// graph_shapes.cpp   primitives (geometry into commands)
// graph_filter.cpp   GraphFilter, GraphFilterBlt, GraphBlend
//
// The renderer sees only Target, Command and ExecuteBand below; everything
// above it speaks in those terms, so another drawing back end would replace
// graph_raster.cpp and graph_bands.cpp alone.
//
// Everything here runs on the game thread except the band workers (which only
// read commands and write their own rows) and the image decoder.
#pragma once
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/internal.h"

namespace kit::gfx {

// A number no other picture contents ever had: every store gets one when it is
// made and a new one whenever its pixels change, so two equal stamps mean the
// same pixels. Any thread may make stores.
inline std::atomic<uint64_t> gLastStoreStamp{0};
inline uint64_t NewStoreStamp() { return gLastStoreStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

// The pixels of one picture: a buffer of its own, or, for the back screen
// alone, memory the window lends it (the window surface's pixels, same size
// and rows), drawn into in place of the own buffer so that showing the frame
// copies nothing. The own buffer stays allocated while the pixels are away,
// and gets them back (MoveHome) before the lender takes its memory back.
// Whatever gives the store new pixels (assign, resize, a decoded picture)
// puts them in the own buffer.
class StorePixels {
 public:
  StorePixels() = default;
  StorePixels(const StorePixels&) = delete;
  StorePixels& operator=(const StorePixels&) = delete;
  StorePixels& operator=(PixelVector&& v) {
    own_ = std::move(v);
    at_ = own_.data();
    return *this;
  }
  uint32_t* data() { return at_; }
  const uint32_t* data() const { return at_; }
  size_t size() const { return own_.size(); }
  size_t capacity() const { return own_.capacity(); }
  void assign(size_t n, uint32_t v) {
    own_.assign(n, v);
    at_ = own_.data();
  }
  void resize(size_t n) {
    MoveHome();
    own_.resize(n);
    at_ = own_.data();
  }
  // Gives the buffer back to the system (a picture that waits to be decoded again).
  void Release() {
    PixelVector().swap(own_);
    at_ = own_.data();
  }
  // Copies the pixels to memory (size() of them) and draws there from now on.
  void MoveInto(uint32_t* memory) {
    if (memory == at_) return;
    std::memcpy(memory, at_, own_.size() * sizeof(uint32_t));
    at_ = memory;
  }
  // Copies the pixels back into the own buffer, where they are drawn from now on.
  void MoveHome() {
    if (at_ == own_.data()) return;
    std::memcpy(own_.data(), at_, own_.size() * sizeof(uint32_t));
    at_ = own_.data();
  }
  bool At(const uint32_t* memory) const { return at_ == memory; }

 private:
  PixelVector own_;
  uint32_t* at_ = nullptr;
};

// Premultiplied ARGB32 pixels of one picture. Views (DerivationGraph pieces,
// the loaded picture of LoadDivGraph) share one store; pending commands hold
// it too, so a store lives as long as anything can still read it.
struct PixelStore {
  int w = 0, h = 0;
  StorePixels px;  // w * h, stride w (RowStride)
  // Set by GraphFilter INTERP_ALPHA, cleared by PREMUL_ALPHA: the pixels hold
  // straight colours for a while (the game does that around saving photos).
  bool straight = false;
  // Which tiles of kContentTile x kContentTile texels hold a texel that is not
  // clear (row-major, rounded up): worked out the first time a sprite drawn from
  // the store asks (ContentBounds), forgotten by everything that writes the pixels.
  // Bit 0 of a tile: some texel is not clear; bit 1 (kOpaqueTile): every texel is opaque.
  std::vector<uint8_t> tiles;
  bool tilesKnown = false;
  // Found with the tiles: a picture whose every row is one colour (a sky's
  // gradient) keeps those colours here, one a row, and is sampled from them
  // alone; empty for any other picture.
  std::vector<uint32_t> rowColours;
  // The content (ContentBounds) and the opaque cores (OpaqueCore) of the
  // rectangles last asked about, kept while the tiles are: a picture drawn
  // every frame asks the same each time.
  struct RectMemo;
  std::vector<RectMemo> rects;
  // Times the tiles were forgotten: a picture drawn anew frame after frame is not
  // worth searching, and counts as having no clear margin.
  uint8_t rewrites = 0;
  uint64_t stamp = NewStoreStamp();
  // A picture of the data tree decoded on first use: its file (w and h come
  // from its header), and whether px still waits for its pixels. Every reader
  // of the pixels goes through ImageView, which decodes them (EnsurePixels).
  // While stamp is still decodedStamp the pixels are the file's own, and may
  // be given back and decoded again later.
  std::string file;
  bool pending = false;
  uint64_t decodedStamp = 0;
  // Named to the helpers that decode ahead (DecodeStoreAhead) since it last
  // had to wait for its pixels: it is not named again before its next decode.
  bool namedAhead = false;
  // Such a picture whose first decode failed is clear: px then holds a single
  // clear row that every row of the picture reads (a stride of 0), however
  // large the picture. Whatever writes into it first unfolds it to w * h
  // (WritableImageView).
  bool oneClearRow = false;
};
using StoreRef = std::shared_ptr<PixelStore>;
// The distance in pixels from one row of a store's pixels to the next.
inline size_t RowStride(const PixelStore& s) { return s.oneClearRow ? 0 : size_t(s.w); }

// Decodes a pending store's file into its pixels (game thread). A file that
// has changed since it was loaded into one that no longer decodes, or to
// another size, and data that passed its checks at loading but does not
// inflate, leave the picture clear at its size (one clear row), with a
// message; the decoder is never asked for more than the store's own size.
void EnsurePixels(PixelStore& s);
// True when a load of path now would be decoded on its first use (graph_image.cpp).
bool DecodesOnFirstUse(const std::string& path);

// ---- Picture headers (graph_header.cpp) ---------------------------------------------
// What every decoder holds a picture to: the game's own pictures are at most
// 2000 x 2500, a user's photo may reach 120 megapixels (a phone's 8660 x 5773
// is 50) or 32,768 pixels a side (a panorama). A header claiming more is
// refused before anything is allocated, so a few damaged bytes cannot ask for
// gigabytes. A file past the picture cap (kKitMaxPictureFileBytes, kit/file.h)
// is not read.
constexpr long long kMaxPicturePixels = 120LL * 1000 * 1000;
constexpr long long kMaxPictureSide = 32768;
// The size check every decoder makes from its header, with the reason when it fails.
bool PictureSizeOk(long long w, long long h, const char* format, std::string* err);
// A PNG's header chunk.
struct PngHeader {
  uint32_t w = 0, h = 0;
  int depth = 0, colorType = 0, compression = 0, filter = 0, interlace = 0;
};
PngHeader ParsePngHeader(const unsigned char* ihdr);  // the chunk's 13 bytes
// The header within the limits above, of a kind the decoder reads, and whose
// rows a file of fileBytes could hold at all.
bool PngHeaderOk(const PngHeader& header, long long fileBytes, std::string* err);
// Reads a PNG file whole and checks it as the game's pictures decoded on first
// use are loaded: kWhole with the header's size when the header passes
// PngHeaderOk, every chunk's CRC matches, the chunks the decoder needs come
// in their order and the end chunk closes the file; kNotPng when the file does
// not begin as a PNG; kDamaged with the reason otherwise (also for a missing
// or unreadable file, or one that is not a plain file).
enum class PngFileCheck { kWhole, kNotPng, kDamaged };
PngFileCheck CheckPngFile(const std::string& path, int& w, int& h, std::string* err);

// Texels [x0, x1] x [y0, y1] (inclusive) of a drawn rectangle, every one opaque.
struct OpaqueRect {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
constexpr int kMaxOpaqueRects = 3;
struct PixelStore::RectMemo {
  int x, y, w, h;
  bool contentKnown = false;
  bool any = false;            // some texel of the rectangle is not clear
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // where, when so
  int cores = -1;              // how many opaque cores, -1 before anyone asked
  OpaqueRect r[kMaxOpaqueRects];
};

StoreRef NewStore(int w, int h, uint32_t fill);  // null when the size is out of range

// Sprites skip the clear margins of their pictures: ContentBounds gives the part
// of rectangle (x, y, w, h) of the store outside which every texel is clear, in
// the rectangle's own coordinates, rounded out to whole tiles; false when the
// whole rectangle is clear. Whoever writes a store's pixels after making it
// calls StoreChanged. Game thread only.
constexpr int kContentTile = 8;
// What a picture's first draw looks for in its pixels: the clear and opaque
// tiles, as PixelStore::tiles holds them, and each row's colour where every
// row is one colour (else none), as PixelStore::rowColours. Any thread.
struct PixelSurvey {
  std::vector<uint8_t> tiles;
  std::vector<uint32_t> rowColours;
};
void SurveyPixels(const uint32_t* px, int w, int h, size_t stride, PixelSurvey& out);  // stride in pixels
bool ContentBounds(PixelStore& s, int x, int y, int w, int h, int& x0, int& y0, int& x1, int& y1);
constexpr uint8_t kOpaqueTile = 2;
// Up to kMaxOpaqueRects disjoint rectangles of rectangle (x, y, w, h) of the store,
// in its own coordinates, where every texel is opaque (whole tiles, largest
// first, none narrower or lower than two tiles): a sprite drawn over with such a
// texel block under every sample hides what lies beneath. Game thread only.
int OpaqueCore(PixelStore& s, int x, int y, int w, int h, OpaqueRect* out);
inline void StoreChanged(PixelStore& s) {
  if (s.tilesKnown && s.rewrites < 255) ++s.rewrites;
  s.tilesKnown = false;
  s.stamp = NewStoreStamp();
}

// Reading ahead in the data tree (graph_readahead.cpp). TakeReadAhead gives the
// result of a picture read ahead (true, with ok and err as the decoder said),
// or false when the caller must decode it itself. ReadAheadAfter starts the
// pictures that follow path in its folder; ReadAheadNamed starts path itself.
// StopReadAhead ends the helpers.
bool TakeReadAhead(const std::string& path, ImageData& img, std::string& err, bool& ok);
void ReadAheadAfter(const std::string& path);
void ReadAheadNamed(const std::string& path);  // the game will load path soon
void StopReadAhead();
// Decoding ahead after loading (graph_decode_ahead.cpp). DecodeStoreAhead
// queues the file of a store still waiting for its first decode (game
// thread); TakeDecodedAhead gives its result to the first decode of that file
// (true, with ok and err as the decoder said), or false when the caller must
// decode it itself (also while a helper still has the file in hand).
// WaitForDecodeAhead returns once the helpers have decoded every file named
// (or may begin no more while the held pixels are at their bound).
// StopDecodeAhead ends the helpers and drops every result.
void DecodeStoreAhead(PixelStore& s);
// A helper also works out the clear and opaque tiles of what it decoded, so the
// first draw does not search the pixels itself: tiles come back with the
// pixels, or empty.
bool TakeDecodedAhead(const std::string& file, ImageData& img, PixelSurvey& survey, std::string& err, bool& ok);
void WaitForDecodeAhead();
void StopDecodeAhead();
// For tests of the decoding ahead itself: helpers start and stay whether or
// not the machine leaves a core idle.
void DecodeAheadWhateverTheCoresForTest(bool whatever);
// The cores this process may run on (graph_bands.cpp): a container or a
// pinned launch may hand it fewer than the machine has.
int UsableCores();
constexpr int kMaxImageSide = 16384;

// A rectangle of a store.
struct View {
  StoreRef store;
  int x = 0, y = 0, w = 0, h = 0;
  uint32_t* Row(int row) const { return store->px.data() + size_t(y + row) * RowStride(*store) + size_t(x); }
};

// ---- Images (graph_image.cpp) ----------------------------------------------------
// The view of a ready image; false for a bad, deleted, pending or failed handle.
// Polls a pending asynchronous handle first (never blocks).
bool ImageView(int graph, View& out);
// The same for writing into the image's pixels: a picture left clear by a
// failed first decode gets its own pixels first.
bool WritableImageView(int graph, View& out);
bool ImageIsOpaqueScreen(int graph);  // MakeScreen without alpha (or a piece of one): clears to opaque black
void ShutdownImages();

// ---- Movies (graph_movie.cpp) ---------------------------------------------------------
// Movie handles (KIT_HANDLE_MOVIE) stand for their current frame wherever an image is drawn.
bool IsMovieFileName(const std::string& path);  // by extension, as LoadGraph tells movies apart
int LoadMovie(const std::string& path);         // asynchronous when the kit's flag is on; -1 on failure
bool MovieView(int handle, View& out);          // the frame due now; false before the first one
int MovieSize(int handle, int* w, int* h);      // 0 x 0 while opening, -1 for a failed or bad handle
int DeleteMovie(int handle);
void ShutdownMovies();
// True while any movie (or a deleted one's worker) still has a decoder thread.
bool MovieThreadsAlive();
// Ends the render band workers (they start again with the next flush).
void StopRenderWorkers();

// ---- Files (graph_codec.cpp) ---------------------------------------------------------
// Decodes the PNG a picture of w x h was loaded from. A file that no longer
// begins as a PNG of that size is refused from its header, so whatever it
// claims now is never allocated.
bool DecodePngOfSize(const std::string& path, int w, int h, ImageData& out, std::string* err);
// Writes rectangle [x0, x1) x [y0, y1) of a view as a straight-alpha PNG
// (un-premultiplied unless the store holds straight colours already).
bool SaveViewPng(const View& v, int x0, int y0, int x1, int y1, const std::string& path, int compressionLevel);
// The same through a unique temporary file in the target's folder that gets the
// name only if no file has it: 0 saved, 1 the name is taken (nothing written),
// -1 failed with the reason. opaque makes every pixel's alpha 255.
int SaveViewPngNoReplace(const View& v, int x0, int y0, int x1, int y1, const std::string& path, bool opaque,
                         std::string* reason);

// ---- Draw state and targets (graph_target.cpp) -------------------------------------
enum class Blend : uint8_t { Copy, Over, Add, Sub };

// How a command's source colours meet the target. factor[] multiplies the
// source per channel (B, G, R, A order, as in memory) before blending: global
// alpha for all four, SetDrawBright on top for the colour channels.
struct Paint {
  Blend blend = Blend::Over;
  bool bilinear = true;
  bool identity = true;  // every factor is 255
  uint8_t factor[4] = {255, 255, 255, 255};
};

struct ClipRect { int x0 = 0, y0 = 0, x1 = 0, y1 = 0; };  // x1, y1 exclusive

// One edge of a shape's outline, in target pixels (y down).
struct Edge { float x0, y0, x1, y1; };

enum class CmdKind : uint8_t { Fill, Blit, Sprite, Shape };

struct Command {
  CmdKind kind = CmdKind::Fill;
  Paint paint;
  ClipRect box;            // the rows and columns the command may touch (already clipped)
  uint32_t color = 0;      // Fill, Shape: premultiplied colour before the paint factors
  // Blit and Sprite: the source.
  StoreRef src;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  int blitDx = 0, blitDy = 0;  // Blit: target = source + (dx, dy), one to one
  // Sprite: target pixel centre (X, Y) samples the source at
  // u = m[0] X + m[1] Y + m[2], v = m[3] X + m[4] Y + m[5] (source pixels).
  double m[6] = {};
  float poly[8] = {};      // Sprite: convex outline in the target, 3 or 4 corners
  int polyN = 0;
  // Blit and Sprite drawn Over at full alpha: opaque blocks of the source, in the
  // source rectangle's texels (every pixel that samples only them is opaque).
  int opaqueN = 0;
  OpaqueRect opaque[kMaxOpaqueRects];
  // Shape: edges [edgeFirst, edgeFirst + edgeCount) of the list's edge store.
  uint32_t edgeFirst = 0, edgeCount = 0;
  bool antialias = false;
};

// A target's pending drawing.
struct CommandList {
  std::vector<Command> cmds;
  std::vector<Edge> edges;
};

// The pixels a list is drawn into.
struct Target {
  View view;
};

// Records a command for the current target (flushing first when the list is full).
void Record(Command&& cmd);
std::vector<Edge>& RecordEdges();      // the current list's edge store, to append a shape's edges to
const ClipRect& CurrentClip();         // clip of the current target, in its pixels
const Paint& CurrentPaint(bool forImage);
// Reports a rotated image draw to the test recorder, when one is set.
void RecordRotatedDraw(int graph, double x, double y, double cx, double cy, double sx, double sy, double angle,
                       int reverseX);
bool TargetUsesStore(const PixelStore* store);  // the current target draws into store
void FlushCurrent();                   // executes the current target's pending commands
void ShutdownTargets();

// ---- Band workers (graph_bands.cpp) -------------------------------------------------
// Runs job(band) for band = 0 .. bands-1 on the workers and the calling thread;
// returns when all are done.
void RunBands(int bands, void (*job)(int band, void* ctx), void* ctx);
int BandThreads();                     // threads that run bands (the caller included)
void SetBandThreads(int n);            // 1..8; stops the old workers
void ShutdownBands();

// ---- Renderer (graph_raster.cpp) ---------------------------------------------------
// Executes cmd on rows [y0, y1) of the target. Each pixel's result depends only on
// the command and the pixel, never on the band, so any banding gives the same picture.
void ExecuteBand(const Target& target, const CommandList& list, int y0, int y1);
// Whether a band leaves out the pixels a later command of its list sets whatever
// lay under them (on unless switched off, to compare the pictures drawn both ways).
inline std::atomic<bool> gHideCovered{true};
// Whether blits and turned sprites that blend leave out stretches of clear texels
// (on unless switched off, to compare the pictures drawn both ways).
inline std::atomic<bool> gSkipClear{true};

// ---- Row kernels (graph_raster.cpp: SSE2, graph_raster_avx2.cpp: AVX2) --------------
// The renderer's inner loops. Every set computes exactly the same integers: AVX2
// runs where the processor has it, SSE2 is the fallback and the reference.
struct SourceRows {
  const uint32_t* base;  // texel (0, 0) of the drawn rectangle
  size_t stride;
  int maxX, maxY;        // the last column and row
  // A turned row crosses the picture's lines instead of running along them, so
  // nothing fetches the lines it needs before it asks for them. The turned
  // kernels fetch ahead the lines of the row a few target rows further down:
  // ahead is the step in texels from a sample to that row's sample (0: none).
  // It only moves lines into the cache, never changes a pixel.
  int64_t ahead = 0;
  const uint32_t* Row(int y) const { return base + size_t(y) * stride; }
};
// The address of texel base + offset for a prefetch: any offset, also one off the picture.
inline const char* TexelAddress(const uint32_t* base, int64_t offset) {
  return reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(base) + uintptr_t(offset) * 4);
}
// The bilinear formula, one sample at 16.16 fixed point (measured from texel
// centres), clamped at the edges: what every sampler below must give.
uint32_t SampleClamped(const SourceRows& s, int64_t fu, int64_t fv);
struct RowKernels {
  const char* name;
  // Blends n premultiplied source pixels into dst under the paint.
  void (*blendRow)(uint32_t* dst, const uint32_t* src, int n, const Paint& p);
  // A row of a turned or scaled sprite: dst[i] blended with SampleClamped(s, fu + i du, fv + i dv).
  void (*drawTurned)(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n, uint32_t* dst,
                     const Paint& p);
  // A row of a sprite moved by a fraction of a pixel: dst[i] blended with SampleClamped(s, fu + i * 65536, fv).
  void (*drawShifted)(const SourceRows& s, int64_t fu, int64_t fv, int n, uint32_t* dst, const Paint& p);
  // The samples of a row of a picture whose every row is one colour, colours[0 .. last]:
  // out[i] = SampleClamped at v = fv + i dv, which only the rows' colours decide.
  void (*sampleBands)(const uint32_t* colours, int last, int64_t fv, int64_t dv, int n, uint32_t* out);
};
// The reference of sampleBands, for the rows whose coordinates outgrow the wider loops.
void SampleBandsScalar(const uint32_t* colours, int last, int64_t fv, int64_t dv, int n, uint32_t* out);
// Whether v = fv + i dv stays within 32 bits over a row of n samples taken `lanes` a
// step (the last step's lanes past the row included), as the wider loops step it.
inline bool BandsFit(int64_t fv, int64_t dv, int n, int lanes) {
  auto fits = [](int64_t x) { return x >= INT32_MIN && x <= INT32_MAX; };
  const int64_t far = int64_t(n) + lanes - 1;
  return fits(fv) && fits(fv + far * dv) && fits(int64_t(lanes) * dv);
}
// Whether a turned row of n pixels taken `lanes` a step keeps both of its
// coordinates within 32 bits the same way, over a picture at least two texels
// across and down: the rows the wider turned loops take (nearly all; only a
// picture shrunk to a speck steps farther).
inline bool TurnedFits(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n, int lanes) {
  return s.maxX >= 1 && s.maxY >= 1 && BandsFit(fu, du, n, lanes) && BandsFit(fv, dv, n, lanes);
}
constexpr int kSimdSse2 = 0, kSimdAvx2 = 1, kSimdAvx512 = 2;  // the levels of KitSetRenderSimd
const RowKernels& Sse2Kernels();
const RowKernels* Avx2Kernels();    // null when the processor lacks AVX2
const RowKernels* Avx512Kernels();  // null when the processor lacks AVX-512 (F, BW, DQ, VL)
// The AVX2 and AVX-512 sets fetch each sample's two texel pairs of a turned row
// with 64-bit gathers or with plain 8-byte loads: which is faster differs between
// processors by half and more, either way, so Avx2Kernels() and Avx512Kernels()
// time both once, at first use, and keep the faster. Both give the same pixels;
// these give the set of one fetch.
enum class TexelFetch : uint8_t { Gather, Load };
const RowKernels* Avx2Kernels(TexelFetch fetch);
const RowKernels* Avx512Kernels(TexelFetch fetch);
// Of two sets alike but for that fetch, the one that draws a building's turned
// rows faster on this processor, timed once (a fraction of a millisecond).
const RowKernels& FasterTurnedFetch(const RowKernels& gather, const RowKernels& load);
const RowKernels& ActiveKernels(); // chosen at first use; GORUMTALVI_SIMD=sse2 (or avx2) forces that level
bool UseRowKernels(int level);     // false when that level cannot run here
void UseRowKernels(const RowKernels& k);  // that set itself (one of the AVX2 or AVX-512 fetches, say)
int RowKernelsLevel();

// Sprite outlines: the columns [xs, xe) whose pixel centres lie inside the convex
// outline poly (n corners, at most 4) on row y; false when none do.
bool OutlineSpan(const float* poly, int n, int y, int& xs, int& xe);
// The same spans for the many rows of one command, each edge's slope divided out
// once. Gives just what OutlineSpan gives. poly must outlive it.
class OutlineRows {
 public:
  OutlineRows(const float* poly, int n);
  bool Span(int y, int& xs, int& xe) const;
  // The same span within the box's columns [box.x0, box.x1); false when none are left.
  bool SpanWithin(int y, const ClipRect& box, int& xs, int& xe) const;

 private:
  const float* poly_;
  int polyN_;
  int edges_ = 0;
  double ay_[4], by_[4], ax_[4], slope_[4];  // edges running down, with dx/dy
};

// std::llround (halves away from zero) without the library call, for the
// coordinates of every sprite row: the same result for every double.
inline int64_t RoundHalfAway(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return std::llround(x);  // 2^52 and up (or NaN): whole already
  const int64_t t = int64_t(x);                                      // towards zero
  const double rest = x - double(t);                                 // exact below 2^52
  return t + int64_t(rest >= 0.5) - int64_t(rest <= -0.5);  // no branch: either way as often
}

// ---- Pixel helpers shared by the filters and the codecs ---------------------------
inline uint32_t Mul255(uint32_t a, uint32_t b) {  // round(a * b / 255) for a, b in 0..255
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}
inline uint32_t Premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  return (a << 24) | (Mul255((argb >> 16) & 255, a) << 16) | (Mul255((argb >> 8) & 255, a) << 8) | Mul255(argb & 255, a);
}
inline uint32_t Unpremultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto un = [a](uint32_t c) { uint32_t v = (c * 255 + a / 2) / a; return v > 255 ? 255u : v; };
  return (a << 24) | (un((argb >> 16) & 255) << 16) | (un((argb >> 8) & 255) << 8) | un(argb & 255);
}

}  // namespace kit::gfx
