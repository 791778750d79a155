// Scratch working folders for the start-up, image and sound tests.
//
// ScratchTree is an empty folder with a "system" folder inside; the test's
// working folder is moved there and moved back afterwards. LinkData fills
// "system" with links to the generated data tree's folders, so the game reads
// the generated data while whatever it writes ("system/noone.txt" and the
// like) lands in the scratch folder and never in the data tree.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_dir.h"

class ScratchTree {
 public:
  ScratchTree() {
    std::filesystem::create_directories(dir_ / "system");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  ~ScratchTree() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    // The links go first, so the folder's removal never touches what they point at.
    std::vector<std::filesystem::path> links;
    for (auto it = std::filesystem::recursive_directory_iterator(dir_.path(), ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_symlink(ec)) links.push_back(it->path());
    }
    for (const auto& link : links) std::filesystem::remove(link, ec);
  }
  ScratchTree(const ScratchTree&) = delete;
  ScratchTree& operator=(const ScratchTree&) = delete;

  const std::string& path() const { return dir_.path(); }

  // Links every entry of dataDir/rel into the scratch folder's rel, except the
  // one named `except`, which becomes a real folder (filled by the caller).
  static void LinkEntries(const std::string& dataDir, const std::string& rel, const std::string& except = "") {
    std::filesystem::create_directories(rel);
    for (const auto& entry : std::filesystem::directory_iterator(dataDir + "/" + rel)) {
      std::string name = entry.path().filename().string();
      if (name == except) std::filesystem::create_directories(rel + "/" + name);
      else std::filesystem::create_symlink(entry.path(), rel + "/" + name);
    }
  }

  // "system/plom_img", "plom_snd" and "plom_sys" of the generated tree.
  void LinkData() const { LinkEntries(GORUMTALVI_DATA, "system"); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

 private:
  TempDir dir_;
  std::filesystem::path old_;
};
