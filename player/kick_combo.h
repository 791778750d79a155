// The quick kick of Button 7: a sub-state that runs beside standing and
// walking (state 0) or using the held item (state 11). It poses the legs,
// leans the body, leaves the kick's attack box and chains into the follow-up
// moves that the input during the wind-up and a landed hit open.
#pragma once

#include "player/player_object.h"

// Sub-state phases (the subState field).
enum KickComboPhase : int {
  KICK_IDLE = 0,
  KICK_START = 1,
  KICK_WIND_UP = 2,
  KICK_STRAIGHT = 3,
  KICK_STRAIGHT_RECOVER = 4,
  KICK_LOW = 5,  // the sliding low kick (Down during the wind-up); it turns the tutorial's pages
  KICK_LOW_GET_UP = 6,
  KICK_RISING = 7,
  KICK_RISING_LAND = 8,
};

// Follow-ups chosen during the wind-up (the kickFollowUp field).
enum KickFollowUp : int {
  FOLLOW_STRAIGHT = 0,
  FOLLOW_LOW = 1,
  FOLLOW_RISING = 2,
  FOLLOW_SHOCK_BACK = 3,
  FOLLOW_SHOCK_FORWARD = 4,
  FOLLOW_DASH_KICK = 5,
  FOLLOW_DIVE_KICK = 6,
};

// One tick of the sub-state; the player update runs it right after the
// handler of the main state, every tick.
void UpdatePlayerKickCombo(PlayerObject& player);

// An attack box of the player's moves (object kind 203) of subKind at (x, y)
// flying at (vx, vy); it takes its direction from the sign of vx. The slot, or -1.
int SpawnPlayerAttackBox(double x, double y, int subKind, int variant, double vx, double vy);
