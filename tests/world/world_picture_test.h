// What the picture tests of the street start from: the kit headless at the
// game's screen size with the premultiplied blend and the colours the drawing
// reads, and the folder in the build tree where the frames are kept as PNG
// files to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/frame_pacing.h"
#include "core/image_table.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "player/player_update.h"
#include "world/building_row.h"
#include "world/round_world.h"
#include "world/scenery.h"
#include "world/weather.h"

inline const std::string kPictureDir = GORUMTALVI_BUILD "/world_pictures";

class WorldPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(TRUE);
    SetGraphMode(gScreenW, gScreenH, 16, 60);
    ASSERT_EQ(DxLib_Init(), 0);
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
    gColorBlack = GetColor(0, 0, 0);
    gColorStone = GetColor(200, 193, 184);
    gAbort = 0;
    // A strong shake in an earlier test of the same run leaves the zoom wobbling.
    gCameraWobble = 0.0;
    std::filesystem::create_directories(kPictureDir);
  }
  void TearDown() override { DxLib_End(); }

  // The loading steps of the world, in the loading sequence's order. The street
  // row is built once per run; these tests build their own.
  static void LoadWorld() {
    gBuildingCount = 0;
    gRowWidth = 0;
    GetImage(0, 0);
    UpdateCameraZoom(0, gZoom, 0);
    UpdateScenery(SCENERY_BUILD, 1);
    UpdateScenery(SCENERY_PLACE_PROPS, 1);
    UpdateScenery(SCENERY_REPAIR_BUILDINGS, 1);
    UpdateWeather(WEATHER_RESET);
  }
};
