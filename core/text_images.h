// Text images and the screen dimmer. Labels, captions, key names, credits
// lines and name plates are rendered once into off-screen images and then
// drawn like any other image; the caller owns each image and deletes it when
// its text changes. The dimmer darkens the picture behind menus and during
// scene changes.
#pragma once
#include "kit/kit.h"

// A new image of the text in the font and colour, one line high (font size +
// 2). A maxWidth above 10 squeezes a wider text to that width; 10 or less
// means no limit. The text is drawn as it stands (no format directives).
int RenderTextToImage(const char16_t* text, KitColor colour, int font, int maxWidth);
// A new image of a title line (squeezed to 1050 pixels at most) with the
// subtitle centred under it at a third of its size, both white.
int RenderTitleWithSubtitle(const char16_t* title, const char16_t* subtitle, int font);
// out = a new outlined label of at most 200 x 60 pixels: the main text in the
// large language font with a half-size sub text under it, white. out is set
// to -1 first; the caller deletes its previous label itself.
void MakeTextLabelImage(int* out, const char16_t* mainText, const char16_t* subText);
// The common fade: level is the wanted darkness 0..10; set >= 0 jumps to that
// level, -1 eases toward level by a third of a level per call. Draws the
// darkness over the whole screen on drawn ticks and returns the level shown.
int DrawScreenDimmer(int level, int set);
