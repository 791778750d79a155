// The draw target, the draw state and the pending command list.
//
// Draw calls do not touch pixels: they record commands for the current
// target. The list is executed band-parallel when the target is flushed: at
// ScreenFlip (FlushBackScreen), when the draw target changes, and before any
// pixel is read or rewritten (filters, blends, PNG saves, pixel reads). Only
// the current target ever has pending commands, so an image is never read
// while another list still means to draw into it.
#include <algorithm>
#include <cstdio>

#include "kit/graph.h"
#include "kit/graph_internal.h"
#include "kit/internal.h"
#include "kit/text.h"

namespace kit {
namespace gfx {
namespace {

constexpr size_t kMaxPendingCommands = 1 << 15;  // a longer list is flushed early to bound memory
constexpr int kDefaultBackW = 640, kDefaultBackH = 480;

struct DrawState {
  int blendMode = DX_BLENDMODE_NOBLEND;
  int blendParam = 255;
  int drawMode = DX_DRAWMODE_NEAREST;
  int bright[3] = {255, 255, 255};
  Paint imagePaint, shapePaint;

  int screen = DX_SCREEN_BACK;  // the current target's handle
  Target target;
  ClipRect clip;
  CommandList list;

  StoreRef back;
  int backW = kDefaultBackW, backH = kDefaultBackH;
};
DrawState g;
KitDrawRecorder gDrawRecorder = nullptr;
void* gDrawRecorderUser = nullptr;

void RebuildPaint() {
  Paint p;
  int param = std::clamp(g.blendParam, 0, 255);
  switch (g.blendMode) {
    case DX_BLENDMODE_NOBLEND: p.blend = Blend::Copy; param = 255; break;
    case DX_BLENDMODE_ADD:
    case DX_BLENDMODE_PMA_ADD: p.blend = Blend::Add; break;
    case DX_BLENDMODE_SUB:
    case DX_BLENDMODE_PMA_SUB: p.blend = Blend::Sub; break;
    default: p.blend = Blend::Over; break;
  }
  // Memory order is B, G, R, A.
  p.factor[0] = uint8_t(Mul255(uint32_t(g.bright[2]), uint32_t(param)));
  p.factor[1] = uint8_t(Mul255(uint32_t(g.bright[1]), uint32_t(param)));
  p.factor[2] = uint8_t(Mul255(uint32_t(g.bright[0]), uint32_t(param)));
  p.factor[3] = uint8_t(param);
  p.identity = p.factor[0] == 255 && p.factor[1] == 255 && p.factor[2] == 255 && p.factor[3] == 255;
  p.bilinear = g.drawMode == DX_DRAWMODE_BILINEAR;
  g.imagePaint = p;
  p.bilinear = false;
  g.shapePaint = p;
}

void EnsureBack() {
  if (g.back) return;
  g.back = NewStore(g.backW, g.backH, 0xFF000000u);
  if (g.screen == DX_SCREEN_BACK) {
    g.target.view.store = g.back;
    g.target.view.x = g.target.view.y = 0;
    g.target.view.w = g.backW;
    g.target.view.h = g.backH;
    g.clip = ClipRect{0, 0, g.backW, g.backH};
  }
  RebuildPaint();
}

struct FlushJob {
  const Target* target;
  const CommandList* list;
  int rows, bandH;
};

void RunFlushBand(int band, void* ctx) {
  const FlushJob& job = *static_cast<const FlushJob*>(ctx);
  int y0 = band * job.bandH;
  int y1 = std::min(job.rows, y0 + job.bandH);
  if (y0 < y1) ExecuteBand(*job.target, *job.list, y0, y1);
}

}  // namespace

void Record(Command&& cmd) {
  g.list.cmds.push_back(std::move(cmd));
  if (g.list.cmds.size() >= kMaxPendingCommands) FlushCurrent();
}

std::vector<Edge>& RecordEdges() {
  EnsureBack();
  return g.list.edges;
}

const ClipRect& CurrentClip() {
  EnsureBack();
  return g.clip;
}

const Paint& CurrentPaint(bool forImage) {
  EnsureBack();
  return forImage ? g.imagePaint : g.shapePaint;
}

bool TargetUsesStore(const PixelStore* store) { return g.target.view.store.get() == store; }

// The part of the target one band should cover, about what a core keeps in its own cache.
constexpr size_t kBandCacheBytes = 256 * 1024;

void FlushCurrent() {
  if (g.list.cmds.empty()) return;
  const View& v = g.target.view;
  FlushJob job{&g.target, &g.list, v.h, v.h};
  int threads = BandThreads();
  // Small targets (text images, dimmer pixels) are drawn in one go.
  if (size_t(v.w) * size_t(v.h) >= 64 * 1024) {
    // Bands small enough that their rows stay in the cache while every command
    // draws into them (this pays even on one thread), and several per thread to
    // even out the load when the drawing gathers in one part.
    const int cacheRows = std::max(16, int(kBandCacheBytes / (size_t(v.w) * 4)));
    job.bandH = std::min(cacheRows, std::max(16, (v.h + threads * 4 - 1) / (threads * 4)));
    RunBands((v.h + job.bandH - 1) / job.bandH, RunFlushBand, &job);
  } else {
    RunFlushBand(0, &job);
  }
  g.list.cmds.clear();
  g.list.edges.clear();
  StoreChanged(*v.store);
}

void ShutdownTargets() {
  g.list.cmds.clear();
  g.list.edges.clear();
  g = DrawState{};
}

}  // namespace gfx

using namespace gfx;

// ---- Kit-internal entry points -----------------------------------------------------
void SetBackScreenSize(int w, int h) {
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    std::fprintf(stderr, "kit: screen size %dx%d out of range\n", w, h);
    return;
  }
  FlushCurrent();
  g.backW = w;
  g.backH = h;
  g.back.reset();
  EnsureBack();
  if (g.screen == DX_SCREEN_BACK) {
    g.target.view.store = g.back;
    g.target.view.w = w;
    g.target.view.h = h;
    g.clip = ClipRect{0, 0, w, h};
  }
}

