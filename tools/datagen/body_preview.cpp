// A check picture for the contact sheets: the figure in each outfit preset,
// assembled the way the game's outfit screen does it, from the written lists
// (numbers read back out of the file names) and the written pictures, with the
// worn clothes and shoes composed onto the pieces first.
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tools/datagen/body_figure.h"
#include "tools/datagen/dotted_names.h"

namespace datagen::body {

namespace {

// Reading stops at the first line shorter than three characters, so a blank line ends the list
// even if more follow. A file that cannot be opened gives an empty list, which DrawFigure reports
// once it looks up a part. A line's position is also the number of its picture, so the order must
// be kept.
std::vector<std::string> ReadList(const Options& opt, int folder) {
  std::ifstream in(OutPath(opt, paint::ListPath(folder)));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l) && l.size() >= 3;) lines.push_back(l);
  return lines;
}

// Owns one cairo surface together with its anchor in pixels. It can be moved but not copied, so
// each surface is destroyed once; Copy makes a real duplicate where two are needed.
struct Img {
  cairo_surface_t* s = nullptr;
  double ax = 0, ay = 0;
  Img() = default;
  Img(cairo_surface_t* surface, double x, double y) : s(surface), ax(x), ay(y) {}
  Img(const Img&) = delete;
  Img& operator=(const Img&) = delete;
  Img(Img&& o) noexcept : s(o.s), ax(o.ax), ay(o.ay) { o.s = nullptr; }
  // The old surface is swapped into the moved-from object and freed with it. In DrawFigure that
  // object is a temporary, so the previous picture of a piece goes at the end of the assignment.
  Img& operator=(Img&& o) noexcept {
    std::swap(s, o.s);
    ax = o.ax;
    ay = o.ay;
    return *this;
  }
  ~Img() {
    if (s) cairo_surface_destroy(s);
  }
  int w() const { return cairo_image_surface_get_width(s); }
  int h() const { return cairo_image_surface_get_height(s); }
};

Img Load(const Options& opt, const std::string& rel, double ax, double ay) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(OutPath(opt, rel).c_str());
  // cairo reports an unreadable PNG through the status of the surface it returns, not through a
  // null pointer. The error surface is released here because no Img owns it yet.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw std::runtime_error("figure preview: cannot read " + rel);
  }
  return Img(s, ax, ay);
}

// Draws the overlay over the base with both anchors on one point, on a canvas
// just large enough for both (as the outfit composition does).
Img Compose(const Img& base, const Img& over) {
  // Each side takes the larger reach from the anchor. A base 100 wide with its anchor at 40 and an
  // overlay 60 wide with its anchor at 50 give left 50 and right 60: a canvas 110 wide, the base
  // drawn at x 10, the overlay at 0, and the new anchor at 50.
  double left = std::fmax(base.ax, over.ax), top = std::fmax(base.ay, over.ay);
  double right = std::fmax(base.w() - base.ax, over.w() - over.ax);
  double bottom = std::fmax(base.h() - base.ay, over.h() - over.ay);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(left + right), int(top + bottom));
  cairo_t* cr = cairo_create(s);
  cairo_set_source_surface(cr, base.s, left - base.ax, top - base.ay);
  cairo_paint(cr);
  cairo_set_source_surface(cr, over.s, left - over.ax, top - over.ay);
  cairo_paint(cr);
  cairo_destroy(cr);
  return Img(s, left, top);
}

// Keeps the composite only where the bare piece is.
void ClipTo(Img& piece, const Img& bare) {
  // DEST_IN multiplies what is already there by the alpha of the bare picture and clears whatever
  // lies outside it. The offset puts both anchors on one point, since the composite may have grown
  // to the left or top. The canvas keeps its size.
  cairo_t* cr = cairo_create(piece.s);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(cr, bare.s, piece.ax - bare.ax, piece.ay - bare.ay);
  cairo_paint(cr);
  cairo_destroy(cr);
}

Img Copy(const Img& i) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, i.w(), i.h());
  cairo_t* cr = cairo_create(s);
  cairo_set_source_surface(cr, i.s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return Img(s, i.ax, i.ay);
}

// Numbers are zero-based positions in the lists. The order of the clothes matters only between
// items of the same slot, because DrawFigure goes through them slot by slot.
struct Preset {
  int head, torso, arm, leg, hat, glasses, shoes;
  std::vector<int> clothes;
};

