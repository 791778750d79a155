// The renderer's row kernels in AVX2, for processors that have it: eight pixels
// a step in blending, in the shifted-sprite sampler and in the turned one (four
// for the rare turned row whose coordinates outgrow 32 bits).
//
// They compute exactly the integers of the SSE2 kernels in graph_raster.cpp
// (the fallback and the reference) and hand their tails to those, but for the
// turned rows of eight, which end under a lane mask. Every
// function here carries the AVX2 target itself instead of the whole file being
// built with -mavx2: library code inlined here (std::min and the like) then
// stays baseline code, and no AVX2 instruction can leak into a routine that
// runs on every processor.
#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#include "kit/graph_internal.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KIT_HAS_AVX2_KERNELS 1
#define KIT_AVX2 __attribute__((target("avx2")))
#else
#define KIT_HAS_AVX2_KERNELS 0
#endif

namespace kit::gfx {

#if KIT_HAS_AVX2_KERNELS
namespace {

// ---- Blending ------------------------------------------------------------------------
// Four pixels in 16-bit lanes (two per 128-bit half), the formulas of Blend2.
KIT_AVX2 inline __m256i Mul255y(__m256i a, __m256i b) {  // round(a * b / 255), both 0..255
  __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

KIT_AVX2 inline __m256i AlphaOfy(__m256i x) {  // each pixel's alpha lane over its four lanes
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF);
}

template <Blend B, bool Identity>
KIT_AVX2 inline __m256i Blend4(__m256i d, __m256i s, __m256i f) {
  if (!Identity) s = Mul255y(s, f);
  if (B == Blend::Copy) return s;
  __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), AlphaOfy(s));
  __m256i over = _mm256_add_epi16(s, Mul255y(d, inv));
  if (B == Blend::Over) return over;
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  __m256i rgb = B == Blend::Add ? _mm256_add_epi16(d, s) : _mm256_subs_epu16(d, s);
  return _mm256_or_si256(_mm256_and_si256(alphaLanes, over), _mm256_andnot_si256(alphaLanes, rgb));
}

template <Blend B, bool Identity>
KIT_AVX2 void BlendRowY(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  const uint8_t* f = p.factor;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i fv = _mm256_set_epi16(f[3], f[2], f[1], f[0], f[3], f[2], f[1], f[0], f[3], f[2], f[1], f[0], f[3],
                                      f[2], f[1], f[0]);
  const __m256i alphaBytes = _mm256_set1_epi32(int(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (B != Blend::Copy) {
      // Clear source leaves every mode's target as it was; opaque over copies.
      if (_mm256_testz_si256(s, s)) continue;
      if (B == Blend::Over && Identity &&
          _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaBytes), alphaBytes)) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
        continue;
      }
    }
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo = Blend4<B, Identity>(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero), fv);
    __m256i hi = Blend4<B, Identity>(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero), fv);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  if (i < n) Sse2Kernels().blendRow(dst + i, src + i, n - i, p);
}

template <Blend B>
KIT_AVX2 void BlendRowYB(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  if (p.identity)
    BlendRowY<B, true>(dst, src, n, p);
  else
    BlendRowY<B, false>(dst, src, n, p);
}

KIT_AVX2 void BlendRowAvx2(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  if (n <= 0) return;
  switch (p.blend) {
    case Blend::Copy: BlendRowYB<Blend::Copy>(dst, src, n, p); break;
    case Blend::Over: BlendRowYB<Blend::Over>(dst, src, n, p); break;
    case Blend::Add: BlendRowYB<Blend::Add>(dst, src, n, p); break;
    case Blend::Sub: BlendRowYB<Blend::Sub>(dst, src, n, p); break;
  }
}

// ---- Sampling ------------------------------------------------------------------------
// The bilinear formula of SampleClamped (8-bit weights, truncating):
//   column = (top * (256 - wy) + bottom * wy) >> 8, for the left and the right texel,
//   pixel  = (left * (256 - wx) + right * wx) >> 8.
// Every product and sum fits 16 unsigned bits (at most 255 * 256).
KIT_AVX2 inline __m256i Column(__m256i top, __m256i bottom, __m256i wy, __m256i iwy) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(top, iwy), _mm256_mullo_epi16(bottom, wy)), 8);
}

