// Drawing helpers shared by every frame picture (palette, outlined shapes,
// fonts and wrapped text) and the writer that turns a sheet table into files.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/datagen/frame_art.h"

namespace datagen::frame {

const Rgb kButtonColours[4] = {kYellow, kBlue, kCoral, kGreen};

const char* LangCode(int lang) {
  static const char* const codes[4] = {"jp", "en", "kt", "ht"};
  return (lang >= 0 && lang < 4) ? codes[lang] : "en";
}

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Lighter(Rgb c, double t) { return Mix(c, kWhite, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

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
  r = std::fmin(r, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = rot - M_PI / 2 + i * M_PI / points;
    double r = (i % 2) ? rIn : rOut;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + 0.42 * s);
  cairo_curve_to(cr, cx - 0.62 * s, cy - 0.02 * s, cx - 0.48 * s, cy - 0.52 * s, cx, cy - 0.22 * s);
  cairo_curve_to(cr, cx + 0.48 * s, cy - 0.52 * s, cx + 0.62 * s, cy - 0.02 * s, cx, cy + 0.42 * s);
  cairo_close_path(cr);
}

void BlockArrow(cairo_t* cr, double bx, double by, double len, double shaft, double head, double angle) {
  cairo_save(cr);
  cairo_translate(cr, bx, by);
  cairo_rotate(cr, angle);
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
  cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, a * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void RoundButton(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  Circle(cr, cx, cy, r);
  FillInk(cr, c, std::fmax(1.5, r * 0.1));
  // a soft highlight in the upper left, the flat style's only shading
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.28, cy - r * 0.34);
  cairo_scale(cr, r * 0.42, r * 0.24);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColour(cr, kWhite, 0.55);
  cairo_fill(cr);
}

// ---- text ----

void SelectFont(cairo_t* cr, int lang, double size, bool bold) {
  const char* family = lang == kSc ? "Noto Sans CJK SC" : lang == kTc ? "Noto Sans CJK TC" : "Noto Sans CJK JP";
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// One UTF-8 character starting at i.
static size_t CharLen(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

// A key list in brackets ("(G / pad 5)", "（G／手柄5）": a slash parts the
// key from the pad button) is one piece that stays on the line of the name
// before it: for Latin text the word before it, for Chinese and Japanese the
// run of characters back to the last punctuation, space or arrow (at most
// five). Nothing inside the brackets is a break, unless the piece is wider
// than a whole line; punctuation right after the brackets goes with them, so
// it never hangs past the line's end.
static bool OpensKeys(const std::string& t) { return t.rfind("(", 0) == 0 || t == "\uFF08"; }
static bool ClosesKeys(const std::string& t) { return t.find(')') != std::string::npos || t == "\uFF09"; }
template <size_t N>
static bool OneOf(const std::string& t, const char* const (&list)[N]) {
  for (const char* s : list)
    if (t == s) return true;
  return false;
}
static bool EndsName(const std::string& t) {
  static const char* const stops[] = {" ",  "\u3001", "\u3002", "\uFF0C", "\uFF01", "\uFF1F", "\uFF1A", "\uFF0F",
                                      "\u2190", "\u2191", "\u2192", "\u2193", "\uFF09", "\u300D", "\u30FB", "\n"};
  return OneOf(t, stops) || (static_cast<unsigned char>(t[0]) < 0x80 && t.back() == ' ');
}
static bool TrailsKeys(const std::string& t) {
  static const char* const marks[] = {".",      ",",      "!",      "?",      ":",      ";",
                                      "\u3001", "\u3002", "\uFF0C", "\uFF01", "\uFF1F", "\uFF1A"};
  return OneOf(t, marks);
}
static std::vector<std::string> KeepKeyNamesWhole(cairo_t* cr, const std::vector<std::string>& tokens,
                                                  double maxWidth, bool* keysWhole) {
  std::vector<std::string> out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!OpensKeys(tokens[i])) {
      out.push_back(tokens[i]);
      continue;
    }
    size_t close = i;
    while (close < tokens.size() && !ClosesKeys(tokens[close]) && tokens[close] != "\n") ++close;
    // only a key list: the keys and pad buttons are parted by a slash
    bool keys = false;
    for (size_t k = i; k < close; ++k) keys = keys || tokens[k].find('/') != std::string::npos || tokens[k] == "\uFF0F";
    if (close == tokens.size() || tokens[close] == "\n" || !keys) {
      out.push_back(tokens[i]);
      continue;
    }
    // how many tokens before the brackets name the input
    size_t name = 0;
    if (static_cast<unsigned char>(tokens[i][0]) < 0x80) {
      const std::string& before = out.empty() ? std::string() : out.back();
      if (!before.empty() && static_cast<unsigned char>(before[0]) < 0x80 && before.back() == ' ' && before != " ")
        name = 1;
    } else {
      while (name < out.size() && name < 5 && !EndsName(out[out.size() - 1 - name])) ++name;
    }
    std::string piece;
    for (size_t k = out.size() - name; k < out.size(); ++k) piece += out[k];
    for (size_t k = i; k <= close; ++k) piece += tokens[k];
    while (close + 1 < tokens.size() && TrailsKeys(tokens[close + 1])) piece += tokens[++close];
    if (TextWidth(cr, piece) > maxWidth) {
      // too wide for any line: it breaks as ordinary text
      if (keysWhole) *keysWhole = false;
      out.push_back(tokens[i]);
      continue;
    }
    out.resize(out.size() - name);
    out.push_back(piece);
    i = close;
  }
  return out;
}

std::vector<std::string> WrapText(cairo_t* cr, const std::string& text, double maxWidth, bool* keysWhole) {
  if (keysWhole) *keysWhole = true;
  // Break the text into tokens: runs of Latin letters stay whole (with their
  // trailing blank), every other character is a token of its own. A no-break
  // space (U+00A0) joins the Latin runs on either side of it, so a list of
  // keys such as "A S D F" is never cut.
  auto nbsp = [&](size_t j) { return j + 1 < text.size() && text[j] == '\xC2' && text[j + 1] == '\xA0'; };
  std::vector<std::string> tokens;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      tokens.push_back("\n");
      ++i;
    } else if (c < 0x80 && c != ' ') {
      size_t j = i;
      while (j < text.size()) {
        if (nbsp(j)) j += 2;
        else if (static_cast<unsigned char>(text[j]) < 0x80 && text[j] != ' ' && text[j] != '\n') ++j;
        else break;
      }
      while (j < text.size() && text[j] == ' ') ++j;
      tokens.push_back(text.substr(i, j - i));
      i = j;
    } else {
      size_t n = std::min(CharLen(c), text.size() - i);
      tokens.push_back(text.substr(i, n));
      i += n;
    }
  }
  tokens = KeepKeyNamesWhole(cr, tokens, maxWidth, keysWhole);
  std::vector<std::string> lines;
  std::string line;
  // The line's last token that closes nothing, with the closing marks after it.
  std::string tail;
  auto flush = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    line.clear();
  };
  for (const std::string& t : tokens) {
    if (t == "\n") {
      flush();
      tail.clear();
      continue;
    }
    std::string tried = line + t;
    std::string trimmed = tried;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    // closing punctuation stays on the line it closes
    static const char* const closers[] = {".", ",", "!", "?", ":", ";", ")", "、", "。", "，", "！", "？", "：", "」", "）", "ー"};
    bool closing = false;
    for (const char* c : closers) closing = closing || t.rfind(c, 0) == 0;
    const bool overflows = !line.empty() && TextWidth(cr, trimmed) > maxWidth;
    if (overflows && closing && static_cast<unsigned char>(t[0]) >= 0x80 && tail.size() < line.size() &&
        static_cast<unsigned char>(tail[0]) >= 0x80) {
      // A full-width mark is as wide as a character and would stand past the
      // edge: the character it closes (and the marks between) go down with it
      // instead, so no line starts with a closing mark.
      line.erase(line.size() - tail.size());
      flush();
      line = tail + t;
    } else if (overflows && !closing) {
      // an opening bracket goes down with what it opens
      std::string carried;
      static const char* const openers[] = {"(", "（", "「"};
      for (const char* o : openers) {
        const std::string op = o;
        if (line.size() > op.size() && line.compare(line.size() - op.size(), op.size(), op) == 0) {
          carried = op;
          line.erase(line.size() - op.size());
        }
      }
      flush();
      line = carried + (t == " " ? "" : t);
    } else {
      line = tried;
    }
    tail = closing ? tail + t : t;
  }
  if (!line.empty()) flush();
  return lines;
}

