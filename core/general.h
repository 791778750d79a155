// General routines shared by many screens: text tests and digit counts, the
// media kind of a file name, listing files and sub-folders, following
// shortcuts, the Unicode test of question files, random picks that avoid
// recent repeats, locating a running number in a row of folder counts, and
// the dot-separated numbers inside source file names.
//
// None of them keeps state between calls; a pick history belongs to its caller.
#pragma once
#include <cstddef>

// Text slots: wide texts of at most 259 units plus terminator. Lists of file
// and folder names are arrays of slots.
constexpr int kTextSlotLen = 260;
using TextSlot = char16_t[kTextSlotLen];

// Folder pattern for ListSubfolders: a folder path followed by "/*".
extern char16_t gFindPattern[kTextSlotLen];

// Number of folder counts in a folder-count row (a media category and its shortcut targets).
constexpr int kBucketCount = 30;
// Most sub-folders ListSubfolders returns.
constexpr int kMaxSubfolders = 30;

// ---- Text and numbers ----------------------------------------------------------------
// qsort comparator over text slots: plain unsigned 16-bit code-unit order, -1, 0 or 1.
int CompareWideStrings(const void* a, const void* b);
// Leading blanks, an optional sign, then decimal digits up to the first other
// unit; no digits give 0; values beyond the int range saturate.
int WideToInt(const char16_t* text);
// 1 when the text holds any unit outside '0'..'9'; an empty text gives 0.
int HasNonDigit(const char16_t* text);
// Decimal digits of a value (1 for 0..9); negative values count their digits without the sign.
int CountDecimalDigits(int value);
// 1 for ".png", 2 for ".bmp" or ".jpg", 3 for ".wav" anywhere in the name (any letter case), else 0.
int GetMediaKind(const char16_t* name);
// out (a text slot) = the text after the last '/' of path, or the whole path.
void GetFileNamePart(char16_t* out, const char16_t* path);

// ---- Images ----------------------------------------------------------------------------
int GetImageWidth(int handle);
// Size with each side raised to at least 2 (mirroring needs a centre); returns the height.
int GetImageSizeMin2(int handle, int* w, int* h);

// ---- Files and folders -----------------------------------------------------------------
// Entries of folder whose names end in "." + ext (any letter case), in plain
// code-unit order, stored into out[start], out[start+1] ... while the count is
// below max; with withFolder each slot holds "folder/name". An entry whose
// text does not fit a slot is skipped with a line on stderr. Returns the count
// after the last stored name (start, or 0 for a start below 1, when nothing matched).
int ListFilesByExtension(TextSlot* out, int max, const char16_t* folder, const char* ext, int withFolder,
                         int start);
// Names of the sub-folders of the folder in gFindPattern, at most 30; returns the count.
int ListSubfolders(TextSlot* out);
// out (a text slot) = the folder a shortcut file (".lnk") or a symbolic link
// points at; empty when it cannot be resolved or points at no folder.
void ResolveShortcut(char16_t* out, const char16_t* linkPath);
// out = "questions", or the target of the first shortcut inside it (empty when
// that shortcut cannot be resolved: callers treat an empty path as no folder).
void GetQuestionsFolder(char16_t* out);
// 1 when the file holds UTF-16 text: a byte-order mark, or (without one) the
// zero bytes of UTF-16 little-endian text in its first 270 bytes; else 0.
int IsUnicodeTextFile(const char16_t* path);

// ---- Random picks and counts -------------------------------------------------------------
// Swaps each of the three entries in turn with the entry at KitCRand() % 3.
void ShuffleThree(int order[3]);
// A number 1..n not among history[0..k-1], pushed to the front of the history;
// 0 (history untouched) when n < 1 or k >= n.
int PickRandomAvoidingHistory(int n, int* history, int k);
int SumBucketSizes(const int sizes[kBucketCount]);
// The folder that holds the 1-based running number; number becomes the
// 0-based index inside it. -1 (number unchanged) when out of range.
int LocateInBuckets(int* number, const int sizes[kBucketCount]);

// ---- Settings-list support ---------------------------------------------------------------
// Folder choices that are switched off are stored negated, -100000 for folder 0;
// brings a switched-off value that was stepped by one back onto a folder.
void NormaliseFolderChoice(int* value, int max);

// ---- Dotted file names ----------------------------------------------------------------------
// A key, then fields each preceded by '.', then anything (the extension). Field
// i+1 goes to out[i]; a name with fewer fields repeats its last segment.
// Numbers are read like WideToInt and clamped to -99999..99999.
void ParseDottedNumbers(int* out, const char16_t* text, int n);
void SplitDottedString(TextSlot* out, const char16_t* text, int n);
