// Actor drawing: an enemy as its animated body with the parts behind and in
// front of it (jaws, arms, plates, eyes that follow the player and close as
// its hit points fall, the slot reels), its damage decals over the body; a
// pickup as its body alone.
#pragma once

#include "actors/actor_record.h"

// Draws the actor on the round world (drawn ticks only; the part animations
// run on every call). Returns 0 for an inactive actor, 2 for a pickup (kinds
// 200..299), 1 for every other kind.
int DrawActor(ActorRecord& actor);
// Draws and animates part 1..25 of the actor at its screen point; other ids
// draw nothing.
void DrawFishPart(ActorRecord& actor, int partId);
