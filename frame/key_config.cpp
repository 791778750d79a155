// Key configuration: the name pictures of keys, pad inputs and actions, the
// compact list of bindings beside the options, and the screen where a click on
// a slot's spot of the pad picture waits for the next key or pad input.
//
// The pad picture is cut into 100-pixel cells, counted from its top-left
// corner by floor division, so a click left of or above the picture lies in a
// negative cell and chooses nothing. While a slot waits, the first key and the
// first pad input seen are both stored, in the same tick if they come together.
#include "frame/key_config.h"

#include <cmath>

#include "frame/action_input.h"
#include "frame/frame_loop.h"
#include "frame/frame_pacing.h"
#include "frame/localized_images.h"
#include "frame/menu_widgets.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "frame/text_images.h"
#include "frame/text_tables.h"
#include "kit/kit.h"

// Renders names into image tables once and then only looks them up. The list and the setup screen
// both turn a slot into a key code or pad value, that into a table entry, and that into a picture
// drawn only when its handle is above 0. The screen is a small state machine: a click picks a
// cell, the cell picks a slot, and the waiting flag stays up until a key or pad input is written
// to the maps. gDorX decides which pad map is read and written. Key and pad names must be built
// during loading, while their font still exists.
int gKeyNameImages[kKeyNameCount] = {};
int gPadNameImages[kPadNameCount] = {};
// Empty entries hold -1 here but 0 in the two tables above; DrawName skips both.
int gActionNameImages[kActionNameCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int gImgCaptionKeyboard = -1, gImgCaptionGamepad = -1;

int gKeyCfgSlot = 0;
int gKeyCfgWaiting = 0;
// Cell (0, 0) doubles as "nothing chosen": ClearCell returns to it, and the decide button leaves
// the screen only while both are 0.
int gKeyCfgRow = 0, gKeyCfgCol = 0;
int gKeyCfgPanelX = 0, gKeyCfgPanelY = 0;

namespace {

struct KeyName {
  int code;
  const char16_t* name;
};

// BuildKeyNameImages uses each code as an index without a check, so codes must stay below
// kKeyNameCount. They must also be distinct, or the earlier picture's handle would be overwritten
// and lost.
constexpr KeyName kKeyNames[] = {
    {1, u"esc"},    {2, u"1"},      {3, u"2"},     {4, u"3"},       {5, u"4"},     {6, u"5"},     {7, u"6"},
    {8, u"7"},      {9, u"8"},      {10, u"9"},    {11, u"0"},      {12, u"-"},    {14, u"bck"},  {15, u"tab"},
    {16, u"Q"},     {17, u"W"},     {18, u"E"},    {19, u"R"},      {20, u"T"},    {21, u"Y"},    {22, u"U"},
    {23, u"I"},     {24, u"O"},     {25, u"P"},    {26, u"["},      {27, u"]"},    {28, u"enter"}, {29, u"Lct"},
    {30, u"A"},     {31, u"S"},     {32, u"D"},    {33, u"F"},      {34, u"G"},    {35, u"H"},    {36, u"J"},
    {37, u"K"},     {38, u"L"},     {39, u";"},    {42, u"Lsf"},    {43, u"Bsl"},  {44, u"Z"},    {45, u"X"},
    {46, u"C"},     {47, u"V"},     {48, u"B"},    {49, u"N"},      {50, u"M"},    {51, u","},    {52, u"."},
    {53, u"/"},     {54, u"Rsf"},   {55, u"*"},    {56, u"Lal"},    {57, u"space"}, {58, u"cps"}, {59, u"F1"},
    {60, u"F2"},    {61, u"F3"},    {62, u"F4"},   {63, u"F5"},     {64, u"F6"},   {65, u"F7"},   {66, u"F8"},
    {67, u"F9"},    {68, u"F10"},   {70, u"Scl"},  {71, u"N7"},     {72, u"N8"},   {73, u"N9"},   {74, u"sbt"},
    {75, u"N4"},    {76, u"N5"},    {77, u"N6"},   {78, u"+"},      {79, u"N1"},   {80, u"N2"},   {81, u"N3"},
    {82, u"N0"},    {83, u"dcm"},   {87, u"F11"},  {88, u"F12"},    {125, u"yen"}, {144, u"^"},   {145, u"@"},
    {146, u":"},    {156, u"Nen"},  {157, u"Rct"}, {181, u"div"},   {184, u"Ral"}, {197, u"ps"},  {199, u"hm"},
    {200, u"UP"},   {201, u"Pup"},  {203, u"LEFT"}, {205, u"RIGHT"}, {207, u"end"}, {208, u"DOWN"}, {209, u"Pdn"},
    {210, u"ins"},  {211, u"del"},
};
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == 100);

// Pad name entries.
constexpr int kPadNameUp = 0, kPadNameDown = 1, kPadNameLeft = 2, kPadNameRight = 3;
// PAD1 is entry 4 and PAD28 entry 31; entries 32 to 39 are never filled and stay 0.
constexpr int kPadNameFirstNumbered = 4;  // PAD1 .. PAD28
constexpr int kPadNumbered = 28;
// These ten entries must stay consecutive and in the order of the named list in
// BuildPadNameImages, which fills them by counting up from kPadNameLT.
constexpr int kPadNameLT = 40, kPadNameRT = 41, kPadNameLB = 42, kPadNameRB = 43, kPadNameStart = 44;
constexpr int kPadNameBack = 45, kPadNameA = 46, kPadNameB = 47, kPadNameX = 48, kPadNameY = 49;

constexpr int kActionNameFirstLine = 10;  // option text lines 10-20 name slots 0-10

constexpr int kCellSize = 100;
constexpr int kCellCols = 7;
constexpr int kCellRows = 4;
constexpr int S_ = kKeyCellNone;
// The slot of every cell of the pad picture.
constexpr int kCellSlots[kCellRows][kCellCols] = {
    {kKeyCellLeave, 10, 10, S_, S_, 9, 9},
    {S_, 0, 0, S_, S_, 4, 4},
    {S_, 2, 3, 8, 8, 5, 6},
    {S_, 1, 1, S_, S_, 7, 7},
};

// Where each slot's names are written on the pad picture (the pad name 34 px lower).
constexpr int kNameSpots[kActionSlots][2] = {
    {175, 126}, {175, 326}, {125, 226}, {225, 226}, {575, 126}, {525, 226},
    {625, 226}, {575, 326}, {375, 226}, {575, 26},  {175, 26},
};
constexpr int kPadNameDrop = 34;
// The frame around the spot of the slot being bound.
constexpr int kSpotBoxes[kActionSlots][4] = {
    {150, 100, 250, 200}, {150, 300, 250, 400}, {100, 200, 200, 300}, {200, 200, 300, 300},
    {550, 100, 650, 200}, {500, 200, 600, 300}, {600, 200, 700, 300}, {550, 300, 650, 400},
    {330, 210, 470, 290}, {510, 10, 690, 90},   {110, 10, 290, 90},
};
constexpr int kSpotCorner = 24;

constexpr int kPanelX = 560;
constexpr int kPanelY = 290;
constexpr int kListNameColumn = 185;
constexpr int kListPadColumn = 370;
constexpr int kListRowStep = 30;
constexpr int kListCaptionLift = 40;
constexpr int kListPlateTail = 110;  // room for the longest pad name after its column

// XInput triggers report 0 to 255; the test is strictly greater, so 121 is the first value that
// counts.
constexpr int kTriggerPressed = 120;
constexpr int kPadBits = 32;

int gPadNamesBuilt = 0;

// A failed rendering becomes 0, so the tables never hold a negative handle from here and DrawName
// simply leaves the name out.
int RenderName(const char16_t* text) {
  const int image = RenderTextToImage(text, gColorCream, gFontMeiryo16, -1);
  return image > 0 ? image : 0;
}

// Writes the table's own "none" value after deleting, so no stale handle is left to be drawn or
// deleted twice if a later rendering fails.
void FreeNames(int* images, int count, int none) {
  for (int i = 0; i < count; ++i) {
    if (images[i] > 0) DeleteGraph(images[i]);
    images[i] = none;
  }
}

void BuildPadNameImages() {
  FreeNames(gPadNameImages, kPadNameCount, 0);
  gPadNameImages[kPadNameUp] = RenderName(u"UP");
  gPadNameImages[kPadNameDown] = RenderName(u"DOWN");
  gPadNameImages[kPadNameLeft] = RenderName(u"LEFT");
  gPadNameImages[kPadNameRight] = RenderName(u"RIGHT");
  for (int n = 1; n <= kPadNumbered; ++n) {
    // The initializer fills the rest of the array with zeros, so the text stays terminated after
    // one or two digits are added; "PAD28" takes five of the eight places.
    char16_t text[8] = u"PAD";
    if (n >= 10) {
      text[3] = char16_t(u'0' + n / 10);
      text[4] = char16_t(u'0' + n % 10);
    } else {
      text[3] = char16_t(u'0' + n);
    }
    gPadNameImages[kPadNameFirstNumbered + n - 1] = RenderName(text);
  }
  const char16_t* const named[] = {u"LT", u"RT", u"LB", u"RB", u"START", u"BACK", u"A", u"B", u"X", u"Y"};
  for (int k = 0; k < 10; ++k) gPadNameImages[kPadNameLT + k] = RenderName(named[k]);
  gPadNamesBuilt = 1;
}

// The entry of an XInput map value's name, or -1.
int XInputNameEntry(int code) {
  switch (code) {
    case 0: return kPadNameUp;
    case 1: return kPadNameDown;
    case 2: return kPadNameLeft;
    case 3: return kPadNameRight;
    case 4: return kPadNameStart;
    case 5: return kPadNameBack;
    case 8: return kPadNameLB;
    case 9: return kPadNameRB;
    case 12: return kPadNameA;
    case 13: return kPadNameB;
    case 14: return kPadNameX;
    case 15: return kPadNameY;
    case kXInputLeftTrigger: return kPadNameLT;
    case kXInputRightTrigger: return kPadNameRT;
    default: break;
  }
  // Reached only by values without a name of their own above. The number is the value itself: 6
  // gives entry 4 + 6 - 1 = 9, which is PAD6.
  if (code >= 4 && code <= kPadNumbered) return kPadNameFirstNumbered + code - 1;
  return -1;
}

// The entry of a pad-state bit's name, or -1 for anything but a single known bit.
int PadBitNameEntry(int code) {
  // The direction bits run down, left, right, up, while the name entries run up, down, left,
  // right, so they need an explicit mapping.
  switch (code) {
    case 0x1: return kPadNameDown;
    case 0x2: return kPadNameLeft;
    case 0x4: return kPadNameRight;
    case 0x8: return kPadNameUp;
    default: break;
  }
  for (int n = 0; n < kPadNumbered; ++n) {
    // The whole value must equal one bit: 0x80 is 0x10 << 3 and gives entry 7, PAD4, while 0x30
    // has two bits and matches nothing.
    if (unsigned(code) == (0x10u << n)) return kPadNameFirstNumbered + n;
  }
  return -1;
}

void DrawName(int x, int y, int image) {
  if (image > 0) DrawGraph(x, y, image, TRUE);
}

int KeyNameOf(int code) { return code >= 0 && code < kKeyNameCount ? gKeyNameImages[code] : 0; }

// The pad binding of a slot as the pad in use names it.
int PadBindingOf(int slot) {
  // The XInput map has its own entry order, reached through kXInputEntryOfSlot; the pad-bit map is
  // indexed by slot directly. Writing a binding has to follow the same rule.
  return gDorX == 1 ? gXInputMap[kXInputEntryOfSlot[slot]] : gPadMap[slot];
}

// Plain integer division rounds toward zero and would put offsets -99 to -1 into cell 0, making a
// click just outside the picture count as inside. Here -1 and -100 both give -1, and -101 gives
// -2.
int FloorCell(int offset) { return offset >= 0 ? offset / kCellSize : -((-offset + kCellSize - 1) / kCellSize); }

// Leaves gKeyCfgSlot as it is; the slot has no effect while the waiting flag is 0.
void ClearCell() {
  gKeyCfgCol = 0;
  gKeyCfgRow = 0;
  gKeyCfgWaiting = 0;
}

void DrawScreen(int px, int py) {
  DrawGraph(px, py, GetKeyConfigImage(1), TRUE);
  for (int slot = 0; slot < kActionSlots; ++slot) {
    const int x = px + kNameSpots[slot][0], y = py + kNameSpots[slot][1];
    DrawName(x, y, KeyNameOf(gKeyMap[slot]));
    DrawName(x, y + kPadNameDrop, GetPadButtonNameImage(PadBindingOf(slot)));
  }
}

// Draws a white outline and a black one a pixel further in. The slot indexes the box table
// unchecked, so the caller must have tested its range.
void DrawWaitingSpot(int px, int py) {
  const int* box = kSpotBoxes[gKeyCfgSlot];
  DrawRoundRect(px + box[0], py + box[1], px + box[2], py + box[3], kSpotCorner, kSpotCorner, gColorWhite, FALSE);
  DrawRoundRect(px + box[0] + 1, py + box[1] + 1, px + box[2] - 1, py + box[3] - 1, kSpotCorner, kSpotCorner,
                gColorBlack, FALSE);
}

}  // namespace

