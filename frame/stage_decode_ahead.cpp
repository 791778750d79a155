// Decoding the stage's pictures ahead: once loading is over and the title is
// up, the pictures the first stage start and the tutorial draw are named to
// the kit in the order they first appear, and its helper threads decode them
// while the player looks at the title. The stage's first passes then find
// them decoded instead of decoding each on the pass that first draws it. The
// tutorial's large sheet of text panels is named only when the tutorial
// starts (it is loaded again then). Nothing the game does depends on it: a
// picture not ready yet is decoded by the draw that needs it, to the same
// pixels.
#include "frame/stage_decode_ahead.h"

#include <cstdio>

#include "core/localized_images.h"
#include "core/settings.h"
#include "kit/graph_decode_ahead.h"

namespace {

// Pictures of "system/plom_img/all/": files first..last of a folder of
// numbered pictures, or (first -1) the single picture of that name.
struct StagePictures {
  const char* name;
  int first, last;
};

// In the order a new game first draws them over its first ten seconds on the
// stage, then those the tutorial adds.
constexpr StagePictures kStagePictures[] = {
    {"0", 1, 1},
    {"205/7", 0, 2},
    {"205/3", 0, 3},
    {"204/1", 0, 3},
    {"204/0", 0, 3},
    {"204/2", 0, 3},
    {"204/3", 0, 3},
    {"301/0", 0, 13},
    {"301/1", 0, 13},
    {"301/2", 0, 13},
    {"301/3", 0, 13},
    {"301/4", 0, 13},
    {"301/5", 0, 13},
    {"301/6", 0, 13},
    {"301/7", 0, 13},
    {"301/8", 0, 13},
    {"301/9", 0, 13},
    {"4/0", 0, 2},
    {"4/0", 4, 5},
    {"4/0", 8, 9},
    {"6", 6, 6},
    {"7", 3, 3},
    {"5/0", 0, 3},
    {"3000/9", 90, 90},
    {"ktp/karasu01", -1, -1},
    {"205/5", 0, 0},
    {"3000/5", 1, 20},
    {"3000/19", 20, 21},
    {"3000/19", 31, 31},
    {"3000/19", 44, 45},
    {"3000/19", 55, 55},
    {"400/15", 1, 3},
    {"400/1", 2, 9},
    {"3000/60", 0, 3},
    {"3000/23", 0, 3},
    {"ktp/OX", -1, -1},
    {"300/0", 0, 19},
    {"ktp/stpika", -1, -1},
    {"203", 7, 9},
    {"2000/7", 0, 4},
    {"2000/7", 11, 11},
    {"300/10", 0, 59},
    {"400/2", 1, 9},
    {"205/4", 0, 1},
    {"ktp/jt", -1, -1},
    {"3000/53", 90, 90},
    {"202", 6, 6},
    {"3000/57", 0, 5},
    {"200", 0, 6},
    {"200", 8, 18},
    {"200", 20, 24},
    {"3000/15", 1, 29},
    {"3000/77", 90, 90},
    {"3000/8", 0, 29},
    {"2000/2", 0, 0},
    {"3000/22", 0, 1},
    {"201", 2, 2},
    {"ktp/flamo1", -1, -1},
    {"2002", 2, 2},
    {"1000", 1, 1},
    {"ktp/nameplate", -1, -1},
    {"3000/21", 0, 4},
    {"3000/54", 90, 90},
    {"3000/6", 0, 2},
    {"3000/13", 0, 40},
    {"2000/3", 0, 0},
    // The tutorial, after the title's Tutorial button.
    {"ktp/optbtn", -1, -1},
    {"205/2", 1, 7},
    {"206", 0, 1},
    {"3000/75", 0, 0},
    {"ktp/rndgrd", -1, -1},
    {"ktp/sienf00", -1, -1},
    {"ktp/sienf01", -1, -1},
    {"ktp/sienkey", -1, -1},
    {"ktp/menuret", -1, -1},
    {"ktp/NNDSP_MK", -1, -1},
    {"ktp/NNDSP_NB", -1, -1},
    {"3000/37", 0, 0},
    {"ktp/pon", -1, -1},
    {"ktp/sienkick", -1, -1},
    {"ktp/mf", -1, -1},
    {"ktp/brileto01", -1, -1},
    {"ktp/blt01", -1, -1},
    {"ktp/flamo2", -1, -1},

};

}  // namespace

int DecodeStagePicturesAhead() {
  char path[160];
  int named = 0;
  for (const StagePictures& p : kStagePictures) {
    if (p.first < 0) {
      std::snprintf(path, sizeof path, "system/plom_img/all/%s.png", p.name);
      KitDecodeAhead(path);
      ++named;
      continue;
    }
    for (int i = p.first; i <= p.last; ++i) {
      std::snprintf(path, sizeof path, "system/plom_img/all/%s/%d.png", p.name, i);
      KitDecodeAhead(path);
      ++named;
    }
  }
  return named;
}

void DecodeTutorialTextAhead() {
  const char* code = GetLanguageFileCode(gLanguage);
  if (!code) return;
  char path[160];
  std::snprintf(path, sizeof path, "system/plom_img/all/ktp/sientext_%s.png", code);
  KitDecodeAhead(path);
}
