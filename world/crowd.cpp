// The crowd's sounds and rewards. The crowd lives at one place of the street,
// so everything it does is heard only while the player is within 3000 pixels
// of it, and only after the player has once come within 1700 pixels (the
// welcome clap); going more than 6000 pixels away re-arms that welcome.
#include "world/crowd.h"

#include <cstdlib>

#include "core/sound_effects.h"
#include "kit/kit.h"
#include "world/fireworks_crows.h"
#include "world/bonus_tallies.h"

int gCrowdAway = 1;
int gPendingCheer = -1000;
int gCheerBonus = 50;
int gTicksSinceCheer = 0;
int gClapCooldown = 0;
int gScreamCooldown = 0;
int gCheerCount = 0;
int gCrowdExcitement = 0;

int gBaseRelX = 0;
int gPropRelX = 0;
int gSpecialEventOn = 0;

int gExcitementLevel = 0;
int gExcitementCapLifted = 0;
int gExcitementVolume = 0;

int gRoundRobin[kRoundRobinCount] = {};

namespace {

constexpr int kHearingDistance = 3000;  // farther away the crowd is silent
constexpr int kWelcomeDistance = 1700;  // coming this near greets the player
constexpr int kLeaveDistance = 6000;    // going this far re-arms the greeting
constexpr int kCheerFloor = -1000;
constexpr int kTicksSinceCheerMax = 10000;
constexpr int kBlockedTicks = 120;      // after a small or medium clap or scream
constexpr int kBigBlockedTicks = 30;    // after a boss clap or the player going down
constexpr int kSmallCheerBonus = 50;
constexpr int kBossCheerBonus = 300;

void ResetCrowd() {
  gCrowdAway = 1;
  gPendingCheer = kCheerFloor;
  gCheerBonus = kSmallCheerBonus;
  gTicksSinceCheer = 0;
}

// Fireworks go up only where the landmark does not stand in front of them.
bool FireworksAllowed() {
  if (gBaseRelX > 0) return gPropRelX < -2600 || gPropRelX > 3000;
  if (gBaseRelX < 0) return gPropRelX > 2600 || gPropRelX < -3000;
  return false;
}

void FireCheer() {
  if (FireworksAllowed()) {
    if (gCheerBonus >= kBossCheerBonus) {
      LaunchFireworkSalvo(5);
      gCheerBonus += 150;
    } else if (gSpecialEventOn != 1) {
      LaunchFireworkSalvo(GetRand(2) + 1);
      gCheerBonus += 50;
    }
  }
  ControlBonusTallies(TALLY_AUDIENCE, gCheerBonus, 0);
  gCheerCount += 1;
  gPendingCheer = kCheerFloor;
  gCheerBonus = kSmallCheerBonus;
}

// The crowd's own reaction to a clap or a scream, heard at the crowd's pan.
void React(int command, int pan) {
  switch (command) {
    case CROWD_CLAP_SMALL:
      if (gClapCooldown < 0) return;
      ControlSoundEffect(kSoundClapSmall, pan, 1.0, 0);
      gClapCooldown = -kBlockedTicks;
      if (gTicksSinceCheer > 260 && GetRand(2) == 0) gTicksSinceCheer = 260;
      gTicksSinceCheer -= 180;
      gPendingCheer += 350;
      return;
    case CROWD_CLAP_MEDIUM:
      if (gClapCooldown < 0) return;
      ControlSoundEffect(kSoundClapMedium, pan, 1.0, 0);
      gClapCooldown = -kBlockedTicks;
      gTicksSinceCheer = (gTicksSinceCheer < 260 ? gTicksSinceCheer : 260) - 200;
      gPendingCheer += 450;
      return;
    case CROWD_CLAP_BIG:
      ControlSoundEffect(kSoundClapBig, pan, 1.0, 0);
      gClapCooldown = -kBigBlockedTicks;
      gTicksSinceCheer = (gTicksSinceCheer < 260 ? gTicksSinceCheer : 260) - 260;
      gPendingCheer += 1010;
      gCheerBonus = kBossCheerBonus;
      return;
    case CROWD_SCREAM_SMALL:
    case CROWD_SCREAM_MEDIUM:
      if (gScreamCooldown < 0) return;
      ControlSoundEffect(command == CROWD_SCREAM_SMALL ? kSoundScreamSmall : kSoundScreamMedium, pan, 1.0, 0);
      gScreamCooldown = -kBlockedTicks;
      return;
    case CROWD_SCREAM_BIG:
      ControlSoundEffect(kSoundScreamBig, pan, 1.0, 0);
      gScreamCooldown = -kBigBlockedTicks;
      return;
    default: return;
  }
}

// The applause thins out as the last cheer grows old, then the crowd only murmurs.
void KeepAmbientLoop(int pan) {
  const int s = gTicksSinceCheer;
  if (s < 200) ControlSoundEffect(kSoundApplause, pan, 1.0, 1);
  else if (s < 300) ControlSoundEffect(kSoundApplause, pan, 0.9, 1);
  else if (s < 500) ControlSoundEffect(kSoundApplause, pan, 0.76, 1);
  else ControlSoundEffect(kSoundCrowdMurmur, pan, 1.0, 1);
}

void Bookkeeping(int distance, int pan) {
  if (distance > kHearingDistance) gCrowdExcitement = 0;
  if (gTicksSinceCheer < kTicksSinceCheerMax) gTicksSinceCheer += 1;
  if (gClapCooldown < 0) gClapCooldown += 1;
  if (gScreamCooldown < 0) gScreamCooldown += 1;
  if (gPendingCheer > kCheerFloor) gPendingCheer -= 1;
  if (distance > kLeaveDistance) gCrowdAway = 1;
  if (distance <= kWelcomeDistance && gCrowdAway == 1) {
    gCrowdAway = 0;
    ControlSoundEffect(kSoundClapMedium, pan, 1.0, 0);
    gTicksSinceCheer = 0;
  }
}

}  // namespace

