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
#include <cstring>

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

  // The last list that drew a whole new picture into the back screen, kept to
  // tell which rows the next one changes. Its commands hold no pictures: the
  // stamps of their sources at the time stand in for the contents.
  bool lastValid = false;
  uint64_t lastBackStamp = 0;  // the back screen's stamp right after that list
  CommandList last;
  std::vector<uint64_t> lastStamps;
  std::vector<uint8_t> redraw;  // per row of the back screen: the list at hand must draw it
  // Rows of the back screen changed since they were last shown, and the stamp
  // they account for (anything else that wrote the back screen changed it all).
  std::vector<uint8_t> unshown;
  uint64_t unshownStamp = 0;

  // A frame often clears the back screen, draws a few small pictures elsewhere,
  // then comes back: the clear waits (undrawn, nothing can read the back screen
  // meanwhile) and heads the back screen's next list, so the pixels the frame
  // covers anyway are not written twice. hasHeldClear says heldClear is one.
  bool hasHeldClear = false;
  Command heldClear;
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

bool gRedrawOnlyChanges = true;

struct RowBand { int y0, y1; };

struct FlushJob {
  const Target* target;
  const CommandList* list;
  const RowBand* bands;
};

void RunFlushBand(int band, void* ctx) {
  const FlushJob& job = *static_cast<const FlushJob*>(ctx);
  ExecuteBand(*job.target, *job.list, job.bands[band].y0, job.bands[band].y1);
}

// A list whose first command replaces every pixel of the target draws a picture
// that does not depend on what the target held before.
bool CoversTarget(const CommandList& list, const View& v) {
  if (list.cmds.empty()) return false;
  const Command& c = list.cmds.front();
  return (c.kind == CmdKind::Fill || c.kind == CmdKind::Blit) && c.paint.blend == Blend::Copy && c.box.x0 == 0 &&
         c.box.y0 == 0 && c.box.x1 == v.w && c.box.y1 == v.h;
}

bool ReadsStore(const CommandList& list, const PixelStore* store) {
  for (const Command& c : list.cmds)
    if (c.src.get() == store) return true;
  return false;
}

// Whether two commands put the same pixels in the same places, given what the
// source held then (stamp a) and now (b's own stamp). Bitwise comparison of the
// coordinates: equal bits give equal results, whatever the values.
bool SameCommand(const Command& a, uint64_t aStamp, const std::vector<Edge>& aEdges, const Command& b,
                 const std::vector<Edge>& bEdges) {
  const uint64_t bStamp = b.src ? b.src->stamp : 0;
  if (a.kind != b.kind || aStamp != bStamp || a.color != b.color || a.antialias != b.antialias) return false;
  const Paint &p = a.paint, &q = b.paint;
  if (p.blend != q.blend || p.bilinear != q.bilinear || p.identity != q.identity ||
      std::memcmp(p.factor, q.factor, sizeof p.factor) != 0)
    return false;
  if (a.box.x0 != b.box.x0 || a.box.y0 != b.box.y0 || a.box.x1 != b.box.x1 || a.box.y1 != b.box.y1) return false;
  if (a.srcX != b.srcX || a.srcY != b.srcY || a.srcW != b.srcW || a.srcH != b.srcH || a.blitDx != b.blitDx ||
      a.blitDy != b.blitDy || a.polyN != b.polyN || a.edgeCount != b.edgeCount)
    return false;
  if (std::memcmp(a.m, b.m, sizeof a.m) != 0 || std::memcmp(a.poly, b.poly, sizeof a.poly) != 0) return false;
  if (a.edgeCount == 0) return true;
  return std::memcmp(aEdges.data() + a.edgeFirst, bEdges.data() + b.edgeFirst, sizeof(Edge) * a.edgeCount) == 0;
}

void MarkRows(std::vector<uint8_t>& rows, const ClipRect& box) {
  if (box.x1 <= box.x0) return;
  const int y0 = std::max(box.y0, 0), y1 = std::min(box.y1, int(rows.size()));
  if (y0 < y1) std::fill(rows.begin() + y0, rows.begin() + y1, uint8_t(1));
}

