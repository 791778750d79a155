// The software renderer: executes one recorded command on one band of rows.
//
// Every command reduces to rows of premultiplied source colours blended into
// the target by BlendRow: a blit reads the source row directly, a sprite
// samples its image (nearest or bilinear) along the row, a shape turns its
// coverage into colour. BlendRow and the bilinear samplers are the row
// kernels: SSE2 here (the x86-64 baseline, the fallback and the reference),
// AVX2 in graph_raster_avx2.cpp for processors that have it, chosen once at
// run time. Every kernel and every scalar tail uses the very same integer
// formulas, so a pixel never depends on the instruction set, nor on where a
// band or a group of pixels starts.
//
// Blend formulas (all channels premultiplied, s' = s * factor / 255 rounded):
//   Copy  d = s'
//   Over  d = s' + d * (255 - s'a) / 255
//   Add   d.rgb = min(255, d + s'),  d.a as Over
//   Sub   d.rgb = max(0, d - s'),    d.a as Over
// x * y / 255 is rounded exactly (Mul255), the way pixman does it.
#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "kit/graph_internal.h"

namespace kit::gfx {
namespace {

// Per-thread rows reused from flush to flush.
struct Scratch {
  std::vector<uint32_t> row;
  std::vector<float> cover;
  std::vector<uint8_t> cov8;
  std::vector<std::pair<float, int>> xs;  // crossings of one scanline: x, winding direction
  std::vector<Edge> edges;                 // the edges of one shape that reach a band's rows
};
thread_local Scratch tScratch;

template <class T>
T* Room(std::vector<T>& v, size_t n) {
  if (v.size() < n) v.resize(n);
  return v.data();
}

// ---- Blending ------------------------------------------------------------------------
inline uint32_t Pack(uint32_t b, uint32_t g, uint32_t r, uint32_t a) { return a << 24 | r << 16 | g << 8 | b; }

template <Blend B, bool Identity>
inline uint32_t BlendPixel(uint32_t d, uint32_t s, const uint8_t* f) {
  uint32_t sc[4] = {s & 255, s >> 8 & 255, s >> 16 & 255, s >> 24};
  if (!Identity)
    for (int i = 0; i < 4; ++i) sc[i] = Mul255(sc[i], f[i]);
  if (B == Blend::Copy) return Pack(sc[0], sc[1], sc[2], sc[3]);
  uint32_t dc[4] = {d & 255, d >> 8 & 255, d >> 16 & 255, d >> 24};
  uint32_t inv = 255 - sc[3];
  uint32_t out[4];
  for (int i = 0; i < 4; ++i) {
    uint32_t over = sc[i] + Mul255(dc[i], inv);
    if (B == Blend::Over || i == 3) {
      out[i] = std::min(over, 255u);
    } else if (B == Blend::Add) {
      out[i] = std::min(dc[i] + sc[i], 255u);
    } else {
      out[i] = dc[i] > sc[i] ? dc[i] - sc[i] : 0;
    }
  }
  return Pack(out[0], out[1], out[2], out[3]);
}

inline __m128i Mul255x(__m128i a, __m128i b) {  // 16-bit lanes, both 0..255
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline __m128i AlphaOf(__m128i x) {  // broadcasts each pixel's alpha lane over its four lanes
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
}

template <Blend B, bool Identity>
inline __m128i Blend2(__m128i d, __m128i s, __m128i f) {  // two pixels in 16-bit lanes
  if (!Identity) s = Mul255x(s, f);
  if (B == Blend::Copy) return s;
  __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), AlphaOf(s));
  __m128i over = _mm_add_epi16(s, Mul255x(d, inv));
  if (B == Blend::Over) return over;
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  __m128i rgb = B == Blend::Add ? _mm_add_epi16(d, s) : _mm_subs_epu16(d, s);
  return _mm_or_si128(_mm_and_si128(alphaLanes, over), _mm_andnot_si128(alphaLanes, rgb));
}

template <Blend B, bool Identity>
void BlendRowT(uint32_t* dst, const uint32_t* src, int n, const uint8_t* f) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i fv = _mm_set_epi16(f[3], f[2], f[1], f[0], f[3], f[2], f[1], f[0]);
  const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (B != Blend::Copy) {
      // Transparent stretches of sprites cost only this test.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
      if (B == Blend::Over && Identity &&
          _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), alphaBytes)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
        continue;
      }
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = Blend2<B, Identity>(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), fv);
    __m128i hi = Blend2<B, Identity>(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), fv);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) dst[i] = BlendPixel<B, Identity>(dst[i], src[i], f);
}

template <Blend B>
void BlendRowB(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  if (p.identity)
    BlendRowT<B, true>(dst, src, n, p.factor);
  else
    BlendRowT<B, false>(dst, src, n, p.factor);
}

void BlendRowSse2(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  if (n <= 0) return;
  switch (p.blend) {
    case Blend::Copy: BlendRowB<Blend::Copy>(dst, src, n, p); break;
    case Blend::Over: BlendRowB<Blend::Over>(dst, src, n, p); break;
    case Blend::Add: BlendRowB<Blend::Add>(dst, src, n, p); break;
    case Blend::Sub: BlendRowB<Blend::Sub>(dst, src, n, p); break;
  }
}

inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  ActiveKernels().blendRow(dst, src, n, p);
}

// ---- Fills and blits -------------------------------------------------------------------
// The colour a fill sets whatever lay under it (Copy, or Over with the painted
// alpha whole: d = s' + d * 0 / 255); false when it blends.
// A fill's colour with the paint's factors applied.
uint32_t PaintedColour(const Command& c) {
  if (c.paint.identity) return c.color;
  const uint8_t* f = c.paint.factor;
  return Pack(Mul255(c.color & 255, f[0]), Mul255(c.color >> 8 & 255, f[1]), Mul255(c.color >> 16 & 255, f[2]),
              Mul255(c.color >> 24, f[3]));
}

bool SolidFill(const Command& c, uint32_t& colour) {
  if (c.paint.blend != Blend::Copy &&
      !(c.paint.blend == Blend::Over && Mul255(c.color >> 24, c.paint.factor[3]) == 255))
    return false;
  colour = PaintedColour(c);
  return true;
}

// A fill that adds or takes away no colour (Add or Sub, its painted colour
// channels all 0) at full painted alpha leaves every pixel's colour as it was
// and makes it opaque: the alpha a + d (255 - a) / 255 is 255 at a = 255,
// whatever d was. The stage's darkness at its lightest is such a fill over the
// whole screen, every frame.
bool FillOnlyMakesOpaque(const Command& c) {
  if (c.paint.blend != Blend::Add && c.paint.blend != Blend::Sub) return false;
  return PaintedColour(c) == 0xFF000000u;
}

void MakeOpaque(uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i) dst[i] |= 0xFF000000u;
}

// The commands [0, OpaqueUntil) of a list find every pixel of the target opaque:
// the list begins with an opaque fill of the whole target (a frame's clear), and
// no command before OpaqueUntil copies (Over, Add and Sub leave the alpha
// a + d (255 - a) / 255, which is 255 wherever d was; only Copy can lower it).
// A fill that only makes pixels opaque changes nothing there. 0 when the list
// does not begin so.
int OpaqueUntil(const Target& t, const CommandList& list) {
  uint32_t colour = 0;
  auto opaqueFill = [&](const Command& c) { return c.kind == CmdKind::Fill && SolidFill(c, colour) && colour >> 24 == 255; };
  if (list.cmds.empty() || !opaqueFill(list.cmds.front())) return 0;
  const ClipRect& box = list.cmds.front().box;
  if (box.x0 > 0 || box.y0 > 0 || box.x1 < t.view.w || box.y1 < t.view.h) return 0;
  size_t i = 1;
  while (i < list.cmds.size() && (list.cmds[i].paint.blend != Blend::Copy || opaqueFill(list.cmds[i]))) ++i;
  return int(i);
}

