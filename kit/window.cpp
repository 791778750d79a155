// The game window: display modes, title, class name, icon, presenting the
// back screen, and the event pump behind ProcessMessage.
//
// The renderer draws the logical screen into memory; the window only uploads
// that picture to one streaming texture and scales it to fit, with black bars
// where the aspect ratios differ. Mouse and finger positions are mapped back
// through the same fit, so the game always works in logical pixels.
//
// Display modes: full screen is the desktop's own mode (no mode switch); the
// borderless mode is a topmost window without a frame covering the monitor;
// the framed mode is a fixed-size window the user cannot resize.
//
// Presenting: where the machine has a GPU the frame goes through an
// accelerated SDL renderer; everywhere else it goes through the window's own
// surface, and no GL driver is started at all. A surface of the frame's size
// and layout is where the back screen itself is drawn, so showing a frame
// there only tells the display which rows changed. A window destroyed from
// outside ends the game at the next event pump (kit/window_x11.cpp catches it).
#include <SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/base_internal.h"
#include "kit/input.h"
#include "kit/internal.h"
#include "kit/system.h"

namespace {

// What the game asked for.
int gScreenW = 640, gScreenH = 480;
bool gWindowed = false;  // the Windows kit starts in full screen unless told otherwise
int gStyle = 0;
bool gTopmost = false;
bool gResizable = false;
int gWindowW = 0, gWindowH = 0;  // 0: the logical screen size
bool gHavePosition = false;
int gPosX = 0, gPosY = 0;
std::string gTitle = "Gorumtalvi";
std::string gClassName;
bool gAlwaysRun = false;
int gHeadlessDesktopW = 1920, gHeadlessDesktopH = 1080;

// What SDL holds.
bool gVideoUp = false;
SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gTexture = nullptr;
int gTextureW = 0, gTextureH = 0;
// Without a GPU the renderer's GL path is a software rasteriser that costs a
// whole tick per 1920 x 1080 frame; copying the finished frame straight into
// the window's own surface costs a fraction of that. Then there is no renderer.
bool gPresentToSurface = false;
bool gClosed = false;
bool gActive = true;

// Rows of the frame changed since they were last shown, and whether the window
// needs the whole frame anyway (just opened, uncovered, resized, a new surface
// or texture). A frame without a changed row is not shown again.
std::vector<uint8_t> gChangedRows;
bool gShowAll = true;
SDL_Surface* gShownSurface = nullptr;

// Whether SDL should reach an X display: one is named and no other driver is asked for.
bool XDisplayNamed() {
  const char* display = std::getenv("DISPLAY");
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return display && *display && (!asked || !*asked || SDL_strcasecmp(asked, "x11") == 0);
}

// An X server that is starting, or starting over because its last client left
// (a virtual display does that unless told not to), turns connections away for
// a few tens of milliseconds; SDL then takes the next driver, or none. Closing
// the video system and opening it again at once, as the window's start does,
// meets exactly that moment. So a named X display is asked again for this long.
// A display that never answered is asked only once more (the desktop size is
// asked for before the window opens); a display of another name is asked anew.
constexpr Uint32 kDisplayRetryMs = 3000;
constexpr Uint32 kDisplayRetryStepMs = 25;
std::string gDisplayNeverAnswered;  // its name; empty: none

const char* NamedDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display ? display : "";
}

