// Whole-image pixel operations: colour filters (HSB, alpha conversions) and
// channel blending between two images. They run at once on the game thread
// (after the pending drawing of the current target), on images that are
// small next to the screen: text, body parts, masks.
//
// HSB parameters: hueType 0 turns the hue by `hue` degrees, 1 sets it to
// `hue`; saturation -255..255 (-255 grey, +255 fully saturated); bright
// -255..255 (-255 black, +255 white). The PMA form works on the colours an
// image shows (un-premultiplied first, premultiplied again after), so
// saturation -255 with bright -255 gives a black silhouette with the image's
// alpha.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/graph.h"
#include "kit/graph_internal.h"

using namespace kit::gfx;

namespace {

struct Hsb {
  int hueType, hue, sat, bright;
};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// One straight colour through the HSB filter; alpha untouched.
uint32_t ApplyHsb(uint32_t argb, const Hsb& p) {
  float r = (argb >> 16 & 255) / 255.0f, g = (argb >> 8 & 255) / 255.0f, b = (argb & 255) / 255.0f;
  float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  float v = mx, d = mx - mn;
  float s = mx > 0 ? d / mx : 0;
  float h = 0;
  if (d > 0) {
    if (mx == r) h = std::fmod((g - b) / d + 6.0f, 6.0f);
    else if (mx == g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    h *= 60;
  }
  if (p.hueType == 1) h = float(p.hue);
  else h += float(p.hue);
  h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f);
  float sat = std::clamp(p.sat, -255, 255) / 255.0f;
  s = sat < 0 ? s * (1 + sat) : s + (1 - s) * sat;
  float br = std::clamp(p.bright, -255, 255) / 255.0f;
  v = br < 0 ? v * (1 + br) : v + (1 - v) * br;
  s = Clamp01(s);
  v = Clamp01(v);
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1)), m = v - c;
  float rr, gg, bb;
  switch (int(h / 60) % 6) {
    case 0: rr = c, gg = x, bb = 0; break;
    case 1: rr = x, gg = c, bb = 0; break;
    case 2: rr = 0, gg = c, bb = x; break;
    case 3: rr = 0, gg = x, bb = c; break;
    case 4: rr = x, gg = 0, bb = c; break;
    default: rr = c, gg = 0, bb = x; break;
  }
  auto to8 = [](float f) { return uint32_t(std::lround(Clamp01(f) * 255)); };
  return (argb & 0xFF000000u) | to8(rr + m) << 16 | to8(gg + m) << 8 | to8(bb + m);
}

// Filters n pixels from src into dst (they may be the same row).
bool FilterRow(const uint32_t* src, uint32_t* dst, int n, int type, const Hsb& p) {
  switch (type) {
    case DX_GRAPH_FILTER_HSB:
      for (int i = 0; i < n; ++i) dst[i] = ApplyHsb(src[i], p);
      return true;
    case DX_GRAPH_FILTER_PMA_HSB:
      for (int i = 0; i < n; ++i) dst[i] = src[i] >> 24 == 0 ? 0 : Premultiply(ApplyHsb(Unpremultiply(src[i]), p));
      return true;
    case DX_GRAPH_FILTER_PREMUL_ALPHA:
      for (int i = 0; i < n; ++i) dst[i] = Premultiply(src[i]);
      return true;
    case DX_GRAPH_FILTER_INTERP_ALPHA:
      for (int i = 0; i < n; ++i) dst[i] = Unpremultiply(src[i]);
      return true;
    default: return false;
  }
}

bool KnownFilter(int type) {
  return type == DX_GRAPH_FILTER_HSB || type == DX_GRAPH_FILTER_PMA_HSB || type == DX_GRAPH_FILTER_PREMUL_ALPHA ||
         type == DX_GRAPH_FILTER_INTERP_ALPHA;
}

void MarkStraightness(PixelStore& dst, const PixelStore& src, int type) {
  if (type == DX_GRAPH_FILTER_INTERP_ALPHA) dst.straight = true;
  else if (type == DX_GRAPH_FILTER_PREMUL_ALPHA) dst.straight = false;
  else dst.straight = src.straight;
}

}  // namespace

int GraphFilter(int graph, int filterType, int p0, int p1, int p2, int p3) {
  return GraphFilterBlt(graph, graph, filterType, p0, p1, p2, p3);
}

int GraphFilterBlt(int srcGraph, int dstGraph, int filterType, int p0, int p1, int p2, int p3) {
  View src, dst;
  if (!KnownFilter(filterType) || !ImageView(srcGraph, src) || !WritableImageView(dstGraph, dst)) return -1;
  FlushCurrent();
  int w = std::min(src.w, dst.w), h = std::min(src.h, dst.h);
  // The source is read whole before anything is written: the two may share pixels.
  std::vector<uint32_t> copy(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) std::copy_n(src.Row(y), w, copy.data() + size_t(y) * size_t(w));
  const Hsb p{p0, p1, p2, p3};
  for (int y = 0; y < h; ++y) FilterRow(copy.data() + size_t(y) * size_t(w), dst.Row(y), w, filterType, p);
  StoreChanged(*dst.store);
  MarkStraightness(*dst.store, *src.store, filterType);
  return 0;
}