// Overwrites the handles without deleting pictures, so it belongs before the first
// BuildActionNameImages; after that, the old pictures would be lost.
void ResetKeyConfigImages() {
  for (int& image : gActionNameImages) image = -1;
}

// Needs gFontMeiryo16, which RunLoadingSequence deletes at its end.
void BuildKeyNameImages() {
  FreeNames(gKeyNameImages, kKeyNameCount, 0);
  for (const KeyName& key : kKeyNames) gKeyNameImages[key.code] = RenderName(key.name);
}

// Uses gFontSmall rather than RenderName's font, which is deleted after loading, while these names
// are rendered again for another language. Entries past the last slot stay -1.
void BuildActionNameImages() {
  FreeNames(gActionNameImages, kActionNameCount, -1);
  for (int slot = 0; slot < kActionSlots; ++slot) {
    const int image = RenderTextToImage(GetOptionText(kActionNameFirstLine + slot), gColorCream, gFontSmall, -1);
    gActionNameImages[slot] = image > 0 ? image : -1;
  }
}

void InitKeyConfigImages() {
  if (gImgCaptionKeyboard > 0) DeleteGraph(gImgCaptionKeyboard);
  if (gImgCaptionGamepad > 0) DeleteGraph(gImgCaptionGamepad);
  gImgCaptionKeyboard = RenderTextToImage(u"keyboard", gColorCream, gFontMeiryo16, -1);
  gImgCaptionGamepad = RenderTextToImage(u"Gamepad", gColorCream, gFontMeiryo16, -1);
  BuildKeyNameImages();
  // Clearing the flag makes the next call rebuild the pad names. That call's result is ignored; it
  // is there so they are rendered now and not at the first draw, when the font is gone.
  gPadNamesBuilt = 0;
  GetPadButtonNameImage(0);
  BuildActionNameImages();
}

