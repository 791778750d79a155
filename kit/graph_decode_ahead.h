// Decoding ahead after loading (a kit extension): the game names the
// pictures it will draw next, and helper threads decode them meanwhile.
#pragma once

// After loading: when a picture loaded from this file of the data tree still
// waits for its first decode (KitSetDecodeOnFirstUse), a helper thread
// decodes the file; files named one after another are decoded in that order.
// The helpers run only on cores the game's own threads leave idle. The
// picture's first draw takes the finished pixels, or decodes it itself when no
// helper has finished it. The pixels are the same either way. Any other name
// is left alone.
void KitDecodeAhead(const char* pathUtf8);
// The same for the picture of an image handle (a piece names its whole
// picture): cheap enough to call on every pass for each picture about to be
// drawn. Handles of anything else, or whose pixels are there already or named
// already, are left alone.
void KitDecodeGraphAhead(int graph);
// The files named with KitDecodeAhead whose pixels no draw has taken yet.
int KitDecodeAheadWaiting();
