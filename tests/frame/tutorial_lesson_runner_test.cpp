// The tutorial played through the whole program from the title, by the
// stored lesson script: each card turns on the input it names (Start, then a
// low sliding kick: Kick and Down together), and each step on the move
// its panel asks for, from the first card to the last step, after which the
// lesson starts again. One run of the runner; its report lists each step with
// the tick it was reached, and each drop of the kick latch with the player's
// kick sub-state in that tick.
//
// Then the cards one by one: the stored lesson brings the game to a card, and
// a short script does what the card's words say with a person's timing (at
// both ends of each band) in place of the lesson's own input; the card must
// turn. And the kick on card 2: Kick and Down together turn it, one after the
// other at a person's pace does not, nor Down held first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "frame/tutorial_person.h"

namespace {

using namespace tutorial_person;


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


// What a card's words say, done with a person's timing once the card is read.
struct CardCase {
  int card;
  const char* words;   // what the English card says
  const char* how;     // how the script does it
  long lessonFrom;     // the stored lesson's own input for the card starts here
  long within;         // the card must turn within this many ticks of the first key
  void (*keys)(Keys&);
  int upAtStart = 0;   // the card up (and read) when the script starts, when it is not `card` itself
};

void LowSlidingKick(Keys& k) { k.Together("G", "DOWN"); }
// Card 17, the afterburner: up into the air, and once Up is let go (a side
// key's double tap needs every direction up) the forward dash, Kick held for
// the flame and Up again to stay aloft.
constexpr char kLeft[] = "LEFT", kRight[] = "RIGHT";
template <const char* kForward>
void AfterburnerAsTheCardSays(Keys& k) {
  k.Hold("UP").TapTwiceAndHold(kForward).HoldUntilTheCardTurns("G").HoldUntilTheCardTurns("UP");
}
// Cards 6 and 7: up into the air with the item held, then aim or dash with a
// side key while up keeps the figure aloft (a side key's double tap needs
// every direction up when its first press is let go).
void JumpWithTheItemHeld(Keys& k) {
  k.HoldUntilTheCardTurns("UP").TapTwiceAndHold("space").LetGo("UP").TapTwiceAndHold("RIGHT").HoldUntilTheCardTurns("UP");
}

const CardCase kCardCases[] = {
    {1, "Click here or press Start (Enter / pad 7). On the later cards, Start leaves the practice street.",
     "Enter tapped", 300, 60, [](Keys& k) { k.Tap("enter"); }},
    {2, "press Kick (G / pad 5) and ↓ together.", "G and Down tapped together", 400, 60, LowSlidingKick},
    {3, "(kick card) Kick (G / pad 5) and ↓ together", "as card 2", 500, 60, LowSlidingKick},
    {4, "Dash kick: run (tap → twice and keep it held), then tap Kick (G / pad 5) twice as fast as you can!",
     "Right tapped, then held (running); then G twice as fast as one can", 600, 160,
     [](Keys& k) { k.TapTwiceAndHold("RIGHT").TwiceAsFastAsYouCan("G"); }},
    {4, "then tap Kick (G / pad 5) twice as fast as you can! A plain kick means your second Kick came too late.",
     "Right tapped, then held (running); then G twice, 12 ticks press to press (the slowest the dash kick takes)",
     600, 160, [](Keys& k) { k.TapTwiceAndHold("RIGHT").TwiceAsFastAsYouCan("G", false, 12); }},
    {5, "Tap Item (Space / pad 6) twice and hold it to use your item, and hold ↑ or ↓ with it to aim; keep both held "
        "until the card turns.",
     "Space tapped, then held; then Up held, both until the card turns", 720, 400,
     [](Keys& k) { k.TapTwiceAndHold("space").HoldUntilTheCardTurns("UP"); }},
    {6, "First dash: hold ↑ to jump, let it go and, still in the air, tap ← or → twice. Then hold ↑ again and, still holding it, tap Item twice "
        "and hold it; let ↑ go, tap ← or → twice and hold it to aim, and hold ↑ again. Keep all three held until the "
        "card turns.",
     "Up held 0.5 s; Left tapped twice; Up held while Space is tapped, then held; Up let go; Right tapped, then "
     "held; Up held",
     1070, 600,
     [](Keys& k) { JumpWithTheItemHeld(k.Hold("UP").Tap("LEFT").Tap("LEFT")); }},
    {7, "hold ↑ to jump and, still holding it, tap Item twice and hold it; let ↑ go, tap ← or → twice and hold it, and "
        "hold ↑ again. Keep all three held until the card turns.",
     "Up held while Space is tapped, then held; Up let go; Right tapped, then held; Up held", 1420, 560,
     [](Keys& k) { JumpWithTheItemHeld(k); }},
    {8, "A quiz question! Pick the answer with Answer 1-4 (24 / 6 = 4: Answer 2)", "S tapped", 1700, 60,
     [](Keys& k) { k.Tap("S"); }},
    {9, "When only the right one is left, any key answers it right: press one of Answer 1-4 and throw.",
     "D tapped once it is full (the question is 40 / 8: any key is right then)",
     2100, 60, [](Keys& k) { k.Tap("D"); }},
    {10, "(kick card) Kick (G / pad 5) and ↓ together", "as card 2", 2150, 60, LowSlidingKick},
    {11, "Answer 1-4 answers the question: keep the key that finishes it held until the card turns (48 / 6 = 8: "
         "Answer 3)",
     "D held until the card turns", 2270, 300, [](Keys& k) { k.HoldUntilTheCardTurns("D"); }},
    {17, "Afterburner: hold ↑ to jump, let it go and, still in the air, tap forward (the way you face) twice and hold "
         "it; then hold Kick too, and hold ↑ again to stay up. Keep all three held until the card turns, then let go: "
         "the flame burns your life.",
     "where the lesson leaves the figure, facing right: Up held 0.5 s, let go; Right (forward) tapped, then held; G "
     "held; Up held",
     4182, 400, AfterburnerAsTheCardSays<kRight>},
    {17, "(as above)",
     "after walking left for three seconds and turning to face left as card 12 says (Kick held, Left tapped twice): "
     "Up held 0.5 s, let go; Left (forward) tapped, then held; G held; Up held",
     4182, 700,
     [](Keys& k) {
       k.Hold("LEFT", 190).HoldUntilTheCardTurns("G").Wait(kHold - k.pace().tap).Tap("LEFT").Tap("LEFT").LetGo("G");
       AfterburnerAsTheCardSays<kLeft>(k.Wait(Look::kReading));
     }},
    {19, "Power special: hold the arrow pointing behind you (away from where you face) and, still holding it, answer "
         "a question right with Answer 1-4!",
     "Right (behind: the figure faces left) held, then A tapped (the full charge makes any answer right)", 4562, 150, [](Keys& k) { k.HoldUntilTheCardTurns("RIGHT").Tap("A"); }},
    {20, "Press ↓ to crouch. Not at home, though (where the arrow at the top points): crouching there ends the "
         "practice.", "Down held", 4612, 60, [](Keys& k) { k.Hold("DOWN"); }},
    {21, "Slide: tap ↓ twice and keep it held.", "Down tapped, then held", 4659, 90,
     [](Keys& k) { k.Tap("DOWN").Hold("DOWN"); }},
    {22, "Crawl: roll backward (tap away from where you face twice), then hold ↓. Keep it held to stay low: that "
         "turns the next card too.",
     "Right (away) tapped twice, then Down held", 4742, 120,
     [](Keys& k) { k.Tap("RIGHT").Tap("RIGHT").Hold("DOWN"); }},
    {23, "(card 22) Keep it held to stay low: that turns the next card too.", "card 22 done as it says, Down kept held",
     4742,
     150, [](Keys& k) { k.Tap("RIGHT").Tap("RIGHT").HoldUntilTheCardTurns("DOWN"); }, 22},
    {25, "Put your item down: hold ↓ to crouch and tap Kick twice; keep ↓ held until the card turns.",
     "Down held; G tapped twice", 4902, 120,
     [](Keys& k) { k.HoldUntilTheCardTurns("DOWN").Tap("G").Tap("G"); }},
    {26, "Walk onto your item and hold ↓ until it is in your hand. Keeping ↓ held, tap Kick twice and hold it to "
         "change the item.",
     "Left tapped (a step onto the item); Down held; 1 s later (in hand) G tapped, then held", 4962, 300,
     [](Keys& k) { k.Tap("LEFT").HoldUntilTheCardTurns("DOWN").Wait(60).Tap("G").Hold("G"); }},
    {27, "Leave your item lying and walk away from it with ← or → until the card turns!", "Right held", 5102,
     150, [](Keys& k) { k.HoldUntilTheCardTurns("RIGHT"); }},
    {36, "Call it back: hold ↓ to crouch, tap Kick twice and hold it; keep both held until it returns.",
     "Down held; G tapped, then held", 6122, 300,
     [](Keys& k) { k.HoldUntilTheCardTurns("DOWN").TapTwiceAndHold("G"); }},
    {45, "Combo: roll backward (tap away from where you face twice and keep it held), then at once hold ↑ and Kick "
         "together; keep all three held until the card turns, then let go: the flame burns your life.",
     "Right (back) tapped, then held; Up and G together, held", 6802, 200,
     [](Keys& k) { k.TapTwiceAndHold("RIGHT").Together("UP", "G", true); }},
    {46, "Lie down: roll backward (tap away from where you face twice), then at once tap ↓ twice as fast as you can "
         "and keep it held until the card turns.",
     "Left (away) tapped twice; Down twice as fast as one can, the second held", 7002, 200,
     [](Keys& k) { k.Tap("LEFT").Tap("LEFT").TwiceAsFastAsYouCan("DOWN", true); }},
};

using CardAtPace = AtPace<CardCase>;
void PrintTo(const CardAtPace& c, std::ostream* os) { *os << "card " << c.row.card << " at the " << c.pace.name << " pace"; }

class TutorialCardRun : public testing::TestWithParam<CardAtPace> {};

// The tick after whose pass the lesson first stood past `card`, -1 if it never did.
long TurnTick(const std::vector<TickPair>& steps, int card) {
  for (const TickPair& s : steps)
    if (s.value > card) return s.tick;
  return -1;
}

// Once the person has let go of what was held until the card turned, the
// game runs on a while: still on the practice street, with life, not
// crouched at home.
constexpr int kAfterLettingGo = 120;
void ExpectThePracticeGoesOn(const RunnerResult& after, const Keys& keys) {
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(Look::Field(after.out, "gSceneNo"), 15) << "the practice street was left after letting go\n" << keys.script();
  EXPECT_GT(Look::Field(after.out, "playerHp"), 0) << keys.script();
  EXPECT_EQ(Look::Field(after.out, "gExitCharge"), 0) << "the figure crouched at home";
}

// The tick a card came up, by the stored lesson up to `lessonFrom`.
long CardUpTick(const RunnerScratch& scratch, long lessonFrom, int card) {
  const std::string script = scratch / "lesson.txt";
  std::ofstream(script) << LessonBefore(lessonFrom);
  const RunnerResult r = scratch.Run("--ticks " + std::to_string(lessonFrom) + " --seed 1 --input " + script + " --state");
  for (const TickPair& s : PairsOf(r.out, "tutorialSteps"))
    if (s.value == card) return s.tick;
  return -1;
}

// The lesson to the card as stored; the card read at a new player's pace;
// then the card's words done with a person's timing in place of the stored
// lesson's own input: the card turns. Keys held "until the card turns" are
// let go when the person sees it turn, and the practice goes on from there.
TEST_P(TutorialCardRun, DoingWhatTheCardSaysWithAPersonsTimingTurnsIt) {
  const CardCase& c = GetParam().row;
  const Pace& pace = GetParam().pace;
  RunnerScratch scratch;
  const int read = c.upAtStart ? c.upAtStart : c.card;
  const long up = CardUpTick(scratch, c.lessonFrom, read);
  ASSERT_GE(up, 0) << "the stored lesson brings up card " << read << " before tick " << c.lessonFrom;
  const long from = std::max(c.lessonFrom, up + ReadingTicks(read));
  Keys keys(from, from + c.within, pace);
  c.keys(keys);
  const std::string script = scratch / "card.txt";
  const auto play = [&](long ticks) {
    std::ofstream(script) << LessonBefore(c.lessonFrom) << keys.script();
    return scratch.Run("--ticks " + std::to_string(ticks) + " --seed 1 --input " + script + " --state");
  };
  const RunnerResult r = play(from + c.within);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
  ASSERT_EQ(StepAt(steps, from - 1), read) << "the lesson is at the card when the script starts";
  const long turn = TurnTick(steps, c.card);
  const size_t counts = r.out.find("\"tutorialCounts\"");
  ASSERT_GE(turn, from) << "card " << c.card << " (\"" << c.words << "\": " << c.how << ", " << pace.name
                        << " pace, after " << from - up << " ticks of reading) did not turn; the step's counters, ticks and wait at the end: "
                        << r.out.substr(counts, r.out.find('\n', counts) - counts) << "\n"
                        << keys.script();
  if (!keys.HoldsUntilTheCardTurns()) return;
  keys.LetGoOfHoldsOnSeeingTheTurn(turn);
  const RunnerResult after = play(turn + pace.seeTurn + kAfterLettingGo);
  EXPECT_GT(StepAt(PairsOf(after.out, "tutorialSteps"), turn), c.card) << "the card turns as before";
  ExpectThePracticeGoesOn(after, keys);
}

INSTANTIATE_TEST_SUITE_P(Cards, TutorialCardRun, testing::ValuesIn(AtBothPaces(kCardCases)),
                         [](const testing::TestParamInfo<CardAtPace>& info) {
                           return "Card" + std::to_string(info.param.row.card) + "Row" + std::to_string(info.index / 2) +
                                  info.param.pace.name;
                         });

// Card 17 says to hold ↑ to jump and let it go before the forward double
// tap: a person's tap of ↑ (6 to 9 ticks) never lifts the figure off the
// ground, so the double tap then runs and Kick with ↑ throws the figure up
// out of the picture without the afterburner; ↑ kept held through the double
// tap leaves it no double tap. Each way at both ends of a person's taps and
// gaps, from where the lesson leaves the figure (facing right), the card read.
TEST(TutorialAfterburnerRun, HeldUpThenLetGoBeforeTheForwardDoubleTapTurnsCardSeventeen) {
  struct Case {
    const char* what;
    void (*keys)(Keys&);
    bool turns;
  };
  const Case cases[] = {
      {"Up held 0.5 s and let go; Right tapped twice and held; G held; Up held", AfterburnerAsTheCardSays<kRight>,
       true},
      {"Up tapped; Right tapped twice and held; G held; Up held",
       [](Keys& k) { k.Tap("UP").TapTwiceAndHold("RIGHT").HoldUntilTheCardTurns("G").HoldUntilTheCardTurns("UP"); },
       false},
      {"Up held on; Right tapped twice and held; G held",
       [](Keys& k) {
         k.HoldUntilTheCardTurns("UP").Wait(kHold - k.pace().tap).TapTwiceAndHold("RIGHT").HoldUntilTheCardTurns("G");
       },
       false},
  };
  constexpr long kLessonFrom = 4182, kWithin = 400;
  for (const Case& c : cases) {
    for (const Pace& pace : {kQuick, kSlow}) {
      RunnerScratch scratch;
      const long from = CardUpTick(scratch, kLessonFrom, 17) + ReadingTicks(17);
      Keys keys(from, from + kWithin, pace);
      c.keys(keys);
      const std::string script = scratch / "card.txt";
      std::ofstream(script) << LessonBefore(kLessonFrom) << keys.script();
      const RunnerResult r =
          scratch.Run("--ticks " + std::to_string(from + kWithin) + " --seed 1 --input " + script + " --state");
      ASSERT_EQ(r.exitCode, 0) << r.err;
      const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
      ASSERT_EQ(StepAt(steps, from - 1), 17);
      EXPECT_EQ(StepAt(steps, from + kWithin - 1) > 17, c.turns) << c.what << " at the " << pace.name << " pace\n"
                                                                 << keys.script();
    }
  }
}


struct WrongTry {
  int card;
  const char* wrong;    // the likely first try
  const char* wayBack;  // what the words say, their way back included
  long lessonFrom;      // the stored lesson's own input for the card starts here
  int reach;            // the card that must come up
  long within;          // ticks from lessonFrom
  void (*play)(Keys&, const Look&);
  int seed = 1;         // the game's dice (where the practice troublemaker comes from)
};

// Card 33 as its words say, from wherever the figure stands.
void BankTheCoins(Keys& k, const Look& look) {
  look.WalkToTheBank(k);
  k.HoldUntilTheCardTurns("DOWN");
}

const WrongTry kWrongTries[] = {
    {4, "walking (→ held) and tapping Kick twice as fast as one can: a standing kick throws the item away",
     "card 4: \"If your item falls, walk onto it and hold ↓ until it is back in your hand.\" Then card 4 as it says "
     "(run: → tapped twice and held; Kick twice as fast as you can), then card 5 as it says",
     600, 6, 1000,
     [](Keys& k, const Look& look) {
       k.Wait(ReadingTicks(4)).HoldWhile("RIGHT").Wait(10).TwiceAsFastAsYouCan("G").Wait(Look::kReading);
       ASSERT_EQ(look.Now(k, "heldItemInHand"), 0) << "the wrong try keeps the item in hand";
       look.WalkOntoTheItem(k);
       look.HoldDownUntilTheItemIsInHand(k);
       ASSERT_EQ(look.Now(k, "heldItemInHand"), 1) << "the item is not back in hand";
       k.TapTwiceAndHold("RIGHT").TwiceAsFastAsYouCan("G");
       ASSERT_TRUE(look.WaitForCard(k, 5, 200)) << "card 4 did not turn after the item came back";
       k.LetGo("RIGHT").TapTwiceAndHold("space").HoldUntilTheCardTurns("UP");
     }},
    {17, "all three keys held on after the card turned, two seconds long: the flame burns life",
     "card 17 as it says, let go (late), then card 18's low sliding kick (again while the figure comes down)", 4182,
     19, 900,
     [](Keys& k, const Look& look) {
       AfterburnerAsTheCardSays<kRight>(k.Wait(ReadingTicks(17)));
       ASSERT_TRUE(look.WaitForCard(k, 18, 400)) << "card 17 did not turn";
       k.Wait(120 - Look::kReading).LetGo("UP").LetGo("G").LetGo("RIGHT").Wait(Look::kReading);
       look.KickUntilTheCardTurns(k, 19);
     }},
    {32, "none: card 32 read where card 31 leaves the figure (the coin falls while it is read)",
     "card 32: watch a new coin land, hold → half a second and at once hold ↓ (missed: a tap toward it, ↓ again)", 5492, 33, 1400,
     [](Keys& k, const Look& look) { look.CatchTheCoin(k.Wait(ReadingTicks(32)), 6); }},
    {33, "none: card 33 read where card 32 leaves the figure (the bank far to the left, in front)",
     "card 33: walk until the arrow at the top points → and reads about 1030, stand beside the bank facing it, hold ↓",
     5560, 34, 900, [](Keys& k, const Look& look) { BankTheCoins(k.Wait(ReadingTicks(33)), look); }},
    {33, "walking ← far past the bank first (it ends up behind, to the right)",
     "card 33: walk back (→) until the arrow reads about 1030, on past the bank so it is in front, hold ↓", 5560, 34,
     1400, [](Keys& k, const Look& look) { BankTheCoins(k.Wait(ReadingTicks(33)).Hold("LEFT", 420), look); }},
    {33, "following the top arrow toward home for four seconds (the bank then lies far behind)",
     "card 33: walk back (←) until the arrow reads about 1030, stand beside the bank facing it, hold ↓", 5560, 34,
     1400, [](Keys& k, const Look& look) { BankTheCoins(k.Wait(ReadingTicks(33)).Hold("RIGHT", 250), look); }},
};

using WrongTryAtPace = AtPace<WrongTry>;
void PrintTo(const WrongTryAtPace& w, std::ostream* os) { *os << "card " << w.row.card << " at the " << w.pace.name << " pace"; }

class TutorialWrongTry : public testing::TestWithParam<WrongTryAtPace> {};

// The likely wrong try, then the words' way back and what they say: the
// next card comes up, with life left, still on the practice street.
TEST_P(TutorialWrongTry, TheWordsLeadBackFromALikelyWrongTry) {
  const WrongTry& w = GetParam().row;
  RunnerScratch scratch;
  const Look look(scratch, w.lessonFrom, w.seed);
  const long end = w.lessonFrom + ReadingTicks(w.card) + w.within;
  Keys keys(w.lessonFrom, end, GetParam().pace);
  w.play(keys, look);
  if (HasFatalFailure()) return;
  const std::string script = scratch / "wrong.txt";
  std::ofstream(script) << LessonBefore(w.lessonFrom) << keys.script();
  const RunnerResult r = scratch.Run("--ticks " + std::to_string(end) + " --seed " + std::to_string(w.seed) +
                                     " --input " + script + " --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
  EXPECT_EQ(Look::Field(r.out, "gSceneNo"), 15) << "the practice street was left\n" << keys.script();
  EXPECT_GT(Look::Field(r.out, "playerHp"), 0);
  EXPECT_EQ(Look::Field(r.out, "gExitCharge"), 0) << "the figure crouched at home";
  EXPECT_GE(StepAt(steps, end - 1), w.reach) << "after " << w.wrong << ", then " << w.wayBack
                                              << ": card " << w.reach << " never came up\n" << keys.script();
  // What was held until the card turned is let go once the person sees it
  // turn; the practice goes on from there.
  const long turn = TurnTick(steps, w.reach - 1);
  if (turn < 0 || !keys.HoldsUntilTheCardTurns()) return;
  keys.LetGoOfHoldsOnSeeingTheTurn(turn);
  std::ofstream(script) << LessonBefore(w.lessonFrom) << keys.script();
  const long after = turn + GetParam().pace.seeTurn + kAfterLettingGo;
  ExpectThePracticeGoesOn(scratch.Run("--ticks " + std::to_string(after) + " --seed " + std::to_string(w.seed) +
                                      " --input " + script + " --state"),
                          keys);
}

INSTANTIATE_TEST_SUITE_P(WrongFirstTries, TutorialWrongTry, testing::ValuesIn(AtBothPaces(kWrongTries)),
                         [](const testing::TestParamInfo<WrongTryAtPace>& info) {
                           return "Card" + std::to_string(info.param.row.card) + "Row" +
                                  std::to_string(info.index / 2) + info.param.pace.name;
                         });

// ---- number answers ----
//
// Cards 8 to 11 with a player's own question whose answer is a number of two
// digits or more, read at a new player's pace: by the time card 11 is read the
// charge is full, so its number already shows and the first key finishes it.
// A deck of one question, so each row knows its answer.

// The answer key of a digit's group: 1-3 Answer 1, 4-6 Answer 2, 7-9 Answer 3, 0 Answer 4.
const char* AnswerKeyOf(char digit) {
  if (digit == '0') return "F";
  return digit <= '3' ? "A" : digit <= '6' ? "S" : "D";
}

// The number keyed digit by digit, each tapped; the last one held until the card turns if asked.
void KeyTheNumber(Keys& k, const std::string& number, bool holdTheLast) {
  for (size_t i = 0; i + 1 < number.size(); ++i) k.Tap(AnswerKeyOf(number[i]));
  if (holdTheLast) k.HoldUntilTheCardTurns(AnswerKeyOf(number.back()));
  else k.Tap(AnswerKeyOf(number.back()));
}

// Card 11's words for a number: the key that finishes the answer is held
// until the card turns. A full charge shows the number: then that key is the
// first, any key; otherwise the last digit's.
void AnswerAndHoldTheFinishingKey(Keys& k, const Look& look, const std::string& number) {
  if (look.Now(k, "gNumberEntryState") == 2) k.HoldUntilTheCardTurns("A");
  else KeyTheNumber(k, number, true);
}

struct NumberRow {
  int card;
  const char* question;
  const char* answer;
  const char* how;  // what the person does, as the words say
  void (*play)(Keys&, const Look&, const std::string& answer);
};

constexpr long kCard8Lesson = 1700;  // the stored lesson's own input for card 8 starts here
constexpr long kCard8Up = 1591;

// Card 8 as its words say once read: the number keyed digit by digit, each with its group's key.
void AnswerCardEight(Keys& k, const Look&, const std::string& answer) {
  k.Wait(int(std::max(0L, kCard8Up + ReadingTicks(8) - kCard8Lesson)));
  KeyTheNumber(k, answer, false);
}
// Card 9: the charge fills while the card is read; once the number shows, any one key.
void AnswerCardNine(Keys& k, const Look& look, const std::string& answer) {
  AnswerCardEight(k, look, answer);
  if (!look.WaitForCard(k, 9, 300)) return;
  for (int glance = 0; glance < 40 && look.Now(k, "gNumberEntryState") != 2; ++glance) k.Wait(Look::kWatch);
  k.Tap("D");
}
// Cards 8 to 10 as they say, then card 11 once read.
void AnswerCardElevenOnceRead(Keys& k, const Look& look, const std::string& answer) {
  AnswerCardNine(k, look, answer);
  if (!look.WaitForCard(k, 10, 400)) return;
  look.KickUntilTheCardTurns(k, 11);
  if (!look.WaitForCard(k, 11, 300)) return;
  AnswerAndHoldTheFinishingKey(k, look, answer);
}
// The same, by a person who knows card 11 from an earlier practice and
// answers as soon as it comes up, before the charge is full.
void AnswerCardElevenAtOnce(Keys& k, const Look& look, const std::string& answer) {
  AnswerCardNine(k, look, answer);
  if (!look.WaitForCard(k, 10, 400)) return;
  look.KickUntilTheCardTurns(k, 11);
  for (int glance = 0; glance < 40 && look.Now(k, "gTutorialStep") != 11; ++glance) k.Wait(Look::kWatch);
  AnswerAndHoldTheFinishingKey(k, look, answer);
}

const NumberRow kNumberRows[] = {
    {8, "Minutes in an hour", "60", "S, then F (charge held empty on card 8)", AnswerCardEight},
    {9, "Minutes in an hour", "60", "the number shows at full charge: D", AnswerCardNine},
    {11, "Minutes in an hour", "60", "card 11 read: the number shows; A held until the card turns",
     AnswerCardElevenOnceRead},
    {11, "Days in a leap year", "366", "card 11 read: the number shows; A held until the card turns",
     AnswerCardElevenOnceRead},
    {11, "Minutes in an hour", "60", "card 11 answered at once, charge not full: S, then F held until the card turns",
     AnswerCardElevenAtOnce},
};

using NumberRowAtPace = AtPace<NumberRow>;
void PrintTo(const NumberRowAtPace& n, std::ostream* os) {
  *os << "card " << n.row.card << " with " << n.row.answer << " at the " << n.pace.name << " pace";
}

class TutorialNumberAnswer : public testing::TestWithParam<NumberRowAtPace> {};

// The card turns on a number answered as its words say, with the player's
// last key let go once the card is seen to turn.
TEST_P(TutorialNumberAnswer, ANumberAnsweredAsTheCardsSayTurnsIt) {
  const NumberRow& n = GetParam().row;
  RunnerScratch scratch;
  std::filesystem::create_directories(scratch / "questions");
  std::ofstream(scratch / "questions/numbers.txt") << n.question << "\n" << n.answer << "\n";
  const Look look(scratch, kCard8Lesson);
  constexpr long kWithin = 3600;
  Keys keys(kCard8Lesson, kCard8Lesson + kWithin, GetParam().pace);
  n.play(keys, look, n.answer);
  if (HasFatalFailure()) return;
  const std::string script = scratch / "number.txt";
  const auto play = [&](long ticks) {
    std::ofstream(script) << LessonBefore(kCard8Lesson) << keys.script();
    return scratch.Run("--ticks " + std::to_string(ticks) + " --seed 1 --input " + script + " --state");
  };
  const RunnerResult r = play(kCard8Lesson + kWithin);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
  const long turn = TurnTick(steps, n.card);
  ASSERT_GE(turn, 0) << "card " << n.card << " with \"" << n.question << "\" (" << n.answer << "): " << n.how
                     << ": did not turn\n" << keys.script();
  if (n.card == 8) {
    EXPECT_LT(turn, kCard8Up + 800) << "card 8 turned by itself, not on the answer";
  }
  // Every question on the way answered right (a wrong answer counts once the
  // player lets its key go: held keys are let go on seeing the card turn).
  const auto allRight = [&](const RunnerResult& run) {
    EXPECT_EQ(Look::PairField(run.out, "quizRight", 0), Look::PairField(run.out, "quizAsked", 0))
        << "a question was answered wrong on the way: " << n.how << "\n" << keys.script();
  };
  if (!keys.HoldsUntilTheCardTurns()) return allRight(r);
  keys.LetGoOfHoldsOnSeeingTheTurn(turn);
  const RunnerResult after = play(turn + GetParam().pace.seeTurn + kAfterLettingGo);
  EXPECT_GT(StepAt(PairsOf(after.out, "tutorialSteps"), turn), n.card) << "the card turns as before";
  ExpectThePracticeGoesOn(after, keys);
  allRight(after);
}

INSTANTIATE_TEST_SUITE_P(Numbers, TutorialNumberAnswer, testing::ValuesIn(AtBothPaces(kNumberRows)),
                         [](const testing::TestParamInfo<NumberRowAtPace>& info) {
                           return "Card" + std::to_string(info.param.row.card) + "Row" + std::to_string(info.index / 2) +
                                  info.param.pace.name;
                         });

// The low sliding kick turns card 2 with Kick and Down pressed together at
// either end of a person's "together" and either end of a tap; pressed one
// after the other, as a person taps one key and then the next, it does not:
// Down then comes after the kick's wind-up. Down held well before Kick only
// crouches.
TEST(TutorialKickRun, KickAndDownTogetherTurnCardTwoAndOneAfterTheOtherDoesNot) {
  struct Case {
    const char* what;
    int downFromKick;  // ticks from G's press to Down's press (negative: Down first)
    int tap;           // how long each key is held
    bool turns;
  };
  const Case cases[] = {
      {"together, Down 3 ticks first, 6-tick taps", -3, 6, true},
      {"together, Down 3 ticks first, 9-tick taps", -3, 9, true},
      {"together, at the same tick, 6-tick taps", 0, 6, true},
      {"together, at the same tick, 9-tick taps", 0, 9, true},
      {"together, Down 3 ticks late, 6-tick taps", 3, 6, true},
      {"together, Down 3 ticks late, 9-tick taps", 3, 9, true},
      {"G tapped 9 ticks, then Down 8 ticks after it is let go", 9 + 8, 9, false},
      // (the quick end of "then" still meets the wind-up, its slow end does not)
      {"G tapped 6 ticks, then Down 8 ticks after it is let go", 6 + 8, 9, true},
      {"Down held 10 ticks before G", -10, 9, false},
      {"Down held half a second before G", -31, 9, false},
  };
  constexpr long kKickAt = 400;  // card 2 is up from tick 300, its first 36 ticks are over
  for (const Case& c : cases) {
    RunnerScratch scratch;
    const std::string script = scratch / "kick.txt";
    const long down = kKickAt + c.downFromKick;
    std::ofstream(script) << LessonBefore(400) << Press(kKickAt, "G", c.tap)
                          << Press(down, "DOWN", c.downFromKick < 0 ? int(kKickAt + c.tap - down) : c.tap);
    const RunnerResult r = scratch.Run("--ticks 520 --seed 1 --input " + script + " --state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<TickPair> steps = PairsOf(r.out, "tutorialSteps");
    ASSERT_EQ(StepAt(steps, kKickAt - 1), 2) << c.what;
    EXPECT_EQ(StepAt(steps, 519), c.turns ? 3 : 2) << c.what;
  }
}

}  // namespace
