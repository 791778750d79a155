// The records and help scene. The panel slides in over the title (the menu
// scroll eases toward 1000), so the title is drawn behind it until it is out
// of sight, and the arrows answer only once the panel rests.
#include "frame/records_scene.h"

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/loading.h"
#include "core/localized_images.h"
#include "core/menu_widgets.h"
#include "frame/overlays.h"
#include "world/media_overlay.h"
#include "frame/records.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "core/text_images.h"
#include "kit/kit.h"
#include "player/player_drawing.h"
#include "player/player_object.h"
#include "world/camera_pan_shake.h"
#include "world/scenery.h"

namespace {

constexpr double kTitleHiddenScroll = 650.0;
constexpr double kPanelInScroll = 1000.0;
// The help pictures of pages 1-4.
constexpr int kHelpPictures[kRecordsPages] = {-1, 1, 2, 6, 7};
constexpr float kHelpOriginX = 581.0f, kHelpOriginY = 300.0f;
constexpr int kBackLabelGap = 34;  // from the arrow's centre to the back label

}  // namespace

void RunRecordsScene(MainState& state) {
  DrawScreenDimmer(0, -1);
  UpdateCameraPan(CAMERA_PAN_LOWER);
  UpdateSky(SKY_AUTOMATIC);
  if (gScrollY < kTitleHiddenScroll) {
    UpdateIconGridMenu(state.titleMenu, ICON_GRID_DRAW_ONLY);
    DrawLoadingScreen(0, 0);
    if (UpdateMediaOverlayLevel(MEDIA_OVERLAY_IS_FULL) == 0 && gDrawThisFrame == 1)
      DrawBox(0, 0, gScreenW, gScreenOffsetY, gColorBlack, TRUE);
  }
  const int page = state.helpPage;
  DrawPlayerPreview(gPlayer, 1.0, 2);
  if (page == 0) {
    UpdateHighScoreList(HIGH_SCORES_DRAW);
    UpdateAchievements(ACHIEVEMENTS_DRAW_LIST);
    DrawPlayerPreview(gPlayer, 1.0, 0);
  } else if (page > 0 && page < kRecordsPages) {
    if (gDrawThisFrame == 1) {
      const int image = GetHelpPageImage(kHelpPictures[page]);
      if (image > 0)
        DrawRotaGraph2F(static_cast<float>(gScreenCenterX), static_cast<float>(gScreenCenterY + 1000 - gScrollY),
                        kHelpOriginX, kHelpOriginY, 1.0, 0.0, image, TRUE);
    }
    if (page == 1) DrawPlayerPreview(gPlayer, 1.0, 0);
  }
  if (gScrollY >= kPanelInScroll) {
    // on the records page the upper arrow leaves the screen, and says so
    if (page == 0) DrawBackLabel(state.pageArrows[0].posX + kBackLabelGap, state.pageArrows[0].posY);
    if (UpdateArrowButton(state.pageArrows[0], 0) == 1) state.helpPage -= 1;
    else if (UpdateArrowButton(state.pageArrows[1], 0) == 1) state.helpPage += 1;
  }
  if (state.helpPage < 0 || state.helpPage >= kRecordsPages) {
    state.sceneTicks = 0;
    state.helpPage = 0;
    gSceneNo = SCENE_TITLE;
    GetHelpPageImage(HELP_PAGES_FREE);
    UpdateHighScoreList(HIGH_SCORES_FREE);
  }
}
