// Menu widgets: the icon grid of the title and quit menus, the row of icon
// buttons of the pause and media-control screens, the zooming pop button, and
// the bouncing arrow buttons (page arrows and the first-run pointers). Each is
// a plain record owned by its screen; one update per tick reads the action
// flags and the cursor and draws on drawn ticks. They act only while the menu
// input lock is free and set it when they act.
//
// Also the one pop-in shape that every popping picture of the game shares, and
// the dark plate that lists of light words sit on over a live scene.
#pragma once

// ---- Icon grid menu ------------------------------------------------------------
constexpr int kIconGridMaxItems = 21;
constexpr int kIconGridColumns = 4;

struct IconGridMenu {
  int posX, posY;
  int itemCount;  // at most 21
  int cursor;
  int cellWidth;   // 150
  int cellHeight;  // 90
  int itemCode[kIconGridMaxItems];   // returned when the item is chosen
  int itemImage[kIconGridMaxItems];  // -1: none
  int altImage[kIconGridMaxItems];   // shown while the switch is on
  int hasSwitch[kIconGridMaxItems];
  const int* switchValue[kIconGridMaxItems];  // with hasSwitch: a non-zero value shows altImage
  int frameClass[kIconGridMaxItems];          // colour of the item's frame, 0-3
};

// Position 0, no items, cursor 0, 150 x 90 cells, no images, random frame colours.
void InitIconGridMenu(IconGridMenu& menu);
// New random frame colours for all 21 slots.
void RerollIconGridMenuColors(IconGridMenu& menu);
// Appends an item while the menu holds at most 20; 1 when added, else 0.
int AddIconGridItem(IconGridMenu& menu, int code, int image, int altImage, const int* switchValue);
// command 3: draws without the cursor frame, returns -1. command 1: draws and handles
// input; the chosen item's code, or -1.
int UpdateIconGridMenu(IconGridMenu& menu, int command);
enum IconGridMenuCommand : int { ICON_GRID_UPDATE = 1, ICON_GRID_DRAW_ONLY = 3 };

// ---- Icon button row -------------------------------------------------------------
constexpr int kIconRowMaxItems = 5;

struct IconButtonRow {
  int posX, posY;  // 5, 5; the owner may move them
  int itemCount;   // leading images that are not -1, at most 5
  int itemImage[8];  // slots 5-7 always -1
  int cellWidth, cellHeight;  // 80 x 80
  int cursor;
  int resetIndex;  // where the cursor goes after a choice (0)
};

void InitIconButtonRow(IconButtonRow& row, int image1, int image2, int image3, int image4, int image5);
// The chosen index, or -1.
int UpdateIconButtonRow(IconButtonRow& row);

// ---- Pop button ---------------------------------------------------------------------
struct PopButton {
  int posX, posY;  // posY 5
  int image;
  int holdVisible;  // 1: always shown at 0.8
  int width, height;  // 80 x 80
  int animTicks;
};

void InitPopButton(PopButton& button, int x, int image, int holdVisible);
// trigger 1 makes the button appear; 1 when clicked, else 0.
int UpdatePopButton(PopButton& button, int trigger);
// The drawn scale for an animation count; 0 when hidden.
double GetPopButtonScale(int animTicks, int holdVisible);

// ---- Arrow buttons ----------------------------------------------------------------------
enum ArrowDirection : int { ARROW_UP = 0, ARROW_DOWN = 1, ARROW_LEFT = 2, ARROW_RIGHT = 3 };

struct ArrowButton {
  int posX, posY;  // the arrow's anchor
  int direction;   // ArrowDirection
  int hitHalf;     // 25
  int image;       // own picture of the Ex variant, -1 for the plain arrow
  int animTicks;   // the owner sets 0 to replay the bounce
  double scale;
};

void InitArrowButton(ArrowButton& arrow, int x, int y, int direction);
// Draws the 50 x 50 arrow; 1 when pressed (by a click on it, or, unless
// mouseOnly, by the direction's action flag), else 0.
int UpdateArrowButton(ArrowButton& arrow, int mouseOnly);
void InitArrowButtonEx(ArrowButton& arrow, int x, int y, int direction, int image);
// Draws the arrow's own 80 x 80 picture; no input; returns 0.
int UpdateArrowButtonEx(ArrowButton& arrow);
// The bounce: the scale for an animation count.
double GetArrowBounceScale(int animTicks);

// ---- Pop-in shape -----------------------------------------------------------------------
// Opening: 0.085 x tick up to tick 14, then 1.12, 1.08, 1.04 and 1.0 from tick 18 on.
double GetPopInScale(int tick);
// Closing over the last 5 ticks: 0.166 x ticksLeft below 6, 1.0 before.
double GetPopOutScale(int ticksLeft);

// ---- Text plate -------------------------------------------------------------------------
// A dark, two-thirds opaque rounded plate from (x1, y1) to (x2, y2): light words
// drawn over it read against any scene behind (the options lists and the key
// list beside them sit straight on the town). strength (0..1) scales its
// opacity for plates that fade in and out with their words.
void DrawTextPlate(int x1, int y1, int x2, int y2, double strength = 1.0);
