// The music and movie player (see music_player.h). One tick: give up after
// too many failures, start the next file when nothing plays (resuming the
// last run's file first), poll the background load, and seek a resume.
#include "viewer/music_player.h"

#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "core/settings.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "viewer/media_library.h"
#include "viewer/slide_show.h"
#include "viewer/viewer_settings.h"

// Plays one sound or movie at a time, moving through idle, loading and playing. UpdateMusicPlayer
// drives the cycle: StartNextFile chooses a file and opens a background load, later ticks poll it,
// and success sets the playing flag while FailLoad returns to idle for another pick. The handles,
// the load state and gMediaBusy must change together, since a new file starts only when no load is
// pending and gMediaBusy is 0. ControlPlayback acts on the loaded media, and the drawing functions
// show the movie, the title and the time from the same globals.
int gMusicHandle = -1;
int gMovieHandle = -1;
int gMusicPlaying = 0;
int gMoviePlaying = 0;
int gMusicLoadState = 0;
int gMusicLoadTicks = 0;
int gMusicFailures = 0;
int gPlayingFolder = 0, gPlayingFile = -1, gPlayingId = 0;
char16_t gNowPlayingTitle[kTextSlotLen] = {};
int gMusicPickNumber = 0;
int gMusicLastPick = 10000;
int gMusicSkipRequest = 0;
int gMusicPaused = 0;
int gPlaybackMs = 0;
int gTitleTimer = 0, gTimeTimer = 0;
int gFailedMusicId = -1;
int gResumeState = 0;
int gResumeFolder = 0, gResumeFile = 0, gResumeMs = 0;
int gMusicVolume = 90, gMovieVolume = 90, gRepeatOne = 0, gRememberPosition = 1;
double gMovieSize = 1.0;
int gMovieOffsetX = 0, gMovieOffsetY = 0;
double gMovieFit = 1.0, gMovieHalfW = 5.0, gMovieHalfH = 5.0;
int gMovieStartSkip = 7;
int gViewerFont = -1;
unsigned gViewerColor = 0;

const int kMediaVolumeTable[11] = {0, 20, 45, 70, 95, 120, 155, 180, 205, 230, 255};

