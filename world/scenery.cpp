// The scenery manager and its layer rings.
//
// A ring is a row of pictures laid side by side whose copies repeat with the
// ring's width. Each draw scrolls the ring by its share of the camera's motion
// (parallax) plus its drift, moves any tile that fell more than half a ring
// behind the view centre to the front (and back), and draws the tiles through
// the round-world projection so they bend with the ground. The sky ring shows
// the sky crossfade on every tile, so a change of sky fades in everywhere at once.
#include "world/scenery.h"

#include <iterator>

#include "actors/round_director.h"
#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "core/image_cache.h"
#include "core/image_effects.h"
#include "world/media_overlay.h"
#include "core/image_table.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/graph_decode_ahead.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "world/building_row.h"
#include "world/camera_pan_shake.h"
#include "world/crowd.h"
#include "world/overhead_wire.h"
#include "world/round_world.h"
#include "world/scenery_images.h"
#include "world/props.h"
#include "world/weather.h"
#include "world/stage_popups.h"

// Builds, scrolls and draws the stage's backdrop, props and ground, and the band at the foot of
// the screen. UpdateScenery is the main entry: command 0 fills the rings and sets the world width,
// screen centre and ground values that drawing relies on, so it must come before the draw passes.
// Command 2 then draws from the sky forward to the buildings and the wire, and command 1 from the
// ground body to the rain, the black masks and the band. UpdateSky chooses the sky picture and
// DrawLayer shows it through the shared image crossfade. A ring scrolls inside DrawLayer, so its
// position changes only when it is drawn.
LayerRing gSkyRing, gCloudRing1, gCloudRing2, gFarLayerRing, gMidLayerRing, gFrontLayerRing, gTutorialGroundRing;

double gSkyScrollFactor = 0.25;
int gForcedBackdrop = 0;
int gBackdropFlashTimer = 0;
int gCloudAlpha = 255;
int gSkyBand = 0;
int gShadowBandPhase = 0;
int gShadowBandTarget = 0;
int gShadowBandPulse = 0;
double gShadowBandStrength = 1.0;

