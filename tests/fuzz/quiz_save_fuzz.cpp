// Fuzz target: the quiz save file's reader. Any bytes give settings inside
// their ranges and review texts that end inside their slots.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "quiz/quiz_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = [] {
    ResetQuizState(gQuiz);
    return true;
  }();
  (void)once;
  int len = size < size_t(kQuizSaveSize) ? int(size) : kQuizSaveSize;
  std::memcpy(gQuiz.saveImage, data, size_t(len));
  DecodeQuizSave(gQuiz, len);
  const QuizState& q = gQuiz;
  bool ok = q.reviewCount >= 0 && q.reviewCount <= kReviewMax && q.balloonWidth >= 0 && q.balloonWidth <= 4 &&
            q.arithmeticLevel >= 0 && q.arithmeticLevel <= 13 && q.penaltySeconds >= 3 && q.penaltySeconds <= 10 &&
            std::isfinite(q.pictureSize) && q.pictureSize >= 0.2 && q.pictureSize <= 1.01;
  for (int i = 0; i < kReviewSlots; ++i)
    ok = ok && q.reviewQuestion[i][kQuizLineLen - 1] == 0 && q.reviewAnswer[i][kQuizLineLen - 1] == 0;
  for (int w : q.categoryWeight) ok = ok && w >= -10 && w <= 10;
  if (!ok) std::abort();
  return 0;
}
