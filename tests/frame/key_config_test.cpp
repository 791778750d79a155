// Key configuration: the cells of the pad picture (the top-left one leaves,
// empty ones cancel, clicks left of or above the picture choose nothing),
// binding a key and a pad input in one tick, the lowest of several held keys,
// unnamed keys, XInput buttons and triggers, pad-state bits, an unplugged pad,
// the names the list shows, leaving the scene back to the options, and the
// pad picture's cells: each slot's label inside its cell clear of the names
// the screen writes there, and every cell's marker standing out from its cell.
#include "frame/key_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/loading.h"
#include "core/localized_images.h"
#include "frame/options_page.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "core/text_images.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"
#include "text_contrast.h"

namespace {

class KeyConfig : public LinkedDataTest {
 protected:
  int keyMap[kKeyMapLen] = {}, padMap[kKeyMapLen] = {}, xinputMap[kKeyMapLen] = {};
  int dorXBefore = 0;

  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    std::copy(std::begin(gKeyMap), std::end(gKeyMap), keyMap);
    std::copy(std::begin(gPadMap), std::end(gPadMap), padMap);
    std::copy(std::begin(gXInputMap), std::end(gXInputMap), xinputMap);
    dorXBefore = gDorX;
    gColorCream = GetColor(255, 250, 230);
    gColorWhite = GetColor(255, 255, 255);
    EnsureLanguageFonts();
    if (gFontMeiryo16 <= 0) gFontMeiryo16 = CreateFontToHandle("Meiryo", 16, 4, DX_FONTTYPE_ANTIALIASING_4X4);
    InitKeyConfigImages();
    gScreenOffsetY = 0;
    gScrollY = 0.0;
    gDrawThisFrame = 1;
    gKeyCfgCol = gKeyCfgRow = gKeyCfgWaiting = 0;
    gDorX = 1;
    ClearInput();
  }
  void TearDown() override {
    ClearInput();
    KitInjectPadUnplug();
    std::copy(std::begin(keyMap), std::end(keyMap), gKeyMap);
    std::copy(std::begin(padMap), std::end(padMap), gPadMap);
    std::copy(std::begin(xinputMap), std::end(xinputMap), gXInputMap);
    gDorX = dorXBefore;
    gKeyCfgCol = gKeyCfgRow = gKeyCfgWaiting = 0;
    LinkedDataTest::TearDown();
  }
  static void ClearInput() {
    for (char& k : gKeyState) k = 0;
    gMouseDown = 0;
    gMouseX = gMouseY = -1000;
    gActButton6 = 0;
    gMenuLock = 0;
  }
  // One tick with a click at (x, y) from the picture's top-left corner (560, 290).
  static int ClickAt(int x, int y) {
    gMenuLock = 0;
    gMouseX = 560 + x;
    gMouseY = 290 + y;
    gMouseDown = 1;
    const int r = UpdateKeyConfigScreen();
    gMouseDown = 0;
    return r;
  }
  // Clicks the middle of cell (col, row).
  static int ClickCell(int col, int row) { return ClickAt(100 * col + 50, 100 * row + 50); }
};

TEST_F(KeyConfig, TopLeftCellLeavesAndAnEmptyCellCancels) {
  EXPECT_EQ(ClickCell(0, 0), 1);
  EXPECT_EQ(gKeyCfgWaiting, 0);
  EXPECT_EQ(ClickCell(1, 1), 0);
  EXPECT_EQ(gKeyCfgWaiting, 1);
  EXPECT_EQ(gKeyCfgSlot, 0);
  EXPECT_EQ(ClickCell(3, 0), 0);
  EXPECT_EQ(gKeyCfgWaiting, 0);
  EXPECT_EQ(gKeyCfgCol, 0);
  EXPECT_EQ(gKeyCfgRow, 0);
}

struct CellCase {
  int x, y;  // from the picture's corner
  int slot;  // kKeyCellLeave, kKeyCellNone or the slot
};

class KeyConfigCell : public KeyConfig, public testing::WithParamInterface<CellCase> {};

TEST_P(KeyConfigCell, ClickChoosesTheCellsSlot) {
  const CellCase c = GetParam();
  const int r = ClickAt(c.x, c.y);
  EXPECT_EQ(r, c.slot == kKeyCellLeave ? 1 : 0);
  EXPECT_EQ(gKeyCfgWaiting, c.slot >= 0 ? 1 : 0);
  if (c.slot >= 0) { EXPECT_EQ(gKeyCfgSlot, c.slot); }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, KeyConfigCell,
    testing::Values(CellCase{150, 50, 10}, CellCase{650, 50, 9}, CellCase{250, 150, 0}, CellCase{550, 150, 4},
                    CellCase{150, 250, 2}, CellCase{250, 250, 3}, CellCase{350, 250, 8}, CellCase{450, 250, 8},
                    CellCase{550, 250, 5}, CellCase{650, 250, 6}, CellCase{150, 350, 1}, CellCase{699, 399, 7},
                    CellCase{0, 0, kKeyCellLeave}, CellCase{99, 99, kKeyCellLeave},
                    // Left of or above the picture: nothing, not the leave cell.
                    CellCase{-50, 50, kKeyCellNone}, CellCase{50, -1, kKeyCellNone},
                    CellCase{-99, -99, kKeyCellNone}, CellCase{700, 150, kKeyCellNone},
                    CellCase{150, 400, kKeyCellNone}, CellCase{50, 150, kKeyCellNone}));

