// Helper threads that decode files the game is about to load: the pictures
// and the sounds each keep one pool. A job is queued under the file's path;
// a helper takes it, decodes it outside the lock and files the result; the
// load that wants the file claims the job, waits for it if a helper has it in
// hand, or decodes the file itself if no helper has begun it. Each user
// decides what a result holds and when it may be taken.
#pragma once
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/idle_cores.h"

namespace kit {

// What a file looked like when it was read: a result read from a file that
// changed since is never handed out.
struct FileStamp {
  long long size = -1;
  long long mtimeNs = 0;
  bool operator==(const FileStamp& o) const { return size == o.size && mtimeNs == o.mtimeNs; }
};

inline FileStamp StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return {};
  return {static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// The path from the working folder of this moment: a result read ahead in one
// folder is never handed out after the game (or a test) moved to another.
inline std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

// Puts the calling thread behind every other thread of the machine: it runs
// only on a core nothing else wants, and a thread that wakes takes the core
// from it at once. Where the system refuses that, it is niced as far as it goes.
// There is no way back for a player's process (raising a thread's priority
// again takes privileges a desktop game does not have), and on a busy machine
// such a thread is let run a few milliseconds a second. A process that ends
// while one is alive waits for it: the last of its threads to leave takes the
// process's memory down, and that is the one the machine lets wait. So such
// a thread lives only while it has work, and stops at once when told to.
inline void RunOnlyOnIdleCores() {
  sched_param none{};
  none.sched_priority = 0;
  if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) == 0) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

// A helper's thread. Unlike std::thread, one that has ended can be let go
// without waiting for it: a thread on idle cores may be long in leaving.
class HelperThread {
 public:
  explicit HelperThread(std::function<void()> main) : main_(std::move(main)) {
    running_ = pthread_create(&thread_, nullptr, &HelperThread::Run, this) == 0;
  }
  ~HelperThread() { Join(); }
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;
  // False when the system would not start it.
  bool Started() const { return running_ || joined_; }
  // Whether it has ended (then it is joined); never waits.
  bool Ended() {
    if (running_ && pthread_tryjoin_np(thread_, nullptr) == 0) {
      running_ = false;
      joined_ = true;
    }
    return !running_;
  }
  void Join() {
    if (running_) pthread_join(thread_, nullptr);
    joined_ = joined_ || running_;
    running_ = false;
  }
  // Lets it run on unwatched (the process is about to end).
  void LetGo() {
    if (running_) pthread_detach(thread_);
    running_ = false;
  }

 private:
  static void* Run(void* self) {
    static_cast<HelperThread*>(self)->main_();
    return nullptr;
  }
  std::function<void()> main_;
  pthread_t thread_{};
  bool running_ = false;
  bool joined_ = false;
};

// The part of a job the pool itself looks at.
struct AheadJobBase {
  std::string path;  // absolute
  FileStamp stamp;
  bool started = false;  // a helper has it in hand
  bool done = false;     // its result is filed
};

template <class Job>
class ReadAheadPool {
 public:
  using Ref = std::shared_ptr<Job>;

  // canStart (under the lock): whether a helper may begin the next job now.
  // decode (outside the lock): fills the job's result. file (under the
  // lock): files the result, just before the job counts as done.
  ReadAheadPool(std::function<bool()> canStart, std::function<void(Job&)> decode, std::function<void(Job&)> file)
      : canStart_(std::move(canStart)), decode_(std::move(decode)), file_(std::move(file)) {}
  ~ReadAheadPool() { Stop(); }
  ReadAheadPool(const ReadAheadPool&) = delete;
  // Helpers of a background pool run only on idle cores (RunOnlyOnIdleCores),
  // so they never slow the game's own threads; a file one of them has in hand
  // is therefore waited for no longer than backgroundWait (Claim): a helper
  // on an idle core, part done, finishes sooner than the file would be decoded
  // afresh, but one held up by a machine busy with other work may take any
  // time. Such a helper lives only while it does good (kit/idle_cores.h):
  // helpers start, as jobs are queued and room is made (Room) and at the
  // game's passes (Tend), only where the cores have lately stood idle; one
  // leaves as soon as no job can begin, and when it was kept waiting for a
  // core through a job. Set before the first helper starts.
  bool background = false;
  std::chrono::milliseconds backgroundWait{12};
  // Whether a background pool's helpers start only where the cores stand
  // idle, and whether one leaves when kept waiting (tests of the pool's own
  // workings turn them off).
  bool startOnlyOnIdleCores = true;
  bool leaveWhenKeptWaiting = true;
  ReadAheadPool& operator=(const ReadAheadPool&) = delete;

