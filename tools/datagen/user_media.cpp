// Sample content for the user's media folders, the kind of files a player
// keeps there: holiday pictures of different shapes for the slide show (a
// town street, a sunset over the sea, a mountain lake), a song and a tune,
// and a short movie of a harbour at dusk. The game's own tree leaves "img" and
// "bgm" empty, as a new player's are; these files are written into a tree of
// their own ("--sample-media"), which the media tests and the screen gallery
// link in where they need a player's media.
#include "tools/datagen/user_media.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tools/datagen/datagen.h"
#include "tools/datagen/media_encode.h"

namespace datagen {
namespace {

// The files the generator once wrote into the game's own tree; a tree
// generated again drops them, so it looks as a new player's does.
const char* const kSampleFiles[] = {"bgm/Sample tune.wav",    "bgm/Sample song.mp3",  "bgm/Sample movie.avi",
                                    "img/Sample wide.png",    "img/Sample tall.png",  "img/Sample panorama.png"};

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

// ---- music ----

// A little folk melody over a bass and soft chords: notes as
// semitones above the key, -99 for a rest; one entry per beat.
constexpr int kRest = -99;
const int kMelody[] = {7, 9, 11, 12, 11, 9, 7, kRest, 4, 7, 9, 7, 4, 2, 0, kRest,
                       7, 9, 11, 12, 14, 12, 11, 9, 7, 4, 2, 4, 7, 7, 7, kRest};
const int kChordRoots[] = {0, 0, 5, 0, 7, 7, 0, 0};  // one chord per four beats (I I IV I V V I I)

double Semitones(double hz, int n) { return hz * std::pow(2.0, n / 12.0); }

// A plucked note: a warm tone with a quick attack and a long fade.
double Pluck(double hz, double t) {
  if (t < 0) return 0;
  const double env = (1.0 - std::exp(-t * 60.0)) * std::exp(-t * 2.6);
  return env * (std::sin(2 * M_PI * hz * t) + 0.35 * std::sin(4 * M_PI * hz * t) + 0.12 * std::sin(6 * M_PI * hz * t));
}

StereoAudio Song(double seconds, int rate, double keyHz, double beatsPerSecond) {
  StereoAudio a;
  a.rate = rate;
  const int n = int(seconds * rate);
  a.samples.resize(size_t(n) * 2);
  const int melodyBeats = int(sizeof kMelody / sizeof kMelody[0]);
  const int chords = int(sizeof kChordRoots / sizeof kChordRoots[0]);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const double beatPos = t * beatsPerSecond;
    const int beat = int(beatPos);
    const double inBeat = (beatPos - beat) / beatsPerSecond;
    double melody = 0, harmony = 0;
    const int note = kMelody[beat % melodyBeats];
    if (note != kRest) melody = Pluck(Semitones(keyHz * 2, note), inBeat);
    const int root = kChordRoots[(beat / 4) % chords];
    const double inBar = (beatPos - 4 * (beat / 4)) / beatsPerSecond;
    if (beat % 4 == 0 || beat % 4 == 2) harmony += 0.8 * Pluck(Semitones(keyHz / 2, root), inBeat);
    for (int k : {0, 4, 7}) harmony += 0.18 * Pluck(Semitones(keyHz, root + k), inBar);
    // a gentle fade in and out
    const double fade = std::fmin(1.0, std::fmin(t / 0.5, (seconds - t) / 1.5));
    const double gain = 0.22 * fade;
    a.samples[size_t(i) * 2] = float(gain * (0.7 * melody + 0.4 * harmony));
    a.samples[size_t(i) * 2 + 1] = float(gain * (0.5 * melody + 0.55 * harmony));
  }
  return a;
}

// ---- pictures ----

void Sky(cairo_t* cr, double w, double h, double r0, double g0, double b0, double r1, double g1, double b1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, r0, g0, b0);
  cairo_pattern_add_color_stop_rgb(g, 1, r1, g1, b1);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  const double puffs[5][3] = {{0, 0, 1.0}, {0.9, 0.15, 0.8}, {-0.9, 0.2, 0.75}, {0.4, -0.4, 0.8}, {-0.4, -0.3, 0.7}};
  for (const auto& p : puffs) {
    cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// A row of mountains from x = 0 to w with peaks around `top`, filled to
// `base`, shading from the colour `peak` at the top to `foot` at the base.
struct Tone { double r, g, b; };
void Mountains(cairo_t* cr, double w, double top, double base, double rough, uint32_t seed, Tone peak, Tone foot) {
  Rng rng(seed);
  cairo_move_to(cr, 0, base);
  for (double x = 0; x <= w + 40; x += 40) {
    const double y = top + rough * (0.5 + 0.5 * std::sin(x * 0.004 + seed)) + rng.Range(-rough * 0.15, rough * 0.15);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w, base);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, base);
  cairo_pattern_add_color_stop_rgb(g, 0, peak.r, peak.g, peak.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, foot.r, foot.g, foot.b);
  cairo_pattern_add_color_stop_rgb(g, 1, foot.r, foot.g, foot.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A town street in the afternoon: houses with windows and roofs, a lamp, a tree.
void TownStreet(const Options& opt, const std::string& rel, int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Sky(cr, w, h, 0.45, 0.68, 0.92, 0.86, 0.92, 0.97);
  Cloud(cr, w * 0.2, h * 0.15, h * 0.06, 0.9);
  Cloud(cr, w * 0.72, h * 0.1, h * 0.05, 0.85);
  Mountains(cr, w, h * 0.38, h * 0.78, h * 0.08, 3, {0.62, 0.7, 0.78}, {0.55, 0.66, 0.74});
  // the houses
  Rng rng(11);
  const double ground = h * 0.78;
  double x = -w * 0.02;
  while (x < w) {
    const double hw = rng.Range(w * 0.09, w * 0.15), hh = rng.Range(h * 0.22, h * 0.4);
    const double wall[3] = {rng.Range(0.75, 0.98), rng.Range(0.6, 0.9), rng.Range(0.45, 0.8)};
    cairo_rectangle(cr, x, ground - hh, hw, hh);
    cairo_set_source_rgb(cr, wall[0], wall[1], wall[2]);
    cairo_fill(cr);
    // a pitched roof
    cairo_move_to(cr, x - hw * 0.06, ground - hh);
    cairo_line_to(cr, x + hw * 0.5, ground - hh - hh * 0.35);
    cairo_line_to(cr, x + hw * 1.06, ground - hh);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, rng.Range(0.55, 0.75), rng.Range(0.2, 0.32), rng.Range(0.15, 0.25));
    cairo_fill(cr);
    // windows in rows, and a door
    for (double wy = ground - hh + hh * 0.15; wy < ground - hh * 0.35; wy += hh * 0.25)
      for (double wx = x + hw * 0.15; wx < x + hw * 0.8; wx += hw * 0.3) {
        cairo_rectangle(cr, wx, wy, hw * 0.16, hh * 0.13);
        cairo_set_source_rgb(cr, 0.35, 0.5, 0.62);
        cairo_fill(cr);
      }
    cairo_rectangle(cr, x + hw * 0.4, ground - hh * 0.24, hw * 0.2, hh * 0.24);
    cairo_set_source_rgb(cr, 0.4, 0.26, 0.16);
    cairo_fill(cr);
    x += hw + rng.Range(w * 0.005, w * 0.02);
  }
  // pavement and road
  cairo_rectangle(cr, 0, ground, w, h * 0.05);
  cairo_set_source_rgb(cr, 0.72, 0.7, 0.66);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, ground + h * 0.05, w, h);
  cairo_set_source_rgb(cr, 0.36, 0.36, 0.38);
  cairo_fill(cr);
  for (double lx = w * 0.02; lx < w; lx += w * 0.12) {
    cairo_rectangle(cr, lx, h * 0.91, w * 0.06, h * 0.012);
    cairo_set_source_rgb(cr, 0.92, 0.9, 0.8);
    cairo_fill(cr);
  }
  // a tree and a street lamp in front
  cairo_rectangle(cr, w * 0.8, ground - h * 0.2, w * 0.012, h * 0.2);
  cairo_set_source_rgb(cr, 0.38, 0.25, 0.14);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, w * 0.806 + (i % 3 - 1) * w * 0.03, ground - h * (0.24 + 0.05 * (i / 3)), h * 0.07, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.22 + 0.03 * i, 0.5 + 0.02 * i, 0.24);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, w * 0.3, ground - h * 0.3, w * 0.006, h * 0.3);
  cairo_set_source_rgb(cr, 0.2, 0.22, 0.25);
  cairo_fill(cr);
  cairo_arc(cr, w * 0.303, ground - h * 0.31, h * 0.018, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1.0, 0.93, 0.7);
  cairo_fill(cr);
  c.Save(opt, rel);
}

