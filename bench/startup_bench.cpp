// The game's start and the memory it holds, each run in a fresh process:
//   BM_LaunchToTitle/windowed:0|1  from the start of the game's process to the
//       title's first drawn frame (the end of the first pass of the frame loop),
//       with loading's CPU time (all threads) and the resident memory then.
//       windowed:1 opens the real window: it needs a display (a virtual one
//       will do) and is skipped without one.
//   BM_StageStart/windowed:0|1/passes:N  the title's Start pressed, then N
//       passes on the stage, every pass drawn: the slowest pass (worst_pass_ms:
//       logic and recording, up to the frame's present), the longest tick
//       (worst_tick_ms: from a pass's start to the next one's, present and
//       wait included, so a tick whose pass and present overran 16 ms shows
//       here, and late_ticks counts those longer than 17 ms) and the resident
//       memory on the stage, now and at its peak. 600 passes are the stage
//       start; 3000 (windowed) show what a while of play holds.
//   BM_RunnerPeakMemory            the headless runner over the recorded
//       opening of the game (title, stage, a while into the first boss): its
//       peak resident memory and its wall time.
// Every figure is a counter; the iteration time is the wall time of the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/frame_pacing.h"
#include "frame/headless_hooks.h"
#include "frame/loading.h"
#include "frame/startup.h"
#include "kit/kit.h"

namespace {

using Clock = std::chrono::steady_clock;

// What a child process reports back through its pipe.
struct ChildReport {
  int ok = 0;
  double seconds = 0;      // launch to the measured point
  double cpuSeconds = 0;   // the process's CPU time, every thread
  double worstPass = 0;    // seconds; the stage run only
  double worstTick = 0;    // seconds, pass start to pass start; the stage run only
  long lateTicks = 0;      // ticks longer than 17 ms
  long rssKiB = 0;         // resident now
  long hwmKiB = 0;         // resident at the peak so far
};

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
  }
  return 0;
}

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + 1e-6 * double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
}

// The child's side: set before GameMain runs, read by the pass hook.
struct ChildRun {
  int pipe = -1;
  Clock::time_point launch;
  bool stage = false;  // play onto the stage instead of stopping at the title
  long stagePasses = 0;  // passes timed after the click
  long tick = 0;
  Clock::time_point passStart;
  double worstPass = 0;
  double worstTick = 0;
  long lateTicks = 0;
};
ChildRun gChild;

constexpr long kStartClickTick = 100;  // the title's Start button is clicked here

void Report(ChildReport r) {
  r.ok = 1;
  r.cpuSeconds = CpuSeconds();
  r.rssKiB = StatusKiB("VmRSS");
  r.hwmKiB = StatusKiB("VmHWM");
  const ssize_t written = write(gChild.pipe, &r, sizeof r);
  _exit(written == ssize_t(sizeof r) ? 0 : 1);
}

int OnChildPass(PassHookPoint point) {
  ChildRun& c = gChild;
  if (!c.stage) {
    if (point == PASS_HOOK_END) {
      ChildReport r;
      r.seconds = std::chrono::duration<double>(Clock::now() - c.launch).count();
      Report(r);
    }
    return 0;
  }
  if (point == PASS_HOOK_BEGIN) {
    const long tick = c.tick;
    if (tick == kStartClickTick) KitInjectMouse(735, 736, 0);
    if (tick == kStartClickTick + 1) KitInjectMouse(735, 736, MOUSE_INPUT_LEFT);
    if (tick == kStartClickTick + 2) KitInjectMouse(735, 736, 0);
    const Clock::time_point now = Clock::now();
    if (tick > kStartClickTick + 1) {
      const double seconds = std::chrono::duration<double>(now - c.passStart).count();
      c.worstTick = std::max(c.worstTick, seconds);
      if (seconds > 0.017) c.lateTicks += 1;
    }
    if (tick == kStartClickTick + c.stagePasses) {
      ChildReport r;
      r.seconds = std::chrono::duration<double>(now - c.launch).count();
      r.worstPass = c.worstPass;
      r.worstTick = c.worstTick;
      r.lateTicks = c.lateTicks;
      Report(r);
    }
    gDrawThisFrame = 1;
    c.passStart = now;
    return 0;
  }
  if (c.tick > kStartClickTick) {
    c.worstPass = std::max(c.worstPass, std::chrono::duration<double>(Clock::now() - c.passStart).count());
  }
  c.tick += 1;
  return 0;
}

int ChildMainRoutine() {
  SRand(7);
  KitCSRand(7);
  return RunGame();
}

