// Menu widgets driven through the action flags and the cursor, as the frame
// loop drives them: one update per pass, then the pass's lock count
// (UpdateMenuInputRepeat(0)) and cursor-sound count.
#include "core/menu_widgets.h"

#include <gtest/gtest.h>

#include "core/action_input.h"
#include "core/sound_effects.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/overlays.h"
#include "kit/kit.h"

namespace {

class MenuWidgets : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    KitResetInjectedInput();
    ClearInput();
    gMenuLock = 0;
    gMenuHoldTicks = 0;
    gMenuHoldDir = 0;
    gCursorSoundCooldown = 0;
    gScrollY = 0.0;
    gDrawThisFrame = 1;
  }
  void TearDown() override { KitResetInjectedInput(); }

  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = 0;
    gActButton5 = gActButton6 = 0;
    gMouseDown = 0;
    gMouseX = gMouseY = -1000;
  }
  // The end of a pass: the lock and the cursor-sound cooldown count down.
  static void EndPass() {
    UpdateMenuInputRepeat(MENU_LOCK_TICK);
    PlayCursorSoundThrottled(CURSOR_SOUND_TICK);
  }
  static void Click(int x, int y) {
    gMouseX = x;
    gMouseY = y;
    gMouseDown = 1;
  }

  // A menu of n items at (100, 200) with codes 10, 11, 12 ...
  static IconGridMenu MakeMenu(int n) {
    IconGridMenu menu;
    InitIconGridMenu(menu);
    menu.posX = 100;
    menu.posY = 200;
    for (int k = 0; k < n; ++k) EXPECT_EQ(AddIconGridItem(menu, 10 + k, -1, -1, nullptr), 1);
    return menu;
  }
};

// ---- Icon grid ---------------------------------------------------------------

TEST_F(MenuWidgets, GridConstructionAndCapacity) {
  IconGridMenu menu;
  InitIconGridMenu(menu);
  EXPECT_EQ(menu.itemCount, 0);
  EXPECT_EQ(menu.cellWidth, 150);
  EXPECT_EQ(menu.cellHeight, 90);
  for (int k = 0; k < kIconGridMaxItems; ++k) {
    EXPECT_EQ(menu.itemImage[k], -1);
    EXPECT_EQ(menu.altImage[k], -1);
    EXPECT_GE(menu.frameClass[k], 0);
    EXPECT_LE(menu.frameClass[k], 3);
  }
  for (int k = 0; k < 21; ++k) EXPECT_EQ(AddIconGridItem(menu, k, -1, -1, nullptr), 1);
  EXPECT_EQ(AddIconGridItem(menu, 99, -1, -1, nullptr), 0);
  EXPECT_EQ(menu.itemCount, 21);
  // Over many draws every colour class turns up, the plain one most often.
  int seen[4] = {};
  for (int i = 0; i < 40; ++i) {
    RerollIconGridMenuColors(menu);
    for (int k = 0; k < kIconGridMaxItems; ++k) seen[menu.frameClass[k]] += 1;
  }
  for (int c = 0; c < 4; ++c) EXPECT_GT(seen[c], 0) << c;
  EXPECT_GT(seen[0], seen[1] + seen[2] + seen[3]);
}

