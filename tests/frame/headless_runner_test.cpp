// The headless runner as a program: the whole loading sequence on the
// generated data tree followed by passes of the title scene, the step code of
// a loading that meets a missing or damaged cached image, a stored input script with its
// expected state, the same state from two runs, a stored tick-by-tick trace
// of a new game, pictures of chosen ticks, and
// clear errors for bad scripts and command lines. Each run is a fresh process
// in a scratch folder that links the generated tree, so nothing is written
// into the tree itself.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "common/png_chunks.h"
#include "common/runner_process.h"
#include "frame/save_game.h"
#include "core/settings.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "common/scratch_fixtures.h"
#include "common/scratch_tree.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == ',' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : Lines(text)) {
    if (l == line) return true;
  }
  return false;
}

// The whole-number value of a top-level --state field, or -1 when it is not printed.
long StateInt(const std::string& text, const std::string& name) {
  const std::string head = "  \"" + name + "\": ";
  for (const std::string& l : Lines(text)) {
    if (l.rfind(head, 0) == 0) return std::strtol(l.c_str() + head.size(), nullptr, 10);
  }
  return -1;
}

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { scratch_.LinkData(); }
  std::string Dir() const { return "--dir " + scratch_.path(); }
  // A real copy of the image-table folder 3000 in the scratch tree, the rest
  // of the table linked to the generated one; gives one of its pictures' paths.
  static std::string CopyCachedImageFolder() {
    const std::string all = "system/plom_img/all";
    std::filesystem::remove("system/plom_img");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img", "all");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, all, "3000");
    std::filesystem::copy(std::string(GORUMTALVI_DATA) + "/" + all + "/3000", all + "/3000",
                          std::filesystem::copy_options::recursive);
    return all + "/3000/1/3.png";
  }
  ScratchTree scratch_;
};

TEST_F(HeadlessRunnerTest, LoadsTheGeneratedTreeAndTicksInTheTitle) {
  RunnerResult r = RunRunner(Dir() + " --ticks 90 --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"ticks\": 90")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"gSceneNo\": 0")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"gAbort\": 0")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"sceneTicks\": 30")) << "the loop starts the title at -60: " << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"gTouchReady\": 1")) << r.out;
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() + "/system/noall.txt"));
}

TEST_F(HeadlessRunnerTest, MissingCachedImageEndsLoadingWithTheStepCode) {
  // A real copy of the image-table folder, without one of its pictures.
  ASSERT_TRUE(std::filesystem::remove(CopyCachedImageFolder()));

  RunnerResult r = RunRunner(Dir() + " --ticks 30 --state");
  EXPECT_EQ(r.exitCode, 1) << "a damaged install is a failed run: " << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"gAbort\": 1")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"ticks\": 0")) << "no pass runs after an aborted loading: " << r.out;
  EXPECT_EQ(ScratchTree::ReadFile("system/noall.txt"), "22\n");
  EXPECT_NE(ScratchTree::ReadFile("system/noone.txt").find("3000"), std::string::npos);
}

// Pictures are decoded when first drawn, but one that cannot be whole is
// found at loading all the same, as a missing one is.
TEST_F(HeadlessRunnerTest, CutOffCachedImageEndsLoadingWithTheStepCode) {
  const std::string cut = CopyCachedImageFolder();
  const std::string bytes = ScratchTree::ReadFile(cut);
  ASSERT_GT(bytes.size(), 100u);
  std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);

  RunnerResult r = RunRunner(Dir() + " --ticks 30 --state");
  EXPECT_EQ(r.exitCode, 1) << "a damaged install is a failed run: " << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"ticks\": 0")) << r.out;
  EXPECT_EQ(ScratchTree::ReadFile("system/noall.txt"), "22\n");
  EXPECT_NE(ScratchTree::ReadFile("system/noone.txt").find("3000"), std::string::npos);
  EXPECT_NE(r.err.find("3000/1/3.png"), std::string::npos) << r.err;
}

TEST_F(HeadlessRunnerTest, MissingScenerySkyEndsLoadingAtTheSceneryStep) {
  // The generated tree without the first forced backdrop's sky.
  const std::string all = "system/plom_img/all";
  std::filesystem::remove("system/plom_img");
  ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img", "all");
  ScratchTree::LinkEntries(GORUMTALVI_DATA, all, "1001");

  RunnerResult r = RunRunner(Dir() + " --ticks 30 --state");
  EXPECT_EQ(r.exitCode, 1) << "a loading abort ends the program with a failure status\n" << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"gAbort\": 1")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"ticks\": 0")) << r.out;
  EXPECT_EQ(ScratchTree::ReadFile("system/noall.txt"), "29\n");
  EXPECT_EQ(ScratchTree::ReadFile("system/noone.txt"), "1001 0 \n");
}

