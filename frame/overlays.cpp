// Small presentation services that the main routine runs every tick:
// darkness, the stage-message reset, the idle shutter, the ending credits and
// photos.
//
// Photos never replace a file: numbering continues after the highest
// "photo/N.png" found when the first photo of the run is taken, and each
// picture is written to a temporary file that gets its name only if the name
// is still free. A photo that cannot be saved is named on stderr and a plate
// says so on screen; the number advances only when a photo was saved.
#include "frame/overlays.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/action_input.h"
#include "core/image_effects.h"
#include "core/image_table.h"
#include "core/menu_widgets.h"
#include "frame/scenes.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "core/text_images.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "player/player_drawing.h"
#include "player/player_object.h"
#include "player/player_voice.h"
#include "viewer/music_player.h"
#include "viewer/slide_show.h"
#include "world/dolls.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/stage_music.h"
#include "world/talk_balloons.h"
#include "world/bonus_tallies.h"
#include "world/captions.h"

int gDarknessCounter = 0;
int gPhotoNext = 0;
int gPhotoCountdown = 0;
int gPhotoPlateTicks = 0;

namespace {

constexpr int kPhotoSoundId = 121;

// ---- Darkness ------------------------------------------------------------------

struct Rgb {
  int r, g, b;
};
constexpr int kDarknessEntries = 81;
constexpr int kDarknessMax = 240;

// Night deepens blue-green first, then red; past entry 40 it stays as deep as entry 40.
constexpr Rgb DarknessEntry(int n) {
  if (n <= 19) return Rgb{0, n, n};
  if (n <= 40) return Rgb{int(1.4 * (n - 20)), n - 1, n - 1};
  return Rgb{28, 39, 39};
}

int DarknessTarget(int skyBand) {
  if (skyBand == 1) return 60;
  if (skyBand == 2) return 120;
  return 0;
}

// ---- Idle shutter ----------------------------------------------------------------------

int gShutterCounter = 0;

// ---- Ending credits --------------------------------------------------------------------

constexpr int kCreditLines = 37;
constexpr int kCreditSlots = 100;
constexpr int kCreditLogoRestY = 520;
constexpr int kCreditRestTicks = 300;   // ticks the logo rests before the credits end
constexpr int kCreditMusicTrack = 6;
constexpr int kCreditLineWidthMax = 1050;

struct EndingCredits {
  int lineImage[kCreditSlots];
  int lineWidth[kCreditSlots];
  int tick;
  int restTicks;
  int stripAlpha[3];  // left, middle, right
  bool ready;
};
EndingCredits gCredits = {};

void DeleteCreditLines() {
  if (!gCredits.ready) {
    std::fill(std::begin(gCredits.lineImage), std::end(gCredits.lineImage), -1);
    gCredits.ready = true;
  }
  for (int& image : gCredits.lineImage) {
    if (image > 0) DeleteGraph(image);
    image = -1;
  }
  std::fill(std::begin(gCredits.lineWidth), std::end(gCredits.lineWidth), 0);
}

void PrepareEndingCredits() {
  gCredits.tick = 0;
  gCredits.restTicks = 0;
  for (int& alpha : gCredits.stripAlpha) alpha = 255;
  DeleteCreditLines();
  const bool chinese = gLanguage == 2 || gLanguage == 3;
  const int font = CreateFontToHandle(chinese ? "SimHei" : "Meiryo", 48, chinese ? 9 : 7,
                                      DX_FONTTYPE_ANTIALIASING_8X8, DX_CHARSET_DEFAULT, 0);
  for (int k = 1; k <= kCreditLines; ++k) {
    const char16_t* text = GetEndText(k);
    // A missing line stays blank: the credits keep their spacing.
    if (!text || !*text || font <= 0) continue;
    const int image = RenderTextToImage(text, gColorIvory2, font, kCreditLineWidthMax);
    if (image <= 0) continue;
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    gCredits.lineImage[k - 1] = image;
    gCredits.lineWidth[k - 1] = w;
  }
  if (font > 0) DeleteFontToHandle(font);
}

void DrawCentred(int image, int x, int y) {
  if (image <= 0) return;
  int w = 0, h = 0;
  GetGraphSize(image, &w, &h);
  DrawRotaGraph2(x, y, w / 2, h / 2, 1.0, 0.0, image, TRUE);
}

int RunEndingCreditsTick() {
  const int c = ++gCredits.tick;
  gBgmTrack = c > 90 && gCredits.restTicks <= 90 ? kCreditMusicTrack : -1;
  if (c > 190) gCredits.stripAlpha[0] = std::max(0, gCredits.stripAlpha[0] - 3);
  if (c > 1210) gCredits.stripAlpha[2] = std::max(0, gCredits.stripAlpha[2] - 3);
  if (c > 1840) gCredits.stripAlpha[1] = std::max(0, gCredits.stripAlpha[1] - 2);

  const bool drawn = gDrawThisFrame == 1;
  const int cx = int(gScreenCenterX);
  if (drawn) {
    DrawBox(0, 0, 1920, gScreenH, gColorBlack, TRUE);
    DrawCentred(GetSingleImage(IMAGE_CREDITS_PICTURE), cx, int(gScreenCenterY));
    // The picture is revealed strip by strip: left, right, then the middle.
    const int edges[4] = {0, 550, 1370, 1920};
    const int strips[3] = {0, 1, 2};
    for (int s : strips) {
      if (gCredits.stripAlpha[s] <= 0) continue;
      SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, gCredits.stripAlpha[s]);
      DrawBox(edges[s], 0, edges[s + 1], gScreenH, gColorBlack, TRUE);
    }
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  }

