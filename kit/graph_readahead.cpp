// Reading ahead in the data tree: the loading sequence reads its pictures one
// by one, in the order of their file names, and each load waits for its
// decoder. While the game has read-ahead on, after a picture of the data tree
// ("system/...") is loaded at once, the next few
// pictures of its folder are decoded on helper threads; a later load of one
// of them takes the finished result instead of decoding it again. Nothing
// the game sees changes: the same pixels, the same failures, in the same
// order, only sooner. A result whose file changed since it was read, or that
// nobody asked for, is dropped.
//
// A folder whose pictures the game does not load in name order (a folder of
// assorted pictures) is not guessed in: after a few loads that skip names it
// is left alone, so the helpers never decode what nobody takes. Where the game
// knows its list, it names the pictures itself (KitReadAheadGraph): those are
// decoded in the order named, as far ahead as the held pixels allow.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/graph_internal.h"
#include "kit/internal.h"
#include "kit/readahead_pool.h"

namespace kit::gfx {
namespace {

constexpr int kAhead = 8;                   // pictures decoded ahead of the last load
constexpr int kMaxWorkers = 4;
constexpr size_t kMaxHeldBytes = 192u << 20;  // decoded pixels waiting to be taken
constexpr int kForgetAfter = 64;            // loads after which an untaken result is dropped

struct AheadJob : AheadJobBase {
  bool ok = false;
  ImageData img;
  std::string err;
  size_t bytes = 0;
  long long scheduledAt = 0;  // load count when it was scheduled
  bool named = false;         // named by the game, not guessed: kept until taken or read-ahead ends
};
using AheadRef = std::shared_ptr<AheadJob>;

// The pool's lock also guards the rest of this record.
struct ReadAhead : ReadAheadPool<AheadJob> {
  ReadAhead();
  // A program that never shut the kit down still ends cleanly: the helpers
  // are stopped and joined when the table goes away at exit.
  ~ReadAhead() { Stop(); }
  std::map<std::string, std::vector<std::string>> folders;  // sorted picture names of each folder
  // How the game's loads in each folder followed the guesses.
  struct FolderLoads {
    std::string last;  // the name loaded last
    int hits = 0, misses = 0;
  };
  std::map<std::string, FolderLoads> loadsIn;
  size_t heldBytes = 0;
  long long loads = 0;
  bool on = false;  // only while the game says it loads in order
};
ReadAhead gAhead;

ReadAhead::ReadAhead()
    : ReadAheadPool<AheadJob>(
          // Decoded pixels nobody has taken yet are held within a bound: the
          // helpers wait for the game to catch up rather than run far ahead.
          [] { return gAhead.heldBytes < kMaxHeldBytes; },
          [](AheadJob& job) {
            job.ok = DecodeImageFile(job.path, job.img, &job.err);
            job.bytes = job.img.px.size() * sizeof(uint32_t);
          },
          [](AheadJob& job) {
            auto it = gAhead.jobs.find(job.path);
            if (it != gAhead.jobs.end() && it->second.get() == &job) gAhead.heldBytes += job.bytes;
          }) {}

bool IsPictureName(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (!dot) return false;
  return strcasecmp(dot, ".png") == 0 || strcasecmp(dot, ".jpg") == 0 || strcasecmp(dot, ".jpeg") == 0 ||
         strcasecmp(dot, ".bmp") == 0;
}

// Names in the order the game counts them: digits compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool da = a[i] >= '0' && a[i] <= '9', db = b[j] >= '0' && b[j] <= '9';
    if (da && db) {
      size_t i2 = i, j2 = j;
      while (i2 < a.size() && a[i2] >= '0' && a[i2] <= '9') ++i2;
      while (j2 < b.size() && b[j2] >= '0' && b[j2] <= '9') ++j2;
      const std::string na = a.substr(i, i2 - i), nb = b.substr(j, j2 - j);
      const size_t za = na.find_first_not_of('0'), zb = nb.find_first_not_of('0');
      const std::string ta = za == std::string::npos ? "" : na.substr(za);
      const std::string tb = zb == std::string::npos ? "" : nb.substr(zb);
      if (ta.size() != tb.size()) return ta.size() < tb.size();
      if (ta != tb) return ta < tb;
      i = i2;
      j = j2;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

// The picture names of a folder, sorted, read once (under the lock).
const std::vector<std::string>& FolderPictures(const std::string& folder) {
  auto it = gAhead.folders.find(folder);
  if (it != gAhead.folders.end()) return it->second;
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      if (IsPictureName(e->d_name)) names.emplace_back(e->d_name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  return gAhead.folders.emplace(folder, std::move(names)).first->second;
}

void EnsureWorkers() {
  if (gAhead.Helpers() > 0) return;
  gAhead.GrowTo(std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, kMaxWorkers));
}

void Forget(std::map<std::string, AheadRef>::iterator it) {
  if (it->second->done) {
    gAhead.heldBytes -= it->second->bytes;
    gAhead.Room();
  }
  gAhead.jobs.erase(it);
}

// Drops results nobody asked for after many loads (under the lock): guesses
// always, named pictures once read-ahead is off.
void ForgetStale() {
  for (auto it = gAhead.jobs.begin(); it != gAhead.jobs.end();) {
    auto next = std::next(it);
    const AheadJob& job = *it->second;
    if (job.done && (!job.named || !gAhead.on) && gAhead.loads - job.scheduledAt > kForgetAfter) Forget(it);
    it = next;
  }
}

// Drops the guesses of folder that no helper has begun (under the lock).
void DropQueuedGuesses(const std::string& folder) {
  for (auto it = gAhead.queue.begin(); it != gAhead.queue.end();) {
    const AheadJob& job = **it;
    if (!job.named && job.path.size() > folder.size() && job.path.compare(0, folder.size(), folder) == 0 &&
        job.path[folder.size()] == '/' && job.path.find('/', folder.size() + 1) == std::string::npos) {
      gAhead.jobs.erase(job.path);
      it = gAhead.queue.erase(it);
    } else {
      ++it;
    }
  }
}

// Whether the loads in folder follow name order so far, counting this one (under the lock).
bool FolderLoadsInOrder(const std::string& folder, const std::string& name, const std::vector<std::string>& names) {
  ReadAhead::FolderLoads& f = gAhead.loadsIn[folder];
  if (!f.last.empty()) {
    // A hit is a name among the ones guessed after the last load.
    auto after = std::upper_bound(names.begin(), names.end(), f.last, NaturalLess);
    auto at = std::lower_bound(names.begin(), names.end(), name, NaturalLess);
    const bool hit = at != names.end() && *at == name && at >= after && at - after < kAhead;
    (hit ? f.hits : f.misses) += 1;
  }
  f.last = name;
  return f.misses < 2 || f.misses <= f.hits;
}

// Queues a decode of path (under the lock).
void Schedule(const std::string& path, bool named) {
  auto job = std::make_shared<AheadJob>();
  job->path = path;
  job->stamp = StampOf(path);
  job->scheduledAt = gAhead.loads;
  job->named = named;
  gAhead.Queue(job);
  EnsureWorkers();
}

bool InDataTree(const std::string& path) { return path.rfind("system/", 0) == 0 && path.find("/../") == std::string::npos; }

}  // namespace

bool TakeReadAhead(const std::string& relative, ImageData& img, std::string& err, bool& ok) {
  if (!InDataTree(relative)) return false;
  const std::string path = AbsolutePath(relative);
  std::unique_lock<std::mutex> lock(gAhead.mu);
  gAhead.loads += 1;
  ForgetStale();
  AheadRef job = gAhead.Claim(path, lock);
  if (!job) return false;
  auto again = gAhead.jobs.find(path);
  if (again != gAhead.jobs.end() && again->second == job) Forget(again);
  // A file changed since it was read ahead is read again.
  if (!(StampOf(path) == job->stamp)) return false;
  ok = job->ok;
  err = std::move(job->err);
  img = std::move(job->img);
  return true;
}

void ReadAheadAfter(const std::string& relative) {
  if (!gAhead.on || !InDataTree(relative)) return;
  const std::string path = AbsolutePath(relative);
  const size_t slash = path.rfind('/');
  const std::string folder = path.substr(0, slash);
  const std::string name = path.substr(slash + 1);
  std::lock_guard<std::mutex> lock(gAhead.mu);
  const std::vector<std::string>& names = FolderPictures(folder);
  if (!FolderLoadsInOrder(folder, name, names)) {
    DropQueuedGuesses(folder);
    return;
  }
  auto at = std::upper_bound(names.begin(), names.end(), name, NaturalLess);
  int scheduled = 0;
  for (; at != names.end() && scheduled < kAhead; ++at, ++scheduled) {
    if (gAhead.heldBytes >= kMaxHeldBytes) break;
    const std::string next = folder + "/" + *at;
    if (gAhead.jobs.count(next)) continue;
    Schedule(next, false);
  }
}

void ReadAheadNamed(const std::string& relative) {
  if (!gAhead.on || !InDataTree(relative)) return;
  const std::string path = AbsolutePath(relative);
  std::lock_guard<std::mutex> lock(gAhead.mu);
  auto it = gAhead.jobs.find(path);
  if (it != gAhead.jobs.end()) {
    it->second->named = true;
    return;
  }
  Schedule(path, true);
}

void StopReadAhead() {
  gAhead.Stop();
  std::lock_guard<std::mutex> lock(gAhead.mu);
  gAhead.folders.clear();
  gAhead.loadsIn.clear();
  gAhead.heldBytes = 0;
  gAhead.loads = 0;
  gAhead.on = false;
}

}  // namespace kit::gfx

void KitReadAheadGraph(const char* pathUtf8) {
  if (!pathUtf8) return;
  std::string path = pathUtf8;
  for (char& c : path)
    if (c == '\\') c = '/';
  // A picture decoded on first use is not decoded ahead: nobody would take it.
  if (kit::gfx::DecodesOnFirstUse(path)) return;
  kit::gfx::ReadAheadNamed(path);
}

void KitSetReadAhead(int on) {
  using namespace kit::gfx;
  // Pictures made while the game loads come from memory mapped ahead.
  kit::SetLoadingMemory(on != 0);
  if (on) {
    gAhead.on = true;
    return;
  }
  {
    // Pictures the game named are still on their way to it: they are kept
    // (until taken, or forgotten after many loads); the guesses are dropped.
    std::lock_guard<std::mutex> lock(gAhead.mu);
    gAhead.on = false;
    for (auto it = gAhead.jobs.begin(); it != gAhead.jobs.end();) {
      auto next = std::next(it);
      if (!it->second->named) Forget(it);
      it = next;
    }
    gAhead.queue.erase(std::remove_if(gAhead.queue.begin(), gAhead.queue.end(),
                                      [](const AheadRef& job) { return !job->named; }),
                       gAhead.queue.end());
    gAhead.folders.clear();
    gAhead.loadsIn.clear();
    if (!gAhead.jobs.empty()) return;
  }
  StopReadAhead();
}

int KitReadAheadNamedWaiting() {
  using namespace kit::gfx;
  std::lock_guard<std::mutex> lock(gAhead.mu);
  return int(std::count_if(gAhead.jobs.begin(), gAhead.jobs.end(), [](const auto& job) { return job.second->named; }));
}
