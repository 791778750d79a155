// The low postures of the player: the crouch (state 1), the slide on the
// belly (3), the prone move on the back (300) and lying down (301). The
// crouch, the slide and the prone move share the item focus: a Button-7
// double tap sets the held item down and, while Button 7 stays held, runs the
// counter the lying item answers by turning into the next worn item.
#pragma once

#include "player/player_object.h"

void UpdatePlayerCrouchState(PlayerObject& player);
void UpdatePlayerSlideState(PlayerObject& player);
void UpdatePlayerProneMoveState(PlayerObject& player);
void UpdatePlayerLieDownState(PlayerObject& player);
