// What the help pages tell of the way out is what the game does: a player who
// stands where the stage starts, in front of the building with the star, and
// holds ↓ there sees the results after the time the page gives ("about 3
// seconds"), counted from the first tick ↓ is down to the results scene, in
// the runner as the game runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/runner_process.h"
#include "common/temp_dir.h"
#include "tools/datagen/frame_art.h"

namespace {

using datagen::frame::HelpPageText;
using datagen::frame::LangCode;

constexpr int kLanguages = 4, kGatePage = 3;

// The tick the run entered a scene, from the runner's "sceneChanges" list of
// [tick, scene, continue, round] entries; -1 when it never did.
long EnteredScene(const std::string& out, int scene) {
  const size_t list = out.find("\"sceneChanges\": [");
  if (list == std::string::npos) return -1;
  const size_t end = out.find("]]", list);
  for (size_t at = out.find('[', list + 17); at != std::string::npos && at < end; at = out.find('[', at + 1)) {
    char* next = nullptr;
    const long tick = std::strtol(out.c_str() + at + 1, &next, 10);
    if (next != nullptr && *next == ',' && std::strtol(next + 1, nullptr, 10) == scene) return tick;
  }
  return -1;
}

TEST(HelpGateWords, HoldingDownAtTheStartTakesTheSecondsThePageGives) {
  constexpr int kSecondsTold = 3;
  constexpr long kDownFrom = 900;  // well into the stage: the gate's charge has run down
  TempDir scripts;
  std::ofstream(scripts / "gate.txt") << "100 mouse 734 736 down\n101 mouse 734 736 up\n"
                                      << kDownFrom << " key DOWN down\n";
  RunnerScratch run;
  const RunnerResult r = run.Run("--input " + (scripts / "gate.txt") + " --ticks 1500 --seed 1 --no-enemies --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const long stage = EnteredScene(r.out, 10), results = EnteredScene(r.out, 11);
  ASSERT_GT(stage, 0) << r.out;
  ASSERT_LT(stage, kDownFrom);
  ASSERT_GT(results, kDownFrom) << "holding ↓ where the stage starts never reached the results";
  const double seconds = (results - kDownFrom) / 60.0;
  EXPECT_GE(seconds, kSecondsTold - 0.5);
  EXPECT_LE(seconds, kSecondsTold + 0.5);
  // the page gives that time, next to ↓ held at the gate
  const char* const told[kLanguages] = {"（3秒ぐらい）", "(about 3 seconds)", "（约3秒）", "（約3秒）"};
  for (int lang = 0; lang < kLanguages; ++lang) {
    const std::string page = HelpPageText(lang, kGatePage);
    EXPECT_NE(page.find(told[lang]), std::string::npos) << LangCode(lang);
    EXPECT_NE(page.find("↓"), std::string::npos) << LangCode(lang);
  }
}

}  // namespace
