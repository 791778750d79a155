// Files, folders and shortcuts.
#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include "kit/kit_types.h"

// ---- Text line reader -------------------------------------------------------------
// UTF-16LE unless a byte-order mark names UTF-16BE or UTF-8. CR LF or LF.
// FileRead_open gives a handle (0 when the file cannot be opened).
int FileRead_open(const char* pathUtf8, int async = FALSE);
int FileRead_open(const char16_t* path, int async = FALSE);
// Reads one line without its end into buf (at most bufLen-1 units, the rest of an
// over-long line is left for the next call, as the Windows kit does). Returns the
// units read, or -1 at end of file (and for a one-unit buffer, which cannot hold a character).
int FileRead_gets(char16_t* buf, int bufLen, int fileHandle);
// The same, but the rest of an over-long line is dropped: the next call reads the next line.
int FileRead_getsCut(char16_t* buf, int bufLen, int fileHandle);
int FileRead_eof(int fileHandle);
int FileRead_close(int fileHandle);

// ---- Narrow text lines ---------------------------------------------------------------
// A file in a narrow encoding (UTF-8, a code page), its lines given as the bytes
// stand; FileRead_eof and FileRead_close take these handles too (0 when the file
// cannot be opened).
int FileRead_openNarrow(const char* pathUtf8);
int FileRead_openNarrow(const char16_t* path);
// Reads one line's bytes without its LF into buf (at most bufLen-1 bytes and a
// closing zero; zero bytes in the line are kept and counted), dropping the rest of
// an over-long line. Returns the bytes read, or -1 at end of file.
int FileRead_getsNarrowCut(char* buf, int bufLen, int fileHandle);

// ---- Folders and attributes --------------------------------------------------------
constexpr unsigned KIT_ATTR_NONE = 0xFFFFFFFFu;  // INVALID_FILE_ATTRIBUTES
constexpr unsigned KIT_ATTR_DIRECTORY = 0x10u;
constexpr unsigned KIT_ATTR_NORMAL = 0x80u;
unsigned KitGetFileAttributes(const char16_t* path);
bool KitFileExists(const char* pathUtf8);
bool KitIsDirectory(const char* pathUtf8);
bool KitMakeDirectory(const char* pathUtf8);  // true when it exists afterwards
long long KitFileSize(const char* pathUtf8);  // -1 when missing
// A plain file (not a folder or a device); a symbolic link counts by what it
// points at unless followLinks is false, when a link is never a plain file.
bool KitIsRegularFile(const char* pathUtf8, bool followLinks = true);
// The path with every link followed and no "." or ".." left, from the root;
// false (out empty) when it leads to nothing or does not fit in cap bytes.
bool KitResolvePath(const char* pathUtf8, char* out, std::size_t cap);
// Gives a file a new name, replacing a file of that name; false when it cannot.
bool KitRenameFile(const char* fromUtf8, const char* toUtf8);

// A folder listing in the manner of FindFirstFileW with a pattern "dir/*.ext":
// "." and ".." skipped; ext matched case-insensitively ("" or "*" for all);
// sorted in plain 16-bit code-unit order so results do not depend on the file system.
struct KitDirEntry { char16_t name[260]; bool isDirectory; };
// Fills up to max entries; returns the count (entries that do not fit in the
// 260-unit slot are skipped with a line on stderr); -1 when the folder cannot be read.
int KitListDirectory(const char16_t* dir, const char* ext, KitDirEntry* out, int max);
// The same listing, every entry; false (out empty) when the folder cannot be read.
bool KitListWholeDirectory(const char16_t* dir, const char* ext, std::vector<KitDirEntry>& out);

// ---- Shortcuts ---------------------------------------------------------------------
// Resolves a Windows shortcut file (".lnk") or a symbolic link to the folder it
// points at. A ".lnk" uses its relative path resolved from the link's own folder,
// else its local path with "\" turned into "/". A target that is not an existing
// folder counts as no shortcut: returns false and leaves out empty.
bool KitResolveShortcut(const char16_t* linkPath, char16_t* out, std::size_t cap);

// ---- Whole files -----------------------------------------------------------------
// Every read takes only a plain file (a link counts by what it points at): a
// folder, named pipe, device or socket is refused without waiting on it, and
// so is a file larger than its reader's cap. A refusal's reason, for the
// caller's message, goes to *why ("it is a named pipe, not a file", ...).
//
// The caps, each above any real file of its kind: a text file (question
// files, tables, lists, settings) 32 MiB, where the 1001 pairs of lines a
// question file gives the quiz, each at the 2700 characters the reader looks
// at, stay under 11 MB; a picture 512 MiB, past a 32-bit BMP of the most
// pixels the decoder takes (120 million, 480 MB); a sound or movie, which is
// streamed, 128 GiB, past any film on a disc.
constexpr long long kKitMaxTextFileBytes = 32LL << 20;
constexpr long long kKitMaxPictureFileBytes = 512LL << 20;
constexpr long long kKitMaxMediaFileBytes = 128LL << 30;
// The whole file, when it holds at most maxBytes (a negative cap: the text cap).
bool KitReadWholeFile(const char* pathUtf8, std::string& out, long long maxBytes = kKitMaxTextFileBytes,
                      std::string* why = nullptr);
// The first maxBytes of a file of any size (a save read no further than its
// size and a byte); *fileSize gets the size the file has.
bool KitReadFileStart(const char* pathUtf8, std::string& out, std::size_t maxBytes, long long* fileSize,
                      std::string* why = nullptr);
// Reads the first bytes of a file, up to max; the count read, -1 when it cannot be read.
long long KitReadFileHead(const char* pathUtf8, void* buf, std::size_t max);
// Creates or empties the file and writes text into it (logs and notes the game
// leaves for a reader; not for saves, which go through KitWriteFileAtomic).
bool KitWriteTextFile(const char* pathUtf8, const char* text);
// Writes to path.tmp, syncs it, then renames it over path, so path holds the old
// or the new file whole at every moment. With keptPathUtf8, the file path held
// is first kept under that name as well (an older file there is replaced): by a
// hard link, or by a copy where the file system has none. False (path as it
// was) on any failure.
bool KitWriteFileAtomic(const char* pathUtf8, const void* data, std::size_t len,
                        const char* keptPathUtf8 = nullptr);

// For tests: the steps of KitWriteFileAtomic that touch the disk, counted from 1
// (create the temporary file, write it, sync it, close it, drop the older kept
// file, link or copy the kept one, rename, sync the folder; a step that does not
// apply is not counted). Step n stops short as a killed program would leave it
// (a write stops halfway), and the call returns false at once without cleaning
// up. 0 turns it off. With refuseLinks, links fail as on a file system without them.
void KitSetFileWriteFault(int killStep, bool refuseLinks = false);
// Steps KitWriteFileAtomic has taken since KitSetFileWriteFault.
int KitFileWriteSteps();
