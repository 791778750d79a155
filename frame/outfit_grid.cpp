// The outfit screen's grid of part icons and presets.
#include "frame/outfit_grid.h"

#include <algorithm>

#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "frame/overlays.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "player/outfit_presets.h"
#include "player/part_catalog.h"

namespace {

constexpr int kZoneLeft = -50;
// Columns 0 to 13 end at x 700; the 50 px after them belong to the arrow that pages right.
constexpr int kZoneRight = 15 * kOutfitGridCell;
// Eleven rows of 50 px plus the drop of the preset row: 11 * 50 + 15 = 565.
constexpr int kZoneBottom = 565;
constexpr int kPresetDrop = 15;   // the preset row sits 15 px below the item rows
constexpr int kPresetIcons = 10;
constexpr int kPresetGroup = 92;
constexpr int kPresetLockedIcon = 10;
constexpr int kBuySound = 48;
constexpr int kKeepPresetSound = 12;

bool LockFree() { return UpdateMenuInputRepeat(MENU_LOCK_IS_FREE) == 1; }
void Lock() { UpdateMenuInputRepeat(MENU_LOCK_SHORT); }
void Sound(int id) { ControlSoundEffect(id, 0, 1.0, 0); }

// The worn part of the rows that wear one part at a time; nullptr for rows 4, 8, 9.
int* WornSelection(int row) {
  switch (row) {
    case SHOP_HEAD: return &gSelHead;
    case SHOP_TORSO: return &gSelTorso;
    case SHOP_ARM: return &gSelArm;
    case SHOP_LEG: return &gSelLeg;
    case SHOP_HAT: return &gSelHat;
    case SHOP_GLASSES: return &gSelGlasses;
    case SHOP_SHOES: return &gSelShoes;
    default: return nullptr;
  }
}

// The bounds are tested first because the last page of a row can run past the end of the catalog
// arrays.
bool ItemExists(int row, int u) { return u >= 0 && u < kPartsPerCategory && gPartIcons[row][u].onSale > 0; }

// Rows without a single selection keep the mark in the table itself: 0 or less is not owned, 1
// owned, 2 owned and switched on.
bool IsWorn(int row, int u) {
  if (const int* sel = WornSelection(row)) return *sel == u;
  return gCustomizeTables[row][u] == 2;
}

void DrawCursorFrame(int x, int y) {
  DrawRoundRectAA(float(x + 2), float(y + 2), float(x + 48), float(y + 48), 4, 4, 32, gColorCream, FALSE, 1.0f);
  DrawRoundRectAA(float(x + 1), float(y + 1), float(x + 49), float(y + 49), 4, 4, 32, gColorCharcoal, FALSE, 1.0f);
}

// Positions take no scroll offset, so this may be called only once the panel has settled. The last
// page is (items - 1) / 14: 14 items give page 0 alone, 15 items give pages 0 and 1.
void DrawPageArrows(const OutfitGrid& g, int m) {
  const int x = g.posX, y = g.posY + kOutfitGridCell * m;
  if (g.pageOfRow[m] < (g.itemsOfRow[m] - 1) / kOutfitGridColumns) {
    DrawTriangle(x + 713, y + 11, x + 713, y + 39, x + 727, y + 25, gColorWhite2, TRUE);
    DrawTriangle(x + 713, y + 11, x + 713, y + 39, x + 727, y + 25, gColorCharcoal2, FALSE);
  }
  if (g.pageOfRow[m] > 0) {
    DrawTriangle(x - 13, y + 11, x - 13, y + 39, x - 27, y + 25, gColorWhite2, TRUE);
    DrawTriangle(x - 13, y + 11, x - 13, y + 39, x - 27, y + 25, gColorCharcoal2, FALSE);
  }
}

// A confirmation on an existing item: buy it, or wear or switch it. Returns the grid's result.
int ConfirmItem(int m, int u, bool onLastCell) {
  int& state = gCustomizeTables[m][u];
  if (state <= 0) {
    // Money equal to the price is enough. Buying needs the cell of the previous confirmation,
    // while owned items react to the first one.
    if (gPartPrice[m][u] <= gMoney && onLastCell) {
      state = 1;
      gMoney -= gPartPrice[m][u];
      Sound(kBuySound);
      CheckOwnedItemCount();
      ControlOutfitPresets(PRESET_CHECK);
    }
    // A purchase only makes the item owned and reports nothing; wearing it takes a further
    // confirmation.
    return 0;
  }
  if (int* sel = WornSelection(m)) {
    *sel = u;
  } else if (m == SHOP_HELD_ITEM) {
    // Turning one held item on does not turn the others off here; gSelHeldItem takes the latest
    // one. Switching off leaves gSelHeldItem as it was, so ValidateHeldItem has to run after both
    // cases.
    if (state == 2) {
      state = 1;
    } else {
      state = 2;
      gSelHeldItem = u;
    }
    ValidateHeldItem();
  } else {
    state = state == 1 ? 2 : 1;
  }
  // Gives 10 to 19, which cannot be mistaken for 0, kOutfitGridLeaveUp or kOutfitGridLookChanged.
  return kOutfitGridWornBase + m;
}

}  // namespace

