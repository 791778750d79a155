// Captions and banners. Caption images are rendered once and kept for the
// run; the title captions are rebuilt for each language. A banner's leading
// edge arrives fast and its trailing edge follows with growing speed, so the
// caption stretches in, creeps a little while it rests, and squeezes out.
#include "world/captions.h"

#include <algorithm>

#include "core/frame_pacing.h"
#include "core/image_effects.h"
#include "core/image_table.h"
#include "core/menu_widgets.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "core/text_images.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "world/bonus_tallies.h"
#include "world/hud.h"

// Caption pictures are made once, looked up by id, and moved across the screen by banners that
// keep the handle they were started with. The first GetCaptionImage call fills the cache with -1
// and renders the fixed captions; title captions appear after a call with id -1, which also serves
// to switch language. ControlCaptionBanners starts a banner in a free slot, and its pass steps the
// busy banners and then the stamp. Stepping goes on in ticks that are not drawn, so timing does
// not depend on the drawn frame rate.
int gCaptionImages[kCaptionIds];
CaptionBanner gCaptionBanners[kCaptionBannerSlots];
int gCaptionShowing = 0;
int gStampTick = 0;
int gStampY = 0;

namespace {

constexpr int kStageCaptions = 16;
constexpr int kTitleFirst = 102, kTitleLast = 121;
constexpr int kBossFirst = 106, kBossLast = 111;
constexpr int kTitleMaxWidth = 1050;
constexpr int kBannerSound = 10, kBannerSoundTick = 20;
constexpr int kBannerLeaveTicks = 100;
constexpr int kBannerPlateMargin = 10;  // how far the dark plate reaches past a banner's picture
constexpr int kOutlineAlpha = 190;
constexpr int kStampGroup = 19, kStampIndex = 40;
constexpr float kStampAnchorX = 50.0f, kStampAnchorY = 30.0f;
// The stamp goes idle on reaching this tick, so 174 is the last tick with a picture.
constexpr int kStampEnd = 175;

// The boss titles carry their romaji names beneath in English.
constexpr const char16_t* kBossRomaji[kBossLast - kBossFirst + 1] = {
    u"TALVI-GORUM", u"KONGO-EN-GORUM", u"RIKUSENGO-GORUM", u"INGEKI-DEN-GORUM", u"KICHIKU-JU-GORUM",
    u"GYOTEN-TSUBO-GORUM"};

bool gBuilt = false;

// Called before an id is rendered again, so the old graph is freed and the id reads -1 if the new
// rendering fails.
void Forget(int id) {
  if (gCaptionImages[id] > 0) DeleteGraph(gCaptionImages[id]);
  gCaptionImages[id] = -1;
}

// An empty text gives no image: its banner runs and draws nothing.
int RenderOutlined(const char16_t* text, int font, int maxWidth) {
  if (!text || !*text || font <= 0) return -1;
  int image = RenderTextToImage(text, gColorWhite, font, maxWidth);
  if (image <= 0) return -1;
  // The outline step gets the handle's address and may change it, so the handle is tested again
  // afterwards.
  AddImageOutline(&image, 1, kOutlineAlpha);
  return image > 0 ? image : -1;
}

int LoadPicture(const char* path) {
  const int h = LoadGraph(path);
  return h > 0 ? h : -1;
}

void BuildFixedCaptions() {
  // The two pictures are decoded while the texts are drawn.
  KitReadAheadGraph("system/plom_img/all/ktp/rep200.png");
  KitReadAheadGraph("system/plom_img/all/ktp/rep209.png");
  const int font50 = CreateFontToHandle("Meiryo", 50, 7, DX_FONTTYPE_ANTIALIASING_8X8);
  const int font64 = CreateFontToHandle("Meiryo", 64, 7, DX_FONTTYPE_ANTIALIASING_8X8);
  // "ＳＴＡＧＥ ０１": full-width letters and digits around an ordinary space.
  char16_t stage[9] = {u'Ｓ', u'Ｔ', u'Ａ', u'Ｇ', u'Ｅ', u' ', u'０', u'０', 0};
  for (int n = 1; n <= kStageCaptions; ++n) {
    // Tens and units are offsets from the full-width zero: n = 16 gives １ and ６. Two digits are
    // all the buffer has room for.
    stage[6] = static_cast<char16_t>(u'０' + n / 10);
    stage[7] = static_cast<char16_t>(u'０' + n % 10);
    Forget(n);
    gCaptionImages[n] = RenderOutlined(stage, font50, 0);
  }
  static constexpr struct {
    int id;
    const char16_t* text;
    bool large;
  } kWords[] = {{201, u"STAGE CLEAR!!", true}, {202, u"BONUS", false},  {203, u"TIME", false},
                {204, u"PAR", false},           {205, u"+", true},       {206, u"HENTAI", true},
                {207, u"AUDIENCE", true},       {208, u"HAMSTER", true}};
  for (const auto& w : kWords) {
    // Ids 200 and 209 are left out of the table because they are loaded as pictures below.
    Forget(w.id);
    gCaptionImages[w.id] = RenderOutlined(w.text, w.large ? font64 : font50, 0);
  }
  Forget(200);
  gCaptionImages[200] = LoadPicture("system/plom_img/all/ktp/rep200.png");
  Forget(209);
  gCaptionImages[209] = LoadPicture("system/plom_img/all/ktp/rep209.png");
  // The fonts are needed just for rendering; the finished images stay in the cache.
  if (font50 > 0) DeleteFontToHandle(font50);
  if (font64 > 0) DeleteFontToHandle(font64);
}

void BuildTitleCaptions() {
  const bool chinese = gLanguage == 2 || gLanguage == 3;
  const int font =
      CreateFontToHandle(chinese ? "SimHei" : "Meiryo", 96, chinese ? 9 : 7, DX_FONTTYPE_ANTIALIASING_8X8);
  for (int id = kTitleFirst; id <= kTitleLast; ++id) {
    Forget(id);
    // Caption ids 102 to 121 read title texts 2 to 21.
    const char16_t* text = GetTitleText(id - 100);
    const bool boss = id >= kBossFirst && id <= kBossLast;
    if (boss && gLanguage == 1) {
      // Skipping here leaves the id at -1, since Forget has already run.
      if (!text || !*text || font <= 0) continue;
      int image = RenderTitleWithSubtitle(text, kBossRomaji[id - kBossFirst], font);
      if (image <= 0) continue;
      AddImageOutline(&image, 1, kOutlineAlpha);
      gCaptionImages[id] = image > 0 ? image : -1;
    } else {
      gCaptionImages[id] = RenderOutlined(text, font, boss ? 0 : kTitleMaxWidth);
    }
  }
  if (font > 0) DeleteFontToHandle(font);
}

// Maps a stamp tick to its zoom: nothing before 11, then 0.1 at 11 growing to 1.0 at 20, an
// overshoot to 1.1 that settles at 1.0 from 24, and a shrink in steps of 0.2 from 171 to 174.
double StampScale(int s) {
  if (s < 11) return 0.0;
  if (s <= 20) return (s - 10) * 0.1;
  switch (s) {
    case 21: return 1.1;
    case 22: return 1.06;
    case 23: return 1.025;
    case 171: return 0.8;
    case 172: return 0.6;
    case 173: return 0.4;
    case 174: return 0.2;
    default: return s < kStampEnd ? 1.0 : 0.0;
  }
}

// Takes the first free slot and does nothing when none is free. Without an image the width and
// height stay 0, yet the banner still occupies its slot for the full run.
void StartBanner(int captionId, int fromLeft, int duration, double y, double x) {
  const int image = GetCaptionImage(captionId);
  for (CaptionBanner& b : gCaptionBanners) {
    if (b.busy) continue;
    b = CaptionBanner{};
    b.busy = 1;
    b.tick = 0;
    b.fromLeft = fromLeft;
    b.duration = duration;
    b.centerX = static_cast<int>(x);
    b.centerY = static_cast<int>(y);
    b.image = image;
    if (image > 0) GetGraphSize(image, &b.width, &b.height);
    b.halfHeight = b.height / 2;
    b.restLeft = b.centerX - b.width / 2;
    b.restRight = b.centerX + b.width / 2;
    b.curLeft = b.restLeft;
    b.curRight = b.restRight;
    return;
  }
}

}  // namespace

