// Test fixtures that run the kit headless with a scratch folder as the
// working folder (see scratch_tree.h).
//
// ScratchKitTest starts the kit for each test and ends it afterwards, with the
// image cache's run state (gAbort, the retry budget, the missing-image log) as
// the game starts it, so each test meets a cache of its own.
//
// LinkedDataTest reads the generated data tree through links. The kit is
// started by the first test that needs it and kept for the rest of the
// program (fonts and pictures made once serve every test); the language is
// put back after each test.
#pragma once
#include <gtest/gtest.h>

#include "core/image_cache.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/kit.h"
#include "common/scratch_tree.h"

// Starts the kit headless unless it runs already; false when it cannot start.
inline bool StartKitOnce() {
  if (DxLib_IsInit()) return true;
  KitSetHeadless(TRUE);
  return DxLib_Init() == 0;
}

// Makes the language fonts unless the ones held are fonts of the running kit:
// a test that restarted the kit leaves handles that name nothing (or, once
// reused, another font).
inline void EnsureLanguageFonts() {
  static int madeInRun = -1;
  const bool valid = gFontMedium > 0 && gFontLarge > 0 && GetFontSizeToHandle(gFontMedium) == 29 &&
                     GetFontSizeToHandle(gFontLarge) == 38 && madeInRun == KitRunNumber();
  if (valid) return;
  gFontMedium = gFontLarge = gFontSmall = -1;
  CreateLanguageFonts();
  madeInRun = KitRunNumber();
}

class ScratchKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
    gAbort = 0;
    gImageRetryBudget = 10;
    gMissingImageLogged = 0;
  }
  void TearDown() override {
    gAbort = 0;
    DxLib_End();
  }

  ScratchTree tree;
};

// A derived SetUp calls LinkedDataTest::SetUp() first and returns when
// HasFatalFailure(); a derived TearDown calls LinkedDataTest::TearDown() last.
class LinkedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartKitOnce());
    tree.LinkData();
    languageBefore_ = gLanguage;
  }
  void TearDown() override { gLanguage = languageBefore_; }

  ScratchTree tree;

 private:
  int languageBefore_ = 0;
};