KIT_AVX2 inline __m256i FactorLanes(const Paint& p) {  // the paint's factors over four pixels' 16-bit lanes
  const uint8_t* f = p.factor;
  return _mm256_set_epi16(f[3], f[2], f[1], f[0], f[3], f[2], f[1], f[0], f[3], f[2], f[1], f[0], f[3], f[2], f[1],
                          f[0]);
}

// Four pixels in 16-bit lanes (pixels 0, 1 | 2, 3) packed to bytes, in order.
KIT_AVX2 inline __m128i Pack4(__m256i px) {
  return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(px, px), _MM_SHUFFLE(3, 1, 2, 0)));
}

KIT_AVX2 inline bool AllOpaque(__m128i px) {
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(px, alpha), alpha)) == 0xFFFF;
}

// A sprite moved by a fraction of a pixel: one pair of weights for the row, eight
// pixels a step, sampled and blended in one pass.
template <Blend B, bool Identity>
KIT_AVX2 void DrawShiftedY(const SourceRows& s, int64_t fu, int64_t fv, int n, uint32_t* dst, const Paint& p) {
  const int wx = int(fu >> 8) & 255, wy = int(fv >> 8) & 255;
  const int ix0 = int(fu >> 16), iy = int(fv >> 16);
  const int y0 = iy < 0 ? 0 : iy > s.maxY ? s.maxY : iy;
  const int y1 = iy + 1 < 0 ? 0 : iy + 1 > s.maxY ? s.maxY : iy + 1;
  const uint32_t* r0 = s.Row(y0);
  const uint32_t* r1 = s.Row(y1);
  const __m256i zero = _mm256_setzero_si256(), k256 = _mm256_set1_epi16(256);
  const __m256i wyv = _mm256_set1_epi16(short(wy)), iwy = _mm256_sub_epi16(k256, wyv);
  const __m256i wxv = _mm256_set1_epi16(short(wx)), iwx = _mm256_sub_epi16(k256, wxv);
  const __m256i factor = FactorLanes(p);
  const __m256i alphaBytes = _mm256_set1_epi32(int(0xFF000000u));
  int i = 0;
  if (ix0 < 0) {  // left of the picture: the clamped edge
    i = -int64_t(ix0) < n ? -ix0 : n;
    Sse2Kernels().drawShifted(s, fu, fv, i, dst, p);
  }
  for (; i + 8 <= n && ix0 + i + 8 <= s.maxX; i += 8) {
    const int ix = ix0 + i;
    // Texels ix .. ix+7 (left) and ix+1 .. ix+8 (right) of both rows.
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + ix));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + ix));
    __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + ix + 1));
    __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + ix + 1));
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(a1, b1));
    if (_mm256_testz_si256(any, any)) {  // clear texels filter to clear, which only Copy writes
      if (B == Blend::Copy) _mm256_storeu_si256(out, zero);
      continue;
    }
    __m256i leftLo = Column(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), wyv, iwy);
    __m256i leftHi = Column(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), wyv, iwy);
    __m256i rightLo = Column(_mm256_unpacklo_epi8(a1, zero), _mm256_unpacklo_epi8(b1, zero), wyv, iwy);
    __m256i rightHi = Column(_mm256_unpackhi_epi8(a1, zero), _mm256_unpackhi_epi8(b1, zero), wyv, iwy);
    __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(leftLo, iwx), _mm256_mullo_epi16(rightLo, wxv)), 8);
    __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(leftHi, iwx), _mm256_mullo_epi16(rightHi, wxv)), 8);
    if (B == Blend::Over && Identity) {
      const __m256i packed = _mm256_packus_epi16(lo, hi);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(packed, alphaBytes), alphaBytes)) == -1) {
        _mm256_storeu_si256(out, packed);
        continue;
      }
    }
    const __m256i d = _mm256_loadu_si256(out);
    lo = Blend4<B, Identity>(_mm256_unpacklo_epi8(d, zero), lo, factor);
    hi = Blend4<B, Identity>(_mm256_unpackhi_epi8(d, zero), hi, factor);
    _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
  }
  if (i < n) Sse2Kernels().drawShifted(s, fu + (int64_t(i) << 16), fv, n - i, dst + i, p);
}

