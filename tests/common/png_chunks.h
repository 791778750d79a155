// PNG files put together and taken apart by chunk, for tests that damage a
// picture in one exact way (one chunk's data, one CRC, a header that claims a
// size) while everything else stays valid.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace pngtest {

inline uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

inline std::string Be32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline const std::string kSignature = "\x89PNG\r\n\x1a\n";

// One chunk: its length, type, data and a CRC that matches them.
inline std::string Chunk(const std::string& type, const std::string& data) {
  return Be32(uint32_t(data.size())) + type + data + Be32(Crc32(type + data));
}

// The header chunk of a w x h RGBA picture of 8 bits a channel.
inline std::string HeaderChunk(uint32_t w, uint32_t h) {
  return Chunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\x06\x00\x00\x00", 5));
}

// Where the first chunk of the type begins in a PNG file (its length field),
// or npos.
inline std::size_t FindChunk(const std::string& png, const std::string& type) {
  std::size_t at = kSignature.size();
  while (at + 8 <= png.size()) {
    const uint32_t length = uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                            uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
    if (png.compare(at + 4, 4, type) == 0) return at;
    at += 12 + std::size_t(length);
  }
  return std::string::npos;
}

// The data length of the chunk that begins at `at`.
inline std::size_t ChunkLength(const std::string& png, std::size_t at) {
  return std::size_t(uint8_t(png[at])) << 24 | std::size_t(uint8_t(png[at + 1])) << 16 |
         std::size_t(uint8_t(png[at + 2])) << 8 | std::size_t(uint8_t(png[at + 3]));
}

}  // namespace pngtest
