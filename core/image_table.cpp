// The image table: the game's shared store of ready-to-draw pictures, each
// addressed as (group, index). Processed pictures come from cache folder 3000;
// plain ones from the ready-made folder "system/plom_img/all/ktp", whole or cut
// into equal pieces. Pictures that other keepers own (body parts, actor art,
// scenery, dolls, HUD digits, key names, captions, localized pictures) are not
// here.
#include "core/image_table.h"

#include <cstdio>

#include "core/image_cache.h"
#include "core/loading_screen.h"
#include "core/settings.h"
#include "core/screen_state.h"
#include "kit/kit.h"

int gImageTable[kImageGroups * kImagesPerGroup] = {};
int gOverlayScreen = 0;
int gTitleLogoImage = 0;
int gHeartDigitImages[10] = {};

namespace {

constexpr int kTableFolder = 3000;
constexpr int kStripIndex = 90;  // a strip is read into this entry, cut, then released

enum class Source {
  CachedPieces,  // cache group/first .. group/first+count-1 into the same entries
  CachedStrip,   // cache group/90 cut into count pieces of w x h, piece k at (stepX*k, stepY*k)
  Picture,       // ready-made picture read whole into (group, first)
  SplitPicture,  // ready-made picture cut into cols x rows pieces of w x h into (group, 0) onward
};

struct TableRow {
  int group;
  Source source;
  int first;
  int count;
  const char* file;  // ready-made picture name without ".png"
  int cols, rows, w, h;
  int stepX, stepY;
};

constexpr TableRow Pieces(int group, int first, int count) {
  return {group, Source::CachedPieces, first, count, nullptr, 0, 0, 0, 0, 0, 0};
}
constexpr TableRow Strip(int group, int count, int w, int h, int stepX, int stepY) {
  return {group, Source::CachedStrip, 0, count, nullptr, 0, 0, w, h, stepX, stepY};
}
constexpr TableRow Picture(int group, int index, const char* file) {
  return {group, Source::Picture, index, 1, file, 0, 0, 0, 0, 0, 0};
}
constexpr TableRow Split(int group, const char* file, int cols, int rows, int w, int h) {
  return {group, Source::SplitPicture, 0, cols * rows, file, cols, rows, w, h, 0, 0};
}

// In loading order: groups ascending, group 19 by ascending index.
constexpr TableRow kTableRows[] = {
    Split(2, "lsl2", 1, 5, 60, 60),
    Split(3, "lsl", 1, 5, 90, 20),
    Pieces(4, 0, 23),
    Pieces(5, 0, 21),
    Pieces(6, 0, 42),
    Split(7, "optbtn", 7, 1, 80, 80),
    Pieces(8, 0, 30),
    Strip(9, 30, 72, 72, 0, 72),
    Pieces(11, 0, 30),
    Split(12, "brileto03", 1, 8, 100, 100),
    Pieces(13, 0, 42),
    Pieces(14, 0, 4),
    Pieces(15, 0, 30),
    Pieces(16, 0, 30),
    Split(17, "brileto01", 1, 10, 40, 40),
    Split(18, "brileto02", 1, 18, 50, 50),
    Pieces(19, 3, 2),
    Picture(19, 5, "dlrshadow"),
    Picture(19, 7, "fkds"),
    Picture(19, 8, "fkdst"),
    Picture(19, 9, "fkdsb"),
    Picture(19, 14, "dng"),
    Picture(19, 18, "sago"),
    Pieces(19, 19, 3),
    Picture(19, 25, "atd"),
    Picture(19, 28, "grat"),
    Pieces(19, 31, 1),
    Picture(19, 35, "dmsk2"),
    Picture(19, 36, "dmsk"),
    Pieces(19, 37, 2),
    Pieces(19, 40, 1),
    Picture(19, 41, "000"),
    Picture(19, 42, "gkj_exmpl"),
    Picture(19, 43, "testact"),
    Pieces(19, 44, 5),
    Picture(19, 51, "rndgrd"),
    Picture(19, 52, "ovalgrd"),
    Picture(19, 53, "sienf00"),
    Picture(19, 54, "sienf01"),
    Pieces(19, 55, 1),
    Picture(19, 56, "sienkick"),
    Picture(19, 57, "menuret"),
    Picture(19, 58, "tenten"),
    Pieces(19, 59, 1),
    Picture(19, 60, "thunderlight"),
    Picture(19, 61, "percent_ul"),
    Picture(19, 62, "gouge_R_jp"),
    Picture(19, 63, "talvi_aim"),
    Picture(19, 64, "coinout"),
    Picture(19, 65, "nameplate"),
    Pieces(20, 1, 3),
    Pieces(21, 0, 5),
    Pieces(22, 0, 2),
    Pieces(23, 0, 4),
    Split(24, "OX", 1, 2, 40, 40),
    Pieces(25, 0, 5),
    Split(26, "rank", 1, 10, 100, 50),
    Pieces(30, 0, 5),
    Split(31, "stpika", 1, 3, 240, 80),
    Split(32, "jk", 1, 4, 80, 80),
    Split(33, "4k", 1, 6, 80, 80),
    Split(34, "blt01", 1, 6, 100, 30),
    Pieces(37, 0, 4),
    Pieces(38, 0, 6),
    Split(39, "nk", 1, 4, 80, 80),
    Split(48, "flamo1", 1, 9, 90, 50),
    Split(49, "flamo2", 1, 9, 40, 50),
    Split(50, "mf", 1, 4, 180, 180),
    Split(51, "jt", 1, 4, 180, 180),
    Strip(53, 30, 72, 72, 0, 72),
    Strip(54, 30, 72, 72, 0, 72),
    Pieces(55, 0, 6),
    Split(56, "trchi", 35, 1, 5, 60),
    Pieces(57, 0, 6),
    Split(58, "mfdown", 1, 4, 180, 180),
    Pieces(59, 0, 6),
    Pieces(60, 0, 4),
    Pieces(61, 0, 5),
    Pieces(62, 0, 5),
    Pieces(63, 0, 5),
    Pieces(64, 0, 9),
    Pieces(65, 0, 6),
    Pieces(66, 0, 4),
    Split(71, "sienkey", 1, 16, 60, 60),
    Split(72, "NNDSP_NB", 14, 1, 30, 40),
    Split(73, "NNDSP_MK", 1, 4, 300, 52),
    Split(74, "menuarw", 1, 4, 50, 50),
    Pieces(75, 0, 4),
    Split(76, "XYAB_m", 1, 4, 45, 39),
    Strip(77, 35, 10, 100, 10, 0),
    Split(78, "menutext00", 1, 12, 120, 60),
    Split(79, "menutext01", 1, 12, 120, 60),
    Split(80, "menutext02", 1, 12, 120, 60),
    Split(81, "menutext03", 1, 12, 120, 60),
    Split(84, "hanabi00", 4, 1, 10, 30),
    Split(85, "hanabi01", 5, 5, 256, 256),
    Split(86, "karasu01", 5, 4, 30, 30),
    Split(87, "rainarc", 3, 1, 180, 575),
    Split(88, "lightning", 3, 1, 160, 330),
    Split(91, "pon", 4, 1, 80, 80),
    Split(92, "preset", 1, 11, 50, 50),
};

// The window is given a turn after these groups so it stays responsive.
bool YieldsAfter(int group) { return group == 9 || group == 19 || group == 30 || group == 39 || group == 59; }

int& Entry(int group, int index) { return gImageTable[group * kImagesPerGroup + index]; }

void ReadyMadePath(char* out, std::size_t cap, const char* file) {
  std::snprintf(out, cap, "system/plom_img/all/ktp/%s.png", file);
}

void LoadRow(const TableRow& row) {
  char path[96];
  switch (row.source) {
    case Source::CachedPieces:
      for (int k = row.first; k < row.first + row.count; ++k) LoadCachedImage(&Entry(row.group, k), kTableFolder, row.group, k);
      break;
    case Source::CachedStrip: {
      int& strip = Entry(row.group, kStripIndex);
      LoadCachedImage(&strip, kTableFolder, row.group, kStripIndex);
      // Pieces keep the strip's pixels after the strip itself is released.
      for (int k = 0; k < row.count; ++k)
        Entry(row.group, k) = strip > 0 ? DerivationGraph(row.stepX * k, row.stepY * k, row.w, row.h, strip) : -1;
      if (strip > 0) DeleteGraph(strip);
      strip = 0;
      break;
    }
    case Source::Picture:
      ReadyMadePath(path, sizeof path, row.file);
      Entry(row.group, row.first) = LoadGraph(path, FALSE);
      break;
    case Source::SplitPicture:
      ReadyMadePath(path, sizeof path, row.file);
      LoadDivGraph(path, row.count, row.cols, row.rows, row.w, row.h, &Entry(row.group, 0));
      break;
  }
}

// Names the row's pictures to the kit ahead of loading them.
void ReadAheadRow(const TableRow& row) {
  char path[96];
  switch (row.source) {
    case Source::CachedPieces:
      for (int k = row.first; k < row.first + row.count; ++k) ReadAheadCachedImage(kTableFolder, row.group, k);
      break;
    case Source::CachedStrip:
      ReadAheadCachedImage(kTableFolder, row.group, kStripIndex);
      break;
    case Source::Picture:
    case Source::SplitPicture:
      ReadyMadePath(path, sizeof path, row.file);
      KitReadAheadGraph(path);
      break;
  }
}

void MakeOverlayScreen() {
  gOverlayScreen = MakeScreen(gScreenW, gScreenH, TRUE);
  SetDrawScreen(gOverlayScreen);
  ClearDrawScreen();
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 100);
  DrawBox(0, 0, gScreenW, gScreenH, gColorBlack, TRUE);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  SetDrawScreen(DX_SCREEN_BACK);
}

