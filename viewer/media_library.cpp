// Scanning the media viewer's folders and files, and the per-folder choices
// that decide which files are enabled.
#include "viewer/media_library.h"

#include <cstdlib>
#include <cstring>

#include "core/settings.h"
#include "viewer/music_player.h"

MediaGroup gMediaGroups[2];
int gThirdGroupChoice[kMediaChoices] = {};
int gThirdGroupFolderCount = 0;
int gMusicTotal = 0;
int gImageTotal = 0;
char16_t gMusicFolder[kTextSlotLen] = u"bgm";
char16_t gImageFolder[kTextSlotLen] = u"img";

namespace {

void CopySlot(char16_t* dst, const char16_t* src) {
  int i = 0;
  for (; src[i] && i < kTextSlotLen - 1; ++i) dst[i] = src[i];
  dst[i] = 0;
}

// Name shown for a shortcut "folder/Name-rest.more.lnk": "Name".
void ShortcutName(char16_t* out, const char16_t* linkPath) {
  // The listing puts the group's folder in front: the name starts after its last "/".
  const char16_t* p = linkPath;
  for (const char16_t* q = linkPath; *q; ++q)
    if (*q == u'/') p = q + 1;
  int n = 0;
  while (p[n] && p[n] != u'.' && p[n] != u'-' && n < kTextSlotLen - 1) {
    out[n] = p[n];
    ++n;
  }
  out[n] = 0;
}

int ScanShortcuts(MediaGroup& g, const char16_t* ownFolder) {
  static TextSlot links[kMediaShortcuts];
  int count = ListFilesByExtension(links, kMediaShortcuts, ownFolder, "lnk", 1, 0);
  if (count < 0) count = 0;
  if (count > kMediaShortcuts) count = kMediaShortcuts;
  std::qsort(links, size_t(count), sizeof(TextSlot), CompareWideStrings);
  for (int i = 0; i < count; ++i) {
    // A shortcut that cannot be resolved leaves an empty path: a folder with no files.
    ResolveShortcut(g.folderPath[i], links[i]);
    ShortcutName(g.folderName[i], links[i]);
  }
  CopySlot(g.folderPath[count], ownFolder);
  CopySlot(g.folderName[count], u"ROOT");
  for (int i = count + 1; i < kMediaFolders; ++i) {
    g.folderPath[i][0] = 0;
    CopySlot(g.folderName[i], u"Ｎ／Ａ");
  }
  return count + 1;
}

void ScanFiles(MediaGroup& g, int group, const char16_t* ownFolder, const char* const* exts, int extCount) {
  for (int i = 0; i < kBucketCount; ++i) g.enabledCount[i] = 0;
  int folders = ScanShortcuts(g, ownFolder);
  if (folders != g.folderCount) {
    // A new folder set: the old choices and the resume point no longer mean the same files.
    if (group == kMediaGroupMusic) DropResumeRequest();
    for (int& c : g.choice) c = gSysRandomFolderDefault == 1 ? kChoiceOff : kChoiceRandom;
    g.folderCount = folders;
  }
  for (int i = 0; i < kBucketCount; ++i) g.fileCount[i] = 0;
  for (int f = 0; f < folders; ++f) {
    int n = 0;
    if (g.folderPath[f][0]) {
      for (int e = 0; e < extCount && n < kMediaMaxFiles; ++e)
        n = ListFilesByExtension(g.files[f], kMediaMaxFiles, g.folderPath[f], exts[e], 1, n);
    }
    if (n < 0) n = 0;
    std::qsort(g.files[f], size_t(n), sizeof(TextSlot), CompareWideStrings);
    g.fileCount[f] = n;
  }
  // A remembered fixed file that no longer exists switches its folder off.
  for (int f = 0; f < kMediaFolders; ++f) {
    int c = g.choice[f];
    if (c == kChoiceOff || c == 0) continue;
    if (std::abs(c) > g.fileCount[f]) g.choice[f] = kChoiceOff;
  }
}

void Recount(MediaGroup& g, int* total) {
  *total = 0;
  for (int f = 0; f < kMediaFolders; ++f) {
    g.enabledCount[f] = g.choice[f] < 0 ? 0 : g.fileCount[f];
    *total += g.enabledCount[f];
  }
}

}  // namespace

int ScanMusicFolderShortcuts() { return ScanShortcuts(gMediaGroups[kMediaGroupMusic], gMusicFolder); }
int ScanImageFolderShortcuts() { return ScanShortcuts(gMediaGroups[kMediaGroupPicture], gImageFolder); }

void ScanMusicFiles() {
  static const char* const kExt[] = {"mp3", "avi", "mp4", "flv", "ogv", "wav", "wma", "wmv"};
  gMusicTotal = 0;
  ScanFiles(gMediaGroups[kMediaGroupMusic], kMediaGroupMusic, gMusicFolder, kExt, 8);
  RecountEnabledFolders();
}

void ScanImageFiles() {
  static const char* const kExt[] = {"jpg", "png", "bmp"};
  gImageTotal = 0;
  ScanFiles(gMediaGroups[kMediaGroupPicture], kMediaGroupPicture, gImageFolder, kExt, 3);
  RecountEnabledFolders();
}

void RecountEnabledFolders() {
  Recount(gMediaGroups[kMediaGroupMusic], &gMusicTotal);
  Recount(gMediaGroups[kMediaGroupPicture], &gImageTotal);
}

int GetMusicFileKind(const char16_t* path) {
  static const char* const kExt[] = {".mp3", ".avi", ".mp4", ".flv", ".ogv", ".wav", ".wma", ".wmv"};
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  for (int k = 0; k < 8; ++k) {
    for (const char16_t* p = path; *p; ++p) {
      int i = 0;
      while (kExt[k][i] && lower(p[i]) == char16_t(kExt[k][i])) ++i;
      if (!kExt[k][i]) return k + 1;
    }
  }
  return 0;
}
