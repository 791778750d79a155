// The layers of the game's folders point one way: kit/ at the bottom, then
// core/ (shared state and services), then the game areas (world/, player/,
// actors/, quiz/, viewer/, which may include each other), then frame/ (the
// scenes and the frame loop). These tests read every #include line of the
// source tree and fail on any that reaches up a layer, naming the file, the
// line and the two layers. Files are opened, renamed and listed only by kit/:
// a file access anywhere else in the game's folders fails as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "structure/game_sources.h"

namespace {

// A folder's layer: 0 kit, 1 core, 2 the game areas, 3 frame; -1 for a folder
// outside the layers (the standard library, the tools, the tests).
int LayerOf(const std::string& folder) {
  if (folder == "kit") return 0;
  if (folder == "core") return 1;
  if (folder == "world" || folder == "player" || folder == "actors" || folder == "quiz" || folder == "viewer")
    return 2;
  if (folder == "frame") return 3;
  return -1;
}

const char* LayerName(int layer) {
  switch (layer) {
    case 0: return "kit";
    case 1: return "core";
    case 2: return "game areas";
    case 3: return "scenes and frame loop";
    default: return "outside the layers";
  }
}

// The folder named by a quoted include ("world/hud.h" gives "world"), or ""
// for a line that is no quoted include of a header in a folder.
std::string IncludedFolder(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return "";
  at = line.find_first_not_of(" \t", at + 1);
  if (line.compare(at, 7, "include") != 0) return "";
  const std::size_t open = line.find('"', at + 7);
  if (open == std::string::npos) return "";
  const std::size_t slash = line.find('/', open + 1);
  const std::size_t close = line.find('"', open + 1);
  if (slash == std::string::npos || close == std::string::npos || slash > close) return "";
  return line.substr(open + 1, slash - open - 1);
}

// Every include of one file's text that reaches into a higher layer, one
// message each: "FILE:LINE: LAYER includes LAYER (the line)".
std::vector<std::string> UpwardIncludes(const std::string& folder, const std::string& path,
                                        const std::string& text) {
  std::vector<std::string> found;
  const int from = LayerOf(folder);
  if (from < 0) return found;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const int to = LayerOf(IncludedFolder(line));
    if (to > from)
      found.push_back(path + ":" + std::to_string(number) + ": " + LayerName(from) + " (" + folder + "/) includes " +
                      LayerName(to) + " (" + line + ")");
  }
  return found;
}

// The standard library's file routines that only kit/ may call.
constexpr const char* kFileAccesses[] = {"std::fopen", "fopen(", "std::filesystem", "std::rename"};

// Every line of a file outside kit/ that reaches files without the kit, one
// message each: "FILE:LINE: ROUTINE outside kit/". Comments do not count.
std::vector<std::string> FileAccessesOutsideKit(const std::string& folder, const std::string& path,
                                                const std::string& text) {
  std::vector<std::string> found;
  if (LayerOf(folder) < 1) return found;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string code = line.substr(0, line.find("//"));
    for (const char* routine : kFileAccesses)
      if (code.find(routine) != std::string::npos)
        found.push_back(path + ":" + std::to_string(number) + ": " + routine + " outside kit/ (" + line + ")");
  }
  return found;
}

std::vector<SourceFile> LayerSources() {
  return ReadGameSources({"kit", "core", "world", "player", "actors", "quiz", "viewer", "frame"});
}

struct IncludeCase {
  const char* folder;
  const char* line;
  bool upward;
};

TEST(LayerDirection, AnIncludeIsUpwardExactlyWhenItReachesAHigherLayer) {
  const IncludeCase cases[] = {
      {"world", "#include \"frame/frame_loop.h\"", true},
      {"viewer", "#include \"frame/startup.h\"", true},
      {"core", "#include \"world/hud.h\"", true},
      {"core", "#include \"quiz/quiz_state.h\"", true},
      {"core", "#include \"frame/scenes.h\"", true},
      {"kit", "#include \"core/settings.h\"", true},
      {"actors", "  #  include \"frame/loading.h\"", true},
      {"world", "#include \"actors/actor_record.h\"", false},
      {"actors", "#include \"world/hud.h\"", false},
      {"quiz", "#include \"core/scene_state.h\"", false},
      {"frame", "#include \"world/scenery.h\"", false},
      {"core", "#include \"kit/kit.h\"", false},
      {"world", "#include <filesystem>", false},
      {"world", "// #include \"frame/scenes.h\" once lived here", false},
      {"world", "#include \"hud.h\"", false},
  };
  for (const IncludeCase& c : cases) {
    const std::vector<std::string> found = UpwardIncludes(c.folder, "x.cpp", c.line);
    EXPECT_EQ(!found.empty(), c.upward) << c.folder << ": " << c.line;
  }
}

TEST(LayerDirection, TheMessageNamesTheFileTheLineAndBothLayers) {
  const std::vector<std::string> found =
      UpwardIncludes("world", "world/hud.cpp", "// The HUD.\n#include \"core/settings.h\"\n#include \"frame/scenes.h\"\n");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "world/hud.cpp:3: game areas (world/) includes scenes and frame loop (#include \"frame/scenes.h\")");
}

TEST(LayerDirection, NoFileOfTheGameIncludesALayerAboveItsOwn) {
  const std::vector<SourceFile> files = LayerSources();
  ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << GORUMTALVI_SOURCE;
  for (const SourceFile& file : files)
    for (const std::string& message : UpwardIncludes(file.folder, file.path, file.text)) ADD_FAILURE() << message;
}

struct AccessCase {
  const char* folder;
  const char* line;
  bool flagged;
};

TEST(LayerDirection, AFileAccessIsFlaggedOutsideTheKitOnly) {
  const AccessCase cases[] = {
      {"core", "  std::FILE* f = std::fopen(path, \"rb\");", true},
      {"quiz", "  FILE* f = fopen(name, \"r\");", true},
      {"frame", "  std::filesystem::directory_iterator it(folder, ec);", true},
      {"world", "  if (std::rename(tmp, path) == 0) return true;", true},
      {"kit", "  std::FILE* f = std::fopen(path, \"rb\");", false},
      {"core", "  // Never std::fopen here: the kit reads every file.", false},
      {"core", "  const int file = FileRead_open(path);", false},
  };
  for (const AccessCase& c : cases) {
    const std::vector<std::string> found = FileAccessesOutsideKit(c.folder, "x.cpp", c.line);
    EXPECT_EQ(!found.empty(), c.flagged) << c.folder << ": " << c.line;
  }
}

TEST(LayerDirection, NoFileOfTheGameOutsideTheKitOpensFilesItself) {
  const std::vector<SourceFile> files = LayerSources();
  ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << GORUMTALVI_SOURCE;
  for (const SourceFile& file : files)
    for (const std::string& message : FileAccessesOutsideKit(file.folder, file.path, file.text)) ADD_FAILURE() << message;
}

}  // namespace