void InitOutfitGrid(OutfitGrid& grid, int x, int y) {
  grid = OutfitGrid{};
  grid.posX = x;
  grid.posY = y;
  // The counts are copied, so a later change of the catalog counts reaches the grid only through
  // another call.
  const int rowItems[11] = {gPartCountHead,    gPartCountTorso, gPartCountArm,     gPartCountLeg,
                            gPartCountHeldItem, gPartCountHat,  gPartCountGlasses, gPartCountShoes,
                            gPartCountClothes, 15,              10};
  for (int m = 0; m < 11; ++m) grid.itemsOfRow[m] = rowItems[m];
}

void ResetOutfitGrid(OutfitGrid& grid) {
  for (int& page : grid.pageOfRow) page = 0;
  // With the cursor off the preset row, the next UpdateOutfitGrid also ends a preview that is
  // still open, unless a press puts the cursor back there.
  grid.col = grid.row = grid.lastCol = grid.lastRow = 0;
  ControlOutfitPresets(PRESET_CHECK);
}

int UpdateOutfitGrid(OutfitGrid& g) {
  int result = 0;
  // Distance the panel still has to rise: at gScrollY 400 the icons are drawn 600 px below their
  // place.
  const int d = int(1000 - gScrollY);
  const bool settled = d < 1;
  const bool drawn = gDrawThisFrame == 1;

  // A press counts inside the grid and one cell beside it (to page a row).
  bool mousePress = false;
  if (gMouseDown) {
    const int rx = gMouseX - g.posX, ry = gMouseY - g.posY;
    // The lock is only tested here, not taken, or the confirmation further down would refuse this
    // same press.
    if (rx >= kZoneLeft && rx <= kZoneRight && ry >= 0 && ry <= kZoneBottom && LockFree()) {
      // Integer division rounds toward zero, so -30 / 50 would give column 0 instead of the cell
      // left of the grid.
      g.col = rx < 0 ? -1 : rx / kOutfitGridCell;
      // The lowest pixels, 550 to 565, divide to 11 and are brought back to the preset row.
      g.row = std::min(ry / kOutfitGridCell, kOutfitGridPresetRow);
      mousePress = true;
    }
  }

  if (LockFree()) {
    if (gActUp) {
      g.row -= 1;
      Lock();
      PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    } else if (gActDown) {
      g.row += 1;
      Lock();
      PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    }
  }
  if (g.row < 0) {
    g.row = 0;
    result = kOutfitGridLeaveUp;
  }
  if (g.row > kOutfitGridPresetRow) g.row = kOutfitGridPresetRow;
  if (LockFree()) {
    if (gActLeft) {
      g.col -= 1;
      Lock();
      PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    } else if (gActRight) {
      g.col += 1;
      Lock();
      PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    }
  }

  // Past either end of a row: turn its page when there is one.
  const int m0 = g.row;
  if (g.col < 0) {
    if (g.pageOfRow[m0] > 0) {
      g.pageOfRow[m0] -= 1;
      g.col = kOutfitGridColumns - 1;
      Lock();
      PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    } else {
      g.col = 0;
    }
  }
  if (g.col > kOutfitGridColumns - 1) {
    // With 20 items the last page is 19 / 14 = 1, so a step right from column 13 of page 0 lands
    // on column 0 of page 1.
    if (g.pageOfRow[m0] < (g.itemsOfRow[m0] - 1) / kOutfitGridColumns) {
      g.pageOfRow[m0] += 1;
      g.col = 0;
      Lock();
      PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    }
    // Still true only if no page was turned. Taking the lock keeps a press beside the grid from
    // confirming column 13.
    if (g.col > kOutfitGridColumns - 1) {
      g.col = kOutfitGridColumns - 1;
      Lock();
    }
  }

  // The keyboard's decide confirms the cell at once; the mouse needs a second press on it.
  if (gActButton6) g.lastCol = g.col, g.lastRow = g.row;
  bool confirm = false;
  // A press that turned a page has already taken the lock, so it does not also confirm the cell it
  // landed on.
  if ((mousePress || gActButton6) && LockFree()) {
    confirm = true;
    Lock();
    PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
  }
  // Must be worked out before lastCol and lastRow are updated below the loops, or a first mouse
  // press would already count as the second.
  const bool onLastCell = g.col == g.lastCol && g.row == g.lastRow;

  for (int m = 0; m < kOutfitGridItemRows; ++m) {
    if (drawn && settled) DrawPageArrows(g, m);
    for (int i = 0; i < kOutfitGridColumns; ++i) {
      // Page 1, column 3 is item 1 * 14 + 3 = 17.
      const int u = g.pageOfRow[m] * kOutfitGridColumns + i;
      if (!ItemExists(m, u)) continue;
      const int x = g.posX + kOutfitGridCell * i, y = g.posY + kOutfitGridCell * m;
      if (drawn) {
        const PartIcon& icon = gPartIcons[m][u];
        DrawGraph(x, y + d, gCustomizeTables[m][u] > 0 ? icon.owned : icon.onSale, TRUE);
        // The worn marks wait, as the arrows and frames do, for the panel to settle.
        if (settled && IsWorn(m, u)) DrawCircle(x + 4, y + 4, 3, gColorRed, TRUE);
      }
      const bool cursorHere = i == g.col && m == g.row;
      // Not tied to drawn, so a confirmation on an undrawn tick still counts.
      if (cursorHere && confirm) {
        int r = ConfirmItem(m, u, onLastCell);
        // A zero must not wipe out a result set earlier in the tick.
        if (r != 0) result = r;
      }
      if (cursorHere && drawn && settled) DrawCursorFrame(x, y);
    }
  }

  const int presetY = g.posY + kOutfitGridCell * kOutfitGridPresetRow + d + kPresetDrop;
  for (int i = 0; i < kPresetIcons; ++i) {
    const int x = g.posX + kOutfitGridCell * i;
    const bool available = ControlOutfitPresets(PRESET_IS_AVAILABLE + i) == 1;
    const bool cursorHere = g.row == kOutfitGridPresetRow && g.col == i;
    if (drawn) {
      if (available && cursorHere) {
        DrawRotaGraph2(x + 25, presetY + 25, 25, 25, g.presetScale, 0.0, GetImage(kPresetGroup, i), TRUE);
      } else {
        DrawGraph(x, presetY, GetImage(kPresetGroup, available ? i : kPresetLockedIcon), TRUE);
      }
    }
    // previewPreset is set at the end of a tick, so a press that jumps onto a preset only previews
    // it; a later one keeps it. Keeping stores the look now on the figure, which is then what
    // PRESET_RESTORE brings back.
    if (cursorHere && confirm && settled && available && g.previewPreset == i) {
      ControlOutfitPresets(PRESET_KEEP);
      Sound(kKeepPresetSound);
      // The icon grows back by 0.05 a tick, in about ten ticks.
      g.presetScale = 0.5;
    }
    if (cursorHere && drawn && settled) DrawCursorFrame(x, presetY - d);
  }

  if (confirm) g.lastCol = g.col, g.lastRow = g.row;

  // Standing on the preset row dresses the figure in the preset under the cursor.
  if (g.row != kOutfitGridPresetRow) {
    g.presetScale = 1.0;
    if (g.previewPreset != -1) {
      ControlOutfitPresets(PRESET_RESTORE);
      g.previewPreset = -1;
      result = kOutfitGridLookChanged;
    }
  } else {
    g.presetScale = std::min(g.presetScale + 0.05, 1.0);
    // Stores the player's own look on entering the row only. Repeated during a preview, it would
    // store the previewed preset instead.
    if (g.previewPreset == -1) ControlOutfitPresets(PRESET_KEEP);
    if (g.col != g.previewPreset) {
      if (ControlOutfitPresets(g.col) == 1) ControlOutfitPresets(PRESET_PUT_ON, g.col);
      else ControlOutfitPresets(PRESET_RESTORE);
      // Recorded for a locked preset too, so the restore and the report happen once per move, not
      // on each tick.
      g.previewPreset = g.col;
      result = kOutfitGridLookChanged;
    }
  }
  return result;
}
