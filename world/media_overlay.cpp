// The media overlay's level and the marks drawn under it.
#include "world/media_overlay.h"

#include <algorithm>

#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/scene_state.h"
#include "core/screen_state.h"
#include "player/player_object.h"
#include "viewer/music_player.h"
#include "viewer/slide_show.h"
#include "world/round_world.h"
#include "world/scenery.h"

// Eases one shared level up while a movie or slide is showing and down otherwise, and draws two
// street marks while that level is above 4. The tick command of UpdateMediaOverlayLevel feeds
// StepMediaOverlayLevel, its other commands only test for the maximum, and the drawing code reads
// the level without changing it.
int gMediaOverlayLevel = 0;

namespace {

constexpr int kMediaLevelMax = 3000;
double gMarkWorldX = 172.16;  // the landmark's mark, kept within half a world of the view

bool MediaViewerShows() { return gMoviePlaying || gSlideShown; }

}  // namespace

void StepMediaOverlayLevel(int shown) {
  if (shown) {
    // Adding 5 before scaling lets the level leave 0: it goes 0, 6, 13, 21 and is cut off at 3000.
    gMediaOverlayLevel = std::min(kMediaLevelMax, int((gMediaOverlayLevel + 5) * 1.2));
  } else {
    gMediaOverlayLevel = int((gMediaOverlayLevel - 1) * 0.8);
    if (gMediaOverlayLevel < 1) gMediaOverlayLevel = 0;
  }
}

int UpdateMediaOverlayLevel(int command) {
  if (command == 0) {
    StepMediaOverlayLevel(MediaViewerShows() ? 1 : 0);
    return 0;
  }
  return gMediaOverlayLevel > kMediaLevelMax - 1 ? 1 : 0;
}

void DrawMediaOverlayMarks() {
  if ((gSceneNo != SCENE_STAGE && gSceneNo != SCENE_TUTORIAL) || gMediaOverlayLevel <= 4) return;
  if (gDrawThisFrame == 1)
    DrawSpriteOnRoundWorld(GetSingleImage(IMAGE_PLAYER_OVAL), float(gPlayerX), float(gGroundY - 16), 399.0f, 0.0f, 0,
                           2.0, 0.0, 1.0);
  // The wrap runs on undrawn ticks too and shifts the mark by at most one world width per call.
  const double d = gMarkWorldX - (gScreenCenterX + gCameraX);
  if (d < -gWorldHalfWidth) gMarkWorldX += gWorldWidth;
  else if (d > gWorldHalfWidth) gMarkWorldX -= gWorldWidth;
  if (gDrawThisFrame == 1)
    DrawSpriteOnRoundWorld(GetSingleImage(IMAGE_MEDIA_MARK), float(gMarkWorldX), float(gGroundY - 10), 269.0f, 576.0f,
                           0, 0.8, 0.0, 1.0);
}
