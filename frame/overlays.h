// Small presentation services that the main routine and the scenery run every
// tick: the darkness over the stage at dusk, at night and while the player is
// down; the media overlay that marks the player's place while the user's movie
// or picture covers the stage; the reset of the stage's on-screen messages;
// the idle shutter; the throttled cursor sound of the menus; the ending
// credits; and the photo capture (TAB+1 the player figure, TAB+2 the frame).
// Drawing happens only on drawn ticks; the counters advance on every tick.
#pragma once

extern int gCursorSoundCooldown;  // ticks until the cursor sound may play again
extern int gMediaOverlayLevel;    // 0..3000: the media viewer's cover over the stage
extern int gDarknessCounter;      // 0..240: the darkness reached, a third of it indexes the colour table

// Photo capture.
extern int gPreviewDraw;      // 1 while the player is drawn alone (photo, menus): no projection, no zoom
extern int gPhotoNext;        // number of the next photo file ("photo/N.png")
extern int gPhotoCountdown;   // 0 idle, -30..-1 while a photo is in progress
extern int gPhotoPlateTicks;  // ticks the failure plate still shows

constexpr int kPhotoNumberMax = 999999999;
constexpr const char* kPhotoFolder = "photo";

// Once per stage tick, after the foreground scenery: darkens the picture by the
// sky band, deeper while the player is down.
void DrawDarknessOverlay();
// The same step for given inputs (the sky band 0..2, the player's down count
// and the scenery's pulse); DrawDarknessOverlay passes the stage's own.
void DrawDarknessOverlayFor(int skyBand, int playerDownCount, int pulse);
// The colour the darkness subtracts at the current counter, for a pulse.
void GetDarknessColour(int pulse, int* r, int* g, int* b);

// cmd 0: once per tick, the level grows while the media viewer shows a movie
// or a picture and shrinks otherwise. Other cmds: 1 when the level is full
// (above 2999), else 0, changing nothing.
int UpdateMediaOverlayLevel(int cmd);
enum MediaOverlayCommand : int { MEDIA_OVERLAY_TICK = 0, MEDIA_OVERLAY_IS_FULL = 1 };
// One tick of the level with the viewer showing (1) or not (0).
void StepMediaOverlayLevel(int shown);
// Called by the scenery: the halo under the player and the landmark's mark,
// in the stage and the tutorial while the media overlay is up.
void DrawMediaOverlayMarks();

// Clears the stage's messages: banners, the player's pending voice, the doll
// message, every talk balloon and the bonus tallies.
void ResetStageOverlays();

// 1 closes the shutter (down from the top in 10 ticks), 0 opens it (it slides
// down out of view); other values do nothing.
void DrawIdleShutter(int cmd);

// -1: plays the cursor sound (effect 119) unless the cooldown runs, then starts
// the 8-tick cooldown. 0: counts the cooldown down (once per tick, frame tail).
// Other values do nothing.
void PlayCursorSoundThrottled(int cmd);

// cmd 0 prepares the credits (on entering the ending scene) and returns 0.
// cmd 1 runs one tick: 2 when the credits are over, 1 when the player may skip
// them (the game was cleared before), else 0. Other cmds return 0.
int UpdateEndingCredits(int cmd);

// Once per tick at the end of the frame tail, before the flip: takes the photo
// asked for by gPhotoRequest and shows the failure plate.
void UpdatePhotoCapture();