namespace {

// The percent is rounded down to tens and held within the table: 95 gives index 9 and volume 230,
// and 120 gives index 10 and 255.
int VolumeOf(int percent) {
  int i = percent / 10;
  return kMediaVolumeTable[i < 0 ? 0 : i > 10 ? 10 : i];
}

// A folder number outside the table counts as having no enabled files, so callers may pass a
// remembered number unchecked.
int EnabledIn(int folder) {
  const MediaGroup& g = gMediaGroups[kMediaGroupMusic];
  return folder >= 0 && folder < kMediaFolders ? g.enabledCount[folder] : 0;
}

// Counts a failed load: the file is skipped, reported, and the next tick picks again.
void FailLoad() {
  gMusicFailures += 1;
  gMediaBusy = 0;
  gMusicLoadState = 0;
  gMusicLoadTicks = 0;
  gMusicPlaying = 0;
  gFailedMusicId = gPlayingId;
  if (gMusicHandle != -1) DeleteSoundMem(gMusicHandle);
  if (gMovieHandle != -1) DeleteGraph(gMovieHandle);
  gMusicHandle = -1;
  gMovieHandle = -1;
}

// A title already past pass 4 goes back to 5 rather than 1, because a timer of 1 makes
// DrawNowPlayingTitle clear the time line.
void RestartTitle() { gTitleTimer = gTitleTimer > 4 ? 5 : 1; }

void StartNextFile() {
  MediaGroup& g = gMediaGroups[kMediaGroupMusic];
  // A fixed-file folder steps to its next (or previous) file.
  if (gPlayingFolder >= 0 && gPlayingFolder < kMediaFolders) {
    int n = g.choice[gPlayingFolder];
    // The choice counts files from 1 and gPlayingFile from 0, so this holds only when the fixed
    // file is the one that just played. With 3 files, next from 3 wraps to 1, and previous from 1
    // wraps to 3. Elsewhere a "previous" request makes an ordinary pick.
    if (n > 0 && gPlayingFile == n - 1 && !gRepeatOne) {
      n += gMusicSkipRequest == 2 ? -1 : 1;
      if (n < 1) n = g.fileCount[gPlayingFolder];
      if (n > g.fileCount[gPlayingFolder]) n = 1;
      g.choice[gPlayingFolder] = n;
    }
  }
  gMusicPaused = 0;
  int folder, file;
  int pick = gMusicPickNumber;
  // The remembered file must still be enabled; otherwise the normal pick below runs and the
  // request is dropped.
  if (gResumeState == 1 && gResumeFolder >= 0 && gResumeFolder < kMediaFolders && gResumeFile >= 0 &&
      gResumeFile < EnabledIn(gResumeFolder)) {
    StopMediaPlayback();
    folder = gResumeFolder;
    file = gResumeFile;
    // The seek has to wait until the file is loaded; ControlPlayback does it when it finds state
    // 2.
    gResumeState = 2;
  } else {
    if (gMusicTotal == 1) {
      pick = 1;
    } else {
      // Picks run from 1 to gMusicTotal across all enabled folders. Twelve tries make an immediate
      // repeat unlikely without risking an endless loop.
      for (int i = 0; i < 12; ++i) {
        pick = GetRand(gMusicTotal - 1) + 1;
        if (pick != gMusicLastPick) break;
      }
    }
    if (gRepeatOne && gMusicLastPick != 10000) pick = gMusicLastPick;
    int index = pick;
    // Turns the overall pick into a folder, leaving the file's place within that folder in index.
    folder = LocateInBuckets(&index, g.enabledCount);
    if (folder < 0) {
      // The last pick no longer exists (folders were switched off): any file will do.
      pick = 1;
      index = 1;
      folder = LocateInBuckets(&index, g.enabledCount);
      if (folder < 0) return;
    }
    file = index;
    // A fixed-file folder still takes up one pick per file it holds, so a larger folder comes up
    // more often, but each of those picks leads to its one chosen file.
    if (g.choice[folder] > 0) file = g.choice[folder] - 1;
    StopMediaPlayback();
    // Folder and file are noted now as the next resume point; RememberPlaybackPosition adds only
    // the time.
    if (gResumeState != 2) {
      gMusicPickNumber = pick;
      gResumeFolder = folder;
      gResumeFile = file;
      gResumeState = 0;
    }
  }
  if (file < 0 || file >= g.fileCount[folder]) file = 0;
  gPlayingFolder = folder;
  gPlayingFile = file;
  // Unique because a folder holds far fewer than 10000 files: folder 2, file 15 gives 20015.
  gPlayingId = folder * 10000 + file;
  const char16_t* path = g.files[folder][file];
  GetFileNamePart(gNowPlayingTitle, path);
  gTitleTimer = 1;
  int kind = GetMusicFileKind(path);
  // Switched on for this one load only, so loads made elsewhere afterwards are not turned into
  // background loads.
  SetUseASyncLoadFlag(TRUE);
  if (IsSoundKind(kind)) {
    gMusicHandle = LoadSoundMem(path, 3, -1);
    gMusicLoadState = 1;
  } else {
    gMovieHandle = LoadGraph(path);
    gMusicLoadState = 2;
  }
  SetUseASyncLoadFlag(FALSE);
  gMediaBusy = 1;
  gMusicLoadTicks = 0;
  gMusicLastPick = pick;
  gMusicSkipRequest = 0;
  // With no handle there is nothing to poll, so the failure is counted at once.
  if ((gMusicLoadState == 1 && gMusicHandle == -1) || (gMusicLoadState == 2 && gMovieHandle == -1)) FailLoad();
}

// Takes the smaller of the two scales so the whole picture fits, in steps of a thousandth. A
// 1280x720 movie on a 640x480 screen compares 66 with 50 percent and gets 0.5. The minimum of 10
// keeps the divisions away from zero.
void ComputeMovieFit() {
  int w = 0, h = 0;
  GetGraphSize(gMovieHandle, &w, &h);
  if (w < 10) w = 10;
  if (h < 10) h = 10;
  if (gScreenH * 100 / h < gScreenW * 100 / w)
    gMovieFit = (gScreenH * 1000 / h) / 1000.0;
  else
    gMovieFit = (gScreenW * 1000 / w) / 1000.0;
  gMovieHalfW = w * 0.5;
  gMovieHalfH = h * 0.5;
}

}  // namespace

