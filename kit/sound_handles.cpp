// Sound handles and the calls the game makes on them: load, play, stop,
// volume and pan, lengths and positions, delete.
//
// A handle carries its slot index in the low 12 bits and the slot's
// generation above it, so a handle kept after DeleteSoundMem never reaches
// the sound that later takes its slot. Only the game thread calls these; the
// audio callback, the stream feeder and the loader thread meet it at the mix
// lock.
#include <chrono>
#include <cstdio>
#include <thread>

#include "kit/internal.h"
#include "kit/sound.h"
#include "kit/sound_internal.h"
#include "kit/text.h"

namespace kit::snd {

namespace {

State gState;

constexpr uint32_t kMaxGeneration = (1u << (24 - kSlotBits)) - 1;

Slot* ReadySlot(int handle) {
  Slot* s = FindSlot(handle);
  return s && SeenState(*s) == SlotState::Ready ? s : nullptr;
}

int NewestPlaying(const Slot& s) {
  int best = -1;
  for (int v = 0; v < s.buffers; ++v)
    if (s.voice[v].playing && (best < 0 || s.voice[v].serial > s.voice[best].serial)) best = v;
  return best;
}

int64_t ReportedPos(const Slot& s) {
  int v = NewestPlaying(s);
  return v >= 0 ? s.voice[v].pos : s.resumePos;
}

// Starts voice v of s at pos. Takes the mix lock itself (streams must open and
// seek outside it). False when a stream cannot be reopened.
bool StartVoice(Slot& s, int v, int64_t pos, bool loop, int volume, int pan) {
  State& st = S();
  bool deferred = false;
  if (s.streamed && !PrepareStreamVoice(s, v, pos, loop, &deferred)) return false;
  std::lock_guard<std::mutex> lk(st.mix);
  Voice& vc = s.voice[v];
  vc.needsSeek = deferred;
  vc.loop = loop;
  vc.pos = pos;
  vc.volume = volume;
  vc.pan = pan;
  SetVoiceGains(vc, volume, pan);
  vc.serial = ++st.serial;
  vc.playing = true;
  return true;
}

// Moves the newest playing voice (if any) to pos and makes pos the start of
// the next continuing play.
int SetPosition(int handle, int64_t pos) {
  SyncDevice();
  State& st = S();
  std::unique_lock<std::mutex> lk(st.mix);
  Slot* s = ReadySlot(handle);
  if (!s) return -1;
  if (pos < 0) pos = 0;
  if (pos > s->totalFrames) pos = s->totalFrames;
  s->resumePos = pos;
  int v = NewestPlaying(*s);
  if (v < 0) return 0;
  if (!s->streamed) {
    s->voice[v].pos = pos < s->totalFrames ? pos : s->totalFrames;
    return 0;
  }
  Voice vc = s->voice[v];
  vc.stream.reset();
  lk.unlock();
  return StartVoice(*s, v, pos, vc.loop, vc.volume, vc.pan) ? 0 : -1;
}

// DX_PLAYTYPE_NORMAL: returns once the voice started with `serial` is over.
void WaitForVoice(int handle, int v, uint64_t serial) {
  State& st = S();
  for (;;) {
    int64_t left;
    DeviceMode mode;
    {
      std::lock_guard<std::mutex> lk(st.mix);
      Slot* s = ReadySlot(handle);
      if (!s || !s->voice[v].playing || s->voice[v].serial != serial) return;
      left = s->totalFrames - s->voice[v].pos;
      mode = st.mode;
    }
    if (mode == DeviceMode::Virtual) {
      // Headless: the virtual clock (and the silent device with it) runs to the end at once.
      int64_t ms = left > 0 ? (left * 1000 + kRate - 1) / kRate : 1;
      kit::AdvanceVirtualClock(int(ms < (1 << 30) ? ms : (1 << 30)));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      SyncDevice();
    }
  }
}

void ReleaseGarbage(Garbage& g) {
  g.pcm.reset();
  for (auto& sv : g.streams) sv.reset();
  g.path.clear();
}

}  // namespace

State& S() { return gState; }

State::~State() {
  StopLoader();
  CloseAudioDevice();
}

Slot* FindSlot(int handle) {
  if (KitHandleKindOf(handle) != KIT_HANDLE_SOUND) return nullptr;
  int bits = KitHandleSlot(handle);
  int index = bits & ((1 << kSlotBits) - 1);
  if (index >= kMaxSounds) return nullptr;
  Slot& s = S().slots[index];
  if (s.state == SlotState::Free || s.handle != handle) return nullptr;
  return &s;
}

SlotState SeenState(const Slot& s) { return kit::LoadHeldBack(s.loadPass) ? SlotState::Loading : s.state; }

int AllocSlot() {
  State& st = S();
  for (int i = 0; i < kMaxSounds; ++i) {
    Slot& s = st.slots[i];
    if (s.state != SlotState::Free) continue;
    s.generation = s.generation >= kMaxGeneration ? 1 : s.generation + 1;
    s.handle = KitMakeHandle(KIT_HANDLE_SOUND, int(s.generation << kSlotBits) | i);
    s.state = SlotState::Loading;
    s.streamed = false;
    s.ffmpeg = false;
    s.totalFrames = 0;
    s.buffers = 1;
    s.volume = 255;
    s.pan = 0;
    s.nextVolume = -1;
    s.hasNextPan = false;
    s.nextPan = 0;
    s.resumePos = 0;
    s.loadPass = 0;
    for (Voice& v : s.voice) v = Voice{};
    if (i + 1 > st.highWater) st.highWater = i + 1;
    return s.handle;
  }
  return -1;
}

void InstallDecoded(Slot& s, Decoded& d) {
  s.pcm = std::move(d.pcm);
  s.streamed = d.streamed;
  s.ffmpeg = d.ffmpeg;
  s.totalFrames = d.totalFrames;
  s.state = SlotState::Ready;
}

void FreeSlot(Slot& s, Garbage& g) {
  g.pcm = std::move(s.pcm);
  g.path = std::move(s.path);
  for (int v = 0; v < kMaxBuffers; ++v) {
    s.voice[v].playing = false;
    g.streams[v] = std::move(s.voice[v].stream);
  }
  s.pcm.reset();
  s.path.clear();
  s.state = SlotState::Free;
  s.handle = 0;
}

int CreateTrackSound(const std::string& path, int64_t totalFrames) {
  std::lock_guard<std::mutex> lk(S().mix);
  int h = AllocSlot();
  if (h < 0) return -1;
  Slot* s = FindSlot(h);
  s->path = path;
  s->buffers = 1;
  s->streamed = true;
  s->ffmpeg = true;
  s->totalFrames = totalFrames > 0 ? totalFrames : 1;
  s->state = SlotState::Ready;
  return h;
}

}  // namespace kit::snd

