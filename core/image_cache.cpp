// The image cache: every processed picture of the game stored ready to draw as
// a numbered PNG under "system/plom_img/all", and the file-name lists beside
// some cache folders that keep the source names. The cache is read-only while
// the game runs. A missing file, or one its decoder would refuse (the kit
// finds a damaged one when it is loaded, also where its pixels wait for their
// first draw), stops the game through gAbort; the folder and group of the
// first one go into "system/noone.txt" and every one is named on stderr, so a
// damaged install says what is missing. A missing or empty name list stops
// the game too and is named on stderr only: "system/noone.txt" holds nothing
// but "folder group" lines, which is what its readers expect.
#include "core/image_cache.h"

#include <cstdio>
#include <string>

#include "core/screen_state.h"
#include "kit/kit.h"

int gImageRetryBudget = 10;
int gMissingImageLogged = 0;

namespace {

constexpr const char* kMissingLogPath = "system/noone.txt";
// Names shorter than this end the list.
constexpr int kShortestName = 3;
// Bytes of one list line that are looked at; a name never needs more, and a
// longer line is cut rather than read into the next slot.
constexpr std::size_t kLineByteLimit = 4 * kFileNameSlotLength;

void DropUnfinishedUtf8(std::string& s) {
  std::size_t lead = s.size();
  int back = 0;
  while (lead > 0 && back < 4 && (static_cast<unsigned char>(s[lead - 1]) & 0xC0) == 0x80) --lead, ++back;
  if (lead == 0) return;
  unsigned char c = static_cast<unsigned char>(s[lead - 1]);
  int need = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (c >= 0xC0 && back < need) s.resize(lead - 1);
}

// One line of the list without its end (LF or CR LF); false at the end of the file.
bool ReadListLine(int file, std::string& line) {
  // One byte more than is kept tells a cut line from one that just fits.
  char bytes[kLineByteLimit + 2];
  const int n = FileRead_getsNarrowCut(bytes, int(sizeof bytes), file);
  if (n < 0) return false;
  const bool cut = std::size_t(n) > kLineByteLimit;
  line.assign(bytes, cut ? kLineByteLimit : std::size_t(n));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A cut that fell inside a UTF-8 character would make the whole line look
  // like CP932: the character's unfinished bytes go with the cut.
  if (cut) DropUnfinishedUtf8(line);
  return true;
}

}  // namespace

void WriteMissingImageLog(int folder, int group) {
  if (gMissingImageLogged) return;
  gMissingImageLogged = 1;
  char line[48];
  std::snprintf(line, sizeof line, "%d %d \n", folder, group);
  KitWriteTextFile(kMissingLogPath, line);
}

namespace {

void CachedImagePath(char (&path)[96], int folder, int group, int index) {
  if (index < 0) std::snprintf(path, sizeof path, "system/plom_img/all/%d/%d.png", folder, group);
  else std::snprintf(path, sizeof path, "system/plom_img/all/%d/%d/%d.png", folder, group, index);
}

}  // namespace

void ReadAheadCachedImage(int folder, int group, int index) {
  char path[96];
  CachedImagePath(path, folder, group, index);
  KitReadAheadGraph(path);
}

int LoadCachedImage(int* handle, int folder, int group, int index) {
  if (gAbort) return 0;
  char path[96];
  CachedImagePath(path, folder, group, index);
  *handle = LoadGraph(path, FALSE);
  while (*handle == -1 && gImageRetryBudget > 0) {
    ProcessMessage();
    WaitTimer(1000);
    gImageRetryBudget -= 1;
    *handle = LoadGraph(path, FALSE);
  }
  if (*handle == -1) {
    std::fprintf(stderr, "Gorumtalvi: missing or unreadable image \"%s\"; the game stops.\n", path);
    gAbort = 1;
    WriteMissingImageLog(folder, group);
  }
  return 0;
}

int ReadFileNameList(char16_t (*names)[kFileNameSlotLength], int folder) {
  if (gAbort) return -1;
  char path[64];
  std::snprintf(path, sizeof path, "system/plom_img/all/%d/FNB.txt", folder);
  const int file = FileRead_openNarrow(path);
  if (file == 0) {
    std::fprintf(stderr, "Gorumtalvi: missing name list \"%s\"; the game stops.\n", path);
    gAbort = 1;
    return 0;
  }
  int count = 0;
  std::string line;
  while (count < kFileNameListMax && ReadListLine(file, line)) {
    std::u16string wide = KitNarrowToWide(line.data(), line.size());
    KitStrCopy16(names[count], kFileNameSlotLength, wide.c_str());
    if (int(KitStrLen16(names[count])) < kShortestName) break;
    ++count;
  }
  FileRead_close(file);
  if (count == 0) {
    std::fprintf(stderr, "Gorumtalvi: empty name list \"%s\"; the game stops.\n", path);
    gAbort = 1;
  }
  return count;
}
