// Images, off-screen images and drawing.
//
// Every image and the back screen are premultiplied ARGB32 in memory owned by
// the kit. Draw calls composite on the CPU (pixman and our own SIMD loops),
// banded over worker threads; the window only uploads the finished back
// screen. Window and headless runs produce the same pixels, bit for bit.
//
// Coordinates are logical screen pixels, y down. Angles are radians,
// clockwise on screen. "trans" flags are accepted for call compatibility:
// images always keep their alpha.
#pragma once
#include "kit/kit_types.h"

// Draw targets.
constexpr int DX_SCREEN_BACK = -2;
constexpr int DX_SCREEN_FRONT = -3;

// Blend modes for SetDrawBlendMode. The game draws with the premultiplied ones.
constexpr int DX_BLENDMODE_NOBLEND = 0;    // copy, alpha parameter ignored
constexpr int DX_BLENDMODE_ALPHA = 1;      // straight-alpha source (treated as PMA: images are premultiplied)
constexpr int DX_BLENDMODE_ADD = 2;
constexpr int DX_BLENDMODE_SUB = 3;
constexpr int DX_BLENDMODE_PMA_ALPHA = 17; // dst = src*p + dst*(1 - srcA*p)
constexpr int DX_BLENDMODE_PMA_ADD = 18;   // dst = dst + src*p (rgb), alpha as PMA_ALPHA
constexpr int DX_BLENDMODE_PMA_SUB = 19;   // dst = dst - src*p (rgb), alpha as PMA_ALPHA

// Draw modes for SetDrawMode.
constexpr int DX_DRAWMODE_NEAREST = 0;
constexpr int DX_DRAWMODE_BILINEAR = 1;

// Filters for GraphFilter / GraphFilterBlt.
constexpr int DX_GRAPH_FILTER_HSB = 8;           // (hueType, hue, saturation, bright), straight colours
constexpr int DX_GRAPH_FILTER_PMA_HSB = 108;     // the same on premultiplied colours
constexpr int DX_GRAPH_FILTER_PREMUL_ALPHA = 17; // straight -> premultiplied
constexpr int DX_GRAPH_FILTER_INTERP_ALPHA = 18; // premultiplied -> straight

// GraphBlend types and channel selectors.
constexpr int DX_GRAPH_BLEND_RGBA_SELECT_MIX = 15;
constexpr int DX_GRAPH_BLEND_PMA_RGBA_SELECT_MIX = 115;
constexpr int DX_RGBA_SELECT_SRC_R = 0;
constexpr int DX_RGBA_SELECT_SRC_G = 1;
constexpr int DX_RGBA_SELECT_SRC_B = 2;
constexpr int DX_RGBA_SELECT_SRC_A = 3;
constexpr int DX_RGBA_SELECT_BLEND_R = 4;
constexpr int DX_RGBA_SELECT_BLEND_G = 5;
constexpr int DX_RGBA_SELECT_BLEND_B = 6;
constexpr int DX_RGBA_SELECT_BLEND_A = 7;

// ---- Loading and making images ------------------------------------------------
// PNG, JPEG and BMP. Colours are premultiplied on load (the game always asks
// for that). A missing, truncated or corrupt file gives -1.
// With SetUseASyncLoadFlag(TRUE) the decode runs on a loader thread and the
// handle is returned at once (see CheckHandleASyncLoad in kit/system.h).
int LoadGraph(const char* pathUtf8, int notUse3DFlag = FALSE);
int LoadGraph(const char16_t* path, int notUse3DFlag = FALSE);
// Pictures that LoadGraph loads from now on (until SetPictureLoadFit(0, 0))
// are drawn at most fitted whole into w x h: one larger than that is decoded
// smaller, though never smaller than it is drawn (a JPEG at the fewest eighths
// of its size its decoder can give, other formats shrunk by whole factors), so
// a phone's photo costs a few megabytes rather than a few hundred. The image's
// size is then the decoded one. Pictures of any size up to 120 megapixels and
// 32,768 pixels a side load; beyond 16,384 a side they are always decoded smaller.
int SetPictureLoadFit(int w, int h);
// Cuts a picture into allNum pieces of w x h, left to right, then top to bottom.
// On failure every entry of handles is -1 and the result is -1.
int LoadDivGraph(const char* pathUtf8, int allNum, int xNum, int yNum, int w, int h, int* handles);
int LoadDivGraph(const char16_t* path, int allNum, int xNum, int yNum, int w, int h, int* handles);
// A sub-image sharing the source's pixels; it stays valid after the source is deleted.
int DerivationGraph(int x, int y, int w, int h, int srcGraph);
// An off-screen image that can be a draw target, cleared to transparent black.
int MakeScreen(int w, int h, int useAlphaChannel = FALSE);
// A plain image of w x h, transparent black.
int MakeGraph(int w, int h);
int DeleteGraph(int graph, int logOutFlag = FALSE);
int InitGraph();  // deletes every image
int GetGraphSize(int graph, int* w, int* h);  // works on a pending asynchronous handle (0 x 0 until ready); -1 for a bad handle

