// The stage's pictures decoded ahead after loading: every file named is a
// picture the loading sequence loaded and left waiting for its first draw. A
// name that drifted from its load (a renamed file, a picture no longer
// loaded, one decoded at loading) would leave the stage decoding it on its
// first pass again.
#include <gtest/gtest.h>

#include "frame/loading.h"
#include "frame/stage_decode_ahead.h"
#include "kit/graph_decode_ahead.h"
#include "kit/graph_internal.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"

namespace {

using StageDecodeAhead = LinkedDataTest;

TEST_F(StageDecodeAhead, EveryNamedFileIsAPictureLoadingLeftForItsFirstDraw) {
  gAbort = 0;
  KitSetDecodeOnFirstUse(TRUE);
  ASSERT_EQ(RunLoadingSequence(), 1);
  KitForgetDecodedPictures();
  const int named = DecodeStagePicturesAhead();
  EXPECT_GT(named, 400);
  EXPECT_EQ(KitDecodeAheadWaiting(), named);
  kit::gfx::StopDecodeAhead();
  KitSetDecodeOnFirstUse(FALSE);
}

}  // namespace
