// The rolls of the player: the somersault (state 200), a full turn forward,
// or backward out of the prone move, that strikes once in the air and can
// chain into a second roll, the lying state, the crouch, a turn-around or
// the landing shock; and the ground flip (state 2), a backward roll along the
// ground that can turn about low or high, or drop into lying down.
#pragma once

#include "player/player_object.h"

void UpdatePlayerSomersaultState(PlayerObject& player);
void UpdatePlayerGroundFlipState(PlayerObject& player);
