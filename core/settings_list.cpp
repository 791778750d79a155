// The paged settings list: items, their drawing and their editing by keys,
// pads, mouse and touch.
//
// Values live in the owners' own globals; the list only points at them, so a
// change is seen everywhere at once and the owner applies its side effects
// when the update reports the item. Values outside an item's range (an old
// save, another screen's change) are put back in range as soon as the cursor
// rests on the item.
#include "core/settings_list.h"

#include "core/action_input.h"
#include "core/scene_state.h"
#include "core/frame_pacing.h"
#include "core/general.h"
#include "core/localized_images.h"
#include "core/menu_widgets.h"
#include "core/scene_state.h"
#include "core/sound_effects.h"
#include "core/settings.h"

namespace {

constexpr int kDefaultLabelHeight = 20;
constexpr int kWidth = 500;     // row width: label, value and the two arrow boxes
constexpr int kValueX = 250;    // the value column (and a button's label)
constexpr int kLeftArrowX = 400;
constexpr int kRightArrowX = 450;
constexpr int kValueTextY = 12;
constexpr int kWeightMin = -10;

// Draws on an off-screen image in the premultiplied blend the text images are
// made with, and puts the caller's target and blend mode back.
struct OffscreenTarget {
  int mode = DX_BLENDMODE_PMA_ALPHA, param = 255;
  explicit OffscreenTarget(int image) {
    GetDrawBlendMode(&mode, &param);
    SetDrawScreen(image);
    ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_PMA_ALPHA, 255);
  }
  ~OffscreenTarget() {
    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawBlendMode(mode, param);
  }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
};

void DeleteImage(int* image) {
  if (*image != -1) DeleteGraph(*image);
  *image = -1;
}

// The next free slot with its label rendered, or -1 when the list is full.
int BeginItem(SettingsList& list, const char16_t* label, int kind) {
  if (list.itemCount < 0 || list.itemCount >= kSettingsMaxItems) return -1;
  const int k = list.itemCount;
  DeleteImage(&list.labelImage[k]);
  RenderSettingsLabel(list, label ? label : u"", &list.labelImage[k], gFontSmall);
  list.itemType[k] = kind;
  list.valuePtr[k] = nullptr;
  list.doublePtr[k] = nullptr;
  list.skipZeroFlag[k] = nullptr;
  list.minValue[k] = 0.0;
  list.maxValue[k] = 0.0;
  list.stepValue[k] = 1.0;
  list.itemCount = k + 1;
  return k;
}

// ---- Drawing ---------------------------------------------------------------------------

void DrawFrame(int x1, int y1, int x2, int y2, KitColor colour) {
  DrawRoundRectAA(float(x1), float(y1), float(x2), float(y2), 10.0f, 10.0f, 32, colour, FALSE, 1.0f);
}

void DrawDots(int fromX, int toX, int y, KitColor colour) {
  for (int x = fromX; x <= toX; x += 20) DrawPixel(x, y, colour);
}

void DrawRow(const SettingsList& list, int k, int y) {
  const int x = list.posX;
  const KitColor c = list.textColour;
  const int kind = list.itemType[k];
  const int* value = list.valuePtr[k];

  if (kind == SETTING_BUTTON) {
    if (list.labelImage[k] != -1) DrawGraph(x + kValueX, y + kValueTextY, list.labelImage[k], TRUE);
    DrawDots(x + 10, x + 230, y + 20, c);
    DrawFrame(x + 245, y + 5, x + 405, y + 35, c);
    if (value) DrawFormatStringToHandle(x + 415, y + 13, c, gFontSmall, "%d", *value);
    return;
  }
  if (list.labelImage[k] != -1) DrawGraph(x, y + kValueTextY, list.labelImage[k], TRUE);
  DrawDots(x + 170, x + 230, y + 20, c);

  switch (kind) {
    case SETTING_INT:
    case SETTING_WEIGHT:
      if (value) DrawFormatStringToHandle(x + kValueX, y + kValueTextY, c, gFontSmall, "%d", *value);
      break;
    case SETTING_DOUBLE:
      if (list.doublePtr[k]) DrawFormatStringToHandle(x + kValueX, y + kValueTextY, c, gFontSmall, "%.3f", *list.doublePtr[k]);
      break;
    case SETTING_CHOICE:
      if (value && *value >= 0 && *value < kSettingsChoiceSlots && list.choiceImage[k][*value] != -1)
        DrawGraph(x + kValueX, y + kValueTextY, list.choiceImage[k][*value], TRUE);
      break;
    case SETTING_FOLDER:
      DrawFrame(x + 245, y + 5, x + 395, y + 35, c);
      if (value) {
        const int v = *value;
        if (v == 0 || v == kFolderOffRandom) {
          if (list.randomImage != -1) DrawGraph(x + kValueX, y + kValueTextY, list.randomImage, TRUE);
        } else {
          DrawFormatStringToHandle(x + kValueX, y + kValueTextY, c, gFontSmall, "%d", v < 0 ? -v : v);
        }
        if (v < 0) DrawLine(x + 245, y + 20, x + 395, y + 20, c);
      }
      break;
    default: break;
  }

  // The two arrow boxes.
  DrawFrame(x + 405, y + 5, x + 445, y + 35, c);
  DrawFrame(x + 455, y + 5, x + 495, y + 35, c);
  DrawTriangle(x + 413, y + 20, x + 433, y + 10, x + 433, y + 30, c, TRUE);
  DrawTriangle(x + 487, y + 20, x + 467, y + 10, x + 467, y + 30, c, TRUE);
}

