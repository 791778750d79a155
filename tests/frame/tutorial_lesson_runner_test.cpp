// The tutorial played through the whole program from the title, by the
// stored lesson script: each card turns on the input it names (Start, then a
// low sliding kick: Down held while Kick strikes), and each step on the move
// its panel asks for, from the first card to the last step, after which the
// lesson starts again. One run of the runner; its report lists each step with
// the tick it was reached, and each drop of the kick latch with the player's
// kick sub-state in that tick.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "common/runner_process.h"

namespace {

const std::string kLesson = std::string(GORUMTALVI_FIXTURES) + "/runner/tutorial_lesson.txt";
constexpr int kLastStep = 48;

// One entry of a list of the runner's report: a tick and a number (the step
// reached, or the kick sub-state).
struct TickPair {
  long tick;
  int value;
};

// A list of [number, number] pairs of the runner's report ("tutorialSteps":
// [tick, step]; "tutorialLatchKicks": [tick, kick sub-state]).
std::vector<TickPair> PairsOf(const std::string& out, const std::string& name) {
  std::vector<TickPair> pairs;
  const std::string key = "\"" + name + "\": [";
  size_t at = out.find(key);
  if (at == std::string::npos) return pairs;
  at += key.size();
  const size_t end = out.find('\n', at);
  while (at < end) {
    TickPair s{};
    int used = 0;
    if (std::sscanf(out.c_str() + at, " [%ld, %d]%n", &s.tick, &s.value, &used) != 2) break;
    pairs.push_back(s);
    at += size_t(used);
    if (out[at] == ',') ++at;
  }
  return pairs;
}

// The step the lesson was at after the pass of this tick, -1 before it began.
int StepAt(const std::vector<TickPair>& steps, long tick) {
  int step = -1;
  for (const TickPair& s : steps) {
    if (s.tick > tick) break;
    step = s.value;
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
  const RunnerResult r = scratch.Run("--ticks 7092 --seed 1 --input " + kLesson + " --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
  ASSERT_FALSE(steps.empty()) << r.out;

  // Every step in turn, none skipped, and after the last one the lesson
  // starts again at step 1.
  std::string reached;
  for (const TickPair& s : steps) reached += " " + std::to_string(s.value) + "@" + std::to_string(s.tick);
  ASSERT_EQ(steps.size(), size_t(kLastStep + 2)) << "steps reached (step@tick):" << reached;
  for (int i = 0; i <= kLastStep; ++i) EXPECT_EQ(steps[size_t(i)].value, i) << "entry " << i;
  EXPECT_EQ(steps.back().value, 1);
  EXPECT_EQ(steps.back().tick - steps[kLastStep].tick, 181) << "the last step lasts 180 ticks";

  const Checkpoint checkpoints[] = {
      {380, 2, "Start turns the welcome card"},
      {450, 3, "a low sliding kick turns card 2"},
      {560, 4, "a second one turns card 3"},
      {2560, 14, "the moves, answers and kicks of steps 4 to 13"},
      {3752, 15, "the practice troublemaker shot down and its food eaten"},
      {4172, 18, "two kicks and the afterburner"},
      {4332, 20, "a kick and the power special"},
      {4532, 24, "crouch, slide, crawl and staying low"},
      {4682, 26, "a kick and the item put down from a crouch"},
      {4912, 28, "the item taken back and changed, then left far away"},
      {5272, 33, "four kicks and the falling coin caught"},
      {5732, 34, "the coins banked"},
      {5992, 37, "a kick, the item still far, then called back"},
      {6492, 45, "eight kicks"},
      {6632, 46, "the combo"},
      {6832, 47, "lying down"},
      {6932, kLastStep, "a kick turns card 47 to the last step"},
      {7091, 1, "after the last step the lesson starts again"},
  };
  for (const Checkpoint& c : checkpoints) EXPECT_EQ(StepAt(steps, c.tick), c.step) << "tick " << c.tick << ": " << c.what;

  // Every card turned on the kick latch: the card after it was reached six
  // ticks after the latch dropped, and the latch dropped only in ticks of the
  // low sliding kick (kick sub-state 5; a slide that outlasts the latch's
  // round drops it again, which a fresh card's first 36 ticks spend). The
  // lesson's other kicks (the dash kick, the kick button held for the moves)
  // never drop it.
  const std::vector<TickPair> kicks = PairsOf(r.out, "tutorialLatchKicks");
  constexpr int kLowSlidingKick = 5;
  for (const TickPair& k : kicks) EXPECT_EQ(k.value, kLowSlidingKick) << "latch drop at tick " << k.tick;
  constexpr int kCards[] = {2, 3, 10, 12, 13, 15, 16, 18, 24, 28, 29, 30, 31, 34, 37, 38, 39, 40, 41, 42, 43, 44, 47};
  for (int card : kCards) {
    const TickPair& next = steps[size_t(card + 1)];
    bool kicked = false;
    for (const TickPair& k : kicks) kicked |= k.tick == next.tick - 6;
    EXPECT_TRUE(kicked) << "card " << card << " turned at tick " << next.tick << " without a latch drop six ticks before";
  }
  EXPECT_NE(r.out.find("\"tutorialLatchKicksDropped\": 0,"), std::string::npos);

  EXPECT_NE(r.out.find("\"gSceneNo\": 15,"), std::string::npos) << "the run ends in the tutorial";
  EXPECT_NE(r.out.find("\"tutorialStepsDropped\": 0,"), std::string::npos);
}

}  // namespace
