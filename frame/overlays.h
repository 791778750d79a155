// Small presentation services that the main routine runs every tick: the
// darkness over the stage at dusk, at night and while the player is down; the
// reset of the stage's on-screen messages; the idle shutter; the ending
// credits; and the photo capture (TAB+1 the player figure, TAB+2 the frame).
// (The media viewer's cover over the stage is world/media_overlay.h.)
// Drawing happens only on drawn ticks; the counters advance on every tick.
#pragma once

extern int gDarknessCounter;      // 0..240: the darkness reached, a third of it indexes the colour table

// Photo capture.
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

// Clears the stage's messages: banners, the player's pending voice, the doll
// message, every talk balloon and the bonus tallies.
void ResetStageOverlays();

// 1 closes the shutter (down from the top in 10 ticks), 0 opens it (it slides
// down out of view); other values do nothing.
void DrawIdleShutter(int command);
enum IdleShutterCommand : int { SHUTTER_OPEN = 0, SHUTTER_CLOSE = 1 };

// command 0 prepares the credits (on entering the ending scene) and returns 0.
// command 1 runs one tick: 2 when the credits are over, 1 when the player may skip
// them (the game was cleared before), else 0. Other commands return 0.
int UpdateEndingCredits(int command);
enum EndingCreditsCommand : int { ENDING_CREDITS_PREPARE = 0, ENDING_CREDITS_TICK = 1 };

// Once per tick at the end of the frame tail, before the flip: takes the photo
// asked for by gPhotoRequest and shows the failure plate.
void UpdatePhotoCapture();
