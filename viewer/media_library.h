// The media viewer's library: the user's music and movies (folder "bgm") and
// pictures (folder "img"), each group extended by up to ten further folders
// named by shortcut files inside it. Folders and files are scanned into fixed
// tables once, when the viewer is entered; a per-folder choice (any file at
// random, one fixed file, or switched off) picks what plays.
#pragma once
#include "core/general.h"

constexpr int kMediaGroupMusic = 0;
constexpr int kMediaGroupPicture = 1;
constexpr int kMediaGroupsSaved = 3;   // the save keeps the choices of a third group that is never filled
constexpr int kMediaShortcuts = 10;
constexpr int kMediaFolders = 11;      // ten shortcut targets, then the group's own folder
constexpr int kMediaFileSlots = 1010;
constexpr int kMediaMaxFiles = 1001;
constexpr int kMediaChoices = 15;      // choices kept (and saved) per group
constexpr int kChoiceRandom = 0;
constexpr int kChoiceOff = -100000;    // switched off, remembering RANDOM

struct MediaGroup {
  TextSlot folderPath[kMediaFolders];  // empty: a shortcut that leads nowhere (no files)
  TextSlot folderName[kMediaFolders];  // shortcut names, "ROOT", then "Ｎ／Ａ"
  int folderCount = 0;                 // saved: folders including the own folder, 1..11
  TextSlot files[kMediaFolders][kMediaFileSlots];  // "folder/name", sorted per folder
  int fileCount[kBucketCount] = {};
  int enabledCount[kBucketCount] = {};
  int choice[kMediaChoices] = {};      // saved
};

extern MediaGroup gMediaGroups[2];
extern int gThirdGroupChoice[kMediaChoices];  // saved and loaded back, never used
extern int gThirdGroupFolderCount;
extern int gMusicTotal;   // enabled music and movie files
extern int gImageTotal;   // enabled pictures

// Folder names of the two groups ("bgm", "img"); tests point them elsewhere.
extern char16_t gMusicFolder[kTextSlotLen];
extern char16_t gImageFolder[kTextSlotLen];

int ScanMusicFolderShortcuts();
int ScanImageFolderShortcuts();
void ScanMusicFiles();
void ScanImageFiles();
void RecountEnabledFolders();
// 1 ".mp3", 2 ".avi", 3 ".mp4", 4 ".flv", 5 ".ogv", 6 ".wav", 7 ".wma", 8 ".wmv" (first match
// anywhere in the path, any letter case, as the folders are listed), else 0.
int GetMusicFileKind(const char16_t* path);
inline bool IsSoundKind(int kind) { return kind == 1 || kind == 6 || kind == 7; }
inline bool IsMovieKind(int kind) { return kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 8; }
