// Hit points, the heal reserve and regeneration, hits at body points with
// their damage marks and losses, limb regrowth, and the break of a move by a hit.
#include "player/player_health.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/scene_state.h"
#include "core/image_effects.h"
#include "core/image_table.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_update.h"
#include "player/player_voice.h"
#include "world/burst_pool.h"
#include "world/crowd.h"
#include "world/effect_pools.h"
#include "world/thrown_props.h"

namespace {

constexpr double kPi = std::numbers::pi;

constexpr int kRegenHealTick = 150;      // the cycle's heal
constexpr int kRegenLimbTick = 200;      // the cycle's limb boost, the cycle's last tick
constexpr int kRegenLyingStart = 120;    // lying skips the start of the cycle
constexpr int kRegenHealMax = 5;         // hit points per cycle
constexpr int kRegrowPerReservePoint = 90;
constexpr int kRegrowBoostMax = 5;       // reserve points per limb per cycle
constexpr int kRegrowTimerStart = 30;
constexpr int kBloodDropPeriod = 120;
constexpr double kHipBelowCentre = 140;  // where a lost leg bleeds
constexpr int kDecalCooldown = 5;
constexpr int kDamageMarkGroup = 55;
constexpr int kCutMarkFrame = 5;

// A double turned into an int the way a cast truncates, kept inside the int
// range so that absurd damage cannot overflow.
int TruncToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

// A hit point total plus a change, kept inside the int range.
int AddClamped(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, -2147483647LL - 1, 2147483647LL));
}

int PartSlot(int selection) { return std::clamp(selection, 0, kPartsPerCategory - 1); }

// The four limbs in the order of the regrow timers.
enum Limb : int { LIMB_FRONT_ARM = 0, LIMB_BACK_ARM = 1, LIMB_FRONT_LEG = 2, LIMB_BACK_LEG = 3, kLimbCount = 4 };

int& LimbOn(PlayerObject& p, int limb) {
  switch (limb) {
    case LIMB_FRONT_ARM: return p.frontArmOn;
    case LIMB_BACK_ARM: return p.backArmOn;
    case LIMB_FRONT_LEG: return p.frontLegOn;
    default: return p.backLegOn;
  }
}

int& LimbHistory(PlayerObject& p, int limb) {
  switch (limb) {
    case LIMB_FRONT_ARM: return p.frontArmRegrow;
    case LIMB_BACK_ARM: return p.backArmRegrow;
    case LIMB_FRONT_LEG: return p.frontLegRegrow;
    default: return p.backLegRegrow;
  }
}

bool AnyLimbOff(const PlayerObject& p) {
  return p.frontArmOn == 0 || p.backArmOn == 0 || p.frontLegOn == 0 || p.backLegOn == 0;
}

void PainVoice(PlayerObject& p) {
  if (p.hp > 0) PlayPlayerVoice(p, VOICE_PAIN, 0, -1);
}

// The body part a hit lands on.
enum HitPart : int { HIT_HEAD, HIT_TORSO, HIT_FRONT_ARM, HIT_BACK_ARM, HIT_FRONT_LEG, HIT_BACK_LEG };

HitPart PickHitPart(double along, int roll) {
  if (along < -35) return HIT_HEAD;
  if (along < 0) return roll > 7 ? HIT_HEAD : HIT_TORSO;
  if (roll > 7) return HIT_TORSO;
  if (along <= 50) return roll <= 3 ? HIT_FRONT_ARM : HIT_BACK_ARM;
  return roll <= 3 ? HIT_FRONT_LEG : HIT_BACK_LEG;
}

// A damage mark of frame n stamped into work at (x, y) of the part's picture,
// kept inside the outline of the clean picture mask.
void StampMark(const PlayerObject& p, int work, int mask, int frame, double x, double y) {
  if (work <= 0) return;  // no work image: nothing to mark
  SetDrawScreen(work);
  DrawRotaGraph2(TruncToInt(x), TruncToInt(y), p.decalSize, p.decalSize, 1.0, 0.0, GetImage(kDamageMarkGroup, frame),
                 TRUE, FALSE);
  if (gAbort == 0) ApplyAlphaMask(work, mask);
}

// A mark at a random point of the part: the point's rows span (rows) percent
// of the picture's height starting at (rowFrom) percent.
void StampRandomMark(const PlayerObject& p, int work, int mask, int sizeImage, int frame, int rows, int rowFrom) {
  int w = 0, h = 0;
  GetGraphSize(sizeImage, &w, &h);
  const double x = GetRand(120) * w * 0.01;
  const double y = (GetRand(rows) + rowFrom) * h * 0.01;
  StampMark(p, work, mask, frame, x, y);
}