  std::mutex mu;
  std::condition_variable wake;               // a job was queued, or room to begin one
  std::condition_variable finished;           // a job is done
  std::deque<Ref> queue;                      // not begun yet, in the order named
  std::map<std::string, Ref> jobs;            // queued, in hand or done, not yet taken
  bool stop = false;

  // Queues job under its path (under the lock) and wakes a helper.
  void Queue(const Ref& job) {
    jobs.emplace(job->path, job);
    queue.push_back(job);
    wake.notify_one();
    if (background) StartBackgroundHelpers();
  }

  // Room for another job to begin, when canStart depends on what the game
  // took (under the lock): a waiting helper takes it, or one is started.
  void Room() {
    wake.notify_all();
    if (background) StartBackgroundHelpers();
  }

  // Starts helpers until count run (under the lock). For a background pool
  // count is the most that work at once, and only as many start as there are
  // jobs to begin.
  void GrowTo(int count) {
    most_ = std::max(most_, count);
    if (background) {
      StartBackgroundHelpers();
      return;
    }
    while (working_ < count) {
      const int before = working_;
      StartHelper();
      if (working_ == before) return;  // the system starts no more threads
    }
  }
  // Helpers at work (under the lock).
  int Helpers() const { return working_; }

  // A background pool with jobs waiting and no helper at work starts helpers
  // once the cores stand idle again (takes the lock; the game calls it once a pass).
  void Tend() {
    std::lock_guard<std::mutex> lock(mu);
    if (background && working_ == 0 && !queue.empty()) StartBackgroundHelpers();
  }

  // The job for path once it is done, waiting while a helper has it in hand
  // (under the lock, which the wait lets go). Null when there is none, when
  // no helper has begun it (it is dropped: the caller decodes the file at
  // once rather than wait in line) or when the pool stops meanwhile. A
  // background pool's job still in hand after backgroundWait is dropped too,
  // and whatever its helper files is let go. A job handed out is still filed
  // under its path: the caller takes it off.
  Ref Claim(const std::string& path, std::unique_lock<std::mutex>& lock) {
    auto it = jobs.find(path);
    if (it == jobs.end()) return nullptr;
    Ref job = it->second;
    if (!job->started) {
      queue.erase(std::find(queue.begin(), queue.end(), job));
      jobs.erase(it);
      return nullptr;
    }
    if (background) {
      if (!finished.wait_for(lock, backgroundWait, [&] { return job->done || stop; })) {
        auto still = jobs.find(path);
        if (still != jobs.end() && still->second == job) jobs.erase(still);
        return nullptr;
      }
    } else {
      finished.wait(lock, [&] { return job->done || stop; });
    }
    return job->done ? job : nullptr;
  }

  // Whether the pool is stopping (takes the lock): a long decode checks it.
  bool Stopping() {
    std::lock_guard<std::mutex> lock(mu);
    return stop;
  }

  // Ends the helpers and drops every job; the pool starts again when used.
  void Stop() {
    std::vector<std::unique_ptr<HelperThread>> helpers = AskToStop();
    for (auto& h : helpers) h->Join();
    std::lock_guard<std::mutex> lock(mu);
    jobs.clear();
    stop = false;
  }