// ---- Movies ----------------------------------------------------------------------------
// LoadGraph on a movie file (by extension: avi, mp4, flv, ogv, wmv, mpg, mkv, webm, mov)
// gives a movie handle, decoded through FFmpeg on a worker thread. Every drawing call
// takes it as an image showing the frame due now; its sound track plays through the
// mixer. With SetUseASyncLoadFlag(TRUE) the file is opened in the background
// (CheckHandleASyncLoad); a file FFmpeg cannot open is a failed load. DeleteGraph frees it.
int PlayMovieToGraph(int graphHandle, int playType = 1 /*DX_PLAYTYPE_BACK*/, int sysPlay = FALSE);
int PauseMovieToGraph(int graphHandle, int sysPause = FALSE);
int SeekMovieToGraph(int graphHandle, int timeMs);
int TellMovieToGraph(int graphHandle);        // ms
int GetMovieStateToGraph(int graphHandle);    // 1 playing, 0 stopped or ended, -1 bad handle
int ChangeMovieVolumeToGraph(int volume, int graphHandle);  // 0..255
int GetMovieTotalTimeToGraph(int graphHandle);  // ms from the container, -1 while opening or failed

// ---- Draw target -------------------------------------------------------------------
int SetDrawScreen(int screen);  // DX_SCREEN_BACK or a MakeScreen image
int GetDrawScreen();
int ClearDrawScreen();          // whole target to transparent black (the back screen to opaque black)
int SetDrawArea(int x1, int y1, int x2, int y2);  // clip rectangle of the current target, reset by SetDrawScreen

// ---- Draw state ------------------------------------------------------------------------
int SetDrawBlendMode(int mode, int param);
int GetDrawBlendMode(int* mode, int* param);
int SetDrawMode(int mode);
int GetDrawMode();
int SetDrawBright(int r, int g, int b);  // multiplies drawn colours by r/255 ...; default 255
int GetDrawBright(int* r, int* g, int* b);
int SetUsePremulAlphaConvertLoad(int flag);  // accepted; images are always premultiplied
KitColor GetColor(int r, int g, int b);

// ---- Drawing images --------------------------------------------------------------------
int DrawGraph(int x, int y, int graph, int trans);
int DrawGraphF(float x, float y, int graph, int trans);
int DrawTurnGraph(int x, int y, int graph, int trans);  // mirrored left-right inside its rectangle
int DrawExtendGraph(int x1, int y1, int x2, int y2, int graph, int trans);
int DrawExtendGraphF(float x1, float y1, float x2, float y2, int graph, int trans);
// Centre of the image at (x, y), uniform scale, rotation; reverse flags mirror
// the image inside its own rectangle.
int DrawRotaGraph(int x, int y, double scale, double angle, int graph, int trans, int reverseX = FALSE, int reverseY = FALSE);
int DrawRotaGraphF(float x, float y, double scale, double angle, int graph, int trans, int reverseX = FALSE, int reverseY = FALSE);
// Image point (cx, cy) placed at (x, y); the image is scaled and rotated about it.
// With a reverse flag the anchor is measured on the mirrored image.
int DrawRotaGraph2(int x, int y, int cx, int cy, double scale, double angle, int graph, int trans, int reverseX = FALSE, int reverseY = FALSE);
int DrawRotaGraph2F(float x, float y, float cx, float cy, double scale, double angle, int graph, int trans, int reverseX = FALSE, int reverseY = FALSE);
int DrawRotaGraph3(int x, int y, int cx, int cy, double scaleX, double scaleY, double angle, int graph, int trans, int reverseX = FALSE, int reverseY = FALSE);
int DrawRotaGraph3F(float x, float y, float cx, float cy, double scaleX, double scaleY, double angle, int graph, int trans, int reverseX = FALSE, int reverseY = FALSE);
// The image's corners go to (x1,y1) top-left, (x2,y2) top-right, (x3,y3) bottom-right, (x4,y4) bottom-left.
int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int graph, int trans);
int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int graph, int trans);
// Part of an image (srcX, srcY, w, h) drawn at (x, y).
int DrawRectGraph(int x, int y, int srcX, int srcY, int w, int h, int graph, int trans, int reverseX = FALSE, int reverseY = FALSE);

