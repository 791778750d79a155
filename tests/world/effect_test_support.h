// Shared ground of the effect tests: the kit with the generated image table
// loaded (reloaded when another test ended the kit), a flat view centred on
// world x 960 with no zoom, and a recorder of the blend changes and rotated
// image draws the effects make.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "common/scratch_tree.h"
#include "core/sound_effects.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_object.h"
#include "world/camera_pan_shake.h"
#include "world/round_world.h"

class DrawRecording {
 public:
  DrawRecording() { KitSetDrawRecorder(&DrawRecording::Take, this); }
  ~DrawRecording() { KitSetDrawRecorder(nullptr, nullptr); }
  DrawRecording(const DrawRecording&) = delete;
  DrawRecording& operator=(const DrawRecording&) = delete;

  std::vector<KitDrawEvent> events;
  std::vector<KitDrawEvent> Images() const {
    std::vector<KitDrawEvent> out;
    for (const KitDrawEvent& e : events)
      if (e.kind == KIT_DRAW_EVENT_IMAGE) out.push_back(e);
    return out;
  }
  int CountOf(int graph) const {
    int n = 0;
    for (const KitDrawEvent& e : events)
      if (e.kind == KIT_DRAW_EVENT_IMAGE && e.graph == graph) ++n;
    return n;
  }

 private:
  static void Take(const KitDrawEvent& e, void* self) { static_cast<DrawRecording*>(self)->events.push_back(e); }
};

class EffectTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    int w = 0, h = 0;
    if (GetImage(77, 0) <= 0 || GetGraphSize(GetImage(77, 0), &w, &h) != 0) {
      ScratchTree scratch;
      scratch.LinkData();
      GetImage(0, 0);
    }
    ASSERT_GT(GetImage(77, 0), 0);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gGroundY = 720;
    gGroundY2 = 1440.0;
    gWorldWidth = 149 * 40;
    gWorldHalfWidth = gWorldWidth * 0.5;
    gCameraX = 0.0;
    gZoom = 1.0;
    gZoomOffsetX = 0.0;
    gZoomOffsetY = 0.0;
    gCameraLiftTotal = 0.0;
    gDrawThisFrame = 1;
    gProjVisible = 0;
    gAltitudeFactor = 0.0;
    gAltitudeFactorInv = 1.0;
    gPlayerX = 960;
    gPlayerY = 620;
    gPlayer.posX = 960;
    gPlayer.posY = 620;
    gShakeStrength = 0.0;
    gShakeStep = 0;
    gShakeY = 0.0;
    gSeVolume = 100;
    gSoundFirstCall = 0;
    for (int& r : gSoundPlayRequest) r = 0;
    for (int& p : gSoundPan) p = 0;
    SRand(7);
  }
  void TearDown() override {
    KitSetDrawRecorder(nullptr, nullptr);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  }
  // The shake a start asked for (the shake's own first step runs with it).
  static double ShakeAsked() { return gShakeStrength; }
};