TEST_F(MenuWidgets, GridKeyMovesStopAtTheEdgesAndKnowTwoRows) {
  enum Flag { RIGHT, LEFT, UP, DOWN };
  struct Case {
    int items, from;
    Flag flag;
    int to;
    bool acts;  // locks and plays the cursor sound
  } cases[] = {
      {8, 0, RIGHT, 1, true}, {8, 3, RIGHT, 4, true}, {8, 7, RIGHT, 7, true},  // no wrap at the end
      {8, 0, LEFT, 0, true},  {8, 5, LEFT, 4, true},                            // no wrap at the start
      {8, 6, UP, 2, true},    {8, 2, UP, 2, false},                             // up only from the second row
      {8, 1, DOWN, 5, true},  {8, 5, DOWN, 5, false},                           // down only from the first row
      {3, 1, UP, 1, false},   {3, 1, DOWN, 1, false},                           // one row: no vertical moves
      {3, 2, RIGHT, 2, true}, {6, 3, DOWN, 5, true},                            // a short second row clamps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, from " << c.from << ", flag " << c.flag);
    IconGridMenu menu = MakeMenu(c.items);
    menu.cursor = c.from;
    gMenuLock = 0;
    gCursorSoundCooldown = 0;
    ClearInput();
    (c.flag == RIGHT ? gActRight : c.flag == LEFT ? gActLeft : c.flag == UP ? gActUp : gActDown) = 1;
    EXPECT_EQ(UpdateIconGridMenu(menu, ICON_GRID_UPDATE), -1);
    EXPECT_EQ(menu.cursor, c.to);
    EXPECT_EQ(UpdateMenuInputRepeat(MENU_LOCK_IS_FREE), c.acts ? 0 : 1);
    EXPECT_EQ(gCursorSoundCooldown, c.acts ? 8 : 0);
  }
}

TEST_F(MenuWidgets, GridHeldKeyRepeatsOnlyWhenTheLockRunsOut) {
  IconGridMenu menu = MakeMenu(8);
  gActRight = 1;
  int movesAt[8] = {};
  int moves = 0;
  for (int pass = 0; pass < 40 && moves < 7; ++pass) {
    int before = menu.cursor;
    UpdateIconGridMenu(menu, ICON_GRID_UPDATE);
    if (menu.cursor != before) movesAt[moves++] = pass;
    EndPass();
  }
  // First move at once, then after 15 passes; once the key has been held for
  // more than 25 passes the lock runs out four times as fast.
  ASSERT_GE(moves, 5);
  EXPECT_EQ(movesAt[0], 0);
  EXPECT_EQ(movesAt[1], 15);
  EXPECT_EQ(movesAt[2], 27);
  EXPECT_EQ(movesAt[3], 31);
  EXPECT_EQ(movesAt[4], 35);
}

TEST_F(MenuWidgets, GridDecideAndClicksInsideAndOutside) {
  // Decide chooses the cursor's item and locks.
  IconGridMenu quit = MakeMenu(3);
  quit.cursor = 2;
  gActButton6 = 1;
  EXPECT_EQ(UpdateIconGridMenu(quit, ICON_GRID_UPDATE), 12);
  EXPECT_EQ(UpdateIconGridMenu(quit, ICON_GRID_UPDATE), -1) << "locked after choosing";
  ClearInput();

  struct Case {
    int items, x, y, code, cursor;
  } cases[] = {
      {3, 100 + 75, 200 + 45, 10, 0},        // first cell
      {3, 100 + 300 + 1, 200 + 1, 12, 2},    // third cell, just inside
      {3, 100 + 450 + 10, 200 + 45, -1, 0},  // right of the third cell of a 3-item menu
      {3, 100 + 75, 200 + 90 + 10, -1, 0},   // below a one-row menu
      {3, 100, 200 + 45, -1, 0},             // on the left border: outside
      {8, 100 + 160, 200 + 45, 11, 1},       // first row
      {8, 100 + 460, 200 + 100, 17, 7},      // second row, last cell
      {8, 100 + 10, 200 + 179, 14, 4},       // second row, first cell
      {8, 100 + 600, 200 + 100, -1, 0},      // right of both rows
      {8, 100 + 10, 200 + 180, -1, 0},       // below both rows
      {6, 100 + 460, 200 + 100, -1, 0},      // an empty cell of a short second row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, click " << c.x << "," << c.y);
    IconGridMenu menu = MakeMenu(c.items);
    gMenuLock = 0;
    Click(c.x, c.y);
    EXPECT_EQ(UpdateIconGridMenu(menu, ICON_GRID_UPDATE), c.code);
    EXPECT_EQ(menu.cursor, c.cursor);
    EXPECT_EQ(UpdateMenuInputRepeat(MENU_LOCK_IS_FREE), c.code == -1 ? 1 : 0);
  }
}