// ---- Primitives (colour from GetColor; drawn in the current blend mode) ------------
int DrawPixel(int x, int y, KitColor color);
int DrawLine(int x1, int y1, int x2, int y2, KitColor color, int thickness = 1);
int DrawLineAA(float x1, float y1, float x2, float y2, KitColor color, float thickness = 1.0f);
int DrawBox(int x1, int y1, int x2, int y2, KitColor color, int fillFlag);  // x2, y2 exclusive
int DrawCircle(int x, int y, int r, KitColor color, int fillFlag = TRUE, int lineThickness = 1);
int DrawCircleAA(float x, float y, float r, int posnum, KitColor color, int fillFlag = TRUE, float lineThickness = 1.0f);
int DrawOval(int x, int y, int rx, int ry, KitColor color, int fillFlag, int lineThickness = 1);
int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, KitColor color, int fillFlag);
int DrawTriangleAA(float x1, float y1, float x2, float y2, float x3, float y3, KitColor color, int fillFlag, float lineThickness = 1.0f);
int DrawQuadrangle(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, KitColor color, int fillFlag);
int DrawRoundRect(int x1, int y1, int x2, int y2, int rx, int ry, KitColor color, int fillFlag);
int DrawRoundRectAA(float x1, float y1, float x2, float y2, float rx, float ry, int posnum, KitColor color, int fillFlag, float lineThickness = 1.0f);

// ---- Pixel operations (these flush pending drawing first) ------------------------
int GraphFilter(int graph, int filterType, int p0 = 0, int p1 = 0, int p2 = 0, int p3 = 0);
int GraphFilterBlt(int srcGraph, int dstGraph, int filterType, int p0 = 0, int p1 = 0, int p2 = 0, int p3 = 0);
// Channels of graph are chosen per the selectors from graph (SRC) and blendGraph (BLEND);
// the PMA form works on premultiplied colours and keeps them premultiplied.
int GraphBlend(int graph, int blendGraph, int blendRatio, int blendType, int p0 = 0, int p1 = 0, int p2 = 0, int p3 = 0);
// The same mix over the rectangle (x1, y1)-(x2, y2) of graph only (x2, y2
// exclusive, clipped to graph; a kit extension for marking a small part of a
// large picture).
int GraphBlendArea(int graph, int blendGraph, int x1, int y1, int x2, int y2, int blendRatio, int blendType, int p0 = 0,
                   int p1 = 0, int p2 = 0, int p3 = 0);
// Straight-alpha PNG of the rectangle (x2, y2 exclusive) of the current target.
int SaveDrawScreenToPNG(int x1, int y1, int x2, int y2, const char* pathUtf8, int compressionLevel = -1);
int SaveDrawScreenToPNG(int x1, int y1, int x2, int y2, const char16_t* path, int compressionLevel = -1);
// The same, but never replacing a file (a kit extension for photos): the PNG is
// written to a unique temporary file in the target's folder, flushed to disk,
// and linked to pathUtf8 only if no file has that name. 0 saved, 1 the name is
// taken (nothing written), -1 failed: reason (when not null, reasonSize > 0)
// gets why. opaque != 0 saves every pixel with full alpha.
int SaveDrawScreenToPNGNoReplace(int x1, int y1, int x2, int y2, const char* pathUtf8, int opaque, char* reason,
                                 int reasonSize);
