// The mini dolls on the street, the big doll's frames and the doll message.
//
// Mini dolls flee from the view centre and calm down once they are far off
// screen, so the street looks alive without the dolls crowding the fight; a
// heavy impact near one knocks it out for half a second and it comes back on
// the far side of the world. The doll message is a screen-space overlay that
// follows the HUD sway.
#include "world/dolls.h"

#include <cmath>

#include "actors/round_director.h"
#include "core/frame_pacing.h"
#include "core/image_cache.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "actors/actor_base.h"
#include "world/burst_pool.h"
#include "world/camera_pan_shake.h"
#include "world/hud.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/talk_balloons.h"

MiniDoll gMiniDolls[kMiniDolls];
// These handles are meaningful only while gMiniDollsReady is set; ReleaseDollArt puts them back to
// -1.
int gMiniDollFrames[kMiniDollDesigns][kMiniDollFrames];

int dollMsgState = 0;
int dollMsgTick = 0;
int dollMsgHold = 100;
int dollMsgX = 0, dollMsgY = 0;
int dollMsgImage = 0;
int dollMsgHalfWidth = 0, dollMsgHeight = 0;
int dollMsgPop = 0;

namespace {

constexpr int kMiniDollFolder = 301;
constexpr int kBigDollFolder = 300;
constexpr int kPhaseWrap = 280;      // 14 frames of 20 phase steps
constexpr int kKnockedOutTicks = 30;
// Far enough from any doll that no radius test matches. Writing it to gImpactX uses up an impact
// while gImpactRadius keeps its value.
constexpr int kImpactNone = -9999999;
constexpr int kImpactMinRadius = 20;  // smaller impacts knock nothing over

// ---- big doll ----
constexpr int kTumbleFrames = 20;
constexpr int kPieces = 3;
constexpr int kMessageFrames = 60;
bool gBigDollLoaded = false;
int gTumble[2][kTumbleFrames];
int gPieces[2][kPieces];
int gMessageFrames[kMessageFrames];

// Each handle is set to -1 before its load, so one that the load leaves unwritten still counts as
// failed and Shown turns it into 0.
void LoadBigDoll() {
  gBigDollLoaded = true;
  // Decoded ahead in the order of the loads below.
  for (int pose = 0; pose < 2; ++pose) {
    for (int f = 0; f < kTumbleFrames; ++f) ReadAheadCachedImage(kBigDollFolder, pose, f);
    for (int v = 0; v < kPieces; ++v) ReadAheadCachedImage(kBigDollFolder, pose, 100 + v);
  }
  for (int f = 0; f < kMessageFrames; ++f) ReadAheadCachedImage(kBigDollFolder, 10, f);
  for (int pose = 0; pose < 2; ++pose) {
    for (int f = 0; f < kTumbleFrames; ++f) {
      gTumble[pose][f] = -1;
      LoadCachedImage(&gTumble[pose][f], kBigDollFolder, pose, f);
    }
    for (int v = 0; v < kPieces; ++v) {
      gPieces[pose][v] = -1;
      LoadCachedImage(&gPieces[pose][v], kBigDollFolder, pose, 100 + v);
    }
  }
  for (int f = 0; f < kMessageFrames; ++f) {
    gMessageFrames[f] = -1;
    LoadCachedImage(&gMessageFrames[f], kBigDollFolder, 10, f);
  }
}

// A handle that failed to load is no image.
int Shown(int handle) { return handle < 0 ? 0 : handle; }

// ---- mini dolls ----
bool gMiniDollsReady = false;

// The class decides which groans KnockOver may choose from: -1 mixes the first and second, -2 the
// first and third, -3 has only the first.
int VoiceOf(int design) {
  switch (design) {
    case 3:
    case 4: return -1;
    case 1:
    case 5:
    case 6:
    case 7: return -2;
    default: return -3;
  }
}

// The first ten dolls take designs 0 to 9 in order, so every design is on the street; the other
// five draw one at random.
void PickDesign(MiniDoll& d, int i) {
  d.dollDesign = i < kMiniDollDesigns ? i : GetRand(kMiniDollDesigns - 1);
  d.dollVoice = VoiceOf(d.dollDesign);
}

// All dolls start at world x 0; only ScatterMiniDolls spreads them out.
void SetUpMiniDolls() {
  gMiniDollsReady = true;
  for (int g = 0; g < kMiniDollDesigns; ++g) {
    for (int f = 0; f < kMiniDollFrames; ++f) ReadAheadCachedImage(kMiniDollFolder, g, f);
  }
  for (int g = 0; g < kMiniDollDesigns; ++g) {
    for (int f = 0; f < kMiniDollFrames; ++f) {
      gMiniDollFrames[g][f] = -1;
      LoadCachedImage(&gMiniDollFrames[g][f], kMiniDollFolder, g, f);
    }
  }
  for (int i = 0; i < kMiniDolls; ++i) {
    MiniDoll& d = gMiniDolls[i];
    d.dollFacing = -1;
    d.dollState = 1;
    d.dollPace = 1.2 + 0.02 * GetRand(14);
    d.dollX = 0;
    PickDesign(d, i);
  }
}

// About half the dolls land within 2500 pixels of camera x + 640, the rest within 500 of the
// camera x itself. Positions are not wrapped here; the next StepMiniDolls does that.
void ScatterMiniDolls() {
  for (int i = 0; i < kMiniDolls; ++i) {
    MiniDoll& d = gMiniDolls[i];
    d.dollState = 1;
    if (GetRand(1) == 1) d.dollX = gCameraX + 640 - 2500 + GetRand(5000);
    else d.dollX = gCameraX - 500 + GetRand(1000);
    PickDesign(d, i);
  }
}

// Several dolls can fall in one pass. Each gets its own burst and sounds, but firstImpact lets
// only the first one pass the impact on to the scenery.
void KnockOver(MiniDoll& d, bool& firstImpact) {
  gDollsKnockedOver += 1;
  d.dollState = -kKnockedOutTicks;
  ControlBurstEffects(BURST_START, 1, d.dollX, gGroundY - 15, 1.9);
  if (firstImpact) {
    firstImpact = false;
    UpdateScenery(SCENERY_IMPACT, 1, d.dollX, gGroundY - 10);
  }
  int voice = kSoundGroanFirst;
  // GetRand(9) gives 0 to 9, so the first groan comes in 4 of 10 cases.
  if (d.dollVoice == -1) voice = GetRand(9) < 4 ? kSoundGroanFirst : kSoundGroanSecond;
  else if (d.dollVoice == -2) voice = GetRand(9) < 4 ? kSoundGroanFirst : kSoundGroanThird;
  ControlSoundEffect(voice, 0, 1.0, 0);
  ControlSoundEffect(kSoundSplatSecond, 0, 1.0, 0);
}

void StepMiniDolls() {
  bool firstImpact = true;
  const double half = gWorldWidth * 0.5;
  const double centre = gCameraX + kViewCentreOffset;
  for (MiniDoll& d : gMiniDolls) {
    // From -30 it takes 31 passes to reach 1. The doll is moved on that last pass and walks and
    // draws again from the next one, where the wrap below corrects its position if needed.
    if (d.dollState <= 0) {
      d.dollState += 1;
      if (d.dollState == 1) d.dollX += half;  // back on the far side of the world
      continue;
    }
    // The sum is cut to a whole number every tick, so a slow doll keeps its picture: velocity 0.5
    // at pace 1.2 adds 0.6, which is lost. At velocity 10 the same doll gains 12 a tick.
    d.dollPhase = static_cast<int>(d.dollPhase + std::fabs(d.dollVel) * d.dollPace);
    if (d.dollPhase >= kPhaseWrap) d.dollPhase = 0;
    // At velocity 10 and pace 1.2 this is 3 pixels a tick.
    d.dollX -= d.dollPace * d.dollVel * 0.25;

    // The doll is still wrapped, steered and drawn in the pass that knocks it over; it disappears
    // from the next pass on.
    if (gImpactRadius > kImpactMinRadius && std::fabs(d.dollX - gImpactX) < gImpactRadius) {
      KnockOver(d, firstImpact);
    }

    // Keeps the doll within half a world of the view centre, so the distance measured below is the
    // short way round.
    if (d.dollX < centre - half) d.dollX += gWorldWidth;
    else if (d.dollX >= centre + half) d.dollX -= gWorldWidth;

    const double off = d.dollX - gCameraX;
    // Out here the speed drops by 5 percent in about one tick of five, then snaps to 0 below 0.5.
    // From 10 that takes 59 such drops, roughly 300 ticks.
    if (std::fabs(off - kViewCentreOffset) > 1280) {
      if (GetRand(4) == 1) d.dollVel *= 0.95;
      if (d.dollVel > -0.5 && d.dollVel < 0.5) d.dollVel = 0;
    } else {
      // Positive velocity moves left, so a doll right of the centre needs the negative push to
      // flee. From rest it reaches the limit of 10 in 34 ticks.
      d.dollVel += off > kViewCentreOffset ? -0.3 : 0.3;
      if (d.dollVel > 10) d.dollVel = 10;
      if (d.dollVel < -10) d.dollVel = -10;
    }
    d.dollFacing = d.dollVel > 0 ? 1 : -1;

    const double s = gShakeY;  // the dolls hop when the ground shakes
    // The phase stays below 280, so phase / 20 is at most 13, the last frame. A gShakeY of 10
    // lifts the doll 14 pixels, -10 lowers it 6.
    DrawSpriteOnRoundWorld(gMiniDollFrames[d.dollDesign][d.dollPhase / 20], static_cast<float>(d.dollX),
                           static_cast<float>(gGroundY - 36 - 0.04 * s * s - s), 30, 50,
                           d.dollFacing == -1 ? TRUE : FALSE, 0.85, 0.0, 1);
  }
  // Cleared only after the loop, so every walking doll is tested against the same impact, and the
  // next pass does not meet it again.
  gImpactX = kImpactNone;
}

// ---- doll message ----
constexpr int kArriveTicks = 40, kTalkLoopEnd = 80, kLeaveEnd = 120;
constexpr int kBalloonFrom = 21;

void ResetMessage() {
  dollMsgState = 0;
  dollMsgTick = 0;
  dollMsgX = dollMsgY = 0;
  dollMsgHold = 100;
  dollMsgImage = 0;
  dollMsgHalfWidth = dollMsgHeight = 0;
  dollMsgPop = 0;
}

int StartMessage(int frames, int messageId, int onlyWhenIdle) {
  if (onlyWhenIdle != 0 && dollMsgState != 0) return 0;
  // Without this, a leaving doll past tick 80 would jump back into the talk loop from a leaving
  // picture.
  if (dollMsgState == 3) dollMsgTick = kArriveTicks;  // it turns back to talking
  dollMsgX = static_cast<int>(gScreenCenterX + 290);
  dollMsgY = 990;
  dollMsgHold = frames;
  dollMsgState = 1;
  dollMsgImage = MakeTalkBalloonImage(messageId, 0, nullptr, nullptr, nullptr);
  int w = 0, h = 0;
  // Without a usable balloon the sizes are 0 and the message still runs, showing the doll alone.
  if (dollMsgImage <= 0 || GetGraphSize(dollMsgImage, &w, &h) != 0) w = h = 0;
  dollMsgHalfWidth = w / 2;
  dollMsgHeight = h;
  dollMsgPop = 0;
  return 1;
}

void StepMessage() {
  switch (dollMsgState) {
    case 1:
      dollMsgTick += 1;
      // A message started while the doll already talked or left is past
      // tick 40: it turns to talking at once.
      if (dollMsgTick >= kArriveTicks) {
        dollMsgState = 2;
        ControlSoundEffect(kSoundDollTalkFirst + GetRand(1), 0, 1.0, 0);
      }
      break;
    case 2:
      dollMsgTick += 1;
      if (dollMsgTick >= kTalkLoopEnd) dollMsgTick = kArriveTicks;
      dollMsgHold -= 1;
      // Leaving continues from the current tick of the loop: if the hold runs out at tick 55, the
      // remaining talk pictures up to 80 play first.
      if (dollMsgHold < 0) dollMsgState = 3;
      break;
    case 3:
      dollMsgTick += 1;
      if (dollMsgTick >= kLeaveEnd) {
        dollMsgTick = 0;
        dollMsgState = 0;
      }
      break;
    default: break;
  }
  const float x = static_cast<float>(dollMsgX + gCamOfsX);
  const float y = static_cast<float>(dollMsgY + gCamOfsY);
  if (dollMsgState != 0 && gDrawThisFrame == 1) {
    DrawRotaGraph2(static_cast<int>(x), static_cast<int>(y), 160, 105, 1.0, 0.22,
                   GetBigDollFrame(10, dollMsgTick / 2, 0), TRUE);
  }

  double scale;
  if (dollMsgTick >= kBalloonFrom && dollMsgTick <= kTalkLoopEnd) {
    // The balloon grows to 1.19 at step 14, then settles through 1.12, 1.08 and 1.04 to 1.0. The
    // counter also advances on ticks that are not drawn, so the timing does not depend on drawing.
    if (dollMsgPop < 18) dollMsgPop += 1;
    const int p = dollMsgPop;
    scale = p < 15 ? 0.085 * p : p == 15 ? 1.12 : p == 16 ? 1.08 : p == 17 ? 1.04 : 1.0;
  } else {
    // A full counter of 18 drops to 9 at once, holds full size down to 6, then shrinks from 0.83
    // to nothing.
    dollMsgPop = (dollMsgPop < 10 ? dollMsgPop : 10) - 1;
    scale = dollMsgPop < 6 ? 0.166 * dollMsgPop : 1.0;
  }
  if (dollMsgPop <= 0) {
    dollMsgPop = 0;
    return;
  }
  if (gDrawThisFrame != 1 || dollMsgImage <= 0) return;
  // The bob runs from 2 down to 0 and back every 20 ticks, so the jump from tick 80 to 40 does not
  // show. It is added to the pivot, which lies 60 pixels under the balloon, so a larger value
  // lifts it.
  const double bob = 0.2 * std::abs(10 - dollMsgTick % 20);
  DrawRotaGraph2F(x, y, static_cast<float>(dollMsgHalfWidth), static_cast<float>(dollMsgHeight + 60 + bob), scale,
                  0.19, dollMsgImage, TRUE);
}

}  // namespace

