// The burst guns (held-item kinds 0, 2 and 5): aim, a burst of three or four
// bullets, aim again, reload when the magazine is empty. A right answer loads
// the doll gun with five doll shots, and makes the charged toss gun throw a
// food pickup over the figure's head.
#pragma once

#include "player/player_object.h"

// One tick of the burst gun's phase script inside the use-item state.
// Phases: even aim, odd fire, -1 cock (doll loading), -2 reload (doll
// wind-up), -3 lower and end, -5 and -4 the food toss. Another phase, or one
// that is not the kind's, runs nothing.
void RunBurstGunScript(PlayerObject& player, int kind);
