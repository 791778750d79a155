// The event director: one tick of the stage event that the round director
// runs now, between a prologue and an epilogue shared by every event (random
// visitors, the recurring special, warnings, the stage clock, the stage music
// and the boss backdrop), and the building blocks the events are made of.
#pragma once

#include "actors/round_director.h"

// One tick of the current event; called first in every stage world pass.
void UpdateEventDirector(RoundDirector& director);

// The step of one event (the intermission, the ordinary events, the special).
void RunIntermission(RoundDirector& director);
void RunOrdinaryEvent(RoundDirector& director);
// The boss fights 100-104 and the final fight 105.
void RunBossEvent(RoundDirector& director);

// Building blocks of the events. Tick numbers are values of eventFrame.

// At tick 1: the time-bonus count restarts against par seconds.
void RunTimedOpening(RoundDirector& director, int par);
// Full and held until tick delay, then the value between min and max.
void RunStageGauge(const RoundDirector& director, int delay, int value, int min, int max);
// A group of enemies of one kind at x = player x + offset and the heights
// given, moving with vx; members that find no slot are lost.
void SpawnFormation(int kind, double offset, const int* heights, int count, int vx);
// The formation at this tick only while fewer than limit enemies are drawn;
// otherwise the tick comes round again. True when it was spawned.
bool SpawnHeldFormation(RoundDirector& director, int limit, int kind, double offset, const int* heights, int count,
                        int vx);
// Random small enemies of the three rolls (10, 15, 16 outcomes + 1).
int SpawnRandomRoll(RoundDirector& director, int roll);
// Kind 7 or kind 3, even odds.
int SpawnCoinToss();
// Spawns the key actor from tick firstTick on until it is out; true on the
// first tick after its defeat was counted.
bool KeyActorDefeated(RoundDirector& director, int kind, int firstTick);
// The common end of an event: wave reset, time bonus, praise, back to an intermission.
void EndEvent(RoundDirector& director);
