// The media viewer's settings, its entry during loading, the control bar of
// the playing music or movie, the short failure messages of the player and the
// slide show, and the viewer save file ("save_gk.dat").
#pragma once
#include <cstdint>
#include <string>

#include "frame/general.h"
#include "frame/settings_list.h"

constexpr int kViewerSaveSize = 260;

extern char16_t gViewerSavePath[kTextSlotLen];
extern int gControlIcons[10];
extern int gPlayBar[5], gPauseBar[5];
extern int gControlLock;       // repeat lock of the bar, counts down
extern int gControlHighlight;  // highlight timer, from 70 on use
extern int gMediaMessageTicks; // ticks the current failure message has shown
extern char16_t gFailedMusicPath[kTextSlotLen];
extern char16_t gFailedSlidePath[kTextSlotLen];
extern int gFirstFolderItem[2];
extern SettingsList gViewerSettingsList;

void InitMediaViewerState();
void BuildMediaViewerSavePath();
// The save folder's redirect: "%s/<name>" in the target of the first shortcut in
// "save", else "save/<name>". A shortcut that leads nowhere counts as none.
void BuildRedirectedSavePath(char16_t* out, const char16_t* fileName);
void LoadMediaViewerSettings();
// Makes every missing folder on the way to a file; false (with a message) when one cannot be made.
bool MakeFolderOf(const std::string& pathUtf8);
bool SaveMediaViewerSettings();
// The 260 bytes of the save as they would be written now, and their reading back
// (every field checked; a short image leaves the fields past its end at their
// defaults). Returns the values refused, each told on stderr.
void EncodeMediaViewerSave(uint8_t out[kViewerSaveSize]);
int DecodeMediaViewerSave(const uint8_t* data, int len);
void EnterMediaViewer();
void BuildPlayerControlIcons();
void HandlePlayerControls(int button, int hidden);
void DrawMediaErrorMessages(int y);
// Page 2 of the options scene: the eight settings, then one item per folder that holds files.
void BuildMediaViewerSettings();
void UpdateMediaViewerSettings();
