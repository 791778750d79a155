// The on-screen pad: a direction cross and a button cluster drawn over the
// play area for touch screens, and the saved options of their size and place.
//
// The pad stays hidden and inert until the first touch of the run. Touches on
// it set this tick's raw action flags during the input poll; every button is
// drawn larger while its slot's raw flag is set, whichever device set it.
#pragma once

extern int gVPadSize1;  // size s of both clusters in pixels (50..300)
extern int gVPadSize2;  // inner zone of the direction cross, percent of s (10..95)
extern int gVPadSize3;  // inner zone of the button cluster, percent of s (5..100)
extern int gVPadX;      // distance of both cluster centres from the left and right edges (0..960)
extern int gVPadY;      // distance of the cluster centres above the screen bottom (0..960)

struct PadButton {
  int posX = 0;           // centre in game pixels
  int posY = 0;
  int pressCounter = 10;  // 10 fully released .. 0 fully pressed
  int width = 0;          // of the source picture
  int height = 0;
  int image = -1;         // the translucent copy
  double scale = 1.0;     // press scale 0.75 .. 1.0
};

// The buttons, in this order; each shows the raw flag of its slot.
enum PadButtonIndex : int {
  PAD_UP_ARROW = 0,
  PAD_DOWN_ARROW,
  PAD_LEFT_ARROW,
  PAD_RIGHT_ARROW,
  PAD_TOP_BUTTON,         // slot 4
  PAD_UPPER_LEFT_BUTTON,  // slot 5
  PAD_LOWER_LEFT_BUTTON,  // slot 6
  PAD_BOTTOM_BUTTON,      // slot 7
  PAD_CENTRE_BUTTON,      // slot 9
  PAD_RIGHT_BUTTON,       // slot 10
  kPadButtonCount
};
constexpr int kPadButtonSlot[kPadButtonCount] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10};

extern PadButton gPadButtons[kPadButtonCount];
extern int gVPadFireLatch;  // 1 while slot 9 is held by a touch that began on the cluster's centre
// Layout copies taken by LayoutPadButtons.
extern int gVPadSize;
extern int gVPadLeftX, gVPadLeftY;    // direction cross centre
extern int gVPadRightX, gVPadRightY;  // button cluster centre

// Start values of every button and the fire latch (program start).
void ConstructPadButtons();
// Loading: each button's translucent picture, then the layout.
void LoadPadButtons();
// A translucent square copy of image (as wide as it is) becomes the button's
// picture; the source picture is deleted.
void InitPadButton(PadButton& button, int image);
// Copies the options and sets every button's centre.
void LayoutPadButtons();
// Sets raw action flags from the touches down. mode 1 in play, 2 in the pause
// scene (the four action buttons only), 0 nothing.
void HitTestPadTouches(int mode);
// Counts one button's press toward pressed (1) or released (0) and draws it.
void DrawPadButton(PadButton& button, int pressed);
// The frame tail's draw of the pad, with the same mode as the hit test.
void DrawPadButtons(int mode);
// The options page's picture of the touch zones at the current options.
void DrawPadLayoutPreview();
