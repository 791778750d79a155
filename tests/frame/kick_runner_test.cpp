// Button-7 moves played through the whole program: a scripted stage in which
// the player kicks straight, slides low, rises, springs off into the flip and
// throws the two-strike combo, read back from the runner's log of the
// player's state changes and its spawn tallies; and the same double tap with
// a sword worn by the save, which gives the sword strike.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/runner_process.h"
#include "frame/save_game.h"
#include "player/loadout.h"
#include "common/scratch_tree.h"

namespace {

namespace fs = std::filesystem;

// The value text of a top-level field of the runner's report, "" when absent.
std::string Field(const std::string& out, const std::string& name) {
  const std::string key = "  \"" + name + "\": ";
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) {
      std::string value = line.substr(key.size());
      if (!value.empty() && value.back() == ',') value.pop_back();
      return value;
    }
  }
  return "";
}

// The [a, b, ...] groups of a list of lists of ints.
std::vector<std::vector<int>> Groups(const std::string& value) {
  std::vector<std::vector<int>> groups;
  std::vector<int> cur;
  std::string num;
  int depth = 0;
  for (char c : value) {
    if (c == '[') {
      depth += 1;
      if (depth == 2) cur.clear();
    } else if (c == ']' || c == ',') {
      if (!num.empty()) cur.push_back(std::stoi(num));
      num.clear();
      if (c == ']') {
        if (depth == 2) groups.push_back(cur);
        depth -= 1;
      }
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      num += c;
    }
  }
  return groups;
}

int Tally(const std::string& out, const std::string& field, int key) {
  for (const auto& g : Groups(Field(out, field))) {
    if (g.size() == 2 && g[0] == key) return g[1];
  }
  return 0;
}

// Each wanted {state, subState} change appears in the log in this order, at
// or after the tick given.
struct Change {
  int fromTick;
  int state;
  int subState;
};

::testing::AssertionResult LogHasInOrder(const std::string& out, const std::vector<Change>& wanted) {
  const auto log = Groups(Field(out, "playerStateLog"));
  std::size_t at = 0;
  for (const Change& w : wanted) {
    while (at < log.size() && !(log[at].size() == 4 && log[at][0] >= w.fromTick && log[at][1] == w.state &&
                                log[at][3] == w.subState)) {
      at += 1;
    }
    if (at == log.size()) {
      return ::testing::AssertionFailure() << "no change to state " << w.state << " sub-state " << w.subState
                                           << " from tick " << w.fromTick << " in " << Field(out, "playerStateLog");
    }
    at += 1;
  }
  return ::testing::AssertionSuccess();
}

class KickRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { scratch_.LinkData(); }
  std::string Args(int ticks, const std::string& shots = "") const {
    return "--dir " + scratch_.path() + " --input " + GORUMTALVI_FIXTURES "/runner/kick_moves.txt --seed 7 --ticks " +
           std::to_string(ticks) + " --state" + shots;
  }
  ScratchTree scratch_;
};

TEST_F(KickRunnerTest, EveryButton7MoveOfTheScriptRunsItsCourse) {
  const std::string build = GORUMTALVI_BUILD;
  RunnerResult r = RunRunner(Args(560, " --shot 170=" + build + "/kick_straight.png --shot 420=" + build +
                                        "/kick_flip.png --shot 490=" + build + "/kick_combo.png"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The first press acts on the first tick the player takes input.
  const auto log = Groups(Field(r.out, "playerStateLog"));
  ASSERT_FALSE(log.empty()) << r.out;
  EXPECT_EQ(log[0], (std::vector<int>{152, 0, 0, 2}));
  EXPECT_TRUE(LogHasInOrder(r.out, {
                                       // the straight kick: wind-up, kick, recovery, idle
                                       {152, 0, 2}, {160, 0, 3}, {170, 0, 4}, {180, 0, 0},
                                       // Down crouches, G a tick later turns the crouch into the low kick
                                       {232, 1, 0}, {233, 0, 2}, {240, 0, 5}, {250, 0, 6}, {250, 0, 0},
                                       // Up early in the wind-up: the rising kick and its landing
                                       {312, 0, 2}, {318, 0, 7}, {325, 0, 8}, {330, 0, 0},
                                       // Up with Back: the landing shock, then standing again
                                       {392, 0, 2}, {398, 100, 0}, {410, 0, 0},
                                       // the double tap: the kick state out of the kick's start
                                       {472, 0, 2}, {474, 12, 0},
                                   }));
  // The flip turned the player round.
  EXPECT_NE(Field(r.out, "player").find("\"facing\": -1"), std::string::npos) << r.out;
  // Boxes: a knee shove as each standing kick starts, the straight and the
  // rising kick's strikes and the combo's two (sub-kind 0), the slide's (3),
  // the flip's high box (6); the combo dropped the burst gun (204).
  EXPECT_EQ(Tally(r.out, "attackBoxSpawns", 0), 4) << r.out;
  EXPECT_EQ(Tally(r.out, "attackBoxSpawns", 3), 1) << r.out;
  EXPECT_EQ(Tally(r.out, "attackBoxSpawns", 6), 1) << r.out;
  EXPECT_GE(Tally(r.out, "attackBoxSpawns", 4), 3) << r.out;
  EXPECT_EQ(Tally(r.out, "objectSpawns", 204), 1) << r.out;
  EXPECT_EQ(Field(r.out, "heldItemInHand"), "0") << r.out;
  // Nothing stood near the start: no actor was hit.
  EXPECT_EQ(Field(r.out, "actorHits"), "0") << r.out;
}

TEST_F(KickRunnerTest, WithASwordWornTheDoubleTapIsTheSwordStrike) {
  // A save wearing the sword (held item 3).
  SetDefaultGameData();
  gSelHeldItem = 3;
  fs::create_directories(scratch_.path() + "/save");
  ASSERT_TRUE(SaveGameDataTo((scratch_.path() + "/save/save_rv8.dat").c_str()));
  SetDefaultGameData();
  const std::string build = GORUMTALVI_BUILD;
  RunnerResult r = RunRunner(Args(530, " --shot 482=" + build + "/kick_sword.png"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Field(r.out, "gSelHeldItem"), "3") << r.out;
  EXPECT_TRUE(LogHasInOrder(r.out, {{472, 0, 2}, {474, 12, 0}, {480, 0, 0}}));
  // The strike swings two sword boxes; the sword stays in the hand.
  EXPECT_EQ(Tally(r.out, "attackBoxSpawns", 10), 2) << r.out;
  EXPECT_EQ(Field(r.out, "heldItemInHand"), "1") << r.out;
  EXPECT_EQ(Tally(r.out, "objectSpawns", 204), 0) << r.out;
}

}  // namespace