inline const uint32_t* BlitSource(const Command& c, int y, int x) {
  const PixelStore& s = *c.src;
  return s.px.data() + size_t(c.srcY + y - c.blitDy) * RowStride(s) + size_t(c.srcX + x - c.blitDx);
}

// One row's columns [xa, xe) of a blit.
void ExecuteBlitRun(const Target& t, const Command& c, int y, int xa, int xe) {
  BlendRow(t.view.Row(y) + xa, BlitSource(c, y, xa), xe - xa, c.paint);
}

// Clear stretches at least this wide are left out of a blit row that blends:
// drawing a clear texel Over, Add or Sub leaves the target as it was, and a
// wide picture that is clear but for its edges (a frame round the screen)
// would otherwise be read whole every frame for nothing.
constexpr int kMinClearGap = 32;

// The source of a command whose clear tiles may be left out when it is drawn into t:
// it blends (Copy writes its clear texels), its tiles are known, and it is not the
// target itself (whose pixels the list changes as it goes). Null otherwise.
const PixelStore* ClearTilesOf(const Target& t, const Command& c) {
  const PixelStore* s = c.src.get();
  if (!s || c.paint.blend == Blend::Copy || !s->tilesKnown || s == t.view.store.get() ||
      !gSkipClear.load(std::memory_order_relaxed))
    return nullptr;
  return s;
}

// Calls draw(xa, xb) for the stretches of a blit's row [xa, xe) whose source tiles
// are not all clear (joined over clear gaps narrower than kMinClearGap); the whole
// row where ClearTilesOf gives no source.
// The stretches of one row found last, kept per thread: the eight rows of a
// tile row give the same ones.
struct BlitContentRuns {
  const PixelStore* store = nullptr;
  uint64_t stamp = 0;
  int tileRow = -1, xa = 0, xe = 0, shift = 0;
  std::vector<std::pair<int, int>> runs;
};
thread_local BlitContentRuns tBlitContent;

template <class F>
void ForBlitContent(const Target& t, const Command& c, int y, int xa, int xe, F&& draw) {
  const PixelStore* clear = ClearTilesOf(t, c);
  if (!clear || xe - xa < 2 * kMinClearGap) {
    draw(xa, xe);
    return;
  }
  const int tileRow = (c.srcY + y - c.blitDy) / kContentTile;
  const int shift = c.srcX - c.blitDx;  // source column of target column x: x + shift
  BlitContentRuns& memo = tBlitContent;
  if (memo.store != clear || memo.stamp != clear->stamp || memo.tileRow != tileRow || memo.xa != xa ||
      memo.xe != xe || memo.shift != shift) {
    memo.store = clear;
    memo.stamp = clear->stamp;
    memo.tileRow = tileRow;
    memo.xa = xa;
    memo.xe = xe;
    memo.shift = shift;
    memo.runs.clear();
    const int tw = (clear->w + kContentTile - 1) / kContentTile;
    const uint8_t* tiles = clear->tiles.data() + size_t(tileRow) * size_t(tw);
    // Walked tile by tile: tiles [first, last] hold the row's source columns.
    const int first = (xa + shift) / kContentTile, last = (xe - 1 + shift) / kContentTile;
    auto column = [&](int tile) { return std::clamp(tile * kContentTile - shift, xa, xe); };  // where a tile starts
    // The first tile from k on (up to last + 1) that is clear, or is not: a
    // frame's wide clear middle is passed eight tiles a step.
    auto nextClear = [&](int k) {
      while (k <= last && tiles[k]) ++k;
      return k;
    };
    auto nextContent = [&](int k) {
      for (uint64_t eight; k + 8 <= last + 1; k += 8) {
        std::memcpy(&eight, tiles + k, 8);
        if (eight) break;
      }
      while (k <= last && !tiles[k]) ++k;
      return k;
    };
    for (int k = nextContent(first); k <= last;) {
      int end = nextClear(k);
      for (;;) {
        const int gapEnd = nextContent(end);
        if (gapEnd > last || column(gapEnd) - column(end) >= kMinClearGap) break;
        end = nextClear(gapEnd);
      }
      memo.runs.emplace_back(column(k), column(end));
      k = nextContent(end);
    }
  }
  for (const auto& [a, b] : memo.runs) draw(a, b);
}

void ExecuteBlit(const Target& t, const Command& c, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    ForBlitContent(t, c, y, c.box.x0, c.box.x1, [&](int xa, int xb) { ExecuteBlitRun(t, c, y, xa, xb); });
}

// One row's columns [xa, xe) of a fill.
// colourRow: the fill's colour over the box's width, to blend; null when the fill
// sets solid (SolidFill) or only makes the pixels opaque (FillOnlyMakesOpaque).
// A shape drawn without anti-aliasing fills its spans just so.
void ExecuteFillRun(const Target& t, const Command& c, int y, int xa, int xe, const uint32_t* colourRow,
                    uint32_t solid) {
  uint32_t* dst = t.view.Row(y) + xa;
  if (colourRow) BlendRow(dst, colourRow, xe - xa, c.paint);
  else if (c.paint.blend == Blend::Add || c.paint.blend == Blend::Sub) MakeOpaque(dst, xe - xa);
  else std::fill_n(dst, xe - xa, solid);
}

// What ExecuteFillRun takes for a fill (or a shape without anti-aliasing): the
// colour row to blend, or null with solid set.
const uint32_t* FillColourRow(const Command& c, uint32_t& solid) {
  solid = 0;
  if (SolidFill(c, solid) || FillOnlyMakesOpaque(c)) return nullptr;
  const size_t n = size_t(c.box.x1 - c.box.x0);
  uint32_t* row = Room(tScratch.row, n);
  std::fill_n(row, n, c.color);
  return row;
}

void ExecuteFill(const Target& t, const Command& c, int y0, int y1) {
  uint32_t solid = 0;
  const uint32_t* colourRow = FillColourRow(c, solid);
  for (int y = y0; y < y1; ++y) ExecuteFillRun(t, c, y, c.box.x0, c.box.x1, colourRow, solid);
}

// Bilinear filtering, one formula everywhere (8-bit weights, truncating):
//   column = (top * (256 - wy) + bottom * wy) >> 8, for the left and the right texel column,
//   pixel  = (left * (256 - wx) + right * wx) >> 8.
// A weight of 0 returns the texel itself, so one-to-one draws copy exactly.
// pairTop holds the top-left and top-right texels in 16-bit lanes, pairBottom the bottom ones.
inline __m128i Bilerp(__m128i pairTop, __m128i pairBottom, int wx, int wy) {
  const __m128i k256 = _mm_set1_epi16(256);
  __m128i wyv = _mm_set1_epi16(short(wy));
  __m128i col = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(pairTop, _mm_sub_epi16(k256, wyv)), _mm_mullo_epi16(pairBottom, wyv)), 8);
  // Low lanes weigh the left column by 256 - wx, high lanes the right one by wx.
  __m128i wxv = _mm_add_epi16(_mm_xor_si128(_mm_set1_epi16(short(wx)), _mm_set_epi16(0, 0, 0, 0, -1, -1, -1, -1)),
                              _mm_set_epi16(0, 0, 0, 0, 257, 257, 257, 257));
  __m128i h = _mm_mullo_epi16(col, wxv);
  return _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);  // the pixel in the low four lanes
}

