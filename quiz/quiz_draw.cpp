// Drawing the quiz. Every text is rendered into an off-screen image once per
// question and afterwards only stretched into place, so a tick lays out no
// text. Rendering and the counters run on every tick; the drawing calls only
// on drawn ticks.
#include "quiz/quiz_draw.h"

#include "core/action_input.h"
#include "core/frame_pacing.h"
#include "core/general.h"
#include "core/image_table.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "kit/kit.h"
#include "quiz/quiz_arithmetic.h"
#include "world/hud.h"
#include "world/stage_popups.h"

namespace {

constexpr int kMaxTextWidth = 4096;
constexpr int kBalloonStep = 50;    // rows of the answer column
constexpr int kDigitStep = 36;      // digits of the arithmetic panel
constexpr int kSoundChargeFull = 126;
// Indexed by gSeVolume / 10 and passed to ChangeVolumeSoundMem, whose scale runs from 0 to 255.
constexpr int kVoiceVolume[11] = {0, 20, 45, 70, 95, 120, 155, 180, 205, 230, 255};
const char16_t kVoiceLabel[] = u"～音声問題～";

bool Drawn() { return gDrawThisFrame == 1; }

// A new image of one line of text, text width + 2 wide and font size + 2 high.
int RenderLine(const char16_t* text, int font, int* width, int* height) {
  int w = GetDrawStringWidthToHandle(text, -1, font) + 2;
  if (w > kMaxTextWidth) w = kMaxTextWidth;
  if (w < 1) w = 1;
  int size = GetFontSizeToHandle(font);
  // When the font gives no size, 24 stands in, so the image is still 26 high.
  int h = (size > 0 ? size : 24) + 2;
  *width = w;
  *height = h;
  int image = MakeScreen(w, h, TRUE);
  // The width and height are already stored here; the caller keeps the -1, and DrawQuestionBalloon
  // skips a line with that handle.
  if (image == -1) return -1;
  // Rendering can happen in the middle of a frame, so the current target is kept and put back;
  // otherwise the drawing that follows would land in the text image.
  int target = GetDrawScreen();
  SetDrawScreen(image);
  DrawStringToHandle(0, 2, text, gColorIvory, font, gQuizTextEdgeColor);
  SetDrawScreen(target);
  return image;
}

// Setting the handle to -1 makes a second call harmless and marks the slot as empty.
void DeleteImage(int* image) {
  if (*image != -1) DeleteGraph(*image);
  *image = -1;
}

// Images drawn from their left middle, squeezed vertically by scaleY.
void DrawLeftMiddle(int x, int y, double scaleY, int image) {
  int w = 0, h = 0;
  GetGraphSize(image, &w, &h);
  // The pivot is the image's left edge at half height, so a scaleY below 1 closes the image
  // towards row y and leaves its left edge at x.
  DrawRotaGraph3(x, y, 0, h / 2, 1.0, scaleY, 0.0, image, TRUE);
}

// Layout positions are stored at two thirds of screen pixels: questionPosX 100 gives 150 - 17 =
// 133 before the camera offset.
int QuestionX(const QuizState& quiz) { return int(quiz.questionPosX * 1.5) - 17 + gCamOfsX; }
int QuestionY(const QuizState& quiz) { return int(quiz.questionPosY * 1.5) + gCamOfsY; }
int AnswerX(const QuizState& quiz) { return int(quiz.answerPosX * 1.5) + gCamOfsX; }
int AnswerY(const QuizState& quiz) {
  bool picture = quiz.mediaKind == MEDIA_PNG || quiz.mediaKind == MEDIA_PICTURE;
  // The picture offset is added before scaling, so an offset of 20 moves the answers by 30 pixels.
  return int((quiz.answerPosY + (picture ? gSysAnswerOffset : 0)) * 1.5) + gCamOfsY;
}

void DrawDigitRow(int x, int y, const int* digits, int count) {
  for (int i = 0; i < count; ++i) DrawGraph(x + kDigitStep * i, y, gImgNumberDigits[digits[i]], TRUE);
}

// Digits of a non-negative value, most significant first; returns the count (at most 10).
int SplitDigits(int value, int* out) {
  int tmp[10];
  int n = 0;
  if (value < 0) value = 0;
  do {
    tmp[n++] = value % 10;
    value /= 10;
  } while (value > 0 && n < 10);
  for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}

// The answer column, one tick at a time. In mode 1 steps 1 to 4 each render one balloon, which
// spreads the text layout over four ticks, and drawing starts at step 5. Mode 2 renders nothing,
// so it relies on the balloons and the strike order that mode 1 left behind.
void ChoiceWait(QuizState& quiz, int mode) {
  QuizDrawMemory& d = quiz.draw;
  if (d.choiceStep < 5) d.choiceStep += 1;
  int step = d.choiceStep;
  if (mode == 1 && step <= 4) {
    static int* const kButtons[4] = {&gImgButtonB0, &gImgButtonB1, &gImgButtonB2, &gImgButtonB3};
    SetAnswerBalloonText(quiz.answerBalloon[step - 1], quiz.answerChoice[step - 1], *kButtons[step - 1], quiz.quizFont,
                         step - 1);
    // Collects the three wrong balloons; correctChoice must be 1 to 4 for exactly three to be
    // found. With correctChoice 2 the list is 0, 2, 3 before the shuffle, and the right balloon's
    // slide starts at offset 50.
    if (step == 1) {
      int n = 0;
      for (int i = 0; i < 4; ++i) {
        if (i != quiz.correctChoice - 1) d.strikeOrder[n++] = i;
      }
      ShuffleThree(d.strikeOrder);
      d.struckCount = 0;
      d.rightOffset = kBalloonStep * (quiz.correctChoice - 1);
    }
  }
  if (mode == 1) {
    // The charge is held at 0 for two ticks and then grows. Once it is past kChargeFull this
    // branch is no longer entered, so the sound plays once per charge.
    if (step <= 2) {
      gAnswerCharge = 0;
    } else if (gAnswerCharge <= kChargeFull) {
      gAnswerCharge += gAnswerChargeRate;
      if (gAnswerCharge > kChargeFull) ControlSoundEffect(kSoundChargeFull, 0, 1.0, 0);
    }
    static const int kStrikeAt[3] = {2800, 4200, kChargeFull};
    // A loop rather than a single test, because a fast charge rate may pass several thresholds in
    // one tick. The order is used from its end, and a balloon already being struck out is not
    // restarted.
    while (d.struckCount < 3 && gAnswerCharge > kStrikeAt[d.struckCount]) {
      AnswerBalloon& b = quiz.answerBalloon[d.strikeOrder[2 - d.struckCount]];
      if (b.strikeStep == 0) b.strikeStep = 1;
      d.struckCount += 1;
    }
  }
  if (step < 5) return;
  int x = AnswerX(quiz), y = AnswerY(quiz);
  // At full charge only the right balloon is still shown. It covers a tenth of the remaining way
  // to offset 25 on each tick, so from 150 it goes to about 137 and slows down as it nears.
  if (gAnswerCharge > kChargeFull) {
    AnswerBalloon& right = quiz.answerBalloon[quiz.correctChoice - 1];
    d.rightOffset += (25 - d.rightOffset) * 0.1;
    DrawAnswerBalloon(right, x, y + int(d.rightOffset), quiz.balloonWidth, mode == 2 ? 1 : 2);
    return;
  }
  for (int i = 0; i < 4; ++i) {
    int mark = 2;
    if (mode == 2) {
      // The right answer is tested first, so a right choice gets only the right mark; after a
      // wrong choice both balloons are marked.
      if (i == quiz.correctChoice - 1) mark = 1;
      else if (i == quiz.chosenButton - 1) mark = 0;
    }
    DrawAnswerBalloon(quiz.answerBalloon[i], x, y + kBalloonStep * i, quiz.balloonWidth, mark);
  }
}

// Digit entry: grows the charge, sets the panel's value once after each restart and keeps the
// legend up to date. The panel itself is drawn from DrawQuestion.
void DigitWait(QuizState& quiz) {
  QuizDrawMemory& d = quiz.draw;
  if (quiz.quizState == QUIZ_PENALTY) {
    gAnswerCharge = 0;
  } else if (quiz.quizState != QUIZ_ANSWERED && gAnswerCharge <= kChargeFull && gNumberEntryState < 2) {
    gAnswerCharge += gAnswerChargeRate;
    if (gAnswerCharge > kChargeFull) {
      ControlSoundEffect(kSoundChargeFull, 0, 1.0, 0);
      // A full charge reveals the whole answer; entry state 2 also stops the charge from growing
      // further and takes the legend away.
      gNumberEntryState = 2;
      DrawQuizScorePanel(quiz, SCORE_PANEL_SHOW_VALUE, 0, 0, 0, gNumberAnswer);
      gAnswerDigit = 0;
    }
  }
  if (d.digitPanelStep < 5) d.digitPanelStep += 1;
  // Runs only on the first tick after UpdateAnswerChoices was called with mode 0. A newly entered
  // digit therefore appears only after such a restart.
  if (d.digitPanelStep == 1) {
    // Wrong means the penalty is running, or no digits are left to enter, a button was chosen and
    // the quiz has stopped waiting, yet the answer was not right.
    bool failed = quiz.quizState == QUIZ_PENALTY || (!quiz.answeredRight && gAnswerDigit < 0 && quiz.chosenButton > 0 &&
                                                     quiz.quizState != QUIZ_WAIT_ANSWER);
    if (quiz.answeredRight && gAnswerDigit < 0) {
      DrawQuizScorePanel(quiz, SCORE_PANEL_SHOW_RIGHT, 0, 0, 0, gNumberAnswer);
      DrawChargeMarker(CHARGE_MARKER_MAKE_READY, 0, 0);
    } else if (failed) {
      DrawQuizScorePanel(quiz, SCORE_PANEL_SHOW_WRONG, 0, 0, 0, gNumberAnswer);
    } else if (gAnswerDigit < 0 || gAnswerDigit >= gNumberAnswerTopDigit) {
      DrawQuizScorePanel(quiz, SCORE_PANEL_SHOW_VALUE, 0, 0, 0, 0);
    } else {
      int value = gNumberAnswer;
      // gAnswerDigit is the place of the next digit to enter, counted from the ones. For the
      // answer 482 with gAnswerDigit 1, two divisions leave 4, the part already entered; with
      // gAnswerDigit 0 one division leaves 48.
      for (int i = 0; i <= gAnswerDigit; ++i) value /= 10;
      DrawQuizScorePanel(quiz, SCORE_PANEL_SHOW_VALUE, 0, 0, 0, value);
    }
  }
  bool entering = gNumberEntryState == 1 && quiz.quizState != QUIZ_PENALTY && !quiz.answeredRight;
  DrawAnswerMark(quiz, entering ? 1 : 0);
}

}  // namespace

