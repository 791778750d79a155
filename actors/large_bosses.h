// The behaviour of the four large bosses: the dashing boss (pattern 28), the
// jumping boss (31), the giant floater (32) and the final boss (35).
#pragma once

#include "actors/actor_record.h"

// One tick of a large boss's behaviour; false when the pattern is not one of theirs.
bool UpdateLargeBoss(ActorRecord& actor, int pattern);
