// The settings list driven as the frame loop drives it: one update per pass,
// then the pass's lock count and cursor-sound count. Every item kind edited by
// keys and by the mouse, the limits and wraps, paging and the page link, the
// button ids, the item cap, label squeezing and a picture of a full page.
#include "core/settings_list.h"

#include <gtest/gtest.h>

#include <string>

#include "core/action_input.h"
#include "core/sound_effects.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/options_page.h"
#include "frame/overlays.h"
#include "core/settings.h"
#include "kit/kit.h"

namespace {

constexpr int kX = 300, kY = 200;

// The values the test list edits.
int gInt, gFolder, gChoice, gShown, gWeight, gSkip;
double gDouble;

class SettingsListTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    if (gFontSmall <= 0) CreateLanguageFonts();
    if (gFontMeiryo16 <= 0) gFontMeiryo16 = CreateFontToHandle("Meiryo", 16, 4, DX_FONTTYPE_ANTIALIASING_4X4);
    gColorCream = GetColor(255, 250, 230);
    ClearInput();
    gMenuLock = 0;
    gMenuHoldTicks = 0;
    gMenuHoldDir = 0;
    gCursorSoundCooldown = 0;
    gScrollY = 1000.0;
    gDrawThisFrame = 1;
    gOptionsPage = 0;
  }

  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = 0;
    gActButton6 = 0;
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
  static int RowMiddle(int row) { return kY + 40 * row + 20; }
  static int Width(int image) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    return w;
  }
  static int Height(int image) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    return h;
  }

  // One item of every kind: 0 int 0..100 step 10, 1 double 0.5..2.0 step
  // 0.25, 2 folder of 5 files, 3 choice "A", "", "C", 4 button 10004 showing
  // gShown, 5 weight up to 20 with the skip-zero switch gSkip.
  void MakeEveryKind() {
    ClearSettingsList(list);
    InitSettingsList(list, kX, kY);
    ASSERT_EQ(AddIntSetting(list, u"Int", &gInt, 0, 10, 100), 0);
    ASSERT_EQ(AddDoubleSetting(list, u"Double", &gDouble, 2.0, 0.25, 0.5), 1);
    ASSERT_EQ(AddFolderSetting(list, u"Folder", &gFolder, 5), 2);
    ASSERT_EQ(AddChoiceSetting(list, u"Choice", &gChoice, {u"A", u"", u"C"}), 3);
    ASSERT_EQ(AddButtonSetting(list, u"Button", 10004, &gShown), 4);
    ASSERT_EQ(AddCategoryWeightSetting(list, u"Weight", &gWeight, &gSkip, 20), 5);
  }
  // A list of n int items, all editing gInt.
  void MakeLongList(int n, int wrap) {
    ClearSettingsList(list);
    InitSettingsList(list, kX, kY);
    list.wrapCursor = wrap;
    for (int k = 0; k < n; ++k) ASSERT_EQ(AddIntSetting(list, u"Row", &gInt, 0, 1, 9), k);
  }

  static inline SettingsList list;
};

// ---- Editing: every kind, by keys and by the mouse --------------------------------------

enum Input { KEY_LEFT, KEY_RIGHT, KEY_BOTH, KEY_DECIDE, CLICK_LEFT, CLICK_RIGHT, CLICK_VALUE, CLICK_LABEL };

struct EditCase {
  int item;
  double start;
  int skipZero;
  Input input;
  double want;
  int result;  // what the update returns
};