inline __m128i Pair16(uint32_t left, uint32_t right) {
  return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(left)), _mm_cvtsi32_si128(int(right))),
                           _mm_setzero_si128());
}

inline uint32_t Pack1(__m128i v) { return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v))); }

}  // namespace

// ---- Sprites --------------------------------------------------------------------------
bool OutlineSpan(const float* poly, int n, int y, int& xs, int& xe) {
  double yc = y + 0.5;
  double lo = 1e30, hi = -1e30;
  int hits = 0;
  for (int i = 0; i < n; ++i) {
    const int j = i + 1 == n ? 0 : i + 1;
    double ax = poly[2 * i], ay = poly[2 * i + 1];
    double bx = poly[2 * j], by = poly[2 * j + 1];
    if (ay > by) {  // the same edge gives the same crossing whichever way it runs
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    if (!(ay <= yc && yc < by)) continue;
    double x = ax + (yc - ay) * (bx - ax) / (by - ay);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    ++hits;
  }
  if (hits < 2) return false;
  xs = int(std::ceil(lo - 0.5));
  xe = int(std::ceil(hi - 0.5));
  return xe > xs;
}

OutlineRows::OutlineRows(const float* poly, int n) : poly_(poly), polyN_(n) {
  for (int i = 0; i < n && i < 4; ++i) {
    const int j = i + 1 == n ? 0 : i + 1;
    double ax = poly[2 * i], ay = poly[2 * i + 1];
    double bx = poly[2 * j], by = poly[2 * j + 1];
    if (ay > by) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    if (!(ay < by)) continue;  // level: no row's centre crosses it
    ay_[edges_] = ay;
    by_[edges_] = by;
    ax_[edges_] = ax;
    slope_[edges_] = (bx - ax) / (by - ay);
    ++edges_;
  }
}

bool OutlineRows::Span(int y, int& xs, int& xe) const {
  const double yc = y + 0.5;
  double lo = 1e30, hi = -1e30;
  int hits = 0;
  for (int e = 0; e < edges_; ++e) {
    if (!(ay_[e] <= yc && yc < by_[e])) continue;
    const double x = ax_[e] + (yc - ay_[e]) * slope_[e];
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    ++hits;
  }
  if (hits < 2) return false;
  // A product by the slope may differ from the quotient in its last bits, which
  // only matters where a crossing lies within a hair of a column's boundary.
  constexpr double kHair = 1e-6;
  const double a = lo - 0.5, b = hi - 0.5;
  const double ca = std::ceil(a), cb = std::ceil(b);
  auto nearWhole = [](double up) { return up < kHair || up > 1 - kHair; };  // up: from v to ceil(v)
  if (nearWhole(ca - a) || nearWhole(cb - b)) return OutlineSpan(poly_, polyN_, y, xs, xe);
  xs = int(ca);
  xe = int(cb);
  return xe > xs;
}

bool OutlineRows::SpanWithin(int y, const ClipRect& box, int& xs, int& xe) const {
  if (!Span(y, xs, xe)) return false;
  xs = std::max(xs, box.x0);
  xe = std::min(xe, box.x1);
  return xe > xs;
}

// One bilinear sample at 16.16 fixed point (measured from texel centres), clamped at the edges.
// A picture whose every row is one colour filters to the two rows' colours
// weighed by wy, whatever the columns: SampleClamped's columns are alike.
void SampleBandsScalar(const uint32_t* colours, int last, int64_t fv, int64_t dv, int n, uint32_t* out) {
  for (int i = 0; i < n; ++i, fv += dv) {
    const int iy = int(fv >> 16), wy = int(fv >> 8) & 255;
    const uint32_t top = colours[std::clamp(iy, 0, last)], bottom = colours[std::clamp(iy + 1, 0, last)];
    // Two channels a word, each (top * (256 - wy) + bottom * wy) >> 8: at most 255 * 256, no carry.
    const uint32_t even = (((top & 0x00FF00FFu) * uint32_t(256 - wy) + (bottom & 0x00FF00FFu) * uint32_t(wy)) >> 8) &
                          0x00FF00FFu;
    const uint32_t odd = ((((top >> 8) & 0x00FF00FFu) * uint32_t(256 - wy) + ((bottom >> 8) & 0x00FF00FFu) * uint32_t(wy)) >> 8) &
                         0x00FF00FFu;
    out[i] = even | odd << 8;
  }
}

uint32_t SampleClamped(const SourceRows& s, int64_t fu, int64_t fv) {
  int ix = int(fu >> 16), iy = int(fv >> 16);
  int wx = int(fu >> 8) & 255, wy = int(fv >> 8) & 255;
  int x0 = std::clamp(ix, 0, s.maxX), x1 = std::clamp(ix + 1, 0, s.maxX);
  const uint32_t* r0 = s.Row(std::clamp(iy, 0, s.maxY));
  const uint32_t* r1 = s.Row(std::clamp(iy + 1, 0, s.maxY));
  return Pack1(Bilerp(Pair16(r0[x0], r0[x1]), Pair16(r1[x0], r1[x1]), wx, wy));
}

namespace {

// A sprite moved by a fraction of a pixel, neither scaled nor turned: the weights are
// the same for the whole command, and four pixels are filtered at once.
void SampleShiftedRowSse2(const SourceRows& s, int64_t fu, int64_t fv, int n, uint32_t* out) {
  const int wx = int(fu >> 8) & 255, wy = int(fv >> 8) & 255;
  const int ix0 = int(fu >> 16), iy = int(fv >> 16);
  const uint32_t* r0 = s.Row(std::clamp(iy, 0, s.maxY));
  const uint32_t* r1 = s.Row(std::clamp(iy + 1, 0, s.maxY));
  const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
  const __m128i wyv = _mm_set1_epi16(short(wy)), iwy = _mm_sub_epi16(k256, wyv);
  const __m128i wxv = _mm_set1_epi16(short(wx)), iwx = _mm_sub_epi16(k256, wxv);
  auto column = [&](__m128i top, __m128i bottom) {  // 16-bit lanes of two texels
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, iwy), _mm_mullo_epi16(bottom, wyv)), 8);
  };
  int i = 0;
  while (i < n) {
    int ix = ix0 + i;
    if (ix >= 0 && ix + 4 <= s.maxX && i + 4 <= n) {
      // Texels ix .. ix+3 and ix+1 .. ix+4 of both rows.
      __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + ix));
      __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + ix));
      __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + ix + 1));
      __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + ix + 1));
      __m128i leftLo = column(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
      __m128i leftHi = column(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
      __m128i rightLo = column(_mm_unpacklo_epi8(a1, zero), _mm_unpacklo_epi8(b1, zero));
      __m128i rightHi = column(_mm_unpackhi_epi8(a1, zero), _mm_unpackhi_epi8(b1, zero));
      __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(leftLo, iwx), _mm_mullo_epi16(rightLo, wxv)), 8);
      __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(leftHi, iwx), _mm_mullo_epi16(rightHi, wxv)), 8);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
      i += 4;
    } else {
      out[i] = SampleClamped(s, fu + (int64_t(i) << 16), fv);
      ++i;
    }
  }
}

