// The player's action states are tested and set by their names
// (PlayerState, player/player_update.h), never by bare numbers nor by a
// file's own constants for them, so a search for a state's name finds every
// place that looks at it. These tests read the game's folders and fail on a
// line that compares or sets the player's state (or a local copy of it) with a
// number, compares it with a constant of the file's own (kCrouch), compares it
// with a plain int a helper was handed, or gives a state a second name, naming
// the file and the line.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "structure/game_sources.h"

namespace {

// A number, or a constant named the way this game names its own (kLying).
const std::string kBareValue = R"((-?[0-9]|\bk[A-Z]\w*))";
// The player record's state field by the names the code gives the player
// (gPlayer, player, p) compared with or set to a number or such a constant.
const std::regex kFieldWithNumber(R"(\b(gPlayer|player|p)\.state\s*(==|!=|<=|>=|<|>|=)\s*)" + kBareValue);
// A local that holds the player's state: "const int s = player.state;".
const std::regex kStateCopy(R"(\bint\s+(\w+)\s*=\s*(gPlayer|player|p)\.state\s*;)");
const std::regex kNumberedCase(R"(\bcase\s+(-?[0-9]+|k[A-Z]\w*)\s*:)");
// A second name of a state: "constexpr PlayerState kLying = PLAYER_LYING;".
const std::regex kStateAlias(R"(\b(int|PlayerState|auto)\s+\w+\s*=\s*PLAYER_\w+\s*;)");
// A function's head and its plain int parameters: "bool InState(int state) {".
const std::regex kFunctionHead(R"(^\s*[\w:<>*&]+\s+[\w:]+\s*\(([^()]*)\)\s*(const\s*)?\{)");
const std::regex kIntParameter(R"((^|,)\s*(const\s+)?int\s+(\w+)\s*(?=,|$))");

// Every line of one file that tests or sets the player's state without its
// name: "FILE:LINE: (the line)". Besides the field itself, a local copy of it
// counts for the rest of its block, and so does a switch on either; within a
// function that takes a plain int, comparing the state with that int counts
// too, since its callers then name the state however they like. Comments do
// not count.
std::vector<std::string> UnnamedStateTests(const std::string& path, const std::string& text) {
  struct Local {
    std::string name;
    int depth;  // the block it lives in
  };
  std::vector<std::string> found;
  std::vector<Local> copies;
  std::vector<Local> intParameters;
  int depth = 0;
  int switchDepth = -1;  // the block of a switch on the state, -1 outside one
  std::regex withNumber, numberWith, switchOn, withParameter, parameterWith;
  std::string namesMade = "-", parametersMade = "-";
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string code = line.substr(0, line.find("//"));
    std::smatch m;
    if (std::regex_search(code, m, kStateCopy)) copies.push_back({m[1].str(), depth});
    if (std::regex_search(code, m, kFunctionHead)) {
      const std::string list = m[1].str();
      for (std::sregex_iterator it(list.begin(), list.end(), kIntParameter), end; it != end; ++it) {
        intParameters.push_back({(*it)[3].str(), depth});
      }
    }
    std::string names = "(gPlayer|player|p)\\.state";
    for (const Local& c : copies) names += "|" + c.name;
    if (names != namesMade) {
      withNumber = std::regex("(^|[^\\w.])(" + names + ")\\s*(==|!=|<=|>=|<|>)\\s*" + kBareValue);
      numberWith = std::regex("([0-9]|\\bk[A-Z]\\w*)\\s*(==|!=|<=|>=|<|>)\\s*(" + names + ")\\b");
      switchOn = std::regex("switch\\s*\\(\\s*(" + names + ")\\s*\\)");
      namesMade = names;
    }
    std::string parameters;
    for (const Local& c : intParameters) parameters += (parameters.empty() ? "" : "|") + c.name;
    if (parameters != parametersMade) {
      const std::string fields = "\\b(gPlayer|player|p)\\.state";
      withParameter = std::regex(fields + "\\s*(==|!=)\\s*(" + parameters + ")\\b");
      parameterWith = std::regex("\\b(" + parameters + ")\\s*(==|!=)\\s*" + fields);
      parametersMade = parameters;
    }
    bool numbered = std::regex_search(code, kFieldWithNumber) || std::regex_search(code, kStateAlias);
    numbered = numbered || std::regex_search(code, withNumber) || std::regex_search(code, numberWith);
    if (!parameters.empty()) {
      numbered = numbered || std::regex_search(code, withParameter) || std::regex_search(code, parameterWith);
    }
    if (switchDepth < 0 && std::regex_search(code, switchOn)) switchDepth = depth;
    if (switchDepth >= 0 && std::regex_search(code, kNumberedCase)) numbered = true;
    for (char c : code) {
      if (c == '{') ++depth;
      if (c != '}') continue;
      --depth;
      while (!copies.empty() && copies.back().depth > depth) copies.pop_back();
      while (!intParameters.empty() && intParameters.back().depth >= depth) intParameters.pop_back();
      if (switchDepth >= 0 && depth <= switchDepth) switchDepth = -1;
    }
    if (numbered) found.push_back(path + ":" + std::to_string(number) + ": (" + line + ")");
  }
  return found;
}

