// The frame pictures: the image table's cache files (folder 3000), the
// ready-made "ktp" pictures and the per-language pictures. One table lists
// every file with its size, how the game cuts it and what it shows; the
// painters draw one cell of it. This header also holds the shared drawing
// helpers, so every picture uses the same palette, outlines and fonts.
#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <utility>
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
// and of the help pages' lines (pages 0-3 for pages 1, 2, 6, 7; lines 0 to
// kHelpPageLines - 1, nullptr past the last: paragraphs, and on page 3 the
// entries of the stage screen's legend); TutorialCardLayout and
// HelpLineLayout (below) lay them out as their pictures show them.
const char* TutorialCardText(int lang, int step);
bool TutorialCardTurnsOnKick(int step);
const char* KickHintText(int lang, int part);
constexpr int kHelpPageLines = 14;
const char* HelpPageLine(int lang, int page, int line);
// All of a help page's lines as one text, as a reader reads them: without
// the word joiners that keep a word on one line.
std::string HelpPageText(int lang, int page);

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
// A panel: a cream card with an ink border and a coloured title band bandH
// high across its top (0: none).
void Card(cairo_t* cr, double x, double y, double w, double h, Rgb band, double bandH);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rot);
void Heart(cairo_t* cr, double cx, double cy, double size);
// A block arrow from its base centre (bx, by) of length len pointing at angle (radians, 0 = right).
void BlockArrow(cairo_t* cr, double bx, double by, double len, double shaft, double head, double angle);
// Soft round glow of colour c: alpha a at the centre falling to 0 at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a);
// A glossy round button with an outline.
void RoundButton(cairo_t* cr, double cx, double cy, double r, Rgb c);
// The right mark (a green ring of radius r) or the wrong mark (a red cross
// reaching a from its middle each way), stroked `width` wide over an ink
// outline `outline` wide.
void AnswerMark(cairo_t* cr, bool right, double cx, double cy, double r, double a, double width, double outline);
// A bold digit or short text, outlined, its ink centred on (cx, cy).
void OutlinedText(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb fill,
                  double outline, int lang = kEn, bool bold = true);

// ---- text ----
//
// Every word of the pictures is set by Pango: shaped, with font fallback, in
// its language (Japanese, English, Simplified or Traditional Chinese), and
// broken into lines by Unicode's line breaking rules, which for Chinese and
// Japanese are the strict ones: no line starts with a closing mark, a small
// kana, the long-vowel mark or an iteration mark, and none ends with an
// opening bracket. Those rules allow a break between any two Chinese or
// Japanese characters; the layout takes away those inside a word
// (word_breaks.h), and in Japanese those inside a phrase, so a line breaks
// between words as a typesetter breaks it.

// The face and size a text is set in: Noto Sans CJK JP for Japanese and
// English, Noto Sans CJK SC and TC for Simplified and Traditional Chinese;
// size is the em in pixels.
struct Font {
  int lang = kEn;
  double size = 20;
  bool bold = true;
};

// How freely the lines of a Chinese or Japanese text may break: between
// phrases (in Japanese a word with the particles and endings that follow it;
// in Chinese a word), between words, or wherever the rules allow. A painter
// tries them in that order, each over its sizes.
enum class Breaks { kBetweenPhrases, kBetweenWords, kAnywhere };

// A text laid out in one font. With a width, its lines are broken to keep
// within it, only where the rules allow a break and, in Chinese and
// Japanese, between phrases or words as breaks says: a word wider than a
// line stands past it (Fits tells), so a painter shrinks the font instead.
// A "\n" always ends a line. No break cuts an input's name with its default
// keys ("Kick (G / pad 5)", InputNameWithKeys). A Chinese or Japanese
// paragraph whose last line would be short (ShortLastLine) is laid out a
// little narrower where that fills the line without taking another.
class TextLayout {
 public:
  TextLayout(const Font& font, const std::string& text, double width = 0, Breaks breaks = Breaks::kBetweenPhrases);
  TextLayout(TextLayout&& other) noexcept;
  TextLayout& operator=(TextLayout&& other) noexcept;
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;
  ~TextLayout();

