// Menu widgets: icon grid menus, icon button rows, pop buttons and arrow
// buttons. Every update reads the latched action flags and the cursor, acts
// only while the menu input lock is free (and locks when it acts), and draws
// only on drawn ticks while its counters still advance.
#include "core/menu_widgets.h"

#include <algorithm>

#include "core/action_input.h"
#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/sound_effects.h"
#include "kit/kit.h"
#include "core/screen_state.h"

namespace {

constexpr int kFrameGroup = 61;       // item frames 0-3 by colour class, 4 the cursor frame
constexpr int kCursorFrameIndex = 4;
constexpr int kArrowGroup = 74;       // 50 x 50 arrows by direction
// Margin between a cell's edge and its icon on all four sides: the default 150 x 90 cell shows its
// icon stretched to 120 x 60.
constexpr int kIconInset = 15;

// Asked afresh before each kind of input, so that once one branch of an update has called Lock,
// the later branches do not act on the same tick.
bool LockFree() { return UpdateMenuInputRepeat(MENU_LOCK_IS_FREE) == 1; }
void Lock() { UpdateMenuInputRepeat(MENU_LOCK_SHORT); }

// Frame colour class from one random draw: mostly plain, sometimes coloured.
int FrameClassFromDraw(int r) {
  // GetRand includes its upper bound, so GetRand(11) gives twelve values: one makes class 3, two
  // class 1, two class 2 and the other seven the plain class 0.
  if (r == 0) return 3;
  if (r <= 2) return 1;
  if (r <= 4) return 2;
  return 0;
}

// Reads through the pointer on every draw, so the icon follows the switch without any call to the
// menu.
int ShownIcon(const IconGridMenu& menu, int k) {
  if (menu.hasSwitch[k] && menu.switchValue[k] != nullptr && *menu.switchValue[k] != 0) return menu.altImage[k];
  return menu.itemImage[k];
}

void DrawIconGrid(const IconGridMenu& menu, bool withCursor) {
  if (gDrawThisFrame != 1) return;
  const int scroll = static_cast<int>(gScrollY);
  // Items fill rows from the left: item 5 lands in column 1 of the second row. The icon is drawn
  // after both frames, so the cursor frame never covers it.
  for (int k = 0; k < menu.itemCount; ++k) {
    const int x = menu.posX + menu.cellWidth * (k % kIconGridColumns);
    const int y = menu.posY + menu.cellHeight * (k / kIconGridColumns) - scroll;
    DrawRotaGraph2F(static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, 1.0, 0.0,
                    GetImage(kFrameGroup, menu.frameClass[k]), TRUE);
    if (withCursor && k == menu.cursor) {
      DrawRotaGraph2F(static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, 1.0, 0.0,
                      GetImage(kFrameGroup, kCursorFrameIndex), TRUE);
    }
    DrawExtendGraph(x + kIconInset, y + kIconInset, x + menu.cellWidth - kIconInset, y + menu.cellHeight - kIconInset,
                    ShownIcon(menu, k), TRUE);
  }
}

// The item under a click, or -1. The click area knows two rows of four: a
// menu of more than four items takes both rows, a shorter one its cells only.
int IconGridItemAt(const IconGridMenu& menu, int mx, int my) {
  const int dx = mx - menu.posX;
  const int dy = my - menu.posY;
  int k = -1;
  if (menu.itemCount > kIconGridColumns) {
    if (dx > 0 && dx < menu.cellWidth * kIconGridColumns && dy > 0 && dy < menu.cellHeight * 2) {
      // With 150 x 90 cells, a click at dx 310, dy 100 gives column 2 plus one row of four, so
      // item 6. The bounds above keep the row at 0 or 1.
      k = dx / menu.cellWidth + (dy / menu.cellHeight > 0 ? kIconGridColumns : 0);
    }
  } else if (dx > 0 && dx < menu.itemCount * menu.cellWidth && dy > 0 && dy < menu.cellHeight) {
    k = dx / menu.cellWidth;
  }
  // A second row shorter than four items leaves empty cells: they choose nothing.
  return k < menu.itemCount ? k : -1;
}

}  // namespace

