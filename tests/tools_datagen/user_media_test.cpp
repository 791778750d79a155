// The player's media folders as the generator leaves them: empty in the
// game's own tree, as a new player's are, so the title, tutorial and stage
// show the game's own town; and the sample media tree the media tests use,
// with pictures of the three shapes the slide show fits differently, a WAV
// and an MP3 song and a movie.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kData = GORUMTALVI_DATA;
const fs::path kSamples = GORUMTALVI_SAMPLE_MEDIA;

int FilesIn(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) ++n;
  return n;
}

uint32_t Be32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint32_t(uint8_t(b[at + 3]));
}

// The width and height from a PNG's header, 0 x 0 for anything else.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::string b(24, '\0');
  f.read(b.data(), 24);
  if (!f || b.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
  return {Be32(b, 16), Be32(b, 20)};
}

TEST(UserMediaFolders, StartEmptyInTheGameTree) {
  for (const char* dir : {"img", "bgm"}) {
    ASSERT_TRUE(fs::is_directory(kData / dir)) << dir;
    EXPECT_EQ(FilesIn(kData / dir), 0) << dir << " holds media a new player never put there";
  }
}

TEST(UserMediaFolders, SampleTreeHoldsPicturesOfEveryShape) {
  int wide = 0, tall = 0, panorama = 0;
  for (const auto& e : fs::directory_iterator(kSamples / "img")) {
    auto [w, h] = PngSize(e.path());
    ASSERT_GT(w * h, 0u) << e.path();
    if (w >= 3 * h) ++panorama;
    else if (w > h) ++wide;
    else ++tall;
  }
  EXPECT_EQ(wide, 1);
  EXPECT_EQ(tall, 1);
  EXPECT_EQ(panorama, 1);
}

TEST(UserMediaFolders, SampleTreeHoldsSongsAndAMovie) {
  int wav = 0, mp3 = 0, avi = 0;
  for (const auto& e : fs::directory_iterator(kSamples / "bgm")) {
    const std::string ext = e.path().extension().string();
    EXPECT_GT(fs::file_size(e.path()), 20000u) << e.path();
    wav += ext == ".wav";
    mp3 += ext == ".mp3";
    avi += ext == ".avi";
  }
  EXPECT_EQ(wav, 1);
  EXPECT_EQ(mp3, 1);
  EXPECT_EQ(avi, 1);
}

}  // namespace
