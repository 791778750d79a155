// Fuzz target: the viewer save file's reader. Any bytes give settings inside
// their ranges and never read past the data.
#include <cstdlib>

#include "viewer/media_library.h"
#include "viewer/music_player.h"
#include "viewer/slide_show.h"
#include "viewer/viewer_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int len = size < size_t(kViewerSaveSize) ? int(size) : kViewerSaveSize;
  DecodeMediaViewerSave(data, len);
  bool ok = gMusicVolume >= 0 && gMusicVolume <= 100 && gMovieVolume >= 0 && gMovieVolume <= 100 &&
            gSlideAlignment >= 0 && gSlideAlignment <= 8 && gSlideSpeed >= 0 && gSlideSpeed <= 9 &&
            gImageSize >= 0.5 && gImageSize <= 1.0 && gMovieSize >= 0.5 && gMovieSize <= 1.0 && gResumeFolder >= 0 &&
            gResumeFolder < kMediaFolders && gResumeFile >= 0 && gResumeMs >= 0;
  for (const MediaGroup& g : gMediaGroups) {
    ok = ok && g.folderCount >= 0 && g.folderCount <= kMediaFolders;
    for (int c : g.choice) ok = ok && (c == kChoiceOff || (c >= -kMediaMaxFiles && c <= kMediaMaxFiles));
  }
  if (!ok) std::abort();
  return 0;
}