TEST_F(SettingsListTest, EveryKindEditedByKeysAndMouse) {
  const EditCase cases[] = {
      // int 0..100 step 10: the step first, then the wrap to the other end
      {0, 50, 0, KEY_RIGHT, 60, 0},
      {0, 100, 0, KEY_RIGHT, 0, 0},
      {0, 0, 0, KEY_LEFT, 100, 0},
      {0, 50, 0, CLICK_LEFT, 40, 0},
      {0, 100, 0, CLICK_RIGHT, 0, 0},
      {0, 50, 0, KEY_BOTH, 50, 0},  // right then left: a change all the same
      {0, 50, 0, KEY_DECIDE, 50, -1},
      {0, 50, 0, CLICK_VALUE, 50, -1},
      {0, 50, 0, CLICK_LABEL, 50, -1},
      // double 0.5..2.0 step 0.25
      {1, 1.0, 0, KEY_RIGHT, 1.25, 1},
      {1, 2.0, 0, KEY_RIGHT, 0.5, 1},
      {1, 0.5, 0, KEY_LEFT, 2.0, 1},
      {1, 1.0, 0, CLICK_LEFT, 0.75, 1},
      // folder of 5: on values walk 0..5 round, off values are negated
      {2, 0, 0, KEY_RIGHT, 1, 2},
      {2, 5, 0, KEY_RIGHT, 0, 2},
      {2, 0, 0, KEY_LEFT, 5, 2},
      {2, 3, 0, KEY_DECIDE, -3, 2},
      {2, -3, 0, KEY_RIGHT, -4, 2},
      {2, -5, 0, KEY_RIGHT, -100000, 2},
      {2, -100000, 0, KEY_LEFT, -5, 2},
      {2, -100000, 0, KEY_RIGHT, -1, 2},
      {2, -1, 0, KEY_LEFT, -100000, 2},
      {2, -100000, 0, KEY_DECIDE, 0, 2},
      {2, 0, 0, KEY_DECIDE, -100000, 2},
      {2, 3, 0, CLICK_VALUE, -3, 2},
      {2, 2, 0, CLICK_RIGHT, 3, 2},
      {2, -2, 0, CLICK_LEFT, -1, 2},
      // choice of three (the middle one empty): wraps both ways
      {3, 0, 0, KEY_RIGHT, 1, 3},
      {3, 2, 0, KEY_RIGHT, 0, 3},
      {3, 0, 0, KEY_LEFT, 2, 3},
      {3, 1, 0, CLICK_LEFT, 0, 3},
      {3, 1, 0, KEY_DECIDE, 1, -1},
      // button: decided by the key or a click on it, it returns its id
      {4, 7, 0, KEY_DECIDE, 7, 10004},
      {4, 7, 0, CLICK_VALUE, 7, 10004},
      {4, 7, 0, KEY_RIGHT, 7, -1},
      {4, 7, 0, KEY_LEFT, 7, -1},
      // weight -10..20, skipping 0 while the switch is on
      {5, 1, 1, KEY_LEFT, -1, 5},
      {5, -1, 1, KEY_RIGHT, 1, 5},
      {5, 1, 0, KEY_LEFT, 0, 5},
      {5, -10, 1, KEY_LEFT, 20, 5},
      {5, 20, 0, KEY_RIGHT, -10, 5},
      {5, 5, 1, CLICK_RIGHT, 6, 5},
  };
  MakeEveryKind();
  for (const EditCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " from " << c.start << " input " << c.input);
    gInt = gFolder = gChoice = gWeight = 0;
    gDouble = 1.0;
    gShown = 0;
    int* ints[] = {&gInt, nullptr, &gFolder, &gChoice, &gShown, &gWeight};
    if (c.item == 1) gDouble = c.start;
    else *ints[c.item] = int(c.start);
    gSkip = c.skipZero;
    list.cursor = c.item;
    list.page = 0;
    gMenuLock = 0;
    gCursorSoundCooldown = 0;
    ClearInput();
    const int y = RowMiddle(c.item);
    switch (c.input) {
      case KEY_LEFT: gActLeft = 1; break;
      case KEY_RIGHT: gActRight = 1; break;
      case KEY_BOTH: gActLeft = gActRight = 1; break;
      case KEY_DECIDE: gActButton6 = 1; break;
      case CLICK_LEFT: Click(kX + 425, y); break;
      case CLICK_RIGHT: Click(kX + 475, y); break;
      case CLICK_VALUE: Click(kX + 300, y); break;
      case CLICK_LABEL: Click(kX + 100, y); break;
    }
    EXPECT_EQ(UpdateSettingsList(list), c.result);
    if (c.item == 1) EXPECT_DOUBLE_EQ(gDouble, c.want);
    else EXPECT_EQ(*ints[c.item], int(c.want));
    EXPECT_EQ(list.cursor, c.item);
    // A change locks the menu and clicks; nothing else does.
    const bool acted = c.result != -1;
    EXPECT_EQ(UpdateMenuInputRepeat(MENU_LOCK_IS_FREE), acted ? 0 : 1);
    EXPECT_EQ(gCursorSoundCooldown, acted ? 8 : 0);
  }
}

