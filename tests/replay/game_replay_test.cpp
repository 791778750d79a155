// The opening of a game replayed by the headless runner from the input the
// play bot recorded: from the title a new game, the opening intermission, two
// ordinary events and a while into the first boss event. The per-tick trace
// gives the trail of scenes and of stage events, and two runs side by side
// must write the same trace and state byte for byte.
#include <string>
#include <vector>

#include "replay/replay_support.h"

namespace {

const std::string kScript = std::string(GORUMTALVI_FIXTURES) + "/runner/game_opening.txt";
constexpr unsigned kSeed = 1;
constexpr long kAfterFirstBoss = 300;  // the replay goes this far into the first boss event

TEST(GameReplay, OpeningUpToTheFirstBossReplaysTheSame) {
  const long bossTick = ScriptHeaderNumber(kScript, "# first boss event at tick ");
  ASSERT_GT(bossTick, 0) << "the script names the tick of its first boss event";
  Replay one, two;
  ReplayTwice(kScript, kSeed, bossTick + kAfterFirstBoss, &one, &two);
  ASSERT_EQ(one.result.exitCode, 0) << one.result.err;
  ExpectSameRun(one, two);

  EXPECT_EQ(Show(Trail(one.trace, "gSceneNo")), "0 10");
  // The opening intermission, two ordinary events with an intermission after
  // each, then the first boss at place 3.
  const std::vector<long> events = Trail(one.trace, "eventId");
  ASSERT_EQ(events.size(), 6u) << Show(events);
  EXPECT_EQ(events[0], 0);
  EXPECT_EQ(events[2], 0);
  EXPECT_EQ(events[4], 0);
  EXPECT_GE(events[1], 1);
  EXPECT_LE(events[1], 9);
  EXPECT_GE(events[3], 1);
  EXPECT_LE(events[3], 9);
  EXPECT_GE(events[5], 100) << Show(events);
  EXPECT_LE(events[5], 102) << Show(events);
  EXPECT_EQ(StateInt(one.result.out, "gEventCount0"), 3);
  EXPECT_EQ(StateInt(one.result.out, "gSceneNo"), 10);
  EXPECT_EQ(StateInt(one.result.out, "gAbort"), 0);
  EXPECT_GT(StateInt(one.result.out, "playerHp"), 0);
}


}  // namespace
