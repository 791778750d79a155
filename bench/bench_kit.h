// The start of a benchmark that runs the game's own code on the generated data
// tree: the working folder moved into the tree and the kit started headless on
// the game's 1920x1080 screen.
#pragma once
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "kit/kit.h"

// False, with the benchmark skipped and the reason given, when the tree is
// missing or the kit cannot start.
inline bool StartKitOnDataTree(benchmark::State& state) {
  if (chdir(GORUMTALVI_DATA) != 0) {
    state.SkipWithError("no generated data tree");
    return false;
  }
  KitSetHeadless(TRUE);
  SetGraphMode(1920, 1080, 16, 60);
  if (DxLib_Init() != 0) {
    state.SkipWithError("the kit could not start");
    return false;
  }
  return true;
}