TEST_F(HeadlessRunnerTest, MissingActorPartsEndLoadingAtTheActorArtStep) {
  // The generated tree without the enemies' part pictures.
  const std::string all = "system/plom_img/all";
  std::filesystem::remove("system/plom_img");
  ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img", "all");
  ScratchTree::LinkEntries(GORUMTALVI_DATA, all, "2001");

  RunnerResult r = RunRunner(Dir() + " --ticks 30 --state");
  EXPECT_EQ(r.exitCode, 1) << "a loading abort ends the program with a failure status\n" << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"gAbort\": 1")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"ticks\": 0")) << r.out;
  EXPECT_EQ(ScratchTree::ReadFile("system/noall.txt"), "35\n");
  EXPECT_NE(ScratchTree::ReadFile("system/noone.txt").find("2001"), std::string::npos);
}

// Cached pictures damaged in the ways a disk or a copy damages them stop
// loading at their load, as a missing one does, though their pixels are only
// decoded when first drawn: the step's code in noall.txt, the folder and the
// group in noone.txt, the file named on stderr.
struct DamagedPicture {
  const char* name;
  const char* file;  // under system/plom_img/all
  std::string (*damage)(std::string png);
  const char* stepCode;
  const char* missingLog;
};

// 16 bytes flipped in the middle of the image data; the size is unchanged.
std::string FlipImageData(std::string png) {
  const std::size_t at = pngtest::FindChunk(png, "IDAT");
  if (at == std::string::npos || pngtest::ChunkLength(png, at) < 32) return {};
  const std::size_t mid = at + 8 + pngtest::ChunkLength(png, at) / 2 - 8;
  for (std::size_t i = mid; i < mid + 16; ++i) png[i] = char(png[i] ^ 0xFF);
  return png;
}

// A 69-byte picture, every CRC right, whose header claims 16384 x 16384.
std::string ClaimHugeSize(std::string) {
  return pngtest::kSignature + pngtest::HeaderChunk(16384, 16384) +
         pngtest::Chunk("IDAT", std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01\x00\x00", 12)) +
         pngtest::Chunk("IEND", "");
}

// One bit of the header chunk's CRC changed.
std::string BreakHeaderCrc(std::string png) {
  png[8 + 4 + 4 + 13] = char(png[8 + 4 + 4 + 13] ^ 0x01);
  return png;
}

// The file cut just before its end chunk.
std::string CutBeforeEnd(std::string png) { return png.substr(0, png.size() - 12); }

class DamagedCachedPictureTest : public HeadlessRunnerTest, public ::testing::WithParamInterface<DamagedPicture> {
 protected:
  // The scratch tree with one cached picture replaced by its damaged copy:
  // every folder on its way is made real, everything beside it linked.
  static void DamageCachedPicture(const DamagedPicture& c) {
    std::filesystem::remove("system/plom_img");
    ScratchTree::LinkEntries(GORUMTALVI_DATA, "system/plom_img", "all");
    const std::string rel = c.file;
    std::string dir = "system/plom_img/all";
    for (std::size_t from = 0;;) {
      const std::size_t slash = rel.find('/', from);
      const std::string name = rel.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      ScratchTree::LinkEntries(GORUMTALVI_DATA, dir, name);
      if (slash == std::string::npos) break;
      dir += "/" + name;
      from = slash + 1;
    }
    const std::string path = "system/plom_img/all/" + rel;
    std::filesystem::remove(path);  // made a folder by the walk above
    const std::string damaged = c.damage(ScratchTree::ReadFile(std::string(GORUMTALVI_DATA) + "/" + path));
    ASSERT_FALSE(damaged.empty()) << "the generated picture is too small to damage this way";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
  }
};

TEST_P(DamagedCachedPictureTest, StopsLoadingWithTheStepCodeAndItsFolderAndGroup) {
  const DamagedPicture& c = GetParam();
  DamageCachedPicture(c);
  RunnerResult r = RunRunner(Dir() + " --ticks 30 --state");
  EXPECT_EQ(r.exitCode, 1) << "a damaged install is a failed run: " << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"gAbort\": 1")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"ticks\": 0")) << "no pass runs after an aborted loading: " << r.out;
  EXPECT_EQ(ScratchTree::ReadFile("system/noall.txt"), std::string(c.stepCode) + "\n");
  EXPECT_EQ(ScratchTree::ReadFile("system/noone.txt"), c.missingLog);
  EXPECT_NE(r.err.find(std::string("all/") + c.file), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DamagedCachedPictureTest,
    ::testing::Values(DamagedPicture{"FlippedImageData", "3000/19/48.png", FlipImageData, "22", "3000 19 \n"},
                      DamagedPicture{"HeaderOverTheCap", "3000/19/3.png", ClaimHugeSize, "22", "3000 19 \n"},
                      DamagedPicture{"BadHeaderCrc", "1001/0.png", BreakHeaderCrc, "29", "1001 0 \n"},
                      DamagedPicture{"CutBeforeTheEnd", "2001/10.png", CutBeforeEnd, "35", "2001 10 \n"}),
    [](const ::testing::TestParamInfo<DamagedPicture>& info) { return std::string(info.param.name); });

