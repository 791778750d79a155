// What the font files share among themselves: the face opener and glyph
// rasteriser (font_face.cpp), the font table with its glyph cache
// (font_cache.cpp), the measuring and drawing calls (font_draw.cpp) and the
// printf behind the format calls (font_format.cpp). Game code never includes this.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <vector>

namespace kit::font {

// ---- Faces (font_face.cpp) ----------------------------------------------------
struct Face;  // an open FreeType face set to one pixel size, weight and slant

struct FaceRequest {
  const char* name = nullptr;  // the face name the game asks for (UTF-8)
  int size = 16;               // line height in pixels (ascent plus descent)
  int thickness = 6;           // 0..9
  int charSet = 0;             // DX_CHARSET_*
  bool italic = false;
  bool antialias = true;       // false: one-bit glyphs (0 or full coverage)
};

// Opens the face that best serves the request; a face that is not installed
// falls back (one line on stderr). Null only when no usable font exists at all.
Face* OpenFace(const FaceRequest& req);
void CloseFace(Face* face);
int FaceAscent(const Face* face);  // pixels from the top of the line to the baseline

// One rendered character: coverage 0..255, rows top to bottom.
struct GlyphBitmap {
  int w = 0, h = 0;
  int left = 0, top = 0;  // of the bitmap's top-left, relative to the pen on the line's top
  int advance = 0;        // whole pixels; widths are sums of these
  std::vector<uint8_t> cov;
};
// False when FreeType cannot load or render the character; the bitmap is then
// empty with advance 0. A character the face lacks renders as the face's
// missing-glyph box, so an absent glyph shows instead of vanishing.
bool RasterGlyph(Face* face, char32_t cp, GlyphBitmap& out);
// The outline ring for edge fonts: the coverage dilated by radius pixels on
// every side (the result is 2*radius wider and higher, placed radius up-left).
void DilateCoverage(const GlyphBitmap& in, int radius, GlyphBitmap& out);
void ShutdownFaces();  // closes the FreeType library

// ---- The font table (font_cache.cpp) ---------------------------------------------
struct Glyph {
  int graph = -1;       // white premultiplied image of the glyph, -1 for blank glyphs
  int edgeGraph = -1;   // its outline ring (edge fonts only), -1 when none
  int16_t left = 0, top = 0, w = 0, h = 0;
  int16_t edgeLeft = 0, edgeTop = 0, edgeW = 0, edgeH = 0;
  int advance = 0;
};

struct FontInfo {
  int size = 0;
  int lineSpace = 0;
  int edgeSize = 0;  // 0 for fonts without an edge
};

// The live font behind a handle, or null for a bad or deleted handle.
struct Font;
Font* FindFont(int handle);
const FontInfo& InfoOf(const Font* font);
// The cached glyph of cp, rendered on first use. A character that cannot be
// rendered gets a blank glyph of zero advance. The reference stays valid until
// the next GlyphOf call on the same font.
const Glyph& GlyphOf(Font* font, char32_t cp);

// ---- Text walking (font_draw.cpp) -----------------------------------------------
// Next character of UTF-16 text from units [*pos, end); unpaired surrogates give U+FFFD.
char32_t NextChar16(const char16_t* text, int end, int* pos);

// ---- Formatting (font_format.cpp) -------------------------------------------------
// printf into UTF-16 for the format calls: the format and %s arguments are
// UTF-8, %ls and %lc take char16_t text. The result is cut to fit and always
// terminated; the units written, or -1 for a format we refuse (%n, unknown
// conversions).
int FormatText16(char16_t* dst, int cap, const char* fmt, va_list args);

}  // namespace kit::font
