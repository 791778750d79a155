// Fonts and text drawing (FreeType through fontconfig).
//
// Faces are asked for by the names the game uses: "Meiryo" maps to Noto Sans
// CJK JP, "SimHei" to Noto Sans CJK SC; the character set picks the regional
// cut of a CJK face (DX_CHARSET_BIG5: TC, GB2312: SC, SHFTJIS: JP);
// a missing face falls back to any Noto Sans CJK face, then to fontconfig's
// default, with one line on stderr. Glyphs are grey anti-aliased and
// premultiplied, cached per font. Text is UTF-16 (surrogate pairs decoded).
// Format strings are UTF-8 and come only from code; user text goes through
// the plain string calls.
#pragma once
#include "kit/kit_types.h"

constexpr int DX_FONTTYPE_NORMAL = 0x00;
constexpr int DX_FONTTYPE_EDGE = 0x01;
constexpr int DX_FONTTYPE_ANTIALIASING = 0x02;
constexpr int DX_FONTTYPE_ANTIALIASING_4X4 = 0x12;
constexpr int DX_FONTTYPE_ANTIALIASING_8X8 = 0x22;
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE = 0x03;
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE_4X4 = 0x13;
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE_8X8 = 0x23;
constexpr int DX_CHARSET_DEFAULT = 0;
constexpr int DX_CHARSET_SHFTJIS = 1;
constexpr int DX_CHARSET_GB2312 = 3;
constexpr int DX_CHARSET_BIG5 = 4;

// size: pixel height of a whole line, ascent plus descent, so a line of text
// fits an image size pixels high (the em is about 0.7 of it for the CJK faces);
// 0 or less gives 16, above 1024 fails. thickness 0..9 is weight 100..900
// (-1: 6); a face without a bold cut is emboldened for 6 and up. fontType -1
// is DX_FONTTYPE_ANTIALIASING; types without ANTIALIASING draw one-bit glyphs.
// edgeSize (edge types only) is the outline width in pixels, -1 = 1, at most 16.
// handle: a live font handle is remade in place and keeps its number; -1 makes a new one.
// -1 on failure (with a message on stderr); at most 64 fonts live at once.
int CreateFontToHandle(const char* faceUtf8, int size, int thickness, int fontType = -1,
                       int charSet = -1, int edgeSize = -1, int italic = FALSE, int handle = -1);
int DeleteFontToHandle(int fontHandle);
int InitFontToHandle();  // deletes every font
int GetFontSizeToHandle(int fontHandle);       // the size it was made with
int GetFontLineSpaceToHandle(int fontHandle);  // the same: lines are size pixels apart
int SetFontCacheUsePremulAlphaFlag(int flag);  // accepted; glyphs are always premultiplied

// Widths are in whole pixels and equal the advance the drawing calls use.
// len counts UTF-16 units (negative: up to the terminator). Control characters
// take no room. -1 for a bad handle.
int GetDrawStringWidthToHandle(const char16_t* text, int len, int fontHandle);
int GetDrawFormatStringWidthToHandle(int fontHandle, const char* fmt, ...);
// Draws text with its top-left at (x, y) onto the current draw target in the
// current blend mode, tinted by the colour times the current SetDrawBright.
// edgeColor is the outline colour of edge fonts. verticalFlag stacks upright
// glyphs top to bottom, one line height apart. 0, or -1 for a bad handle.
// The format calls take printf formats (UTF-8; %s UTF-8, %ls char16_t text),
// cut to 2047 units; a format they refuse (%n) draws nothing and gives -1.
// Headless checks only: with hidden text on, every drawing call lays its text
// out and measures it as usual but puts no glyph pixels down, so a run with
// it on draws exactly what lies under the text of the same run with it off.
void KitSetTextHidden(int hidden);
int DrawStringToHandle(int x, int y, const char16_t* text, KitColor color, int fontHandle, KitColor edgeColor = 0, int verticalFlag = FALSE);
int DrawExtendStringToHandle(int x, int y, double scaleX, double scaleY, const char16_t* text, KitColor color, int fontHandle, KitColor edgeColor = 0, int verticalFlag = FALSE);
int DrawFormatStringToHandle(int x, int y, KitColor color, int fontHandle, const char* fmt, ...);
int DrawExtendFormatStringToHandle(int x, int y, double scaleX, double scaleY, KitColor color, int fontHandle, const char* fmt, ...);
