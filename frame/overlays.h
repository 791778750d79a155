// Small presentation services that the main routine runs every tick: here the
// throttled cursor sound that every menu, list and grid shares, so a cursor
// racing over the items clicks at most once every 8 ticks.
#pragma once

extern int gCursorSoundCooldown;  // ticks until the cursor sound may play again

// -1: plays the cursor sound (effect 119) unless the cooldown runs, then starts
// the 8-tick cooldown. 0: counts the cooldown down (once per tick, frame tail).
// Other values do nothing.
void PlayCursorSoundThrottled(int cmd);
