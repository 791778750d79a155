// Decoding sounds ahead: the game names the sound files it will load soon
// (KitReadAheadSound) and helper threads decode them while it does other work;
// a later LoadSoundMem of the same file takes the finished result instead of
// decoding it again. Nothing the game sees changes: the same samples, the same
// failures and messages, the same handles in the same order, only sooner.
//
// A result is taken only when it was decoded the way the load asks (whole or
// streamed) from the file as it is now; anything else is dropped and the load
// decodes the file itself. Results nobody takes are freed when sound shuts down.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/internal.h"
#include "kit/sound.h"
#include "kit/sound_internal.h"

namespace kit::snd {
namespace {

constexpr int kMaxWorkers = 4;
constexpr size_t kMaxNamed = 512;  // sounds named and not yet taken; more are ignored

struct FileStamp {
  long long size = -1;
  long long mtimeNs = 0;
  bool operator==(const FileStamp& o) const { return size == o.size && mtimeNs == o.mtimeNs; }
};

FileStamp StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return {};
  return {static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

struct SoundJob {
  std::string path;  // absolute
  bool stream = false;
  FileStamp stamp;
  bool started = false, done = false, ok = false;
  Decoded decoded;
  std::string err;
};
using SoundJobRef = std::shared_ptr<SoundJob>;

struct SoundAhead {
  std::mutex mu;
  std::condition_variable wake, finished;
  std::vector<std::thread> workers;
  std::deque<SoundJobRef> queue;
  std::map<std::string, SoundJobRef> jobs;  // named, not yet taken
  bool stop = false;
  ~SoundAhead() { Stop(); }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mu);
      stop = true;
      queue.clear();
    }
    wake.notify_all();
    finished.notify_all();
    for (std::thread& t : workers)
      if (t.joinable()) t.join();
    std::lock_guard<std::mutex> lock(mu);
    workers.clear();
    jobs.clear();
    stop = false;
  }
};
SoundAhead gSoundAhead;

void WorkerMain() {
  for (;;) {
    SoundJobRef job;
    {
      std::unique_lock<std::mutex> lock(gSoundAhead.mu);
      gSoundAhead.wake.wait(lock, [] { return gSoundAhead.stop || !gSoundAhead.queue.empty(); });
      if (gSoundAhead.stop) return;
      job = std::move(gSoundAhead.queue.front());
      gSoundAhead.queue.pop_front();
      job->started = true;
    }
    Decoded d;
    std::string err;
    const bool ok = DecodeSoundFile(
        job->path, job->stream,
        [] {
          std::lock_guard<std::mutex> lock(gSoundAhead.mu);
          return !gSoundAhead.stop;
        },
        d, &err);
    std::lock_guard<std::mutex> lock(gSoundAhead.mu);
    job->ok = ok;
    job->err = std::move(err);
    job->decoded = std::move(d);
    job->done = true;
    gSoundAhead.finished.notify_all();
  }
}

// The path from the working folder of this moment.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

}  // namespace

bool TakeSoundAhead(const std::string& relative, bool stream, Decoded& out, std::string& err, bool& ok) {
  const std::string path = Absolute(relative);
  std::unique_lock<std::mutex> lock(gSoundAhead.mu);
  auto it = gSoundAhead.jobs.find(path);
  if (it == gSoundAhead.jobs.end()) return false;
  SoundJobRef job = it->second;
  gSoundAhead.jobs.erase(it);
  if (!job->started) {
    // Not begun yet: the caller decodes it at once rather than wait in line.
    gSoundAhead.queue.erase(std::find(gSoundAhead.queue.begin(), gSoundAhead.queue.end(), job));
    return false;
  }
  gSoundAhead.finished.wait(lock, [&] { return job->done || gSoundAhead.stop; });
  if (!job->done || job->stream != stream) return false;
  // A file changed since it was read ahead is read again.
  if (!(StampOf(path) == job->stamp)) return false;
  ok = job->ok;
  err = std::move(job->err);
  out = std::move(job->decoded);
  return true;
}

void StopSoundAhead() { gSoundAhead.Stop(); }

}  // namespace kit::snd

void KitReadAheadSound(const char* pathUtf8) {
  using namespace kit::snd;
  if (!pathUtf8 || !*pathUtf8) return;
  bool stream;
  {
    std::lock_guard<std::mutex> lk(S().mix);
    stream = S().createType == DX_SOUNDDATATYPE_FILE;
  }
  const std::string path = Absolute(pathUtf8);
  std::lock_guard<std::mutex> lock(gSoundAhead.mu);
  if (gSoundAhead.jobs.count(path) || gSoundAhead.jobs.size() >= kMaxNamed) return;
  auto job = std::make_shared<SoundJob>();
  job->path = path;
  job->stream = stream;
  job->stamp = StampOf(path);
  gSoundAhead.jobs.emplace(path, job);
  gSoundAhead.queue.push_back(job);
  const int most = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, kMaxWorkers);
  if (int(gSoundAhead.workers.size()) < most) gSoundAhead.workers.emplace_back(WorkerMain);
  gSoundAhead.wake.notify_one();
}