bool EnsureVideo() {
  if (gVideoUp) return true;
  if (kit::Headless()) return false;
  // Touches reach the game as finger events only, and never as mouse clicks
  // (nor mouse clicks as touches); pads keep working while the window is in
  // the background, as the game keeps running there.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Before SDL connects: the display may be lost from then on, even while the
  // game closes, and SDL puts back the handlers it found when it disconnects.
  kit::TakeX11Errors();
  const bool wantX = XDisplayNamed();
  const Uint32 start = SDL_GetTicks();
  int tries = 0;
  for (;;) {
    tries += 1;
    const bool up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const char* driver = up ? SDL_GetCurrentVideoDriver() : nullptr;
    if (up && (!wantX || (driver && SDL_strcmp(driver, "x11") == 0))) {
      if (wantX && gDisplayNeverAnswered == NamedDisplay()) gDisplayNeverAnswered.clear();
      break;
    }
    const bool askedBefore = wantX && gDisplayNeverAnswered == NamedDisplay();
    if (!wantX || askedBefore || SDL_GetTicks() - start >= kDisplayRetryMs) {
      if (wantX) gDisplayNeverAnswered = NamedDisplay();
      if (up) break;  // the display never answered; SDL's next driver is judged below
      SDL_SetError("the X display \"%s\" turned the game away (%d tries in %u ms): %s", NamedDisplay(), tries,
                   unsigned(SDL_GetTicks() - start), SDL_GetError());
      return false;
    }
    if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Delay(kDisplayRetryStepMs);
  }
  // With no display SDL falls back to drivers that draw nowhere; a game window
  // there would run unseen until killed. Only a user who names one gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (wantX)
      SDL_SetError(
          "the X display \"%s\" turned the game away (%d tries in %u ms), and there is only the \"%s\" video "
          "driver, which shows nothing",
          NamedDisplay(), tries, unsigned(SDL_GetTicks() - start), driver);
    else
      SDL_SetError("only the \"%s\" video driver, which shows nothing", driver);
    return false;
  }
  gVideoUp = true;
  return true;
}

void StopVideo() {
  if (!gVideoUp) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  gVideoUp = false;
}

void DisplayBounds(SDL_Rect* r) {
  int display = gWindow ? SDL_GetWindowDisplayIndex(gWindow) : 0;
  if (display < 0 || SDL_GetDisplayBounds(display, r) != 0) {
    int w = 0, h = 0;
    GetDesktopSize(&w, &h);
    *r = SDL_Rect{0, 0, w, h};
  }
}

// The framed window's client size: what SetWindowSize asked for, else the screen.
void FramedSize(int* w, int* h) {
  *w = gWindowW > 0 ? gWindowW : gScreenW;
  *h = gWindowH > 0 ? gWindowH : gScreenH;
}

bool Borderless() { return gWindowed && gStyle == 2; }

const uint32_t* TakeBackScreenOffSurface();

void ApplyWindowMode() {
  if (!gWindow) return;
  // A new mode or size may make SDL replace the window surface (a new one may
  // well take the old one's address), which then needs the whole frame.
  TakeBackScreenOffSurface();
  gShowAll = true;
  if (!gWindowed) {
    SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(gWindow, 0);
  if (Borderless()) {
    SDL_Rect b;
    DisplayBounds(&b);
    SDL_SetWindowBordered(gWindow, SDL_FALSE);
    SDL_SetWindowResizable(gWindow, SDL_FALSE);
    SDL_SetWindowSize(gWindow, gWindowW > 0 ? gWindowW : b.w, gWindowH > 0 ? gWindowH : b.h);
    SDL_SetWindowPosition(gWindow, b.x + (gHavePosition ? gPosX : 0), b.y + (gHavePosition ? gPosY : 0));
  } else {
    int w, h;
    FramedSize(&w, &h);
    SDL_SetWindowBordered(gWindow, SDL_TRUE);
    SDL_SetWindowResizable(gWindow, gResizable ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(gWindow, w, h);
    if (gHavePosition) SDL_SetWindowPosition(gWindow, gPosX, gPosY);
    else SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_SetWindowAlwaysOnTop(gWindow, gTopmost ? SDL_TRUE : SDL_FALSE);
}

// The game's built-in icon, drawn once: a night-blue disc with a gold ring.
void SetBuiltInIcon() {
  constexpr int kSize = 32;
  static uint32_t px[kSize * kSize];
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
      double d = std::sqrt(dx * dx + dy * dy);
      uint32_t c = 0;
      if (d < 15.5) c = 0xFF1B2A4Au;
      if (d >= 10.5 && d < 13.5) c = 0xFFE0B040u;
      if (d < 4.5) c = 0xFFE0B040u;
      px[y * kSize + x] = c;
    }
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px, kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_SetWindowIcon(gWindow, s);
  SDL_FreeSurface(s);
}

// How frames reach the window. GORUMTALVI_PRESENT=surface or =renderer
// chooses by hand; otherwise the renderer is tried only where a GPU device is
// there to draw on, and the window surface taken everywhere else.
enum class PresentChoice { kSurface, kRenderer, kRendererIfGpu };

PresentChoice ChoosePresentPath() {
  if (const char* forced = std::getenv("GORUMTALVI_PRESENT")) {
    if (std::strcmp(forced, "surface") == 0) return PresentChoice::kSurface;
    if (std::strcmp(forced, "renderer") == 0) return PresentChoice::kRenderer;
  }
  return kit::GpuDevicePresent() ? PresentChoice::kRendererIfGpu : PresentChoice::kSurface;
}

// Whether a renderer draws on a GPU. A GL renderer on a software rasteriser
// says it is accelerated, so its GL renderer string is asked too (a machine
// with a GPU may still show the game on a display that draws in software).
bool RendererHasGpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (!(info.flags & SDL_RENDERER_ACCELERATED) || std::strcmp(info.name, "software") == 0) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return true;
  using GetStringFn = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return true;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return true;
  const char* n = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (std::strstr(n, soft)) return false;
  }
  return true;
}

