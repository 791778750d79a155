// Two vertical offsets of the whole stage view: the camera pan, which lifts
// the view up to the sky and lets the stage drop back into view at changes of
// scene, and the screen shake, a short damped bounce that impacts, explosions,
// landings and attacks ask for from anywhere in the game.
#pragma once

extern double gCameraPan;      // view lift 0..2000 (starts at 2000: the first scene comes down from the sky)
extern double gShakeY;         // current shake offset in px (positive moves the view down)
extern double gShakeStrength;  // strength of the running shake, 0 when none runs
extern int gShakeStep;         // step of the running shake
extern int gStrongShakeFlag;   // set when a shake of strength 0.5 or more starts; the crows read and clear it

constexpr double kCameraPanTop = 2000.0;
// The shake's profile by step; a shake ends after the last step.
constexpr int kShakeSteps = 19;
extern const int SHAKE_TABLE[kShakeSteps];

// 1 raises the view slowly, 2 raises it fast, anything else lowers it back to 0.
void UpdateCameraPan(int command);
enum CameraPanCommand : int { CAMERA_PAN_LOWER = 0, CAMERA_PAN_RAISE_SLOW = 1, CAMERA_PAN_RAISE_FAST = 2 };
// The view at once up in the sky, so that the next lowering drops the stage into view.
void LiftCameraToTop();
// The view at once down on the street, the pan at rest.
void RestCameraOnStreet();
// Requests a shake of strength felt at distance px from the player (0: felt
// in full) and advances the running shake by one step. The main routine calls
// ShakeScreen(0, 0) once a tick, which plays a shake over 19 ticks.
void ShakeScreen(double strength, int distance);