// The two texels at each of four offsets from base, in the 64-bit lanes.
KIT_AVX2 inline __m256i Texels(const uint32_t* base, const int64_t* at) {
  auto pair = [base](int64_t o) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + o)); };
  const __m128i lo = _mm_unpacklo_epi64(pair(at[0]), pair(at[1]));
  const __m128i hi = _mm_unpacklo_epi64(pair(at[2]), pair(at[3]));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

KIT_AVX2 inline int ClampTo(int v, int last) { return v < 0 ? 0 : v > last ? last : v; }

// The same for four pixels of which one reaches past the picture's edge: every
// column and row clamped into the picture, as SampleClamped clamps them.
KIT_AVX2 inline void ClampedTexels(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, __m256i& top,
                                   __m256i& bottom) {
  alignas(32) uint32_t t[8], b[8];
  for (int k = 0; k < 4; ++k, fu += du, fv += dv) {
    const int ix = int(fu >> 16), iy = int(fv >> 16);
    const int x0 = ClampTo(ix, s.maxX), x1 = ClampTo(ix + 1, s.maxX);
    const uint32_t* r0 = s.Row(ClampTo(iy, s.maxY));
    const uint32_t* r1 = s.Row(ClampTo(iy + 1, s.maxY));
    t[2 * k] = r0[x0];
    t[2 * k + 1] = r0[x1];
    b[2 * k] = r1[x0];
    b[2 * k + 1] = r1[x1];
  }
  top = _mm256_load_si256(reinterpret_cast<const __m256i*>(t));
  bottom = _mm256_load_si256(reinterpret_cast<const __m256i*>(b));
}

// a + (b - a) * w / 256 rounded down, in 16-bit lanes, with a and b in 0..255 and w2 = 2 w
// (w in 0..255): (a * (256 - w) + b * w) >> 8 exactly, as Column weighs a column or
// a pair of columns, in one multiply. (b - a) * 128 and 2 w fit 16 signed bits, and
// the high half of their product is (b - a) * w / 256 rounded down.
KIT_AVX2 inline __m256i Lerp16y(__m256i a, __m256i b, __m256i w2) {
  return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(b, a), 7), w2));
}

// A value in the low 16 bits of each 64-bit lane, copied to all four (Spread4y) or
// to the low two (Spread2y) 16-bit lanes of that lane.
KIT_AVX2 inline __m256i Spread2y(__m256i w) { return _mm256_or_si256(w, _mm256_slli_epi64(w, 16)); }
KIT_AVX2 inline __m256i Spread4y(__m256i w) {
  const __m256i two = Spread2y(w);
  return _mm256_or_si256(two, _mm256_slli_epi64(two, 32));
}