int BalloonWidthLimit(int choice) {
  static const double kShare[5] = {1.0, 0.25, 0.35, 0.45, 0.6};
  // An unknown choice falls back to the full screen width. On a screen 1280 wide, choice 1 gives
  // 320.
  if (choice < 0 || choice > 4) choice = 0;
  return int(gScreenW * kShare[choice]);
}

int DrawBalloonColour() {
  // GetRand includes its upper bound, so there are 14 outcomes: one gives colour 3, two give
  // colour 1, two give colour 2 and nine give colour 0.
  int r = GetRand(13);
  if (r == 0) return 3;
  if (r <= 2) return 1;
  if (r <= 4) return 2;
  return 0;
}

void RenderQuestionBalloonText(QuizState& quiz, const char16_t* line1, const char16_t* line2, int font) {
  QuestionBalloon& b = quiz.questionBalloon;
  DeleteImage(&b.lineImage[0]);
  DeleteImage(&b.lineImage[1]);
  int h = 0;
  b.lineImage[0] = RenderLine(line1, font, &b.lineWidth[0], &h);
  b.lineHeight = h;
  int w2 = GetDrawStringWidthToHandle(line2, -1, font) + 2;
  // Without a second line its image stays -1 and is not drawn, and the first line moves down 22,
  // near the middle of the two-line layout with rows at 0 and 50.
  if (line2[0] && w2 > 2) {
    b.lineImage[1] = RenderLine(line2, font, &b.lineWidth[1], &h);
    b.lineOffset[0] = 0;
  } else {
    b.lineWidth[1] = 0;
    b.lineOffset[0] = 22;
  }
  b.lineOffset[1] = 50;
  b.colour = DrawBalloonColour();
}

