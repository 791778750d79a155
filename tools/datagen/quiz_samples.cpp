// Sample quiz content for a new player, in "questions" beside "system": a
// question file a player of each interface language can read (English and
// the two Chinese scripts in UTF-16 with a byte-order mark, Japanese in
// UTF-8), a picture category of drawn shapes and a voice category of spoken
// words, so every kind of question turns up from the first stage.
// The player replaces or adds to these files; the game only reads them.
//
// The voices are spoken by espeak-ng (a Debian package, see
// scripts/install-deps.sh), started directly with its arguments (no shell).
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/datagen/datagen.h"

extern char** environ;

namespace datagen {
namespace {

struct Pair {
  const char* question;
  const char* answer;
};

// "/" splits a question into two lines; all-digit answers are entered digit by
// digit, as the number they make (so none starts with a 0 a player would key).
const Pair kEnglish[] = {
    {"The opposite of \"hot\"", "cold"},
    {"A baby cat is called a ...", "kitten"},
    {"Frozen water", "ice"},
    {"The colour of a clear sky", "blue"},
    {"How many legs/does a spider have?", "8"},
    {"Days in a leap year", "366"},
    {"The largest planet", "Jupiter"},
    {"Past tense of \"go\"", "went"},
    {"Minutes in/an hour", "60"},
    {"The day after Friday", "Saturday"},
};

const Pair kJapanese[] = {
    {"「りんご」を英語で", "apple"},
    {"「ありがとう」を英語で", "thank you"},
    {"日本の首都", "東京"},
    {"一年は何か月？", "12"},
    {"「山」の読み方/（訓読み）", "やま"},
    {"富士山の高さ（メートル）", "3776"},
    {"「犬」を英語で", "dog"},
    {"虹の色の数", "7"},
};

const Pair kChineseSimplified[] = {
    {"“苹果”的英文", "apple"},
    {"“谢谢”的英文", "thank you"},
    {"中国的首都", "北京"},
    {"一星期有几天？", "7"},
    {"太阳从哪边升起？", "东"},
    {"水结冰的温度（摄氏度）", "0"},
    {"“狗”的英文", "dog"},
    {"一年有几个月？", "12"},
};

const Pair kChineseTraditional[] = {
    {"「蘋果」的英文", "apple"},
    {"「謝謝」的英文", "thank you"},
    {"臺灣最高的山", "玉山"},
    {"一星期有幾天？", "7"},
    {"太陽從哪邊升起？", "東"},
    {"彩虹有幾種顏色？", "7"},
    {"「貓」的英文", "cat"},
    {"一年有幾個月？", "12"},
};

const char* const kVoiceWords[] = {"apple", "banana", "orange", "guitar", "window", "rabbit"};

std::string Utf16LeWithMark(const std::string& utf8) {
  std::string out("\xFF\xFE", 2);
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    uint32_t cp = 0;
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += n;
    auto unit = [&](uint32_t u) {
      out.push_back(char(u & 0xFF));
      out.push_back(char(u >> 8));
    };
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

std::string Lines(const Pair* pairs, size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += std::string(pairs[i].question) + "\r\n" + pairs[i].answer + "\r\n";
  return text;
}

void Polygon(cairo_t* cr, double cx, double cy, double r, int corners, double inner, double turn) {
  int points = inner > 0 ? corners * 2 : corners;
  for (int i = 0; i < points; ++i) {
    double rr = (inner > 0 && i % 2) ? r * inner : r;
    double a = turn + i * 2 * M_PI / points;
    double x = cx + rr * std::sin(a), y = cy - rr * std::cos(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double r) {
  cairo_move_to(cr, cx, cy + r);
  cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.1, cx - r * 0.7, cy - r * 1.3, cx, cy - r * 0.45);
  cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.3, cx + r * 1.6, cy - r * 0.1, cx, cy + r);
  cairo_close_path(cr);
}

// One shape on a soft background, 480 x 360.
void WriteShape(const Options& opt, const std::string& name, int index) {
  Canvas canvas(480, 360);
  cairo_t* cr = canvas.cr();
  static const double kBack[6][3] = {{0.93, 0.95, 0.99}, {0.99, 0.94, 0.90}, {0.92, 0.98, 0.92},
                                     {0.98, 0.96, 0.86}, {0.96, 0.92, 0.98}, {0.90, 0.96, 0.97}};
  static const double kInk[6][3] = {{0.20, 0.45, 0.85}, {0.90, 0.40, 0.20}, {0.20, 0.65, 0.35},
                                    {0.95, 0.70, 0.10}, {0.80, 0.20, 0.45}, {0.15, 0.60, 0.65}};
  cairo_rectangle(cr, 0, 0, 480, 360);
  cairo_set_source_rgb(cr, kBack[index][0], kBack[index][1], kBack[index][2]);
  cairo_fill(cr);
  double cx = 240, cy = 185, r = 120;
  switch (index) {
    case 0: cairo_arc(cr, cx, cy, r, 0, 2 * M_PI); break;
    case 1: Polygon(cr, cx, cy + 15, r + 15, 3, 0, 0); break;
    case 2: Polygon(cr, cx, cy, r * 1.35, 4, 0, M_PI / 4); break;
    case 3: Polygon(cr, cx, cy + 8, r + 10, 5, 0.45, 0); break;
    case 4: Heart(cr, cx, cy, r); break;
    default: Polygon(cr, cx, cy, r, 6, 0, M_PI / 6); break;
  }
  cairo_set_source_rgb(cr, kInk[index][0], kInk[index][1], kInk[index][2]);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 8);
  cairo_set_source_rgb(cr, kInk[index][0] * 0.6, kInk[index][1] * 0.6, kInk[index][2] * 0.6);
  cairo_stroke(cr);
  canvas.Save(opt, "questions/shapes/" + name + ".png");
}

// The decks' names are what the quiz settings list as categories, which show
// six characters of a name: each deck's name fits whole. The longer names an
// older generator wrote go when the tree is generated again.
const char* const kOldDeckFiles[] = {"questions/english_words.txt", "questions/japanese_words.txt",
                                     "questions/chinese_simplified_words.txt",
                                     "questions/chinese_traditional_words.txt"};

void Speak(const Options& opt, const std::string& word) {
  std::string rel = "questions/voices/" + word + ".wav";
  std::string path = OutPath(opt, rel);
  MakeDirs(OutPath(opt, "questions/voices"));
  std::vector<std::string> args = {"espeak-ng", "-v", "en-us", "-s", "130", "-w", path, word};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start espeak-ng for the sample voices (install it: scripts/install-deps.sh)");
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("espeak-ng failed to speak \"" + word + "\" into " + path);
  }
  Written().push_back({rel, 0, 0});
}

void WriteQuizSamples(const Options& opt) {
  for (const char* old : kOldDeckFiles) {
    std::error_code ec;
    std::filesystem::remove(OutPath(opt, old), ec);
  }
  WriteText(opt, "questions/Trivia.txt", Utf16LeWithMark(Lines(kEnglish, sizeof kEnglish / sizeof kEnglish[0])));
  WriteText(opt, "questions/日本語.txt", Lines(kJapanese, sizeof kJapanese / sizeof kJapanese[0]));
  WriteText(opt, "questions/简体中文.txt",
            Utf16LeWithMark(Lines(kChineseSimplified, sizeof kChineseSimplified / sizeof kChineseSimplified[0])));
  WriteText(opt, "questions/繁體中文.txt",
            Utf16LeWithMark(Lines(kChineseTraditional, sizeof kChineseTraditional / sizeof kChineseTraditional[0])));
  static const char* const kShapes[6] = {"circle", "triangle", "square", "star", "heart", "hexagon"};
  for (int i = 0; i < 6; ++i) WriteShape(opt, kShapes[i], i);
  for (const char* word : kVoiceWords) Speak(opt, word);
}

}  // namespace

DATAGEN_STEP("70-quiz-samples", WriteQuizSamples);

}  // namespace datagen