void UpdateMiniDolls(int command) {
  if (!gMiniDollsReady) SetUpMiniDolls();
  if (command == -1) ScatterMiniDolls();
  else StepMiniDolls();
}

int GetBigDollFrame(int pose, int frame, int variant) {
  if (!gBigDollLoaded) LoadBigDoll();
  if (pose < 0 || frame < 0) return 0;
  if (variant != 0) {
    if (pose > 1 || frame >= kPieces) return 0;
    return Shown(gPieces[pose][frame]);
  }
  if (pose <= 1) return frame < kTumbleFrames ? Shown(gTumble[pose][frame]) : 0;
  if (pose == 10) return frame < kMessageFrames ? Shown(gMessageFrames[frame]) : 0;
  return 0;
}

void ReleaseDollArt() {
  // Only handles above 0 are deleted, and the -1 left behind keeps a second release from deleting
  // them again.
  auto release = [](int& handle) {
    if (handle > 0) DeleteGraph(handle);
    handle = -1;
  };
  if (gMiniDollsReady)
    for (auto& design : gMiniDollFrames)
      for (int& frame : design) release(frame);
  if (gBigDollLoaded) {
    for (auto& pose : gTumble)
      for (int& frame : pose) release(frame);
    for (auto& pose : gPieces)
      for (int& frame : pose) release(frame);
    for (int& frame : gMessageFrames) release(frame);
  }
  gMiniDollsReady = false;
  gBigDollLoaded = false;
}

int ShowDollMessage(int command, int frames, int messageId, int onlyWhenIdle) {
  if (command == -1) {
    ResetMessage();
    return 0;
  }
  if (command != 0) return 0;
  if (frames > 0) return StartMessage(frames, messageId, onlyWhenIdle);
  // Starting a message draws nothing; the doll first appears with the next call that gets here.
  StepMessage();
  return 0;
}
