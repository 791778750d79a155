// The tutorial played through the whole program from the title, by the
// stored lesson script: each card turns on the input it names (Start, then a
// kick of the special button), and each step on the move its panel asks for.
// The runner's report gives the lesson's step at chosen ticks.
#include <gtest/gtest.h>

#include <string>

#include "common/runner_process.h"

namespace {

const std::string kLesson = std::string(GORUMTALVI_FIXTURES) + "/runner/tutorial_lesson.txt";

// The lesson's step in the runner's report, -1 when absent.
int TutorialStep(const std::string& out) {
  const std::string key = "\"gTutorialStep\": ";
  const size_t at = out.find(key);
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size());
}

int SceneNo(const std::string& out) {
  const std::string key = "\"gSceneNo\": ";
  const size_t at = out.find(key);
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size());
}

struct Checkpoint {
  int ticks;
  int step;
  const char* what;
};

TEST(TutorialLessonRun, EachCardAndStepTurnsOnTheInputItNames) {
  const Checkpoint checkpoints[] = {
      {380, 2, "Start turns the welcome card"},
      {450, 3, "a kick of the special button turns card 2"},
      {560, 4, "a second kick turns card 3"},
      {2560, 14, "the moves, answers and kicks of steps 4 to 13"},
  };
  for (const Checkpoint& c : checkpoints) {
    RunnerScratch scratch;
    const RunnerResult r = scratch.Run("--ticks " + std::to_string(c.ticks) + " --seed 1 --input " + kLesson + " --state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(SceneNo(r.out), 15) << c.what;
    EXPECT_EQ(TutorialStep(r.out), c.step) << c.what;
  }
}

}  // namespace
