// The paged settings list: the one widget through which the player edits
// settings (the options page, the quiz settings and the viewer settings each
// own one). An item is a label on the left and a value on the right between a
// left and a right arrow; the list shows 14 rows a page, moves its cursor by
// the direction flags, the mouse or a touch, changes the item under the cursor
// and reports the change to its owner, which applies it. One update per tick
// reads the input and draws on drawn ticks.
#pragma once
#include <initializer_list>

#include "kit/kit.h"

constexpr int kSettingsSlots = 210;     // item slots; 0..200 are used
constexpr int kSettingsMaxItems = 201;  // a 202nd item is refused
constexpr int kSettingsChoiceSlots = 30;
constexpr int kSettingsChoiceTexts = 14;  // texts past the 14th are never read
constexpr int kSettingsRowsPerPage = 14;
constexpr int kSettingsRowHeight = 40;
constexpr int kSettingsLabelMaxWidth = 150;  // wider labels are squeezed to 151 px at most

// The id a button returns is stored in its maxValue.
enum SettingKind : int {
  SETTING_INT = 1,     // "%d"; left/right step, wraps past either end to the other
  SETTING_DOUBLE = 2,  // "%.3f"; the same on a double
  SETTING_FOLDER = 3,  // 0 random, k file k; negated (-100000 for random) while off
  SETTING_CHOICE = 4,  // one of up to 14 texts
  SETTING_BUTTON = 5,  // decided, it returns its id
  SETTING_WEIGHT = 6,  // -10..max, may skip 0
};

// A folder item's "off with a random file".
constexpr int kFolderOffRandom = -100000;

struct SettingsList {
  int posX, posY;  // left edge and top of the first row
  int cursor;
  int page;  // cursor / rowsPerPage after every update
  int rowsPerPage;
  int itemCount;  // 0..201
  // 1: the cursor wraps to the list's other end; 0: it stops at the first or
  // last item and steps *pageLink by -1 or +1 (the owner's page number).
  int wrapCursor;
  int* pageLink;
  int labelHeight;
  KitColor textColour;
  int randomImage;  // the word "RANDOM" of folder items

  int* valuePtr[kSettingsSlots];  // a button's is the int shown beside it, or nullptr
  double* doublePtr[kSettingsSlots];
  int itemType[kSettingsSlots];
  int labelImage[kSettingsSlots];
  int choiceImage[kSettingsSlots][kSettingsChoiceSlots];
  double minValue[kSettingsSlots], maxValue[kSettingsSlots], stepValue[kSettingsSlots];
  int* skipZeroFlag[kSettingsSlots];  // weight items: 1 skips the value 0
};

// Position, cursor, page and item count 0; wrapping on; no images. Run once
// when the list is made, before any of its images exists.
void ClearSettingsList(SettingsList& list);
// Places the list at (x, y) in the cream text colour with the "RANDOM" label,
// 14 rows a page, the page number linked to gOptionsPage, no wrapping. Needs
// the fixed settings-label font, so it runs during loading.
void InitSettingsList(SettingsList& list, int x, int y);
// *out = a new image of the text in the list's colour and label height; a
// text wider than 150 px is squeezed to at most 151 px.
void RenderSettingsLabel(const SettingsList& list, const char16_t* text, int* out, int font);

// Each appends one item (its label rendered in the small language font,
// replacing the slot's earlier label image) and returns its index, or -1 and
// adds nothing when the list holds 201 items already. An owner refills a list
// by setting itemCount to 0 and adding again.
int AddIntSetting(SettingsList& list, const char16_t* label, int* value, int min, int step, double max);
int AddCategoryWeightSetting(SettingsList& list, const char16_t* label, int* value, int* skipZero, double max);
int AddDoubleSetting(SettingsList& list, const char16_t* label, double* value, double max, double step, double min);
int AddFolderSetting(SettingsList& list, const char16_t* label, int* value, double max);
// The number of choices is the position of the last non-empty text among the
// first 14 (at least 1); an empty text (or nullptr) in between is an empty choice.
int AddChoiceSetting(SettingsList& list, const char16_t* label, int* value,
                     std::initializer_list<const char16_t*> texts);
int AddButtonSetting(SettingsList& list, const char16_t* label, int id, int* shown);

// One tick: draws (on drawn ticks) and reads the input. The index of the item
// whose value changed, a button's id when a button was decided, else -1.
int UpdateSettingsList(SettingsList& list);
