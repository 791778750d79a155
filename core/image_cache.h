// The image cache: every processed picture of the game stored ready to draw as
// a numbered PNG under "system/plom_img/all", and the file-name lists beside
// some cache folders that keep the source names (whose dotted numbers carry
// anchors, sizes and prices). A missing file stops the game through gAbort; a
// missing picture's folder and group are kept in "system/noone.txt".
#pragma once

constexpr int kFileNameSlotLength = 260;  // characters per name slot, terminator included
constexpr int kFileNameListMax = 200;     // names a list holds at most

extern int gImageRetryBudget;    // retries left for cached images that fail to load (shared by the run)
extern int gMissingImageLogged;  // 1 once "system/noone.txt" has been written

// Loads cache image folder/group (index < 0) or folder/group/index into *handle
// (-1 when it cannot be loaded, after the retries). Leaves *handle alone while
// gAbort is set. Returns 0.
int LoadCachedImage(int* handle, int folder, int group, int index);
// Tells the kit that LoadCachedImage(folder, group, index) follows soon, so the
// picture is decoded ahead while the game does other work (during loading).
void ReadAheadCachedImage(int folder, int group, int index);
// Fills names with the folder's list "FNB.txt" and returns how many names it
// holds; 0 (and gAbort set, the list named on stderr) when the list is missing
// or empty; -1 without reading while gAbort is set.
int ReadFileNameList(char16_t (*names)[kFileNameSlotLength], int folder);
// Writes folder and group of the first missing image to "system/noone.txt" (once per run).
void WriteMissingImageLog(int folder, int group);
