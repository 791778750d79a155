// The stage music bank: the seven stage tracks, their volume and fades.
#include "world/stage_music.h"

int gBgmVolume = 80;