TEST_F(KeyConfig, KeyAndPadPressedTogetherBindInOneTick) {
  ClickCell(5, 1);  // slot 4
  ASSERT_EQ(gKeyCfgWaiting, 1);
  gKeyState[34] = 1;               // G
  KitInjectPadButton(14, 1);       // X
  EXPECT_EQ(UpdateKeyConfigScreen(), 0);
  EXPECT_EQ(gKeyMap[4], 34);
  EXPECT_EQ(gXInputMap[15], 14) << "slot 4's XInput entry";
  EXPECT_EQ(gKeyCfgWaiting, 0);
  EXPECT_LT(gMenuLock, 0);
}

TEST_F(KeyConfig, XInputAOnSlotSevenWrites12IntoEntry12AndShowsA) {
  gXInputMap[12] = 3;
  ClickCell(6, 3);  // slot 7
  KitInjectPadButton(12, 1);
  UpdateKeyConfigScreen();
  EXPECT_EQ(gXInputMap[12], 12);
  EXPECT_EQ(gKeyMap[7], keyMap[7]) << "no key was pressed";
  ASSERT_GT(GetPadButtonNameImage(gXInputMap[12]), 0);
  EXPECT_EQ(GetPadButtonNameImage(gXInputMap[12]), gPadNameImages[46]);
  const int a = RenderTextToImage(u"A", gColorCream, gFontMeiryo16, -1);
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  GetGraphSize(a, &w1, &h1);
  GetGraphSize(gPadNameImages[46], &w2, &h2);
  EXPECT_EQ(w1, w2);
  DeleteGraph(a);
}

TEST_F(KeyConfig, RightTriggerPast120BindsRT) {
  ClickCell(1, 0);  // slot 10
  KitInjectPadTrigger(0, 120);
  UpdateKeyConfigScreen();
  EXPECT_EQ(gKeyCfgWaiting, 1) << "120 is not pressed";
  KitInjectPadTrigger(0, 121);
  UpdateKeyConfigScreen();
  EXPECT_EQ(gKeyCfgWaiting, 0);
  EXPECT_EQ(gXInputMap[8], 41);
  EXPECT_EQ(GetPadButtonNameImage(41), gPadNameImages[41]);
}

TEST_F(KeyConfig, AnyKeyBindsTheLowestHeldCodeNamedOrNot) {
  ClickCell(2, 2);  // slot 3
  gKeyState[50] = 1;
  gKeyState[13] = 1;
  UpdateKeyConfigScreen();
  EXPECT_EQ(gKeyMap[3], 13);
  EXPECT_EQ(gKeyNameImages[13], 0) << "code 13 has no name";
  EXPECT_GT(gKeyNameImages[50], 0);
  ClearInput();
  // Esc binds too, and one key may serve several slots.
  ClickCell(1, 3);  // slot 1
  gKeyState[1] = 1;
  UpdateKeyConfigScreen();
  ClearInput();
  ClickCell(1, 1);  // slot 0
  gKeyState[1] = 1;
  UpdateKeyConfigScreen();
  EXPECT_EQ(gKeyMap[1], 1);
  EXPECT_EQ(gKeyMap[0], 1);
}

TEST_F(KeyConfig, UnpluggedPadBindsNothingAndTheSlotKeepsWaiting) {
  ClickCell(5, 2);  // slot 5
  KitInjectPadUnplug();
  EXPECT_EQ(ReadPadButtonPress(), -1);
  UpdateKeyConfigScreen();
  EXPECT_EQ(gKeyCfgWaiting, 1);
  EXPECT_EQ(gXInputMap[14], xinputMap[14]);
  gDorX = 0;
  EXPECT_EQ(ReadPadButtonPress(), -1);
}

TEST_F(KeyConfig, PadStateBitsBindTheLowestAndNameIt) {
  gDorX = 0;
  KitInjectPadUnplug();  // pad 1 becomes the plain joystick
  ClickCell(3, 2);  // slot 8
  KitInjectJoystickState(0x40 | 0x100);
  UpdateKeyConfigScreen();
  KitInjectJoystickState(0);
  EXPECT_EQ(gPadMap[8], 0x40);
  EXPECT_EQ(GetPadButtonNameImage(0x40), gPadNameImages[6]) << "PAD3";
  EXPECT_EQ(GetPadButtonNameImage(0x8), gPadNameImages[0]) << "UP";
  EXPECT_EQ(GetPadButtonNameImage(0x3), 0) << "two bits name nothing";
}

