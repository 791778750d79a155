// Decoding ahead after loading: pictures of the data tree wait for their first
// draw to be decoded (see graph_image.cpp). Once the game is past its loading,
// it names the pictures it will draw next (KitDecodeAhead), in the order it
// will want them; helper threads decode those files in that order while the
// game plays on, on cores its own threads leave idle. The first draw of such a
// picture takes the finished pixels, or decodes it itself when no helper has
// finished it. The pixels are the file's own either way: only the moment they
// are decoded changes, never what the game sees.
//
// The helpers read nothing but the file: a result is handed to a picture on
// the game thread, and only while the file is still the one that was read.
#include "kit/graph_decode_ahead.h"

#include <algorithm>
#include <string>

#include "kit/graph.h"
#include "kit/graph_internal.h"
#include "kit/internal.h"
#include "kit/readahead_pool.h"

namespace kit::gfx {
namespace {

constexpr int kMaxHelpers = 3;
// Decoded pixels waiting for their first draw are held within a bound: past
// it the helpers wait for the game to take some.
constexpr size_t kMaxHeldBytes = 256u << 20;

struct DecodeJob : AheadJobBase {
  int w = 0, h = 0;  // the size its picture was loaded at: the decoder is held to it
  bool ok = false;
  ImageData img;
  PixelSurvey survey;  // of img's pixels
  std::string err;
  size_t bytes = 0;
};

// The pool's lock also guards heldBytes.
struct DecodeAhead : ReadAheadPool<DecodeJob> {
  DecodeAhead();
  // A program that never shut the kit down still ends cleanly.
  ~DecodeAhead() { Stop(); }
  size_t heldBytes = 0;
};
DecodeAhead gDecodeAhead;

DecodeAhead::DecodeAhead()
    : ReadAheadPool<DecodeJob>([] { return gDecodeAhead.heldBytes < kMaxHeldBytes; },
                               [](DecodeJob& job) {
                                 job.ok = DecodePngOfSize(job.path, job.w, job.h, job.img, &job.err);
                                 if (job.ok && job.img.w == job.w && job.img.h == job.h)
                                   SurveyPixels(job.img.px.data(), job.w, job.h, size_t(job.w), job.survey);
                                 job.bytes = job.img.px.size() * sizeof(uint32_t) + job.survey.tiles.size() +
                                             job.survey.rowColours.size() * sizeof(uint32_t);
                               },
                               [](DecodeJob& job) {
                                 auto it = gDecodeAhead.jobs.find(job.path);
                                 if (it != gDecodeAhead.jobs.end() && it->second.get() == &job)
                                   gDecodeAhead.heldBytes += job.bytes;
                               }) {
  // The helpers work while the game draws: they take only cores its own
  // threads leave idle.
  background = true;
}

// Takes job off the pool's list (under the lock).
void Forget(std::map<std::string, std::shared_ptr<DecodeJob>>::iterator it) {
  if (it->second->done) {
    gDecodeAhead.heldBytes -= it->second->bytes;
    gDecodeAhead.Room();
  }
  gDecodeAhead.jobs.erase(it);
}

}  // namespace

void DecodeStoreAhead(PixelStore& s) {
  if (!s.pending || s.file.empty()) return;
  s.namedAhead = true;
  const std::string path = AbsolutePath(s.file);
  std::lock_guard<std::mutex> lock(gDecodeAhead.mu);
  if (gDecodeAhead.jobs.count(path)) return;  // named already (a piece, or another load of the file)
  auto job = std::make_shared<DecodeJob>();
  job->path = path;
  job->stamp = StampOf(path);
  job->w = s.w;
  job->h = s.h;
  // One core is the game's own, whatever else is idle is the helpers'.
  gDecodeAhead.GrowTo(std::clamp(UsableCores() - 1, 1, kMaxHelpers));
  gDecodeAhead.Queue(job);
}

bool TakeDecodedAhead(const std::string& file, ImageData& img, PixelSurvey& survey, std::string& err, bool& ok) {
  const std::string path = AbsolutePath(file);
  std::unique_lock<std::mutex> lock(gDecodeAhead.mu);
  if (gDecodeAhead.jobs.empty()) return false;
  std::shared_ptr<DecodeJob> job = gDecodeAhead.Claim(path, lock);
  if (!job) return false;
  auto again = gDecodeAhead.jobs.find(path);
  if (again != gDecodeAhead.jobs.end() && again->second == job) Forget(again);
  // A file changed since the helper read it is decoded again.
  if (!(StampOf(path) == job->stamp)) return false;
  ok = job->ok;
  err = std::move(job->err);
  img = std::move(job->img);
  survey = std::move(job->survey);
  return true;
}

void WaitForDecodeAhead() {
  std::unique_lock<std::mutex> lock(gDecodeAhead.mu);
  gDecodeAhead.finished.wait(lock, [] {
    if (gDecodeAhead.stop || (!gDecodeAhead.queue.empty() && gDecodeAhead.heldBytes >= kMaxHeldBytes)) return true;
    return std::all_of(gDecodeAhead.jobs.begin(), gDecodeAhead.jobs.end(),
                       [](const auto& job) { return job.second->done; });
  });
}

void StopDecodeAhead() {
  gDecodeAhead.Stop();
  std::lock_guard<std::mutex> lock(gDecodeAhead.mu);
  gDecodeAhead.heldBytes = 0;
}

void DecodeAheadWhateverTheCoresForTest(bool whatever) {
  std::lock_guard<std::mutex> lock(gDecodeAhead.mu);
  gDecodeAhead.startOnlyOnIdleCores = !whatever;
  gDecodeAhead.leaveWhenKeptWaiting = !whatever;
}

}  // namespace kit::gfx

void kit::TendIdleHelpers() { gfx::gDecodeAhead.Tend(); }

bool kit::EndIdleHelpers(std::chrono::milliseconds within) { return gfx::gDecodeAhead.StopWithin(within); }

int KitDecodeAheadWaiting() {
  using namespace kit::gfx;
  std::lock_guard<std::mutex> lock(gDecodeAhead.mu);
  return int(gDecodeAhead.jobs.size());
}