  int logoY = int(1080 + 80 * (kCreditLines - 1) - 0.68 * c) + 350;
  if (logoY < kCreditLogoRestY) {
    logoY = kCreditLogoRestY;
    gCredits.restTicks += 1;
  }
  if (drawn) {
    DrawCentred(gTitleLogoImage, cx, logoY + gScreenOffsetY);
    for (int i = 0; i < kCreditLines; ++i) {
      const int y = int(1080 + 80 * i - 0.68 * c);
      if (y < -100 || y > 1180 || gCredits.lineImage[i] <= 0) continue;
      DrawRotaGraph2(cx, y + gScreenOffsetY, gCredits.lineWidth[i] / 2, 0, 1.0, 0.0, gCredits.lineImage[i], TRUE);
    }
    DrawBox(0, 0, gScreenW, gScreenOffsetY + 10, gColorBlack, TRUE);
    DrawBox(0, gPlayAreaBottom - 10, gScreenW, gScreenH, gColorBlack, TRUE);
  }

  if (gCredits.restTicks > kCreditRestTicks) return 2;
  if (gClearCount > 0 && c > 120) return 1;
  return 0;
}

// ---- Photo capture ---------------------------------------------------------------------

constexpr int kPhotoCountdownTicks = 30;
constexpr int kPhotoPlateShowTicks = 150;
constexpr int kPhotoNameTries = 1000;  // names taken meanwhile by someone else are skipped, this many at most

constexpr const char* kPhotoFailedText[4] = {
    "写真を保存できませんでした",
    "Could not save the photo",
    "照片保存失败",
    "照片儲存失敗",
};

int gPhotoCanvas = -1;     // the player figure on a transparent canvas
int gPhotoKind = 0;        // the request being taken: 1 figure, 2 frame
bool gPhotoPending = false;
bool gPhotoNumbered = false;  // the folder has been read for the highest number
int gPhotoPlate = -1;