void DrawSettingsList(const SettingsList& list) {
  const int d = int(1000.0 - gScrollY);  // the list slides in from below with the menu panel
  const int x = list.posX, top = list.posY + d;
  const int rows = list.rowsPerPage;
  const KitColor c = list.textColour;

  const int bottom = top + kSettingsRowHeight * rows;
  DrawTextPlate(x - 20, top - 40, x + 520, bottom + 40);
  // The page arrows above and below the list.
  DrawTriangle(x + 250, top - 28, x + 237, top - 14, x + 263, top - 14, c, TRUE);
  // Above the options page's first row the list is left: its arrow says so.
  if (list.pageLink && *list.pageLink == 0 && !list.wrapCursor) DrawBackLabel(x + 272, top - 21);
  DrawTriangle(x + 250, bottom + 28, x + 237, bottom + 14, x + 263, bottom + 14, c, TRUE);

  const int first = list.page * rows;
  if (first < 0 || first >= list.itemCount) return;
  for (int row = 0; row < rows; ++row) {
    const int k = first + row;
    const int y = top + kSettingsRowHeight * row;
    if (k >= list.itemCount) {
      DrawCircle(x + 250, y + 20, 3, c, TRUE);
      continue;
    }
    DrawRow(list, k, y);
  }
  if (list.cursor >= 0 && list.cursor < list.itemCount) {
    const int yc = top + kSettingsRowHeight * (list.cursor - first);
    DrawRoundRectAA(float(x - 5), float(yc), float(x + 500), float(yc + kSettingsRowHeight), 5.0f, 5.0f, 32, c, FALSE,
                    1.0f);
  }
}

// ---- Editing ---------------------------------------------------------------------------

// The list's own action: the menu lock and the throttled cursor sound.
void Acted() {
  UpdateMenuInputRepeat(MENU_LOCK_SHORT);
  PlayCursorSoundThrottled(CURSOR_SOUND_PLAY);
}

void StepPage(SettingsList& list, int by) {
  if (list.pageLink) *list.pageLink += by;
}

void PastTheEnd(SettingsList& list) {
  if (list.cursor <= list.itemCount - 1) return;
  if (list.wrapCursor) {
    list.cursor = 0;
  } else {
    list.cursor = list.itemCount - 1;
    StepPage(list, 1);
  }
}

void BeforeTheStart(SettingsList& list) {
  if (list.cursor >= 0) return;
  if (list.wrapCursor) {
    list.cursor = list.itemCount - 1;
  } else {
    list.cursor = 0;
    StepPage(list, -1);
  }
}

// The range rules: past either end to the other end.
void WrapInt(int* v, double min, double max) {
  if (*v < min) *v = int(max);
  else if (*v > max) *v = int(min);
}

void WrapDouble(double* v, double min, double max) {
  if (*v < min) *v = max;
  else if (*v > max) *v = min;
}

void ApplyRangeRule(SettingsList& list, int k) {
  switch (list.itemType[k]) {
    case SETTING_INT:
    case SETTING_CHOICE:
    case SETTING_WEIGHT:
      if (list.valuePtr[k]) WrapInt(list.valuePtr[k], list.minValue[k], list.maxValue[k]);
      break;
    case SETTING_DOUBLE:
      if (list.doublePtr[k]) WrapDouble(list.doublePtr[k], list.minValue[k], list.maxValue[k]);
      break;
    default: break;
  }
}

// A step of an int, choice or weight item; dir +1 right, -1 left.
void StepInt(SettingsList& list, int k, int dir) {
  int* v = list.valuePtr[k];
  *v += dir * int(list.stepValue[k]);
  if (list.itemType[k] == SETTING_WEIGHT && *v == 0 && list.skipZeroFlag[k] && *list.skipZeroFlag[k] == 1) *v = dir;
}

