// The round world: the street runs along the rim of a large circle, so every
// body keeps a flat world position and is bent onto the circle only when it is
// drawn. Here the projection that does the bending, the two sprite calls every
// drawing routine goes through, the camera zoom with the offsets that keep the
// zoomed view centred, and the player's altitude factor that the zoom, the sky
// and the effects read.
#pragma once

extern double gCameraX;          // world x of the view's left edge; the view centre is gCameraX + 960
extern double gZoom;             // camera zoom: multiplies projected positions and (mode > 0) sprite scales
extern double gZoomBase;         // base zoom, fixed by the first UpdateCameraZoom call
extern int gZoomBaseFixed;       // 1 once that call has been made
extern double gZoomOffsetX;      // screen x added to every stage sprite (keeps the zoomed view centred)
extern double gZoomOffsetY;      // vertical view offset, part of gCameraLiftTotal
extern int gProjVisible;         // 1 when the last projection fell on screen, 0 when it was culled
extern double gAltitudeFactor;   // 1 with the player at or below the low limit, 0 high up
extern double gAltitudeFactorInv;  // 1 - gAltitudeFactor
extern int gStagePlayActive;     // 1 while the stage's world pass runs

// Points farther than this from the view centre (in world x) are not drawn.
constexpr double kProjectionCullDistance = 2200.0;
// The view centre lies this far right of gCameraX.
constexpr double kViewCentreOffset = 960.0;

// Maps a world point onto the curved ground: screen position (before the zoom
// and lift offsets that the drawing adds), the ground's turn there and the
// height scale. 1 and the outputs when the point is within the cull distance
// of the view centre; 0 with the outputs untouched otherwise. Sets gProjVisible.
int ProjectToRoundWorld(double worldX, double worldY, double* screenX, double* screenY, double* groundAngle,
                        double* depthScale);

// No second image for DrawSpriteOnRoundWorld.
constexpr int kNoSecondImage = 1;

// Draws image at a world point, anchored at (cx, cy) of the image. mode > 0:
// scaled by zoom and depth and turned with the ground (bodies, effects);
// mode 0: turned with the ground at its own size (talk balloons); mode -1:
// upright at its own size (labels). With a mode other than 0 and -1, image2
// (not kNoSecondImage) is drawn at the same point, anchored at (cx2, cy2)
// (cx2 -1: the first image's anchor), after the first image (order 0), before
// it (order 1) or alone (other orders). Nothing on undrawn ticks or culled points.
void DrawSpriteOnRoundWorld(int image, float worldX, float worldY, float cx, float cy, int reverseX, double scale,
                            double angle, double mode, int image2 = kNoSecondImage, int cx2 = -1, int cy2 = -1,
                            int order = 0);
// Draws image at a screen point from ProjectToRoundWorld (the zoom offset and
// the lift are added here); zoomed != 0 multiplies the scale by the zoom.
// Nothing on undrawn ticks or when the caller's last projection was culled.
void DrawSpriteZoomed(int image, int reverseX, float x, float y, float cx, float cy, double scale, double angle,
                      double zoomed);

// Eases the zoom toward gZoomBase * factor by rate of the gap (exact once
// within 0.0005) and the view offsets after it; the first call ever fixes
// gZoomBase = factor.
void UpdateCameraZoom(double playerY, double factor, double rate);

// command 1: eases the altitude factor after the player's height and returns 0;
// command 0: gAltitudeFactor; command 3: gAltitudeFactorInv; anything else 0.
double GetPlayerAltitudeFactor(int command);
enum AltitudeFactorCommand : int { ALTITUDE_FACTOR = 0, ALTITUDE_EASE = 1, ALTITUDE_FACTOR_INVERSE = 3 };
