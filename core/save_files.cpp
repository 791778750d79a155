// What every save file of the game shares: whole writes that keep a damaged
// file as NAME.bad, the start-up look for the file an interrupted save left,
// and the notices that tell the player.
//
// The notices are the one place where the game speaks of its save files on
// screen: a dark band at the top left of the title, one line per file, for the
// first ten seconds or so the title shows after loading (never over play).
// They are fixed texts per language with the file's path; stderr gets the
// details from the code that found them.
#include "core/save_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "core/settings.h"
#include "core/screen_state.h"
#include "kit/kit.h"

namespace {

struct SaveNotice {
  SaveNoticeKind kind;
  char path[512];
};

SaveNotice gNotices[kSaveNoticeSlots];
int gNoticeCount = 0;
int gNoticeTicks = 0;

// The lines as drawn, made when a notice arrives or the language changes (not every pass).
constexpr int kNoticeLineLen = 1600;
char16_t gNoticeLines[kSaveNoticeSlots][kNoticeLineLen];
int gNoticeLinesMade = 0;        // notices whose line is made
int gNoticeLinesLanguage = -1;   // the language they are made in

// Each text names the file twice (%s, then %s again before its ending).
constexpr const char* kNoticeText[4][4] = {
    {
        "セーブファイル %s は壊れていました。読めた分を使い、次のセーブで %s.bad として残します",
        "The save file %s was damaged: what could be read is used, and it is kept as %s.bad at the next save",
        "存档文件 %s 已损坏：已使用能读取的部分，下次保存时将其保留为 %s.bad",
        "存檔檔案 %s 已損壞：已使用能讀取的部分，下次儲存時將其保留為 %s.bad",
    },
    {
        "セーブファイル %s がなかったため、中断されたセーブが残した完全な %s.tmp を使います",
        "The save file %s was missing: the complete %s.tmp that an interrupted save left is used",
        "存档文件 %s 不存在：使用中断的保存所留下的完整 %s.tmp",
        "存檔檔案 %s 不存在：使用中斷的儲存所留下的完整 %s.tmp",
    },
    {
        "セーブファイル %s がありません。以前の壊れたセーブは %s.bad に残っています。それなしで始めます",
        "The save file %s is missing; the damaged copy kept earlier is still in %s.bad. The game starts without it",
        "存档文件 %s 不存在；之前保留的损坏副本仍在 %s.bad 中。游戏将在没有它的情况下开始",
        "存檔檔案 %s 不存在；之前保留的損壞副本仍在 %s.bad 中。遊戲將在沒有它的情況下開始",
    },
    {
        "セーブファイル %s はこのゲームが読まない版のものでした。初期設定で始め、次のセーブで %s.bad として残します",
        "The save file %s is of a version this game does not read: the game starts with the defaults, and it is kept as %s.bad at the next save",
        "存档文件 %s 的版本本游戏无法读取：游戏以默认设置开始，下次保存时将其保留为 %s.bad",
        "存檔檔案 %s 的版本本遊戲無法讀取：遊戲以預設設定開始，下次儲存時將其保留為 %s.bad",
    },
};

constexpr int kNoticeX = 24, kNoticeY = 24, kNoticePad = 10, kNoticeLineGap = 8;

}  // namespace

void PostSaveFileNotice(SaveNoticeKind kind, const char* pathUtf8) {
  gNoticeTicks = 0;
  if (gNoticeCount >= kSaveNoticeSlots || !pathUtf8) return;
  for (int i = 0; i < gNoticeCount; ++i)
    if (gNotices[i].kind == kind && std::strcmp(gNotices[i].path, pathUtf8) == 0) return;
  SaveNotice& n = gNotices[gNoticeCount++];
  n.kind = kind;
  std::snprintf(n.path, sizeof n.path, "%s", pathUtf8);
}

void ClearSaveFileNotices() {
  gNoticeCount = 0;
  gNoticeTicks = 0;
  gNoticeLinesMade = 0;
}

int SaveFileNoticeCount() { return gNoticeCount; }

SaveNoticeKind SaveFileNoticeKindAt(int i) { return gNotices[i].kind; }

const char* SaveFileNoticePathAt(int i) { return gNotices[i].path; }

namespace {

void MakeNoticeLine(int i, int language, char16_t* out) {
  const int lang = language >= 0 && language <= 3 ? language : 0;
  const SaveNotice& n = gNotices[i];
  char line[kNoticeLineLen];
  std::snprintf(line, sizeof line, kNoticeText[n.kind][lang], n.path, n.path);
  KitUtf8To16(line, out, kNoticeLineLen);
}

}  // namespace

std::u16string SaveFileNoticeText(int i, int language) {
  if (i < 0 || i >= gNoticeCount) return {};
  char16_t line[kNoticeLineLen];
  MakeNoticeLine(i, language, line);
  return line;
}

