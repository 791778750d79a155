// Tutorial card 14, the practice fight: the troublemaker comes from one side
// of the practice street, a person fights it as the cards say and eats the
// food it drops, which turns the card. Played from where the stored lesson
// brings the game to the card, with the game's dice deciding the side, by a
// person who reads the card first and then acts on what the screen shows (the
// troublemaker and the food where they show, the white diamond that shows the
// troublemaker's way, a reaction time after each look).
//
// The study (left out of the usual run: `--gtest_also_run_disabled_tests
// --gtest_filter='*TutorialFightStudy*'`) plays every way the moves give to
// knock the troublemaker down and eat the food, over many seeds at both
// paces, and prints a line per row: what the cards teach is the way that wins.
#include <gtest/gtest.h>

#include <cstdio>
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

// What a person sees, from the runner's report: the card, the figure's way,
// the troublemaker and the food where the screen shows them, their diamonds,
// and the keys of the right answer of a question on the screen.
struct Sight {
  int step, scene, facing;
  int enemySeen, enemyDx, enemyMarker, enemyMarkerDx;
  int foodSeen, foodDx, foodMarker, foodMarkerDx;
  std::string answerKeys;
};
Sight Read(const std::string& state) {
  auto body = [&](const char* name, int i) { return Look::PairField(state, name, i); };
  Sight s{Look::Field(state, "gTutorialStep"), Look::Field(state, "gSceneNo"), Look::Field(state, "facing"),
          body("seenEnemy", 0), body("seenEnemy", 1), body("seenEnemy", 2), body("seenEnemy", 3),
          body("seenFood", 0), body("seenFood", 1), body("seenFood", 2), body("seenFood", 3),
          Look::TextField(state, "rightAnswerKeys")};
  return s;
}

// The ways to knock the troublemaker down (kicks when it is close, low
// sliding kicks, dash kicks from afar with kicks close up or dash kicks from
// any distance, the held item, throws from right answers), and to eat the
// food it drops (a slide from up to a few steps before it or from right
// beside it, or walking onto it and crouching).
enum class Attack { kKicks, kLowSlidingKicks, kDashKicks, kDashKicksOnly, kHeldItem, kThrows };
enum class Eat { kSlide, kSlideFromNear, kWalkOnAndCrouch };
struct Way {
  const char* name;
  Attack attack;
  Eat eat;
};
// What cards 12-14 teach: turn to face it (hold Kick, tap the arrow away
// twice), dash kick it (tap the arrow twice and keep it held, then Kick twice
// as fast as you can), then walk up to the food and slide into it.
constexpr Way kTheCardsWay{"DashKicksEvenCloseThenSlide", Attack::kDashKicksOnly, Eat::kSlide};
const Way kWays[] = {
    kTheCardsWay,
    {"KicksThenSlide", Attack::kKicks, Eat::kSlide},
    {"KicksThenSlideFromNear", Attack::kKicks, Eat::kSlideFromNear},
    {"KicksThenCrouch", Attack::kKicks, Eat::kWalkOnAndCrouch},
    {"LowSlidingKicksThenSlide", Attack::kLowSlidingKicks, Eat::kSlide},
    {"DashKicksThenSlide", Attack::kDashKicks, Eat::kSlide},
    {"DashKicksThenSlideFromNear", Attack::kDashKicks, Eat::kSlideFromNear},
    {"HeldItemThenSlide", Attack::kHeldItem, Eat::kSlide},
    {"ThrowsThenSlide", Attack::kThrows, Eat::kSlide},
};

constexpr int kTurnBeyond = 60;  // px behind the face: the figure must turn
constexpr int kKickReach = 260, kLowKickReach = 300, kDashFrom = 250, kDashTo = 900, kItemReach = 900;
constexpr int kSlideReach = 450, kNearSlideReach = 220, kOnIt = 50;

const char* Toward(int dx) { return dx > 0 ? "RIGHT" : "LEFT"; }

// "Turn: hold Kick a moment, then, still holding it, tap the arrow away from
// where you face twice." (Tapped at once after Kick, the quick end of a
// person's pace, the taps can come while the kick takes them for its own.)
void Turn(Keys& k, int facing) {
  const char* away = facing > 0 ? "LEFT" : "RIGHT";
  k.HoldUntilTheCardTurns("G").Wait(kHold - k.pace().tap).Tap(away).Tap(away).Wait(Look::kGlance).LetGo("G");
}

