// The pack of the special event (its two leaders, the hoppers and the
// fallers) and the gunner boss.
#pragma once

#include "actors/actor_record.h"

// One tick of patterns 40, 44, 47, 48, 49, 50 and 51 (the caller steps the
// counters afterwards).
void UpdatePackPattern(ActorRecord& actor, int pattern);