TEST_F(HeadlessRunnerTest, StoredScriptGivesItsExpectedStateTwice) {
  const std::string fixtures = GORUMTALVI_FIXTURES "/runner/";
  std::string args = Dir() + " --ticks 60 --seed 7 --input " + fixtures + "input_mix.txt --state";
  RunnerResult first = RunRunner(args);
  RunnerResult second = RunRunner(args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out) << "two runs of one script must end in the same state";
  // Later parts of the game add fields; every stored one must still match.
  for (const std::string& line : Lines(ScratchTree::ReadFile(fixtures + "input_mix.state.json"))) {
    EXPECT_TRUE(HasLine(first.out, line)) << "missing or changed: " << line << "\n" << first.out;
  }
}

// The script on standard input ("--input -"), a look at a time: the states
// printed at "state TICK" lines are those of runs of the same script file
// that stop at those ticks, byte for byte, and the game waits between them.
TEST_F(HeadlessRunnerTest, ScriptOnStandardInputGivesTheStatesOfTheFileRuns) {
  const std::string lesson = GORUMTALVI_FIXTURES "/runner/tutorial_lesson.txt";
  const long looks[] = {400, 777, 1200};
  std::string file, piped, want;
  size_t look = 0;
  for (const std::string& line : Lines(ScratchTree::ReadFile(lesson))) {
    if (line.empty() || line[0] == '#') continue;
    const long tick = std::stol(line);
    if (tick >= looks[2]) break;
    for (; look < 3 && tick >= looks[look]; ++look) piped += "state " + std::to_string(looks[look]) + "\n";
    file += line + "\n";
    piped += line + "\n";
  }
  for (; look < 3; ++look) piped += "state " + std::to_string(looks[look]) + "\n";
  const std::string fileScript = scratch_.path() + "/lesson.txt", pipedScript = scratch_.path() + "/piped.txt";
  std::ofstream(fileScript) << file;
  std::ofstream(pipedScript) << piped;
  for (long tick : looks) {
    const RunnerResult r = RunRunner(Dir() + " --ticks " + std::to_string(tick) + " --seed 3 --input " + fileScript + " --state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    want += r.out;
  }
  const RunnerResult r = RunRunner(Dir() + " --ticks 1200 --seed 3 --input - <" + pipedScript);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, want);
}

// A line on standard input that the game can no longer take stops the run
// with the script error's exit code and names the line.
TEST_F(HeadlessRunnerTest, LateLineOnStandardInputStopsTheRun) {
  struct Late {
    const char* lines;
    const char* why;
  } const cases[] = {
      {"state 20\n10 key G down\n", "line 2: tick 10 has passed"},
      {"state 20\nstate 5\n", "line 2: tick 5 has passed"},
      {"state 20\n30 pad 3 down\n", "line 2: pad and stick lines need a script file"},
      {"state\n", "line 1: \"state\" takes one tick"},
  };
  for (const Late& c : cases) {
    const std::string input = scratch_.path() + "/late.txt";
    std::ofstream(input) << c.lines;
    const RunnerResult r = RunRunner(Dir() + " --ticks 60 --input - <" + input);
    EXPECT_EQ(r.exitCode, 2) << c.lines;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
  }
}

TEST_F(HeadlessRunnerTest, ShotWritesThePictureOfItsTick) {
  const std::string shot = scratch_.path() + "/title.png";
  RunnerResult r = RunRunner(Dir() + " --ticks 12 --shot 10=" + shot);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string png = ScratchTree::ReadFile(shot);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
           (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 1920u);
  EXPECT_EQ(be32(20), 1080u);
}

TEST_F(HeadlessRunnerTest, ShotBeyondTheRunIsReported) {
  RunnerResult r = RunRunner(Dir() + " --ticks 3 --shot 10=" + scratch_.path() + "/late.png");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("tick 10"), std::string::npos) << r.err;
}

