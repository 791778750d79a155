// Checks the generated sounds, music and start-up settings in the data tree:
// every file the sound loader and the music bank open exists and is a sane,
// unclipped WAV or Ogg Vorbis; looping sounds meet themselves at the seam;
// sys.txt reads back as the game's defaults; the user folders exist.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/datagen/music_vorbis.h"
#include "tools/datagen/sound_effects.h"

namespace {

// The data tree's root comes from a build-time macro. kSnd is built from it at start-up, so kData
// has to stay defined above it.
const std::string kData = GORUMTALVI_DATA;
const std::string kSnd = kData + "/system/plom_snd/";

// Binary mode keeps every byte as stored. A file that cannot be opened comes back as an empty
// string, which the sound and music tests report as "missing or empty".
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads a little-endian number from its highest byte down: 44 AC 00 00 gives 0xAC44 = 44100. The
// uint8_t cast stops bytes above 127 from sign-extending. The caller keeps at + bytes inside b,
// and bytes at 4 or less.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// Samples are held per channel, ch[channel][frame], at a full scale of 1.0. Frames() reads channel
// 0 alone, so the channels must have equal lengths.
struct Pcm {
  int channels = 0, rate = 0;
  std::vector<std::vector<float>> ch;
  size_t Frames() const { return ch.empty() ? 0 : ch[0].size(); }
};

// A minimal RIFF reader: walks the chunks, insists on 16-bit PCM.
::testing::AssertionResult ParseWav(const std::string& b, Pcm& out) {
  // 44 bytes is the 12-byte RIFF header, a 24-byte fmt chunk and the 8-byte head of the data
  // chunk.
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return ::testing::AssertionFailure() << "not a RIFF WAVE file";
  // The RIFF size leaves out the tag and the size field itself, hence the 8.
  if (Le(b, 4, 4) + 8 != b.size()) return ::testing::AssertionFailure() << "RIFF size does not match the file";
  bool fmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    size_t len = Le(b, at + 4, 4);
    // Checked before the payload is touched, so a false length cannot send the sample loop past
    // the end of b.
    if (at + 8 + len > b.size()) return ::testing::AssertionFailure() << "chunk " << id << " runs past the end";
    if (id == "fmt ") {
      if (Le(b, at + 8, 2) != 1 || Le(b, at + 22, 2) != 16)
        return ::testing::AssertionFailure() << "not 16-bit PCM";
      out.channels = static_cast<int>(Le(b, at + 10, 2));
      out.rate = static_cast<int>(Le(b, at + 12, 4));
      // One frame is a 2-byte sample per channel, so stereo must state 4.
      if (Le(b, at + 20, 2) != static_cast<uint32_t>(out.channels * 2))
        return ::testing::AssertionFailure() << "block align does not match";
      fmt = true;
    } else if (id == "data") {
      if (!fmt) return ::testing::AssertionFailure() << "data before fmt";
      // This also keeps the frame division below from dividing by zero.
      if (out.channels < 1 || out.channels > 2) return ::testing::AssertionFailure() << out.channels << " channels";
      size_t frames = len / (2 * out.channels);
      out.ch.assign(out.channels, std::vector<float>(frames));
      // Samples are interleaved: in stereo, frame 3 of channel 1 starts (3 * 2 + 1) * 2 = 14 bytes
      // into the payload. The int16_t cast brings back the sign, and -32768 becomes exactly -1.0.
      for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < out.channels; ++c)
          out.ch[c][i] = static_cast<int16_t>(Le(b, at + 8 + (i * out.channels + c) * 2, 2)) / 32768.0f;
      // Reading ends at the first data chunk. An empty one still parses, and falls later to the
      // minimum length in ExpectSaneLevel.
      return ::testing::AssertionSuccess();
    }
    // RIFF chunks are padded to an even length, so a 5-byte payload moves on by 8 + 6.
    at += 8 + len + (len & 1);
  }
  return ::testing::AssertionFailure() << "no data chunk";
}