void DrawQuestionBalloon(QuizState& quiz, int x, int y, int widthChoice) {
  if (!Drawn()) return;
  QuestionBalloon& b = quiz.questionBalloon;
  int limit = BalloonWidthLimit(widthChoice);
  int bar = gImgQuizScoreBar[b.colour & 3];
  for (int line = 0; line < 2; ++line) {
    if (b.lineImage[line] == -1) continue;
    int off = b.lineOffset[line];
    // Text wider than the limit is squeezed rather than cut: a line of 700 pixels under a limit of
    // 320 is drawn 320 wide.
    int right = x + b.lineWidth[line] < x + limit ? x + b.lineWidth[line] : x + limit;
    int capRight = right;
    // The first line's bar and cap both stop 45 pixels before the screen edge; the second line's
    // bar may reach to 10 pixels from it while its cap stops at 30.
    if (line == 0) {
      if (right > gScreenW - 45) right = capRight = gScreenW - 45;
    } else {
      if (right > gScreenW - 10) right = gScreenW - 10;
      if (capRight > gScreenW - 30) capRight = gScreenW - 30;
    }
    b.lineRight[line] = right;
    DrawGraph(capRight, y + off, gImgQuizScoreRight, TRUE);
    DrawGraph(x - 45, y + off, gImgQuizScoreLeft, TRUE);
    // The bar goes down before the text, which would otherwise be covered.
    DrawExtendGraph(x, y + off - 1, right, y + off + 39, bar, TRUE);
    DrawExtendGraph(x, y + off, right, y + off + b.lineHeight, b.lineImage[line], TRUE);
  }
}

