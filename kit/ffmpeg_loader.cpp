// Loading FFmpeg on first use (see ffmpeg_loader.h).
#include "kit/ffmpeg_loader.h"

#include <dlfcn.h>

#include <mutex>

namespace kit::ff {

// Opens FFmpeg's shared libraries at run time and fills a table of function pointers that the
// decoders call through. Load() runs OpenLibraries() once and publishes the table only on success;
// Ff() then hands out that same table. The names here must stand in the order of the Library enum,
// since a function's library value indexes the opened handles.
const char* const kSonames[kLibraryCount] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

namespace {

Functions gFunctions;
bool gLoaded = false;
std::string gFailure;

}  // namespace

bool OpenLibraries(const char* const sonames[kLibraryCount], Functions& into, std::string* err) {
  void* handle[kLibraryCount] = {};
  for (int i = 0; i < kLibraryCount; ++i) {
    // Bare system names: the loader looks only where the system keeps its libraries.
    handle[i] = dlopen(sonames[i], RTLD_NOW | RTLD_LOCAL);
    if (!handle[i]) {
      // dlerror() clears its message when read, so one call serves both the test and the text.
      const char* why = dlerror();
      if (err) *err = std::string("FFmpeg is not available (") + (why ? why : sonames[i]) + ")";
      return false;
    }
  }
  // Filled apart from `into`, which stays untouched unless every function is found.
  Functions f;
  bool ok = true;
// After the first miss `ok` skips the remaining lookups, so *err names that first function.
#define KIT_FFMPEG_LOOK_UP(library, name)                                                          \
  if (ok) {                                                                                        \
    f.name = reinterpret_cast<decltype(&::name)>(dlsym(handle[library], #name));                   \
    if (!f.name) {                                                                                 \
      ok = false;                                                                                  \
      if (err) *err = std::string("FFmpeg is not usable: ") + sonames[library] + " has no " #name; \
    }                                                                                              \
  }
  KIT_FFMPEG_FUNCTIONS(KIT_FFMPEG_LOOK_UP)
#undef KIT_FFMPEG_LOOK_UP
  if (ok) into = f;
  return ok;
}

const Functions* Load(std::string* err) {
  static std::once_flag once;
  // A failed attempt also uses up the flag: later calls don't retry, they report the stored
  // gFailure again.
  std::call_once(once, [] {
    Functions f;
    if (!OpenLibraries(kSonames, f, &gFailure)) return;
    // FFmpeg's own log lines would repeat what the kit reports once per file.
    f.av_log_set_level(AV_LOG_FATAL);
    gFunctions = f;
    gLoaded = true;
  });
  if (gLoaded) return &gFunctions;
  if (err) *err = gFailure;
  return nullptr;
}

// Does no check of its own: until Load() succeeds, every pointer in the table is null.
const Functions& Ff() { return gFunctions; }

}  // namespace kit::ff
