// Tutorial cards 32 and 33, the coin and the bank, played from where the
// stored lesson brings the game to each card by a person who reads the card
// first and then acts on what the screen shows.
//
// Card 32: the coin falls 300 px right of the figure 31 ticks after the card
// comes up (where card 31's sliding kick leaves the figure it lands 300-390 px
// right of it) and lies low behind the fence pickets; 350-449 ticks after it
// fell it sinks and, 30 ticks after none shows, a new one falls 300 px right
// of the figure. The figure slides on some 200 px once → is let go, and a
// crouch stops it: → held half a second and ↓ at once after it carry the
// figure 327-346 px, onto a coin 300 px away (a crouch reaches from 103 px
// before the head to 68 px behind it). So the words have the player stand
// still, watch a new coin land and do just that; the person picks it up with
// the first ↓, whichever coin of the cycle the reading leaves it at.
//
// Card 33: the bank stands where the top arrow points → and reads about 1030
// (6,714 px left of home on a street of 17,056 px). The words' way, read off
// the arrow, is the shorter one round the street from wherever the figure
// stands: the person's walk stays within a little of the shortest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/tutorial_person.h"

namespace {

using namespace tutorial_person;

constexpr long kCoinFrom = 5492;  // the stored lesson's own input for card 32 starts here
constexpr long kBankFrom = 5560;  // ... and for card 33

// The tick the card came up, by the runner's report at the person's first look.
long CardUp(const std::string& state, int card) {
  for (const TickPair& s : PairsOf(state, "tutorialSteps"))
    if (s.value == card) return s.tick;
  return -1;
}

// ---- card 32 ----

struct CoinRow {
  int seed;      // the game's dice (how long each coin lies)
  int readLate;  // ticks the person takes beyond a new player's reading
  const char* what;
};

const CoinRow kCoinRows[] = {
    {1, 0, "read at a new player's pace"},
    {1, 150, "read 2.4 s longer"},
    {1, 300, "read 4.8 s longer"},
    {9, 0, "read at a new player's pace"},
    {9, 150, "read 2.4 s longer"},
    {9, 300, "read 4.8 s longer"},
};

using CoinRowAtPace = AtPace<CoinRow>;
void PrintTo(const CoinRowAtPace& c, std::ostream* os) {
  *os << "seed " << c.row.seed << ", " << c.row.what << ", at the " << c.pace.name << " pace";
}

class TutorialCoinCard : public testing::TestWithParam<CoinRowAtPace> {};

// The card read, then its words done as the screen shows: a new coin watched
// land, → held half a second and at once ↓. That first ↓ picks it up and the
// card turns.
TEST_P(TutorialCoinCard, TheCoinIsPickedUpAtTheFirstTry) {
  const CoinRow& c = GetParam().row;
  RunnerScratch scratch;
  const Look look(scratch, kCoinFrom, c.seed);
  constexpr long kWithin = 3000;
  Keys keys(kCoinFrom, kCoinFrom + kWithin, GetParam().pace);
  const long up = CardUp(look.StateAt("", kCoinFrom), 32);
  ASSERT_GE(up, 0) << "the stored lesson brings up card 32 before tick " << kCoinFrom;
  keys.Wait(int(std::max(0L, up + ReadingTicks(32) + c.readLate - kCoinFrom)));
  const int tries = look.CatchTheCoin(keys, 4);
  EXPECT_EQ(tries, 1) << keys.script();
  RecordProperty("tries", tries);
  bool turned = false;
  for (int glance = 0; glance < 20 && !turned; ++glance, keys.Wait(Look::kWatch)) turned = look.Now(keys, "gTutorialStep") == 33;
  EXPECT_TRUE(turned) << "card 32 did not turn once the coin was picked up\n" << keys.script();
}

INSTANTIATE_TEST_SUITE_P(Coin, TutorialCoinCard, testing::ValuesIn(AtBothPaces(kCoinRows)),
                         [](const testing::TestParamInfo<CoinRowAtPace>& info) {
                           return "Seed" + std::to_string(info.param.row.seed) + "Late" +
                                  std::to_string(info.param.row.readLate) + info.param.pace.name;
                         });

// ---- card 33 ----

struct BankRow {
  const char* from;  // where the figure stands when the words are read
  int arrowWay;      // 0: where the stored lesson leaves it; -1: walked right of home until the arrow points ←
  int arrowNumber;   // ... and reads this much
};

const BankRow kBankRows[] = {
    {"where the stored lesson leaves it, between home and the bank (arrow → 665)", 0, 0},
    {"right of home, near it (arrow ← 150): the way is ←, through home", -1, 150},
    {"right of home, far (arrow ← 600): the way is →, away from home round the street's far end", -1, 600},
};

using BankRowAtPace = AtPace<BankRow>;
void PrintTo(const BankRowAtPace& b, std::ostream* os) { *os << b.row.from << " at the " << b.pace.name << " pace"; }

class TutorialBankCard : public testing::TestWithParam<BankRowAtPace> {};

// From one place to another round the street the short way: negative to the
// left, in -streetWidth/2..streetWidth/2.
double ShortWay(double from, double to, int streetWidth) {
  double d = std::fmod(to - from, double(streetWidth));
  if (d > streetWidth / 2.0) d -= streetWidth;
  if (d < -streetWidth / 2.0) d += streetWidth;
  return d;
}

// The arrow key of the first walk from a tick on in a script of key presses.
std::string FirstWalk(const std::string& script, long from) {
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    long at = 0;
    std::string device, key, how;
    words >> at >> device >> key >> how;
    if (at >= from && how == "down" && (key == "LEFT" || key == "RIGHT")) return key;
  }
  return "";
}

