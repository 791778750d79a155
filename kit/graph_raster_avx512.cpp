// The row kernels in AVX-512, for processors that have it: blending sixteen
// pixels a step, and sprites sampled and blended in one pass: sixteen pixels a
// step for shifted ones and for turned and scaled ones (each from its own 2 x 2
// texels), eight for the rare turned row whose coordinates outgrow 32 bits.
//
// The integers are exactly those of the SSE2 kernels in graph_raster.cpp (the
// reference). Every row ends under a lane mask, and a shifted row's steps past
// the picture's edges take clamped texels, so short runs and ragged ends stay
// in this set instead of falling to the narrower loops. As in
// graph_raster_avx2.cpp, every function carries its own target attribute, so no
// AVX-512 instruction reaches code that runs on every processor.
// GCC 12's AVX-512 intrinsics start many results from an undefined register and
// then warn that it is or may be used uninitialized (it never is: every lane is written).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#include "kit/graph_internal.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KIT_HAS_AVX512_KERNELS 1
#define KIT_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512dq,avx512vl")))
#else
#define KIT_HAS_AVX512_KERNELS 0
#endif

namespace kit::gfx {

#if KIT_HAS_AVX512_KERNELS
namespace {

// ---- Blending: eight pixels in 16-bit lanes (two per 128-bit quarter), the formulas of Blend2.
KIT_AVX512 inline __m512i Mul255z(__m512i a, __m512i b) {  // round(a * b / 255), both 0..255
  __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(128));
  return _mm512_srli_epi16(_mm512_add_epi16(t, _mm512_srli_epi16(t, 8)), 8);
}

template <Blend B, bool Identity>
KIT_AVX512 inline __m512i Blend8(__m512i d, __m512i s, __m512i f) {
  if (!Identity) s = Mul255z(s, f);
  if (B == Blend::Copy) return s;
  const __m512i alpha = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m512i over = _mm512_add_epi16(s, Mul255z(d, _mm512_sub_epi16(_mm512_set1_epi16(255), alpha)));
  if (B == Blend::Over) return over;
  const __m512i rgb = B == Blend::Add ? _mm512_add_epi16(d, s) : _mm512_subs_epu16(d, s);
  return _mm512_mask_blend_epi16(0x88888888u, rgb, over);  // every fourth lane is alpha, as Over
}

// The paint's factors over the 16-bit lanes of every pixel.
KIT_AVX512 inline __m512i FactorLanesZ(const Paint& p) {
  const uint8_t* f = p.factor;
  return _mm512_set1_epi64(int64_t(uint64_t(f[3]) << 48 | uint64_t(f[2]) << 32 | uint64_t(f[1]) << 16 | uint64_t(f[0])));
}

// The lanes of a step that lie in a row with left pixels still to go, and the
// step's pixels loaded (the other lanes read as zero) and stored under them; a
// whole step takes the plain instruction.
KIT_AVX512 inline __mmask16 Lanes16(int left) { return left >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << left) - 1); }
KIT_AVX512 inline __mmask8 Lanes8(int left) { return left >= 8 ? __mmask8(0xFF) : __mmask8((1u << left) - 1); }
KIT_AVX512 inline __m512i LoadLanes(const uint32_t* p, __mmask16 lanes) {
  return lanes == 0xFFFF ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi32(lanes, p);
}
KIT_AVX512 inline __m256i LoadLanes(const uint32_t* p, __mmask8 lanes) {
  return lanes == 0xFF ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)) : _mm256_maskz_loadu_epi32(lanes, p);
}
KIT_AVX512 inline void StoreLanes(uint32_t* p, __mmask16 lanes, __m512i v) {
  if (lanes == 0xFFFF) _mm512_storeu_si512(p, v);
  else _mm512_mask_storeu_epi32(p, lanes, v);
}
KIT_AVX512 inline void StoreLanes(uint32_t* p, __mmask8 lanes, __m256i v) {
  if (lanes == 0xFF) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
  else _mm256_mask_storeu_epi32(p, lanes, v);
}