// The first 3000 ticks of a new game started from the title, traced tick by
// tick: the stored trace was reviewed (the stage starts at tick 179, the
// opening intermission sends its enemies, the first event's swarm runs from
// tick 631 until its crowd thins out at 2602 while the idle player rides out
// its shots and bites, and after the next intermission event 4 begins at
// 2783), and a second run must give the same file. When a change to the game
// is meant to change the run, store the new trace after looking at it:
//   gorumtalvi-headless --dir DATA --ticks 3000 --seed 7 --input new_game.txt --trace new_game.trace.jsonl
TEST_F(HeadlessRunnerTest, NewGameTraceMatchesItsStoredRunTwice) {
  const std::string fixtures = GORUMTALVI_FIXTURES "/runner/";
  const std::string args = Dir() + " --ticks 3000 --seed 7 --input " + fixtures + "new_game.txt --trace ";
  const std::string first = scratch_.path() + "/first.jsonl";
  const std::string second = scratch_.path() + "/second.jsonl";
  RunnerResult a = RunRunner(args + first);
  RunnerResult b = RunRunner(args + second);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  const std::vector<std::string> got = Lines(ScratchTree::ReadFile(first));
  EXPECT_EQ(got, Lines(ScratchTree::ReadFile(second))) << "two runs of one script must trace alike";
  const std::vector<std::string> want = Lines(ScratchTree::ReadFile(fixtures + "new_game.trace.jsonl"));
  ASSERT_EQ(got.size(), 3000u);
  ASSERT_EQ(want.size(), got.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i], want[i]) << "the first tick that differs from the stored trace";
  }
}

// Drawing is only for the eyes: a stage replay drawn every tick plays the same
// game, tick for tick, as one drawn only where it is shot.
TEST_F(HeadlessRunnerTest, DrawingEveryTickChangesNeitherStateNorTrace) {
  const std::string script = std::string(GORUMTALVI_FIXTURES) + "/runner/stage_shooting.txt";
  const std::string args = Dir() + " --input " + script + " --seed 7 --ticks 260 --state --trace ";
  const std::string lean = scratch_.path() + "/lean.jsonl";
  const std::string drawn = scratch_.path() + "/drawn.jsonl";
  // The two runs go side by side: drawing every tick is slow under the sanitizers.
  std::future<RunnerResult> drawnRun = std::async(std::launch::async, [&] { return RunRunner(args + drawn + " --draw-all"); });
  RunnerResult a = RunRunner(args + lean);
  RunnerResult b = drawnRun.get();
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(StateInt(a.out, "gSceneNo"), 10) << "the replay reaches the stage: " << a.out;
  const std::vector<std::string> leanTrace = Lines(ScratchTree::ReadFile(lean));
  const std::vector<std::string> drawnTrace = Lines(ScratchTree::ReadFile(drawn));
  ASSERT_EQ(leanTrace.size(), 260u);
  ASSERT_EQ(drawnTrace.size(), leanTrace.size());
  for (std::size_t i = 0; i < leanTrace.size(); ++i) {
    ASSERT_EQ(leanTrace[i], drawnTrace[i]) << "the first tick where drawing changed the game";
  }
  EXPECT_EQ(Lines(a.out), Lines(b.out));
}

TEST_F(HeadlessRunnerTest, TraceThatCannotBeWrittenIsReportedOnceAndEndsWith3) {
  RunnerResult r = RunRunner(Dir() + " --ticks 200 --trace /dev/full");
  EXPECT_EQ(r.exitCode, 3);
  const std::string message = "cannot write the trace";
  const std::size_t at = r.err.find(message);
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(message, at + 1), std::string::npos) << "reported once\n" << r.err;
}

struct BadScriptCase {
  const char* script;
  int badLine;
};

class BadScriptTest : public HeadlessRunnerTest, public ::testing::WithParamInterface<BadScriptCase> {};

