// The loadout: the parts and items the player wears and owns, and the numbers
// a stage starts with that follow from them.
#include "player/loadout.h"

#include <algorithm>

#include "core/records_state.h"
#include "core/settings.h"
#include "player/part_catalog.h"
#include "player/player_motion.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_state.h"

int gSelHead = 1, gSelTorso = 3, gSelArm = 7, gSelLeg = 7, gSelHeldItem = 0, gSelHat = 6, gSelGlasses = 3,
    gSelShoes = 15;
int gCustomizeTables[kCustomizeTableCount][kCustomizeTableLen] = {};
int gHealReserveMax = 150;
int gStartGauge = 0;
int gScorePenaltyPct = 0;

namespace {

constexpr int kAchievementStrongBody = 15;
constexpr int kAchievementCollector = 20;
constexpr int kHiddenModeStat = 800;

bool ShopItemWorn(int item) { return gCustomizeTables[SHOP_ITEMS][item] == 2; }
int& HeldState(int item) { return gCustomizeTables[SHOP_HELD_ITEM][item]; }
// Clamping the catalog count to 0..200 keeps the loops over held items inside their table, which
// has 1010 entries.
int HeldCount() { return std::clamp(gPartCountHeldItem, 0, kPartsPerCategory); }

}  // namespace

void ComputeLoadoutStats() {
  int maxHp = 150, healCap = 150, gauge = 0;
  const int questions = SumEnabledQuestionCounts(gQuiz);
  // The easier the quiz is set, the more of the score the tally takes.
  const double c = gQuiz.arithmeticOnly ? 1.0 : gQuiz.arithmeticShare * 0.1;
  // Fewer questions cost more, scaled by the share that is not arithmetic; the level then adds its
  // part scaled by the arithmetic share. With 150 questions, a share of 4 and level 4, this gives
  // int(0.6 * 20) = 12, then 12 + 30 * 0.4 = 24.
  int penalty = 0;
  if (questions <= 100) penalty = int((1 - c) * 30);
  else if (questions <= 200) penalty = int((1 - c) * 20);
  else if (questions <= 300) penalty = int((1 - c) * 10);
  switch (gQuiz.arithmeticLevel) {
    case 0: case 5: case 9: penalty = int(penalty + 20 * c); break;
    case 4: penalty = int(penalty + 30 * c); break;
    case 6: case 10: case 12: penalty = int(penalty + 10 * c); break;
    default: break;
  }
  if (gSysCode == kSysCodeA) maxHp = healCap = kHiddenModeStat;
  for (int item = 0; item <= 14; ++item) {
    // Items 13 and 14 trade health for score. Wearing both and nothing else takes the base of 150
    // down to 60 and the penalty to -30, and the check after the loop takes off 10 more. Only the
    // upper end of the penalty is capped, so it can stay negative.
    if (!ShopItemWorn(item)) continue;
    if (item <= 4) maxHp += 30, penalty += 5;
    else if (item <= 9) healCap += 30, penalty += 5;
    else if (item <= 12) gauge += 100, penalty += 5;
    else maxHp -= 45, healCap -= 45, penalty -= 15;
  }
  if (maxHp <= 60 && healCap <= 60) penalty -= 10;
  if (ShopItemWorn(15)) penalty -= 10;

  gPlayer.maxHp = maxHp;
  gHealReserveMax = healCap;
  gStartGauge = gauge;
  gScorePenaltyPct = std::min(penalty, 100);
  if (maxHp >= 250 && healCap >= 250 && gauge >= 300) gAchievements[kAchievementStrongBody] = 1;
}

// A selection that is still worn is kept; otherwise the first worn item replaces it.
int ValidateHeldItem() {
  const int count = HeldCount();
  int firstWorn = -1;
  for (int k = 0; k < count && firstWorn < 0; ++k)
    if (HeldState(k) == 2) firstWorn = k;
  if (firstWorn < 0) {
    HeldState(0) = 2;
    gSelHeldItem = 0;
    return gSelHeldItem;
  }
  bool selectedWorn = gSelHeldItem >= 0 && gSelHeldItem < count && HeldState(gSelHeldItem) == 2;
  if (!selectedWorn) gSelHeldItem = firstWorn;
  return gSelHeldItem;
}

void SelectNextHeldItem() {
  const int count = HeldCount();
  int chosen = 0;
  int k = gSelHeldItem;
  // The walk takes at most count steps, so it ends on the starting item when that is the only one
  // worn. With 5 items, 1 and 3 worn and 3 selected, it visits 4, 0 and 1 and picks 1.
  for (int step = 0; step < count; ++step) {
    k = k + 1 >= count || k + 1 < 0 ? 0 : k + 1;
    if (HeldState(k) == 2) {
      chosen = k;
      break;
    }
  }
  gSelHeldItem = chosen;
  ApplyGunKind(gPlayer);
}

void CheckOwnedItemCount() {
  int owned = 0;
  // Held items and shop items are not counted, and each table counts only its first 100 entries.
  // Owned and worn both count as one.
  for (int table : {SHOP_HEAD, SHOP_TORSO, SHOP_ARM, SHOP_LEG, SHOP_HAT, SHOP_GLASSES, SHOP_SHOES, SHOP_CLOTHES}) {
    for (int k = 0; k < 100; ++k) owned += gCustomizeTables[table][k] > 0;
  }
  if (owned >= 101) gAchievements[kAchievementCollector] = 1;
}
