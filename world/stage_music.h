// The stage music bank: the seven stage tracks, their volume and fades.
#pragma once

extern int gBgmVolume;  // music volume option 0..100 in steps of 10 (saved)