// ---- The calls the game makes ---------------------------------------------------

using namespace kit::snd;

int SetCreateSoundDataType(int type) {
  if (type < DX_SOUNDDATATYPE_MEMNOPRESS || type > DX_SOUNDDATATYPE_FILE) return -1;
  std::lock_guard<std::mutex> lk(S().mix);
  S().createType = type;
  return 0;
}

int LoadSoundMem(const char* pathUtf8, int buffers, int /*unionHandle: sounds are never joined*/) {
  if (!pathUtf8 || !*pathUtf8) return -1;
  SyncDevice();
  State& st = S();
  if (buffers < 1) buffers = 1;
  if (buffers > kMaxBuffers) buffers = kMaxBuffers;
  bool stream;
  {
    std::lock_guard<std::mutex> lk(st.mix);
    stream = st.createType == DX_SOUNDDATATYPE_FILE;
  }
  if (kit::AsyncLoadEnabled()) {
    int h;
    {
      std::lock_guard<std::mutex> lk(st.mix);
      h = AllocSlot();
      if (h < 0) {
        std::fprintf(stderr, "kit: too many sounds loaded (%d); %s not loaded\n", kMaxSounds, pathUtf8);
        return -1;
      }
      Slot* s = FindSlot(h);
      s->path = pathUtf8;
      s->buffers = buffers;
      s->streamed = stream;  // asked for; the loader sets what it became
      s->loadPass = kit::LoadPass();
    }
    QueueAsyncLoad(h);
    return h;
  }
  Decoded d;
  std::string err;
  bool ok = false;
  if (!TakeSoundAhead(pathUtf8, stream, d, err, ok)) ok = DecodeSoundFile(pathUtf8, stream, [] { return true; }, d, &err);
  if (!ok) {
    if (kit::SayLoadRefusal(pathUtf8, err))
      std::fprintf(stderr, "kit: cannot load sound %s: %s\n", pathUtf8, err.c_str());
    return -1;
  }
  std::lock_guard<std::mutex> lk(st.mix);
  int h = AllocSlot();
  if (h < 0) {
    std::fprintf(stderr, "kit: too many sounds loaded (%d); %s not loaded\n", kMaxSounds, pathUtf8);
    return -1;
  }
  Slot* s = FindSlot(h);
  s->path = pathUtf8;
  s->buffers = buffers;
  InstallDecoded(*s, d);
  return h;
}