namespace {

// ---- rings ----
constexpr double kSkyScroll = 0.25;
constexpr double kForcedSkyScroll = 0.13;
constexpr double kSkyDriftTarget = -0.25;
constexpr double kSkyDriftRate = 0.02;
constexpr int kSkyTiles = 18;
constexpr double kSkySpacing = 0.52;
constexpr int kRealignPasses = 60;

constexpr int kFarTiles[] = {4, 1, 1, 3, 1, 6, 0, 1, 1, 1, 4, 8, 7, 1, 7, 2, 1, 5, 0, 9, 1, 1, 1};
constexpr int kFarWideTile = 13;  // the fourteenth tile leaves a wide gap
constexpr double kFarSpacing = 0.871, kFarWideSpacing = 1.507;
constexpr int kMidTiles[] = {6, 4, 0, 1, 5, 1, 8, 0, 1, 5, 2, 4, 3, 7, 0};
constexpr double kMidSpacing = 0.87578;
constexpr int kFrontTiles[] = {0, 1, 8, 5, 0, 1, 0, 1, 0, 3, 4, 1, 0, 7, 6, 1, 0, 1, 0, 1, 2, 9};
constexpr double kFrontSpacing = 0.8;
constexpr int kCloud1Tiles = 5, kCloud2Tiles = 9;
constexpr double kCloud1Spacing = 0.98, kCloud2Spacing = 1.0;
constexpr int kTutorialGroundPairs = 10;
constexpr double kTutorialSpacing = 0.8;

// ---- masses under the ground ----
constexpr int kStoneOvalY = 900, kStoneOvalRx = 1760, kStoneOvalRy = 1220;
constexpr int kGroundOvalY = 990, kGroundOvalRx = 1360, kGroundOvalRy = 820;
constexpr int kMaskY = 600, kMaskOuter = 990, kMaskInner = 690, kMaskRise = 300;

// ---- clouds dim while the rain sky shows ----
constexpr int kCloudAlphaLow = 130, kCloudAlphaHigh = 255;

// ---- sky ----
constexpr int kNearBand = 2400, kMidBand = 3600;
constexpr int kRainSkyOffset = 5;
constexpr int kBackdropSound = 31;
constexpr int kFirstShakeTick = 5, kSecondShakeTick = 30, kFlashTicks = 72;
constexpr double kFirstShake = 0.7, kSecondShake = 0.4;

// ---- shadow band ----
constexpr int kShadowSteps = 31;
constexpr int kShadowFolder = 600;
constexpr int kShadowSoundTick = 12;
constexpr int kShadowSoundStrong = 3, kShadowSoundWeak = 96;
constexpr int kShadowFallPhase = 34, kShadowPeak = 64, kShadowRise = 2;
constexpr int kShadowCycle = 66;
constexpr int kShadowFloor = -30;
constexpr int kShadowMax = 30;
constexpr int kShadowFullHp = 26, kShadowWeakHp = 40;

// The media viewer's overlay (gMediaOverlayLevel, 0..3000) sinks the scenery
// and hides it at 3000.
constexpr int kOverlayHidden = 3000;
// Added to screen heights and taken off picture anchors, so a higher level pushes the scenery
// further down.
int OverlayLevel() { return gMediaOverlayLevel; }
bool ScenerySeen() { return OverlayLevel() < kOverlayHidden; }

bool gManagerEntered = false;
bool gShadowLoaded = false;
int gShadowImages[kShadowSteps];

// Empties the ring, tiles included, so it has to run before any tile is added. Taking over the
// current camera position makes the first draw start without a jump.
void SetUpRing(LayerRing& ring, double baseY, double scrollFactor, double footOffset, double drift) {
  ring = LayerRing{};
  ring.baseY = baseY;
  ring.scrollFactor = scrollFactor;
  ring.footOffset = footOffset;
  ring.drift = drift;
  ring.lastCameraX = gCameraX;
}

// The first entry of the manager, whatever the command.
void EnterManager() {
  // UpdateScenery calls this before it looks at the command, so the rings and props are set up
  // even if the first command is not the build. Later calls must not get past here, or they would
  // wipe the filled rings.
  if (gManagerEntered) return;
  gManagerEntered = true;
  const double g = gGroundY;
  SetUpRing(gSkyRing, g, kSkyScroll, -320, 0.0);
  SetUpRing(gCloudRing1, g - 495, 0.1, 0, -0.65);
  SetUpRing(gCloudRing2, g - 425, 0.15, 0, -0.45);
  SetUpRing(gFarLayerRing, g - 130, 0.14006, -190, 0);
  SetUpRing(gMidLayerRing, g - 30, 0.08, 64, 0);
  SetUpRing(gFrontLayerRing, g + 6, -0.054, 100, 0);
  SetUpRing(gTutorialGroundRing, g + 6, -0.054, 100, 0);
  for (PropRecord& prop : gPropTable) ConstructProp(prop);
}

// Screen y of the round ground's interior, k px below the ground line.
int InteriorY(int k) {
  // Uses the same division by 1.5 and drop of 260 as the ground projection, so the ovals and masks
  // move with the street. At zoom 1, a k of 600 lies 400 screen pixels below a k of 0.
  return static_cast<int>((gGroundY + k) * gZoom / 1.5 + 260 + gZoomOffsetY + OverlayLevel() + gCameraPan + gShakeY +
                          gScreenOffsetY);
}

// Moves a tile that lies more than half a ring from the view centre to the other side.
void WrapTile(const LayerRing& ring, LayerTile& tile) {
  const double centre = gCameraX + kViewCentreOffset;
  const int half = ring.ringWidth / 2;
  // The two limits are one ring width apart, so a moved tile does not bounce back. With a ring of
  // 6400, a first half width of 200 and the centre at 5000 they are 1600 and 8000: a left edge at
  // 1500 moves to 7900 and stays. One call shifts a tile by at most one ring width.
  if (centre - half - ring.firstHalfWidth > tile.x + ring.scrollOffset - tile.halfWidth) tile.x += ring.ringWidth;
  if (tile.x + ring.scrollOffset - tile.halfWidth > centre + half - ring.firstHalfWidth) tile.x -= ring.ringWidth;
}

// The image sets are requested first because AddLayerTile measures each picture as it is added.
// Tiles are appended, so the rings must be empty on entry.
void Build() {
  GetCloudImage(SCENERY_IMAGES_LOAD, 0);
  GetBuildingImage(SCENERY_IMAGES_LOAD, 0);
  GetLayer2Image(SCENERY_IMAGES_LOAD, 0);
  GetLayer5Image(SCENERY_IMAGES_LOAD, 0);
  GetLayer4Image(SCENERY_IMAGES_LOAD, 0);
  GetSkyImage(0, 0);
  GetCrowdImage(0, 0);
  GetWireImage(SCENERY_IMAGES_LOAD, 0);
  GetPropInfo(PROP_FRAMES, 0);

  for (int i = 0; i < kCloud1Tiles; ++i) AddLayerTile(gCloudRing1, kCloud1Spacing, GetCloudImage(SCENERY_IMAGE, 1));
  for (int i = 0; i < kCloud2Tiles; ++i) AddLayerTile(gCloudRing2, kCloud2Spacing, GetCloudImage(SCENERY_IMAGE, 2));
  for (int i = 0; i < int(std::size(kFarTiles)); ++i)
    AddLayerTile(gFarLayerRing, i == kFarWideTile ? kFarWideSpacing : kFarSpacing, GetLayer4Image(SCENERY_IMAGE, kFarTiles[i]));
  for (int n : kMidTiles) AddLayerTile(gMidLayerRing, kMidSpacing, GetLayer5Image(SCENERY_IMAGE, n));
  for (int i = 0; i < kTutorialGroundPairs; ++i) {
    AddLayerTile(gTutorialGroundRing, kTutorialSpacing, GetSingleImage(IMAGE_TUTORIAL_GROUND_FIRST));
    AddLayerTile(gTutorialGroundRing, kTutorialSpacing, GetSingleImage(IMAGE_TUTORIAL_GROUND_SECOND));
  }

  // The street's width is the wrap period of the whole world; even a
  // degenerate row leaves it at least one pixel wide.
  const int rowWidth = BuildStreetRow();
  gWorldWidth = rowWidth < 1 ? 1 : rowWidth;
  gWorldHalfWidth = gWorldWidth * 0.5;
  gScreenCenterX = gScreenW * 0.5;
  gScreenCenterY = gScreenH * 0.5;
  // ProjectToRoundWorld takes its depth scale from this value, so it must be set before anything
  // is drawn through the projection.
  gGroundY2 = 2.0 * gGroundY;

  BuildSkyRing(kSkySpacing);
  for (int n : kFrontTiles) AddLayerTile(gFrontLayerRing, kFrontSpacing, GetLayer2Image(SCENERY_IMAGE, n));
}

// Props of one draw pass, in table order.
void DrawPropPass(int pass) {
  // Higher pass numbers lie farther back: 5 comes right after the sky, 4 to 2 between the layers,
  // and 0 and -1 in the foreground pass.
  for (PropRecord& prop : gPropTable) DrawProp(prop, pass);
}

// Draws back to front, so the order of the calls decides what covers what. The ring draws stop
// while the overlay hides the scenery, but prop passes 5 and 2, the lightning, the coin dispenser
// and the building row are still called.
void BackgroundPass() {
  if (ScenerySeen()) DrawLayer(gSkyRing);
  DrawPropPass(5);

  // One step per call, so the full change between 255 and 130 takes 125 calls and the clouds never
  // switch abruptly.
  gCloudAlpha += gRainSky ? -1 : 1;
  if (gCloudAlpha < kCloudAlphaLow) gCloudAlpha = kCloudAlphaLow;
  if (gCloudAlpha > kCloudAlphaHigh) gCloudAlpha = kCloudAlphaHigh;
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, gCloudAlpha);
  if (ScenerySeen()) DrawLayer(gCloudRing2);
  if (ScenerySeen()) DrawLayer(gCloudRing1);
  // Back to full strength, otherwise everything drawn after the clouds would be dimmed with them.
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);

  UpdateLightning(LIGHTNING_PASS);

  if (ScenerySeen()) {
    DrawPropPass(4);
    if (gDrawThisFrame == 1) {
      DrawOval(static_cast<int>(gScreenCenterX), InteriorY(kStoneOvalY), static_cast<int>(kStoneOvalRx * gZoom),
               static_cast<int>(kStoneOvalRy * gZoom), gColorStone, TRUE);
    }
    DrawLayer(gFarLayerRing);
    DrawPropPass(3);
    DrawLayer(gMidLayerRing);
  }

  DrawPropPass(2);
  ControlCoinDispenser(COIN_DISPENSER_TICK);
  UpdateBuildingRow(ScenerySeen() ? 0 : 3);
  // The crows' wire runs along the street, in front of the buildings.
  if (ScenerySeen()) DrawOverheadWire();
}

