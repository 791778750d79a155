// The round world: the projection of flat world positions onto the curved
// street, the two sprite calls built on it, the camera zoom and the player's
// altitude factor.
//
// The street is the rim of a circle of about 13,650 world pixels around: the
// ground bends away on both sides of the view, and height above the ground is
// stretched (the higher a point, the farther it lies from the circle's centre
// and the larger it is drawn), which gives the stage its fish-eye depth. The
// projection runs for every sprite of every tick, so the cull comes before
// any trigonometry and the derived constants are computed once.
#include "world/round_world.h"

#include <cmath>

#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "core/screen_state.h"
#include "kit/graph_decode_ahead.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/camera_pan_shake.h"

double gCameraX = 0.0;
double gZoom = 1.0;
double gZoomBase = 1.0;
double gZoomOffsetX = 0.0;
double gZoomOffsetY = 0.0;
int gProjVisible = 0;
double gAltitudeFactor = 0.0;
double gAltitudeFactorInv = 0.0;
int gStagePlayActive = 0;
int gZoomBaseFixed = 0;

namespace {

// Turn of the circle per world pixel (one full turn is about 13,653 world pixels).
constexpr double kAnglePerPixel = 0.0004601942564713894;
// The ground's angle is measured from straight up; this ten-decimal quarter
// turn (not the exact one) is what the street has always been drawn with.
constexpr double kQuarterTurn = 1.5707963267;
// Projected points are lowered by this much after the zoom.
constexpr double kProjectedDrop = 260.0;

// Constants that follow from the ground line, which is fixed before the first projection.
struct Projection {
  int groundY = -1;     // the ground line they were made for
  double centreY = 0;   // screen y of the circle's centre
  double depthDiv = 1;  // height-scale divisor
};
Projection gProjection;

const Projection& ProjectionConstants() {
  if (gProjection.groundY != gGroundY) {
    gProjection.groundY = gGroundY;
    gProjection.centreY = gGroundY * 2.0 * 1.19 + 375.0;
    gProjection.depthDiv = 1.5 * gGroundY;
  }
  return gProjection;
}

// The view offsets follow the zoom at these shares of the gap per call.
constexpr double kZoomOffsetXRate = 0.75;
constexpr double kZoomOffsetYRate = 0.25;
// Within this of the target the zoom snaps onto it.
constexpr double kZoomSnap = 0.0005;
// The zoom's vertical offset: the player's height above this line lifts the view.
constexpr int kZoomPlayerLowLimit = 270;
constexpr double kZoomLiftShare = 0.333;
constexpr double kZoomAltitudeLift = 60.0;
constexpr double kZoomRestOffsetY = 490.0;

// Altitude factor: the player's y between the high limit and the low limit maps to 0..1.
constexpr int kAltitudeLowLimit = 245;  // below the ground line
constexpr int kAltitudeHighLimit = -150;
constexpr int kAltitudeSpan = 95;       // divisor: gGroundY - 95
constexpr double kAltitudeRate = 0.1;
constexpr double kPanTop = 2000.0;
// Sprites culled this close beyond the cull distance have their pictures
// decoded ahead: the ground moves past the view by far less than this in the
// passes a helper takes to decode the largest scenery picture.
constexpr double kDecodeAheadReach = 800.0;

}  // namespace

int ProjectToRoundWorld(double worldX, double worldY, double* screenX, double* screenY, double* groundAngle,
                        double* depthScale) {
  const double dx = worldX - gCameraX - kViewCentreOffset;
  if (std::fabs(dx) > kProjectionCullDistance) {
    gProjVisible = 0;
    return 0;
  }
  gProjVisible = 1;
  const Projection& p = ProjectionConstants();
  const double angle = kAnglePerPixel * dx;
  const double h = 2.0 * gGroundY - worldY / 1.5;
  const double radius = (h * h / gGroundY + h) * 0.5 + gGroundY;
  const double a = angle - kQuarterTurn;
  *groundAngle = angle;
  *depthScale = (gGroundY2 - worldY / 1.5) / p.depthDiv;
  *screenX = (std::cos(a) * radius + kViewCentreOffset) * gZoom;
  *screenY = (std::sin(a) * radius + p.centreY) * gZoom + kProjectedDrop;
  return 1;
}