// The outfit screen's presets 0-9 (preset 0 is the new game's look).
const Preset kPresets[] = {
    {1, 3, 7, 7, 6, 3, 15, {7, 9, 35, 65, 74, 82, 101, 105, 109, 111}},
    {4, 4, 0, 1, 6, 8, 4, {7, 24, 36, 39, 45, 52, 70, 85, 91, 101, 109}},
    {5, 3, 0, 4, 25, 7, 19, {7, 14, 66, 86, 95, 108, 112, 122}},
    {8, 3, 3, 1, 16, 8, 1, {3, 5, 8, 19, 35, 44, 50, 57, 81, 92, 105, 121}},
    {4, 2, 0, 1, 1, 4, 3, {2, 5, 19, 22, 27, 34, 42, 75, 79, 80, 101, 105, 106}},
    {4, 2, 2, 2, 5, 9, 15, {68, 76, 84, 91, 96, 100, 101, 102, 109, 113}},
    {7, 5, 5, 1, 19, 4, 9, {7, 9, 37, 41, 66, 71, 82, 105, 119, 123}},
    {0, 1, 1, 1, 27, 2, 24, {106, 114, 115, 116}},
    {1, 0, 0, 0, 0, 0, 0, {}},
    {2, 1, 1, 3, 9, 4, 3, {7, 27, 66, 72, 73, 94, 99, 124, 117}},
};

struct Catalogue {
  std::vector<std::string> lines[10];
};

// The flip comes after the move, so a facing of -1 mirrors the picture about its own anchor and
// leaves the anchor at x. Callers have to mirror their joint offsets themselves.
void DrawAt(cairo_t* cr, const Img& img, double x, double y, int facing) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, facing, 1);
  cairo_set_source_surface(cr, img.s, -img.ax, -img.ay);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Dresses the pieces first, then places them joint by joint and paints them from back to front.
// The point (px, py) is where the torso anchor would be with bare feet; the shoe height is taken
// off py later.
void DrawFigure(const Options& opt, const Catalogue& cat, const Preset& p, cairo_t* cr, double px, double py,
                int facing) {
  // Turns a part number that the list does not hold into an error, which also catches a list that
  // is missing or was cut short.
  auto line = [&](int folder, int k) -> const std::string& {
    if (k < 0 || k >= int(cat.lines[folder].size())) throw std::runtime_error("figure preview: part out of range");
    return cat.lines[folder][k];
  };
  std::vector<int> torso = ParseDotted(line(1, p.torso), 13);
  std::vector<int> arm = ParseDotted(line(2, p.arm), 6);
  std::vector<int> leg = ParseDotted(line(3, p.leg), 6);
  std::vector<int> head = ParseDotted(line(0, p.head), 5);
  std::vector<int> face = ParseDotted(line(4, 0), 2);
  std::vector<int> hat = ParseDotted(line(6, p.hat), 3);
  std::vector<int> glasses = ParseDotted(line(7, p.glasses), 3);
  std::vector<int> shoes = ParseDotted(line(8, p.shoes), 4);
  std::vector<int> held = ParseDotted(line(5, 0), 6);

  Img bareTorso = Load(opt, paint::CachePath(1, p.torso), torso[0], torso[1]);
  Img bareUpper = Load(opt, paint::CachePath(2, 0, p.arm), arm[0], arm[1]);
  // The third number serves twice: it is the elbow's x in the upper arm picture and the anchor's x
  // in the forearm picture. Only the y differs, arm[3] in the first and arm[4] in the second. The
  // leg's numbers work the same way for the knee.
  Img bareFore = Load(opt, paint::CachePath(2, 1, p.arm), arm[2], arm[4]);
  Img bareThigh = Load(opt, paint::CachePath(3, 0, p.leg), leg[0], leg[1]);
  Img bareShin = Load(opt, paint::CachePath(3, 1, p.leg), leg[2], leg[4]);
  // Pieces: 0 torso, 1 forearm, 2 front upper arm, 3 back upper arm, 4 shin, 5 front thigh, 6 back thigh.
  Img piece[7] = {Copy(bareTorso), Copy(bareFore), Copy(bareUpper), Copy(bareUpper),
                  Copy(bareShin),  Copy(bareThigh), Copy(bareThigh)};
  // The untouched pictures stay around as masks for ClipTo, which is why the pieces start as
  // copies.
  const Img* bare[7] = {&bareTorso, &bareFore, &bareUpper, &bareUpper, &bareShin, &bareThigh, &bareThigh};
  // The slot is the layer: lower slots are composed first and end up underneath. An item whose
  // slot is outside 0 to 11 is not drawn.
  for (int slot = 0; slot < 12; ++slot) {
    for (int k : p.clothes) {
      std::vector<int> c = ParseDotted(line(9, k), 5);
      if (c[3] != slot) continue;
      Img item = Load(opt, paint::CachePath(9, k), c[0], c[1]);
      // The third number of a clothes line picks the piece, and -1 marks an unused target. Forearm
      // and shin need one target because the same picture is drawn for both sides; the upper arms
      // are separate pieces so that slot 8 can dress the front one alone.
      int targets[2] = {-1, -1};
      switch (c[2]) {
        case 0: targets[0] = 1; break;
        case 1: targets[0] = 2; targets[1] = slot == 8 ? -1 : 3; break;
        case 2: targets[0] = 0; break;
        case 3: targets[0] = 4; break;
        case 4: targets[0] = 5; targets[1] = 6; break;
        default: break;
      }
      for (int t : targets) {
        if (t < 0) continue;
        piece[t] = Compose(piece[t], item);
        // Low slots are cut to the body's shape, higher ones may stand out from it. The limit is
        // slot 1 on the torso and slot 3 on the limbs, so a slot 2 item overhangs on the torso but
        // is trimmed on a thigh.
        if (slot <= (c[2] == 2 ? 1 : 3)) ClipTo(piece[t], *bare[t]);
      }
    }
    // The shoe goes on after the clothes of slots 0 to 2 and before those of slot 3 and up, so the
    // former lie under it and the latter over it.
    if (slot == 2) {
      Img shoe = Load(opt, paint::CachePath(8, p.shoes), shoes[0], shoes[1]);
      piece[4] = Compose(piece[4], shoe);
    }
  }
  // Joint offsets from the torso anchor.
  double neck[2] = {double(torso[2] - torso[0]), double(torso[3] - torso[1])};
  // The list holds positions in the torso picture with the anchor already added, so subtracting
  // the anchor gives the offset back. Next come the front and back shoulder, then the front and
  // back hip.
  double fs[2] = {double(torso[4] - torso[0]), double(torso[5] - torso[1])};
  double bs[2] = {double(torso[6] - torso[0]), double(torso[7] - torso[1])};
  double fh[2] = {double(torso[8] - torso[0]), double(torso[9] - torso[1])};
  double bh[2] = {double(torso[10] - torso[0]), double(torso[11] - torso[1])};
  // Elbow and knee are measured from the anchors of the upper arm and thigh, so they are added to
  // a shoulder or hip when placed.
  double elbow[2] = {double(arm[2] - arm[0]), double(arm[3] - arm[1])};
  double knee[2] = {double(leg[2] - leg[0]), double(leg[3] - leg[1])};
  // The shoes lift the body so the soles stand on the ground line.
  py -= shoes[2] * kSolePerHeight * kLegStretch;
  // Mirrors the horizontal offset along with the picture: at facing -1 a joint 10 to the right of
  // the anchor lands 10 to the left. It reads py after the shoe lift.
  auto at = [&](const Img& img, double dx, double dy) { DrawAt(cr, img, px + facing * dx, py + dy, facing); };
  Img headImg = Load(opt, paint::CachePath(0, p.head), head[0], head[1]);
  // Presets carry no face or held item, so each figure gets the first of both.
  Img faceImg = Load(opt, paint::CachePath(4, 0, 0), face[0], face[1]);
  Img hatImg = Load(opt, paint::CachePath(6, p.hat), hat[0], hat[1]);
  Img glassesImg = Load(opt, paint::CachePath(7, p.glasses), glasses[0], glasses[1]);
  Img heldImg = Load(opt, paint::CachePath(5, 0, 0), held[0], held[1]);
  // Back to front: back arm, back leg, front leg, torso, head and what sits on it, then the held
  // item under the front arm. Each forearm goes before its upper arm, and each thigh before its
  // shin, which settles what overlaps at the elbow and knee.
  at(piece[1], bs[0] + elbow[0], bs[1] + elbow[1]);
  at(piece[3], bs[0], bs[1]);
  at(piece[6], bh[0], bh[1]);
  at(piece[4], bh[0] + knee[0], bh[1] + knee[1]);
  at(piece[5], fh[0], fh[1]);
  at(piece[4], fh[0] + knee[0], fh[1] + knee[1]);
  at(piece[0], 0, 0);
  at(headImg, neck[0], neck[1]);
  at(faceImg, neck[0], neck[1]);
  at(hatImg, neck[0], neck[1]);
  at(glassesImg, neck[0], neck[1]);
  at(heldImg, fs[0] + elbow[0], fs[1] + elbow[1]);
  at(piece[1], fs[0] + elbow[0], fs[1] + elbow[1]);
  at(piece[2], fs[0], fs[1]);
}

}  // namespace