  // Tells the helpers to stop, and waits until they have left or until
  // within has passed; whether they all left. For a process about to end at
  // once: the pool is not used again.
  bool StopWithin(std::chrono::milliseconds within) {
    std::vector<std::unique_ptr<HelperThread>> helpers = AskToStop();
    const auto until = std::chrono::steady_clock::now() + within;
    for (;;) {
      bool allEnded = true;
      for (auto& h : helpers) allEnded = h->Ended() && allEnded;
      if (allEnded) return true;
      if (std::chrono::steady_clock::now() >= until) {
        for (auto& h : helpers) h->LetGo();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  // Sets stop, drops the queue, wakes everyone, and hands over the helpers' threads.
  std::vector<std::unique_ptr<HelperThread>> AskToStop() {
    std::vector<std::unique_ptr<HelperThread>> helpers;
    {
      std::lock_guard<std::mutex> lock(mu);
      stop = true;
      queue.clear();
      helpers.swap(helpers_);
      working_ = 0;
    }
    wake.notify_all();
    finished.notify_all();
    return helpers;
  }

  // Starts one helper (under the lock); threads that have ended are let go first.
  void StartHelper() {
    helpers_.erase(std::remove_if(helpers_.begin(), helpers_.end(), [](auto& h) { return h->Ended(); }),
                   helpers_.end());
    auto helper = std::make_unique<HelperThread>([this] { WorkerMain(); });
    if (!helper->Started()) return;  // the game decodes its files itself
    helpers_.push_back(std::move(helper));
    ++working_;
  }

  // Starts background helpers for the jobs that can begin, up to the most,
  // where the cores have lately stood idle (under the lock).
  void StartBackgroundHelpers() {
    const int wanted = std::min<int>(most_, int(queue.size()));
    if (stop || working_ >= wanted || !canStart_()) return;
    if (startOnlyOnIdleCores && !idleCores_.SeesIdleCore(helpersRanNs_)) return;
    while (working_ < wanted) {
      const int before = working_;
      StartHelper();
      if (working_ == before) return;
    }
  }

  void WorkerMain() {
    if (background) RunOnlyOnIdleCores();
    int64_t waited = 0, ran = 0;
    const bool timed = background && leaveWhenKeptWaiting && ThreadWaitAndRun(&waited, &ran);
    bool keptWaiting = false;
    for (;;) {
      Ref job;
      {
        std::unique_lock<std::mutex> lock(mu);
        if (background) {
          // Nothing to begin, or the machine is busy: leave rather than wait on an idle core.
          if (stop || keptWaiting || queue.empty() || !canStart_()) {
            if (!stop) --working_;
            if (keptWaiting) idleCores_.Forget();  // none start until the cores are seen idle afresh
            return;
          }
        } else {
          wake.wait(lock, [this] { return stop || (!queue.empty() && canStart_()); });
          if (stop) return;
        }
        job = std::move(queue.front());
        queue.pop_front();
        job->started = true;
      }
      // Nobody reads the result before done is set under the lock.
      decode_(*job);
      // Kept waiting for a core longer than it ran, and long enough to tell:
      // the cores are not idle.
      int64_t waitedNow = 0, ranNow = 0;
      const bool timedNow = timed && ThreadWaitAndRun(&waitedNow, &ranNow);
      if (timedNow) keptWaiting = waitedNow - waited > ranNow - ran && waitedNow - waited >= kKeptWaitingNs;
      std::lock_guard<std::mutex> lock(mu);
      if (timedNow) {
        helpersRanNs_ += ranNow - ran;
        waited = waitedNow;
        ran = ranNow;
      }
      file_(*job);
      job->done = true;
      finished.notify_all();
    }
  }

  static constexpr int64_t kKeptWaitingNs = 20'000'000;

  std::function<bool()> canStart_;
  std::function<void(Job&)> decode_;
  std::function<void(Job&)> file_;
  std::vector<std::unique_ptr<HelperThread>> helpers_;  // at work, or ended and not let go yet
  int working_ = 0;                                     // helpers that have not left
  int most_ = 0;                                        // background: the most at work at once
  IdleCoreMeter idleCores_;                             // background: whether helpers may start
  int64_t helpersRanNs_ = 0;                            // background: how long helpers ran, in all
};

}  // namespace kit
