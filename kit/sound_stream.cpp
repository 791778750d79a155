// Streamed sounds (long music): each voice of a streamed handle owns its own
// decoder and a ring of decoded frames a third of a second ahead of the mix.
// A feeder thread tops the rings up while a real audio device plays, so the
// audio callback only copies; on the silent device the game thread fills them
// just before it mixes, so what it hears does not depend on thread timing.
// Nobody hears the silent device outside the tests: there a stream moves on
// without decoding and is sent to its place only when its samples are mixed
// out (for a file at the mixer's rate the very samples: a seek there is exact).
//
// Lock order: a voice's decodeLock before the mix lock, never the other way.
#include <chrono>
#include <cstdio>

#include "kit/sound_internal.h"

namespace kit::snd {

namespace {

constexpr int kMaxFeeding = 64;  // streamed voices fed at once; more only happens with very many music handles

int Pull(StreamVoice& sv, int16_t* dst, int frames) {
  return sv.ff ? FfAudioPull(*sv.ff, dst, frames, sv.reader.loop) : OggPull(sv.reader, dst, frames);
}

// A play starting on a real device decodes this much on the game thread before
// it sounds (about 85 ms, four device blocks); the feeder decodes the rest of
// the ring's lead a few milliseconds later.
constexpr int kPrimeFrames = 4096;

// Decodes into the free part of the ring, until it holds `lead` frames or more. decodeLock held.
void FillOne(StreamVoice& sv, int lead = kRingFrames) {
  if (sv.ended.load(std::memory_order_relaxed)) return;
  for (;;) {
    uint64_t w = sv.written.load(std::memory_order_relaxed);
    uint64_t r = sv.read.load(std::memory_order_acquire);
    int free = kRingFrames - int(w - r);
    if (free < kChunkFrames || int(w - r) >= lead) return;
    int at = int(w % kRingFrames);
    int run = kRingFrames - at;  // up to the wrap
    if (run > free) run = free;
    if (run > lead - int(w - r)) run = lead - int(w - r);
    int n = Pull(sv, sv.ring.get() + 2 * at, run);
    if (n <= 0) {
      sv.ended.store(true, std::memory_order_release);
      return;
    }
    sv.written.store(w + uint64_t(n), std::memory_order_release);
  }
}

void FeederMain() {
  State& st = S();
  for (;;) {
    {
      std::unique_lock<std::mutex> lk(st.feederLock);
      st.feederWake.wait_for(lk, std::chrono::milliseconds(8), [&] { return st.feederStop; });
      if (st.feederStop) return;
    }
    FillStreams();
  }
}

}  // namespace

bool PrepareStreamVoice(Slot& s, int v, int64_t pos, bool loop, bool* deferred) {
  State& st = S();
  std::shared_ptr<StreamVoice> sv;
  bool silent;
  {
    std::lock_guard<std::mutex> lk(st.mix);
    s.voice[v].playing = false;
    sv = s.voice[v].stream;
    silent = st.mode != DeviceMode::Device;
  }
  if (!sv) {
    sv = std::make_shared<StreamVoice>();
    std::string err;
    if (s.ffmpeg) sv->ff = FfAudioOpen(s.path, &err);
    if (s.ffmpeg ? !sv->ff : !OggOpen(sv->reader, s.path, &err)) {
      std::fprintf(stderr, "kit: cannot stream %s: %s\n", s.path.c_str(), err.c_str());
      return false;
    }
    sv->ring.reset(new int16_t[size_t(kRingFrames) * 2]);
    std::lock_guard<std::mutex> lk(st.mix);
    s.voice[v].stream = sv;
  }
  std::lock_guard<std::mutex> dl(sv->decodeLock);
  sv->reader.loop = loop;
  // The voice is not playing, so neither the mixer nor the feeder reads the ring now.
  sv->written.store(0, std::memory_order_relaxed);
  sv->read.store(0, std::memory_order_relaxed);
  sv->ended.store(false, std::memory_order_relaxed);
  *deferred = silent;
  if (silent) return true;
  if (sv->ff ? !FfAudioSeek(*sv->ff, pos) : !OggSeek(sv->reader, pos)) {
    std::fprintf(stderr, "kit: cannot seek in %s\n", s.path.c_str());
    return false;
  }
  FillOne(*sv, kPrimeFrames);
  return true;
}

void FillStreams() {
  State& st = S();
  struct Feed {
    std::shared_ptr<StreamVoice> sv;
    int slot, voice;
    uint64_t serial;
  };
  Feed batch[kMaxFeeding];
  int n = 0;
  {
    std::lock_guard<std::mutex> lk(st.mix);
    for (int k = 0; k < st.highWater; ++k) {
      Slot& s = st.slots[k];
      if (s.state != SlotState::Ready || !s.streamed) continue;
      for (int v = 0; v < s.buffers && n < kMaxFeeding; ++v)
        if (s.voice[v].playing && s.voice[v].stream) batch[n++] = Feed{s.voice[v].stream, k, v, s.voice[v].serial};
    }
  }
  for (int i = 0; i < n; ++i) {
    Feed& f = batch[i];
    StreamVoice& sv = *f.sv;
    std::lock_guard<std::mutex> dl(sv.decodeLock);
    // Still the same play, moved on undecoded? Its place is read under both locks;
    // the mixer leaves a voice that needs a seek alone, so the place holds.
    auto samePlay = [&](Voice& vc) { return vc.playing && vc.serial == f.serial && vc.stream == f.sv; };
    bool seek = false;
    int64_t pos = 0;
    {
      std::lock_guard<std::mutex> lk(st.mix);
      Voice& vc = st.slots[f.slot].voice[f.voice];
      seek = samePlay(vc) && vc.needsSeek;
      pos = vc.pos;
    }
    if (seek) {
      bool ok = sv.ff ? FfAudioSeek(*sv.ff, pos) : OggSeek(sv.reader, pos);
      sv.written.store(0, std::memory_order_relaxed);
      sv.read.store(0, std::memory_order_relaxed);
      sv.ended.store(!ok, std::memory_order_release);
      FillOne(sv);
      std::lock_guard<std::mutex> lk(st.mix);
      Voice& vc = st.slots[f.slot].voice[f.voice];
      if (samePlay(vc)) vc.needsSeek = false;
      if (!ok) std::fprintf(stderr, "kit: cannot seek in %s; it stops\n", st.slots[f.slot].path.c_str());
    } else {
      FillOne(sv);
    }
    f.sv.reset();
  }
}

int ConsumeStream(StreamVoice& sv, int16_t* dst, int frames, bool* ended) {
  // Read ended before the counters: if it was set, every frame it promises is already written.
  bool noMore = sv.ended.load(std::memory_order_acquire);
  uint64_t w = sv.written.load(std::memory_order_acquire);
  uint64_t r = sv.read.load(std::memory_order_relaxed);
  int avail = int(w - r);
  int n = avail < frames ? avail : frames;
  int done = 0;
  while (done < n) {
    int at = int((r + uint64_t(done)) % kRingFrames);
    int run = kRingFrames - at;
    if (run > n - done) run = n - done;
    for (int i = 0; i < 2 * run; ++i) dst[2 * done + i] = sv.ring[size_t(2 * at + i)];
    done += run;
  }
  sv.read.store(r + uint64_t(n), std::memory_order_release);
  *ended = noMore && n == avail;
  return n;
}

void StartFeeder() {
  State& st = S();
  if (st.feeder.joinable()) return;
  {
    std::lock_guard<std::mutex> lk(st.feederLock);
    st.feederStop = false;
  }
  st.feeder = std::thread(FeederMain);
}

void StopFeeder() {
  State& st = S();
  if (!st.feeder.joinable()) return;
  {
    std::lock_guard<std::mutex> lk(st.feederLock);
    st.feederStop = true;
  }
  st.feederWake.notify_all();
  st.feeder.join();
}

}  // namespace kit::snd
