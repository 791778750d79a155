// Camera pan and screen shake: both are vertical offsets that the main routine
// adds into gCameraLiftTotal, so every stage drawing follows them.
#include "world/camera_pan_shake.h"

double gCameraPan = kCameraPanTop;
double gShakeY = 0.0;
double gShakeStrength = 0.0;
int gShakeStep = 0;
int gStrongShakeFlag = 0;

const int SHAKE_TABLE[kShakeSteps] = {5, 9, 12, 14, 15, 14, 12, 9, 6, 2, -2, -3, -4, -3, -2, 0, 1, 2, 1};

namespace {

// The pan moves by a tenth of its height plus a small step, so it starts
// quickly near the top and slows near the bottom.
constexpr double kPanShare = 10.0;
constexpr double kPanSlowStep = 0.25;
constexpr double kPanFastStep = 0.5;

// A shake is not felt at all beyond this distance, and is weakened by distance bands.
constexpr int kShakeOutOfReach = 4100;
constexpr int kShakeFarBand = 3400;
constexpr int kShakeMidBand = 2700;
constexpr int kShakeNearBand = 2000;
// A new request replaces the running shake only when clearly stronger.
constexpr double kShakeReplaceShare = 0.9;
constexpr double kShakeStrong = 0.5;
constexpr double kShakeAmplitude = 2.5;

}  // namespace

void UpdateCameraPan(int command) {
  if (command == 1 || command == 2) {
    gCameraPan += gCameraPan / kPanShare + (command == 2 ? kPanFastStep : kPanSlowStep);
    if (gCameraPan > kCameraPanTop) gCameraPan = kCameraPanTop;
    return;
  }
  if (gCameraPan > 0.0) {
    gCameraPan -= gCameraPan / kPanShare + kPanSlowStep;
    if (gCameraPan < 0.0) gCameraPan = 0.0;
  } else if (gCameraPan < 0.0) {
    gCameraPan += kPanSlowStep - gCameraPan / kPanShare;
    if (gCameraPan > 0.0) gCameraPan = 0.0;
  }
}

void LiftCameraToTop() { gCameraPan = kCameraPanTop; }

void RestCameraOnStreet() { gCameraPan = 0.0; }

void ShakeScreen(double strength, int distance) {
  if (distance > kShakeOutOfReach) return;
  if (distance > kShakeFarBand) strength *= 0.25;
  else if (distance > kShakeMidBand) strength *= 0.5;
  else if (distance > kShakeNearBand) strength *= 0.75;

  if (strength > 0.0 && kShakeReplaceShare * strength > gShakeStrength) {
    gShakeStep = 0;
    gShakeStrength = strength;
    if (strength >= kShakeStrong) gStrongShakeFlag = 1;
  }
  if (gShakeStrength > 0.0) {
    // Every step of the profile is shown for one call; the call after the last one ends the shake.
    if (gShakeStep >= kShakeSteps) {
      gShakeStrength = 0.0;
      gShakeY = 0.0;
    } else {
      gShakeY = gShakeStrength * kShakeAmplitude * SHAKE_TABLE[gShakeStep];
      gShakeStep += 1;
    }
  }
}
