// Records through the whole program: a stage left by the exit gate after one
// lap pays its award and enters the high scores with the date the run was
// given; after the quit menu's save a new run lists the record on the records
// page. Each run is a fresh process in a scratch folder linking the data tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/temp_dir.h"
#include "common/scratch_tree.h"

namespace {

struct GameRun {
  int exitCode = -1;
  std::string out, err;
};

GameRun RunGame(const std::string& dir, const std::string& script, const std::string& extra) {
  TempDir logs;
  {
    std::ofstream(logs / "input.txt") << script;
  }
  const std::string cmd = std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless --dir " + dir + " --input " +
                          (logs / "input.txt") + " --state " + extra + " >" + (logs / "out") + " 2>" + (logs / "err");
  const int status = std::system(cmd.c_str());
  GameRun r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ScratchTree::ReadFile(logs / "out");
  r.err = ScratchTree::ReadFile(logs / "err");
  return r;
}

std::string Click(int tick, int x, int y) {
  return std::to_string(tick) + " mouse " + std::to_string(x) + " " + std::to_string(y) + " down\n" +
         std::to_string(tick + 1) + " mouse " + std::to_string(x) + " " + std::to_string(y) + " up\n";
}
std::string ClickTitle(int tick, int k) { return Click(tick, 660 + 150 * (k % 4) + 75, 690 + 90 * (k / 4) + 45); }
std::string ClickQuit(int tick, int k) { return Click(tick, 735 + 150 * k + 75, 727 + 45); }
std::string Line(int tick, const std::string& what) { return std::to_string(tick) + " " + what + "\n"; }

// The number after "name": in the state, or -1.
long Field(const std::string& out, const std::string& name) {
  const std::size_t at = out.find("\"" + name + "\": ");
  if (at == std::string::npos) return -1;
  return std::strtol(out.c_str() + at + name.size() + 4, nullptr, 10);
}

class RecordsRun : public testing::Test {
 protected:
  ScratchTree tree;
  void SetUp() override {
    if (!std::filesystem::exists(std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless")) GTEST_SKIP();
    tree.LinkData();
  }
};

TEST_F(RecordsRun, AStageLeftByTheGatePaysItsAwardAndTheSavedRecordIsListedAfterARestart) {
  // A first save, then a table of zero scores, so that the few points of one
  // lap take first place.
  GameRun first = RunGame(tree.path(), ClickTitle(100, 7) + ClickQuit(140, 0), "--ticks 200");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string save = tree.path() + "/save/save_rv8.dat";
  {
    std::fstream f(save, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f.good());
    for (int i = 0; i < 10; ++i) {
      f.seekp(112 + 40 * i);
      const char zero[4] = {0, 0, 0, 0};
      f.write(zero, 4);
    }
  }

  // Start, run right once around the world (a lap and its HAMSTER bonus),
  // stop on the gate and hold Down: the results. Leave them, then save.
  std::string script = Click(100, 735, 736);
  script += Line(250, "key RIGHT down") + Line(2100, "key RIGHT up");
  script += Line(2200, "key DOWN down") + Line(2600, "key DOWN up");
  script += Line(2750, "key space down") + Line(2751, "key space up");
  script += ClickTitle(2820, 7) + ClickQuit(2870, 0);
  // No enemies: the lap and the wait at the gate must not be cut short by bites.
  GameRun play = RunGame(tree.path(), script, "--ticks 2900 --seed 7 --date 2026-12-14 --no-enemies");
  ASSERT_EQ(play.exitCode, 0) << play.err;
  EXPECT_EQ(Field(play.out, "gSceneNo"), 99) << play.out;
  const long award = Field(play.out, "gTallyAward");
  EXPECT_GE(award, 10) << "ten for the lap: " << play.out;
  // The bank had 500; first place also unlocks an achievement worth 500.
  EXPECT_EQ(Field(play.out, "gMoney"), 500 + award + 500) << play.out;
  const std::size_t at = play.out.find("\"highScores\": [[");
  ASSERT_NE(at, std::string::npos) << play.out;
  const std::string firstRecord = play.out.substr(at + 16, play.out.find(']', at + 16) - at - 16);
  EXPECT_NE(firstRecord.find(", 2026, 12, 14"), std::string::npos) << firstRecord;
  EXPECT_GT(std::strtol(firstRecord.c_str(), nullptr, 10), 0) << firstRecord;

  // A new run reads the save: the records page lists the record.
  const std::string shot = std::string(GORUMTALVI_BUILD) + "/records_page.png";
  GameRun again = RunGame(tree.path(), ClickTitle(100, 5), "--ticks 200 --shot 190=" + shot);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(Field(again.out, "gSceneNo"), 6) << again.out;
  EXPECT_NE(again.out.find("\"highScores\": [[" + firstRecord + "]"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("\"achievements\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,"), std::string::npos)
      << "first place is kept: " << again.out;
}

}  // namespace
