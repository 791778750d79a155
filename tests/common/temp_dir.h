// A scratch folder per test, removed with everything in it afterwards.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gorumtalvi_test_XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? made : "";
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) {
      // Give back write permission first so the removal cannot be refused. A
      // link is left alone: what it points at (a device, a folder elsewhere)
      // is not the test's to change.
      for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec)) {
        if (e.is_symlink(ec)) continue;
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
      }
      std::filesystem::remove_all(path_, ec);
    }
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream f(path_ + "/" + name, std::ios::binary);
    f << bytes;
  }

 private:
  std::string path_;
};
