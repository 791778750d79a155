// Writers of the test sound files (see sound_fixtures.h).
#include "kit_sound/sound_fixtures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

namespace soundtest {

namespace {

// Builds WAV and Ogg Vorbis files byte by byte in a string and hands the finished string to
// WriteBytes, the one place that touches the disk for output. The files go in a folder whose name
// carries the process id, so test programs running side by side do not share one. TempDir creates
// that folder on first use, and the registered environment works out the same name again to remove
// it after the last test.
std::string DirName() { return std::string(GORUMTALVI_BUILD) + "/test_kit_sound_files_" + std::to_string(getpid()); }

// Removes the folder when the program's tests are over.
class TempDirCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    // With an error code passed in, remove_all does not throw on a file system error, and a folder
    // that was never created counts as nothing to remove.
    std::error_code ec;
    std::filesystem::remove_all(DirName(), ec);
  }
};
// The initializer registers the environment before main runs, and googletest takes ownership of
// the object, so nothing here may delete it. The pointer itself is not read.
[[maybe_unused]] ::testing::Environment* const gCleanup = ::testing::AddGlobalTestEnvironment(new TempDirCleanup);

}  // namespace

std::string TempDir() {
  // The lambda runs on the first call alone; later calls return the stored path without looking at
  // the disk.
  static std::string dir = [] {
    std::string d = DirName();
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

namespace {

// Low byte first, as RIFF files need whatever the host's byte order: 0x1234 is stored as 34 12.
// Put32 sends its low half first for the same reason.
void Put16(std::string& s, uint16_t v) { s.push_back(char(v & 0xFF)); s.push_back(char(v >> 8)); }
void Put32(std::string& s, uint32_t v) { Put16(s, uint16_t(v & 0xFFFF)); Put16(s, uint16_t(v >> 16)); }

}  // namespace

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  // A failed open is caught here too, since writing to an unopened stream leaves it in the failed
  // state.
  if (!f) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  // A file that cannot be opened gives an empty string, not an exception as in WriteBytes.
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void WriteWav(const std::string& path, int rate, int channels, int frames,
              const std::function<int(int, int)>& sample) {
  // Two bytes for each sample: 48000 stereo frames make 192000 bytes.
  const uint32_t dataBytes = uint32_t(frames) * uint32_t(channels) * 2;
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make the 36.
  Put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, uint16_t(channels));
  Put32(s, uint32_t(rate));
  Put32(s, uint32_t(rate * channels * 2));
  Put16(s, uint16_t(channels * 2));
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  // Samples are interleaved by frame. A value outside 16 bits wraps instead of being clamped, so
  // 40000 would be stored as -25536.
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) Put16(s, uint16_t(int16_t(sample(i, c))));
  WriteBytes(path, s);
}

void WriteOggSine(const std::string& path, int rate, int channels, double seconds, double hz) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) throw std::runtime_error("vorbisenc setup");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The serial number only has to tell apart logical streams within one file, and there is one
  // here.
  ogg_stream_init(&os, 1234);
  std::string out;
  ogg_page og;
  ogg_packet op;
  {
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    // Flushing forces the three header packets out even though they do not fill a page, because
    // Vorbis audio must begin on a fresh page.
    while (ogg_stream_flush(&os, &og)) {
      out.append(reinterpret_cast<char*>(og.header), size_t(og.header_len));
      out.append(reinterpret_cast<char*>(og.body), size_t(og.body_len));
    }
  }
  const int total = int(seconds * rate);
  int done = 0;
  bool eos = false;
  while (!eos) {
    // At 44100 Hz, 1.5 seconds is 66150 frames: 64 blocks of 1024, one of 614, then a pass with n
    // at 0 that ends the stream.
    int n = total - done < 1024 ? total - done : 1024;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      // The phase comes from done + i, not i alone, so the sine runs on without a click where two
      // blocks meet.
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buf[c][i] = float(0.5 * std::sin(2.0 * M_PI * hz * double(done + i) / rate));
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      // Zero frames tells the encoder that the input is over, which lets it mark its last packet
      // as the end of the stream.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      // No packet is taken here because the bitrate manager hands the packets out below.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          out.append(reinterpret_cast<char*>(og.header), size_t(og.header_len));
          out.append(reinterpret_cast<char*>(og.body), size_t(og.body_len));
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n <= 0 && !eos) {
      // Everything was handed in: flush what is left.
      while (ogg_stream_flush(&os, &og)) {
        out.append(reinterpret_cast<char*>(og.header), size_t(og.header_len));
        out.append(reinterpret_cast<char*>(og.body), size_t(og.body_len));
      }
      eos = true;
    }
  }
  // The block goes before the state it was made from, and the info last, since the encoder state
  // refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  WriteBytes(path, out);
}

}  // namespace soundtest
