// Fuzz target: a user's media file through FFmpeg. The bytes become a music
// file and a movie file in turn (the first byte chooses the name, which picks
// the path the kit takes); each is opened, played for a moment on the virtual
// clock and drawn. Damaged data must fail as a load or play what decodes.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    KitSetHeadless(TRUE);
    return DxLib_Init() == 0;
  }();
  if (!ready || size == 0) return 0;
  static const char* const kNames[] = {"song.mp3", "song.wma", "clip.avi", "clip.mp4", "clip.ogv", "clip.flv"};
  std::string path = "/tmp/gorumtalvi_fuzz_" + std::to_string(getpid()) + "_" + kNames[data[0] % 6];
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);
  if (data[0] % 6 < 2) {
    SetCreateSoundDataType(data[0] & 0x80 ? DX_SOUNDDATATYPE_FILE : DX_SOUNDDATATYPE_MEMNOPRESS);
    int h = LoadSoundMem(path.c_str(), 1);
    if (h > 0) {
      PlaySoundMem(h, DX_PLAYTYPE_BACK);
      WaitTimer(100);
      SetSoundCurrentTime(50, h);
      WaitTimer(100);
      DeleteSoundMem(h);
    }
  } else {
    int m = LoadGraph(path.c_str());
    if (m > 0) {
      PlayMovieToGraph(m);
      for (int i = 0; i < 10; ++i) {
        WaitTimer(40);
        DrawGraph(0, 0, m, FALSE);
      }
      SeekMovieToGraph(m, 20);
      DrawGraph(0, 0, m, FALSE);
      DeleteGraph(m);
    }
  }
  std::remove(path.c_str());
  return 0;
}