// ---- Icon grid menu ------------------------------------------------------------

void InitIconGridMenu(IconGridMenu& menu) {
  // Must run before the first AddIconGridItem, which trusts itemCount and appends at that
  // position.
  menu.posX = 0;
  menu.posY = 0;
  menu.itemCount = 0;
  menu.cursor = 0;
  menu.cellWidth = 150;
  menu.cellHeight = 90;
  for (int k = 0; k < kIconGridMaxItems; ++k) {
    menu.itemCode[k] = 0;
    menu.itemImage[k] = -1;
    menu.altImage[k] = -1;
    menu.hasSwitch[k] = 0;
    menu.switchValue[k] = nullptr;
    menu.frameClass[k] = FrameClassFromDraw(GetRand(11));
  }
}

void RerollIconGridMenuColors(IconGridMenu& menu) {
  // Rerolls unused slots too, so items added later already have a colour. With GetRand(13), nine
  // of fourteen values are plain, slightly more than at the start.
  for (int k = 0; k < kIconGridMaxItems; ++k) menu.frameClass[k] = FrameClassFromDraw(GetRand(13));
}

// Returns 0 and changes nothing when the menu is full. The menu keeps the switchValue pointer
// itself, so the int behind it must live as long as the menu is drawn. Images are only referenced;
// nothing here deletes them.
int AddIconGridItem(IconGridMenu& menu, int code, int image, int altImage, const int* switchValue) {
  if (menu.itemCount < 0 || menu.itemCount > kIconGridMaxItems - 1) return 0;
  const int k = menu.itemCount;
  menu.itemCode[k] = code;
  menu.itemImage[k] = image;
  menu.altImage[k] = altImage;
  menu.hasSwitch[k] = switchValue != nullptr ? 1 : 0;
  menu.switchValue[k] = switchValue;
  menu.itemCount = k + 1;
  return 1;
}

// Returns the chosen item's code, or -1 when nothing was chosen, so -1 cannot serve as an item
// code. Drawing comes before input, so a cursor move shows on the next drawn update.
int UpdateIconGridMenu(IconGridMenu& menu, int command) {
  // Both values are repaired first because they index the item arrays below.
  if (menu.itemCount < 0 || menu.itemCount > kIconGridMaxItems) menu.itemCount = 0;
  if (menu.cursor < 0 || menu.cursor >= menu.itemCount) menu.cursor = 0;
  const bool interactive = command == ICON_GRID_UPDATE;
  DrawIconGrid(menu, interactive);
  // An empty menu must leave here: the button branch below reads the item at the cursor without
  // checking the count.
  if (!interactive || menu.itemCount == 0) return -1;

  int result = -1;
  if (gMouseDown && LockFree()) {
    const int k = IconGridItemAt(menu, gMouseX, gMouseY);
    if (k >= 0) {
      menu.cursor = k;
      result = menu.itemCode[k];
      Lock();
    }
  }
  if (gActButton6 && LockFree()) {
    result = menu.itemCode[menu.cursor];
    Lock();
  }
  if (LockFree()) {
    bool moved = true;
    const bool twoRows = menu.itemCount > kIconGridColumns;
    if (gActRight) {
      // At the last item the cursor stays put but moved remains true, so the press still locks the
      // input and plays the sound. Moving right from item 3 continues on the second row.
      if (menu.cursor + 1 <= menu.itemCount - 1) menu.cursor += 1;
    } else if (gActLeft) {
      if (menu.cursor - 1 >= 0) menu.cursor -= 1;
    } else if (twoRows && gActUp && menu.cursor >= kIconGridColumns) {
      menu.cursor -= kIconGridColumns;
    } else if (twoRows && gActDown && menu.cursor < kIconGridColumns) {
      menu.cursor += kIconGridColumns;
      // Keeps the cursor off empty cells: with six items, down from item 3 aims at 7 and ends on
      // 5.
      if (menu.cursor > menu.itemCount - 1) menu.cursor = menu.itemCount - 1;
    } else {
      moved = false;
    }
    if (moved) {
      Lock();
      PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    }
  }
  return result;
}