// A turned or scaled sprite: four pixels a step, each from its own 2 x 2 texels,
// sampled and blended in one pass. The 64-bit lanes of u and v hold the four
// pixels' 16.16 coordinates: this serves the rows whose coordinates outgrow 32
// bits and pictures one texel across or down; DrawTurned8Y below takes the rest.
template <Blend B, bool Identity>
KIT_AVX2 void DrawTurnedY(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n, uint32_t* dst,
                          const Paint& p) {
  // Columns ix, ix + 1 and rows iy, iy + 1 inside the picture: 0 <= ix < maxX, 0 <= iy < maxY.
  const __m256i last = _mm256_set_epi32(s.maxY - 1, s.maxX - 1, s.maxY - 1, s.maxX - 1, s.maxY - 1, s.maxX - 1,
                                        s.maxY - 1, s.maxX - 1);
  const __m256i stride = _mm256_set1_epi64x(int64_t(s.stride));
  const __m256i lowDword = _mm256_set1_epi64x(0xFFFFFFFFll), weight2Mask = _mm256_set1_epi64x(0x1FE);
  const __m256i evenBytes = _mm256_set1_epi16(0x00FF);
  const __m256i lowDwords = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);  // the four pixels, in order
  const __m256i factor = FactorLanes(p);
  const uint32_t* topBase = s.base;
  const uint32_t* bottomBase = s.base + s.stride;
  __m256i u = _mm256_set_epi64x(fu + 3 * du, fu + 2 * du, fu + du, fu);
  __m256i v = _mm256_set_epi64x(fv + 3 * dv, fv + 2 * dv, fv + dv, fv);
  const __m256i du4 = _mm256_set1_epi64x(4 * du), dv4 = _mm256_set1_epi64x(4 * dv);
  int i = 0;
  for (; i + 4 <= n; i += 4, u = _mm256_add_epi64(u, du4), v = _mm256_add_epi64(v, dv4)) {
    // Dwords ix, iy of each pixel (the low 32 bits of u >> 16 and v >> 16).
    const __m256i ixy = _mm256_blend_epi32(_mm256_srli_epi64(u, 16), _mm256_slli_epi64(v, 16), 0xAA);
    __m256i top, bottom;
    if (_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_or_si256(ixy, _mm256_sub_epi32(last, ixy)))) != 0) {
      ClampedTexels(s, fu + int64_t(i) * du, fv + int64_t(i) * dv, du, dv, top, bottom);
    } else {
      const __m256i offset =
          _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(ixy, 32), stride), _mm256_and_si256(ixy, lowDword));
      // Texels (ix, ix + 1) of row iy, and of row iy + 1, for the four pixels.
      alignas(32) int64_t at[4];
      _mm256_store_si256(reinterpret_cast<__m256i*>(at), offset);
      top = Texels(topBase, at);
      bottom = Texels(bottomBase, at);
      if (s.ahead != 0)  // the lower lines of the samples some rows down
        for (int k = 0; k < 4; ++k) _mm_prefetch(TexelAddress(bottomBase, at[k] + s.ahead), _MM_HINT_T0);
    }
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    const __m256i any = _mm256_or_si256(top, bottom);
    if (_mm256_testz_si256(any, any)) {  // sprites are mostly margin: clear texels filter to clear
      if (B == Blend::Copy) _mm_storeu_si128(out, _mm_setzero_si128());
      continue;
    }
    // Each pixel's 64-bit lane holds its left texel in the low dword and its right
    // one in the high dword; channels B and R go through 16-bit lanes of their own
    // ("even"), G and A through others ("odd"), so no lane ever moves.
    const __m256i wy2 = Spread4y(_mm256_and_si256(_mm256_srli_epi64(v, 7), weight2Mask));
    const __m256i wx2 = Spread2y(_mm256_and_si256(_mm256_srli_epi64(u, 7), weight2Mask));
    const __m256i colEven = Lerp16y(_mm256_and_si256(top, evenBytes), _mm256_and_si256(bottom, evenBytes), wy2);
    const __m256i colOdd = Lerp16y(_mm256_srli_epi16(top, 8), _mm256_srli_epi16(bottom, 8), wy2);
    // The right column brought under the left one; the high dwords are left over.
    const __m256i pxEven = Lerp16y(colEven, _mm256_srli_epi64(colEven, 32), wx2);
    const __m256i pxOdd = Lerp16y(colOdd, _mm256_srli_epi64(colOdd, 32), wx2);
    const __m128i packed = _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(_mm256_or_si256(pxEven, _mm256_slli_epi16(pxOdd, 8)), lowDwords));
    if (B == Blend::Over && Identity && AllOpaque(packed)) {  // opaque over is the sample itself
      _mm_storeu_si128(out, packed);
      continue;
    }
    const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(out));
    _mm_storeu_si128(out, Pack4(Blend4<B, Identity>(d, _mm256_cvtepu8_epi16(packed), factor)));
  }
  if (i < n) Sse2Kernels().drawTurned(s, fu + int64_t(i) * du, fv + int64_t(i) * dv, du, dv, n - i, dst + i, p);
}

// Texels (x, x + 1) of a row at offsets at[a], at[b], at[c], at[d] from base, a
// pixel's pair in each 64-bit lane: four plain 8-byte loads put together.
KIT_AVX2 inline __m256i TexelPairs4(const uint32_t* base, const int32_t* at, int a, int b, int c, int d) {
  const auto pair = [](const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_unpacklo_epi64(pair(base + at[a]), pair(base + at[b]))),
      _mm_unpacklo_epi64(pair(base + at[c]), pair(base + at[d])), 1);
}