// Walks toward the food as the screen shows it (its body, or else its
// diamond) until it lies between `low` and `high` px before the face, or
// within `kOnIt` px of the figure when `onIt`.
void WalkToTheFood(Keys& k, const Look& look, int low, int high, bool onIt) {
  look.WalkAsTheScreenShows(k, [&](const std::string& now, int*) -> const char* {
    const Sight s = Read(now);
    if (s.step != 14) return nullptr;
    const int dx = Look::Anticipated(now, s.foodDx);
    if (s.foodSeen && onIt) return std::abs(dx) < kOnIt ? nullptr : Toward(dx);
    if (s.foodSeen) return Look::StepToward(dx, s.facing, low, high);
    if (s.foodMarker) return Toward(s.foodMarkerDx);
    return nullptr;
  });
}

// The fight as a person plays one way of it: reads the card, then looks,
// acts on what shows, and looks again, until the card turns.
// `side` notes where the troublemaker came from at the first look (1 in
// front, -1 behind), for the study's table.
void Fight(Keys& k, const Look& look, const Way& way, long end, int* side) {
  k.Wait(ReadingTicks(14));
  while (k.now() < end - 60) {
    const std::string state = look.StateNow(k);
    const Sight s = Read(state);
    if (*side == 0 && Look::PairField(state, "nearestEnemy", 1) > 0)
      *side = Look::PairField(state, "nearestEnemy", 0) * s.facing > 0 ? 1 : -1;
    if (s.step != 14 || s.scene != 15) return;
    if (s.foodSeen || (s.foodMarker && !s.enemySeen)) {
      // The food: slide into it (tap ↓ twice and keep it held), or walk onto it and hold ↓.
      const int ahead = s.foodDx * s.facing;
      if (way.eat == Eat::kWalkOnAndCrouch) {
        WalkToTheFood(k, look, 0, 0, true);
        k.Hold("DOWN");
      } else {
        const int reach = way.eat == Eat::kSlide ? kSlideReach : kNearSlideReach;
        if (!s.foodSeen || ahead < 0 || ahead > reach) WalkToTheFood(k, look, 40, reach - 80, false);
        k.Tap("DOWN").Hold("DOWN", kHold + 14);
      }
      continue;
    }
    if (way.attack == Attack::kThrows) {
      // Answer what the screen asks, facing the troublemaker: the right answer throws at it.
      if (s.enemySeen && s.enemyDx * s.facing < -kTurnBeyond) Turn(k, s.facing);
      else if (!s.answerKeys.empty())
        for (char key : s.answerKeys) k.Tap(std::string(1, key).c_str());
      else k.Wait(Look::kGlance);
      continue;
    }
    if (!s.enemySeen) {
      // Out of sight: the diamond shows its way; face it and let it come.
      if (s.enemyMarker && s.enemyMarkerDx * s.facing < 0) Turn(k, s.facing);
      else k.Wait(Look::kWatch);
      continue;
    }
    const int ahead = s.enemyDx * s.facing;
    if (ahead < -kTurnBeyond) {
      Turn(k, s.facing);
      continue;
    }
    switch (way.attack) {
      case Attack::kKicks:
        if (ahead < kKickReach) k.Tap("G");
        else k.Wait(Look::kGlance);
        break;
      case Attack::kLowSlidingKicks:
        if (ahead < kLowKickReach) k.Together("G", "DOWN");
        else k.Wait(Look::kGlance);
        break;
      case Attack::kDashKicks:
      case Attack::kDashKicksOnly:
        if ((ahead > kDashFrom || way.attack == Attack::kDashKicksOnly) && ahead < kDashTo) {
          const char* arrow = Toward(s.enemyDx);
          k.Tap(arrow).HoldUntilTheCardTurns(arrow).TwiceAsFastAsYouCan("G").Wait(Look::kGlance).LetGo(arrow);
        } else if (ahead <= kDashFrom) {
          k.Tap("G");
        } else {
          k.Wait(Look::kGlance);
        }
        break;
      case Attack::kHeldItem:
        if (ahead < kItemReach) k.Tap("space").Hold("space");
        else k.Wait(Look::kGlance);
        break;
      case Attack::kThrows: break;
    }
  }
}

struct Outcome {
  bool won;
  int hp;
  double seconds;  // from card 14 coming up to card 15, -1 when it never came
  int side;        // where the troublemaker came from: 1 in front, -1 behind, 0 unknown
};

