// The media viewer's music and movie player: plays the enabled files of the
// music group one after another behind every scene (sounds through the mixer,
// movies as a full-screen backdrop), loads each in the background, resumes
// where the last run stopped, and offers pause, seek and skip.
#pragma once
#include "core/general.h"

extern int gMusicHandle;      // kit sound handle, -1 none
extern int gMovieHandle;      // kit movie handle, -1 none
extern int gMusicPlaying;
extern int gMoviePlaying;
extern int gMusicLoadState;   // 0 idle, 1 sound loading, 2 movie loading
extern int gMusicLoadTicks;   // ticks the current load has been pending
extern int gMusicFailures;    // load failures in a row
extern int gPlayingFolder, gPlayingFile, gPlayingId;
extern char16_t gNowPlayingTitle[kTextSlotLen];
extern int gMusicPickNumber;  // saved
extern int gMusicLastPick;    // 10000: none yet
extern int gMusicSkipRequest; // 0 none, 1 next, 2 previous
extern int gMusicPaused;
extern int gPlaybackMs;
extern int gTitleTimer, gTimeTimer;
extern int gFailedMusicId;    // -1 none
extern int gResumeState;      // 0 none, 1 requested, 2 seek pending
extern int gResumeFolder, gResumeFile, gResumeMs;
extern int gMusicVolume, gMovieVolume, gRepeatOne, gRememberPosition;
extern double gMovieSize;
extern int gMovieOffsetX, gMovieOffsetY;
extern double gMovieFit, gMovieHalfW, gMovieHalfH;
extern int gMovieStartSkip;
extern int gViewerFont;       // the viewer's own 16-pixel font, kept for the run
extern unsigned gViewerColor; // cream

// A load still pending after this many ticks is given up as failed.
constexpr int kMediaLoadLimitTicks = 300;
constexpr int kMusicGiveUpFailures = 20;
extern const int kMediaVolumeTable[11];

void UpdateMusicPlayer();
// 0 carries out a pending resume seek; 1 pauses or resumes; 2 goes forward by
// ms, 3 back by ms (not below 0).
void ControlPlayback(int command, int ms);
enum PlaybackCommand : int { PLAYBACK_RESUME_SEEK = 0, PLAYBACK_PAUSE_RESUME = 1, PLAYBACK_FORWARD = 2, PLAYBACK_BACK = 3 };
void DrawMovieScreen(int fullView);
void DrawNowPlayingTitle();
void DrawPlaybackTime();
void ApplyMediaVolumes();
void RememberPlaybackPosition();
void DropResumeRequest();
// Stops and deletes the playing media (sound and movie), clearing both flags.
void StopMediaPlayback();
