// The on-screen pad: a direction cross and a button cluster drawn over the
// play area for touch screens, and the saved options of their size and place.
//
// The cluster's buttons are told apart by the touch's direction from the
// cluster centre, compared as |dy| against |dx| so that a touch straight
// above or below the centre needs no division. Only the first four touch
// records drive the pad; the mouse never does (it would fight the cursor).
#include "core/onscreen_pad.h"

#include <cstdlib>

#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/screen_state.h"
#include "kit/kit.h"

int gVPadSize1 = 170;
int gVPadSize2 = 30;
int gVPadSize3 = 75;
int gVPadX = 170;
int gVPadY = 210;

PadButton gPadButtons[kPadButtonCount];
int gVPadFireLatch = 0;
int gVPadSize = 0;
int gVPadLeftX = 0, gVPadLeftY = 0;
int gVPadRightX = 0, gVPadRightY = 0;

namespace {

// The source picture of each button in the image table (group, index).
constexpr int kPadButtonSource[kPadButtonCount][2] = {
    {32, 0}, {32, 1}, {32, 2}, {32, 3}, {33, 0}, {33, 2}, {33, 3}, {33, 1}, {33, 4}, {33, 5},
};
constexpr int kPadTouchRecords = 4;
constexpr int kTranslucentAlpha = 127;
constexpr double kDrawShrink = 0.85;
constexpr double kPressScale[11] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.95, 0.9, 0.85, 0.8, 0.75};
constexpr int kPreviewSize = 50;
constexpr int kPreviewAlpha = 100;

int gPreviewRed = -1, gPreviewGreen = -1, gPreviewBlue = -1;

void SetSlot(int slot) { gRawAction[slot] = 1; }

// The cluster's sectors around its centre; the right side beyond the
// diagonals sets nothing here (in play it is the right button's zone).
void HitTestClusterSectors(int dx, int dy) {
  const int ax = std::abs(dx), ay = std::abs(dy);
  if (dy < 0 && ay > ax) SetSlot(4);
  else if (dx < 0 && dy <= 0) SetSlot(5);
  else if (dx < 0 && dy > 0 && ay <= ax) SetSlot(6);
  else if (dy > 0 && ay > ax) SetSlot(7);
}

// One touch on the button cluster; true when it lies inside the cluster.
bool HitTestCluster(int mode, int x, int y) {
  const int dx = x - gVPadRightX, dy = y - gVPadRightY;
  const double r = 1.5 * gVPadSize;
  if (!(-r < dx && dx < r && -r < dy && dy < r)) return false;
  const int k = int(gVPadSize * gVPadSize3 * 0.01);
  if (mode == 1 && -k < dx && dx < 0.6 * k && -k < dy && dy < k) {
    gVPadFireLatch = 1;
    SetSlot(9);
    return true;
  }
  if (mode == 1 && dx > 0.6 * k) SetSlot(10);
  else HitTestClusterSectors(dx, dy);
  if (mode == 1 && gVPadFireLatch) SetSlot(9);
  return true;
}

void HitTestCross(int x, int y) {
  const int dx = x - gVPadLeftX, dy = y - gVPadLeftY;
  const int s = gVPadSize;
  const int m = int(s * gVPadSize2 * 0.01);
  const int ax = std::abs(dx), ay = std::abs(dy);
  if (ax < m && ay < m) {
    // Toward the nearer axis; exactly on a diagonal both neighbours.
    if (dy < 0 && ax <= ay) SetSlot(0);
    if (dx < 0 && ay <= ax) SetSlot(2);
    if (dx > 0 && ay <= ax) SetSlot(3);
    if (dy > 0 && ax <= ay) SetSlot(1);
  } else if (ax < s && ay < s) {
    if (dy <= -m) SetSlot(0);
    if (dx <= -m) SetSlot(2);
    if (dx >= m) SetSlot(3);
    if (dy >= m) SetSlot(1);
  }
}

// A 50 x 50 square of colour at the preview's alpha, for stretching.
int MakePreviewSquare(KitColor colour) {
  const int image = MakeScreen(kPreviewSize, kPreviewSize, TRUE);
  if (image == -1) return -1;
  SetDrawScreen(image);
  ClearDrawScreen();
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, kPreviewAlpha);
  DrawBox(0, 0, kPreviewSize, kPreviewSize, colour, TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  SetDrawScreen(DX_SCREEN_BACK);
  return image;
}

bool PreviewSquareAlive(int image) {
  int w = 0, h = 0;
  return image != -1 && GetGraphSize(image, &w, &h) == 0 && w == kPreviewSize && h == kPreviewSize;
}

}  // namespace

void ConstructPadButtons() {
  for (PadButton& button : gPadButtons) button = PadButton{};
  gVPadFireLatch = 0;
}

void InitPadButton(PadButton& button, int image) {
  int w = 0, h = 0;
  GetGraphSize(image, &w, &h);
  button.width = w;
  button.height = h;
  button.image = -1;
  if (w > 0) {
    const int copy = MakeScreen(w, w, TRUE);
    if (copy != -1) {
      SetDrawScreen(copy);
      ClearDrawScreen();
      SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, kTranslucentAlpha);
      DrawGraph(0, 0, image, TRUE);
      SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
      SetDrawScreen(DX_SCREEN_BACK);
      button.image = copy;
    }
  }
  if (image > 0) DeleteGraph(image);
  button.posX = 0;
  button.posY = 0;
}

