// The laser (held-item kind 4): raised, charged for about 20 ticks, then a
// beam while Button 6 stays held, with a strong recoil; its energy drains as
// it fires and is recharged when spent. A right answer meanwhile adds the
// back-hand blast: the free hand rises and throws four dolls in a fan.
#pragma once

#include "player/player_object.h"

// The volume (0.8..1.0) of the beam's looping sound; kept from tick to tick.
extern double gBeamVolume;

// One tick of the laser's phase script inside the use-item state. Phases:
// 0 raise, 1 level, 2 charge, 3 beam, -2 recharge, -1 ready; any other phase
// runs only the blast. Another kind runs nothing.
void RunLaserScript(PlayerObject& player, int kind);