// The mark on an upper arm or thigh: the cut end at the bottom edge when the
// limb below came off, else (with chance 2/3) a mark at a random point.
void MarkLimbRoot(const PlayerObject& p, int piece, int sizeImage, bool cut) {
  const ComposedPart& part = p.composedParts[piece];
  if (cut) {
    int w = 0, h = 0;
    GetGraphSize(sizeImage, &w, &h);
    StampMark(p, part.workImage, part.image, kCutMarkFrame, w / 2, h);
    return;
  }
  if (GetRand(2) <= 1) StampRandomMark(p, part.workImage, part.image, sizeImage, 0, 70, 0);
}

void HitHead(PlayerObject& p) {
  int s = GetRand(4);
  if (s <= 1) p.hatHits += 1;
  if (p.hatHits <= 3) s = 3;
  if (s == 0 && p.hatOn == 1) {
    ControlThrownProps(PROP_HAT, p.facing, p.hatImage[PartSlot(gSelHat)], gPlayerHeadX - 10 * p.facing,
                       gPlayerHeadY - 35, p.velX, p.velX, 0, kKeepKindMotion, p.previewScale * p.baseScale);
    p.hatOn = 0;
    p.hatHits = 0;
  } else if (s == 1 && p.glassesOn == 1) {
    ControlThrownProps(PROP_HAT, p.facing, p.glassesImage[PartSlot(gSelGlasses)], gPlayerHeadX - 10 * p.facing,
                       gPlayerHeadY - 25, p.velX, p.velX, 0, kKeepKindMotion, p.previewScale * p.baseScale);
    p.glassesOn = 0;
    p.hatHits = 0;
  }
  // The more often the head was hit, the likelier it shows a mark.
  const int chance = p.hatHits <= 1 ? 3 : p.hatHits == 2 ? 2 : 1;
  if (GetRand(chance) == 1) {
    const int head = PartSlot(gSelHead);
    StampRandomMark(p, p.headWork[head], p.headImage[head], p.headImage[head], GetRand(4), 90, 0);
  }
  PainVoice(p);
}

void HitTorso(PlayerObject& p) {
  if (GetRand(2) <= 1) {
    const ComposedPart& torso = p.composedParts[PIECE_TORSO];
    const int frame = GetRand(4);
    StampRandomMark(p, torso.workImage, torso.image, p.torsoImage[PartSlot(gSelTorso)], frame, 100, -20);
  }
  PainVoice(p);
}

void HitArm(PlayerObject& p, bool front) {
  int& on = front ? p.frontArmOn : p.backArmOn;
  int& history = front ? p.frontArmRegrow : p.backArmRegrow;
  const bool inHand = front && p.heldItemInHand == 1;
  bool shielded = false;
  if (inHand) {
    // A sword parries three hits in five, a power item one in two.
    const int kind = p.itemParam[0][PartSlot(gSelHeldItem)];
    if (kind == HELD_SWORD && GetRand(4) <= 2) shielded = true;
    if (gPowerMode > 0 && GetRand(1) == 1) shielded = true;
  }
  bool cut = false;
  if (on == 1 && GetRand(2) == 1 && !shielded) {
    if (p.hp > 0) PlayPlayerVoice(p, VOICE_HARD_PAIN, 0, -1);
    ControlThrownProps(PROP_LIMB, p.facing, history != 0 ? p.regrowArmImage : p.lostForearmImage, p.posX, p.posY,
                       p.velX, p.velX, 0, kKeepKindMotion, p.baseScale);
    ControlSmokeEffects(SMOKE_SPARK_DUST, p.handX - 30, p.handY, 1.5);
    on = 0;
    history = 2;
    cut = true;
  } else if (inHand && !shielded) {
    PlayPlayerVoice(p, VOICE_PAIN, 0, -1);
    p.heldItemInHand = 0;
    ControlThrownProps(PROP_HELD_ITEM, p.facing, p.heldItemImage[PartSlot(gSelHeldItem)][9], (p.handX + p.posX) / 2,
                       (p.handY + p.posY) / 2, 0, 0, 0, kKeepKindMotion, 1.0);
  } else {
    PainVoice(p);
  }
  MarkLimbRoot(p, front ? PIECE_FRONT_UPPER_ARM : PIECE_BACK_UPPER_ARM, p.upperArmImage[PartSlot(gSelArm)], cut);
}