int GetPadButtonNameImage(int code) {
  if (!gPadNamesBuilt) {
    BuildPadNameImages();
    return 0;
  }
  if (gDorX == 1) {
    const int entry = XInputNameEntry(code);
    // An unknown XInput value gives -1 and an unknown pad bit gives 0; DrawName treats both as no
    // picture.
    return entry >= 0 ? gPadNameImages[entry] : -1;
  }
  const int entry = PadBitNameEntry(code);
  return entry >= 0 ? gPadNameImages[entry] : 0;
}

// Reports one input even when several are down. With XInput, the lowest button number wins, then
// the left trigger, then the right. Button 0 is a real input there, so only -1 means none.
int ReadPadButtonPress() {
  if (gDorX == 1) {
    XINPUT_STATE state{};
    if (GetJoypadXInputState(DX_INPUT_PAD1, &state) == -1) return -1;
    for (int button = 0; button < 16; ++button) {
      if (state.Buttons[button]) return button;
    }
    if (state.LeftTrigger > kTriggerPressed) return kXInputLeftTrigger;
    if (state.RightTrigger > kTriggerPressed) return kXInputRightTrigger;
    return -1;
  }
  const int bits = GetJoypadInputState(DX_INPUT_PAD1);
  for (int n = 0; n < kPadBits; ++n) {
    const unsigned mask = 1u << n;
    // The lowest bit wins, so down and left held together (0x3) return 0x1, and a stored binding
    // is a single bit that PadBitNameEntry can look up.
    if (unsigned(bits) & mask) return int(mask);
  }
  return -1;
}