// A sunset over the sea, with the sun's glitter on the water and a sail.
void SeaSunset(const Options& opt, const std::string& rel, int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double horizon = h * 0.62, sunX = w * 0.5, sunY = horizon - h * 0.05;
  Sky(cr, w, horizon, 0.28, 0.24, 0.5, 0.98, 0.6, 0.35);
  cairo_pattern_t* glow = cairo_pattern_create_radial(sunX, sunY, 0, sunX, sunY, w * 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.85, 0.5, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.6, 0.3, 0.0);
  cairo_set_source(cr, glow);
  cairo_rectangle(cr, 0, 0, w, horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_arc(cr, sunX, sunY, w * 0.12, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1.0, 0.9, 0.6);
  cairo_fill(cr);
  // thin evening clouds across the sky
  for (int i = 0; i < 4; ++i) {
    cairo_set_source_rgba(cr, 0.5, 0.28, 0.42, 0.55);
    cairo_move_to(cr, w * (0.05 + 0.2 * i), h * (0.16 + 0.07 * i));
    cairo_curve_to(cr, w * (0.25 + 0.2 * i), h * (0.14 + 0.07 * i), w * (0.45 + 0.2 * i), h * (0.15 + 0.07 * i),
                   w * (0.6 + 0.2 * i), h * (0.17 + 0.07 * i));
    cairo_set_line_width(cr, h * 0.014);
    cairo_stroke(cr);
  }
  // the sea, darker toward the viewer, with the sun's path of light
  cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, h);
  cairo_pattern_add_color_stop_rgb(sea, 0, 0.55, 0.38, 0.45);
  cairo_pattern_add_color_stop_rgb(sea, 1, 0.12, 0.14, 0.3);
  cairo_set_source(cr, sea);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(sea);
  Rng rng(5);
  for (double y = horizon + 4; y < h; y += h * 0.018) {
    const double spread = w * (0.05 + 0.5 * (y - horizon) / (h - horizon));
    const double len = rng.Range(w * 0.03, w * 0.12);
    cairo_rectangle(cr, sunX + rng.Range(-spread, spread) - len / 2, y, len, h * 0.005);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.55, 0.75);
    cairo_fill(cr);
  }
  // a small sailing boat on the horizon
  cairo_move_to(cr, w * 0.22, horizon - h * 0.005);
  cairo_line_to(cr, w * 0.32, horizon - h * 0.005);
  cairo_line_to(cr, w * 0.3, horizon + h * 0.012);
  cairo_line_to(cr, w * 0.24, horizon + h * 0.012);
  cairo_close_path(cr);
  cairo_move_to(cr, w * 0.27, horizon - h * 0.01);
  cairo_line_to(cr, w * 0.27, horizon - h * 0.1);
  cairo_line_to(cr, w * 0.31, horizon - h * 0.01);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.15, 0.1, 0.18);
  cairo_fill(cr);
  c.Save(opt, rel);
}