int GetCaptionImage(int id) {
  if (!gBuilt) {
    gBuilt = true;
    // The fill must come before any building: later it would wipe finished captions, and a first
    // call with -1 therefore builds the fixed captions before the titles.
    std::fill(std::begin(gCaptionImages), std::end(gCaptionImages), -1);
    BuildFixedCaptions();
  }
  if (id == -1) {
    BuildTitleCaptions();
    return -1;
  }
  // Only ids of the cache read it; any other id has no image.
  if (id <= 0 || id >= kCaptionIds) return -1;
  return gCaptionImages[id];
}

// Works out both edges from the tick alone, without accumulating them. From the left on a screen
// 1280 wide, the right edge (80 px a tick) reaches its rest position at tick 16 and the left edge,
// following t * (t + 30), at tick 24.
void UpdateCaptionBanner(CaptionBanner& b) {
  const int t = b.tick, d = b.duration, w = gScreenW;
  gCaptionShowing = 1;
  if (t < d) {
    // A banner with a duration of 20 or less leaves before this tick and stays silent.
    if (t == kBannerSoundTick) ControlSoundEffect(kBannerSound, 0, 1.0, 0);
    // The creep is added after the clamping, so the caption keeps moving while it rests. With d =
    // 120 it runs from -20 through 0 at tick 60 to 19 at tick 119, and the leaving phase carries
    // on from 20.
    const int drift = b.fromLeft ? t / 3 - d / 6 : d / 6 - t / 3;
    if (b.fromLeft) {
      b.curRight = std::min(b.restRight + 80 * t - w, b.restRight);
      b.curLeft = std::min(b.restLeft + t * (t + 30) - w, b.restLeft);
    } else {
      b.curLeft = std::max(b.restLeft - 80 * t + w, b.restLeft);
      b.curRight = std::max(b.restRight - t * (t + 30) + w, b.restRight);
    }
    b.curLeft += drift;
    b.curRight += drift;
  } else {
    // Ticks since leaving began. The leading edge gains 10 * e * e and the trailing one 2 * e * e,
    // so at e = 10 they have moved 1000 and 200 px.
    const int e = t - d;
    if (b.fromLeft) {
      const int drift = t / 3 - d / 6;
      b.curLeft = b.restLeft + 2 * e * e + drift;
      b.curRight = b.restRight + 10 * e * e + drift;
    } else {
      const int drift = d / 6 - t / 3;
      b.curLeft = b.restLeft - 10 * e * e + drift;
      b.curRight = b.restRight - 2 * e * e + drift;
    }
    // Height closes towards the centre line by 4 px a tick on each side; a half height of 40 is
    // gone after 10 ticks.
    b.halfHeight = std::max(b.halfHeight - 4, 0);
  }
  if (gDrawThisFrame == 1 && b.image > 0) {
    // a dark plate under the words, so they read over the busy street
    DrawTextPlate(b.curLeft + 30 - kBannerPlateMargin + gCamOfsX, b.centerY - b.halfHeight - kBannerPlateMargin + gCamOfsY,
                  b.curRight + 30 + kBannerPlateMargin + gCamOfsX, b.centerY + b.halfHeight + kBannerPlateMargin + gCamOfsY);
    // The 30 px shift is also in the plate's edges above; change both together or the plate slips
    // off the picture.
    DrawExtendGraph(b.curLeft + 30 + gCamOfsX, b.centerY - b.halfHeight + gCamOfsY, b.curRight + 30 + gCamOfsX,
                    b.centerY + b.halfHeight + gCamOfsY, b.image, TRUE);
  }
  // The slot is freed after the tick with e = 101. Until then it counts as busy and keeps
  // gCaptionShowing at 1.
  if (t > d + kBannerLeaveTicks) {
    b.busy = 0;
    b.tick = 0;
  } else {
    b.tick += 1;
  }
}

