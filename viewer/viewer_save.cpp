// The viewer save file: 260 bytes of little-endian int32 fields (folder
// choices and counts, the resume point, the player and slide-show settings),
// written whole through a temporary file, read back field by field with every
// value checked: a damaged or short file gives what it holds that checks out
// and the defaults for the rest, never nonsense, a notice on screen, and is
// kept as NAME.bad when the next save replaces it.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/save_files.h"
#include "kit/kit.h"
#include "viewer/media_library.h"
#include "viewer/music_player.h"
#include "viewer/slide_show.h"
#include "viewer/viewer_settings.h"

char16_t gViewerSavePath[kTextSlotLen] = {};

namespace {

void Put(uint8_t* out, int offset, int32_t v) {
  uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) out[offset + i] = uint8_t(u >> (8 * i));
}

// The field at offset when the data reaches that far.
bool Get(const uint8_t* data, int len, int offset, int32_t* v) {
  if (offset + 4 > len) return false;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(data[offset + i]) << (8 * i);
  *v = int32_t(u);
  return true;
}

bool ValidChoice(int32_t v) { return v == kChoiceOff || (v >= -kMediaMaxFiles && v <= kMediaMaxFiles); }

// Sizes are kept as percent (50..100); 1 is an older file's 1.0.
int32_t SizeToField(double size) { return int32_t(size * 100.0 + 0.5); }
double SizeFromField(int32_t v) {
  if (v >= 50 && v <= 100) return v / 100.0;
  return 1.0;
}

// A stored size the game could have written: percent, an older file's 1 or its truncated 0.
bool ValidSizeField(int32_t v) { return v == 0 || v == 1 || (v >= 50 && v <= 100); }

// Reads one int field into *target when present and accepted; 1 when it is present and refused.
int Field(const uint8_t* data, int len, int offset, int* target, int lo, int hi) {
  int32_t v;
  if (!Get(data, len, offset, &v)) return 0;
  if (v < lo || v > hi) {
    std::fprintf(stderr, "viewer save: value %d at offset %d is out of range; the default is kept\n", v, offset);
    return 1;
  }
  *target = v;
  return 0;
}

// The file the last load found damaged ("" when none): kept as NAME.bad at the next save.
std::string gViewerSaveDamaged;

}  // namespace

bool MakeFolderOf(const std::string& path) {
  // Each missing level of the folder is made in turn.
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    std::string folder = path.substr(0, at);
    if (!KitIsDirectory(folder.c_str()) && !KitMakeDirectory(folder.c_str())) {
      std::fprintf(stderr, "save: cannot make the folder %s; nothing was saved\n", folder.c_str());
      return false;
    }
  }
  return true;
}

void EncodeMediaViewerSave(uint8_t out[kViewerSaveSize]) {
  std::memset(out, 0, kViewerSaveSize);
  for (int i = 0; i < kMediaChoices; ++i) {
    Put(out, 4 * i, gMediaGroups[kMediaGroupMusic].choice[i]);
    Put(out, 60 + 4 * i, gMediaGroups[kMediaGroupPicture].choice[i]);
    Put(out, 120 + 4 * i, gThirdGroupChoice[i]);
  }
  Put(out, 180, gMediaGroups[kMediaGroupMusic].folderCount);
  Put(out, 184, gMediaGroups[kMediaGroupPicture].folderCount);
  Put(out, 188, gThirdGroupFolderCount);
  Put(out, 192, gResumeState == 1 ? 1 : 0);
  Put(out, 196, gResumeFolder);
  Put(out, 200, gResumeFile);
  Put(out, 204, gResumeMs);
  Put(out, 208, gMusicPickNumber);
  Put(out, 212, gRememberPosition);
  // 216..231: four reserved ints, 0.
  Put(out, 232, gRepeatOne);
  Put(out, 236, gMusicVolume);
  Put(out, 240, gMovieVolume);
  Put(out, 244, SizeToField(gMovieSize));
  Put(out, 248, SizeToField(gImageSize));
  Put(out, 252, gSlideAlignment);
  Put(out, 256, gSlideSpeed);
}

