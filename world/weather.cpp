// Weather: the storm clock, lightning strikes with their flash, bolt and late
// thunder, the rain overlay and the rain loop.
//
// The clock counts whole stage seconds, so a storm's length does not depend on
// dropped frames; the overlay and the sound ramp on their own so the rain
// never pops in or out.
#include "world/weather.h"

#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/crowd.h"
#include "world/hud_counters.h"
#include "world/round_world.h"

int gRaining = 0;
int gRainSky = 0;
int gWeatherSeconds = 0;
int gDryEnd = 0;
int gNextStrike = 0;
int gCycleEnd = 0;
int gStrikeTimer = 0;
int gStrikeX = 0;
int gStrikeBolt = 0;
int gRainFrame = 0;
int gRainAlpha = 0;
int gRainVolume = 0;

namespace {

constexpr int kTicksPerSecond = 60;

// A strike: flash in ticks 2-5, thunder at 90 (the sound comes late), then it ends.
constexpr int kStrikeTicks = 90;
constexpr int kFlashFirst = 2, kFlashLast = 5;
constexpr int kFlashAlpha[4] = {33, 66, 66, 33};
constexpr int kThunderSound = 135;
constexpr int kStrikeNear = 200, kStrikeSpread = 500;
constexpr int kFlashGroup = 19, kFlashIndex = 60;
constexpr double kFlashY = 350, kFlashAnchorX = 280, kFlashAnchorY = 230, kFlashScale = 5.5;
constexpr int kBoltGroup = 88;
constexpr double kBoltY = 130, kBoltAnchorX = 80, kBoltAnchorY = 165, kBoltScale = 1.5;

// Rain: columns on a 270-px grid of world x, so the rain moves with the ground.
constexpr int kRainGroup = 87;
constexpr int kRainFrames = 12, kTicksPerRainFrame = 4;
constexpr int kRainColumns = 14, kRainPitch = 270, kRainLead = 870;
constexpr int kRainAlphaStep = 5;
constexpr double kRainAnchorX = 90, kRainAnchorY = 570, kRainScale = 2.15;
constexpr int kRainSound = 134;

void StartCycle(int dryBase, int dryRange, int strikeBase, int strikeRange, int rainBase, int rainRange) {
  gWeatherSeconds = 0;
  gDryEnd = dryBase + GetRand(dryRange);
  gNextStrike = gDryEnd + strikeBase + GetRand(strikeRange);
  gCycleEnd = gDryEnd + rainBase + GetRand(rainRange);
}

}  // namespace

void UpdateWeather(int command) {
  // The first storm comes later than the ones after it.
  if (command == -1) StartCycle(170, 70, 60, 35, 200, 300);
  if (command == 0) AdvanceWeather(gStageFrames, gSpecialEventOn);
}

void ClearRain() {
  gRaining = 0;
  gRainSky = 0;
}

void AdvanceWeather(int stageFrames, int specialEventOn) {
  if (specialEventOn) {
    ClearRain();
    return;
  }
  if (stageFrames % kTicksPerSecond == 0) gWeatherSeconds += 1;
  if (gWeatherSeconds <= gDryEnd) {
    ClearRain();
    return;
  }
  gRaining = 1;
  gRainSky = 1;
  if (gWeatherSeconds > gNextStrike) {
    UpdateLightning(LIGHTNING_STRIKE);
    gNextStrike = gWeatherSeconds + 5 + GetRand(20);
  }
  // The rain flags stay set until the next tick finds the new dry spell.
  if (gWeatherSeconds > gCycleEnd) StartCycle(160, 150, 30, 30, 150, 300);
}

void UpdateLightning(int command) {
  if (command == 1) {
    gStrikeTimer = 1;
    // Strikes fall near the player, on either side.
    const int offset = kStrikeNear + GetRand(kStrikeSpread);
    gStrikeX = GetRand(1) == 1 ? gPlayerX - offset : gPlayerX + offset;
    gStrikeBolt = GetRand(2);
    return;
  }
  if (command == -1) {
    gStrikeTimer = 0;
    return;
  }
  if (command != 0 || gStrikeTimer == 0) return;
  gStrikeTimer += 1;
  if (gStrikeTimer > kStrikeTicks) {
    gStrikeTimer = 0;
    return;
  }
  if (gStrikeTimer == kStrikeTicks) ControlSoundEffect(kThunderSound, 0, 1.0, 0);
  if (gStrikeTimer >= kFlashFirst && gStrikeTimer <= kFlashLast) {
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, kFlashAlpha[gStrikeTimer - kFlashFirst]);
    DrawSpriteOnRoundWorld(GetImage(kFlashGroup, kFlashIndex), static_cast<float>(gStrikeX), kFlashY, kFlashAnchorX,
                           kFlashAnchorY, FALSE, kFlashScale, 0.0, 1);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    DrawSpriteOnRoundWorld(GetImage(kBoltGroup, gStrikeBolt), static_cast<float>(gStrikeX), kBoltY, kBoltAnchorX,
                           kBoltAnchorY, FALSE, kBoltScale, 0.0, 1);
  }
}

void DrawRain() {
  gRainFrame += 1;
  if (gRainFrame >= kRainFrames) gRainFrame = 0;
  const int image = GetImage(kRainGroup, gRainFrame / kTicksPerRainFrame);

  int x0 = (static_cast<int>(gCameraX - kRainLead) / kRainPitch) * kRainPitch;
  if (x0 > 0) x0 += kRainPitch;

  if (gRaining) {
    gRainAlpha += kRainAlphaStep;
  } else {
    if (gRainAlpha == 0) return;
    gRainAlpha -= kRainAlphaStep;
  }
  if (gRainAlpha < 0) gRainAlpha = 0;
  if (gRainAlpha > 255) gRainAlpha = 255;

  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, gRainAlpha);
  for (int k = 0; k < kRainColumns; ++k) {
    DrawSpriteOnRoundWorld(image, static_cast<float>(x0 + kRainPitch * k), static_cast<float>(gGroundY), kRainAnchorX,
                           kRainAnchorY, FALSE, kRainScale, 0.0, 1);
  }
  SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
}

void UpdateRainSound() {
  if (gRaining == 1) {
    if (gRainVolume < 100) gRainVolume += 1;
  } else if (gRainVolume > 0) {
    gRainVolume -= 1;
  }
  ControlSoundEffect(kRainSound, 0, gRainVolume * 0.01, 1);
}
