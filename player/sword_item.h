// The sword (held-item kind 3): held out along the aim with a sensor at its
// tip; whatever pushes the sensor makes the figure swing, a high swing and a
// low one in turn, each leaving a large hit box.
#pragma once

#include "player/player_object.h"

// How far a deep squat shifts the sword's hold pose (0..0.14); kept from tick
// to tick, 0 at program start.
extern double gSwordSway;

// One tick of the sword's phase script inside the use-item state. Phases:
// 0 raise, 1 high wind-up, 2 low wind-up, 3 swing, 4 and above hold (phase 0
// holds at once while the sword is fully charged). Another kind runs nothing.
void RunSwordScript(PlayerObject& player, int kind);