// Sixteen pixels a step, the last one to fifteen under a lane mask. A clear
// source leaves every mode's target as it was; an opaque one drawn Over at full
// alpha is the result.
template <Blend B, bool Identity>
KIT_AVX512 void BlendRowZ(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  const __m512i factor = FactorLanesZ(p);
  const __m512i zero = _mm512_setzero_si512(), alphaBytes = _mm512_set1_epi32(int(0xFF000000u));
  for (int i = 0; i < n; i += 16) {
    const __mmask16 lanes = Lanes16(n - i);
    const __m512i s = LoadLanes(src + i, lanes);
    uint32_t* out = dst + i;
    if (B != Blend::Copy) {
      if (_mm512_test_epi32_mask(s, s) == 0) continue;
      if (B == Blend::Over && Identity &&
          _mm512_cmpeq_epi32_mask(_mm512_and_si512(s, alphaBytes), alphaBytes) == lanes) {
        StoreLanes(out, lanes, s);
        continue;
      }
    }
    __m512i r = s;
    if (B != Blend::Copy || !Identity) {
      // Copy never reads the target.
      const __m512i d = B == Blend::Copy ? zero : LoadLanes(out, lanes);
      const __m512i lo = Blend8<B, Identity>(_mm512_unpacklo_epi8(d, zero), _mm512_unpacklo_epi8(s, zero), factor);
      const __m512i hi = Blend8<B, Identity>(_mm512_unpackhi_epi8(d, zero), _mm512_unpackhi_epi8(s, zero), factor);
      r = _mm512_packus_epi16(lo, hi);
    }
    StoreLanes(out, lanes, r);
  }
}

template <Blend B>
KIT_AVX512 void BlendRowZB(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  if (p.identity)
    BlendRowZ<B, true>(dst, src, n, p);
  else
    BlendRowZ<B, false>(dst, src, n, p);
}

KIT_AVX512 void BlendRowAvx512(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  if (n <= 0) return;
  switch (p.blend) {
    case Blend::Copy: BlendRowZB<Blend::Copy>(dst, src, n, p); break;
    case Blend::Over: BlendRowZB<Blend::Over>(dst, src, n, p); break;
    case Blend::Add: BlendRowZB<Blend::Add>(dst, src, n, p); break;
    case Blend::Sub: BlendRowZB<Blend::Sub>(dst, src, n, p); break;
  }
}

// round(top * (256 - wy) + bottom * wy) >> 8 in 16-bit lanes (at most 255 * 256).
KIT_AVX512 inline __m512i ColumnZ(__m512i top, __m512i bottom, __m512i wy) {
  const __m512i iwy = _mm512_sub_epi16(_mm512_set1_epi16(256), wy);
  return _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(top, iwy), _mm512_mullo_epi16(bottom, wy)), 8);
}

KIT_AVX512 inline int ClampTo(int v, int last) { return v < 0 ? 0 : v > last ? last : v; }

// The offset of row c.y's first texel (c.y in the odd dword of each 64-bit lane), in
// both dwords of the lane. Offsets fit 31 bits: pictures are at most 16384 texels a side.
KIT_AVX512 inline __m512i RowStart(__m512i c, __m512i stride) {
  const __m512i r = _mm512_mul_epu32(_mm512_srli_epi64(c, 32), stride);
  return _mm512_or_si512(r, _mm512_slli_epi64(r, 32));
}

// The same for eight pixels of which one reaches past the picture's edge: every
// column and row clamped into the picture as SampleClamped clamps them, then
// gathered texel by texel. ixy holds each pixel's column and row in its two dwords.
KIT_AVX512 inline void ClampedTexels8(const SourceRows& s, __m512i ixy, __m512i& top, __m512i& bottom) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i lastXY = _mm512_set1_epi64(int64_t(uint64_t(uint32_t(s.maxY)) << 32 | uint32_t(s.maxX)));
  const __m512i c0 = _mm512_min_epi32(_mm512_max_epi32(ixy, zero), lastXY);
  const __m512i c1 = _mm512_min_epi32(_mm512_max_epi32(_mm512_add_epi32(ixy, _mm512_set1_epi32(1)), zero), lastXY);
  const __m512i stride = _mm512_set1_epi64(int64_t(s.stride));
  // The left column in the even dwords, the right one in the odd.
  const __m512i cols = _mm512_mask_blend_epi32(0xAAAA, c0, _mm512_slli_epi64(c1, 32));
  top = _mm512_i32gather_epi32(_mm512_add_epi32(cols, RowStart(c0, stride)), s.base, 4);
  bottom = _mm512_i32gather_epi32(_mm512_add_epi32(cols, RowStart(c1, stride)), s.base, 4);
}

// a + (b - a) * w / 256 rounded down, in 16-bit lanes, with a and b in 0..255 and w2 = 2 w
// (w in 0..255): (a * (256 - w) + b * w) >> 8 exactly, as Bilerp weighs a column
// or a pair of columns, in one multiply. (b - a) * 128 and 2 w fit 16 signed bits,
// and the high half of their product is (b - a) * w / 256 rounded down.
KIT_AVX512 inline __m512i Lerp16(__m512i a, __m512i b, __m512i w2) {
  return _mm512_add_epi16(a, _mm512_mulhi_epi16(_mm512_slli_epi16(_mm512_sub_epi16(b, a), 7), w2));
}