TEST_F(MenuWidgets, GridIgnoresInputWhileLockedAndInDrawOnlyMode) {
  IconGridMenu menu = MakeMenu(8);
  UpdateMenuInputRepeat(MENU_LOCK_SHORT);
  Click(100 + 160, 245);
  EXPECT_EQ(UpdateIconGridMenu(menu, ICON_GRID_UPDATE), -1);
  gMenuLock = 0;
  gActRight = 1;
  EXPECT_EQ(UpdateIconGridMenu(menu, ICON_GRID_DRAW_ONLY), -1);
  EXPECT_EQ(menu.cursor, 0);
  EXPECT_EQ(UpdateMenuInputRepeat(MENU_LOCK_IS_FREE), 1);
}

TEST_F(MenuWidgets, GridDrawsFramesIconsAndTheSwitchedIcon) {
  // Icons of plain colours drawn into an off-screen target; the icon fills the
  // cell inset by 15 pixels, and a switched-on item shows its alternate icon.
  int red = MakeScreen(10, 10, TRUE), blue = MakeScreen(10, 10, TRUE);
  SetDrawScreen(red);
  DrawBox(0, 0, 10, 10, GetColor(255, 0, 0), TRUE);
  SetDrawScreen(blue);
  DrawBox(0, 0, 10, 10, GetColor(0, 0, 255), TRUE);
  int target = MakeScreen(800, 500, TRUE);
  SetDrawScreen(target);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);

  int switchOn = 1, switchOff = 0;
  IconGridMenu menu;
  InitIconGridMenu(menu);
  menu.posX = 100;
  menu.posY = 200;
  AddIconGridItem(menu, 1, red, blue, &switchOn);
  AddIconGridItem(menu, 2, red, blue, &switchOff);
  gScrollY = 100.4;  // the grid slides up with the menu panels
  UpdateIconGridMenu(menu, ICON_GRID_DRAW_ONLY);
  SetDrawScreen(DX_SCREEN_BACK);

  auto rgb = [&](int x, int y) { return GetPixelARGB(target, x, y) & 0xFFFFFF; };
  const int top = 200 - 100;
  EXPECT_EQ(rgb(100 + 15 + 60, top + 15 + 30), 0x0000FFu) << "switch on: alternate icon";
  EXPECT_EQ(rgb(250 + 15 + 60, top + 15 + 30), 0xFF0000u) << "switch off: its own icon";
  EXPECT_EQ(rgb(100 + 15, top + 15), 0x0000FFu);
  EXPECT_EQ(rgb(100 + 134, top + 74), 0x0000FFu);
  EXPECT_NE(rgb(100 + 135, top + 75), 0x0000FFu) << "the icon stays inside the inset";
  EXPECT_NE(rgb(100 + 14, top + 14), 0x0000FFu);
  DeleteGraph(target);
  DeleteGraph(red);
  DeleteGraph(blue);
}

// Pad and touch reach the grid through the input poll like any other device.
TEST_F(MenuWidgets, GridFollowsPadAndTouchThroughThePoll) {
  IconGridMenu menu = MakeMenu(8);
  PollInput(0, 0);  // the first poll fixes the pad count; the scripted pad is plugged in after it
  KitInjectPadButton(3, 1);  // d-pad right
  gPadCount = 1;
  gDorX = 1;
  PollInput(0, 0);
  EXPECT_EQ(gActRight, 1);
  UpdateIconGridMenu(menu, ICON_GRID_UPDATE);
  EXPECT_EQ(menu.cursor, 1);
  KitInjectPadButton(3, 0);
  for (int i = 0; i < 20; ++i) {
    PollInput(0, 0);
    EndPass();
  }
  gPadCount = 0;

  // A finger on the seventh item: the touch overrides the cursor and presses.
  UpdateTouchPoint(42, 100 + 310, 200 + 100, 1);
  PollInput(0, 0);
  EXPECT_EQ(gMouseDown, 1);
  EXPECT_EQ(UpdateIconGridMenu(menu, ICON_GRID_UPDATE), 16);
  EXPECT_EQ(menu.cursor, 6);
  UpdateTouchPoint(42, 100 + 310, 200 + 100, 0);
  PollInput(0, 0);
}

