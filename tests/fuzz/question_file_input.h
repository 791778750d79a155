// One input of the question-file fuzz target (see question_file_fuzz.cpp),
// shared with the test that replays hand-made inputs through it: the input
// becomes a question file (read as it stands, and again behind a UTF-16
// byte-order mark) and, when asked, a media sub-folder whose file names come
// from the input's lines. The loader must stay inside its tables whatever the
// bytes are.
//
// The first input byte chooses: bit 0 the second, UTF-16 marked copy; bit 1
// the media folder; bit 2 an empty file listed before the others; bits 4-5 the
// game's language (0 jp, 1 en, 2 kt, 3 ht), which reads a file whose code page
// its text leaves open.
#pragma once
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/settings.h"
#include "fuzz/fuzz_scratch.h"
#include "kit/kit.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_state.h"

namespace question_file_input {

// The questions folder of the inputs, inside the process's scratch folder
// (a memory file system when there is one).
inline const std::string& FuzzFolder() {
  static const std::string folder = [] {
    std::string made = fuzz::ScratchFolder() + "/questions";
    std::error_code ec;
    std::filesystem::create_directories(made, ec);
    return ec ? std::string() : made;
  }();
  return folder;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A usable file name from one input line: no separators, no NUL, not "." or "..".
inline std::string NameFrom(const std::string& line) {
  std::string name;
  for (char c : line) {
    if (c != '/' && c != '\0' && c != '\r') name.push_back(c);
  }
  if (name.size() > 60) name.resize(60);
  if (name.empty() || name == "." || name == "..") name = "x";
  return name;
}

}  // namespace question_file_input

// Loads one input as the fuzz target does; aborts when the tables break their promise.
inline int LoadQuestionFileInput(const uint8_t* data, size_t size) {
  using namespace question_file_input;
  const std::string& folder = FuzzFolder();
  if (folder.empty() || size == 0) return 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);

  unsigned flags = data[0];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (flags & 4) WriteFile(folder + "/0.txt", "");
  WriteFile(folder + "/a.txt", bytes);
  if (flags & 1) WriteFile(folder + "/b.TXT", std::string("\xFF\xFE", 2) + bytes);
  if (flags & 2) {
    std::filesystem::create_directory(folder + "/media", ec);
    size_t start = 0;
    for (int i = 0; i < 8 && start <= bytes.size(); ++i) {
      size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      static const char* const kExt[3] = {".jpg", ".PNG", ".wav"};
      WriteFile(folder + "/media/" + NameFrom(bytes.substr(start, end - start)) + kExt[i % 3], "");
      start = end + 1;
    }
  }

  QuizState& quiz = gQuiz;
  ResetQuizState(quiz);
  KitUtf8To16(folder.c_str(), quiz.questionsFolder, kQuizFolderLen);
  const int language = gLanguage;
  gLanguage = int(flags >> 4 & 3);
  ListQuestionFiles(quiz);
  LoadQuestionFiles(quiz);
  CountEnabledCategories(quiz);
  gLanguage = language;

  // The tables hold what they promise.
  if (quiz.categoryCount < 0 || quiz.categoryCount > kQuizCategories) abort();
  for (int c = 0; c < kQuizCategories; ++c) {
    // Text stands only in the slots a category's mark covers: the next reset clears no more.
    const int filled = quiz.categoryFilledSlots[c];
    if (filled < 0 || filled > kQuizQuestionSlots) abort();
    if (filled < kQuizQuestionSlots && (quiz.questionText[c][filled][0] || quiz.answerText[c][filled][0])) abort();
  }
  for (int c = 0; c < quiz.categoryCount; ++c) {
    int n = quiz.categoryQuestionCount[c];
    if (n < 1 || n > kQuizPairsPerFile || n > quiz.categoryFilledSlots[c]) abort();
    for (int q = 0; q < n; ++q) {
      if (KitStrLen16(quiz.questionText[c][q]) >= std::size_t(kQuizTextLen)) abort();
      if (KitStrLen16(quiz.answerText[c][q]) >= std::size_t(kQuizTextLen)) abort();
    }
  }
  return 0;
}