// A value in the low 16 bits of each 64-bit lane, copied to all four (Spread4) or
// to the low two (Spread2) 16-bit lanes of that lane.
KIT_AVX512 inline __m512i Spread2(__m512i w) { return _mm512_or_si512(w, _mm512_slli_epi64(w, 16)); }
KIT_AVX512 inline __m512i Spread4(__m512i w) {
  const __m512i two = Spread2(w);
  return _mm512_or_si512(two, _mm512_slli_epi64(two, 32));
}

// Texels (x, x + 1) of a row at each of eight offsets from base, a pixel's pair in
// each 64-bit lane: eight plain 8-byte loads put together.
template <typename Offset>
KIT_AVX512 inline __m512i TexelPairs8(const uint32_t* base, const Offset* at) {
  auto pair = [base](Offset o) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + o)); };
  const __m256i lo = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pair(at[0]), pair(at[1]))),
                                             _mm_unpacklo_epi64(pair(at[2]), pair(at[3])), 1);
  const __m256i hi = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pair(at[4]), pair(at[5]))),
                                             _mm_unpacklo_epi64(pair(at[6]), pair(at[7])), 1);
  return _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
}

template <Blend B, bool Identity>
KIT_AVX512 void DrawTurnedZ(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n, uint32_t* dst,
                            const Paint& p) {
  // Columns ix, ix + 1 and rows iy, iy + 1 inside the picture: 0 <= ix < maxX, 0 <= iy < maxY.
  const __m512i last = _mm512_set1_epi64(int64_t(uint64_t(uint32_t(s.maxY - 1)) << 32 | uint32_t(s.maxX - 1)));
  const __m512i stride = _mm512_set1_epi64(int64_t(s.stride));
  const __m512i lowDword = _mm512_set1_epi64(0xFFFFFFFFll), weight2Mask = _mm512_set1_epi64(0x1FE);
  const __m512i evenBytes = _mm512_set1_epi16(0x00FF);
  const __m256i alphaBytes = _mm256_set1_epi32(int(0xFF000000u));
  const __m512i factor = FactorLanesZ(p);
  const uint32_t* topBase = s.base;
  const uint32_t* bottomBase = s.base + s.stride;
  const __m512i steps = _mm512_set_epi64(7, 6, 5, 4, 3, 2, 1, 0);
  __m512i u = _mm512_add_epi64(_mm512_set1_epi64(fu), _mm512_mullo_epi64(_mm512_set1_epi64(du), steps));
  __m512i v = _mm512_add_epi64(_mm512_set1_epi64(fv), _mm512_mullo_epi64(_mm512_set1_epi64(dv), steps));
  const __m512i du8 = _mm512_set1_epi64(8 * du), dv8 = _mm512_set1_epi64(8 * dv);
  int i = 0;
  // The last one to seven pixels of the row take the same steps under a lane mask:
  // the lanes past the row's end read texel (0, 0) and are never stored.
  for (; i < n; i += 8, u = _mm512_add_epi64(u, du8), v = _mm512_add_epi64(v, dv8)) {
    const __mmask8 lanes = Lanes8(n - i);
    const bool whole = lanes == 0xFF;
    // Dwords ix, iy of each pixel (the low 32 bits of u >> 16 and v >> 16).
    __m512i ixy = _mm512_mask_blend_epi32(0xAAAA, _mm512_srli_epi64(u, 16), _mm512_slli_epi64(v, 16));
    if (!whole) ixy = _mm512_maskz_mov_epi64(lanes, ixy);
    __m512i top, bottom;
    if (_mm512_movepi32_mask(_mm512_or_si512(ixy, _mm512_sub_epi32(last, ixy))) != 0) {
      ClampedTexels8(s, ixy, top, bottom);
    } else {
      const __m512i offset =
          _mm512_add_epi64(_mm512_mul_epu32(_mm512_srli_epi64(ixy, 32), stride), _mm512_and_si512(ixy, lowDword));
      alignas(64) int64_t at[8];
      _mm512_store_si512(at, offset);
      // Texels (ix, ix + 1) of row iy, and of row iy + 1, for the eight pixels.
      top = TexelPairs8(topBase, at);
      bottom = TexelPairs8(bottomBase, at);
      if (s.ahead != 0)  // the lower lines of the samples some rows down
        for (int k = 0; k < 8; ++k) _mm_prefetch(TexelAddress(bottomBase, at[k] + s.ahead), _MM_HINT_T0);
    }
    if ((_mm512_test_epi64_mask(_mm512_or_si512(top, bottom), _mm512_or_si512(top, bottom)) & lanes) == 0) {
      // Clear texels filter to clear, which only Copy writes.
      if (B == Blend::Copy) StoreLanes(dst + i, lanes, _mm256_setzero_si256());
      continue;
    }
    // Each pixel's 64-bit lane holds its left texel in the low dword and its right
    // one in the high dword; channels B and R go through 16-bit lanes of their own
    // ("even"), G and A through others ("odd"), so no lane ever moves.
    const __m512i wy2 = Spread4(_mm512_and_si512(_mm512_srli_epi64(v, 7), weight2Mask));
    const __m512i wx2 = Spread2(_mm512_and_si512(_mm512_srli_epi64(u, 7), weight2Mask));
    const __m512i colEven = Lerp16(_mm512_and_si512(top, evenBytes), _mm512_and_si512(bottom, evenBytes), wy2);
    const __m512i colOdd = Lerp16(_mm512_srli_epi16(top, 8), _mm512_srli_epi16(bottom, 8), wy2);
    // The right column brought under the left one; the high dwords are left over.
    const __m512i pxEven = Lerp16(colEven, _mm512_srli_epi64(colEven, 32), wx2);
    const __m512i pxOdd = Lerp16(colOdd, _mm512_srli_epi64(colOdd, 32), wx2);
    const __m256i px = _mm512_cvtepi64_epi32(_mm512_or_si512(pxEven, _mm512_slli_epi16(pxOdd, 8)));
    if (B == Blend::Over && Identity &&
        (_mm256_mask_cmpeq_epi32_mask(lanes, _mm256_and_si256(px, alphaBytes), alphaBytes) == lanes)) {
      // Opaque samples drawn over at full alpha are the result: the target is not read.
      StoreLanes(dst + i, lanes, px);
      continue;
    }
    const __m512i d = _mm512_cvtepu8_epi16(LoadLanes(dst + i, lanes));
    StoreLanes(dst + i, lanes, _mm512_cvtusepi16_epi8(Blend8<B, Identity>(d, _mm512_cvtepu8_epi16(px), factor)));
  }
}