// The left texels (even dwords) and the right ones (odd dwords) of the pairs of
// pixels 0, 1, 4, 5 (in a) and 2, 3, 6, 7 (in b), in the pixels' order.
KIT_AVX2 inline __m256i Lefts(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}
KIT_AVX2 inline __m256i Rights(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// The four texels (ix, iy), (ix + 1, iy), (ix, iy + 1), (ix + 1, iy + 1) of eight
// pixels whose top-left texels lie at offset from the picture's first, every one
// with a texel right of and under it, in the pixels' order; lanes outside want are
// left clear by the gathers. The offsets are also stored in at (for fetching ahead).
// A pixel's texels come in as two pairs, (ix, ix + 1) of rows iy and iy + 1, in
// 64-bit lanes: by four gathers of four pairs, or by two 8-byte loads a pixel.
template <TexelFetch Fetch>
KIT_AVX2 inline void FetchTexels8(const SourceRows& s, __m256i offset, __m256i want, int32_t* at, __m256i& tl,
                                  __m256i& tr, __m256i& bl, __m256i& br) {
  const uint32_t* top = s.base;
  const uint32_t* bottom = s.base + s.stride;
  _mm256_store_si256(reinterpret_cast<__m256i*>(at), offset);
  // The pairs of pixels 0, 1, 4, 5 in one vector and of pixels 2, 3, 6, 7 in the
  // other, so that parting them leaves every texel in its pixel's lane.
  __m256i top0, top1, bottom0, bottom1;
  if (Fetch == TexelFetch::Gather) {
    const __m256i byPairs = _mm256_permute4x64_epi64(offset, _MM_SHUFFLE(3, 1, 2, 0));
    const __m128i at0 = _mm256_castsi256_si128(byPairs), at1 = _mm256_extracti128_si256(byPairs, 1);
    const auto* topPairs = reinterpret_cast<const long long*>(top);
    const auto* bottomPairs = reinterpret_cast<const long long*>(bottom);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(want)) == 0xFF) {
      top0 = _mm256_i32gather_epi64(topPairs, at0, 4), top1 = _mm256_i32gather_epi64(topPairs, at1, 4);
      bottom0 = _mm256_i32gather_epi64(bottomPairs, at0, 4), bottom1 = _mm256_i32gather_epi64(bottomPairs, at1, 4);
    } else {
      const __m256i zero = _mm256_setzero_si256();
      const __m256i wantPairs = _mm256_permute4x64_epi64(want, _MM_SHUFFLE(3, 1, 2, 0));
      const __m256i want0 = _mm256_cvtepi32_epi64(_mm256_castsi256_si128(wantPairs));
      const __m256i want1 = _mm256_cvtepi32_epi64(_mm256_extracti128_si256(wantPairs, 1));
      top0 = _mm256_mask_i32gather_epi64(zero, topPairs, at0, want0, 4);
      top1 = _mm256_mask_i32gather_epi64(zero, topPairs, at1, want1, 4);
      bottom0 = _mm256_mask_i32gather_epi64(zero, bottomPairs, at0, want0, 4);
      bottom1 = _mm256_mask_i32gather_epi64(zero, bottomPairs, at1, want1, 4);
    }
  } else {
    top0 = TexelPairs4(top, at, 0, 1, 4, 5), top1 = TexelPairs4(top, at, 2, 3, 6, 7);
    bottom0 = TexelPairs4(bottom, at, 0, 1, 4, 5), bottom1 = TexelPairs4(bottom, at, 2, 3, 6, 7);
  }
  tl = Lefts(top0, top1), tr = Rights(top0, top1);
  bl = Lefts(bottom0, bottom1), br = Rights(bottom0, bottom1);
}

// A value in the low 16 bits of each dword copied to its high 16 bits.
KIT_AVX2 inline __m256i Spread2d(__m256i w) { return _mm256_or_si256(w, _mm256_slli_epi32(w, 16)); }

