// Drawing helpers shared by every frame picture (palette, outlined shapes,
// fonts and wrapped text) and the writer that turns a sheet table into files.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <fontconfig/fontconfig.h>

#include "tools/datagen/frame_art.h"
#include "tools/datagen/word_breaks.h"

namespace datagen::frame {

// Draws shapes and text through cairo and turns a table of sheets into PNG files. RoundRect,
// Circle, Star, Heart and BlockArrow only add a closed path, which FillInk or the caller then
// paints. Text goes through TextLayout, which breaks it into lines once with Pango, so measuring,
// checking and drawing agree. WriteSheets runs a sheet's painter cell by cell on a Canvas and
// saves the result. The Pango context and the drawn-text recorder are globals shared by all
// layouts, and ReleaseTextFonts drops that context at the end.
const Rgb kButtonColours[4] = {kYellow, kBlue, kCoral, kGreen};

const char* LangCode(int lang) {
  static const char* const codes[4] = {"jp", "en", "kt", "ht"};
  // A number outside 0..3 gives "en", so the result is never null.
  return (lang >= 0 && lang < 4) ? codes[lang] : "en";
}

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Lighter(Rgb c, double t) { return Mix(c, kWhite, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Uses up the current path. The outline is centred on the edge, so lw = 5 reaches 2.5 outside the
// shape and covers 2.5 of the fill; lw of 0 or less means no outline.
void FillInk(cairo_t* cr, Rgb fill, double lw, double alpha) {
  SetColour(cr, fill, alpha);
  if (lw <= 0) {
    cairo_fill(cr);
    return;
  }
  cairo_fill_preserve(cr);
  SetColour(cr, kInk, alpha);
  cairo_set_line_width(cr, lw);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corner arcs overlap. A 100 x 30 box asked
  // for r = 24 gets 15, which makes its ends half circles.
  r = std::fmin(r, std::fmin(w, h) / 2);
  // Without a new subpath, cairo_arc would draw a line from the path's current point to the first
  // corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Card(cairo_t* cr, double x, double y, double w, double h, Rgb band, double bandH) {
  RoundRect(cr, x, y, w, h, 24);
  FillInk(cr, kCream, 5);
  if (bandH > 0) {
    cairo_save(cr);
    RoundRect(cr, x, y, w, h, 24);
    // The clip gives the square-cornered band the card's rounded top corners.
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, w, bandH);
    SetColour(cr, band);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, x, y + bandH);
    cairo_line_to(cr, x + w, y + bandH);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The band has painted over the inner half of the card's outline, so the outline is stroked
    // once more on top.
    RoundRect(cr, x, y, w, h, 24);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Subtracting a quarter turn points the first tip straight up when rot is 0. Tips and notches
    // alternate: 5 points give 10 corners, 36 degrees apart.
    double a = rot - M_PI / 2 + i * M_PI / points;
    double r = (i % 2) ? rIn : rOut;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  // Two mirrored curves run from the bottom tip to the notch and back. With s = 100 the tip lies
  // 42 below cy and the notch 22 above it.
  cairo_move_to(cr, cx, cy + 0.42 * s);
  cairo_curve_to(cr, cx - 0.62 * s, cy - 0.02 * s, cx - 0.48 * s, cy - 0.52 * s, cx, cy - 0.22 * s);
  cairo_curve_to(cr, cx + 0.48 * s, cy - 0.52 * s, cx + 0.62 * s, cy - 0.02 * s, cx, cy + 0.42 * s);
  cairo_close_path(cr);
}

void BlockArrow(cairo_t* cr, double bx, double by, double len, double shaft, double head, double angle) {
  cairo_save(cr);
  cairo_translate(cr, bx, by);
  cairo_rotate(cr, angle);
  // The head takes at most 55% of the length, so a short arrow keeps some shaft. With len = 100
  // and head = 60 it is min(55, 54) = 54.
  double headLen = std::fmin(len * 0.55, head * 0.9);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -shaft / 2);
  cairo_line_to(cr, len - headLen, -shaft / 2);
  cairo_line_to(cr, len - headLen, -head / 2);
  cairo_line_to(cr, len, 0);
  cairo_line_to(cr, len - headLen, head / 2);
  cairo_line_to(cr, len - headLen, shaft / 2);
  cairo_line_to(cr, 0, shaft / 2);
  cairo_close_path(cr);
  // Cairo keeps the path already transformed, so restoring here leaves the arrow turned and in
  // place while the caller's line widths are not affected.
  cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
  // An even fade would still have 0.55 of the alpha here; 0.45 makes the glow drop a little faster
  // near the centre.
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, a * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  // Circle only adds to the path, so anything left from before would be filled with the glow too.
  cairo_new_path(cr);
  Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void RoundButton(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  Circle(cr, cx, cy, r);
  // The outline grows with the button but stays at least 1.5 wide: r = 40 gives 4, r = 10 gives
  // 1.5.
  FillInk(cr, c, std::fmax(1.5, r * 0.1));
  // a soft highlight in the upper left, the flat style's only shading
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.28, cy - r * 0.34);
  // A unit circle under this uneven scale becomes an ellipse. The scale is undone before the fill,
  // and the path keeps its shape.
  cairo_scale(cr, r * 0.42, r * 0.24);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColour(cr, kWhite, 0.55);
  cairo_fill(cr);
}

void AnswerMark(cairo_t* cr, bool right, double cx, double cy, double r, double a, double width, double outline) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The first pass strokes the whole mark in ink, the second strokes it in colour on top. Since
  // outline is the full width of the lower stroke, it must exceed width to show: outline 14 over
  // width 8 leaves a rim of 3 on each side.
  for (int pass = 0; pass < 2; ++pass) {
    SetColour(cr, pass ? (right ? kGreen : kRed) : kInk);
    cairo_set_line_width(cr, pass ? width : outline);
    cairo_new_path(cr);
    if (right) {
      Circle(cr, cx, cy, r);
    } else {
      cairo_move_to(cr, cx - a, cy - a);
      cairo_line_to(cr, cx + a, cy + a);
      cairo_move_to(cr, cx + a, cy - a);
      cairo_line_to(cr, cx - a, cy + a);
    }
    cairo_stroke(cr);
  }
}