// Texels ix .. ix + 15 of a row, each column clamped into the picture as
// SampleClamped clamps it; the columns past either edge are never read.
KIT_AVX512 inline __m512i ClampedRow16(const uint32_t* row, int ix, int maxX) {
  const __m512i k = _mm512_add_epi32(_mm512_set1_epi32(ix), _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                                                13, 14, 15));
  const __mmask16 before = _mm512_cmplt_epi32_mask(k, _mm512_setzero_si512());
  const __mmask16 after = _mm512_cmpgt_epi32_mask(k, _mm512_set1_epi32(maxX));
  const __m512i t = _mm512_mask_loadu_epi32(_mm512_set1_epi32(int(row[maxX])), __mmask16(~(before | after)),
                                            TexelAddress(row, ix));
  return _mm512_mask_mov_epi32(t, before, _mm512_set1_epi32(int(row[0])));
}

// A sprite moved by a fraction of a pixel: one pair of weights for the row, sixteen
// pixels a step. Steps reaching past the picture's left or right edge take their
// texels clamped, and the row's last one to fifteen pixels are stored under a mask.
template <Blend B, bool Identity>
KIT_AVX512 void DrawShiftedZ(const SourceRows& s, int64_t fu, int64_t fv, int n, uint32_t* dst, const Paint& p) {
  const int wx = int(fu >> 8) & 255, wy = int(fv >> 8) & 255;
  const int ix0 = int(fu >> 16), iy = int(fv >> 16);
  const uint32_t* r0 = s.Row(ClampTo(iy, s.maxY));
  const uint32_t* r1 = s.Row(ClampTo(iy + 1, s.maxY));
  const __m512i zero = _mm512_setzero_si512();
  const __m512i wyv = _mm512_set1_epi16(short(wy));
  const __m512i wxv = _mm512_set1_epi16(short(wx)), iwx = _mm512_sub_epi16(_mm512_set1_epi16(256), wxv);
  const __m512i factor = FactorLanesZ(p);
  for (int i = 0; i < n; i += 16) {
    const int ix = ix0 + i;
    const __mmask16 lanes = Lanes16(n - i);
    // Texels ix .. ix+15 (left) and ix+1 .. ix+16 (right) of both rows.
    __m512i a, b, a1, b1;
    if (ix >= 0 && ix + 16 <= s.maxX) {
      a = _mm512_loadu_si512(r0 + ix), b = _mm512_loadu_si512(r1 + ix);
      a1 = _mm512_loadu_si512(r0 + ix + 1), b1 = _mm512_loadu_si512(r1 + ix + 1);
    } else {
      a = ClampedRow16(r0, ix, s.maxX), b = ClampedRow16(r1, ix, s.maxX);
      a1 = ClampedRow16(r0, ix + 1, s.maxX), b1 = ClampedRow16(r1, ix + 1, s.maxX);
    }
    uint32_t* out = dst + i;
    const __m512i any = _mm512_or_si512(_mm512_or_si512(a, b), _mm512_or_si512(a1, b1));
    if ((_mm512_test_epi32_mask(any, any) & lanes) == 0) {  // clear texels filter to clear, which only Copy writes
      if (B == Blend::Copy) StoreLanes(out, lanes, zero);
      continue;
    }
    const __m512i leftLo = ColumnZ(_mm512_unpacklo_epi8(a, zero), _mm512_unpacklo_epi8(b, zero), wyv);
    const __m512i leftHi = ColumnZ(_mm512_unpackhi_epi8(a, zero), _mm512_unpackhi_epi8(b, zero), wyv);
    const __m512i rightLo = ColumnZ(_mm512_unpacklo_epi8(a1, zero), _mm512_unpacklo_epi8(b1, zero), wyv);
    const __m512i rightHi = ColumnZ(_mm512_unpackhi_epi8(a1, zero), _mm512_unpackhi_epi8(b1, zero), wyv);
    __m512i lo = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(leftLo, iwx), _mm512_mullo_epi16(rightLo, wxv)), 8);
    __m512i hi = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(leftHi, iwx), _mm512_mullo_epi16(rightHi, wxv)), 8);
    const __m512i d = LoadLanes(out, lanes);
    lo = Blend8<B, Identity>(_mm512_unpacklo_epi8(d, zero), lo, factor);
    hi = Blend8<B, Identity>(_mm512_unpackhi_epi8(d, zero), hi, factor);
    StoreLanes(out, lanes, _mm512_packus_epi16(lo, hi));
  }
}