TEST_P(BadScriptTest, MalformedLineIsAnErrorWithItsLineNumber) {
  const BadScriptCase& c = GetParam();
  const std::string path = scratch_.path() + "/bad.txt";
  std::ofstream(path) << c.script;
  RunnerResult r = RunRunner(Dir() + " --ticks 5 --input " + path);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("bad.txt:" + std::to_string(c.badLine) + ":"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(BadScriptCase{"1 key A sideways\n", 1}, BadScriptCase{"# fine\n\n2 key NOSUCHKEY down\n", 3},
                      BadScriptCase{"1 key 300 down\n", 1}, BadScriptCase{"-1 key A down\n", 1},
                      BadScriptCase{"x key A down\n", 1}, BadScriptCase{"1 pad 16 down\n", 1},
                      BadScriptCase{"1 stick 0\n", 1}, BadScriptCase{"1 stick 40000 0\n", 1},
                      BadScriptCase{"1 mouse 10 10 click\n", 1}, BadScriptCase{"1 touch 0 5 5 down\n", 1},
                      BadScriptCase{"1 touch 1 5 5\n", 1}, BadScriptCase{"1 key A down\n2 wiggle\n", 2},
                      BadScriptCase{"1 key A down extra\n", 1}, BadScriptCase{"1 coins\n", 1},
                      BadScriptCase{"1 coins 100000\n", 1}, BadScriptCase{"1 coins -1\n", 1}));

struct BadArgsCase {
  const char* args;
};

class BadArgsTest : public ::testing::TestWithParam<BadArgsCase> {};

TEST_P(BadArgsTest, BadCommandLineExitsWith2) {
  RunnerResult r = RunRunner(GetParam().args);
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_FALSE(r.err.empty());
}

INSTANTIATE_TEST_SUITE_P(Args, BadArgsTest,
                         ::testing::Values(BadArgsCase{""}, BadArgsCase{"--dir /nonexistent/folder --ticks 1"},
                                           BadArgsCase{"--dir . --ticks -4"}, BadArgsCase{"--dir . --ticks"},
                                           BadArgsCase{"--dir . --shot 5"}, BadArgsCase{"--dir . --bogus"},
                                           BadArgsCase{"--dir . --input /nonexistent/script.txt"},
                                           BadArgsCase{"--dir . --trace"},
                                           BadArgsCase{"--dir . --trace /nonexistent/folder/trace.jsonl"}));

TEST_F(HeadlessRunnerTest, WalksFromTheTitleThroughAStageAndItsPauseBackToTheTitle) {
  const std::string script = std::string(GORUMTALVI_FIXTURES) + "/runner/stage_walk.txt";
  const std::string shots = std::string(GORUMTALVI_BUILD) + "/stage_walk";
  std::filesystem::create_directories(shots);
  const char* const names[] = {"countdown", "question", "answered", "pause", "resumed", "pause_quit", "title"};
  const int ticks[] = {150, 1240, 1300, 1450, 1550, 1750, 1850};
  std::string args = Dir() + " --input " + script + " --ticks 1900 --state";
  for (int i = 0; i < 7; ++i) args += " --shot " + std::to_string(ticks[i]) + "=" + shots + "/" + names[i] + ".png";
  RunnerResult r = RunRunner(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"gSceneNo\": 0")) << "back on the title: " << r.out;

  // The pause shows its icon row at the top left; the stage before and after it does not.
  ASSERT_TRUE(StartKitOnce());
  auto resumeIcon = [&](const char* name) {
    const int shot = LoadGraph((shots + "/" + name + ".png").c_str());
    EXPECT_GT(shot, 0) << name;
    int green = 0;
    for (int y = 10; y < 80; y += 2) {
      for (int x = 10; x < 80; x += 2) {
        const unsigned c = GetPixelARGB(shot, x, y);
        const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        green += g > 120 && r < 120 && b < 120;
      }
    }
    DeleteGraph(shot);
    return green > 40;
  };
  EXPECT_TRUE(resumeIcon("pause"));
  EXPECT_FALSE(resumeIcon("answered"));
  EXPECT_FALSE(resumeIcon("resumed"));
  EXPECT_TRUE(resumeIcon("pause_quit"));
}

TEST_F(HeadlessRunnerTest, OutfitScreenOpensFromTheTitleAndUpOffTheTopRowLeaves) {
  const std::string script = std::string(GORUMTALVI_FIXTURES) + "/runner/outfit_walk.txt";
  const std::string shot = std::string(GORUMTALVI_BUILD) + "/outfit_screen.png";
  RunnerResult open = RunRunner(Dir() + " --input " + script + " --ticks 400 --state --shot 390=" + shot);
  ASSERT_EQ(open.exitCode, 0) << open.err;
  EXPECT_TRUE(HasLine(open.out, "  \"gSceneNo\": 5")) << open.out;
  RunnerResult left = RunRunner(Dir() + " --input " + script + " --ticks 620 --state");
  ASSERT_EQ(left.exitCode, 0) << left.err;
  EXPECT_TRUE(HasLine(left.out, "  \"gSceneNo\": 0")) << left.out;
}