void HitLeg(PlayerObject& p, bool front, double along) {
  int& on = front ? p.frontLegOn : p.backLegOn;
  int& history = front ? p.frontLegRegrow : p.backLegRegrow;
  bool cut = false;
  if (along > 65 && on == 1 && GetRand(2) == 1) {
    if (p.hp > 0) PlayPlayerVoice(p, VOICE_HARD_PAIN, 0, -1);
    // The shin flies from the hip, turned with the body; a back leg lost before starts nearer the centre.
    const double hipX = (!front && history != 0 ? -10 : -30) * p.facing * p.baseScale;
    const double hipY = 250 * p.baseScale;
    const double x = p.posX + std::cos(p.bodyLean) * hipX - std::sin(p.bodyLean) * hipY;
    const double y = p.posY + std::sin(p.bodyLean) * hipX + std::cos(p.bodyLean) * hipY;
    ControlThrownProps(PROP_LIMB, p.facing, history != 0 ? p.regrowLegImage : p.lostShinImage, x, y, p.velX, p.velX,
                       0, kKeepKindMotion, p.baseScale);
    ControlSmokeEffects(SMOKE_SPARK_DUST, p.handX - 30, p.handY, 1.5);
    on = 0;
    history = 2;
    cut = true;
  } else {
    PainVoice(p);
  }
  MarkLimbRoot(p, front ? PIECE_FRONT_THIGH : PIECE_BACK_THIGH, p.thighImage[PartSlot(gSelLeg)], cut);
}

double WrapAngle(double a) {
  if (a > kPi) return a - 2 * kPi;
  if (a <= -kPi) return a + 2 * kPi;
  return a;
}

}  // namespace

void ChangePlayerHP(PlayerObject& player, double delta) {
  const int whole = TruncToInt(delta);
  if (player.invulnerable == 0) {
    if (player.state == PLAYER_LYING && delta <= -1) {
      // Lying hurts a quarter more; hit points and damage are cut together.
      player.hp = TruncToInt(player.hp + whole * 1.25);
    } else if (delta > -1 || player.hp > 40) {
      player.hp = AddClamped(player.hp, whole);
    } else {
      // A player low on hit points is spared part of each hit, never all of it.
      double soft = delta;
      if (player.hp <= 19) soft *= 0.5;
      else if (player.hp <= 26) soft *= 0.6;
      else if (player.hp <= 33) soft *= 0.66;
      else soft *= 0.75;
      if (soft > -1) soft = -1;
      player.hp = AddClamped(player.hp, TruncToInt(soft));
    }
  }
  if (player.hp < 0) {
    player.hp = 0;
    if (gPlayerDownCount == 0) PlayCrowdReaction(CROWD_SCREAM_BIG);
  } else if (delta <= -12) {
    PlayCrowdReaction(CROWD_SCREAM_MEDIUM);
  } else if (delta < -5) {
    PlayCrowdReaction(CROWD_SCREAM_SMALL);
  }
  if (delta < -2) gHypeMeter -= 80;
  player.hitFlag = 1;
  player.hp = std::min(player.hp, player.maxHp);
}

void AddHealReserve(PlayerObject& /*player*/, double amount) {
  gHealReserve = std::clamp(AddClamped(gHealReserve, TruncToInt(amount)), 0, std::max(gHealReserveMax, 0));
}

void UpdatePlayerRegen(PlayerObject& player) {
  const bool lying = player.state == PLAYER_LYING;
  const bool wounded = player.hp < player.maxHp || AnyLimbOff(player);
  if (gPlayerDownCount == 0 && (lying || (wounded && gHealReserve > 0))) {
    player.regenTimer += 1;
    if (lying && player.regenTimer < kRegenLyingStart) player.regenTimer = kRegenLyingStart;
  } else {
    player.regenTimer = 0;
  }

  if (player.regenTimer == kRegenHealTick && player.hp < player.maxHp) {
    const int heal = std::min({kRegenHealMax, gHealReserve, player.maxHp - player.hp});
    gHealReserve = std::clamp(gHealReserve - heal, 0, std::max(gHealReserveMax, 0));
    ChangePlayerHP(player, heal);
  }
  if (player.regenTimer == kRegenLimbTick) {
    // Each reserve point buys 90 ticks of regrowth.
    for (int limb = 0; limb < kLimbCount; ++limb) {
      int& timer = gLimbRegrowTimer[limb];
      if (timer < 1 || timer > player.limbRegrowTime - 1) continue;
      const int points =
          std::min({kRegrowBoostMax, gHealReserve, (player.limbRegrowTime - timer) / kRegrowPerReservePoint});
      gHealReserve -= points;
      timer += kRegrowPerReservePoint * points;
    }
  }
  if (player.regenTimer > kRegenLimbTick) player.regenTimer = 0;
}