// The part of an outW x outH area the logical screen fills, keeping its aspect.
void FitRect(int outW, int outH, double* scale, double* offX, double* offY) {
  double sx = double(outW) / gScreenW, sy = double(outH) / gScreenH;
  *scale = sx < sy ? sx : sy;
  if (*scale <= 0) *scale = 1;
  *offX = (outW - gScreenW * *scale) / 2;
  *offY = (outH - gScreenH * *scale) / 2;
}

// The runs of rows to show, as rectangles of the frame.
const std::vector<SDL_Rect>& RowsToShow(int w, int h) {
  static std::vector<SDL_Rect> rects;
  rects.clear();
  const bool all = gShowAll || gChangedRows.size() != size_t(h);
  for (int y = 0; y < h;) {
    if (!all && !gChangedRows[size_t(y)]) {
      ++y;
      continue;
    }
    int e = y + 1;
    while (e < h && (all || gChangedRows[size_t(e)])) ++e;
    rects.push_back(SDL_Rect{0, y, w, e - y});
    y = e;
  }
  return rects;
}

// Nearest-neighbour scaling of the frame into the middle of the surface, with
// black bars around it; each window pixel takes the frame pixel under its
// centre. Only window rows whose frame row changed are written, unless all are.
void ScaleIntoSurface(SDL_Surface* out, const uint32_t* px, int w, int h, bool all) {
  const double scale = std::min(double(out->w) / w, double(out->h) / h);
  SDL_Rect area;
  area.w = std::clamp(int(std::lround(w * scale)), 1, out->w);
  area.h = std::clamp(int(std::lround(h * scale)), 1, out->h);
  area.x = (out->w - area.w) / 2;
  area.y = (out->h - area.h) / 2;
  const uint64_t stepX = (uint64_t(w) << 16) / uint64_t(area.w), stepY = (uint64_t(h) << 16) / uint64_t(area.h);
  static std::vector<int> columns;
  columns.resize(std::size_t(area.w));
  for (int x = 0; x < area.w; ++x) columns[std::size_t(x)] = int(std::min<uint64_t>((stepX / 2 + x * stepX) >> 16, uint64_t(w - 1)));
  if (all) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  static std::vector<SDL_Rect> rects;
  rects.clear();
  if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
  for (int y = 0; y < area.h; ++y) {
    const int from = int(std::min<uint64_t>((stepY / 2 + y * stepY) >> 16, uint64_t(h - 1)));
    if (!all && !gChangedRows[std::size_t(from)]) continue;
    const uint32_t* src = px + std::size_t(from) * w;
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + std::size_t(area.y + y) * out->pitch) + area.x;
    for (int x = 0; x < area.w; ++x) dst[x] = src[columns[std::size_t(x)]];
    if (!rects.empty() && rects.back().y + rects.back().h == area.y + y) ++rects.back().h;
    else rects.push_back(SDL_Rect{area.x, area.y + y, area.w, 1});
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (all) SDL_UpdateWindowSurface(gWindow);
  else if (!rects.empty()) SDL_UpdateWindowSurfaceRects(gWindow, rects.data(), int(rects.size()));
}

// The window surface the back screen is drawn straight into, while it is.
// SDL frees a window's surface only inside SDL_GetWindowSurface (once the
// window has changed size), when it destroys the window, and when it makes
// the window anew; the back screen leaves the surface before any of those.
SDL_Surface* gBackInSurface = nullptr;
bool gBackInSurfaceAllowed = true;

