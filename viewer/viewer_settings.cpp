// The media viewer's state at start-up, its entry during loading, the control
// bar for the playing music or movie, and the failure messages.
#include "viewer/viewer_settings.h"

#include <cstring>

#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "core/settings.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "viewer/media_library.h"
#include "viewer/music_player.h"
#include "viewer/slide_show.h"

// Sets up the media viewer's shared state, keeps its settings page in step with the files found,
// and draws the control bar and the failure text. InitMediaViewerState writes defaults and loads
// the saved settings over them; EnterMediaViewer expects that to have happened, since it scans the
// folders, trims the loaded choices and builds the page from the result. The control bar is
// composed beforehand as ten images, so HandlePlayerControls picks one and turns a place on the
// bar into a skip request or a playback command. Failures arrive as global ids, which
// DrawMediaErrorMessages turns into paths, shows for a while and clears.
int gControlIcons[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int gPlayBar[5] = {-1, -1, -1, -1, -1}, gPauseBar[5] = {-1, -1, -1, -1, -1};
// Calls left before HandlePlayerControls accepts another press; it counts down only while
// something plays.
int gControlLock = 0;
int gControlHighlight = 0;
int gMediaMessageTicks = 0;
char16_t gFailedMusicPath[kTextSlotLen] = {};
char16_t gFailedSlidePath[kTextSlotLen] = {};
int gFirstFolderItem[2] = {0, 1};
SettingsList gViewerSettingsList;

namespace {

constexpr int kBarW = 350, kBarH = 50;

// An id packs folder and file as folder * 10000 + file, so 30012 means folder 3, file 12. An id
// out of range, -1 included, leaves an empty string.
void DecodeFailedPath(char16_t* out, int group, int id) {
  out[0] = 0;
  int folder = id / 10000, file = id % 10000;
  if (id < 0 || folder >= kMediaFolders || file >= kMediaFileSlots) return;
  std::memcpy(out, gMediaGroups[group].files[folder][file], sizeof(TextSlot));
  // The whole slot is copied whatever its text length, so the last place is forced to zero to end
  // the string.
  out[kTextSlotLen - 1] = 0;
}

// Draws icon i (50 x 50) into the current target.
void DrawIcon(int i, KitColor c) {
  auto tri = [c](int x1, int y1, int x2, int y2, int x3, int y3) { DrawTriangle(x1, y1, x2, y2, x3, y3, c, TRUE); };
  switch (i) {
    case 0:  // previous
      DrawBox(10, 12, 15, 38, c, TRUE);
      tri(40, 12, 40, 38, 15, 25);
      break;
    case 1:  // back 60 s
      tri(26, 12, 26, 38, 6, 25);
      tri(46, 12, 46, 38, 26, 25);
      DrawBox(4, 12, 7, 38, c, TRUE);
      break;
    case 2:  // back 10 s
      tri(26, 12, 26, 38, 8, 25);
      tri(44, 12, 44, 38, 26, 25);
      break;
    case 3:  // play
      tri(14, 10, 14, 40, 40, 25);
      break;
    case 4:  // pause
      DrawBox(14, 12, 22, 38, c, TRUE);
      DrawBox(28, 12, 36, 38, c, TRUE);
      break;
    case 5:  // forward 10 s
      tri(6, 12, 6, 38, 24, 25);
      tri(24, 12, 24, 38, 42, 25);
      break;
    case 6:  // forward 60 s
      tri(4, 12, 4, 38, 24, 25);
      tri(24, 12, 24, 38, 44, 25);
      DrawBox(43, 12, 46, 38, c, TRUE);
      break;
    case 7:  // next
      tri(10, 12, 10, 38, 35, 25);
      DrawBox(35, 12, 40, 38, c, TRUE);
      break;
    default: break;
  }
  DrawBox(1, 1, 49, 49, c, FALSE);
}

// Builds five copies of one bar, from full strength down to alpha 55, so the fade needs no
// blending at draw time. Old images are deleted first, which lets the bars be rebuilt without
// leaking handles.
void ComposeBar(int* frames, const int icons[7]) {
  static const int kAlpha[5] = {255, 205, 155, 105, 55};
  int prev = GetDrawScreen();
  int prevMode = DX_BLENDMODE_NOBLEND, prevParam = 255;
  GetDrawBlendMode(&prevMode, &prevParam);
  for (int f = 0; f < 5; ++f) {
    if (frames[f] != -1) DeleteGraph(frames[f]);
    frames[f] = MakeScreen(kBarW, kBarH, TRUE);
    SetDrawScreen(frames[f]);
    ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, kAlpha[f]);
    // Each icon is centred in its own 50-pixel place and shrunk to about 33 pixels; place 2, for
    // example, is centred at x = 125.
    for (int k = 0; k < 7; ++k) DrawRotaGraph(25 + 50 * k, 25, 0.666, 0.0, gControlIcons[icons[k]], TRUE);
  }
  SetDrawBlendMode(prevMode, prevParam);
  SetDrawScreen(prev);
}

}  // namespace

