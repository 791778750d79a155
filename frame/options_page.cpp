// The options page: volumes, language, window mode, on-screen pad, frame rate
// and full screen, with the quiz and viewer settings pages beside it.
#include "frame/options_page.h"

int gFullScreenOption = 0;
