// The outfit screen's grid: ten rows of part and item icons (head, torso,
// arm, leg, held item, hat, glasses, shoes, clothes, shop items) paged 14 at a
// time, and a row of ready-made outfits below. Buys with the banked money,
// wears or switches owned items, and tries presets on the figure.
#pragma once

constexpr int kOutfitGridColumns = 14;
constexpr int kOutfitGridItemRows = 10;   // rows 0-9; row 10 holds the presets
constexpr int kOutfitGridPresetRow = 10;
constexpr int kOutfitGridCell = 50;

struct OutfitGrid {
  int posX = 0, posY = 0;  // top-left of the grid
  int col = 0, row = 0;    // cursor cell
  int columns = kOutfitGridColumns;
  int rows = kOutfitGridPresetRow;
  int lastCol = 0, lastRow = 0;  // cell of the last confirmation
  int pageOfRow[20] = {};
  int itemsOfRow[11] = {};
  int previewPreset = -1;    // preset shown on the figure as a preview, -1 none
  double presetScale = 1.0;  // pop scale of the preset icon under the cursor
};

// Results of UpdateOutfitGrid besides 0 (nothing to report).
constexpr int kOutfitGridLeaveUp = 1;      // up on the top row: back to the title
constexpr int kOutfitGridWornBase = 10;    // 10 + row: an owned item of that row was worn or switched
constexpr int kOutfitGridLookChanged = 30; // a preset preview began, changed or ended

// Places the grid and takes the row lengths from the loaded catalog.
void InitOutfitGrid(OutfitGrid& grid, int x, int y);
// Pages, cursor and last confirmation back to the start; recomputes the presets on offer.
void ResetOutfitGrid(OutfitGrid& grid);
// One tick: input, buying and wearing, presets; draws on drawn ticks.
int UpdateOutfitGrid(OutfitGrid& grid);
