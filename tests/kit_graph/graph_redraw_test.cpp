// Drawing only what changed: a frame drawn from a full cover is compared with
// the last one, and only rows where the two differ are drawn and shown again.
// Every case draws a run of frames twice, once so and once drawing every frame
// whole; the pictures must be the same after every frame, every pixel that
// changed from one frame to the next must lie on a row handed to the window,
// and where nothing changed no row may be handed over at all.
#include <functional>

#include "graph_test_util.h"

using namespace graphtest;

namespace {

constexpr int kW = 320, kH = 240;  // large enough to be drawn in bands

// The pictures a case draws from, made afresh for each run.
struct Pics {
  int sprite = -1;  // 40 x 30, colour varying by pixel, partly transparent
  int canvas = -1;  // a MakeScreen picture the case may redraw between frames
};

void MakePics(Pics& p) {
  p.sprite = MakeImage(40, 30, [](int x, int y) { return Pma(uint32_t(x * 6 + 15), 200, uint32_t(y * 8), 90); });
  p.canvas = MakeScreen(64, 48, TRUE);
  SetDrawScreen(p.canvas);
  DrawBox(0, 0, 64, 48, GetColor(30, 160, 90), TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
}

// A busy, everyday frame: a clear, a sky band, alpha sprites, a turned one, a
// shape, the canvas. f counts the frames; cases vary one thing with it.
void DrawScene(const Pics& p) {
  ClearDrawScreen();
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, kW, 60, GetColor(40, 80, 160), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  for (int i = 0; i < 6; ++i) DrawGraph(10 + i * 45, 70 + (i % 3) * 20, p.sprite, TRUE);
  DrawRotaGraphF(200.5f, 180.25f, 1.3, 0.4, p.sprite, TRUE);
  DrawTriangleAA(20.0f, 230.0f, 90.0f, 150.0f, 140.0f, 228.0f, GetColor(250, 200, 40), TRUE);
  DrawGraph(240, 170, p.canvas, TRUE);
}

struct RedrawCase {
  const char* name;
  int frames;
  std::function<void(const Pics&, int f)> draw;
  // After the first frame: -1 any rows may be redrawn, else at most this many.
  int maxRowsShown;
};

// A frame that clears, draws into another picture, then comes back to the back screen.
void ClearThenDrawElsewhere(const Pics& p, int f) {
  ClearDrawScreen();
  SetDrawScreen(p.canvas);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(f * 3, 0, f * 3 + 9, 9, GetColor(220, 30, 30), TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  for (int i = 0; i < 4; ++i) DrawGraph(20 + i * 60, 40 + i * 25, p.sprite, TRUE);
  DrawGraph(200, 150, p.canvas, TRUE);
}

const RedrawCase kCases[] = {
    {"clear_then_draw_elsewhere", 4, ClearThenDrawElsewhere, 48},
    {"clear_then_draw_elsewhere_twice", 3,
     [](const Pics& p, int f) {
       ClearThenDrawElsewhere(p, f);
       ClearThenDrawElsewhere(p, f + 1);
     },
     48},
    {"same_frame_again", 4, [](const Pics& p, int) { DrawScene(p); }, 0},
    {"one_pixel_moves", 4,
     [](const Pics& p, int f) {
       DrawScene(p);
       DrawPixel(100 + f, 40 + f * 30, GetColor(255, 255, 255));
     },
     2},
    {"one_pixel_changes_colour", 3,
     [](const Pics& p, int f) {
       DrawScene(p);
       DrawPixel(5, 200, GetColor(255, 255 - f, 255));
     },
     1},
    {"one_blend_parameter", 3,
     [](const Pics& p, int f) {
       DrawScene(p);
       SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 128 + f);
       DrawGraph(150, 100, p.sprite, TRUE);
     },
     30},
    {"draw_bright", 3,
     [](const Pics& p, int f) {
       SetDrawBright(255, 255 - f, 255);
       DrawScene(p);
       SetDrawBright(255, 255, 255);
     },
     -1},
    {"turned_by_a_hair", 3,
     [](const Pics& p, int f) {
       DrawScene(p);
       DrawRotaGraphF(60.0f, 120.0f, 1.0, 0.3 + f * 1e-9, p.sprite, TRUE);
     },
     60},
    {"sprite_moves_a_fraction", 3,
     [](const Pics& p, int f) {
       DrawScene(p);
       DrawGraphF(250.0f + f * 0.25f, 20.0f, p.sprite, TRUE);
     },
     32},
    {"shape_corner_moves_a_hair", 3,
     [](const Pics& p, int f) {
       DrawScene(p);
       DrawTriangleAA(200.0f, 10.0f, 300.0f + f * 0.01f, 50.0f, 220.0f, 58.0f, GetColor(200, 30, 250), TRUE);
     },
     60},
    {"picture_contents_change", 3,
     [](const Pics& p, int f) {
       // The commands stay the same; what the canvas holds does not.
       SetDrawScreen(p.canvas);
       DrawPixel(10, 10 + f, GetColor(255, 0, 0));
       SetDrawScreen(DX_SCREEN_BACK);
       DrawScene(p);
     },
     48},
    {"picture_filtered", 3,
     [](const Pics& p, int f) {
       if (f > 0) GraphFilter(p.canvas, DX_GRAPH_FILTER_PMA_HSB, 0, 20, 0, 10);
       DrawScene(p);
     },
     48},
    {"picture_replaced_by_another", 3,
     [](const Pics& p, int f) {
       DrawScene(p);
       // A fresh picture each frame (the old one deleted) under the same handle slot.
       const int pic = MakeImage(8, 8, [f](int x, int y) { return Pma(255, uint32_t(x * 30), uint32_t(y * 30), uint32_t(f * 40)); });
       DrawGraph(300, 220, pic, FALSE);
       DeleteGraph(pic);
     },
     8},
    {"a_command_more", 4,
     [](const Pics& p, int f) {
       DrawScene(p);
       for (int i = 0; i < f; ++i) DrawBox(10 + i * 20, 5, 20 + i * 20, 12, GetColor(250, 10, 10), TRUE);
     },
     7},
    {"a_command_fewer", 4,
     [](const Pics& p, int f) {
       DrawScene(p);
       for (int i = 0; i < 4 - f; ++i) DrawBox(10 + i * 20, 5, 20 + i * 20, 12, GetColor(250, 10, 10), TRUE);
     },
     7},
    {"a_command_in_the_middle", 3,
     [](const Pics& p, int f) {
       ClearDrawScreen();
       DrawBox(0, 0, kW, kH, GetColor(20, 20, 20), TRUE);
       if (f == 1) DrawBox(0, 100, kW, 101, GetColor(200, 20, 20), TRUE);
       SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 200);
       DrawGraph(5, 5, p.sprite, TRUE);
       DrawGraph(250, 200, p.sprite, TRUE);
       SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
     },
     1},
    {"order_swapped", 3,
     [](const Pics& p, int f) {
       DrawScene(p);
       const KitColor a = GetColor(255, 0, 0), b = GetColor(0, 0, 255);
       DrawBox(30, 130, 80, 170, f % 2 ? a : b, TRUE);
       DrawBox(50, 150, 100, 190, f % 2 ? b : a, TRUE);
     },
     60},
    {"no_clear_adds_up", 4,
     [](const Pics& p, int f) {
       // Identical commands over the last picture give a new picture.
       if (f == 0) DrawScene(p);
       SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 40);
       DrawBox(0, 0, kW, kH, GetColor(30, 30, 30), TRUE);
       SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
     },
     -1},
    {"frame_flushed_midway", 3,
     [](const Pics& p, int f) {
       DrawScene(p);
       // Switching targets draws what the back screen has so far.
       SetDrawScreen(DX_SCREEN_BACK);
       SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
       DrawGraph(100 + f, 10, p.sprite, TRUE);
     },
     -1},
    {"clip_rectangle_changes", 3,
     [](const Pics& p, int f) {
       SetDrawArea(0, 0, kW, 200 + f);
       DrawScene(p);
       SetDrawArea(0, 0, kW, kH);
     },
     -1},
    {"mirrored_in_place", 3,
     [](const Pics& p, int f) {
       // The same outline, sampled the other way round.
       DrawScene(p);
       DrawRotaGraph(60, 120, 1.0, 0.0, p.sprite, TRUE, f % 2);
     },
     32},
    {"only_the_clip_changes", 3,
     [](const Pics&, int f) {
       ClearDrawScreen();
       SetDrawArea(0, 0, kW, 100 + f);
       DrawBox(20, 20, 200, 200, GetColor(250, 40, 90), TRUE);
       SetDrawArea(0, 0, kW, kH);
     },
     -1},
    {"drawn_twice_before_shown", 3,
     [](const Pics& p, int f) {
       // The first picture changes a row; the second, equal to it, changes nothing more.
       for (int k = 0; k < 2; ++k) {
         ClearDrawScreen();
         DrawScene(p);
         DrawPixel(5, 100, GetColor(255, 60 * f, 0));
         SetDrawScreen(DX_SCREEN_BACK);
       }
     },
     1},
    {"back_screen_resized", 3,
     [](const Pics& p, int f) {
       if (f == 1) kit::SetBackScreenSize(kW, kH);
       DrawScene(p);
     },
     -1},
};

