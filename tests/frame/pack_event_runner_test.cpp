// The pack's event through the whole program: a new game whose shuffled
// schedule brings the pack second, played by a stored script through the
// first event (its key actor rammed) and through the pack until the leader
// gives up and leaves. The per-tick trace shows the events, their schedule
// places and the live counts; the final state shows what the pack left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "common/scratch_tree.h"

namespace {

constexpr int kPackEvent = 6;
constexpr int kKeyActorEvent = 4;
constexpr int kIntermission = 0;
constexpr int kStageScene = 10;
constexpr int kStartHp = 150;
constexpr long kTicks = 4140;

struct TraceTick {
  long tick = 0;
  int scene = 0, eventId = 0, position = 0, eventFrame = 0, liveActors = 0;
};

// The whole-number value of "name" in one line of JSON, or -1.
long Field(const std::string& text, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return -1;
  return std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

std::vector<TraceTick> ReadTrace(const std::string& text) {
  std::vector<TraceTick> ticks;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    TraceTick t;
    t.tick = Field(line, "tick");
    t.scene = int(Field(line, "gSceneNo"));
    t.eventId = int(Field(line, "eventId"));
    t.position = int(Field(line, "position"));
    t.eventFrame = int(Field(line, "eventFrame"));
    t.liveActors = int(Field(line, "liveActors"));
    ticks.push_back(t);
  }
  return ticks;
}

// The index of the first traced tick at or after from with the event, or -1.
long FirstWith(const std::vector<TraceTick>& trace, int eventId, std::size_t from = 0) {
  for (std::size_t i = from; i < trace.size(); ++i) {
    if (trace[i].scene == kStageScene && trace[i].eventId == eventId) return long(i);
  }
  return -1;
}

TEST(PackEventReplay, SecondEventIsThePackAndItEndsWhenTheLeaderLeaves) {
  const std::string runner = std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless";
  if (!std::filesystem::exists(runner)) GTEST_SKIP();
  ScratchTree tree;
  tree.LinkData();
  TempDir logs;
  const std::string cmd = runner + " --dir " + tree.path() + " --ticks " + std::to_string(kTicks) +
                          " --seed 492 --input " GORUMTALVI_FIXTURES "/runner/pack_event.txt --state --trace " +
                          (logs / "trace.jsonl") + " >" + (logs / "out") + " 2>" + (logs / "err");
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ScratchTree::ReadFile(logs / "err");
  const std::string state = ScratchTree::ReadFile(logs / "out");
  const std::vector<TraceTick> trace = ReadTrace(ScratchTree::ReadFile(logs / "trace.jsonl"));
  ASSERT_EQ(trace.size(), std::size_t(kTicks));

  // The first event is the key actor's, at place 1; it is cleared, the
  // intermission follows, and only then does the pack come, at place 2.
  const long first = FirstWith(trace, kKeyActorEvent);
  ASSERT_GE(first, 0) << "the key actor's event never began";
  EXPECT_EQ(trace[first].position, 1);
  const long pack = FirstWith(trace, kPackEvent);
  ASSERT_GT(pack, first) << "the pack's event never began after the first event";
  EXPECT_EQ(trace[pack].position, 2) << "the pack's event at tick " << trace[pack].tick;
  EXPECT_EQ(trace[pack - 1].eventId, kIntermission) << "the first event must end before the pack comes";
  EXPECT_EQ(trace[pack - 1].position, 1);

  // The pack's event runs until the leader, too old to stay, leaves: then the
  // intermission of the same place begins and the pack never comes back.
  long end = -1;
  int mostLive = 0;
  for (long i = pack; i < long(trace.size()); ++i) {
    if (trace[i].eventId != kPackEvent) {
      end = i;
      break;
    }
    EXPECT_EQ(trace[i].position, 2) << "tick " << trace[i].tick;
    mostLive = std::max(mostLive, trace[i].liveActors);
  }
  ASSERT_GT(end, pack) << "the pack was still on stage when the run ended";
  EXPECT_EQ(trace[end].eventId, kIntermission);
  EXPECT_EQ(trace[end].position, 2);
  EXPECT_GT(trace[end - 1].eventFrame, 2300) << "the leader stays 2000 ticks after it comes at 300";
  EXPECT_GE(mostLive, 5) << "the leader, its hoppers and the random fish were on stage together";
  EXPECT_EQ(FirstWith(trace, kPackEvent, std::size_t(end)), -1) << "the pack came back";

  EXPECT_EQ(Field(state, "gSceneNo"), kStageScene) << "the player survived the pack\n" << state;
  EXPECT_EQ(Field(state, "gEventCount0"), 2) << state;
  EXPECT_EQ(Field(state, "eventId"), kIntermission) << state;
  EXPECT_EQ(Field(state, "gSpecialOnStage"), 0) << "the leaving leader clears the pack's mark\n" << state;
  EXPECT_EQ(Field(state, "gSpecialChainStep"), 0) << "the leader came\n" << state;
  const long hp = Field(state, "playerHp");
  EXPECT_GT(hp, 25) << state;
  EXPECT_LT(hp, kStartHp) << "the first event's blast and the pack's bites left their marks\n" << state;
  // The key actor was defeated once; the leader left, so it is not in the book.
  const std::size_t book = state.find("\"actorBookKinds\": ");
  ASSERT_NE(book, std::string::npos) << state;
  const std::string kinds = state.substr(book, state.find('\n', book) - book);
  EXPECT_NE(kinds.find("[17, 1]"), std::string::npos) << kinds;
  EXPECT_EQ(kinds.find("[19, "), std::string::npos) << kinds;
}

}  // namespace
