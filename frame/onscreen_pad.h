// The on-screen pad: a direction cross and a button cluster drawn over the
// play area for touch screens, and the saved options of their size and place.
#pragma once

extern int gVPadSize1;  // size s of both clusters in pixels (50..300)
extern int gVPadSize2;  // inner zone of the direction cross, percent of s (10..95)
extern int gVPadSize3;  // inner zone of the button cluster, percent of s (5..100)
extern int gVPadX;      // distance of both cluster centres from the left and right edges (0..960)
extern int gVPadY;      // distance of the cluster centres above the screen bottom (0..960)
