// A new player as the tutorial's tests play one: the stored lesson that
// brings the game to a card, the runner's report read back (the steps
// reached, the state's fields), and a person's hands and eyes: key presses
// with a person's timing (Keys) and looks at the screen that run the game on
// the presses so far and read what a person would see (Look). The help
// pages' tests play the stage with the same person, from a new game or a
// recorded one cut where a move is due (ScriptBefore).
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/runner_process.h"
#include "common/runner_session.h"
#include "tools/datagen/frame_art.h"

namespace tutorial_person {

inline const std::string kLesson = std::string(GORUMTALVI_FIXTURES) + "/runner/tutorial_lesson.txt";
constexpr int kLastStep = 48;

// One entry of a list of the runner's report: a tick and a number (the step
// reached, or the kick sub-state).
struct TickPair {
  long tick;
  int value;
};

// A list of [number, number] pairs of the runner's report ("tutorialSteps":
// [tick, step]; "tutorialLatchKicks": [tick, kick sub-state]).
inline std::vector<TickPair> PairsOf(const std::string& out, const std::string& name) {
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
inline int StepAt(const std::vector<TickPair>& steps, long tick) {
  int step = -1;
  for (const TickPair& s : steps) {
    if (s.tick > tick) break;
    step = s.value;
  }
  return step;
}

// A recorded script up to (not including) a tick, without its comments: it
// brings the game to a moment the way the recording plays it. Keys still
// held there are let go at that tick.
inline std::string ScriptBefore(const std::string& path, long tick) {
  std::ifstream in(path);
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
// The lesson's script up to (not including) a tick: it brings the lesson to a
// card the way the stored lesson plays it.
inline std::string LessonBefore(long tick) { return ScriptBefore(kLesson, tick); }

// One key's press: down at `at`, up `ticks` later, as script lines.
inline std::string Press(long at, const char* key, int ticks) {
  return std::to_string(at) + " key " + key + " down\n" + std::to_string(at + ticks) + " key " + key + " up\n";
}

// ---- a person's timing ----
//
// How a person does what the words say, one tick being 16 ms:
// - a tap is held 6-9 ticks (0.10-0.15 s);
// - one key *then* another: the next press starts 4-8 ticks after the
//   previous key is let go (a key pressed while others stay held comes as if
//   the held one had been a tap);
// - *together*: the second key named is pressed within 3 ticks of the first,
//   before or after it;
// - *as fast as you can*: taps of 5 ticks, 5 ticks apart;
// - *hold*: 31 ticks (0.5 s), unless the words give a time or say "until the
//   card turns" (then the key stays down until the person sees the card turn:
//   0.3 s after a look at the quick end, after the next look and a moment
//   more at the slow end);
// - a new card is read before anything is done: 4 English words a second.
// Every row is played at both ends of every band: quick (6-tick taps, 4-tick
// gaps, the second key of a pair 3 ticks first) and slow (9, 8, 3 ticks late).
struct Pace {
  const char* name;
  int tap;       // a tap's length
  int gap;       // from letting a key go to the next press
  int together;  // the second key of a pair pressed this much after the first
  int seeTurn;   // from a card's turn to letting go of what was held until it turned
};
constexpr Pace kQuick{"Quick", 6, 4, -3, 19}, kSlow{"Slow", 9, 8, 3, 44};
constexpr int kReaction = 19;  // a person acts 0.3 s after a look at the screen

// A row of a table played at both ends of every band.
template <class Row>
struct AtPace {
  Row row;
  Pace pace;
};
template <class Row, size_t N>
std::vector<AtPace<Row>> AtBothPaces(const Row (&rows)[N]) {
  std::vector<AtPace<Row>> all;
  for (const Row& row : rows)
    for (const Pace& pace : {kQuick, kSlow}) all.push_back({row, pace});
  return all;
}

// The words of an English text, as a reader counts them: what stands between
// spaces, where it holds a letter or a digit. A key list joined by no-break
// spaces ("A S D F", "pad 5") is read at a glance, as one word; an arrow or a
// mark alone is none.
inline int WordCount(const std::string& text) {
  int words = 0;
  bool counted = false;
  for (unsigned char c : text) {
    if (c == ' ') counted = false;
    else if (!counted && std::isalnum(c) != 0) counted = true, ++words;
  }
  return words;
}
// How long a new player reads an English text before acting: its words at
// four a second.
inline int ReadingTicksOf(const std::string& words) { return (WordCount(words) * 1000 / 4 + 15) / 16; }
// ... tutorial card `card`.
inline int ReadingTicks(int card) {
  const char* words = datagen::frame::TutorialCardText(datagen::frame::kEn, card);
  return words == nullptr ? 0 : ReadingTicksOf(words);
}
constexpr int kHold = 31;
constexpr int kFastTap = 5, kFastGap = 5;

// A person's key presses from a tick on, as script lines.
class Keys {
 public:
  Keys(long from, long end, const Pace& pace) : at_(from), end_(end), pace_(pace) {}

  // Tapped, then the next key.
  Keys& Tap(const char* key) { return Next(key, pace_.tap, pace_.tap); }
  // Held for half a second (or as long as given), let go, then the next key.
  Keys& Hold(const char* key, int ticks = kHold) { return Next(key, ticks, ticks); }
  // Held half a second while the next key comes ("hold back and answer").
  Keys& HoldWhile(const char* key) { return Next(key, kHold, pace_.tap); }
  // Held to the end of the run ("until the card turns"); the next key comes
  // while it is held.
  Keys& HoldUntilTheCardTurns(const char* key) { return Next(key, int(end_ - at_), pace_.tap); }
  // "Tap twice and keep it held": a tap, then the key again, held.
  Keys& TapTwiceAndHold(const char* key) { return Tap(key).HoldUntilTheCardTurns(key); }
  // The key's last press, held until the card turns, let go now ("let ↑ go"); then the next key.
  Keys& LetGo(const char* key) {
    for (auto p = presses_.rbegin(); p != presses_.rend(); ++p) {
      if (p->key != key) continue;
      p->ticks = int(at_ - p->at);
      break;
    }
    at_ += pace_.gap;
    return *this;
  }
  // Two keys pressed together, tapped or held until the card turns.
  Keys& Together(const char* first, const char* second, bool untilTheCardTurns = false) {
    const long a = at_ + std::max(0, -pace_.together), b = at_ + std::max(0, pace_.together);
    presses_.push_back({a, first, untilTheCardTurns ? int(end_ - a) : pace_.tap});
    presses_.push_back({b, second, untilTheCardTurns ? int(end_ - b) : pace_.tap});
    at_ = std::max(a, b) + pace_.tap + pace_.gap;
    return *this;
  }
  // Tapped twice as fast as one can; the second press held until the card turns if asked.
  // (pressToPress: from the first press to the second, when slower than that).
  Keys& TwiceAsFastAsYouCan(const char* key, bool holdTheSecond = false, int pressToPress = kFastTap + kFastGap) {
    presses_.push_back({at_, key, kFastTap});
    const long second = at_ + pressToPress;
    presses_.push_back({second, key, holdTheSecond ? int(end_ - second) : kFastTap});
    at_ = second + kFastTap + pace_.gap;
    return *this;
  }
  // Nothing for a while (a person watching the figure).
  Keys& Wait(int ticks) {
    at_ += ticks;
    return *this;
  }
  // A person sees the card turn at `turn` and lets go, `seeTurn` ticks
  // later, of every key held "until the card turns"; what was yet to come is
  // not pressed.
  void LetGoOfHoldsOnSeeingTheTurn(long turn) {
    const long at = turn + pace_.seeTurn;
    std::erase_if(presses_, [&](const KeyPress& p) { return p.at >= at; });
    for (KeyPress& p : presses_)
      if (p.at + p.ticks == end_) p.ticks = int(at - p.at);
  }
  // Whether a key is held "until the card turns".
  bool HoldsUntilTheCardTurns() const {
    return std::any_of(presses_.begin(), presses_.end(), [&](const KeyPress& p) { return p.at + p.ticks == end_; });
  }
  // When the next key comes.
  long now() const { return at_; }
  const Pace& pace() const { return pace_; }
  std::string script() const {
    std::string lines;
    for (const KeyPress& p : presses_) lines += Press(p.at, p.key.c_str(), p.ticks);
    return lines;
  }

 private:
  struct KeyPress {
    long at;
    std::string key;
    int ticks;
  };
  // The key pressed now for `ticks`; the next key comes `after` ticks and a gap later.
  Keys& Next(const char* key, int ticks, int after) {
    presses_.push_back({at_, key, ticks});
    at_ += after + pace_.gap;
    return *this;
  }
  long at_, end_;
  Pace pace_;
  std::vector<KeyPress> presses_;
};

// ---- wrong first tries ----
//
// A person's likely first try that goes wrong, then what the words say to do,
// their way back included. The person watches the screen: `Look` runs the
// game on the presses so far and reads what a person would see (the item
// lying beside the figure, the card up), and the script goes on from there.
// A person acts a reaction time after a look: every look lets that pass
// before the next key. The game runs in one runner that waits between looks
// ("--input -"), so a look costs only the ticks since the last one; the
// presses before a look are sent in the order a script file of them would
// give, so each look sees the same game as a run of the whole script.
class Look {
 public:
  Look(const RunnerScratch& scratch, long lessonFrom, int seed = 1)
      : Look(scratch, LessonBefore(lessonFrom), lessonFrom, "--seed " + std::to_string(seed)) {}
  // From any start: the script lines that bring the game to the moment `from`
  // (the title's click that starts a stage, a recording cut there) and the
  // runner's further arguments (the seed, "--no-enemies").
  Look(const RunnerScratch& scratch, std::string start, long from, std::string args)
      : scratch_(scratch), start_(std::move(start)), args_(std::move(args)), from_(from) {}

  // The game's state after the presses so far, up to the next key's tick;
  // the next key comes a reaction time later.
  std::string StateNow(Keys& keys) const {
    const std::string state = StateAt(keys.script(), keys.now());
    keys.Wait(kReaction);
    return state;
  }
  // The game's state after the pass before `tick` of the start and these presses.
  std::string StateAt(const std::string& presses, long tick) const {
    std::vector<TimedLine> before;
    for (const TimedLine& l : SortedLines(start_ + presses))
      if (l.tick < tick) before.push_back(l);
    bool fresh = session_ == nullptr || tick < lookedAt_ || before.size() < sent_.size();
    for (size_t i = 0; !fresh && i < before.size(); ++i) {
      fresh = i < sent_.size() ? before[i].line != sent_[i].line : before[i].tick < lookedAt_;
    }
    if (fresh) {
      session_.reset();
      // A runner left without its test (a test program stopped from outside) stops by itself.
      const std::string lastTick = std::to_string(from_ + kSessionTicks);
      session_ = std::make_unique<RunnerSession>(scratch_.path(), args_ + " --ticks " + lastTick, scratch_ / "look.err");
      sent_.clear();
    }
    std::string lines;
    for (size_t i = sent_.size(); i < before.size(); ++i) lines += before[i].line + "\n";
    session_->Send(lines);
    sent_ = std::move(before);
    lookedAt_ = tick;
    return session_->StateAt(tick);
  }
  static int Field(const std::string& state, const std::string& name) {
    const size_t at = state.find("\"" + name + "\": ");
    return at == std::string::npos ? -99999 : std::atoi(state.c_str() + at + name.size() + 4);
  }
  // A text field of the state report ("rightAnswerKeys": "SD"); empty when it is not there.
  static std::string TextField(const std::string& state, const std::string& name) {
    const std::string key = "\"" + name + "\": \"";
    const size_t at = state.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return state.substr(from, state.find('"', from) - from);
  }
  int Now(Keys& keys, const std::string& name) const { return Field(StateNow(keys), name); }

  // Watches (a look every quarter of a second, and the reaction time) until
  // the card shown is `step`, for at most `most` ticks, then reads it (a
  // second at least).
  bool WaitForCard(Keys& keys, int step, int most) const {
    for (const long from = keys.now(); keys.now() - from < most;) {
      if (Now(keys, "gTutorialStep") == step) {
        keys.Wait(std::max(kReading, ReadingTicks(step)));
        return true;
      }
      keys.Wait(kWatch);
    }
    return false;
  }

  // A kick card: the low sliding kick, and again a moment later while the
  // card stays (the figure was still in the air, say), a few times.
  void KickUntilTheCardTurns(Keys& keys, int next) const {
    for (int kick = 0; kick < 4 && Now(keys, "gTutorialStep") < next; ++kick) keys.Together("G", "DOWN").Wait(kReading);
  }

  // Where a thing `dx` px from the figure will lie once the figure stops, if
  // the arrow is let go at this look: a walking person sees the figure's speed
  // and lets go early by the reaction time and the figure's slide to a stop.
  static double Speed(const std::string& state) {
    const size_t at = state.find("\"velX\": ");
    return at == std::string::npos ? 0.0 : std::atof(state.c_str() + at + 8);
  }
  static int Anticipated(const std::string& state, int dx) {
    // With no arrow held the figure is already sliding to a stop.
    const bool arrowHeld = PairField(state, "actions", 2) > 0 || PairField(state, "actions", 3) > 0;
    return dx - int(Speed(state) * ((arrowHeld ? kReaction : 0) + kSlideToAStop));
  }
  // Near where the figure should stop, a person with no arrow held taps it
  // rather than holding it: a step, then a look.
  static void NudgeWhenNear(int gap, int* glance) {
    if (std::abs(gap) < kNudgeWithin) *glance = kNudge;
  }

  // "Walk onto it": the arrow toward a thing (its x from the figure, as
  // `dxOf` reads it off the screen) held, then tapped near it, until the
  // figure stands within `within` px of it.
  template <class DxOf>
  void WalkOnto(Keys& keys, DxOf dxOf, int within) const {
    WalkAsTheScreenShows(keys, [&](const std::string& state, int* glance) -> const char* {
      const int rel = Anticipated(state, dxOf(state));
      if (std::abs(rel) < within) return nullptr;
      NudgeWhenNear(std::abs(rel) - within, glance);
      return rel > 0 ? "RIGHT" : "LEFT";
    });
  }
  // ... the lying item.
  void WalkOntoTheItem(Keys& keys) const {
    WalkOnto(keys, [](const std::string& state) { return Field(state, "gHeldItemRelX"); }, kOnTheItem);
  }
  // "Hold ↓ until it is back in your hand".
  void HoldDownUntilTheItemIsInHand(Keys& keys) const {
    keys.HoldUntilTheCardTurns("DOWN");
    for (const long from = keys.now(); keys.now() - from < 180 && Now(keys, "heldItemInHand") == 0;) keys.Wait(kGlance);
    keys.Wait(kGlance).LetGo("DOWN");
  }

  // Number `which` (from 0) of a list of the state report ("homeMarker": [number, way]).
  static int PairField(const std::string& state, const std::string& name, int which) {
    const size_t at = state.find("\"" + name + "\": [");
    if (at == std::string::npos) return -99999;
    const char* p = state.c_str() + at + name.size() + 5;
    for (int i = 0; i < which && p != nullptr; ++i) {
      p = std::strchr(p, ',');
      if (p != nullptr) ++p;
    }
    return p == nullptr ? -99999 : std::atoi(p);
  }

  // The arrow key that brings a thing `dx` px away to between `low` and `high`
  // px before the face, or none when it is there already. Walking never turns
  // the figure: a thing behind is brought round by walking on past it.
  static const char* StepToward(int dx, int facing, int low, int high) {
    const int ahead = dx * facing;
    const char* toward = dx > 0 ? "RIGHT" : "LEFT";
    if (ahead < 0 || ahead > high) return toward;       // behind, or still far ahead
    if (ahead < low) return dx > 0 ? "LEFT" : "RIGHT";  // too near: a step back
    return nullptr;
  }

  // Walks, one arrow key held at a time and changed or let go as the screen
  // shows, never let go and pressed again at once (a double tap rolls), until
  // `want` (reading the state) says to stop.
  template <class Want>
  void WalkAsTheScreenShows(Keys& keys, Want want) const {
    const char* held = nullptr;
    for (int look = 0; look < 120; ++look) {
      int glance = kGlance;
      const char* key = want(StateNow(keys), &glance);
      if (held != nullptr && (key == nullptr || std::string(key) != held)) {
        keys.LetGo(held);
        held = nullptr;
        // Past it: the figure is let stop before the other way.
        if (key != nullptr) continue;
      }
      if (key == nullptr) return;
      if (glance == kNudge && held == nullptr) {
        // A step: a tap, let go before the next look.
        keys.Tap(key);
        continue;
      }
      if (glance == kNudge) glance = kGlance;
      if (held == nullptr) {
        keys.HoldUntilTheCardTurns(key);
        held = key;
      }
      keys.Wait(glance);
    }
    if (held != nullptr) keys.LetGo(held);
  }

  // Card 33's "the bank stands where the top arrow points → and reads about
  // 1030. Walk ← if the arrow points → and reads less, or points ← and reads
  // under 280, or is gone (you are home); otherwise walk →. [...] stand beside
  // the bank facing it (walking never turns you: if it is behind you, walk
  // past it)": by the arrow's way and number while the bank is out of sight,
  // by the bank once it shows. Ends 100-240 px before it, facing it.
  void WalkToTheBank(Keys& keys) const {
    WalkAsTheScreenShows(keys, [](const std::string& state, int* glance) -> const char* {
      const int dx = Field(state, "coinBankDx");
      if (std::abs(dx) < kBankInSight) {
        const int facing = Field(state, "facing"), ahead = Anticipated(state, dx) * facing;
        const char* key = StepToward(Anticipated(state, dx), facing, 100, 240);
        if (key != nullptr && ahead >= 0) NudgeWhenNear(ahead < 100 ? 100 - ahead : ahead - 240, glance);
        return key;
      }
      // The number nearing 1030, the person looks more often: the bank is about to show.
      const int number = PairField(state, "homeMarker", 0), way = PairField(state, "homeMarker", 1);
      *glance = way > 0 && std::abs(number - kBankNumber) < kBankNumberNear ? kGlance : kWatch;
      return BankWay(number, way);
    });
  }
  // The way card 33's words send a player who reads the top arrow: its number
  // and way (1 →, -1 ←); none once it points → at about 1030. (Within 100 of
  // home the arrow is gone: the number is under 280 either way.)
  static const char* BankWay(int number, int way) {
    if (way > 0 && number >= kBankNumberLow && number <= kBankNumberHigh) return nullptr;
    const bool left = way > 0 ? number < kBankNumber : number < kBankTurnNumber;
    return left ? "LEFT" : "RIGHT";
  }
  static constexpr int kBankNumber = 1030, kBankTurnNumber = 280, kBankNumberNear = 150;
  static constexpr int kBankInSight = 500;  // px: the bank shows at the foot of the screen
  static constexpr int kBankNumberLow = 1000, kBankNumberHigh = 1060;

  // Card 32's "[the coin] lies low by the fence [...] for about 6 seconds;
  // then it sinks and a new one falls. Stand still and watch for one to land;
  // then hold → half a second and at once hold ↓": a coin lying when the card
  // is read is let sink and the next one watched land (it falls 300 px right
  // of the figure standing still), then the two holds, one after the other.
  void HoldOntoTheNextCoin(Keys& keys) const {
    const auto seen = [&] { return PairField(StateNow(keys), "seenCoin", 0) == 1; };
    for (int look = 0; look < 60 && seen(); ++look) keys.Wait(kGlance);   // it sinks
    for (int look = 0; look < 60 && !seen(); ++look) keys.Wait(kGlance);  // a new one falls
    keys.Wait(kCoinLands).Hold("RIGHT").Hold("DOWN");
  }
  // "Missed? Tap → or ← toward it and hold ↓ again": once the figure stands
  // still, a tap toward the coin where the screen shows it unless it lies
  // below the head, then ↓ held.
  void TapTowardTheCoinAndHoldDown(Keys& keys) const {
    for (int look = 0; look < 60; ++look) {
      const std::string state = StateNow(keys);
      if (PairField(state, "seenCoin", 0) != 1 || std::abs(Speed(state)) > kStill) {
        keys.Wait(kGlance);
        continue;
      }
      const int below = PairField(state, "seenCoin", 1) - Field(state, "headDx");
      if (std::abs(below) > kBelowTheHead) keys.Tap(below > 0 ? "RIGHT" : "LEFT");
      break;
    }
    keys.Hold("DOWN");
  }
  // Card 32 done as it says: a new coin watched land, the two holds, and
  // while the coins carried stay as they were the way back, up to `mostTries`
  // ↓ in all. The tries it took.
  int CatchTheCoin(Keys& keys, int mostTries) const {
    const int carried = Now(keys, "gCarriedCoins");
    HoldOntoTheNextCoin(keys);
    int tries = 1;
    for (; tries < mostTries && Now(keys, "gCarriedCoins") == carried; ++tries) TapTowardTheCoinAndHoldDown(keys);
    return tries;
  }
  static constexpr int kCoinLands = 30;     // ticks from a coin showing at the top to lying by the fence
  // px between the coin and the head a person calls "right below" (a crouch
  // reaches from 103 px before the head to 68 px behind it)
  static constexpr int kBelowTheHead = 65;
  static constexpr double kStill = 0.5;      // px a tick: the figure has slid to a stop

  static constexpr int kSlideToAStop = 16;   // ticks of walking speed the figure slides on once let go
  static constexpr int kNudgeWithin = 300;   // px from where it should stop: steps, not a held arrow
  static constexpr int kNudge = -1;          // a want's answer: tap the key once
  static constexpr int kGlance = 8;     // a person's look at the screen, and a short press
  static constexpr int kWatch = 15;     // watching for a card to turn
  static constexpr int kReading = 60;   // reading a new card
  static constexpr int kOnTheItem = 80;

 private:
  struct TimedLine {
    long tick;
    std::string line;
  };
  // A script's lines by tick, the lines of one tick in the script's order (as the runner sorts a file).
  static std::vector<TimedLine> SortedLines(const std::string& script) {
    std::vector<TimedLine> lines;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      lines.push_back({std::stol(line), line});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const TimedLine& a, const TimedLine& b) { return a.tick < b.tick; });
    return lines;
  }
  const RunnerScratch& scratch_;
  std::string start_;
  std::string args_;
  long from_;
  static constexpr long kSessionTicks = 20000;
  mutable std::unique_ptr<RunnerSession> session_;
  mutable std::vector<TimedLine> sent_;
  mutable long lookedAt_ = 0;
};

}  // namespace tutorial_person