struct LineCase {
  const char* text;
  bool flagged;
};

TEST(PlayerStateNames, AStateTestWithoutItsNameIsFlagged) {
  const LineCase cases[] = {
      {"void F(PlayerObject& p) {\n  const int state = p.state;\n  if (state == 4 || state == 6) {\n  }\n}", true},
      {"void F(PlayerObject& p) {\n  const int state = p.state;\n  if ((state >= 20 && state <= 29)) {}\n}", true},
      {"  if (player.state == 25) {", true},
      {"  player.state = 21;", true},
      {"bool F(const PlayerObject& player) {\n  const int s = player.state;\n  return (s >= 0 && s <= 7);\n}", true},
      {"void F(PlayerObject& p) {\n  const int state = p.state;\n  if (301 == state) return;\n}", true},
      {"  const bool headOnly = p.state == 13 && p.actionPhase <= 1;", true},
      {"  if (gPlayer.state != 0) return;", true},
      {"void F(PlayerObject& player) {\n  const int state = player.state;\n  switch (state) {\n    case 0: break;\n  }\n}",
       true},
      {"  switch (player.state) {\n    case 12: break;\n  }", true},
      {"void F(PlayerObject& p) {\n  const int state = p.state;\n  if (state == PLAYER_BURST) {}\n}", false},
      {"  if (player.state > PLAYER_POWER_THROW && player.state <= PLAYER_POWER_SPECIAL_LAST) {", false},
      {"  player.state = PLAYER_FREE;", false},
      {"  if (player.resumeState < 0) {", false},
      {"  if (player.subState == 3) {", false},
      {"  // state 301 is the lying state", false},
      // Another record's state, or a local of that name that holds something else.
      {"  if (state == 1) advance = a.hp <= 0.66 * a.maxHp;", false},
      {"    if (gTouchPoints[k].state != 1) continue;", false},
      {"  switch (state) {\n    case 11: break;\n  }", false},
      {"void F(PlayerObject& p) {\n  const int s = p.state;\n}\nvoid G(int s) {\n  if (s <= 1) return;\n}", false},
      // A file's own second name of a state, or a helper that compares the
      // state with whatever int it is handed.
      {"constexpr int kLying = 301;\nbool Lying() { return gPlayer.state == kLying; }", true},
      {"  if (kCrouch != player.state) return;", true},
      {"void F(PlayerObject& p) {\n  const int state = p.state;\n  if (state == kAirDashForward) {}\n}", true},
      {"  switch (gPlayer.state) {\n    case kSlide: break;\n  }", true},
      {"constexpr PlayerState kLying = PLAYER_LYING;", true},
      {"const int kDash = PLAYER_AIR_DASH_FORWARD;", true},
      {"bool InState(int state) { return gPlayer.state == state; }", true},
      {"bool InState(const int s) {\n  return s == gPlayer.state;\n}", true},
      {"bool Both(int a, int b) {\n  return gPlayer.state == a || gPlayer.state == b;\n}", true},
      {"bool InState(PlayerState state) { return gPlayer.state == state; }", false},
      {"void EnterState(PlayerObject& p, int state) {\n  p.state = state;\n}", false},
      {"void F(int s) {\n  Use(s);\n}\nbool G(const PlayerObject& p, PlayerState s) { return p.state == s; }", false},
      {"  if (gPlayer.state == other.state) return;", false},
      {"constexpr int kComboHold = 20;\n  if (gButton7HeldFrames > kComboHold) return;", false},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(!UnnamedStateTests("x.cpp", c.text).empty(), c.flagged) << c.text;
  }
}

TEST(PlayerStateNames, NoFileOfTheGameTestsThePlayersStateWithoutItsName) {
  const std::vector<SourceFile> files =
      ReadGameSources({"core", "world", "player", "actors", "quiz", "viewer", "frame", "tools/playbot"});
  for (const SourceFile& file : files)
    for (const std::string& message : UnnamedStateTests(file.path, file.text)) ADD_FAILURE() << message;
  EXPECT_GT(files.size(), 100u) << "the source tree was not found at " << GORUMTALVI_SOURCE;
}

}  // namespace
