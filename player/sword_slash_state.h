// The charged sword slash (action state 111): a right answer with a charged
// sword. The figure draws the blade back, lunges and sweeps it round in a
// great arc that leaves a chain of orbiting hit boxes; in the air, with a
// forward double-tap held at the start, the slash is longer, ends with a
// large blast box and turns into a somersault. The figure cannot be hurt.
#pragma once

#include "player/player_object.h"

// The lean kept by the slash and the angle the whole slash pattern is turned
// by; set on the slash's first tick.
extern double gSwordLean;
extern double gSwordAim;

// One tick of state 111. Phases: 0 wind-up, 1 the slash.
void UpdatePlayerSwordSpecialState(PlayerObject& player);
