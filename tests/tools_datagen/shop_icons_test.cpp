// The prices on the shop icons the generator paints (the arms, legs and held
// items on sale), read from the pictures as a player on a sofa sees them: on
// a 1920 x 1080 screen seen from 2-3 m a digit needs to be about 16 px tall
// and stand out strongly from what lies right around it, and the whole price
// must keep inside the 50 x 50 cell, clear of the cursor's frame at its edge.
// Each price stands along the icon's bottom, under the picture, in the game's
// cream; its digits are found by growing the cream pixels of the bottom rows.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame/text_contrast.h"
#include "tree_reading.h"

namespace {

using namespace tree_reading;

constexpr int kCell = 50;
constexpr int kCream[3] = {240, 233, 208};
constexpr int kCreamSlack = 12;    // per channel: the inside of a stroke, not its soft edge
constexpr int kSeedTop = 38;       // every digit reaches down into the rows below this
constexpr int kSofaDigit = 16;     // px
constexpr double kStrongContrast = 7.0;
constexpr int kFrameClear = 3;     // the cursor's frame runs 1-2 px inside the cell's edge

struct Icon {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s{nullptr, &cairo_surface_destroy};
  explicit Icon(const std::string& rel) {
    s.reset(cairo_image_surface_create_from_png(DataPath(rel).c_str()));
    if (cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS) cairo_surface_flush(s.get());
  }
  bool ok() const {
    return cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(s.get()) == kCell &&
           cairo_image_surface_get_height(s.get()) == kCell;
  }
  // Premultiplied ARGB: as the pixel shows over black (the box is opaque where a price can be).
  uint32_t At(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get());
    return reinterpret_cast<const uint32_t*>(row)[x];
  }
};

int Channel(uint32_t argb, int c) { return int((argb >> (16 - 8 * c)) & 255); }

bool IsCream(uint32_t argb) {
  if ((argb >> 24) != 255) return false;
  for (int c = 0; c < 3; ++c)
    if (std::abs(Channel(argb, c) - kCream[c]) > kCreamSlack) return false;
  return true;
}

// The price as the picture shows it: its digits (8-connected cream blobs
// reaching the bottom rows), their ink box, and the weakest contrast between
// the cream and a pixel two steps out from the digits, where the eye meets
// the price's surroundings.
struct Price {
  int digits = 0;
  int left = kCell, top = kCell, right = -1, bottom = -1;
  double weakestContrast = 1e9;
  int weakX = -1, weakY = -1;
  int height() const { return bottom - top + 1; }
};

Price ReadPrice(const Icon& icon) {
  Price p;
  std::vector<int> label(kCell * kCell, 0);
  std::vector<int> stack;
  for (int y0 = kSeedTop; y0 < kCell; ++y0) {
    for (int x0 = 0; x0 < kCell; ++x0) {
      if (label[y0 * kCell + x0] || !IsCream(icon.At(x0, y0))) continue;
      ++p.digits;
      label[y0 * kCell + x0] = p.digits;
      stack.assign(1, y0 * kCell + x0);
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % kCell, y = at / kCell;
        p.left = std::min(p.left, x), p.right = std::max(p.right, x);
        p.top = std::min(p.top, y), p.bottom = std::max(p.bottom, y);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= kCell || ny >= kCell || label[ny * kCell + nx]) continue;
            if (!IsCream(icon.At(nx, ny))) continue;
            label[ny * kCell + nx] = p.digits;
            stack.push_back(ny * kCell + nx);
          }
        }
      }
    }
  }
  // Two steps out: no digit pixel within one step, one within two.
  auto near = [&](int x, int y, int r) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < kCell && ny < kCell && label[ny * kCell + nx]) return true;
      }
    return false;
  };
  const double cream = text_contrast::Luminance(kCream[0], kCream[1], kCream[2]);
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      if (near(x, y, 1) || !near(x, y, 2)) continue;
      const double c = text_contrast::ContrastRatio(cream, text_contrast::Luminance(icon.At(x, y)));
      if (c < p.weakestContrast) p.weakestContrast = c, p.weakX = x, p.weakY = y;
    }
  }
  return p;
}

int DigitCount(int n) { return n < 10 ? 1 : 1 + DigitCount(n / 10); }

// The on-sale icons, with the price the game takes from each list line (the
// sixth number; 0 or less takes the row's default).
struct Row {
  int folder;
  const char* name;
  int defaultPrice;
  std::string (*iconPath)(int k);
};
const Row kRows[] = {
    {2, "arm", 100, [](int k) { return CachePath(2, 2, k); }},
    {3, "leg", 100, [](int k) { return CachePath(3, 2, k); }},
    {5, "held item", 150, [](int k) { return CachePath(5, k, 10); }},
};

TEST(ShopIcons, PricesOnSaleReadFromASofa) {
  for (const Row& row : kRows) {
    const std::vector<std::string> lines = ReadNameList(DataPath(ListPath(row.folder))).names;
    ASSERT_FALSE(lines.empty()) << row.name;
    for (int k = 0; k < int(lines.size()); ++k) {
      SCOPED_TRACE(std::string(row.name) + " " + std::to_string(k) + ": " + row.iconPath(k));
      const Icon icon(row.iconPath(k));
      ASSERT_TRUE(icon.ok());
      const int listed = DottedFieldNumber(SplitDotted(lines[k], 6)[5]);
      const int price = listed > 0 ? listed : row.defaultPrice;
      const Price p = ReadPrice(icon);
      EXPECT_EQ(p.digits, DigitCount(price)) << "the price the game charges is " << price;
      if (p.digits == 0) continue;
      EXPECT_GE(p.height(), kSofaDigit) << "digits from row " << p.top << " to " << p.bottom;
      EXPECT_GE(p.left, kFrameClear);
      EXPECT_LE(p.right, kCell - 1 - kFrameClear);
      EXPECT_GE(p.top, kFrameClear);
      EXPECT_LE(p.bottom, kCell - 1 - kFrameClear);
      EXPECT_GE(p.weakestContrast, kStrongContrast) << "beside the digits at (" << p.weakX << ", " << p.weakY << ")";
    }
  }
}

}  // namespace