TEST_F(HeadlessRunnerTest, HoldingButtonSixInAStageFiresTheHeldGunAndItsHitsShow) {
  const std::string script = std::string(GORUMTALVI_FIXTURES) + "/runner/stage_shooting.txt";
  const std::string shot = std::string(GORUMTALVI_BUILD) + "/stage_shooting.png";
  // The gun is looked at mid-burst, before the first wave's shots and bites
  // reach the player and knock the held item out of its hand.
  RunnerResult firing = RunRunner(Dir() + " --input " + script + " --seed 7 --ticks 760 --state");
  ASSERT_EQ(firing.exitCode, 0) << firing.err;
  EXPECT_EQ(StateInt(firing.out, "gSceneNo"), 10) << firing.out;
  EXPECT_EQ(StateInt(firing.out, "playerState"), 11) << "the held item is in use: " << firing.out;
  EXPECT_EQ(StateInt(firing.out, "heldItemInHand"), 1) << firing.out;
  const long ammo = StateInt(firing.out, "gAmmoLeft");
  EXPECT_TRUE(ammo >= 0 && ammo < 8) << "shots left the magazine: " << firing.out;
  RunnerResult r = RunRunner(Dir() + " --input " + script + " --seed 5 --ticks 2150 --state --shot 2149=" + shot);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(StateInt(r.out, "gSceneNo"), 10) << r.out;
  // By now fish have flown into the bursts: the hits score, burst,
  // blow up and smoke, and the hit bodies carry their gauges.
  EXPECT_GT(StateInt(r.out, "gScore"), 0) << r.out;
  EXPECT_GT(StateInt(r.out, "gActiveBurstCount"), 0) << r.out;
  EXPECT_GT(StateInt(r.out, "gActiveSmokeCount"), 0) << r.out;
  EXPECT_GT(StateInt(r.out, "gActiveExplosionCount"), 0) << r.out;
  EXPECT_GT(StateInt(r.out, "hpGaugesActive"), 0) << r.out;
  EXPECT_GE(StateInt(r.out, "gCoinQueueCount"), 0) << r.out;
  EXPECT_GT(StateInt(r.out, "gCrowCount"), 0) << "crows perch on the street: " << r.out;
  // The street's props run in the stage: the landmark reports where it stands.
  EXPECT_NE(StateInt(r.out, "gPropRelX"), 0) << r.out;
  EXPECT_GE(StateInt(r.out, "gDollsKnockedOver"), 0) << r.out;
}

// The jet moves in a stage, from a body standing clear of the gate at tick
// 300: a run of script to the given tick, with a picture of its last tick.
RunnerResult RunStageScript(const std::string& dirArg, const std::string& script, int ticks,
                         const std::string& shot = "") {
  std::string args = dirArg + " --input " + std::string(GORUMTALVI_FIXTURES) + "/runner/" + script + " --ticks " +
                     std::to_string(ticks) + " --state";
  if (!shot.empty()) args += " --shot " + std::to_string(ticks - 1) + "=" + GORUMTALVI_BUILD + "/" + shot;
  return RunRunner(args);
}

TEST_F(HeadlessRunnerTest, ForwardAirDashWithButton7BurnsTheAfterburnerOnTheReserve) {
  RunnerResult r = RunStageScript(Dir(), "air_dash_forward.txt", 350, "afterburner.png");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"playerState\": 4")) << r.out;
  // The dash sets 1.45; the figure's draw later in the tick takes its 0.05.
  EXPECT_TRUE(HasLine(r.out, "  \"gJetFlameScale\": 1.40")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"gHealReserve\": 148")) << "two tens of the afterburner: " << r.out;
}

TEST_F(HeadlessRunnerTest, BackwardAirDashFliesThenLandsInTheGroundFlip) {
  RunnerResult flying = RunStageScript(Dir(), "air_dash_back.txt", 340);
  ASSERT_EQ(flying.exitCode, 0) << flying.err;
  EXPECT_TRUE(HasLine(flying.out, "  \"playerState\": 5")) << flying.out;
  EXPECT_TRUE(HasLine(flying.out, "  \"playerOnGround\": 0")) << flying.out;
  RunnerResult landed = RunStageScript(Dir(), "air_dash_back.txt", 392);
  ASSERT_EQ(landed.exitCode, 0) << landed.err;
  EXPECT_TRUE(HasLine(landed.out, "  \"playerState\": 2")) << landed.out;
}

TEST_F(HeadlessRunnerTest, DiveKickLeavesTwoKickBoxes) {
  RunnerResult r = RunStageScript(Dir(), "dive_kick.txt", 332, "dive_kick.png");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"playerState\": 7")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"attackBoxes\": [5, 5]")) << r.out;
}

TEST_F(HeadlessRunnerTest, RunningAndAButton7DoubleTapGiveTheDashKick) {
  RunnerResult r = RunStageScript(Dir(), "dash_kick.txt", 338, "dash_kick.png");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"playerState\": 13")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"attackBoxes\": [2, 2]")) << r.out;
}

TEST_F(HeadlessRunnerTest, DownBackAndButton7TogetherTurnTheSpecialMoveWithItsStrike) {
  RunnerResult r = RunStageScript(Dir(), "turning_move.txt", 320, "special_strike.png");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"playerState\": 10")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"attackBoxes\": [0]")) << "the back arm's strike: " << r.out;
}