void DrawKeyConfigList(int x, int y) {
  if (gDrawThisFrame != 1) return;
  // The caller's y leaves out the screen offset, which is added here; x is used as given.
  const int top = y + gScreenOffsetY;
  // The plate is drawn first so the names lie on top of it. With 11 rows of 30 pixels its lower
  // edge is at top + 336.
  DrawTextPlate(x - 16, top - kListCaptionLift - 12, x + kListPadColumn + kListPlateTail,
                top + kListRowStep * kActionSlots + 6);
  DrawName(x + kListNameColumn, top - kListCaptionLift, gImgCaptionKeyboard);
  DrawName(x + kListPadColumn, top - kListCaptionLift, gImgCaptionGamepad);
  for (int slot = 0; slot < kActionSlots; ++slot) {
    const int rowY = top + kListRowStep * slot;
    DrawName(x, rowY, gActionNameImages[slot]);
    DrawName(x + kListNameColumn, rowY, KeyNameOf(gKeyMap[slot]));
    DrawName(x + kListPadColumn, rowY, GetPadButtonNameImage(PadBindingOf(slot)));
  }
}

int KeyConfigCellSlot(int col, int row) {
  if (col < 0 || col >= kCellCols || row < 0 || row >= kCellRows) return kKeyCellNone;
  // The table is indexed row first, although the parameters come column first: column 2, row 2 is
  // slot 3.
  return kCellSlots[row][col];
}

