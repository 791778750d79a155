// The ready-made outfits of the outfit screen: which of them the player owns
// every part of, putting one on, and keeping the current look so a preset can
// be tried on and taken back.
#pragma once

constexpr int kOutfitPresetCount = 11;  // presets 0..9 on the grid, 10 the bare look

// Commands of ControlOutfitPresets.
enum PresetCommand : int {
  PRESET_CHECK = -1,    // recompute which presets 0..9 are available
  PRESET_KEEP = -2,     // back up the current look
  PRESET_PUT_ON = -3,   // wear preset n (n < 11); the held item stays
  PRESET_RESTORE = -4,  // bring the backed-up look back
  PRESET_IS_AVAILABLE = 0,  // + preset 0..9: 1 when that preset is available
};

// command 0..9: 1 when preset command is available; the commands above return 0, and
// so does anything else.
int ControlOutfitPresets(int command, int n = 0);
