// Decoding the stage's pictures ahead while the title is up (see the .cpp).
#pragma once

// Names the pictures the first stage start and the tutorial draw, in the
// order they first appear, to be decoded on the kit's helper threads. Called
// once loading is over; pictures decoded already are left alone. Gives the
// number of files named.
int DecodeStagePicturesAhead();
// Names the tutorial's sheet of text panels in the player's language, just
// loaded for the tutorial: its first panel shows a couple of seconds later.
// Only a player who starts the tutorial holds its pixels.
void DecodeTutorialTextAhead();
