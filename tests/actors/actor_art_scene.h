// The actor tests that need pictures: the kit runs headless, and the actor art,
// the image table (coins, capsule, bonus items, decals) and the name labels
// are loaded from the generated data tree once for the test program. A test
// that loads other art (a broken list) releases it and calls
// ForgetGeneratedArt, so the next test loads the generated art again.
#pragma once

#include <gtest/gtest.h>

#include "actor_scene.h"
#include "actors/actor_art.h"
#include "core/image_cache.h"
#include "core/image_table.h"
#include "common/scratch_fixtures.h"
#include "frame/startup.h"
#include "world/dolls.h"

inline bool& GeneratedArtLoaded() {
  static bool loaded = false;
  return loaded;
}

inline void ForgetGeneratedArt() {
  ReleaseActorArt();
  GeneratedArtLoaded() = false;
}

// Loads the generated art unless it is loaded; true when nothing failed.
inline bool LoadGeneratedArt() {
  if (GeneratedArtLoaded()) return true;
  if (!StartKitOnce()) return false;
  ScratchTree tree;
  tree.LinkData();
  gAbort = 0;
  gImageRetryBudget = 0;
  gMissingImageLogged = 1;
  ReleaseActorArt();
  // Of the image table only what the actors use (the whole table takes
  // seconds): the decal frames, the capsule, the bonus items and the coins.
  struct Pieces {
    int group, first, count;
  };
  for (const Pieces& p : {Pieces{55, 0, 6}, Pieces{19, 46, 1}, Pieces{25, 0, 5}, Pieces{38, 0, 6}}) {
    for (int k = p.first; k < p.first + p.count; ++k) {
      int& entry = gImageTable[p.group * kImagesPerGroup + k];
      if (entry <= 0) LoadCachedImage(&entry, 3000, p.group, k);
    }
  }
  EnsureLanguageFonts();
  GetFishPartImage(-1, 0);
  GetUserThingImages(THING_LOAD, 0, 0);
  GetFishEyeImage(-1, 0);
  GetActorNameLabel(-1);
  GetFoodImage(-1, 0);
  // The actor manager's reset scatters the mini dolls, whose first use loads their art.
  UpdateMiniDolls(MINI_DOLLS_SCATTER);
  GeneratedArtLoaded() = gAbort == 0;
  return GeneratedArtLoaded();
}

class ActorArtScene : public ActorScene {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadGeneratedArt());
    ActorScene::SetUp();
  }
};
