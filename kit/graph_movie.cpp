// Movies: LoadGraph on a movie file gives a movie handle that every drawing
// call accepts as an image (its current frame), and the movie calls play,
// pause, seek and tell on it.
//
// Each movie has one worker thread: it opens the file through FFmpeg (so an
// asynchronous LoadGraph returns at once), then decodes video frames a few
// ahead into screen-ready pictures. The sound track plays as a streamed sound
// of the mixer; while it plays, its position is the movie's clock, so picture
// and sound stay together; otherwise the kit's clock drives it. The game
// thread only takes finished frames; it never waits for the worker, except in
// headless runs, where it waits for the frame that is due so a run on the
// virtual clock shows the same frames every time.
//
// Files are opened by the kit and read by FFmpeg through it, as the sounds are
// (ff::FileInput): only a plain file, and never another file besides.
#include "kit/ffmpeg_loader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "kit/graph.h"
#include "kit/graph_internal.h"
#include "kit/internal.h"
#include "kit/sound.h"
#include "kit/system.h"
#include "kit/text.h"

namespace kit::gfx {
namespace {

using ff::Ff;

constexpr int kMaxMovies = 64;
constexpr int kMovieSlotBits = 6;
constexpr int kAhead = 3;          // decoded frames waiting ahead of the clock
constexpr int kMaxFrameW = 1920;   // larger movies are scaled down to this width on decode
constexpr int kMaxFrameH = 1920;

enum OpenState : int { kOpening = 1, kOpen = 0, kOpenFailed = -1 };

struct Frame {
  StoreRef store;
  int64_t ms = 0;
};

// What the worker and the game thread share (under mu unless atomic).
struct Shared {
  std::string path;
  std::mutex mu;
  std::condition_variable cv;
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};     // the worker has returned
  int open = kOpening;
  int w = 0, h = 0;                  // frame size as delivered
  int64_t durationMs = 0;
  bool hasAudio = false;
  int64_t audioMs = 0;
  std::deque<Frame> queue;
  bool ended = false;                // the worker decoded the last frame
  int64_t seekMs = -1;               // a seek for the worker
  uint64_t seekSerial = 0;           // counts seeks; frames carry the serial they were decoded after
  uint64_t queueSerial = 0;
  std::vector<StoreRef> spare;       // stores the game thread has let go of
  std::thread thread;
  // A program that ends without DxLib_End still stops its workers cleanly.
  ~Shared() {
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id()) {
      thread.detach();
      return;
    }
    Stop();
    thread.join();
  }
  // Asks the worker to stop. The flag is set under the lock the worker tests
  // it under: set between its test and its sleep, the wake-up would be lost
  // and the worker would sleep through the stop.
  void Stop() {
    {
      std::lock_guard<std::mutex> lk(mu);
      stop.store(true);
    }
    cv.notify_all();
  }
  // The worker's last act: it has returned (under the lock, for the same reason).
  void Done() {
    {
      std::lock_guard<std::mutex> lk(mu);
      done.store(true);
    }
    cv.notify_all();
  }
};
using SharedRef = std::shared_ptr<Shared>;

struct Slot {
  bool used = false;
  uint8_t gen = 0;
  SharedRef sh;
  bool attached = false;             // open result seen by the game thread
  uint32_t loadPass = 0;             // opened in the background: the pass that started it
  bool failed = false;
  int sound = -1;                    // the sound track
  int volume = 255;
  bool playing = false;
  int64_t baseMs = 0;                // movie position at baseNow (or while stopped)
  long long baseNowUs = 0;
  StoreRef current;                  // the frame on show
  int64_t currentMs = -1;
  std::vector<StoreRef> retired;     // shown frames that draw commands may still read
};

Slot gMovies[kMaxMovies];
std::vector<SharedRef> gRetiring;    // deleted movies whose worker has not returned yet

// ---- The worker ---------------------------------------------------------------------
struct Decoder {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* dec = nullptr;
  SwsContext* sws = nullptr;
  AVPacket* pkt = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  int64_t startPts = 0;
  bool inputEnded = false;
  ff::FileInput input;  // the file, freed after the format context
  ~Decoder() {
    if (sws) Ff().sws_freeContext(sws);
    if (dec) Ff().avcodec_free_context(&dec);
    if (fmt) Ff().avformat_close_input(&fmt);
    if (pkt) Ff().av_packet_free(&pkt);
    if (frame) Ff().av_frame_free(&frame);
  }
};

