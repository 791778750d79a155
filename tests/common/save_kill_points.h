// Kill points of a save: the program "dies" in each step of the kit's
// whole-file write in turn (the kit's test seam stops the step as a kill
// would), each time from the same files on disk, and the test looks at what
// the disk holds afterwards.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/whole_file.h"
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

// One save file of `wholeSize` bytes at `file`, killed at
// every step of its write over `oldFile` (empty: no file there yet) and
// checked on disk: with an old file the name never stands empty and holds the
// old file or the new one whole; a damaged old file (`oldIsWhole` false) that
// the new one replaced is kept as NAME.bad. start() loads the files as a
// start does and changes what the player has; save() writes the save;
// restart(readsNew) starts again from the disk, readsNew telling whether the
// new save is what that start should read (the new file, or its whole
// temporary when the name stands empty). The file's folder is emptied and
// made again before each run.
inline void ExpectOldOrNewSaveAfterEveryKill(const std::string& file, std::uintmax_t wholeSize,
                                             const std::string& oldFile, bool oldIsWhole,
                                             const std::function<void()>& start, const std::function<bool()>& save,
                                             const std::function<void(bool)>& restart) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  std::string newFile;
  ForEachKillPoint(
      [&] {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (!oldFile.empty()) std::ofstream(file, std::ios::binary) << oldFile;
        start();
      },
      save,
      [&](int step) {
        const bool present = std::filesystem::exists(file);
        const std::string now = present ? ReadWholeFile(file) : "";
        if (step == 0) newFile = now;
        if (!oldFile.empty()) {
          ASSERT_TRUE(present) << "the save's name stood empty";
          ASSERT_TRUE(now == oldFile || now == newFile) << now.size();
        } else {
          ASSERT_TRUE(!present || now == newFile);
        }
        if (!oldIsWhole && !oldFile.empty() && now == newFile) {
          EXPECT_EQ(ReadWholeFile(file + ".bad"), oldFile);
        }
        const std::string temporary = file + ".tmp";
        const bool wholeTemporary =
            std::filesystem::exists(temporary) && std::filesystem::file_size(temporary) == wholeSize;
        restart(now == newFile || (!present && wholeTemporary));
      });
}
