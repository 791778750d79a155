// The biters: the small biters with their approach, alignment, bite and
// back-off, the big biter boss that also shoots, the darting biters, the
// dashing biter boss and the ground runners.
#pragma once

#include "actors/actor_record.h"

// One tick of patterns 21, 23, 30, 33, 34, 42 and 52 (the caller steps the
// counters afterwards).
void UpdateBiterPattern(ActorRecord& actor, int pattern);
