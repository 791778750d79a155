// The tutorial played through the whole program from the title, by the
// stored lesson script: each card turns on the input it names (Start, then a
// low sliding kick: Kick, then Down at once), and each step on the move
// its panel asks for, from the first card to the last step, after which the
// lesson starts again. One run of the runner; its report lists each step with
// the tick it was reached, and each drop of the kick latch with the player's
// kick sub-state in that tick.
//
// Then the cards one by one: the stored lesson brings the game to a card, and
// a short script does what the card's words say with a person's timing in
// place of the lesson's own input; the card must turn. And the kick's order on
// card 2: Kick then Down turns it, Down held first does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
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
  const RunnerResult r = scratch.Run("--ticks 7382 --seed 1 --input " + kLesson + " --state");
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
      {4042, 15, "the practice troublemaker shot down and its food eaten"},
      {4462, 18, "two kicks and the afterburner"},
      {4622, 20, "a kick and the power special"},
      {4822, 24, "crouch, slide, crawl and staying low"},
      {4972, 26, "a kick and the item put down from a crouch"},
      {5202, 28, "the item taken back and changed, then left far away"},
      {5562, 33, "four kicks and the falling coin caught"},
      {5880, 34, "the coins banked"},
      {6282, 37, "a kick, the item still far, then called back"},
      {6782, 45, "eight kicks"},
      {6922, 46, "the combo"},
      {7122, 47, "lying down"},
      {7222, kLastStep, "a kick turns card 47 to the last step"},
      {7381, 1, "after the last step the lesson starts again"},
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

// The lesson's script up to (not including) a tick, without its comments: it
// brings the lesson to a card the way the stored lesson plays it. Keys still
// held there are let go at that tick.
std::string LessonBefore(long tick) {
  std::ifstream in(kLesson);
  std::string line, out;
  std::vector<std::string> held;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (std::stol(line) >= tick) continue;
    out += line + "\n";
    std::istringstream words(line);
    std::string at, device, key, how;
    words >> at >> device >> key >> how;
    if (device != "key") continue;
    std::erase(held, key);
    if (how == "down") held.push_back(key);
  }
  for (const std::string& key : held) out += std::to_string(tick) + " key " + key + " up\n";
  return out;
}

// One key's press: down at `at`, up `ticks` later, as script lines.
std::string Press(long at, const char* key, int ticks) {
  return std::to_string(at) + " key " + key + " down\n" + std::to_string(at + ticks) + " key " + key + " up\n";
}

// A person's timing: a press lasts about 0.15 s, two presses are about 0.2 s
// apart, a hold lasts about half a second (one tick is 16 ms); "at once" is
// about 0.1 s, and a quick double tap is two 0.1 s presses 0.1 s apart.
constexpr int kPress = 9, kGap = 12, kHold = 31, kAtOnce = 6, kQuick = 6;
// A backward roll turns the figure round this long after it starts (0.35 s),
// where a person sees "once turned".
constexpr int kRollTurns = 22;

// What a card's words say, done with a person's timing from `from` on.
struct CardCase {
  int card;
  const char* words;   // what the English card says
  const char* timing;  // how the script does it
  long lessonFrom;     // the stored lesson's own input for the card starts here
  long from;           // the script starts here (a person reads the card first)
  long within;         // the card must turn within this many ticks of `from`
  std::string (*script)(long from);
};

// Tries 2 s apart of using the item in the air: Up held 0.5 s; Space tapped
// 0.15 s, 0.2 s gap, then held; Right tapped likewise and held.
std::string AirItemTries(long t, int tries) {
  std::string s;
  for (int k = 0; k < tries; ++k) {
    const long at = t + 120 * k;
    s += Press(at, "UP", kHold) + Press(at + 10, "space", kPress) + Press(at + 10 + kPress + kGap, "space", 80) +
         Press(at + 35, "RIGHT", kPress) + Press(at + 35 + kPress + kGap, "RIGHT", 50);
  }
  return s;
}

std::string KickThenDown(long t) { return Press(t, "G", kPress) + Press(t + kAtOnce, "DOWN", kPress); }

