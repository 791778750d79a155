// A sound's name (a song in "bgm", a voice) over something that is no sound
// file: a named pipe, a link to an endless device, a sparse file past the
// media cap. Every way a sound is loaded (whole, streamed, in the background)
// and every decoder (WAV, Ogg Vorbis, FFmpeg) refuses it at once with the
// reason, and none waits on the pipe or reads the device.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/async_load.h"
#include "common/odd_files.h"
#include "kit/sound_internal.h"
#include "kit_sound/sound_test_env.h"

namespace {

enum class Odd { Pipe, EndlessLink, PastTheCap };

struct OddCase {
  const char* name;
  Odd kind;
  const char* file;    // the name it stands under: each decoder's own kind
  const char* reason;  // part of the refusal's reason
};

const OddCase kOdd[] = {
    {"PipeAsWav", Odd::Pipe, "pipe.wav", "named pipe"},
    {"PipeAsOgg", Odd::Pipe, "pipe.ogg", "named pipe"},
    {"PipeAsMp3", Odd::Pipe, "pipe.mp3", "named pipe"},
    {"EndlessLinkAsMp3", Odd::EndlessLink, "zero.mp3", "device"},
    {"EndlessLinkAsOgg", Odd::EndlessLink, "zero.ogg", "device"},
    {"PastTheCapAsOgg", Odd::PastTheCap, "huge.ogg", "bytes"},
};

class OddSound : public SoundTest, public testing::WithParamInterface<OddCase> {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    path = File(GetParam().file);
    std::filesystem::remove(path);
    switch (GetParam().kind) {
      case Odd::Pipe: ASSERT_TRUE(MakePipe(path)); break;
      case Odd::EndlessLink: ASSERT_TRUE(MakeEndlessLink(path)); break;
      case Odd::PastTheCap: ASSERT_TRUE(MakeSparseFile(path, kKitMaxMediaFileBytes + 1, "OggS")); break;
    }
  }
  void TearDown() override {
    std::filesystem::remove(path);
    SoundTest::TearDown();
  }
  std::string path;
  HangGuard guard{"a sound load waited on or read an odd file"};
};

TEST_P(OddSound, EveryLoadAndDecoderRefusesItAtOnce) {
  const OddCase& c = GetParam();
  for (const bool stream : {false, true}) {
    SCOPED_TRACE(stream);
    kit::snd::Decoded out;
    std::string err;
    EXPECT_FALSE(kit::snd::DecodeSoundFile(path, stream, [] { return true; }, out, &err));
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
  // Each decoder on its own, as a stream reopens the file with it.
  kit::snd::OggReader ogg;
  std::string err;
  EXPECT_FALSE(kit::snd::OggOpen(ogg, path, &err));
  EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  err.clear();
  EXPECT_EQ(kit::snd::FfAudioOpen(path, &err), nullptr);
  if (err.find("FFmpeg is not") == std::string::npos) { EXPECT_NE(err.find(c.reason), std::string::npos) << err; }

  // Through the public calls: whole, streamed and in the background, with a line naming the file.
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadSoundMem(path.c_str(), 1), -1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find(path), std::string::npos) << log;
  SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
  EXPECT_EQ(LoadSoundMem(path.c_str(), 1), -1);
  SetUseASyncLoadFlag(TRUE);
  const int pending = LoadSoundMem(path.c_str(), 1);
  SetUseASyncLoadFlag(FALSE);
  if (pending != -1) {
    EXPECT_EQ(WaitForAsyncLoad(pending), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddSound, testing::ValuesIn(kOdd),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