// Marks in g.redraw the rows where the list at hand may give other pixels than
// the last one, which the back screen still shows. A pixel that no differing
// command touches meets the same commands on the same sources in both lists.
//
// Why rows and not smaller pieces: on the title every building turns a little
// each frame, so every row changes, though 61% of the 8 x 8 tiles keep their
// pixels. Kept tiles were tried, each known by a signature of what every command
// puts there (a picture counted by its colour where all its samples in the tile
// are one colour). Only 18% of the tiles could be shown unchanged that way: the
// walls and the sky are gentle gradients, whose samples change weight as the
// town turns, so only sampling them tells. The frames stayed exact, but drawing
// round the kept tiles cut rows into short runs and took longer (6.1 against
// 4.1 ms a title frame on two threads), before the signatures' own 4 ms.
void FindChangedRows(const CommandList& now) {
  const CommandList& was = g.last;
  const size_t n = now.cmds.size(), m = was.cmds.size();
  auto same = [&](size_t i, size_t j) { return SameCommand(was.cmds[j], g.lastStamps[j], was.edges, now.cmds[i], now.edges); };
  if (n == m) {
    for (size_t i = 0; i < n; ++i) {
      if (same(i, i)) continue;
      MarkRows(g.redraw, was.cmds[i].box);
      MarkRows(g.redraw, now.cmds[i].box);
    }
    return;
  }
  // Commands came or went: what lies between the common start and the common end changed.
  size_t head = 0;
  while (head < n && head < m && same(head, head)) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
  for (size_t j = head; j < m - tail; ++j) MarkRows(g.redraw, was.cmds[j].box);
  for (size_t i = head; i < n - tail; ++i) MarkRows(g.redraw, now.cmds[i].box);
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

// Adds the bands that draw rows [y0, y1) of the current target.
void DrawRows(std::vector<RowBand>& bands, int y0, int y1) {
  const View& v = g.target.view;
  // Small targets (text images, dimmer pixels) are drawn in one go.
  if (size_t(v.w) * size_t(v.h) < 64 * 1024) {
    bands.push_back(RowBand{y0, y1});
  } else {
    // Bands small enough that their rows stay in the cache while every command
    // draws into them (this pays even on one thread), and several per thread to
    // even out the load when the drawing gathers in one part.
    const int threads = BandThreads();
    const int cacheRows = std::max(16, int(kBandCacheBytes / (size_t(v.w) * 4)));
    const int bandH = std::min(cacheRows, std::max(16, (v.h + threads * 4 - 1) / (threads * 4)));
    for (int y = y0; y < y1; y += bandH) bands.push_back(RowBand{y, std::min(y1, y + bandH)});
  }
}

void FlushCurrent() {
  if (g.list.cmds.empty()) return;
  const View& v = g.target.view;
  static std::vector<RowBand> bands;
  bands.clear();
  const bool onBack = v.store == g.back && v.x == 0 && v.y == 0 && v.w == g.backW && v.h == g.backH;
  const bool whole = onBack && CoversTarget(g.list, v) && !ReadsStore(g.list, v.store.get());
  if (onBack) {
    if (g.unshown.size() != size_t(v.h)) g.unshown.assign(size_t(v.h), 1);
    if (g.back->stamp != g.unshownStamp) std::fill(g.unshown.begin(), g.unshown.end(), uint8_t(1));
  }
  if (whole && gRedrawOnlyChanges && g.lastValid && g.back->stamp == g.lastBackStamp) {
    // The back screen still shows the last whole picture: only rows where the
    // two lists differ are drawn again.
    g.redraw.assign(size_t(v.h), 0);
    FindChangedRows(g.list);
    for (int y = 0; y < v.h;) {
      if (!g.redraw[size_t(y)]) { ++y; continue; }
      int e = y;
      while (e < v.h && g.redraw[size_t(e)]) ++e;
      DrawRows(bands, y, e);
      y = e;
    }
  } else {
    DrawRows(bands, 0, v.h);
    if (onBack) g.redraw.assign(size_t(v.h), 1);
  }
  FlushJob job{&g.target, &g.list, bands.data()};
  if (bands.size() == 1) RunFlushBand(0, &job);
  else RunBands(int(bands.size()), RunFlushBand, &job);
  if (!bands.empty()) StoreChanged(*v.store);
  if (onBack) {
    for (size_t y = 0; y < g.unshown.size(); ++y) g.unshown[y] |= g.redraw[y];
    g.unshownStamp = g.back->stamp;
    g.lastValid = whole;
    g.lastBackStamp = g.back->stamp;
    if (whole) {
      // Kept for the next comparison, without holding on to the pictures.
      std::swap(g.last, g.list);
      g.lastStamps.resize(g.last.cmds.size());
      for (size_t i = 0; i < g.last.cmds.size(); ++i) {
        g.lastStamps[i] = g.last.cmds[i].src ? g.last.cmds[i].src->stamp : 0;
        g.last.cmds[i].src.reset();
      }
    }
  }
  g.list.cmds.clear();
  g.list.edges.clear();
}

// Draws the held clear into the back screen now, whatever the current target.
void DrawHeldClear() {
  if (!g.hasHeldClear) return;
  g.hasHeldClear = false;
  Target target = std::move(g.target);
  CommandList list = std::move(g.list);
  g.target = Target{};
  g.target.view.store = g.back;
  g.target.view.w = g.backW;
  g.target.view.h = g.backH;
  g.list = CommandList{};
  g.list.cmds.push_back(std::move(g.heldClear));
  FlushCurrent();
  g.target = std::move(target);
  g.list = std::move(list);
}

void ShutdownTargets() {
  // Whatever still holds the back screen after this reads it from its own memory.
  if (g.back) g.back->px.MoveHome();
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
  g.hasHeldClear = false;  // it was for the back screen about to go
  // Anything still holding the old back screen reads it from its own memory,
  // which no window takes back.
  if (g.back) g.back->px.MoveHome();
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
  else DrawHeldClear();
  if (w) *w = g.backW;
  if (h) *h = g.backH;
  return g.back->px.data();
}

const uint32_t* FlushBackScreenChanges(int* w, int* h, std::vector<uint8_t>& rows) {
  const uint32_t* px = FlushBackScreen(w, h);
  if (g.unshown.size() != size_t(g.backH) || g.back->stamp != g.unshownStamp) g.unshown.assign(size_t(g.backH), 1);
  rows.swap(g.unshown);
  g.unshown.assign(size_t(g.backH), 0);
  g.unshownStamp = g.back->stamp;
  return px;
}

bool MoveBackScreenInto(uint32_t* memory, int w, int h) {
  if (!memory || !g.back || w != g.backW || h != g.backH) return false;
  g.back->px.MoveInto(memory);
  return true;
}

const uint32_t* MoveBackScreenHome() {
  if (!g.back) return nullptr;
  g.back->px.MoveHome();
  return g.back->px.data();
}

bool BackScreenLivesAt(const uint32_t* memory) { return g.back && g.back->px.At(memory); }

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
  } else if (!WritableImageView(screen, v)) {
    return -1;
  }
  const bool leavingBack = g.screen == DX_SCREEN_BACK && screen != DX_SCREEN_BACK;
  if (leavingBack && g.list.cmds.size() == 1 && CoversTarget(g.list, g.target.view) &&
      g.list.cmds.front().kind == CmdKind::Fill && g.target.view.store == g.back) {
    // Only a clear is pending: it waits for the back screen's next list.
    g.heldClear = std::move(g.list.cmds.front());
    g.hasHeldClear = true;
    g.list.cmds.clear();
    g.list.edges.clear();
  }
  FlushCurrent();
  g.screen = screen;
  g.target.view = std::move(v);
  g.clip = ClipRect{0, 0, g.target.view.w, g.target.view.h};
  if (screen == DX_SCREEN_BACK && g.hasHeldClear) {
    g.hasHeldClear = false;
    g.list.cmds.push_back(std::move(g.heldClear));
  }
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

void KitSetRedrawOnlyChanges(int on) {
  FlushCurrent();
  gRedrawOnlyChanges = on != 0;
}