void PutText(cairo_t* cr, const std::string& text, double x, double y, int align, Rgb fill, double outline,
             Rgb outlineColour) {
  double w = TextWidth(cr, text);
  double x0 = align == 1 ? x - w / 2 : align == 2 ? x - w : x;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y);
  cairo_text_path(cr, text.c_str());
  if (outline > 0) {
    SetColour(cr, outlineColour);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetColour(cr, fill);
  cairo_fill(cr);
}

double FitFont(cairo_t* cr, int lang, const std::string& text, double size, double maxWidth, bool bold) {
  SelectFont(cr, lang, size, bold);
  double w = TextWidth(cr, text);
  if (w > maxWidth && w > 0) {
    size = std::floor(size * maxWidth / w);
    SelectFont(cr, lang, size, bold);
  }
  return size;
}

void OutlinedText(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb fill, double outline,
                  int lang, bool bold) {
  SelectFont(cr, lang, size, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  PutText(cr, text, cx - e.x_bearing - e.width / 2 + e.x_advance / 2, cy - e.y_bearing - e.height / 2, 1, fill,
          outline);
}

// ---- writing ----

void WriteSheets(const Options& opt, const std::vector<FrameSheet>& sheets) {
  char rel[512];
  for (const FrameSheet& s : sheets) {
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
      double cw = static_cast<double>(s.w) / s.cols, ch = static_cast<double>(s.h) / s.rows;
      for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.cols; ++c) {
          cairo_save(cr);
          cairo_translate(cr, c * cw, r * ch);
          cairo_rectangle(cr, 0, 0, cw, ch);
          cairo_clip(cr);
          cairo_new_path(cr);
          // a numbered set hands its painter the file number times the cells per
          // file plus the cell, so a cut file of a set still knows which file it is
          int cell = (s.count > 0 ? number * s.cols * s.rows : 0) + r * s.cols + c;
          s.paint(cr, s.variant, cell, cw, ch);
          cairo_restore(cr);
        }
      }
      if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("drawing ") + rel + ": " + cairo_status_to_string(cairo_status(cr)));
      canvas.Save(opt, rel);
    }
  }
}

// The pictures' fonts stay in cairo's font cache (with the fontconfig
// patterns behind them) until the cache is reset; the last step resets it, so
// a leak checker run of the generator ends clean. No cairo object is alive then.
static void ReleaseFontCaches(const Options&) { cairo_debug_reset_static_data(); }
DATAGEN_STEP("zz-release-font-caches", ReleaseFontCaches);

}  // namespace datagen::frame