// ---- Icon button row --------------------------------------------------------------

TEST_F(MenuWidgets, RowCountsLeadingImagesAndWrapsAround) {
  IconButtonRow row;
  InitIconButtonRow(row, 11, 12, -1, 14, -1);
  EXPECT_EQ(row.itemCount, 2) << "only the leading images count";
  InitIconButtonRow(row, 11, 12, 13, 14, -1);
  EXPECT_EQ(row.itemCount, 4);
  EXPECT_EQ(row.itemImage[5], -1);
  EXPECT_EQ(row.itemImage[7], -1);
  EXPECT_EQ(row.posX, 5);
  EXPECT_EQ(row.posY, 5);

  struct Case {
    int from;
    bool right;
    int to;
  } cases[] = {{3, true, 0}, {0, false, 3}, {1, true, 2}, {2, false, 1}};
  for (const Case& c : cases) {
    row.cursor = c.from;
    gMenuLock = 0;
    ClearInput();
    (c.right ? gActRight : gActLeft) = 1;
    EXPECT_EQ(UpdateIconButtonRow(row), -1);
    EXPECT_EQ(row.cursor, c.to) << c.from;
    EXPECT_EQ(gCursorSoundCooldown, 0) << "the row moves silently";
  }
}

TEST_F(MenuWidgets, RowChoiceByClickOrDecideResetsTheCursor) {
  IconButtonRow row;
  InitIconButtonRow(row, 11, 12, 13, 14, 15);
  row.cursor = 3;
  Click(5 + 80 * 2 + 10, 40);
  EXPECT_EQ(UpdateIconButtonRow(row), 2);
  EXPECT_EQ(row.cursor, 0);

  gMenuLock = 0;
  Click(5 + 80 * 5 + 1, 40);  // right of the last icon
  EXPECT_EQ(UpdateIconButtonRow(row), -1);
  ClearInput();

  row.cursor = 4;
  row.resetIndex = 1;
  gActButton6 = 1;
  EXPECT_EQ(UpdateIconButtonRow(row), 4);
  EXPECT_EQ(row.cursor, 1);
}

// ---- Pop button ---------------------------------------------------------------------

TEST_F(MenuWidgets, PopButtonShowsFor55CallsUnlessTheCursorRests) {
  PopButton button;
  InitPopButton(button, 85, -1, 0);
  EXPECT_EQ(button.posY, 5);
  int visible = 0;
  for (int call = 0; call < 80; ++call) {
    int before = button.animTicks;
    UpdatePopButton(button, call == 0 ? 1 : 0);
    int shown = call == 0 ? 100 : before;
    if (GetPopButtonScale(shown, 0) > 0.0) visible += 1;
  }
  EXPECT_EQ(visible, 55);
  EXPECT_EQ(GetPopButtonScale(10, 0), 0.5);
  EXPECT_DOUBLE_EQ(GetPopButtonScale(30, 0), 0.9);
  EXPECT_DOUBLE_EQ(GetPopButtonScale(47, 0), 0.77);
  EXPECT_DOUBLE_EQ(GetPopButtonScale(150, 0), 0.8);
  EXPECT_DOUBLE_EQ(GetPopButtonScale(204, 0), 0.5);
  EXPECT_EQ(GetPopButtonScale(210, 0), 0.0);
  EXPECT_EQ(GetPopButtonScale(210, 1), 0.8);

  // Hidden now; the cursor over it brings it back, and a press there counts.
  gMouseX = 85 + 40;
  gMouseY = 5 + 40;
  EXPECT_EQ(UpdatePopButton(button, 0), 0);
  EXPECT_EQ(button.animTicks, 50);
  for (int i = 0; i < 100; ++i) UpdatePopButton(button, 0);
  EXPECT_GT(GetPopButtonScale(button.animTicks, 0), 0.0) << "stays while the cursor rests";
  gMouseDown = 1;
  EXPECT_EQ(UpdatePopButton(button, 0), 1);
  EXPECT_EQ(UpdatePopButton(button, 0), 0) << "locked";
  gMenuLock = 0;
  gMouseX = 85;  // on the border: outside
  EXPECT_EQ(UpdatePopButton(button, 0), 0);
}