void DrawGroundBody() {
  // DrawOval is called directly, without the sprite calls that skip undrawn ticks themselves, so
  // the test is made here.
  if (gDrawThisFrame != 1) return;
  DrawOval(static_cast<int>(gScreenCenterX), InteriorY(kGroundOvalY), static_cast<int>(kGroundOvalRx * gZoom),
           static_cast<int>(kGroundOvalRy * gZoom), gColorBlack, TRUE);
}

void UpdateAllProps() {
  for (PropRecord& prop : gPropTable) UpdateProp(prop);
}

void ForegroundPass() {
  DrawGroundBody();
  DrawMediaOverlayMarks();
  DrawPropPass(0);
  if (ScenerySeen()) DrawLayer(gFrontLayerRing);

  // Pass 0 above was drawn from the state before this update, while pass -1 below is drawn from
  // the state after it.
  UpdateAllProps();
  // Dropped only after every prop has been updated; clearing it earlier would hide a pending round
  // start from those updates.
  if (gRoundStartPending > 0) gRoundStartPending = 0;

  DrawPropPass(-1);
  if (ScenerySeen()) DrawRain();

  if (ScenerySeen() && gDrawThisFrame == 1) {
    // The sides below the curved ground and everything under it are black.
    const int c = static_cast<int>(gScreenCenterX);
    const int m = InteriorY(kMaskY);
    // On a screen 1920 wide c is 960, so the outer corners fall at -30 and 1950, just past both
    // edges, and leave no open strip at the sides.
    DrawTriangle(c - kMaskOuter, m - kMaskRise, c - kMaskOuter, m, c - kMaskInner, m, gColorBlack, TRUE);
    DrawTriangle(c + kMaskOuter, m - kMaskRise, c + kMaskOuter, m, c + kMaskInner, m, gColorBlack, TRUE);
    DrawBox(0, m, gScreenW, gScreenH, gColorBlack, TRUE);
  }

  UpdateSky(SKY_TICK);

  // The band follows the player's health; a knocked-down player gets none.
  double band = 0.0;
  // Up to 26 hp gives 1.0, 27 to 40 gives 1.5 and more gives 0. The larger value is the milder
  // one, since DrawBottomShadow uses it to lengthen the cycle and divide the depth.
  if (gPlayerDownCount <= 0) {
    if (gPlayer.hp <= kShadowFullHp) band = 1.0;
    else if (gPlayer.hp <= kShadowWeakHp) band = 1.5;
  }
  DrawBottomShadow(band);
}

