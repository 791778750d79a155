// Text images and the screen dimmer.
#include "frame/text_images.h"

#include <algorithm>

#include "frame/frame_pacing.h"
#include "frame/image_effects.h"
#include "frame/settings.h"
#include "frame/startup.h"

namespace {

// Draws on an off-screen image in the premultiplied blend every text image is
// made with, and leaves the caller's blend mode as it was.
struct OffscreenDrawing {
  int mode = DX_BLENDMODE_PMA_ALPHA, param = 255;
  explicit OffscreenDrawing(int image) {
    GetDrawBlendMode(&mode, &param);
    SetDrawScreen(image);
    ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  }
  ~OffscreenDrawing() {
    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawBlendMode(mode, param);
  }
};

int TextWidth(const char16_t* text, int font) {
  int w = GetDrawStringWidthToHandle(text, -1, font);
  return w < 0 ? 0 : w;
}

}  // namespace

int RenderTextToImage(const char16_t* text, KitColor colour, int font, int maxWidth) {
  int w = TextWidth(text, font);
  int h = GetFontSizeToHandle(font) + 2;
  if (maxWidth > 10 && w > maxWidth) {
    double s = double(maxWidth) / w;
    int image = MakeScreen(int(w * s + 1), h, TRUE);
    OffscreenDrawing draw(image);
    DrawExtendStringToHandle(0, 0, s, 1.0, text, colour, font);
    return image;
  }
  // An empty text still gets an image, one pixel wide, so callers always own one.
  int image = MakeScreen(std::max(w, 1), h, TRUE);
  OffscreenDrawing draw(image);
  DrawStringToHandle(0, 0, text, colour, font);
  return image;
}

int RenderTitleWithSubtitle(const char16_t* title, const char16_t* subtitle, int font) {
  int wt = TextWidth(title, font), ws = TextWidth(subtitle, font);
  int fs = GetFontSizeToHandle(font);
  double st = wt > 1050 ? 1050.0 / wt : 1.0;
  double ss = ws > 1050 ? 1050.0 / ws : 1.0;
  int W = std::max(int(wt * st), int(ws * ss)) + 2;
  int H = std::max(int(fs * 1.33 - 10), 1);
  int image = MakeScreen(W, H, TRUE);
  OffscreenDrawing draw(image);
  DrawExtendStringToHandle(int(W / 2.0 - wt * st / 2), 0, st, 1.0, title, gColorWhite, font);
  DrawExtendStringToHandle(int(W / 2.0 - ws * ss * 0.5 * 0.33), fs - 10, ss * 0.33, 0.33, subtitle, gColorWhite,
                           font);
  return image;
}

void MakeTextLabelImage(int* out, const char16_t* mainText, const char16_t* subText) {
  *out = -1;
  int wm = TextWidth(mainText, gFontLarge);
  int ws = TextWidth(subText, gFontLarge);
  wm += wm % 2;
  ws += ws % 2;
  int W = std::min(std::max(wm, ws / 2), 200);
  *out = MakeScreen(std::max(W, 1), 60, TRUE);
  {
    OffscreenDrawing draw(*out);
    // The Chinese faces look thin at this size; a second pass one pixel over thickens them.
    int passes = gLanguage >= 2 ? 2 : 1;
    for (int i = 0; i < passes; ++i) {
      if (wm > 200) {
        DrawExtendStringToHandle(i, 0, 200.0 / wm, 1.0, mainText, gColorWhite, gFontLarge);
      } else {
        DrawStringToHandle(W / 2 - wm / 2 + i, 0, mainText, gColorWhite, gFontLarge);
      }
    }
    double k = ws / 2.0 > 200 ? 200.0 / (ws / 2.0) : 1.0;
    for (int i = 0; i < 2; ++i) {
      DrawExtendStringToHandle(int(i + W / 2.0 - ws * 0.25 * k - 1), 38, 0.5 * k, 0.5, subText, gColorWhite,
                               gFontLarge);
    }
  }
  AddImageOutline(out, 1, 200);
}

namespace {

// The darkness shown, in thirds of a level; fully dark when the program starts.
int gDimmerShown = 30;
int gDimmerImages[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The kit run the dimmer pictures were made in: pictures do not outlive the
// kit, so a restarted kit (a second start in one process) makes them again.
int gDimmerRun = -1;

void MakeDimmerImages() {
  int screen = GetDrawScreen();
  int mode = DX_BLENDMODE_PMA_ALPHA, param = 255;
  GetDrawBlendMode(&mode, &param);
  for (int level = 10; level >= 1; --level) {
    int image = MakeScreen(1, 1, TRUE);
    SetDrawScreen(image);
    ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 30 + 25 * (level - 1));
    DrawBox(0, 0, 1, 1, GetColor(0, 0, 0), TRUE);
    gDimmerImages[level - 1] = image;
  }
  SetDrawScreen(screen);
  SetDrawBlendMode(mode, param);
  gDimmerRun = KitRunNumber();
}

}  // namespace

int DrawScreenDimmer(int level, int set) {
  level = std::clamp(level, 0, 10);
  if (set >= 0) gDimmerShown = std::min(set, 10) * 3;
  if (gDimmerRun != KitRunNumber()) MakeDimmerImages();
  if (level * 3 < gDimmerShown) {
    --gDimmerShown;
  } else if (level * 3 > gDimmerShown) {
    ++gDimmerShown;
  }
  int shown = gDimmerShown / 3;
  if (shown > 0 && gDrawThisFrame) {
    DrawExtendGraph(0, 0, gScreenW, gScreenH, gDimmerImages[shown - 1], TRUE);
  }
  return shown;
}