TEST_F(SettingsListTest, LockedListChangesNothingButMendsTheValueUnderTheCursor) {
  MakeEveryKind();
  list.cursor = 0;
  gInt = 50;
  gMenuLock = -5;
  gActRight = 1;
  EXPECT_EQ(UpdateSettingsList(list), -1);
  EXPECT_EQ(gInt, 50);
  // A value out of range (an old save, another screen) is put right as soon as the cursor rests on it.
  ClearInput();
  gInt = 130;
  EXPECT_EQ(UpdateSettingsList(list), -1);
  EXPECT_EQ(gInt, 0);
  list.cursor = 3;
  gChoice = -4;
  EXPECT_EQ(UpdateSettingsList(list), -1);
  EXPECT_EQ(gChoice, 2);
  // A folder value is left as it is: it has no range of its own to rest in.
  list.cursor = 2;
  gFolder = 77;
  EXPECT_EQ(UpdateSettingsList(list), -1);
  EXPECT_EQ(gFolder, 77);
}

// ---- Cursor, paging and the page link ---------------------------------------------------

TEST_F(SettingsListTest, CursorMovesWrapsOrStepsThePageLink) {
  enum Move { DOWN, UP, PAGE_DOWN, PAGE_UP, CLICK_ROW };
  struct Case {
    int items, wrap, from;
    Move move;
    int to, pageStep;
  } cases[] = {
      {20, 0, 3, DOWN, 4, 0},        {20, 0, 19, DOWN, 19, +1},    {20, 1, 19, DOWN, 0, 0},
      {20, 0, 4, UP, 3, 0},          {20, 0, 0, UP, 0, -1},        {20, 1, 0, UP, 19, 0},
      {20, 0, 2, PAGE_DOWN, 14, 0},  {20, 0, 15, PAGE_DOWN, 19, +1}, {20, 1, 15, PAGE_DOWN, 0, 0},
      {20, 0, 15, PAGE_UP, 13, 0},   {20, 0, 5, PAGE_UP, 0, -1},   {20, 1, 5, PAGE_UP, 19, 0},
      {20, 0, 14, CLICK_ROW, 16, 0},  // a click on the third row of page 2
      {6, 0, 0, CLICK_ROW, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, wrap " << c.wrap << ", from " << c.from << ", move "
                                    << c.move);
    MakeLongList(c.items, c.wrap);
    gInt = 5;
    list.cursor = c.from;
    list.page = c.from / 14;
    gOptionsPage = 0;
    gMenuLock = 0;
    ClearInput();
    switch (c.move) {
      case DOWN: gActDown = 1; break;
      case UP: gActUp = 1; break;
      case PAGE_DOWN: Click(kX + 250, kY + 40 * 14 + 20); break;
      case PAGE_UP: Click(kX + 250, kY - 20); break;
      case CLICK_ROW: Click(kX + 100, RowMiddle(2)); break;
    }
    EXPECT_EQ(UpdateSettingsList(list), -1);
    EXPECT_EQ(list.cursor, c.to);
    EXPECT_EQ(list.page, c.to / 14);
    EXPECT_EQ(gOptionsPage, c.pageStep);
    EXPECT_EQ(gInt, 5) << "moving never edits";
  }
}

