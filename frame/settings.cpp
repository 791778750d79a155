// Start-up settings from "system/plom_sys/sys.txt", the fonts and the colour
// codes that every screen shares.
#include "frame/settings.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/general.h"
#include "frame/image_table.h"
#include "frame/sound_effects.h"
#include "frame/startup.h"

int gSysAnswerOffset = 0;
int gSysNoTouch = 0;
int gSysRandomFolderDefault = 0;
int gLanguage = 0;
int gSysCode = 0;
int gPhotoCanvasW = 750;
int gPhotoCanvasH = 750;
int gSysSimpleMode = 0;

int gFontMedium = -1;
int gFontLarge = -1;
int gFontSmall = -1;
int gFontMeiryo16 = -1;
int gFontMeiryo10 = -1;

KitColor gColorCream = 0, gColorCream2 = 0;
KitColor gColorWhite = 0, gColorWhite2 = 0;
KitColor gColorBlack = 0;
KitColor gColorRed = 0;
KitColor gColorDarkBrown = 0;
KitColor gColorStone = 0;
KitColor gColorCharcoal = 0, gColorCharcoal2 = 0;
KitColor gColorUmber = 0;
KitColor gColorIvory = 0, gColorIvory2 = 0;
KitColor gQuizTextEdgeColor = 0;

int gImgQuizScoreBar[4] = {-1, -1, -1, -1};
int gImgNumberPanel0 = -1;
int gImgNumberPanel1 = -1;
int gImgButtonB0 = -1, gImgButtonB1 = -1, gImgButtonB2 = -1, gImgButtonB3 = -1;
int gImgButtonN[4] = {-1, -1, -1, -1};
int gImgQuizScoreLeft = -1;
int gImgQuizScoreRight = -1;
int gImgMarkO = -1;
int gImgMarkX = -1;
int gImgNumberDigits[14] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int gImgNumberMarks[4] = {-1, -1, -1, -1};
int gImgAll4 = -1;

namespace {

// The eight values of the file in order, each with the range it is taken in.
struct SettingValue {
  int* target;
  int minValue;
  int maxValue;
};
const SettingValue kSettingValues[8] = {
    {&gSysAnswerOffset, 0, 255}, {&gSysNoTouch, 0, 255},    {&gSysRandomFolderDefault, 0, 1},
    {&gLanguage, 0, 1},          {&gSysCode, 0, 99999},     {&gPhotoCanvasW, 100, 1000},
    {&gPhotoCanvasH, 100, 1000}, {&gSysSimpleMode, 0, 1000},
};

// The file's lines, each cut to at most cap-1 units (an over-long line loses
// its rest, so a long label can never push the later values out of their
// lines). Editors save the file in different encodings: a byte-order mark is
// believed; an unmarked file is UTF-16LE when its first line holds zero bytes
// (as the Windows files do), else UTF-8, else CP932.
constexpr int kLineCap = 100;

std::vector<std::u16string> ReadSettingsLines(const char* pathUtf8) {
  std::vector<std::u16string> lines;
  std::string bytes;
  if (!KitReadWholeFile(pathUtf8, bytes)) return lines;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const bool marked = (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) ||
                      (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)));
  const std::size_t firstLineEnd = std::min(bytes.find('\n'), n);
  const bool wide = marked || bytes.find('\0') < firstLineEnd + 1;
  if (wide) {
    int file = FileRead_open(pathUtf8);
    if (file == 0) return lines;
    char16_t buf[kLineCap];
    while (FileRead_getsCut(buf, kLineCap, file) >= 0) lines.emplace_back(buf);
    FileRead_close(file);
    return lines;
  }
  std::u16string text = KitNarrowToWide(bytes.data(), n);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.find(u'\n', at), text.size());
    std::u16string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    if (line.size() > kLineCap - 1) line.resize(kLineCap - 1);
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

}  // namespace

void LoadSystemSettings() { LoadSystemSettingsFrom(kSystemSettingsPath); }

