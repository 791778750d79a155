// The building row and the ground impacts.
//
// Every building keeps an off-screen canvas with its picture; an impact near
// it stamps a damage mark into the canvas and then takes the alpha back from
// the undamaged picture, so a mark never spills past the building's outline.
// Damage costs nothing to draw afterwards: the canvas is one image however
// many marks it carries, and no list of marks exists.
#include "world/building_row.h"

#include <cmath>

#include "core/scene_state.h"
#include "core/image_table.h"
#include "world/media_overlay.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/camera_pan_shake.h"
#include "world/round_world.h"
#include "world/scenery_images.h"

BuildingRecord gBuildingRow[kBuildingSlots];
int gBuildingCount = 0;
int gRowWidth = 0;
int gStampHalfSize = 0;
int gCrowdPhase = 0;
int gGroundHitCells[kGroundHitCells];
double gLastImpactX = 0.0;
double gLastImpactY = 0.0;
int gBuildingDamageCount = 0;
int gCoinOutX = 0;

namespace {

constexpr double kStampReach = 100000.0;  // beyond this from a canvas a stamp cannot touch it
constexpr int kStampBlendMargin = 2;      // pixels round a stamp's square that its filtering may touch
// Neighbours overlap by a fifth of their half widths.
constexpr double kBuildingSpacing = 0.8;
// Buildings stand on a base point this far above their picture's bottom edge
// (the pavement below it), and that point sits this far under the ground line.
constexpr int kBuildingFoot = 80;
constexpr int kBuildingSink = 10;
// The coin hatch of building 0, right of its centre.
constexpr int kCoinOutletDx = 42;
// Building 0 stands in front of its backing picture 19/3 and sinks while the
// player charges the exit.
constexpr int kExitBackGroup = 19, kExitBackIndex = 3;
constexpr int kExitBackAnchorX = 215, kExitBackAnchorY = 624;
constexpr int kExitBackSink = 5;
constexpr double kExitSinkPerCharge = 2.2;
constexpr int kExitSinkStart = 20;
// Crowds cheer over 16 ticks of four frames.
constexpr int kCrowdPhases = 16;
constexpr int kTicksPerCrowdFrame = 4;
// Damage stamps: group 59 for the heaviest impacts, 57 for the rest, frames 0-5.
constexpr int kStampGroup = 57;
constexpr int kHeavyStampGroup = 59;
constexpr int kStampFrames = 5;  // GetRand's bound: 0..5
// Marks need room below the roof: an impact this close to the top leaves none.
constexpr int kStampRoofMargin = 100;
constexpr double kStampRiseStretch = 1.4;
// Impacts at or above this world y count a ground cell; above 200 they mark buildings.
constexpr int kGroundCellRise = 10;
constexpr double kStampLowestY = 200.0;

// The street as laid: building images, with a crowd set and its anchor on four of them.
struct RowEntry {
  int image, crowdSet, crowdX, crowdY;
};
constexpr RowEntry kStreet[kBuiltRowLength] = {
    {0, -1, 0, 0},    {15, 1, 190, 690}, {13, 0, 60, 814}, {14, -1, 0, 0}, {4, -1, 0, 0},  {23, -1, 0, 0},
    {6, -1, 0, 0},    {20, -1, 0, 0},    {17, -1, 0, 0},   {2, -1, 0, 0},  {1, -1, 0, 0},  {3, -1, 0, 0},
    {8, -1, 0, 0},    {5, -1, 0, 0},     {4, -1, 0, 0},    {10, -1, 0, 0}, {1, -1, 0, 0},  {2, -1, 0, 0},
    {9, -1, 0, 0},    {3, -1, 0, 0},     {4, -1, 0, 0},    {24, -1, 0, 0}, {12, -1, 0, 0}, {20, -1, 0, 0},
    {3, -1, 0, 0},    {10, -1, 0, 0},    {6, -1, 0, 0},    {1, -1, 0, 0},  {2, -1, 0, 0},  {4, -1, 0, 0},
    {9, -1, 0, 0},    {1, -1, 0, 0},     {3, -1, 0, 0},    {4, -1, 0, 0},  {5, -1, 0, 0},  {10, -1, 0, 0},
    {22, -1, 0, 0},   {18, -1, 0, 0},    {2, -1, 0, 0},    {1, -1, 0, 0},  {11, -1, 0, 0}, {21, 2, 160, 466},
    {16, 3, 124, 590},
};

bool gRowStarted = false;

void StartRow() {
  if (gRowStarted) return;
  gRowStarted = true;
  int w = 0, h = 0;
  GetGraphSize(GetImage(kStampGroup, 0), &w, &h);
  gStampHalfSize = w / 2;
  for (BuildingRecord& b : gBuildingRow) b.crowdFrames[0] = -1;
}

int AppendBuilding(int image, int crowdSet, int crowdX, int crowdY) {
  if (gBuildingCount >= kBuildingSlots) return gRowWidth;
  BuildingRecord& b = gBuildingRow[gBuildingCount];
  int w = 0, h = 0;
  if (GetGraphSize(image, &w, &h) != 0) w = h = 0;
  b.image = image;
  b.halfWidth = w / 2;
  b.height = h;
  b.x = static_cast<int>(b.halfWidth * kBuildingSpacing + gRowWidth);
  gRowWidth = static_cast<int>(b.halfWidth * kBuildingSpacing + b.x);
  if (b.canvas > 0) DeleteGraph(b.canvas);
  b.canvas = w > 0 && h > 0 ? MakeScreen(w, h, TRUE) : -1;
  b.repaired = false;
  b.crowdFrames[0] = -1;
  if (crowdSet >= 0) {
    for (int f = 0; f < kCrowdFrames; ++f) b.crowdFrames[f] = GetCrowdImage(crowdSet, f);
    b.crowdX = crowdX;
    b.crowdY = crowdY;
  }
  gBuildingCount += 1;
  return gRowWidth;
}

// Crowds show only while a stage is seen being played.
bool CrowdsShow() {
  return gSceneNo == SCENE_STAGE || (gSceneNo == SCENE_PAUSE && gCameraPan < kCameraPanTop);
}

void WrapAndDraw(bool draw) {
  gCrowdPhase = (gCrowdPhase + 1) % kCrowdPhases;
  const int frame = gCrowdPhase / kTicksPerCrowdFrame;
  // The crowd's sounds pan by the fan hall's distance from the player.
  if (gBuildingCount > 1) gBaseRelX = gBuildingRow[1].x - gPlayerX;
  if (gBuildingCount > 0) gCoinOutX = gBuildingRow[0].x + kCoinOutletDx;

  const double centre = gScreenCenterX + gCameraX;
  const int half = gRowWidth / 2;
  // The media overlay's level lowers every anchor below.
  const int sink = gMediaOverlayLevel;
  const bool crowds = CrowdsShow();
  for (int i = 0; i < gBuildingCount; ++i) {
    BuildingRecord& b = gBuildingRow[i];
    if (centre - half > b.x - b.halfWidth) b.x += gRowWidth;
    if (b.x - b.halfWidth > centre + half) b.x -= gRowWidth;
    if (!draw) continue;
    const float x = static_cast<float>(b.x);
    const float anchorY = static_cast<float>(b.height - kBuildingFoot - sink);
    const float groundY = static_cast<float>(gGroundY - kBuildingSink);
    if (i == 0) {
      DrawSpriteOnRoundWorld(GetImage(kExitBackGroup, kExitBackIndex), x, static_cast<float>(gGroundY - kExitBackSink),
                             kExitBackAnchorX, static_cast<float>(kExitBackAnchorY - sink), FALSE, 1.0, 0.0, 1);
      // The building sinks while the player charges the exit.
      const double sinkBy = kExitSinkPerCharge * std::fmax(0.0, double(gExitCharge - kExitSinkStart));
      DrawSpriteOnRoundWorld(b.canvas, x, static_cast<float>(groundY + sinkBy), static_cast<float>(b.halfWidth),
                             anchorY, FALSE, 1.0, 0.0, 1);
    } else if (b.crowdFrames[0] != -1 && crowds) {
      // The crowd stands behind the building's parapet: drawn first, under the canvas.
      DrawSpriteOnRoundWorld(b.canvas, x, groundY, static_cast<float>(b.halfWidth), anchorY, FALSE, 1.0, 0.0, 1,
                             b.crowdFrames[frame], b.crowdX, b.crowdY - sink, 1);
    } else {
      DrawSpriteOnRoundWorld(b.canvas, x, groundY, static_cast<float>(b.halfWidth), anchorY, FALSE, 1.0, 0.0, 1);
    }
  }
}

void StampDamage(int strength) {
  if (gBuildingCount == 0) return;
  int pick = 0;
  for (int i = 0; i < gBuildingCount; ++i) {
    const BuildingRecord& b = gBuildingRow[i];
    if (gLastImpactX > b.x - b.halfWidth && gLastImpactX < b.x + b.halfWidth) {
      pick = i;
      break;
    }
  }
  BuildingRecord& b = gBuildingRow[pick];
  const double rise = gGroundY - gLastImpactY;
  if (!(b.height - kStampRoofMargin > rise) || b.canvas < 0) return;
  // An impact far off every canvas (a body flung out of the world) leaves no mark.
  const double stampX = gLastImpactX - (b.x - b.halfWidth);
  const double stampY = b.height - rise * kStampRiseStretch - kBuildingFoot;
  if (!(std::fabs(stampX) < kStampReach) || !(std::fabs(stampY) < kStampReach)) return;
  SetDrawScreen(b.canvas);
  b.repaired = false;
  const int stamp = GetImage(strength == 2 ? kHeavyStampGroup : kStampGroup, GetRand(kStampFrames));
  const int x = static_cast<int>(stampX), y = static_cast<int>(stampY);
  DrawRotaGraph2(x, y, gStampHalfSize, gStampHalfSize, 1.0, 0.0, stamp, TRUE);
  // Colour from the marked canvas, alpha from the undamaged picture. Only
  // the stamp's square (and a filtered pixel round it) can have changed:
  // everywhere else the canvas has the picture's alpha already, which the
  // mix leaves as it is.
  if (!gAbort) {
    int w = 0, h = 0;
    GetGraphSize(stamp, &w, &h);
    const int left = x - gStampHalfSize - kStampBlendMargin, top = y - gStampHalfSize - kStampBlendMargin;
    GraphBlendArea(b.canvas, b.image, left, top, left + w + 2 * kStampBlendMargin, top + h + 2 * kStampBlendMargin,
                   255, DX_GRAPH_BLEND_PMA_RGBA_SELECT_MIX, DX_RGBA_SELECT_SRC_R, DX_RGBA_SELECT_SRC_G,
                   DX_RGBA_SELECT_SRC_B, DX_RGBA_SELECT_BLEND_A);
  }
  gBuildingDamageCount += 1;
  SetDrawScreen(DX_SCREEN_BACK);
}

// A canvas that holds its undamaged picture already is left as it is: drawing
// every building again at once made the pass that repairs the town the
// longest of a game.
void RepairAll() {
  for (int i = 0; i < gBuildingCount; ++i) {
    BuildingRecord& b = gBuildingRow[i];
    if (b.canvas < 0 || b.repaired) continue;
    SetDrawScreen(b.canvas);
    ClearDrawScreen();
    DrawGraph(0, 0, b.image, TRUE);
    b.repaired = true;
  }
  SetDrawScreen(DX_SCREEN_BACK);
  for (int& cell : gGroundHitCells) cell = 0;
}

}  // namespace