// A scratch folder that links the generated data tree, so saves and settings stay out of it.
bool EnterScratch() {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("gorumtalvi-startup-bench-" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::create_directories(scratch, ec);
  // Every folder of the tree but the saves is linked.
  for (const auto& entry : std::filesystem::directory_iterator(GORUMTALVI_DATA, ec)) {
    if (entry.path().filename() == "save") continue;
    std::filesystem::create_directory_symlink(entry.path(), scratch / entry.path().filename(), ec);
    if (ec) return false;
  }
  return !ec && chdir(scratch.c_str()) == 0;
}

void RemoveScratch(pid_t child) {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("gorumtalvi-startup-bench-" + std::to_string(child));
  std::error_code ec;
  // The links go first, never what they point at.
  for (const auto& entry : std::filesystem::directory_iterator(scratch, ec)) {
    if (entry.is_symlink(ec)) std::filesystem::remove(entry.path(), ec);
  }
  std::filesystem::remove_all(scratch, ec);
}

// Runs the game in a child process up to the measured point; false when it
// ended before it (no display, a failed start).
bool RunChild(bool windowed, long stagePasses, ChildReport& out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const Clock::time_point launch = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    if (!EnterScratch()) _exit(1);
    gChild.pipe = fds[1];
    gChild.launch = launch;
    gChild.stage = stagePasses > 0;
    gChild.stagePasses = stagePasses;
    gPassHook = OnChildPass;
    StartupOptions startup;
    startup.headless = windowed ? 0 : 1;
    startup.mainRoutine = ChildMainRoutine;
    char name[] = "gorumtalvi";
    char* argv[] = {name, nullptr};
    GameMain(1, argv, startup);
    _exit(1);  // the game ended before the measured point
  }
  close(fds[1]);
  ChildReport r;
  const ssize_t got = read(fds[0], &r, sizeof r);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  RemoveScratch(pid);
  if (got != ssize_t(sizeof r) || !r.ok) return false;
  out = r;
  return true;
}

bool CanOpenWindow() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

void BM_LaunchToTitle(benchmark::State& state) {
  const bool windowed = state.range(0) != 0;
  if (windowed && !CanOpenWindow()) {
    state.SkipWithError("no display to open the window on");
    return;
  }
  ChildReport r;
  double cpu = 0, hwm = 0;
  for (auto _ : state) {
    if (!RunChild(windowed, 0, r)) {
      state.SkipWithError("the game did not reach the title");
      return;
    }
    state.SetIterationTime(r.seconds);
    cpu += r.cpuSeconds;
    hwm = std::max(hwm, double(r.hwmKiB));
  }
  state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["rss_MiB"] = double(r.rssKiB) / 1024.0;
  state.counters["peak_MiB"] = hwm / 1024.0;
}
BENCHMARK(BM_LaunchToTitle)->ArgName("windowed")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_StageStart(benchmark::State& state) {
  const bool windowed = state.range(0) != 0;
  if (windowed && !CanOpenWindow()) {
    state.SkipWithError("no display to open the window on");
    return;
  }
  ChildReport r;
  for (auto _ : state) {
    if (!RunChild(windowed, state.range(1), r)) {
      state.SkipWithError("the game did not reach the stage");
      return;
    }
    state.SetIterationTime(r.seconds);
  }
  state.counters["worst_pass_ms"] = r.worstPass * 1000.0;
  state.counters["worst_tick_ms"] = r.worstTick * 1000.0;
  state.counters["late_ticks"] = double(r.lateTicks);
  state.counters["rss_MiB"] = double(r.rssKiB) / 1024.0;
  state.counters["peak_MiB"] = double(r.hwmKiB) / 1024.0;
}
BENCHMARK(BM_StageStart)
    ->ArgNames({"windowed", "passes"})
    ->Args({0, 600})
    ->Args({1, 600})
    ->Args({1, 3000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The runner as a program over the recorded opening: the kernel keeps the
// child's peak resident memory.
void BM_RunnerPeakMemory(benchmark::State& state) {
  const std::string script = std::string(GORUMTALVI_FIXTURES) + "/runner/game_opening.txt";
  double peakKiB = 0;
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid < 0) {
      state.SkipWithError("cannot start the runner");
      return;
    }
    const Clock::time_point start = Clock::now();
    if (pid == 0) {
      if (!EnterScratch()) _exit(1);
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) dup2(devnull, 1);
      const std::string runner = std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless";
      execl(runner.c_str(), runner.c_str(), "--dir", ".", "--seed", "1", "--input", script.c_str(), "--ticks", "3600",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    RemoveScratch(pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127 || WEXITSTATUS(status) == 2) {
      state.SkipWithError("the runner failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    peakKiB = std::max(peakKiB, double(use.ru_maxrss));
  }
  state.counters["peak_MiB"] = peakKiB / 1024.0;
}
BENCHMARK(BM_RunnerPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