// Turned or scaled: two pixels a step, both through the same truncating formula
// as Bilerp (left and right columns of both pixels side by side in 16-bit lanes).
void SampleTurnedRowSse2(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n, uint32_t* out) {
  const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
  auto inside = [&](int ix, int iy) { return unsigned(ix) < unsigned(s.maxX) && unsigned(iy) < unsigned(s.maxY); };
  int i = 0;
  for (; i + 2 <= n; i += 2, fu += 2 * du, fv += 2 * dv) {
    const int64_t fu1 = fu + du, fv1 = fv + dv;
    const int ixA = int(fu >> 16), iyA = int(fv >> 16), ixB = int(fu1 >> 16), iyB = int(fv1 >> 16);
    if (!inside(ixA, iyA) || !inside(ixB, iyB)) {
      out[i] = SampleClamped(s, fu, fv);
      out[i + 1] = SampleClamped(s, fu1, fv1);
      continue;
    }
    const uint32_t* rA = s.Row(iyA) + ixA;
    const uint32_t* rB = s.Row(iyB) + ixB;
    // Texels: top-left, top-right of A then of B; the bottom row likewise.
    __m128i top = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rA)),
                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rB)));
    __m128i bottom = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rA + s.stride)),
                                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rB + s.stride)));
    // Sprites are mostly margin: clear texels filter to clear without any arithmetic.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(top, bottom), zero)) == 0xFFFF) {
      out[i] = out[i + 1] = 0;
      continue;
    }
    const short wyA = short(int(fv >> 8) & 255), wyB = short(int(fv1 >> 8) & 255);
    const short wxA = short(int(fu >> 8) & 255), wxB = short(int(fu1 >> 8) & 255);
    const __m128i wy = _mm_set_epi16(wyB, wyB, wyB, wyB, wyA, wyA, wyA, wyA);
    const __m128i wx = _mm_set_epi16(wxB, wxB, wxB, wxB, wxA, wxA, wxA, wxA);
    // 16-bit lanes: [A left | B left] and [A right | B right] for each row.
    __m128i topL = _mm_unpacklo_epi8(_mm_shuffle_epi32(top, _MM_SHUFFLE(3, 1, 2, 0)), zero);
    __m128i topR = _mm_unpackhi_epi8(_mm_shuffle_epi32(top, _MM_SHUFFLE(3, 1, 2, 0)), zero);
    __m128i botL = _mm_unpacklo_epi8(_mm_shuffle_epi32(bottom, _MM_SHUFFLE(3, 1, 2, 0)), zero);
    __m128i botR = _mm_unpackhi_epi8(_mm_shuffle_epi32(bottom, _MM_SHUFFLE(3, 1, 2, 0)), zero);
    const __m128i iwy = _mm_sub_epi16(k256, wy);
    __m128i colL = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(topL, iwy), _mm_mullo_epi16(botL, wy)), 8);
    __m128i colR = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(topR, iwy), _mm_mullo_epi16(botR, wy)), 8);
    __m128i px = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(colL, _mm_sub_epi16(k256, wx)), _mm_mullo_epi16(colR, wx)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(px, px));
  }
  for (; i < n; ++i, fu += du, fv += dv) {
    int ix = int(fu >> 16), iy = int(fv >> 16);
    if (inside(ix, iy)) {
      const uint32_t* r0 = s.Row(iy) + ix;
      __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0));
      __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + s.stride));
      out[i] = Pack1(Bilerp(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero), int(fu >> 8) & 255,
                            int(fv >> 8) & 255));
    } else {
      out[i] = SampleClamped(s, fu, fv);
    }
  }
}

// The samplers with the blend after them, a chunk at a time through a row on the
// stack: what the one-pass kernels must give.
constexpr int kChunk = 64;

void DrawTurnedRowSse2(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n, uint32_t* dst,
                       const Paint& p) {
  uint32_t row[kChunk];
  for (int i = 0; i < n; i += kChunk) {
    const int m = std::min(kChunk, n - i);
    SampleTurnedRowSse2(s, fu + int64_t(i) * du, fv + int64_t(i) * dv, du, dv, m, row);
    BlendRowSse2(dst + i, row, m, p);
  }
}

void DrawShiftedRowSse2(const SourceRows& s, int64_t fu, int64_t fv, int n, uint32_t* dst, const Paint& p) {
  uint32_t row[kChunk];
  for (int i = 0; i < n; i += kChunk) {
    const int m = std::min(kChunk, n - i);
    SampleShiftedRowSse2(s, fu + (int64_t(i) << 16), fv, m, row);
    BlendRowSse2(dst + i, row, m, p);
  }
}

// What every row of a sprite shares.
struct SpriteRows {
  SourceRows s;
  int64_t du, dv;  // 16.16 steps along a target row
  const PixelStore* clearTiles;  // the source, where its clear tiles may be left out (ClearTilesOf)
  const uint32_t* rowColours;    // the drawn rows' colours, where each row is one colour; else null
};

// How many target rows ahead the turned kernels fetch source lines: two to
// three rows' time covers a line's trip from memory (measured on the busy stage
// frame: one row ahead gains half of what three do, five no more).
constexpr int kFetchAheadRows = 3;

SpriteRows SpriteRowsOf(const Target& t, const Command& c) {
  const PixelStore& store = *c.src;
  const size_t stride = RowStride(store);
  const int64_t ahead =
      std::llround(kFetchAheadRows * c.m[4]) * int64_t(stride) + std::llround(kFetchAheadRows * c.m[1]);
  return {{store.px.data() + size_t(c.srcY) * stride + size_t(c.srcX), stride, c.srcW - 1,
           c.srcH - 1, ahead},
          std::llround(c.m[0] * 65536.0),
          std::llround(c.m[3] * 65536.0),
          ClearTilesOf(t, c),
          store.tilesKnown && !store.rowColours.empty() ? store.rowColours.data() + c.srcY : nullptr};
}

// The stretch of a turned row looked at for clear texels at once: small enough to
// find the clear corners of a picture's outline, large enough that looking costs
// little beside drawing it.
constexpr int kClearChunk = 32;