void SetAnswerBalloonText(AnswerBalloon& balloon, const char16_t* text, int buttonImage, int font, int index) {
  DeleteImage(&balloon.image);
  balloon.image = RenderLine(text, font, &balloon.width, &balloon.height);
  balloon.halfHeight = balloon.height / 2;
  balloon.buttonImage = buttonImage;
  balloon.colour = DrawBalloonColour();
  // Balloons are reused between questions, so the strike-out and the growth of the all-buttons
  // picture must start again here.
  balloon.strikeStep = 0;
  balloon.choiceIndex = index;
  balloon.fullScale = 0.0;
}

// Must be called on undrawn ticks too, because the growth and the strike-out are counted before
// the Drawn test. strikeStep is 0 for a standing balloon, 1 to 7 while it flies off and 8 once it
// is gone.
void DrawAnswerBalloon(AnswerBalloon& b, int x, int y, int widthChoice, int mark) {
  int limit = BalloonWidthLimit(widthChoice);
  int right = x + b.width < x + limit ? x + b.width : x + limit;
  int s = b.strikeStep;
  int hh = b.halfHeight;
  bool full = gAnswerCharge > kChargeFull && s == 0;
  if (full && b.fullScale < 1.0) {
    b.fullScale += 0.15;
    if (b.fullScale > 1.0) b.fullScale = 1.0;
  }
  if (s >= 1 && s <= 7) b.strikeStep += 1;
  if (!Drawn()) return;
  int bar = gImgQuizScoreBar[b.colour & 3];
  // A struck-out balloon leaves only a picture in its button's place.
  if (s >= 8) {
    DrawLeftMiddle(x - 45, y + hh, 1.0, GetImage(76, b.choiceIndex & 3));
    return;
  }
  b.rightEnd = right;
  // The way to the left grows with the square of the step, 90 pixels at step 1 and 810 at step 3,
  // while the height shrinks by a fifteenth per step.
  int shift = s * s * 90;
  double squeeze = 1.0 - s / 15.0;
  int capX = right - shift;
  if (right > gScreenW - 45) {
    right = gScreenW - 45;
    capX = right - shift;
  }
  DrawLeftMiddle(capX, y + hh, squeeze, gImgQuizScoreRight);
  if (full) {
    int w = 0, h = 0;
    GetGraphSize(gImgAll4, &w, &h);
    DrawRotaGraph3(x - 45, y + hh + 20, 0, h / 2, 1.0, b.fullScale, 0.0, gImgAll4, TRUE);
    // Below the revealed answer, a mark shows each action button held down at the moment, 48
    // pixels apart.
    static const int* const kHeld[4] = {&gActButton1, &gActButton2, &gActButton3, &gActButton4};
    for (int k = 1; k <= 4; ++k) {
      if (*kHeld[k - 1]) DrawGraph(x + 48 * (k - 1), y + hh + 57, gImgMarkO, TRUE);
    }
    DrawExtendGraph(x, y - 1, right, y + 39, bar, TRUE);
    DrawExtendGraph(x, y, right, y + b.height, b.image, TRUE);
  } else if (gAnswerCharge <= kChargeFull) {
    // Bar and text lose dy at the top and at the bottom: with a half height of 20, step 4 takes 10
    // pixels from each side.
    double dy = s * 0.125 * hh;
    DrawLeftMiddle(x - shift - 45, y + hh, squeeze, b.buttonImage);
    DrawExtendGraph(x - shift, int(y + dy - 1), right, int(y + 39 - dy), bar, TRUE);
    DrawExtendGraph(x - shift, int(y + dy), right, int(y + b.height - dy), b.image, TRUE);
  }
  if (mark == 1) DrawGraph(x - 47, y, gImgMarkO, TRUE);
  if (mark == 0) DrawGraph(x - 47, y, gImgMarkX, TRUE);
}