// The test seam of SetMovieSleepPauseForTest.
std::atomic<int> gPauseBeforeSleepUs{0};

void PauseBeforeSleep() {
  const int us = gPauseBeforeSleepUs.load(std::memory_order_relaxed);
  if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

int Interrupt(void* opaque) { return static_cast<Shared*>(opaque)->stop.load() ? 1 : 0; }

bool OpenDecoder(Shared& sh, Decoder& d, std::string* err) {
  // The first movie loads FFmpeg; without it the movie is refused.
  if (!ff::Load(err)) return false;
  d.fmt = Ff().avformat_alloc_context();
  if (!d.fmt) return false;
  d.fmt->interrupt_callback.callback = Interrupt;
  d.fmt->interrupt_callback.opaque = &sh;
  if (!d.input.Attach(d.fmt, sh.path, err)) return false;
  AVDictionary* opts = nullptr;
  Ff().av_dict_set(&opts, "protocol_whitelist", "file", 0);
  int rc = Ff().avformat_open_input(&d.fmt, sh.path.c_str(), nullptr, &opts);
  Ff().av_dict_free(&opts);
  if (rc < 0) {
    *err = "FFmpeg cannot open the file";
    return false;
  }
  if (Ff().avformat_find_stream_info(d.fmt, nullptr) < 0) {
    *err = "FFmpeg finds no streams in the file";
    return false;
  }
  const AVCodec* codec = nullptr;
  d.stream = Ff().av_find_best_stream(d.fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d.stream < 0 || !codec) {
    *err = "no video stream FFmpeg can decode";
    return false;
  }
  AVStream* st = d.fmt->streams[d.stream];
  d.dec = Ff().avcodec_alloc_context3(codec);
  if (!d.dec || Ff().avcodec_parameters_to_context(d.dec, st->codecpar) < 0) return false;
  d.dec->thread_count = 2;
  if (Ff().avcodec_open2(d.dec, codec, nullptr) < 0) {
    *err = "FFmpeg cannot open the video decoder";
    return false;
  }
  if (d.dec->width <= 0 || d.dec->height <= 0 || d.dec->width > 16384 || d.dec->height > 16384) {
    *err = "unsupported picture size";
    return false;
  }
  d.pkt = Ff().av_packet_alloc();
  d.frame = Ff().av_frame_alloc();
  if (!d.pkt || !d.frame) return false;
  d.startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  int64_t dur = 0;
  if (st->duration > 0 && st->duration != AV_NOPTS_VALUE) dur = Ff().av_rescale_q(st->duration, st->time_base, AVRational{1, 1000});
  else if (d.fmt->duration > 0) dur = d.fmt->duration / 1000;
  int audio = Ff().av_find_best_stream(d.fmt, AVMEDIA_TYPE_AUDIO, -1, d.stream, nullptr, 0);
  int64_t audioMs = 0;
  if (audio >= 0) {
    AVStream* as = d.fmt->streams[audio];
    if (as->duration > 0 && as->duration != AV_NOPTS_VALUE) audioMs = Ff().av_rescale_q(as->duration, as->time_base, AVRational{1, 1000});
    else audioMs = dur;
  }
  // Frames are delivered no larger than the screen could want.
  int w = d.dec->width, h = d.dec->height;
  if (w > kMaxFrameW) { h = int(int64_t(h) * kMaxFrameW / w); w = kMaxFrameW; }
  if (h > kMaxFrameH) { w = int(int64_t(w) * kMaxFrameH / h); h = kMaxFrameH; }
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  std::lock_guard<std::mutex> lk(sh.mu);
  sh.w = w;
  sh.h = h;
  sh.durationMs = dur;
  sh.hasAudio = audio >= 0;
  sh.audioMs = audioMs;
  return true;
}

// Decodes the next picture into d.frame; false at the end of the stream.
bool NextPicture(Shared& sh, Decoder& d) {
  for (int guard = 0; guard < 100000 && !sh.stop.load(); ++guard) {
    int rc = Ff().avcodec_receive_frame(d.dec, d.frame);
    if (rc == 0) return true;
    if (rc != AVERROR(EAGAIN) || d.inputEnded) return false;
    rc = Ff().av_read_frame(d.fmt, d.pkt);
    if (rc < 0) {
      d.inputEnded = true;
      Ff().avcodec_send_packet(d.dec, nullptr);
      continue;
    }
    if (d.pkt->stream_index == d.stream) Ff().avcodec_send_packet(d.dec, d.pkt);
    Ff().av_packet_unref(d.pkt);
  }
  return false;
}

int64_t FrameMs(Decoder& d) {
  int64_t pts = d.frame->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) return -1;
  return Ff().av_rescale_q(pts - d.startPts, d.fmt->streams[d.stream]->time_base, AVRational{1, 1000});
}