// ---- Icon button row -------------------------------------------------------------

void InitIconButtonRow(IconButtonRow& row, int image1, int image2, int image3, int image4, int image5) {
  row.posX = 5;
  row.posY = 5;
  row.cellWidth = 80;
  row.cellHeight = 80;
  row.cursor = 0;
  row.resetIndex = 0;
  const int images[kIconRowMaxItems] = {image1, image2, image3, image4, image5};
  row.itemCount = 0;
  for (int i = 0; i < 8; ++i) row.itemImage[i] = -1;
  for (int i = 0; i < kIconRowMaxItems; ++i) {
    row.itemImage[i] = images[i];
    // Counts only the unbroken run of images from the start: with 10, 11, -1, 12 the count is 2,
    // and the fourth image is stored but neither drawn nor clickable.
    if (images[i] != -1 && row.itemCount == i) row.itemCount = i + 1;
  }
}

// Returns the index of the chosen button, or -1 when there is none. Either way of choosing sends
// the cursor back to resetIndex instead of leaving it on the button.
int UpdateIconButtonRow(IconButtonRow& row) {
  if (row.itemCount < 0 || row.itemCount > kIconRowMaxItems) row.itemCount = 0;
  if (row.cursor < 0 || row.cursor >= row.itemCount) row.cursor = 0;
  if (gDrawThisFrame == 1) {
    for (int i = 0; i < row.itemCount; ++i) {
      // Drawn around the middle of an 80 x 80 picture, so the unselected buttons shrink in place.
      DrawRotaGraph2(row.posX + row.cellWidth * i + 40, row.posY + 40, 40, 40, i == row.cursor ? 1.0 : 0.66, 0.0,
                     row.itemImage[i], TRUE);
    }
  }
  if (row.itemCount == 0) return -1;

  int result = -1;
  if (gMouseDown && LockFree() && gMouseY > row.posY && gMouseY < row.posY + row.cellHeight && gMouseX > row.posX &&
      gMouseX < row.posX + row.itemCount * row.cellWidth) {
    // With posX 5 and cells of 80, a click at x 170 gives 165 / 80, button 2. The strict bounds
    // above keep the result below itemCount.
    result = (gMouseX - row.posX) / row.cellWidth;
    row.cursor = row.resetIndex;
    Lock();
  }
  if (gActButton6 && LockFree()) {
    result = row.cursor;
    row.cursor = row.resetIndex;
    Lock();
  }
  if (LockFree()) {
    if (gActRight) {
      // Wraps round at both ends, unlike the icon grid, where the cursor stops.
      row.cursor = row.cursor + 1 >= row.itemCount ? 0 : row.cursor + 1;
      Lock();
    } else if (gActLeft) {
      row.cursor = row.cursor - 1 < 0 ? row.itemCount - 1 : row.cursor - 1;
      Lock();
    }
  }
  return result;
}

// ---- Pop button ---------------------------------------------------------------------

void InitPopButton(PopButton& button, int x, int image, int holdVisible) {
  button.posX = x;
  button.posY = 5;
  button.image = image;
  button.holdVisible = holdVisible;
  button.width = 80;
  button.height = 80;
  // Count 0 is the start of the curve in GetPopButtonScale, so a new button pops in by itself
  // without a trigger.
  button.animTicks = 0;
}

// Grows to 1.0 at count 20, sinks to 0.75 at 45, settles at 0.8 from 50, and shrinks from 200
// until it is gone at 210. The pieces meet at their limits, so changing one bound or slope means
// adjusting its neighbour. A non-zero holdVisible skips the curve.
double GetPopButtonScale(int c, int holdVisible) {
  if (holdVisible) return 0.8;
  if (c < 20) return 0.05 * c;
  if (c < 45) return 1.0 - 0.01 * (c - 20);
  if (c < 50) return 0.75 + 0.01 * (c - 45);
  if (c < 200) return 0.8;
  if (c < 210) return 0.8 - 0.075 * (c - 200);
  return 0.0;
}

