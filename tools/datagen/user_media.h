// Sample content for the user's media folders ("img" pictures, "bgm" music and
// a movie), written into a tree of its own for the media tests and the screen
// gallery; the game's own tree leaves those folders empty.
#pragma once

#include "tools/datagen/datagen.h"

namespace datagen {

// Writes opt.outDir/img/ and opt.outDir/bgm/ with the sample pictures, songs and movie.
void WriteSampleMedia(const Options& opt);

}  // namespace datagen
