// Decoding the stage's pictures ahead: once loading is over and the title is
// up, the pictures the first stage start and the tutorial draw are named to
// the kit in the order they first appear, and its helper threads decode them
// while the player looks at the title. The stage's first passes then find
// them decoded instead of decoding each on the pass that first draws it.
// Nothing the game does depends on it: a picture not ready yet is decoded by
// the draw that needs it, to the same pixels.
#include "frame/stage_decode_ahead.h"

#include <cstdio>

#include "frame/localized_images.h"
#include "frame/settings.h"
#include "kit/graph_decode_ahead.h"

namespace {

// Pictures of "system/plom_img/all/": files first..last of a folder of
// numbered pictures, or (first -1) the single picture of that name, followed
// by the language's file code where it has one for each language.
struct StagePictures {
  const char *name;
  int first, last;
  bool localized;
};

// In the order a new game first draws them over its first ten seconds on the
// stage, then those the tutorial adds.
constexpr StagePictures kStagePictures[] = {
    {"0", 1, 1, false},
    {"205/7", 0, 2, false},
    {"205/3", 0, 3, false},
    {"204/1", 0, 3, false},
    {"204/0", 0, 3, false},
    {"204/2", 0, 3, false},
    {"204/3", 0, 3, false},
    {"301/0", 0, 13, false},
    {"301/1", 0, 13, false},
    {"301/2", 0, 13, false},
    {"301/3", 0, 13, false},
    {"301/4", 0, 13, false},
    {"301/5", 0, 13, false},
    {"301/6", 0, 13, false},
    {"301/7", 0, 13, false},
    {"301/8", 0, 13, false},
    {"301/9", 0, 13, false},
    {"4/0", 0, 2, false},
    {"4/0", 4, 5, false},
    {"4/0", 8, 9, false},
    {"6", 6, 6, false},
    {"7", 3, 3, false},
    {"5/0", 0, 3, false},
    {"3000/9", 90, 90, false},
    {"ktp/karasu01", -1, -1, false},
    {"205/5", 0, 0, false},
    {"3000/5", 1, 20, false},
    {"3000/19", 20, 21, false},
    {"3000/19", 31, 31, false},
    {"3000/19", 44, 45, false},
    {"3000/19", 55, 55, false},
    {"400/15", 1, 3, false},
    {"400/1", 2, 9, false},
    {"3000/60", 0, 3, false},
    {"3000/23", 0, 3, false},
    {"ktp/OX", -1, -1, false},
    {"300/0", 0, 19, false},
    {"ktp/stpika", -1, -1, false},
    {"203", 7, 9, false},
    {"2000/7", 0, 11, false},
    {"300/10", 0, 59, false},
    {"400/2", 1, 9, false},
    {"205/4", 0, 1, false},
    {"ktp/jt", -1, -1, false},
    {"3000/53", 90, 90, false},
    {"202", 6, 6, false},
    {"3000/57", 0, 5, false},
    {"200", 0, 6, false},
    {"200", 8, 18, false},
    {"200", 20, 24, false},
    {"3000/15", 1, 29, false},
    {"3000/77", 90, 90, false},
    {"3000/8", 0, 29, false},
    {"2000/2", 0, 0, false},
    {"3000/22", 0, 1, false},
    {"201", 2, 2, false},
    {"ktp/flamo1", -1, -1, false},
    {"2002", 2, 2, false},
    {"1000", 1, 1, false},
    {"ktp/nameplate", -1, -1, false},
    {"3000/21", 0, 4, false},
    {"3000/54", 90, 90, false},
    {"3000/6", 0, 2, false},
    {"3000/13", 0, 40, false},
    {"2000/3", 0, 0, false},
    // The tutorial, after the title's Tutorial button.
    {"600", 0, 0, false},
    {"ktp/optbtn", -1, -1, false},
    {"205/2", 1, 7, false},
    {"206", 0, 1, false},
    {"3000/75", 0, 0, false},
    {"ktp/rndgrd", -1, -1, false},
    {"ktp/sienf00", -1, -1, false},
    {"ktp/sienf01", -1, -1, false},
    {"ktp/sienkey", -1, -1, false},
    {"ktp/menuret", -1, -1, false},
    {"ktp/NNDSP_MK", -1, -1, false},
    {"ktp/NNDSP_NB", -1, -1, false},
    {"3000/37", 0, 0, false},
    {"ktp/pon", -1, -1, false},
    {"ktp/sientext_", -1, -1, true},
    {"ktp/sienkick", -1, -1, false},
    {"ktp/mf", -1, -1, false},
    {"ktp/brileto01", -1, -1, false},
    {"ktp/blt01", -1, -1, false},
    {"ktp/flamo2", -1, -1, false},

};

} // namespace

void DecodeStagePicturesAhead() {
  const char *code = GetLanguageFileCode(gLanguage);
  char path[160];
  for (const StagePictures &p : kStagePictures) {
    if (p.first < 0) {
      if (p.localized && !code)
        continue;
      std::snprintf(path, sizeof path, "system/plom_img/all/%s%s.png", p.name,
                    p.localized ? code : "");
      KitDecodeAhead(path);
      continue;
    }
    for (int i = p.first; i <= p.last; ++i) {
      std::snprintf(path, sizeof path, "system/plom_img/all/%s/%d.png", p.name,
                    i);
      KitDecodeAhead(path);
    }
  }
}
