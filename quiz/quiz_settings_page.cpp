// The quiz settings page: its list, the preview of a recent question and the
// translucent layout boxes that show where the quiz will draw.
#include "quiz/quiz_settings_page.h"

#include <cstring>

#include "core/frame_pacing.h"
#include "core/general.h"
#include "core/settings.h"
#include "core/sound_effects.h"
#include "core/screen_state.h"
#include "core/text_tables.h"
#include "kit/kit.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_draw.h"
#include "quiz/quiz_picker.h"

SettingsList gQuizSettingsList;

namespace {

// Room for the folder, a slash, both question lines joined into one name, and the terminator, with
// a few units to spare.
constexpr int kPreviewPathLen = kQuizFolderLen + 2 * kQuizLineLen + 8;

// What the preview shows, and what it last compared against.
struct QuestionPreview {
  // No real entry has index -1 or length -1, so the first DrawQuestionPreview call loads its
  // entry.
  int index = -1;
  int length[2] = {-1, -1};
  char16_t last[2] = {0, 0};
  int kind = MEDIA_TEXT;
  int picture = -1;
  int voice = -1;
};
QuestionPreview gPreview;

// The layout boxes: red question, green answers, blue picture.
int gLayoutBox[3] = {-1, -1, -1};

int Length(const char16_t* s) {
  int n = 0;
  while (s[n] != 0 && n < kQuizLineLen) ++n;
  return n;
}

// Handles go back to -1 so that a second call deletes nothing twice; the noted index, lengths and
// characters stay.
void ReleasePreviewMedia() {
  if (gPreview.picture != -1) DeleteGraph(gPreview.picture);
  if (gPreview.voice != -1) DeleteSoundMem(gPreview.voice);
  gPreview.picture = -1;
  gPreview.voice = -1;
  gPreview.kind = MEDIA_TEXT;
}

// True when the entry differs from what the preview last loaded (its two
// lines' lengths and last characters), after noting the new ones.
bool EntryChanged(const QuizState& quiz, int index) {
  bool changed = false;
  for (int k = 0; k < 2; ++k) {
    const char16_t* s = quiz.history[index][k];
    int n = Length(s);
    char16_t c = n > 0 ? s[n - 1] : 0;
    if (n != gPreview.length[k] || c != gPreview.last[k]) changed = true;
    gPreview.length[k] = n;
    gPreview.last[k] = c;
  }
  return changed;
}

// A media question's file name may run across both lines, so they are joined before the kind is
// judged. The release at the start and the late write of the kind mean that each early return
// leaves MEDIA_TEXT, and DrawQuestionPreview then shows the lines as text.
void LoadPreviewMedia(const QuizState& quiz, int index) {
  ReleasePreviewMedia();
  char16_t name[2 * kQuizLineLen + 1];
  KitFormat16(name, 2 * kQuizLineLen + 1, "%ls%ls", quiz.history[index][0], quiz.history[index][1]);
  int kind = GetMediaKind(name);
  // The same rule as the quiz: only a picture or voice inside the questions folder is opened.
  if (kind == MEDIA_TEXT || !IsSafeMediaPath(quiz.questionsFolder, name)) return;
  char16_t path[kPreviewPathLen];
  KitFormat16(path, kPreviewPathLen, "%ls/%ls", quiz.questionsFolder, name);
  if (kind == MEDIA_VOICE) {
    gPreview.voice = LoadSoundMem(path, 3, -1);
    if (gPreview.voice == -1) return;
    ChangeVolumeSoundMem(GetSEVolumeLevel(), gPreview.voice);
    // Plays once per load, so a voice is heard when its entry is selected and not on each tick.
    PlaySoundMem(gPreview.voice, DX_PLAYTYPE_BACK);
  } else {
    gPreview.picture = LoadGraph(path);
    if (gPreview.picture == -1) return;
  }
  gPreview.kind = kind;
}

void MakeLayoutBoxes() {
  if (gLayoutBox[0] != -1) return;
  static const int kRgb[3][3] = {{200, 50, 50}, {50, 200, 50}, {50, 50, 200}};
  // Drawing into the boxes changes the global target and blend mode; both are put back so the
  // frame being drawn carries on unaffected.
  const int prev = GetDrawScreen();
  int mode = DX_BLENDMODE_NOBLEND, param = 255;
  GetDrawBlendMode(&mode, &param);
  for (int i = 0; i < 3; ++i) {
    gLayoutBox[i] = MakeScreen(50, 50, TRUE);
    SetDrawScreen(gLayoutBox[i]);
    ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DrawBox(0, 0, 50, 50, GetColor(kRgb[i][0], kRgb[i][1], kRgb[i][2]), TRUE);
  }
  SetDrawBlendMode(mode, param);
  SetDrawScreen(prev);
}

}  // namespace