// A step of a folder item: an on value (0 or more) walks 0..max round; an off
// value walks away from 0 to the right and toward it to the left, and is then
// brought back onto an off folder.
void StepFolder(SettingsList& list, int k, int dir) {
  int* v = list.valuePtr[k];
  const int max = int(list.maxValue[k]);
  if (*v >= 0) {
    *v += dir;
    if (*v > max) *v = 0;
    if (*v < 0) *v = max;
  } else {
    *v -= dir;
    NormaliseFolderChoice(v, max);
  }
}

void ToggleFolder(int* v) {
  if (*v == 0) *v = kFolderOffRandom;
  else if (*v == kFolderOffRandom) *v = 0;
  else *v = -*v;
}

// The cursor item's own input. The item index when its value changed, a
// button's id when it was decided, else -1.
int EditCursorItem(SettingsList& list, int left, int right, int decide) {
  const int k = list.cursor;
  const int kind = list.itemType[k];
  int result = -1;
  switch (kind) {
    case SETTING_INT:
    case SETTING_CHOICE:
    case SETTING_WEIGHT:
      if (!list.valuePtr[k]) break;
      if (right) StepInt(list, k, 1);
      if (left) StepInt(list, k, -1);
      if (right || left) result = k;
      break;
    case SETTING_DOUBLE:
      if (!list.doublePtr[k]) break;
      if (right) *list.doublePtr[k] += list.stepValue[k];
      if (left) *list.doublePtr[k] -= list.stepValue[k];
      if (right || left) result = k;
      break;
    case SETTING_FOLDER:
      if (!list.valuePtr[k]) break;
      if (decide) {
        ToggleFolder(list.valuePtr[k]);
        result = k;
      } else if (right || left) {
        if (right) StepFolder(list, k, 1);
        if (left) StepFolder(list, k, -1);
        result = k;
      }
      break;
    case SETTING_BUTTON:
      if (decide) result = int(list.maxValue[k]);
      break;
    default: break;
  }
  if (result != -1) Acted();
  return result;
}

bool Between(int v, int low, int high) { return low < v && v < high; }

}  // namespace

void ClearSettingsList(SettingsList& list) {
  list.posX = list.posY = 0;
  list.cursor = 0;
  list.itemCount = 0;
  list.page = 0;
  list.rowsPerPage = kSettingsRowsPerPage;
  list.wrapCursor = 1;
  list.pageLink = nullptr;
  list.labelHeight = kDefaultLabelHeight;
  list.textColour = 0;
  list.randomImage = -1;
  for (int k = 0; k < kSettingsSlots; ++k) {
    list.valuePtr[k] = nullptr;
    list.doublePtr[k] = nullptr;
    list.skipZeroFlag[k] = nullptr;
    list.itemType[k] = 0;
    list.minValue[k] = list.maxValue[k] = 0.0;
    list.stepValue[k] = 1.0;
    list.labelImage[k] = -1;
    for (int& image : list.choiceImage[k]) image = -1;
  }
}

void InitSettingsList(SettingsList& list, int x, int y) {
  list.posX = x;
  list.posY = y;
  list.textColour = gColorCream;
  DeleteImage(&list.randomImage);
  RenderSettingsLabel(list, u"RANDOM", &list.randomImage, gFontMeiryo16);
  list.rowsPerPage = kSettingsRowsPerPage;
  list.pageLink = &gOptionsPage;
  list.wrapCursor = 0;
}

void RenderSettingsLabel(const SettingsList& list, const char16_t* text, int* out, int font) {
  if (!text) text = u"";
  int w = GetDrawStringWidthToHandle(text, -1, font);
  if (w < 0) w = 0;
  const int h = list.labelHeight > 0 ? list.labelHeight : kDefaultLabelHeight;
  if (w <= kSettingsLabelMaxWidth) {
    *out = MakeScreen(w + 1, h, TRUE);
    OffscreenTarget target(*out);
    DrawStringToHandle(0, 0, text, list.textColour, font);
    return;
  }
  const double f = double(kSettingsLabelMaxWidth) / w;
  *out = MakeScreen(int(w * f + 1), h, TRUE);
  OffscreenTarget target(*out);
  DrawExtendStringToHandle(0, 0, f, 1.0, text, list.textColour, font);
}

int AddIntSetting(SettingsList& list, const char16_t* label, int* value, int min, int step, double max) {
  const int k = BeginItem(list, label, SETTING_INT);
  if (k < 0) return -1;
  list.valuePtr[k] = value;
  list.minValue[k] = min;
  list.stepValue[k] = step;
  list.maxValue[k] = max;
  return k;
}

int AddCategoryWeightSetting(SettingsList& list, const char16_t* label, int* value, int* skipZero, double max) {
  const int k = BeginItem(list, label, SETTING_WEIGHT);
  if (k < 0) return -1;
  list.valuePtr[k] = value;
  list.skipZeroFlag[k] = skipZero;
  list.minValue[k] = kWeightMin;
  list.stepValue[k] = 1.0;
  list.maxValue[k] = max;
  return k;
}