// The same eight pixels a step, each in a dword lane of its own, for rows whose
// coordinates all fit 32 bits (nearly every row: only a picture shrunk to a
// speck steps farther) of a picture at least two texels across and down, so
// every lane of every sum holds a pixel's channel. The row's last one to seven
// pixels take the same steps under a lane mask.
template <Blend B, bool Identity, TexelFetch Fetch>
KIT_AVX2 void DrawTurned8Y(const SourceRows& s, int32_t fu, int32_t fv, int32_t du, int32_t dv, int n, uint32_t* dst,
                           const Paint& p) {
  const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi32(-1);
  // A pair's left column and top row: ix and iy clamped to 0 .. maxX - 1 and 0 .. maxY - 1,
  // so that the pair and the row under it lie inside the picture.
  const __m256i pairX = _mm256_set1_epi32(s.maxX - 1), pairY = _mm256_set1_epi32(s.maxY - 1);
  const __m256i stride = _mm256_set1_epi32(int(s.stride));
  const __m256i weight2Mask = _mm256_set1_epi32(0x1FE), evenBytes = _mm256_set1_epi16(0x00FF);
  const __m256i alphaBytes = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i factor = FactorLanes(p);
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i u = _mm256_add_epi32(_mm256_set1_epi32(fu), _mm256_mullo_epi32(_mm256_set1_epi32(du), steps));
  __m256i v = _mm256_add_epi32(_mm256_set1_epi32(fv), _mm256_mullo_epi32(_mm256_set1_epi32(dv), steps));
  const __m256i du8 = _mm256_set1_epi32(8 * du), dv8 = _mm256_set1_epi32(8 * dv);
  alignas(32) int32_t at[8];
  for (int i = 0; i < n; i += 8, u = _mm256_add_epi32(u, du8), v = _mm256_add_epi32(v, dv8)) {
    const bool whole = n - i >= 8;
    const __m256i lanes = whole ? ones : _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), steps);
    const __m256i ix = _mm256_srai_epi32(u, 16), iy = _mm256_srai_epi32(v, 16);
    // Negative where a pair would not lie inside the picture: ix or iy below 0, or past
    // maxX - 1 or maxY - 1 (ix and iy fit 16 bits, so the differences cannot wrap).
    const __m256i outside = _mm256_or_si256(_mm256_or_si256(ix, _mm256_sub_epi32(pairX, ix)),
                                            _mm256_or_si256(iy, _mm256_sub_epi32(pairY, iy)));
    const int outLanes = _mm256_movemask_ps(_mm256_castsi256_ps(outside));
    __m256i tl, tr, bl, br;
    // The lanes past the row's end gather nothing, or load texels inside the picture.
    const int mustFit = Fetch == TexelFetch::Gather ? _mm256_movemask_ps(_mm256_castsi256_ps(lanes)) : 0xFF;
    if ((outLanes & mustFit) == 0) {
      FetchTexels8<Fetch>(s, _mm256_add_epi32(_mm256_mullo_epi32(iy, stride), ix), lanes, at, tl, tr, bl, br);
    } else {
      // Some pixel reaches past the picture's edge: the pair at its column and row clamped
      // into the picture, then its texels clamped as SampleClamped clamps them: before
      // the first column (or row) both of its columns (rows) are the pair's first,
      // past the last both are the pair's second.
      const __m256i px0 = _mm256_min_epi32(_mm256_max_epi32(ix, zero), pairX);
      const __m256i py0 = _mm256_min_epi32(_mm256_max_epi32(iy, zero), pairY);
      FetchTexels8<Fetch>(s, _mm256_add_epi32(_mm256_mullo_epi32(py0, stride), px0), ones, at, tl, tr, bl, br);
      const __m256i before = _mm256_cmpgt_epi32(zero, ix), after = _mm256_cmpgt_epi32(ix, pairX);
      const __m256i above = _mm256_cmpgt_epi32(zero, iy), below = _mm256_cmpgt_epi32(iy, pairY);
      tl = _mm256_blendv_epi8(tl, tr, after), bl = _mm256_blendv_epi8(bl, br, after);
      tr = _mm256_blendv_epi8(tr, tl, before), br = _mm256_blendv_epi8(br, bl, before);
      tl = _mm256_blendv_epi8(tl, bl, below), tr = _mm256_blendv_epi8(tr, br, below);
      bl = _mm256_blendv_epi8(bl, tl, above), br = _mm256_blendv_epi8(br, tr, above);
    }
    if (s.ahead != 0)  // the lower lines of the samples some rows down (every other one: they share lines)
      for (int k = 0; k < 8; k += 2) _mm_prefetch(TexelAddress(s.base + s.stride, at[k] + s.ahead), _MM_HINT_T0);
    uint32_t* out = dst + i;
    const __m256i any = _mm256_or_si256(_mm256_or_si256(tl, tr), _mm256_or_si256(bl, br));
    if (_mm256_testz_si256(any, lanes)) {  // sprites are mostly margin: clear texels filter to clear
      if (B == Blend::Copy) {
        if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), zero);
        else _mm256_maskstore_epi32(reinterpret_cast<int*>(out), lanes, zero);
      }
      continue;
    }
    // Channels B and R go through 16-bit lanes of their own ("even"), G and A through others ("odd").
    const __m256i wy2 = Spread2d(_mm256_and_si256(_mm256_srli_epi32(v, 7), weight2Mask));
    const __m256i wx2 = Spread2d(_mm256_and_si256(_mm256_srli_epi32(u, 7), weight2Mask));
    const __m256i leftEven = Lerp16y(_mm256_and_si256(tl, evenBytes), _mm256_and_si256(bl, evenBytes), wy2);
    const __m256i leftOdd = Lerp16y(_mm256_srli_epi16(tl, 8), _mm256_srli_epi16(bl, 8), wy2);
    const __m256i rightEven = Lerp16y(_mm256_and_si256(tr, evenBytes), _mm256_and_si256(br, evenBytes), wy2);
    const __m256i rightOdd = Lerp16y(_mm256_srli_epi16(tr, 8), _mm256_srli_epi16(br, 8), wy2);
    const __m256i px =
        _mm256_or_si256(Lerp16y(leftEven, rightEven, wx2), _mm256_slli_epi16(Lerp16y(leftOdd, rightOdd, wx2), 8));
    if (B == Blend::Over && Identity) {
      // Opaque samples drawn over at full alpha are the result: the target is not read.
      const __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(px, alphaBytes), alphaBytes);
      if (_mm256_testc_si256(opaque, lanes)) {
        if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), px);
        else _mm256_maskstore_epi32(reinterpret_cast<int*>(out), lanes, px);
        continue;
      }
    }
    const __m256i d = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out))
                            : _mm256_maskload_epi32(reinterpret_cast<const int*>(out), lanes);
    const __m256i lo = Blend4<B, Identity>(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(px, zero), factor);
    const __m256i hi = Blend4<B, Identity>(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(px, zero), factor);
    const __m256i result = _mm256_packus_epi16(lo, hi);
    if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), result);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(out), lanes, result);
  }
}