::testing::AssertionResult ParseOgg(const std::string& b, Pcm& out) {
  // The first page must carry the Vorbis identification header alone.
  if (b.size() < 64 || b.compare(0, 4, "OggS") != 0) return ::testing::AssertionFailure() << "no Ogg capture pattern";
  // Offset 28 is the 27-byte page header plus a segment table of one entry, which holds when the
  // page carries a single short packet.
  if (b.compare(28, 7, "\x01vorbis") != 0) return ::testing::AssertionFailure() << "first packet is not a Vorbis id header";
  datagen::DecodedOgg d;
  std::string error;
  if (!datagen::DecodeOggVorbis(b, d, error)) return ::testing::AssertionFailure() << error;
  out.channels = d.channels;
  out.rate = d.rate;
  out.ch = std::move(d.samples);
  return ::testing::AssertionSuccess();
}

struct Level { double peak = 0, rms = 0; };

// Pools all channels over frames [from, to), cut to the channel's length. An empty range gives 0
// for both values.
Level Measure(const Pcm& p, size_t from, size_t to) {
  Level l;
  double sum = 0;
  size_t n = 0;
  for (const auto& c : p.ch)
    for (size_t i = from; i < to && i < c.size(); ++i) {
      l.peak = std::max(l.peak, static_cast<double>(std::fabs(c[i])));
      sum += static_cast<double>(c[i]) * c[i];
      ++n;
    }
  l.rms = n ? std::sqrt(sum / n) : 0;
  return l;
}

// A loop is seamless when the step from its last sample to its first is no
// bigger than the steps inside it, and neither end fades towards silence
// (judged over `edgeSeconds`: music may rest briefly before its downbeat).
void ExpectSeamless(const Pcm& p, const std::string& name, double edgeSeconds) {
  SCOPED_TRACE(name + " loop seam");
  ASSERT_GT(p.Frames(), 1000u);
  for (const auto& c : p.ch) {
    std::vector<float> steps;
    for (size_t i = 1; i < c.size(); ++i) steps.push_back(std::fabs(c[i] - c[i - 1]));
    // Takes the 99.5th percentile of the steps, not the largest, so a few clicks inside the sound
    // cannot excuse a click at the seam: of 10000 steps, the 49 biggest are passed over.
    size_t k = steps.size() * 995 / 1000;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(k), steps.end());
    float typical = steps[k];
    // The extra 1e-3, about 33 steps of 16-bit audio, gives near-silent or very smooth sounds some
    // room.
    EXPECT_LE(std::fabs(c.back() - c.front()), typical + 1e-3f);
  }
  // At 44100 Hz, 0.02 s is 882 frames and 0.25 s is 11025.
  size_t edge = static_cast<size_t>(p.rate * edgeSeconds);
  double whole = Measure(p, 0, p.Frames()).rms;
  double head = Measure(p, 0, edge).rms, tail = Measure(p, p.Frames() - edge, p.Frames()).rms;
  EXPECT_GT(head, 0.1 * whole) << "the loop fades in";
  EXPECT_GT(tail, 0.1 * whole) << "the loop fades out";
}

void ExpectSaneLevel(const Pcm& p, double minSeconds, double maxSeconds) {
  double seconds = static_cast<double>(p.Frames()) / p.rate;
  EXPECT_GE(seconds, minSeconds);
  EXPECT_LE(seconds, maxSeconds);
  Level l = Measure(p, 0, p.Frames());
  EXPECT_LT(l.peak, 0.99) << "clipped or at full scale";
  EXPECT_GT(l.peak, 0.05) << "nearly silent";
  EXPECT_GT(l.rms, 0.01) << "nearly silent";
}

// The effects the game plays as loops (kept alive every tick), by id.
const std::set<int> kLoopingIds = {1, 4, 23, 57, 74, 95, 97, 103, 113, 134};

TEST(SoundTable, CoversEveryIdOnceWithTheGamesFileKinds) {
  std::set<std::string> names;
  int wavs = 0;
  for (int i = 0; i < datagen::kSoundEffectCount; ++i) {
    const auto& def = datagen::kSoundEffects[i];
    SCOPED_TRACE(def.file);
    EXPECT_EQ(def.id, i + 1);
    EXPECT_TRUE(names.insert(def.file).second) << "file used twice";
    std::string f = def.file;
    // The slot music is the table's one Ogg entry, so the recipe and loop-length checks pass it
    // by.
    if (def.id == 97) {
      EXPECT_EQ(f, "bgm/slot.ogg");
    } else {
      ASSERT_GT(f.size(), 4u);
      EXPECT_EQ(f.substr(f.size() - 4), ".wav");
      ++wavs;
      EXPECT_NE(def.layers[0].recipe, datagen::Recipe::None) << "an effect without a recipe";
      // Tested both ways: a looping id needs a loop length, and a one-shot must have none.
      EXPECT_EQ(def.loopSeconds > 0, kLoopingIds.count(def.id) == 1) << "loop flag differs from the game's use";
    }
  }
  // With the one Ogg this makes 136 entries; adding an effect means raising this number.
  EXPECT_EQ(wavs, 135);
}

