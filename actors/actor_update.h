// Actor update and death: the per-tick life of an enemy or pickup, its score
// and drops when it dies, and the book of defeats per actor kind.
#pragma once

#include "actors/actor_record.h"

constexpr int kActorBookLen = 1010;
extern int gActorBook[kActorBookLen];  // defeats per actor kind (saved)

constexpr int kBossHpSlots = 15;
extern int gBossHpSlots[kBossHpSlots];  // hp of the actor that owns each gauge slot, written every tick
extern int gBossDistance;               // distance in x from the last updated boss to the player

// Shared with the event director and the AI patterns.
extern int gWandererState;     // 1 once the big wanderer fell
extern int gSpecialChainStep;  // how far the chain of the special event has come (1, 2, 3)
extern int gSpecialOnStage;    // 1 while the special event's chain is on the stage

// One tick of the actor: motion, talk, its pattern and landing while alive;
// the death once it was killed; the fall, bounce, collection or sinking of a
// pickup.
void UpdateActor(ActorRecord& actor);
