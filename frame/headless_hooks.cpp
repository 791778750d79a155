// The one hook point the headless runner has in the frame loop (see the header).
#include "frame/headless_hooks.h"

PassHook gPassHook = nullptr;

int CallPassHook(PassHookPoint point) { return gPassHook ? gPassHook(point) : 0; }
