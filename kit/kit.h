// The platform layer: everything the game needs of the machine, with the call
// names the game was written against. Only kit/ includes SDL, pixman, FreeType,
// libpng, libjpeg, vorbisfile, FFmpeg, fontconfig, liblnk and iconv.
#pragma once
#include "kit/kit_types.h"
#include "kit/system.h"
#include "kit/graph.h"
#include "kit/font.h"
#include "kit/sound.h"
#include "kit/input.h"
#include "kit/file.h"
#include "kit/text.h"