// Leaves gMusicLoadState and gMediaBusy alone; a caller that drops a pending load must reset them
// itself.
void StopMediaPlayback() {
  if (gMovieHandle != -1) {
    PauseMovieToGraph(gMovieHandle);
    DeleteGraph(gMovieHandle);
  }
  if (gMusicHandle != -1) DeleteSoundMem(gMusicHandle);
  gMovieHandle = -1;
  gMusicHandle = -1;
  gMusicPlaying = 0;
  gMoviePlaying = 0;
}

void DropResumeRequest() { gResumeState = 0; }

void UpdateMusicPlayer() {
  // Twenty failures in a row are tolerated; the twenty-first ends playback.
  if (gMusicFailures > kMusicGiveUpFailures) {
    gMusicPlaying = 0;
    gMoviePlaying = 0;
    return;
  }
  if (gMusicTotal <= 0) {
    // Every folder was switched off: what plays stops, a pending load is dropped.
    if (gMusicHandle != -1 || gMovieHandle != -1 || gMusicLoadState != 0) {
      StopMediaPlayback();
      // The flag is released only when a load of this player's own is pending, since only then did
      // the player set it.
      if (gMusicLoadState != 0) gMediaBusy = 0;
      gMusicLoadState = 0;
    }
    gPlayingFile = -1;
    return;
  }
  if (gMusicLoadState == 0 && gMediaBusy == 0) {
    // A paused file also reports that it is not playing, so gMusicPaused is tested below to keep a
    // pause from starting the next file.
    bool nothingPlays = CheckSoundMem(gMusicHandle) != 1 && GetMovieStateToGraph(gMovieHandle) != 1;
    // Switching off the folder of the current file moves on at once, even during a pause.
    bool folderEmpty = gPlayingFile >= 0 && EnabledIn(gPlayingFolder) == 0;
    if ((nothingPlays && !gMusicPaused) || folderEmpty || gMusicSkipRequest != 0) StartNextFile();
  }
  if (gMusicLoadState == 1 || gMusicLoadState == 2) {
    bool sound = gMusicLoadState == 1;
    if (!sound) gMovieStartSkip = 7;
    // TRUE means still loading, FALSE finished and -1 failed.
    int state = CheckHandleASyncLoad(sound ? gMusicHandle : gMovieHandle);
    gMusicLoadTicks += 1;
    if (state == TRUE && gMusicLoadTicks > kMediaLoadLimitTicks) state = -1;  // never ends the program by a hung load
    if (state == -1) {
      FailLoad();
    } else if (state == FALSE) {
      gMediaBusy = 0;
      gMusicLoadState = 0;
      gMusicLoadTicks = 0;
      // Any success starts the count afresh, so scattered bad files never add up to giving up.
      gMusicFailures = 0;
      if (sound) {
        gMusicPlaying = 1;
        gMoviePlaying = 0;
        ChangeVolumeSoundMem(VolumeOf(gMusicVolume), gMusicHandle);
        PlaySoundMem(gMusicHandle, DX_PLAYTYPE_BACK, TRUE);
      } else {
        gMoviePlaying = 1;
        gMusicPlaying = 0;
        PlayMovieToGraph(gMovieHandle);
        ChangeMovieVolumeToGraph(VolumeOf(gMovieVolume), gMovieHandle);
        ComputeMovieFit();
      }
    }
  }
  // Runs after the poll so that a resumed file is sought in the same tick its load finishes.
  if (gMusicLoadState == 0) ControlPlayback(PLAYBACK_RESUME_SEEK, 0);
}

