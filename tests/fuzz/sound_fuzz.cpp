// Sound decoding: WAV and Ogg Vorbis decoded whole, and Ogg pulled as a
// stream the way a playing voice reads it, looping or not.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_scratch.h"
#include "kit/sound_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::WriteInput("sound", data, size);
  kit::snd::Decoded whole;
  std::string err;
  if (kit::snd::DecodeSoundFile(path, false, [] { return true; }, whole, &err)) {
    if (!whole.streamed && (!whole.pcm || whole.pcm->frames != whole.totalFrames)) std::abort();
  } else if (err.empty()) {
    std::abort();
  }
  if (size >= 4 && data[0] == 'O' && data[1] == 'g' && data[2] == 'g' && data[3] == 'S') {
    kit::snd::OggReader reader;
    reader.loop = size % 2 == 1;  // a looping voice starts the file again at its end
    if (kit::snd::OggOpen(reader, path, &err)) {
      int16_t block[2 * 1024];
      for (int i = 0; i < 64 && kit::snd::OggPull(reader, block, 1024) > 0; ++i) {
      }
      kit::snd::OggSeek(reader, 100);
      kit::snd::OggPull(reader, block, 1024);
    }
  }
  return 0;
}