// Moves the back screen out of the window surface into its own memory, with
// what it holds, and gives where its pixels are now (null without a back screen).
const uint32_t* TakeBackScreenOffSurface() {
  gBackInSurface = nullptr;
  return kit::MoveBackScreenHome();
}

// Whether a surface's pixels are laid out as the frame's (32 bits, 0xAARRGGBB or 0x00RRGGBB).
bool SameLayout(const SDL_Surface* out) {
  return out->format->format == SDL_PIXELFORMAT_ARGB8888 || out->format->format == SDL_PIXELFORMAT_RGB888;
}

// Whether the back screen can be drawn straight into this surface: the
// frame's size and pixel layout, rows with no gap, memory reachable without a lock.
bool SurfaceTakesBackScreen(const SDL_Surface* out, int w, int h) {
  return SameLayout(out) && out->w == w && out->h == h && std::size_t(out->pitch) == std::size_t(w) * 4 &&
         !SDL_MUSTLOCK(out) && out->pixels;
}

// Shows the frame in the window surface. A window the frame's size gets the
// back screen drawn straight into its surface, from then on only told which
// rows changed; where that cannot be, the changed rows are copied one to one
// (a surface with gaps between its rows), or the frame is scaled to fit. A
// surface with another pixel layout gets the whole frame through SDL's
// converting blit.
void PresentToSurface(const uint32_t* px, int w, int h) {
  if (gBackInSurface) {
    if (kit::BackScreenLivesAt(static_cast<const uint32_t*>(gBackInSurface->pixels))) {
      const std::vector<SDL_Rect>& rows = RowsToShow(w, h);
      if (rows.empty()) return;
      // SDL takes updates only from a surface it still stands by; one refused
      // means the window changed size and its next surface replaces this one.
      if (SDL_UpdateWindowSurfaceRects(gWindow, rows.data(), int(rows.size())) == 0) {
        gShowAll = false;
        return;
      }
    }
    // Off the old surface before SDL frees it; the frame is then shown whole.
    gShowAll = true;
    px = TakeBackScreenOffSurface();
    if (!px) return;
  }
  SDL_Surface* out = SDL_GetWindowSurface(gWindow);
  if (!out) {
    gShowAll = true;  // the changes were not shown: the next frame shows everything
    return;
  }
  if (out != gShownSurface) {
    gShownSurface = out;
    gShowAll = true;
  }
  const std::vector<SDL_Rect>& rows = RowsToShow(w, h);
  if (rows.empty()) return;
  const bool all = gShowAll || gChangedRows.size() != std::size_t(h);
  gShowAll = false;
  if (gBackInSurfaceAllowed && SurfaceTakesBackScreen(out, w, h) &&
      kit::MoveBackScreenInto(static_cast<uint32_t*>(out->pixels), w, h)) {
    // The whole frame is in the surface now; the window still shows the
    // unchanged rows from before, or is told to show them all.
    gBackInSurface = out;
    SDL_UpdateWindowSurfaceRects(gWindow, rows.data(), int(rows.size()));
    return;
  }
  const bool sameLayout = SameLayout(out);
  if (sameLayout && out->w == w && out->h == h) {
    if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
    auto* dst = static_cast<uint8_t*>(out->pixels);
    const std::size_t rowBytes = std::size_t(w) * 4;
    for (const SDL_Rect& r : rows) {
      if (std::size_t(out->pitch) == rowBytes) {
        std::memcpy(dst + std::size_t(r.y) * rowBytes, px + std::size_t(r.y) * w, rowBytes * std::size_t(r.h));
      } else {
        for (int y = r.y; y < r.y + r.h; ++y)
          std::memcpy(dst + std::size_t(y) * out->pitch, px + std::size_t(y) * w, rowBytes);
      }
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    SDL_UpdateWindowSurfaceRects(gWindow, rows.data(), int(rows.size()));
    return;
  }
  if (sameLayout) {
    ScaleIntoSurface(out, px, w, h, all);
    return;
  }
  SDL_Surface* frame =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!frame) {
    gShowAll = true;
    return;
  }
  // The back screen is already composited over black; its alpha is not a window alpha.
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  double sx = double(out->w) / w, sy = double(out->h) / h;
  double scale = sx < sy ? sx : sy;
  SDL_Rect dst;
  dst.w = int(std::lround(w * scale));
  dst.h = int(std::lround(h * scale));
  dst.x = (out->w - dst.w) / 2;
  dst.y = (out->h - dst.h) / 2;
  SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
  if (dst.w == w && dst.h == h) SDL_BlitSurface(frame, nullptr, out, &dst);
  else SDL_BlitScaled(frame, nullptr, out, &dst);
  SDL_FreeSurface(frame);
  SDL_UpdateWindowSurface(gWindow);
}

