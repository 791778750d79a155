// Image operations done at run time: a dark outline around text images, an
// alpha mask that keeps damage marks inside a body's outline, the composition
// of body-part images with the clothing over them, and the one canvas that
// crossfades the sky from one picture to the next.
//
// A routine that replaces an image through a handle reference deletes the old
// image. While gAbort is set they do nothing (or return -1 where stated).
#pragma once

// The image keeps its colour and takes the alpha channel of mask.
void ApplyAlphaMask(int image, int mask);
// Replaces the image by a copy enlarged by width pixels on every side, with a
// black 1-pixel outline drawn at the given alpha around the image's shape.
void AddImageOutline(int* handle, int width, int alpha);
// Draws base and (when overlay > 0) overlay on one new canvas so that their
// anchor points meet; out receives the canvas (its old image deleted) and
// anchorX/anchorY the common point; blankOut, when given, a new empty canvas
// of the same size (its old image deleted). Returns the canvas width; 0 (and
// nothing changed) for a negative base, -1 while gAbort is set.
int ComposeImageLayers(int* out, int* blankOut, double* anchorX, double* anchorY, int base, double baseAx,
                       double baseAy, int overlay, double ovAx, double ovAy);
// A new image the size of base: base with overlay drawn so that overlay's point
// (cx, cy) falls on (x, 0), clipped to base's outline. -1 while gAbort is set
// or for a negative base or overlay.
int ComposeMaskedOverlay(int base, int x, int overlay, int cx, int cy);
// The sky crossfade: command 1 starts a fade to image, command -1 advances it by one
// tick, command 0 returns the image to draw (the target when idle, the canvas while fading).
int UpdateImageCrossfade(int command, int image);
enum CrossfadeCommand : int { CROSSFADE_STEP = -1, CROSSFADE_IMAGE = 0, CROSSFADE_START = 1 };