void LoadPadButtons() {
  for (int b = 0; b < kPadButtonCount; ++b) {
    const int group = kPadButtonSource[b][0], index = kPadButtonSource[b][1];
    if (gPadButtons[b].image > 0) DeleteGraph(gPadButtons[b].image);
    InitPadButton(gPadButtons[b], GetImage(group, index));
    // The source was deleted with the copy made: its table entry names nothing now.
    gImageTable[group * kImagesPerGroup + index] = -1;
  }
  LayoutPadButtons();
}

void LayoutPadButtons() {
  const int s = gVPadSize1;
  gVPadSize = s;
  gVPadLeftX = gVPadX;
  gVPadLeftY = gScreenH - gVPadY;
  gVPadRightX = gScreenW - gVPadX;
  gVPadRightY = gScreenH - gVPadY;
  const int lx = gVPadLeftX, rx = gVPadRightX, cy = gVPadLeftY;
  const int arrow = int(0.75 * s), side = int(0.33 * s);
  const int centres[kPadButtonCount][2] = {
      {lx, cy - arrow},    {lx, cy + arrow},        {lx - arrow, cy}, {lx + arrow, cy},
      {rx, cy - s},        {rx - s, cy - side},     {rx - s, cy + side},
      {rx, cy + s},        {rx, cy},                {rx + arrow, cy},
  };
  for (int b = 0; b < kPadButtonCount; ++b) {
    gPadButtons[b].posX = centres[b][0];
    gPadButtons[b].posY = centres[b][1];
  }
}

void HitTestPadTouches(int mode) {
  if (mode == 0 || gTouchSeen == 0) return;
  bool clusterTouched = false;
  for (int k = 0; k < kPadTouchRecords; ++k) {
    const TouchPoint& touch = gTouchPoints[k];
    if (touch.state != 1) continue;
    if (HitTestCluster(mode, touch.x, touch.y)) clusterTouched = true;
    // The pause offers only the four action buttons.
    if (mode != 2) HitTestCross(touch.x, touch.y);
  }
  // Slot 9 stays held while any finger stays on the cluster.
  if (!clusterTouched) gVPadFireLatch = 0;
}

void DrawPadButton(PadButton& button, int pressed) {
  if (pressed) {
    if (button.pressCounter > 0) button.pressCounter -= 1;
  } else if (button.pressCounter < 10) {
    button.pressCounter += 1;
  }
  if (button.pressCounter < 0) button.pressCounter = 0;
  if (button.pressCounter > 10) button.pressCounter = 10;
  button.scale = kPressScale[button.pressCounter];
  if (gDrawThisFrame != 1 || button.image == -1) return;
  DrawRotaGraph2(button.posX, button.posY, button.width / 2, button.height / 2,
                 gVPadSize1 * 0.01 * button.scale * kDrawShrink, 0.0, button.image, TRUE, FALSE, FALSE);
}

void DrawPadButtons(int mode) {
  if (mode == 0 || gTouchSeen == 0) return;
  const int buttonsFirst[] = {PAD_TOP_BUTTON, PAD_UPPER_LEFT_BUTTON, PAD_LOWER_LEFT_BUTTON, PAD_BOTTOM_BUTTON};
  for (int b : buttonsFirst) DrawPadButton(gPadButtons[b], gRawAction[kPadButtonSlot[b]]);
  if (mode == 2) return;
  const int rest[] = {PAD_CENTRE_BUTTON, PAD_RIGHT_BUTTON, PAD_UP_ARROW, PAD_DOWN_ARROW, PAD_LEFT_ARROW, PAD_RIGHT_ARROW};
  for (int b : rest) DrawPadButton(gPadButtons[b], gRawAction[kPadButtonSlot[b]]);
}

void DrawPadLayoutPreview() {
  if (!PreviewSquareAlive(gPreviewRed)) gPreviewRed = MakePreviewSquare(GetColor(200, 50, 50));
  if (!PreviewSquareAlive(gPreviewGreen)) gPreviewGreen = MakePreviewSquare(GetColor(50, 200, 50));
  if (!PreviewSquareAlive(gPreviewBlue)) gPreviewBlue = MakePreviewSquare(GetColor(50, 50, 200));
  if (gDrawThisFrame != 1) return;
  const int s = gVPadSize1;
  const int lx = gVPadX, rx = gScreenW - gVPadX, cy = gScreenH - gVPadY;
  const int m = int(s * gVPadSize2 * 0.01), k = int(s * gVPadSize3 * 0.01);
  const int r = int(1.5 * s);
  const int fireRight = int(rx + 0.6 * k);
  DrawExtendGraph(lx - s, cy - s, lx + s, cy + s, gPreviewRed, TRUE);
  DrawExtendGraph(lx - s, cy - s, lx - m, cy - m, gPreviewGreen, TRUE);
  DrawExtendGraph(lx - s, cy + m, lx - m, cy + s, gPreviewGreen, TRUE);
  DrawExtendGraph(lx + m, cy - s, lx + s, cy - m, gPreviewGreen, TRUE);
  DrawExtendGraph(lx + m, cy + m, lx + s, cy + s, gPreviewGreen, TRUE);
  DrawExtendGraph(rx - r, cy - r, rx + r, cy + r, gPreviewRed, TRUE);
  DrawExtendGraph(fireRight, cy - r, rx + r, cy + r, gPreviewBlue, TRUE);
  DrawExtendGraph(rx - k, cy - k, fireRight, cy + k, gPreviewGreen, TRUE);
}