// A mountain lake under a clear sky, wide enough for a panorama.
void MountainLake(const Options& opt, const std::string& rel, int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double shore = h * 0.66;
  Sky(cr, w, shore, 0.35, 0.6, 0.9, 0.8, 0.9, 0.98);
  Cloud(cr, w * 0.15, h * 0.18, h * 0.07, 0.9);
  Cloud(cr, w * 0.6, h * 0.12, h * 0.06, 0.85);
  Cloud(cr, w * 0.85, h * 0.22, h * 0.05, 0.8);
  Mountains(cr, w, h * 0.12, shore, h * 0.25, 7, {0.96, 0.97, 0.99}, {0.5, 0.56, 0.68});
  Mountains(cr, w, h * 0.42, shore, h * 0.12, 19, {0.3, 0.5, 0.32}, {0.26, 0.46, 0.3});
  // the lake, mirroring the sky
  cairo_pattern_t* lake = cairo_pattern_create_linear(0, shore, 0, h);
  cairo_pattern_add_color_stop_rgb(lake, 0, 0.45, 0.62, 0.78);
  cairo_pattern_add_color_stop_rgb(lake, 1, 0.2, 0.38, 0.55);
  cairo_set_source(cr, lake);
  cairo_rectangle(cr, 0, shore, w, h - shore);
  cairo_fill(cr);
  cairo_pattern_destroy(lake);
  Rng rng(23);
  for (int i = 0; i < 60; ++i) {
    cairo_rectangle(cr, rng.Range(0, w), rng.Range(shore + 6, h), rng.Range(w * 0.01, w * 0.04), 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
  }
  // pines along the near shore
  for (double x = 0; x < w; x += rng.Range(18, 46)) {
    const double th = rng.Range(h * 0.08, h * 0.16);
    cairo_move_to(cr, x - th * 0.25, shore + 2);
    cairo_line_to(cr, x, shore - th);
    cairo_line_to(cr, x + th * 0.25, shore + 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.1, 0.27, 0.16);
    cairo_fill(cr);
  }
  c.Save(opt, rel);
}

// The movie: a harbour at dusk, boats rocking on the waves, gulls passing and
// the lights of the town coming on one by one.
void PaintHarbourFrame(int n, int w, int h, uint8_t* rgb) {
  const double t = n / 24.0;
  const int horizon = h * 55 / 100;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = rgb + (size_t(y) * size_t(w) + size_t(x)) * 3;
      if (y < horizon) {
        const double k = double(y) / horizon;
        p[0] = uint8_t(70 + 170 * k);
        p[1] = uint8_t(60 + 90 * k);
        p[2] = uint8_t(120 - 10 * k);
      } else {
        const double k = double(y - horizon) / (h - horizon);
        const double wave = std::sin(x * 0.09 + y * 0.7 - t * 3.0) * std::sin(y * 0.35 + t);
        p[0] = uint8_t(std::clamp(60 - 30 * k + 25 * wave, 0.0, 255.0));
        p[1] = uint8_t(std::clamp(55 - 20 * k + 20 * wave, 0.0, 255.0));
        p[2] = uint8_t(std::clamp(100 - 20 * k + 25 * wave, 0.0, 255.0));
      }
    }
  }
  auto fill = [&](int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
        uint8_t* p = rgb + (size_t(y) * size_t(w) + size_t(x)) * 3;
        p[0] = r, p[1] = g, p[2] = b;
      }
  };
  // the town on the far shore, its windows lighting up over the movie
  for (int i = 0; i < 12; ++i) {
    const int x0 = i * w / 12, bh = 14 + (i * 7) % 19;
    fill(x0, horizon - bh, x0 + w / 12 - 2, horizon, 96, 72, 100);
    if (t > 0.5 * i) fill(x0 + 5, horizon - bh + 5, x0 + 9, horizon - bh + 9, 255, 214, 120);
  }
  // two boats rocking
  for (int b = 0; b < 2; ++b) {
    const int bx = int(w * (0.25 + 0.45 * b) + 6 * std::sin(t * 0.7 + b));
    const int by = int(horizon + 30 + 20 * b + 3 * std::sin(t * 2.1 + 2 * b));
    fill(bx - 28, by, bx + 28, by + 9, 150, 60, 40);
    fill(bx - 1, by - 34, bx + 1, by, 60, 40, 30);
    for (int k = 0; k < 28; ++k) fill(bx + 2, by - 33 + k, bx + 2 + k * 2 / 3, by - 32 + k, 240, 232, 210);
  }
  // gulls gliding across
  for (int g = 0; g < 3; ++g) {
    const int gx = int(std::fmod(t * (30 + 9 * g) + g * 110, w + 40)) - 20;
    const int gy = 25 + 18 * g + int(4 * std::sin(t * 3 + g));
    fill(gx - 6, gy, gx, gy + 2, 245, 245, 245);
    fill(gx, gy, gx + 6, gy + 2, 245, 245, 245);
  }
}

}  // namespace

