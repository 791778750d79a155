// Runs the question-file fuzz target's input routine over a few hand-made
// inputs, so it builds and holds with every test run (the fuzzer itself needs clang).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
      // Code-page bytes under each language: two readings of one short file, and bytes no code page has.
      std::string("\x28") + "\xB0\xCD\n\xC0\xE8\n",
      std::string("\x38") + "\xB0\xCD\n\xC0\xE8\n",
      std::string("\x18") + "Caf\xE9 \x81\xFF\ncoffee\n\x81",
      // UTF-8 with a stray byte, a pasted Shift-JIS line and bytes no code page has, cut by the line reader too.
      std::string("\x08") + "\xE6\x97\xA5\xE6\x9C\xAC caf\xE9\n\x93\xFA\x96{\n\xC3\xA9\x81\xFF\n" + std::string(2698, 'a') + "\xE6\x97\xA5\n",
      std::string("\x18") + "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xE9\n\xB0\xA1\n",
      // A code-page file with a UTF-8 line, kana among GBK ideographs, and a stray byte inside a word.
      std::string("\x08") + "\x93\xFA\x96{\x82\xCC\x8E\xF1\x93s\n\xE6\x97\xA5\xE6\x9C\xAC\n\x93\x8C\x8B\x9E\n",
      std::string("\x28") + "\xA4\xAA\xA4\xCF\xA4\xE8\xA4\xA6\xCA\xC7\xCA\xB2\xC3\xB4\xD2\xE2\xCB\xBC\n\xD4\xE7\xC9\xCF\xBA\xC3\n",
      std::string("\x08") + "Pi\xF1" "ata is a\n\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\n",
      // Big5 that CP950 has no character for (Hong Kong pairs, the kana rows, a pair no table has, a lead byte cut
      // off at the end), under each language, and a UTF-8 character with a stray byte after it.
      std::string("\x38") + "\xA7\xDA\x9D\xEF\xAA\x42\n\xC6\xE8\xC7\x7C\x88\x62\n\x81\xA1\xFE\xFE\x81",
      std::string("\x18") + "\xA7\xDA\x81\xA1\xAA\x42\xA4\xCD\n\xC8\x7A\xC6\xA1\n",
      std::string("\x28") + "\xE6\x98\xA5 \x81\nspring\n\xE6\x98\xA5\x81\x81\n",
      // Letters a stray byte takes at a word's start and end, and brackets it takes.
      std::string("\x08") + "\xC4thiopischer\npadr\xE3o [ARGS\x85]\n",
  };
  for (const std::string& input : inputs) {
    EXPECT_EQ(LoadQuestionFileInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
  }
  std::string many("\x04");
  for (int i = 0; i < 2100; ++i) many += std::to_string(i) + "\n";
  LoadQuestionFileInput(reinterpret_cast<const uint8_t*>(many.data()), many.size());
  EXPECT_EQ(gQuiz.categoryQuestionCount[0], 1001);
}

// The fuzzer's seeds of the sample files carry the first byte 8 (no extra
// file): behind it, each sample file loads whole as the game reads it.
TEST(QuestionFileFuzzReplay, SampleFilesBehindTheirFirstByteLoadWhole) {
  if (!DxLib_IsInit()) {
    KitSetHeadless(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(GORUMTALVI_DATA) + "/questions")) {
    if (e.path().extension() != ".txt") continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    const std::string input = "\x08" + file;
    EXPECT_EQ(LoadQuestionFileInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
    ASSERT_EQ(gQuiz.categoryCount, 1) << e.path();
    EXPECT_GE(gQuiz.categoryQuestionCount[0], 12) << e.path();
    // The first question read as written, not a byte out of step.
    std::u16string first;
    if (file.compare(0, 2, "\xFF\xFE") == 0) {
      for (std::size_t k = 2; k + 1 < file.size(); k += 2) {
        const char16_t unit = char16_t(uint8_t(file[k]) | uint8_t(file[k + 1]) << 8);
        if (unit == u'\r') break;
        first.push_back(unit);
      }
    } else {
      first = KitUtf8To16(file.substr(0, file.find_first_of("\r\n")));
    }
    EXPECT_TRUE(first == gQuiz.questionText[0][0]) << e.path();
    files += 1;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