// The number after the highest "digits.png" plain file in the folder; other
// files are left alone and do not count. false when the folder cannot be read.
bool FindNextPhotoNumber(int* next) {
  if (!KitFileExists(kPhotoFolder)) {
    *next = 0;
    return true;
  }
  std::vector<KitDirEntry> entries;
  if (!KitListWholeDirectory(KitUtf8To16(kPhotoFolder).c_str(), "png", entries)) return false;
  long long highest = -1;
  for (const KitDirEntry& entry : entries) {
    const std::string name = KitUtf16To8(entry.name);
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
    const std::string digits = name.substr(0, name.size() - 4);
    if (digits.empty() || digits.size() > 10 ||
        !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      continue;
    if (!KitIsRegularFile((std::string(kPhotoFolder) + "/" + name).c_str(), false)) continue;
    const long long n = std::stoll(digits);
    if (n <= kPhotoNumberMax) highest = std::max(highest, n);
  }
  *next = int(highest + 1 > kPhotoNumberMax + 1LL ? kPhotoNumberMax + 1LL : highest + 1);
  return true;
}

void ShowPhotoFailedPlate() {
  if (gPhotoPlate > 0) DeleteGraph(gPhotoPlate);
  gPhotoPlate = -1;
  const int language = gLanguage >= 0 && gLanguage <= 3 ? gLanguage : 0;
  char16_t text[64];
  KitUtf8To16(kPhotoFailedText[language], text, 64);
  int image = RenderTextToImage(text, gColorWhite, gFontLarge, -1);
  if (image > 0) {
    AddImageOutline(&image, 1, 190);
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    const int plate = MakeScreen(w + 80, h + 36, TRUE);
    if (plate > 0) {
      const int previous = GetDrawScreen();
      SetDrawScreen(plate);
      const float pw = float(w + 80), ph = float(h + 36);
      DrawRoundRectAA(1.0f, 1.0f, pw - 1.0f, ph - 1.0f, 16.0f, 16.0f, 8, GetColor(40, 16, 24), TRUE);
      DrawRoundRectAA(4.0f, 4.0f, pw - 4.0f, ph - 4.0f, 13.0f, 13.0f, 8, GetColor(176, 40, 52), TRUE);
      DrawGraph(40, 18, image, TRUE);
      SetDrawScreen(previous);
      gPhotoPlate = plate;
    }
    DeleteGraph(image);
  }
  gPhotoPlateTicks = kPhotoPlateShowTicks;
}

void PhotoFailed(const std::string& path, const char* reason) {
  std::fprintf(stderr, "photo: cannot save %s: %s\n", path.c_str(), reason);
  ShowPhotoFailedPlate();
}

// Saves w x h of the current draw target as the next free photo number.
void SavePhoto(int w, int h, bool opaque) {
  if (!gPhotoNumbered) {
    int next = 0;
    if (!FindNextPhotoNumber(&next)) {
      PhotoFailed(kPhotoFolder, "the folder cannot be read");
      return;
    }
    gPhotoNext = next;
    gPhotoNumbered = true;
  }
  if (!KitIsDirectory(kPhotoFolder) && !KitMakeDirectory(kPhotoFolder)) {
    PhotoFailed(kPhotoFolder, KitFileExists(kPhotoFolder) ? "not a folder" : "the folder cannot be made");
    return;
  }
  char path[64];
  char reason[256];
  for (int tries = 0; tries < kPhotoNameTries; ++tries) {
    if (gPhotoNext > kPhotoNumberMax) {
      PhotoFailed(kPhotoFolder, "no photo number is left");
      return;
    }
    std::snprintf(path, sizeof path, "%s/%d.png", kPhotoFolder, gPhotoNext);
    reason[0] = '\0';
    const int r = SaveDrawScreenToPNGNoReplace(0, 0, w, h, path, opaque ? 1 : 0, reason, sizeof reason);
    if (r == 1) {
      gPhotoNext += 1;  // someone else took that name meanwhile
      continue;
    }
    if (r != 0) {
      PhotoFailed(path, reason);
      return;
    }
    gPhotoNext += 1;
    ControlSoundEffect(kPhotoSoundId, 0, 1.0, 0);
    return;
  }
  PhotoFailed(path, "every name tried was taken");
}

void TakeFigurePhoto() {
  const int previous = GetDrawScreen();
  SetDrawScreen(gPhotoCanvas);
  ClearDrawScreen();
  // The figure alone, placed inside the photo canvas.
  gPreviewDraw = 1;
  if (gSceneNo == SCENE_STAGE) DrawPlayer(gPlayer);
  else DrawPlayerPreview(gPlayer, 1.0, 0);
  gPreviewDraw = 0;
  SavePhoto(gPhotoCanvasW, gPhotoCanvasH, false);
  SetDrawScreen(previous == gPhotoCanvas ? DX_SCREEN_BACK : previous);
}

// The finished frame is still on the back screen: it is saved from there,
// opaque, and shown as usual.
void TakeFramePhoto() {
  const int previous = GetDrawScreen();
  if (previous != DX_SCREEN_BACK) SetDrawScreen(DX_SCREEN_BACK);
  SavePhoto(gScreenW, gScreenH, true);
  if (previous != DX_SCREEN_BACK) SetDrawScreen(previous);
}

void DrawPhotoPlate() {
  if (gPhotoPlateTicks <= 0) return;
  gPhotoPlateTicks -= 1;
  if (gDrawThisFrame != 1 || gPhotoPlate <= 0) return;
  const int shown = kPhotoPlateShowTicks - gPhotoPlateTicks;
  const double scale = gPhotoPlateTicks < 6 ? GetPopOutScale(gPhotoPlateTicks) : GetPopInScale(shown);
  int w = 0, h = 0;
  GetGraphSize(gPhotoPlate, &w, &h);
  DrawRotaGraph2(int(gScreenCenterX), int(gScreenCenterY), w / 2, h / 2, scale, 0.0, gPhotoPlate, TRUE);
}

}  // namespace

