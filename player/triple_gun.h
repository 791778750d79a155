// The break-open triple gun (held-item kind 1): one shot of three heavy
// bullets side by side, then the gun is broken open, the spent shell flies
// out and it is closed again before the next shot.
#pragma once

#include "player/player_object.h"

// One tick of the triple gun's phase script inside the use-item state.
// Phases: 0 aim, 1 fire, -2 open and reload, -1 close, -3 lower and end; any
// other phase (or another kind) runs nothing.
void RunTripleGunScript(PlayerObject& player, int kind);
