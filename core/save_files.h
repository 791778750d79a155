// What every save file of the game shares: how a save is written (whole, the
// damaged file it replaces kept beside it as NAME.bad), what a start does when
// an interrupted save left no file under the save's name, and the notices that
// tell the player about either, on screen and on stderr.
#pragma once
#include <cstddef>
#include <string>

enum SaveNoticeKind : int {
  SAVE_NOTICE_DAMAGED,   // damaged or of the wrong size: what could be read is used; kept as NAME.bad at the next save
  SAVE_NOTICE_RESTORED,  // missing: the complete NAME.tmp that an interrupted save left is used
  SAVE_NOTICE_MISSING,   // missing, beside the damaged copy NAME.bad kept earlier: the game starts without it
  SAVE_NOTICE_UNREAD_VERSION,  // of a version the game does not read: the defaults are used; kept as NAME.bad at the next save
};
constexpr int kSaveNoticeSlots = 8;         // notices kept at once; more are on stderr only
constexpr int kSaveNoticeShowTicks = 600;   // passes of the title the notices stay on screen

// Queues a notice for the screen (stderr is the caller's: it knows the details).
void PostSaveFileNotice(SaveNoticeKind kind, const char* pathUtf8);
void ClearSaveFileNotices();
int SaveFileNoticeCount();
SaveNoticeKind SaveFileNoticeKindAt(int i);
const char* SaveFileNoticePathAt(int i);
// The notice's line as the screen shows it in the given language (0..3).
std::u16string SaveFileNoticeText(int i, int language);
// One pass: the notices, top left over the title, for the first
// kSaveNoticeShowTicks passes of the title; then they are gone.
void DrawSaveFileNotices();

// Before a save at pathUtf8 is read. When the file is there, or nothing is:
// pathUtf8. When it is missing and an interrupted save left a complete
// NAME.tmp (exactly wholeSize bytes), that file is renamed into its place
// (read where it lies when it cannot be) and a notice says so; when only the
// damaged copy NAME.bad is there, a notice says the game starts without the save.
std::string FindSaveToRead(const char* pathUtf8, long long wholeSize);

// Hands what a save holds to its decoder: the file's first bytes, at most the
// save's whole size; returns the problems it found.
using SaveDecoder = int (*)(const unsigned char* data, int len);

// Loads a save of wholeSize bytes at pathUtf8 (found as FindSaveToRead says)
// and decodes what it holds. When it cannot be read, is of another size or
// the decoder finds problems, stderr says so (lines start with tag), the
// damaged notice is posted and damagedPath names the file, so the next save
// keeps it as NAME.bad; otherwise damagedPath is left empty.
void LoadSaveFile(const char* tag, const std::string& pathUtf8, int wholeSize, SaveDecoder decode,
                  std::string& damagedPath);

// Writes a save whole through NAME.tmp. When damagedPath names this file (the
// last load found it damaged), the file being replaced is kept as NAME.bad (an
// older copy there is replaced) and damagedPath is cleared. True on success;
// on failure the file on disk is left as it was and stderr says why.
bool WriteSaveFile(const char* pathUtf8, const void* data, std::size_t len, std::string& damagedPath);
