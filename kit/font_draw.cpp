// Measuring and drawing text with a font handle.
//
// Text is laid out on whole-pixel advances, and a width is the sum of the
// same advances the drawing uses, so a text image made exactly as wide as its
// measured width holds the whole line. (x, y) is the top-left of the line.
// Glyphs are drawn as tinted images in the current blend mode and onto the
// current draw target, so text composes like any other picture; edge fonts
// draw every outline ring first and the glyphs over them.
#include <cmath>

#include "kit/font.h"
#include "kit/font_internal.h"
#include "kit/graph.h"

namespace kit::font {

namespace {
bool gTextHidden = false;
}  // namespace

char32_t NextChar16(const char16_t* text, int end, int* pos) {
  const char16_t unit = text[(*pos)++];
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    if (*pos < end && text[*pos] >= 0xDC00 && text[*pos] <= 0xDFFF) {
      const char16_t low = text[(*pos)++];
      return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    }
    return 0xFFFD;
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF) return 0xFFFD;
  return unit;
}

namespace {

constexpr int kFormatUnits = 2048;

// Control characters take no room and draw nothing.
bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }

// Units of text up to len (negative: up to the terminator), stopping at a terminator inside len.
int TextEnd(const char16_t* text, int len) {
  int end = 0;
  while ((len < 0 || end < len) && text[end]) ++end;
  return end;
}

int MeasureText(Font* font, const char16_t* text, int end) {
  int width = 0;
  for (int pos = 0; pos < end;) {
    const char32_t cp = NextChar16(text, end, &pos);
    if (!IsControl(cp)) width += GlyphOf(font, cp).advance;
  }
  return width;
}

int Tint(int bright, unsigned channel) { return (bright * int(channel & 0xFF) + 127) / 255; }

void SetTint(const int bright[3], KitColor color) {
  SetDrawBright(Tint(bright[0], color >> 16), Tint(bright[1], color >> 8), Tint(bright[2], color));
}

// One pass over the text: the outline rings (edge) or the glyphs themselves.
// Horizontal text advances along x; vertical text stacks upright glyphs down
// a column one em wide, each centred in it.
void DrawPass(Font* font, int x, int y, double sx, double sy, const char16_t* text, int end, bool edge, bool vertical) {
  const bool unscaled = sx == 1.0 && sy == 1.0;
  const int em = InfoOf(font).size;
  int pen = 0;
  for (int pos = 0; pos < end;) {
    const char32_t cp = NextChar16(text, end, &pos);
    if (IsControl(cp)) continue;
    const Glyph& g = GlyphOf(font, cp);
    const int graph = edge ? g.edgeGraph : g.graph;
    const int penX = vertical ? (em - g.advance) / 2 : pen;
    const int penY = vertical ? pen : 0;
    pen += vertical ? em : g.advance;
    if (graph == -1 || gTextHidden) continue;
    const int gx = penX + (edge ? g.edgeLeft : g.left);
    const int gy = penY + (edge ? g.edgeTop : g.top);
    if (unscaled) {
      DrawGraph(x + gx, y + gy, graph, TRUE);
    } else {
      const int gw = edge ? g.edgeW : g.w;
      const int gh = edge ? g.edgeH : g.h;
      DrawExtendGraphF(float(x + gx * sx), float(y + gy * sy), float(x + (gx + gw) * sx),
                       float(y + (gy + gh) * sy), graph, TRUE);
    }
  }
}

int DrawText(int x, int y, double sx, double sy, const char16_t* text, KitColor color, int fontHandle,
             KitColor edgeColor, bool vertical) {
  Font* font = FindFont(fontHandle);
  if (!font) return -1;
  if (!text) return 0;
  // A zero, negative or unknown scale leaves nothing to see.
  if (!(sx > 0.0) || !(sy > 0.0) || !std::isfinite(sx) || !std::isfinite(sy)) return 0;
  const int end = TextEnd(text, -1);
  int bright[3];
  GetDrawBright(&bright[0], &bright[1], &bright[2]);
  if (InfoOf(font).edgeSize > 0) {
    SetTint(bright, edgeColor);
    DrawPass(font, x, y, sx, sy, text, end, true, vertical);
  }
  SetTint(bright, color);
  DrawPass(font, x, y, sx, sy, text, end, false, vertical);
  SetDrawBright(bright[0], bright[1], bright[2]);
  return 0;
}

}  // namespace
}  // namespace kit::font

void KitSetTextHidden(int hidden) { kit::font::gTextHidden = hidden != 0; }

int GetDrawStringWidthToHandle(const char16_t* text, int len, int fontHandle) {
  kit::font::Font* font = kit::font::FindFont(fontHandle);
  if (!font) return -1;
  if (!text) return 0;
  return kit::font::MeasureText(font, text, kit::font::TextEnd(text, len));
}

int GetDrawFormatStringWidthToHandle(int fontHandle, const char* fmt, ...) {
  kit::font::Font* font = kit::font::FindFont(fontHandle);
  if (!font) return -1;
  char16_t text[kit::font::kFormatUnits];
  va_list args;
  va_start(args, fmt);
  const int units = kit::font::FormatText16(text, kit::font::kFormatUnits, fmt, args);
  va_end(args);
  if (units < 0) return -1;
  return kit::font::MeasureText(font, text, units);
}

int DrawStringToHandle(int x, int y, const char16_t* text, KitColor color, int fontHandle, KitColor edgeColor,
                       int verticalFlag) {
  return kit::font::DrawText(x, y, 1.0, 1.0, text, color, fontHandle, edgeColor, verticalFlag != FALSE);
}

int DrawExtendStringToHandle(int x, int y, double scaleX, double scaleY, const char16_t* text, KitColor color,
                             int fontHandle, KitColor edgeColor, int verticalFlag) {
  return kit::font::DrawText(x, y, scaleX, scaleY, text, color, fontHandle, edgeColor, verticalFlag != FALSE);
}

namespace {

// The format calls: formats into a stack buffer, then draws as plain text.
int DrawFormatted(int x, int y, double scaleX, double scaleY, KitColor color, int fontHandle, const char* fmt,
                  va_list args) {
  if (!kit::font::FindFont(fontHandle)) return -1;
  char16_t text[kit::font::kFormatUnits];
  if (kit::font::FormatText16(text, kit::font::kFormatUnits, fmt, args) < 0) return -1;
  return kit::font::DrawText(x, y, scaleX, scaleY, text, color, fontHandle, 0, false);
}

}  // namespace

int DrawFormatStringToHandle(int x, int y, KitColor color, int fontHandle, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int result = DrawFormatted(x, y, 1.0, 1.0, color, fontHandle, fmt, args);
  va_end(args);
  return result;
}

int DrawExtendFormatStringToHandle(int x, int y, double scaleX, double scaleY, KitColor color, int fontHandle,
                                   const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int result = DrawFormatted(x, y, scaleX, scaleY, color, fontHandle, fmt, args);
  va_end(args);
  return result;
}