int AddDoubleSetting(SettingsList& list, const char16_t* label, double* value, double max, double step, double min) {
  const int k = BeginItem(list, label, SETTING_DOUBLE);
  if (k < 0) return -1;
  list.doublePtr[k] = value;
  list.minValue[k] = min;
  list.stepValue[k] = step;
  list.maxValue[k] = max;
  return k;
}

int AddFolderSetting(SettingsList& list, const char16_t* label, int* value, double max) {
  const int k = BeginItem(list, label, SETTING_FOLDER);
  if (k < 0) return -1;
  list.valuePtr[k] = value;
  list.minValue[k] = 1.0;
  list.stepValue[k] = 1.0;
  list.maxValue[k] = max;
  return k;
}

int AddChoiceSetting(SettingsList& list, const char16_t* label, int* value,
                     std::initializer_list<const char16_t*> texts) {
  const int k = BeginItem(list, label, SETTING_CHOICE);
  if (k < 0) return -1;
  const char16_t* text[kSettingsChoiceTexts] = {};
  int n = 0, i = 0;
  for (const char16_t* t : texts) {
    if (i >= kSettingsChoiceTexts) break;
    text[i] = t;
    if (t && t[0] != u'\0') n = i + 1;
    ++i;
  }
  if (n < 1) n = 1;
  for (int& image : list.choiceImage[k]) DeleteImage(&image);
  for (int c = 0; c < n; ++c) RenderSettingsLabel(list, text[c] ? text[c] : u"", &list.choiceImage[k][c], gFontSmall);
  list.valuePtr[k] = value;
  list.minValue[k] = 0.0;
  list.stepValue[k] = 1.0;
  list.maxValue[k] = n - 1;
  return k;
}

int AddButtonSetting(SettingsList& list, const char16_t* label, int id, int* shown) {
  const int k = BeginItem(list, label, SETTING_BUTTON);
  if (k < 0) return -1;
  list.valuePtr[k] = shown;
  list.maxValue[k] = id;
  return k;
}

int UpdateSettingsList(SettingsList& list) {
  if (list.rowsPerPage < 1) list.rowsPerPage = kSettingsRowsPerPage;
  if (gDrawThisFrame == 1) DrawSettingsList(list);
  if (list.itemCount <= 0) return -1;

  const int rows = list.rowsPerPage;
  int up = gActUp, down = gActDown, left = gActLeft, right = gActRight, decide = gActButton6;

  if (gMouseDown) {
    // Tested against the resting layout, as the panel has slid in by the time a click counts.
    const int x = gMouseX - list.posX, y = gMouseY - list.posY;
    const int listBottom = kSettingsRowHeight * rows;
    if (Between(x, 0, kWidth) && Between(y, 0, listBottom)) {
      const int k = list.page * rows + y / kSettingsRowHeight;
      if (k >= 0 && k < list.itemCount) {
        list.cursor = k;
        const int kind = list.itemType[k];
        if (Between(x, kValueX, kLeftArrowX) && (kind == SETTING_FOLDER || kind == SETTING_BUTTON)) decide = 1;
        if (Between(x, kLeftArrowX, kRightArrowX)) left = 1;
        if (Between(x, kRightArrowX, kWidth)) right = 1;
      }
    }
    if (Between(x, 225, 275) && Between(y, -kSettingsRowHeight, 0)) up = 2;
    if (Between(x, 225, 275) && Between(y, listBottom, listBottom + kSettingsRowHeight)) down = 2;
  }

  int result = -1;
  const bool unlocked = UpdateMenuInputRepeat(MENU_LOCK_IS_FREE) == 1;
  if (unlocked && down == 1) {
    list.cursor += 1;
    PastTheEnd(list);
    Acted();
  } else if (unlocked && up == 1) {
    list.cursor -= 1;
    BeforeTheStart(list);
    Acted();
  } else if (unlocked && down == 2) {
    list.cursor = (list.page + 1) * rows;
    PastTheEnd(list);
    Acted();
  } else if (unlocked && up == 2) {
    list.cursor = list.page * rows - 1;
    BeforeTheStart(list);
    Acted();
  } else if (list.cursor >= 0 && list.cursor < list.itemCount) {
    if (unlocked) result = EditCursorItem(list, left, right, decide);
    ApplyRangeRule(list, list.cursor);
  }

  // An owner that refilled the list with fewer items may leave the cursor past the end.
  if (list.cursor >= list.itemCount) list.cursor = list.itemCount - 1;
  if (list.cursor < 0) list.cursor = 0;
  list.page = list.cursor / rows;
  return result;
}
