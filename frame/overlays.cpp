// Small presentation services that the main routine runs every tick: here the
// throttled cursor sound shared by the menus.
#include "frame/overlays.h"

#include "frame/sound_effects.h"

int gCursorSoundCooldown = 0;

namespace {
constexpr int kCursorSoundId = 119;
constexpr int kCursorSoundCooldownTicks = 8;
}  // namespace

void PlayCursorSoundThrottled(int cmd) {
  if (cmd == -1) {
    if (gCursorSoundCooldown == 0) {
      ControlSoundEffect(kCursorSoundId, 0, 1.0, 0);
      gCursorSoundCooldown = kCursorSoundCooldownTicks;
    }
  } else if (cmd == 0) {
    if (gCursorSoundCooldown > 0) gCursorSoundCooldown -= 1;
  }
}