// Playback stops before its state is cleared. The assignments below are defaults, so they must all
// come before the load at the end.
void InitMediaViewerState() {
  ClearSettingsList(gViewerSettingsList);
  StopMediaPlayback();
  gMusicLoadState = 0;
  gMusicLoadTicks = 0;
  gMusicFailures = 0;
  gPlayingFolder = 0;
  gPlayingFile = -1;
  gPlayingId = 0;
  gNowPlayingTitle[0] = 0;
  gMusicPickNumber = 0;
  gMusicLastPick = 10000;
  gMusicSkipRequest = 0;
  gMusicPaused = 0;
  gPlaybackMs = 0;
  gTitleTimer = gTimeTimer = 0;
  gFailedMusicId = -1;
  gResumeState = 0;
  gResumeFolder = gResumeFile = gResumeMs = 0;
  gMusicTotal = gImageTotal = 0;
  for (MediaGroup& g : gMediaGroups) {
    g.folderCount = 0;
    for (int& c : g.choice) c = kChoiceRandom;
    for (int i = 0; i < kBucketCount; ++i) g.fileCount[i] = g.enabledCount[i] = 0;
  }
  for (int& c : gThirdGroupChoice) c = 0;
  gThirdGroupFolderCount = 0;
  gMusicVolume = 90;
  gMovieVolume = 90;
  gRepeatOne = 0;
  gRememberPosition = 1;
  gImageSize = 1.0;
  gMovieSize = 1.0;
  gSlideAlignment = 0;
  gSlideSpeed = 6;
  gSlideCurrent = 0;
  gSlidePrevious = 1;
  gSlideLoadState = 0;
  gSlideLoadTicks = 0;
  gSlideImage = -1;
  gSlideFolder = 0;
  gSlideFile = -1;
  gSlideId = 0;
  gFailedSlideId = -1;
  gSlideShownOnce = gSlideShown = gSlideTrigger = 0;
  gSlideTransition = 0;
  for (int& h : gSlideHistory) h = 0;
  gMovieHalfW = gMovieHalfH = 5.0;
  gMovieFit = 1.0;
  gMovieStartSkip = 7;
  gFirstFolderItem[0] = 0;
  gFirstFolderItem[1] = 1;
  gControlLock = gControlHighlight = gMediaMessageTicks = 0;
  // The path has to exist before the settings are read from it.
  BuildMediaViewerSavePath();
  LoadMediaViewerSettings();
}

// Order matters here: the scans fill the file counts, the clamp uses them, and the settings page
// is built last because it lists only folders that have files.
void EnterMediaViewer() {
  gViewerColor = gColorCream;
  // The viewer's own font: the loading sequence's 16-pixel font goes when loading ends.
  if (gViewerFont == -1)
    gViewerFont = CreateFontToHandle("Meiryo", 16, 7, DX_FONTTYPE_ANTIALIASING_8X8, DX_CHARSET_DEFAULT, -1, FALSE, -1);
  BuildPlayerControlIcons();
  ScanMusicFiles();
  ScanImageFiles();
  // A saved choice can point past the end of a folder that has since lost files. With 5 saved and
  // 3 files found, the choice becomes 3.
  for (MediaGroup& g : gMediaGroups)
    for (int f = 0; f < kMediaFolders; ++f)
      if (g.choice[f] > g.fileCount[f]) g.choice[f] = g.fileCount[f];
  ApplyMediaVolumes();
  InitSettingsList(gViewerSettingsList, int(gScreenCenterX - 550), int(gScreenCenterY - 275));
  BuildMediaViewerSettings();
}