int UpdatePopButton(PopButton& button, int trigger) {
  // 100 lies in the steady part of the curve, so a trigger shows the button at 0.8 at once,
  // without the pop-in.
  if (trigger == 1) button.animTicks = 100;
  // The count shown is the one before this call's growth, so a trigger keeps
  // the button for 55 calls.
  const double scale = GetPopButtonScale(button.animTicks, button.holdVisible);
  // Every count from 210 on has scale 0; the cap just stops the counter from growing for ever.
  if (button.animTicks < 600) button.animTicks = button.animTicks + 2 > 600 ? 600 : button.animTicks + 2;
  if (gDrawThisFrame == 1 && scale > 0.0) {
    DrawRotaGraph2(button.posX + 40, button.posY + 40, 40, 40, scale, 0.0, button.image, TRUE);
  }
  // The cursor brings a hidden button back, and clicks count while it is hidden.
  if (gMouseX > button.posX && gMouseX < button.posX + button.width && gMouseY > button.posY &&
      gMouseY < button.posY + button.height) {
    // 50 is the first steady count, so the button stays still under the cursor. After the cursor
    // leaves it shows for 80 more calls, counts 50 to 208 in steps of 2.
    button.animTicks = 50;
    if (gMouseDown == 1 && LockFree()) {
      Lock();
      return 1;
    }
  }
  return 0;
}

// ---- Arrow buttons ----------------------------------------------------------------------

double GetArrowBounceScale(int a) {
  // Overshoots and settles: 0.9 at 9, 1.16 at 20, back to 1.0 at 30, down to 0.96 at 35 and 1.0
  // again from 40.
  if (a <= 9) return 0.1 * a;
  if (a <= 20) return 1.0 + 0.016 * (a - 10);
  if (a <= 30) return 1.16 - 0.016 * (a - 20);
  if (a <= 35) return 1.0 - 0.008 * (a - 30);
  if (a <= 40) return 0.96 + 0.008 * (a - 35);
  return 1.0;
}

namespace {
// The scale comes from the count before the step. Counts run 0, 2, 4 and so on, and stop at 46,
// where the scale rests at 1.0. Both update functions call this before looking at gDrawThisFrame,
// so skipped draws do not slow the bounce.
void AdvanceArrowBounce(ArrowButton& arrow) {
  arrow.scale = GetArrowBounceScale(arrow.animTicks);
  if (arrow.animTicks < 45) arrow.animTicks += 2;
}
}  // namespace

void InitArrowButton(ArrowButton& arrow, int x, int y, int direction) {
  arrow.posX = x;
  arrow.posY = y;
  arrow.direction = direction;
  // Half the side of the 50 x 50 click area centred on (posX, posY).
  arrow.hitHalf = 25;
  arrow.image = -1;
  arrow.animTicks = 0;
  arrow.scale = 1.0;
}

void InitArrowButtonEx(ArrowButton& arrow, int x, int y, int direction, int image) {
  InitArrowButton(arrow, x, y, direction);
  // Only UpdateArrowButtonEx draws this image; UpdateArrowButton picks its picture from the image
  // table by direction.
  arrow.image = image;
}

