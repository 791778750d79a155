// The held items in a real stage, run by the headless runner from a save that
// wears each of them: the triple gun's bullets in threes, the sword's one tip
// sensor and its charged slash after a right answer, the laser's segments
// every 4 ticks and its back-hand blast of four dolls, and a special gun's
// charged swing with light and heavy boxes. Objects are counted by the
// runner's census of spawns by kind and sub-kind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/save_game.h"
#include "player/loadout.h"
#include "player/part_catalog.h"
#include "common/runner_process.h"
#include "common/scratch_fixtures.h"
#include "common/scratch_tree.h"

namespace {

namespace fs = std::filesystem;

// One census row of the runner's "objectSpawnCensus": kind, sub-kind, count,
// distinct ticks, first and last tick.
struct SpawnRow {
  int kind = 0, subKind = 0, count = 0, ticks = 0;
  long first = -1, last = -1;
};

class HeldItemRunner : public ::testing::Test {
 protected:
  void SetUp() override { scratch_.LinkData(); }

  // A save whose held item is the catalog's item of kind (item k has kind k).
  void Wear(int kind) {
    SetDefaultGameData();
    gCustomizeTables[SHOP_HELD_ITEM][kind] = 2;
    gSelHeldItem = kind;
    fs::create_directories(scratch_.path() + "/save");
    ASSERT_TRUE(SaveGameDataTo((scratch_.path() + "/save/save_rv8.dat").c_str()));
    SetDefaultGameData();
  }
  // Starts a game from the title, then the given script lines; runs ticks passes.
  RunnerResult Run(const std::string& lines, long ticks, const std::string& extra = "") {
    const std::string script = scratch_.path() + "/script.txt";
    std::ofstream(script) << "100 mouse 735 736 move\n101 mouse 735 736 down\n102 mouse 735 736 up\n" << lines;
    return RunRunner("--dir " + scratch_.path() + " --input " + script + " --seed 7 --ticks " +
                     std::to_string(ticks) + " --state " + extra);
  }
  // Where a picture of the run is kept for looking at.
  static std::string Shot(const char* name) {
    const std::string dir = std::string(GORUMTALVI_BUILD) + "/held_items";
    fs::create_directories(dir);
    const std::string path = dir + "/" + name + ".png";
    fs::remove(path);
    return path;
  }
  static int Field(const std::string& out, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const size_t at = out.find(key);
    if (at == std::string::npos) return -99999;
    return std::atoi(out.c_str() + at + key.size());
  }
  static std::vector<SpawnRow> Spawns(const std::string& out) {
    std::vector<SpawnRow> rows;
    const std::string key = "\"objectSpawnCensus\": [";
    size_t at = out.find(key);
    if (at == std::string::npos) return rows;
    at += key.size();
    while (at < out.size() && out[at] == '[') {
      SpawnRow r;
      if (std::sscanf(out.c_str() + at, "[%d, %d, %d, %d, %ld, %ld]", &r.kind, &r.subKind, &r.count, &r.ticks,
                      &r.first, &r.last) != 6)
        break;
      rows.push_back(r);
      at = out.find(']', at) + 1;
      while (at < out.size() && (out[at] == ',' || out[at] == ' ')) ++at;
    }
    return rows;
  }
  static SpawnRow Row(const std::string& out, int kind, int subKind) {
    for (const SpawnRow& r : Spawns(out)) {
      if (r.kind == kind && r.subKind == subKind) return r;
    }
    return {};
  }

