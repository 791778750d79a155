// The media overlay: while the user's movie or picture covers the stage, its
// level rises and the scenery marks the player's place and the landmark under
// it, so play can go on behind the viewer.
#pragma once

extern int gMediaOverlayLevel;  // 0..3000: the media viewer's cover over the stage

// command 0: once per tick, the level grows while the media viewer shows a movie
// or a picture and shrinks otherwise. Other commands: 1 when the level is full
// (above 2999), else 0, changing nothing.
int UpdateMediaOverlayLevel(int command);
enum MediaOverlayCommand : int { MEDIA_OVERLAY_TICK = 0, MEDIA_OVERLAY_IS_FULL = 1 };
// One tick of the level with the viewer showing (1) or not (0).
void StepMediaOverlayLevel(int shown);
// Called by the scenery: the halo under the player and the landmark's mark,
// in the stage and the tutorial while the media overlay is up.
void DrawMediaOverlayMarks();
