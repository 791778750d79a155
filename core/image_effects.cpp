// Image operations done at run time: outlines, alpha masks, layer composition
// and the sky crossfade.
#include "core/image_effects.h"

#include <algorithm>

#include "core/screen_state.h"
#include "kit/kit.h"

namespace {

// Keeps the caller's blend mode across a routine that draws in its own.
struct BlendModeKeeper {
  int mode = DX_BLENDMODE_PMA_ALPHA, param = 255;
  BlendModeKeeper() { GetDrawBlendMode(&mode, &param); }
  // Runs at scope end and restores the blend mode and its parameter only; a routine that changes
  // the draw screen must put that back itself.
  ~BlendModeKeeper() { SetDrawBlendMode(mode, param); }
};

}  // namespace

// Changes image in place: its colours stay and its alpha is mixed from the mask's alpha channel.
void ApplyAlphaMask(int image, int mask) {
  if (gAbort) return;
  GraphBlend(image, mask, 255, DX_GRAPH_BLEND_PMA_RGBA_SELECT_MIX, DX_RGBA_SELECT_SRC_R, DX_RGBA_SELECT_SRC_G,
             DX_RGBA_SELECT_SRC_B, DX_RGBA_SELECT_BLEND_A);
}

// Replaces *handle with a larger picture and deletes the old one, so other copies of the old
// handle become invalid. A 100x40 picture with width 3 gives 106x46, with the picture at (3, 3).
void AddImageOutline(int* handle, int width, int alpha) {
  if (gAbort || !handle || *handle < 0) return;
  int source = *handle;
  int w = 0, h = 0;
  if (GetGraphSize(source, &w, &h) != 0) return;
  BlendModeKeeper keep;
  int W = w + 2 * width, H = h + 2 * width;
  int result = MakeScreen(W, H, TRUE);
  int silhouette = MakeScreen(W, H, TRUE);
  int spread = MakeScreen(W, H, TRUE);
  // A black copy that keeps the image's alpha.
  GraphFilterBlt(source, silhouette, DX_GRAPH_FILTER_PMA_HSB, 0, 0, -255, -255);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  SetDrawScreen(spread);
  ClearDrawScreen();
  // The four copies lie one pixel diagonally off the picture's place: for width 3 at 2 and 4
  // around 3.
  DrawGraph(width - 1, width - 1, silhouette, TRUE);
  DrawGraph(width - 1, width + 1, silhouette, TRUE);
  DrawGraph(width + 1, width + 1, silhouette, TRUE);
  DrawGraph(width + 1, width - 1, silhouette, TRUE);
  SetDrawScreen(result);
  ClearDrawScreen();
  // The copies were merged at full strength first, so alpha applies once to the whole outline and
  // their overlaps do not come out darker.
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, alpha);
  DrawGraph(0, 0, spread, TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  DrawGraph(width, width, source, TRUE);
  DeleteGraph(silhouette);
  DeleteGraph(spread);
  DeleteGraph(source);
  SetDrawScreen(DX_SCREEN_BACK);
  *handle = result;
}