// Draws columns [xa, xe) of row y of a sprite whose span on that row starts at
// xs, into dst (the target's pixel xa). A pixel's coordinates are stepped from the
// span's start, so a part of a row gets just what the whole row gives there.
void DrawSpriteRow(const Command& c, const SpriteRows& r, int y, int xs, int xa, int xe, uint32_t* dst) {
  const SourceRows& s = r.s;
  double X = xs + 0.5, Y = y + 0.5;
  const int64_t du = r.du, dv = r.dv;
  // 16.16 fixed point, measured from texel centres.
  int64_t fu = RoundHalfAway((c.m[0] * X + c.m[1] * Y + c.m[2] - 0.5) * 65536.0) + int64_t(xa - xs) * du;
  int64_t fv = RoundHalfAway((c.m[3] * X + c.m[4] * Y + c.m[5] - 0.5) * 65536.0) + int64_t(xa - xs) * dv;
  const int n = xe - xa;
  if (s.maxX == 0 && s.maxY == 0) {
    // A one-texel picture stretched over a box (a dimmer, a bar): every sample,
    // nearest or filtered, is that texel, so the row is a fill of it.
    const uint32_t texel = s.base[0];
    if (texel == 0 && c.paint.blend != Blend::Copy) return;  // clear leaves the target as it was
    uint32_t* out = Room(tScratch.row, size_t(n));
    std::fill_n(out, n, texel);
    BlendRow(dst, out, n, c.paint);
    return;
  }
  const RowKernels& k = ActiveKernels();
  if (r.rowColours && c.paint.bilinear) {
    // A picture of rows of one colour (a sky): its samples come from those
    // colours alone, never from the picture's own large rows.
    uint32_t* out = Room(tScratch.row, size_t(n));
    k.sampleBands(r.rowColours, s.maxY, fv, dv, n, out);
    k.blendRow(dst, out, n, c.paint);
    return;
  }
  if (!c.paint.bilinear) {
    uint32_t* out = Room(tScratch.row, size_t(n));
    for (int i = 0; i < n; ++i, fu += du, fv += dv) {
      int ix = std::clamp(int((fu + 32768) >> 16), 0, s.maxX);
      int iy = std::clamp(int((fv + 32768) >> 16), 0, s.maxY);
      out[i] = s.Row(iy)[ix];
    }
    BlendRow(dst, out, n, c.paint);
    return;
  }
  if (du == 65536 && dv == 0) {
    k.drawShifted(s, fu, fv, n, dst, c.paint);
    return;
  }
  if (!r.clearTiles || n < 2 * kClearChunk) {
    k.drawTurned(s, fu, fv, du, dv, n, dst, c.paint);
    return;
  }
  // Stretches of kClearChunk pixels whose samples take only texels of clear tiles
  // are left out at the row's ends: a clear sample drawn Over, Add or Sub leaves
  // the target as it was.
  const PixelStore& store = *r.clearTiles;
  const int tw = (store.w + kContentTile - 1) / kContentTile;
  auto tileAt = [&](int64_t u, int64_t v) {  // the tile of a sample's top-left texel
    const int64_t x = std::clamp<int64_t>(u >> 16, 0, s.maxX) + c.srcX, y = std::clamp<int64_t>(v >> 16, 0, s.maxY) + c.srcY;
    return store.tiles[size_t(y / kContentTile) * size_t(tw) + size_t(x / kContentTile)];
  };
  auto chunkIsClear = [&](int i, int m) {
    const int64_t u0 = fu + int64_t(i) * du, u1 = u0 + int64_t(m - 1) * du;
    const int64_t v0 = fv + int64_t(i) * dv, v1 = v0 + int64_t(m - 1) * dv;
    // Most stretches lie on the picture: the tiles under their ends tell at once.
    if (tileAt(u0, v0) || tileAt(u1, v1)) return false;
    // Texel columns and rows the samples read (ix .. ix + 1, clamped into the picture), in the store.
    const int64_t xa0 = std::clamp<int64_t>(std::min(u0, u1) >> 16, 0, s.maxX) + c.srcX;
    const int64_t xb0 = std::clamp<int64_t>((std::max(u0, u1) >> 16) + 1, 0, s.maxX) + c.srcX;
    const int64_t ya0 = std::clamp<int64_t>(std::min(v0, v1) >> 16, 0, s.maxY) + c.srcY;
    const int64_t yb0 = std::clamp<int64_t>((std::max(v0, v1) >> 16) + 1, 0, s.maxY) + c.srcY;
    for (int64_t ty = ya0 / kContentTile; ty <= yb0 / kContentTile; ++ty) {
      const uint8_t* row = store.tiles.data() + size_t(ty) * size_t(tw);
      for (int64_t tx = xa0 / kContentTile; tx <= xb0 / kContentTile; ++tx)
        if (row[tx]) return false;
    }
    return true;
  };
  // A row's clear stretches lie mostly at its ends, in the corners of the picture's
  // outline round what it shows: those are trimmed, and the row between them is
  // drawn whole (looking at every stretch would cost more than it saves).
  int i = 0;
  while (i < n && chunkIsClear(i, std::min(kClearChunk, n - i))) i += kClearChunk;
  if (i >= n) return;
  int e = n;
  while (e - kClearChunk > i && chunkIsClear(e - kClearChunk, kClearChunk)) e -= kClearChunk;
  k.drawTurned(s, fu + int64_t(i) * du, fv + int64_t(i) * dv, du, dv, e - i, dst + i, c.paint);
}

void ExecuteSprite(const Target& t, const Command& c, int y0, int y1) {
  const SpriteRows rows = SpriteRowsOf(t, c);
  const OutlineRows outline(c.poly, c.polyN);
  for (int y = y0; y < y1; ++y) {
    int xs, xe;
    if (outline.SpanWithin(y, c.box, xs, xe)) DrawSpriteRow(c, rows, y, xs, xs, xe, t.view.Row(y) + xs);
  }
}

// ---- Shapes -----------------------------------------------------------------------------
// Spans of one scanline at height ys under the non-zero winding rule, handed to span(xa, xb).
template <class F>
void ScanSpans(const Edge* edges, uint32_t count, double ys, F&& span) {
  auto& xs = tScratch.xs;
  xs.clear();
  for (uint32_t i = 0; i < count; ++i) {
    const Edge& e = edges[i];
    double ax = e.x0, ay = e.y0, bx = e.x1, by = e.y1;
    int dir = 1;
    if (ay > by) {
      std::swap(ax, bx);
      std::swap(ay, by);
      dir = -1;
    }
    if (!(ay <= ys && ys < by)) continue;
    xs.emplace_back(float(ax + (ys - ay) * (bx - ax) / (by - ay)), dir);
  }
  if (xs.size() < 2) return;
  std::sort(xs.begin(), xs.end());
  int winding = 0;
  float start = 0;
  for (const auto& [x, dir] : xs) {
    int before = winding;
    winding += dir;
    if (before == 0 && winding != 0) start = x;
    else if (before != 0 && winding == 0) span(start, x);
  }
}

// The edges of a shape that may cross a scanline of rows [y0, y1), in the
// thread's scratch: a large oval has hundreds of edges, and a band's rows meet a
// few of them. An edge left out crosses none of those scanlines, so the spans
// are just what all the edges give.
const Edge* BandEdges(const CommandList& list, const Command& c, int y0, int y1, uint32_t& count) {
  std::vector<Edge>& out = tScratch.edges;
  out.clear();
  const Edge* all = list.edges.data() + c.edgeFirst;
  for (uint32_t i = 0; i < c.edgeCount; ++i) {
    const Edge& e = all[i];
    if (std::min(e.y0, e.y1) <= float(y1) && std::max(e.y0, e.y1) > float(y0)) out.push_back(e);
  }
  count = uint32_t(out.size());
  return out.data();
}

// The columns [xa, xb) a shape without anti-aliasing covers on row y (pixel
// centres inside the outline), handed to span(xa, xb) left to right.
template <class F>
void SolidShapeSpans(const Edge* edges, uint32_t count, const ClipRect& box, int y, F&& span) {
  ScanSpans(edges, count, y + 0.5, [&](float xa, float xb) {
    const int a = std::max(int(std::ceil(xa - 0.5f)), box.x0), b = std::min(int(std::ceil(xb - 0.5f)), box.x1);
    if (a < b) span(a, b);
  });
}