// ---- text ----

namespace {

// Every layout shares one Pango context on cairo's font map. Its glyphs are
// placed unhinted and unrounded, so a text measures the same wherever it is
// drawn and its width scales with its size.
PangoContext* gTextContext = nullptr;
// Null while nobody records. Otherwise TextLayout::Draw appends to this vector, which belongs to
// the caller of RecordDrawnTexts.
std::vector<DrawnText>* gDrawnTexts = nullptr;

// Made on first use, and made afresh if text is laid out again after ReleaseTextFonts has cleared
// it.
PangoContext* TextContext() {
  if (!gTextContext) {
    gTextContext = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(gTextContext, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(gTextContext, FALSE);
  }
  return gTextContext;
}

const char* FontFamily(int lang) {
  return lang == kSc ? "Noto Sans CJK SC" : lang == kTc ? "Noto Sans CJK TC" : "Noto Sans CJK JP";
}

// The language Pango breaks and shapes the text in, which also picks the
// CJK forms of the glyphs.
const char* PangoLanguageOf(int lang) {
  return lang == kJp ? "ja" : lang == kSc ? "zh-cn" : lang == kTc ? "zh-tw" : "en";
}

// Pango counts in 1024ths of a unit, so 1536 becomes 1.5.
double FromPango(int units) { return units / double(PANGO_SCALE); }

}  // namespace

TextLayout::TextLayout(const Font& font, const std::string& text, double width, Breaks breaks)
    : font_(font), text_(text), limit_(width > 0 ? width : 0), layout_(pango_layout_new(TextContext())) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, FontFamily(font.lang));
  pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in drawing units, not points, so the font's size does not depend on a
  // screen resolution.
  pango_font_description_set_absolute_size(desc, font.size * PANGO_SCALE);
  pango_layout_set_font_description(layout_, desc);
  pango_font_description_free(desc);
  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(PangoLanguageOf(font.lang))));
  // No break inside an input's name with its keys. (Pango's word attribute
  // would do that too, but it also opens a break before the name, even after
  // a no-break space; this only takes breaks away.)
  for (int k = 0; k < kInputCount; ++k) {
    const std::string name = InputNameWithKeys(font.lang, k);
    // Pango's attribute ranges are byte offsets, as are the results of find, so they can be used
    // directly in UTF-8 text.
    for (size_t at = text_.find(name); at != std::string::npos; at = text_.find(name, at + name.size())) {
      PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
      whole->start_index = unsigned(at);
      whole->end_index = unsigned(at + name.size());
      pango_attr_list_insert(attrs, whole);
      // The range is kept even when there is no width limit; KeysWhole and ShortLineBeforeKeys
      // look it up after layout.
      keys_.emplace_back(int(at), int(at + name.size()));
    }
  }
  // Must come before the attributes are handed to the layout. Without a limit no line is wrapped,
  // so there are no breaks to take away.
  if (limit_ > 0) KeepWhole(attrs, breaks);
  pango_layout_set_attributes(layout_, attrs);
  pango_attr_list_unref(attrs);
  pango_layout_set_text(layout_, text_.data(), int(text_.size()));
  if (limit_ > 0) {
    pango_layout_set_width(layout_, int(limit_ * PANGO_SCALE));
    // Word wrapping never cuts inside an unbreakable stretch, so one that is too long sticks out
    // past the limit. Fits() is how a caller finds that out.
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
    FillLastLines();
  }
}

