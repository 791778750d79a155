// The player record and the player globals, with their start values.
#include "player/player_object.h"

// Gives the one player and its shared globals static storage, so pointers into the record hold for
// the whole run. The globals start at zero, and two small routines zero the exit charge or a
// player's action counters again.
PlayerObject gPlayer;

int gPlayerX = 0, gPlayerY = 0;
double gPlayerHeadX = 0, gPlayerHeadY = 0;
int gPlayerDownCount = 0;
int gPlayerFaceFrame = 0;
int gHeldItemFrame = 0;
double gThrownItemAngle = 0;
int gLimbRegrowTimer[kLimbTimerCount] = {};
int gHealReserve = 0;
int gPowerGauge = 0;
int gPowerGaugeTotal = 0;
int gPowerMode = 0;
int gMagazineSize = 0;
int gAmmoLeft = 0;
int gFocusLevel = 0;
int gRecallLevel = 0;
int gButton7HeldFrames = 0;
int gExitCharge = 0;

void ClearExitCharge() { gExitCharge = 0; }

void ClearPlayerActionCounters(PlayerObject& player) {
  player.actionTimer = 0;
  player.actionPhase = 0;
  player.actionVarA = 0;
  player.actionVarB = 0;
  player.actionVarC = 0;
  player.actionVarD = 0;
}