// Replaces the foreground pass with a shorter one: the tutorial ground ring stands in for the
// front layer, and there is no rain, mask or band.
void TutorialBackdrop() {
  DrawGroundBody();
  DrawMediaOverlayMarks();
  DrawPropPass(0);
  UpdateAllProps();
  if (ScenerySeen()) DrawLayer(gTutorialGroundRing);
  UpdateSky(SKY_TICK);
}

}  // namespace

// Places the tile's centre half a step past the ring's end and moves the end by another half. A
// picture 400 wide at spacing 0.8 gets x 160 and ring width 320, the next one x 480 and width 640.
// Below 1 neighbours overlap, above 1 they leave a gap. A full ring ignores the tile, and an
// unreadable picture counts as zero wide.
int AddLayerTile(LayerRing& ring, double spacing, int image) {
  if (ring.tileCount >= kLayerTiles) return ring.ringWidth;
  LayerTile& tile = ring.tiles[ring.tileCount];
  int w = 0, h = 0;
  if (GetGraphSize(image, &w, &h) != 0) w = h = 0;
  tile.image = image;
  tile.halfWidth = w / 2;
  tile.height = h;
  tile.x = static_cast<int>(tile.halfWidth * spacing + ring.ringWidth);
  ring.ringWidth = static_cast<int>(tile.halfWidth * spacing + tile.x);
  if (ring.tileCount == 0) ring.firstHalfWidth = tile.halfWidth;
  ring.tileCount += 1;
  return ring.ringWidth;
}