namespace {

// True when each of four premultiplied pixels already has the alpha of the
// pixel under it in the blend picture and no colour above it: the usual
// channel mix leaves them as they are.
bool FourAlreadyMixed(const uint32_t* px, const uint32_t* blend) {
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
  const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blend));
  const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
  const __m128i sameAlpha = _mm_cmpeq_epi32(_mm_and_si128(p, alphaMask), _mm_and_si128(o, alphaMask));
  // Each pixel's alpha in all four of its bytes; no byte may exceed it.
  const __m128i a = _mm_srli_epi32(p, 24);
  const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 8));
  const __m128i a4 = _mm_or_si128(a2, _mm_slli_epi32(a2, 16));
  const __m128i within = _mm_cmpeq_epi8(_mm_min_epu8(p, a4), p);
  const __m128i ok = _mm_and_si128(sameAlpha, within);
  return _mm_movemask_epi8(ok) == 0xFFFF;
}

}  // namespace

int GraphBlend(int graph, int blendGraph, int blendRatio, int blendType, int p0, int p1, int p2, int p3) {
  constexpr int kAll = std::numeric_limits<int>::max();
  return GraphBlendArea(graph, blendGraph, 0, 0, kAll, kAll, blendRatio, blendType, p0, p1, p2, p3);
}

int GraphBlendArea(int graph, int blendGraph, int x1, int y1, int x2, int y2, int blendRatio, int blendType, int p0,
                   int p1, int p2, int p3) {
  View g, b;
  if (blendType != DX_GRAPH_BLEND_RGBA_SELECT_MIX && blendType != DX_GRAPH_BLEND_PMA_RGBA_SELECT_MIX) return -1;
  if (!WritableImageView(graph, g) || !ImageView(blendGraph, b)) return -1;
  const int sel[4] = {p0, p1, p2, p3};  // for R, G, B, A
  for (int s : sel)
    if (s < DX_RGBA_SELECT_SRC_R || s > DX_RGBA_SELECT_BLEND_A) return -1;
  FlushCurrent();
  const bool pma = blendType == DX_GRAPH_BLEND_PMA_RGBA_SELECT_MIX;
  const uint32_t ratio = uint32_t(std::clamp(blendRatio, 0, 255));
  // Channel c of a selector: SRC_R..SRC_A read graph, BLEND_R..BLEND_A read blendGraph.
  auto channel = [](uint32_t px, int which) {
    static const int shift[4] = {16, 8, 0, 24};
    return px >> shift[which & 3] & 255;
  };
  // The blend picture is read whole first when it is graph itself; where it
  // does not reach, it counts as transparent black.
  std::vector<uint32_t> other;
  const bool shared = g.store == b.store;
  if (shared) {
    other.assign(size_t(g.w) * size_t(g.h), 0);
    for (int y = 0; y < std::min(g.h, b.h); ++y)
      std::copy_n(b.Row(y), std::min(g.w, b.w), other.data() + size_t(y) * size_t(g.w));
  }
  StoreChanged(*g.store);
  // At the full ratio a channel is simply the chosen one. With the usual
  // choice (colour from graph, alpha from the blend picture) a premultiplied
  // pixel that already has the blend picture's alpha and no colour above it
  // stays as it is (taking the alpha off and putting it back gives the same
  // pixel): a picture marked again and again is mostly such pixels, skipped
  // four at a time.
  const bool skipMixed = pma && ratio == 255 && sel[0] == DX_RGBA_SELECT_SRC_R && sel[1] == DX_RGBA_SELECT_SRC_G &&
                          sel[2] == DX_RGBA_SELECT_SRC_B && sel[3] == DX_RGBA_SELECT_BLEND_A;
  const int reach = shared ? g.w : std::min(g.w, b.w);
  const int left = std::clamp(x1, 0, g.w), right = std::clamp(x2, 0, g.w);
  const int top = std::clamp(y1, 0, g.h), bottom = std::clamp(y2, 0, g.h);
  const int fourReach = std::min(reach, right);
  for (int y = top; y < bottom; ++y) {
    uint32_t* row = g.Row(y);
    const uint32_t* orow = shared ? other.data() + size_t(y) * size_t(g.w) : y < b.h ? b.Row(y) : nullptr;
    for (int x = left; x < right; ++x) {
      if (skipMixed && orow && x + 4 <= fourReach && FourAlreadyMixed(row + x, orow + x)) {
        x += 3;
        continue;
      }
      const uint32_t opx = orow && x < reach ? orow[x] : 0;
      uint32_t s = pma ? Unpremultiply(row[x]) : row[x];
      uint32_t o = pma ? Unpremultiply(opx) : opx;
      uint32_t out = 0;
      static const int shift[4] = {16, 8, 0, 24};
      for (int c = 0; c < 4; ++c) {
        uint32_t chosen = channel(sel[c] >= DX_RGBA_SELECT_BLEND_R ? o : s, sel[c]);
        uint32_t mine = s >> shift[c] & 255;
        int mixed = int(mine) + ((int(chosen) - int(mine)) * int(ratio) + (chosen >= mine ? 127 : -127)) / 255;
        out |= uint32_t(mixed) << shift[c];
      }
      row[x] = pma ? Premultiply(out) : out;
    }
  }
  return 0;
}