// The same for every Chinese or Japanese word (or phrase) of more than one
// character: the lines break only where one meets the next.
void TextLayout::KeepWhole(PangoAttrList* attrs, Breaks breaks) {
  if (!BreaksByWords(font_.lang) || breaks == Breaks::kAnywhere) return;
  const std::vector<size_t>& cuts =
      breaks == Breaks::kBetweenPhrases ? PhraseBoundaries(font_.lang, text_) : UnitBoundaries(font_.lang, text_);
  // Neighbouring cuts bound one unit. Cuts at bytes 0, 3 and 9 in text of three-byte characters
  // give a single character, which needs no attribute, and a pair that is held together. With
  // fewer than two cuts nothing is added.
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const char* start = text_.c_str() + cuts[k];
    if (g_utf8_next_char(start) >= text_.c_str() + cuts[k + 1]) continue;  // one character
    PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
    whole->start_index = unsigned(cuts[k]);
    whole->end_index = unsigned(cuts[k + 1]);
    pango_attr_list_insert(attrs, whole);
  }
}

// A paragraph that would end on a short line is laid out a little narrower,
// half an em at a time down to four fifths of the width, until a phrase or
// two go down to its last line, as long as it takes no more lines and keeps
// within the width; failing that it stays as it broke, and the painter
// tries a smaller size.
void TextLayout::FillLastLines() {
  if (!ShortLastLine()) return;
  const int lines = LineCount();
  // With a limit of 300 and a size of 50 the widths tried are 275 and 250; 225 is below 240, so
  // the loop ends.
  for (double w = limit_ - font_.size / 2; w >= limit_ * 0.8; w -= font_.size / 2) {
    pango_layout_set_width(layout_, int(w * PANGO_SCALE));
    // Setting the width makes Pango break the lines again, so these calls see the new layout.
    // Fits() compares with limit_, not w: a long unit may pass the trial width but not the real
    // one.
    if (LineCount() == lines && Fits() && !ShortLastLine()) return;
  }
  // No trial width worked, so the full width is put back and the breaks are the first ones again.
  pango_layout_set_width(layout_, int(limit_ * PANGO_SCALE));
}

TextLayout::TextLayout(TextLayout&& other) noexcept
    : font_(other.font_), text_(std::move(other.text_)), limit_(other.limit_), layout_(other.layout_),
      keys_(std::move(other.keys_)) {
  // Ownership has moved, and the null keeps the destructor from releasing the layout twice. The
  // emptied object may only be assigned to or destroyed, since the other methods pass layout_ to
  // Pango unchecked.
  other.layout_ = nullptr;
}

