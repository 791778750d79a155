// Weather: a stage alternates dry spells with thunderstorms. A clock of stage
// seconds decides when the rain starts, when lightning strikes near the
// player and when the storm ends; the rain overlay and the rain sound fade in
// and out on their own after the rain flag changes.
#pragma once

extern int gRaining;         // 1 while it rains: the rain overlay and sound follow it
extern int gRainSky;         // 1 while it rains: the dark sky and dim clouds follow it
extern int gWeatherSeconds;  // the clock: stage seconds into the current cycle
extern int gDryEnd;          // the storm starts after this second
extern int gNextStrike;      // the next lightning strike comes after this second
extern int gCycleEnd;        // a new cycle starts after this second
extern int gStrikeTimer;     // 0 none, else tick 1..90 of the strike
extern int gStrikeX;         // world x of the strike
extern int gStrikeBolt;      // bolt picture 0..2
extern int gRainFrame;       // 0..11, three pictures of four ticks
extern int gRainAlpha;       // 0..255
extern int gRainVolume;      // 0..100

// -1 resets the clock; 0 advances it by one tick.
void UpdateWeather(int command);
enum WeatherCommand : int { WEATHER_RESET = -1, WEATHER_TICK = 0 };
// Both rain flags down at once: the sky clears, the overlay and the sound fade out on their own.
void ClearRain();
// One tick of the clock, given the stage's tick count and whether a special
// event (which stops the weather and clears the sky) runs.
void AdvanceWeather(int stageFrames, int specialEventOn);
// 1 starts a strike near the player, -1 cancels it, 0 advances and draws it.
void UpdateLightning(int command);
enum LightningCommand : int { LIGHTNING_CANCEL = -1, LIGHTNING_PASS = 0, LIGHTNING_STRIKE = 1 };
// Advances and draws the rain overlay.
void DrawRain();
// Keeps the rain loop alive at a volume that follows the rain.
void UpdateRainSound();
