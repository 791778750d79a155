// The generator's shared plumbing: the step registry, file writing and the canvas.
#include "tools/datagen/datagen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

namespace datagen {

// Keeps the list of steps and the record of written files, and puts bytes and pictures under
// outDir. Both lists are function-local statics, so they exist by the time the first StepRegistrar
// in another file pushes to them, whatever order static objects are built in. WriteBytes and
// Canvas::Save make the parent folders, write, throw on failure and only then append to Written(),
// so a failed write leaves no entry.
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}

StepRegistrar::StepRegistrar(const char* name, StepFn fn) { Steps().push_back({name, fn}); }

std::vector<WrittenFile>& Written() {
  static std::vector<WrittenFile> written;
  return written;
}

void MakeDirs(const std::string& absPath) {
  // Each prefix is made in turn, "out" and then "out/a". Starting at 1 skips the empty prefix in
  // front of a leading '/'.
  for (size_t i = 1; i <= absPath.size(); ++i) {
    if (i == absPath.size() || absPath[i] == '/') {
      std::string part = absPath.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot make folder " + part + ": " + std::strerror(errno));
    }
  }
}

std::string OutPath(const Options& opt, const std::string& rel) { return opt.outDir + "/" + rel; }

static void MakeParentDirs(const std::string& absPath) {
  size_t slash = absPath.rfind('/');
  if (slash != std::string::npos && slash > 0) MakeDirs(absPath.substr(0, slash));
}

void WriteBytes(const Options& opt, const std::string& rel, const void* data, size_t len) {
  std::string path = OutPath(opt, rel);
  MakeParentDirs(path);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  bool ok = std::fwrite(data, 1, len, f) == len;
  // fclose stands first so that it runs even after a short write; buffered bytes may fail to reach
  // the disk only here.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) throw std::runtime_error("cannot write " + path);
  Written().push_back({rel, 0, 0});
}

void WriteText(const Options& opt, const std::string& rel, const std::string& utf8) {
  WriteBytes(opt, rel, utf8.data(), utf8.size());
}

Canvas::Canvas(int w, int h)
    : w_(w), h_(h), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::Save(const Options& opt, const std::string& rel) {
  std::string path = OutPath(opt, rel);
  MakeParentDirs(path);
  cairo_surface_flush(surface_);
  if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
  Written().push_back({rel, w_, h_});
}

}  // namespace datagen
