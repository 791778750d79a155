// The street: one row of buildings on the ground line whose total width is
// the wrap period of the whole stage world. Heavy impacts stamp damage marks
// into each building's own canvas (kept inside its outline) so the street
// shows the fight's history until the stage is reset, and count hits per
// ground cell for the smoke that grows where the ground was hit often.
#pragma once

constexpr int kBuildingSlots = 49;
constexpr int kGroundHitCells = 200;
constexpr int kGroundHitCellsUsed = 149;
constexpr int kBuiltRowLength = 43;

struct BuildingRecord {
  int x = 0;                // world x of the base point, kept within half a row of the view centre
  int image = -1;           // the undamaged building
  int halfWidth = 0;
  int height = 0;
  int canvas = -1;          // the building with its damage marks: what is drawn
  bool repaired = false;    // the canvas holds the undamaged picture alone (no mark since it was drawn)
  int crowdFrames[4] = {-1, -1, -1, -1};  // crowdFrames[0] -1: no crowd
  int crowdX = 0, crowdY = 0;             // the crowd strip's anchor at the base point
};

extern BuildingRecord gBuildingRow[kBuildingSlots];
extern int gBuildingCount;
extern int gRowWidth;            // the row's total width
extern int gStampHalfSize;       // half width of the damage stamp
extern int gCrowdPhase;          // 0..15; the crowd frame is gCrowdPhase / 4
extern int gGroundHitCells[kGroundHitCells];
extern double gLastImpactX, gLastImpactY;
extern int gBuildingDamageCount;  // marks stamped since a new game or the town reset
extern int gCoinOutX;            // world x of the coin outlet (building 0)
extern int gBaseRelX;            // the crowd building's distance from the player (kept with the crowd)

// 1: append a building of image value (crowdSet -1: none) and return gRowWidth;
// 0: wrap and draw; 3: wrap only; 2: stamp a mark of strength value at the
// last impact; -1: repair every building and clear the ground cells.
int UpdateBuildingRow(int command, int value = 0, int crowdSet = -1, int crowdX = 0, int crowdY = 0);
enum BuildingRowCommand : int {
  BUILDING_ROW_REPAIR = -1,
  BUILDING_ROW_DRAW = 0,
  BUILDING_ROW_APPEND = 1,
  BUILDING_ROW_STAMP = 2,
  BUILDING_ROW_WRAP = 3,
};
// The town's damage count back to 0 (a new game's round start and the town
// reset); the marks themselves go with command -1.
void ResetBuildingDamageCount();
// Lays the street's 43 buildings with their crowds; returns the row's width.
int BuildStreetRow();
// An impact of strength 1 or 2 at world (x, y): counts the ground cell, keeps
// the point and marks the building under it.
void RecordImpact(int strength, double x, double y);
// The ground cell of world x for a world of the given width (always 0..199).
int GroundCellOf(double x, int worldWidth);
