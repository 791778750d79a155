// Faces (cache folder 4): ten expression frames per face, drawn on a clear
// canvas over the shared head shape and anchored at the neck like the heads.
// The game always wears face 0; it blinks with frames 4 and 5, talks with 1
// and 2, shows pain with 6, 7 and 9 and a swollen look with 8.
#include <cmath>

#include "tools/datagen/body_figure.h"

namespace datagen::body {
using paint::Hex;
using paint::Rgb;

namespace {

// Draws the figure's facial expressions and writes each one as its own picture. A frame row picks
// an eye style and a mouth style, a face row gives the iris colour and the lashes, and DrawFace
// lays down brows, blush, eyes, mouth and sweat in that order. WriteFaces runs every face through
// all ten frames, while DrawFacePiece draws one frame of face 0 on a context its caller has set
// up.
enum Eyes { kOpen, kHalf, kShut, kHappy, kSqueeze, kWide, kPained, kSquint };
enum Mouth { kSmile, kTalkSmall, kTalkWide, kGrin, kFlat, kFrown, kOuch, kTinyO, kGritted };

struct FrameRow {
  Eyes eyes;
  Mouth mouth;
  bool blush, sweat;
  const char* shows;
};

// The position in this table is the frame number in the picture's path and the one passed to
// DrawFacePiece, so rows must keep their places. The count of ten is repeated in both of those
// functions.
const FrameRow kFrames[10] = {
    {kOpen, kSmile, false, false, "open eyes, gentle smile"},
    {kOpen, kTalkSmall, false, false, "talking, mouth a little open"},
    {kOpen, kTalkWide, false, false, "talking, mouth wide open"},
    {kHappy, kGrin, true, false, "laughing"},
    {kHalf, kFlat, false, false, "eyes half closed"},
    {kShut, kFlat, false, false, "eyes closed"},
    {kPained, kFrown, false, true, "knocked out, eyes shut"},
    {kSqueeze, kOuch, false, true, "hurt"},
    {kWide, kTinyO, true, false, "swollen up"},
    {kSquint, kGritted, true, true, "straining"},
};

struct FaceRow {
  const char* key;
  Rgb iris;
  bool lashes;
};
const FaceRow kFaces[] = {
    {"vizagho00", Hex(0x3d5a80), false},
    {"vizagho01", Hex(0x5b8c3a), true},
};

const Rgb kInk = Hex(0x2b2233);
// Eye centres: the far eye sits nearer the back in this three-quarter view.
const double kEyeFX = kHeadCX + 30, kEyeBX = kHeadCX + 7, kEyeY = kHeadCY - 6;
// With the head centre at (12, -40) from the neck, the near eye falls at (42, -46), the far eye at
// (19, -46) and the mouth at (42, -14), straight below the near eye.
const double kMouthX = kHeadCX + 30, kMouthY = kHeadCY + 26;

// Draws one eye centred on (x, y), sized by s. Pen widths are not scaled, so the lines stay
// equally bold on the smaller far eye.
void Eye(cairo_t* cr, double x, double y, double s, Eyes e, const FaceRow& face) {
  switch (e) {
    case kOpen:
    case kHalf:
    case kWide: {
      double ry = (e == kWide ? 11 : 10) * s, rx = 7.5 * s;
      paint::EllipsePath(cr, x, y, rx, ry);
      paint::FillOutlinedInk(cr, Hex(0xffffff), kInk, 2.2);
      // A wide eye gets a small pupil of ink alone; the other two styles get a coloured iris with
      // the pupil on top, shifted right, the way the figure faces.
      double pr = (e == kWide ? 3.5 : 5.5) * s;
      paint::EllipsePath(cr, x + 2.2 * s, y + 1 * s, pr, pr * 1.25);
      paint::FillFlat(cr, e == kWide ? kInk : face.iris);
      if (e != kWide) {
        paint::EllipsePath(cr, x + 2.6 * s, y + 1.6 * s, 2.6 * s, 3.2 * s);
        paint::FillFlat(cr, kInk);
      }
      paint::Shine(cr, x + 0.5 * s, y - 3 * s, 1.8 * s, 1.8 * s, 0.95);
      if (e == kHalf) {  // the lid comes down over the upper half
        // The clip keeps the lid to the eye's shape, taken 1.5 pixels larger to reach over the
        // rim. The rectangle can then stay 24 by 14 for both eyes, as the near eye's clip is only
        // 18 wide and rises 11.5. Without the restore, the clip would cut off later drawing.
        cairo_save(cr);
        paint::EllipsePath(cr, x, y, rx + 1.5, ry + 1.5);
        cairo_clip(cr);
        cairo_rectangle(cr, x - 12, y - 14, 24, 14);
        paint::FillFlat(cr, Hex(0xe9b997));
        cairo_restore(cr);
        cairo_move_to(cr, x - rx - 1, y);
        cairo_line_to(cr, x + rx + 1, y);
        paint::Stroke(cr, kInk, 2.4);
      }
      if (face.lashes && e != kHalf) {
        cairo_move_to(cr, x + rx * 0.6, y - ry * 0.8);
        cairo_line_to(cr, x + rx + 3, y - ry - 2);
        paint::Stroke(cr, kInk, 2);
      }
      break;
    }
    case kShut:
      cairo_move_to(cr, x - 7 * s, y + 1);
      // y grows downward, so control points below the ends make the lid line sag; kHappy puts them
      // above the ends and arches instead.
      cairo_curve_to(cr, x - 3 * s, y + 5 * s, x + 3 * s, y + 5 * s, x + 7 * s, y + 1);
      paint::Stroke(cr, kInk, 2.6);
      break;
    case kHappy:
      cairo_move_to(cr, x - 7 * s, y + 3);
      cairo_curve_to(cr, x - 3 * s, y - 6 * s, x + 3 * s, y - 6 * s, x + 7 * s, y + 3);
      paint::Stroke(cr, kInk, 2.8);
      break;
    case kPained:
      cairo_move_to(cr, x - 7 * s, y - 3);
      cairo_curve_to(cr, x - 3 * s, y + 4 * s, x + 3 * s, y + 4 * s, x + 7 * s, y - 3);
      paint::Stroke(cr, kInk, 2.6);
      cairo_move_to(cr, x - 6 * s, y - 11 * s);
      cairo_line_to(cr, x + 6 * s, y - 7 * s);
      paint::Stroke(cr, kInk, 2.2);
      break;
    case kSqueeze:
      cairo_move_to(cr, x - 6 * s, y - 6 * s);
      cairo_line_to(cr, x + 5 * s, y);
      cairo_line_to(cr, x - 6 * s, y + 6 * s);
      paint::Stroke(cr, kInk, 2.8);
      break;
    case kSquint:
      cairo_move_to(cr, x - 7 * s, y);
      cairo_line_to(cr, x + 7 * s, y - 1);
      paint::Stroke(cr, kInk, 3);
      cairo_move_to(cr, x - 7 * s, y - 9 * s);
      cairo_line_to(cr, x + 7 * s, y - 5 * s);
      paint::Stroke(cr, kInk, 2.4);
      break;
  }
}

void Mouth_(cairo_t* cr, Mouth m) {
  const double x = kMouthX, y = kMouthY;
  const Rgb lip = Hex(0x9c3b46), tongue = Hex(0xe8787f);
  switch (m) {
    case kSmile:
      cairo_move_to(cr, x - 11, y - 2);
      cairo_curve_to(cr, x - 5, y + 6, x + 5, y + 6, x + 10, y - 3);
      paint::Stroke(cr, kInk, 2.6);
      break;
    case kTalkSmall:
      paint::EllipsePath(cr, x, y + 1, 7, 5);
      paint::FillOutlinedInk(cr, lip, kInk, 2.4);
      break;
    case kTalkWide:
    case kOuch: {
      double w = m == kTalkWide ? 11 : 9, h = m == kTalkWide ? 10 : 8;
      paint::EllipsePath(cr, x, y + 2, w, h);
      paint::FillOutlinedInk(cr, lip, kInk, 2.4);
      // The tongue follows the mouth's size to stay inside it: with h = 10 it is centred at y + 7
      // and reaches y + 11, one pixel above the mouth's lower edge.
      paint::EllipsePath(cr, x + 1, y + 2 + h * 0.5, w * 0.6, h * 0.4);
      paint::FillFlat(cr, tongue);
      break;
    }
    case kGrin:
      cairo_move_to(cr, x - 12, y - 3);
      cairo_curve_to(cr, x - 6, y + 12, x + 6, y + 12, x + 12, y - 4);
      cairo_close_path(cr);
      paint::FillOutlinedInk(cr, lip, kInk, 2.4);
      break;
    case kFlat:
      cairo_move_to(cr, x - 8, y + 1);
      cairo_line_to(cr, x + 8, y);
      paint::Stroke(cr, kInk, 2.6);
      break;
    case kFrown:
      cairo_move_to(cr, x - 9, y + 4);
      cairo_curve_to(cr, x - 4, y - 3, x + 4, y - 3, x + 9, y + 4);
      paint::Stroke(cr, kInk, 2.6);
      break;
    case kTinyO:
      paint::EllipsePath(cr, x + 2, y + 1, 4, 4);
      paint::FillOutlinedInk(cr, lip, kInk, 2.2);
      break;
    case kGritted:
      paint::RoundRectPath(cr, x - 10, y - 4, 20, 10, 3);
      paint::FillOutlinedInk(cr, Hex(0xffffff), kInk, 2.2);
      cairo_move_to(cr, x - 10, y + 1);
      cairo_line_to(cr, x + 10, y + 1);
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, x + 5 * i, y - 4);
        cairo_line_to(cr, x + 5 * i, y + 6);
      }
      paint::Stroke(cr, kInk, 1.4);
      break;
  }
}

