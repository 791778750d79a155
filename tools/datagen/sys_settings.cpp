// Writes the start-up settings file with the game's defaults (English as the
// start language) and the empty user folders beside "system": "questions",
// "bgm", "img" and "save", which the quiz, the media viewer and the save code
// expect to find.
//
// The game's line reader takes UTF-16LE unless a byte-order mark says
// otherwise, so the file starts with the UTF-8 mark. The reader cuts lines at
// 99 characters (11 for values) and carries the rest over into the next line,
// which would shift every later value, so the step refuses longer lines.
#include "tools/datagen/sys_settings.h"

#include <stdexcept>
#include <string>

#include "tools/datagen/datagen.h"

namespace datagen {

const char* const kSysHeader[2] = {
    "Gorumtalvi start-up settings",
    "Each value sits on the line below its label. Out-of-range values fall back to the default.",
};

const SysSetting kSysSettings[kSysSettingCount] = {
    {"1 Answer balloon offset (0-255, default 0)", 0, 0, 255},
    {"2 No touch screen: 1 hides touch controls (0-255, default 0)", 0, 0, 255},
    {"3 Media viewer folders start at random: 1 yes (0-1, default 0)", 0, 0, 1},
    {"4 Start language: 0 Japanese, 1 English (0-1)", 1, 0, 1},
    {"5 Access code (0-99999, default 0)", 0, 0, 99999},
    {"6 Photo canvas width (100-1000, default 750)", 750, 100, 1000},
    {"7 Photo canvas height (100-1000, default 750)", 750, 100, 1000},
    {"8 Simple mode: above 0 turns it on (0-1000, default 0)", 0, 0, 1000},
};

namespace {

constexpr size_t kLabelMax = 99, kValueMax = 11;

void AddLine(std::string& out, const std::string& line, size_t max) {
  if (line.size() > max) throw std::runtime_error("sys.txt line too long for the reader: " + line);
  out += line;
  out += "\r\n";
}

void WriteSysSettings(const Options& opt) {
  std::string text = "\xEF\xBB\xBF";
  for (const char* h : kSysHeader) AddLine(text, h, kLabelMax);
  for (const SysSetting& s : kSysSettings) {
    if (s.value < s.lo || s.value > s.hi) throw std::runtime_error(std::string("sys.txt default out of range: ") + s.label);
    AddLine(text, s.label, kLabelMax);
    AddLine(text, std::to_string(s.value), kValueMax);
  }
  WriteText(opt, "system/plom_sys/sys.txt", text);
  for (const char* dir : {"questions", "bgm", "img", "save"}) MakeDirs(OutPath(opt, dir));
}

}  // namespace

DATAGEN_STEP("10-sys", WriteSysSettings);

}  // namespace datagen