struct Frame {
  std::vector<uint32_t> px;
  std::vector<uint8_t> shown;  // rows handed to the window
};

std::vector<Frame> RunFrames(const RedrawCase& c, bool onlyChanges) {
  kit::ShutdownGraph();
  kit::SetBackScreenSize(kW, kH);
  KitSetRedrawOnlyChanges(onlyChanges ? TRUE : FALSE);
  Pics pics;
  MakePics(pics);
  std::vector<Frame> out;
  for (int f = 0; f < c.frames; ++f) {
    c.draw(pics, f);
    Frame fr;
    int w = 0, h = 0;
    const uint32_t* px = kit::FlushBackScreenChanges(&w, &h, fr.shown);
    fr.px.assign(px, px + size_t(w) * size_t(h));
    out.push_back(std::move(fr));
  }
  KitSetRedrawOnlyChanges(TRUE);
  return out;
}

class RedrawOnlyChanges : public GraphTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(RedrawOnlyChanges, SamePicturesAndEveryChangeShown) {
  const RedrawCase& c = GetParam();
  const std::vector<Frame> whole = RunFrames(c, false);
  const std::vector<Frame> partial = RunFrames(c, true);
  ASSERT_EQ(whole.size(), partial.size());
  for (size_t f = 0; f < whole.size(); ++f) {
    ASSERT_EQ(partial[f].px.size(), size_t(kW * kH));
    ASSERT_EQ(partial[f].shown.size(), size_t(kH));
    int wrong = 0, firstWrong = -1;
    for (size_t i = 0; i < whole[f].px.size(); ++i) {
      if (whole[f].px[i] == partial[f].px[i]) continue;
      if (wrong++ == 0) firstWrong = int(i);
    }
    EXPECT_EQ(wrong, 0) << "frame " << f << ": first at " << firstWrong % kW << "," << firstWrong / kW;
    int shownRows = 0;
    for (int y = 0; y < kH; ++y) {
      shownRows += partial[f].shown[size_t(y)] ? 1 : 0;
      if (f == 0 || partial[f].shown[size_t(y)]) continue;
      for (int x = 0; x < kW; ++x) {
        const size_t i = size_t(y) * kW + size_t(x);
        if (partial[f].px[i] != partial[f - 1].px[i]) {
          ADD_FAILURE() << "frame " << f << ": pixel " << x << "," << y << " changed on a row not shown";
          break;
        }
      }
    }
    if (f == 0) EXPECT_EQ(shownRows, kH) << "the first frame is shown whole";
    else if (c.maxRowsShown >= 0) { EXPECT_LE(shownRows, c.maxRowsShown) << "frame " << f; }
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, RedrawOnlyChanges, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

// Drawing every frame whole (the benchmarks' setting) still hands every row over.
TEST_F(GraphTest, RedrawingEverythingShowsEveryRow) {
  kit::SetBackScreenSize(kW, kH);
  KitSetRedrawOnlyChanges(FALSE);
  Pics pics;
  MakePics(pics);
  std::vector<uint8_t> rows;
  for (int f = 0; f < 2; ++f) {
    DrawScene(pics);
    int w, h;
    kit::FlushBackScreenChanges(&w, &h, rows);
    ASSERT_EQ(rows.size(), size_t(kH));
    for (int y = 0; y < kH; ++y) EXPECT_TRUE(rows[size_t(y)]) << "frame " << f << " row " << y;
  }
  KitSetRedrawOnlyChanges(TRUE);
}

// A clear followed by drawing into other pictures waits for the back screen's
// next list; it must still be in place whenever the back screen is looked at.
TEST_F(GraphTest, AClearLeftWhileDrawingElsewhereIsInPlaceWhenLookedAt) {
  kit::SetBackScreenSize(kW, kH);
  Pics pics;
  MakePics(pics);
  auto all = [](const uint32_t* px, int w, int h, uint32_t want) {
    for (int i = 0; i < w * h; ++i)
      if (px[i] != want) return i;
    return -1;
  };
  int w = 0, h = 0;
  // Shown while another picture is the target.
  DrawScene(pics);
  kit::FlushBackScreen(&w, &h);
  ClearDrawScreen();
  SetDrawScreen(pics.canvas);
  DrawBox(0, 0, 8, 8, GetColor(255, 0, 0), TRUE);
  std::vector<uint8_t> rows;
  const uint32_t* px = kit::FlushBackScreenChanges(&w, &h, rows);
  EXPECT_EQ(all(px, w, h, 0xFF000000u), -1) << "the clear is drawn before the back screen is shown";
  for (int y = 0; y < kH; ++y) ASSERT_TRUE(rows[size_t(y)]) << "row " << y << " changed and is shown";
  // Back again: the clear comes first, then what is drawn on the back screen.
  SetDrawScreen(DX_SCREEN_BACK);
  DrawScene(pics);
  ClearDrawScreen();
  SetDrawScreen(pics.canvas);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, 64, 48, GetColor(0, 255, 0), TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  DrawGraph(10, 20, pics.canvas, TRUE);
  px = kit::FlushBackScreen(&w, &h);
  EXPECT_EQ(px[size_t(20 * kW + 10)], 0xFF00FF00u);
  EXPECT_EQ(px[size_t(20 * kW + 74)], 0xFF000000u);
  EXPECT_EQ(px[size_t(kH - 1) * kW + kW - 1], 0xFF000000u);
  // A full-screen box of colour waits the same way; the canvas does not wait for it.
  DrawBox(0, 0, kW, kH, GetColor(255, 255, 255), TRUE);
  SetDrawScreen(pics.canvas);
  DrawGraph(0, 0, pics.sprite, TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  EXPECT_EQ(PixelAt(pics.canvas, 0, 0), Pma(15, 200, 0, 90));
  px = kit::FlushBackScreen(&w, &h);
  EXPECT_EQ(all(px, w, h, 0xFFFFFFFFu), -1);
  // The back screen remade at another size starts black, whatever waited for the old one.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, kW, kH, GetColor(255, 255, 255), TRUE);
  SetDrawScreen(pics.canvas);
  kit::SetBackScreenSize(kW / 2, kH / 2);
  SetDrawScreen(DX_SCREEN_BACK);
  px = kit::FlushBackScreen(&w, &h);
  ASSERT_EQ(w, kW / 2);
  EXPECT_EQ(all(px, w, h, 0xFF000000u), -1);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
}

}  // namespace