// Straight-alpha PNG of a whole image (a kit extension for tools and tests).
int SaveGraphToPNG(int graph, const char* pathUtf8);
// Reads one pixel as straight 0xAARRGGBB (tests and photo capture).
unsigned int GetPixelARGB(int graph, int x, int y);
// Copies an image's pixels as stored (premultiplied 0xAARRGGBB), rows top to
// bottom, at most count of them; returns how many (a kit extension for tests).
int KitGetGraphPixels(int graph, unsigned int* out, int count);

// ---- Draw recorder (a kit extension for tests) ----------------------------------------
// While a recorder is set, every blend-mode change and every rotated image draw
// (the DrawRotaGraph family, after its checks pass) is reported to it in order,
// with the blend mode in force. Drawing itself is unchanged.
constexpr int KIT_DRAW_EVENT_BLEND = 0;
constexpr int KIT_DRAW_EVENT_IMAGE = 1;
struct KitDrawEvent {
  int kind = KIT_DRAW_EVENT_BLEND;
  int graph = -1;
  double x = 0, y = 0, cx = 0, cy = 0, scaleX = 0, scaleY = 0, angle = 0;
  int reverseX = 0;
  int blendMode = 0, blendParam = 0;
};
using KitDrawRecorder = void (*)(const KitDrawEvent& event, void* user);
void KitSetDrawRecorder(KitDrawRecorder recorder, void* user);  // nullptr stops recording

// ---- Renderer threads (a kit extension for tests and benchmarks) ---------------------
// Drawing is executed in horizontal bands by n threads (the caller included),
// 1..8; the picture is the same whatever n is. The default is one a core the
// process may run on, up to four.
int KitSetRenderThreads(int n);
// While on, the pictures that follow a loaded one in its folder of the data
// tree are decoded ahead on helper threads (for a loading sequence that reads
// its pictures in order). Turning it off drops the guesses nobody took;
// pictures named with KitReadAheadGraph stay for the loads that follow.
void KitSetReadAhead(int on);
// While read-ahead is on: the game will load this picture of the data tree
// soon, so a helper decodes it now. Pictures named one after another are
// decoded in that order; nothing the game sees changes.
void KitReadAheadGraph(const char* pathUtf8);
// The pictures named with KitReadAheadGraph that no load has taken yet (a
// name the game never loads holds its decoded pixels until read-ahead ends).
int KitReadAheadNamedWaiting();
// While on, a PNG of the data tree ("system/...") that LoadGraph or
// LoadDivGraph loads at once is only checked and sized from its header (a
// missing or cut-off file still fails the load); its pixels are decoded the
// first time something needs them (a draw, drawing onto it, reading them).
// Pictures that are never drawn are never decoded. KitReadAheadGraph leaves
// such pictures alone. Off by default.
void KitSetDecodeOnFirstUse(int on);
// Gives back the pixels of every picture decoded on first use that still
// holds its file's own pixels (nothing has drawn onto it or filtered it):
// the next use decodes it again, to the same pixels. For the end of a
// loading sequence that composed many pictures from others it keeps.
// Gives the number of pictures forgotten.
int KitForgetDecodedPictures();
int KitGetRenderThreads();

// ---- Renderer instruction set (a kit extension for tests and benchmarks) -------------
// The renderer's row loops run in the widest of AVX-512, AVX2 and SSE2 that the
// processor has; all draw the same pixels. The environment variable
// GORUMTALVI_SIMD=sse2 (or avx2) starts the program on that level. KitSetRenderSimd
// returns -1 and changes nothing when the processor cannot run the level asked for.
constexpr int KIT_SIMD_SSE2 = 0;
constexpr int KIT_SIMD_AVX2 = 1;
constexpr int KIT_SIMD_AVX512 = 2;
int KitSetRenderSimd(int level);
int KitGetRenderSimd();

// ---- Drawing only what changed (a kit extension for tests and benchmarks) -------------
// A frame drawn into the back screen from a full cover (a clear or an opaque copy
// of a whole picture) is compared with the last one, command by command and by
// the contents of every picture drawn: only rows where they differ are drawn
// again, and a frame with no difference is neither drawn nor shown again. The
// picture is the same either way. On by default; benchmarks of the drawing
// itself turn it off.
void KitSetRedrawOnlyChanges(int on);
