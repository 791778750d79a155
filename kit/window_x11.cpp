// The game window on an X11 display: what happens when the window or the
// display goes away under the running game.
//
// Left alone, Xlib answers an error about a window that was destroyed from
// outside by printing it and ending the process from inside the failing call,
// with the kit's helper threads still running. Instead, an error naming the
// game window as a window that no longer exists, or the window's own
// destruction notice, marks the window lost; the event pump sees the mark and
// ends the game in order. Other protocol errors are reported and the game goes
// on. A broken connection to the display (the X server ended) cannot be used
// for anything any more, not even to close the window: its handler says so and
// ends the process at once.
//
// The game thread pumps events only between its steps, and one step of the
// loading may take longer than a second on a slow machine. So a watcher thread
// with a display connection of its own waits for the window's destruction
// notice too; when the game thread has not ended the game soon after it, the
// watcher ends the process itself, with the same message.
//
// The display may go away at any moment, the closing of the game included
// (a desktop logout ends the game and then the X server). So the handlers are
// the game's from before SDL opens the display until the process ends: SDL
// keeps the handler it finds when it starts and puts it back when it closes
// the display, so it finds the game's. An ending X server destroys the game
// window before it drops the connections, so the watcher may see the window's
// destruction first: it asks its own connection whether the display is still
// there before it calls the window lost. And the watcher is stopped whenever
// the window is closed, lost or not, and is never destroyed itself, so the
// process may end at any moment without a running thread in its way.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "kit/internal.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>

namespace {

Display* gDisplay = nullptr;
::Window gGameWindow = 0;
std::atomic<bool> gLost{false};
// Both the game thread and the watcher may meet refused requests.
std::atomic<int> gReportedErrors{0};

const char kLostWindowMessage[] = "gorumtalvi: the game window was destroyed from outside; the game ends without saving.\n";

// The watcher: its own connection, its thread, and a pipe that wakes it to stop.
struct Watcher {
  Display* display = nullptr;
  std::thread thread;
  int wake[2] = {-1, -1};
  std::atomic<bool> stop{false};
};
// Never destroyed: an exit that comes while the thread runs (from any thread)
// must not find a joinable thread to destroy.
Watcher& gWatcher = *new Watcher;

// How long the game thread is given to end the game itself after the notice.
constexpr int kGameThreadGraceMs = 300;
std::atomic<bool> gLostReported{false};

void ReportLostOnce() {
  if (gLostReported.exchange(true)) return;
  ssize_t written = ::write(STDERR_FILENO, kLostWindowMessage, sizeof kLostWindowMessage - 1);
  (void)written;
}

// Xlib calls this from inside the request that failed, on the game thread; it
// only notes what happened.
int OnProtocolError(Display* display, XErrorEvent* e) {
  const bool gone = e->error_code == BadWindow || e->error_code == BadDrawable;
  if (gone && (display == gDisplay || display == gWatcher.display) && gGameWindow != 0 &&
      e->resourceid == gGameWindow) {
    gLost.store(true);
    return 0;
  }
  constexpr int kMostReported = 5;
  if (gReportedErrors.fetch_add(1) < kMostReported) {
    std::fprintf(stderr, "kit: the X display refused a request (error %d, request %d.%d, resource 0x%lx); the game goes on\n",
                 int(e->error_code), int(e->request_code), int(e->minor_code), static_cast<unsigned long>(e->resourceid));
  }
  return 0;
}

// How long a process that ends at once gives its idle-core helpers to leave
// first (kit::EndIdleHelpers): a helper on a busy machine is let run a few
// milliseconds a second, and needs well under one of them to leave.
constexpr std::chrono::milliseconds kIdleHelpersGrace{1500};

// Ends the process at once with code 1, its idle-core helpers first.
[[noreturn]] void EndProcessNow() {
  kit::EndIdleHelpers(kIdleHelpersGrace);
  ::_exit(1);
}

// Xlib ends the process itself when this returns, so it never does. The game
// thread and the watcher each have a connection, and both may find it lost.
int OnConnectionLost(Display*) {
  static std::atomic<bool> reported{false};
  static const char kMessage[] = "gorumtalvi: the connection to the display was lost; the game ends without saving.\n";
  if (!reported.exchange(true)) {
    ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    (void)written;
  }
  EndProcessNow();
}

void WatchMain(Display* display, ::Window window, int wake) {
  XSelectInput(display, window, StructureNotifyMask);
  XFlush(display);
  const int connection = ConnectionNumber(display);
  while (!gWatcher.stop.load() && !gLost.load()) {
    while (XPending(display) > 0) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type != DestroyNotify || e.xdestroywindow.window != window) continue;
      // An X server that is ending destroys every window before it drops the
      // connections: the round trip fails then, and the lost connection is
      // reported instead of the window.
      XSync(display, False);
      gLost.store(true);
    }
    if (gLost.load()) break;
    pollfd fds[2] = {{connection, POLLIN, 0}, {wake, POLLIN, 0}};
    poll(fds, 2, -1);
  }
  // The game thread ends the game in order at its next event pump, or is
  // doing so already; if it has not finished by the end of the grace time, the
  // process ends here.
  for (int waited = 0; gLost.load() && waited < kGameThreadGraceMs; waited += 10) {
    if (gWatcher.stop.load()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (gWatcher.stop.load() || !gLost.load()) return;
  ReportLostOnce();
  EndProcessNow();
}

void StartWatcher(::Window window) {
  if (pipe(gWatcher.wake) != 0) return;
  gWatcher.display = XOpenDisplay(nullptr);
  if (!gWatcher.display) {
    close(gWatcher.wake[0]);
    close(gWatcher.wake[1]);
    gWatcher.wake[0] = gWatcher.wake[1] = -1;
    return;
  }
  gWatcher.stop.store(false);
  gWatcher.thread = std::thread(WatchMain, gWatcher.display, window, gWatcher.wake[0]);
}

void StopWatcher() {
  if (!gWatcher.thread.joinable()) return;
  gWatcher.stop.store(true);
  const char byte = 1;
  ssize_t written = ::write(gWatcher.wake[1], &byte, 1);
  (void)written;
  gWatcher.thread.join();
  XCloseDisplay(gWatcher.display);
  gWatcher.display = nullptr;
  close(gWatcher.wake[0]);
  close(gWatcher.wake[1]);
  gWatcher.wake[0] = gWatcher.wake[1] = -1;
}

}  // namespace

