// The player's hit points and heal reserve, regeneration from the reserve,
// hits that land on a body point (damage marks, lost hats, glasses, limbs and
// the held item), the regrowth of lost limbs, and the break of the current
// move by a hit. The knock-down itself starts in the figure's drawing, which
// sees the fatal hit's flag (player/player_drawing.h).
#pragma once

#include "player/player_object.h"

// Changes hp by delta: hits are softened while the player is low (at least one
// point each), hurt more while lying, ignored while invulnerable; heals are
// capped at maxHp. The crowd reacts and the hype meter drops by the delta
// passed, and hitFlag is set on every call.
void ChangePlayerHP(PlayerObject& player, double delta);
// Adds trunc(amount) to the heal reserve, kept within 0..gHealReserveMax.
void AddHealReserve(PlayerObject& player, double amount);
// One tick of regeneration from the reserve (stage and tutorial ticks): up to
// 5 hit points per cycle, and reserve points that speed up lost limbs.
void UpdatePlayerRegen(PlayerObject& player);
// One tick of the lost limbs' regrow timers (from the player update): blood
// drops while a limb is off, and the regrown mark once its time is over.
void UpdateLimbRegrowth(PlayerObject& player);
// A hit at (dx, dy) from the body centre: picks the body part by where it
// landed along the body, stamps a damage mark on it and may knock off the
// hat, the glasses, a limb or the held item. At most once every 5 ticks.
void HitPlayerAt(PlayerObject& player, double dx, double dy);
// Breaks the current action into the recovery spin, where the state allows it.
void InterruptPlayerAction(PlayerObject& player);