void BuildSkyRing(double spacing) {
  int w = 0, h = 0;
  if (GetGraphSize(GetSkyImage(0, 0), &w, &h) != 0) w = h = 0;
  LayerRing& ring = gSkyRing;
  for (int i = 0; i < kSkyTiles && ring.tileCount < kLayerTiles; ++i) {
    LayerTile& tile = ring.tiles[ring.tileCount];
    // Marks the ring as the sky: DrawLayer tests the first tile for -1 and then draws the
    // crossfade's picture on all tiles. Their layout comes from the size of sky picture 0 alone.
    tile.image = -1;
    tile.halfWidth = w / 2;
    tile.height = h;
    tile.x = static_cast<int>(tile.halfWidth * spacing + ring.ringWidth);
    ring.ringWidth = static_cast<int>(tile.halfWidth * spacing + tile.x);
    if (ring.tileCount == 0) ring.firstHalfWidth = tile.halfWidth;
    ring.tileCount += 1;
  }
}

void DrawLayer(LayerRing& ring) {
  const bool sky = ring.tileCount > 0 && ring.tiles[0].image == -1;
  double delta;
  if (sky) {
    // Closes 2 percent of the gap per draw, so from rest the drift starts at -0.005 and approaches
    // -0.25 gradually.
    ring.drift -= (ring.drift - kSkyDriftTarget) * kSkyDriftRate;
    delta = (gCameraX - ring.lastCameraX) * gSkyScrollFactor;
  } else {
    delta = (gCameraX - ring.lastCameraX) * ring.scrollFactor;
  }
  // The offset is accumulated rather than computed from the camera position, so a change of
  // gSkyScrollFactor alters the speed without a jump. For a camera move of 100, a factor of 0.25
  // carries the tiles 25 along, so they pass the view slowly; -0.054 moves them 5.4 against it,
  // faster than the street. After hidden ticks the delta covers all the camera movement missed.
  ring.scrollOffset += delta + ring.drift;
  if (ring.tileCount == 0) {
    ring.lastCameraX = gCameraX;
    return;
  }
  const int skyImage = sky ? UpdateImageCrossfade(CROSSFADE_IMAGE, -1) : -1;
  for (int i = 0; i < ring.tileCount; ++i) {
    LayerTile& tile = ring.tiles[i];
    WrapTile(ring, tile);
    // The anchor is measured from the picture's top, so a positive footOffset sets its foot below
    // baseY, a negative one raises it, and the overlay level sinks it.
    DrawSpriteOnRoundWorld(sky ? skyImage : tile.image, static_cast<float>(tile.x + ring.scrollOffset),
                           static_cast<float>(ring.baseY), static_cast<float>(tile.halfWidth),
                           static_cast<float>(tile.height - ring.footOffset - OverlayLevel()), FALSE, 1.0, 0.0, 1);
  }
  ring.lastCameraX = gCameraX;
}

// Used when the camera has been moved elsewhere: forgetting the old camera position keeps that
// move from being scrolled through on the next draw.
void ResetLayerScroll(LayerRing& ring) {
  ring.lastCameraX = gCameraX;
  ring.scrollOffset = 0.0;
  // WrapTile moves a tile one ring width at a time, so the passes are repeated to bring back tiles
  // left many widths behind.
  for (int pass = 0; pass < kRealignPasses; ++pass)
    for (int i = 0; i < ring.tileCount; ++i) WrapTile(ring, ring.tiles[i]);
}