const uint32_t* FlushBackScreen(int* w, int* h) {
  EnsureBack();
  if (g.screen == DX_SCREEN_BACK) FlushCurrent();
  if (w) *w = g.backW;
  if (h) *h = g.backH;
  return g.back->px.data();
}

void ShutdownGraph() {
  ShutdownTargets();
  ShutdownBands();
  ShutdownImages();
}

}  // namespace kit

using namespace kit;
using namespace kit::gfx;

// ---- Draw target ------------------------------------------------------------------------
int SetDrawScreen(int screen) {
  EnsureBack();
  if (screen == DX_SCREEN_FRONT) screen = DX_SCREEN_BACK;
  View v;
  if (screen == DX_SCREEN_BACK) {
    v.store = g.back;
    v.w = g.backW;
    v.h = g.backH;
  } else if (!ImageView(screen, v)) {
    return -1;
  }
  FlushCurrent();
  g.screen = screen;
  g.target.view = std::move(v);
  g.clip = ClipRect{0, 0, g.target.view.w, g.target.view.h};
  return 0;
}

int GetDrawScreen() { return g.screen; }

int ClearDrawScreen() {
  EnsureBack();
  // Whatever is pending is about to be covered: drop it rather than draw it.
  g.list.cmds.clear();
  g.list.edges.clear();
  Command c;
  c.kind = CmdKind::Fill;
  c.paint.blend = Blend::Copy;
  c.color = g.screen == DX_SCREEN_BACK || ImageIsOpaqueScreen(g.screen) ? 0xFF000000u : 0u;
  c.box = ClipRect{0, 0, g.target.view.w, g.target.view.h};
  Record(std::move(c));
  return 0;
}

int SetDrawArea(int x1, int y1, int x2, int y2) {
  EnsureBack();
  const View& v = g.target.view;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  g.clip.x0 = std::clamp(x1, 0, v.w);
  g.clip.y0 = std::clamp(y1, 0, v.h);
  g.clip.x1 = std::clamp(x2, 0, v.w);
  g.clip.y1 = std::clamp(y2, 0, v.h);
  return 0;
}

// ---- Draw state ---------------------------------------------------------------------
int SetDrawBlendMode(int mode, int param) {
  switch (mode) {
    case DX_BLENDMODE_NOBLEND:
    case DX_BLENDMODE_ALPHA:
    case DX_BLENDMODE_ADD:
    case DX_BLENDMODE_SUB:
    case DX_BLENDMODE_PMA_ALPHA:
    case DX_BLENDMODE_PMA_ADD:
    case DX_BLENDMODE_PMA_SUB: break;
    default: return -1;
  }
  g.blendMode = mode;
  g.blendParam = std::clamp(param, 0, 255);
  RebuildPaint();
  if (gDrawRecorder != nullptr) {
    KitDrawEvent event;
    event.blendMode = g.blendMode;
    event.blendParam = g.blendParam;
    gDrawRecorder(event, gDrawRecorderUser);
  }
  return 0;
}