struct XInputNameCase {
  int code, entry;  // entry -1: no name
};

class KeyConfigXInputName : public KeyConfig, public testing::WithParamInterface<XInputNameCase> {};

TEST_P(KeyConfigXInputName, XInputValuesNameTheirEntries) {
  const XInputNameCase c = GetParam();
  EXPECT_EQ(GetPadButtonNameImage(c.code), c.entry >= 0 ? gPadNameImages[c.entry] : -1);
}

INSTANTIATE_TEST_SUITE_P(Names, KeyConfigXInputName,
                         testing::Values(XInputNameCase{0, 0}, XInputNameCase{3, 3}, XInputNameCase{4, 44},
                                         XInputNameCase{5, 45}, XInputNameCase{6, 9}, XInputNameCase{8, 42},
                                         XInputNameCase{15, 49}, XInputNameCase{28, 31}, XInputNameCase{29, -1},
                                         XInputNameCase{40, 40}, XInputNameCase{-1, -1}));

TEST_F(KeyConfig, DecideLeavesOnlyBeforeABinding) {
  ClickCell(1, 1);
  gKeyState[30] = 1;
  UpdateKeyConfigScreen();
  ClearInput();
  gActButton6 = 1;
  EXPECT_EQ(UpdateKeyConfigScreen(), 0) << "the bound cell is kept";
  ClickCell(4, 0);  // an empty cell clears it
  gActButton6 = 1;
  gMenuLock = 0;
  EXPECT_EQ(UpdateKeyConfigScreen(), 1);
}

TEST_F(KeyConfig, LeavingTheSceneReturnsToTheOptionsAndMovesTheFirstRunOn) {
  MainState state;
  gSceneNo = SCENE_KEY_CONFIG;
  gPrevScene = 0;
  gFirstRunStep = 0;
  // A picture stands in for the loaded one: leaving must free it.
  gKeyConfigImage = MakeScreen(8, 8, TRUE);
  const int picture = gKeyConfigImage;
  gMenuLock = 0;
  gMouseX = 600;
  gMouseY = 330;
  gMouseDown = 1;
  RunKeyConfigScene(state);
  EXPECT_EQ(gSceneNo, SCENE_OPTIONS);
  EXPECT_EQ(state.sceneTicks, 100);
  EXPECT_EQ(gFirstRunStep, 1);
  EXPECT_EQ(GetKeyConfigImage(0), -1) << "the picture is freed";
  int w = 0, h = 0;
  EXPECT_NE(GetGraphSize(picture, &w, &h), 0);
  gSceneNo = SCENE_TITLE;
}

TEST_F(KeyConfig, ActionNamesFollowTheLanguage) {
  const int before = gActionNameImages[0];
  ASSERT_GT(before, 0);
  gLanguage = 2;
  CreateLanguageFonts();
  BuildActionNameImages();
  EXPECT_GT(gActionNameImages[10], 0);
  EXPECT_EQ(gActionNameImages[11], -1);
  gLanguage = 1;
  CreateLanguageFonts();
  BuildActionNameImages();
}

// ---- the pad picture ----

// Each slot's spot on the pad picture (the box the waiting frame rings) and
// the top left corner of the key name the screen writes over it; the pad name
// goes 34 px lower, under it.
struct SpotCell {
  int slot, x1, y1, x2, y2, nameX, nameY;
};
constexpr SpotCell kSpotCells[11] = {
    {10, 110, 10, 290, 90, 175, 26},   {9, 510, 10, 690, 90, 575, 26},    {0, 150, 100, 250, 200, 175, 126},
    {2, 100, 200, 200, 300, 125, 226}, {3, 200, 200, 300, 300, 225, 226}, {1, 150, 300, 250, 400, 175, 326},
    {8, 330, 210, 470, 290, 375, 226}, {4, 550, 100, 650, 200, 575, 126}, {5, 500, 200, 600, 300, 525, 226},
    {6, 600, 200, 700, 300, 625, 226}, {7, 550, 300, 650, 400, 575, 326}};