// The icons must be finished before ComposeBar runs, because the bars are drawn from them. Slots 8
// and 9 get a cleared image with no drawing.
void BuildPlayerControlIcons() {
  int prev = GetDrawScreen();
  for (int i = 0; i < 10; ++i) {
    if (gControlIcons[i] != -1) DeleteGraph(gControlIcons[i]);
    gControlIcons[i] = MakeScreen(50, 50, TRUE);
    SetDrawScreen(gControlIcons[i]);
    ClearDrawScreen();
    if (i < 8) DrawIcon(i, gColorCream);
  }
  SetDrawScreen(prev);
  // Maps the seven places of the bar to icons. The two bars differ only in the middle place, so
  // places 4 to 6 hold icons 5 to 7.
  static const int kPlay[7] = {0, 1, 2, 3, 5, 6, 7};
  static const int kPause[7] = {0, 1, 2, 4, 5, 6, 7};
  ComposeBar(gPlayBar, kPlay);
  ComposeBar(gPauseBar, kPause);
}

// Button uses the same numbering as the places on the bar, 0 to 6, and a negative value means no
// press. With nothing playing, or a load under way, the call returns at once and both counters
// stand still.
void HandlePlayerControls(int button, int hidden) {
  bool playing = (gMoviePlaying || gMusicPlaying) && gMusicLoadState == 0;
  if (!playing) return;
  // The bar is centred at the bottom edge; 175 and 50 are half of kBarW and all of kBarH, and must
  // change with them.
  const int x = int(gScreenW * 0.5 - 175), y = gScreenH - 50;
  if (gControlLock > 0) gControlLock -= 1;
  int chosen = -1;
  if (!hidden && gMouseDown == 1 && gControlLock <= 0) {
    int dx = gMouseX - x, dy = gMouseY - y;
    // The limits keep the division within 0 to 6: dx 149 gives place 2, dx 150 gives place 3, and
    // 350 would already give 7.
    if (dx >= 1 && dx <= 349 && dy >= 1 && dy <= 49) {
      chosen = dx / 50;
      gControlHighlight = 70;
      gControlLock = 10;
    }
  }
  // A click on the bar takes precedence over a button. A button held down repeats every ten calls
  // because of the lock, and it does not light up the bar.
  if (chosen < 0 && button >= 0 && gControlLock <= 0) {
    chosen = button;
    gControlLock = 10;
  }
  switch (chosen) {
    case 0: gMusicSkipRequest = 2; break;
    case 1: ControlPlayback(PLAYBACK_BACK, 60000); break;
    case 2: ControlPlayback(PLAYBACK_BACK, 10000); break;
    case 3: ControlPlayback(PLAYBACK_PAUSE_RESUME, 0); break;
    case 4: ControlPlayback(PLAYBACK_FORWARD, 10000); break;
    case 5: ControlPlayback(PLAYBACK_FORWARD, 60000); break;
    case 6: gMusicSkipRequest = 1; break;
    default: break;
  }
  if (gControlHighlight > 0) gControlHighlight -= 1;
  // After a click the bar stays at full strength until the counter falls below 12, then dims one
  // step every three calls. The faintest image remains as the resting look.
  int frame = gControlHighlight >= 12 ? 0 : gControlHighlight >= 9 ? 1 : gControlHighlight >= 6 ? 2
              : gControlHighlight >= 3 ? 3 : 4;
  if (!hidden && gDrawThisFrame == 1) DrawGraph(x, y, gMusicPaused ? gPauseBar[frame] : gPlayBar[frame], TRUE);
}

// Both kinds of failure share one counter, so a second failure during a message does not extend
// its time.
void DrawMediaErrorMessages(int y) {
  if (gFailedMusicId == -1 && gFailedSlideId == -1) return;
  // Each report names its own file, decoded when the report arrives.
  static int decodedMusic = -2, decodedSlide = -2;
  // The path is decoded at the start of a message or when the id changes, not on each call. The
  // initial -2 matches neither a real id nor the -1 for no failure.
  if (gMediaMessageTicks == 0 || decodedMusic != gFailedMusicId) {
    DecodeFailedPath(gFailedMusicPath, kMediaGroupMusic, gFailedMusicId);
    decodedMusic = gFailedMusicId;
  }
  if (gMediaMessageTicks == 0 || decodedSlide != gFailedSlideId) {
    DecodeFailedPath(gFailedSlidePath, kMediaGroupPicture, gFailedSlideId);
    decodedSlide = gFailedSlideId;
  }
  gMediaMessageTicks += 1;
  // Clearing both ids and the counter makes the next failure start a fresh message. The count
  // advances on undrawn frames too.
  if (gMediaMessageTicks > 350) {
    gFailedMusicId = -1;
    gFailedSlideId = -1;
    gMediaMessageTicks = 0;
    return;
  }
  // A music failure replaces a slide failure, which is dropped rather than shown afterwards.
  if (gFailedMusicId != -1) gFailedSlideId = -1;
  if (gDrawThisFrame != 1 || gViewerFont == -1) return;
  const int x = int(gScreenW * 0.33);
  if (gFailedMusicId != -1) {
    DrawStringToHandle(x, y, u"※動画再生はコーデックが必要です", gViewerColor, gViewerFont);
    std::u16string line = std::u16string(u"再生不可:「") + gFailedMusicPath + u"」";
    DrawStringToHandle(x, y + 30, line.c_str(), gViewerColor, gViewerFont);
  } else {
    std::u16string line = std::u16string(u"表示不可:「") + gFailedSlidePath + u"」";
    DrawStringToHandle(x, y + 30, line.c_str(), gViewerColor, gViewerFont);
  }
}