// The throws and the low moves, from a new game's stage. The player acts
// from kFirstActingTick on; the first question is fully charged about 330
// ticks after it shows, so any answer then is right. "playerStates" lists the
// player's states in order, each with the tick it began on.
constexpr int kFirstActingTick = 152;

std::string StageScript(const std::string& events) {
  return "100 mouse 735 736 move\n101 mouse 735 736 down\n102 mouse 735 736 up\n" + events;
}

std::string Field(const std::string& out, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const size_t at = out.find(key);
  if (at == std::string::npos) return "";
  const size_t end = out.find_first_of(",\n", at + key.size());
  return out.substr(at + key.size(), end - at - key.size());
}

// The state runs "S@T S@T ..." as (state, tick) pairs.
std::vector<std::pair<int, int>> StateRuns(const std::string& out) {
  std::string text = Field(out, "playerStates");
  std::vector<std::pair<int, int>> runs;
  std::istringstream in(text.size() >= 2 ? text.substr(1, text.size() - 2) : "");
  std::string item;
  while (in >> item) {
    const size_t at = item.find('@');
    if (at != std::string::npos) runs.push_back({std::stoi(item.substr(0, at)), std::stoi(item.substr(at + 1))});
  }
  return runs;
}

// The states that followed one another after tick `from`, in order.
std::vector<int> StatesFrom(const std::string& out, int from) {
  std::vector<int> states;
  for (const auto& [state, tick] : StateRuns(out))
    if (tick >= from) states.push_back(state);
  return states;
}

int FirstTickOf(const std::string& out, int state) {
  for (const auto& [s, tick] : StateRuns(out))
    if (s == state) return tick;
  return -1;
}

class RunnerMovesTest : public HeadlessRunnerTest {
 protected:
  RunnerResult RunScript(const std::string& events, int ticks, const std::string& extra = "") {
    const std::string script = scratch_.path() + "/moves.txt";
    std::ofstream(script) << StageScript(events);
    RunnerResult r = RunRunner(Dir() + " --seed 7 --input " + script + " --ticks " + std::to_string(ticks) +
                            " --state " + extra);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
  }
};

TEST_F(RunnerMovesTest, ARightAnswerThrowsFourDollPieces) {
  const std::string shot = std::string(GORUMTALVI_BUILD) + "/flash_shot.png";
  // No enemies: their bites would knock the figure about before the answer.
  RunnerResult r = RunScript("1540 key A down\n1542 key A up\n", 1600, "--no-enemies --shot 1556=" + shot);
  EXPECT_EQ(StatesFrom(r.out, 1000), (std::vector<int>{15, 0})) << r.out;
  EXPECT_GT(FirstTickOf(r.out, 15), 1540);
  EXPECT_EQ(Field(r.out, "playerState"), "0");
  EXPECT_EQ(Field(r.out, "dollPieces"), "4") << r.out;
}

TEST_F(RunnerMovesTest, AFullGaugeWithBackHeldFiresThePowerSpecial) {
  // A save wearing the shop item that starts each stage with a gauge of 100.
  SetDefaultGameData();
  gCustomizeTables[9][10] = 2;
  std::filesystem::create_directories(scratch_.path() + "/save");
  ASSERT_TRUE(SaveGameDataTo((scratch_.path() + "/save/save_rv8.dat").c_str()));
  SetDefaultGameData();
  const std::string events = "1500 key LEFT down\n1540 key A down\n1542 key A up\n";
  const std::string shot = std::string(GORUMTALVI_BUILD) + "/power_special.png";
  RunnerResult r = RunScript(events, 1700, "--no-enemies --shot 1580=" + shot);
  EXPECT_EQ(StatesFrom(r.out, 1540), (std::vector<int>{21, 22, 23, 24, 25, 0})) << r.out;
  EXPECT_EQ(Field(r.out, "gPowerGauge"), "0");
}

TEST_F(RunnerMovesTest, DownCrouchesThenADownDoubleTapSlides) {
  const int s = kFirstActingTick;
  const std::string events = std::to_string(s) + " key DOWN down\n" + std::to_string(s + 2) + " key DOWN up\n" +
                             std::to_string(s + 4) + " key DOWN down\n";
  const std::string shot = std::string(GORUMTALVI_BUILD) + "/slide.png";
  RunnerResult r = RunScript(events, s + 101, "--shot " + std::to_string(s + 100) + "=" + shot);
  EXPECT_EQ(StatesFrom(r.out, 0), (std::vector<int>{0, 1, 3})) << r.out;
  EXPECT_EQ(FirstTickOf(r.out, 1), s);
}

