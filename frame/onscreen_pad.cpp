// The on-screen pad: a direction cross and a button cluster drawn over the
// play area for touch screens, and the saved options of their size and place.
#include "frame/onscreen_pad.h"

int gVPadSize1 = 170;
int gVPadSize2 = 30;
int gVPadSize3 = 75;
int gVPadX = 170;
int gVPadY = 210;
