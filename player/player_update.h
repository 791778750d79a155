// The player's whole per-tick step: body motion, the input mirror, the camera
// and zoom, the exit gate, the throw window a right quiz answer opens, the
// held item's charge, the action triggers, the speed limits and gravity, the
// knock-down count, the dispatch to the handler of the current action state,
// the pose, the ground contact and the camera's lead.
#pragma once

#include "player/player_object.h"

// Action states of the player (the `state` field).
enum PlayerState : int {
  PLAYER_FREE = 0,           // standing, walking, flying
  PLAYER_CROUCH = 1,
  PLAYER_GROUND_FLIP = 2,
  PLAYER_SLIDE = 3,
  PLAYER_AIR_DASH_FORWARD = 4,
  PLAYER_AIR_DASH_BACK = 5,
  PLAYER_BURST = 6,
  PLAYER_DIVE_KICK = 7,
  PLAYER_SPECIAL_MOVE = 10,
  PLAYER_USE_ITEM = 11,
  PLAYER_KICK = 12,
  PLAYER_DASH_KICK = 13,
  PLAYER_FLASH_SHOT = 15,
  PLAYER_POWER_SPECIAL = 20,       // the power special's entry tick; its pose phases follow
  PLAYER_POWER_WIND_UP = 21,
  PLAYER_POWER_BEND_BACK = 22,
  PLAYER_POWER_BLAST_OFF = 23,     // driven backwards, flinging the fan of projectiles
  PLAYER_POWER_ROLL_BACK = 24,
  PLAYER_POWER_THROW = 25,
  PLAYER_POWER_SPECIAL_LAST = 29,  // 26..29 are never entered; the move's handler ends them
  PLAYER_KNOCKED_OUT = 30,
  PLAYER_KNOCKED_OUT_LAST = 36,    // 31..36 are never entered; they run as the knock-out
  PLAYER_RECOVER_SPIN = 37,        // the flinch after a hit broke a move, upright
  PLAYER_RECOVER_TUMBLE = 38,      // the same, entered while spinning backwards
  PLAYER_RECOVER_LAST = 39,        // never entered; runs as the recovery
  PLAYER_LANDING_SHOCK = 100,
  PLAYER_SWORD_SPECIAL = 111,
  PLAYER_CHARGED_ATTACK = 112,
  PLAYER_SOMERSAULT = 200,
  PLAYER_PRONE_MOVE = 300,
  PLAYER_LYING = 301,
};

// The throw window a right answer opens.
enum ThrowStance : int {
  STANCE_NONE = 0,
  STANCE_OPEN = 1,
  STANCE_CHARGED = 2,  // open while the held item is charged
  STANCE_POWER = 3,    // the power special was chosen
};

extern int gThrowStance;       // ThrowStance
extern int gThrowStanceTimer;  // ticks left of the throw window
// The throw window closed, when a stage ends or is paused.
void ClearThrowStance();
extern int gGroundOffset;      // the player's x within one turn of the world, 0..gWorldWidth-1
extern int gPlayerHpShown;     // max(hp, 0), for the HUD
extern int gAirSpecialTimer;   // -3..1; 1 when the air special is ready
extern int gLowMoveCounter;    // item-focus counter of the low states, kept only in them
extern int gCoinBankCooldown;  // set by the coin bank when it banks; counted down here
extern int gCrouchAtBank;      // the crouch sets it; cleared at the start of every tick
extern int gPlayerGroundFrames; // ticks in a row on the ground sliding, prone or lying
extern int& gItemRecallCharge;  // the held item's recall charge: gRecallLevel by another name
extern double gCameraWobble;   // > 0 runs a zoom wobble out, < 0 runs it back in

// The wrap of a world x into 0..width-1 (floored, so -0.5 lies just left of
// the world's end). 0 for a width of 0 or less and for an x that is not finite.
int WrapGroundOffset(double posX, int width);
// The kind of the worn held item (itemParam row 0 of gSelHeldItem).
int HeldItemKindOf(const PlayerObject& player);
// One tick of the player; the actor manager's update runs it first.
void UpdatePlayer(PlayerObject& player);