// Lays both pictures so that their anchors meet, on a canvas just large enough. Base 100x80 with
// anchor (50, 70) and overlay 60x90 with anchor (20, 85) give anchor (50, 85) and size 100x95. The
// early returns leave the outputs untouched.
int ComposeImageLayers(int* out, int* blankOut, double* anchorX, double* anchorY, int base, double baseAx,
                       double baseAy, int overlay, double ovAx, double ovAy) {
  if (gAbort) return -1;
  if (base < 0) return 0;
  int bw = 0, bh = 0;
  GetGraphSize(base, &bw, &bh);
  double ax = baseAx, ay = baseAy;
  double W = bw, H = bh;
  bool withOverlay = overlay > 0;
  if (withOverlay) {
    int ow = 0, oh = 0;
    GetGraphSize(overlay, &ow, &oh);
    ax = std::max(baseAx, ovAx);
    ay = std::max(baseAy, ovAy);
    W = ax + std::max(bw - baseAx, ow - ovAx);
    H = ay + std::max(bh - baseAy, oh - ovAy);
  }
  BlendModeKeeper keep;
  int canvas = MakeScreen(int(W), int(H), TRUE);
  SetDrawScreen(canvas);
  ClearDrawScreen();
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  DrawRotaGraph2F(float(ax), float(ay), float(baseAx), float(baseAy), 1.0, 0.0, base, TRUE);
  if (withOverlay) DrawRotaGraph2F(float(ax), float(ay), float(ovAx), float(ovAy), 1.0, 0.0, overlay, TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  // Deleted only after drawing, so *out may be one of the input handles. It must be initialised,
  // because a positive value is deleted.
  if (*out > 0) DeleteGraph(*out);
  *out = canvas;
  *anchorX = ax;
  *anchorY = ay;
  if (blankOut) {
    if (*blankOut > 0) DeleteGraph(*blankOut);
    *blankOut = MakeScreen(int(W), int(H), TRUE);
  }
  return int(W);
}

// Puts the overlay's point (cx, cy) at (x, 0) of a base-sized canvas. The caller owns the returned
// canvas; both inputs stay alive.
int ComposeMaskedOverlay(int base, int x, int overlay, int cx, int cy) {
  if (gAbort || base < 0 || overlay < 0) return -1;
  int w = 0, h = 0;
  GetGraphSize(base, &w, &h);
  BlendModeKeeper keep;
  int canvas = MakeScreen(w, h, TRUE);
  SetDrawScreen(canvas);
  ClearDrawScreen();
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  DrawGraph(0, 0, base, TRUE);
  DrawRotaGraph2(x, 0, cx, cy, 1.0, 0.0, overlay, TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  if (!gAbort) {
    // Taking the base's alpha again cuts off overlay parts that lie outside the base's shape.
    GraphBlend(canvas, base, 255, DX_GRAPH_BLEND_PMA_RGBA_SELECT_MIX, DX_RGBA_SELECT_SRC_R, DX_RGBA_SELECT_SRC_G,
               DX_RGBA_SELECT_SRC_B, DX_RGBA_SELECT_BLEND_A);
  }
  return canvas;
}

namespace {

// The sky's one crossfade. The canvas is made once, at the first target's
// size, and never cleared: each fade blends the new picture over whatever the
// canvas showed last.
struct Crossfade {
  int canvas = -1;
  int target = -1;
  int step = 0;  // 0 idle; counts ticks while a fade runs
  int alpha = 0;
  int run = 0;  // the kit run its handles belong to
};
Crossfade gCrossfade;

}  // namespace

// Command 1 sets the target, -1 advances one tick, and 0 returns the handle to draw. The canvas is
// made by -1, so that must run before 0 in the first fade.
int UpdateImageCrossfade(int command, int image) {
  Crossfade& f = gCrossfade;
  // A restarted kit has forgotten the canvas and the target: start afresh.
  if (f.run != KitRunNumber()) {
    f = Crossfade{};
    f.run = KitRunNumber();
  }
  if (command == 1) {
    // Repeating the current target does not restart its fade.
    if (image == f.target) return 0;
    f.target = image;
    f.step = 1;
    f.alpha = 10;
    return 0;
  }
  if (command == -1) {
    if (f.canvas < 0 && f.target > 0) {
      int w = 0, h = 0;
      GetGraphSize(f.target, &w, &h);
      f.canvas = MakeScreen(w, h, TRUE);
    }
    if (f.step != 0) {
      if (f.step % 4 == 1) {
        // Truncation makes 10 become 11, then 12; a start of 6 would stay at 6 and the fade would
        // never end.
        f.alpha = int(f.alpha * 1.15);
        if (f.alpha > 255) {
          f.alpha = 255;
          f.step = 0;
        }
        BlendModeKeeper keep;
        SetDrawScreen(f.canvas);
        SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, f.alpha);
        DrawGraph(0, 0, f.target, TRUE);
        SetDrawScreen(DX_SCREEN_BACK);
      }
      // A fade that has just finished stays at 0; counting on would start it again.
      if (f.step > 0) ++f.step;
    }
    return 0;
  }
  if (command == 0) return f.step == 0 ? f.target : f.canvas;
  return -1;
}