TextLayout& TextLayout::operator=(TextLayout&& other) noexcept {
  // Assigning to itself would otherwise release the layout that is about to be kept.
  if (this != &other) {
    if (layout_) g_object_unref(layout_);
    font_ = other.font_;
    text_ = std::move(other.text_);
    limit_ = other.limit_;
    layout_ = other.layout_;
    keys_ = std::move(other.keys_);
    other.layout_ = nullptr;
  }
  return *this;
}

TextLayout::~TextLayout() {
  if (layout_) g_object_unref(layout_);
}

int TextLayout::LineCount() const { return pango_layout_get_line_count(layout_); }

std::string TextLayout::Line(int i) const {
  // Needs 0 <= i < LineCount(), as Pango returns null for other lines and the result is used
  // unchecked.
  const PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, i);
  std::string words = text_.substr(size_t(line->start_index), size_t(line->length));
  while (!words.empty() && (words.back() == ' ' || words.back() == '\n')) words.pop_back();
  return words;
}

std::vector<std::string> TextLayout::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < LineCount(); ++i) lines.push_back(Line(i));
  return lines;
}

double TextLayout::LineWidth(int i) const {
  PangoRectangle logical;
  pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_, i), nullptr, &logical);
  return FromPango(logical.width);
}

double TextLayout::Width() const {
  double w = 0;
  // The widest line counts, by its logical width, which includes the side spacing of the glyphs
  // and not just their ink.
  for (int i = 0; i < LineCount(); ++i) w = std::fmax(w, LineWidth(i));
  return w;
}

double TextLayout::Ascent() const {
  PangoRectangle logical;
  pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_, 0), nullptr, &logical);
  // Pango measures from the baseline with y downwards, so the top is negative. A first line with y
  // = -20480 and height 30720 has an ascent of 20 and a descent of 10.
  return FromPango(-logical.y);
}

double TextLayout::Descent() const {
  PangoRectangle logical;
  pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_, 0), nullptr, &logical);
  return FromPango(logical.y + logical.height);
}

void TextLayout::LineInk(int i, double* x, double* y, double* w, double* h) const {
  PangoRectangle ink;
  // The ink box is relative to the line's start on the baseline, so y is normally negative.
  pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_, i), &ink, nullptr);
  *x = FromPango(ink.x);
  *y = FromPango(ink.y);
  *w = FromPango(ink.width);
  *h = FromPango(ink.height);
}

bool TextLayout::Fits() const { return limit_ <= 0 || Width() <= limit_; }

bool TextLayout::KeysWhole() const {
  for (const auto& [start, end] : keys_) {
    int first = 0, last = 0;
    pango_layout_index_to_line_x(layout_, start, FALSE, &first, nullptr);
    // end is one past the name, so it may already belong to the next line. Stepping back one whole
    // UTF-8 character finds the last one that is part of the name.
    const char* lastChar = g_utf8_find_prev_char(text_.c_str(), text_.c_str() + end);
    pango_layout_index_to_line_x(layout_, int(lastChar - text_.c_str()), FALSE, &last, nullptr);
    if (first != last) return false;
  }
  return true;
}

bool TextLayout::ShortLineBeforeKeys(double share) const {
  if (limit_ <= 0) return false;
  for (const auto& [start, end] : keys_) {
    int line = 0, x = 0;
    pango_layout_index_to_line_x(layout_, start, FALSE, &line, &x);
    // Only a name that starts a line other than the first is of interest; x > 0 means there is
    // text before it on the same line.
    if (line == 0 || x > 0) continue;
    const std::string before = Line(line - 1);
    // A line that ends its sentence (or its lead-in) may be short.
    static const char* const kEnds[] = {".", "!", "?", ":", ";", "\u3002", "\uff01", "\uff1f", "\uff1a", "\uff1b"};
    bool ended = false;
    for (const char* mark : kEnds) ended |= before.ends_with(mark);
    // With share = 0.5 and a limit of 400, a line of 150 before the name counts as short, unless
    // it ends in one of the marks above.
    if (!ended && LineWidth(line - 1) < share * limit_) return true;
  }
  return false;
}