void Present(const uint32_t* px, int w, int h) {
  if (!px || w <= 0 || h <= 0) return;
  if (gPresentToSurface) {
    PresentToSurface(px, w, h);
    return;
  }
  if (!gRenderer) {
    gShowAll = true;
    return;
  }
  if (!gTexture || w != gTextureW || h != gTextureH) {
    if (gTexture) SDL_DestroyTexture(gTexture);
    gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!gTexture) {
      std::fprintf(stderr, "kit: cannot make the screen texture: %s\n", SDL_GetError());
      gShowAll = true;
      return;
    }
    // The back screen is already composited over black; its alpha is not a window alpha.
    SDL_SetTextureBlendMode(gTexture, SDL_BLENDMODE_NONE);
    gTextureW = w;
    gTextureH = h;
    gShowAll = true;
  }
  const std::vector<SDL_Rect>& rows = RowsToShow(w, h);
  if (rows.empty()) return;
  gShowAll = false;
  for (const SDL_Rect& r : rows) SDL_UpdateTexture(gTexture, &r, px + std::size_t(r.y) * w, w * 4);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(gRenderer, &outW, &outH);
  double sx = double(outW) / w, sy = double(outH) / h;
  double scale = sx < sy ? sx : sy;
  SDL_Rect dst;
  dst.w = int(std::lround(w * scale));
  dst.h = int(std::lround(h * scale));
  dst.x = (outW - dst.w) / 2;
  dst.y = (outH - dst.h) / 2;
  SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
  SDL_RenderClear(gRenderer);
  SDL_RenderCopy(gRenderer, gTexture, nullptr, &dst);
  SDL_RenderPresent(gRenderer);
}

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: gClosed = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: gClosed = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: gShowAll = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: gActive = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          gActive = false;
          kit::KeyboardReleaseAll();
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) kit::KeyboardOnKey(e.key.keysym.scancode, e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        int x, y;
        kit::WindowToLogical(e.motion.x, e.motion.y, &x, &y);
        kit::PointerOnMouseMotion(x, y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) {
        int x, y;
        kit::WindowToLogical(e.button.x, e.button.y, &x, &y);
        kit::PointerOnMouseMotion(x, y);
        kit::PointerOnMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int x, y;
      kit::FractionToLogical(e.tfinger.x, e.tfinger.y, &x, &y);
      int phase = e.type == SDL_FINGERDOWN ? KIT_TOUCH_DOWN : (e.type == SDL_FINGERUP ? KIT_TOUCH_UP : KIT_TOUCH_MOVE);
      kit::PointerOnFinger(e.tfinger.touchId, e.tfinger.fingerId, x, y, phase);
      break;
    }
    case SDL_JOYDEVICEADDED: kit::PadsOnDeviceAdded(e.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED: kit::PadsOnDeviceRemoved(e.jdevice.which); break;
    case SDL_SYSWMEVENT: kit::NoteX11Event(e.syswm.msg); break;
    default: break;
  }
}

}  // namespace

