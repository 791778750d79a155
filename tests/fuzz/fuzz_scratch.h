// What every fuzz target shares: a private scratch folder for the process,
// because the game's parsers read files by path, and a quick way to write one
// input there.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/kit.h"

namespace fuzz {

// The scratch folder, made on first use and removed when the process ends.
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    // A memory file system when there is one: every input is written there.
    std::string pattern =
        std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/gorumtalvi-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    // Headless: no target opens a window. (This also links the kit's list of
    // the libraries' own leaks that the leak checker ignores.)
    KitSetHeadless(1);
    std::string made = pattern.c_str();
    static std::string removeAtExit;
    removeAtExit = made;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(removeAtExit, ec);
    });
    return made;
  }();
  return folder;
}

// Writes data to ScratchFolder()/relPath (making its folders) and returns the full path.
inline std::string WriteInput(const std::string& relPath, const uint8_t* data, size_t size) {
  std::string path = ScratchFolder() + "/" + relPath;
  static std::string madeFolderOf;
  if (madeFolderOf != relPath) {  // once per name: each input costs as few system calls as it can
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    madeFolderOf = relPath;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::abort();
  }
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

// Makes the scratch folder the working folder, for parsers that read the
// game's relative paths ("system/...").
inline void EnterScratchFolder() {
  if (::chdir(ScratchFolder().c_str()) != 0) {
    std::perror("chdir");
    std::abort();
  }
}

}  // namespace fuzz