namespace kit {

void TakeX11Errors() {
  XSetErrorHandler(OnProtocolError);
  XSetIOErrorHandler(OnConnectionLost);
  // Xlib writes to the display's socket without guarding against SIGPIPE: a
  // request flushed while the server ends would kill the game silently, never
  // reaching OnConnectionLost and its message. Ignored, the write fails and
  // Xlib reports the lost connection.
  std::signal(SIGPIPE, SIG_IGN);
}

void WatchX11Window(SDL_Window* window) {
  gLost.store(false);
  gLostReported.store(false);
  gDisplay = nullptr;
  gGameWindow = 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  gDisplay = info.info.x11.display;
  gGameWindow = info.info.x11.window;
  // SDL's own handler, put in place when it opened the display, passes every
  // error on to the one it found; the game's handles them from here on.
  TakeX11Errors();
  // The destruction notice reaches the game as a window-system event.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  StartWatcher(gGameWindow);
}

void NoteX11Event(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11 || gGameWindow == 0) return;
  const XEvent& e = msg->msg.x11.event;
  if (e.type == DestroyNotify && e.xdestroywindow.window == gGameWindow) gLost.store(true);
}

bool X11WindowLost() { return gLost.load(); }

void ReportX11WindowLost() { ReportLostOnce(); }

void ForgetX11Window() {
  StopWatcher();
  // Closing a window that no longer exists fails on the display too. The
  // failures are collected here, while the handler still knows them for the
  // lost window's and keeps them quiet.
  if (gDisplay) XSync(gDisplay, False);
  gGameWindow = 0;
  gDisplay = nullptr;
}

bool ReadShownX11Window(std::vector<uint32_t>& rgb, int* w, int* h) {
  if (!gDisplay || gGameWindow == 0 || gLost.load()) return false;
  XWindowAttributes a;
  if (!XGetWindowAttributes(gDisplay, gGameWindow, &a) || a.map_state != IsViewable || a.width <= 0 ||
      a.height <= 0)
    return false;
  XImage* image = XGetImage(gDisplay, gGameWindow, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (!image) return false;
  // A channel's value from a pixel, scaled to 8 bits, whatever its mask.
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (mask == 0) return uint32_t(0);
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    const unsigned long top = mask >> shift;
    return uint32_t(((pixel & mask) >> shift) * 255 / top);
  };
  rgb.resize(size_t(a.width) * size_t(a.height));
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      rgb[size_t(y) * size_t(a.width) + size_t(x)] = channel(p, image->red_mask) << 16 |
                                                    channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
    }
  }
  XDestroyImage(image);
  *w = a.width;
  *h = a.height;
  return true;
}

}  // namespace kit

#else

namespace kit {
void TakeX11Errors() {}
void WatchX11Window(SDL_Window*) {}
void NoteX11Event(const SDL_SysWMmsg*) {}
bool X11WindowLost() { return false; }
void ForgetX11Window() {}
void ReportX11WindowLost() {}
bool ReadShownX11Window(std::vector<uint32_t>&, int*, int*) { return false; }
}  // namespace kit

#endif