void DrawSaveFileNotices() {
  // The title is where a start lands: the notices never cover play.
  if (gNoticeCount == 0 || gSceneNo != SCENE_TITLE) return;
  gNoticeTicks += 1;
  if (gNoticeTicks > kSaveNoticeShowTicks) {
    ClearSaveFileNotices();
    return;
  }
  if (gDrawThisFrame != 1) return;
  if (gNoticeLinesLanguage != gLanguage) gNoticeLinesMade = 0;
  for (; gNoticeLinesMade < gNoticeCount; ++gNoticeLinesMade)
    MakeNoticeLine(gNoticeLinesMade, gLanguage, gNoticeLines[gNoticeLinesMade]);
  gNoticeLinesLanguage = gLanguage;
  const auto& lines = gNoticeLines;
  // The larger language font when the longest line fits the screen, else the small one.
  int widest = 0;
  int font = gFontMedium;
  for (int pass = 0; pass < 2; ++pass) {
    if (font == -1) font = gFontSmall;
    if (font == -1) return;
    widest = 0;
    for (int i = 0; i < gNoticeCount; ++i) {
      const int w = GetDrawStringWidthToHandle(lines[i], -1, font);
      if (w > widest) widest = w;
    }
    if (kNoticeX + widest + 2 * kNoticePad <= gScreenW || font == gFontSmall) break;
    font = gFontSmall;
  }
  const int lineH = GetFontSizeToHandle(font) + kNoticeLineGap;
  const int top = gScreenOffsetY + kNoticeY;
  int mode = DX_BLENDMODE_PMA_ALPHA, param = 255;
  GetDrawBlendMode(&mode, &param);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 190);
  DrawBox(kNoticeX, top, kNoticeX + widest + 2 * kNoticePad, top + gNoticeCount * lineH + 2 * kNoticePad - kNoticeLineGap,
          GetColor(24, 12, 16), TRUE);
  SetDrawBlendMode(mode, param);
  for (int i = 0; i < gNoticeCount; ++i)
    DrawStringToHandle(kNoticeX + kNoticePad, top + kNoticePad + i * lineH, lines[i], GetColor(255, 236, 200),
                       font);
}

std::string FindSaveToRead(const char* pathUtf8, long long wholeSize) {
  const std::string path = pathUtf8 ? pathUtf8 : "";
  if (path.empty() || KitFileExists(path.c_str())) return path;
  const std::string tmp = path + ".tmp", bad = path + ".bad";
  if (KitFileSize(tmp.c_str()) == wholeSize) {
    PostSaveFileNotice(SAVE_NOTICE_RESTORED, path.c_str());
    if (KitRenameFile(tmp.c_str(), path.c_str())) {
      std::fprintf(stderr, "save: %s was missing; the complete %s that an interrupted save left takes its place\n",
                   path.c_str(), tmp.c_str());
      return path;
    }
    std::fprintf(stderr, "save: %s was missing; the complete %s that an interrupted save left is read where it lies\n",
                 path.c_str(), tmp.c_str());
    return tmp;
  }
  if (KitFileExists(bad.c_str())) {
    PostSaveFileNotice(SAVE_NOTICE_MISSING, path.c_str());
    std::fprintf(stderr, "save: %s is missing; the damaged copy kept earlier is still in %s; the game starts without it\n",
                 path.c_str(), bad.c_str());
  }
  return path;
}

void LoadSaveFile(const char* tag, const std::string& pathUtf8, int wholeSize, SaveDecoder decode,
                  std::string& damagedPath) {
  damagedPath.clear();
  const char* path = pathUtf8.c_str();
  const std::string source = FindSaveToRead(path, wholeSize);
  if (source.empty() || !KitFileExists(source.c_str())) return;
  // Read no further than the save's size and one byte more, which tells a
  // longer file: whatever stands under the name, a save costs no more than that.
  std::string bytes, why;
  long long fileSize = -1;
  if (!KitReadFileStart(source.c_str(), bytes, std::size_t(wholeSize) + 1, &fileSize, &why)) {
    std::fprintf(stderr, "%s: %s cannot be read (%s); the game starts without it, and it is kept as %s.bad at the next save\n",
                 tag, path, why.c_str(), path);
    damagedPath = pathUtf8;
    PostSaveFileNotice(SAVE_NOTICE_DAMAGED, path);
    return;
  }
  int problems = 0;
  if (fileSize != wholeSize) {
    std::fprintf(stderr, "%s: %s is %lld bytes, not %d\n", tag, path, fileSize, wholeSize);
    problems += 1;
  }
  const int len = bytes.size() < size_t(wholeSize) ? int(bytes.size()) : wholeSize;
  problems += decode(reinterpret_cast<const unsigned char*>(bytes.data()), len);
  if (problems == 0) return;
  std::fprintf(stderr, "%s: %s is damaged; what could be read is used, and it is kept as %s.bad at the next save\n",
               tag, path, path);
  damagedPath = pathUtf8;
  PostSaveFileNotice(SAVE_NOTICE_DAMAGED, path);
}

bool WriteSaveFile(const char* pathUtf8, const void* data, std::size_t len, std::string& damagedPath) {
  const bool keep = !damagedPath.empty() && damagedPath == pathUtf8;
  const std::string bad = std::string(pathUtf8) + ".bad";
  const bool present = keep && KitFileExists(pathUtf8);
  if (!KitWriteFileAtomic(pathUtf8, data, len, keep ? bad.c_str() : nullptr)) return false;
  if (present) std::fprintf(stderr, "save: %s was damaged; it is kept as %s\n", pathUtf8, bad.c_str());
  if (keep) damagedPath.clear();
  return true;
}
