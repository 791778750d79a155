// Kit start and end, headless mode and asynchronous-load bookkeeping.
//
// DxLib_Init brings the parts up in order: the clock, the window (not in
// headless mode), the back screen the renderer draws into, the sound device
// (silence when there is none) and the pads. DxLib_End takes them down in the
// reverse order; it is safe to call twice.
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdint>

#include "kit/base_internal.h"
#include "kit/file.h"
#include "kit/internal.h"
#include "kit/system.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KIT_ADDRESS_SANITIZER)
// Libraries under the kit keep a few allocations for the life of the process:
// fontconfig while parsing its configuration, and the D-Bus connection that SDL
// opens for the desktop. libvorbisfile loses 8 bytes on every Ogg file it fails
// to open (its own fault, the same from a plain C program). Nothing of ours, so
// the leak checker is told to let them be. (This file is in every program that
// starts the kit.)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libvorbisfile.so\n";
}
#endif

namespace {

bool gHeadless = false;
bool gInit = false;
int gRuns = 0;
std::atomic<bool> gAsyncLoad{false};
std::atomic<uint32_t> gLoadPass{1};

// Drawing never loses its device on Linux; the callbacks are kept only so the
// game can register them as it does on Windows.
void (*gDeviceLostCallback)(void*) = nullptr;
void* gDeviceLostData = nullptr;
void (*gDeviceRestoreCallback)(void*) = nullptr;
void* gDeviceRestoreData = nullptr;

}  // namespace

namespace kit {

bool AsyncLoadEnabled() { return gAsyncLoad.load(std::memory_order_relaxed); }

uint32_t LoadPass() { return gLoadPass.load(std::memory_order_relaxed); }

void EndLoadPass() {
  if (gHeadless) SettleBackgroundLoads();
  TendIdleHelpers();
  const uint32_t next = LoadPass() + 1;
  gLoadPass.store(next == 0 ? 1 : next, std::memory_order_relaxed);
}

bool Headless() { return gHeadless; }

void InputStart() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) {
    std::fprintf(stderr, "kit: pads are not available: %s\n", SDL_GetError());
    return;
  }
  PadsStart();
}

void ShutdownInput() {
  PadsShutdown();
  PointerShutdown();
  KeyboardShutdown();
}

}  // namespace kit

void KitSetHeadless(int headless) {
  if (gInit) {
    std::fprintf(stderr, "kit: KitSetHeadless after DxLib_Init has no effect\n");
    return;
  }
  gHeadless = headless != 0;
}

int KitIsHeadless() { return gHeadless ? TRUE : FALSE; }

int DxLib_Init() {
  if (gInit) return 0;
  kit::StartClock(gHeadless);
  if (!gHeadless && !kit::OpenWindow()) {
    SDL_Quit();
    return -1;
  }
  int w = 0, h = 0;
  GetScreenSize(&w, &h);
  kit::SetBackScreenSize(w, h);
  gInit = true;
  gRuns += 1;
  // Without an audio device the game runs silent; the sound part says so itself.
  kit::OpenAudioDevice(gHeadless);
  if (!gHeadless) kit::InputStart();
  return 0;
}

int DxLib_End() {
  if (!gInit) return 0;
  kit::ShutdownSound();
  kit::ShutdownFonts();
  kit::ShutdownGraph();
  kit::ShutdownInput();
  kit::CloseWindow();
  // SDL cannot take down a window destroyed from outside (the process ends
  // next, see kit/window.cpp); every other part is down already.
  if (SDL_WasInit(0) != 0 && !kit::X11WindowLost()) SDL_Quit();
  gInit = false;
  return 0;
}

int DxLib_IsInit() { return gInit ? TRUE : FALSE; }

int KitRunNumber() { return gRuns; }

int SetOutApplicationLogValidFlag(int /*flag*/) { return 0; }

int SetGraphicsDeviceLostCallbackFunction(void (*callback)(void* data), void* data) {
  gDeviceLostCallback = callback;
  gDeviceLostData = data;
  return 0;
}

int SetGraphicsDeviceRestoreCallbackFunction(void (*callback)(void* data), void* data) {
  gDeviceRestoreCallback = callback;
  gDeviceRestoreData = data;
  return 0;
}

int SetUseASyncLoadFlag(int flag) {
  gAsyncLoad.store(flag != 0, std::memory_order_relaxed);
  return 0;
}

int GetUseASyncLoadFlag() { return kit::AsyncLoadEnabled() ? TRUE : FALSE; }

int CheckHandleASyncLoad(int handle) {
  switch (KitHandleKindOf(handle)) {
    case KIT_HANDLE_GRAPH: return kit::GraphAsyncState(handle);
    case KIT_HANDLE_SOUND: return kit::SoundAsyncState(handle);
    case KIT_HANDLE_MOVIE: return kit::MovieAsyncState(handle);
    // Text files are read whole when opened; fonts are never made in the background.
    case KIT_HANDLE_FILE: return FileRead_eof(handle) >= 0 ? FALSE : -1;
    case KIT_HANDLE_FONT: return FALSE;
    case KIT_HANDLE_NONE: break;
  }
  return -1;
}

int GetASyncLoadNum() { return kit::GraphAsyncPending() + kit::SoundAsyncPending(); }
