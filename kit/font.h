// Fonts and text drawing (FreeType through fontconfig).
//
// Faces are asked for by the names the game uses: "Meiryo" maps to Noto Sans
// CJK JP, "SimHei" to Noto Sans CJK SC (TC for Traditional text where chosen);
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

// size: pixel height of the em; thickness 0..9 maps to weight; edgeSize -1 = default (1).
int CreateFontToHandle(const char* faceUtf8, int size, int thickness, int fontType = -1,
                       int charSet = -1, int edgeSize = -1, int italic = FALSE, int handle = -1);
int DeleteFontToHandle(int fontHandle);
int InitFontToHandle();  // deletes every font
int GetFontSizeToHandle(int fontHandle);
int GetFontLineSpaceToHandle(int fontHandle);
int SetFontCacheUsePremulAlphaFlag(int flag);  // accepted; glyphs are always premultiplied

int GetDrawStringWidthToHandle(const char16_t* text, int len, int fontHandle);
int GetDrawFormatStringWidthToHandle(int fontHandle, const char* fmt, ...);
// Draws text with its top-left at (x, y) in the current blend mode; edgeColor is used by edge fonts.
int DrawStringToHandle(int x, int y, const char16_t* text, KitColor color, int fontHandle, KitColor edgeColor = 0, int verticalFlag = FALSE);
int DrawExtendStringToHandle(int x, int y, double scaleX, double scaleY, const char16_t* text, KitColor color, int fontHandle, KitColor edgeColor = 0, int verticalFlag = FALSE);
int DrawFormatStringToHandle(int x, int y, KitColor color, int fontHandle, const char* fmt, ...);
int DrawExtendFormatStringToHandle(int x, int y, double scaleX, double scaleY, KitColor color, int fontHandle, const char* fmt, ...);
