// The loading screen: the title logo over its row of progress icons, and the
// message pump that keeps the window responsive while the loaders run. The
// loading sequence (frame/loading.h) drives it; the image table and the sound
// effects call the pump inside their long loops.
#pragma once

extern int gLastYieldTime;    // GetNowCount() of the last message pump
extern double gLoadingLevel;  // eased vertical offset of the logo and icons
extern int gLoadingStep;      // icons still showing the blank heart (5 at start)

// Keeps the window responsive during loading: pumps messages when more than
// 50 ms have passed since the last pump. It never sleeps: loading runs flat
// out. Long loaders call it inside their loops.
void YieldWhileLoading();
// Draws the title logo and the progress icons at the eased level; flip 1 also
// presents the frame and pumps messages (during loading, each flipped call
// turns one more icon). The title and menu scenes call it with flip 0.
void DrawLoadingScreen(int level, int flip);