// Converts d.frame into a store of w x h (premultiplied ARGB, opaque).
StoreRef Convert(Shared& sh, Decoder& d, int w, int h) {
  AVFrame* f = d.frame;
  if (f->width <= 0 || f->height <= 0) return nullptr;
  d.sws = Ff().sws_getCachedContext(d.sws, f->width, f->height, AVPixelFormat(f->format), w, h, AV_PIX_FMT_BGRA,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.sws) return nullptr;
  StoreRef store;
  {
    std::lock_guard<std::mutex> lk(sh.mu);
    if (!sh.spare.empty()) {
      store = std::move(sh.spare.back());
      sh.spare.pop_back();
    }
  }
  if (!store || store->w != w || store->h != h) store = NewStore(w, h, 0xFF000000u);
  if (!store) return nullptr;
  uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(store->px.data()), nullptr, nullptr, nullptr};
  int stride[4] = {w * 4, 0, 0, 0};
  if (Ff().sws_scale(d.sws, f->data, f->linesize, 0, f->height, dst, stride) <= 0) return nullptr;
  StoreChanged(*store);
  return store;
}

void WorkerMain(SharedRef shp) {
  Shared& sh = *shp;
  Decoder d;
  std::string err;
  bool ok = OpenDecoder(sh, d, &err);
  // Said before the result is given: a load that waits for it, fails and
  // deletes the movie at once has had its line by then.
  if (!ok && !sh.stop.load() && SayLoadRefusal(sh.path, err))
    std::fprintf(stderr, "kit: cannot load movie %s: %s\n", sh.path.c_str(), err.c_str());
  {
    std::lock_guard<std::mutex> lk(sh.mu);
    sh.open = ok ? kOpen : kOpenFailed;
  }
  sh.cv.notify_all();
  if (!ok) {
    sh.Done();
    return;
  }
  int w, h;
  {
    std::lock_guard<std::mutex> lk(sh.mu);
    w = sh.w;
    h = sh.h;
  }
  int64_t dropBefore = -1;  // after a seek: frames before this position are not shown
  uint64_t serial = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lk(sh.mu);
      while (!(sh.stop.load() || sh.seekMs >= 0 || (!sh.ended && int(sh.queue.size()) < kAhead))) {
        PauseBeforeSleep();
        sh.cv.wait(lk);
      }
      if (sh.stop.load()) break;
      if (sh.seekMs >= 0) {
        int64_t target = sh.seekMs;
        sh.seekMs = -1;
        serial = sh.seekSerial;
        sh.queue.clear();
        sh.ended = false;
        lk.unlock();
        AVStream* st = d.fmt->streams[d.stream];
        int64_t ts = Ff().av_rescale_q(target, AVRational{1, 1000}, st->time_base) + d.startPts;
        if (Ff().av_seek_frame(d.fmt, d.stream, ts, AVSEEK_FLAG_BACKWARD) < 0)
          Ff().av_seek_frame(d.fmt, d.stream, d.startPts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
        Ff().avcodec_flush_buffers(d.dec);
        d.inputEnded = false;
        dropBefore = target;
        continue;
      }
    }
    bool got = NextPicture(sh, d);
    if (sh.stop.load()) break;
    if (!got) {
      std::lock_guard<std::mutex> lk(sh.mu);
      if (sh.seekMs < 0 && serial == sh.seekSerial) {
        sh.ended = true;
        sh.queueSerial = serial;  // caught up with the last seek, even with nothing to show
      }
      sh.cv.notify_all();
      continue;
    }
    int64_t ms = FrameMs(d);
    // Frames before a seek's target are decoded (later ones depend on them) but not kept,
    // except that a seek past the last frame still shows the last one.
    int64_t frameLen = d.frame->pkt_duration > 0
                           ? Ff().av_rescale_q(d.frame->pkt_duration, d.fmt->streams[d.stream]->time_base, AVRational{1, 1000})
                           : 40;
    if (dropBefore >= 0 && ms >= 0 && ms + frameLen <= dropBefore) {
      Ff().av_frame_unref(d.frame);
      continue;
    }
    dropBefore = -1;
    StoreRef store = Convert(sh, d, w, h);
    Ff().av_frame_unref(d.frame);
    if (!store) continue;
    std::lock_guard<std::mutex> lk(sh.mu);
    if (sh.seekMs >= 0 || serial != sh.seekSerial) continue;  // a newer seek came meanwhile
    if (ms < 0) ms = sh.queue.empty() ? 0 : sh.queue.back().ms + 1;
    sh.queue.push_back(Frame{std::move(store), ms});
    sh.queueSerial = serial;
    sh.cv.notify_all();
  }
  sh.Done();
}

