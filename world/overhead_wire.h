// The overhead wire along the street: wooden poles on the pavement and the
// cable the crows perch on. The wire belongs to the street, not to a parallax
// layer: it keeps its place in the world like the buildings and repeats with
// the street's width, while the crows drift along it. Its shape is the one
// rule the crows and the drawing share, so a perched crow's toes always rest
// on the cable, wherever the camera stands and however often the world wraps.
#pragma once

// The perch line: the cable's height at the highest point of a span, before the sag.
constexpr int kWirePerchY = 477;
// Poles along one width of the street.
constexpr int kWirePolesPerWorld = 22;
// The poles stand at world x = k * period - kWirePoleShift.
constexpr int kWirePoleShift = 100;

// Distance between poles: the street's width / 22, at least 1 px (a narrow
// or empty world must not divide by zero).
double WirePeriod();
// How far the cable hangs below the perch line at world x for poles period
// apart: 50 within a sixth of a span of a pole, rising evenly to 30 at mid-span.
double WireSagAt(double worldX, double period);

// Draws the poles and the cable within reach of the view (drawn ticks only).
// The street's pictures sink with the media overlay, and so does the wire.
void DrawOverheadWire();