void ControlCaptionBanners(int captionId, int fromLeft, int duration, double y, double x) {
  if (captionId > 0) {
    StartBanner(captionId, fromLeft, duration, y, x);
    // A banner takes the middle of the screen: the event tallies give way.
    ShowHentaiBonusTally(TALLY_SHOW_FADE_OUT);
    // The tallies fade even when no slot was free for the banner.
    ShowAudienceBonusTally(TALLY_SHOW_FADE_OUT);
    ShowHamsterBonusTally(TALLY_SHOW_FADE_OUT);
    return;
  }
  if (captionId == -1) {
    for (CaptionBanner& b : gCaptionBanners) {
      b.busy = 0;
      b.tick = 0;
    }
    ControlPopStamp(POP_STAMP_STOP, 0);
    return;
  }
  // Cleared first, because each busy banner sets it back to 1 during its step.
  gCaptionShowing = 0;
  for (CaptionBanner& b : gCaptionBanners)
    if (b.busy) UpdateCaptionBanner(b);
  ControlPopStamp(POP_STAMP_PASS, 0);
}

void ControlPopStamp(int command, int y) {
  if (command == 1) {
    // A start during a running stamp is ignored, so neither its tick nor its height on screen
    // changes.
    if (gStampTick == 0) {
      gStampTick = 1;
      gStampY = y;
    }
    return;
  }
  if (command == -1) {
    gStampTick = 0;
    return;
  }
  if (gStampTick <= 0) return;
  // The tick advances before it is used, so the first pass after a start sees 2 and the picture
  // first shows at 11, on the tenth pass.
  gStampTick += 1;
  const int s = gStampTick;
  if (s >= kStampEnd) {
    gStampTick = 0;
    return;
  }
  const double scale = StampScale(s);
  if (gDrawThisFrame != 1 || scale <= 0.0) return;
  DrawRotaGraph2F(static_cast<float>(gScreenCenterX + gCamOfsX), static_cast<float>(gStampY + gCamOfsY),
                  kStampAnchorX, kStampAnchorY, scale, 0.0, GetImage(kStampGroup, kStampIndex), TRUE);
}
