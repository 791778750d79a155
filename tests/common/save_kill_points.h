// Kill points of a save: the program "dies" in each step of the kit's
// whole-file write in turn (the kit's test seam stops the step as a kill
// would), each time from the same files on disk, and the test looks at what
// the disk holds afterwards.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/kit.h"

// start(): puts the files on disk, loads them as a start does and changes
// what the player has. save(): writes the save. after(step): looks at the disk.
// The save runs once whole first to count the steps.
inline void ForEachKillPoint(const std::function<void()>& start, const std::function<bool()>& save,
                             const std::function<void(int)>& after) {
  start();
  KitSetFileWriteFault(0);
  testing::internal::CaptureStderr();
  const bool saved = save();
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(saved);
  const int steps = KitFileWriteSteps();
  ASSERT_GE(steps, 6);
  after(0);
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("killed in step " + std::to_string(step));
    start();
    KitSetFileWriteFault(step);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save());
    testing::internal::GetCapturedStderr();
    KitSetFileWriteFault(0);
    after(step);
  }
}
