// Finds the texts of a screen and measures how well each stands out from what
// lies under it. Two pictures of the same moment are compared: one as the
// player sees it and one drawn with every text left out (the runner's
// --hide-text), so the pixels that differ are the text's and the second
// picture holds what lies under them.
//
// Pixels that differ are grouped into texts: pixels closer than a few pixels
// belong to the same text, so a word's letters make one text. A text's colour
// is the average of its strongest quarter of pixels (those that stand out most
// from what lies under them: the cores of the strokes, not their soft edges);
// the ground is the average of what lies under all its pixels. A text drawn
// with an outline brings its own ground: when its pixels fall into a light and
// a dark tone, each a good share, the two tones are measured against each
// other too, and the better of the two measures counts. The contrast ratio is
// the usual accessibility measure: (lighter + 0.05) / (darker + 0.05) of the
// two relative luminances, from 1 (the same) to 21 (black on white).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace text_contrast {

// Opaque 0xAARRGGBB pixels, rows top to bottom.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
};

struct Text {
  int x = 0, y = 0, w = 0, h = 0;  // bounding box
  int pixelCount = 0;
  double contrast = 1.0;
  uint32_t colour = 0, ground = 0;  // average colours, 0xRRGGBB
};

inline double Channel(int c) {
  const double s = c / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

inline double Luminance(double r, double g, double b) {
  return 0.2126 * Channel(int(std::lround(r))) + 0.7152 * Channel(int(std::lround(g))) +
         0.0722 * Channel(int(std::lround(b)));
}

inline double Luminance(uint32_t c) { return Luminance((c >> 16) & 255, (c >> 8) & 255, c & 255); }

inline double ContrastRatio(double l1, double l2) {
  return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

// The largest channel difference between two pixels.
inline int Difference(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8) d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return d;
}

// Pixels that differ by less than this are taken as the same (soft glyph
// fringes); letters closer than kJoin pixels are one text; groups of fewer
// than kMinPixels pixels are specks, not text.
constexpr int kMinDifference = 24;
constexpr int kJoin = 4;
constexpr int kMinPixels = 24;

inline uint32_t Pack(double r, double g, double b) {
  return uint32_t(std::lround(r)) << 16 | uint32_t(std::lround(g)) << 8 | uint32_t(std::lround(b));
}

// The two tones of a text's pixels: the average light and dark colour, split
// where the contrast to the lightest and to the darkest tenth is the same.
struct Tones {
  uint32_t light = 0, dark = 0;
  double lightShare = 0;
};
constexpr double kLeastToneShare = 0.15;

inline Tones SplitTones(const Picture& shown, const std::vector<int>& pixels, int w) {
  std::vector<double> lum;
  lum.reserve(pixels.size());
  for (int p : pixels) lum.push_back(Luminance(shown.At(p % w, p / w)));
  std::vector<double> sorted = lum;
  std::sort(sorted.begin(), sorted.end());
  const double lo = sorted[sorted.size() / 10], hi = sorted[sorted.size() - 1 - sorted.size() / 10];
  const double split = std::sqrt((lo + 0.05) * (hi + 0.05)) - 0.05;
  double sum[2][3] = {};
  int count[2] = {};
  for (std::size_t k = 0; k < pixels.size(); ++k) {
    const uint32_t c = shown.At(pixels[k] % w, pixels[k] / w);
    const int side = lum[k] > split ? 1 : 0;
    sum[side][0] += (c >> 16) & 255, sum[side][1] += (c >> 8) & 255, sum[side][2] += c & 255;
    count[side] += 1;
  }
  Tones t;
  if (count[0] == 0 || count[1] == 0) return t;
  t.light = Pack(sum[1][0] / count[1], sum[1][1] / count[1], sum[1][2] / count[1]);
  t.dark = Pack(sum[0][0] / count[0], sum[0][1] / count[0], sum[0][2] / count[0]);
  t.lightShare = double(count[1]) / double(pixels.size());
  return t;
}

inline std::vector<Text> FindTexts(const Picture& shown, const Picture& under) {
  std::vector<Text> texts;
  if (shown.w != under.w || shown.h != under.h || shown.w <= 0) return texts;
  const int w = shown.w, h = shown.h;
  // the text's pixels and their groups (union-find over pixel indices)
  std::vector<int> index(std::size_t(w) * h, -1);
  std::vector<int> where;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Difference(shown.At(x, y), under.At(x, y)) >= kMinDifference) {
        index[std::size_t(y) * w + x] = int(where.size());
        where.push_back(y * w + x);
      }
  std::vector<int> parent(where.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (int i = 0; i < int(where.size()); ++i) {
    const int x = where[i] % w, y = where[i] / w;
    for (int dy = -kJoin; dy <= 0; ++dy)
      for (int dx = -kJoin; dx <= kJoin; ++dx) {
        if (dy == 0 && dx >= 0) break;
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w) continue;
        const int j = index[std::size_t(ny) * w + nx];
        if (j >= 0) parent[find(i)] = find(j);
      }
  }
  std::vector<std::vector<int>> groups(where.size());
  for (int i = 0; i < int(where.size()); ++i) groups[find(i)].push_back(where[i]);

  for (const std::vector<int>& g : groups) {
    if (int(g.size()) < kMinPixels) continue;
    Text t;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    double gr = 0, gg = 0, gb = 0;
    std::vector<std::pair<double, int>> strength;
    for (int p : g) {
      const int x = p % w, y = p / w;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      const uint32_t u = under.At(x, y);
      gr += (u >> 16) & 255, gg += (u >> 8) & 255, gb += u & 255;
      strength.push_back({ContrastRatio(Luminance(shown.At(x, y)), Luminance(u)), p});
    }
    std::sort(strength.begin(), strength.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::size_t core = std::max<std::size_t>(1, strength.size() / 4);
    double tr = 0, tg = 0, tb = 0;
    for (std::size_t k = 0; k < core; ++k) {
      const uint32_t c = shown.At(strength[k].second % w, strength[k].second / w);
      tr += (c >> 16) & 255, tg += (c >> 8) & 255, tb += c & 255;
    }
    const double n = double(g.size());
    tr /= double(core), tg /= double(core), tb /= double(core);
    gr /= n, gg /= n, gb /= n;
    t.x = x0, t.y = y0, t.w = x1 - x0 + 1, t.h = y1 - y0 + 1;
    t.pixelCount = int(g.size());
    t.contrast = ContrastRatio(Luminance(tr, tg, tb), Luminance(gr, gg, gb));
    t.colour = Pack(tr, tg, tb);
    t.ground = Pack(gr, gg, gb);
    // An outlined text carries its own ground: its pixels fall into a light
    // and a dark tone, and the letters read against the outline whatever lies
    // under them. Both tones must be a good share of the text.
    Tones tones = SplitTones(shown, g, w);
    if (tones.lightShare >= kLeastToneShare && tones.lightShare <= 1.0 - kLeastToneShare) {
      const double outlined = ContrastRatio(Luminance(tones.light), Luminance(tones.dark));
      if (outlined > t.contrast) {
        t.contrast = outlined;
        t.colour = tones.light;
        t.ground = tones.dark;
      }
    }
    texts.push_back(t);
  }
  std::sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return texts;
}

}  // namespace text_contrast
