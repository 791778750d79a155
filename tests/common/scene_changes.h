// The runner's record of the scenes a run passed through ("sceneChanges" of
// its state report: [tick, scene, continue, round] per change, oldest first),
// read back for the tests that check where a run went.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One entry: the scene entered, on which tick, with the continue flag and the
// continues taken at that moment.
struct SceneChange {
  long tick = -1;
  int scene = -1, continueGame = -1, roundCount = -1;
};

inline std::vector<SceneChange> SceneChanges(const std::string& out) {
  std::vector<SceneChange> changes;
  const std::string key = "\"sceneChanges\": [";
  std::size_t at = out.find(key);
  if (at == std::string::npos) return changes;
  at += key.size();
  while (at < out.size() && out[at] == '[') {
    SceneChange c;
    if (std::sscanf(out.c_str() + at, "[%ld, %d, %d, %d]", &c.tick, &c.scene, &c.continueGame, &c.roundCount) != 4)
      break;
    changes.push_back(c);
    at = out.find(']', at) + 1;
    while (at < out.size() && (out[at] == ',' || out[at] == ' ')) ++at;
  }
  return changes;
}

// The first entry into `scene` from tick `from` on; tick -1 when the run never entered it.
inline SceneChange EnteredSceneEntry(const std::string& out, int scene, long from = 0) {
  for (const SceneChange& c : SceneChanges(out))
    if (c.tick >= from && c.scene == scene) return c;
  return {};
}
inline long EnteredScene(const std::string& out, int scene, long from = 0) {
  return EnteredSceneEntry(out, scene, from).tick;
}

// The title's Start clicked at a tick: the script lines that begin a new game.
inline std::string TitleStartClick(long at) {
  return std::to_string(at) + " mouse 734 736 down\n" + std::to_string(at + 1) + " mouse 734 736 up\n";
}
