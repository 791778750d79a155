// The font table: font handles, their faces and each font's glyph cache.
//
// Every glyph a font draws is rendered once by FreeType and kept as a white
// premultiplied image; drawing tints it. The cache of a font is a fixed
// open-addressed table, so looking a glyph up never allocates, and drawing the
// same text every tick costs no FreeType work. A font that has cached its
// full share of glyphs starts its cache over rather than growing without bound.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "kit/font.h"
#include "kit/font_internal.h"
#include "kit/graph.h"
#include "kit/internal.h"

namespace kit::font {

namespace {

constexpr int kMaxFonts = 64;
constexpr int kGlyphCap = 4096;       // glyphs per font before its cache starts over
constexpr int kTableSize = 8192;      // hash slots: a power of two, twice the cap
constexpr char32_t kNoKey = 0xFFFFFFFFu;
constexpr int kDefaultSize = 16;
constexpr int kMaxSize = 1024;
constexpr int kMaxEdge = 16;

}  // namespace

struct Font {
  bool live = false;
  int generation = 0;
  Face* face = nullptr;
  FontInfo info;
  std::vector<char32_t> keys;   // kTableSize entries, kNoKey when free
  std::vector<int16_t> slots;   // index into glyphs for each key
  std::vector<Glyph> glyphs;    // reserved to kGlyphCap once
};

namespace {

Font gFonts[kMaxFonts];

int HandleOf(int index) { return KitMakeHandle(KIT_HANDLE_FONT, (gFonts[index].generation << 6) | index); }

uint32_t HashOf(char32_t cp) { return (uint32_t(cp) * 2654435761u) >> (32 - 13); }
static_assert(kTableSize == 1 << 13, "the hash gives 13 bits");
static_assert(kMaxFonts == 1 << 6, "handles keep the slot index in 6 bits");

int MakeGlyphImage(const GlyphBitmap& bm) {
  if (bm.w <= 0 || bm.h <= 0) return -1;
  ImageData img;
  img.w = bm.w;
  img.h = bm.h;
  img.px.resize(bm.cov.size());
  for (std::size_t i = 0; i < bm.cov.size(); ++i) {
    const uint32_t a = bm.cov[i];
    img.px[i] = (a << 24) | (a << 16) | (a << 8) | a;
  }
  return CreateGraphFromImage(std::move(img));
}

void DropGlyphs(Font& f) {
  for (Glyph& g : f.glyphs) {
    if (g.graph != -1) DeleteGraph(g.graph);
    if (g.edgeGraph != -1) DeleteGraph(g.edgeGraph);
  }
  f.glyphs.clear();
  std::fill(f.keys.begin(), f.keys.end(), kNoKey);
}

void ReleaseFont(Font& f) {
  DropGlyphs(f);
  CloseFace(f.face);
  f.face = nullptr;
  f.live = false;
  f.info = FontInfo{};
  std::vector<char32_t>().swap(f.keys);
  std::vector<int16_t>().swap(f.slots);
  std::vector<Glyph>().swap(f.glyphs);
}

int FreeSlot() {
  for (int i = 0; i < kMaxFonts; ++i)
    if (!gFonts[i].live) return i;
  return -1;
}

}  // namespace

Font* FindFont(int handle) {
  if (KitHandleKindOf(handle) != KIT_HANDLE_FONT) return nullptr;
  const int field = KitHandleSlot(handle);
  Font& f = gFonts[field & (kMaxFonts - 1)];
  if (!f.live || f.generation != (field >> 6)) return nullptr;
  return &f;
}

const FontInfo& InfoOf(const Font* font) { return font->info; }

const Glyph& GlyphOf(Font* font, char32_t cp) {
  uint32_t h = HashOf(cp);
  for (;; h = (h + 1) & (kTableSize - 1)) {
    if (font->keys[h] == cp) return font->glyphs[std::size_t(font->slots[h])];
    if (font->keys[h] == kNoKey) break;
  }
  if (int(font->glyphs.size()) >= kGlyphCap) {
    DropGlyphs(*font);
    h = HashOf(cp);
  }
  // A character FreeType cannot render is cached blank too, so it is not retried every tick.
  GlyphBitmap bm;
  RasterGlyph(font->face, cp, bm);
  Glyph g;
  g.advance = bm.advance;
  g.left = int16_t(bm.left);
  g.top = int16_t(bm.top);
  g.w = int16_t(bm.w);
  g.h = int16_t(bm.h);
  g.graph = MakeGlyphImage(bm);
  if (font->info.edgeSize > 0) {
    GlyphBitmap ring;
    DilateCoverage(bm, font->info.edgeSize, ring);
    g.edgeLeft = int16_t(ring.left);
    g.edgeTop = int16_t(ring.top);
    g.edgeW = int16_t(ring.w);
    g.edgeH = int16_t(ring.h);
    g.edgeGraph = MakeGlyphImage(ring);
  }
  font->keys[h] = cp;
  font->slots[h] = int16_t(font->glyphs.size());
  font->glyphs.push_back(g);
  return font->glyphs.back();
}

}  // namespace kit::font