// ---- The table -------------------------------------------------------------------
int HandleOf(int slot) { return KitMakeHandle(KIT_HANDLE_MOVIE, int(gMovies[slot].gen) << kMovieSlotBits | slot); }

Slot* Find(int handle) {
  if (KitHandleKindOf(handle) != KIT_HANDLE_MOVIE) return nullptr;
  int raw = KitHandleSlot(handle);
  int slot = raw & (kMaxMovies - 1);
  int gen = (raw >> kMovieSlotBits) & 0xFF;
  Slot& s = gMovies[slot];
  if (!s.used || s.gen != gen) return nullptr;
  return &s;
}

void ReapRetiring() {
  size_t keep = 0;
  for (SharedRef& sh : gRetiring) {
    if (sh->done.load()) {
      if (sh->thread.joinable()) sh->thread.join();
      continue;
    }
    gRetiring[keep++] = std::move(sh);
  }
  gRetiring.resize(keep);
}

void StopWorker(SharedRef sh, bool wait) {
  if (!sh) return;
  sh->Stop();
  if (wait) {
    if (sh->thread.joinable()) sh->thread.join();
    return;
  }
  gRetiring.push_back(std::move(sh));
  ReapRetiring();
}

long long NowUs() { return GetNowHiPerformanceCount(); }

// Takes the open result once: makes the sound track.
void Attach(Slot& s) {
  if (s.attached || LoadHeldBack(s.loadPass)) return;
  Shared& sh = *s.sh;
  bool hasAudio;
  int64_t audioMs;
  {
    std::lock_guard<std::mutex> lk(sh.mu);
    if (sh.open == kOpening) return;
    s.failed = sh.open == kOpenFailed;
    hasAudio = sh.hasAudio;
    audioMs = sh.audioMs;
  }
  s.attached = true;
  if (s.failed || !hasAudio) return;
  s.sound = CreateMovieTrackSound(sh.path, audioMs);
  if (s.sound > 0) ChangeVolumeSoundMem(s.volume, s.sound);
}

// The movie's position now, in ms.
int64_t Clock(Slot& s) {
  if (!s.playing) return s.baseMs;
  if (s.sound > 0 && CheckSoundMem(s.sound) == 1) {
    // The sound track leads; the kit clock continues from it if the track ends first.
    int64_t ms = GetSoundCurrentTime(s.sound);
    s.baseMs = ms;
    s.baseNowUs = NowUs();
    return ms;
  }
  return s.baseMs + (NowUs() - s.baseNowUs) / 1000;
}

void Retire(Slot& s) {
  if (s.current) s.retired.push_back(std::move(s.current));
  size_t keep = 0;
  for (StoreRef& r : s.retired) {
    if (r.use_count() == 1) {
      std::lock_guard<std::mutex> lk(s.sh->mu);
      if (s.sh->spare.size() < kAhead + 1) s.sh->spare.push_back(std::move(r));
      continue;
    }
    s.retired[keep++] = std::move(r);
  }
  s.retired.resize(keep);
}

