// Baseline RGB JPEG files written by the tests themselves, row by row, so
// that pictures of any size (a phone's photo, a panorama) need no stored file
// and no whole-picture buffer.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

// Writes a w x h JPEG at the given quality; fill_row(y, row) sets the w RGB
// triples of row y. False when the file cannot be written.
inline bool WriteRgbJpeg(const std::string& path, int w, int h, int quality,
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
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(std::size_t(w) * 3);
  while (c.next_scanline < c.image_height) {
    fill_row(int(c.next_scanline), row.data());
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return std::fclose(f) == 0;
}
