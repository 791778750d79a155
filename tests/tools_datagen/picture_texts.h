// Every text the per-language pictures and the title menu's labels draw, as
// their painters lay it out, read by painting each cell with the drawn texts
// recorded: for the tests that check how the pictures' words break.
#pragma once
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/datagen/frame_art.h"

namespace picture_texts {

// A text as drawn, with the picture and cell it is drawn in.
struct PictureText {
  std::string where;
  datagen::frame::DrawnText drawn;
};

inline std::vector<PictureText> PictureTexts() {
  using namespace datagen::frame;
  std::vector<FrameSheet> sheets = LocalizedSheets();
  for (const FrameSheet& s : ImageTableSheets())
    if (std::string(s.path).starts_with("ktp/menutext")) sheets.push_back(s);
  std::vector<PictureText> texts;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(surface);
  std::vector<DrawnText> drawn;
  RecordDrawnTexts(&drawn);
  for (const FrameSheet& s : sheets) {
    for (int cell = 0; cell < s.cols * s.rows; ++cell) {
      drawn.clear();
      cairo_save(cr);
      s.paint(cr, s.variant, cell, double(s.w) / s.cols, double(s.h) / s.rows);
      cairo_restore(cr);
      for (DrawnText& d : drawn) texts.push_back({std::string(s.path) + " cell " + std::to_string(cell), std::move(d)});
    }
  }
  RecordDrawnTexts(nullptr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return texts;
}

}  // namespace picture_texts
