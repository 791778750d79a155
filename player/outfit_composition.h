// The worn outfit composed onto the figure: the torso, arm and leg pieces with
// the worn clothes and shoes painted over them, the two pieces that fly off
// when a forearm or shin is lost, and the player's name plate.
#pragma once

#include "player/player_object.h"

// Remakes the seven composed pieces from the selected parts and the worn
// clothes (item table 8), and the lost forearm and shin. The work images are
// left blank at each composite's size; the stage reset fills them.
void RebuildPlayerPartImages(PlayerObject& player);
// Remakes the name label from lines 1 and 2 of the name text table.
void BuildPlayerNamePlate(PlayerObject& player);
