// The language text tables: option labels, captions and titles, ending
// credits, names, talk-balloon lines and achievement texts, held in
// "system/plom_sys/txt/NAME_LANG.txt" per language. A table is read once, in
// all four languages, the first time any of its lines is asked for; after
// that a language change needs no reading. A missing file leaves its language
// empty. A line longer than the table keeps is cut and its rest dropped, so
// one long line never shifts the lines after it.
#include "core/text_tables.h"

#include <cstdio>

#include "core/actor_kinds.h"
#include "core/settings.h"
#include "kit/kit.h"

namespace {

constexpr int kLanguages = 4;
constexpr const char* kLanguageCodes[kLanguages] = {"jp", "en", "kt", "ht"};

// Slot sizes are the same for every table but "talk", whose lines are short and many.
constexpr int kSlots = 102;
constexpr int kSlotLength = 256;
constexpr int kTalkSlots = 450;
constexpr int kTalkSlotLength = 106;

// A table's lines of all four languages, slot by slot.
template <int Slots, int SlotLength>
struct TextTable {
  const char* name;
  int linesRead;  // lines 1..linesRead are read from each file
  int kept;       // characters of a line that are kept
  bool unread = true;
  char16_t text[kLanguages][Slots][SlotLength] = {};
};

TextTable<kSlots, kSlotLength> gOptionTable{"option", 59, 249};
TextTable<kSlots, kSlotLength> gTitleTable{"title", 29, 249};
TextTable<kSlots, kSlotLength> gEndTable{"end", 39, 249};
// The name table holds the player's name and the labels of the actor kinds.
static_assert(kNameTextLines < kSlots, "the name table's slots must hold every line a kind's label names");
TextTable<kSlots, kSlotLength> gNameTable{"name", kNameTextLines, 249};
TextTable<kTalkSlots, kTalkSlotLength> gTalkTable{"talk", 442, 99};
TextTable<kSlots, kSlotLength> gInfoTable{"inf", 52, 249};

constexpr char16_t kEmptyText[1] = {0};

template <int Slots, int SlotLength>
void ReadTable(TextTable<Slots, SlotLength>& table) {
  static_assert(SlotLength > 1);
  for (int lang = 0; lang < kLanguages; ++lang) {
    char path[80];
    std::snprintf(path, sizeof path, "system/plom_sys/txt/%s_%s.txt", table.name, kLanguageCodes[lang]);
    int file = FileRead_open(path, FALSE);
    if (file == 0) continue;
    for (int line = 1; line <= table.linesRead && line < Slots; ++line) {
      if (FileRead_getsCut(table.text[lang][line], table.kept + 1, file) == -1) {
        table.text[lang][line][0] = 0;
        break;
      }
    }
    FileRead_close(file);
  }
}

template <int Slots, int SlotLength>
const char16_t* LineOf(TextTable<Slots, SlotLength>& table, int line) {
  int lang = gLanguage;
  if (table.unread) {
    table.unread = false;
    ReadTable(table);
  }
  if (lang < 0 || lang >= kLanguages || line < 0 || line >= Slots) return kEmptyText;
  return table.text[lang][line];
}

template <int Slots, int SlotLength>
void Forget(TextTable<Slots, SlotLength>& table) {
  table.unread = true;
  for (auto& language : table.text)
    for (auto& slot : language) slot[0] = 0;
}

}  // namespace

void ResetTextTables() {
  Forget(gOptionTable);
  Forget(gTitleTable);
  Forget(gEndTable);
  Forget(gNameTable);
  Forget(gTalkTable);
  Forget(gInfoTable);
}

const char16_t* GetOptionText(int line) { return LineOf(gOptionTable, line); }
const char16_t* GetTitleText(int line) { return LineOf(gTitleTable, line); }
const char16_t* GetEndText(int line) { return LineOf(gEndTable, line); }
const char16_t* GetNameText(int line) { return LineOf(gNameTable, line); }
const char16_t* GetTalkText(int line) { return LineOf(gTalkTable, line); }
const char16_t* GetInfoText(int line) { return LineOf(gInfoTable, line); }