void PlaceQuizSettingsList(QuizState& quiz) {
  InitSettingsList(gQuizSettingsList, int(gScreenCenterX - 550), int(gScreenCenterY - 275));
  BuildQuizSettings(quiz);
}

void BuildQuizSettings(QuizState& quiz) {
  SettingsList& list = gQuizSettingsList;
  // Starting from zero lets the page be rebuilt for another mode or language without doubling its
  // items.
  list.itemCount = 0;
  const bool normal = gSysSimpleMode == 0;
  if (normal) {
    // The limits here match those in the save file's kIntFields. A wider range on the page would
    // let the player save a value that DecodeQuizSave rejects, and the default would return at the
    // next start.
    AddIntSetting(list, u"Q Pos.(x)", &quiz.questionPosX, 0, 10, 750);
    AddIntSetting(list, u"Q Pos.(y)", &quiz.questionPosY, -360, 10, 720);
    AddIntSetting(list, u"A Pos.(x)", &quiz.answerPosX, 0, 10, 750);
    AddIntSetting(list, u"A Pos.(y)", &quiz.answerPosY, -360, 10, 720);
  }
  AddIntSetting(list, GetOptionText(25), &quiz.picturePosX, 0, 10, 750);
  AddIntSetting(list, GetOptionText(26), &quiz.picturePosY, -360, 10, 720);
  // The limits run from high to low here, unlike the integer items. Steps of 0.05 are not exact in
  // binary, and the loader's 1e-9 allowance absorbs the tiny drift at either end.
  AddDoubleSetting(list, GetOptionText(27), &quiz.pictureSize, 1.0, 0.05, 0.25);
  AddIntSetting(list, GetOptionText(28), &quiz.previewIndex, 0, 1, 29);  // the newest 30 questions
  if (normal) {
    AddButtonSetting(list, u"Register", kQuizRegisterButton, &quiz.reviewCount);
    AddButtonSetting(list, u"Clear all", kQuizClearAllButton, nullptr);
  }
  AddChoiceSetting(list, GetOptionText(29), &quiz.balloonWidth,
                   {GetOptionText(30), GetOptionText(31), GetOptionText(32), GetOptionText(33), GetOptionText(34)});
  AddChoiceSetting(list, GetOptionText(35), &quiz.arithmeticShare,
                   {u"0％", u"10％", u"20％", u"30％", u"40％", u"50％", u"60％", u"70％", u"80％", u"90％", u"100％"});
  // Fourteen texts give choices 0 to 13, the range the loader accepts, so adding a text means
  // raising that limit too.
  AddChoiceSetting(list, GetOptionText(36), &quiz.arithmeticLevel,
                   {GetOptionText(37), GetOptionText(38), GetOptionText(39), GetOptionText(40), GetOptionText(41),
                    GetOptionText(42), GetOptionText(43), GetOptionText(44), GetOptionText(45), GetOptionText(46),
                    GetOptionText(47), GetOptionText(48), GetOptionText(49), GetOptionText(50)});
  if (normal) {
    AddChoiceSetting(list, u"Q(arithmetic) time limit", &quiz.arithmeticTimeLimit,
                     {u"No", u"1 sec", u"2 sec", u"3 sec", u"4 sec", u"5 sec", u"6 sec", u"7 sec", u"8 sec", u"9 sec",
                      u"10 sec"});
    // Unlike the time limit above, the choice number is not the seconds: choice 4 is 9 sec and
    // choice 9 is 20 sec. BrushUpInterval does the conversion.
    AddChoiceSetting(list, u"Auto-brushup", &quiz.autoBrushUp,
                     {u"No", u"3 sec", u"5 sec", u"7 sec", u"9 sec", u"11 sec", u"13 sec", u"15 sec", u"17 sec",
                      u"20 sec", u"only when INCOR"});
    AddIntSetting(list, u"Penalty stop (sec)", &quiz.penaltySeconds, 3, 1, 10);
  }
  for (int c = 0; c < quiz.categoryCount && c < kQuizCategories; ++c) {
    // Weights sit one place after their category: category 0 uses categoryWeight[1], and entry 0
    // gets no item here.
    AddCategoryWeightSetting(list, quiz.categoryName[c], &quiz.categoryWeight[c + 1], &quiz.enabledCategoryCount, 10);
  }
}

