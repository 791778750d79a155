// The start-up settings file "system/plom_sys/sys.txt" that an administrator
// edits by hand: two header lines, then eight label/value line pairs.
#pragma once

namespace datagen {

struct SysSetting {
  const char* label;  // the line above the value, for the person editing the file
  int value;          // what the generator writes
  int lo, hi;         // the range the game accepts
};

constexpr int kSysSettingCount = 8;
extern const SysSetting kSysSettings[kSysSettingCount];
extern const char* const kSysHeader[2];

}  // namespace datagen
