// Sample content of the user's media folders, so the media viewer has
// something to play and show on a first start: "bgm" gets a WAV tune, an MP3
// song and a short movie (both encoded through FFmpeg), "img" a few pictures
// of different shapes for the slide show.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/datagen/datagen.h"
#include "tools/datagen/media_encode.h"

namespace datagen {
namespace {

void WriteWav(const Options& opt, const std::string& rel, const StereoAudio& a) {
  std::vector<uint8_t> b;
  auto u32 = [&b](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
  auto u16 = [&b](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  uint32_t data = uint32_t(a.samples.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(2);
  u32(uint32_t(a.rate));
  u32(uint32_t(a.rate) * 4);
  u16(4);
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(data);
  for (float v : a.samples) {
    v = v < -1 ? -1 : v > 1 ? 1 : v;
    u16(uint16_t(int16_t(v * 32767)));
  }
  WriteBytes(opt, rel, b.data(), b.size());
}

void Require(bool ok, const std::string& what, const std::string& error) {
  if (ok) return;
  std::fprintf(stderr, "datagen: %s: %s\n", what.c_str(), error.c_str());
  std::exit(1);
}

// A movie of drifting colour bands with a moving ball and a frame counter bar.
void PaintMovieFrame(int n, int w, int h, uint8_t* rgb) {
  double t = n / 24.0;
  double bx = w * (0.5 + 0.4 * std::sin(t * 1.7)), by = h * (0.5 + 0.35 * std::cos(t * 2.3));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = rgb + (size_t(y) * size_t(w) + size_t(x)) * 3;
      double band = std::sin((x + y * 0.5) * 0.03 + t * 2.0);
      p[0] = uint8_t(60 + 50 * band);
      p[1] = uint8_t(90 + 40 * std::sin(y * 0.02 + t));
      p[2] = uint8_t(150 + 60 * std::cos(x * 0.015 - t));
      double dx = x - bx, dy = y - by;
      if (dx * dx + dy * dy < 28 * 28) p[0] = 250, p[1] = 220, p[2] = 90;
      if (y > h - 12 && x < (n % 96) * w / 96) p[0] = p[1] = p[2] = 240;
    }
}

void Picture(const Options& opt, const std::string& rel, int w, int h, double hue) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.2 + 0.6 * hue, 0.3, 0.8 - 0.5 * hue);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.85 - 0.4 * hue, 0.5);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Rng rng(uint32_t(1000 + hue * 977));
  for (int i = 0; i < 14; ++i) {
    cairo_set_source_rgba(cr, rng.Uniform(), rng.Uniform(), rng.Uniform(), 0.55);
    cairo_arc(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(h * 0.05, h * 0.25), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, h * 0.02);
  cairo_rectangle(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.92);
  cairo_stroke(cr);
  c.Save(opt, rel);
}

void WriteUserMedia(const Options& opt) {
  WriteWav(opt, "bgm/Sample tune.wav", SampleTune(12.0, 44100, 330.0));
  std::string error;
  std::string mp3 = OutPath(opt, "bgm/Sample song.mp3");
  MakeDirs(OutPath(opt, "bgm"));
  Require(EncodeMusicFile(mp3, "libmp3lame", SampleTune(15.0, 44100, 262.0), error), mp3, error);
  Written().push_back(WrittenFile{"bgm/Sample song.mp3"});
  std::string movie = OutPath(opt, "bgm/Sample movie.avi");
  const int w = 320, h = 180;
  Require(EncodeMovieFile(movie, w, h, 24, 24 * 8, [](int n, uint8_t* rgb) { PaintMovieFrame(n, 320, 180, rgb); },
                          SampleTune(8.0, 44100, 392.0), error),
          movie, error);
  Written().push_back(WrittenFile{"bgm/Sample movie.avi"});
  Picture(opt, "img/Sample wide.png", 1600, 900, 0.1);
  Picture(opt, "img/Sample tall.png", 600, 900, 0.5);
  Picture(opt, "img/Sample panorama.png", 2000, 500, 0.9);
}

DATAGEN_STEP("user_media", WriteUserMedia);

}  // namespace
}  // namespace datagen
