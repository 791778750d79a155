// The frame pictures: the image table's cache files (folder 3000), the
// ready-made "ktp" pictures and the per-language pictures. One table lists
// every file with its size, how the game cuts it and what it shows; the
// painters draw one cell of it. This header also holds the shared drawing
// helpers, so every picture uses the same palette, outlines and fonts.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "tools/datagen/datagen.h"

namespace datagen::frame {

// ---- the table ----

// Paints one cell into the area (0, 0)-(w, h); the caller has translated and
// clipped the context to the cell. For a single file the cell is its grid
// index; for a numbered set it is number x (cols x rows) + grid index, so a
// painter of a cut set knows the file as well as the piece.
using PaintFn = void (*)(cairo_t* cr, int variant, int cell, double w, double h);

struct FrameSheet {
  const char* path;  // under "system/plom_img/all/", without ".png"; one %d for numbered files
  int first, count;  // numbered files first .. first + count - 1; count 0: one file, no number
  int w, h;          // pixel size of each file
  int cols, rows;    // the grid the game cuts it into (1 x 1: used whole)
  int variant;       // handed to the painter (colour set, design, language)
  PaintFn paint;     // cell k of a grid, or file number k of a numbered set
  const char* shows;
};

// Every picture of the image table (cache folder 3000 and "ktp").
const std::vector<FrameSheet>& ImageTableSheets();
// Every per-language picture ("ktp/..._jp" and the like).
const std::vector<FrameSheet>& LocalizedSheets();

// Draws every file of the sheets and saves it under opt.outDir.
void WriteSheets(const Options& opt, const std::vector<FrameSheet>& sheets);

// ---- languages ----

enum Lang { kJp = 0, kEn = 1, kSc = 2, kTc = 3 };
const char* LangCode(int lang);  // "jp", "en", "kt", "ht"
// The label of title-menu item k (0..11) in that language.
const char* MenuLabel(int lang, int k);
// The words of the tutorial's panels (steps 1-48, else nullptr), of the hint
// at the foot of the cards turned by a kick (part 0 what to do, 1 the input)
// and of the help pages' lines (pages 0-3 for pages 1, 2, 6, 7; lines 0-5,
// nullptr past the last), and how their pictures break them into lines.
const char* TutorialCardText(int lang, int step);
bool TutorialCardTurnsOnKick(int step);
const char* KickHintText(int lang, int part);
const char* HelpPageLine(int lang, int page, int line);
std::vector<std::string> TutorialCardLayout(cairo_t* cr, int lang, int step);
std::vector<std::string> HelpLineLayout(cairo_t* cr, int lang, int page, int line);

// ---- palette ----

struct Rgb { double r, g, b; };
constexpr Rgb kInk{0.16, 0.15, 0.24};
constexpr Rgb kWhite{1.0, 1.0, 1.0};
constexpr Rgb kCream{1.0, 0.96, 0.86};
constexpr Rgb kYellow{1.0, 0.82, 0.30};
constexpr Rgb kOrange{0.98, 0.58, 0.22};
constexpr Rgb kCoral{0.94, 0.33, 0.38};
constexpr Rgb kRed{0.86, 0.18, 0.22};
constexpr Rgb kPink{0.98, 0.62, 0.72};
constexpr Rgb kTeal{0.10, 0.76, 0.62};
constexpr Rgb kGreen{0.40, 0.78, 0.30};
constexpr Rgb kBlue{0.18, 0.52, 0.86};
constexpr Rgb kSky{0.55, 0.80, 0.96};
constexpr Rgb kPurple{0.56, 0.45, 0.80};
constexpr Rgb kGrey{0.62, 0.63, 0.68};
constexpr Rgb kDark{0.28, 0.29, 0.36};
constexpr Rgb kGold{0.98, 0.76, 0.18};
constexpr Rgb kSilver{0.80, 0.83, 0.88};
constexpr Rgb kBronze{0.80, 0.52, 0.28};
// The four action buttons, in slot order (top, left, right, bottom of the pad).
extern const Rgb kButtonColours[4];

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // toward white
Rgb Darker(Rgb c, double t);   // toward black

// ---- drawing helpers ----

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path and outlines it with the ink colour (line width lw; 0 = no outline).
void FillInk(cairo_t* cr, Rgb fill, double lw, double alpha = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rot);
void Heart(cairo_t* cr, double cx, double cy, double size);
// A block arrow from its base centre (bx, by) of length len pointing at angle (radians, 0 = right).
void BlockArrow(cairo_t* cr, double bx, double by, double len, double shaft, double head, double angle);
// Soft round glow of colour c: alpha a at the centre falling to 0 at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a);
// A glossy round button with an outline.
void RoundButton(cairo_t* cr, double cx, double cy, double r, Rgb c);
// A bold digit or short text, outlined, centred on (cx, cy).
void OutlinedText(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb fill,
                  double outline, int lang = kEn, bool bold = true);

// ---- text ----

void SelectFont(cairo_t* cr, int lang, double size, bool bold);
double TextWidth(cairo_t* cr, const std::string& text);
// Splits text into lines no wider than maxWidth in the current font: words for
// Latin text, single characters for Chinese and Japanese; "\n" forces a break.
// An input's name with its keys in brackets ("Kick (G / pad 5)") stays on one
// line unless it is wider than a line; *keysWhole (when given) tells whether
// every such name fitted.
std::vector<std::string> WrapText(cairo_t* cr, const std::string& text, double maxWidth, bool* keysWhole = nullptr);
// Writes text at (x, baseline y); align 0 left, 1 centre, 2 right.
void PutText(cairo_t* cr, const std::string& text, double x, double y, int align, Rgb fill,
             double outline = 0, Rgb outlineColour = kInk);
// Shrinks the font size until the text fits maxWidth; returns the size used.
double FitFont(cairo_t* cr, int lang, const std::string& text, double size, double maxWidth, bool bold);

}  // namespace datagen::frame
