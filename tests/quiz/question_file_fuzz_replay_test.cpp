// Runs the question-file fuzz target's input routine over a few hand-made
// inputs, so it builds and holds with every test run (the fuzzer itself needs clang).
#include <gtest/gtest.h>

#include <string>

#include "fuzz/question_file_input.h"

namespace {

TEST(QuestionFileFuzzReplay, HandMadeInputsLoadWithinTheTables) {
  if (!DxLib_IsInit()) {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  std::string longLine(5000, 'z');
  const std::string inputs[] = {
      std::string("\x00q\na\n", 5),
      std::string("\x07") + "\xFF\xFEq\x00\r\x00\n\x00",
      std::string("\x03") + "\x82\xA0\n\x82\xA2\n" + longLine + "\n..\n.\n",
      std::string("\x01") + "\xEF\xBB\xBF" + "\xF0\x9F\x98\x80/\xE3\x81\x82\n\xC3\n",
      std::string("\x02") + std::string(3000, '\n'),
  };
  for (const std::string& input : inputs) {
    EXPECT_EQ(LoadQuestionFileInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
  }
  std::string many("\x04");
  for (int i = 0; i < 2100; ++i) many += std::to_string(i) + "\n";
  LoadQuestionFileInput(reinterpret_cast<const uint8_t*>(many.data()), many.size());
  EXPECT_EQ(gQuiz.categoryQuestionCount[0], 1001);
}

}  // namespace