// Moves the shown frame up to the clock; notices the end.
void Advance(Slot& s) {
  Attach(s);
  if (!s.attached || s.failed) return;
  Shared& sh = *s.sh;
  int64_t now = Clock(s);
  std::unique_lock<std::mutex> lk(sh.mu);
  for (;;) {
    bool stale = sh.queueSerial != sh.seekSerial || sh.seekMs >= 0;
    if (!stale) {
      while (!sh.queue.empty() && (sh.queue.front().ms <= now || !s.current)) {
        Frame f = std::move(sh.queue.front());
        sh.queue.pop_front();
        lk.unlock();
        Retire(s);
        s.current = std::move(f.store);
        s.currentMs = f.ms;
        lk.lock();
        if (!s.playing) break;
      }
      sh.cv.notify_all();
    }
    // Headless runs wait for the frame that is due, so they show the same frames every time.
    bool need = !s.current || stale || (s.playing && sh.queue.empty() && !sh.ended);
    if (!Headless() || !need || sh.done.load()) break;
    if (!sh.cv.wait_for(lk, std::chrono::seconds(2), [&] {
          return sh.done.load() || ((sh.queueSerial == sh.seekSerial && sh.seekMs < 0) &&
                                    (!sh.queue.empty() || sh.ended));
        }))
      break;
    if (sh.queue.empty()) break;
  }
  bool end = s.playing && sh.ended && sh.queue.empty() && sh.queueSerial == sh.seekSerial && sh.seekMs < 0;
  lk.unlock();
  if (end && now >= s.currentMs && now >= sh.durationMs && !(s.sound > 0 && CheckSoundMem(s.sound) == 1)) {
    s.playing = false;
    s.baseMs = now;
  }
}

int NewMovie(const std::string& path) {
  ReapRetiring();
  int slot = -1;
  for (int i = 0; i < kMaxMovies && slot < 0; ++i)
    if (!gMovies[i].used) slot = i;
  if (slot < 0) {
    std::fprintf(stderr, "kit: too many movies (%d); %s not loaded\n", kMaxMovies, path.c_str());
    return -1;
  }
  Slot& s = gMovies[slot];
  uint8_t gen = uint8_t(s.gen + 1);
  s = Slot{};
  s.used = true;
  s.gen = gen;
  s.sh = std::make_shared<Shared>();
  s.sh->path = path;
  s.sh->thread = std::thread(WorkerMain, s.sh);
  int handle = HandleOf(slot);
  if (AsyncLoadEnabled()) {
    s.loadPass = LoadPass();
  } else {
    {
      std::unique_lock<std::mutex> lk(s.sh->mu);
      s.sh->cv.wait(lk, [&] { return s.sh->open != kOpening; });
    }
    Attach(s);
    if (s.failed) {
      DeleteMovie(handle);
      return -1;
    }
  }
  return handle;
}

}  // namespace

// ---- Kit-internal entry points -------------------------------------------------------
bool IsMovieFileName(const std::string& path) {
  static const char* const kExt[] = {".avi", ".mp4", ".flv", ".ogv", ".wmv", ".mpg", ".mpeg", ".mkv", ".webm", ".mov", ".m4v"};
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  std::string ext = path.substr(dot);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  for (const char* e : kExt)
    if (ext == e) return true;
  return false;
}

int LoadMovie(const std::string& path) { return NewMovie(path); }

bool MovieView(int handle, View& out) {
  Slot* s = Find(handle);
  if (!s) return false;
  Advance(*s);
  if (!s->current) return false;
  out.store = s->current;
  out.x = out.y = 0;
  out.w = s->current->w;
  out.h = s->current->h;
  return true;
}

int MovieSize(int handle, int* w, int* h) {
  Slot* s = Find(handle);
  if (!s) return -1;
  Attach(*s);
  if (s->failed) return -1;
  int iw = 0, ih = 0;
  if (s->attached) {
    std::lock_guard<std::mutex> lk(s->sh->mu);
    iw = s->sh->w;
    ih = s->sh->h;
  }
  if (w) *w = iw;
  if (h) *h = ih;
  return 0;
}

int DeleteMovie(int handle) {
  Slot* s = Find(handle);
  if (!s) return -1;
  if (s->sound > 0) DeleteSoundMem(s->sound);
  StopWorker(std::move(s->sh), false);
  uint8_t gen = s->gen;
  *s = Slot{};
  s->gen = gen;
  return 0;
}

bool MovieThreadsAlive() {
  for (const Slot& s : gMovies)
    if (s.used && s.sh && s.sh->thread.joinable()) return true;
  for (const SharedRef& sh : gRetiring)
    if (sh->thread.joinable()) return true;
  return false;
}

void ShutdownMovies() {
  for (int i = 0; i < kMaxMovies; ++i) {
    Slot& s = gMovies[i];
    if (!s.used) continue;
    if (s.sound > 0) DeleteSoundMem(s.sound);
    StopWorker(std::move(s.sh), true);
    uint8_t gen = s.gen;
    s = Slot{};
    s.gen = gen;
  }
  for (SharedRef& sh : gRetiring)
    if (sh->thread.joinable()) sh->thread.join();
  gRetiring.clear();
}

}  // namespace kit::gfx

