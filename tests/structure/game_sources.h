// The game's source files as the structure tests read them: every .h and .cpp
// directly inside the named folders of the source root, with its path from
// the root, its folder and its whole text.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

struct SourceFile {
  std::string path;
  std::string folder;
  std::string text;
};

inline std::vector<SourceFile> ReadGameSources(std::initializer_list<const char*> folders) {
  namespace fs = std::filesystem;
  std::vector<SourceFile> files;
  const fs::path root(GORUMTALVI_SOURCE);
  for (const char* folder : folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      files.push_back({std::string(folder) + "/" + entry.path().filename().string(), folder, text.str()});
    }
  }
  return files;
}
