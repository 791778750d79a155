// Start-up settings from "system/plom_sys/sys.txt", the fonts and the colour
// codes that every screen shares.
#include "frame/settings.h"

int gLanguage = 0;
int gSysNoTouch = 0;

KitColor gColorBlack = 0;
