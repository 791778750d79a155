// Decoding ahead after loading (a kit extension): the game names the
// pictures it will draw next, and helper threads decode them meanwhile.
#pragma once

// After loading: when a picture loaded from this file of the data tree still
// waits for its first decode (KitSetDecodeOnFirstUse), a helper thread
// decodes the file; files named one after another are decoded in that order.
// The picture's first draw takes the finished pixels, waits for that picture
// alone while a helper has it in hand, or decodes it itself when no helper has
// begun it. The pixels are the same either way. Any other name is left alone.
void KitDecodeAhead(const char* pathUtf8);
// The files named with KitDecodeAhead whose pixels no draw has taken yet.
int KitDecodeAheadWaiting();