// Returns 1 on the tick the press is accepted, and 0 while the lock is held. A non-zero mouseOnly
// ignores the direction keys, so that screens can use them for something else.
int UpdateArrowButton(ArrowButton& arrow, int mouseOnly) {
  AdvanceArrowBounce(arrow);
  if (gDrawThisFrame == 1) {
    // Each arrow grows out of its base.
    const float x = static_cast<float>(arrow.posX);
    const float y = static_cast<float>(arrow.posY);
    const int image = GetImage(kArrowGroup, arrow.direction);
    switch (arrow.direction) {
      // The fixed point is the middle of the picture's lower edge, placed 25 below the centre. At
      // scale 1.0 the arrow therefore fills y - 25 to y + 25, the same height as its click area.
      case ARROW_UP: DrawRotaGraph2F(x, y + 25.0f, 25.0f, 50.0f, arrow.scale, 0.0, image, TRUE); break;
      case ARROW_DOWN: DrawRotaGraph2F(x, y - 25.0f, 25.0f, 0.0f, arrow.scale, 0.0, image, TRUE); break;
      case ARROW_LEFT:
      case ARROW_RIGHT: DrawRotaGraph2F(x, y, 25.0f, 25.0f, arrow.scale, 0.0, image, TRUE); break;
      default: break;
    }
  }
  // Tests the full area whatever the scale, so an arrow can be clicked while it is still growing.
  bool pressed = gMouseDown == 1 && gMouseX > arrow.posX - arrow.hitHalf && gMouseX < arrow.posX + arrow.hitHalf &&
                 gMouseY > arrow.posY - arrow.hitHalf && gMouseY < arrow.posY + arrow.hitHalf;
  if (!pressed && !mouseOnly) {
    switch (arrow.direction) {
      case ARROW_UP: pressed = gActUp != 0; break;
      case ARROW_DOWN: pressed = gActDown != 0; break;
      case ARROW_LEFT: pressed = gActLeft != 0; break;
      case ARROW_RIGHT: pressed = gActRight != 0; break;
      default: break;
    }
  }
  if (pressed && LockFree()) {
    Lock();
    PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
    return 1;
  }
  return 0;
}

// Only draws: it reads no input and its result is always 0. The anchor lies on one edge of an 80 x
// 80 picture, so the picture grows away from the given point; ARROW_LEFT, for example, extends to
// the right of x.
int UpdateArrowButtonEx(ArrowButton& arrow) {
  AdvanceArrowBounce(arrow);
  if (gDrawThisFrame != 1) return 0;
  float x = static_cast<float>(arrow.posX);
  float y = static_cast<float>(arrow.posY);
  float cx = 40.0f, cy = 40.0f;
  switch (arrow.direction) {
    case ARROW_UP:
      // The upward pointer sits on the stage's HUD and sways with it.
      x += static_cast<float>(gCamOfsX);
      y += static_cast<float>(gCamOfsY);
      cy = 80.0f;
      break;
    case ARROW_DOWN: cy = 0.0f; break;
    case ARROW_LEFT: cx = 0.0f; break;
    case ARROW_RIGHT: cx = 80.0f; break;
    default: return 0;
  }
  DrawRotaGraph2F(x, y, cx, cy, arrow.scale, 0.0, arrow.image, TRUE);
  return 0;
}

// ---- Pop-in shape -----------------------------------------------------------------------

double GetPopInScale(int tick) {
  // Grows past full size to 1.19 at tick 14, then steps down through 1.12, 1.08 and 1.04 to 1.0
  // from tick 18. Zero or negative ticks give 0.
  if (tick < 15) return tick <= 0 ? 0.0 : 0.085 * tick;
  if (tick == 15) return 1.12;
  if (tick == 16) return 1.08;
  if (tick == 17) return 1.04;
  return 1.0;
}

// Takes the ticks that remain, not those elapsed: full size down to 6, then 0.83 at 5, and 0 once
// time has run out.
double GetPopOutScale(int ticksLeft) {
  if (ticksLeft < 6) return ticksLeft <= 0 ? 0.0 : 0.166 * ticksLeft;
  return 1.0;
}

void DrawTextPlate(int x1, int y1, int x2, int y2, double strength) {
  constexpr int kPlateAlpha = 170;
  constexpr float kPlateCorner = 16.0f;
  int mode = 0, param = 0;
  // The caller's blend mode is saved here and put back at the end, so whatever it draws next is
  // not blended like the plate.
  GetDrawBlendMode(&mode, &param);
  // strength scales the plate's opacity and is clamped to 0..1: 0.5 gives alpha 85, and anything
  // above 1 stays at 170.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, int(kPlateAlpha * std::clamp(strength, 0.0, 1.0)));
  DrawRoundRectAA(float(x1), float(y1), float(x2), float(y2), kPlateCorner, kPlateCorner, 32, GetColor(16, 14, 24), TRUE,
                  1.0f);
  SetDrawBlendMode(mode, param);
}