namespace kit {

bool VideoUp() { return gVideoUp; }

bool GpuDevicePresent() {
  // Mesa told to draw in software has no GPU to offer either.
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (software && *software && std::strcmp(software, "0") != 0) return false;
  bool found = false;
  if (DIR* dri = opendir("/dev/dri")) {
    while (const dirent* entry = readdir(dri)) {
      if (std::strncmp(entry->d_name, "renderD", 7) != 0) continue;
      const std::string node = std::string("/dev/dri/") + entry->d_name;
      if (access(node.c_str(), R_OK | W_OK) == 0) {
        found = true;
        break;
      }
    }
    closedir(dri);
  }
  return found || access("/dev/nvidia0", R_OK | W_OK) == 0;
}

void WindowToLogical(double wx, double wy, int* lx, int* ly) {
  int ww = gScreenW, wh = gScreenH;
  if (gWindow) SDL_GetWindowSize(gWindow, &ww, &wh);
  double scale, offX, offY;
  FitRect(ww, wh, &scale, &offX, &offY);
  *lx = int(std::floor((wx - offX) / scale));
  *ly = int(std::floor((wy - offY) / scale));
}

void FractionToLogical(double fx, double fy, int* lx, int* ly) {
  int ww = gScreenW, wh = gScreenH;
  if (gWindow) SDL_GetWindowSize(gWindow, &ww, &wh);
  WindowToLogical(fx * ww, fy * wh, lx, ly);
}

void CloseWindow();

bool OpenWindow() {
  if (gWindow) return true;
  // The window manager's class name must be in place before the video system
  // starts: SDL reads it once, when it connects to the display. The desktop
  // size may have been asked for before the name was known, so the video
  // system (no window exists yet) is started again with the name in place.
  if (!gClassName.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", gClassName.c_str(), 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", gClassName.c_str(), 1);
    if (gVideoUp) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      gVideoUp = false;
    }
  }
  if (!EnsureVideo()) {
    std::fprintf(stderr,
                 "gorumtalvi: cannot open the game window: no display is available (%s).\n"
                 "Run it from a desktop session (DISPLAY or WAYLAND_DISPLAY set).\n",
                 SDL_GetError());
    return false;
  }
  Uint32 flags = SDL_WINDOW_HIDDEN;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w, h;
  if (!gWindowed) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    GetDesktopSize(&w, &h);
  } else if (Borderless()) {
    SDL_Rect b;
    DisplayBounds(&b);
    flags |= SDL_WINDOW_BORDERLESS;
    w = gWindowW > 0 ? gWindowW : b.w;
    h = gWindowH > 0 ? gWindowH : b.h;
    x = b.x + (gHavePosition ? gPosX : 0);
    y = b.y + (gHavePosition ? gPosY : 0);
  } else {
    FramedSize(&w, &h);
    if (gResizable) flags |= SDL_WINDOW_RESIZABLE;
    if (gHavePosition) { x = gPosX; y = gPosY; }
  }
  if (gTopmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  gWindow = SDL_CreateWindow(gTitle.c_str(), x, y, w, h, flags);
  if (!gWindow) {
    std::fprintf(stderr, "gorumtalvi: cannot open the game window: %s\n", SDL_GetError());
    StopVideo();
    return false;
  }
  // No vertical sync: the game paces itself at 16 ms per tick, and waiting for
  // a 60 Hz display on top of that would turn every tick into a late one.
  // Without a GPU device no GL driver is started at all: that would load a
  // software rasteriser (tens of megabytes, a good part of a second) only to
  // learn that the window surface is the faster path.
  const PresentChoice choice = ChoosePresentPath();
  if (choice != PresentChoice::kSurface) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_ACCELERATED);
  if (gRenderer && choice == PresentChoice::kRendererIfGpu && !RendererHasGpu(gRenderer)) {
    SDL_DestroyRenderer(gRenderer);
    gRenderer = nullptr;
  }
  if (!gRenderer) {
    // The window's own surface is faster than any renderer without a GPU.
    // Unasked, SDL backs the window surface with a GL texture, which without a
    // GPU costs as much as the renderer; the plain surface is a copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    gPresentToSurface = SDL_GetWindowSurface(gWindow) != nullptr;
    if (!gPresentToSurface) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!gRenderer && !gPresentToSurface) {
    std::fprintf(stderr, "gorumtalvi: cannot draw into the game window: %s\n", SDL_GetError());
    SDL_DestroyWindow(gWindow);
    ForgetX11Window();
    gWindow = nullptr;
    StopVideo();
    return false;
  }
  // Watched from here on: a GL renderer may have put a new X window in place of the first.
  kit::WatchX11Window(gWindow);
  SetBuiltInIcon();
  // No on-screen keyboard or input-method window: the game reads keys, not text.
  SDL_StopTextInput();
  SDL_ShowWindow(gWindow);
  // A busy desktop may take a moment to map the window; one that never shows
  // is a failed start, not a game running out of sight.
  for (int waited = 0; !(SDL_GetWindowFlags(gWindow) & SDL_WINDOW_SHOWN) && waited < 3000; waited += 10) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  if (!(SDL_GetWindowFlags(gWindow) & SDL_WINDOW_SHOWN)) {
    std::fprintf(stderr, "gorumtalvi: cannot open the game window: the desktop did not show it\n");
    CloseWindow();
    return false;
  }
  gClosed = false;
  gActive = true;
  gShowAll = true;
  gShownSurface = nullptr;
  return true;
}