void ControlPlayback(int command, int ms) {
  // The handle exists while the file is still loading; the flag is set only once it has loaded, so
  // both are needed.
  bool movie = gMoviePlaying && gMovieHandle != -1;
  bool sound = gMusicPlaying && gMusicHandle != -1;
  if (command == 0) {
    if (gResumeState != 2) return;
    if (movie) {
      gPlaybackMs = gResumeMs;
      SeekMovieToGraph(gMovieHandle, gPlaybackMs);
      PlayMovieToGraph(gMovieHandle);
    } else if (sound) {
      long long total = GetSoundTotalTime(gMusicHandle);
      gPlaybackMs = gResumeMs;
      // A saved time beyond the end falls back to one second before it: 250000 in a 200000 ms
      // sound becomes 199000, and a sound under a second starts at 0.
      if (gPlaybackMs > total) gPlaybackMs = int(total - 1000 > 0 ? total - 1000 : 0);
      StopSoundMem(gMusicHandle);
      SetSoundCurrentTime(gPlaybackMs, gMusicHandle);
      // FALSE keeps the position just set; TRUE would start from the beginning.
      PlaySoundMem(gMusicHandle, DX_PLAYTYPE_BACK, FALSE);
    }
    // Cleared even when nothing is playing, so a resume whose load failed does not seek into the
    // next file.
    gResumeState = 0;
    return;
  }
  if (command == 1) {
    if (movie) {
      gMusicPaused = !gMusicPaused;
      int at = TellMovieToGraph(gMovieHandle);
      gPlaybackMs = at > 0 ? at : 0;
      if (gMusicPaused) {
        PauseMovieToGraph(gMovieHandle);
        gTimeTimer = 1;
      } else {
        PlayMovieToGraph(gMovieHandle);
        RestartTitle();
      }
    } else if (sound) {
      // Kept between calls: the pause stores the position here and the next call takes it up
      // again. It is a playback position, not the milliseconds held in gPlaybackMs.
      static long long pausedAt = 0;
      gMusicPaused = !gMusicPaused;
      gPlaybackMs = int(GetSoundCurrentTime(gMusicHandle));
      if (gMusicPaused) {
        pausedAt = GetCurrentPositionSoundMem(gMusicHandle);
        StopSoundMem(gMusicHandle);
        gTimeTimer = 1;
      } else {
        SetCurrentPositionSoundMem(pausedAt, gMusicHandle);
        PlaySoundMem(gMusicHandle, DX_PLAYTYPE_BACK, FALSE);
        RestartTitle();
      }
    }
    return;
  }
  if (command != 2 && command != 3) return;
  int delta = command == 2 ? ms : -ms;
  gTimeTimer = 1;
  // Seeking ends a pause, as both branches below start playback again.
  gMusicPaused = 0;
  if (movie) {
    long long at = (long long)TellMovieToGraph(gMovieHandle) + delta;
    gPlaybackMs = int(at < 0 ? 0 : at);
    SeekMovieToGraph(gMovieHandle, gPlaybackMs);
    PlayMovieToGraph(gMovieHandle);
  } else if (sound) {
    long long total = GetSoundTotalTime(gMusicHandle);
    long long at = GetSoundCurrentTime(gMusicHandle) + delta;
    if (at < 0) at = 0;
    if (at > total) {
      // Past the end: a moment before it, so the next file follows at once.
      at = total - 100 > 0 ? total - 100 : 0;
      // The time line stays hidden because the title of the next file is about to appear.
      gTimeTimer = 0;
    }
    gPlaybackMs = int(at);
    StopSoundMem(gMusicHandle);
    SetSoundCurrentTime(at, gMusicHandle);
    PlaySoundMem(gMusicHandle, DX_PLAYTYPE_BACK, FALSE);
  }
}