// Draws, takes a click or the decide button, then, while waiting, looks for a key and a pad input.
// Input is handled even on ticks that draw nothing. The picture is drawn before input is read, so
// a new binding shows on a later tick.
int UpdateKeyConfigScreen() {
  gKeyCfgPanelX = kPanelX;
  // Recomputed every tick because the panel scrolls; drawing and hit testing share this position,
  // so clicks match what is shown.
  gKeyCfgPanelY = gScreenOffsetY + kPanelY - int(gScrollY);
  const int px = gKeyCfgPanelX, py = gKeyCfgPanelY;
  if (gDrawThisFrame == 1) DrawScreen(px, py);

  // A click is also taken while a slot is waiting, so the user can switch to another slot or
  // cancel on an empty cell. A click 250 right of and 230 below the corner is column 2, row 2:
  // slot 3.
  if (UpdateMenuInputRepeat(MENU_LOCK_IS_FREE) && gMouseDown) {
    gKeyCfgCol = FloorCell(gMouseX - px);
    gKeyCfgRow = FloorCell(gMouseY - py);
    // Set before the cell is known; ClearCell takes it back for the leave cell and for cells
    // without a slot.
    gKeyCfgWaiting = 1;
    UpdateMenuInputRepeat(MENU_LOCK_SHORT);
    const int slot = KeyConfigCellSlot(gKeyCfgCol, gKeyCfgRow);
    if (slot == kKeyCellLeave) {
      ClearCell();
      return 1;
    }
    if (slot == kKeyCellNone) {
      ClearCell();
      return 0;
    }
    // Control goes on to the waiting part in this same tick, so the frame appears at once and a
    // key seen now is already bound.
    gKeyCfgSlot = slot;
  } else if (UpdateMenuInputRepeat(MENU_LOCK_IS_FREE) && !gKeyCfgWaiting && gActButton6 && gKeyCfgCol == 0 && gKeyCfgRow == 0) {
    // Decide leaves only before a binding: a binding keeps its clicked cell.
    UpdateMenuInputRepeat(MENU_LOCK_SHORT);
    gKeyCfgCol = 0;
    gKeyCfgRow = 0;
    return 1;
  }
  if (!gKeyCfgWaiting) return 0;
  // The slot is a global that other code can set, and it indexes the spot boxes and binding maps
  // below without another check.
  if (gKeyCfgSlot < 0 || gKeyCfgSlot >= kActionSlots) {
    ClearCell();
    return 0;
  }

  if (gDrawThisFrame == 1) DrawWaitingSpot(px, py);

  // Codes are tried in rising order and the first match ends the search: with A (30) and space
  // (57) in the same tick, A is bound. A code without a name can be bound too; its name is then
  // just not drawn.
  for (int code = 1; code < kKeyNameCount; ++code) {
    if (gKeyState[code] != 1) continue;
    gKeyMap[gKeyCfgSlot] = code;
    gKeyCfgWaiting = 0;
    UpdateMenuInputRepeat(MENU_LOCK_SHORT);
    break;
  }

  // Read even if a key has just ended the wait, so a key and a pad input from the same tick are
  // both stored.
  const int pad = ReadPadButtonPress();
  // XInput value 0 is the up direction and must be accepted, hence >= 0; the pad-bit branch needs
  // a value above 0.
  if (gDorX == 1 && pad >= 0) {
    gXInputMap[kXInputEntryOfSlot[gKeyCfgSlot]] = pad;
    gKeyCfgWaiting = 0;
    UpdateMenuInputRepeat(MENU_LOCK_SHORT);
  } else if (gDorX != 1 && pad > 0) {
    gPadMap[gKeyCfgSlot] = pad;
    gKeyCfgWaiting = 0;
    UpdateMenuInputRepeat(MENU_LOCK_SHORT);
  }
  // Storing a binding does not leave the screen; only the leave cell or the decide button returns
  // 1.
  return 0;
}