namespace kit {

void SetMovieSleepPauseForTest(int microseconds) {
  gfx::gPauseBeforeSleepUs.store(microseconds > 0 ? microseconds : 0);
}

int MovieAsyncState(int handle) {
  gfx::Slot* s = gfx::Find(handle);
  if (!s) return -1;
  gfx::Attach(*s);
  if (!s->attached) return TRUE;
  return s->failed ? -1 : FALSE;
}

int MovieAsyncPending() {
  int n = 0;
  for (gfx::Slot& s : gfx::gMovies)
    if (s.used) {
      gfx::Attach(s);
      if (!s.attached) ++n;
    }
  return n;
}

int MoviesOpening() {
  int n = 0;
  for (gfx::Slot& s : gfx::gMovies) {
    if (!s.used || s.attached || !s.sh) continue;
    std::lock_guard<std::mutex> lk(s.sh->mu);
    if (s.sh->open == gfx::kOpening) ++n;
  }
  return n;
}

}  // namespace kit

using namespace kit::gfx;

// ---- The movie calls ---------------------------------------------------------------
int PlayMovieToGraph(int graphHandle, int /*playType: movies always play in the background*/, int /*sysPlay*/) {
  Slot* s = Find(graphHandle);
  if (!s) return -1;
  Attach(*s);
  if (!s->attached || s->failed) return -1;
  if (s->playing) return 0;
  int64_t pos = s->baseMs;
  {
    std::lock_guard<std::mutex> lk(s->sh->mu);
    // A movie that has played to its end starts again from the top.
    if (s->sh->durationMs > 0 && pos >= s->sh->durationMs) pos = -1;
  }
  if (pos < 0) {
    SeekMovieToGraph(graphHandle, 0);
    pos = 0;
  }
  s->playing = true;
  s->baseMs = pos;
  s->baseNowUs = NowUs();
  if (s->sound > 0) {
    SetSoundCurrentTime(pos, s->sound);
    PlaySoundMem(s->sound, DX_PLAYTYPE_BACK, FALSE);
  }
  return 0;
}

int PauseMovieToGraph(int graphHandle, int /*sysPause*/) {
  Slot* s = Find(graphHandle);
  if (!s) return -1;
  if (!s->playing) return 0;
  s->baseMs = Clock(*s);
  s->playing = false;
  if (s->sound > 0) StopSoundMem(s->sound);
  return 0;
}

int SeekMovieToGraph(int graphHandle, int time) {
  Slot* s = Find(graphHandle);
  if (!s) return -1;
  Attach(*s);
  if (!s->attached || s->failed) return -1;
  int64_t ms = time < 0 ? 0 : time;
  {
    std::lock_guard<std::mutex> lk(s->sh->mu);
    s->sh->seekMs = ms;
    ++s->sh->seekSerial;
    s->sh->queue.clear();
    s->sh->ended = false;
  }
  s->sh->cv.notify_all();
  s->baseMs = ms;
  s->baseNowUs = NowUs();
  if (s->sound > 0) SetSoundCurrentTime(ms, s->sound);
  return 0;
}

int TellMovieToGraph(int graphHandle) {
  Slot* s = Find(graphHandle);
  if (!s) return -1;
  Advance(*s);
  int64_t ms = Clock(*s);
  return int(ms < 0 ? 0 : ms > 0x7FFFFFFF ? 0x7FFFFFFF : ms);
}

int GetMovieStateToGraph(int graphHandle) {
  Slot* s = Find(graphHandle);
  if (!s) return -1;
  Advance(*s);
  return s->playing ? 1 : 0;
}

int ChangeMovieVolumeToGraph(int volume, int graphHandle) {
  Slot* s = Find(graphHandle);
  if (!s) return -1;
  s->volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
  if (s->sound > 0) ChangeVolumeSoundMem(s->volume, s->sound);
  return 0;
}

int GetMovieTotalTimeToGraph(int graphHandle) {
  Slot* s = Find(graphHandle);
  if (!s) return -1;
  Attach(*s);
  if (!s->attached || s->failed) return -1;
  std::lock_guard<std::mutex> lk(s->sh->mu);
  return int(s->sh->durationMs);
}
