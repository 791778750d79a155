// Tutorial card 14, the practice fight: the troublemaker comes from one side
// of the practice street, a person fights it as the card says and eats the
// food it drops, which turns the card. Played from where the stored lesson
// brings the game to the card, with the game's dice deciding the side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "frame/tutorial_person.h"

namespace {

using namespace tutorial_person;

constexpr long kFightFrom = 2479;  // the stored lesson's own input for card 14 starts here
constexpr long kFightWithin = 3000;

// Card 14 as its words say: "Here comes one! If it is behind you, turn: hold
// Kick and tap the arrow away from where you face twice. When it is close, tap
// Kick, one kick at a time. Once it is down, slide forward at once (tap ↓ twice
// and keep it held) to eat the food it drops by the fence; missed it? Find the
// food and slide into it." The person watches the diamond (the troublemaker's
// way and distance), glancing every few kicks; the first slide goes without
// seeing the food (it lies low by the fence), a later one toward it.
void FightThePracticeTroublemaker(Keys& k, const Look& look) {
  constexpr int kDiamondShows = 7400;  // px: the diamond is on the screen within this
  constexpr int kClose = 500, kTurnBeyond = 120, kSlideReach = 450;
  k.Wait(Look::kReading);
  bool slidAtOnce = false;
  for (int glance = 0; glance < 90; ++glance) {
    const std::string state = look.StateNow(k);
    if (Look::Field(state, "gTutorialStep") != 14 || Look::Field(state, "gSceneNo") != 15) return;
    const int facing = Look::Field(state, "facing");
    const int enemyDx = Look::PairField(state, "nearestEnemy", 0), enemies = Look::PairField(state, "nearestEnemy", 1);
    const int foodDx = Look::PairField(state, "nearestFood", 0), foods = Look::PairField(state, "nearestFood", 1);
    if (foods == 0) slidAtOnce = false;
    if (foods > 0 && !slidAtOnce) {
      slidAtOnce = true;
      k.Tap("DOWN").Hold("DOWN", 45);
    } else if (foods > 0) {
      if (foodDx * facing < 0 || foodDx * facing > kSlideReach) {
        look.WalkAsTheScreenShows(k, [](const std::string& now, int*) -> const char* {
          if (Look::PairField(now, "nearestFood", 1) == 0) return nullptr;
          return Look::StepToward(Look::PairField(now, "nearestFood", 0), Look::Field(now, "facing"), 60, 350);
        });
      }
      k.Tap("DOWN").Hold("DOWN", 45);
    } else if (enemies == 0 || std::abs(enemyDx) > kDiamondShows) {
      k.Wait(2 * Look::kWatch);
    } else if (enemyDx * facing < 0 && std::abs(enemyDx) > kTurnBeyond) {
      const char* away = facing > 0 ? "LEFT" : "RIGHT";
      k.HoldUntilTheCardTurns("G").Tap(away).Tap(away).Wait(30).LetGo("G");
    } else if (std::abs(enemyDx) < kClose) {
      for (int kick = 0; kick < 3; ++kick) k.Tap("G").Wait(20);
    } else {
      k.Wait(2 * Look::kWatch);
    }
  }
}

struct FightCase {
  const char* side;
  int seed;  // the game's dice: where the practice troublemaker comes from
  Pace pace;
};
void PrintTo(const FightCase& c, std::ostream* os) { *os << "from " << c.side << " at the " << c.pace.name << " pace"; }

std::vector<FightCase> FightCases() {
  std::vector<FightCase> all;
  for (const auto& [side, seed] : {std::pair{"in front", 1}, std::pair{"behind", 19}})
    for (const Pace& p : {kQuick, kSlow}) all.push_back({side, seed, p});
  return all;
}

class TutorialFight : public testing::TestWithParam<FightCase> {};

// The fight as the card says: the next card comes up, with life left, still
// on the practice street.
TEST_P(TutorialFight, TheCardsWordsWinThePracticeFight) {
  const FightCase& c = GetParam();
  RunnerScratch scratch;
  const Look look(scratch, kFightFrom, c.seed);
  const long end = kFightFrom + kFightWithin;
  Keys keys(kFightFrom, end, c.pace);
  FightThePracticeTroublemaker(keys, look);
  const std::string script = scratch / "fight.txt";
  std::ofstream(script) << LessonBefore(kFightFrom) << keys.script();
  const RunnerResult r = scratch.Run("--ticks " + std::to_string(end) + " --seed " + std::to_string(c.seed) +
                                     " --input " + script + " --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
  EXPECT_EQ(Look::Field(r.out, "gSceneNo"), 15) << "the practice street was left\n" << keys.script();
  EXPECT_GT(Look::Field(r.out, "playerHp"), 0);
  EXPECT_GE(StepAt(steps, end - 1), 15) << "card 15 never came up\n" << keys.script();
}

INSTANTIATE_TEST_SUITE_P(PracticeFight, TutorialFight, testing::ValuesIn(FightCases()),
                         [](const testing::TestParamInfo<FightCase>& info) {
                           return std::string(info.param.seed == 1 ? "InFront" : "Behind") + info.param.pace.name;
                         });

}  // namespace
