// The main save "save/save_rv8.dat": one table of fields that both writes the
// file image and checks every value read back from it.
#include "frame/save_game.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "actors/actor_update.h"
#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "core/onscreen_pad.h"
#include "frame/options_page.h"
#include "frame/records.h"
#include "core/save_files.h"
#include "frame/scenes.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "player/loadout.h"
#include "world/stage_music.h"

unsigned char gSaveImage[kSaveImageSize] = {0};
unsigned char gSaveHeader[kSaveHeaderSize] = {0};
int gSaveSpareInts[10] = {0, 4, 3, 2, 1, 5, 6, 0, 0, 0};
int gSaveSpare6512 = 4;
int gSaveSpare87600 = 0;
int gSaveSpare87608 = 0;

namespace {

// ---- Defaults --------------------------------------------------------------------------

constexpr int kSpareDefaults[10] = {0, 4, 3, 2, 1, 5, 6, 0, 0, 0};
constexpr int kZeros[1010] = {};

// Ten high scores from 7500 down in steps of 500, undated; two further tables
// whose first ints count down from 300 and 200.
constexpr std::array<int, kHighScoreBlockInts> kHighScoreDefaults = [] {
  std::array<int, kHighScoreBlockInts> a{};
  for (int i = 0; i < kHighScoreCount; ++i) {
    a[i * kHighScoreRecordInts] = 7500 - 500 * i;
    a[300 + i * kHighScoreRecordInts] = 300 - 30 * i;
    a[600 + i * kHighScoreRecordInts] = 200 - 20 * i;
  }
  return a;
}();

// What a new player owns and wears.
constexpr std::array<int, kCustomizeTableCount * kCustomizeTableLen> kCustomizeDefaults = [] {
  std::array<int, kCustomizeTableCount * kCustomizeTableLen> a{};
  auto at = [&a](int table, int entry) -> int& { return a[table * kCustomizeTableLen + entry]; };
  for (int t : {0, 1, 2, 3, 5, 6}) at(t, 0) = 1;
  at(0, 1) = 1;
  at(1, 3) = 1;
  at(2, 7) = 1;
  at(3, 7) = 1;
  at(5, 6) = 1;
  at(6, 3) = 1;
  at(7, 15) = 1;
  at(4, 0) = 2;
  for (int e : {7, 9, 35, 65, 74, 82, 101, 105, 109, 111}) at(8, e) = 2;
  return a;
}();

constexpr int kKeyMapDefaults[kKeyMapLen] = {200, 208, 203, 205, 30, 31, 32, 33, 28, 57, 34};
constexpr int kPadMapDefaults[kKeyMapLen] = {8, 1, 2, 4, 32, 16, 128, 64, 1024, 512, 256};
constexpr int kXInputMapDefaults[kKeyMapLen] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

constexpr int kMoneyDefault = 500, kWindowModeDefault = 1;
constexpr int kPadSize1Default = 170, kPadSize2Default = 30, kPadSize3Default = 75;
constexpr int kPadXDefault = 170, kPadYDefault = 210;
constexpr int kSpare6512Default = 4;
constexpr int kSelDefaults[8] = {1, 3, 7, 7, 0, 6, 3, 15};
constexpr int kVolumeDefault = 80;
constexpr int kHealReserveMaxDefault = 150;
constexpr int kFirstRunStepMax = 2;

// The version is written from here; the load checks it before anything else.
int gVersionToWrite = kSaveVersion;

// ---- The layout ---------------------------------------------------------------------------

constexpr int kAnyMin = INT_MIN, kAnyMax = INT_MAX;
constexpr int kH = kSaveHeaderOffset;
constexpr int kLastPart = kPartsPerCategory - 1;

const SaveField kLayout[] = {
    {"spare table", 0, 10, 1, gSaveSpareInts, kSpareDefaults, SAVE_CHECK_ANY, kAnyMin, kAnyMax, SAVE_USE_BOTH},
    {"money", 40, 1, 1, &gMoney, &kMoneyDefault, SAVE_CHECK_RANGE, 0, INT_MAX, SAVE_USE_BOTH},
    {"window mode", 44, 1, 1, &gWindowMode, &kWindowModeDefault, SAVE_CHECK_RANGE, 0, 1, SAVE_USE_BOTH},
    {"pad size 1", 92, 1, 1, &gVPadSize1, &kPadSize1Default, SAVE_CHECK_RANGE, 50, 300, SAVE_USE_BOTH},
    {"pad size 2", 96, 1, 1, &gVPadSize2, &kPadSize2Default, SAVE_CHECK_RANGE, 10, 95, SAVE_USE_BOTH},
    {"pad size 3", 100, 1, 1, &gVPadSize3, &kPadSize3Default, SAVE_CHECK_RANGE, 5, 100, SAVE_USE_BOTH},
    {"pad x", 104, 1, 1, &gVPadX, &kPadXDefault, SAVE_CHECK_RANGE, 0, 960, SAVE_USE_BOTH},
    {"pad y", 108, 1, 1, &gVPadY, &kPadYDefault, SAVE_CHECK_RANGE, 0, 960, SAVE_USE_BOTH},
    {"records block", 112, kHighScoreBlockInts, 1, gHighScoreBlock, kHighScoreDefaults.data(), SAVE_CHECK_ANY,
     kAnyMin, kAnyMax, SAVE_USE_BOTH},
    {"high score", 112, kHighScoreCount, kHighScoreRecordInts, gHighScoreBlock, kHighScoreDefaults.data(),
     SAVE_CHECK_RANGE, 0, INT_MAX, SAVE_USE_CHECK},
    {"high-score year", 116, kHighScoreCount, kHighScoreRecordInts, gHighScoreBlock + 1,
     kHighScoreDefaults.data() + 1, SAVE_CHECK_RANGE, 0, 9999, SAVE_USE_CHECK},
    {"high-score month", 120, kHighScoreCount, kHighScoreRecordInts, gHighScoreBlock + 2,
     kHighScoreDefaults.data() + 2, SAVE_CHECK_RANGE, 0, 12, SAVE_USE_CHECK},
    {"high-score day", 124, kHighScoreCount, kHighScoreRecordInts, gHighScoreBlock + 3,
     kHighScoreDefaults.data() + 3, SAVE_CHECK_RANGE, 0, 31, SAVE_USE_CHECK},
    {"achievements", 6112, kAchievementSlots, 1, gAchievements, kZeros, SAVE_CHECK_RANGE, 0, 1, SAVE_USE_BOTH},
    {"spare 6512", 6512, 1, 1, &gSaveSpare6512, &kSpare6512Default, SAVE_CHECK_ANY, kAnyMin, kAnyMax,
     SAVE_USE_BOTH},
    {"frame-rate option", 6516, 1, 1, &gFrameSkipSetting, kZeros, SAVE_CHECK_RANGE, 0, 4, SAVE_USE_BOTH},
    {"head", 6520, 1, 1, &gSelHead, &kSelDefaults[0], SAVE_CHECK_RANGE, 0, kLastPart, SAVE_USE_BOTH},
    {"torso", 6524, 1, 1, &gSelTorso, &kSelDefaults[1], SAVE_CHECK_RANGE, 0, kLastPart, SAVE_USE_BOTH},
    {"arm", 6528, 1, 1, &gSelArm, &kSelDefaults[2], SAVE_CHECK_RANGE, 0, kLastPart, SAVE_USE_BOTH},
    {"leg", 6532, 1, 1, &gSelLeg, &kSelDefaults[3], SAVE_CHECK_RANGE, 0, kLastPart, SAVE_USE_BOTH},
    {"held item", 6536, 1, 1, &gSelHeldItem, &kSelDefaults[4], SAVE_CHECK_RANGE, 0, kLastPart, SAVE_USE_BOTH},
    {"hat", 6540, 1, 1, &gSelHat, &kSelDefaults[5], SAVE_CHECK_RANGE, 0, kLastPart, SAVE_USE_BOTH},
    {"glasses", 6544, 1, 1, &gSelGlasses, &kSelDefaults[6], SAVE_CHECK_RANGE, 0, kLastPart, SAVE_USE_BOTH},
    {"shoes", 6548, 1, 1, &gSelShoes, &kSelDefaults[7], SAVE_CHECK_RANGE, 0, kLastPart, SAVE_USE_BOTH},
    {"item tables", 6552, kCustomizeTableCount * kCustomizeTableLen, 1, &gCustomizeTables[0][0],
     kCustomizeDefaults.data(), SAVE_CHECK_RANGE, 0, 2, SAVE_USE_BOTH},
    {"keyboard key map", 87352, kKeyMapLen, 1, gKeyMap, kKeyMapDefaults, SAVE_CHECK_RANGE, 0, 255, SAVE_USE_BOTH},
    {"pad key map", 87432, kKeyMapLen, 1, gPadMap, kPadMapDefaults, SAVE_CHECK_ANY, kAnyMin, kAnyMax,
     SAVE_USE_BOTH},
    {"XInput key map", 87512, kKeyMapLen, 1, gXInputMap, kXInputMapDefaults, SAVE_CHECK_XINPUT, 0, 41,
     SAVE_USE_BOTH},
    {"sound-effect volume", 87592, 1, 1, &gSeVolume, &kVolumeDefault, SAVE_CHECK_TENS, 0, 100, SAVE_USE_BOTH},
    {"full-screen option", 87596, 1, 1, &gFullScreenOption, kZeros, SAVE_CHECK_RANGE, 0, 1, SAVE_USE_BOTH},
    {"spare 87600", 87600, 1, 1, &gSaveSpare87600, kZeros, SAVE_CHECK_ANY, kAnyMin, kAnyMax, SAVE_USE_BOTH},
    {"heal-reserve cap", 87604, 1, 1, &gHealReserveMax, &kHealReserveMaxDefault, SAVE_CHECK_RANGE, 0, 99999,
     SAVE_USE_BOTH},
    {"spare 87608", 87608, 1, 1, &gSaveSpare87608, kZeros, SAVE_CHECK_ANY, kAnyMin, kAnyMax, SAVE_USE_BOTH},
    {"defeat book", 87612, kActorBookLen, 1, gActorBook, kZeros, SAVE_CHECK_RANGE, 0, INT_MAX, SAVE_USE_BOTH},
    {"header held item", kH + 0, 1, 1, &gSelHeldItem, &kSelDefaults[4], SAVE_CHECK_ANY, kAnyMin, kAnyMax,
     SAVE_USE_WRITE},
    {"play counter", kH + 4, 1, 1, &gPlayCounter, kZeros, SAVE_CHECK_RANGE, 0, INT_MAX, SAVE_USE_BOTH},
    {"version", kH + 8, 1, 1, &gVersionToWrite, &gVersionToWrite, SAVE_CHECK_ANY, kAnyMin, kAnyMax,
     SAVE_USE_WRITE},
    {"ending clears", kH + 12, 1, 1, &gClearCount, kZeros, SAVE_CHECK_RANGE, 0, INT_MAX, SAVE_USE_BOTH},
    {"program starts", kH + 16, 1, 1, &gLaunchCount, kZeros, SAVE_CHECK_RANGE, 0, INT_MAX, SAVE_USE_BOTH},
    {"language", kH + 20, 1, 1, &gLanguage, nullptr, SAVE_CHECK_RANGE, 0, 3, SAVE_USE_BOTH},
    {"first-run step", kH + 24, 1, 1, &gFirstRunStep, kZeros, SAVE_CHECK_RANGE, 0, kFirstRunStepMax,
     SAVE_USE_BOTH},
    {"music volume", 92092, 1, 1, &gBgmVolume, &kVolumeDefault, SAVE_CHECK_TENS, 0, 100, SAVE_USE_BOTH},
};
constexpr int kLayoutRows = int(sizeof(kLayout) / sizeof(kLayout[0]));

int ReadLE32(const unsigned char* p) {
  unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
  return int(v);
}

void WriteLE32(unsigned char* p, int value) {
  unsigned v = unsigned(value);
  p[0] = (unsigned char)(v);
  p[1] = (unsigned char)(v >> 8);
  p[2] = (unsigned char)(v >> 16);
  p[3] = (unsigned char)(v >> 24);
}

// Whether value lies in min..max, in one comparison.
bool InRange(int value, int minValue, int maxValue) {
  return unsigned(value) - unsigned(minValue) <= unsigned(maxValue) - unsigned(minValue);
}

// The field's own check, without the default that always passes.
bool PassesCheck(const SaveField& f, int value) {
  switch (f.check) {
    case SAVE_CHECK_ANY:
      return true;
    case SAVE_CHECK_RANGE:
      return InRange(value, f.minValue, f.maxValue);
    case SAVE_CHECK_TENS:
      return InRange(value, f.minValue, f.maxValue) && value % 10 == 0;
    case SAVE_CHECK_XINPUT:
      return InRange(value, 0, 15) || value == 40 || value == 41;
  }
  return false;
}

// Takes entries 0..inFile-1 of a field from the file image, each checked: a
// value that fails its check takes its default instead (a value equal to its
// default always passes). Returns how many failed, the first of them in
// firstBad and firstValue.
int ReadField(const SaveField& f, int inFile, int& firstBad, int& firstValue) {
  int bad = 0;
  auto reject = [&](int i, int value, int defaultValue) {
    f.target[i * f.stride] = defaultValue;
    if (bad++ == 0) firstBad = i, firstValue = value;
  };
  if (!f.defaults) {
    // The value held before the load is the default.
    for (int i = 0; i < inFile; ++i) {
      int* slot = f.target + i * f.stride;
      const int value = ReadLE32(gSaveImage + f.offset + 4 * i * f.stride);
      if (PassesCheck(f, value) || value == *slot) *slot = value;
      else reject(i, value, *slot);
    }
    return bad;
  }
  // The values are taken whole, then checked where they stand: the tables run
  // to twenty thousand entries, most of them checked by nothing but a range.
  if (f.stride == 1 && std::endian::native == std::endian::little) {
    std::memcpy(f.target, gSaveImage + f.offset, std::size_t(inFile) * sizeof(int));
  } else {
    for (int i = 0; i < inFile; ++i) f.target[i * f.stride] = ReadLE32(gSaveImage + f.offset + 4 * i * f.stride);
  }
  if (f.check == SAVE_CHECK_ANY) return bad;
  for (int i = 0; i < inFile; ++i) {
    const int value = f.target[i * f.stride];
    if (!PassesCheck(f, value) && value != f.defaults[i * f.stride]) reject(i, value, f.defaults[i * f.stride]);
  }
  return bad;
}

// The first count entries of a field, stride ints apart, from source to target.
void CopyEntries(int* target, const int* source, int count, int stride) {
  if (stride == 1) {
    std::memcpy(target, source, std::size_t(count) * sizeof(int));
    return;
  }
  for (int i = 0; i < count; ++i) target[i * stride] = source[i * stride];
}

// The folder part of a path, or "" for a bare file name.
std::string FolderOf(const char* path) {
  std::string p = path;
  std::size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

// The save file that the last load found damaged: not read whole, of another
// size, or with values out of range ("" when none). The next save keeps it as
// NAME.bad before its own file takes the name.
std::string gSaveDamaged;

}  // namespace

const SaveField* GetSaveLayout(int* count) {
  *count = kLayoutRows;
  return kLayout;
}

void SetDefaultGameData() {
  for (const SaveField& f : kLayout) {
    if (f.use != SAVE_USE_BOTH || !f.defaults) continue;
    CopyEntries(f.target, f.defaults, f.count, f.stride);
  }
  std::memset(gSaveHeader, 0, 400);
}

int LoadGameData() { return LoadGameDataFrom(kMainSavePath); }

int LoadGameDataFrom(const char* pathUtf8) {
  gSaveDamaged.clear();
  const std::string source = FindSaveToRead(pathUtf8, kSaveImageSize);
  if (!KitFileExists(source.c_str())) return 0;
  // The image and one byte more, which tells a longer file: whatever stands
  // under the name, the load reads no further. The room read into is kept for
  // the next load.
  static std::string file;
  std::string why;
  long long fileSize = -1;
  if (!KitReadFileStart(source.c_str(), file, std::size_t(kSaveImageSize) + 1, &fileSize, &why)) {
    std::fprintf(stderr, "save: %s cannot be read (%s); the defaults stay, and it is kept as %s.bad at the next save\n",
                 pathUtf8, why.c_str(), pathUtf8);
    gSaveDamaged = pathUtf8;
    PostSaveFileNotice(SAVE_NOTICE_DAMAGED, pathUtf8);
    return 0;
  }
  // A file of another size is read as far as it goes: a longer one gives its
  // first 92,096 bytes, a shorter one whose header is complete gives what it
  // holds and the defaults for the rest. Either is kept aside before a save
  // replaces it, so nothing the player had is lost to a damaged file.
  const std::size_t held = std::min(file.size(), std::size_t(kSaveImageSize));
  if (fileSize != kSaveImageSize) {
    gSaveDamaged = pathUtf8;
    PostSaveFileNotice(SAVE_NOTICE_DAMAGED, pathUtf8);
    if (held < std::size_t(kSaveHeaderOffset + kSaveHeaderSize)) {
      std::fprintf(stderr,
                   "save: %s is %lld bytes, too short to hold its header; the defaults stay, and it is kept as %s.bad "
                   "at the next save\n",
                   pathUtf8, fileSize, pathUtf8);
      return 0;
    }
    std::fprintf(stderr, "save: %s is %lld bytes, not %d; %s, and it is kept as %s.bad at the next save\n", pathUtf8,
                 fileSize, kSaveImageSize,
                 fileSize > kSaveImageSize ? "its first 92,096 bytes are read" : "what it holds is read, the rest is the defaults",
                 pathUtf8);
  }
  std::memcpy(gSaveImage, file.data(), held);
  std::memcpy(gSaveHeader, gSaveImage + kSaveHeaderOffset, kSaveHeaderSize);
  // Only the versions this game knows, from the oldest it reads to its own,
  // are taken quietly. One bit lost in the field can make the game's own save
  // look older than any it reads: either way it is kept as NAME.bad before a
  // save replaces it. An older file still gives only its header, a newer one
  // its values, each checked as always.
  int version = ReadLE32(gSaveImage + kSaveVersionOffset);
  if (version < kSaveOldestVersion) {
    std::fprintf(stderr,
                 "save: %s has version %d, which this game does not read (it reads %d to %d); the defaults stay, and "
                 "it is kept as %s.bad at the next save\n",
                 pathUtf8, version, kSaveOldestVersion, kSaveVersion, pathUtf8);
    if (gSaveDamaged.empty()) {
      gSaveDamaged = pathUtf8;
      PostSaveFileNotice(SAVE_NOTICE_UNREAD_VERSION, pathUtf8);
    }
    return 0;
  }
  if (version > kSaveVersion) {
    std::fprintf(stderr,
                 "save: %s has version %d, newer than this game's %d; its values are read, and it is kept as %s.bad at "
                 "the next save\n",
                 pathUtf8, version, kSaveVersion, pathUtf8);
    if (gSaveDamaged.empty()) {
      gSaveDamaged = pathUtf8;
      PostSaveFileNotice(SAVE_NOTICE_DAMAGED, pathUtf8);
    }
  }
  for (const SaveField& f : kLayout) {
    if (f.use == SAVE_USE_WRITE) continue;
    // Entries wholly inside the bytes read; those past the end of a short file take their defaults.
    const std::size_t strideBytes = 4 * std::size_t(f.stride);
    int inFile = 0;
    if (std::size_t(f.offset) + 4 <= held) {
      inFile = int((held - std::size_t(f.offset) - 4) / strideBytes) + 1;
      if (inFile > f.count) inFile = f.count;
    }
    if (f.defaults && inFile < f.count) {
      CopyEntries(f.target + inFile * f.stride, f.defaults + inFile * f.stride, f.count - inFile, f.stride);
    }
    int firstBad = -1, firstValue = 0;
    const int bad = ReadField(f, inFile, firstBad, firstValue);
    // A value out of range is damage too: the file is kept as it is before a save replaces it.
    if (bad > 0 && gSaveDamaged.empty()) {
      gSaveDamaged = pathUtf8;
      PostSaveFileNotice(SAVE_NOTICE_DAMAGED, pathUtf8);
    }
    if (bad == 1 && f.count == 1) {
      std::fprintf(stderr, "save: %s %d is out of range; the default is taken\n", f.name, firstValue);
    } else if (bad > 0) {
      std::fprintf(stderr, "save: %s: %d entries out of range (first: entry %d = %d); their defaults are taken\n",
                   f.name, bad, firstBad, firstValue);
    }
  }
  // Full screen is chosen once per run, at start-up.
  gFullScreenAtStart = gFullScreenOption;
  return 1;
}

bool SaveGameData() { return SaveGameDataTo(kMainSavePath); }

bool SaveGameDataTo(const char* pathUtf8) {
  for (const SaveField& f : kLayout) {
    if (f.use == SAVE_USE_CHECK) continue;
    for (int i = 0; i < f.count; ++i) WriteLE32(gSaveImage + f.offset + 4 * i * f.stride, f.target[i * f.stride]);
  }
  std::memcpy(gSaveHeader, gSaveImage + kSaveHeaderOffset, kSaveHeaderSize);
  std::string folder = FolderOf(pathUtf8);
  if (!folder.empty() && !KitIsDirectory(folder.c_str()) && !KitMakeDirectory(folder.c_str())) {
    std::fprintf(stderr, "save: cannot make the folder %s; nothing was saved\n", folder.c_str());
    return false;
  }
  return WriteSaveFile(pathUtf8, gSaveImage, kSaveImageSize, gSaveDamaged);
}