void LoadSystemSettingsFrom(const char* pathUtf8) {
  if (!KitFileExists(pathUtf8)) return;
  std::vector<std::u16string> lines = ReadSettingsLines(pathUtf8);
  // Two header lines, then a label line and a value line per setting.
  int taken = 0;
  for (int i = 0; i < 8; ++i) {
    std::size_t valueLine = 2 + 2 * std::size_t(i) + 1;
    if (valueLine >= lines.size()) break;
    std::u16string value = lines[valueLine].substr(0, 11);
    int v = WideToInt(value.c_str());
    const SettingValue& s = kSettingValues[i];
    if (v >= s.minValue && v <= s.maxValue) {
      *s.target = v;
      ++taken;
    }
  }
  if (taken == 0) std::fprintf(stderr, "settings: %s holds no value the game can read; the defaults stay\n", pathUtf8);
}

namespace {

void RemakeFont(int& font, const char* face, int size, int thickness) {
  if (font != -1) DeleteFontToHandle(font);
  font = CreateFontToHandle(face, size, thickness, DX_FONTTYPE_ANTIALIASING_8X8, DX_CHARSET_DEFAULT, -1, FALSE, -1);
}

}  // namespace

void CreateLanguageFonts() {
  // The Chinese languages need a face that holds their characters; its strokes
  // look thin at the Japanese weight, hence the heavier thickness.
  bool chinese = gLanguage >= 2;
  const char* face = chinese ? "SimHei" : "Meiryo";
  int thickness = chinese ? 9 : 7;
  RemakeFont(gFontMedium, face, 29, thickness);
  RemakeFont(gFontLarge, face, 38, 9);
  RemakeFont(gFontSmall, face, 16, thickness);
}

void InitColorsFontsAndAssets() {
  gColorCream = GetColor(240, 233, 208);
  gColorCream2 = GetColor(240, 233, 208);
  gColorWhite = GetColor(255, 255, 255);
  gColorBlack = GetColor(0, 0, 0);
  gColorRed = GetColor(190, 25, 20);
  gColorDarkBrown = GetColor(40, 15, 10);
  gColorStone = GetColor(200, 193, 184);
  gColorCharcoal = GetColor(49, 49, 49);
  gColorUmber = GetColor(80, 72, 66);
  gColorIvory2 = GetColor(245, 240, 224);
  gColorWhite2 = GetColor(255, 255, 255);
  gColorCharcoal2 = GetColor(49, 49, 49);
  gColorIvory = GetColor(245, 240, 224);
  gQuizTextEdgeColor = 0;

  RemakeFont(gFontMeiryo16, "Meiryo", 16, 7);
  RemakeFont(gFontMeiryo10, "Meiryo", 10, 7);
  CreateLanguageFonts();

  if (!gAbort) GetImage(kImageLoadPass, 0);
  for (int i = 0; i < 4; ++i) {
    gImgQuizScoreBar[i] = GetImage(60, i);
    gImgButtonN[i] = GetImage(37, i);
    gImgNumberMarks[i] = GetImage(73, i);
  }
  gImgNumberPanel0 = GetImage(kImageGroupNumberPanels, 0);
  gImgNumberPanel1 = GetImage(kImageGroupNumberPanels, 1);
  gImgButtonB0 = GetImage(kImageGroupAnswerButtons, 0);
  gImgButtonB1 = GetImage(kImageGroupAnswerButtons, 1);
  gImgButtonB2 = GetImage(kImageGroupAnswerButtons, 2);
  gImgButtonB3 = GetImage(kImageGroupAnswerButtons, 3);
  gImgQuizScoreLeft = GetSingleImage(IMAGE_QUIZ_SCORE_LEFT);
  gImgQuizScoreRight = GetSingleImage(IMAGE_QUIZ_SCORE_RIGHT);
  gImgMarkO = GetImage(kImageGroupAnswerMarks, 0);
  gImgMarkX = GetImage(kImageGroupAnswerMarks, 1);
  for (int i = 0; i < 14; ++i) gImgNumberDigits[i] = GetImage(72, i);
  gImgAll4 = GetSingleImage(IMAGE_ALL_FOUR);

  if (!gAbort) ControlSoundEffect(kSoundLoadAll, 0, 0.0, 0);
}
