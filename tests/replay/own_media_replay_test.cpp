// The recorded whole game replayed with a player's own media in its folders:
// generated sample questions (a word file, a number file, the picture and
// the voice questions), songs and a movie for the music player, and pictures
// for the slide show. The quiz, the player and the slide show load these on the
// kit's loader threads and poll them every pass, so how fast a loader was
// must never show in the run: two replays side by side write the same trace
// and state byte for byte. The recording's input was played without these
// media, so the game soon goes its own way; the optimised build replays 30000
// passes (some thirty picture and voice questions, songs and the movie in
// turn, slides), under the sanitizers 7000 (some ten picture and voice
// questions). The questions are picked in proportion to the questions of each
// file, so the player's folder here holds two of the sample files beside the
// pictures and voices: with all of them a picture or a voice would come up
// once in twenty questions.
#include <filesystem>
#include <string>

#include "replay/replay_support.h"
#include "tools/playbot/body_items_save.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OWN_MEDIA_SHORT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define OWN_MEDIA_SHORT 1
#endif

namespace {

const std::string kScript = std::string(GORUMTALVI_FIXTURES) + "/runner/whole_game.txt";
#if defined(OWN_MEDIA_SHORT)
constexpr long kTicks = 7000;
#else
constexpr long kTicks = 30000;
#endif

// The save the recording was played on, and the player's folders linked in.
void PrepareFolders(const RunnerScratch& scratch, int heldItem) {
  namespace fs = std::filesystem;
  fs::create_directories(scratch / "save");
  ASSERT_TRUE(SaveBodyItemsGame((scratch / "save/save_rv8.dat").c_str(), heldItem));
  const std::string questions = std::string(GORUMTALVI_DATA) + "/questions/";
  fs::create_directories(scratch / "questions");
  for (const char* entry : {"英単語.txt", "Number.txt", "shapes", "voices"}) {
    fs::create_symlink(questions + entry, fs::path(scratch / "questions") / entry);
  }
  fs::create_directory_symlink(std::string(GORUMTALVI_SAMPLE_MEDIA) + "/bgm", scratch / "bgm");
  fs::create_directory_symlink(std::string(GORUMTALVI_SAMPLE_MEDIA) + "/img", scratch / "img");
}

TEST(OwnMediaReplay, TheWholeGameWithAPlayersMediaReplaysTheSame) {
  const long seed = ScriptHeaderNumber(kScript, "recorded by gorumtalvi-playbot with --seed ");
  const long held = ScriptHeaderNumber(kScript, "(--held-item ");
  ASSERT_GE(seed, 0) << "the script names the seed it was recorded with";
  Replay one, two;
  ReplayTwice(kScript, unsigned(seed), kTicks, &one, &two,
              [held](const RunnerScratch& s) { PrepareFolders(s, int(held)); });
  ASSERT_EQ(one.result.exitCode, 0) << one.result.err;
  ExpectSameRun(one, two);

  const std::string& state = one.result.out;
  // The media were there and in use: the two question files, the shapes and
  // the voices, pictures and voices put up; questions asked; a song or the
  // movie playing or loading.
  EXPECT_EQ(StateInt(state, "quizCategories"), 4);
  const std::vector<long> shown = StateList(state, "quizShown");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_GE(shown[1], 3) << "pictures put up";
  EXPECT_GE(shown[2], 3) << "voices put up";
  const std::vector<long> asked = StateList(state, "quizAsked");
  ASSERT_EQ(asked.size(), 2u);
  // A question answered at least every 250 passes (about four seconds).
  EXPECT_GE(asked[0] + asked[1], kTicks / 250);
  EXPECT_EQ(StateInt(state, "musicFailures"), 0);
  EXPECT_EQ(StateInt(state, "gAbort"), 0);
  EXPECT_EQ(one.result.err.find("could not be loaded"), std::string::npos) << one.result.err;
}

}  // namespace
