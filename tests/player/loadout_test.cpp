// The loadout's numbers from worn shop items and quiz settings, the held-item
// selection, the collector achievement, and the outfit presets.
#include "player/loadout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "frame/records.h"
#include "core/settings.h"
#include "player/outfit_presets.h"
#include "player/part_catalog.h"
#include "player/player_motion.h"
#include "quiz/quiz_state.h"

namespace {

// Drives the loadout and outfit code through its shared globals: each test writes the ownership
// table, the quiz settings or the selection, calls one entry point and reads back the globals it
// changed. In gCustomizeTables a cell holds 0 for not owned, 1 for owned and 2 for owned and worn
// or just tried on. SetUp zeroes the tables the tests add up over, so a test starts with nothing
// owned. The preset fixture further down inherits that start and compares the outfit code with its
// own list of looks.
class LoadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(gCustomizeTables, 0, sizeof gCustomizeTables);
    std::memset(gAchievements, 0, sizeof gAchievements);
    std::memset(gQuiz.categoryWeight, 0, sizeof gQuiz.categoryWeight);
    std::memset(gQuiz.categoryQuestionCount, 0, sizeof gQuiz.categoryQuestionCount);
    gQuiz.arithmeticOnly = 0;
    gQuiz.arithmeticShare = 0;
    gQuiz.arithmeticLevel = 1;
    gSysCode = 0;
    gPartCountHeldItem = 5;
    gPartCountClothes = 130;
    gSelHeldItem = 0;
  }
  // The weight sits at index 1 and its question count at index 0. Both tables are otherwise zero
  // after SetUp, so n is the only question count set.
  static void Questions(int n) {
    gQuiz.categoryWeight[1] = 1;
    gQuiz.categoryQuestionCount[0] = n;
  }
  // Adds to what is already worn and takes nothing off; the achievement test below relies on that.
  static void WearItems(std::initializer_list<int> items) {
    for (int i : items) gCustomizeTables[SHOP_ITEMS][i] = 2;
  }
};

// The penalty is a question part, weighted by the non-arithmetic share, plus an arithmetic part,
// plus the items. Share counts tenths: 250 questions with share 2 at level 6 give 0.8 x 10 + 0.2 x
// 10 = 8 + 2. Items 0 to 12 add 65 on top, so the 30 for few questions becomes 95. The hidden mode
// row is the one where maximum health and the heal cap differ.
TEST_F(LoadoutTest, StatsFollowItemsQuizAndHiddenMode) {
  struct Case {
    const char* what;
    int questions, share, level, sysCode;
    std::initializer_list<int> items;
    int maxHp, healCap, gauge, penalty;
  } cases[] = {
      {"plain, many questions", 400, 0, 1, 0, {}, 150, 150, 0, 0},
      {"few questions, no arithmetic", 50, 0, 0, 0, {}, 150, 150, 0, 30},
      {"150 questions, half arithmetic, level 4", 150, 5, 4, 0, {}, 150, 150, 0, 10 + 15},
      {"250 questions, level 6", 250, 2, 6, 0, {}, 150, 150, 0, 8 + 2},
      {"items 13 and 14 alone", 400, 0, 1, 0, {13, 14}, 60, 60, 0, -40},
      {"item 15", 400, 0, 1, 0, {15}, 150, 150, 0, -10},
      {"everything raising", 400, 0, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 300, 300, 300, 65},
      {"few questions and every raise", 50, 0, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 300, 300, 300, 95},
      {"hidden mode with items 0-4", 400, 0, 1, kSysCodeA, {0, 1, 2, 3, 4}, 950, 800, 0, 25},
  };
  for (const Case& c : cases) {
    // Worn items pile up in the table, so each row needs a fresh start or it would inherit the
    // items of the row before.
    SetUp();
    Questions(c.questions);
    gQuiz.arithmeticShare = c.share;
    gQuiz.arithmeticLevel = c.level;
    gSysCode = c.sysCode;
    WearItems(c.items);
    ComputeLoadoutStats();
    EXPECT_EQ(gPlayer.maxHp, c.maxHp) << c.what;
    EXPECT_EQ(gHealReserveMax, c.healCap) << c.what;
    EXPECT_EQ(gStartGauge, c.gauge) << c.what;
    EXPECT_EQ(gScorePenaltyPct, c.penalty) << c.what;
  }
}

TEST_F(LoadoutTest, NoCategoryCountsAsFullArithmetic) {
  Questions(0);
  // The share itself stays 0 from SetUp. Taken at face value it would give 30, so the expected 20
  // shows that it is replaced by 1.0.
  gQuiz.arithmeticOnly = 1;
  gQuiz.arithmeticLevel = 0;
  ComputeLoadoutStats();
  EXPECT_EQ(gScorePenaltyPct, 20);  // (1 - 1.0) x 30 + 20 x 1.0
}