// ---- The viewer settings page ----------------------------------------------------------

namespace {

// The group and folder of each folder item (items of folders without files are left out).
int gItemGroup[kSettingsSlots];
int gItemFolder[kSettingsSlots];

}  // namespace

void BuildMediaViewerSettings() {
  SettingsList& list = gViewerSettingsList;
  list.itemCount = 0;
  AddIntSetting(list, u"Vol.(music)", &gMusicVolume, 0, 10, 100);
  AddIntSetting(list, u"Vol.(movie)", &gMovieVolume, 0, 10, 100);
  AddChoiceSetting(list, u"Repeat 1", &gRepeatOne, {u"OFF", u"ON"});
  AddChoiceSetting(list, u"Remember playback Pos.", &gRememberPosition, {u"OFF", u"ON"});
  AddDoubleSetting(list, u"Display size(image)", &gImageSize, 1.0, 0.05, 0.5);
  AddDoubleSetting(list, u"Display size(movie)", &gMovieSize, 1.0, 0.05, 0.5);
  AddChoiceSetting(list, u"Alignment", &gSlideAlignment,
                   {u"center", u"top", u"bottom", u"left", u"right", u"top-left", u"bottom-left", u"top-right",
                    u"bottom-right"});
  AddChoiceSetting(list, u"Slide show speed", &gSlideSpeed,
                   {u"1(quiz)", u"3(quiz)", u"5(quiz)", u"10(quiz)", u"15(quiz)", u"5(sec)", u"10(sec)", u"15(sec)",
                    u"20(sec)", u"30(sec)"});
  // Rows that belong to no folder keep -1, which is how UpdateMediaViewerSettings tells them from
  // folder rows.
  for (int& g : gItemGroup) g = -1;
  for (int group = 0; group < 2; ++group) {
    MediaGroup& g = gMediaGroups[group];
    // A fallback for a group without any files; the first folder row added below overwrites it.
    gFirstFolderItem[group] = group;
    bool first = true;
    // Every folder of the group can be set, its own folder ("ROOT") included.
    for (int f = 0; f < kMediaFolders; ++f) {
      if (g.fileCount[f] <= 0) continue;
      int item = AddFolderSetting(list, g.folderName[f], &g.choice[f], g.fileCount[f]);
      // A negative result means no row was added, so it must not be used as an index into the two
      // item tables.
      if (item < 0) break;
      gItemGroup[item] = group;
      gItemFolder[item] = f;
      if (first) gFirstFolderItem[group] = item;
      first = false;
    }
  }
}

void UpdateMediaViewerSettings() {
  int changed = UpdateSettingsList(gViewerSettingsList);
  if (changed < 0) return;
  ApplyMediaVolumes();
  // The range test comes first because it guards the table lookup after it.
  if (changed >= kSettingsSlots || gItemGroup[changed] < 0) return;
  // A fixed-file choice shows the name of the file it means.
  const MediaGroup& g = gMediaGroups[gItemGroup[changed]];
  int f = gItemFolder[changed];
  int c = g.choice[f];
  // Choices count files from 1 and the sign is ignored, so both 3 and -3 mean index 2. Choice 0
  // gives -1 and shows no name.
  int file = (c < 0 ? -c : c) - 1;
  if (file < 0 || file > 9999 || file >= g.fileCount[f]) return;
  GetFileNamePart(gNowPlayingTitle, g.files[f][file]);
  gTitleTimer = 1;
}
