// The melee swing of a special gun (action state 112): the gun is wound back
// while Button 6 is held, swung through two orbiting hit boxes on release,
// and one more press during the recovery gives a second, stronger swing.
#pragma once

#include "player/player_object.h"

// One tick of state 112. Phases: 0 charging, 1 swinging, -1 recovering,
// 2 the second swing's wind-up.
void UpdatePlayerChargedAttackState(PlayerObject& player);
