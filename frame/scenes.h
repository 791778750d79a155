// The play and overlay scenes: stage, results, ending credits, tutorial, pause
// and media control, with the short doll-message screens.
#pragma once

extern int gClearCount;  // times the ending was reached (saved)
