// The frames of a sound decoded whole are gathered against the length its
// file announced, which may be right, short, far too long or unknown: the
// sound that comes out holds every frame once, in order, whatever the shape.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "kit/sound_internal.h"

namespace {

using kit::snd::kRate;
using kit::snd::PcmCollector;

TEST(PcmCollector, EveryFrameArrivesOnceInOrderWhateverTheAnnouncedLength) {
  struct Case {
    const char* shape;
    int64_t expected;         // frames the file announced
    std::vector<int> pieces;  // frames handed over per call
  } cases[] = {
      {"as announced", 9000, {4096, 4096, 808}},
      {"a little short of it", 9000, {4096, 4096, 100}},
      {"far short of it (a length that lied)", 200000, {4096, 1}},
      {"past it, across the announced end", 5000, {4096, 4096, 4096}},
      {"past it by more than a second at once", 1000, {4096, kRate + 7, 3, kRate * 2}},
      {"unknown length", 0, {1, 4096, 4096}},
      {"nothing decoded", 5000, {}},
      {"empty pieces", 10, {0, 5, 0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    PcmCollector collected(c.expected);
    int16_t next = 0;
    for (int frames : c.pieces) {
      std::vector<int16_t> piece(size_t(frames) * 2);
      for (int16_t& s : piece) s = next++;
      collected.Append(piece.data(), frames);
    }
    const int64_t total = std::accumulate(c.pieces.begin(), c.pieces.end(), int64_t(0));
    EXPECT_EQ(collected.Frames(), total);
    std::shared_ptr<kit::snd::Pcm> pcm = collected.Finish();
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->frames, total);
    EXPECT_EQ(pcm->channels, 2);
    ASSERT_EQ(pcm->samples.size(), size_t(total) * 2);
    size_t wrong = 0;
    for (size_t i = 0; i < pcm->samples.size(); ++i) wrong += pcm->samples.data()[i] != int16_t(i);
    EXPECT_EQ(wrong, 0u);
  }
}

}  // namespace