template <Blend B>
KIT_AVX512 void DrawShiftedZB(const SourceRows& s, int64_t fu, int64_t fv, int n, uint32_t* dst, const Paint& p) {
  if (p.identity)
    DrawShiftedZ<B, true>(s, fu, fv, n, dst, p);
  else
    DrawShiftedZ<B, false>(s, fu, fv, n, dst, p);
}

KIT_AVX512 void DrawShiftedRowAvx512(const SourceRows& s, int64_t fu, int64_t fv, int n, uint32_t* dst,
                                     const Paint& p) {
  if (n <= 0) return;
  switch (p.blend) {
    case Blend::Copy: DrawShiftedZB<Blend::Copy>(s, fu, fv, n, dst, p); break;
    case Blend::Over: DrawShiftedZB<Blend::Over>(s, fu, fv, n, dst, p); break;
    case Blend::Add: DrawShiftedZB<Blend::Add>(s, fu, fv, n, dst, p); break;
    case Blend::Sub: DrawShiftedZB<Blend::Sub>(s, fu, fv, n, dst, p); break;
  }
}

// The four texels (ix, iy), (ix + 1, iy), (ix, iy + 1), (ix + 1, iy + 1) of sixteen
// pixels whose top-left texels lie at offset from the picture's first, every one with
// a texel right of and under it; lanes outside want are left clear by the gathers.
// The offsets are also stored in at (for fetching ahead).
//
// A pixel's texels are two pairs, (ix, ix + 1) of rows iy and iy + 1, each 8 bytes
// in a row: they come in as 64-bit elements, eight pixels a vector, and are then
// parted: the left texels are dwords 0, 2, .. of two such vectors, the right ones
// dwords 1, 3, ... Gathers cost by the element, so gathering pairs takes half the
// elements four texel gathers would.
template <TexelFetch Fetch>
KIT_AVX512 inline void FetchTexels(const SourceRows& s, __m512i offset, __mmask16 want, int32_t* at, __m512i& tl,
                                   __m512i& tr, __m512i& bl, __m512i& br) {
  const uint32_t* top = s.base;
  const uint32_t* bottom = s.base + s.stride;
  _mm512_store_si512(at, offset);
  __m512i top0, top1, bottom0, bottom1;
  if (Fetch == TexelFetch::Gather) {
    const __m512i zero = _mm512_setzero_si512();
    const __m256i first = _mm512_castsi512_si256(offset), second = _mm512_extracti64x4_epi64(offset, 1);
    const __mmask8 firstWant = __mmask8(want), secondWant = __mmask8(want >> 8);
    top0 = _mm512_mask_i32gather_epi64(zero, firstWant, first, top, 4);
    top1 = _mm512_mask_i32gather_epi64(zero, secondWant, second, top, 4);
    bottom0 = _mm512_mask_i32gather_epi64(zero, firstWant, first, bottom, 4);
    bottom1 = _mm512_mask_i32gather_epi64(zero, secondWant, second, bottom, 4);
  } else {
    top0 = TexelPairs8(top, at), top1 = TexelPairs8(top, at + 8);
    bottom0 = TexelPairs8(bottom, at), bottom1 = TexelPairs8(bottom, at + 8);
  }
  const __m512i lefts = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
  const __m512i rights = _mm512_add_epi32(lefts, _mm512_set1_epi32(1));
  tl = _mm512_permutex2var_epi32(top0, lefts, top1), tr = _mm512_permutex2var_epi32(top0, rights, top1);
  bl = _mm512_permutex2var_epi32(bottom0, lefts, bottom1), br = _mm512_permutex2var_epi32(bottom0, rights, bottom1);
}

