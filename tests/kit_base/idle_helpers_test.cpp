// Helpers that run only on idle cores (a background read-ahead pool): they
// live only while they have work, leave when a busy core kept them waiting,
// start only where the cores have stood idle, and a process about to end
// waits for them only so long. A busy core is made here by a thread of the
// test spinning beside them on the one core they may use.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>

#include "kit/idle_cores.h"
#include "kit/readahead_pool.h"

namespace {

using namespace std::chrono_literals;

struct Job : kit::AheadJobBase {
  int result = 0;
};

// A job that waits to be let go before it finishes.
struct Gate {
  std::mutex mu;
  std::condition_variable cv;
  bool open = false;
  bool begun = false;
  void Pass() {
    std::unique_lock<std::mutex> lock(mu);
    begun = true;
    cv.notify_all();
    cv.wait(lock, [&] { return open; });
  }
  void AwaitBegun() {
    std::unique_lock<std::mutex> lock(mu);
    cv.wait(lock, [&] { return begun; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mu);
    open = true;
    cv.notify_all();
  }
};

std::shared_ptr<Job> NewJob(const char* path) {
  auto job = std::make_shared<Job>();
  job->path = path;
  return job;
}

// A background pool whose helpers start whatever the machine is doing; they
// leave when kept waiting only where asked.
void MakeBackground(kit::ReadAheadPool<Job>& pool, bool leaveWhenKeptWaiting = false) {
  pool.background = true;
  pool.startOnlyOnIdleCores = false;
  pool.leaveWhenKeptWaiting = leaveWhenKeptWaiting;
}

// Lets up to most helpers work, and queues the jobs.
void QueueAll(kit::ReadAheadPool<Job>& pool, int most, std::initializer_list<std::shared_ptr<Job>> jobs) {
  std::lock_guard<std::mutex> lock(pool.mu);
  pool.GrowTo(most);
  for (const auto& job : jobs) pool.Queue(job);
}

// Waits (a bound only against a hang) until done holds under the pool's lock.
template <class Pool, class Pred>
bool Eventually(Pool& pool, Pred done) {
  for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
    {
      std::lock_guard<std::mutex> lock(pool.mu);
      if (done()) return true;
    }
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// The calling thread and a spinning thread of its own share one core.
class BusyCore {
 public:
  BusyCore() {
    CPU_ZERO(&before_);
    pthread_getaffinity_np(pthread_self(), sizeof before_, &before_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
    spinner_ = std::thread([this] {
      while (!stop_.load(std::memory_order_relaxed)) {
      }
    });
  }
  ~BusyCore() {
    stop_ = true;
    spinner_.join();
    pthread_setaffinity_np(pthread_self(), sizeof before_, &before_);
  }

 private:
  cpu_set_t before_;
  std::atomic<bool> stop_{false};
  std::thread spinner_;
};

// Spends about ms of the calling thread's own processor time.
void Work(std::chrono::milliseconds ms) {
  timespec t0{}, t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  do {
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  } while ((t.tv_sec - t0.tv_sec) * 1000 + (t.tv_nsec - t0.tv_nsec) / 1000000 < ms.count());
}

TEST(IdleHelpers, LiveOnlyWhileTheyHaveWorkAndComeBackForMore) {
  int filed = 0;
  kit::ReadAheadPool<Job> pool([] { return true; }, [](Job& job) { job.result = 7; }, [&](Job&) { ++filed; });
  MakeBackground(pool);
  std::shared_ptr<Job> first[] = {NewJob("/a"), NewJob("/b"), NewJob("/c")};
  {
    std::lock_guard<std::mutex> lock(pool.mu);
    pool.GrowTo(2);
    EXPECT_EQ(pool.Helpers(), 0) << "no helper without a job";
    for (auto& job : first) pool.Queue(job);
    EXPECT_EQ(pool.Helpers(), 2);
  }
  ASSERT_TRUE(Eventually(pool, [&] { return pool.Helpers() == 0; })) << "the helpers stayed with nothing to do";
  for (auto& job : first) EXPECT_TRUE(job->done && job->result == 7) << job->path;
  // A job named later starts a helper again.
  auto later = NewJob("/d");
  {
    std::lock_guard<std::mutex> lock(pool.mu);
    pool.Queue(later);
    EXPECT_EQ(pool.Helpers(), 1);
  }
  ASSERT_TRUE(Eventually(pool, [&] { return later->done; }));
  pool.Stop();
  EXPECT_EQ(filed, 4);
}

// A full pool (canStart false) has no helper waiting for room; taking a
// result makes room and starts one.
TEST(IdleHelpers, RoomMadeStartsAHelper) {
  bool room = true;
  kit::ReadAheadPool<Job> pool([&] { return room; }, [](Job& job) { job.result = 7; }, [&](Job&) { room = false; });
  MakeBackground(pool);
  auto a = NewJob("/a"), b = NewJob("/b");
  QueueAll(pool, 1, {a, b});
  ASSERT_TRUE(Eventually(pool, [&] { return a->done && pool.Helpers() == 0; }));
  EXPECT_FALSE(b->started) << "no room for it";
  {
    std::lock_guard<std::mutex> lock(pool.mu);
    room = true;
    pool.Room();
  }
  ASSERT_TRUE(Eventually(pool, [&] { return b->done; }));
  pool.Stop();
}

TEST(IdleHelpers, AHelperKeptWaitingByABusyCoreLeavesItsWork) {
  int64_t waited = 0, ran = 0;
  if (!kit::ThreadWaitAndRun(&waited, &ran)) GTEST_SKIP() << "this kernel keeps no run delay of a thread";
  BusyCore busy;
  kit::ReadAheadPool<Job> pool([] { return true; }, [](Job&) { Work(5ms); }, [](Job&) {});
  MakeBackground(pool, true);  // started on the busy core all the same
  auto a = NewJob("/a"), b = NewJob("/b");
  QueueAll(pool, 1, {a, b});
  ASSERT_TRUE(Eventually(pool, [&] { return a->done && pool.Helpers() == 0; }));
  EXPECT_FALSE(b->started) << "kept waiting through its first job, it should have left the rest";
  pool.Stop();
}

// A process that ends at once gives a helper in the middle of a job only so
// long, and lets it go.
TEST(IdleHelpers, AnEndingProcessWaitsForAHelperInHandOnlySoLong) {
  // Outlives the helper it lets go, which still finishes its job on it.
  static Gate gate;
  static kit::ReadAheadPool<Job> pool([] { return true; }, [](Job&) { gate.Pass(); }, [](Job&) {});
  MakeBackground(pool);
  auto a = NewJob("/a");
  QueueAll(pool, 1, {a});
  gate.AwaitBegun();
  EXPECT_FALSE(pool.StopWithin(20ms));
  gate.Open();
  ASSERT_TRUE(Eventually(pool, [&] { return a->done; }));

  // Helpers with nothing in hand are gone at once.
  kit::ReadAheadPool<Job> idle([] { return true; }, [](Job&) {}, [](Job&) {});
  MakeBackground(idle);
  QueueAll(idle, 3, {NewJob("/b")});
  EXPECT_TRUE(idle.StopWithin(60s));
}

TEST(IdleCoreMeter, ABusyCoreIsNoIdleCoreAndOurOwnHelpersTimeCountsAsIdle) {
  if (kit::IdleTicksOfUsableCores() < 0) GTEST_SKIP() << "no per-core counters here";
  BusyCore busy;  // this thread may use only the busy core now
  kit::IdleCoreMeter meter;
  EXPECT_FALSE(meter.SeesIdleCore(0)) << "the first look only starts the count";
  std::this_thread::sleep_for(kit::IdleCoreMeter::kLookEvery + 50ms);
  EXPECT_FALSE(meter.SeesIdleCore(0));
  EXPECT_FALSE(meter.SeesIdleCore(int64_t(10e9))) << "between looks, the last answer";
  // Had our own helpers run on it all along, the core was theirs to have.
  std::this_thread::sleep_for(kit::IdleCoreMeter::kLookEvery + 50ms);
  EXPECT_TRUE(meter.SeesIdleCore(int64_t(10e9)));
  // A look after a long pause tells nothing about now.
  std::this_thread::sleep_for(kit::IdleCoreMeter::kLookEvery * 9);
  EXPECT_FALSE(meter.SeesIdleCore(int64_t(30e9)));
}

}  // namespace
