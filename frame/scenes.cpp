// The play and overlay scenes: stage, results, ending credits, tutorial, pause
// and media control, with the short doll-message screens.
#include "frame/scenes.h"

int gClearCount = 0;
