// The real game on the generated data tree: on its title, the town drifting
// behind the menu, and then on a busy stage, the held gun firing into the fish
// that have gathered by tick 2100 (actors, bullets, bursts, smoke, explosions,
// balloons, the HUD). Each benchmark iteration is one pass of the game's own
// frame loop:
//   BM_TitleDrawn/threads  a title pass drawn over 1, 2 or 4 render threads
//   BM_StageLogic          a stage pass undrawn, as a skipped frame runs: the logic alone
//   BM_StageDrawn/threads  a stage pass drawn: logic, recording and the flush over
//                          1, 2 or 4 render threads (subtract the logic for the drawing)
// The time is the mean pass; worst_ms is the slowest pass of the run (a pass
// that decodes a picture on its first draw or maps fresh memory counts as
// any other), cpu_ms the processor time of all the game's threads a pass, on
// average (times 62.5: the cores a player's machine spends on it), and faults
// the pages the process mapped afresh a pass, on average.
// The game runs on its own thread; the benchmark thread hands it one pass at a
// time, and the pass is timed on the game's thread from its start to the start
// of the next one (the frame's present included).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "frame/frame_loop.h"
// The pacer's header moved from frame/ to core/; either is found, so that
// scripts/bench.sh --against can build this benchmark in older trees too.
#if __has_include("core/frame_pacing.h")
#include "core/frame_pacing.h"
#else
#include "frame/frame_pacing.h"
#endif
#include "frame/headless_hooks.h"
#include "frame/loading.h"
#include "frame/startup.h"
#include "kit/kit.h"