void ExecuteShape(const Target& t, const CommandList& list, const Command& c, int y0, int y1) {
  uint32_t count = 0;
  const Edge* edges = BandEdges(list, c, y0, y1, count);
  if (!c.antialias) {
    // Every covered pixel takes the whole colour: the spans are filled as a fill would.
    uint32_t solid = 0;
    const uint32_t* colourRow = FillColourRow(c, solid);
    for (int y = y0; y < y1; ++y)
      SolidShapeSpans(edges, count, c.box, y, [&](int xa, int xb) { ExecuteFillRun(t, c, y, xa, xb, colourRow, solid); });
    return;
  }
  const int bx0 = c.box.x0, bx1 = c.box.x1, n = bx1 - bx0;
  uint8_t* cov = Room(tScratch.cov8, size_t(n));
  float* acc = Room(tScratch.cover, size_t(n));
  uint32_t* row = Room(tScratch.row, size_t(n));
  constexpr int kSubRows = 4;
  const uint32_t col[4] = {c.color & 255, c.color >> 8 & 255, c.color >> 16 & 255, c.color >> 24};
  for (int y = y0; y < y1; ++y) {
    int lo = n, hi = 0;  // the covered columns, relative to bx0
    std::fill_n(acc, n, 0.0f);
    for (int k = 0; k < kSubRows; ++k) {
      ScanSpans(edges, count, y + (k + 0.5) / kSubRows, [&](float xa, float xb) {
        xa = std::max(xa, float(bx0));
        xb = std::min(xb, float(bx1));
        if (xb <= xa) return;
        const float w = 1.0f / kSubRows;
        int ia = int(std::floor(xa)), ib = int(std::floor(xb));
        if (ia == ib) {
          acc[ia - bx0] += (xb - xa) * w;
        } else {
          acc[ia - bx0] += (float(ia + 1) - xa) * w;
          for (int i = ia + 1; i < ib; ++i) acc[i - bx0] += w;
          if (ib < bx1) acc[ib - bx0] += (xb - float(ib)) * w;
        }
        lo = std::min(lo, ia - bx0);
        hi = std::max(hi, std::min(ib + 1, bx1) - bx0);
      });
    }
    for (int i = lo; i < hi; ++i) cov[i] = uint8_t(std::min(255L, std::lround(acc[i] * 255.0f)));
    if (hi <= lo) continue;
    uint32_t* dst = t.view.Row(y) + bx0;
    if (c.paint.blend == Blend::Copy) {
      // Copy replaces covered pixels; a partly covered edge pixel mixes the two.
      for (int i = lo; i < hi; ++i) {
        if (cov[i] == 0) continue;
        uint32_t inv = 255 - cov[i];
        uint32_t d = dst[i], out = 0;
        for (int ch = 0; ch < 4; ++ch)
          out |= (Mul255(Mul255(col[ch], c.paint.factor[ch]), cov[i]) + Mul255(d >> (8 * ch) & 255, inv)) << (8 * ch);
        dst[i] = out;
      }
      continue;
    }
    for (int i = lo; i < hi; ++i) {
      uint32_t a = cov[i];
      row[i] = a == 255 ? c.color : a == 0 ? 0 : Pack(Mul255(col[0], a), Mul255(col[1], a), Mul255(col[2], a), Mul255(col[3], a));
    }
    BlendRow(dst + lo, row + lo, hi - lo, c.paint);
  }
}

}  // namespace

// ---- Choosing the row kernels ----------------------------------------------------------
const RowKernels& Sse2Kernels() {
  static const RowKernels k{"sse2", BlendRowSse2, DrawTurnedRowSse2, DrawShiftedRowSse2, SampleBandsScalar};
  return k;
}