// Works from files on disk, so it has to run after the lists and pictures of folders 0 to 9 are
// written; WriteBodyImages calls it last.
void WriteFigurePreview(const Options& opt) {
  Catalogue cat;
  for (int f = 0; f < 10; ++f) cat.lines[f] = ReadList(opt, f);
  const int cell = 250, groundY = 640;
  for (int half = 0; half < 2; ++half) {
    Canvas c(cell * 5, 680);
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, 0.93, 0.95, 0.97);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, groundY, cell * 5, 40);
    cairo_set_source_rgb(cr, 0.72, 0.78, 0.66);
    cairo_fill(cr);
    for (int j = 0; j < 5; ++j) {
      // Five presets to a sheet: on the second sheet, column 2 shows preset 7 at x 500 + 125 - 10
      // = 615.
      int i = half * 5 + j;
      // The body centre stands 436 picture pixels above the soles.
      DrawFigure(opt, cat, kPresets[i], cr, cell * j + cell / 2 - 10,
                 groundY - (kFrontHipY + (kThighLength + kShinLength) * kLegStretch), i == 9 ? -1 : 1);
    }
    c.Save(opt, half ? "contact/figure-presets-5-9.png" : "contact/figure-presets-0-4.png");
  }
}

}  // namespace datagen::body