// strength, x and y matter only to command 4. Command -2 realigns every ring except the tutorial
// ground, which has its own command -102.
void UpdateScenery(int command, int strength, double x, double y) {
  EnterManager();
  switch (command) {
    case 0: Build(); break;
    case 2: BackgroundPass(); break;
    case 1: ForegroundPass(); break;
    case 101: TutorialBackdrop(); break;
    case 4: RecordImpact(strength, x, y); break;
    case -1:
      PlaceBackgroundProps();
      break;
    case -2:
      ResetLayerScroll(gMidLayerRing);
      ResetLayerScroll(gFarLayerRing);
      ResetLayerScroll(gFrontLayerRing);
      ResetLayerScroll(gCloudRing1);
      ResetLayerScroll(gCloudRing2);
      ResetLayerScroll(gSkyRing);
      break;
    case -102: ResetLayerScroll(gTutorialGroundRing); break;
    case -3: UpdateBuildingRow(BUILDING_ROW_REPAIR); break;
    default: break;
  }
}

// A command of 0 or more only stores the forced backdrop, with 0 meaning none; the picture changes
// on the next -1, which is the tick. Command -2 drops the forced backdrop and its timer at once.
void UpdateSky(int command) {
  if (command >= 0) {
    gForcedBackdrop = command;
    return;
  }
  if (command == -2) {
    gBackdropFlashTimer = 0;
    gForcedBackdrop = 0;
    gSkyScrollFactor = kSkyScroll;
    return;
  }
  if (command != -1) return;

  // The landmark prop's distance from the view picks the band.
  const int distance = gPropRelX < 0 ? -gPropRelX : gPropRelX;
  // The limits belong to the farther band: a distance of 2399 gives 0, 2400 gives 1 and 3600 gives
  // 2.
  const int band = distance < kNearBand ? 0 : distance < kMidBand ? 1 : 2;
  gSkyBand = band;

  if (gForcedBackdrop == 0) {
    UpdateImageCrossfade(CROSSFADE_START, GetSkyImage(0, gRainSky ? band + kRainSkyOffset : band));
    gBackdropFlashTimer = 0;
    gSkyScrollFactor = kSkyScroll;
  } else {
    UpdateImageCrossfade(CROSSFADE_START, GetSkyImage(gForcedBackdrop, 0));
    // The sound and wobble come once per forced spell. Going from one forced backdrop to another
    // without a tick at 0 between them leaves the timer running, so they do not repeat.
    if (gBackdropFlashTimer <= 0) {
      gBackdropFlashTimer = 1;
      ControlSoundEffect(kBackdropSound, 0, 1.0, 0);
      gCameraWobble = 0.01;  // the player's view wobbles
    }
    gSkyScrollFactor = kForcedSkyScroll;
    gSkyBand = 1;
  }

  if (gBackdropFlashTimer >= 1) {
    if (gBackdropFlashTimer == kFirstShakeTick) ShakeScreen(kFirstShake, 0);
    if (gBackdropFlashTimer == kSecondShakeTick) ShakeScreen(kSecondShake, 0);
    // Stops at 72 and stays there, past both shake ticks, so the shakes do not come again while
    // the backdrop is held.
    if (gBackdropFlashTimer < kFlashTicks) gBackdropFlashTimer += 1;
  }
  UpdateImageCrossfade(CROSSFADE_STEP, -1);
}

// Asks ahead for the same pictures that the first DrawBottomShadow call loads; once that call has
// been made there is nothing left to request.
void ReadAheadBottomShadow() {
  if (gShadowLoaded) return;
  for (int i = 0; i < kShadowSteps; ++i) ReadAheadCachedImage(kShadowFolder, i, -1);
}