int LoadSoundMem(const char16_t* path, int buffers, int unionHandle) {
  if (!path) return -1;
  return LoadSoundMem(KitUtf16To8(path).c_str(), buffers, unionHandle);
}

int DeleteSoundMem(int soundHandle) {
  State& st = S();
  Garbage g;
  {
    std::lock_guard<std::mutex> lk(st.mix);
    Slot* s = FindSlot(soundHandle);
    if (!s) return -1;
    FreeSlot(*s, g);  // a pending load finds its handle gone and drops its result
  }
  ReleaseGarbage(g);
  return 0;
}

int InitSoundMem() {
  State& st = S();
  for (int i = 0; i < kMaxSounds; ++i) {
    Garbage g;
    {
      std::lock_guard<std::mutex> lk(st.mix);
      if (st.slots[i].state == SlotState::Free) continue;
      FreeSlot(st.slots[i], g);
    }
    ReleaseGarbage(g);
  }
  return 0;
}

int PlaySoundMem(int soundHandle, int playType, int topPositionFlag) {
  if (playType != DX_PLAYTYPE_NORMAL && playType != DX_PLAYTYPE_BACK && playType != DX_PLAYTYPE_LOOP) return -1;
  SyncDevice();
  State& st = S();
  Slot* s;
  int v = -1;
  int64_t pos;
  int volume, pan;
  {
    std::lock_guard<std::mutex> lk(st.mix);
    s = ReadySlot(soundHandle);
    if (!s) return -1;
    for (int i = 0; i < s->buffers && v < 0; ++i)
      if (!s->voice[i].playing) v = i;
    if (v < 0) {
      // Every voice sounds: the oldest play gives way.
      v = 0;
      for (int i = 1; i < s->buffers; ++i)
        if (s->voice[i].serial < s->voice[v].serial) v = i;
    }
    s->voice[v].playing = false;
    pos = topPositionFlag ? 0 : s->resumePos;
    if (pos < 0 || pos >= s->totalFrames) pos = 0;
    volume = s->nextVolume >= 0 ? s->nextVolume : s->volume;
    pan = s->hasNextPan ? s->nextPan : s->pan;
    s->nextVolume = -1;
    s->hasNextPan = false;
  }
  // Only the game thread frees slots, so s stays this handle's while unlocked.
  if (!StartVoice(*s, v, pos, playType == DX_PLAYTYPE_LOOP, volume, pan)) return -1;
  if (playType == DX_PLAYTYPE_NORMAL) {
    uint64_t serial;
    {
      std::lock_guard<std::mutex> lk(st.mix);
      serial = s->voice[v].serial;
    }
    WaitForVoice(soundHandle, v, serial);
  }
  return 0;
}

