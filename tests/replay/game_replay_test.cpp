// The opening of a game replayed by the headless runner from the input the
// play bot recorded: from the title a new game, the opening intermission, two
// ordinary events and a while into the first boss event. The per-tick trace
// gives the trail of scenes and of stage events, and two runs side by side
// must write the same trace and state byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/runner_process.h"

namespace {

const std::string kScript = std::string(GORUMTALVI_FIXTURES) + "/runner/game_opening.txt";
constexpr unsigned kSeed = 1;
constexpr long kAfterFirstBoss = 300;  // the replay goes this far into the first boss event

// The whole-number value of a top-level field of the --state output, or -1.
long StateInt(const std::string& state, const std::string& name) {
  const std::string head = "\n  \"" + name + "\": ";
  const std::size_t at = state.find(head);
  if (at == std::string::npos) return -1;
  return std::strtol(state.c_str() + at + head.size(), nullptr, 10);
}

// The value of an integer field of one trace line.
long TraceField(const std::string& line, const std::string& name) {
  const std::string head = "\"" + name + "\": ";
  const std::size_t at = line.find(head);
  if (at == std::string::npos) return -999;
  return std::strtol(line.c_str() + at + head.size(), nullptr, 10);
}

// The values a trace field takes, tick by tick, with repeats in a row collapsed.
std::vector<long> Trail(const std::string& trace, const std::string& name) {
  std::vector<long> trail;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const long v = TraceField(line, name);
    if (trail.empty() || trail.back() != v) trail.push_back(v);
  }
  return trail;
}

std::string Show(const std::vector<long>& values) {
  std::string s;
  for (long v : values) {
    if (!s.empty()) s += ' ';
    s += std::to_string(v);
  }
  return s;
}

// The tick the recording's header names for the first boss event, or -1.
long FirstBossTick() {
  const std::string script = ReadWholeFile(kScript);
  const std::string key = "# first boss event at tick ";
  const std::size_t at = script.find(key);
  if (at == std::string::npos) return -1;
  return std::strtol(script.c_str() + at + key.size(), nullptr, 10);
}

struct Replay {
  RunnerResult result;
  std::string trace;
};

// Two replays of the same script and seed, side by side.
void ReplayTwice(long ticks, Replay* first, Replay* second) {
  RunnerScratch a, b;
  const std::string args = "--ticks " + std::to_string(ticks) + " --seed " + std::to_string(kSeed) + " --input " +
                           kScript + " --state --trace ";
  std::thread other([&] { second->result = b.Run(args + (b / "trace.jsonl")); });
  first->result = a.Run(args + (a / "trace.jsonl"));
  other.join();
  first->trace = ReadWholeFile(a / "trace.jsonl");
  second->trace = ReadWholeFile(b / "trace.jsonl");
}

void ExpectSameRun(const Replay& one, const Replay& two) {
  EXPECT_EQ(one.result.exitCode, two.result.exitCode);
  EXPECT_TRUE(one.trace == two.trace) << "the two runs' traces differ";
  EXPECT_TRUE(one.result.out == two.result.out) << "the two runs' states differ:\n"
                                                << one.result.out << "\n----\n"
                                                << two.result.out;
}

TEST(GameReplay, OpeningUpToTheFirstBossReplaysTheSame) {
  const long bossTick = FirstBossTick();
  ASSERT_GT(bossTick, 0) << "the script names the tick of its first boss event";
  Replay one, two;
  ReplayTwice(bossTick + kAfterFirstBoss, &one, &two);
  ASSERT_EQ(one.result.exitCode, 0) << one.result.err;
  ExpectSameRun(one, two);

  EXPECT_EQ(Show(Trail(one.trace, "gSceneNo")), "0 10");
  // The opening intermission, two ordinary events with an intermission after
  // each, then the first boss at place 3.
  const std::vector<long> events = Trail(one.trace, "eventId");
  ASSERT_EQ(events.size(), 6u) << Show(events);
  EXPECT_EQ(events[0], 0);
  EXPECT_EQ(events[2], 0);
  EXPECT_EQ(events[4], 0);
  EXPECT_GE(events[1], 1);
  EXPECT_LE(events[1], 9);
  EXPECT_GE(events[3], 1);
  EXPECT_LE(events[3], 9);
  EXPECT_GE(events[5], 100) << Show(events);
  EXPECT_LE(events[5], 102) << Show(events);
  EXPECT_EQ(StateInt(one.result.out, "gEventCount0"), 3);
  EXPECT_EQ(StateInt(one.result.out, "gSceneNo"), 10);
  EXPECT_EQ(StateInt(one.result.out, "gAbort"), 0);
  EXPECT_GT(StateInt(one.result.out, "playerHp"), 0);
}


}  // namespace