TEST_F(SettingsListTest, ClicksOutsideTheRowsAndArrowsDoNothing) {
  MakeLongList(3, 0);
  list.cursor = 1;
  const int spots[][2] = {
      {kX - 1, RowMiddle(0)},           {kX + 500, RowMiddle(0)},   {kX + 100, kY - 20},
      {kX + 100, RowMiddle(3)},         {kX + 100, RowMiddle(13)},  {kX + 300, kY + 40 * 14 + 60},
      {kX + 225, kY - 20},              {kX + 250, kY - 41},        {0, 0},
  };
  for (const auto& s : spots) {
    SCOPED_TRACE(testing::Message() << s[0] << ", " << s[1]);
    Click(s[0], s[1]);
    gInt = 5;
    gOptionsPage = 0;
    EXPECT_EQ(UpdateSettingsList(list), -1);
    EXPECT_EQ(list.cursor, 1);
    EXPECT_EQ(gInt, 5);
    EXPECT_EQ(gOptionsPage, 0);
    EXPECT_EQ(UpdateMenuInputRepeat(MENU_LOCK_IS_FREE), 1);
  }
}

TEST_F(SettingsListTest, HeldDirectionRepeatsSlowlyThenFast) {
  MakeLongList(200, 1);
  list.cursor = 0;
  gActDown = 1;
  int moves[40] = {}, count = 0, last = 0;
  for (int tick = 0; tick < 90 && count < 40; ++tick) {
    UpdateSettingsList(list);
    if (list.cursor != last) moves[count++] = tick;
    last = list.cursor;
    EndPass();
  }
  ASSERT_GE(count, 6);
  EXPECT_EQ(moves[0], 0);
  EXPECT_EQ(moves[1] - moves[0], 15);
  EXPECT_EQ(moves[count - 1] - moves[count - 2], 4);
}

// ---- Items: the cap, labels and images ------------------------------------------------------

TEST_F(SettingsListTest, TwoHundredAndOneItemsAtMost) {
  ClearSettingsList(list);
  InitSettingsList(list, kX, kY);
  for (int k = 0; k < 201; ++k) ASSERT_EQ(AddButtonSetting(list, u"B", 20000 + k, nullptr), k);
  const int lastLabel = list.labelImage[200];
  EXPECT_EQ(AddIntSetting(list, u"X", &gInt, 0, 1, 9), -1);
  EXPECT_EQ(AddChoiceSetting(list, u"X", &gChoice, {u"a"}), -1);
  EXPECT_EQ(AddFolderSetting(list, u"X", &gFolder, 3), -1);
  EXPECT_EQ(list.itemCount, 201);
  EXPECT_EQ(list.itemType[200], SETTING_BUTTON);
  EXPECT_EQ(list.labelImage[200], lastLabel);
  EXPECT_EQ(list.labelImage[201], -1);
  // The last item is reached and decided like any other.
  list.cursor = 200;
  list.page = 200 / 14;
  gActButton6 = 1;
  EXPECT_EQ(UpdateSettingsList(list), 20200);
}

TEST_F(SettingsListTest, LabelsAreSqueezedAndRefillingReplacesImages) {
  ClearSettingsList(list);
  InitSettingsList(list, kX, kY);
  EXPECT_GT(Width(list.randomImage), 10);

  std::u16string wide;
  while (GetDrawStringWidthToHandle(wide.c_str(), -1, gFontSmall) < 300) wide += u"Wide label ";
  const int w = GetDrawStringWidthToHandle(u"Short", -1, gFontSmall);
  ASSERT_EQ(AddButtonSetting(list, u"Short", 1, nullptr), 0);
  ASSERT_EQ(AddButtonSetting(list, wide.c_str(), 2, nullptr), 1);
  EXPECT_EQ(Width(list.labelImage[0]), w + 1);
  EXPECT_EQ(Width(list.labelImage[1]), 151);
  EXPECT_EQ(Height(list.labelImage[1]), 20);

  // "A", "", "C": three choices, the middle one an empty image; the rest unused.
  ASSERT_EQ(AddChoiceSetting(list, u"Choice", &gChoice, {u"A", u"", u"C", u"", nullptr}), 2);
  EXPECT_EQ(list.maxValue[2], 2.0);
  EXPECT_EQ(Width(list.choiceImage[2][1]), 1);
  EXPECT_EQ(list.choiceImage[2][3], -1);
  // Texts after the fourteenth are never read.
  ASSERT_EQ(AddChoiceSetting(list, u"Many", &gChoice,
                             {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"13", u"14",
                              u"15", u"16"}),
            3);
  EXPECT_EQ(list.maxValue[3], 13.0);
  EXPECT_EQ(list.choiceImage[3][14], -1);

  // Refilling the list frees the images it replaces.
  const int oldLabel = list.labelImage[2], oldChoice = list.choiceImage[2][2];
  list.itemCount = 0;
  ASSERT_EQ(AddIntSetting(list, u"Again", &gInt, 0, 1, 9), 0);
  ASSERT_EQ(AddIntSetting(list, u"Again", &gInt, 0, 1, 9), 1);
  ASSERT_EQ(AddChoiceSetting(list, u"Again", &gChoice, {u"x"}), 2);
  EXPECT_EQ(GetGraphSize(oldLabel, nullptr, nullptr), -1) << "old label still alive";
  EXPECT_EQ(GetGraphSize(oldChoice, nullptr, nullptr), -1) << "old choice still alive";
  EXPECT_EQ(list.choiceImage[2][1], -1);
  EXPECT_EQ(list.maxValue[2], 0.0);
}

