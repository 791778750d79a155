// Ogg Vorbis in and out for the generator: the encoder that writes the music
// files, and a decoder the generator uses to check each file it wrote (and the
// tests use to measure them).
#pragma once
#include <string>
#include <vector>

#include "tools/datagen/sound_synth.h"

namespace datagen {

// Encodes one or two equal-length channels at `rate` with VBR `quality`
// (-0.1..1). `serial` names the logical stream; fixed so output is repeatable.
std::string EncodeOggVorbis(const std::vector<synth::Wave>& channels, int rate, float quality, int serial);

struct DecodedOgg {
  int channels = 0;
  int rate = 0;
  std::vector<synth::Wave> samples;  // one wave per channel, trimmed to the stream's end position
};
// Decodes a whole Ogg Vorbis file; false with `error` set when it is not one.
bool DecodeOggVorbis(const std::string& bytes, DecodedOgg& out, std::string& error);

}  // namespace datagen