void WriteSampleMedia(const Options& opt) {
  WriteWav(opt, "bgm/Morning walk.wav", Song(12.0, 44100, 293.66, 3.0));
  std::string error;
  const std::string mp3 = OutPath(opt, "bgm/Harbour waltz.mp3");
  MakeDirs(OutPath(opt, "bgm"));
  Require(EncodeMusicFile(mp3, "libmp3lame", Song(15.0, 44100, 261.63, 2.5), error), mp3, error);
  Written().push_back(WrittenFile{"bgm/Harbour waltz.mp3"});
  const std::string movie = OutPath(opt, "bgm/Harbour at dusk.avi");
  constexpr int kW = 320, kH = 180;
  Require(EncodeMovieFile(movie, kW, kH, 24, 24 * 8, [](int n, uint8_t* rgb) { PaintHarbourFrame(n, kW, kH, rgb); },
                          Song(8.0, 44100, 329.63, 2.5), error),
          movie, error);
  Written().push_back(WrittenFile{"bgm/Harbour at dusk.avi"});
  TownStreet(opt, "img/Town street.png", 1600, 900);
  SeaSunset(opt, "img/Sunset.png", 600, 900);
  MountainLake(opt, "img/Mountain lake.png", 2000, 500);
}

namespace {

void DropOldSamples(const Options& opt) {
  for (const char* rel : kSampleFiles) {
    std::error_code ec;
    std::filesystem::remove(OutPath(opt, rel), ec);
  }
}

DATAGEN_STEP("user_media", DropOldSamples);

}  // namespace
}  // namespace datagen