TEST_F(SettingsListTest, EmptyListIsSafe) {
  ClearSettingsList(list);
  gActDown = 1;
  gActRight = 1;
  gActButton6 = 1;
  Click(10, 10);
  EXPECT_EQ(UpdateSettingsList(list), -1);
  EXPECT_EQ(list.cursor, 0);
}

TEST_F(SettingsListTest, RefilledWithFewerItemsTheCursorComesBackOntoTheList) {
  MakeLongList(20, 0);
  list.cursor = 18;
  list.page = 1;
  list.itemCount = 0;
  for (int k = 0; k < 5; ++k) ASSERT_EQ(AddIntSetting(list, u"Row", &gInt, 0, 1, 9), k);
  gInt = 5;
  gActRight = 1;
  EXPECT_EQ(UpdateSettingsList(list), -1) << "no item sat under the cursor";
  EXPECT_EQ(gInt, 5);
  EXPECT_EQ(list.cursor, 4);
  EXPECT_EQ(list.page, 0);
  EXPECT_EQ(UpdateSettingsList(list), 4);
  EXPECT_EQ(gInt, 6);
}

// ---- Drawing ------------------------------------------------------------------------------------

TEST_F(SettingsListTest, DrawsEveryKindAndSlidesWithThePanel) {
  MakeEveryKind();
  gInt = 70;
  gDouble = 1.25;
  gFolder = -3;
  gChoice = 2;
  gShown = 12;
  gWeight = -4;
  list.cursor = 2;
  const int sheet = MakeScreen(1000, 900, FALSE);
  SetDrawScreen(sheet);
  ClearDrawScreen();
  UpdateSettingsList(list);
  SetDrawScreen(DX_SCREEN_BACK);
  const std::string path = std::string(GORUMTALVI_BUILD) + "/settings_list_every_kind.png";
  EXPECT_EQ(SaveGraphToPNG(sheet, path.c_str()), 0);

  // Ink is anything lighter than the dark plate the list sits on.
  auto inkInRow = [sheet](int y0, int x0, int x1) {
    for (int y = y0; y < y0 + 40; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned c = GetPixelARGB(sheet, x, y);
        if (((c >> 16) & 255) > 32 || ((c >> 8) & 255) > 32 || (c & 255) > 32) return true;
      }
    return false;
  };
  // Resting: the rows at their places, dots in the rows past the last item.
  for (int row = 0; row < 6; ++row) EXPECT_TRUE(inkInRow(kY + 40 * row, kX + 250, kX + 400)) << row;
  EXPECT_TRUE(inkInRow(kY + 40 * 7, kX + 246, kX + 254));
  EXPECT_FALSE(inkInRow(kY + 40 * 7, kX + 260, kX + 500));
  // With the panel still low, everything is drawn lower by the distance left.
  gScrollY = 800.0;
  SetDrawScreen(sheet);
  ClearDrawScreen();
  UpdateSettingsList(list);
  SetDrawScreen(DX_SCREEN_BACK);
  EXPECT_FALSE(inkInRow(kY, kX + 250, kX + 400));
  EXPECT_TRUE(inkInRow(kY + 200, kX + 250, kX + 400));
  DeleteGraph(sheet);
}

}  // namespace