  ScratchTree scratch_;
};

// A tick the player of a new game already acts on: a press on it is taken on
// that same tick (the player ignores input for its first 20 ticks of the
// stage and acts from about tick 155; S leaves a few ticks of room).
constexpr long kS = 160;

std::string At(long tick, const char* event) { return std::to_string(tick) + " " + event + "\n"; }

TEST_F(HeldItemRunner, TripleGunFiresItsBulletsInThreesAndIsLoweredAfterTheRelease) {
  Wear(1);
  const std::string shot = Shot("shot");
  RunnerResult r = Run(At(kS, "key space down") + At(kS + 60, "key space up"), kS + 160,
                    "--shot " + std::to_string(kS + 16) + "=" + shot);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const SpawnRow bullets = Row(r.out, 201, 0);
  EXPECT_GE(bullets.ticks, 2) << r.out;
  EXPECT_EQ(bullets.count, 3 * bullets.ticks) << "three bullets on every shot tick";
  EXPECT_GE(bullets.first, kS + 13) << "the first shot comes once the aim phase has lasted 12 ticks";
  EXPECT_LT(bullets.last, kS + 60 + 40);
  EXPECT_EQ(Field(r.out, "playerState"), 0) << "lowered once the gun was closed";
  EXPECT_EQ(Field(r.out, "gAmmoLeft"), 1) << "reloaded after the last shot";
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(HeldItemRunner, SwordHoldsOneSensorAndAChargedRightAnswerGivesTheSlash) {
  Wear(3);
  // Space held: the sword is held out with one tip sensor. Later, with the
  // quiz's answer charge full, A held 30 ticks charges the sword and its
  // release answers right: the slash.
  const long a = 1700;
  const std::string sword = Shot("sword");
  const std::string slash = Shot("slash");
  RunnerResult r = Run(At(kS, "key space down") + At(kS + 240, "key space up") + At(a, "key A down") +
                        At(a + 30, "key A up"),
                    a + 80, "--no-enemies --shot " + std::to_string(kS + 40) + "=" + sword + " --shot " +
                                std::to_string(a + 44) + "=" + slash);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const SpawnRow sensors = Row(r.out, 260, 0);
  EXPECT_EQ(sensors.first, kS + 5 + 8) << "placed at the fifth tick of the first hold: " << r.out;
  // One while space was held, one while A charged the sword, one while the
  // charge runs down after the slash (a charged sword is held out).
  EXPECT_EQ(sensors.count, 3);
  EXPECT_GT(sensors.last, a);
  EXPECT_EQ(Row(r.out, 203, 8).count, 1) << r.out;
  EXPECT_EQ(Row(r.out, 203, 9).count, 4);
  EXPECT_GT(Row(r.out, 203, 8).first, a + 30);
  EXPECT_TRUE(fs::exists(sword));
  EXPECT_TRUE(fs::exists(slash));
}

TEST_F(HeldItemRunner, LaserBeamsASegmentEveryFourTicks) {
  Wear(4);
  const std::string beam = Shot("beam");
  RunnerResult r = Run(At(kS, "key space down"), kS + 150, "--shot " + std::to_string(kS + 90) + "=" + beam);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const SpawnRow segments = Row(r.out, 202, 0);
  EXPECT_GE(segments.count, 20) << r.out;
  EXPECT_EQ(segments.count, segments.ticks);
  EXPECT_EQ(segments.last - segments.first, 4 * (segments.count - 1)) << "one every 4 ticks";
  EXPECT_EQ(Field(r.out, "playerState"), 11);
  EXPECT_LT(Field(r.out, "gAmmoLeft"), 175) << "the beam drains the energy";
  EXPECT_TRUE(fs::exists(beam));
}

TEST_F(HeldItemRunner, LaserRightAnswerThrowsFourDollsFromTheBackHand) {
  Wear(4);
  // The answer charge fills at rate 10 while the laser is used: about 560
  // ticks after the first question.
  const long a = 1900;
  const std::string blast = Shot("blast");
  RunnerResult r = Run(At(kS, "key space down") + At(a, "key A down") + At(a + 2, "key A up"), a + 60,
                    "--no-enemies --shot " + std::to_string(a + 26) + "=" + blast);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const SpawnRow dolls = Row(r.out, 300, 0);
  EXPECT_EQ(dolls.count, 4) << r.out;
  EXPECT_EQ(dolls.last - dolls.first, 9) << "3 ticks apart";
  EXPECT_GT(dolls.first, a);
  EXPECT_EQ(Field(r.out, "playerState"), 11);
  EXPECT_TRUE(fs::exists(blast));
}

TEST_F(HeldItemRunner, SpecialGunSwingsLightAfterAShortChargeAndHeavyAfterALongOne) {
  Wear(7);
  // A short press (released at 15) swings at charge tick 19 with light
  // boxes; after the move, a press held 40 ticks swings with heavy ones.
  const long second = kS + 80;
  const std::string swing = Shot("swing");
  RunnerResult r = Run(At(kS, "key space down") + At(kS + 15, "key space up") + At(second, "key space down") +
                        At(second + 40, "key space up"),
                    second + 100, "--shot " + std::to_string(kS + 22) + "=" + swing);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const SpawnRow light = Row(r.out, 203, 11);
  const SpawnRow heavy = Row(r.out, 203, 12);
  EXPECT_EQ(light.count, 2) << r.out;
  EXPECT_EQ(light.first, kS + 19 + 2) << "the swing starts at charge tick 19; its boxes at swing ticks 2 and 3";
  EXPECT_EQ(light.last, light.first + 1);
  EXPECT_EQ(heavy.count, 2);
  // Button 6 reads as held for one tick after its release.
  EXPECT_EQ(heavy.first, second + 40 + 1 + 2);
  EXPECT_EQ(Field(r.out, "playerState"), 0);
  EXPECT_TRUE(fs::exists(swing));
}

}  // namespace
