// The jet flame, the beam and the throttled hit sound. They keep their state
// in a handful of globals that live for the whole run, so a jet or a beam
// carries over from one stage to the next the way the player left it.
#include "world/jet_beam_hits.h"

#include <algorithm>
#include <cmath>

#include "frame/frame_loop.h"
#include "frame/image_table.h"
#include "frame/overlays.h"
#include "frame/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/actor_base.h"
#include "player/player_object.h"
#include "world/camera_pan_shake.h"
#include "world/effect_pools.h"
#include "world/round_world.h"

double gJetFlameLevel = 0.0;
double gJetTilt = 0.0;
int gJetFrameA = 0;
int gJetFrameB = 0;
int gJetImageWidth = 0;
int gJetIgniteLatch = 0;
double gJetFlameScale = 1.0;
double gBeamAngle = 0.0;
int gBeamCharge = 0;
int gBeamLength = 0;
double gBeamHeadScale = 0.0;
int gBeamFrame = 0;
int gBeamHitPhase = 0;
int gBeamHitCooldown = 0;
int gLastHitSoundFrame = 0;

namespace {

constexpr int kJetGroup = 51;
constexpr int kJetIgniteSound = 60;
constexpr int kJetLoopSound = 1;
constexpr int kJetLoopMode = 10;
constexpr int kJetCounterMax = 11;
constexpr int kJetLatchOn = 10;
constexpr int kJetAddAlpha = 180;

constexpr int kBeamHeadGroup = 2;
constexpr int kBeamBodyGroup = 3;
constexpr int kBeamFrames = 5;
constexpr int kBeamChargeTicks = 10;
constexpr int kBeamGrowth = 4;
constexpr int kBeamShrink = 3;
constexpr double kBeamSpacing = 45.0;  // segment i lies (i + 5) spacings from the player
constexpr int kBeamFirstOffset = 5;
constexpr int kBeamHitRadius = 40;
constexpr double kQuarterTurn = 1.57079632675;
constexpr double kEighthTurn = 0.785398163375;

constexpr int kHitSound = 112;
constexpr int kHitSoundGap = 15;

// The beam bends a little with the aim so that it seems to sweep.
double BeamBend(double e, int f) {
  if (e > -kEighthTurn && e <= 0) return f * e * 0.15;
  if (e > -kQuarterTurn && e <= -kEighthTurn) return (e - kQuarterTurn) * f * 0.022;
  if (e >= 0 && e < kEighthTurn) return f * e * 0.21;
  if (e >= kEighthTurn && e < kQuarterTurn) return (e - kQuarterTurn) * f * (-0.11);
  return 0.0;
}

void BeamPoint(int i, int f, double* x, double* y) {
  const double d = (i + kBeamFirstOffset) * kBeamSpacing * f;
  const double a = f * gBeamAngle;
  *x = gPlayerX + d * std::cos(a);
  *y = gPlayerY + d * std::sin(a);
}

void DrawBeamHead(double x, double y, double angle) {
  DrawSpriteOnRoundWorld(GetImage(kBeamHeadGroup, gBeamFrame), float(x), float(y), 30.0f, 30.0f, 1,
                         gBeamHeadScale + 0.1 * GetRand(10), angle, 1);
}

// The beam's segments from the player outward; a released beam skips the
// segments it has already lost on the player's side.
void DrawBeamSegments(bool firing, int f, double angle) {
  gBeamHitPhase += 1;
  if (gBeamHitPhase > 3) gBeamHitPhase = 0;
  const int fade = (kBeamMaxLength - gBeamLength) * 6;
  bool groundTested = false;
  for (int i = 0; i < kBeamSegments; ++i) {
    if (firing && i == gBeamLength) break;
    if (!firing && i <= kBeamMaxLength - gBeamLength) continue;
    const int alpha = std::max(0, std::min(255, (37 - i) * 10) - fade);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, alpha);
    double x = 0, y = 0;
    BeamPoint(i, f, &x, &y);
    if (i >= 1) {
      DrawSpriteOnRoundWorld(GetImage(kBeamBodyGroup, gBeamFrame), float(x), float(y), 45.0f, 10.0f, 1, 1.1, angle,
                             1);
    } else {
      if (firing && gBeamLength < 30) SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 255);
      gBeamHeadScale += (2.5 - gBeamHeadScale) * 0.25;
      DrawBeamHead(x, y, angle);
    }
    if (gBeamHitPhase == 0 && !groundTested && y >= gGroundY) {
      groundTested = true;
      // Dolls near the spot fall over, and every third test the ground blows up.
      gImpactX = static_cast<int>(std::trunc(x));
      gImpactRadius = kBeamHitRadius;
      if (gBeamHitCooldown > 0) {
        gBeamHitCooldown -= 1;
      } else {
        ControlExplosionEffects(EXPLOSION_POP, 0, x, gGroundY, 1.0, 0.0);
        gBeamHitCooldown = 2;
        if (GetRand(1) == 0) ShakeScreen(0.35, 0);
      }
    }
  }
}

}  // namespace