  const Font& font() const { return font_; }
  const std::string& text() const { return text_; }
  // The width every line must keep within (0: none).
  double limit() const { return limit_; }
  int LineCount() const;
  // Line i's words, without the blanks a break leaves at its end.
  std::string Line(int i) const;
  std::vector<std::string> Lines() const;
  double LineWidth(int i) const;
  double Width() const;  // of the widest line
  // The font's height above and below the baseline.
  double Ascent() const;
  double Descent() const;
  // Line i's ink box: left and top from the line's start on its baseline.
  void LineInk(int i, double* x, double* y, double* w, double* h) const;
  // Whether every line keeps within the width.
  bool Fits() const;
  // Whether every input's name with its keys lies whole on one line.
  bool KeysWhole() const;
  // Whether a key list that starts a line leaves the line before it short
  // (under share of the width) in the middle of a sentence, as in "Click here
  // or press" over "Start (Enter / pad 7)".
  bool ShortLineBeforeKeys(double share) const;
  // Whether a Chinese or Japanese paragraph of more than three characters
  // ends on a line of fewer than three (a closing mark counts, so "む。"
  // is short). English lines are left as they break.
  bool ShortLastLine() const;
  // Draws the lines from baseline y down, lineHeight apart; align 0 left of
  // x, 1 centred on it, 2 right of it; an outline of that width is stroked
  // under the fill.
  void Draw(cairo_t* cr, double x, double y, double lineHeight, int align, Rgb fill, double outline = 0,
            Rgb outlineColour = kInk) const;
  // Adds the glyphs' outlines, placed as Draw places them, to the current
  // path, for a painter that fills or strokes them its own way.
  void Path(cairo_t* cr, double x, double y, double lineHeight, int align) const;

 private:
  Font font_;
  std::string text_;
  double limit_ = 0;
  PangoLayout* layout_ = nullptr;
  std::vector<std::pair<int, int>> keys_;  // byte ranges of the names with keys
  void KeepWhole(PangoAttrList* attrs, Breaks breaks);
  void FillLastLines();
  void LinePath(cairo_t* cr, int i, double x, double y, int align) const;
  friend TextLayout FitText(int lang, const std::string& text, double size, double maxWidth, bool bold);
};

// Where a text's last line would be short (a character or two), or a key
// list would leave a short line before it, a size or three smaller that
// fills the lines better reads better.
constexpr double kEvenLinesShrink = 3;

// The text on one line (or one per "\n") in the largest size up to size at
// which no line is wider than maxWidth.
TextLayout FitText(int lang, const std::string& text, double size, double maxWidth, bool bold = true);
double TextWidth(const Font& font, const std::string& text);
// Writes text at (x, baseline y); align 0 left, 1 centre, 2 right.
void PutText(cairo_t* cr, const Font& font, const std::string& text, double x, double y, int align, Rgb fill,
             double outline = 0, Rgb outlineColour = kInk);

// Input k (0..kInputCount - 1) of the help pages and cards named with its
// default keys, as the language's texts write it: the arrows, Kick, Item,
// Start and Answer 1-4.
constexpr int kInputCount = 5;
const char* InputNameWithKeys(int lang, int k);

// A tutorial card's words and a help page's line as their painters lay them
// out: in the largest size at which the card's or page's words fit with every
// input's name and keys whole, broken to the width of the words.
TextLayout TutorialCardLayout(int lang, int step);
TextLayout HelpLineLayout(int lang, int page, int line);
// Whether all of a help page's lines stand within its card at their size.
bool HelpPageFits(int lang, int page);

// The pictures' fonts stay in Pango's context and font map, and in cairo's
// and fontconfig's caches behind them, and the word segmenter with the
// texts' words in ICU, until this lets them go (when no layout or cairo
// object is alive); the next text loads them again.
void ReleaseTextFonts();

// A text as a painter drew it, for the tests that read the pictures' words.
struct DrawnText {
  std::string text;
  Font font;
  double limit = 0;
  std::vector<std::string> lines;
  std::vector<double> widths;
  bool keysWhole = true;
  // Where the first line starts on its baseline, in the picture's pixels.
  double x = 0, y = 0;
};
// A layout's text, font, width and lines as a painter draws them.
DrawnText AsDrawn(const TextLayout& layout);
// While a list is given (nullptr stops it), every text drawn is added to it.
void RecordDrawnTexts(std::vector<DrawnText>* into);

}  // namespace datagen::frame