void UpdateLimbRegrowth(PlayerObject& player) {
  for (int limb = 0; limb < kLimbCount; ++limb) {
    if (LimbOn(player, limb) == 0) gLimbRegrowTimer[limb] = std::max(gLimbRegrowTimer[limb], kRegrowTimerStart);
  }
  for (int limb = 0; limb < kLimbCount; ++limb) {
    int& timer = gLimbRegrowTimer[limb];
    if (LimbOn(player, limb) != 0) {
      timer = 0;
      continue;
    }
    if (timer % kBloodDropPeriod == 0) {
      // A lost arm bleeds at the body centre, a lost leg at the hip.
      const bool arm = limb == LIMB_FRONT_ARM || limb == LIMB_BACK_ARM;
      const double x = arm ? player.posX : player.posX - std::sin(player.bodyLean) * kHipBelowCentre;
      const double y = arm ? player.posY : player.posY + std::cos(player.bodyLean) * kHipBelowCentre;
      ControlBurstEffects(BURST_START, 0, x, y, 1.0);
    }
    timer += 1;
    if (timer > player.limbRegrowTime && gPlayerDownCount == 0) {
      LimbHistory(player, limb) = 1;  // the drawing puts the limb back on
      timer = 0;
    }
  }
}

void HitPlayerAt(PlayerObject& player, double dx, double dy) {
  // How far below the body centre the hit landed, along the body.
  const double along = std::sin(-player.bodyLean) * dx + std::cos(-player.bodyLean) * dy;
  if (gFrameCounter < player.lastDecalFrame + kDecalCooldown) return;
  player.lastDecalFrame = gFrameCounter;

  ControlSmokeEffects(SMOKE_SPARK_DUST, player.posX, player.posY + dy * 0.5, 1.5);
  const int burstDy = GetRand(30);
  const int burstDx = GetRand(10);
  ControlBurstEffects(BURST_START, 0, player.posX - burstDx - 20, player.posY + dy * 0.5 + burstDy + 20, 1.0);

  const int previousTarget = GetDrawScreen();
  switch (PickHitPart(along, GetRand(10))) {
    case HIT_HEAD: HitHead(player); break;
    case HIT_TORSO: HitTorso(player); break;
    case HIT_FRONT_ARM: HitArm(player, true); break;
    case HIT_BACK_ARM: HitArm(player, false); break;
    case HIT_FRONT_LEG: HitLeg(player, true, along); break;
    case HIT_BACK_LEG: HitLeg(player, false, along); break;
  }
  // The marks were drawn into the work images: drawing goes back where it was.
  SetDrawScreen(previousTarget);
}

void InterruptPlayerAction(PlayerObject& player) {
  if (gPlayerDownCount > 0 || player.interruptFrames > 0) return;
  const int state = player.state;
  switch (state) {
    case PLAYER_FREE:
    case PLAYER_CROUCH:
    case PLAYER_SLIDE:
    case PLAYER_AIR_DASH_FORWARD:
    case PLAYER_AIR_DASH_BACK:
    case PLAYER_BURST:
    case PLAYER_DIVE_KICK:
    case PLAYER_USE_ITEM:
    case PLAYER_KICK:
    case PLAYER_PRONE_MOVE:
    case PLAYER_LYING:
      break;
    default:
      // Other moves break only inside a running kick combo.
      if (player.subState <= 0 || player.knockTimer != 0) return;
      break;
  }
  // Moments of a move that a hit cannot break.
  if (state == PLAYER_SPECIAL_MOVE && player.actionPhase == 7) return;
  if (state == PLAYER_KICK && (player.actionPhase == 0 || player.actionPhase >= 9)) return;
  if (state == PLAYER_DIVE_KICK && player.actionPhase == 3) return;

  player.resumeState = -1;
  if (player.subState > 0 || player.subStateFrames > 0) player.knockTimer = 25;
  if ((state == PLAYER_CROUCH || state == PLAYER_SLIDE) && (gRecallLevel > 0 || gFocusLevel > 5)) {
    player.resumeState = state;  // the crouch or slide goes on after the spin
  } else if (state == PLAYER_AIR_DASH_FORWARD || state == PLAYER_AIR_DASH_BACK) {
    player.resumeState = -2;
  } else {
    ClearPlayerActionCounters(player);
  }
  player.bodyScale = 1.0;
  player.subState = 0;
  player.subStateFrames = 0;
  player.swellPhase = 0;
  player.armWavePhase = 0;
  if (player.spin > -0.2) {
    player.state = PLAYER_RECOVER_SPIN;
  } else {
    player.state = PLAYER_RECOVER_TUMBLE;
    player.spin = 0.1;
  }
  player.interruptFrames = 1;
  player.backUpperArmAngle = WrapAngle(player.backUpperArmAngle);
  player.frontUpperArmAngle = WrapAngle(player.frontUpperArmAngle);
  player.bodyLean = WrapAngle(player.bodyLean);
}
