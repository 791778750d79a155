// The painters of the frame pictures, one per kind of picture; the table in
// frame_table.cpp says which file each one fills. All share the PaintFn shape:
// (cairo, variant, cell or file number, cell width, cell height).
#pragma once
#include "tools/datagen/frame_art.h"

namespace datagen::frame {

#define FRAME_PAINTER(name) void name(cairo_t* cr, int variant, int cell, double w, double h)

// HUD, gauges, quiz pieces and labels (frame_hud.cpp)
FRAME_PAINTER(PaintLogo);
FRAME_PAINTER(PaintHeartDigit);
FRAME_PAINTER(PaintPowerGauge);
FRAME_PAINTER(PaintLifeGauge);
FRAME_PAINTER(PaintTimerGauge);
FRAME_PAINTER(PaintStageGauge);
FRAME_PAINTER(PaintLimbMark);
FRAME_PAINTER(PaintHpStrips);
FRAME_PAINTER(PaintDigit);
FRAME_PAINTER(PaintNumberBar);
FRAME_PAINTER(PaintQuizCap);
FRAME_PAINTER(PaintAnswerBadge);
FRAME_PAINTER(PaintAllFour);
FRAME_PAINTER(PaintOX);
FRAME_PAINTER(PaintRank);
FRAME_PAINTER(PaintPercentPlate);
FRAME_PAINTER(PaintHudEmblem);
FRAME_PAINTER(PaintOrnament);
FRAME_PAINTER(PaintNamePlate);
FRAME_PAINTER(PaintMarkerArrow);
FRAME_PAINTER(PaintChargeMarker);
FRAME_PAINTER(PaintVsStamp);
FRAME_PAINTER(PaintPowerReady);
FRAME_PAINTER(PaintStageFlash);
FRAME_PAINTER(PaintBalloonFrame);
FRAME_PAINTER(PaintAchievementPlate);
FRAME_PAINTER(PaintLockedDots);

// The number row of a number answer (frame_number_row.cpp): the marks before
// the row and the legend of the answer keys' digit groups, and the digits the
// legend shows beside answer key `key` (1-4), as "1 2 3".
FRAME_PAINTER(PaintNumberMark);
FRAME_PAINTER(PaintDigitLegend);
std::string DigitLegendDigits(int key);

// The help pages, once per language (frame_help_pages.cpp), and a page's
// size: the records and help scene draws a page with its centre on the
// screen's centre column.
FRAME_PAINTER(PaintHelpPage);
constexpr double kHelpW = 1162, kHelpH = 600;

// The ending credits' picture (frame_end_title.cpp)
FRAME_PAINTER(PaintEndTitle);

// Effects (frame_effects.cpp)
FRAME_PAINTER(PaintExplosion);
FRAME_PAINTER(PaintBurst);
FRAME_PAINTER(PaintSmoke);
FRAME_PAINTER(PaintStreak);
FRAME_PAINTER(PaintSparkle);
FRAME_PAINTER(PaintFlame);
FRAME_PAINTER(PaintMuzzleFlash);
FRAME_PAINTER(PaintJet);
FRAME_PAINTER(PaintBeamHead);
FRAME_PAINTER(PaintBeamBody);
FRAME_PAINTER(PaintRocket);
FRAME_PAINTER(PaintFirework);
FRAME_PAINTER(PaintRain);
FRAME_PAINTER(PaintLightning);
FRAME_PAINTER(PaintThunderLight);
FRAME_PAINTER(PaintDamageMark);
FRAME_PAINTER(PaintBuildingDent);
FRAME_PAINTER(PaintBullet);
FRAME_PAINTER(PaintShell);

// Menus, buttons, pad, things and backdrops (frame_menu.cpp)
FRAME_PAINTER(PaintOptionButton);
FRAME_PAINTER(PaintMenuFrame);
FRAME_PAINTER(PaintMenuArrow);
FRAME_PAINTER(PaintPadArrow);
FRAME_PAINTER(PaintPadButton);
FRAME_PAINTER(PaintPadExtra);
FRAME_PAINTER(PaintKeyIcon);
FRAME_PAINTER(PaintMenuText);
FRAME_PAINTER(PaintPresetIcon);
FRAME_PAINTER(PaintReturnButton);
FRAME_PAINTER(PaintKickIcon);
FRAME_PAINTER(PaintMediaLegend);
FRAME_PAINTER(PaintRoundWindow);
FRAME_PAINTER(PaintHalo);
FRAME_PAINTER(PaintMediaMark);
FRAME_PAINTER(PaintMenuBackdropFrame);
FRAME_PAINTER(PaintOutfitBackdrop);
FRAME_PAINTER(PaintGateBack);
FRAME_PAINTER(PaintCoin);
FRAME_PAINTER(PaintBonusItem);
FRAME_PAINTER(PaintThrowPiece);
FRAME_PAINTER(PaintCapsule);
FRAME_PAINTER(PaintShadow);
FRAME_PAINTER(PaintCrow);
FRAME_PAINTER(PaintGroundTile);
FRAME_PAINTER(PaintCoinOut);
FRAME_PAINTER(PaintSpeechBalloon);
FRAME_PAINTER(PaintSign);
FRAME_PAINTER(PaintMask);

#undef FRAME_PAINTER

}  // namespace datagen::frame