TEST_F(LoadoutTest, StrongBodyAchievementNeedsAllThree) {
  Questions(400);
  WearItems({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  ComputeLoadoutStats();
  EXPECT_EQ(gAchievements[15], 0);  // gauge 200
  // Item 12 joins the twelve already worn, which makes the full raising set of the stats table and
  // brings the gauge from 200 to 300.
  WearItems({12});
  ComputeLoadoutStats();
  EXPECT_EQ(gAchievements[15], 1);
}

TEST_F(LoadoutTest, RecomputingLeavesTheRunningGaugeAndHealthAlone) {
  // Opening the options from a paused stage recomputes the loadout.
  gPowerGauge = 180;
  // Neither 77 nor the gauge of 180 matches a value the recomputation produces here, so an
  // accidental refill would show.
  gPlayer.hp = 77;
  WearItems({10});
  ComputeLoadoutStats();
  EXPECT_EQ(gStartGauge, 100);
  EXPECT_EQ(gPowerGauge, 180);
  EXPECT_EQ(gPlayer.hp, 77);
}

TEST_F(LoadoutTest, HeldItemSelectionStaysOnAWornItem) {
  int* held = gCustomizeTables[SHOP_HELD_ITEM];
  // Nothing worn: item 0 is worn and chosen.
  gSelHeldItem = 3;
  EXPECT_EQ(ValidateHeldItem(), 0);
  EXPECT_EQ(held[0], 2);
  // The chosen item is not worn: the first worn one takes over.
  held[0] = 1, held[2] = 2, held[4] = 2;
  // Item 0 is now only owned, so the search passes over it and stops at 2, the lowest worn index,
  // although 4 is worn as well.
  gSelHeldItem = 3;
  EXPECT_EQ(ValidateHeldItem(), 2);
  // A worn choice is kept even though item 2 comes earlier in the row.
  gSelHeldItem = 4;
  EXPECT_EQ(ValidateHeldItem(), 4);
  // An empty catalog still marks item 0 worn.
  std::memset(gCustomizeTables, 0, sizeof gCustomizeTables);
  gPartCountHeldItem = 0;
  gSelHeldItem = 7;
  EXPECT_EQ(ValidateHeldItem(), 0);
  EXPECT_EQ(held[0], 2);
}

TEST_F(LoadoutTest, NextHeldItemWrapsAndAppliesItsGun) {
  int* held = gCustomizeTables[SHOP_HELD_ITEM];
  // itemParam[0][k] gives the kind of held item k, from which the magazine size follows: 175 for
  // the laser.
  gPlayer.itemParam[0][1] = HELD_LASER;
  gPlayer.itemParam[0][3] = HELD_BURST_GUN;
  held[1] = 2, held[3] = 2;
  gSelHeldItem = 3;
  // With five items in the catalog the search from 3 passes 4, wraps to 0 and stops at 1, the next
  // worn one.
  SelectNextHeldItem();
  EXPECT_EQ(gSelHeldItem, 1);
  EXPECT_EQ(gMagazineSize, 175);
  SelectNextHeldItem();
  EXPECT_EQ(gSelHeldItem, 3);
  held[1] = 1;
  SelectNextHeldItem();
  EXPECT_EQ(gSelHeldItem, 3);  // only the chosen one is worn
  held[3] = 1;
  SelectNextHeldItem();
  EXPECT_EQ(gSelHeldItem, 0);  // none worn
}

TEST_F(LoadoutTest, CollectorNeedsMoreThanOneHundredOwnedParts) {
  // Exactly 100 counted parts, which must not be enough yet.
  for (int k = 0; k < 100; ++k) gCustomizeTables[SHOP_CLOTHES][k] = 1;
  gCustomizeTables[SHOP_HELD_ITEM][0] = 1;  // held and shop items do not count
  gCustomizeTables[SHOP_ITEMS][0] = 1;
  gCustomizeTables[SHOP_HEAD][150] = 1;     // nor parts past the first hundred
  CheckOwnedItemCount();
  EXPECT_EQ(gAchievements[20], 0);
  // The 101st counted part; being worn counts as being owned.
  gCustomizeTables[SHOP_HAT][0] = 2;
  CheckOwnedItemCount();
  EXPECT_EQ(gAchievements[20], 1);
}

// ---- Presets ---------------------------------------------------------------------------

// The built-in looks as the outfit screen offers them: head, torso, arm,
// leg, hat, glasses and shoes, then the clothing items (-1 ends the list).
struct PresetLook {
  int head, torso, arm, leg, hat, glasses, shoes;
  // Room for 13 items and the closing -1, which the fifth look fills completely. A list without
  // the -1 would be read on into the zero-filled rest as item 0.
  int clothes[14];
};
// The row index is the preset number handed to ControlOutfitPresets. Rows 0 to 9 can be asked for
// availability; row 10 is the bare look.
constexpr PresetLook kPresetLooks[11] = {
    {1, 3, 7, 7, 6, 3, 15, {7, 9, 35, 65, 74, 82, 101, 105, 109, 111, -1}},
    {4, 4, 0, 1, 6, 8, 4, {7, 24, 36, 39, 45, 52, 70, 85, 91, 101, 109, -1}},
    {5, 3, 0, 4, 25, 7, 19, {7, 14, 66, 86, 95, 108, 112, 122, -1}},
    {8, 3, 3, 1, 16, 8, 1, {3, 5, 8, 19, 35, 44, 50, 57, 81, 92, 105, 121, -1}},
    {4, 2, 0, 1, 1, 4, 3, {2, 5, 19, 22, 27, 34, 42, 75, 79, 80, 101, 105, 106, -1}},
    {4, 2, 2, 2, 5, 9, 15, {68, 76, 84, 91, 96, 100, 101, 102, 109, 113, -1}},
    {7, 5, 5, 1, 19, 4, 9, {7, 9, 37, 41, 66, 71, 82, 105, 119, 123, -1}},
    {0, 1, 1, 1, 27, 2, 24, {106, 114, 115, 116, -1}},
    {1, 0, 0, 0, 0, 0, 0, {-1}},
    {2, 1, 1, 3, 9, 4, 3, {7, 27, 66, 72, 73, 94, 99, 124, 117, 124, -1}},
    {0, 0, 0, 0, 0, 0, 0, {-1}},
};
// Every clothing item of look n, in order.
std::vector<int> PresetClothes(int n) {
  // Duplicates stay in: look 9 yields 124 twice.
  std::vector<int> items;
  for (int c : kPresetLooks[n].clothes) {
    if (c < 0) break;
    items.push_back(c);
  }
  return items;
}

// The (table, part) pairs that look n names.
std::vector<std::pair<int, int>> PresetParts(int n) {
  const PresetLook& p = kPresetLooks[n];
  std::vector<std::pair<int, int>> parts = {{SHOP_HEAD, p.head}, {SHOP_TORSO, p.torso},     {SHOP_ARM, p.arm},
                                            {SHOP_LEG, p.leg},   {SHOP_HAT, p.hat},         {SHOP_GLASSES, p.glasses},
                                            {SHOP_SHOES, p.shoes}};
  for (int c : PresetClothes(n)) parts.push_back({SHOP_CLOTHES, c});
  return parts;
}

class OutfitPresetsTest : public LoadoutTest {
 protected:
  // Owns every part preset n names.
  static void OwnPreset(int n) {
    // Writes 1 over whatever was there, so a worn part becomes merely owned. Parts from earlier
    // calls stay owned.
    for (const auto& [table, part] : PresetParts(n)) gCustomizeTables[table][part] = 1;
  }
};

TEST_F(OutfitPresetsTest, EachLookIsAvailableExactlyWhileEveryPartItNamesIsOwned) {
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE(n);
    std::memset(gCustomizeTables, 0, sizeof gCustomizeTables);
    OwnPreset(n);
    // Ownership is checked again after every change to the table, before the availability is asked
    // for.
    ControlOutfitPresets(PRESET_CHECK);
    EXPECT_EQ(ControlOutfitPresets(PRESET_IS_AVAILABLE + n), 1);
    for (const auto& [table, part] : PresetParts(n)) {
      gCustomizeTables[table][part] = 0;
      ControlOutfitPresets(PRESET_CHECK);
      EXPECT_EQ(ControlOutfitPresets(PRESET_IS_AVAILABLE + n), 0) << "table " << table << " part " << part << " not owned";
      // Given back before the next round, so that exactly one part is missing each time.
      gCustomizeTables[table][part] = 1;
    }
  }
}

TEST_F(OutfitPresetsTest, PuttingOnALookWearsWhatItNames) {
  for (int n = 0; n < 11; ++n) {
    SCOPED_TRACE(n);
    // Nothing is owned here, so this also shows that putting on a look does not depend on
    // ownership.
    std::memset(gCustomizeTables, 0, sizeof gCustomizeTables);
    gSelHeldItem = 3;
    ControlOutfitPresets(PRESET_PUT_ON, n);
    const PresetLook& p = kPresetLooks[n];
    EXPECT_EQ(gSelHead, p.head);
    EXPECT_EQ(gSelTorso, p.torso);
    EXPECT_EQ(gSelArm, p.arm);
    EXPECT_EQ(gSelLeg, p.leg);
    EXPECT_EQ(gSelHat, p.hat);
    EXPECT_EQ(gSelGlasses, p.glasses);
    EXPECT_EQ(gSelShoes, p.shoes);
    EXPECT_EQ(gSelHeldItem, 3);
    const std::vector<int> listed = PresetClothes(n);
    // Scans the whole row, so an extra piece left on fails as surely as a missing one.
    for (int k = 0; k < kCustomizeTableLen; ++k) {
      const bool named = std::find(listed.begin(), listed.end(), k) != listed.end();
      EXPECT_EQ(gCustomizeTables[SHOP_CLOTHES][k], named ? 2 : 0) << "clothing item " << k;
    }
  }
}

TEST_F(OutfitPresetsTest, AvailableOnceEveryPartIsOwned) {
  ControlOutfitPresets(PRESET_CHECK);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(ControlOutfitPresets(PRESET_IS_AVAILABLE + n), 0) << n;
  OwnPreset(8);  // head 1 and part 0 of every other row, no clothes
  ControlOutfitPresets(PRESET_CHECK);
  EXPECT_EQ(ControlOutfitPresets(PRESET_IS_AVAILABLE + 8), 1);
  EXPECT_EQ(ControlOutfitPresets(PRESET_IS_AVAILABLE), 0);
  OwnPreset(0);
  // Item 111 closes the clothing list of look 0, so the check has to read the list to its end.
  gCustomizeTables[SHOP_CLOTHES][111] = 0;  // one clothing item short
  ControlOutfitPresets(PRESET_CHECK);
  EXPECT_EQ(ControlOutfitPresets(PRESET_IS_AVAILABLE), 0);
  gCustomizeTables[SHOP_CLOTHES][111] = 1;
  ControlOutfitPresets(PRESET_CHECK);
  EXPECT_EQ(ControlOutfitPresets(PRESET_IS_AVAILABLE), 1);
  EXPECT_EQ(ControlOutfitPresets(PRESET_IS_AVAILABLE + 10, 0), 0);  // the bare look has no flag
  EXPECT_EQ(ControlOutfitPresets(-7, 0), 0);  // no such command
}

TEST_F(OutfitPresetsTest, TriedOnAndRestored) {
  // These are the very pieces of look 9, so putting it on changes only the clothes; the bare look
  // later moves the selections.
  gSelHead = 2, gSelTorso = 1, gSelArm = 1, gSelLeg = 3, gSelHat = 9, gSelGlasses = 4, gSelShoes = 3;
  gSelHeldItem = 2;
  int* clothes = gCustomizeTables[SHOP_CLOTHES];
  clothes[3] = 2, clothes[5] = 1, clothes[7] = 0;
  // The snapshot is needed because putting on a look turns worn cells into owned ones, after which
  // the table no longer tells what was worn.
  ControlOutfitPresets(PRESET_KEEP);
  ControlOutfitPresets(PRESET_PUT_ON, 9);
  EXPECT_EQ(gSelHead, 2);
  EXPECT_EQ(gSelHat, 9);
  EXPECT_EQ(gSelHeldItem, 2);
  EXPECT_EQ(clothes[3], 1);   // owned, taken off
  EXPECT_EQ(clothes[5], 1);
  EXPECT_EQ(clothes[7], 2);   // worn although not owned: only tried on
  EXPECT_EQ(clothes[124], 2); // listed twice, simply worn
  ControlOutfitPresets(PRESET_PUT_ON, 10);
  for (int k : {3, 5, 7, 124}) EXPECT_LE(clothes[k], 1) << k;  // the bare look takes every piece off
  EXPECT_EQ(gSelHead, 0);
  // Numbers outside 0 to 10 leave the selection as the bare look set it.
  ControlOutfitPresets(PRESET_PUT_ON, 11);  // no such preset
  ControlOutfitPresets(PRESET_PUT_ON, -1);
  EXPECT_EQ(gSelHead, 0);
  // Goes back to the state at PRESET_KEEP, past both looks tried on since: item 7 went from 0 to 2
  // and ends at 0 again, so trying on grants no ownership.
  ControlOutfitPresets(PRESET_RESTORE);
  EXPECT_EQ(gSelHead, 2);
  EXPECT_EQ(gSelLeg, 3);
  EXPECT_EQ(gSelShoes, 3);
  EXPECT_EQ(clothes[3], 2);
  EXPECT_EQ(clothes[5], 1);
  EXPECT_EQ(clothes[7], 0);
  EXPECT_EQ(clothes[124], 0);
}

}  // namespace
