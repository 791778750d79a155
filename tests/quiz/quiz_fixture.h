// Shared set-up of the quiz tests: the kit running headless (kept for the
// whole program), a cleared quiz record and a scratch questions folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/temp_dir.h"
#include "core/action_input.h"
#include "frame/frame_loop.h"
#include "core/frame_pacing.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "kit/kit.h"
#include "quiz/quiz_state.h"

inline std::string Narrow(const char16_t* s) { return KitUtf16To8(s); }

// UTF-16LE bytes of UTF-8 text, optionally with a byte-order mark.
inline std::string Utf16Le(const std::string& utf8, bool bom) {
  std::u16string w = KitUtf8To16(utf8);
  std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
  for (char16_t c : w) {
    out.push_back(char(c & 0xFF));
    out.push_back(char(c >> 8));
  }
  return out;
}

// Ends the kit after the last test: its picture loader thread must be joined
// before the program's exit handlers run.
class KitEndEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    if (DxLib_IsInit()) DxLib_End();
  }
};
inline ::testing::Environment* const kKitEndEnvironment = ::testing::AddGlobalTestEnvironment(new KitEndEnvironment);

// The four answer buttons as the action input leaves them.
inline void PressAnswerButtons(int b1, int b2, int b3, int b4) {
  gActButton1 = b1;
  gActButton2 = b2;
  gActButton3 = b3;
  gActButton4 = b4;
}

class QuizTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DxLib_IsInit()) {
      KitSetHeadless(TRUE);
      ASSERT_EQ(DxLib_Init(), 0);
    }
    ResetQuizState(gQuiz);
    KitStrCopy16(gQuiz.questionsFolder, kQuizFolderLen, KitUtf8To16(dir.path()).c_str());
    gSysSimpleMode = 0;
    gMediaBusy = 0;
    gAnswerCharge = 0;
    gAnswerChargeRate = 10;
    gNumberEntryState = 0;
    gAnswerDigit = -1;
    gSlideTrigger = 0;
    gSlideQuestionCount = 0;
    gDrawThisFrame = 1;
    Press(0, 0, 0, 0);
    SRand(7);
    KitCSRand(7);
  }
  void TearDown() override {
    if (gQuiz.pictureHandle != -1) DeleteGraph(gQuiz.pictureHandle);
    if (gQuiz.voiceHandle != -1) DeleteSoundMem(gQuiz.voiceHandle);
    gQuiz.pictureHandle = gQuiz.voiceHandle = -1;
    gMediaBusy = 0;
  }

  static void Press(int b1, int b2, int b3, int b4) { PressAnswerButtons(b1, b2, b3, b4); }

  void MakeDir(const std::string& rel) const { std::filesystem::create_directories(dir / rel); }

  TempDir dir;
};