void CloseWindow() {
  TakeBackScreenOffSurface();
  if (X11WindowLost() && gWindow) {
    // The window is gone from the display, and SDL would wait for ever for it
    // to hide before destroying it. The process ends right after this (at
    // once, or at the end of the closing the game was in), and the window's
    // and the display's records go with it; only the watcher is stopped, so
    // that no thread of the kit runs on into the process's exit.
    ForgetX11Window();
    gTexture = nullptr;
    gRenderer = nullptr;
    gWindow = nullptr;
    gPresentToSurface = false;
    gTextureW = gTextureH = 0;
    gVideoUp = false;
    return;
  }
  if (gTexture) SDL_DestroyTexture(gTexture);
  if (gRenderer) SDL_DestroyRenderer(gRenderer);
  gPresentToSurface = false;
  if (gWindow) SDL_DestroyWindow(gWindow);
  ForgetX11Window();
  gTexture = nullptr;
  gRenderer = nullptr;
  gWindow = nullptr;
  gTextureW = gTextureH = 0;
  StopVideo();
}

void PresentBackScreen() {
  if (Headless() || X11WindowLost()) return;
  int w = 0, h = 0;
  const uint32_t* px = FlushBackScreenChanges(&w, &h, gChangedRows);
  Present(px, w, h);
}

namespace {

// A window destroyed from outside (not closed by its close button, which the
// game answers itself) cannot be drawn into or shown again. The game is ended
// here, at the next pass of the event pump, wherever it is, loading or
// playing: the kit's threads are stopped and its devices closed first, as at a
// normal end, and nothing is saved, as when the window is closed. The window's
// watcher (kit/window_x11.cpp) still runs meanwhile, and ends the process
// itself should this take too long; so the process ends here without running
// the program's exit handlers, which would wait for that thread.
[[noreturn]] void EndForLostWindow() {
  ReportX11WindowLost();
  DxLib_End();
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

bool PumpEvents() {
  if (!gVideoUp) return !gClosed;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (X11WindowLost()) EndForLostWindow();
  // Unless the game keeps running in the background, it rests here while another window has the focus.
  while (!gAlwaysRun && !gActive && !gClosed) {
    if (SDL_WaitEventTimeout(&e, 100)) HandleEvent(e);
    if (X11WindowLost()) EndForLostWindow();
  }
  return !gClosed;
}

}  // namespace kit

int SetGraphMode(int w, int h, int /*colorBitDepth*/, int /*refreshRate*/) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return -1;
  gScreenW = w;
  gScreenH = h;
  if (DxLib_IsInit()) kit::SetBackScreenSize(w, h);
  if (gWindow && gWindowed && !Borderless()) ApplyWindowMode();
  return 0;
}

int GetScreenSize(int* w, int* h) {
  if (w) *w = gScreenW;
  if (h) *h = gScreenH;
  return 0;
}

int ChangeWindowMode(int windowed) {
  gWindowed = windowed != 0;
  ApplyWindowMode();
  return 0;
}

int SetWindowStyleMode(int style) {
  gStyle = style;
  gTopmost = style == 2;
  // A new style starts from its own place (the monitor's corner, or centred);
  // a SetWindowPosition after this moves it.
  gHavePosition = false;
  ApplyWindowMode();
  return 0;
}

int SetWindowSize(int w, int h) {
  if (w <= 0 || h <= 0) return -1;
  gWindowW = w;
  gWindowH = h;
  ApplyWindowMode();
  return 0;
}

int SetWindowPosition(int x, int y) {
  gHavePosition = true;
  gPosX = x;
  gPosY = y;
  ApplyWindowMode();
  return 0;
}

int SetWindowZOrder(int zType, int /*windowActivateFlag*/) {
  gTopmost = zType == DX_WIN_ZTYPE_TOPMOST;
  if (gWindow) SDL_SetWindowAlwaysOnTop(gWindow, gTopmost ? SDL_TRUE : SDL_FALSE);
  return 0;
}

