// The body-part step: writes the ten part catalogues (cache folders 0-9 with
// their "FNB.txt" lists), the shop items (folder 10) and, with the contact
// sheets, a picture of the figure assembled from what was written.
#include <cstdio>
#include <stdexcept>

#include "tools/datagen/body_figure.h"

namespace datagen::body {

void BeginPiece(Canvas& c, const Canvas2& frame) {
  cairo_translate(c.cr(), frame.ax, frame.ay);
  if (frame.stretchY != 1.0) cairo_scale(c.cr(), 1.0, frame.stretchY);
}

std::string DottedName(const char* key, const std::vector<int>& numbers) {
  std::string s = key;
  for (int n : numbers) s += "." + std::to_string(n);
  return s + ".png";
}

namespace {

void WriteList(const Options& opt, int folder, const std::vector<std::string>& lines) {
  if (lines.empty() || lines.size() > 200) {
    throw std::runtime_error("part catalogue " + std::to_string(folder) + " must hold 1..200 parts");
  }
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  WriteText(opt, paint::ListPath(folder), text);
}

void WriteBodyImages(const Options& opt) {
  WriteList(opt, 0, WriteHeads(opt));
  WriteList(opt, 1, WriteTorsos(opt));
  WriteList(opt, 2, WriteArms(opt));
  WriteList(opt, 3, WriteLegs(opt));
  WriteList(opt, 4, WriteFaces(opt));
  WriteList(opt, 5, WriteHeldItems(opt));
  WriteList(opt, 6, WriteHats(opt));
  WriteList(opt, 7, WriteGlasses(opt));
  WriteList(opt, 8, WriteShoes(opt));
  WriteList(opt, 9, WriteClothes(opt));
  WriteShopItems(opt);
  if (opt.contactSheets) WriteFigurePreview(opt);
}

}  // namespace

DATAGEN_STEP("40-body-images", WriteBodyImages);

}  // namespace datagen::body
