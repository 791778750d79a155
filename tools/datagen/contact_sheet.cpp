// Contact sheets: one PNG per folder of written pictures under
// outDir/contact/, each picture as a thumbnail on a checkerboard (so its
// transparency shows) with its path written under it. Made only on request,
// as the last step, from the list of files the other steps wrote.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/datagen/frame_art.h"

namespace datagen {

namespace {

constexpr int kThumb = 150;   // thumbnail box
constexpr int kLabelH = 30;   // label lines under each thumbnail
constexpr int kCols = 10;
constexpr int kPad = 8;
constexpr int kHeaderH = 40;

// Orders "3000/4/2.png" before "3000/4/10.png": digit runs compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t i2 = i, j2 = j;
      while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) ++i2;
      while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) ++j2;
      long x = std::stol(a.substr(i, std::min<size_t>(i2 - i, 12))), y = std::stol(b.substr(j, std::min<size_t>(j2 - j, 12)));
      if (x != y) return x < y;
      i = i2;
      j = j2;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 10 < h; ++j)
    for (int i = 0; i * 10 < w; ++i) {
      double v = (i + j) % 2 ? 0.78 : 0.9;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

void WriteSheet(const Options& opt, const std::string& folder, const std::vector<const WrittenFile*>& files,
                const std::string& sheetName) {
  int rows = static_cast<int>((files.size() + kCols - 1) / kCols);
  int cellW = kThumb + kPad, cellH = kThumb + kLabelH + kPad;
  int width = kCols * cellW + kPad, height = kHeaderH + rows * cellH + kPad;
  Canvas sheet(width, height);
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.2, 0.21, 0.26);
  cairo_paint(cr);
  frame::PutText(cr, {frame::kEn, 22, true}, folder + "  (" + std::to_string(files.size()) + ")", kPad, 28, 0,
                 frame::kCream);
  for (size_t i = 0; i < files.size(); ++i) {
    const WrittenFile& f = *files[i];
    double x = kPad + (i % kCols) * cellW, y = kHeaderH + (i / kCols) * cellH;
    Checkerboard(cr, x, y, kThumb, kThumb);
    cairo_surface_t* img = cairo_image_surface_create_from_png(OutPath(opt, f.path).c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
      double s = std::min(1.0, std::min(static_cast<double>(kThumb) / iw, static_cast<double>(kThumb) / ih));
      cairo_save(cr);
      cairo_translate(cr, x + (kThumb - iw * s) / 2, y + (kThumb - ih * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(img);
    // the path relative to the folder and the size, on two short lines
    std::string name = f.path.substr(folder.size() + 1);
    const frame::Font small{frame::kEn, 12, false};
    cairo_save(cr);
    cairo_rectangle(cr, x, y + kThumb, kThumb, kLabelH);
    cairo_clip(cr);
    frame::PutText(cr, small, name, x + 2, y + kThumb + 13, 0, frame::kWhite);
    frame::PutText(cr, small, std::to_string(f.w) + " x " + std::to_string(f.h), x + 2, y + kThumb + 27, 0,
                   frame::kGrey);
    cairo_restore(cr);
  }
  // the sheet itself is not a game file: save it directly, outside the record
  std::string path = OutPath(opt, "contact/" + sheetName + ".png");
  MakeDirs(OutPath(opt, "contact"));
  cairo_surface_flush(sheet.surface());
  if (cairo_surface_write_to_png(sheet.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

void WriteContactSheets(const Options& opt) {
  if (!opt.contactSheets) return;
  std::map<std::string, std::vector<const WrittenFile*>> folders;
  for (const WrittenFile& f : Written()) {
    if (f.w <= 0 || f.path.size() < 5 || f.path.compare(f.path.size() - 4, 4, ".png") != 0) continue;
    size_t slash = f.path.rfind('/');
    if (slash == std::string::npos) continue;
    folders[f.path.substr(0, slash)].push_back(&f);
  }
  for (auto& [folder, files] : folders) {
    std::sort(files.begin(), files.end(), [](const WrittenFile* a, const WrittenFile* b) { return NaturalLess(a->path, b->path); });
    // very large folders are split so each sheet stays a sensible size
    constexpr size_t kPerSheet = 200;
    std::string base = folder;
    std::replace(base.begin(), base.end(), '/', '_');
    for (size_t start = 0; start < files.size(); start += kPerSheet) {
      std::vector<const WrittenFile*> part(files.begin() + start,
                                           files.begin() + std::min(files.size(), start + kPerSheet));
      std::string name = start == 0 ? base : base + "_" + std::to_string(start / kPerSheet + 1);
      WriteSheet(opt, folder, part, name);
    }
  }
}

}  // namespace

DATAGEN_STEP("99-contact-sheets", WriteContactSheets);

}  // namespace datagen