void DrawSpriteOnRoundWorld(int image, float worldX, float worldY, float cx, float cy, int reverseX, double scale,
                            double angle, double mode, int image2, int cx2, int cy2, int order) {
  if (gDrawThisFrame == 0) return;
  double sx = 0, sy = 0, ground = 0, depth = 0;
  if (!ProjectToRoundWorld(worldX, worldY, &sx, &sy, &ground, &depth)) {
    // A picture that the view is about to reach (a scenery tile, a prop) is
    // decoded meanwhile on an idle core, not by the pass that first draws it.
    if (std::fabs(worldX - gCameraX - kViewCentreOffset) <= kProjectionCullDistance + kDecodeAheadReach) {
      KitDecodeGraphAhead(image);
      if (mode != 0 && mode != -1 && image2 != kNoSecondImage) KitDecodeGraphAhead(image2);
    }
    return;
  }
  const double finalScale = mode > 0 ? scale * gZoom * depth : scale;
  const double finalAngle = mode == -1 ? angle : ground + angle;
  const float x = static_cast<float>(sx + gZoomOffsetX);
  const float y = static_cast<float>(sy + gCameraLiftTotal);

  const bool second = mode != 0 && mode != -1 && image2 != kNoSecondImage;
  const float ax2 = cx2 == -1 ? cx : static_cast<float>(cx2);
  const float ay2 = cx2 == -1 ? cy : static_cast<float>(cy2);
  if (second && order == 1) DrawRotaGraph2F(x, y, ax2, ay2, finalScale, finalAngle, image2, TRUE, reverseX);
  if (!second || order == 0 || order == 1) DrawRotaGraph2F(x, y, cx, cy, finalScale, finalAngle, image, TRUE, reverseX);
  if (second && order != 1) DrawRotaGraph2F(x, y, ax2, ay2, finalScale, finalAngle, image2, TRUE, reverseX);
}

void DrawSpriteZoomed(int image, int reverseX, float x, float y, float cx, float cy, double scale, double angle,
                      double zoomed) {
  if (gDrawThisFrame == 0 || gProjVisible == 0) return;
  // The figure drawn alone for a photo stands on the canvas as it is, at its own size.
  if (gPreviewDraw == 1) {
    DrawRotaGraph2F(x, y, cx, cy, 1.0, angle, image, TRUE, reverseX);
    return;
  }
  const double finalScale = zoomed != 0 ? scale * gZoom : scale;
  DrawRotaGraph2F(static_cast<float>(x + gZoomOffsetX), static_cast<float>(y + gCameraLiftTotal), cx, cy, finalScale,
                  angle, image, TRUE, reverseX);
}

void UpdateCameraZoom(double playerY, double factor, double rate) {
  if (!gZoomBaseFixed) {
    gZoomBaseFixed = 1;
    gZoomBase = factor;
  }
  const double target = gZoomBase * factor;
  if (gZoom != target) {
    if (gZoom < target) gZoom += (target - gZoom) * rate;
    else gZoom -= (gZoom - target) * rate;
    if (gZoom > target - kZoomSnap && gZoom < target + kZoomSnap) gZoom = target;
  }
  const double y = std::fmin(playerY, double(gGroundY - kZoomPlayerLowLimit));
  gZoomOffsetX += ((kViewCentreOffset - kViewCentreOffset * gZoom) - gZoomOffsetX) * kZoomOffsetXRate;
  const double wanted = (gZoom * y - y) * kZoomLiftShare + kZoomAltitudeLift * GetPlayerAltitudeFactor(ALTITUDE_FACTOR_INVERSE) +
                        kZoomRestOffsetY;
  gZoomOffsetY += (wanted - gZoomOffsetY) * kZoomOffsetYRate;
}

double GetPlayerAltitudeFactor(int command) {
  if (command == 0) return gAltitudeFactor;
  if (command == 3) return gAltitudeFactorInv;
  if (command != 1) return 0.0;
  int y = gPlayerY;
  // While the camera pans up for a change of scene the player counts as high up.
  if (!(kPanTop - gCameraPan > y)) y = static_cast<int>(kPanTop - gCameraPan);
  if (y > gGroundY - kAltitudeLowLimit) y = gGroundY - kAltitudeLowLimit;
  if (y < kAltitudeHighLimit) y = kAltitudeHighLimit;
  const double target = double(y - kAltitudeHighLimit) / double(gGroundY - kAltitudeSpan);
  gAltitudeFactor -= (gAltitudeFactor - target) * kAltitudeRate;
  gAltitudeFactorInv = 1.0 - gAltitudeFactor;
  return 0.0;
}
