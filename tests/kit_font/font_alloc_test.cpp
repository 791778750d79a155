// Drawing text that was drawn before must not allocate: menus and the quiz
// redraw the same lines every tick. Counts the game thread's allocations
// through a replaced operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "font_canvas.h"
#include "kit/kit.h"

namespace {
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (tCounting) ++tAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using fonttest::Canvas;
using fonttest::ScopedFont;

long AllocationsOf(void (*work)(int font), int font) {
  tAllocations = 0;
  tCounting = true;
  work(font);
  tCounting = false;
  return tAllocations;
}

TEST(FontSteadyState, RedrawingCachedTextAllocatesNothing) {
  ScopedFont font("Meiryo", 29, 7, DX_FONTTYPE_ANTIALIASING_EDGE_8X8, 1);
  Canvas c(600, 40);
  auto tick = [](int f) {
    DrawStringToHandle(0, 0, u"毎フレーム描く文字 Every tick", GetColor(255, 255, 255), f, GetColor(0, 0, 0));
    DrawExtendStringToHandle(0, 0, 0.5, 1.0, u"毎フレーム", GetColor(255, 255, 255), f);
    DrawFormatStringToHandle(0, 0, GetColor(240, 233, 208), f, "%d:%d%d %ls %.3f", 1, 2, 3, u"曲名", 0.25);
    GetDrawStringWidthToHandle(u"毎フレーム描く文字", -1, f);
    GetDrawFormatStringWidthToHandle(f, "%d点", 1234);
  };
  // The first ticks fill the glyph cache and the renderer's command list
  // (and show that the counting works).
  EXPECT_GT(AllocationsOf(tick, font), 0);
  for (int i = 0; i < 3; ++i) {
    tick(font);
    GetPixelARGB(c.graph(), 0, 0);  // executes the pending drawing
  }
  EXPECT_EQ(AllocationsOf(tick, font), 0);
}

}  // namespace
