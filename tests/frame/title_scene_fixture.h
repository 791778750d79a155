// The title hub as the scene tests drive it: the kit started on the linked
// data tree, the title and quit menus built as loading builds them, the
// guide arrows and pop buttons set up, input let go, the title current.
// A test fixture names what it sets before the menus are built (the first-run
// step decides which items the title offers) and where its guide arrows stand.
#pragma once
#include "core/action_input.h"
#include "core/sound_effects.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "frame/overlays.h"
#include "core/settings.h"
#include "frame/title_menu.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"

class TitleSceneTest : public LinkedDataTest {
 protected:
  MainState state;
  IconGridMenu titleMenu{};
  IconGridMenu quitMenu{};
  ArrowButton guideArrows[4]{};

  void SetUp() override {
    LinkedDataTest::SetUp();
    if (HasFatalFailure()) return;
    gColorWhite = GetColor(255, 255, 255);
    EnsureLanguageFonts();
    ClearInput();
    gMenuLock = 0;
    gCursorSoundCooldown = 0;
    gDrawThisFrame = 1;
    gScrollY = 0.0;
    gSceneNo = SCENE_TITLE;
    BeforeMenus();
    DrawScreenDimmer(0, 0);
    InitIconGridMenu(titleMenu);
    InitIconGridMenu(quitMenu);
    BuildTitleMenus(titleMenu, quitMenu);
    PlaceGuideArrows();
    InitPopButton(state.pauseButton, 5, -1, 0);
  }

  // What the fixture sets before the menus are built.
  virtual void BeforeMenus() {}
  virtual void PlaceGuideArrows() {
    for (ArrowButton& a : guideArrows) InitArrowButtonEx(a, 1520, 530, ARROW_UP, -1);
  }

  static void ClearInput() {
    gActUp = gActDown = gActLeft = gActRight = gActButton5 = gActButton6 = 0;
    gDoubleTapLeft = gDoubleTapRight = 0;
    gMouseDown = 0;
    gMouseX = gMouseY = -1000;
  }
};