int StopSoundMem(int soundHandle) {
  SyncDevice();
  State& st = S();
  std::lock_guard<std::mutex> lk(st.mix);
  Slot* s = ReadySlot(soundHandle);
  if (!s) return -1;
  int v = NewestPlaying(*s);
  if (v >= 0) s->resumePos = s->voice[v].pos;
  for (int i = 0; i < s->buffers; ++i) s->voice[i].playing = false;
  return 0;
}

int CheckSoundMem(int soundHandle) {
  SyncDevice();
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = FindSlot(soundHandle);
  if (!s || SeenState(*s) == SlotState::Failed) return -1;
  return SeenState(*s) == SlotState::Ready && NewestPlaying(*s) >= 0 ? 1 : 0;
}

static int Clamp(int x, int lo, int hi) { return x < lo ? lo : x > hi ? hi : x; }

namespace {

// Volume and pan changes reach the voices already playing as well as later plays.
template <class Change>
void ChangeVoices(Slot& s, Change change) {
  for (int i = 0; i < s.buffers; ++i) {
    Voice& v = s.voice[i];
    change(v);
    SetVoiceGains(v, v.volume, v.pan);
  }
}

}  // namespace

int ChangeVolumeSoundMem(int volume, int soundHandle) {
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = FindSlot(soundHandle);
  if (!s) return -1;
  s->volume = Clamp(volume, 0, 255);
  ChangeVoices(*s, [s](Voice& v) { v.volume = s->volume; });
  return 0;
}

int ChangeNextPlayVolumeSoundMem(int volume, int soundHandle) {
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = FindSlot(soundHandle);
  if (!s) return -1;
  s->nextVolume = Clamp(volume, 0, 255);
  return 0;
}

int ChangePanSoundMem(int pan, int soundHandle) {
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = FindSlot(soundHandle);
  if (!s) return -1;
  s->pan = Clamp(pan, -255, 255);
  ChangeVoices(*s, [s](Voice& v) { v.pan = s->pan; });
  return 0;
}

int ChangeNextPlayPanSoundMem(int pan, int soundHandle) {
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = FindSlot(soundHandle);
  if (!s) return -1;
  s->nextPan = Clamp(pan, -255, 255);
  s->hasNextPan = true;
  return 0;
}

int GetVolumeSoundMem2(int soundHandle) {
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = FindSlot(soundHandle);
  return s ? s->volume : -1;
}

long long GetSoundTotalTime(int soundHandle) {
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = ReadySlot(soundHandle);
  return s ? s->totalFrames * 1000 / kRate : -1;
}

long long GetSoundTotalSample(int soundHandle) {
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = ReadySlot(soundHandle);
  return s ? s->totalFrames : -1;
}

long long GetSoundCurrentTime(int soundHandle) {
  SyncDevice();
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = ReadySlot(soundHandle);
  return s ? ReportedPos(*s) * 1000 / kRate : -1;
}

long long GetCurrentPositionSoundMem(int soundHandle) {
  SyncDevice();
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = ReadySlot(soundHandle);
  return s ? ReportedPos(*s) : -1;
}

int SetSoundCurrentTime(long long ms, int soundHandle) {
  if (ms < 0) ms = 0;
  if (ms > (1LL << 40)) ms = 1LL << 40;
  return SetPosition(soundHandle, ms * kRate / 1000);
}

int SetCurrentPositionSoundMem(long long samplePosition, int soundHandle) {
  return SetPosition(soundHandle, samplePosition);
}

int GetSoundFrequency(int soundHandle) {
  std::lock_guard<std::mutex> lk(S().mix);
  return ReadySlot(soundHandle) ? kRate : -1;
}

namespace kit {

int CreateMovieTrackSound(const std::string& pathUtf8, int64_t totalMs) {
  return snd::CreateTrackSound(pathUtf8, totalMs * snd::kRate / 1000);
}

void ShutdownSound() {
  StopLoader();
  StopSoundAhead();
  CloseAudioDevice();
  InitSoundMem();
  std::lock_guard<std::mutex> lk(S().mix);
  S().mode = DeviceMode::Virtual;
  S().createType = DX_SOUNDDATATYPE_MEMNOPRESS;
}

}  // namespace kit
