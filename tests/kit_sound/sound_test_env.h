// Shared set-up of the sound tests: every test starts on the silent device
// with no sounds loaded, decoding whole, and synchronous loading.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/kit.h"
#include "kit_sound/sound_fixtures.h"

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    kit::ShutdownSound();
    SetUseASyncLoadFlag(FALSE);
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
  }
  static std::string File(const std::string& name) { return soundtest::TempDir() + "/" + name; }
  // The next `frames` frames of the mix, interleaved L R.
  static std::vector<short> Mix(int frames) {
    std::vector<short> out(size_t(frames) * 2);
    KitMixForTest(out.data(), frames);
    return out;
  }
};