void DrawFace(cairo_t* cr, const FaceRow& face, const FrameRow& f) {
  // Brows give each expression its mood.
  double browTilt = (f.eyes == kSqueeze || f.eyes == kSquint || f.eyes == kPained) ? 4 : 0;
  for (int i = 0; i < 2; ++i) {
    double x = i ? kEyeBX : kEyeFX, s = i ? 0.8 : 1.0;
    // With a tilt of 4 the brow falls from 19 pixels above the eye centre at the back to 14 at the
    // front, a frown; with 0 it is nearly level, 15 to 16.
    cairo_move_to(cr, x - 8 * s, kEyeY - 15 - browTilt);
    cairo_line_to(cr, x + 8 * s, kEyeY - 16 + browTilt * 0.5);
    paint::Stroke(cr, Hex(0x4a3426), 3);
  }
  if (f.blush) {
    paint::EllipsePath(cr, kEyeFX + 6, kEyeY + 16, 9, 5);
    paint::FillFlat(cr, Hex(0xf07c84), 0.45);
    paint::EllipsePath(cr, kEyeBX - 6, kEyeY + 16, 6, 4);
    paint::FillFlat(cr, Hex(0xf07c84), 0.35);
  }
  Eye(cr, kEyeBX, kEyeY, 0.8, f.eyes, face);
  Eye(cr, kEyeFX, kEyeY, 1.0, f.eyes, face);
  Mouth_(cr, f.mouth);
  if (f.sweat) {
    const double p[] = {kHeadCX - 24, kHeadCY - 30, kHeadCX - 20, kHeadCY - 18, kHeadCX - 24, kHeadCY - 13,
                        kHeadCX - 28, kHeadCY - 18};
    paint::BlobPath(cr, p, 4);
    paint::FillOutlinedInk(cr, Hex(0xa8dcf5), Hex(0x3b7ea8), 1.6);
  }
}

}  // namespace

// A frame outside 0 to 9 falls back to frame 0 instead of reading past the table.
void DrawFacePiece(cairo_t* cr, int frame) { DrawFace(cr, kFaces[0], kFrames[frame < 0 || frame > 9 ? 0 : frame]); }

std::vector<std::string> WriteFaces(const Options& opt) {
  std::vector<std::string> lines;
  int k = 0;
  for (const FaceRow& face : kFaces) {
    for (int f = 0; f < 10; ++f) {
      // Each frame starts on a fresh canvas, and BeginPiece must put the origin on the anchor
      // before DrawFace uses its neck-relative coordinates.
      Canvas c(kHeadCanvas.w, kHeadCanvas.h);
      BeginPiece(c, kHeadCanvas);
      DrawFace(c.cr(), face, kFrames[f]);
      c.Save(opt, paint::CachePath(4, k, f));
    }
    // One list line stands for all ten frames of a face; the first is vizagho00.78.165.png, where
    // the numbers are the anchor.
    lines.push_back(DottedName(face.key, {kHeadCanvas.ax, kHeadCanvas.ay}));
    ++k;
  }
  return lines;
}

}  // namespace datagen::body