const CardCase kCardCases[] = {
    {1, "Click here or press Start (Enter / pad 7).", "Enter pressed 0.15 s", 300, 300, 60,
     [](long t) { return Press(t, "enter", kPress); }},
    {2, "press Kick (G / pad 5), then ↓ at once, while the leg swings back", "G 0.15 s; Down 0.1 s after G, 0.15 s",
     400, 400, 60, KickThenDown},
    {3, "(kick card) Kick (G / pad 5), then ↓ at once", "as card 2", 500, 500, 60, KickThenDown},
    {4, "Dash kick: while running, tap Kick (G / pad 5) twice quickly!",
     "Right tapped (0.15 s), 0.2 s gap, held; 0.5 s later G twice, 0.1 s presses 0.1 s apart", 600, 600, 160,
     [](long t) {
       return Press(t, "RIGHT", kPress) + Press(t + kPress + kGap, "RIGHT", 120) + Press(t + 50, "G", kQuick) +
              Press(t + 50 + 2 * kQuick, "G", kQuick);
     }},
    {5, "Use your item: tap Item (Space / pad 6) twice and hold it. Aim with ↑ or ↓.",
     "four tries 1.6 s apart: Space tapped 0.15 s, 0.2 s gap, held 1.1 s, Up held 0.9 s while it is", 720, 720, 500,
     [](long t) {
       std::string s;
       for (int k = 0; k < 4; ++k) {
         const long at = t + 100 * k;
         s += Press(at, "space", kPress) + Press(at + kPress + kGap, "space", 70) + Press(at + 30, "UP", 55);
       }
       return s;
     }},
    {6, "Now in the air: jump with ↑, tap Item (Space / pad 6) twice and hold it, and aim by tapping ← or → twice. Then dash through the air!",
     "three tries 2 s apart: Up held 0.5 s; Space tapped 0.15 s, 0.2 s gap, held; Right tapped likewise and held; "
     "then a jump and Left tapped twice",
     1070, 1070, 550,
     [](long t) {
       const long dash = t + 380;
       return AirItemTries(t, 3) + Press(dash, "UP", 20) + Press(dash + 25, "LEFT", kPress) +
              Press(dash + 25 + kPress + kGap, "LEFT", 20);
     }},
    {7, "Dash through the air while using your item: tap ← or → twice!",
     "four tries 2 s apart: Up held 0.5 s; Space tapped 0.15 s, 0.2 s gap, held; Right tapped likewise and held", 1420,
     1420, 520,
     [](long t) { return AirItemTries(t, 4); }},
    {8, "A quiz question! Pick the answer with Answer 1-4 (24 / 6 = 4: Answer 2)", "S pressed 0.15 s", 1700, 1700,
     60, [](long t) { return Press(t, "S", kPress); }},
    {9, "When it is full, answer with Answer 1-4 (A S D F / pad 2 1 4 3) and throw.", "D pressed 0.15 s", 2100, 2100,
     60, [](long t) { return Press(t, "D", kPress); }},
    {10, "(kick card) Kick (G / pad 5), then ↓ at once", "as card 2", 2150, 2150, 60, KickThenDown},
    {11, "Numbers: key in each digit ... Keep the last key held until the card turns (48 / 6 = 8: Answer 3)",
     "D held until the card turns (2 s)", 2270, 2270, 140, [](long t) { return Press(t, "D", 125); }},
    {17, "Afterburner: jump with ↑, tap forward twice and hold it, and hold Kick (G / pad 5) too. Hold ↑ to stay up.",
     "Up 0.15 s; Left (forward) tapped 0.15 s, 0.2 s gap, held 5 s; G held from then; Up held 4 s", 4182, 4182, 400,
     [](long t) {
       return Press(t, "UP", kPress) + Press(t + 12, "LEFT", kPress) + Press(t + 12 + kPress + kGap, "LEFT", 300) +
              Press(t + 40, "G", 300) + Press(t + 50, "UP", 250);
     }},
    {19, "Power special: hold back and answer a question right with Answer 1-4 (A S D F / pad 2 1 4 3)!",
     "Right (back) held; 0.5 s later A pressed 0.15 s (the full charge makes any answer right)", 4562, 4562, 150,
     [](long t) { return Press(t, "RIGHT", 70) + Press(t + kHold, "A", kPress); }},
    {20, "Press ↓ to crouch.", "Down held 0.5 s, 0.5 s after the card came", 4612, 4630, 60,
     [](long t) { return Press(t, "DOWN", kHold); }},
    {21, "Slide: tap ↓ twice and keep it held.", "Down tapped 0.15 s, 0.2 s gap, then held 0.5 s", 4659, 4670, 90,
     [](long t) { return Press(t, "DOWN", kPress) + Press(t + kPress + kGap, "DOWN", kHold); }},
    {22, "Crawl: roll backward (tap away from where you face twice), then hold ↓.",
     "Right (away) tapped twice, 0.15 s presses 0.2 s apart; Down held 0.5 s right after", 4742, 4742, 120,
     [](long t) {
       return Press(t, "RIGHT", kPress) + Press(t + kPress + kGap, "RIGHT", kPress) +
              Press(t + 2 * kPress + kGap + 3, "DOWN", kHold);
     }},
    {25, "Put your item down: crouch (↓) and tap Kick (G / pad 5) twice.",
     "Down held; 0.5 s later G twice, 0.15 s presses 0.2 s apart", 4902, 4902, 120,
     [](long t) { return Press(t, "DOWN", 80) + Press(t + kHold, "G", kPress) + Press(t + kHold + kPress + kGap, "G", kPress); }},
    {26, "Crouch beside your item and wait to pick it up, then tap Kick (G / pad 5) twice and hold it to change the item.",
     "a step to the item, Down held; 1 s later G tapped 0.15 s, 0.2 s gap, held 1 s", 4962, 4962, 300,
     [](long t) {
       return Press(t, "LEFT", 5) + Press(t + 20, "DOWN", 200) + Press(t + 80, "G", kPress) +
              Press(t + 80 + kPress + kGap, "G", 60);
     }},
    {27, "Leave your item lying and walk far away from it with ← or →!", "Right held 1.5 s", 5102, 5102, 150,
     [](long t) { return Press(t, "RIGHT", 90); }},
    {36, "Call it back: crouch (↓), tap Kick (G / pad 5) twice and hold it until it returns.",
     "Down held; 0.5 s later G tapped 0.15 s, 0.2 s gap, held 2.5 s", 6122, 6122, 300,
     [](long t) {
       return Press(t, "DOWN", 200) + Press(t + kHold, "G", kPress) + Press(t + kHold + kPress + kGap, "G", 150);
     }},
    {45,
     "Combo: roll backward holding back, then at once hold ↑ and Kick (G / pad 5) too; once turned, let ↑ go but keep "
     "back (now forward) and Kick held until the card turns.",
     "Right (back) tapped 0.15 s, 0.2 s gap, then held 2 s; Up and G 0.1 s into the hold, Up let go 0.1 s after the "
     "figure turns (0.35 s into the roll), G held 2 s",
     6802, 6802, 200,
     [](long t) {
       const long roll = t + kPress + kGap, upAndKick = roll + kAtOnce, letUpGo = roll + kRollTurns + kAtOnce;
       return Press(t, "RIGHT", kPress) + Press(roll, "RIGHT", 125) + Press(upAndKick, "UP", int(letUpGo - upAndKick)) +
              Press(upAndKick, "G", 125);
     }},
    {46, "Lie down: roll backward, and at once tap ↓ twice quickly and keep it held until the card turns.",
     "Left (away) tapped twice, 0.15 s presses 0.2 s apart; 0.1 s later Down twice quickly, the second held 2 s",
     7002, 7002, 200,
     [](long t) {
       const long roll = t + kPress + kGap, down = roll + kPress + kAtOnce;
       return Press(t, "LEFT", kPress) + Press(roll, "LEFT", kPress) + Press(down, "DOWN", kQuick) +
              Press(down + 2 * kQuick, "DOWN", 125);
     }},
};

