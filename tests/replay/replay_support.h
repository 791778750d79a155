// What the long replays share: reading the runner's --state output and
// per-tick trace, the trails of scenes and events, and two replays of one
// recorded script side by side.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/runner_process.h"

// The whole-number value of a top-level field of the --state output, or -1.
inline long StateInt(const std::string& state, const std::string& name) {
  const std::string head = "\n  \"" + name + "\": ";
  const std::size_t at = state.find(head);
  if (at == std::string::npos) return -1;
  return std::strtol(state.c_str() + at + head.size(), nullptr, 10);
}

// The numbers of a top-level list field of the --state output ([1, 2, ...]),
// nested brackets read as plain numbers in order.
inline std::vector<long> StateList(const std::string& state, const std::string& name) {
  std::vector<long> values;
  const std::string head = "\n  \"" + name + "\": [";
  const std::size_t at = state.find(head);
  if (at == std::string::npos) return values;
  const std::size_t end = state.find('\n', at + head.size());
  const char* p = state.c_str() + at + head.size();
  const char* stop = state.c_str() + (end == std::string::npos ? state.size() : end);
  while (p < stop) {
    if ((*p >= '0' && *p <= '9') || *p == '-') {
      char* next = nullptr;
      values.push_back(std::strtol(p, &next, 10));
      p = next;
    } else {
      ++p;
    }
  }
  return values;
}

// The value of an integer field of one trace line, or -999.
inline long TraceField(const std::string& line, const std::string& name) {
  const std::string head = "\"" + name + "\": ";
  const std::size_t at = line.find(head);
  if (at == std::string::npos) return -999;
  return std::strtol(line.c_str() + at + head.size(), nullptr, 10);
}

// The values a trace field takes, tick by tick, with repeats in a row
// collapsed; with scene >= 0, on the ticks of that scene only.
inline std::vector<long> Trail(const std::string& trace, const std::string& name, long scene = -1) {
  std::vector<long> trail;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    if (scene >= 0 && TraceField(line, "gSceneNo") != scene) continue;
    const long v = TraceField(line, name);
    if (trail.empty() || trail.back() != v) trail.push_back(v);
  }
  return trail;
}

inline std::string Show(const std::vector<long>& values) {
  std::string s;
  for (long v : values) {
    if (!s.empty()) s += ' ';
    s += std::to_string(v);
  }
  return s;
}

// A number the recording's header names after key ("# first boss event at
// tick "), or -1.
inline long ScriptHeaderNumber(const std::string& script, const std::string& key) {
  const std::string text = ReadWholeFile(script);
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return -1;
  return std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

struct Replay {
  RunnerResult result;
  std::string trace;
};

// Two replays of the same script and seed, side by side, each in a scratch
// folder of its own that prepare (when given) fills first (a save, say).
inline void ReplayTwice(const std::string& script, unsigned seed, long ticks, Replay* first, Replay* second,
                        const std::function<void(const RunnerScratch&)>& prepare = nullptr,
                        const std::string& more = "") {
  RunnerScratch a, b;
  if (prepare) {
    prepare(a);
    prepare(b);
  }
  const std::string args = "--ticks " + std::to_string(ticks) + " --seed " + std::to_string(seed) + " --input " +
                           script + " --state " + more + " --trace ";
  std::thread other([&] { second->result = b.Run(args + (b / "trace.jsonl")); });
  first->result = a.Run(args + (a / "trace.jsonl"));
  other.join();
  first->trace = ReadWholeFile(a / "trace.jsonl");
  second->trace = ReadWholeFile(b / "trace.jsonl");
}

inline void ExpectSameRun(const Replay& one, const Replay& two) {
  EXPECT_EQ(one.result.exitCode, two.result.exitCode);
  EXPECT_TRUE(one.trace == two.trace) << "the two runs' traces differ";
  EXPECT_TRUE(one.result.out == two.result.out) << "the two runs' states differ:\n"
                                                << one.result.out << "\n----\n"
                                                << two.result.out;
}
