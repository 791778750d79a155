// Background props: eleven records living between the scenery layers. Glowing
// pictures creep across the sky, flyers circle the player and leave when the
// screen gets busy, vehicles wait and drive off with a bounce, bobbing figures
// travel or drift, and a coin bank rises out of the ground and takes the
// carried coins of a player who crouches beside it. Their pictures and
// behaviour types come from the prop catalogue, image-cache folder 205, whose
// file names read key.width.height.frames.type.
#pragma once

#include "actors/actor_base.h"

constexpr int kPropRecords = 11;
constexpr int kPropCatalogueMax = 99;  // catalogue entries read at most
constexpr int kPropFramesLoaded = 10;  // frames loaded per entry
constexpr int kPropFramesUsed = 9;     // frames a record keeps
constexpr int kKeepCatalogueAnchor = -9999;

// kindWork[0] animation counter, [1] phase timer, [2] state timer or step
// (the coin bank's sink), [3] the coin bank's glow 0..20.
struct PropRecord : ActorBase {
  int frameImages[kPropFramesUsed] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int frameCount = 1;     // 1..9
  int propType = 0;
  int personality = 0;    // 0..10, redrawn as the prop goes
  int alwaysActive = 0;   // 1: updates and draws also outside a played stage
  int ticksPerFrame = 3;
  int present = 1;        // 1: moves and is drawn (a parked flyer is not)
  int drawPass = 0;       // the scenery pass that draws it
  int variantCount = 0;   // vehicles show frame `variant` as a fixed design
  int variant = 0;
  int homeY = 0;          // start y, centre of the bobbing
  int bobDirection = 1;   // +1 sinking, -1 rising
  int bankTimer = 0;
  int bankStage = -1;     // coin kind in flight 0..5, -1 idle
  int coinHalfSize = 0;
  int coinX = 0;
  double propLastCameraX = 0;
  double propScrollFactor = 0;  // share of the camera's motion it follows
  double bounce = 0;            // vehicles' suspension offset in px
};

extern PropRecord gPropTable[kPropRecords];
// The landmark writes gPropRelX (world/crowd.h), which the sky and the crowd read.

// First call (any arguments): reads the catalogue and returns its size (0..99).
// Later: command 0 frames of entry i, 1 width, 2 height, 3 type, 10 + j the
// handle of frame j; anything else, or an entry not read, 0.
int GetPropInfo(int command, int i);
enum PropInfoCommand : int {
  PROP_FRAMES = 0,
  PROP_WIDTH = 1,
  PROP_HEIGHT = 2,
  PROP_TYPE = 3,
  PROP_FRAME_IMAGE = 10,  // + the frame
};
// Defaults of a record, before it is ever placed.
void ConstructProp(PropRecord& prop);
// Places catalogue entry i in the record at world (x, y); anchorY -9999 keeps
// the catalogue's anchor. 0 (nothing changes) when the record is active or the
// catalogue has no entry i; 1 when placed.
int StartProp(PropRecord& prop, int i, int defaultPass, double x, double y, double scrollFactor, int anchorY);
// One tick of behaviour of an active prop.
void UpdateProp(PropRecord& prop);
// Draws the prop when its draw pass is `pass`.
void DrawProp(PropRecord& prop, int pass);
// The lean of a moving prop: velX * 0.05 within -0.5..0.5.
double GetPropTilt(const PropRecord& prop);
// Frees the catalogue's pictures; the next GetPropInfo reads it again.
void ReleasePropCatalogue();
// Clears all eleven records and places the street's props around the world.
void PlaceBackgroundProps();
