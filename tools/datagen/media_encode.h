// Media files encoded through FFmpeg for the sample content of the user's
// folders ("bgm": music and a movie) and for the tests of the media player:
// MP3 and WMA music from synthesized audio, and short movies from painted
// frames. Encoders run single-threaded and bit-exact, so output repeats.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

// Interleaved stereo samples at `rate`, -1..1.
struct StereoAudio {
  int rate = 44100;
  std::vector<float> samples;  // L R L R ...
  int Frames() const { return int(samples.size() / 2); }
};

// Writes music to path with the named encoder ("libmp3lame", "wmav2", "pcm_s16le")
// into the container that the path's extension names. False with `error` set.
bool EncodeMusicFile(const std::string& path, const char* encoder, const StereoAudio& audio, std::string& error);

// Paints frame n (0-based) into rgb (w * h * 3 bytes, row after row).
using PaintFrame = std::function<void(int n, uint8_t* rgb)>;
// Writes a movie of `frames` pictures at `fps` (MPEG-4 part 2 video) with the
// audio as its sound track (none when empty) into the container the extension names.
bool EncodeMovieFile(const std::string& path, int w, int h, int fps, int frames, const PaintFrame& paint,
                     const StereoAudio& audio, std::string& error);

// A few seconds of a soft tune: the sample content and the tests' music.
StereoAudio SampleTune(double seconds, int rate, double baseHz);

}  // namespace datagen
