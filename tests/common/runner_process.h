// The headless runner as a program for the tests: a scratch folder that links
// the generated data tree (so whatever the game writes stays out of the tree),
// and a run of the runner there with its exit code, standard output and errors.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "common/whole_file.h"

struct RunnerResult {
  int exitCode = -1;
  std::string out;  // stdout
  std::string err;  // stderr
};

// Runs the runner with the given arguments; its standard output and errors
// pass through logDir (as runner.out and runner.err).
inline RunnerResult RunRunnerLoggingIn(const std::string& logDir, const std::string& args) {
  const std::string out = logDir + "/runner.out", err = logDir + "/runner.err";
  const std::string cmd = std::string(GORUMTALVI_BUILD) + "/gorumtalvi-headless " + args + " >" + out + " 2>" + err;
  const int status = std::system(cmd.c_str());
  RunnerResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadWholeFile(out);
  r.err = ReadWholeFile(err);
  return r;
}

// The same with the logs in a folder of their own that goes with the run.
inline RunnerResult RunRunner(const std::string& args) {
  TempDir logs;
  return RunRunnerLoggingIn(logs.path(), args);
}

// A folder with "system" holding links to the generated tree's folders.
class RunnerScratch {
 public:
  RunnerScratch() {
    std::error_code ec;
    std::filesystem::create_directories(dir_ / "system", ec);
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GORUMTALVI_DATA) + "/system", ec)) {
      std::filesystem::create_symlink(entry.path(), dir_ / ("system/" + entry.path().filename().string()), ec);
    }
  }
  ~RunnerScratch() {
    // The links go first, so the folder's removal never touches what they point at.
    std::error_code ec;
    std::vector<std::filesystem::path> links;
    for (auto it = std::filesystem::recursive_directory_iterator(dir_.path(), ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_symlink(ec)) links.push_back(it->path());
    }
    for (const auto& link : links) std::filesystem::remove(link, ec);
  }
  RunnerScratch(const RunnerScratch&) = delete;
  RunnerScratch& operator=(const RunnerScratch&) = delete;

  const std::string& path() const { return dir_.path(); }
  std::string operator/(const std::string& name) const { return dir_ / name; }

  // Runs the runner on this folder with the given further arguments.
  RunnerResult Run(const std::string& args) const { return RunRunnerLoggingIn(dir_.path(), "--dir " + dir_.path() + " " + args); }

 private:
  TempDir dir_;
};