namespace {

// The turned rows of one set over an opaque picture turned by half a radian,
// as a building's rows run, timed: the best of a few tries, in seconds.
double TimeTurnedRows(const RowKernels& k, const uint32_t* tex, int side, uint32_t* dst, int n) {
  const int64_t du = 57513, dv = 31420;  // cos 0.5 and sin 0.5 at 16.16
  const SourceRows src{tex, size_t(side), side - 1, side - 1, 3 * int64_t(side)};
  const Paint paint;
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int row = 0; row < 48; ++row)
      k.drawTurned(src, int64_t(8) << 16, int64_t(row) << 16, du, dv, n, dst, paint);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

const RowKernels& FasterTurnedFetch(const RowKernels& gather, const RowKernels& load) {
  constexpr int kSide = 160, kN = 120;
  std::vector<uint32_t> tex(size_t(kSide) * kSide), dst(kN);
  for (size_t i = 0; i < tex.size(); ++i) tex[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  double gathered = 1e9, loaded = 1e9;
  for (int trial = 0; trial < 5; ++trial) {  // taken in turns, so a busy moment weighs on both
    gathered = std::min(gathered, TimeTurnedRows(gather, tex.data(), kSide, dst.data(), kN));
    loaded = std::min(loaded, TimeTurnedRows(load, tex.data(), kSide, dst.data(), kN));
  }
  return loaded < gathered ? load : gather;
}

namespace {

std::atomic<const RowKernels*> gKernels{nullptr};

const RowKernels* KernelsFor(int level) {
  if (level == kSimdSse2) return &Sse2Kernels();
  if (level == kSimdAvx2) return Avx2Kernels();
  if (level == kSimdAvx512) return Avx512Kernels();
  return nullptr;
}

// The best the processor has, unless GORUMTALVI_SIMD names another level (or
// one of the AVX-512 set's two ways of fetching a turned row's texels).
const RowKernels* FirstKernels() {
  if (const char* asked = std::getenv("GORUMTALVI_SIMD")) {
    if (std::strcmp(asked, "sse2") == 0) return &Sse2Kernels();
    if (std::strcmp(asked, "avx2") == 0 && Avx2Kernels()) return Avx2Kernels();
    if (std::strcmp(asked, "avx512-gather") == 0 && Avx512Kernels(TexelFetch::Gather))
      return Avx512Kernels(TexelFetch::Gather);
    if (std::strcmp(asked, "avx512-load") == 0 && Avx512Kernels(TexelFetch::Load)) return Avx512Kernels(TexelFetch::Load);
    if (std::strcmp(asked, "avx512") != 0 && std::strcmp(asked, "avx2") != 0 && std::strcmp(asked, "avx512-gather") != 0 &&
        std::strcmp(asked, "avx512-load") != 0)
      std::fprintf(stderr, "kit: GORUMTALVI_SIMD=%s unknown (sse2, avx2, avx512, avx512-gather, avx512-load)\n", asked);
  }
  if (const RowKernels* k = Avx512Kernels()) return k;
  if (const RowKernels* k = Avx2Kernels()) return k;
  return &Sse2Kernels();
}

}  // namespace

const RowKernels& ActiveKernels() {
  const RowKernels* k = gKernels.load(std::memory_order_acquire);
  if (!k) {
    // The band workers may get here at the same moment; they all pick the same set.
    k = FirstKernels();
    gKernels.store(k, std::memory_order_release);
  }
  return *k;
}

bool UseRowKernels(int level) {
  const RowKernels* k = KernelsFor(level);
  if (!k) return false;
  gKernels.store(k, std::memory_order_release);
  return true;
}

void UseRowKernels(const RowKernels& k) { gKernels.store(&k, std::memory_order_release); }

int RowKernelsLevel() {
  const RowKernels* k = &ActiveKernels();
  if (k == &Sse2Kernels()) return kSimdSse2;
  return k == Avx2Kernels(TexelFetch::Gather) || k == Avx2Kernels(TexelFetch::Load) ? kSimdAvx2 : kSimdAvx512;
}

namespace {

// ---- Hidden pixels ------------------------------------------------------------------------
// A stage frame piles large pictures on one another, and most of what lies under
// an opaque part of a later picture is never seen. Some commands set a pixel
// whatever the target held there: Copy, a fill of opaque colour drawn Over, and
// an Over draw at full alpha whose sample at that pixel is opaque (s'a = 255
// gives d = s' + d * 0 / 255 = s'). The band's commands are first walked from
// the last to the first, marking the pixels each such command is sure to set;
// the pixels a command would draw that a later one sets are left out when the
// band is drawn. Every pixel still drawn gets just what it got before.
struct Run {
  int cmd, y, xs, xa, xe;  // columns [xa, xe) of row y; the command's span on that row starts at xs
};

struct HiddenScratch {
  std::vector<uint64_t> cover;  // per band row, one bit per target column: set by a later command
  // Per band row, columns [lo, hi) hold every bit set in cover (empty at first):
  // a span outside them is drawn whole without looking at the bits.
  std::vector<int> lo, hi;
  std::vector<Run> runs;
};
thread_local HiddenScratch tHidden;

inline void MarkColumns(uint64_t* row, int a, int b) {  // sets bits [a, b)
  while (a < b) {
    const int w = a >> 6, bit = a & 63, m = std::min(64 - bit, b - a);
    row[w] |= (m == 64 ? ~0ull : ((1ull << m) - 1)) << bit;
    a += m;
  }
}

// The first column from x on (up to end) whose bit is want.
inline int NextWith(const uint64_t* row, int x, int end, bool want) {
  while (x < end) {
    uint64_t w = row[x >> 6];
    if (!want) w = ~w;
    w >>= (x & 63);
    if (w) return std::min(end, x + __builtin_ctzll(w));
    x = (x | 63) + 1;
  }
  return end;
}

// Covered stretches narrower than this are drawn through: drawing a covered
// pixel changes nothing (the later command sets it all the same), and every
// run a row is cut into costs its own start and ragged ends. Many small opaque
// sprites over a full-screen picture would otherwise cut it into hundreds of
// short runs (measured on the busy frame: 16 to 256 all pay, about alike).
constexpr int kMinHiddenGap = 64;

// Appends the parts of [xa, xe) no later command covers (joined over narrow covered gaps).
inline void AddVisible(std::vector<Run>& runs, const uint64_t* row, int cmd, int y, int xs, int xa, int xe) {
  while (xa < xe) {
    xa = NextWith(row, xa, xe, false);
    if (xa >= xe) return;
    int b = NextWith(row, xa, xe, true);
    while (b < xe) {
      const int next = NextWith(row, b, xe, false);
      if (next >= xe || next - b >= kMinHiddenGap) break;
      b = NextWith(row, next, xe, true);
    }
    runs.push_back(Run{cmd, y, xs, xa, b});
    xa = b;
  }
}

// Marks the pixels of a sprite's rows whose bilinear (or nearest) sample takes
// only texels of the command's opaque blocks. Stepping the coordinates along a
// row drifts from the exact map by at most half a 16.16 unit a pixel, so each
// block is shrunk by more than that drift on every side.
//
// Along row Y the sample is u = k X + (cy Y + c0) (and v likewise), so the pixel
// centres whose u lies in a block's [lo, hi] run between (lo - c0) / k - (cy / k) Y
// and the same with hi: straight lines in Y, worked out once per command and
// band instead of dividing on every row. They are brought in by eps, more than
// the rounding of those sums, so a pixel may go unmarked that the exact bounds
// would mark but never the other way: an unmarked pixel is drawn and then set
// by this command all the same, the picture does not change.
struct OpaqueSampleRows {
  struct Axis {
    bool flat;                // k = 0: the coordinate stays cy Y + c0 along the row
    double cy, c0;
    double inv, base, slope;  // x = bound * inv + base + slope * Y, inv = 1 / k
    double eps;
  };
  Axis axis[2];               // u, v
  int n = 0;
  double lo[kMaxOpaqueRects][2], hi[kMaxOpaqueRects][2];    // block bounds in texels
  double loX[kMaxOpaqueRects][2], hiX[kMaxOpaqueRects][2];  // the same times inv
};

// yEnd: the band's last row + 1 (bounds the size of slope * Y for eps).
void PrepareOpaqueSamples(const Command& c, int yEnd, OpaqueSampleRows& o) {
  // Texels ix, ix + 1 and rows iy, iy + 1 inside the block: x0 <= u - 0.5 < x1, likewise v.
  const double margin = (2.0 + 0.5 * double(c.box.x1 - c.box.x0)) / 65536.0 + 1.0 / 1024;
  o.n = c.opaqueN;
  for (int a = 0; a < 2; ++a) {
    OpaqueSampleRows::Axis& x = o.axis[a];
    const double k = c.m[3 * a];
    x.flat = k == 0;
    x.cy = c.m[3 * a + 1];
    x.c0 = c.m[3 * a + 2];
    x.inv = x.flat ? 0 : 1 / k;
    x.base = -x.c0 * x.inv;
    x.slope = -x.cy * x.inv;
    double biggest = std::fabs(x.base) + std::fabs(x.slope) * (double(yEnd) + 1);
    for (int i = 0; i < o.n; ++i) {
      const OpaqueRect& r = c.opaque[i];
      o.lo[i][a] = (a == 0 ? r.x0 : r.y0) + 0.5 + margin;
      o.hi[i][a] = (a == 0 ? r.x1 : r.y1) + 0.5 - margin;
      o.loX[i][a] = o.lo[i][a] * x.inv;
      o.hiX[i][a] = o.hi[i][a] * x.inv;
      biggest = std::max({biggest, std::fabs(o.loX[i][a]), std::fabs(o.hiX[i][a])});
    }
    // A few roundings of terms at most this big, each within 2^-52 of them.
    x.eps = 1e-9 + 1e-12 * biggest;
  }
}

void MarkOpaqueSamples(const OpaqueSampleRows& o, uint64_t* row, int y, int xs, int xe) {
  const double Y = y + 0.5;
  double t[2];
  for (int a = 0; a < 2; ++a) {
    const OpaqueSampleRows::Axis& x = o.axis[a];
    t[a] = x.flat ? x.cy * Y + x.c0 : x.base + x.slope * Y;
  }
  for (int i = 0; i < o.n; ++i) {
    double xlo = -1e18, xhi = 1e18;
    for (int a = 0; a < 2; ++a) {
      const OpaqueSampleRows::Axis& x = o.axis[a];
      if (x.flat) {
        if (!(o.lo[i][a] <= t[a] && t[a] <= o.hi[i][a])) xhi = -1e18;
        continue;
      }
      const double p = o.loX[i][a] + t[a], q = o.hiX[i][a] + t[a];
      xlo = std::max(xlo, (x.inv > 0 ? p : q) + x.eps);
      xhi = std::min(xhi, (x.inv > 0 ? q : p) - x.eps);
    }
    if (!(xlo <= xhi)) continue;
    // Pixel centres x + 0.5 in [xlo, xhi].
    const double a = std::ceil(std::max(xlo - 0.5, double(xs))), b = std::floor(std::min(xhi - 0.5, double(xe - 1)));
    if (a <= b) MarkColumns(row, int(a), int(b) + 1);
  }
}

// Whether a command can set pixels whatever lay under them. A shape drawn
// without anti-aliasing fills its spans as a fill would; the edge pixels of an
// anti-aliased one mix with what lay under them.
bool Covers(const Command& c) {
  if (c.kind == CmdKind::Shape && c.antialias) return false;
  if (c.paint.blend == Blend::Copy) return true;
  if (c.paint.blend != Blend::Over) return false;
  if (c.kind == CmdKind::Fill || c.kind == CmdKind::Shape) return Mul255(c.color >> 24, c.paint.factor[3]) == 255;
  return c.opaqueN > 0;
}

// Anti-aliased shapes are drawn whole, in their order among the runs.
bool DrawnWhole(const Command& c) { return c.kind == CmdKind::Shape && c.antialias; }

// A large picture's visible runs are short stretches of rows a picture's width
// apart, too short for the processor to see a stream in them, and each would
// wait for its lines from memory (a full-screen layer's runs took twice as long
// as the same runs from a cached picture). The lines of the runs some pixels
// ahead are asked for before a run is drawn; they only move into the cache.
constexpr int kBlitReadAheadPixels = 512;  // measured on the busy frame: 256 to 1024 alike

struct BlitReadAhead {
  const Command& c;
  const Run* next;  // the first run not asked for yet
  const Run* end;
  int ahead = 0;    // pixels asked for beyond the run being drawn

  // Before run r is drawn: asks for the runs up to kBlitReadAheadPixels past it.
  void Past(const Run& r) {
    for (; next < end && ahead < kBlitReadAheadPixels; ++next) {
      const char* a = reinterpret_cast<const char*>(BlitSource(c, next->y, next->xa));
      const char* e = a + 4 * size_t(next->xe - next->xa);
      for (; a < e; a += 64) _mm_prefetch(a, _MM_HINT_T0);
      _mm_prefetch(e - 1, _MM_HINT_T0);
      ahead += next->xe - next->xa;
    }
    ahead -= r.xe - r.xa;
  }
};

// Rows [y0, y1) with the pixels later commands hide left out. False when no
// command hides anything (the plain walk is then the cheaper one).
bool ExecuteBandHidingCovered(const Target& t, const CommandList& list, int y0, int y1) {
  const int n = int(list.cmds.size());
  bool any = false;
  for (int i = 1; i < n && !any; ++i) any = Covers(list.cmds[size_t(i)]);
  if (!any) return false;
  const int opaqueUntil = OpaqueUntil(t, list);
  const int words = (t.view.w + 63) / 64;
  HiddenScratch& h = tHidden;
  h.cover.assign(size_t(words) * size_t(y1 - y0), 0);
  h.lo.assign(size_t(y1 - y0), t.view.w);
  h.hi.assign(size_t(y1 - y0), 0);
  h.runs.clear();
  for (int i = n - 1; i >= 0; --i) {
    const Command& c = list.cmds[size_t(i)];
    const int a = std::max(y0, c.box.y0), b = std::min(y1, c.box.y1);
    if (a >= b || c.box.x1 <= c.box.x0 || DrawnWhole(c)) continue;
    if (i < opaqueUntil && c.kind == CmdKind::Fill && FillOnlyMakesOpaque(c)) continue;
    const bool covers = Covers(c);
    OpaqueSampleRows opaqueRows;
    if (covers && c.kind == CmdKind::Sprite && c.paint.blend != Blend::Copy) PrepareOpaqueSamples(c, b, opaqueRows);
    // Columns [xs, xe) of row y that the command draws: their visible parts become
    // its runs, and what it covers there hides what the commands before it draw.
    auto visit = [&](int y, int xs, int xe) {
      uint64_t* row = h.cover.data() + size_t(y - y0) * size_t(words);
      int& lo = h.lo[size_t(y - y0)];
      int& hi = h.hi[size_t(y - y0)];
      auto addRuns = [&](int xa, int xb) {
        if (xb <= lo || xa >= hi) h.runs.push_back(Run{i, y, xs, xa, xb});
        else AddVisible(h.runs, row, i, y, xs, xa, xb);
      };
      if (c.kind == CmdKind::Blit) ForBlitContent(t, c, y, xs, xe, addRuns);
      else addRuns(xs, xe);
      if (!covers) return;
      lo = std::min(lo, xs);  // whatever is marked below lies in [xs, xe)
      hi = std::max(hi, xe);
      if (c.paint.blend == Blend::Copy || c.kind == CmdKind::Fill || c.kind == CmdKind::Shape) {
        MarkColumns(row, xs, xe);
      } else if (c.kind == CmdKind::Blit) {
        for (int k = 0; k < c.opaqueN; ++k) {
          const OpaqueRect& r = c.opaque[k];
          if (y < r.y0 + c.blitDy || y > r.y1 + c.blitDy) continue;
          const int ca = std::max(xs, r.x0 + c.blitDx), cb = std::min(xe, r.x1 + 1 + c.blitDx);
          if (ca < cb) MarkColumns(row, ca, cb);
        }
      } else {
        MarkOpaqueSamples(opaqueRows, row, y, xs, xe);
      }
    };
    if (c.kind == CmdKind::Shape) {  // a shape without anti-aliasing: its spans, as fills
      uint32_t count = 0;
      const Edge* edges = BandEdges(list, c, a, b, count);
      for (int y = a; y < b; ++y) SolidShapeSpans(edges, count, c.box, y, [&](int xa, int xb) { visit(y, xa, xb); });
      continue;
    }
    const OutlineRows outline(c.poly, c.kind == CmdKind::Sprite ? c.polyN : 0);
    for (int y = a; y < b; ++y) {
      int xs = c.box.x0, xe = c.box.x1;
      if (c.kind != CmdKind::Sprite || outline.SpanWithin(y, c.box, xs, xe)) visit(y, xs, xe);
    }
  }
  // The runs were found last command first; drawn first command first.
  size_t end = h.runs.size();
  int next = 0;  // anti-aliased shapes between the runs' commands are drawn whole, in order
  auto shapesUpTo = [&](int last) {
    for (; next < last; ++next) {
      const Command& c = list.cmds[size_t(next)];
      const int a = std::max(y0, c.box.y0), b = std::min(y1, c.box.y1);
      if (DrawnWhole(c) && a < b && c.box.x1 > c.box.x0) ExecuteShape(t, list, c, a, b);
    }
  };
  while (end > 0) {
    const int cmd = h.runs[end - 1].cmd;
    size_t begin = end;
    while (begin > 0 && h.runs[begin - 1].cmd == cmd) --begin;
    shapesUpTo(cmd);
    next = cmd + 1;
    const Command& c = list.cmds[size_t(cmd)];
    if (c.kind == CmdKind::Sprite) {
      const SpriteRows rows = SpriteRowsOf(t, c);
      for (size_t k = begin; k < end; ++k) {
        const Run& r = h.runs[k];
        DrawSpriteRow(c, rows, r.y, r.xs, r.xa, r.xe, t.view.Row(r.y) + r.xa);
      }
    } else if (c.kind == CmdKind::Fill || c.kind == CmdKind::Shape) {
      uint32_t solid = 0;
      const uint32_t* colourRow = FillColourRow(c, solid);
      for (size_t k = begin; k < end; ++k) ExecuteFillRun(t, c, h.runs[k].y, h.runs[k].xa, h.runs[k].xe, colourRow, solid);
    } else {
      BlitReadAhead ahead{c, h.runs.data() + begin, h.runs.data() + end};
      for (size_t k = begin; k < end; ++k) {
        ahead.Past(h.runs[k]);
        ExecuteBlitRun(t, c, h.runs[k].y, h.runs[k].xa, h.runs[k].xe);
      }
    }
    end = begin;
  }
  shapesUpTo(n);
  return true;
}

}  // namespace

void ExecuteBand(const Target& target, const CommandList& list, int y0, int y1) {
  if (gHideCovered.load(std::memory_order_relaxed) && ExecuteBandHidingCovered(target, list, y0, y1)) return;
  const int opaqueUntil = OpaqueUntil(target, list);
  for (size_t i = 0; i < list.cmds.size(); ++i) {
    const Command& c = list.cmds[i];
    int a = std::max(y0, c.box.y0), b = std::min(y1, c.box.y1);
    if (a >= b || c.box.x1 <= c.box.x0) continue;
    if (int(i) < opaqueUntil && c.kind == CmdKind::Fill && FillOnlyMakesOpaque(c)) continue;
    switch (c.kind) {
      case CmdKind::Fill: ExecuteFill(target, c, a, b); break;
      case CmdKind::Blit: ExecuteBlit(target, c, a, b); break;
      case CmdKind::Sprite: ExecuteSprite(target, c, a, b); break;
      case CmdKind::Shape: ExecuteShape(target, list, c, a, b); break;
    }
  }
}

}  // namespace kit::gfx