// The pad picture of each language as straight 0xAARRGGBB pixels, 800 wide.
struct PadPictures {
  std::vector<unsigned> pixels[4];
  int w = 0, h = 0;
  unsigned At(int language, int x, int y) const { return pixels[language][size_t(y) * size_t(w) + size_t(x)]; }
  // A pixel where the languages' pictures differ belongs to a slot's label
  // (the art under the labels is the same in every language).
  bool Label(int x, int y) const {
    for (int l = 1; l < 4; ++l)
      if (At(l, x, y) != At(0, x, y)) return true;
    return false;
  }
  // A pixel darker than the cell's fill in every language: its border or a
  // marker's outline (the labels are light).
  bool Ink(int x, int y, unsigned fill) const {
    const double limit = 0.9 * text_contrast::Luminance(fill & 0xFFFFFF);
    for (int l = 0; l < 4; ++l)
      if (text_contrast::Luminance(At(l, x, y) & 0xFFFFFF) >= limit) return false;
    return true;
  }
  // The colour a cell is filled with: the most frequent one of its spot.
  unsigned Fill(const SpotCell& c) const {
    std::map<unsigned, int> counts;
    for (int y = c.y1; y < c.y2; ++y)
      for (int x = c.x1; x < c.x2; ++x) ++counts[At(0, x, y)];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  }
};

PadPictures LoadPadPictures() {
  PadPictures p;
  const int language = gLanguage;
  for (int l = 0; l < 4; ++l) {
    gLanguage = l;
    GetKeyConfigImage(-1);
    const int image = GetKeyConfigImage(0);
    EXPECT_GT(image, 0) << "language " << l;
    if (image <= 0) continue;
    GetGraphSize(image, &p.w, &p.h);
    p.pixels[l].resize(size_t(p.w) * size_t(p.h));
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) p.pixels[l][size_t(y) * size_t(p.w) + size_t(x)] = GetPixelARGB(image, x, y);
  }
  GetKeyConfigImage(-2);
  gLanguage = language;
  return p;
}

TEST_F(KeyConfig, SlotLabelsLieInsideTheirCellsClearOfTheNamesWrittenThere) {
  const PadPictures pad = LoadPadPictures();
  for (const auto& pixels : pad.pixels) ASSERT_EQ(pixels.size(), size_t(800) * 400);
  for (const SpotCell& c : kSpotCells) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot);
    const unsigned fill = pad.Fill(c);
    int labelPixels = 0, onTheNames = 0, nearTheInk = 0;
    for (int y = c.y1; y < c.y2; ++y)
      for (int x = c.x1; x < c.x2; ++x) {
        if (!pad.Label(x, y)) continue;
        ++labelPixels;
        // the key and pad names take the cell right of and below the key name's corner
        if (x >= c.nameX && y >= c.nameY) ++onTheNames;
        // a label inside its cell keeps 2 px off its border and its marker's outline
        bool nearInk = false;
        for (int dy = -2; dy <= 2 && !nearInk; ++dy)
          for (int dx = -2; dx <= 2 && !nearInk; ++dx) {
            const int qx = x + dx, qy = y + dy;
            nearInk = qx >= 0 && qy >= 0 && qx < pad.w && qy < pad.h && pad.Ink(qx, qy, fill);
          }
        if (nearInk) ++nearTheInk;
      }
    EXPECT_GT(labelPixels, 20) << "every cell is named";
    EXPECT_EQ(onTheNames, 0) << "label pixels where the key and pad names are written";
    EXPECT_EQ(nearTheInk, 0) << "label pixels within 2 px of the cell's border or its marker's outline";
  }
}

TEST_F(KeyConfig, EveryCellsMarkerStandsOutFromItsCell) {
  // The marker: what is drawn in a cell's inside but its label. Its strength
  // is the contrast to the fill that its 20 strongest pixels reach (a marker's
  // own colour covers far more than that; its soft edge and outline do not count).
  const PadPictures pad = LoadPadPictures();
  for (const auto& pixels : pad.pixels) ASSERT_EQ(pixels.size(), size_t(800) * 400);
  double start = 0, weakestOther = 21;
  for (const SpotCell& c : kSpotCells) {
    const unsigned fill = pad.Fill(c);
    const double fillLuminance = text_contrast::Luminance(fill & 0xFFFFFF);
    std::vector<double> contrasts;
    for (int y = c.y1 + 8; y < c.y2 - 8; ++y)
      for (int x = c.x1 + 8; x < c.x2 - 8; ++x)
        if (!pad.Label(x, y) && pad.At(0, x, y) != fill)
          contrasts.push_back(text_contrast::ContrastRatio(text_contrast::Luminance(pad.At(0, x, y) & 0xFFFFFF),
                                                           fillLuminance));
    ASSERT_GT(contrasts.size(), 40u) << "slot " << c.slot << " has a marker";
    std::sort(contrasts.begin(), contrasts.end(), std::greater<double>());
    const double strength = contrasts[19];
    if (c.slot == 8)
      start = strength;
    else
      weakestOther = std::min(weakestOther, strength);
    EXPECT_GE(strength, 2.5) << "slot " << c.slot;
  }
  EXPECT_GE(start, weakestOther) << "the Start cell's marker stands out as much as the other cells' do";
}

}  // namespace
