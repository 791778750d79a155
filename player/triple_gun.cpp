// The triple gun's phase script. The gun fires once the arm is in place and
// the aim phase has lasted twelve ticks; after every shot the aim phase opens
// the gun again as soon as the arm is back in place, so the gun reloads
// between all shots. Button 6 is read only when the gun has been closed: a
// release during the aim does not stop the next shot.
#include "player/triple_gun.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "actors/object_pool.h"
#include "core/sound_effects.h"
#include "kit/kit.h"
#include "player/player_motion.h"
#include "player/use_item_state.h"
#include "world/thrown_props.h"

namespace {

constexpr int kReloadSound = 27;
constexpr int kShellFrame = 6;
constexpr double kBulletSpacing = 20.0;

// Per reload variant: the front arm's offset while open and while closing,
// and the ticks the opening lasts at least.
struct ReloadVariant {
  double open;
  double close;
  int length;
};
constexpr ReloadVariant kVariants[] = {{-0.45, -0.3, 7}, {-0.65, -0.6, 5}, {-0.9, -0.7, 9}};

const ReloadVariant& Variant(const PlayerObject& player) {
  const int v = player.actionVarA;
  return kVariants[v >= 0 && v <= 2 ? v : 0];
}

bool BackArmFree(const PlayerObject& player) { return player.armWavePhase == 0 && player.leapMode != 2; }

// While open and closing the back hand comes up to the gun.
void BackArmToGun(PlayerObject& player, double fore) {
  if (!BackArmFree(player)) return;
  const bool on = player.backArmOn == 1;
  const double target = on ? 1.2 * player.aimAngle - player.facing * player.bodyLean - 0.26 : 0.0;
  ApproachValue(&player.backUpperArmAngle, on ? 0.08 : 0.15, target, 0.05);
  ApproachValue(&player.backForearmAngle, 0.1, fore, 0.02);
}

// The break-open animation shows frames 0, 0, 1, 1, ... 5, 5, then 0.
void ShowOpeningFrame(const PlayerObject& player) {
  gHeldItemFrame = player.actionVarB >= 0 && player.actionVarB <= 11 ? player.actionVarB / 2 : 0;
}

void StartReload(PlayerObject& player) {
  EnterItemPhase(player, -2);
  player.actionVarA = GetRand(2);
}

void Shoot(PlayerObject& player) {
  const double a = FacingAim(player);
  const double f = player.facing;
  gAmmoLeft -= 1;
  // Three heavy bullets side by side across the line of fire.
  for (const double across : {-kBulletSpacing * f, 0.0, kBulletSpacing * f}) {
    const double x = player.reachPointX - across * std::sin(a);
    const double y = player.reachPointY + across * std::cos(a);
    ProcessActors(ACTORS_SPAWN_OBJECT, OBJECT_BULLET, x, y, 0, 1, 100 * f * std::cos(a), 100 * f * std::sin(a), -2);
  }
  FlashMuzzle(player, 12, 1.25);
  SmokeMuzzle(player, 1.5);
  RecoilAlong(player, 5.0, a);
  BlinkOnFirstShot(player);
  player.actionPhase = 0;  // the timer runs on: the next aim phase starts at t = 2
}

void AimPhase(PlayerObject& player, double r) {
  gHeldItemFrame = 0;
  const int on = EaseFrontArm(player, r + 0.2, -1.3, 0.2, 0.01);
  EaseBackArm(player, r - 0.6, 0.2, 0.01, 0.33 * player.aimAngle - 0.7, 0.2, 0.01);
  if (on == 0) return;
  const int t = player.actionTimer;
  const bool empty = gAmmoLeft < gMagazineSize;
  if (t > 12) {
    if (empty) StartReload(player);
    else EnterItemPhase(player, 1);
  } else if (t > 4 && empty) {
    StartReload(player);
  }
}

void FirePhase(PlayerObject& player, double r) {
  gHeldItemFrame = 0;
  EaseFrontArm(player, r + 0.5, -1.8, 0.4, 0.025);
  if (BackArmFree(player)) {
    if (player.backArmOn == 1) ApproachValue(&player.backUpperArmAngle, 0.4, r - 0.2, 0.01);
    else ApproachValue(&player.backUpperArmAngle, 0.2, 0.0, 0.01);
    ApproachValue(&player.backForearmAngle, 0.4, 0.33 * player.aimAngle - 1.05, 0.01);
  }
  if (player.actionTimer == 1) Shoot(player);
}

void OpenPhase(PlayerObject& player, double r) {
  const int t = player.actionTimer;
  if (t <= 1) player.actionVarB = 0;
  ShowOpeningFrame(player);
  if (t > 1) player.actionVarB += 1;
  const ReloadVariant& v = Variant(player);
  const int on = EaseFrontArm(player, r + v.open, 0.5 * v.open - 0.3, 0.2, 0.075);
  BackArmToGun(player, -1.7);
  if (t == 5) {
    ControlSoundEffect(kReloadSound, 0, 1.0, 0);
    gAmmoLeft = gMagazineSize;
    ControlThrownProps(PROP_CARTRIDGE, player.facing, HeldItemImage(player, kShellFrame), player.handX, player.handY);
  }
  if (on == 1 && t > v.length) EnterItemPhase(player, -1);
}

void ClosePhase(PlayerObject& player, double r) {
  ShowOpeningFrame(player);
  player.actionVarB += 1;
  const int on = EaseFrontArm(player, r + Variant(player).close, -1.2, 0.1, 0.05);
  BackArmToGun(player, -1.6);
  if (on == 1 || player.actionTimer > 11) EnterItemPhase(player, player.inButton6 == 0 ? -3 : 0);
}

void LowerPhase(PlayerObject& player, double r) {
  gHeldItemFrame = 0;
  const int on = EaseFrontArm(player, r, -0.3, 0.15, 0.01);
  EaseBackArm(player, r - 0.4, 0.25, 0.01, -0.4, 0.2, 0.01);
  if (on == 1 || player.actionTimer > 10) EndUseItem(player);
}

}  // namespace

void RunTripleGunScript(PlayerObject& player, int kind) {
  if (kind != HELD_TRIPLE_GUN) return;
  const double r = RelativeAim(player);
  switch (player.actionPhase) {
    case 0: AimPhase(player, r); break;
    case 1: FirePhase(player, r); break;
    case -2: OpenPhase(player, r); break;
    case -1: ClosePhase(player, r); break;
    case -3: LowerPhase(player, r); break;
    default: break;
  }
}