TEST_F(RunnerMovesTest, ABackDoubleTapFlipsAndDownDuringTheRollLiesDown) {
  const int s = kFirstActingTick;
  const std::string events = std::to_string(s) + " key LEFT down\n" + std::to_string(s + 2) + " key LEFT up\n" +
                             std::to_string(s + 4) + " key LEFT down\n" + std::to_string(s + 15) + " key DOWN down\n";
  const std::string shot = std::string(GORUMTALVI_BUILD) + "/lying.png";
  RunnerResult r = RunScript(events, s + 27, "--shot " + std::to_string(s + 26) + "=" + shot);
  EXPECT_EQ(StatesFrom(r.out, 0), (std::vector<int>{0, 2, 301})) << r.out;
  EXPECT_GT(FirstTickOf(r.out, 2), s + 4);
  EXPECT_EQ(FirstTickOf(r.out, 301), s + 15);
}

// A stage replay without enemies: the player, handed 666 coins, walks back to
// the coin bank and crouches beside it until it has taken them all in its six
// steps, then walks into the mini dolls and answers the quiz; the thrown doll
// pieces land among them and knock them over.
TEST_F(HeadlessRunnerTest, CoinsBankedAtTheBankAndDollsKnockedOverByThrownPieces) {
  // A save with a money figure of its own, so the banked sum shows in it,
  // played in English.
  SetDefaultGameData();
  gMoney = 1234;
  gLanguage = 1;
  std::filesystem::create_directories(scratch_.path() + "/save");
  ASSERT_TRUE(SaveGameDataTo((scratch_.path() + "/save/save_rv8.dat").c_str()));
  SetDefaultGameData();
  const std::string script = std::string(GORUMTALVI_FIXTURES) + "/runner/coin_bank.txt";
  const std::string shots = std::string(GORUMTALVI_BUILD) + "/coin_bank";
  std::filesystem::create_directories(shots);
  const std::string args = Dir() + " --input " + script + " --seed 7 --no-enemies --state --shot 1045=" + shots +
                           "/banking.png --shot 1959=" + shots + "/dolls_down.png";
  RunnerResult r = RunRunner(args + " --ticks 2000");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(StateInt(r.out, "gSceneNo"), 10) << r.out;
  // Six takings empty 666 coins only as 500, 100, 50, 10, 5 and 1.
  EXPECT_EQ(StateInt(r.out, "gCoinsBanked"), 6) << r.out;
  EXPECT_EQ(StateInt(r.out, "gCarriedCoins"), 0) << r.out;
  EXPECT_EQ(StateInt(r.out, "gMoney"), 1234 + 666) << r.out;
  EXPECT_GT(StateInt(r.out, "gDollsKnockedOver"), 0) << r.out;
  EXPECT_GT(FirstTickOf(r.out, 15), 1880) << "the answer threw the pieces: " << r.out;
}

TEST_F(HeadlessRunnerTest, TouchesOnThePadWalkThePlayerInAStage) {
  const std::string script = std::string(GORUMTALVI_FIXTURES) + "/runner/stage_touch.txt";
  const std::string shot = std::string(GORUMTALVI_BUILD) + "/stage_touch_pad.png";
  RunnerResult r = RunRunner(Dir() + " --input " + script + " --ticks 340 --state --shot 339=" + shot);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.out, "  \"gSceneNo\": 10")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"gTouchSeen\": 1")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"gRawAction\": [0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0]")) << "right, from the touch: " << r.out;
  EXPECT_TRUE(HasLine(r.out, "  \"actions\": [0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0]")) << r.out;
  // Without the finger the player stands near x 152 at this tick; walking right takes it far past.
  const std::size_t at = r.out.find("\"playerPosX\": ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_GT(std::atof(r.out.c_str() + at + 14), 400.0) << r.out;
}

TEST_F(HeadlessRunnerTest, KeyBoundByClicksSurvivesSaveAndRestart) {
  const std::string script = std::string(GORUMTALVI_FIXTURES) + "/runner/key_binding.txt";
  RunnerResult first = RunRunner(Dir() + " --input " + script + " --ticks 3000 --state");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_TRUE(HasLine(first.out, "  \"ticks\": 620")) << "quit 60 passes after the quit item: " << first.out;
  const std::string bound = "  \"gKeyMap\": [200, 208, 203, 205, 34, 31, 32, 33, 28, 57, 34, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
  EXPECT_TRUE(HasLine(first.out, bound)) << first.out;
  RunnerResult second = RunRunner(Dir() + " --ticks 5 --state");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_TRUE(HasLine(second.out, bound)) << "G on action button 1 after the restart: " << second.out;
}

}  // namespace