int SetWindowSizeChangeEnableFlag(int enable, int /*fitScreen*/) {
  gResizable = enable != 0;
  if (gWindow && gWindowed && !Borderless()) SDL_SetWindowResizable(gWindow, gResizable ? SDL_TRUE : SDL_FALSE);
  return 0;
}

int SetMainWindowText(const char* titleUtf8) {
  gTitle = titleUtf8 ? titleUtf8 : "";
  if (gWindow) SDL_SetWindowTitle(gWindow, gTitle.c_str());
  return 0;
}

int SetMainWindowClassName(const char* classNameUtf8) {
  gClassName = classNameUtf8 ? classNameUtf8 : "";
  return 0;
}

int SetWindowIconID(int /*id*/) {
  // The game has one icon; it is built in and set when the window opens.
  return 0;
}

int SetAlwaysRunFlag(int flag) {
  gAlwaysRun = flag != 0;
  return 0;
}

int SetUseDirectInputFlag(int /*flag*/) { return 0; }

int SetFullScreenResolutionMode(int /*mode*/) { return 0; }

void KitSetHeadlessDesktopSize(int w, int h) {
  if (w > 0 && h > 0) {
    gHeadlessDesktopW = w;
    gHeadlessDesktopH = h;
  }
}

int GetDesktopSize(int* w, int* h) {
  int dw = gHeadlessDesktopW, dh = gHeadlessDesktopH;
  int result = 0;
  if (!kit::Headless()) {
    SDL_DisplayMode mode;
    if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      dw = mode.w;
      dh = mode.h;
    } else {
      result = -1;  // no display: a common monitor size stands in until DxLib_Init says why
    }
  }
  if (w) *w = dw;
  if (h) *h = dh;
  return result;
}

int GetClientSize(int* w, int* h) {
  int cw = gScreenW, ch = gScreenH;
  if (gWindow) SDL_GetWindowSize(gWindow, &cw, &ch);
  if (w) *w = cw;
  if (h) *h = ch;
  return 0;
}

int GetWindowActiveFlag() { return (kit::Headless() || gActive) ? TRUE : FALSE; }

int ProcessMessage() {
  // The game calls this once a pass, at its end: loads started in the pass
  // may show their outcome from now on.
  kit::EndLoadPass();
  if (!DxLib_IsInit()) return -1;
  if (kit::Headless()) return 0;
  return kit::PumpEvents() ? 0 : -1;
}

namespace {
long long gScreenFlips = 0;
}  // namespace

long long KitScreenFlipCount() { return gScreenFlips; }

namespace kit {

bool PresentsToSurface() { return gPresentToSurface; }

void AllowBackScreenInSurface(bool allowed) {
  gBackInSurfaceAllowed = allowed;
  if (!allowed) TakeBackScreenOffSurface();
}

bool BackScreenInSurface() {
  return gBackInSurface && BackScreenLivesAt(static_cast<const uint32_t*>(gBackInSurface->pixels));
}

SDL_Window* GameWindow() { return gWindow; }

bool ReadWindowSurfacePixel(int x, int y, uint32_t* rgb) {
  // The surface the back screen is drawn into is read as it stands: asking SDL
  // for the window's surface could free it.
  SDL_Surface* out = nullptr;
  if (gWindow && gPresentToSurface) out = gBackInSurface ? gBackInSurface : SDL_GetWindowSurface(gWindow);
  if (!out || x < 0 || y < 0 || x >= out->w || y >= out->h) return false;
  if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
  const auto* row = static_cast<const uint8_t*>(out->pixels) + std::size_t(y) * out->pitch;
  uint32_t raw = 0;
  std::memcpy(&raw, row + std::size_t(x) * out->format->BytesPerPixel, out->format->BytesPerPixel);
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(raw, out->format, &r, &g, &b);
  *rgb = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
  return true;
}

}  // namespace kit

int ScreenFlip() {
  if (!DxLib_IsInit()) return -1;
  gScreenFlips += 1;
  if (kit::Headless()) {
    // Headless runs still finish the frame, so its pixels can be read or saved.
    int w = 0, h = 0;
    kit::FlushBackScreen(&w, &h);
    return 0;
  }
  kit::PresentBackScreen();
  return 0;
}