namespace {

constexpr long kTitleTick = 99;   // the title has settled; Start is clicked on the next pass
constexpr long kBusyTick = 2100;  // fish have reached the player and the gun has hit them
// The last passes before it are drawn, as the game draws every pass: the
// pictures on screen then are decoded by the time the measured passes begin,
// as in play, and only what first appears during them is decoded in them.
constexpr long kDrawnBefore = 60;

struct PassDriver {
  std::mutex m;
  std::condition_variable cv;
  bool ready = false;    // the game waits at the start of a pass
  bool go = false;       // run one pass
  bool passDone = false;
  bool quit = false;
  int draw = 0;
  int threads = 1;
  long tick = 0;         // the script's passes: the measured ones are not counted
  long holdAt = kTitleTick;  // the script's pass the game waits at for measured passes
  bool measuring = false;
  std::chrono::steady_clock::time_point passStart;
  double passCpuStart = 0;
  double passSeconds = 0;  // the last pass, timed on the game's own thread
  double passCpuSeconds = 0;  // and the processor time of the process over it
  std::thread game;
  bool started = false;
  bool failed = false;
};

PassDriver gDriver;

// Title -> Start, then button 6 held from tick 700 for good.
void FeedScript(long tick) {
  if (tick == 100) KitInjectMouse(735, 736, 0);
  if (tick == 101) KitInjectMouse(735, 736, MOUSE_INPUT_LEFT);
  if (tick == 102) KitInjectMouse(735, 736, 0);
  if (tick == 700) KitInjectKey(KEY_INPUT_SPACE, 1);
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Before every pass: the script's passes run free up to the pass the running
// benchmark holds the game at; there the game waits for the benchmark, which
// hands it one measured pass at a time (the script stands still meanwhile).
int OnStagePass(PassHookPoint point) {
  PassDriver& d = gDriver;
  if (point != PASS_HOOK_BEGIN) return 0;
  std::unique_lock<std::mutex> lock(d.m);
  if (d.measuring) {
    d.passSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - d.passStart).count();
    d.passCpuSeconds = ProcessCpuSeconds() - d.passCpuStart;
    d.measuring = false;
    d.passDone = true;
    d.cv.notify_all();
  }
  for (;;) {
    if (d.tick < d.holdAt) {
      const long tick = d.tick++;
      const long holdAt = d.holdAt;
      lock.unlock();
      FeedScript(tick);
      gDrawThisFrame = tick >= holdAt - kDrawnBefore ? 1 : 0;
      return 0;
    }
    if (!d.ready) {
      d.ready = true;
      d.cv.notify_all();
    }
    d.cv.wait(lock, [&] { return d.go || d.quit || d.tick < d.holdAt; });
    if (d.quit) return 1;
    if (d.tick < d.holdAt) {  // a later benchmark: on to its pass
      d.ready = false;
      continue;
    }
    d.go = false;
    d.measuring = true;
    // Setting the count draws what is pending first (here the frame's clear, on
    // its own, which the game never does): only a change of count does it.
    if (KitGetRenderThreads() != d.threads) KitSetRenderThreads(d.threads);
    gDrawThisFrame = d.draw;
    d.passStart = std::chrono::steady_clock::now();
    d.passCpuStart = ProcessCpuSeconds();
    return 0;
  }
}

int StageMainRoutine() {
  SRand(7);
  KitCSRand(7);
  return RunGame();
}

// Brings the game to the script's pass holdAt and holds it there. The game is
// started once for every benchmark of the run, in a scratch folder that links
// the generated data tree (saves and settings stay out of it); false when it
// ended or is already past that pass.
bool EnsureGame(long holdAt) {
  PassDriver& d = gDriver;
  if (d.started) {
    std::unique_lock<std::mutex> lock(d.m);
    if (d.failed || d.tick > holdAt) return false;
    if (holdAt > d.holdAt) {
      d.holdAt = holdAt;
      d.ready = false;
      d.cv.notify_all();
      d.cv.wait(lock, [&] { return d.ready; });
    }
    return !d.failed;
  }
  d.started = true;
  d.holdAt = holdAt;
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("gorumtalvi-stage-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  std::error_code ec;
  std::filesystem::create_directory_symlink(std::filesystem::path(GORUMTALVI_DATA) / "system", scratch / "system", ec);
  if (ec || chdir(scratch.c_str()) != 0) {
    d.failed = true;
    return false;
  }
  gPassHook = OnStagePass;
  d.game = std::thread([] {
    StartupOptions startup;
    startup.headless = 1;
    startup.mainRoutine = StageMainRoutine;
    char name[] = "gorumtalvi";
    char* argv[] = {name, nullptr};
    GameMain(1, argv, startup);
    std::lock_guard<std::mutex> lock(gDriver.m);
    gDriver.failed = true;  // the game ended before the benchmarks did
    gDriver.ready = true;
    gDriver.passDone = true;
    gDriver.cv.notify_all();
  });
  std::unique_lock<std::mutex> lock(d.m);
  d.cv.wait(lock, [&] { return d.ready; });
  return !d.failed;
}

// Runs one pass with the given drawing and thread count and gives its time in
// seconds; false once the game is gone.
bool RunOnePass(int draw, int threads, double* seconds, double* cpuSeconds) {
  PassDriver& d = gDriver;
  std::unique_lock<std::mutex> lock(d.m);
  if (d.failed) return false;
  d.draw = draw;
  d.threads = threads;
  d.passDone = false;
  d.go = true;
  d.cv.notify_all();
  d.cv.wait(lock, [&] { return d.passDone; });
  *seconds = d.passSeconds;
  *cpuSeconds = d.passCpuSeconds;
  return !d.failed;
}

// Pages the process has mapped on first touch so far (all threads).
long MinorFaults() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_minflt;
}

void RunPasses(benchmark::State& state, long holdAt, int draw, int threads) {
  if (!EnsureGame(holdAt)) {
    state.SkipWithError(holdAt == kTitleTick ? "the game did not reach its title" : "the game did not reach the busy stage");
    return;
  }
  double worst = 0, cpu = 0;
  const long faultsBefore = MinorFaults();
  for (auto _ : state) {
    double seconds = 0, cpuSeconds = 0;
    if (!RunOnePass(draw, threads, &seconds, &cpuSeconds)) {
      state.SkipWithError("the game ended during the benchmark");
      return;
    }
    state.SetIterationTime(seconds);
    worst = std::max(worst, seconds);
    cpu += cpuSeconds;
  }
  state.counters["scene"] = gSceneNo;
  state.counters["worst_ms"] = worst * 1000.0;
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
  state.counters["faults"] =
      benchmark::Counter(double(MinorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
}

// Registered first: benchmarks run in this order, and the title comes before the stage.
void BM_TitleDrawn(benchmark::State& state) { RunPasses(state, kTitleTick, 1, int(state.range(0))); }
BENCHMARK(BM_TitleDrawn)->Arg(1)->Arg(2)->Arg(4)->ArgName("threads")->Iterations(120)->Unit(
    benchmark::kMillisecond)->UseManualTime();

void BM_StageLogic(benchmark::State& state) { RunPasses(state, kBusyTick, 0, 1); }
BENCHMARK(BM_StageLogic)->Iterations(600)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_StageDrawn(benchmark::State& state) { RunPasses(state, kBusyTick, 1, int(state.range(0))); }
BENCHMARK(BM_StageDrawn)->Arg(1)->Arg(2)->Arg(4)->ArgName("threads")->Iterations(120)->Unit(
    benchmark::kMillisecond)->UseManualTime();

// Ends the game thread: it leaves its frame loop at the next pass and shuts
// the kit down, before anything static is torn down.
void StopGame() {
  PassDriver& d = gDriver;
  if (!d.game.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(d.m);
    d.quit = true;
    d.cv.notify_all();
  }
  d.game.join();
  gPassHook = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  StopGame();
  benchmark::Shutdown();
  return 0;
}