void KitSetDrawRecorder(KitDrawRecorder recorder, void* user) {
  gDrawRecorder = recorder;
  gDrawRecorderUser = user;
}

namespace kit::gfx {
void RecordRotatedDraw(int graph, double x, double y, double cx, double cy, double sx, double sy, double angle,
                       int reverseX) {
  if (gDrawRecorder == nullptr) return;
  KitDrawEvent event;
  event.kind = KIT_DRAW_EVENT_IMAGE;
  event.graph = graph;
  event.x = x;
  event.y = y;
  event.cx = cx;
  event.cy = cy;
  event.scaleX = sx;
  event.scaleY = sy;
  event.angle = angle;
  event.reverseX = reverseX;
  event.blendMode = g.blendMode;
  event.blendParam = g.blendParam;
  gDrawRecorder(event, gDrawRecorderUser);
}
}  // namespace kit::gfx

int GetDrawBlendMode(int* mode, int* param) {
  if (mode) *mode = g.blendMode;
  if (param) *param = g.blendParam;
  return 0;
}

int SetDrawMode(int mode) {
  if (mode != DX_DRAWMODE_NEAREST && mode != DX_DRAWMODE_BILINEAR) return -1;
  g.drawMode = mode;
  RebuildPaint();
  return 0;
}

int GetDrawMode() { return g.drawMode; }

int SetDrawBright(int r, int g_, int b) {
  g.bright[0] = std::clamp(r, 0, 255);
  g.bright[1] = std::clamp(g_, 0, 255);
  g.bright[2] = std::clamp(b, 0, 255);
  RebuildPaint();
  return 0;
}

int GetDrawBright(int* r, int* g_, int* b) {
  if (r) *r = g.bright[0];
  if (g_) *g_ = g.bright[1];
  if (b) *b = g.bright[2];
  return 0;
}

int SetUsePremulAlphaConvertLoad(int) { return 0; }

KitColor GetColor(int r, int g_, int b) {
  return KitColor(std::clamp(r, 0, 255)) << 16 | KitColor(std::clamp(g_, 0, 255)) << 8 | KitColor(std::clamp(b, 0, 255));
}

// ---- Saving the target -------------------------------------------------------------------
int SaveDrawScreenToPNG(int x1, int y1, int x2, int y2, const char* pathUtf8, int compressionLevel) {
  if (!pathUtf8) return -1;
  EnsureBack();
  FlushCurrent();
  std::string path = pathUtf8;
  std::replace(path.begin(), path.end(), '\\', '/');
  return SaveViewPng(g.target.view, x1, y1, x2, y2, path, compressionLevel) ? 0 : -1;
}

int SaveDrawScreenToPNG(int x1, int y1, int x2, int y2, const char16_t* path, int compressionLevel) {
  if (!path) return -1;
  return SaveDrawScreenToPNG(x1, y1, x2, y2, KitUtf16To8(path).c_str(), compressionLevel);
}

int SaveDrawScreenToPNGNoReplace(int x1, int y1, int x2, int y2, const char* pathUtf8, int opaque, char* reason,
                                 int reasonSize) {
  std::string why = "no path";
  int result = -1;
  if (pathUtf8 && *pathUtf8) {
    EnsureBack();
    FlushCurrent();
    std::string path = pathUtf8;
    std::replace(path.begin(), path.end(), '\\', '/');
    result = SaveViewPngNoReplace(g.target.view, x1, y1, x2, y2, path, opaque != 0, &why);
  }
  if (result < 0 && reason && reasonSize > 0) std::snprintf(reason, size_t(reasonSize), "%s", why.c_str());
  return result;
}

int KitSetRenderThreads(int n) {
  if (n < 1 || n > 8) return -1;
  FlushCurrent();
  SetBandThreads(n);
  return 0;
}

int KitGetRenderThreads() { return BandThreads(); }

int KitSetRenderSimd(int level) {
  FlushCurrent();
  return UseRowKernels(level) ? 0 : -1;
}

int KitGetRenderSimd() { return RowKernelsLevel(); }