void DrawQuestion(QuizState& quiz, int mode) {
  QuizDrawMemory& d = quiz.draw;
  if (mode == 0) {
    d.questionStep = 0;
    return;
  }
  bool picture = quiz.mediaKind == MEDIA_PNG || quiz.mediaKind == MEDIA_PICTURE;
  if (d.questionStep == 0) {
    if (picture) {
      int w = 0, h = 0;
      GetImageSizeMin2(quiz.pictureHandle, &w, &h);
      double fx = double(gScreenW) / w, fy = double(gScreenH) / h;
      // The smaller factor lets the whole picture fit: 640 x 480 on a 1280 x 720 screen gives
      // factors 2 and 1.5, so it becomes 960 x 720 at picture size 1.
      d.fitScale = fx < fy ? fx : fy;
    } else if (quiz.mediaKind == MEDIA_VOICE) {
      int level = gSeVolume / 10;
      if (level < 0) level = 0;
      if (level > 10) level = 10;
      ChangeVolumeSoundMem(kVoiceVolume[level], quiz.voiceHandle);
      PlaySoundMem(quiz.voiceHandle, DX_PLAYTYPE_BACK, TRUE);
      RenderQuestionBalloonText(quiz, kVoiceLabel, u"", quiz.quizFont);
    } else {
      RenderQuestionBalloonText(quiz, quiz.questionLine1, quiz.questionLine2, quiz.quizFont);
    }
  }
  if (d.questionStep < 5) d.questionStep += 1;
  if (picture) {
    if (d.questionStep >= 5 && Drawn()) {
      int x = int(quiz.picturePosX * 1.5) + gCamOfsX, y = int(quiz.picturePosY * 1.5) + gCamOfsY;
      // Only a PNG is drawn with transparency.
      DrawRotaGraph(x, y, quiz.pictureSize * d.fitScale, 0.0, quiz.pictureHandle, quiz.mediaKind == MEDIA_PNG);
    }
    return;
  }
  if (gNumberEntryState > 0) {
    // The limit is counted on every tick of digit entry, drawn or not. A
    // question of the player's own files with a number for its answer shows
    // its words in the balloon, with the panel's row of digits below them.
    if (UpdateArithmeticTimeLimit(quiz, 0) == 0 && d.questionStep >= 5) {
      if (!quiz.tick.arithmeticUp) DrawQuestionBalloon(quiz, QuestionX(quiz), QuestionY(quiz), quiz.balloonWidth);
      DrawQuizScorePanel(quiz, SCORE_PANEL_DRAW);
    }
  } else if (d.questionStep >= 5) {
    DrawQuestionBalloon(quiz, QuestionX(quiz), QuestionY(quiz), quiz.balloonWidth);
  }
}