TEST(SoundFiles, EveryEffectIsASaneUnclippedSound) {
  for (const auto& def : datagen::kSoundEffects) {
    std::string path = kSnd + def.file;
    SCOPED_TRACE(path);
    std::string bytes = ReadFile(path);
    ASSERT_FALSE(bytes.empty()) << "missing or empty";
    Pcm pcm;
    bool ogg = def.id == 97;
    // A failed ASSERT leaves the whole test, so the files after the first unreadable one go
    // unchecked.
    ASSERT_TRUE(ogg ? ParseOgg(bytes, pcm) : ParseWav(bytes, pcm));
    EXPECT_TRUE(pcm.rate == 44100 || pcm.rate == 48000) << pcm.rate << " Hz";
    ExpectSaneLevel(pcm, 0.03, ogg ? 60.0 : 8.0);
    if (kLoopingIds.count(def.id) == 1) {
      ExpectSeamless(pcm, def.file, ogg ? 0.25 : 0.02);
      if (!ogg) {
        // The tolerance of 1 ms is about 44 frames at 44100 Hz.
        EXPECT_NEAR(static_cast<double>(pcm.Frames()) / pcm.rate, def.loopSeconds, 0.001);
      }
    }
  }
}

TEST(MusicFiles, TheSevenStageTracksAreStereoLoops) {
  static const char* const kBankFiles[7] = {"bgm/rv8106plus.ogg", "bgm/rv8107.ogg", "bgm/rv8108.ogg",
                                            "bgm/rv8111.ogg", "bgm/rv8107short.ogg", "bgm/rv8106.ogg",
                                            "bgm/rv8107long_remix.ogg"};
  for (const char* file : kBankFiles) {
    SCOPED_TRACE(file);
    std::string bytes = ReadFile(kSnd + file);
    ASSERT_FALSE(bytes.empty()) << "missing or empty";
    Pcm pcm;
    ASSERT_TRUE(ParseOgg(bytes, pcm));
    EXPECT_EQ(pcm.channels, 2);
    ExpectSaneLevel(pcm, 20.0, 40.0);
    ExpectSeamless(pcm, file, 0.25);
  }
}

TEST(SysTxt, ReadsBackAsTheDefaultsWithEnglishStart) {
  std::string b = ReadFile(kData + "/system/plom_sys/sys.txt");
  // The game's reader takes UTF-16LE unless a byte-order mark says otherwise.
  ASSERT_GE(b.size(), 3u);
  ASSERT_EQ(b.substr(0, 3), "\xEF\xBB\xBF");
  std::vector<std::string> lines;
  std::istringstream in(b.substr(3));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Three opening lines, then eight values with a line between each two: 3 + 8 + 7 = 18.
  ASSERT_EQ(lines.size(), 18u);
  // Lines beyond the reader's buffer would spill into the next line and shift every value.
  for (size_t i = 0; i < lines.size(); ++i) {
    bool value = i >= 3 && i % 2 == 1;
    EXPECT_LE(lines[i].size(), value ? 11u : 99u) << "line " << i + 1;
    EXPECT_FALSE(lines[i].empty()) << "line " << i + 1;
  }
  // answer offset, no touch, random folders, language, code, photo width and height, simple mode
  static constexpr int kDefaults[8] = {0, 0, 0, 1, 0, 750, 750, 0};
  for (int v = 0; v < 8; ++v) {
    const std::string& text = lines[3 + 2 * v];
    EXPECT_EQ(std::atoi(text.c_str()), kDefaults[v]) << "value " << v + 1;
    // atoi gives 0 for words too, so a label shifted into a value's place would pass as a default
    // of 0 without this digit check.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[0]))) << "value " << v + 1;
  }
}

TEST(UserFolders, ExistBesideTheSystemFolder) {
  for (const char* dir : {"questions", "bgm", "img", "save"}) EXPECT_TRUE(IsDir(kData + "/" + dir)) << dir;
}

}  // namespace
