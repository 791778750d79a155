// The records and help scene (scene 6), opened from the title: page 0 lists the
// high scores and the achievements, pages 1-4 are help pages; the page arrows
// turn the pages, and turning past either end leaves to the title.
#pragma once

struct MainState;

constexpr int kRecordsPages = 5;

// One pass of the scene.
void RunRecordsScene(MainState& state);