void PlayCrowdReaction(int command) {
  if (command == CROWD_RESET) {
    ResetCrowd();
    return;
  }
  if (command < CROWD_TICK || command > CROWD_SCREAM_BIG) return;
  const int rel = gBaseRelX;
  const int distance = std::abs(rel);
  const int pan = int(rel * 0.75);
  const bool silent = distance > kHearingDistance || gCrowdAway == 1;
  if (command != CROWD_TICK) {
    if (!silent) React(command, pan);
    return;
  }
  if (!silent) {
    KeepAmbientLoop(pan);
    if (gPendingCheer > 0) FireCheer();
  }
  Bookkeeping(distance, pan);
}

void ResetCheerCount() { gCheerCount = 0; }

void UpdateExcitementLoop(int amount) {
  if (amount >= 1) {
    gExcitementLevel += amount;
  } else if (amount == EXCITEMENT_START_TICK) {
    gExcitementLevel = 0;
    gExcitementCapLifted = 0;
  } else if (amount == EXCITEMENT_LIFT_CAP) {
    gExcitementCapLifted = 1;
  } else if (amount == EXCITEMENT_END_TICK) {
    if (gExcitementLevel > 0) gExcitementLevel = int(gExcitementLevel * 0.65 + 35);
    const int cap = gExcitementCapLifted == 1 ? 100 : 85;
    if (gExcitementLevel > cap) gExcitementLevel = cap;
    if (gExcitementVolume < gExcitementLevel) gExcitementVolume += 1;
    else if (gExcitementVolume > gExcitementLevel) gExcitementVolume -= 1;
    ControlSoundEffect(kSoundExcitementLoop, 0, gExcitementVolume * 0.01, 1);
  }
}

int AdvanceRoundRobin(int index) {
  if (index < 0 || index >= kRoundRobinCount) return 0;
  int& counter = gRoundRobin[index];
  counter += 1;
  if (index < 10) {
    if (counter > 1) counter = 0;
  } else if (counter > 2) {
    counter = 0;
  }
  return counter;
}