// From where the figure stands, the card read, then the words done as the
// screen shows them: the card turns, and the figure walked within a little of
// the shortest way to where it stands beside the bank.
TEST_P(TutorialBankCard, TheWordsLeadToTheBankTheShortWay) {
  const BankRow& b = GetParam().row;
  RunnerScratch scratch;
  const Look look(scratch, kBankFrom);
  constexpr long kWithin = 4000;
  Keys keys(kBankFrom, kBankFrom + kWithin, GetParam().pace);
  const long up = CardUp(look.StateAt("", kBankFrom), 33);
  ASSERT_GE(up, 0) << "the stored lesson brings up card 33 before tick " << kBankFrom;
  if (b.arrowWay != 0) {
    // The player stood elsewhere: walked right past home first.
    look.WalkAsTheScreenShows(keys, [&](const std::string& state, int*) -> const char* {
      const bool there = Look::PairField(state, "homeMarker", 1) == b.arrowWay &&
                         Look::PairField(state, "homeMarker", 0) >= b.arrowNumber;
      return there ? nullptr : "RIGHT";
    });
    keys.Wait(60);
  }
  keys.Wait(int(std::max(0L, up + ReadingTicks(33) - keys.now())));
  const std::string start = look.StateNow(keys);
  look.WalkToTheBank(keys);
  const std::string beside = look.StateNow(keys);
  keys.HoldUntilTheCardTurns("DOWN");
  bool turned = false;
  for (int glance = 0; glance < 30 && !turned; ++glance, keys.Wait(Look::kWatch)) turned = look.Now(keys, "gTutorialStep") == 34;
  ASSERT_TRUE(turned) << "card 33 did not turn, from " << b.from << "\n" << keys.script();

  const int street = Look::Field(start, "gWorldWidth");
  const double startX = std::atof(start.c_str() + start.find("\"playerPosX\": ") + 14);
  const double besideX = std::atof(beside.c_str() + beside.find("\"playerPosX\": ") + 14);
  const double bankX = besideX + Look::Field(beside, "coinBankDx");
  const double toBank = ShortWay(startX, bankX, street);
  const double shortest = std::fabs(toBank) - 240;  // to the near end of where one stands beside it
  const int walked = Look::Field(beside, "walkedX") - Look::Field(start, "walkedX");
  RecordProperty("walked", walked);
  RecordProperty("shortest", int(shortest));
  // px: slid past it at a long walk's speed and a step back, or walked past it to face it
  constexpr int kALittle = 1000;
  EXPECT_LE(walked, shortest + kALittle) << "from " << b.from << ": walked " << walked << " px, the short way is "
                                          << int(shortest) << " px\n" << keys.script();
  // And the first steps go the short way round.
  EXPECT_EQ(FirstWalk(keys.script(), Look::Field(start, "ticks")), toBank < 0 ? "LEFT" : "RIGHT")
      << "from " << b.from << ": the bank lies " << int(toBank) << " px away the short way\n" << keys.script();
}

INSTANTIATE_TEST_SUITE_P(Bank, TutorialBankCard, testing::ValuesIn(AtBothPaces(kBankRows)),
                         [](const testing::TestParamInfo<BankRowAtPace>& info) {
                           return "Row" + std::to_string(info.index / 2) + info.param.pace.name;
                         });

}  // namespace
