// The moves the help pages teach for staying alive on the street, each played
// from its English words in a real stage by the tests' person: the words read
// first (four words a second), then done with a person's taps, gaps and holds
// at both ends of each band, a reaction time after every look, and only what
// the screen shows to go by (the figure's way, the troublemaker, the food, the
// orange arrow to the item, the power number, the question's answer). Each row
// starts where its move is due: a new stage from the title, or a recorded game
// cut at a moment (food lying, the power bar full). The game then shows the
// move: the figure turned, the dash kick, the slide and the low sliding kick,
// the food eaten, the item down and back in hand, the power special; the
// figure fighting back still standing a minute into a new stage (where it is
// knocked out standing there); and, fighting back until STAGE CLEAR!!, the way
// home walked and ↓ held at the gate bringing the results (not a knock-out's).
//
// Each row also finds its words on the help page, so the page and the rows
// cannot drift apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "common/scene_changes.h"
#include "frame/tutorial_person.h"
#include "tools/datagen/frame_art.h"
#include "tools/playbot/body_items_save.h"

namespace {

using namespace tutorial_person;
using datagen::frame::HelpPageText;
using datagen::frame::kEn;

constexpr int kHowToPlay = 0, kStayingAlive = 3;  // the help pages, from 0
constexpr int kStageScene = 10;

// ---- where a row starts ----

const std::string kOpening = std::string(GORUMTALVI_FIXTURES) + "/runner/game_opening.txt";
const std::string kWholeGame = std::string(GORUMTALVI_FIXTURES) + "/runner/whole_game.txt";

enum class From {
  kNewStage,     // a new game: the page read on the title, then the title clicked
  kOpening,      // the recorded opening of a game (seed 1) cut at `at`
  kWholeGame,    // the recorded whole game (seed 7, on the save it was played on) cut at `at`
};
struct Start {
  From from;
  long at;       // where a recording is cut; unused for a new stage
  int seed = 1;  // a new stage's
};
constexpr long kTitleFrom = 100;   // the title takes a click from here
constexpr long kTakesKeys = 60;    // ticks from the click to the stage's figure taking keys

// The tick the person's keys start: a new stage once the page is read and
// the title clicked; a recorded game where it is cut (the recording stands for
// the person's own play after reading the page: a moment like food lying or
// the power bar full does not wait for a reader).
long FirstTick(const Start& s, const char* words) {
  return s.from == From::kNewStage ? kTitleFrom + ReadingTicksOf(words) + kTakesKeys : s.at;
}


// The runner's look at the game from the row's start.
Look StartLook(const RunnerScratch& scratch, const Start& s, long from) {
  switch (s.from) {
    case From::kNewStage: return Look(scratch, TitleStartClick(from - kTakesKeys), from, "--seed " + std::to_string(s.seed));
    case From::kOpening: return Look(scratch, ScriptBefore(kOpening, from), from, "--seed 1");
    case From::kWholeGame:
      // The save the recording was played on: the shop's body items worn, held item 0.
      std::filesystem::create_directories(scratch / "save");
      EXPECT_TRUE(SaveBodyItemsGame((scratch / "save/save_rv8.dat").c_str(), 0));
      return Look(scratch, ScriptBefore(kWholeGame, from), from, "--seed 7");
  }
  return Look(scratch, "", from, "");
}

// ---- what the screen shows ----

int Facing(const std::string& state) { return Look::Field(state, "facing"); }
const char* Toward(int dx) { return dx > 0 ? "RIGHT" : "LEFT"; }
const char* Away(int facing) { return facing > 0 ? "LEFT" : "RIGHT"; }
std::string AnswerKeys(const std::string& state) { return Look::TextField(state, "rightAnswerKeys"); }

// The game's own record of the figure's moves, to check what happened (not
// for the person to act on): [tick, state, phase, sub-state] per change.
struct Change {
  long tick;
  int state, subState;
};
std::vector<Change> StateLog(const std::string& state) {
  std::vector<Change> log;
  const std::string key = "\"playerStateLog\": [";
  size_t at = state.find(key);
  if (at == std::string::npos) return log;
  at += key.size();
  while (state[at] == '[') {
    Change c{};
    int phase = 0, used = 0;
    if (std::sscanf(state.c_str() + at, "[%ld, %d, %d, %d]%n", &c.tick, &c.state, &phase, &c.subState, &used) != 4) break;
    log.push_back(c);
    at += size_t(used);
    while (state[at] == ',' || state[at] == ' ') ++at;
  }
  return log;
}
// The first tick from `from` on that the figure entered a state the test picks; -1 if none.
template <class Picks>
long Entered(const std::string& state, long from, Picks picks) {
  for (const Change& c : StateLog(state))
    if (c.tick >= from && picks(c)) return c.tick;
  return -1;
}

constexpr int kGroundFlip = 2, kSlide = 3, kDashKick = 13, kPowerFirst = 20, kPowerLast = 29;
constexpr int kLowSlidingKick = 5;  // the kick's sub-state of the low sliding kick

// ---- a row played ----

// What a row's play found: when the move's first key came, when the game
// showed the move, after how many tries, and what went wrong (empty: nothing).
struct Played {
  long firstKey = -1, moveAt = -1;
  int tries = 0;
  std::string wrong, note;
};

// A person at the keys with a look at the screen.
struct Person {
  Keys& keys;
  const Look& look;
  Played& played;
  std::string Now() const { return look.StateNow(keys); }
  // Notes the first key of the move, then what is pressed comes after it.
  Keys& Move() {
    if (played.firstKey < 0) played.firstKey = keys.now();
    played.tries += 1;
    return keys;
  }
  void Wrong(const std::string& what) {
    if (played.wrong.empty()) played.wrong = what;
  }
};

// "to turn, hold Kick (G / pad 5) and, still holding it, tap the arrow away
// from where you face twice": Kick held half a second, then the two taps, Kick
// let go after a look.
void Turn(Keys& k, int facing) {
  const char* away = Away(facing);
  k.HoldUntilTheCardTurns("G").Wait(kHold - k.pace().tap).Tap(away).Tap(away).Wait(Look::kGlance).LetGo("G");
}

// Walking, then dashing, each way never turns the figure; the turn does.
// "1 s" of each: the arrow held (after a tap for the dash), a look half-way
// at the figure's speed and way, the arrow let go at the second's end.
constexpr int kWalkTicks = 62;
void WalkDashThenTurn(Person& p) {
  const int facing = Facing(p.Now());
  const auto held = [&](const char* way, bool dash) {
    const long from = p.keys.now();
    if (dash) p.keys.Tap(way);
    p.keys.HoldUntilTheCardTurns(way).Wait(kWalkTicks / 2 - p.keys.pace().tap);
    const std::string state = p.Now();
    p.keys.Wait(kWalkTicks - kWalkTicks / 2 - kReaction).LetGo(way);
    const std::string what = std::string(dash ? "dashing " : "walking ") + (way[0] == 'L' ? "left" : "right");
    if (Facing(state) != facing || Facing(p.Now()) != facing) p.Wrong(what + " turned the figure round");
    // Toward the back the double tap rolls the figure backward (a ground flip).
    if (Entered(state, from, [](const Change& c) { return c.state == kGroundFlip; }) >= 0) p.played.note += " " + what + " rolls;";
    return std::abs(Look::Speed(state));
  };
  const double walkLeft = held("LEFT", false), walkRight = held("RIGHT", false);
  const double dashLeft = held("LEFT", true), dashRight = held("RIGHT", true);
  // The dash toward the face runs faster than walking.
  const double walk = facing > 0 ? walkRight : walkLeft, dash = facing > 0 ? dashRight : dashLeft;
  if (dash < 1.4 * walk) p.Wrong("no dash forward: " + std::to_string(dash) + " px a tick, walking " + std::to_string(walk));
  p.keys.Wait(Look::kReading);  // the figure slides to a stop
  const long from = p.keys.now();
  Turn(p.Move(), facing);
  for (int look = 0; look < 12; ++look) {
    if (Facing(p.Now()) == -facing) {
      p.played.moveAt = p.keys.now() - kReaction;
      return;
    }
    p.keys.Wait(Look::kGlance);
  }
  p.Wrong("the turn left the figure facing as before, from tick " + std::to_string(from));
}

// The same facing left: the figure turned first as the words say.
void TurnLeftThenWalkDashThenTurn(Person& p) {
  const int facing = Facing(p.Now());
  Turn(p.keys, facing);
  p.keys.Wait(Look::kReading);
  if (Facing(p.Now()) != -facing) return p.Wrong("the first turn left the figure facing as before");
  WalkDashThenTurn(p);
}

// "Dash kick: run at a troublemaker (tap the arrow twice and keep it held),
// then tap Kick twice as fast as you can": the troublemaker where the screen
// shows it (its body, or else its diamond); behind, the figure is turned first.
constexpr int kTurnBeyond = 60, kDashTo = 900;
// The nearest troublemaker is behind the figure, where the screen shows it.
bool TroublemakerBehind(const std::string& state) {
  const int facing = Facing(state);
  const int seen = Look::PairField(state, "seenEnemy", 0), dx = Look::PairField(state, "seenEnemy", 1);
  const int marker = Look::PairField(state, "seenEnemy", 2), markerDx = Look::PairField(state, "seenEnemy", 3);
  return seen == 1 ? dx * facing < -kTurnBeyond : marker == 1 && markerDx * facing < 0;
}
void DashKickATroublemaker(Person& p) {
  for (int look = 0; look < 80; ++look) {
    const std::string state = p.Now();
    const int facing = Facing(state);
    if (TroublemakerBehind(state)) {
      Turn(p.keys, facing);
      continue;
    }
    if (Look::PairField(state, "seenEnemy", 0) != 1) {
      p.keys.Wait(Look::kWatch);
      continue;
    }
    if (Look::PairField(state, "seenEnemy", 1) * facing > kDashTo) {
      p.keys.Wait(Look::kGlance);
      continue;
    }
    const long from = p.keys.now();
    const char* arrow = Toward(facing);
    p.Move().Tap(arrow).HoldUntilTheCardTurns(arrow).TwiceAsFastAsYouCan("G").Wait(Look::kGlance).LetGo(arrow);
    const long at = Entered(p.Now(), from, [](const Change& c) { return c.state == kDashKick; });
    if (at >= 0) {
      p.played.moveAt = at;
      return;
    }
    if (p.played.tries >= 3) break;
  }
  p.Wrong("no dash kick");
}

// "slide (tap ↓ twice and keep it held)"
void Slide(Person& p) {
  const long from = p.keys.now();
  p.Move().Tap("DOWN").Hold("DOWN");
  p.played.moveAt = Entered(p.Now(), from, [](const Change& c) { return c.state == kSlide; });
  if (p.played.moveAt < 0) p.Wrong("no slide");
}
// "press Kick together with ↓ for a low sliding kick"
void LowSlidingKick(Person& p) {
  const long from = p.keys.now();
  p.Move().Together("G", "DOWN").Wait(Look::kGlance);
  p.played.moveAt = Entered(p.Now(), from, [](const Change& c) { return c.state == 0 && c.subState == kLowSlidingKick; });
  if (p.played.moveAt < 0) p.Wrong("no low sliding kick");
}

// "Walk onto it and hold ↓ to eat it": the food where the screen shows it,
// walked onto (walking never turns: food behind is walked onto backwards),
// then ↓ held; again while it lies there uneaten.
constexpr int kOnTheFood = 50;
void EatTheFood(Person& p) {
  const std::string first = p.Now();
  const int eaten = Look::Field(first, "foodEaten");
  if (Look::PairField(first, "seenFood", 0) != 1) return p.Wrong("no food in sight");
  p.played.note += Look::PairField(first, "seenFood", 1) * Facing(first) > 0 ? " food ahead;" : " food behind;";
  for (std::string state = first; p.played.tries < 3; state = p.Now()) {
    if (Look::Field(state, "foodEaten") > eaten) break;
    if (Look::PairField(state, "seenFood", 0) != 1) break;
    p.Move();
    p.look.WalkOnto(p.keys, [](const std::string& s) { return Look::PairField(s, "seenFood", 1); }, kOnTheFood);
    p.keys.Hold("DOWN");
  }
  const std::string state = p.Now();
  if (Look::Field(state, "foodEaten") <= eaten) return p.Wrong("the food was not eaten");
  p.played.moveAt = p.keys.now();
}

// The item moves are done away from home: ↓ held at home leaves the stage
// (page 4's words), the sooner the nearer the stage's start. Walked away →.
void LeaveHome(Person& p) { p.keys.Hold("RIGHT", 2 * kWalkTicks).Wait(Look::kReading); }

// "To put it down, hold ↓ and tap Kick twice." (A look while ↓ is held, and
// one a second after it is let go: whether the item still lies.)
void PutTheItemDown(Person& p) {
  p.Move().HoldUntilTheCardTurns("DOWN").Tap("G").Tap("G").Wait(Look::kGlance);
  const std::string state = p.Now();
  p.keys.LetGo("DOWN");
  if (Look::Field(state, "heldItemInHand") != 0) return p.Wrong("the item stayed in hand");
  p.played.moveAt = p.keys.now();
  p.played.note += " put down " + std::to_string(Look::Field(state, "gHeldItemRelX")) + " px off;";
}
void PutTheItemDownAwayFromHome(Person& p) {
  LeaveHome(p);
  PutTheItemDown(p);
  p.keys.Wait(kWalkTicks);
  if (Look::Field(p.Now(), "heldItemInHand") != 0) p.played.note += " back in hand a second after standing up;";
}
// Away from the lying item, where the screen shows it, for a while.
void WalkAwayFromTheItem(Person& p, int ticks) {
  p.played.moveAt = -1;
  p.keys.Hold(Toward(-Look::Field(p.Now(), "gHeldItemRelX")), ticks);
}
// "if it falls, the orange arrow at the bottom points to it: walk onto it and
// hold ↓ until it is in your hand": put down as the page says, walked away
// from for a second, then back by the orange arrow.
void PickTheItemUp(Person& p) {
  LeaveHome(p);
  PutTheItemDown(p);
  if (!p.played.wrong.empty()) return;
  WalkAwayFromTheItem(p, kWalkTicks);
  const std::string away = p.Now();
  if (std::abs(Look::Field(away, "gHeldItemRelX")) < 2 * Look::kOnTheItem) return p.Wrong("the item lay under the figure");
  p.look.WalkOntoTheItem(p.keys);
  p.look.HoldDownUntilTheItemIsInHand(p.keys);
  if (Look::Field(p.Now(), "heldItemInHand") != 1) return p.Wrong("the item is not back in hand");
  p.played.moveAt = p.keys.now();
}
// "To call it back from anywhere, hold ↓, tap Kick twice and hold it until it
// is back": put down, walked far away from (four seconds), then called.
constexpr int kFarAway = 700;
void CallTheItemBack(Person& p) {
  LeaveHome(p);
  PutTheItemDown(p);
  if (!p.played.wrong.empty()) return;
  WalkAwayFromTheItem(p, 4 * kWalkTicks);
  const int far = Look::Field(p.Now(), "gHeldItemRelX");
  if (std::abs(far) < kFarAway) return p.Wrong("the item lies only " + std::to_string(far) + " px away");
  p.keys.HoldUntilTheCardTurns("DOWN").Tap("G").HoldUntilTheCardTurns("G");
  for (int look = 0; look < 60 && Look::Field(p.Now(), "heldItemInHand") == 0; ++look) p.keys.Wait(Look::kGlance);
  p.keys.LetGo("G").LetGo("DOWN");
  if (Look::Field(p.Now(), "heldItemInHand") != 1) return p.Wrong("the item did not come back");
  p.played.moveAt = p.keys.now();
}

// "Power special: with the power bar full (100), hold the arrow pointing
// behind you and, still holding it, answer a question right": the back arrow
// held half a second, then the right answer's keys once a question is up (a
// number digit by digit, each with its group's key).
void PowerSpecial(Person& p) {
  const std::string before = p.Now();
  const int gauge = Look::Field(before, "gPowerGauge");
  if (gauge < 100) return p.Wrong("the power bar is not full: " + std::to_string(gauge));
  const long from = p.keys.now();
  const char* back = Away(Facing(before));
  p.Move().HoldUntilTheCardTurns(back).Wait(kHold - p.keys.pace().tap);
  std::string keys;
  for (int look = 0; look < 40 && (keys = AnswerKeys(p.Now())).empty(); ++look) p.keys.Wait(Look::kGlance);
  for (char key : keys) p.keys.Tap(std::string(1, key).c_str());
  p.keys.Wait(Look::kGlance);
  const std::string after = p.Now();
  p.keys.LetGo(back);
  if (keys.empty()) return p.Wrong("no question came up");
  p.played.moveAt =
      Entered(after, from, [](const Change& c) { return c.state >= kPowerFirst && c.state <= kPowerLast; });
  if (p.played.moveAt < 0) return p.Wrong("no power special after answering " + keys);
  const int spent = gauge - Look::Field(after, "gPowerGauge");
  if (spent < 90 || spent > 100) p.Wrong("the power bar fell by " + std::to_string(spent));
}

// "To stay alive, fight back: tap Item (Space / pad 6) twice and keep it held,
// so your item keeps firing; turn to face the troublemakers whenever they get
// behind you (page 1); and answer each question as soon as you can: every
// right answer throws at them": on a new stage from its first moment, Item
// tapped twice and held to the end; then a glance every half second or so. A
// question up is read (a second and a half) and answered with the right
// answer's keys the screen shows (the tests' data has no question files, so
// the quiz asks arithmetic); else the nearest troublemaker behind (its
// body, or else its diamond) is turned to as page 1 says, at most every two
// seconds (they come from both sides). Item stays held through the turns and
// the knocks: with the item in hand the figure fires on (no look on seeds
// 1-12 found it standing there quiet), so Item is never tapped again. A hit
// may knock the item out of the hand; the answers and the turns fight on.
// The figure is to be standing on the stage a minute after the title's click.
constexpr long kMinute = 3750;        // ticks of 16 ms
constexpr int kFightGlance = 15;      // from acting (or the reaction after a look) to the next look
constexpr int kReadTheQuestion = 94;  // 1.5 s from seeing a question up to answering it
constexpr int kTurnAgainAfter = 125;  // 2 s
constexpr int kEndsActing = 160;      // nothing new begun this near the minute
constexpr int kFigureFiring = 11, kKnockedOut = 30, kKnockedOutLast = 36;

int FigureState(const std::string& state) {
  const std::string key = "\"player\": {\"state\": ";
  const size_t at = state.find(key);
  return at == std::string::npos ? -1 : std::atoi(state.c_str() + at + key.size());
}
// Knocked out as the screen shows it: the figure down, its life at 0, or the stage gone.
bool KnockedOut(const std::string& state) {
  const int figure = FigureState(state);
  return Look::Field(state, "gSceneNo") != kStageScene || Look::Field(state, "playerHp") <= 0 ||
         (figure >= kKnockedOut && figure <= kKnockedOutLast);
}

// The defence, one look at a time: Item held firing (the caller taps it
// twice and holds it), a question read and answered, else the nearest
// troublemaker behind turned to, at most every two seconds.
struct Defence {
  int answered = 0, turns = 0, firing = 0;
  long questionSeen = -1, turned = -kTurnAgainAfter;
  // A question up a while is answered with the keys the screen shows; whether it was.
  bool Answer(Keys& keys, const std::string& state, long at) {
    const std::string answer = AnswerKeys(state);
    if (answer.empty()) questionSeen = -1;
    else if (questionSeen < 0) questionSeen = at;
    if (answer.empty() || at - questionSeen < kReadTheQuestion) return false;
    for (char key : answer) keys.Tap(std::string(1, key).c_str());
    ++answered;
    questionSeen = -1;
    return true;
  }
  // What the person does after a look at `at` showing `state`.
  void Act(Keys& keys, const std::string& state, long at) {
    if (FigureState(state) == kFigureFiring) ++firing;
    if (Answer(keys, state, at)) return;
    if (TroublemakerBehind(state) && at - turned >= kTurnAgainAfter) {
      Turn(keys, Facing(state));
      turned = at;
      ++turns;
    }
  }
};

void FightBack(Person& p) {
  Keys& keys = p.keys;
  const long click = keys.now() - kTakesKeys, minute = click + kMinute;
  const long marks[] = {click + kMinute / 3, click + 2 * kMinute / 3};  // 20 and 40 s
  size_t marked = 0;
  int looks = 0;
  Defence defence;
  p.Move().TapTwiceAndHold("space");
  while (keys.now() < minute - kEndsActing) {
    // The life bar at 20 and 40 s, for the record.
    for (; marked < 2 && marks[marked] <= keys.now(); ++marked) {
      const int life = Look::Field(p.look.StateAt(keys.script(), marks[marked]), "playerHp");
      p.played.note += " life " + std::to_string(life) + " at " + std::to_string(20 * (marked + 1)) + " s;";
    }
    const long at = keys.now();
    const std::string state = p.Now();
    ++looks;
    if (KnockedOut(state)) {
      p.Wrong("knocked out by " + std::to_string((at - click) * 16 / 1000) + " s after the click");
      break;
    }
    defence.Act(keys, state, at);
    keys.Wait(kFightGlance);
  }
  keys.Wait(int(minute - keys.now()));
  const std::string last = p.Now();
  const int right = Look::PairField(last, "quizRight", 0);
  p.played.note += " life " + std::to_string(Look::Field(last, "playerHp")) + " at 60 s; " +
                   std::to_string(defence.answered) + " questions answered, " + std::to_string(right) +
                   " counted right; " + std::to_string(defence.turns) + " turns; the item firing at " +
                   std::to_string(defence.firing) + " of " + std::to_string(looks) + " looks;";
  if (defence.firing == 0) p.Wrong("the item never fired");
  if (defence.answered == 0 || right < defence.answered) p.Wrong("the answers were not taken as right");
  if (KnockedOut(last)) return p.Wrong("knocked out within the minute");
  p.played.moveAt = minute;
}

constexpr int kResultsScene = 11;

// Page 4's way home after STAGE CLEAR!!, played on from its defence: the
// defence (as FightBack) until the STAGE CLEAR panel shows (the stage's event
// ends: its number drops to 0); then Item let go, and the way the teal arrow
// points walked (an arrow held) while the arrow is drawn. Once it goes away
// the teal building is in sight: the person makes for the middle between its
// star and the dark sign (held on while far, then let go to slide, then steps),
// and once there holds ↓ until the screen goes (the results). A hit that
// moves the figure well off (past the star or the sign) is seen: ↓ let go, a
// step back, ↓ held again. Questions are answered as before all the way.
constexpr int kArrowDrawn = 100;    // the arrow's number while it is drawn
constexpr int kBetween = 49;        // px from the middle: between the star and the sign
constexpr int kOffTheGate = 89;     // px from the middle: moved off, past the star or the sign
constexpr int kStepsWithin = 450;   // px from the middle: steps rather than an arrow held
constexpr long kClearToGate = 2500; // 40 s: the results come through the gate within this after the clear
constexpr long kStageClears = kMinute;  // the row's stage clears within a minute of the click
void GoHomeAfterClear(Person& p) {
  Keys& keys = p.keys;
  Defence defence;
  const long click = keys.now() - kTakesKeys;
  p.Move().TapTwiceAndHold("space");
  // ---- the defence until STAGE CLEAR!! shows ----
  bool eventOn = false;
  long clear = -1;
  std::string state;
  for (;;) {
    const long at = keys.now();
    state = p.Now();
    if (KnockedOut(state)) return p.Wrong("knocked out before the stage cleared, at tick " + std::to_string(at));
    if (at > click + kStageClears) return p.Wrong("no STAGE CLEAR!! by tick " + std::to_string(at));
    if (Look::Field(state, "eventId") != 0) eventOn = true;
    else if (eventOn) {
      clear = at;
      break;
    }
    defence.Act(keys, state, at);
    keys.Wait(kFightGlance);
  }
  p.played.note += " STAGE CLEAR!! seen at " + std::to_string(clear) + " (life " +
                   std::to_string(Look::Field(state, "playerHp")) + ", " + std::to_string(defence.answered) +
                   " questions answered);";
  // ---- the way home ----
  keys.LetGo("space");
  const char* arrow = nullptr;  // held to walk
  bool down = false;
  int lastWay = Look::PairField(state, "homeMarker", 1);
  const auto walk = [&](const char* key) {
    if (arrow != nullptr && std::string(arrow) == key) return;
    if (arrow != nullptr) keys.LetGo(arrow);
    keys.HoldUntilTheCardTurns(key);
    arrow = key;
  };
  const auto stop = [&] {
    if (arrow != nullptr) keys.LetGo(arrow);
    arrow = nullptr;
  };
  p.played.tries = 0;
  for (;;) {
    const long at = keys.now();
    state = p.Now();
    if (Look::Field(state, "gSceneNo") != kStageScene) break;  // the screen has gone
    if (KnockedOut(state)) return p.Wrong("knocked out after the clear, at tick " + std::to_string(at));
    if (at > clear + kClearToGate) return p.Wrong("no results " + std::to_string(kClearToGate) + " ticks after the clear");
    const bool drawn = Look::PairField(state, "homeMarker", 0) > kArrowDrawn;
    const bool seen = Look::PairField(state, "homeSeen", 0) == 1;
    const int middle = (Look::PairField(state, "homeSeen", 1) + Look::PairField(state, "homeSeen", 2)) / 2;
    if (down) {
      if (!seen || std::abs(middle) <= kOffTheGate) {
        defence.Answer(keys, state, at);
        keys.Wait(kFightGlance);
        continue;
      }
      keys.LetGo("DOWN");  // moved off: a step back, then ↓ again
      down = false;
    }
    if (!drawn && seen && std::abs(middle) <= kBetween) {
      stop();
      keys.HoldUntilTheCardTurns("DOWN");
      down = true;
      if (p.played.tries == 0) p.played.firstKey = at;
      p.played.tries += 1;
      p.played.note += " ↓ at " + std::to_string(at) + " (life " + std::to_string(Look::Field(state, "playerHp")) + ");";
      keys.Wait(kFightGlance);
      continue;
    }
    if (!defence.Answer(keys, state, at)) {
      if (drawn) lastWay = Look::PairField(state, "homeMarker", 1);
      else if (seen) lastWay = middle > 0 ? 1 : -1;
      const char* toward = lastWay > 0 ? "RIGHT" : "LEFT";
      if (drawn || !seen || std::abs(middle) > kStepsWithin) walk(toward);
      else if (arrow != nullptr) stop();  // let go: the figure slides on
      else keys.Tap(toward);
    }
    keys.Wait(kFightGlance);
  }
  // The results as they came (the runner's record, not the person's).
  const SceneChange r = EnteredSceneEntry(p.look.StateAt(keys.script(), keys.now() + kHold), kResultsScene, clear);
  p.played.note += " results at " + std::to_string(r.tick) + " (" + std::to_string(r.tick - clear) +
                   " ticks after the clear), continue " + std::to_string(r.continueGame) + ";";
  if (r.tick < 0) return p.Wrong("the stage ended without the results");
  if (r.continueGame != 1) return p.Wrong("the results of a knock-out, not the gate's");
  if (p.played.tries == 0) return p.Wrong("the stage ended before ↓ was held");
  p.played.moveAt = r.tick;
}

// ---- the table ----

struct MoveRow {
  const char* name;
  int page;           // the help page that tells the move (from 0)
  const char* words;  // its English words played, as the page says them
  Start start;
  long within;        // ticks the row may take after its start
  void (*play)(Person&);
  const char* readFirst = nullptr;  // words of the page read before `words` (and played before them)
  bool leaves = false;              // the row ends off the stage, its play checking how
};

constexpr const char* kTurnWords =
    "Walking and dashing never turn you round: to turn, hold Kick (G / pad\u00a05) and, still holding it, tap the "
    "arrow away from where you face twice.";
constexpr const char* kDashKickWords =
    "Dash kick: run at a troublemaker (tap the arrow twice and keep it held), then tap Kick twice as fast as you can.";
constexpr const char* kLowWords =
    "Low moves slip under high attacks: slide (tap ↓ twice and keep it held), or press Kick together with ↓ for a low "
    "sliding kick.";
constexpr const char* kFoodWords =
    "Food, a steaming drumstick, drops from beaten troublemakers and lies low by the fence for about 6 seconds, then "
    "sinks. Walk onto it and hold ↓ to eat it: it fills your heal store (under the winged circle), which heals "
    "you; with the store full, only power rises (+3).";
constexpr const char* kItemWords =
    "Your item: if a hit knocks it from your hand, the orange arrow at the bottom points to it: walk onto it and "
    "hold ↓ until it is in your hand. To put it down, hold ↓ and tap Kick (G / pad\u00a05) twice. To call it back "
    "from anywhere, hold ↓, tap Kick twice and hold it until it is back. (Not at home: holding ↓ there ends the run.)";
constexpr const char* kFightWords =
    "To stay alive, fight back: tap Item (Space / pad\u00a06) twice and keep it held, so your item keeps firing; turn "
    "to face the troublemakers whenever they get behind you (page 1); and answer each question as soon as you can: "
    "every right answer throws at them. Crouching or running away does not save you.";
// The stage the words are played on. Seeds 1-12 were played (the rows at both
// paces, the reader's click as here): the figure stood the minute in all 24
// rows, life at 60 s from 24 to 150 (median about 68); standing there instead
// it was knocked out on every seed, 30-54 s after the click. Seed 1 is a
// middling one: life 67 (quick) and 69 (slow) at 60 s, the item knocked out of
// the hand in both, knocked out standing there at 42 s.
constexpr int kFightSeed = 1;
constexpr const char* kGoHomeWords =
    "STAGE\u00a0CLEAR!! adds a time bonus and the next stage begins. To leave, let go of Item (held, it fires and "
    "pushes you off the gate) and walk the way the teal arrow points, on past where it goes away (a third of a screen "
    "before home). Hold ↓ in front of the teal building with the star, between the star and the dark sign with a "
    "white ↓ (past the sign nothing happens), until the screen darkens (about 3 seconds): the results follow, and "
    "Continue on the title plays on. If a hit moves you off, step back and hold ↓ again.";
// The stage the way home is played on: stage 1 clears early on it. Seeds 1,
// 2, 4, 6, 7, 9 and 12 were played at both paces (the reader's click as here):
// the results came through the gate in 12 of the 14 rows, 522-1709 ticks after
// STAGE CLEAR!! was seen (median about 780, 12.5 s), after 1-7 ↓ held (mostly
// 2 or 3: the first ↓ often comes while the figure still slides, or a hit
// moves it off, and the step back is needed); knocked out after the clear,
// the life run down at the gate, on seed 6 (slow) and seed 12 (quick). On
// seeds 3, 5, 8, 10 and 11 the stage did not clear within the minute at one
// pace or both (3, 5 slow; 8 quick; 11 both); where it did, the gate was
// reached. Seed 1 (the FightBack row's) is the row's: STAGE CLEAR!! at tick
// 4196 with life 112 (quick) and 4916 with life 78 (slow), ↓ held twice, the
// results 707 and 564 ticks after it.
constexpr int kGoHomeSeed = 1;
constexpr const char* kPowerWords =
    "Power special: with the power bar full (100), hold the arrow pointing behind you and, still holding it, answer a "
    "question right.";

const MoveRow kMoveRows[] = {
    {"TurnFacingRight", kHowToPlay, kTurnWords, {From::kNewStage, 0}, 1400, WalkDashThenTurn},
    {"TurnFacingLeft", kHowToPlay, kTurnWords, {From::kNewStage, 0}, 1400, TurnLeftThenWalkDashThenTurn},
    {"DashKickAhead", kHowToPlay, kDashKickWords, {From::kOpening, 880}, 1400, DashKickATroublemaker},
    {"DashKickBehind", kHowToPlay, kDashKickWords, {From::kOpening, 1440}, 1400, DashKickATroublemaker},
    {"Slide", kHowToPlay, kLowWords, {From::kNewStage, 0}, 700, Slide},
    {"LowSlidingKick", kHowToPlay, kLowWords, {From::kNewStage, 0}, 700, LowSlidingKick},
    {"FoodAhead", kStayingAlive, kFoodWords, {From::kOpening, 3160}, 1400, EatTheFood},
    {"FoodBehind", kStayingAlive, kFoodWords, {From::kOpening, 2140}, 1400, EatTheFood},
    {"ItemPutDown", kStayingAlive, kItemWords, {From::kNewStage, 0}, 900, PutTheItemDownAwayFromHome},
    {"ItemPickedUp", kStayingAlive, kItemWords, {From::kNewStage, 0}, 1400, PickTheItemUp},
    {"ItemCalledBack", kStayingAlive, kItemWords, {From::kNewStage, 0}, 1800, CallTheItemBack},
    {"PowerSpecial", kStayingAlive, kPowerWords, {From::kWholeGame, 27180}, 1200, PowerSpecial},
    {"FightBack", kStayingAlive, kFightWords, {From::kNewStage, 0, kFightSeed}, kMinute, FightBack},
    {"GoHomeAfterClear", kStayingAlive, kGoHomeWords, {From::kNewStage, 0, kGoHomeSeed}, kStageClears + kClearToGate,
     GoHomeAfterClear, kFightWords, true},
};

using MoveAtPace = AtPace<MoveRow>;
void PrintTo(const MoveAtPace& m, std::ostream* os) { *os << m.row.name << " at the " << m.pace.name << " pace"; }

class HelpMoves : public testing::TestWithParam<MoveAtPace> {};

// The page's words read, then played as a person plays them where the move is
// due: the game shows the move, on the stage, with life left.
TEST_P(HelpMoves, ThePagesWordsPlayedMakeTheMove) {
  const MoveRow& row = GetParam().row;
  const std::string page = HelpPageText(kEn, row.page);
  ASSERT_NE(page.find(row.words), std::string::npos) << "help page " << row.page + 1 << " no longer says: " << row.words;
  std::string read = row.words;
  if (row.readFirst != nullptr) {
    ASSERT_NE(page.find(row.readFirst), std::string::npos) << "help page " << row.page + 1 << " no longer says: "
                                                            << row.readFirst;
    read = std::string(row.readFirst) + " " + read;
  }
  RunnerScratch scratch;
  const long from = FirstTick(row.start, read.c_str()), end = from + row.within;
  const Look look = StartLook(scratch, row.start, from);
  Keys keys(from, end, GetParam().pace);
  ASSERT_EQ(Look::Field(look.StateAt("", from), "gSceneNo"), kStageScene) << "the row starts on the stage";
  Played played;
  Person person{keys, look, played};
  row.play(person);
  const std::string state = look.StateNow(keys);
  std::printf("HELP-MOVE %s %s first key %ld, move %+ld ticks later, %d tries;%s %s\n", row.name, GetParam().pace.name,
              played.firstKey, played.moveAt - played.firstKey, played.tries, played.note.c_str(), played.wrong.c_str());
  std::fflush(stdout);
  EXPECT_TRUE(played.wrong.empty()) << played.wrong << "\n" << keys.script();
  EXPECT_GE(played.moveAt, played.firstKey) << keys.script();
  EXPECT_LE(keys.now(), end) << "the row took longer than it may";
  if (row.leaves) return;
  EXPECT_EQ(Look::Field(state, "gSceneNo"), kStageScene) << keys.script();
  EXPECT_GT(Look::Field(state, "playerHp"), 0) << keys.script();
}

INSTANTIATE_TEST_SUITE_P(Rows, HelpMoves, testing::ValuesIn(AtBothPaces(kMoveRows)),
                         [](const testing::TestParamInfo<MoveAtPace>& info) {
                           return std::string(info.param.row.name) + info.param.pace.name;
                         });

// The tick the figure was first knocked out on, by the runner's record of its
// states ("30@tick"), or -1.
long KnockOutTick(const std::string& out) {
  const std::string runs = " " + Look::TextField(out, "playerStates");
  const size_t run = runs.find(" 30@");
  return run == std::string::npos ? -1 : std::atol(runs.c_str() + run + 4);
}

// The FightBack row's defence matters: on its stage, from the same click, a
// person who only stands there is knocked out within the minute.
TEST(HelpMovesFightBack, StandingThereTheFigureIsKnockedOutWithinTheMinute) {
  RunnerScratch scratch;
  const long click = FirstTick({From::kNewStage, 0, kFightSeed}, kFightWords) - kTakesKeys;
  std::ofstream(scratch / "click.txt") << TitleStartClick(click);
  const RunnerResult r = scratch.Run("--input " + (scratch / "click.txt") + " --seed " + std::to_string(kFightSeed) +
                                     " --ticks " + std::to_string(click + kMinute) + " --state");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const long knockOut = KnockOutTick(r.out);
  std::printf("HELP-MOVE standing there on seed %d: knocked out %.1f s after the click\n", kFightSeed,
              knockOut < 0 ? -1.0 : double(knockOut - click) * 16 / 1000);
  EXPECT_TRUE(KnockedOut(r.out)) << r.out;
  EXPECT_GT(knockOut, click + kTakesKeys) << r.out;
  EXPECT_LT(knockOut, click + kMinute) << r.out;
}

}  // namespace
