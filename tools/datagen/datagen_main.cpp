// gorumtalvi-datagen --data DIR --out DIR [--contact-sheets]
// gorumtalvi-datagen --sample-media --out DIR
// Writes the game's data tree, or (--sample-media) only the sample pictures,
// music and movie of a player's "img" and "bgm" folders, for the media tests
// and the screen gallery. Exit code 0 on success, 1 with a message on any failure.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include <fontconfig/fontconfig.h>

#include "tools/datagen/datagen.h"
#include "tools/datagen/user_media.h"

int main(int argc, char** argv) {
  datagen::Options opt;
  bool sampleMedia = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--data") && i + 1 < argc) opt.dataDir = argv[++i];
    else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) opt.outDir = argv[++i];
    else if (!std::strcmp(argv[i], "--contact-sheets")) opt.contactSheets = true;
    else if (!std::strcmp(argv[i], "--sample-media")) sampleMedia = true;
    else {
      std::fprintf(stderr, "usage: %s --data DIR --out DIR [--contact-sheets]\n       %s --sample-media --out DIR\n",
                   argv[0], argv[0]);
      return 1;
    }
  }
  if (sampleMedia && !opt.outDir.empty()) {
    try {
      datagen::MakeDirs(opt.outDir);
      datagen::WriteSampleMedia(opt);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "gorumtalvi-datagen: %s\n", e.what());
      return 1;
    }
    cairo_debug_reset_static_data();
    std::printf("gorumtalvi-datagen: %zu sample media files written to %s\n", datagen::Written().size(),
                opt.outDir.c_str());
    return 0;
  }
  if (opt.dataDir.empty() || opt.outDir.empty()) {
    std::fprintf(stderr, "gorumtalvi-datagen: --data and --out are required\n");
    return 1;
  }
  auto steps = datagen::Steps();
  std::sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return std::strcmp(a.name, b.name) < 0; });
  try {
    datagen::MakeDirs(opt.outDir);
    for (auto& s : steps) s.fn(opt);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gorumtalvi-datagen: %s\n", e.what());
    return 1;
  }
  // Drop the text caches of cairo and fontconfig so leak checks see a clean exit.
  cairo_debug_reset_static_data();
  FcFini();
  std::printf("gorumtalvi-datagen: %zu files written to %s\n", datagen::Written().size(), opt.outDir.c_str());
  return 0;
}
