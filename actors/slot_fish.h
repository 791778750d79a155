// The slot-machine fish (behaviour pattern 39): reels started and stopped by
// hits, compared when all three stand, and coins paid out for a match.
#pragma once

#include "actors/actor_record.h"

// One tick of the fish's behaviour; its slot state lives in auxTimer.
void UpdateSlotFish(ActorRecord& actor);