int UpdateBuildingRow(int command, int value, int crowdSet, int crowdX, int crowdY) {
  StartRow();
  switch (command) {
    case 1: return AppendBuilding(value, crowdSet, crowdX, crowdY);
    case 0: WrapAndDraw(true); break;
    case 3: WrapAndDraw(false); break;
    case 2: StampDamage(value); break;
    case -1: RepairAll(); break;
    default: break;
  }
  return 0;
}

void ResetBuildingDamageCount() { gBuildingDamageCount = 0; }

int BuildStreetRow() {
  int width = gRowWidth;
  for (const RowEntry& e : kStreet)
    width = UpdateBuildingRow(BUILDING_ROW_APPEND, GetBuildingImage(SCENERY_IMAGE, e.image), e.crowdSet, e.crowdX, e.crowdY);
  return width;
}

int GroundCellOf(double x, int worldWidth) {
  // A world narrower than its cells still gets cells of at least one pixel,
  // and the index stays inside the table whatever the width.
  const int width = worldWidth < 1 ? 1 : worldWidth;
  const int cellWidth = width / kGroundHitCellsUsed < 1 ? 1 : width / kGroundHitCellsUsed;
  const double t = std::trunc(x);
  if (!std::isfinite(t)) return 0;
  double folded = std::fmod(t, double(width));
  if (folded < 0) folded += width;
  const int cell = static_cast<int>(folded) / cellWidth;
  return cell < kGroundHitCells ? cell : kGroundHitCells - 1;
}

void RecordImpact(int strength, double x, double y) {
  if (y >= gGroundY - kGroundCellRise) gGroundHitCells[GroundCellOf(x, gWorldWidth)] += 1;
  gLastImpactX = x;
  gLastImpactY = y;
  if (y > kStampLowestY) UpdateBuildingRow(BUILDING_ROW_STAMP, strength);
}