template <Blend B, TexelFetch Fetch>
KIT_AVX2 void DrawTurnedYB(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n, uint32_t* dst,
                           const Paint& p) {
  if (TurnedFits(s, fu, fv, du, dv, n, 8)) {
    if (p.identity)
      DrawTurned8Y<B, true, Fetch>(s, int32_t(fu), int32_t(fv), int32_t(du), int32_t(dv), n, dst, p);
    else
      DrawTurned8Y<B, false, Fetch>(s, int32_t(fu), int32_t(fv), int32_t(du), int32_t(dv), n, dst, p);
  } else if (p.identity) {
    DrawTurnedY<B, true>(s, fu, fv, du, dv, n, dst, p);
  } else {
    DrawTurnedY<B, false>(s, fu, fv, du, dv, n, dst, p);
  }
}

template <TexelFetch Fetch>
KIT_AVX2 void DrawTurnedRowAvx2(const SourceRows& s, int64_t fu, int64_t fv, int64_t du, int64_t dv, int n,
                                uint32_t* dst, const Paint& p) {
  if (n <= 0) return;
  switch (p.blend) {
    case Blend::Copy: DrawTurnedYB<Blend::Copy, Fetch>(s, fu, fv, du, dv, n, dst, p); break;
    case Blend::Over: DrawTurnedYB<Blend::Over, Fetch>(s, fu, fv, du, dv, n, dst, p); break;
    case Blend::Add: DrawTurnedYB<Blend::Add, Fetch>(s, fu, fv, du, dv, n, dst, p); break;
    case Blend::Sub: DrawTurnedYB<Blend::Sub, Fetch>(s, fu, fv, du, dv, n, dst, p); break;
  }
}

template <Blend B>
KIT_AVX2 void DrawShiftedYB(const SourceRows& s, int64_t fu, int64_t fv, int n, uint32_t* dst, const Paint& p) {
  if (p.identity)
    DrawShiftedY<B, true>(s, fu, fv, n, dst, p);
  else
    DrawShiftedY<B, false>(s, fu, fv, n, dst, p);
}