void DrawJetFlame(int mode, int lean, double x, double y, double angle, double scale) {
  static bool sized = false;
  if (!sized) {
    sized = true;
    int w = 0, h = 0;
    if (GetGraphSize(GetImage(kJetGroup, 0), &w, &h) == 0) gJetImageWidth = w;
  }
  // While the photo capture draws the figure alone the jet is left out.
  if (gPreviewDraw == 1) return;
  switch (mode) {
    case JET_IGNITE: gJetFlameLevel = std::min(gJetFlameLevel + 0.1, 1.0); break;
    case JET_SETTLE:
    case JET_SETTLE_KEEP_TILT: gJetFlameLevel += (0.7 - gJetFlameLevel) * 0.05; break;
    case JET_FADE_FAST: gJetFlameLevel -= 0.1; break;
    case JET_FADE:
      if (gJetFlameLevel > 0.7) gJetFlameLevel -= 0.006;
      else if (gJetFlameLevel > 0.3) gJetFlameLevel -= 0.18;
      else if (gJetFlameLevel > 0.2) gJetFlameLevel -= 0.04;
      else gJetFlameLevel -= 0.02;
      break;
    default: break;
  }
  if ((mode == JET_IGNITE || mode == JET_SETTLE || mode == JET_SETTLE_KEEP_TILT) && gJetIgniteLatch == 0 &&
      gJetFlameLevel > 0.5) {
    ControlSoundEffect(kJetIgniteSound, 0, 1.0, 0);
    gJetIgniteLatch = kJetLatchOn;
  }
  if (gJetFlameLevel < 0) {
    gJetFlameLevel = 0;
    gJetTilt = 0;
  }
  if (gJetFlameLevel <= 0) {
    gJetIgniteLatch = 0;
    return;
  }
  if (gJetFlameLevel > 0.5) ControlSoundEffect(kJetLoopSound, 0, gJetFlameScale > 1.0 ? 1.0 : 0.8, kJetLoopMode);
  gJetFrameA += 1 + GetRand(1);
  if (gJetFrameA > kJetCounterMax) gJetFrameA = 0;
  gJetFrameB += 1 + GetRand(1);
  if (gJetFrameB > kJetCounterMax) gJetFrameB = 0;
  const double target = lean * 0.4 / gJetFlameScale;
  if (mode != JET_SETTLE_KEEP_TILT) gJetTilt += (target - gJetTilt) * 0.1;
  const double drawAngle = gJetTilt + angle;
  if (gJetFlameScale > 1.0) gJetFlameScale -= 0.05;
  else gJetFlameScale = 1.0;

  SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, kJetAddAlpha);
  gProjVisible = 1;  // the caller's point is already on screen
  const float half = float(gJetImageWidth / 2);
  DrawSpriteZoomed(GetImage(kJetGroup, gJetFrameA / 3), 0, float(x), float(y), half, 3.0f,
                   gJetFlameScale * gJetFlameLevel * 1.8 * scale, drawAngle, 1);
  // The second sprite's root jitters a little.
  const float jitterX = float(gJetImageWidth / 2 - 3 + GetRand(6));
  const float jitterY = float(3 - GetRand(3));
  DrawSpriteZoomed(GetImage(kJetGroup, gJetFrameB / 3), 0, float(x), float(y), jitterX, jitterY,
                   gJetFlameScale * gJetFlameLevel * 1.4 * scale, drawAngle, 1);
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
}

void UpdatePlayerBeam(int state) {
  static bool aimed = false;
  if (!aimed) {
    aimed = true;
    gBeamAngle = gPlayer.aimAngle;
  }
  gBeamFrame += 1;
  if (gBeamFrame >= kBeamFrames) gBeamFrame = 0;
  const int f = gPlayer.facing < 0 ? -1 : 1;
  const double bend = BeamBend(gPlayer.aimAngle, f);
  const double angle = f * gBeamAngle + bend;

  if (state == 1) {
    gBeamAngle = gPlayer.aimAngle;
    gBeamCharge += 1;
    if (gBeamCharge > kBeamChargeTicks) gBeamLength = std::min(gBeamLength + kBeamGrowth, kBeamMaxLength);
    const double a = f * gBeamAngle + bend;
    if (gBeamCharge >= 1 && gBeamCharge <= kBeamChargeTicks) {
      // Charging: a ball that grows at the muzzle.
      gBeamLength = 0;
      SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 255);
      gBeamHeadScale = gBeamCharge * 0.4;
      double x = 0, y = 0;
      BeamPoint(0, f, &x, &y);
      DrawBeamHead(x, y, a);
      SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
      return;
    }
    DrawBeamSegments(true, f, a);
  } else {
    gBeamCharge = 0;
    if (gBeamLength > 0) {
      gBeamLength = std::max(gBeamLength - kBeamShrink, 0);
      if (gBeamLength > 0) DrawBeamSegments(false, f, angle);
    }
  }
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
}

void PlayHitSoundThrottled(int pan) {
  // Counted in frame-loop passes: the stage clock stands still in the
  // tutorial. A counter that went backwards counts as a gap.
  const long long gap = static_cast<long long>(gFrameCounter) - gLastHitSoundFrame;
  if (gap > kHitSoundGap || gap < 0) ControlSoundEffect(kHitSound, pan, 1.0, 0);
  gLastHitSoundFrame = gFrameCounter;
}
