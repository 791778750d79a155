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
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
inline void RunOnlyOnIdleCores() {
  sched_param none{};
  none.sched_priority = 0;
  if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) == 0) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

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
  // time. Set before the first helper starts.
  bool background = false;
  std::chrono::milliseconds backgroundWait{12};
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
  }

  // Starts helpers until count run (under the lock).
  void GrowTo(int count) {
    while (int(workers_.size()) < count) workers_.emplace_back([this] { WorkerMain(); });
  }
  int Helpers() const { return int(workers_.size()); }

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
    {
      std::lock_guard<std::mutex> lock(mu);
      stop = true;
      queue.clear();
    }
    wake.notify_all();
    finished.notify_all();
    for (std::thread& t : workers_)
      if (t.joinable()) t.join();
    std::lock_guard<std::mutex> lock(mu);
    workers_.clear();
    jobs.clear();
    stop = false;
  }

 private:
  void WorkerMain() {
    if (background) RunOnlyOnIdleCores();
    for (;;) {
      Ref job;
      {
        std::unique_lock<std::mutex> lock(mu);
        wake.wait(lock, [this] { return stop || (!queue.empty() && canStart_()); });
        if (stop) return;
        job = std::move(queue.front());
        queue.pop_front();
        job->started = true;
      }
      // Nobody reads the result before done is set under the lock.
      decode_(*job);
      std::lock_guard<std::mutex> lock(mu);
      file_(*job);
      job->done = true;
      finished.notify_all();
    }
  }

  std::function<bool()> canStart_;
  std::function<void(Job&)> decode_;
  std::function<void(Job&)> file_;
  std::vector<std::thread> workers_;
};

}  // namespace kit
