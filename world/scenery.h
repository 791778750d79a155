// The scenery manager: everything behind and in front of the actors that is
// not an actor. A sky that follows the view's distance from the landmark and
// darkens in rain, two drifting cloud layers, far and mid silhouettes, the
// street's building row, lightning and rain, a front layer over the actors,
// the black masses under the curved ground and the low-health shadow band.
// Every layer is a ring of pictures laid side by side that wraps around the
// view and bends with the ground through the round-world projection.
#pragma once

constexpr int kLayerTiles = 49;

struct LayerTile {
  int x = 0;          // world x of the tile's base point before scrolling
  int image = 0;      // -1 for the sky ring, whose tiles show the sky crossfade
  int halfWidth = 0;
  int height = 0;
};

struct LayerRing {
  int tileCount = 0;
  int ringWidth = 0;        // the ring repeats with this period
  LayerTile tiles[kLayerTiles];
  int firstHalfWidth = 0;
  double lastCameraX = 0;
  double scrollOffset = 0;  // accumulated scroll added to every tile's x
  double baseY = 0;         // world y of the tiles' base points
  double scrollFactor = 0;  // share of the camera's motion the ring follows (negative: faster than the ground)
  double footOffset = 0;    // the base point lies this far above the image's bottom edge
  double drift = 0;         // px added to scrollOffset on every draw
};

extern LayerRing gSkyRing, gCloudRing1, gCloudRing2, gFarLayerRing, gMidLayerRing, gFrontLayerRing,
    gTutorialGroundRing;

extern double gSkyScrollFactor;   // 0.25, or 0.13 while a forced backdrop shows
extern int gForcedBackdrop;       // 0 automatic, 1-5 a forced backdrop
extern int gBackdropFlashTimer;   // 0..72 ticks since a forced backdrop came
extern int gCloudAlpha;           // 130..255: clouds dim in the rain
extern int gSkyBand;              // 0 near the landmark .. 2 far from it
extern int gShadowBandPhase;
extern int gShadowBandTarget;     // 0..30
extern int gShadowBandPulse;      // 0..30, the step shown
extern double gShadowBandStrength;

// Scenery commands: 0 build, 2 background pass, 1 foreground pass, 101 the
// tutorial's backdrop, 4 an impact of strength at world (x, y), -1 place the
// background props, -2 realign the rings to the camera, -102 realign the
// tutorial's ground, -3 repair the buildings and clear the ground cells.
void UpdateScenery(int command, int strength, double x = 0.0, double y = 0.0);
enum SceneryCommand : int {
  SCENERY_BUILD = 0,
  SCENERY_FOREGROUND = 1,
  SCENERY_BACKGROUND = 2,
  SCENERY_IMPACT = 4,
  SCENERY_TUTORIAL_BACKDROP = 101,
  SCENERY_PLACE_PROPS = -1,
  SCENERY_REALIGN_RINGS = -2,
  SCENERY_REPAIR_BUILDINGS = -3,
  SCENERY_REALIGN_TUTORIAL_GROUND = -102,
};

// Lays a tile of image at spacing times its half width after the ring's end;
// returns the ring's width (a full ring is left as it is).
int AddLayerTile(LayerRing& ring, double spacing, int image);
// Lays the 18 tiles of the sky ring, each the size of the first sky.
void BuildSkyRing(double spacing);
// Scrolls the ring after the camera, wraps its tiles around the view centre and draws them.
void DrawLayer(LayerRing& ring);
// Lays the ring around the current camera again (after a jump of the camera).
void ResetLayerScroll(LayerRing& ring);
// n >= 0: force backdrop n (0: automatic); -2: reset; -1: the per-tick sky step.
void UpdateSky(int command);
enum SkyCommand : int {
  SKY_AUTOMATIC = 0,
  SKY_TICK = -1,
  SKY_RESET = -2,
  SKY_BACKDROP_FIRST = 1,  // the forced backdrops 1..5, one for each boss event
  SKY_BACKDROP_LAST = 5,
};
// The low-health shadow band at the screen's bottom corners: strength 1.0
// full, 1.5 weak, 0 fading out. The first call only loads its pictures.
void DrawBottomShadow(double strength);
// Names the shadow pictures that the first DrawBottomShadow loads, so they are
// decoded ahead (at the end of loading, for the first frame).
void ReadAheadBottomShadow();