bool TextLayout::ShortLastLine() const {
  if (limit_ <= 0 || !BreaksByWords(font_.lang)) return false;
  const int lines = LineCount();
  for (int first = 0, i = 0; i < lines; ++i) {
    // The test for the final line comes first, so the line after it is never asked for.
    const bool last = i + 1 == lines || pango_layout_get_line_readonly(layout_, i + 1)->is_paragraph_start;
    if (!last) continue;
    // first is the paragraph's opening line. A paragraph of one line has no last line to fill and
    // is passed over.
    if (i > first) {
      const PangoLayoutLine* top = pango_layout_get_line_readonly(layout_, first);
      const PangoLayoutLine* end = pango_layout_get_line_readonly(layout_, i);
      const std::string paragraph =
          text_.substr(size_t(top->start_index), size_t(end->start_index + end->length - top->start_index));
      // A paragraph of 20 visible characters ending in a line of 2 is reported, one ending in a
      // line of 3 is not. Paragraphs of up to 3 characters are exempt.
      if (VisibleChars(paragraph) > 3 && VisibleChars(Line(i)) < 3) return true;
    }
    first = i + 1;
  }
  return false;
}

void TextLayout::LinePath(cairo_t* cr, int i, double x, double y, int align) const {
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, i);
  PangoRectangle logical;
  pango_layout_line_get_extents(line, nullptr, &logical);
  const double w = FromPango(logical.width);
  const double x0 = align == 1 ? x - w / 2 : align == 2 ? x - w : x;
  // Taking away logical.x puts the edge of the logical box, not the pen's origin, at x0. y is the
  // baseline.
  cairo_move_to(cr, x0 - FromPango(logical.x), y);
  pango_cairo_layout_line_path(cr, line);
}

void TextLayout::Path(cairo_t* cr, double x, double y, double lineHeight, int align) const {
  // Only adds to the path, so the caller clears it before and paints it after. Baselines are
  // lineHeight apart, whatever spacing Pango would use.
  for (int i = 0; i < LineCount(); ++i) LinePath(cr, i, x, y + i * lineHeight, align);
}