using kit::font::Font;
using kit::font::gFonts;

int CreateFontToHandle(const char* faceUtf8, int size, int thickness, int fontType, int charSet,
                       int edgeSize, int italic, int handle) {
  using namespace kit::font;
  if (size <= 0) size = kDefaultSize;
  if (size > kMaxSize) {
    std::fprintf(stderr, "kit: font size %d is above the largest size %d\n", size, kMaxSize);
    return -1;
  }
  if (thickness < 0) thickness = 6;
  if (fontType < 0) fontType = DX_FONTTYPE_ANTIALIASING;
  FaceRequest req;
  req.name = faceUtf8;
  req.size = size;
  req.thickness = std::min(thickness, 9);
  req.charSet = charSet < 0 ? DX_CHARSET_DEFAULT : charSet;
  req.italic = italic != FALSE;
  req.antialias = (fontType & DX_FONTTYPE_ANTIALIASING) != 0;
  Face* face = OpenFace(req);
  if (!face) return -1;

  // An existing handle given by the caller is remade in place and keeps its number.
  int index = -1;
  if (Font* old = FindFont(handle)) {
    index = int(old - gFonts);
    ReleaseFont(*old);
  } else {
    index = FreeSlot();
    if (index < 0) {
      std::fprintf(stderr, "kit: too many fonts (%d); delete fonts no longer used\n", kMaxFonts);
      CloseFace(face);
      return -1;
    }
    Font& f = gFonts[index];
    f.generation = f.generation % ((1 << 18) - 1) + 1;
  }
  Font& f = gFonts[index];
  f.live = true;
  f.face = face;
  f.info.size = size;
  f.info.lineSpace = size;
  f.info.edgeSize = (fontType & DX_FONTTYPE_EDGE) ? std::clamp(edgeSize <= 0 ? 1 : edgeSize, 1, kMaxEdge) : 0;
  f.keys.assign(kTableSize, kNoKey);
  f.slots.assign(kTableSize, 0);
  f.glyphs.reserve(kGlyphCap);
  return HandleOf(index);
}

int DeleteFontToHandle(int fontHandle) {
  Font* f = kit::font::FindFont(fontHandle);
  if (!f) return -1;
  kit::font::ReleaseFont(*f);
  return 0;
}

int InitFontToHandle() {
  for (Font& f : gFonts)
    if (f.live) kit::font::ReleaseFont(f);
  return 0;
}

int GetFontSizeToHandle(int fontHandle) {
  const Font* f = kit::font::FindFont(fontHandle);
  return f ? f->info.size : -1;
}

int GetFontLineSpaceToHandle(int fontHandle) {
  const Font* f = kit::font::FindFont(fontHandle);
  return f ? f->info.lineSpace : -1;
}

int SetFontCacheUsePremulAlphaFlag(int) { return 0; }

namespace kit {

void ShutdownFonts() {
  InitFontToHandle();
  font::ShutdownFaces();
}

}  // namespace kit