void DrawMovieScreen(int fullView) {
  if (!gMoviePlaying || gMovieHandle == -1) return;
  // Drawn before the skip test, so the skipped frames show black, and so do the margins around a
  // movie that does not fill the screen.
  if (gDrawThisFrame == 1) DrawBox(0, 0, gScreenW, gScreenH, gColorBlack, TRUE);
  if (gMovieStartSkip > 0) {
    // The first frames of a movie can be stale from the decoder; they are skipped.
    gMovieStartSkip -= 1;
    return;
  }
  if (gDrawThisFrame != 1) return;
  if (fullView)
    DrawRotaGraph(gScreenW / 2, gScreenH / 2, gMovieFit, 0.0, gMovieHandle, FALSE);
  else
    DrawRotaGraph(gScreenW / 2 + gMovieOffsetX, gScreenH / 2 + gMovieOffsetY, gMovieSize * gMovieFit, 0.0,
                  gMovieHandle, FALSE);
}

namespace {

void DrawTopLine(const char16_t* text) {
  int len = 0;
  while (text[len]) ++len;
  int w = GetDrawStringWidthToHandle(text, len, gViewerFont);
  // Text wider than the screen starts at the left edge and runs off the right, instead of losing
  // both ends.
  if (w > gScreenW) w = gScreenW;
  DrawStringToHandle((gScreenW - w) / 2, 1, text, gViewerColor, gViewerFont);
}

}  // namespace

void DrawNowPlayingTitle() {
  if (gTitleTimer <= 0) return;
  // Title and time share the top line, so whichever starts last clears the other's timer.
  if (gTitleTimer == 1) gTimeTimer = 0;
  if (gDrawThisFrame == 1 && gViewerFont != -1) DrawTopLine(gNowPlayingTitle);
  // Counts on passes that draw nothing too, so the title lasts 60 passes whatever the drawing
  // rate.
  gTitleTimer += 1;
  if (gTitleTimer > 60) gTitleTimer = 0;
}

void DrawPlaybackTime() {
  if (gTimeTimer <= 0) return;
  if (gTimeTimer == 1) gTitleTimer = 0;
  if (gDrawThisFrame == 1 && gViewerFont != -1) {
    int s = gPlaybackMs / 1000;
    char16_t text[32];
    // Hours, then tens and units of minutes and seconds: 3725 seconds gives 1, 0, 2, 0, 5, shown
    // as 1:02:05.
    int digits[5] = {s / 3600, (s / 600) % 6, (s / 60) % 10, (s / 10) % 6, s % 10};
    int n = 0;
    // Hours may take several digits.
    char buf[16];
    int hl = 0;
    // Digits come out lowest first and are copied back reversed; zero hours still yields one "0".
    for (int h = digits[0]; ; h /= 10) {
      buf[hl++] = char('0' + h % 10);
      if (h < 10) break;
    }
    while (hl > 0) text[n++] = char16_t(buf[--hl]);
    text[n++] = u':';
    text[n++] = char16_t(u'0' + digits[1]);
    text[n++] = char16_t(u'0' + digits[2]);
    text[n++] = u':';
    text[n++] = char16_t(u'0' + digits[3]);
    text[n++] = char16_t(u'0' + digits[4]);
    text[n] = 0;
    DrawTopLine(text);
  }
  gTimeTimer += 1;
  if (gTimeTimer > 60) gTimeTimer = 0;
}

void ApplyMediaVolumes() {
  // Recounts first, so changed folder choices take effect at the player's next tick.
  RecountEnabledFolders();
  if (gMusicHandle != -1) ChangeVolumeSoundMem(VolumeOf(gMusicVolume), gMusicHandle);
  if (gMovieHandle != -1) ChangeMovieVolumeToGraph(VolumeOf(gMovieVolume), gMovieHandle);
  ComputeAlignmentOffsets();
  ApplySlideShowSpeed();
}

void RememberPlaybackPosition() {
  if (gRememberPosition != 1) return;
  long long at;
  if (gMoviePlaying && gMovieHandle != -1)
    at = TellMovieToGraph(gMovieHandle);
  else if (gMusicPlaying && gMusicHandle != -1)
    at = GetSoundCurrentTime(gMusicHandle);
  else
    return;
  // Steps back five seconds so the resume overlaps what was heard: 65000 becomes 60000, and 3000
  // becomes 0.
  at -= 5000;
  gResumeMs = int(at < 0 ? 0 : at > 0x7FFFFFFF ? 0x7FFFFFFF : at);
  gResumeState = 1;
}
