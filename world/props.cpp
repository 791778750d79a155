// Background props between the scenery layers, and the coin bank.
//
// The catalogue binds pictures to behaviour: whatever entry stands at a
// catalogue index is placed in the record of that index and behaves by the
// type its file name carries. Every prop keeps its own share of the camera's
// motion (parallax), so it wraps around the view with the period of its own
// layer, not of the ground.
#include "world/props.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "actors/actor_damage.h"
#include "actors/actor_manager.h"
#include "actors/round_director.h"
#include "core/frame_pacing.h"
#include "core/general.h"
#include "core/image_cache.h"
#include "core/image_table.h"
#include "world/media_overlay.h"
#include "core/score_state.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "player/player_update.h"
#include "world/camera_pan_shake.h"
#include "world/crowd.h"
#include "world/hud.h"
#include "world/round_world.h"

// Runs a fixed table of background records that scroll at their own share of the camera's speed.
// PlaceBackgroundProps clears the table and fills it through StartProp, which copies size, type
// and picture handles out of a catalogue read on first use. UpdateProp then moves a record, hands
// it to the routine for its type and wraps it around the view, and DrawProp shows it only in its
// own pass. The type routines keep their counters in kindWork, whose slots change meaning from
// type to type.
PropRecord gPropTable[kPropRecords];

