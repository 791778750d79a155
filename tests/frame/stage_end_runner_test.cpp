// How a stage ends decides how the next one begins, through the whole program:
// a player who never touches the controls is worn down by the enemies, knocked
// out, and the results come without a continue, so the next start from the
// title is a new game at the opening intermission; a player who leaves by the
// gate in the middle of an event comes back, after the results and the title,
// to the same game at the same place, and that event starts over from its
// first tick. Each run is the headless runner on a stored script, a fresh
// process in a scratch folder linking the data tree, read back through its
// tick-by-tick trace and its final state.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/runner_process.h"
#include "common/scene_changes.h"
#include "common/temp_dir.h"
#include "common/scratch_tree.h"

namespace {

struct RunResult : RunnerResult {
  std::vector<std::string> trace;  // one line per tick, from tick 0
};

// The director's place on one tick of the trace.
struct TraceTick {
  int scene = -1, eventId = -1, position = -1, eventFrame = -1;
};

long Number(const std::string& text, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return -99999;
  return std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

std::string Text(const std::string& out, const std::string& name) {
  const std::string key = "\"" + name + "\": \"";
  const std::size_t at = out.find(key);
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size();
  return out.substr(from, out.find('"', from) - from);
}

// The numbers of a list field of the --state output ("schedule": [0, 1, ...]).
std::vector<int> List(const std::string& out, const std::string& name) {
  std::vector<int> values;
  const std::string key = "\"" + name + "\": [";
  std::size_t at = out.find(key);
  if (at == std::string::npos) return values;
  const char* p = out.c_str() + at + key.size();
  while (*p && *p != ']') {
    char* next = nullptr;
    const long v = std::strtol(p, &next, 10);
    if (next == p) {
      ++p;
      continue;
    }
    values.push_back(int(v));
    p = next;
  }
  return values;
}

TraceTick At(const RunResult& r, long tick) {
  TraceTick t;
  if (tick < 0 || tick >= long(r.trace.size())) return t;
  const std::string& line = r.trace[std::size_t(tick)];
  t.scene = int(Number(line, "gSceneNo"));
  t.eventId = int(Number(line, "eventId"));
  t.position = int(Number(line, "position"));
  t.eventFrame = int(Number(line, "eventFrame"));
  return t;
}

// The tick the player was first knocked out on (action state 30), or -1.
long KnockOutTick(const std::string& out) {
  std::istringstream runs(Text(out, "playerStates"));
  std::string run;
  while (runs >> run) {
    if (run.rfind("30@", 0) == 0) return std::strtol(run.c_str() + 3, nullptr, 10);
  }
  return -1;
}

// Title, stage, results, title, stage: the trail every script walks.
void ExpectTrail(const std::vector<SceneChange>& changes, const std::string& out) {
  ASSERT_EQ(changes.size(), 4u) << out;
  const int trail[] = {10, 11, 0, 10};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(changes[std::size_t(i)].scene, trail[i]) << "change " << i << "\n" << out;
}

// The changes along the trail: the stage's start, the results, the title
// and the stage's next start.
struct Trail {
  SceneChange start, results, title, restart;
};

class StageEndRun : public ::testing::Test {
 protected:
  void SetUp() override { scratch_.LinkData(); }

  RunResult Run(const std::string& script, long ticks, const std::string& more = "") {
    TempDir logs;
    RunResult r;
    static_cast<RunnerResult&>(r) =
        RunRunnerLoggingIn(logs.path(), "--dir " + scratch_.path() + more + " --input " GORUMTALVI_FIXTURES "/runner/" +
                                            script + " --seed 7 --ticks " + std::to_string(ticks) +
                                            " --state --trace " + (logs / "trace.jsonl"));
    std::istringstream lines(ScratchTree::ReadFile(logs / "trace.jsonl"));
    for (std::string line; std::getline(lines, line);) r.trace.push_back(line);
    return r;
  }

  // Runs the script for `ticks` ticks, every tick traced, along the whole trail.
  void RunAlongTheTrail(const std::string& script, long ticks, const std::string& more, RunResult* r, Trail* trail) {
    *r = Run(script, ticks, more);
    ASSERT_EQ(r->exitCode, 0) << r->err;
    ASSERT_EQ(long(r->trace.size()), ticks);
    const std::vector<SceneChange> changes = SceneChanges(r->out);
    ASSERT_NO_FATAL_FAILURE(ExpectTrail(changes, r->out));
    *trail = Trail{changes[0], changes[1], changes[2], changes[3]};
  }

  ScratchTree scratch_;
};

TEST_F(StageEndRun, AnIdlePlayerIsKnockedOutAndTheNextStartIsANewGame) {
  const long ticks = 6900;
  RunResult r;
  Trail trail;
  ASSERT_NO_FATAL_FAILURE(RunAlongTheTrail("idle_game_over.txt", ticks, "", &r, &trail));
  const auto& [start, results, title, restart] = trail;
  std::fprintf(stderr, "idle: the stage began on tick %ld and ended in the results on tick %ld (%ld ticks)\n",
               start.tick, results.tick, results.tick - start.tick);

  // The stage ended by the knock-out: the player went down, and the results
  // came without a continue (every other end continues).
  const long knockOut = KnockOutTick(r.out);
  if (Text(r.out, "playerStates").find('+') == std::string::npos) {
    EXPECT_GT(knockOut, start.tick) << r.out;
    EXPECT_LT(knockOut, results.tick) << r.out;
  }
  EXPECT_EQ(results.continueGame, 0);
  EXPECT_EQ(title.continueGame, 0) << "the title offers a new start";

  // The game under way (past its opening intermission) is lost.
  const TraceTick lastPlayed = At(r, results.tick - 1);
  EXPECT_EQ(lastPlayed.scene, 10);
  EXPECT_GE(lastPlayed.position, 1) << "the idle player outlasted the opening intermission";

  // The next start is a new game: the opening intermission at place 0 from
  // its first tick, no continue counted.
  const TraceTick first = At(r, restart.tick);
  EXPECT_EQ(first.eventId, 0);
  EXPECT_EQ(first.position, 0);
  EXPECT_EQ(first.eventFrame, 0);
  EXPECT_EQ(restart.continueGame, 0);
  EXPECT_EQ(restart.roundCount, 0);
  EXPECT_EQ(Number(r.out, "gSceneNo"), 10);
  EXPECT_EQ(Number(r.out, "gContinueGame"), 0);
  EXPECT_EQ(Number(r.out, "gRoundCount"), 0);
  EXPECT_EQ(Number(r.out, "gEventCount0"), 0);
  EXPECT_EQ(Number(r.out, "gAbort"), 0);
}

TEST_F(StageEndRun, LeavingByTheGateMidEventContinuesIntoThatEventFromItsStart) {
  const long ticks = 1600;
  RunResult r;
  Trail trail;
  ASSERT_NO_FATAL_FAILURE(RunAlongTheTrail("exit_mid_event.txt", ticks, "", &r, &trail));
  const auto& [start, results, title, restart] = trail;

  // Left by the gate, on its feet, in the middle of an ordinary event.
  EXPECT_EQ(KnockOutTick(r.out), -1) << r.out;
  EXPECT_EQ(results.continueGame, 1);
  EXPECT_EQ(results.roundCount, 0);
  const TraceTick left = At(r, results.tick - 1);
  EXPECT_EQ(left.scene, 10);
  EXPECT_GE(left.eventId, 1);
  EXPECT_LE(left.eventId, 9);
  EXPECT_GE(left.position, 1);
  EXPECT_GT(left.eventFrame, 100) << "the event had been running a while";
  EXPECT_GT(results.tick - start.tick, 450) << "the opening intermission was over";

  // Back from the title: the same event at the same place, started over.
  EXPECT_EQ(restart.continueGame, 1);
  EXPECT_EQ(restart.roundCount, 1) << "one continue taken";
  const TraceTick first = At(r, restart.tick);
  EXPECT_EQ(first.eventId, left.eventId);
  EXPECT_EQ(first.position, left.position);
  EXPECT_EQ(first.eventFrame, 0) << "the event starts over, not where it was left";
  for (long t = restart.tick + 1; t < ticks; ++t) {
    const TraceTick now = At(r, t);
    ASSERT_EQ(now.eventId, left.eventId) << "tick " << t << ": no intermission comes first";
    ASSERT_EQ(now.position, left.position) << "tick " << t;
    ASSERT_EQ(now.eventFrame, int(t - restart.tick)) << "tick " << t << ": counted from the restart";
  }
  EXPECT_EQ(Number(r.out, "gSceneNo"), 10);
  EXPECT_EQ(Number(r.out, "gContinueGame"), 1);
  EXPECT_EQ(Number(r.out, "gRoundCount"), 1);
  EXPECT_EQ(Number(r.out, "gEventCount0"), left.position);
  EXPECT_EQ(Number(r.out, "eventId"), left.eventId);
  EXPECT_EQ(Number(r.out, "gAbort"), 0);
}

TEST_F(StageEndRun, LeavingByTheGateAfterAClearContinuesIntoTheNextEventFromItsStart) {
  const long ticks = 2600;
  RunResult r;
  Trail trail;
  ASSERT_NO_FATAL_FAILURE(RunAlongTheTrail("continue_after_clear.txt", ticks, " --no-enemies", &r, &trail));
  const auto& [start, results, title, restart] = trail;
  const std::vector<int> schedule = List(r.out, "schedule");
  ASSERT_EQ(schedule.size(), 20u) << r.out;

  // The first visit: the event at place 1 runs and clears itself, the
  // intermission after it runs at the same place, then the event at place 2
  // starts, all without the stage ending.
  long cleared = -1, next = -1;
  for (long t = start.tick; t < results.tick; ++t) {
    const TraceTick now = At(r, t), before = At(r, t - 1);
    if (cleared < 0 && before.position == 1 && before.eventId == schedule[1] && now.eventId == 0) cleared = t;
    if (cleared >= 0 && next < 0 && now.position == 2) next = t;
  }
  ASSERT_GE(cleared, 0) << "the first event was cleared";
  ASSERT_GE(next, 0) << "the next event began";
  EXPECT_EQ(At(r, cleared).position, 1) << "the intermission after a clear stays at its place";
  EXPECT_EQ(At(r, next).eventId, schedule[2]);
  EXPECT_GT(next - cleared, 100) << "an intermission ran between the two";

  // Left by the gate, on its feet, in the middle of the event after the clear.
  EXPECT_EQ(KnockOutTick(r.out), -1) << r.out;
  EXPECT_EQ(results.continueGame, 1);
  const TraceTick left = At(r, results.tick - 1);
  EXPECT_EQ(left.scene, 10);
  EXPECT_EQ(left.eventId, schedule[2]);
  EXPECT_EQ(left.position, 2);
  EXPECT_GT(left.eventFrame, 100) << "the event had been running a while";

  // Back from the title: that event again at its place, from its first tick;
  // neither the cleared event nor an intermission comes first.
  EXPECT_EQ(restart.continueGame, 1);
  EXPECT_EQ(restart.roundCount, 1) << "one continue taken";
  const TraceTick first = At(r, restart.tick);
  EXPECT_EQ(first.eventId, schedule[2]);
  EXPECT_EQ(first.position, 2);
  EXPECT_EQ(first.eventFrame, 0) << "the event starts over, not where it was left";
  for (long t = restart.tick + 1; t < ticks; ++t) {
    const TraceTick now = At(r, t);
    ASSERT_EQ(now.eventId, schedule[2]) << "tick " << t;
    ASSERT_EQ(now.position, 2) << "tick " << t;
    ASSERT_EQ(now.eventFrame, int(t - restart.tick)) << "tick " << t << ": counted from the restart";
  }
  EXPECT_EQ(Number(r.out, "gRoundCount"), 1);
  EXPECT_EQ(Number(r.out, "gEventCount0"), 2);
  EXPECT_EQ(Number(r.out, "gAbort"), 0);
}

}  // namespace
