// The player's jointed figure: sixteen pieces drawn on the round world every
// stage tick (with the jet flame under it, the limb bursts and the regrowing
// limbs), and the same figure standing upright in the menus, on the outfit
// screen and in photos taken outside a stage.
#pragma once

#include "player/player_object.h"

// Poses of DrawPlayerPreview.
constexpr int kPreviewFacingLeft = 3;  // the outfit screen's figure
constexpr int kPreviewBackdrop = 2;    // the outfit screen's backdrop instead of the figure

// Once per stage tick, after the actors and objects: projects the figure,
// derives the world points that attacks and effects aim from (hand, reach,
// head, jet smoke), places the joints, draws the pieces (on drawn ticks), and
// moves the limb bursts on. A fatal hit (hitFlag with hp <= 0) starts the
// knock-down here. While gPreviewDraw is set it draws the figure inside the
// photo canvas and leaves the figure's timers alone.
void DrawPlayer(PlayerObject& player);
// The figure upright at a fixed place of the menu panels, scale s (pose 3
// faces left, pose 2 draws the outfit screen's backdrop instead); inside the
// photo canvas while gPreviewDraw is set. Nothing on an undrawn tick.
void DrawPlayerPreview(PlayerObject& player, double scale, int pose);
