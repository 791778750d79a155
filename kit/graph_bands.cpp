// The worker threads that execute a command list band by band.
//
// The calling (game) thread takes bands too, so n threads means n - 1
// workers. Bands are handed out from one counter, so a thread that finishes a
// light band takes the next one; which thread draws which band never changes
// the picture.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/graph_internal.h"

namespace kit::gfx {
namespace {

struct Pool {
  std::vector<std::thread> workers;
  std::mutex mu;
  std::condition_variable wake, done;
  unsigned generation = 0;  // bumped for every job
  bool stop = false;
  // The job of the current generation.
  void (*job)(int, void*) = nullptr;
  void* ctx = nullptr;
  int bands = 0;
  std::atomic<int> next{0};
  int busy = 0;  // workers still inside the current job
  int threads = 0;  // 0: not chosen yet

  // A program that never called ShutdownGraph still ends cleanly: the workers
  // are stopped and joined when the pool goes away at exit.
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mu);
      stop = true;
    }
    wake.notify_all();
    for (std::thread& t : workers)
      if (t.joinable()) t.join();
  }
};
Pool gPool;

void TakeBands() {
  for (;;) {
    int b = gPool.next.fetch_add(1);
    if (b >= gPool.bands) return;
    gPool.job(b, gPool.ctx);
  }
}

// seen: the generation current when the worker was started, so it waits for the next job.
void WorkerMain(unsigned seen) {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(gPool.mu);
      gPool.wake.wait(lock, [&] { return gPool.stop || gPool.generation != seen; });
      if (gPool.stop) return;
      seen = gPool.generation;
    }
    TakeBands();
    {
      std::lock_guard<std::mutex> lock(gPool.mu);
      if (--gPool.busy == 0) gPool.done.notify_one();
    }
  }
}

void StopWorkers() {
  {
    std::lock_guard<std::mutex> lock(gPool.mu);
    gPool.stop = true;
  }
  gPool.wake.notify_all();
  for (std::thread& t : gPool.workers) t.join();
  gPool.workers.clear();
  gPool.stop = false;
}

// A band thread more than there are cores only waits for its turn.
void StartWorkers() {
  if (gPool.threads == 0) gPool.threads = std::clamp(UsableCores(), 1, 4);  // a busy frame gains little beyond four
  if (int(gPool.workers.size()) == gPool.threads - 1) return;
  StopWorkers();
  std::lock_guard<std::mutex> lock(gPool.mu);
  for (int i = 0; i < gPool.threads - 1; ++i) gPool.workers.emplace_back(WorkerMain, gPool.generation);
}

}  // namespace

void RunBands(int bands, void (*job)(int band, void* ctx), void* ctx) {
  if (bands <= 0) return;
  StartWorkers();
  if (gPool.workers.empty() || bands == 1) {
    for (int b = 0; b < bands; ++b) job(b, ctx);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(gPool.mu);
    gPool.job = job;
    gPool.ctx = ctx;
    gPool.bands = bands;
    gPool.next.store(0);
    gPool.busy = int(gPool.workers.size());
    ++gPool.generation;
  }
  gPool.wake.notify_all();
  TakeBands();
  std::unique_lock<std::mutex> lock(gPool.mu);
  gPool.done.wait(lock, [] { return gPool.busy == 0; });
}

int BandThreads() {
  if (gPool.threads == 0) StartWorkers();
  return gPool.threads;
}

void SetBandThreads(int n) {
  gPool.threads = std::clamp(n, 1, 8);
  StartWorkers();
}

void ShutdownBands() {
  StopWorkers();
  gPool.threads = 0;
}

void StopRenderWorkers() { StopWorkers(); }

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  return int(std::thread::hardware_concurrency());
}

}  // namespace kit::gfx
