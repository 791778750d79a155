// Asynchronous sound loading: with the kit's asynchronous flag on,
// LoadSoundMem hands out a handle at once and one loader thread decodes the
// file. The game polls CheckHandleASyncLoad once per tick; the outcome shows
// from the pass after the one that started the load (SeenState).
//
// The loader owns nothing of the table: it copies the path under the mix
// lock, decodes without it, and installs the result only if the same handle
// is still waiting. A handle deleted meanwhile is simply gone: the decode
// stops at its next check and its result is freed on the loader thread.
#include <cstdio>

#include "kit/internal.h"
#include "kit/kit_types.h"
#include "kit/sound_internal.h"

namespace kit::snd {

namespace {

bool StillWanted(int handle) {
  std::lock_guard<std::mutex> lk(S().mix);
  Slot* s = FindSlot(handle);
  return s && s->state == SlotState::Loading;
}

void LoadOne(int handle) {
  State& st = S();
  std::string path;
  bool stream;
  {
    std::lock_guard<std::mutex> lk(st.mix);
    Slot* s = FindSlot(handle);
    if (!s || s->state != SlotState::Loading) return;
    path = s->path;
    stream = s->streamed;
  }
  Decoded d;
  std::string err;
  bool ok = DecodeSoundFile(path, stream, [handle] { return StillWanted(handle); }, d, &err);
  bool failed = false;
  {
    std::lock_guard<std::mutex> lk(st.mix);
    Slot* s = FindSlot(handle);
    if (s && s->state == SlotState::Loading) {
      if (ok) {
        InstallDecoded(*s, d);
      } else {
        s->state = SlotState::Failed;
        failed = true;
      }
    }
  }
  // A cancelled load is nobody's concern any more: no message.
  if (failed && SayLoadRefusal(path, err))
    std::fprintf(stderr, "kit: cannot load sound %s: %s\n", path.c_str(), err.c_str());
  // d (a late result of a deleted handle) is freed here, outside the lock.
}

void LoaderMain() {
  State& st = S();
  for (;;) {
    int handle;
    {
      std::unique_lock<std::mutex> lk(st.loaderLock);
      st.loaderWake.wait(lk, [&] { return st.loaderStop || !st.loaderQueue.empty(); });
      if (st.loaderStop) return;
      handle = st.loaderQueue.front();
      st.loaderQueue.erase(st.loaderQueue.begin());
    }
    LoadOne(handle);
  }
}

}  // namespace

void QueueAsyncLoad(int handle) {
  State& st = S();
  {
    std::lock_guard<std::mutex> lk(st.loaderLock);
    if (st.loaderQueue.capacity() < size_t(kMaxSounds)) st.loaderQueue.reserve(kMaxSounds);
    st.loaderQueue.push_back(handle);
    st.loaderStop = false;
    if (!st.loader.joinable()) st.loader = std::thread(LoaderMain);
  }
  st.loaderWake.notify_one();
}

void StopLoader() {
  State& st = S();
  {
    std::lock_guard<std::mutex> lk(st.loaderLock);
    if (!st.loader.joinable()) return;
    st.loaderStop = true;
    st.loaderQueue.clear();  // their handles stay "loading" until deleted; ShutdownSound deletes them all
  }
  st.loaderWake.notify_all();
  st.loader.join();
}

}  // namespace kit::snd

namespace kit {

int SoundAsyncState(int handle) {
  std::lock_guard<std::mutex> lk(snd::S().mix);
  snd::Slot* s = snd::FindSlot(handle);
  if (!s) return -1;
  switch (snd::SeenState(*s)) {
    case snd::SlotState::Loading: return TRUE;
    case snd::SlotState::Ready: return FALSE;
    default: return -1;
  }
}

void StopSoundHelperThreads() {
  snd::StopLoader();
  snd::StopSoundAhead();  // sounds named ahead are decoded by their loads instead
}

int SoundAsyncPending() {
  snd::State& st = snd::S();
  std::lock_guard<std::mutex> lk(st.mix);
  int n = 0;
  for (int i = 0; i < st.highWater; ++i)
    if (st.slots[i].state != snd::SlotState::Free && snd::SeenState(st.slots[i]) == snd::SlotState::Loading) ++n;
  return n;
}

int SoundLoadsRunning() {
  snd::State& st = snd::S();
  std::lock_guard<std::mutex> lk(st.mix);
  int n = 0;
  for (int i = 0; i < st.highWater; ++i)
    if (st.slots[i].state == snd::SlotState::Loading) ++n;
  return n;
}

}  // namespace kit