// ---- Arrow buttons ----------------------------------------------------------------------

TEST_F(MenuWidgets, ArrowPressedByKeyOrClickAndMouseOnlyIgnoresKeys) {
  ArrowButton arrow;
  InitArrowButton(arrow, 960, 210, ARROW_UP);
  EXPECT_EQ(arrow.hitHalf, 25);
  gActUp = 1;
  EXPECT_EQ(UpdateArrowButton(arrow, 1), 0) << "mouse only";
  EXPECT_EQ(UpdateArrowButton(arrow, 0), 1);
  EXPECT_EQ(gCursorSoundCooldown, 8);
  EXPECT_EQ(UpdateArrowButton(arrow, 0), 0) << "locked";
  ClearInput();
  gMenuLock = 0;
  gActDown = 1;
  EXPECT_EQ(UpdateArrowButton(arrow, 0), 0) << "another direction";
  ClearInput();

  struct Case {
    int x, y, pressed;
  } cases[] = {{960, 210, 1}, {984, 234, 1}, {985, 210, 0}, {960, 185, 0}, {936, 186, 1}};
  for (const Case& c : cases) {
    gMenuLock = 0;
    Click(c.x, c.y);
    EXPECT_EQ(UpdateArrowButton(arrow, 1), c.pressed) << c.x << "," << c.y;
  }
}

TEST_F(MenuWidgets, ArrowBounceAndPopInShapes) {
  struct Case {
    int a;
    double scale;
  } bounce[] = {{0, 0.0}, {5, 0.5}, {9, 0.9}, {10, 1.0}, {20, 1.16}, {30, 1.0}, {35, 0.96}, {40, 1.0}, {46, 1.0}};
  for (const Case& c : bounce) EXPECT_NEAR(GetArrowBounceScale(c.a), c.scale, 1e-9) << c.a;

  // The count climbs by 2 per call and rests at 46; the owner restarts it with 0.
  ArrowButton arrow;
  InitArrowButtonEx(arrow, 1040, 875, ARROW_DOWN, -1);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(UpdateArrowButtonEx(arrow), 0);
  EXPECT_EQ(arrow.animTicks, 46);
  EXPECT_EQ(arrow.scale, 1.0);
  arrow.animTicks = 0;
  UpdateArrowButtonEx(arrow);
  EXPECT_EQ(arrow.scale, 0.0);

  struct Shape {
    int tick;
    double scale;
  } popIn[] = {{0, 0.0}, {1, 0.085}, {14, 1.19}, {15, 1.12}, {16, 1.08}, {17, 1.04}, {18, 1.0}, {500, 1.0}};
  for (const Shape& s : popIn) EXPECT_NEAR(GetPopInScale(s.tick), s.scale, 1e-9) << s.tick;
  EXPECT_NEAR(GetPopOutScale(5), 0.83, 1e-9);
  EXPECT_NEAR(GetPopOutScale(1), 0.166, 1e-9);
  EXPECT_EQ(GetPopOutScale(0), 0.0);
  EXPECT_EQ(GetPopOutScale(6), 1.0);
}

TEST_F(MenuWidgets, CursorSoundPlaysAtMostOnceIn8Passes) {
  IconGridMenu menu = MakeMenu(8);
  // Two moves 5 passes apart: one sound (its cooldown still runs at the second).
  gActRight = 1;
  UpdateIconGridMenu(menu, ICON_GRID_UPDATE);
  EXPECT_EQ(gCursorSoundCooldown, 8);
  for (int i = 0; i < 5; ++i) EndPass();
  EXPECT_EQ(gCursorSoundCooldown, 3);
  gMenuLock = 0;
  UpdateIconGridMenu(menu, ICON_GRID_UPDATE);
  EXPECT_EQ(menu.cursor, 2);
  EXPECT_EQ(gCursorSoundCooldown, 3) << "no second sound, no restart of the cooldown";
}

}  // namespace