int DecodeMediaViewerSave(const uint8_t* data, int len) {
  int32_t v;
  int problems = 0;
  auto choice = [&](int offset, int* target) {
    if (!Get(data, len, offset, &v)) return;
    if (ValidChoice(v)) {
      *target = v;
      return;
    }
    std::fprintf(stderr, "viewer save: folder choice %d at offset %d is out of range; the default is kept\n", v, offset);
    problems += 1;
  };
  for (int i = 0; i < kMediaChoices; ++i) {
    choice(4 * i, &gMediaGroups[kMediaGroupMusic].choice[i]);
    choice(60 + 4 * i, &gMediaGroups[kMediaGroupPicture].choice[i]);
    choice(120 + 4 * i, &gThirdGroupChoice[i]);
  }
  problems += Field(data, len, 180, &gMediaGroups[kMediaGroupMusic].folderCount, 0, kMediaFolders);
  problems += Field(data, len, 184, &gMediaGroups[kMediaGroupPicture].folderCount, 0, kMediaFolders);
  problems += Field(data, len, 188, &gThirdGroupFolderCount, 0, kMediaFolders);
  problems += Field(data, len, 192, &gResumeState, 0, 1);
  problems += Field(data, len, 196, &gResumeFolder, 0, kMediaFolders - 1);
  problems += Field(data, len, 200, &gResumeFile, 0, kMediaMaxFiles - 1);
  problems += Field(data, len, 204, &gResumeMs, 0, 0x7FFFFFFF);
  problems += Field(data, len, 208, &gMusicPickNumber, 0, kMediaFolders * kMediaMaxFiles);
  problems += Field(data, len, 212, &gRememberPosition, 0, 1);
  problems += Field(data, len, 232, &gRepeatOne, 0, 1);
  problems += Field(data, len, 236, &gMusicVolume, 0, 100);
  problems += Field(data, len, 240, &gMovieVolume, 0, 100);
  for (auto [offset, size] : {std::pair{244, &gMovieSize}, std::pair{248, &gImageSize}}) {
    if (!Get(data, len, offset, &v)) continue;
    *size = SizeFromField(v);
    if (ValidSizeField(v)) continue;
    std::fprintf(stderr, "viewer save: size %d at offset %d is out of range; 1.0 is taken\n", v, offset);
    problems += 1;
  }
  problems += Field(data, len, 252, &gSlideAlignment, 0, 8);
  problems += Field(data, len, 256, &gSlideSpeed, 0, 9);
  return problems;
}

void BuildRedirectedSavePath(char16_t* out, const char16_t* fileName) {
  static TextSlot links[10];
  std::u16string path = u"save/";
  int count = ListFilesByExtension(links, 10, u"save", "lnk", 1, 0);
  if (count > 0) {
    char16_t target[kTextSlotLen] = {};
    ResolveShortcut(target, links[0]);
    // A shortcut that leads nowhere is no shortcut: never the root of the file system.
    if (target[0]) path = std::u16string(target) + u"/";
  }
  path += fileName;
  if (path.size() >= size_t(kTextSlotLen)) path = std::u16string(u"save/") + fileName;
  std::memcpy(out, path.c_str(), (path.size() + 1) * sizeof(char16_t));
}

void BuildMediaViewerSavePath() { BuildRedirectedSavePath(gViewerSavePath, u"save_gk.dat"); }

void LoadMediaViewerSettings() {
  LoadSaveFile("viewer save", KitUtf16To8(gViewerSavePath), kViewerSaveSize, DecodeMediaViewerSave,
               gViewerSaveDamaged);
}

bool SaveMediaViewerSettings() {
  RememberPlaybackPosition();
  if (!gViewerSavePath[0]) BuildMediaViewerSavePath();
  uint8_t image[kViewerSaveSize];
  EncodeMediaViewerSave(image);
  std::string path = KitUtf16To8(gViewerSavePath);
  if (!MakeFolderOf(path)) return false;
  if (!WriteSaveFile(path.c_str(), image, kViewerSaveSize, gViewerSaveDamaged)) {
    std::fprintf(stderr, "viewer save: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