void LoadImageTable() {
  ReleaseImageTable();
  // The whole table is known: its pictures are decoded ahead, in loading order.
  ReadAheadCachedImage(kTableFolder, 0, 0);
  for (int k = 0; k < 10; ++k) ReadAheadCachedImage(kTableFolder, 1, k);
  for (const TableRow& row : kTableRows) ReadAheadRow(row);
  MakeOverlayScreen();
  LoadCachedImage(&gTitleLogoImage, kTableFolder, 0, 0);
  for (int k = 0; k < 10; ++k) LoadCachedImage(&gHeartDigitImages[k], kTableFolder, 1, k);

  DrawBox(0, 0, gScreenW, gScreenH, gColorBlack, TRUE);
  DrawLoadingScreen(0, 1);
  YieldWhileLoading();

  int rowCount = int(sizeof kTableRows / sizeof kTableRows[0]);
  for (int i = 0; i < rowCount; ++i) {
    const TableRow& row = kTableRows[i];
    LoadRow(row);
    bool lastOfGroup = i + 1 == rowCount || kTableRows[i + 1].group != row.group;
    if (lastOfGroup && YieldsAfter(row.group)) YieldWhileLoading();
  }
}

}  // namespace

void ReleaseImageTable() {
  for (int& handle : gImageTable) {
    if (handle > 0) DeleteGraph(handle);
    handle = 0;
  }
  for (int* handle : {&gOverlayScreen, &gTitleLogoImage}) {
    if (*handle > 0) DeleteGraph(*handle);
    *handle = 0;
  }
  for (int& handle : gHeartDigitImages) {
    if (handle > 0) DeleteGraph(handle);
    handle = 0;
  }
}

int GetImage(int group, int index) {
  if (group <= 0) {
    LoadImageTable();
    return 0;
  }
  if (group >= kImageGroups || index < 0 || index >= kImagesPerGroup) return -1;
  return Entry(group, index);
}
