// Decoding sounds ahead: the game names the sound files it will load soon
// (KitReadAheadSound) and helper threads decode them while it does other work;
// a later LoadSoundMem of the same file takes the finished result instead of
// decoding it again. Nothing the game sees changes: the same samples, the same
// failures and messages, the same handles in the same order, only sooner.
//
// A result is taken only when it was decoded the way the load asks (whole or
// streamed) from the file as it is now; anything else is dropped and the load
// decodes the file itself. Results nobody takes are freed when sound shuts down.
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "kit/internal.h"
#include "kit/readahead_pool.h"
#include "kit/sound.h"
#include "kit/sound_internal.h"

namespace kit::snd {
namespace {

constexpr int kMaxWorkers = 4;
constexpr size_t kMaxNamed = 512;  // sounds named and not yet taken; more are ignored

struct SoundJob : AheadJobBase {
  bool stream = false;
  bool ok = false;
  Decoded decoded;
  std::string err;
};
using SoundJobRef = std::shared_ptr<SoundJob>;

ReadAheadPool<SoundJob> gSoundAhead(
    [] { return true; },
    [](SoundJob& job) {
      // A long decode ends early when sound shuts down.
      job.ok = DecodeSoundFile(
          job.path, job.stream, [] { return !gSoundAhead.Stopping(); }, job.decoded, &job.err);
    },
    [](SoundJob&) {});

}  // namespace

bool TakeSoundAhead(const std::string& relative, bool stream, Decoded& out, std::string& err, bool& ok) {
  const std::string path = AbsolutePath(relative);
  std::unique_lock<std::mutex> lock(gSoundAhead.mu);
  SoundJobRef job = gSoundAhead.Claim(path, lock);
  if (!job) return false;
  gSoundAhead.jobs.erase(path);
  if (job->stream != stream) return false;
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
  const std::string path = kit::AbsolutePath(pathUtf8);
  std::lock_guard<std::mutex> lock(gSoundAhead.mu);
  if (gSoundAhead.jobs.count(path) || gSoundAhead.jobs.size() >= kMaxNamed) return;
  auto job = std::make_shared<SoundJob>();
  job->path = path;
  job->stream = stream;
  job->stamp = kit::StampOf(path);
  gSoundAhead.Queue(job);
  // One more helper for each sound named, up to the most.
  const int most = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, kMaxWorkers);
  gSoundAhead.GrowTo(std::min(most, gSoundAhead.Helpers() + 1));
}
