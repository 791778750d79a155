// Helpers for the font tests: an off-screen canvas to draw text into, its
// pixels, and where the ink landed.
#pragma once
#include <cstdint>
#include <vector>

#include "kit/kit.h"

namespace fonttest {

// A transparent off-screen image that is the draw target while it lives.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), graph_(MakeScreen(w, h, TRUE)) {
    SetDrawScreen(graph_);
    ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    SetDrawBright(255, 255, 255);
  }
  ~Canvas() {
    SetDrawScreen(DX_SCREEN_BACK);
    DeleteGraph(graph_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int graph() const { return graph_; }
  int w() const { return w_; }
  int h() const { return h_; }
  // Straight 0xAARRGGBB, row by row.
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> px(std::size_t(w_) * h_);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) px[std::size_t(y) * w_ + x] = GetPixelARGB(graph_, x, y);
    return px;
  }

 private:
  int w_, h_, graph_;
};

// The box around every pixel with any alpha (x1, y1 exclusive) and the alpha summed.
struct Ink {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  long long alpha = 0;
  bool empty() const { return alpha == 0; }
};

inline Ink InkOf(const std::vector<uint32_t>& px, int w, int h) {
  Ink ink;
  ink.x0 = w;
  ink.y0 = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t a = px[std::size_t(y) * w + x] >> 24;
      if (a == 0) continue;
      ink.alpha += a;
      ink.x0 = x < ink.x0 ? x : ink.x0;
      ink.y0 = y < ink.y0 ? y : ink.y0;
      ink.x1 = x + 1 > ink.x1 ? x + 1 : ink.x1;
      ink.y1 = y + 1 > ink.y1 ? y + 1 : ink.y1;
    }
  if (ink.alpha == 0) ink = Ink{};
  return ink;
}

inline Ink InkOf(const Canvas& c) { return InkOf(c.Pixels(), c.w(), c.h()); }

// A font handle deleted at the end of its scope.
class ScopedFont {
 public:
  ScopedFont(const char* face, int size, int thickness, int type = DX_FONTTYPE_ANTIALIASING_8X8, int edgeSize = -1,
             int charSet = DX_CHARSET_DEFAULT)
      : handle_(CreateFontToHandle(face, size, thickness, type, charSet, edgeSize, FALSE, -1)) {}
  ~ScopedFont() {
    if (handle_ != -1) DeleteFontToHandle(handle_);
  }
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;
  operator int() const { return handle_; }

 private:
  int handle_;
};

}  // namespace fonttest