KIT_AVX2 void DrawShiftedRowAvx2(const SourceRows& s, int64_t fu, int64_t fv, int n, uint32_t* dst, const Paint& p) {
  if (n <= 0) return;
  switch (p.blend) {
    case Blend::Copy: DrawShiftedYB<Blend::Copy>(s, fu, fv, n, dst, p); break;
    case Blend::Over: DrawShiftedYB<Blend::Over>(s, fu, fv, n, dst, p); break;
    case Blend::Add: DrawShiftedYB<Blend::Add>(s, fu, fv, n, dst, p); break;
    case Blend::Sub: DrawShiftedYB<Blend::Sub>(s, fu, fv, n, dst, p); break;
  }
}

// A picture of rows of one colour: eight samples a step, each the colours of its
// two rows (gathered from their small table) weighed by wy, in 16-bit lanes:
// (top * (256 - wy) + bottom * wy) >> 8 is at most 255 * 256, so no lane carries.
KIT_AVX2 void SampleBandsAvx2(const uint32_t* colours, int last, int64_t fv, int64_t dv, int n, uint32_t* out) {
  if (n <= 0) return;
  if (!BandsFit(fv, dv, n, 8)) {
    SampleBandsScalar(colours, last, fv, dv, n, out);
    return;
  }
  const __m256i zero = _mm256_setzero_si256(), lastRow = _mm256_set1_epi32(last), one = _mm256_set1_epi32(1);
  const __m256i evenBytes = _mm256_set1_epi16(0x00FF), k256 = _mm256_set1_epi16(256), low8 = _mm256_set1_epi32(255);
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int32_t(fv)), _mm256_mullo_epi32(_mm256_set1_epi32(int32_t(dv)), steps));
  const __m256i dv8 = _mm256_set1_epi32(int32_t(8 * dv));
  const int* table = reinterpret_cast<const int*>(colours);
  for (int i = 0; i < n; i += 8, v = _mm256_add_epi32(v, dv8)) {
    // The lanes of the row's last one to seven samples; the others gather nothing and are not stored.
    const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), steps);
    const __m256i iy = _mm256_srai_epi32(v, 16);
    const __m256i r0 = _mm256_min_epi32(_mm256_max_epi32(iy, zero), lastRow);
    const __m256i r1 = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(iy, one), zero), lastRow);
    const __m256i top = _mm256_mask_i32gather_epi32(zero, table, r0, lanes, 4);
    const __m256i bottom = _mm256_mask_i32gather_epi32(zero, table, r1, lanes, 4);
    const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(v, 8), low8);
    const __m256i w = _mm256_or_si256(wy, _mm256_slli_epi32(wy, 16)), iw = _mm256_sub_epi16(k256, w);
    const __m256i even = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(top, evenBytes), iw),
                                                             _mm256_mullo_epi16(_mm256_and_si256(bottom, evenBytes), w)),
                                           8);
    const __m256i odd = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(top, 8), iw),
                                                            _mm256_mullo_epi16(_mm256_srli_epi16(bottom, 8), w)),
                                          8);
    const __m256i px = _mm256_or_si256(even, _mm256_slli_epi16(odd, 8));
    if (n - i >= 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), px);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), lanes, px);
  }
}

const RowKernels kGatherSet{"avx2 gather", BlendRowAvx2, DrawTurnedRowAvx2<TexelFetch::Gather>, DrawShiftedRowAvx2,
                            SampleBandsAvx2};
const RowKernels kLoadSet{"avx2 load", BlendRowAvx2, DrawTurnedRowAvx2<TexelFetch::Load>, DrawShiftedRowAvx2,
                          SampleBandsAvx2};

}  // namespace

const RowKernels* Avx2Kernels() {
  // Gathers of texel pairs beat plain loads on some processors and lose to them
  // on others (where a gather is taken apart element by element).
  static const RowKernels* const k =
      __builtin_cpu_supports("avx2") ? &FasterTurnedFetch(kGatherSet, kLoadSet) : nullptr;
  return k;
}

const RowKernels* Avx2Kernels(TexelFetch fetch) {
  if (!__builtin_cpu_supports("avx2")) return nullptr;
  return fetch == TexelFetch::Gather ? &kGatherSet : &kLoadSet;
}

#else

const RowKernels* Avx2Kernels() { return nullptr; }
const RowKernels* Avx2Kernels(TexelFetch) { return nullptr; }

#endif

}  // namespace kit::gfx
