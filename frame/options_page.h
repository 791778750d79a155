// The options page: volumes, language, window mode, on-screen pad, frame rate
// and full screen, with the quiz and viewer settings pages beside it.
#pragma once

extern int gFullScreenOption;  // 1: full screen from the next start (saved)