namespace {

// A negative operand or operator keeps the problem row from being drawn. The bar colours are drawn
// here only, so clearing the answer row alone does not change them.
void SetQuizScorePanelProblem(QuizState& quiz, int a, int b, int op) {
  QuizDrawMemory& d = quiz.draw;
  d.panelA = a, d.panelB = b, d.panelOp = op;
  ClearQuizAnswerRow(quiz);
  d.panelColour[0] = GetRand(3);
  d.panelColour[1] = GetRand(3);
}

// Leaves the all-buttons picture's scale alone, so a new value does not make it grow again.
void SetQuizScorePanelValue(QuizState& quiz, int value, ScorePanelMark mark) {
  quiz.draw.panelValue = value;
  quiz.draw.panelMark = mark;
}

void DrawScorePanel(QuizState& quiz) {
  QuizDrawMemory& d = quiz.draw;
  // From 0 the scale passes 1.0 on the seventh tick and is held there.
  if (gAnswerCharge > kChargeFull && d.panelMark == 0 && d.panelAll4Scale < 1.0) {
    d.panelAll4Scale += 0.15;
    if (d.panelAll4Scale > 1.0) d.panelAll4Scale = 1.0;
  }
  // A wrong digit's lock starts the charge marker over, drawn or not.
  const bool penalty = quiz.quizState == QUIZ_PENALTY;
  if (penalty) DrawChargeMarker(CHARGE_MARKER_RESET, 0, 0);
  if (!Drawn()) return;
  int x0 = int(quiz.questionPosX * 1.5) - 16 + gCamOfsX;
  int y0 = int(quiz.questionPosY * 1.5) + 21 + gCamOfsY;

  // The problem row, for an arithmetic question only: any other question's
  // words stand in the question balloon instead of the last problem's digits.
  if (quiz.tick.arithmeticUp && d.panelA >= 0 && d.panelOp >= 0) {
    int digitsA[10], digitsB[10];
    int da = SplitDigits(d.panelA, digitsA), db = SplitDigits(d.panelB, digitsB);
    // Each operand has at most five cells; of a longer number the leading five digits are shown.
    if (da > 5) da = 5;
    if (db > 5) db = 5;
    // One extra cell holds the operator: 12 + 7 takes 2 + 1 + 1 cells, 144 pixels.
    int end = x0 + kDigitStep * da + kDigitStep * (db + 1);
    DrawExtendGraph(x0, y0 - 5, end, y0 + 47, gImgNumberMarks[d.panelColour[0] & 3], TRUE);
    DrawGraph(end, y0, gImgQuizScoreRight, TRUE);
    DrawGraph(x0 - 45, y0, gImgQuizScoreLeft, TRUE);
    DrawDigitRow(x0 + 3, y0, digitsA, da);
    DrawGraph(x0 + 3 + kDigitStep * da, y0, gImgNumberDigits[10 + (d.panelOp & 3)], TRUE);
    DrawDigitRow(x0 + 3 + kDigitStep * (da + 1), y0, digitsB, db);
  }

  // The answer row: the value's digits right-aligned before the cap. A value
  // of 0 is nothing entered yet, unless it is the whole answer 0, marked or
  // revealed by a full charge: that shows its "0" rather than an empty row.
  int digitsV[10];
  int shown = 0;
  if (d.panelValue > 0 || (d.panelValue == 0 && (d.panelMark != PANEL_MARK_NONE || gNumberEntryState >= 2))) {
    shown = SplitDigits(d.panelValue, digitsV);
  }
  // The cap moves right by 36 pixels per digit: three digits put it at x0 + 124. With none the bar
  // has no width and digitsV is not read.
  int capX = x0 + 16 + kDigitStep * shown;
  if (!penalty) DrawChargeMarker(CHARGE_MARKER_DRAW, capX + 22, y0 + 96);
  // A right or wrong mark takes precedence over the all-buttons picture, even at full charge.
  if (gAnswerCharge <= kChargeFull || d.panelMark != 0) {
    DrawGraph(x0 - 29, y0 + 76, gImgButtonN[d.panelMark & 3], TRUE);
  } else {
    int w = 0, h = 0;
    GetGraphSize(gImgAll4, &w, &h);
    DrawRotaGraph3(x0 - 29, y0 + 76 + h / 2, 0, h / 2, 1.0, d.panelAll4Scale, 0.0, gImgAll4, TRUE);
  }
  DrawExtendGraph(x0 + 16, y0 + 71, capX, y0 + 123, gImgNumberMarks[d.panelColour[1] & 3], TRUE);
  DrawGraph(capX, y0 + 76, gImgQuizScoreRight, TRUE);
  DrawDigitRow(capX - kDigitStep * shown, y0 + 76, digitsV, shown);
}

}  // namespace