// The same sixteen pixels a step, each in a dword lane of its own, for rows whose
// coordinates all fit 32 bits (nearly every row: only a picture shrunk to a
// speck steps farther) of a picture at least two texels across and down, so
// every lane of every sum holds a pixel's channel. A pixel's four texels are
// two pairs, (ix, ix + 1) of rows iy and iy + 1; Fetch says how they come in:
// four gathers of eight pairs, or two plain 8-byte loads a pixel.
//
// Three quarters of the town's samples have four equal texels (the flat
// colours of walls, windows and sky between outlines), but taking those from a
// table of the picture's one-colour tiles instead (one gather a step, the
// picture's own texels gathered only for the other lanes) measured slower, both
// back to back and in the window: the table's gather costs every step what the
// steps it spares save.
template <Blend B, bool Identity, TexelFetch Fetch>
KIT_AVX512 void DrawTurned16Z(const SourceRows& s, int32_t fu, int32_t fv, int32_t du, int32_t dv, int n,
                              uint32_t* dst, const Paint& p) {
  const __m512i zero = _mm512_setzero_si512();
  // A pair's left column and top row: ix and iy clamped to 0 .. maxX - 1 and 0 .. maxY - 1,
  // so that the pair and the row under it lie inside the picture.
  const __m512i pairX = _mm512_set1_epi32(s.maxX - 1), pairY = _mm512_set1_epi32(s.maxY - 1);
  const __m512i lastX = _mm512_set1_epi32(s.maxX), lastY = _mm512_set1_epi32(s.maxY);
  const __m512i stride = _mm512_set1_epi32(int(s.stride));
  const __m512i weight2Mask = _mm512_set1_epi32(0x1FE), evenBytes = _mm512_set1_epi16(0x00FF);
  const __m512i alphaBytes = _mm512_set1_epi32(int(0xFF000000u));
  const __m512i factor = FactorLanesZ(p);
  const __m512i steps = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m512i u = _mm512_add_epi32(_mm512_set1_epi32(fu), _mm512_mullo_epi32(_mm512_set1_epi32(du), steps));
  __m512i v = _mm512_add_epi32(_mm512_set1_epi32(fv), _mm512_mullo_epi32(_mm512_set1_epi32(dv), steps));
  const __m512i du16 = _mm512_set1_epi32(16 * du), dv16 = _mm512_set1_epi32(16 * dv);
  alignas(64) int32_t at[16];
  // The last one to fifteen pixels of the row take the same steps under a lane mask:
  // the lanes past the row's end read no texel, or texels inside the picture, and are never stored.
  for (int i = 0; i < n; i += 16, u = _mm512_add_epi32(u, du16), v = _mm512_add_epi32(v, dv16)) {
    const __mmask16 lanes = Lanes16(n - i);
    const __m512i ix = _mm512_srai_epi32(u, 16), iy = _mm512_srai_epi32(v, 16);
    // Inside the picture where ix + 1 and iy + 1 are texels too (unsigned: negatives are far out).
    const __mmask16 inside = _mm512_cmple_epu32_mask(ix, pairX) & _mm512_cmple_epu32_mask(iy, pairY);
    __m512i tl, tr, bl, br;
    if (Fetch == TexelFetch::Gather ? (inside & lanes) == lanes : inside == 0xFFFF) {
      // The lanes past the row's end load nothing (gathers) or texels inside the picture (loads).
      FetchTexels<Fetch>(s, _mm512_add_epi32(_mm512_mullo_epi32(iy, stride), ix), lanes, at, tl, tr, bl, br);
    } else {
      // Some pixel reaches past the picture's edge: the pair at its column and row clamped
      // into the picture, then its texels clamped as SampleClamped clamps them: before
      // the first column (or row) both of its columns (rows) are the pair's first,
      // past the last both are the pair's second.
      const __m512i px0 = _mm512_min_epi32(_mm512_max_epi32(ix, zero), pairX);
      const __m512i py0 = _mm512_min_epi32(_mm512_max_epi32(iy, zero), pairY);
      FetchTexels<Fetch>(s, _mm512_add_epi32(_mm512_mullo_epi32(py0, stride), px0), 0xFFFF, at, tl, tr, bl, br);
      const __mmask16 before = _mm512_cmplt_epi32_mask(ix, zero), after = _mm512_cmpge_epi32_mask(ix, lastX);
      const __mmask16 above = _mm512_cmplt_epi32_mask(iy, zero), below = _mm512_cmpge_epi32_mask(iy, lastY);
      tl = _mm512_mask_mov_epi32(tl, after, tr), bl = _mm512_mask_mov_epi32(bl, after, br);
      tr = _mm512_mask_mov_epi32(tr, before, tl), br = _mm512_mask_mov_epi32(br, before, bl);
      tl = _mm512_mask_mov_epi32(tl, below, bl), tr = _mm512_mask_mov_epi32(tr, below, br);
      bl = _mm512_mask_mov_epi32(bl, above, tl), br = _mm512_mask_mov_epi32(br, above, tr);
    }
    if (s.ahead != 0)  // the lower lines of the samples some rows down (every other one: they share lines)
      for (int k = 0; k < 16; k += 2) _mm_prefetch(TexelAddress(s.base + s.stride, at[k] + s.ahead), _MM_HINT_T0);
    const __m512i any = _mm512_or_si512(_mm512_or_si512(tl, tr), _mm512_or_si512(bl, br));
    if ((_mm512_test_epi32_mask(any, any) & lanes) == 0) {
      // Clear texels filter to clear, which only Copy writes.
      if (B == Blend::Copy) StoreLanes(dst + i, lanes, zero);
      continue;
    }
    // Channels B and R go through 16-bit lanes of their own ("even"), G and A through others ("odd").
    const __m512i wy2 = Spread2(_mm512_and_si512(_mm512_srli_epi32(v, 7), weight2Mask));
    const __m512i wx2 = Spread2(_mm512_and_si512(_mm512_srli_epi32(u, 7), weight2Mask));
    const __m512i leftEven = Lerp16(_mm512_and_si512(tl, evenBytes), _mm512_and_si512(bl, evenBytes), wy2);
    const __m512i leftOdd = Lerp16(_mm512_srli_epi16(tl, 8), _mm512_srli_epi16(bl, 8), wy2);
    const __m512i rightEven = Lerp16(_mm512_and_si512(tr, evenBytes), _mm512_and_si512(br, evenBytes), wy2);
    const __m512i rightOdd = Lerp16(_mm512_srli_epi16(tr, 8), _mm512_srli_epi16(br, 8), wy2);
    const __m512i px = _mm512_or_si512(Lerp16(leftEven, rightEven, wx2),
                                       _mm512_slli_epi16(Lerp16(leftOdd, rightOdd, wx2), 8));
    if (B == Blend::Over && Identity &&
        _mm512_mask_cmpeq_epi32_mask(lanes, _mm512_and_si512(px, alphaBytes), alphaBytes) == lanes) {
      // Opaque samples drawn over at full alpha are the result: the target is not read.
      StoreLanes(dst + i, lanes, px);
      continue;
    }
    const __m512i d = LoadLanes(dst + i, lanes);
    const __m512i lo = Blend8<B, Identity>(_mm512_unpacklo_epi8(d, zero), _mm512_unpacklo_epi8(px, zero), factor);
    const __m512i hi = Blend8<B, Identity>(_mm512_unpackhi_epi8(d, zero), _mm512_unpackhi_epi8(px, zero), factor);
    StoreLanes(dst + i, lanes, _mm512_packus_epi16(lo, hi));
  }
}

