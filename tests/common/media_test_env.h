// Shared set-up of the media viewer tests: a scratch working folder with the
// user's folders, short WAV files written on demand, shortcuts made as links,
// a headless kit on the virtual clock, and the viewer reset to its defaults.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/save_files.h"
#include "core/settings.h"
#include "frame/startup.h"
#include "kit/internal.h"
#include "kit/kit.h"
#include "viewer/media_library.h"
#include "viewer/music_player.h"
#include "viewer/slide_show.h"
#include "viewer/viewer_settings.h"
#include "common/scratch_tree.h"

namespace mediatest {

// A stereo 16-bit WAV of `ms` milliseconds at 48 kHz (a quiet ramp, never silence).
inline void WriteWav(const std::string& path, int ms) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  int frames = 48 * ms;
  std::vector<uint8_t> b;
  auto u32 = [&b](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
  auto u16 = [&b](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  uint32_t data = uint32_t(frames) * 4;
  for (char c : std::string("RIFF")) b.push_back(uint8_t(c));
  u32(36 + data);
  for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
  u32(16); u16(1); u16(2); u32(48000); u32(48000 * 4); u16(4); u16(16);
  for (char c : std::string("data")) b.push_back(uint8_t(c));
  u32(data);
  for (int i = 0; i < frames; ++i) { u16(uint16_t(1000 + i % 500)); u16(uint16_t(1000 + i % 500)); }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

inline void WritePng(const std::string& path, int w, int h) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  int g = MakeScreen(w, h, TRUE);
  SetDrawScreen(g);
  ClearDrawScreen();
  DrawBox(0, 0, w, h, GetColor(200, 120, 40), TRUE);
  SetDrawScreen(DX_SCREEN_BACK);
  SaveGraphToPNG(g, path.c_str());
  DeleteGraph(g);
}

// A shortcut inside folder pointing at target (a link, which the game follows like a shortcut file).
inline void Shortcut(const std::string& folder, const std::string& name, const std::string& target) {
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(target);
  std::filesystem::create_symlink(std::filesystem::absolute(target), folder + "/" + name + ".lnk");
}

// A file whose every open waits, as on a file system that has stopped
// answering: a load of it never finishes until it is let go.
inline void MakeStuckFile(const char* path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << "never read";
  kit::HoldFileOpensForTest(path);
}

// Lets a loader waiting on a stuck file go on (and any later open fail): the
// name goes first, so a loader that tries the file again finds nothing.
inline void ReleaseStuckFile(const char* path) {
  unlink(path);
  kit::HoldFileOpensForTest(nullptr);
}

inline std::string Utf8(const char16_t* s) { return KitUtf16To8(s); }

class MediaViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    KitSetHeadless(TRUE);
    DxLib_Init();
  }
  // Ending the kit joins its loader threads before the program ends.
  static void TearDownTestSuite() { DxLib_End(); }
  void SetUp() override {
    gScreenW = 1920;
    gScreenH = 1080;
    gSysRandomFolderDefault = 0;
    gMediaBusy = 0;
    gFrameCounter = 1;
    gDrawThisFrame = 1;
    InitMediaViewerState();
    gSlideClock = 1;
  }
  void TearDown() override {
    StopMediaPlayback();
    InitSoundMem();
    InitGraph();
    gSlideCanvas[0] = gSlideCanvas[1] = -1;
    for (int& i : gControlIcons) i = -1;
    for (int& i : gPlayBar) i = -1;
    for (int& i : gPauseBar) i = -1;
    gViewerFont = -1;
    gMediaBusy = 0;
    ClearSaveFileNotices();  // a damaged save a test loaded is not the next test's
  }
  // One pass of the player on the virtual clock.
  static void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      UpdateMusicPlayer();
      WaitTimer(16);
    }
  }
  // Ticks until the pending load settles (bounded).
  static void TickUntilLoaded() {
    for (int i = 0; i < 2000 && gMusicLoadState != 0; ++i) {
      UpdateMusicPlayer();
      if (gMusicLoadState != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10)), WaitTimer(16);
    }
  }
  ScratchTree tree_;
};

}  // namespace mediatest
