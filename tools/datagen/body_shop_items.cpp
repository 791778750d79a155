// Shop items (cache folder 10, pictures 0-15): charms the figure can wear for
// their effect. Hearts raise the hit points, flasks the heal reserve, bolts
// the starting gauge; weights make the stage harder and the ribbon lowers the
// score penalty. The game stretches each picture into its shop icons.
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

// Picks the shape in DrawCharm. A new value needs a case there, as the switch has no default and
// would draw nothing for it.
enum Charm { kHeart, kFlask, kBolt, kWeight, kRibbon };

struct ShopRow {
  Charm charm;
  Rgb colour;
  const char* shows;
};

// The position is the picture number in folder 10. The size is fixed at 16, like the loop in
// WriteShopItems: an extra row does not compile, and a missing one would be zero-filled and come
// out as a black heart.
const ShopRow kShop[16] = {
    {kHeart, Hex(0xe25d5d), "red heart"},     {kHeart, Hex(0xef93b4), "pink heart"},
    {kHeart, Hex(0xf09a3e), "amber heart"},   {kHeart, Hex(0x8a6fc4), "violet heart"},
    {kHeart, Hex(0xf2c14e), "golden heart"},  {kFlask, Hex(0x5fc27a), "green flask"},
    {kFlask, Hex(0x52c7e8), "blue flask"},    {kFlask, Hex(0xef93b4), "pink flask"},
    {kFlask, Hex(0xf2c14e), "golden flask"},  {kFlask, Hex(0x8a6fc4), "violet flask"},
    {kBolt, Hex(0xf7d154), "yellow bolt"},    {kBolt, Hex(0x7fd0e8), "blue bolt"},
    {kBolt, Hex(0xf09a3e), "orange bolt"},    {kWeight, Hex(0x6b7280), "iron weight"},
    {kWeight, Hex(0x3b3340), "heavy weight"}, {kRibbon, Hex(0x3fae8f), "green ribbon"},
};

// Coordinates are plain pixels of the 64 x 64 canvas, from its top left corner; unlike the body
// parts, a charm has no anchor.
void DrawCharm(cairo_t* cr, const ShopRow& r) {
  switch (r.charm) {
    case kHeart:
      // Starts at the bottom tip, goes up the left lobe to the notch at (32, 18) and comes back
      // down the right one. The control points mirror each other about x 32, such as 2 and 62.
      cairo_move_to(cr, 32, 54);
      cairo_curve_to(cr, 2, 34, 6, 6, 32, 18);
      cairo_curve_to(cr, 58, 6, 62, 34, 32, 54);
      cairo_close_path(cr);
      paint::FillOutlined(cr, r.colour, 3.5);
      paint::Shine(cr, 21, 22, 7, 5, 0.6);
      break;
    case kFlask:
      // The neck is painted first and reaches down to y 22; the bulb starts at y 21 and covers the
      // joint. Only the bulb takes the row's colour.
      paint::RoundRectPath(cr, 25, 6, 14, 16, 3);
      paint::FillOutlined(cr, Hex(0xc98a4b), 3);
      paint::EllipsePath(cr, 32, 40, 20, 19);
      paint::FillOutlined(cr, r.colour, 3.5);
      paint::Shine(cr, 24, 34, 6, 8, 0.6);
      break;
    case kBolt:
      // The dark disc is the same for each bolt, so the row's colour shows on the bolt alone.
      paint::EllipsePath(cr, 32, 32, 27, 27);
      paint::FillOutlined(cr, Hex(0x3b4a6b), 3);
      cairo_move_to(cr, 36, 8);
      cairo_line_to(cr, 18, 36);
      cairo_line_to(cr, 31, 36);
      cairo_line_to(cr, 26, 58);
      cairo_line_to(cr, 46, 27);
      cairo_line_to(cr, 33, 27);
      cairo_close_path(cr);
      paint::FillOutlined(cr, r.colour, 3);
      break;
    case kWeight:
      // With y pointing down, the angles from pi to 2 pi run over the top, which gives the upper
      // half of the ring as a handle.
      cairo_arc(cr, 32, 14, 9, M_PI, 2 * M_PI);
      paint::Stroke(cr, paint::Darker(r.colour, 0.3), 6);
      cairo_move_to(cr, 16, 20);
      cairo_line_to(cr, 48, 20);
      cairo_line_to(cr, 58, 58);
      cairo_line_to(cr, 6, 58);
      cairo_close_path(cr);
      paint::FillOutlined(cr, r.colour, 3.5);
      paint::Text(cr, 22, 48, 18, Hex(0xf0e9d0), "kg");
      break;
    case kRibbon:
      // Both tails form one path and are filled together. The rosette follows, reaching down to y
      // 42, so it hides their upper ends at y 30.
      cairo_move_to(cr, 26, 30);
      cairo_line_to(cr, 14, 60);
      cairo_line_to(cr, 24, 54);
      cairo_line_to(cr, 30, 62);
      cairo_close_path(cr);
      cairo_move_to(cr, 38, 30);
      cairo_line_to(cr, 50, 60);
      cairo_line_to(cr, 40, 54);
      cairo_line_to(cr, 34, 62);
      cairo_close_path(cr);
      paint::FillOutlined(cr, paint::Darker(r.colour, 0.15), 3);
      paint::EllipsePath(cr, 32, 24, 18, 18);
      paint::FillOutlined(cr, r.colour, 3.5);
      paint::EllipsePath(cr, 32, 24, 10, 10);
      paint::FillOutlined(cr, Hex(0xf2c14e), 2.5);
      break;
  }
}

}  // namespace

// Writes pictures only: no list goes with this folder, so a charm is known just by its number.
void WriteShopItems(const Options& opt) {
  for (int i = 0; i < 16; ++i) {
    Canvas c(64, 64);
    DrawCharm(c.cr(), kShop[i]);
    c.Save(opt, paint::CachePath(10, i));
  }
}

}  // namespace datagen::body