class TutorialCardRun : public testing::TestWithParam<CardCase> {};

// The lesson to the card as stored, then the card's words done with a
// person's timing in place of the stored lesson's own input: the card turns.
TEST_P(TutorialCardRun, DoingWhatTheCardSaysWithAPersonsTimingTurnsIt) {
  const CardCase& c = GetParam();
  RunnerScratch scratch;
  const std::string script = scratch / "card.txt";
  std::ofstream(script) << LessonBefore(c.lessonFrom) << c.script(c.from);
  const RunnerResult r =
      scratch.Run("--ticks " + std::to_string(c.from + c.within) + " --seed 1 --input " + script + " --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
  ASSERT_EQ(StepAt(steps, c.from - 1), c.card) << "the lesson is at the card when the script starts";
  EXPECT_GT(StepAt(steps, c.from + c.within - 1), c.card)
      << "card " << c.card << " (\"" << c.words << "\", " << c.timing << ") did not turn";
}

INSTANTIATE_TEST_SUITE_P(Cards, TutorialCardRun, testing::ValuesIn(kCardCases),
                         [](const testing::TestParamInfo<CardCase>& info) {
                           return "Card" + std::to_string(info.param.card);
                         });

// The low sliding kick turns card 2 only in the order the cards tell: Kick,
// then Down within the wind-up. Down held first only crouches, and a kick
// from a crouch older than a few ticks is an ordinary kick.
TEST(TutorialKickOrderRun, KickThenDownTurnsCardTwoAndDownHeldFirstDoesNot) {
  struct Case {
    const char* what;
    int downFromKick;  // ticks from G's press to Down's press (negative: Down first)
    bool turns;
  };
  const Case cases[] = {
      {"G, then Down 3 ticks later", 3, true},
      {"G, then Down 0.2 s (12 ticks) later", 12, true},
      {"G, then Down 0.25 s (16 ticks) later, after the wind-up", 16, false},
      {"Down held 10 ticks before G", -10, false},
      {"Down held half a second before G", -31, false},
  };
  constexpr long kKickAt = 400;  // card 2 is up from tick 300, its first 36 ticks are over
  for (const Case& c : cases) {
    RunnerScratch scratch;
    const std::string script = scratch / "kick.txt";
    const long down = kKickAt + c.downFromKick;
    std::ofstream(script) << LessonBefore(400) << Press(kKickAt, "G", kPress)
                          << Press(down, "DOWN", int(kKickAt + 20 - down));
    const RunnerResult r = scratch.Run("--ticks 520 --seed 1 --input " + script + " --state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
    ASSERT_EQ(StepAt(steps, kKickAt - 1), 2) << c.what;
    EXPECT_EQ(StepAt(steps, 519), c.turns ? 3 : 2) << c.what;
  }
}

}  // namespace
