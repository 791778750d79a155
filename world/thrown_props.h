// Thrown props: the small things that leave the player's figure and fall to
// the street (spent cartridges, parts dropped by the held item, knocked-off
// limbs and the hat) and the held item itself once it is out of the hand,
// which lies on the street until it is called back and caught or swapped for
// the next worn item. Thirteen fixed records; each kind has its own slots.
#pragma once

#include "actors/actor_base.h"

constexpr int kThrownPropSlots = 13;
constexpr double kKeepKindMotion = -9999.0;  // the angle that keeps a kind's own toss

enum ThrownPropKind : int {
  PROP_CLEAR = -1,
  PROP_UPDATE = 0,
  PROP_CARTRIDGE = 1,
  PROP_ITEM_PART = 2,
  PROP_LIMB = 3,
  PROP_HELD_ITEM = 4,
  PROP_HAT = 5,
};

struct ThrownPropRecord : ActorBase {
  int image = -1;          // image handle drawn
  int glints = 0;          // 1 for cartridges: a sparkle now and then
  int heldState = 0;       // 0 ordinary; 1 the held item lying; 2+ flying back into the hand
  int propFacing = 1;      // the caller's facing; mirrored when -1
  double scale = 1.0;
  double landingKind = 0;  // 0 plain; 1 thud with effects; 2 ground blast
  double swapPhase = 0;    // 0 idle, 20..59 while the held item swaps
};

extern ThrownPropRecord gThrownPropPool[kThrownPropSlots];
extern int gHeldItemRelX;        // the lying held item's x minus the player's x
// gThrownItemAngle (the held item's angle when it was caught) lives with the player record.

// kind 1..5 starts a prop of that kind in its own slots (dropped when they are
// busy); -1 frees every record; anything else advances and draws them all.
void ControlThrownProps(int kind, int facing = 0, int image = -1, double x = 0, double y = 0, double vx = 0,
                        double vy = 0, double spin = 0, double angle = kKeepKindMotion, double scale = 1.0);
// 1 when the free record was taken, 0 when it is busy. An angle other than
// -9999 gives the prop the caller's motion and lets it skip its landing.
int SpawnThrownProp(ThrownPropRecord& record, int kind, int facing, int image, double x, double y, double vx,
                    double vy, double spin, double angle, double scale);
// One tick of one prop; 1 when it was active.
int UpdateThrownProp(ThrownPropRecord& record);