template <Blend B, TexelFetch Fetch>
KIT_AVX512 void DrawTurnedZB(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n, uint32_t* dst,
                             const Paint& p) {
  if (TurnedFits(s, fu, fv, du, dv, n, 16)) {
    if (p.identity)
      DrawTurned16Z<B, true, Fetch>(s, int32_t(fu), int32_t(fv), int32_t(du), int32_t(dv), n, dst, p);
    else
      DrawTurned16Z<B, false, Fetch>(s, int32_t(fu), int32_t(fv), int32_t(du), int32_t(dv), n, dst, p);
  } else if (p.identity) {
    DrawTurnedZ<B, true>(s, fu, fv, du, dv, n, dst, p);
  } else {
    DrawTurnedZ<B, false>(s, fu, fv, du, dv, n, dst, p);
  }
}

template <TexelFetch Fetch>
KIT_AVX512 void DrawTurnedRowAvx512(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n,
                                    uint32_t* dst, const Paint& p) {
  if (n <= 0) return;
  switch (p.blend) {
    case Blend::Copy: DrawTurnedZB<Blend::Copy, Fetch>(s, fu, fv, du, dv, n, dst, p); break;
    case Blend::Over: DrawTurnedZB<Blend::Over, Fetch>(s, fu, fv, du, dv, n, dst, p); break;
    case Blend::Add: DrawTurnedZB<Blend::Add, Fetch>(s, fu, fv, du, dv, n, dst, p); break;
    case Blend::Sub: DrawTurnedZB<Blend::Sub, Fetch>(s, fu, fv, du, dv, n, dst, p); break;
  }
}

