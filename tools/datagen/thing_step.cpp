// The creature step: bodies (2000 with its list), parts (2001), eye strips
// (2002) and food (2003); with the contact sheets, a check picture of every
// creature assembled from the written pictures the way the game places its
// parts and eyes.
#include <cmath>
#include <stdexcept>

#include "tools/datagen/thing_paint.h"

namespace datagen::thing {

namespace {

struct Surface {
  cairo_surface_t* s;
  explicit Surface(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      throw std::runtime_error("creature preview: cannot read " + path);
    }
  }
  ~Surface() { cairo_surface_destroy(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  double w() const { return cairo_image_surface_get_width(s); }
  double h() const { return cairo_image_surface_get_height(s); }
};

// Draws the box (sx, sy, sw, sh) of a picture with its point (px, py) on (x, y).
void Put(cairo_t* cr, const Surface& img, double sx, double sy, double sw, double sh, double px, double py, double x,
         double y, double angle = 0, bool mirror = false) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  if (mirror) cairo_scale(cr, -1, 1);
  cairo_rectangle(cr, -px, -py, sw, sh);
  cairo_clip(cr);
  cairo_set_source_surface(cr, img.s, -px - sx, -py - sy);
  cairo_paint(cr);
  cairo_restore(cr);
}

const int kEyeSetOfPart[26] = {-1, 0, -1, 1, -1, 2, -1, -1, -1, 3, -1, -1, -1, -1, -1,
                               -1, -1, -1, -1, 6, -1, -1, -1, -1, -1, -1};

void Part(const Options& opt, cairo_t* cr, int id, double x, double y) {
  auto eye = [&](int set, double ex, double ey, double px, double py) {
    const int sizes[8] = {60, 48, 46, 40, 60, 50, 76, 150};
    const int widths[8] = {60, 48, 46, 40, 60, 50, 76, 176};
    Surface strip(OutPath(opt, paint::CachePath(2002, set)));
    int fh = sizes[set], frame = set == 7 ? 6 : set == 4 ? 3 : 10;
    Put(cr, strip, 0, frame * fh, widths[set], fh, px, py, x + ex, y + ey);
  };
  if (id >= 1 && id <= 25 && kEyeSetOfPart[id] >= 0) return eye(kEyeSetOfPart[id], 0, 0, 30, 30);
  switch (id) {
    case 14: eye(2, 126, -291, 23, 23); eye(2, -126, -291, 23, 23); return;
    case 22: eye(2, 0, -32, 23, 23); return;
    case 17: eye(0, -90, 0, 30, 30); eye(4, 0, 0, 30, 30); eye(0, 90, 0, 30, 30); return;
    case 23: eye(7, 0, 0, 75, 88); return;
    default: break;
  }
  int img = id == 24 ? 22 : id == 25 ? 23 : id;
  Surface s(OutPath(opt, paint::CachePath(2001, img)));
  double hw = s.w() / 2, hh = s.h() / 2;
  if (id == 13 || id == 16 || id == 18 || id == 24) {  // a pair of arms hinged at the body's point
    Put(cr, s, 0, 0, s.w(), s.h(), 2 * hw, hh, x, y, 0.5);
    Put(cr, s, 0, 0, s.w(), s.h(), 2 * hw, hh, x, y, -0.5, true);
    return;
  }
  double px = (id == 6 || id == 7 || id == 8) ? hw * 1.3333 : hw;
  Put(cr, s, 0, 0, s.w(), s.h(), px, hh, x, y);
  if (id == 25) eye(2, 0, -64, 23, 23);
}

bool Behind(int id) {
  switch (id) {
    case 2: case 4: case 6: case 7: case 8: case 10: case 11: case 12: case 13: case 15: case 18: case 20: case 21:
    case 23: case 24:
      return true;
    default:
      return false;
  }
}

// Every enemy kind in its cell, seven to a row, in kind order, with the
// parts of its row in core/actor_kinds.h.
void WriteCreaturePreview(const Options& opt) {
  const int cols = 7, cell = 300, rows = (kEnemyKindCount + cols - 1) / cols;
  Canvas c(cols * cell, rows * cell);
  cairo_t* cr = c.cr();
  cairo_set_source_rgb(cr, 0.86, 0.93, 0.98);
  cairo_paint(cr);
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    double x = (kind % cols + 0.5) * cell, y = (kind / cols + 0.5) * cell;
    double scale = SheetScale(kind);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    for (int p : kActorKinds[kind].parts)
      if (p && Behind(p)) Part(opt, cr, p, 0, 0);
    Surface body(OutPath(opt, paint::CachePath(2000, kind, 1)));
    Put(cr, body, 0, 0, body.w(), body.h(), body.w() / 2, body.h() / 2, 0, 0);
    for (int p : kActorKinds[kind].parts)
      if (p && !Behind(p)) Part(opt, cr, p, 0, 0);
    cairo_restore(cr);
  }
  c.Save(opt, "contact/creatures.png");
}

void WriteThingImages(const Options& opt) {
  WriteThingBodies(opt);
  WriteFishParts(opt);
  WriteEyeStrips(opt);
  WriteFood(opt);
  if (opt.contactSheets) WriteCreaturePreview(opt);
}

}  // namespace

DATAGEN_STEP("45-thing-images", WriteThingImages);

}  // namespace datagen::thing