void UpdateQuizSettingsScreen(QuizState& quiz) {
  DrawQuestionPreview(quiz, quiz.previewIndex, int(gScreenCenterX - 80), int(gScreenCenterY - 330));
  DrawQuizLayoutPreview(quiz);
  const int r = UpdateSettingsList(gQuizSettingsList);
  if (r == kQuizRegisterButton) {
    const int i = quiz.previewIndex;
    // The answer is the third text of a history entry but the first argument after the quiz.
    if (i >= 0 && i < kHistoryEntries) AddToBrushUpList(quiz, quiz.history[i][2], quiz.history[i][0], quiz.history[i][1]);
  } else if (r == kQuizClearAllButton) {
    quiz.reviewCount = 0;
    // A zero count alone is not enough: EncodeQuizSave writes all slots, and DecodeQuizSave
    // rebuilds a damaged count from the entries that check out, so old texts could come back.
    std::memset(quiz.reviewQuestion, 0, sizeof quiz.reviewQuestion);
    std::memset(quiz.reviewAnswer, 0, sizeof quiz.reviewAnswer);
    if (quiz.quizState == QUIZ_WAIT_ANSWER) quiz.quizState = QUIZ_IDLE;
    gAnswerCharge = 0;
  } else if (r < 0) {
    return;
  }
  // Reached after either button and after any other result that is not negative, since a changed
  // weight can alter how many categories are enabled.
  CountEnabledCategories(quiz);
}

// A tick that loads an entry draws nothing; drawing starts on the next one. Loading comes before
// the gDrawThisFrame test, so it also happens on ticks that are not drawn.
void DrawQuestionPreview(QuizState& quiz, int index, int x, int y) {
  if (index < 0 || index >= kHistoryEntries) index = 0;
  if (index != gPreview.index) {
    gPreview.index = index;
    // Called only to note the new entry. Without it, moving from entry 4 to 5 would look like a
    // pushed history on the next tick and throw the preview back to 0.
    EntryChanged(quiz, index);
    LoadPreviewMedia(quiz, index);
    return;
  }
  if (EntryChanged(quiz, index)) {
    // New questions pushed the history along: the preview starts again at the newest.
    quiz.previewIndex = 0;
    // Set together with previewIndex, or the next tick would see a new index and load the same
    // entry again, restarting a voice.
    gPreview.index = 0;
    EntryChanged(quiz, 0);
    LoadPreviewMedia(quiz, 0);
    return;
  }
  if (gDrawThisFrame != 1) return;
  DrawStringToHandle(x + 94, y + 100, u"Q:", gColorIvory, gFontSmall);
  switch (gPreview.kind) {
    case MEDIA_PNG:
    case MEDIA_PICTURE:
      DrawExtendGraph(x + 122, y + 100, x + 628, y + 365, gPreview.picture, gPreview.kind == MEDIA_PNG);
      break;
    case MEDIA_VOICE:
      DrawStringToHandle(x + 122, y + 100, u"～音声問題～", gColorIvory, gFontSmall);
      break;
    default:
      DrawStringToHandle(x + 122, y + 100, quiz.history[index][0], gColorIvory, gFontSmall);
      DrawStringToHandle(x + 122, y + 130, quiz.history[index][1], gColorIvory, gFontSmall);
      break;
  }
  DrawStringToHandle(x + 74, y + 66, u"A:", gColorIvory, gFontSmall);
  DrawStringToHandle(x + 102, y + 66, quiz.history[index][2], gColorIvory, gFontSmall);
}

void DrawQuizLayoutPreview(QuizState& quiz) {
  MakeLayoutBoxes();
  if (gDrawThisFrame != 1) return;
  const int limit = BalloonWidthLimit(quiz.balloonWidth);
  int mode = DX_BLENDMODE_NOBLEND, param = 255;
  GetDrawBlendMode(&mode, &param);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  // Stored positions are scaled by 1.5 to screen pixels, so 100 becomes 150, and the vertical
  // offset is added afterwards, unscaled.
  const int qx = int(quiz.questionPosX * 1.5), qy = int(quiz.questionPosY * 1.5) + gScreenOffsetY;
  DrawExtendGraph(qx, qy, qx + limit, qy + 90, gLayoutBox[0], TRUE);
  const int ax = int(quiz.answerPosX * 1.5), ay = int(quiz.answerPosY * 1.5) + gScreenOffsetY;
  DrawExtendGraph(ax, ay, ax + limit, ay + 195, gLayoutBox[1], TRUE);
  const int px = int(quiz.picturePosX * 1.5), py = int(quiz.picturePosY * 1.5) + gScreenOffsetY;
  // The picture's position is its centre, while the question and answer positions are top left
  // corners. At size 0.5 the box reaches a quarter of the screen's width to each side.
  const int hw = int(gScreenW * quiz.pictureSize / 2), hh = int(gScreenH * quiz.pictureSize / 2);
  DrawExtendGraph(px - hw, py - hh, px + hw, py + hh, gLayoutBox[2], TRUE);
  SetDrawBlendMode(mode, param);
}