Outcome PlayTheFight(const Way& way, int seed, const Pace& pace, std::string* script) {
  RunnerScratch scratch;
  const Look look(scratch, kFightFrom, seed);
  const long end = kFightFrom + kFightWithin;
  Keys keys(kFightFrom, end, pace);
  Outcome o{};
  Fight(keys, look, way, end, &o.side);
  *script = scratch / "fight.txt";
  std::ofstream(*script) << LessonBefore(kFightFrom) << keys.script();
  const RunnerResult r = scratch.Run("--ticks " + std::to_string(end) + " --seed " + std::to_string(seed) +
                                     " --input " + *script + " --state");
  *script = keys.script();
  const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
  long from = -1, to = -1;
  for (const TickPair& s : steps) {
    if (s.value == 14 && from < 0) from = s.tick;
    if (s.value == 15 && to < 0) to = s.tick;
  }
  o.hp = Look::Field(r.out, "playerHp");
  o.won = r.exitCode == 0 && Look::Field(r.out, "gSceneNo") == 15 && o.hp > 0 && StepAt(steps, end - 1) >= 15;
  o.seconds = from >= 0 && to > from ? (to - from) * 0.016 : -1;
  return o;
}

// ---- the card's words, played ----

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

// The fight as the cards say (card 12 and 13 read before, card 14 read as it
// comes up): the next card comes up, with life left, still on the practice street.
TEST_P(TutorialFight, TheCardsWordsWinThePracticeFight) {
  const FightCase& c = GetParam();
  std::string script;
  const Outcome o = PlayTheFight(kTheCardsWay, c.seed, c.pace, &script);
  EXPECT_TRUE(o.won) << "life " << o.hp << "; card 15 at " << o.seconds << " s\n" << script;
}

INSTANTIATE_TEST_SUITE_P(PracticeFight, TutorialFight, testing::ValuesIn(FightCases()),
                         [](const testing::TestParamInfo<FightCase>& info) {
                           return std::string(info.param.seed == 1 ? "InFront" : "Behind") + info.param.pace.name;
                         });

// ---- the study of the ways ----

struct StudyCase {
  Way way;
  int seed;
  Pace pace;
};
void PrintTo(const StudyCase& c, std::ostream* os) { *os << c.way.name << " seed " << c.seed << " " << c.pace.name; }

// The seeds with which the stored lesson reaches card 14 at its own tick (the
// quiz questions of the cards before come from the dice too, and the lesson's
// answers fit these); the troublemaker's side and timing vary with them.
constexpr int kStudySeeds[] = {1,   9,   19,  24,  37,  48,  59,  63,  69,  72,  75,  103,
                               104, 114, 119, 126, 130, 142, 147, 152, 162, 164, 171, 173};

std::vector<StudyCase> StudyCases() {
  std::vector<StudyCase> all;
  for (const Way& w : kWays)
    for (int seed : kStudySeeds)
      for (const Pace& p : {kQuick, kSlow}) all.push_back({w, seed, p});
  return all;
}

class TutorialFightStudy : public testing::TestWithParam<StudyCase> {};

// One row of the table: way, seed, pace, side, won, life left, seconds to card 15.
TEST_P(TutorialFightStudy, OneWayOneSeed) {
  const StudyCase& c = GetParam();
  std::string script;
  const Outcome o = PlayTheFight(c.way, c.seed, c.pace, &script);
  // The row's keys, for pictures of it: GORUMTALVI_FIGHT_SCRIPTS names a folder for them.
  if (const char* folder = std::getenv("GORUMTALVI_FIGHT_SCRIPTS")) {
    std::ofstream(std::string(folder) + "/" + c.way.name + "_" + std::to_string(c.seed) + c.pace.name + ".txt")
        << LessonBefore(kFightFrom) << script;
  }
  std::printf("FIGHT-ROW %s %d %s %s %d %d %.1f\n", c.way.name, c.seed, c.pace.name,
              o.side > 0 ? "front" : o.side < 0 ? "behind" : "-", o.won ? 1 : 0, o.hp, o.seconds);
  std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Study, TutorialFightStudy, testing::ValuesIn(StudyCases()),
                         [](const testing::TestParamInfo<StudyCase>& info) {
                           return std::string(info.param.way.name) + "Seed" + std::to_string(info.param.seed) +
                                  info.param.pace.name;
                         });

}  // namespace