namespace {

constexpr int kCatalogueFolder = 205;

// ---- catalogue ----
struct PropEntry {
  int width = 0, height = 0, frames = 1, type = 0;
  int frame[kPropFramesLoaded] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
bool gCatalogueRead = false;
int gCatalogueSize = 0;
PropEntry gCatalogue[kPropCatalogueMax];
char16_t gCatalogueNames[kFileNameListMax][kFileNameSlotLength];
bool gMissingEntryLogged = false;

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The read flag is set first, so an empty or failed list leaves a size of 0 and is not tried again
// until ReleasePropCatalogue. A frame count of 0 is raised to 1, which keeps the animation wrap in
// UpdateProp and the frame index in DrawProp valid.
void ReadCatalogue() {
  gCatalogueRead = true;
  const int read = ReadFileNameList(gCatalogueNames, kCatalogueFolder);
  gCatalogueSize = read <= 0 ? 0 : read < kPropCatalogueMax ? read : kPropCatalogueMax;
  for (int i = 0; i < gCatalogueSize; ++i) {
    int f[4] = {};
    ParseDottedNumbers(f, gCatalogueNames[i], 4);
    PropEntry& e = gCatalogue[i];
    e.width = ClampInt(f[0], 0, 999);
    e.height = ClampInt(f[1], 0, 999);
    e.frames = ClampInt(f[2], 1, 999);
    e.type = ClampInt(f[3], 0, 999);
    // Every entry's pictures are decoded ahead in the order they are loaded below.
    const int load = e.frames < kPropFramesLoaded ? e.frames : kPropFramesLoaded;
    for (int j = 0; j < load; ++j) ReadAheadCachedImage(kCatalogueFolder, i, j);
  }
  for (int i = 0; i < gCatalogueSize; ++i) {
    PropEntry& e = gCatalogue[i];
    const int load = e.frames < kPropFramesLoaded ? e.frames : kPropFramesLoaded;
    for (int j = 0; j < load; ++j) LoadCachedImage(&e.frame[j], kCatalogueFolder, i, j);
  }
}

// ---- placement ----
struct Placement {
  // Serves both as the index into gPropTable and as the catalogue entry, so reordering the
  // catalogue changes what stands at each place.
  int record;
  int pass;
  double x, y;  // y relative to the ground line
  double scroll;
  int anchorY;
};

// Coin kinds of the bank's steps, largest first: amount and HUD coin picture.
struct CoinStep {
  int amount, kind;
};
constexpr CoinStep kCoinSteps[] = {{500, 5}, {100, 4}, {50, 3}, {10, 2}, {5, 1}, {1, 0}};

constexpr int kRotorSound = 23;
constexpr int kEngineShort = 24, kEngineLong = 25, kHornSound = 29;
constexpr int kBankSound = 125;
constexpr int kBusyScreen = 9;  // more enemies drawn than this sends a flyer away

// ---- behaviour ----
int Dx(const PropRecord& p) { return p.dxToPlayer; }

void Ease(PropRecord& p, double vx, double vy, double angle, double rate, double angleRate) {
  EaseActorMotion(p, vx, vy, angle, rate, angleRate);
}

// Largest design a short-loop vehicle shows grows with the waves.
int ShortLoopBase() {
  // The result is the bottom of a range of four designs that UpdateVehicle cycles through: wave 7
  // gives 2, so designs 2 to 5 pass by.
  const int wave = gEventCount[0];
  if (wave <= 4) return 0;
  if (wave <= 6) return 1;
  if (wave <= 8) return 2;
  if (wave <= 10) return 3;
  return 4;
}
int LongLoopTop() { return gEventCount[0] < 7 ? 2 : 3; }

// The sign of the timer is the state: negative stays around the player, 0 flies out, positive is
// parked out of sight. Type 1 counts up from its negative start only on ticks with a busy screen,
// so it leaves after that many busy ticks in total, not in a row.
void UpdateFlyer(PropRecord& p) {
  int& timer = p.kindWork[2];
  int& w = p.kindWork[1];
  const int dx = Dx(p);
  const int adx = dx < 0 ? -dx : dx;
  const int k = p.personality;
  if (timer < 0) {
    // Within this reach of the player there is no sideways pull, only the wobble added below.
    const int reach = 700 + 20 * k;
    double vx = dx > reach ? -5 : dx < -reach ? 5 : 0;
    double rate = 0.0005;
    if (p.propType == 10) {
      if (adx > 2000) {
        rate = 0.001;
        vx *= 2;
      }
      if (adx > 3000) {
        rate = 0.01;
        vx *= 2;
      }
    }
    const double g = gGroundY;
    const int dy = p.dyToPlayer;
    double vy;
    // Keeps the flyer in a height band above the ground, with a softer push in the 10 px next to
    // each limit. With personality 4 the band runs from 370 to 750 px up. Inside it the flyer only
    // follows the player's height once they are more than 300 px apart.
    if (p.posY < g - 730 - 5 * k) vy = 3;
    else if (p.posY < g - 720 - 5 * k) vy = 1;
    else if (p.posY > g - 350 - 5 * k) vy = -3;
    else if (p.posY > g - 360 - 5 * k) vy = -1;
    else vy = dy < -300 ? 2 : dy > 300 ? -2 : 0;
    if (dx > 2700) p.facing = 1;
    else if (dx < -2700) p.facing = -1;
    // The wobble swings each target speed between +0.5 and -0.5, over 280 ticks sideways and 200
    // ticks vertically, so the two drift out of step.
    Ease(p, vx + 0.5 - (w % 280 > 140 ? 1 : 0), vy + 0.5 - (w % 200 > 100 ? 1 : 0), GetPropTilt(p), rate, 0.005);
    w += 1;
    if (w > 600) {
      w = 0;
      p.personality = GetRand(10);
    }
    if (p.propType == 1 && gFishDrawnCount > kBusyScreen) timer += 1;
  } else if (timer == 0) {
    Ease(p, -5.0 * p.facing, 0, GetPropTilt(p), 0.0005, 0.005);
    if (adx > 2700) timer = 10 + GetRand(500);
  } else {
    // Clearing present stops UpdateProp from moving the record and DrawProp from showing it. The
    // wait runs twice as fast on a quiet screen: from a timer of 100 it takes 601 quiet ticks or
    // 1201 busy ones to pass 1300.
    p.present = 0;
    p.velX = 0;
    timer += gFishDrawnCount <= kBusyScreen ? 2 : 1;
    if (timer > 1300) {
      timer = -500 - GetRand(1000);
      p.present = 1;
      const int oldFacing = p.facing;
      p.facing = -oldFacing;
      // Facing 1 flies left, so the flyer comes back from the side it left by, now turned the
      // other way.
      p.posX = gCameraX - oldFacing * (2700 + GetRand(4000));
    }
  }
  if (p.present) {
    double volume = 0;
    if (adx < 500) volume = 1.0;
    else if (adx < 800) volume = 0.9;
    else if (adx < 1300) volume = 0.8;
    if (volume > 0) ControlSoundEffect(kRotorSound, dx, volume, 1);
  }
}

// The suspension's answer to each step of a drive-off.
void VehicleStep(PropRecord& p) {
  int& step = p.kindWork[2];
  switch (step) {
    case 1:
      p.bounce = 0;
      ControlSoundEffect(p.propType == 2 ? kEngineShort : kEngineLong, Dx(p), 1.0, 0);
      break;
    case 2: case 6: case 12: case 30: case 32: p.bounce = -0.75; break;
    case 3: case 5: p.bounce = -1.5; break;
    case 4:
      p.bounce = -2.25;
      if (p.propType == 2 && GetRand(4) == 0) ControlSoundEffect(kHornSound, Dx(p), 1.0, 0);
      break;
    case 7: case 11: case 13: case 33: p.bounce = 0; break;
    case 8: case 10: case 14: p.bounce = 0.75; break;
    case 9: p.bounce = 1.5; break;
    case 15:
      p.bounce = 0;
      step = 40;
      break;
    case 31: p.bounce = -1.2; break;
    default: break;
  }
}

void UpdateVehicle(PropRecord& p) {
  int& w = p.kindWork[1];
  int& step = p.kindWork[2];
  const int dx = Dx(p);
  const int adx = dx < 0 ? -dx : dx;
  // At or below 0 the vehicle waits, above 0 it drives. The wait counts four times as fast when
  // the player is over 1900 px away, and ends early when the player comes within 250 to 500 px.
  if (w <= 0) {
    w += 1;
    if (adx > 1900) w += 3;
    if (adx < 250 + 25 * p.personality || w >= 0) {
      step = 1;
      // Driving ends once this passes 450, so a random start of 1 to 301 gives a drive of 450 down
      // to 150 ticks.
      w = 1 + GetRand(300);
      p.personality = GetRand(10);
    }
    Ease(p, 0, 0, 0, 0.00225, 0.005);
    p.bounce = 0;
  } else {
    Ease(p, -(6 + 0.3 * p.personality) * p.facing, 0, 0, 0.0015, 0.005);
    if (step <= 50) VehicleStep(p);
    else if (GetRand(100) == 0) step = 29;
    step += 1;
    w += 1;
    if (w > 450) w = -100 - GetRand(800);
  }

  if (p.propType == 2) {
    const int m = ShortLoopBase();
    if (gRoundStartPending == 1) p.variant = GetRand(m + 3);
    // The jump is shorter than the full 5000 px range, so the vehicle lands inside the opposite
    // limit and does not jump straight back: 2501 becomes -2399. The design changes here because
    // the vehicle is then far from the player.
    if (dx > 2500) {
      p.posX -= 4900;
      p.variant += 1;
      if (p.variant > m + 3) p.variant = m;
    } else if (dx < -2500) {
      p.posX += 4900;
      p.variant -= 1;
      if (p.variant < m) p.variant = m + 3;
    }
  } else {
    const int v = LongLoopTop();
    if (gRoundStartPending == 1) p.variant = GetRand(v);
    if (dx > 4500) {
      p.posX -= 8900;
      p.variant += 1;
      if (p.variant > v) p.variant = 0;
    } else if (dx < -4500) {
      p.posX += 8900;
      p.variant -= 1;
      if (p.variant < 0) p.variant = v;
    }
  }
}

void UpdateBobbing(PropRecord& p) {
  const int k = p.personality;
  // Testing the direction as well as the limit makes each turn happen once; otherwise the
  // personality would be redrawn on every tick spent beyond the limit.
  if (p.posY > p.homeY + k + 25 && p.bobDirection == 1) {
    p.bobDirection = -1;
    p.personality = GetRand(10);
  } else if (p.posY < p.homeY - k - 25 && p.bobDirection == -1) {
    p.bobDirection = 1;
    p.personality = GetRand(10);
  }
  const int dx = Dx(p);
  if (p.propType == 6) {
    double s = 2.5 + 0.1 * p.personality;
    if (std::abs(dx) < 1000) s *= 2;
    Ease(p, -p.facing * s, p.bobDirection * 1.5, -p.bobDirection * 0.02 * p.facing, 0.003, 0.003);
    // The figure has passed the player by 2000 px. It either turns back or is set 4000 to 4500 px
    // ahead of its course, to approach again.
    if (p.dxFacing < -2000) {
      if (GetRand(1) == 1) p.facing = -p.facing;
      else p.posX += (4000 + GetRand(500)) * p.facing;
    }
  } else {
    Ease(p, dx > 0 ? -2 : 2, p.bobDirection * 0.05, 0, dx > 0 ? 0.001 : 0.003, 0.003);
  }
}

// bankTimer has two uses. While idle it counts up to 20 ticks of crouching beside the bank, and
// any break resets it to 0; while a coin is in flight it counts down from 35. bankStage tells the
// two apart and also names the coin picture.
void UpdateCoinBank(PropRecord& p) {
  const int dx = Dx(p);
  if (p.bankStage < 0) {
    const int pf = gPlayer.facing;
    const bool beside = (dx > -300 && dx < -20 && pf == -1) || (dx > 20 && dx < 300 && pf == 1);
    if (gCarriedCoins >= 1 && gCrouchAtBank != 0 && beside) {
      if (p.bankTimer < 20) p.bankTimer += 1;
      if (p.bankTimer >= 20) {
        CoinStep step = kCoinSteps[5];
        // The first amount that fits is taken, one coin per flight. 137 carried coins go as 100,
        // 10, 10, 10, 5, 1 and 1, and the final step of 1 fits whenever this point is reached.
        for (const CoinStep& s : kCoinSteps) {
          if (gCarriedCoins >= s.amount) {
            step = s;
            break;
          }
        }
        gCarriedCoins -= step.amount;
        // The bank account never wraps, however long the run.
        gMoney = gMoney > INT_MAX - step.amount ? INT_MAX : gMoney + step.amount;
        p.bankStage = step.kind;
        p.bankTimer = 35;
        int w = 0, h = 0;
        if (GetGraphSize(GetImage(38, step.kind), &w, &h) != 0) w = 0;
        p.coinHalfSize = w / 2;
        p.coinX = gPlayerX - 100 * pf;
        gCoinBankCooldown = 15;
        gCoinsBanked += 1;
      }
    } else {
      p.bankTimer = 0;
    }
    p.kindWork[2] = 0;
  } else {
    p.bankTimer -= 1;
    if (p.bankTimer <= 0) {
      p.bankStage = -1;
      p.bankTimer = 19;  // a player still crouching banks again on the next tick
    }
    // Each tick closes a share of the remaining gap, and the share grows as the timer runs down. A
    // gap of 100 shrinks by 25 at timers 15 to 8. The gap is measured afresh, so the coin keeps
    // aiming at the bank if the bank scrolls.
    const double gap = p.posX - p.coinX;
    const double share = p.bankTimer >= 16 ? 0.12 : p.bankTimer >= 8 ? 0.25 : 0.5;
    p.coinX += static_cast<int>(gap * share);
    int sink = 0;
    // The bank is knocked down when the coin lands at timer 10 and rises back a pixel per tick
    // from timer 9; sink starts at 0 on each tick, so other timers leave it level.
    switch (p.bankTimer) {
      case 10:
        sink = 3;
        ShakeScreen(0.2, 0);
        ControlSoundEffect(kBankSound, dx, 1.0, 0);
        break;
      case 9: sink = 5; break;
      case 8: sink = 4; break;
      case 7: sink = 3; break;
      case 6: sink = 2; break;
      case 5:
        sink = 1;
        ShakeScreen(0.2, 0);
        UpdateHud(HUD_HIGHLIGHT_MONEY);
        break;
      default: break;
    }
    p.kindWork[2] = sink;
  }
  int& glow = p.kindWork[3];
  // The bank stays up until the last coin has landed, even though the carried count already fell
  // to 0 at the start of that flight.
  if (gCarriedCoins <= 0 && p.bankStage < 0) {
    if (glow > 0) glow -= 1;
  } else if (glow < 20) {
    glow += 1;
  }
}

// UpdateProp and DrawProp share this test, so a prop that is not always active both freezes and
// disappears outside a played stage.
bool Running(const PropRecord& p) { return p.active != 0 && (p.alwaysActive != 0 || gStagePlayActive != 0); }

void Draw(const PropRecord& p, int image, double y, double cx, double cy, double scale, double angle) {
  DrawSpriteOnRoundWorld(image, static_cast<float>(p.posX), static_cast<float>(y), static_cast<float>(cx),
                         static_cast<float>(cy), p.facing == -1 ? TRUE : FALSE, scale, angle, 1);
}

void DrawCoinBank(const PropRecord& p) {
  const int g = p.kindWork[3];
  if (g <= 0) return;
  // Size and height follow the glow together: at 10 the bank is half size and 30 px low, at 20 it
  // is full size with no offset.
  const double y = p.posY + p.bounce + p.kindWork[2] - 3.0 * g + 60;
  const double scale = g / 20.0;
  Draw(p, p.frameImages[0], y, p.imageW, p.imageH, scale, p.angle);
  // The limit of 30 matches the coin's growth below, which gives 0.02 at 30 and 1 at 23; at 31 the
  // scale would be negative.
  if (p.bankStage >= 0 && p.bankTimer <= 30) {
    const int coin = GetImage(38, p.bankStage);
    int w = 0, h = 0;
    if (GetGraphSize(coin, &w, &h) != 0) w = h = 0;
    const double coinScale = p.bankTimer >= 23 ? 1 + 0.14 * (23 - p.bankTimer) : 1.0;
    DrawSpriteOnRoundWorld(coin, static_cast<float>(p.coinX),
                           static_cast<float>(p.posY + p.bounce - 7.5 * p.bankTimer + p.coinHalfSize), w / 2.0f,
                           h / 2.0f, FALSE, coinScale, 0.0, 1);
  }
  // The second frame goes over the coin, so the coin appears to drop between the back and front of
  // the bank.
  if (p.frameCount > 1) Draw(p, p.frameImages[1], y, p.imageW, p.imageH, scale, p.angle);
}

}  // namespace

// The call that triggers the read ignores its arguments and returns the size, so code that wants a
// field must have the catalogue read beforehand, as StartProp does.
int GetPropInfo(int command, int i) {
  if (!gCatalogueRead) {
    ReadCatalogue();
    return gCatalogueSize;
  }
  if (i < 0 || i >= gCatalogueSize) return 0;
  const PropEntry& e = gCatalogue[i];
  switch (command) {
    case 0: return e.frames;
    case 1: return e.width;
    case 2: return e.height;
    case 3: return e.type;
    default: break;
  }
  const int j = command - 10;
  if (j < 0 || j >= kPropFramesLoaded) return 0;
  return e.frame[j];
}

// Placed records hold their own copies of these handles, so they must be placed again from a fresh
// catalogue before being drawn.
void ReleasePropCatalogue() {
  for (int i = 0; i < gCatalogueSize; ++i) {
    for (int& frame : gCatalogue[i].frame) {
      if (frame > 0) DeleteGraph(frame);
      frame = -1;
    }
  }
  gCatalogueSize = 0;
  gCatalogueRead = false;
  gMissingEntryLogged = false;
}

void ConstructProp(PropRecord& p) {
  InitActorBase(p);
  p.propLastCameraX = gCameraX;
  p.drawPass = 0;
  p.ticksPerFrame = 3;
  p.personality = 0;
  p.frameCount = 1;
  p.alwaysActive = 0;
  p.bounce = 0;
  p.present = 1;
  p.variantCount = 0;
  p.variant = 0;
  p.bankTimer = 0;
  p.bankStage = -1;
  p.coinHalfSize = 0;
  p.coinX = 0;
}

int StartProp(PropRecord& p, int i, int defaultPass, double x, double y, double scrollFactor, int anchorY) {
  // An active record is left alone, so a caller that wants to replace one has to clear active
  // first.
  if (p.active != 0) return 0;
  if (!gCatalogueRead) GetPropInfo(PROP_FRAMES, 0);
  if (i < 0 || i >= gCatalogueSize) {
    if (!gMissingEntryLogged) {
      gMissingEntryLogged = true;
      std::fprintf(stderr,
                   "Gorumtalvi: the prop list \"system/plom_img/all/%d/FNB.txt\" has no entry %d; "
                   "that prop stays off the street.\n",
                   kCatalogueFolder, i);
    }
    return 0;
  }
  const PropEntry& e = gCatalogue[i];
  for (int& w : p.kindWork) w = 0;
  p.propLastCameraX = gCameraX;
  p.bobDirection = 1;
  p.homeY = static_cast<int>(y);
  p.present = 1;
  p.variantCount = 0;
  p.variant = 0;
  p.alwaysActive = 0;
  p.personality = GetRand(10);
  p.propScrollFactor = scrollFactor;

  p.frameCount = e.frames < kPropFramesUsed ? e.frames : kPropFramesUsed;
  p.posX = x;
  p.posY = y;
  p.imageW = e.width / 2;
  p.angle = p.velX = p.velY = p.spin = 0;
  p.facing = 1;
  p.bounce = 0;

  p.propType = e.type;
  // These types are anchored at the picture's bottom edge, so y is where they stand; the type 1
  // flyer is anchored at its middle instead.
  if (p.propType == 0 || (p.propType >= 2 && p.propType <= 8)) p.imageH = e.height;
  switch (p.propType) {
    case 0:
      p.drawPass = defaultPass;
      p.alwaysActive = 1;
      break;
    case 1:
      p.imageH = e.height / 2;
      p.drawPass = 2;
      p.ticksPerFrame = 1;
      p.kindWork[2] = -300 - GetRand(1000);
      // Chosen so that the starting speed below carries the flyer towards the player.
      p.facing = p.posX >= gPlayerX ? 1 : -1;
      p.velX = -5.0 * p.facing;
      break;
    case 2:
      p.variantCount = p.frameCount;
      p.drawPass = -1;
      p.variant = GetRand(ShortLoopBase() + 3);
      break;
    case 3:
      p.variantCount = p.frameCount;
      p.drawPass = -1;
      p.variant = GetRand(LongLoopTop());
      break;
    case 4:
    case 5:
      p.drawPass = 5;
      p.alwaysActive = 1;
      break;
    case 6: p.drawPass = 3; break;
    case 7: p.drawPass = -1; break;
    case 8:
      p.drawPass = 0;
      p.bankTimer = 0;
      p.bankStage = -1;
      p.coinX = 0;
      p.alwaysActive = 1;
      break;
    default: break;
  }
  // Comes after the type's own setup, which would otherwise overwrite the caller's anchor.
  if (anchorY != kKeepCatalogueAnchor) p.imageH = anchorY;

  for (int j = 0; j < kPropFramesUsed; ++j) p.frameImages[j] = e.frame[j];
  p.active = 1;
  p.dxToPlayer = static_cast<int>(p.posX - gPlayerX);
  p.dyToPlayer = static_cast<int>(p.posY - gPlayerY);
  p.dxFacing = p.dxToPlayer * p.facing;
  return 1;
}

// Motion uses the speed left by the previous tick, then the camera's share is added, and only then
// does the type routine pick new targets. The wrap comes last so that it also covers jumps made by
// those routines.
void UpdateProp(PropRecord& p) {
  if (!Running(p)) return;
  if (p.present) {
    p.posX += p.velX;
    p.posY += p.velY;
    p.angle += p.spin * 0.02;
  }
  UpdateActorRelativeToPlayer(p);
  // Applies the camera's whole movement since this record was last updated, including what passed
  // while the prop was not running.
  p.posX += (gCameraX - p.propLastCameraX) * p.propScrollFactor;

  switch (p.propType) {
    case 1:
    case 10: UpdateFlyer(p); break;
    case 2:
    case 3: UpdateVehicle(p); break;
    case 4:
      // Read after the camera's share is added but before the creep and the wrap below.
      gPropRelX = static_cast<int>(p.posX - (gCameraX + 960));
      [[fallthrough]];
    case 5:
      if (gStagePlayActive) p.posX += 0.25;
      break;
    case 6:
    case 7: UpdateBobbing(p); break;
    case 8: UpdateCoinBank(p); break;
    default: break;
  }

  // A layer that follows f of the camera passes the view (1 - f) as fast as the ground.
  const double f = 1.0 - p.propScrollFactor;
  // The loop shrinks with the layer's relative speed. For a world 16000 wide and a scroll factor
  // of 0.25, the prop jumps 12000 px once it is more than 6000 px from the view's centre.
  const double r = p.posX - (gScreenCenterX + gCameraX);
  if (r < -gWorldHalfWidth * f) p.posX += gWorldWidth * f;
  else if (r > gWorldHalfWidth * f) p.posX -= gWorldWidth * f;

  p.kindWork[0] += 1;
  // With 3 ticks per frame and 4 frames the counter runs 0 to 11, and DrawProp divides it by 3 to
  // get frames 0 to 3.
  if (p.kindWork[0] >= p.ticksPerFrame * p.frameCount) p.kindWork[0] = 0;
  p.propLastCameraX = gCameraX;
}

void DrawProp(PropRecord& p, int pass) {
  if (!Running(p) || p.present == 0 || p.drawPass != pass) return;
  const bool added = p.propType == 4 || p.propType == 5;
  if (added) SetDrawBlendMode(DX_BLENDMODE_PMA_ADD, 255);
  if (p.propType == 8) {
    DrawCoinBank(p);
  } else {
    int frame;
    if (p.propType == 2 || p.propType == 3) frame = p.variant;
    else frame = p.ticksPerFrame > 0 ? p.kindWork[0] / p.ticksPerFrame : 0;
    // A design beyond the pictures read shows the last one.
    if (frame >= p.frameCount) frame = p.frameCount - 1;
    if (frame < 0) frame = 0;
    const int image = p.frameImages[frame];
    const double y = p.posY + p.bounce;
    // Lowering the anchor row moves the picture down, so type 0 props sink with the media overlay
    // as the street does.
    if (p.propType == 0) Draw(p, image, y, p.imageW, p.imageH - gMediaOverlayLevel, 1.0, p.angle);
    else Draw(p, image, y, p.imageW, p.imageH, p.propType == 7 ? 2.0 : 1.0, p.angle + p.bounce * 0.0025);
  }
  // Restores ordinary blending so that the additive mode does not spill over into later drawing.
  if (added) SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
}

// Flyers use this as the angle to ease towards: a speed of -5 leans by -0.25, and the limit is
// reached at a speed of 10 either way.
double GetPropTilt(const PropRecord& p) {
  const double t = p.velX * 0.05;
  return t < -0.5 ? -0.5 : t > 0.5 ? 0.5 : t;
}

void PlaceBackgroundProps() {
  // StartProp refuses active records, so without this a second call would leave the old props
  // where they were.
  for (PropRecord& p : gPropTable) p.active = 0;
  const double g = gGroundY;
  // Records 6 and 8 get no place and stay inactive. Records 0 and 1 share the factor 0.25 and
  // start half of their shortened loop apart, which spaces them evenly. A negative factor makes a
  // prop pass faster than the ground, and 0 fixes it to the street.
  const Placement places[] = {
      {0, 4, 100, -520, 0.25, kKeepCatalogueAnchor},
      {1, 4, gWorldHalfWidth * 0.75 + 100, -520, 0.25, kKeepCatalogueAnchor},
      {2, 4, 310, -210, 0.16, 540},
      {3, 4, GetRand(2000) - 850.0, -GetRand(400) - 650.0, 0.08, kKeepCatalogueAnchor},
      {4, 4, GetRand(2500) - 2250.0, 21, -0.06, kKeepCatalogueAnchor},
      {5, 4, GetRand(2000) + 500.0, 30, -0.065, kKeepCatalogueAnchor},
      {7, 3, 600, -235, 0.1, 510},
      {9, 4, -2470, -240, 0.16, 475},
      {10, 4, -6455, 0, 0, 70},
  };
  for (const Placement& pl : places)
    StartProp(gPropTable[pl.record], pl.record, pl.pass, pl.x, g + pl.y, pl.scroll, pl.anchorY);
}