// The first call only loads the pictures and draws nothing. Later calls advance the phase, derive
// a target from it and let the pulse follow, on undrawn ticks as well, so the rhythm does not
// depend on the drawing rate.
void DrawBottomShadow(double strength) {
  if (!gShadowLoaded) {
    gShadowLoaded = true;
    for (int i = 0; i < kShadowSteps; ++i) {
      gShadowImages[i] = -1;
      LoadCachedImage(&gShadowImages[i], kShadowFolder, i, -1);
    }
    return;
  }
  if (strength >= 1.0) {
    gShadowBandPhase += 1;
    if (gShadowBandPhase == kShadowSoundTick) {
      ControlSoundEffect(gShadowBandStrength > 1.1 ? kShadowSoundStrong : kShadowSoundWeak, 0, 1.0, 0);
      // Taken over only at phase 12, so a change of health in mid-cycle waits until that phase
      // comes round. Only values of 1.0 or more get here, which keeps the divisions below from
      // raising the target above 30.
      gShadowBandStrength = strength;
    }
  } else if (gShadowBandPhase > kShadowFloor) {
    // Running down to -30 leaves a pause before the band returns: from there it takes 33 ticks of
    // low health to reach phase 3, the first with a depth above 0.
    gShadowBandPhase -= 1;
  }

  const int p = gShadowBandPhase;
  int e;
  if (p >= kShadowFallPhase) {
    // Strength 1.0 restarts at phase 66, soon after the depth reaches 0 at 64; strength 1.5
    // restarts at 99 and so rests longer between beats.
    if (p >= gShadowBandStrength * kShadowCycle) gShadowBandPhase = 1;
    e = kShadowPeak - p;
  } else {
    e = p - kShadowRise;
  }
  if (e < 0) e = 0;
  if (e > kShadowMax) e = kShadowMax;
  // The depth climbs from 0 at phase 2 to 30 at phase 32, then falls from phase 35 to 0 at 64.
  // Strength 1.5 turns the peak of 30 into 20.
  gShadowBandTarget = static_cast<int>(e / gShadowBandStrength);
  // Moving one step per call smooths jumps in the target, such as 10 to 6 when strength 1.5
  // replaces 1.0 at phase 12. The pulse stays within 0 to 30, the valid indexes of gShadowImages.
  if (gShadowBandPulse < gShadowBandTarget) gShadowBandPulse += 1;
  else if (gShadowBandPulse > gShadowBandTarget) gShadowBandPulse -= 1;
  // While the band moves (or may start to), the steps next to the one shown
  // are decoded meanwhile on an idle core rather than by the pass that first
  // shows each.
  if (strength >= 1.0 || gShadowBandPulse != gShadowBandTarget) {
    // The pulse moves at most one step per call, so reaching two steps each way asks for a picture
    // at least a tick before it can be needed.
    for (int step = gShadowBandPulse - 2; step <= gShadowBandPulse + 2; ++step)
      if (step >= 0 && step < kShadowSteps && step != gShadowBandPulse) KitDecodeGraphAhead(gShadowImages[step]);
  }

  // The band is not drawn while the media overlay fills the screen.
  if (gDrawThisFrame != 1 || UpdateMediaOverlayLevel(MEDIA_OVERLAY_IS_FULL) == 1) return;
  // Grows from 2.4 at pulse 0 to 3.075 at pulse 30, so the band swells as it steps through its
  // pictures.
  const double scale = (gShadowBandPulse * 0.015 + 1.6) * 1.5;
  const int image = gShadowImages[gShadowBandPulse];
  const int y = gScreenOffsetY + 1080 + OverlayLevel() + gShadowBandTarget;
  DrawRotaGraph2(0, y, 0, 400, scale, 0.0, image, TRUE);
  DrawRotaGraph2(gScreenW, y, 300, 400, scale, 0.0, image, TRUE, TRUE);
  // Covers whatever the enlarged pictures leave below the 1080 line, and is drawn after them for
  // that reason.
  DrawBox(0, 1080 + gScreenOffsetY + OverlayLevel(), gScreenW, gScreenH + gScreenOffsetY + OverlayLevel(), gColorBlack,
          TRUE);
}
