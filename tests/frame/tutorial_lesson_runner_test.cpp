// The tutorial played through the whole program from the title, by the
// stored lesson script: each card turns on the input it names (Start, then a
// kick of the special button), and each step on the move its panel asks for,
// from the first card to the last step, after which the lesson starts again.
// One run of the runner; its report lists each step with the tick it was
// reached.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/runner_process.h"

namespace {

const std::string kLesson = std::string(GORUMTALVI_FIXTURES) + "/runner/tutorial_lesson.txt";
constexpr int kLastStep = 48;

struct StepReached {
  long tick;
  int step;
};

// The "tutorialSteps" list of the runner's report: [tick, step] pairs.
std::vector<StepReached> StepsReached(const std::string& out) {
  std::vector<StepReached> steps;
  const std::string key = "\"tutorialSteps\": [";
  size_t at = out.find(key);
  if (at == std::string::npos) return steps;
  at += key.size();
  const size_t end = out.find('\n', at);
  while (at < end) {
    StepReached s{};
    int used = 0;
    if (std::sscanf(out.c_str() + at, " [%ld, %d]%n", &s.tick, &s.step, &used) != 2) break;
    steps.push_back(s);
    at += size_t(used);
    if (out[at] == ',') ++at;
  }
  return steps;
}

// The step the lesson was at after the pass of this tick, -1 before it began.
int StepAt(const std::vector<StepReached>& steps, long tick) {
  int step = -1;
  for (const StepReached& s : steps) {
    if (s.tick > tick) break;
    step = s.step;
  }
  return step;
}

struct Checkpoint {
  long tick;
  int step;
  const char* what;
};

TEST(TutorialLessonRun, EachCardAndStepTurnsOnTheInputItNames) {
  RunnerScratch scratch;
  const RunnerResult r = scratch.Run("--ticks 6660 --seed 1 --input " + kLesson + " --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<StepReached> steps = StepsReached(r.out);
  ASSERT_FALSE(steps.empty()) << r.out;

  // Every step in turn, none skipped, and after the last one the lesson
  // starts again at step 1.
  std::string reached;
  for (const StepReached& s : steps) reached += " " + std::to_string(s.step) + "@" + std::to_string(s.tick);
  ASSERT_EQ(steps.size(), size_t(kLastStep + 2)) << "steps reached (step@tick):" << reached;
  for (int i = 0; i <= kLastStep; ++i) EXPECT_EQ(steps[size_t(i)].step, i) << "entry " << i;
  EXPECT_EQ(steps.back().step, 1);
  EXPECT_EQ(steps.back().tick - steps[kLastStep].tick, 181) << "the last step lasts 180 ticks";

  const Checkpoint checkpoints[] = {
      {380, 2, "Start turns the welcome card"},
      {450, 3, "a kick of the special button turns card 2"},
      {560, 4, "a second kick turns card 3"},
      {2560, 14, "the moves, answers and kicks of steps 4 to 13"},
      {3320, 15, "the practice troublemaker shot down and its food eaten"},
      {3740, 18, "two kicks and the afterburner"},
      {3900, 20, "a kick and the power special"},
      {4100, 24, "crouch, slide, crawl and staying low"},
      {4250, 26, "a kick and the item put down from a crouch"},
      {4480, 28, "the item taken back and changed, then left far away"},
      {4840, 33, "four kicks and the falling coin caught"},
      {5300, 34, "the coins banked"},
      {5560, 37, "a kick, the item still far, then called back"},
      {6060, 45, "eight kicks"},
      {6200, 46, "the combo"},
      {6400, 47, "lying down"},
      {6500, kLastStep, "a kick turns card 47 to the last step"},
      {6659, 1, "after the last step the lesson starts again"},
  };
  for (const Checkpoint& c : checkpoints) EXPECT_EQ(StepAt(steps, c.tick), c.step) << "tick " << c.tick << ": " << c.what;

  EXPECT_NE(r.out.find("\"gSceneNo\": 15,"), std::string::npos) << "the run ends in the tutorial";
  EXPECT_NE(r.out.find("\"tutorialStepsDropped\": 0,"), std::string::npos);
}

}  // namespace
