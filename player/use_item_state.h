// Using the held item (action state 11): the aim control every kind shares,
// the script of the held item's kind, and the back-arm tail. The pieces a
// gun's shot is built from, the burst rule and the ways out are shared here
// so each kind's script stays a table of phases.
#pragma once

#include "player/player_object.h"

// The speed of the aim (on the ground) or of the body's lean (in the air);
// kept from tick to tick, 0 at program start.
extern double gAimSpeed;

// One tick of state 11 for the held item of kind itemKind. A kind without a
// script (the special guns, a negative or unknown kind) only aims and moves
// the back arm.
void UpdatePlayerUseEquipmentState(PlayerObject& player, int itemKind);

// ---- Shared by the kinds' scripts ----

// The aim relative to the body's tilt: arm targets follow it whatever the lean.
double RelativeAim(const PlayerObject& player);
// The aim in world terms: facing x aimAngle.
double FacingAim(const PlayerObject& player);
// The arm that holds the item eases toward (upper, fore); 1 when both joints
// are on target.
int EaseFrontArm(PlayerObject& player, double upper, double fore, double rate, double step);
// The back arm: the upper arm toward upper while the arm is on (else toward
// 0), the forearm toward fore, each with its own rate and step; skipped while
// the arm waves or during the lunge.
void EaseBackArm(PlayerObject& player, double upper, double upperRate, double upperStep, double fore,
                 double foreRate, double foreStep);
// The image of the held item's frame (0..11).
int HeldItemImage(const PlayerObject& player, int frame);

// A bullet of the given variant from the reach point, 100 px a tick along the aim.
void FireBullet(const PlayerObject& player, int variant);
// A spent piece thrown from the hand.
void EjectSpentPiece(const PlayerObject& player);
// Flash of explosion kind (8, 108 or 12) at the muzzle, sized s.
void FlashMuzzle(const PlayerObject& player, int kind, double s);
// A smoke puff just ahead of the hand.
void SmokeMuzzle(const PlayerObject& player, double scale);
// The gun kicks the body back by k along the world angle.
void RecoilAlong(PlayerObject& player, double k, double angle);
// The eyes blink on the first shot of a burst.
void BlinkOnFirstShot(PlayerObject& player);

// End: back to state 0 with the counters cleared.
void EndUseItem(PlayerObject& player);
// End unless Button 6 is still held; then the script starts again at phase 0.
void EndUseItemUnlessHeld(PlayerObject& player);
// Enter phase n with the timer at t.
void EnterItemPhase(PlayerObject& player, int phase, int t = 0);
// The burst rule of a firing phase: three shots, or four with one chance in two.
void ApplyBurstRule(PlayerObject& player);
