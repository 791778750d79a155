// Image effects: outline geometry, alpha masks, layer composition and the sky crossfade.
#include "core/image_effects.h"

#include <gtest/gtest.h>

#include "frame/startup.h"
#include "kit/kit.h"

namespace {

// The library's draw target, blend mode and gAbort are global and outlive a test, so SetUp resets
// the blend mode and gAbort, and TearDown clears gAbort again even when a test stops early on a
// failed ASSERT.
class ImageEffects : public testing::Test {
 protected:
  void SetUp() override {
    // Only a test that finds the library down starts it; later ones share that instance, so each
    // test deletes its own images.
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gAbort = 0;
  }
  void TearDown() override { gAbort = 0; }

  // A w x h image filled with one opaque colour.
  static int Filled(int w, int h, KitColor colour, int alpha = 255) {
    // The fill is an ordinary draw, so target and blend mode are switched for it and then put
    // back; otherwise the caller's next draw would land in this image. The caller owns the
    // returned handle.
    int image = MakeScreen(w, h, TRUE);
    SetDrawScreen(image);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, alpha);
    DrawBox(0, 0, w, h, colour, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    SetDrawScreen(DX_SCREEN_BACK);
    return image;
  }
  // A failed ASSERT here returns from Size only; the calling test carries on with its old w and h.
  static void Size(int image, int* w, int* h) { ASSERT_EQ(GetGraphSize(image, w, h), 0); }
};

TEST_F(ImageEffects, OutlineGrowsTheImageAndRingsItInBlack) {
  int image = Filled(100, 40, GetColor(255, 255, 255));
  int handle = image;
  // Thickness 1 adds a pixel on each side, so 100 x 40 becomes 102 x 42.
  AddImageOutline(&handle, 1, 200);
  ASSERT_NE(handle, image);
  int w = 0, h = 0;
  Size(handle, &w, &h);
  EXPECT_EQ(w, 102);
  EXPECT_EQ(h, 42);
  EXPECT_EQ(GetGraphSize(image, &w, &h), -1);  // the source was deleted
  EXPECT_EQ(GetPixelARGB(handle, 1, 1), 0xFFFFFFFFu);      // source pixels start at (1, 1)
  EXPECT_EQ(GetPixelARGB(handle, 100, 40), 0xFFFFFFFFu);
  // Alpha sits in the top byte, so the low 24 bits give the colour and the shift by 24 gives the
  // opacity.
  unsigned ring = GetPixelARGB(handle, 0, 20);              // the outline: black at alpha 200
  EXPECT_EQ(ring & 0x00FFFFFFu, 0u);
  EXPECT_NEAR(int(ring >> 24), 200, 2);
  DeleteGraph(handle);
}

TEST_F(ImageEffects, OutlineLeavesNegativeHandlesAndAbortAlone) {
  int none = -1;
  AddImageOutline(&none, 1, 190);
  EXPECT_EQ(none, -1);
  int image = Filled(10, 10, GetColor(255, 0, 0));
  int handle = image;
  gAbort = 1;
  AddImageOutline(&handle, 1, 190);
  // An unchanged handle means the source is still alive, so the test deletes it itself.
  EXPECT_EQ(handle, image);
  DeleteGraph(image);
}

TEST_F(ImageEffects, AlphaMaskKeepsColourTakesAlpha) {
  int image = Filled(8, 8, GetColor(0, 0, 255));
  int mask = MakeScreen(8, 8, TRUE);
  SetDrawScreen(mask);
  DrawBox(0, 0, 4, 8, GetColor(255, 255, 255), TRUE);  // left half opaque, right half clear
  SetDrawScreen(DX_SCREEN_BACK);
  // The image is changed in place. Where the mask is white the pixel stays blue: only the mask's
  // alpha is used.
  ApplyAlphaMask(image, mask);
  EXPECT_EQ(GetPixelARGB(image, 1, 1), 0xFF0000FFu);
  EXPECT_EQ(GetPixelARGB(image, 6, 1) >> 24, 0u);
  DeleteGraph(image);
  DeleteGraph(mask);
}

TEST_F(ImageEffects, ComposeLayersMeetsAtTheAnchors) {
  int base = Filled(50, 80, GetColor(255, 0, 0));
  int overlay = Filled(60, 30, GetColor(0, 255, 0));
  int out = -1, blank = -1;
  double ax = 0, ay = 0;
  // The anchors are laid on one point. Left of it the wider part is 40 (overlay), right of it 50 -
  // 25 = 25 (base), giving width 65, which is also the return value. Above it lies 70 and below it
  // 30 - 10 = 20, giving height 90.
  EXPECT_EQ(ComposeImageLayers(&out, &blank, &ax, &ay, base, 25, 70, overlay, 40, 10), 65);
  int w = 0, h = 0;
  Size(out, &w, &h);
  EXPECT_EQ(w, 65);
  EXPECT_EQ(h, 90);
  EXPECT_EQ(ax, 40);
  EXPECT_EQ(ay, 70);
  Size(blank, &w, &h);
  EXPECT_EQ(w, 65);
  EXPECT_EQ(h, 90);
  EXPECT_EQ(GetPixelARGB(blank, 30, 30) >> 24, 0u);
  // Base at x 15..65, y 0..80; overlay over it at x 0..60, y 60..90.
  EXPECT_EQ(GetPixelARGB(out, 20, 10), 0xFFFF0000u);
  // Both layers cover (20, 70), and green shows that the overlay is drawn last.
  EXPECT_EQ(GetPixelARGB(out, 20, 70), 0xFF00FF00u);
  EXPECT_EQ(GetPixelARGB(out, 5, 10) >> 24, 0u);

  // Overlay 0 counts as none: base alone; the old out and blank images are replaced.
  int oldOut = out;
  EXPECT_EQ(ComposeImageLayers(&out, nullptr, &ax, &ay, base, 25, 70, 0, 40, 10), 50);
  EXPECT_EQ(GetGraphSize(oldOut, &w, &h), -1);
  Size(out, &w, &h);
  EXPECT_EQ(h, 80);
  EXPECT_EQ(ax, 25);

  int kept = out;
  // A negative base returns 0 and an abort returns -1; both leave the previous image in out alive.
  EXPECT_EQ(ComposeImageLayers(&out, nullptr, &ax, &ay, -1, 0, 0, overlay, 0, 0), 0);
  EXPECT_EQ(out, kept);
  gAbort = 1;
  EXPECT_EQ(ComposeImageLayers(&out, nullptr, &ax, &ay, base, 0, 0, overlay, 0, 0), -1);
  EXPECT_EQ(out, kept);
  gAbort = 0;
  for (int image : {base, overlay, out, blank}) DeleteGraph(image);
}

TEST_F(ImageEffects, MaskedOverlayIsClippedToTheBase) {
  int base = MakeScreen(20, 20, TRUE);
  SetDrawScreen(base);
  DrawBox(0, 0, 10, 20, GetColor(255, 0, 0), TRUE);  // only the left half exists
  SetDrawScreen(DX_SCREEN_BACK);
  int overlay = Filled(20, 20, GetColor(0, 0, 255));
  int out = ComposeMaskedOverlay(base, 10, overlay, 10, 0);
  int w = 0, h = 0;
  Size(out, &w, &h);
  EXPECT_EQ(w, 20);
  // Blue survives only where the base has alpha, and it hides the red beneath.
  EXPECT_EQ(GetPixelARGB(out, 5, 5), 0xFF0000FFu);
  EXPECT_EQ(GetPixelARGB(out, 15, 5) >> 24, 0u);
  EXPECT_EQ(ComposeMaskedOverlay(base, 0, -1, 0, 0), -1);
  EXPECT_EQ(ComposeMaskedOverlay(-1, 0, overlay, 0, 0), -1);
  gAbort = 1;
  EXPECT_EQ(ComposeMaskedOverlay(base, 0, overlay, 0, 0), -1);
  gAbort = 0;
  for (int image : {base, overlay, out}) DeleteGraph(image);
}

TEST_F(ImageEffects, CrossfadeRunsOneHundredAndFiveTicks) {
  int sky1 = Filled(4, 4, GetColor(0, 0, 255));
  int sky2 = Filled(4, 4, GetColor(255, 128, 0));
  UpdateImageCrossfade(CROSSFADE_START, sky1);
  int ticks = 0;
  // The fade's state lives inside UpdateImageCrossfade between calls. CROSSFADE_IMAGE returns the
  // target's own handle only once the fade is over, and the 500 limit keeps a fade that never ends
  // from hanging the test.
  while (UpdateImageCrossfade(CROSSFADE_IMAGE, 0) != sky1 && ticks < 500) {
    UpdateImageCrossfade(CROSSFADE_STEP, 0);
    ++ticks;
  }
  EXPECT_EQ(ticks, 105);
  int canvas = -1;
  UpdateImageCrossfade(CROSSFADE_START, sky1);  // the current target: nothing happens
  EXPECT_EQ(UpdateImageCrossfade(CROSSFADE_IMAGE, 0), sky1);

  UpdateImageCrossfade(CROSSFADE_START, sky2);
  UpdateImageCrossfade(CROSSFADE_STEP, 0);
  canvas = UpdateImageCrossfade(CROSSFADE_IMAGE, 0);
  EXPECT_NE(canvas, sky2);
  // The first draw of a fade is faint: the canvas still shows the old sky.
  unsigned early = GetPixelARGB(canvas, 1, 1);
  // The low byte is blue, 255 in the old sky and 0 in the new one.
  EXPECT_GT(early & 0xFF, 200u);
  // With the step already taken, these 104 make up the 105 ticks of a full fade.
  for (int i = 0; i < 104; ++i) UpdateImageCrossfade(CROSSFADE_STEP, 0);
  EXPECT_EQ(UpdateImageCrossfade(CROSSFADE_IMAGE, 0), sky2);
  EXPECT_EQ(GetPixelARGB(canvas, 1, 1), 0xFFFF8000u);  // the last draw is opaque
  DeleteGraph(sky1);
  DeleteGraph(sky2);
}

}  // namespace
