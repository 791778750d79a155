// Baseline RGB and CMYK JPEG files written by the tests themselves, row by
// row, so that pictures of any size (a phone's photo, a panorama) need no
// stored file and no whole-picture buffer.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace jpeg_writer_detail {

// Writes a w x h JPEG of `components` samples a pixel in colour space `space`;
// setup(c) adjusts the compressor after its defaults, fill_row(y, row) sets row y.
inline bool WriteJpeg(const std::string& path, int w, int h, int quality, int components, J_COLOR_SPACE space,
                      const std::function<void(jpeg_compress_struct&)>& setup,
                      const std::function<void(int, uint8_t*)>& fill_row) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = components;
  c.in_color_space = space;
  jpeg_set_defaults(&c);
  setup(c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(std::size_t(w) * std::size_t(components));
  while (c.next_scanline < c.image_height) {
    fill_row(int(c.next_scanline), row.data());
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return std::fclose(f) == 0;
}

}  // namespace jpeg_writer_detail

// Writes a w x h JPEG at the given quality; fill_row(y, row) sets the w RGB
// triples of row y. False when the file cannot be written.
inline bool WriteRgbJpeg(const std::string& path, int w, int h, int quality,
                         const std::function<void(int, uint8_t*)>& fill_row) {
  return jpeg_writer_detail::WriteJpeg(path, w, h, quality, 3, JCS_RGB, [](jpeg_compress_struct&) {}, fill_row);
}

// How a CMYK JPEG holds its inks: as plain CMYK without Adobe's APP14 segment
// (0 is no ink), inverted behind that segment as Photoshop saves them (255 is
// no ink), or inverted and stored as YCCK (always behind the segment).
enum class InkStore { kPlainCmyk, kAdobeInverted, kAdobeYcck };

// The inks that print an RGB colour: black takes the darkness all three share.
inline void RgbToInks(const uint8_t* rgb, uint8_t* cmyk) {
  const int r = rgb[0], g = rgb[1], b = rgb[2];
  const int k = 255 - std::max(r, std::max(g, b));
  const int white = 255 - k;
  for (int i = 0; i < 3; ++i) cmyk[i] = uint8_t(white == 0 ? 0 : (white - rgb[i]) * 255 / white);
  cmyk[3] = uint8_t(k);
}

// Writes a w x h CMYK JPEG of the RGB picture fill_row gives (as WriteRgbJpeg),
// its inks stored the given way. False when the file cannot be written.
inline bool WriteCmykJpeg(const std::string& path, int w, int h, int quality, InkStore store,
                          const std::function<void(int, uint8_t*)>& fill_row) {
  std::vector<uint8_t> rgb(std::size_t(w) * 3);
  return jpeg_writer_detail::WriteJpeg(
      path, w, h, quality, 4, JCS_CMYK,
      [store](jpeg_compress_struct& c) {
        // the defaults store CMYK behind the Adobe segment
        if (store == InkStore::kAdobeYcck) jpeg_set_colorspace(&c, JCS_YCCK);
        if (store == InkStore::kPlainCmyk) c.write_Adobe_marker = FALSE;
      },
      [&](int y, uint8_t* row) {
        fill_row(y, rgb.data());
        for (std::size_t x = 0; x < std::size_t(w); ++x) {
          RgbToInks(&rgb[x * 3], &row[x * 4]);
          if (store != InkStore::kPlainCmyk) {
            for (int i = 0; i < 4; ++i) row[x * 4 + std::size_t(i)] = uint8_t(255 - row[x * 4 + std::size_t(i)]);
          }
        }
      });
}
