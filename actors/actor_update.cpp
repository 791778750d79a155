// Actor update and death: the per-tick life of an enemy or pickup, its score
// and drops when it dies, and the book of defeats per actor kind.
#include "actors/actor_update.h"

int gActorBook[kActorBookLen] = {0};
