// Sound files made by the tests themselves: WAV files with a chosen sample
// function, Ogg Vorbis sines encoded with libvorbisenc, and damaged copies.
#pragma once
#include <functional>
#include <string>

namespace soundtest {

// A fresh folder under the build tree for this test program's files.
std::string TempDir();

// 16-bit PCM WAV; sample(frame, channel) gives each value.
void WriteWav(const std::string& path, int rate, int channels, int frames,
              const std::function<int(int frame, int channel)>& sample);
// Ogg Vorbis of a sine (amplitude 0.5 of full scale).
void WriteOggSine(const std::string& path, int rate, int channels, double seconds, double hz);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace soundtest