void ClearQuizAnswerRow(QuizState& quiz) {
  QuizDrawMemory& d = quiz.draw;
  d.panelValue = 0, d.panelMark = PANEL_MARK_NONE;
  d.panelAll4Scale = 0.0;
}

void DrawQuizScorePanel(QuizState& quiz, QuizScorePanelCommand command, int a, int b, int op, int value) {
  switch (command) {
    // Setting a problem also clears the answer row, so a value to be shown must be sent after it.
    case SCORE_PANEL_SET_PROBLEM: SetQuizScorePanelProblem(quiz, a, b, op); break;
    case SCORE_PANEL_SHOW_VALUE: SetQuizScorePanelValue(quiz, value, PANEL_MARK_NONE); break;
    case SCORE_PANEL_SHOW_RIGHT: SetQuizScorePanelValue(quiz, value, PANEL_MARK_RIGHT); break;
    case SCORE_PANEL_SHOW_WRONG: SetQuizScorePanelValue(quiz, value, PANEL_MARK_WRONG); break;
    case SCORE_PANEL_DRAW: DrawScorePanel(quiz); break;
  }
}

void DrawAnswerMark(QuizState& quiz, int show) {
  QuizDrawMemory& d = quiz.draw;
  if (show == 0) {
    d.legendStep = 0;
    return;
  }
  if (d.legendStep < 5) d.legendStep += 1;
  if (d.legendStep < 2 || !Drawn()) return;
  int x = AnswerX(quiz), y = AnswerY(quiz) + 45;
  // Grows from its top left corner, from 0.4 at step 2 to full size at step 5.
  double scale = d.legendStep * 0.2;
  DrawRotaGraph2(x, y, 0, 0, scale, 0.0, gImgNumberPanel0, TRUE);
  DrawRotaGraph2(x, y, 0, 0, scale, 0.0, gImgNumberPanel1, TRUE);
}

void UpdateAnswerChoices(QuizState& quiz, int mode) {
  QuizDrawMemory& d = quiz.draw;
  // Both counters restart, since the entry state may change before the next tick and decide for
  // the other display.
  if (mode == 0) {
    d.choiceStep = 0;
    d.digitPanelStep = 0;
    return;
  }
  // Digit entry takes no account of the mode; it goes by the quiz state instead.
  if (gNumberEntryState == 0) ChoiceWait(quiz, mode);
  else DigitWait(quiz);
}