// ---- Darkness ------------------------------------------------------------------------

void GetDarknessColour(int pulse, int* r, int* g, int* b) {
  const Rgb e = DarknessEntry(std::clamp(gDarknessCounter / 3, 0, kDarknessEntries - 1));
  *r = std::min(255, e.r + int(0.8 * pulse));
  *g = std::min(255, e.g + int(1.4 * pulse));
  *b = std::min(255, e.b + int(1.4 * pulse));
}

void DrawDarknessOverlayFor(int skyBand, int playerDownCount, int pulse) {
  if (playerDownCount > 50) {
    if (gDarknessCounter < kDarknessMax) gDarknessCounter += 1;
  } else {
    const int target = DarknessTarget(skyBand);
    if (gDarknessCounter < target) gDarknessCounter += 1;
    else if (gDarknessCounter > target) gDarknessCounter -= 1;
  }
  if (gDrawThisFrame != 1) return;
  int r = 0, g = 0, b = 0;
  GetDarknessColour(pulse, &r, &g, &b);
  SetDrawBlendMode(DX_BLENDMODE_PMA_SUB, 255);
  DrawBox(0, 0, gScreenW, gScreenH, GetColor(r, g, b), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
}

void DrawDarknessOverlay() { DrawDarknessOverlayFor(gSkyBand, gPlayerDownCount, gShadowBandPulse); }

// ---- Stage messages --------------------------------------------------------------------

void ResetStageOverlays() {
  ControlCaptionBanners(CAPTION_BANNERS_CLEAR, 0, 200, 0, 0);
  PlayPlayerVoice(gPlayer, VOICE_RESET, 0, -1);
  ShowDollMessage(DOLL_MESSAGE_RESET, 0, 0, 0);
  ControlTalkBalloons(TALK_BALLOONS_CLEAR, nullptr, nullptr, nullptr, 0, 0, -1, -1);
  ControlBonusTallies(TALLIES_CLEAR, 0, 0);
}

// ---- Idle shutter ----------------------------------------------------------------------

void DrawIdleShutter(int command) {
  const int y0 = gScreenOffsetY;
  const double h = gScreenH;
  if (command == 1) {
    if (gShutterCounter < 10) gShutterCounter += 1;
    if (gDrawThisFrame == 1) DrawBox(0, y0, gScreenW, int(y0 + 0.1 * h * gShutterCounter), gColorBlack, TRUE);
  } else if (command == 0) {
    if (gShutterCounter > 0) gShutterCounter -= 1;
    if (gDrawThisFrame == 1)
      DrawBox(0, int(y0 + 0.1 * h * (10 - gShutterCounter)), gScreenW, gScreenH + y0, gColorBlack, TRUE);
  }
}

// ---- Ending credits --------------------------------------------------------------------

int UpdateEndingCredits(int command) {
  if (command == 0) {
    PrepareEndingCredits();
    return 0;
  }
  if (command == 1) {
    if (!gCredits.ready) DeleteCreditLines();
    return RunEndingCreditsTick();
  }
  return 0;
}

// ---- Photo capture ---------------------------------------------------------------------

void UpdatePhotoCapture() {
  if (gAbort) return;
  if (gPhotoCanvas <= 0) gPhotoCanvas = MakeScreen(gPhotoCanvasW, gPhotoCanvasH, TRUE);

  bool starting = false;
  if (gPhotoCountdown < 0) {
    gPhotoCountdown += 1;
    if (gPhotoCountdown == -1) gPhotoRequest = 0;
  }
  if (gPhotoCountdown >= 0) gPhotoPending = false;  // a countdown without a drawn tick takes no photo
  if (gPhotoCountdown >= 0 && gPhotoRequest >= 1) {
    gPhotoCountdown = -kPhotoCountdownTicks;
    gPhotoKind = gPhotoRequest;
    gPhotoPending = true;
    starting = true;
  }
  // Both photos wait for a drawn tick: an undrawn tick holds no picture.
  if (gPhotoPending && gDrawThisFrame == 1) {
    if (gPhotoKind == 1 && gPhotoCanvas > 0) {
      TakeFigurePhoto();
      gPhotoPending = false;
    } else if (gPhotoKind == 2 && !starting) {
      TakeFramePhoto();
      gPhotoPending = false;
    } else if (gPhotoKind != 1 && gPhotoKind != 2) {
      gPhotoPending = false;
    }
  }
  DrawPhotoPlate();
}
