// Fuzz target of the question-file loader: each input goes through
// LoadQuestionFileInput (question_file_input.h), which the quiz tests replay too.
#include "fuzz/question_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return LoadQuestionFileInput(data, size); }
