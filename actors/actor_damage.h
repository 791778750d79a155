// Three small routines of the actor table: the one way an actor's hit points
// change, the coins a defeated enemy drops, and its diamond on the HUD's
// mini map.
#pragma once

#include "actors/actor_record.h"

extern int gCarriedCoins;  // coins carried in the stage, raised by coin pickups
extern int gActorHitTally;  // hits that lowered an actor's hit points in this run (the runner reports it)

// The coins carried back to 0, when a stage or the tutorial begins or is left.
void ResetCarriedCoins();

// delta < 0 hurts, > 0 heals (up to maxHp). A hit the actor survives raises
// the hype meter and, when heavy, the crowd; a lethal one leaves hp at 0.
// Either way hitFlag is set for the actor's update to see.
void DamageActor(ActorRecord& actor, double delta);

// The coin kind drop table `table` gives for a roll of 0..23 (tables 1 and 2
// roll; the others do not), 0 for none.
int CoinKindForDrop(int table, int roll);
// Throws the defeated enemy's coin, rising from its upper body.
void DropCoins(ActorRecord& actor);

// Whether the actor's marker shows (it is live, and a hidden one only while
// the player focuses on a live actor), and where its centre lies on screen.
bool ActorMapMarkerShown(const ActorRecord& actor);
void ActorMapMarkerPoint(const ActorRecord& actor, int* x, int* y);
// Draws the marker on drawn ticks. Returns 0.
int DrawActorMapMarker(ActorRecord& actor);
