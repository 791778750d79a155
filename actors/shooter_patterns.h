// The ordinary swimmers: the shooters that keep their distance and fire, the
// darter, the drifter, the dropper, the big wanderer and the stroller.
#pragma once

#include "actors/actor_record.h"

// One tick of patterns 20, 22, 24, 27, 29, 38, 43 and 46 (the caller steps
// the counters afterwards).
void UpdateShooterPattern(ActorRecord& actor, int pattern);