void TextLayout::Draw(cairo_t* cr, double x, double y, double lineHeight, int align, Rgb fill, double outline,
                      Rgb outlineColour) const {
  // line by line, so a line's outline never covers the line above it
  for (int i = 0; i < LineCount(); ++i) {
    cairo_new_path(cr);
    LinePath(cr, i, x, y + i * lineHeight, align);
    if (outline > 0) {
      SetColour(cr, outlineColour);
      cairo_set_line_width(cr, outline);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // The outline goes first and the fill covers its inner half, so an outline of 6 shows about
      // 3 around the letters. The path is preserved for that fill.
      cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
  }
  if (gDrawnTexts) {
    DrawnText drawn = AsDrawn(*this);
    // The record holds positions on the whole surface, not within a translated cell. x and y are
    // this call's own copies, changed only after the drawing is done.
    cairo_user_to_device(cr, &x, &y);
    drawn.x = x;
    drawn.y = y;
    gDrawnTexts->push_back(std::move(drawn));
  }
}

TextLayout FitText(int lang, const std::string& text, double size, double maxWidth, bool bold) {
  TextLayout layout({lang, size, bold}, text);
  const double w = layout.Width();
  // Glyph widths scale with the size, so one correction is enough: 250 wide at size 30 for a
  // maximum of 200 gives 24. Rounding down errs on the narrow side.
  if (w > maxWidth && w > 0) layout = TextLayout({lang, std::floor(size * maxWidth / w), bold}, text);
  // Set only after layout, so the text stays unwrapped while Fits() and the record still know the
  // width it was meant for.
  layout.limit_ = maxWidth;
  return layout;
}

double TextWidth(const Font& font, const std::string& text) { return TextLayout(font, text).Width(); }

void PutText(cairo_t* cr, const Font& font, const std::string& text, double x, double y, int align, Rgb fill,
             double outline, Rgb outlineColour) {
  // The line height is 0, so this is for text of one line; further lines would be drawn over the
  // first.
  TextLayout(font, text).Draw(cr, x, y, 0, align, fill, outline, outlineColour);
}

void OutlinedText(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb fill, double outline,
                  int lang, bool bold) {
  const TextLayout layout({lang, size, bold}, text);
  double x, y, w, h;
  layout.LineInk(0, &x, &y, &w, &h);
  // Centres the visible ink, not the logical box. Ink starting at 2 and 40 wide, centred on 100,
  // puts the origin at 78 and the ink from 80 to 120.
  layout.Draw(cr, cx - x - w / 2, cy - y - h / 2, 0, 0, fill, outline);
}

DrawnText AsDrawn(const TextLayout& layout) {
  DrawnText drawn{layout.text(), layout.font(), layout.limit(), layout.Lines(), {}, layout.KeysWhole()};
  // Adds one width per line in order, so widths[i] belongs to lines[i].
  for (int i = 0; i < layout.LineCount(); ++i) drawn.widths.push_back(layout.LineWidth(i));
  return drawn;
}

// The vector must stay alive until recording is pointed elsewhere or stopped with null.
void RecordDrawnTexts(std::vector<DrawnText>* into) { gDrawnTexts = into; }

// ---- writing ----

void WriteSheets(const Options& opt, const std::vector<FrameSheet>& sheets) {
  char rel[512];
  for (const FrameSheet& s : sheets) {
    // A count of 0 or less still means one file, with the path taken literally. Otherwise the path
    // is a printf pattern that receives the file number, counting up from first.
    int files = s.count > 0 ? s.count : 1;
    for (int f = 0; f < files; ++f) {
      int number = s.first + f;
      char name[256];
      if (s.count > 0)
        std::snprintf(name, sizeof name, s.path, number);
      else
        std::snprintf(name, sizeof name, "%s", s.path);
      std::snprintf(rel, sizeof rel, "system/plom_img/all/%s.png", name);
      Canvas canvas(s.w, s.h);
      cairo_t* cr = canvas.cr();
      // Divided as doubles, so a sheet 100 wide with 3 columns has cells of 33.33 and no strip
      // left over at the right.
      double cw = static_cast<double>(s.w) / s.cols, ch = static_cast<double>(s.h) / s.rows;
      for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.cols; ++c) {
          // Each cell gets its own saved state, so the clip and whatever colour, line or transform
          // settings the painter changes end with the cell.
          cairo_save(cr);
          cairo_translate(cr, c * cw, r * ch);
          cairo_rectangle(cr, 0, 0, cw, ch);
          cairo_clip(cr);
          cairo_new_path(cr);
          // a numbered set hands its painter the file number times the cells per
          // file plus the cell, so a cut file of a set still knows which file it is
          int cell = (s.count > 0 ? number * s.cols * s.rows : 0) + r * s.cols + c;
          // For file number 2 of a set with 4 columns and 2 rows, the cell at row 1, column 3 is
          // 16 + 4 + 3 = 23. A sheet without a count starts at 0.
          s.paint(cr, s.variant, cell, cw, ch);
          cairo_restore(cr);
        }
      }
      // A cairo context keeps its first error and ignores later drawing, so one check after all
      // cells catches a failure in any of them.
      if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("drawing ") + rel + ": " + cairo_status_to_string(cairo_status(cr)));
      canvas.Save(opt, rel);
    }
  }
}

void ReleaseTextFonts() {
  // The order runs from the users of fonts down to the libraries beneath: word breaks, this
  // context, Pango's default font map, cairo's caches and last fontconfig. FcFini comes last
  // because the layers above hold fontconfig objects.
  ReleaseWordBreaks();
  if (gTextContext) g_object_unref(gTextContext);
  gTextContext = nullptr;
  pango_cairo_font_map_set_default(nullptr);
  cairo_debug_reset_static_data();
  FcFini();
}

// The last step lets the fonts go, so a leak checker run of the generator
// ends clean. No layout or cairo object is alive then.
static void ReleaseFontCaches(const Options&) { ReleaseTextFonts(); }
// Steps are sorted by strcmp, where letters come after digits, so this runs after
// "99-contact-sheets", which still draws text.
DATAGEN_STEP("zz-release-font-caches", ReleaseFontCaches);

}  // namespace datagen::frame