// A picture of rows of one colour: sixteen samples a step, each the colours of
// its two rows (gathered from their small table) weighed by wy, in 16-bit lanes:
// (top * (256 - wy) + bottom * wy) >> 8 is at most 255 * 256, so no lane carries.
KIT_AVX512 void SampleBandsAvx512(const uint32_t* colours, int last, int64_t fv, int64_t dv, int n, uint32_t* out) {
  if (n <= 0) return;
  if (!BandsFit(fv, dv, n, 16)) {
    SampleBandsScalar(colours, last, fv, dv, n, out);
    return;
  }
  const __m512i zero = _mm512_setzero_si512(), lastRow = _mm512_set1_epi32(last), one = _mm512_set1_epi32(1);
  const __m512i evenBytes = _mm512_set1_epi16(0x00FF), k256 = _mm512_set1_epi16(256), low8 = _mm512_set1_epi32(255);
  const __m512i steps = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m512i v = _mm512_add_epi32(_mm512_set1_epi32(int32_t(fv)), _mm512_mullo_epi32(_mm512_set1_epi32(int32_t(dv)), steps));
  const __m512i dv16 = _mm512_set1_epi32(int32_t(16 * dv));
  for (int i = 0; i < n; i += 16, v = _mm512_add_epi32(v, dv16)) {
    const __mmask16 lanes = Lanes16(n - i);
    const __m512i iy = _mm512_srai_epi32(v, 16);
    const __m512i r0 = _mm512_min_epi32(_mm512_max_epi32(iy, zero), lastRow);
    const __m512i r1 = _mm512_min_epi32(_mm512_max_epi32(_mm512_add_epi32(iy, one), zero), lastRow);
    const __m512i top = _mm512_mask_i32gather_epi32(zero, lanes, r0, colours, 4);
    const __m512i bottom = _mm512_mask_i32gather_epi32(zero, lanes, r1, colours, 4);
    const __m512i wy = _mm512_and_si512(_mm512_srli_epi32(v, 8), low8);
    const __m512i w = _mm512_or_si512(wy, _mm512_slli_epi32(wy, 16)), iw = _mm512_sub_epi16(k256, w);
    const __m512i even = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(top, evenBytes), iw),
                                                             _mm512_mullo_epi16(_mm512_and_si512(bottom, evenBytes), w)),
                                           8);
    const __m512i odd = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(top, 8), iw),
                                                            _mm512_mullo_epi16(_mm512_srli_epi16(bottom, 8), w)),
                                          8);
    StoreLanes(out + i, lanes, _mm512_or_si512(even, _mm512_slli_epi16(odd, 8)));
  }
}

bool HasAvx512() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
}

const RowKernels kGatherSet{"avx512 gather", BlendRowAvx512, DrawTurnedRowAvx512<TexelFetch::Gather>,
                            DrawShiftedRowAvx512, SampleBandsAvx512};
const RowKernels kLoadSet{"avx512 load", BlendRowAvx512, DrawTurnedRowAvx512<TexelFetch::Load>, DrawShiftedRowAvx512,
                          SampleBandsAvx512};

}  // namespace

const RowKernels* Avx512Kernels() {
  // Gathers are the fastest way on some processors and the slowest on others, by half and more.
  static const RowKernels* const k = HasAvx512() ? &FasterTurnedFetch(kGatherSet, kLoadSet) : nullptr;
  return k;
}

const RowKernels* Avx512Kernels(TexelFetch fetch) {
  if (!HasAvx512()) return nullptr;
  return fetch == TexelFetch::Gather ? &kGatherSet : &kLoadSet;
}

#else

const RowKernels* Avx512Kernels() { return nullptr; }
const RowKernels* Avx512Kernels(TexelFetch) { return nullptr; }

#endif

}  // namespace kit::gfx
