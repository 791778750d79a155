// Decoding the stage's pictures ahead while the title is up (see the .cpp).
#pragma once

// Names the pictures the first stage start and the tutorial draw, in the
// order they first appear, to be decoded on the kit's helper threads. Called
// once loading is over; pictures decoded already are left alone.
void DecodeStagePicturesAhead();
