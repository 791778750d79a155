// The data generator: writes the game's whole "system/..." tree (art drawn
// with cairo, synthesized sounds, text tables) from source, deterministically.
//
// Each part of the tree is one step that registers itself with
// DATAGEN_STEP(name, function); the steps run in name order.
#pragma once
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct Options {
  std::string dataDir;  // the source texts (data/)
  std::string outDir;   // the tree is written here: outDir/system/...
  bool contactSheets = false;  // also write contact sheets under outDir/contact/
};

using StepFn = void (*)(const Options&);
struct StepRegistrar {
  StepRegistrar(const char* name, StepFn fn);
};
#define DATAGEN_STEP_CAT2(a, b) a##b
#define DATAGEN_STEP_CAT(a, b) DATAGEN_STEP_CAT2(a, b)
#define DATAGEN_STEP(name, fn) static ::datagen::StepRegistrar DATAGEN_STEP_CAT(datagenStep_, __LINE__)(name, fn)

struct Step { const char* name; StepFn fn; };
std::vector<Step>& Steps();

// Every file written through these helpers is recorded here (path relative to
// outDir, and for pictures the pixel size); the contact sheets and the tests read it.
struct WrittenFile { std::string path; int w = 0, h = 0; };
std::vector<WrittenFile>& Written();

// Folders are made as needed. Paths are relative to opt.outDir.
void MakeDirs(const std::string& absPath);
std::string OutPath(const Options& opt, const std::string& rel);
void WriteBytes(const Options& opt, const std::string& rel, const void* data, size_t len);
void WriteText(const Options& opt, const std::string& rel, const std::string& utf8);  // as is

// A cairo ARGB32 drawing surface that saves itself as PNG.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int w() const { return w_; }
  int h() const { return h_; }
  void Save(const Options& opt, const std::string& rel);  // records it in Written()
 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A deterministic random source for art and sound (never the C library's).
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1u) {}
  uint32_t Next() { s_ ^= s_ << 13; s_ ^= s_ >> 17; s_ ^= s_ << 5; return s_; }
  double Uniform() { return (Next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  double Range(double a, double b) { return a + (b - a) * Uniform(); }
 private:
  uint32_t s_;
};

}  // namespace datagen
